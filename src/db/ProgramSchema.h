#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The program's own schema, the one reader of it: the tables, columns, keys and statements that
// schemaText() makes, read once from a database made from that text in memory. The column table
// (db/ColumnLimits), the gate and the judgement of a file from outside all take it from here.
namespace ProgramSchema {

// The kind of a column as the program reads it, by its declared type: VARCHAR a text, INTEGER a
// long integer, DATE a day, any other a number.
enum class Kind { Text, Long, Double, Date };
Kind kindOfType(const QString& declaredType);

// One column of the program's table: its name, its default as SQLite keeps its text (empty for
// none), its declared type and whether it is NOT NULL.
struct Column
{
    QString name;
    QString defaultText;
    QString type;
    bool notNull = false;
    Kind kind = Kind::Double;
};

// The columns of one of the program's primary keys or unique indexes, each with the collation
// its values are compared by.
struct UniqueKey
{
    QStringList columns;
    QStringList collations;
};

struct Schema
{
    QStringList tables;                           // in name order, as the schema spells them
    QHash<QString, QStringList> columns;          // by table: the names, in the schema's order
    QHash<QString, QList<Column>> columnKinds;    // by table: the definitions, in the same order
    QHash<QString, QList<UniqueKey>> uniqueKeys;  // by table: its primary key first
    QHash<QString, QString> objects;  // every table, index, trigger and view, by its lower-case name: its type
    QStringList tableTexts, indexTexts;  // the statements of schemaText() that make them, in its order
    QHash<QString, QString> tableNames;  // lower-case name: the schema's spelling

    // The columns of a table named in any case; empty for a table that is not the program's.
    QStringList columnsOf(const QString& table) const;

    QHash<QString, Kind> kinds;  // by "table.column", lower case
};

// Throws DbError when the schema holds what the judgement of a file cannot judge (a generated
// column, a check, a unique index of a part of the rows or of an expression, a view or trigger).
const Schema& programSchema();

// The columns of a table's statement that have a check, in the text SQLite keeps (of which it
// compiles only the first statement): the column's name, or an empty one for a check of the table.
QStringList checkedColumns(const QString& sql);

} // namespace ProgramSchema
