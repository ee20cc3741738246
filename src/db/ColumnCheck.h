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

// A table whose rows are judged, and which of its rows: every column of it that is not written
// out by hand as describing (ColumnLimits::mendable) is deciding, and is judged.
struct ColumnsRead
{
    explicit ColumnsRead(const QString& table) : table(table) {}
    QString table;
    QString rows;  // an SQL condition on the table's own columns holding for every row read; empty for all
};

// The columns of the program's table that its readers decide from: every one but those written
// out as describing. A column added to the schema is among them until it is written out.
QStringList decidingColumnsOf(const QString& table);

// A value a run decides from that is beyond the table: the run does nothing.
class BeyondTheTable : public DbError
{
public:
    using DbError::DbError;
};

// The first value beyond the table in the deciding columns of the rows read, in the judgement's
// words naming the table, row, column and value as stored; nothing when every one is within. One
// read of each table, never through an index. A clean read is remembered while the file stands as
// it was; inside a transaction one remembered before it holds while the file stands, and nothing
// new is remembered, as a rollback takes the transaction's writes back.
std::optional<QString> firstBeyondTheTable(DatabaseConnection& db, const QList<ColumnsRead>& reads);

// The same asked ahead of a run, told nothing: a clean read is remembered for the run, which asks
// again; a value beyond the table is left for the run to tell. Another program's hold on the file
// is not waited for: the run asks once it is let go.
void checkAhead(DatabaseConnection& db, const QList<ColumnsRead>& reads);

// What every run over the whole file asks first, before it prints or writes anything: throws
// BeyondTheTable with firstBeyondTheTable's words.
void checkBeforeRun(DatabaseConnection& db, const QList<ColumnsRead>& reads);

} // namespace ColumnCheck
