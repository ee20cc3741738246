#pragma once

// The last two phases of the verification: every column of the data file gets its rules
// (required, default) and loses its nulls, and the file is compacted in place. Plain functions over
// the connection and the file; no widgets.

#include "db/DatabaseConnection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The four column types that have rules, by the declared type (VARCHAR or TEXT, INTEGER, DOUBLE,
// DATE); every other type is left as it is.
enum class ColumnKind { Text, Integer, Double, Date, Other };
ColumnKind columnKindOf(const QString& declaredType);

// The rules a column is meant to have.
struct ColumnRule
{
    bool required = false;
    QString defaultValue;  // as SQL ("''", "0"); empty for none
    bool operator==(const ColumnRule&) const = default;
};
// Nothing for a column of another type. A date column is required except the rate table's
// dates, every BirthDate and a receipt's VDate.
std::optional<ColumnRule> columnRuleOf(const QString& table, const QString& column, ColumnKind kind);

// Tables and columns the pass leaves alone: the engine's own ("sqlite_", "MSys") and columns whose
// name holds "s_" or "Gen_", in any case.
bool isSkippedTable(const QString& table);
bool isSkippedColumn(const QString& column);

struct FieldDefaultProgress
{
    std::function<void(const QString& table)> table;
    std::function<void(const QString& column)> column;
};

// The nulls of one column that the pass filled, with the empty text or 0.
struct NullsFilled
{
    QString table;
    QString column;
    qint64 rows = 0;
    bool text = false;  // filled with the empty text, else with 0
    bool operator==(const NullsFilled&) const = default;
};

struct FieldDefaultResult
{
    std::vector<NullsFilled> filled;  // every fill made, done or given up: each is told
    bool completed = false;
    QString failure;               // the database's words when the pass gave up
    bool stopped = false;          // it gave up because the collector stopped waiting
    QStringList tablesToRebuild;   // tables whose declared rules differ from their columns' rules
};

// Goes over the tables of the data file (their definitions read from the file itself), counts
// each table and column through progress, and fills the nulls of text and number columns on the
// connection, each only where the column holds one (the judgement of the file has filled those of
// the program's tables already). A fill that meets another program's hold waits for it as every statement of the
// connection does; a read of the definitions waits for up to busyRetryMs and then, with a
// DataFileWaiter in place, until the other program lets go or the collector stops waiting. Any
// other failure, or the wait stopped, gives the pass up.
FieldDefaultResult runFieldDefaultPass(DatabaseConnection& db, const QString& dataFile,
                                       const FieldDefaultProgress& progress, int busyRetryMs);

// A consistent copy of the data file, compacted (VACUUM INTO), made while the connection may hold
// it open. The copy must not exist yet. False with the reason in *error.
bool vacuumInto(const QString& dataFile, const QString& copy, QString* error);

// Compacts the data file in place, under SQLite's own locks and journal, so that another program
// that has the file open loses none of its commits and goes on using the same file: a damaged
// file (integrity check) is left alone; the tables named are first rebuilt to their rules in one
// transaction; then the file is vacuumed, which is atomic (a kill leaves it as it was or
// compacted). Each step waits for another program's write to end (up to busyMs, and then, with a
// DataFileWaiter in place, until it ends or the collector stops waiting), and fails after that,
// leaving the file as it was. It makes no file of its own and
// removes none. False with the reason in *error, and in *stopped whether the collector stopped
// waiting.
bool compactDataFile(const QString& dataFile, const QStringList& rebuild, QString* error, int busyMs,
                     bool* stopped = nullptr);
