#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class DatabaseConnection;
struct sqlite3;

// Every statement the program reads the data file with (a read, and the conditions of a write) is
// judged in the rows that set the district up: SQLite names, as it prepares the statement (on a
// connection of the gate's own to the data file, with the program's SQL functions), each table and column the statement reads (selected, compared, ordered
// by), and each table of the program's that keeps no bill or receipt (the rate rows, the special
// taxes, the district and municipality, the counters, the distribution dates) whose deciding
// columns (all but those written out as describing, ColumnLimits::mendable) are among them is held,
// every row of it, to the one table of what the program writes before the statement runs. A value
// beyond it is refused in the judgement's words naming the table, row, column and value as stored
// (ColumnCheck::BeyondTheTable), and the statement does not run: no list says what a window or a
// run reads, and a key beyond the table is told as that value, never as a missing row. The bills'
// and receipts' own tables are judged by their readers when a look-up reads them (the rows of its
// bill or its distribution), and whole inside a WholeFileRun.

// A run over the whole file (a report, a file, a distribution, late billing, a print of bills,
// notices or labels), from after its questions to its end: while one stands, every table a
// statement reads whose deciding columns are among those read is judged whole, the bills' and
// receipts' tables too, once per table for the run, and once more inside a transaction the run
// begins, under its lock: a value another program wrote while the run waited counts. Runs nest.
class WholeFileRun
{
public:
    explicit WholeFileRun(DatabaseConnection& db);
    ~WholeFileRun();
    WholeFileRun(const WholeFileRun&) = delete;
    WholeFileRun& operator=(const WholeFileRun&) = delete;

private:
    DatabaseConnection& m_db;
};

// While one stands, the connection's statements are not judged: for the windows that keep a
// set-up row, which open on a value beyond the table, name it and store what the collector chooses
// for it, and for Verify Data Integrity, which judges, mends or names every value itself.
class ReadsUnjudged
{
public:
    explicit ReadsUnjudged(DatabaseConnection& db);
    ~ReadsUnjudged();
    ReadsUnjudged(const ReadsUnjudged&) = delete;
    ReadsUnjudged& operator=(const ReadsUnjudged&) = delete;

private:
    DatabaseConnection& m_db;
};

namespace ReadJudgement {

// A table a statement reads, as SQLite names it preparing the statement: the program's spelling
// of the table, and the columns read, in the order first met.
struct TableRead
{
    QString table;
    QStringList columns;
    // Worked out once, as the statement is learnt: whether the table keeps no bill or receipt,
    // and whether a column read is deciding (not written out as describing).
    bool setsUp = false;
    bool decides = false;
};

// What the statement (as the driver runs it) reads; learnt once per statement text and opening of
// the connection. Tables that are not the program's (SQLite's own) are left out. Nothing, with
// SQLite's words in *held, when another program's hold kept the file's schema from being read.
std::optional<QList<TableRead>> readsOf(DatabaseConnection& db, const QString& sqlText, QString* held = nullptr);

// The connection's outermost transaction has begun: the tables judged in a run are judged again.
void transactionBegun(DatabaseConnection& db);

// The gate every statement passes before it runs: throws BeyondTheTable as above. False, with
// SQLite's words in *held, when another program's hold on the file kept the statement from being
// learnt: the statement waits for it as any statement does, and is judged once it is let go.
bool judgeBeforeRead(DatabaseConnection& db, const QString& sqlText, QString* held);

// The gate's own, kept by each connection.
struct ConnectionState
{
    quint64 opening = 0;
    // What each statement text reads, learnt for the opening.
    QHash<QString, QList<TableRead>> reads;
    // The set-up tables found within the table, and the file's data version then.
    QHash<QString, qint64> clean;
    int unjudged = 0;
    // The WholeFileRuns standing, and the bills' and receipts' tables judged whole for them.
    int runs = 0;
    QSet<QString> judgedInRun;
    // The gate's own connection to the data file, where statements are prepared and never run;
    // none until the first statement, closed with the program's connection.
    std::shared_ptr<sqlite3> preparing;
    // Told what each statement the gate judges reads (the tests' look at what runs read).
    std::function<void(const QList<TableRead>&)> observer;
};

// Tells observer what each statement judged from now on reads, as SQLite names it; none stops it.
void observeReads(DatabaseConnection& db, std::function<void(const QList<TableRead>&)> observer);

// The connection has opened the data file, or closed it: the gate opens its own beside it, or lets
// go of it too.
void connectionOpened(DatabaseConnection& db);
void connectionClosed(DatabaseConnection& db);

} // namespace ReadJudgement

class ReadJudgementState : public ReadJudgement::ConnectionState
{
};
