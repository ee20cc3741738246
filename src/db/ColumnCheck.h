#pragma once

#include "db/CodeForms.h"
#include "db/ColumnLimits.h"
#include "db/DbError.h"
#include "db/ProgramSchema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DatabaseConnection;
enum class TaxKind;

// The table of what the program writes (db/ColumnLimits) as SQL and in words: the conditions that
// find a value beyond it in a row, and how such a value is told. The judgement of a file
// (utilities/FileJudgement) and the check before a run over the whole file both take them from here.
namespace ColumnCheck {

using Refusal = ColumnLimits::Refusal;

// One of them as an SQL condition on the column's value in a row, true when it is refused so.
struct Check
{
    Refusal refusal;
    QString condition;
};

// Every way a value of one column is refused.
struct Conditions
{
    QString column;       // the column's name, quoted
    QList<Check> checks;  // in the order they are told
    QString ownType;      // the SQLite types of the column's own kind, listed: "'real', 'integer'"
    QString ownRefused;   // refused, for a value of its own type
    QString stored;       // refused, for any value, where the file declares the column as the program does
    // Refused, for any value however it is stored: a value of its own type in a step or two.
    QString any() const;
};

// The column of the program's table: a text within its width and, with a list, a code of it
// compared exactly; a long integer within its range (and its codes); a number that is one, finite
// and an amount a Currency holds; a date a calendar day as the program writes it.
Conditions conditionsOf(const QString& table, const ProgramSchema::Column& column);

// One condition on a row of the table that holds where a value of any of the columns is refused.
// For a column the file declares as the program does (declared: the file's declared types by
// lower-case column name) in a step or two, its amounts all at once; for any other by every check.
QString anyRefused(const QString& table, const QList<ProgramSchema::Column>& columns,
                   const QHash<QString, QString>& declared);

// The number the program's column of numbers makes of the value of column c (quoted), in SQL: the
// value itself when it is one, a text that reads whole as a number as that number, else null.
QString numberOf(const QString& c);

// The value of column c (quoted) as the collector is shown it, in SQL: a text or blob by its first
// characters, quoted, a number as SQLite holds it. A long integer is shown grouped (ColumnLimits::grouped).
QString shownSql(const QString& c);

// How a row of a table with these columns is named: a receipt by its number, a bill by its number,
// any other row by its rowid or place.
class RowNames
{
public:
    explicit RowNames(const QStringList& columns);
    // The key column, -1 for none.
    int key() const { return m_key; }
    // The row whose key reads key (nothing when it cannot be read) and whose rowid or place is row.
    QString name(const std::optional<QString>& key, qint64 row) const;

private:
    int m_key = -1;
    bool m_receipt = false;
};

// "The table LKMaster holds a City of 40 characters in bill 14; the program's City holds 30 characters."
QString tooLongWords(const QString& table, const QString& column, const QString& size, const QString& row);

// The words of a refusal of the value shown as shown in the column of the table, in the row named
// row; size: the value's size as told when it is too long ("40 characters").
QString refusalWords(Refusal refusal, const QString& table, const QString& column, const QString& shown,
                     const QString& row, const QString& size = QString());

// The columns of a table that a run over the whole file decides from, in the rows it reads.
struct ColumnsRead
{
    QString table;
    QStringList columns;
    QString rows = QString();  // an SQL condition on the table's own columns holding for every row read; empty for all
};

// A run over the bills of a kind: the deciding columns of their master rows, and of their
// versions with the versions' numbers.
QList<ColumnsRead> billsRead(TaxKind kind);

// The amounts of the program's table: its columns of numbers.
QStringList amountsOf(const QString& table);

// The columns of the program's table that the runs decide from: its pay, installment,
// street-light, adjustment, homestead and exemption flags, its distribution codes and its amounts; with them
// the dates and numbers of extra that the run reads.
ColumnsRead decidingColumns(const QString& table, const QStringList& extra = {});
// The same with only the amounts of amounts, for a run that reads no others.
ColumnsRead decidingColumns(const QString& table, const QStringList& amounts, const QStringList& extra);

// A value a run decides from that is beyond the table: the run does nothing.
class BeyondTheTable : public DbError
{
public:
    using DbError::DbError;
};

// The first value beyond the table among the columns the run reads, in the judgement's words
// naming the table, row, column and value as stored; nothing when every one is within. One read of
// each table, never through an index.
std::optional<QString> firstBeyondTheTable(DatabaseConnection& db, const QList<ColumnsRead>& reads);

// The same asked ahead of a run, told nothing: a clean read is remembered for the run, which asks
// again; a value beyond the table is left for the run to tell. Another program's hold on the file
// is not waited for: the run asks once it is let go.
void checkAhead(DatabaseConnection& db, const QList<ColumnsRead>& reads);

// What every run over the whole file asks first, before it prints or writes anything: throws
// BeyondTheTable with firstBeyondTheTable's words.
void checkBeforeRun(DatabaseConnection& db, const QList<ColumnsRead>& reads);

} // namespace ColumnCheck
