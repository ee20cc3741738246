#pragma once

class DatabaseConnection;

// Every statement the program reads the data file with is judged in what it reads: SQLite names,
// as it prepares the statement, each table and column the statement reads (selected, compared,
// ordered by), and each of them that is not written out as describing is held to the one table of
// what the program writes (db/ColumnLimits) before the statement's rows reach the program. A value
// beyond it is refused in words naming the table, row, column and value as stored (ColumnCheck::
// BeyondTheTable).
//
// Which rows are judged:
// - inside a WholeFileRun, every row of each table read, once per table and columns for the run;
// - otherwise (a look-up), every row of a table that keeps no bill or receipt (the rate rows, the
//   special taxes, the district and municipality, the counters: a key beyond the table is told as
//   that value, never as a missing row), and of a bill's or receipt's table the rows whose key the
//   statement's own rows hold: one bad row of another bill never stops a look-up.

// A run over the whole file (a report, a file, a distribution, late billing), from after its
// questions to its end: what its statements read is judged over the whole file, each table once.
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
