#pragma once

#include "db/SqliteFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// A prepared statement on a file opened through the C API, finalized however its work ends.
class SqliteStatement
{
public:
    SqliteStatement(SqliteFile& file, const QString& sql);
    ~SqliteStatement() { sqlite3_finalize(m_stmt); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }
    void bind(int i, const QString& text);
    void bind(int i, qint64 n) { sqlite3_bind_int64(m_stmt, i, n); }
    // The next row: true while there is one. Throws DbError, and leaves SQLite's code to be read
    // on the connection, when SQLite fails (WaitStopped once the collector stopped a wait of the file).
    bool step();
    QString text(int c) const;
    [[noreturn]] void fail() const;

private:
    const SqliteFile& m_file;
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Every row of one statement on file, each column as text, its parameters bound as texts.
QList<QStringList> sqliteRows(SqliteFile& file, const QString& sql, const QStringList& bound = {});
// The first column of sqliteRows().
QStringList sqliteFirstColumn(SqliteFile& file, const QString& sql, const QStringList& bound = {});
// An identifier between double quotes.
QString sqliteQuotedName(const QString& name);
// One statement, or several, run on file for their effect.
void sqliteExec(SqliteFile& file, const QString& sql);
