#pragma once

#include <QString>
#include <QVector>

// One token of an SQL text as SQLite reads it.
struct SqlToken
{
    enum Type { Name, String, Number, Parameter, Symbol } type;
    QString text;         // a name or a text without its quotes (a doubled quote once), a symbol's one character
    bool quoted = false;  // a name between quotes, which is never a keyword
    int parameter = -1;   // a '?': its place among the statement's bound values, from 0
};

// The tokens of sql, comments and blanks left out; ';' is a symbol like any other.
QVector<SqlToken> sqlTokens(const QString& sql);

// Whether c belongs to a name (or a number) as the tokens read it.
bool isSqlNameChar(QChar c);
// Where the number that starts at i of sql ends, as the tokens read it.
qsizetype sqlNumberEnd(const QString& sql, qsizetype i);
