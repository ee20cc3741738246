#pragma once

// What the benchmark's parts share: its options, the demo district it runs on, the data source over
// it as the program opens its own, timing with several runs, and the sqlite3 shell as a yardstick.
#include "db/ColumnCheck.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "makedb/OdbcIni.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace bench {

[[noreturn]] inline void fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), what.c_str());
    std::exit(1);
}

struct Options
{
    QString makedb = QCoreApplication::applicationDirPath() + QStringLiteral("/levykeep-makedb");
    QString loadExt = QStringLiteral(LK_BENCH_SQLEXT);
    QString shell;         // the sqlite3 shell; found on PATH when not given (empty when none)
    int parcels = 50000;
    int taxpayers = 20000;
    int lookups = 1000;    // bills looked up per run
    int postings = 50;     // postings of each kind per run and way
    int runs = 5;
    std::uint64_t seed = 2014;
};

Options parseOptions(const QStringList& args);

using Clock = std::chrono::steady_clock;
inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double mean(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return sum / static_cast<double>(v.size());
}

// The milliseconds of each run of one measurement.
struct Runs
{
    std::vector<double> ms;
    bool empty() const { return ms.empty(); }
    double median() const;
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
    double max() const { return *std::max_element(ms.begin(), ms.end()); }
    void scale(double by)
    {
        for (double& m : ms)
            m *= by;
    }
};

// Times work once per run; work gets the run's number.
Runs timeRuns(int runs, const std::function<void(int)>& work);
// Times two works once per run each, in turn (which goes first changing from run to run), so
// that a change in the machine's speed falls on both alike.
std::pair<Runs, Runs> timeRunsInTurn(int runs, const std::function<void(int)>& a, const std::function<void(int)>& b);
// The inserts and updates that every SQLite connection of the process opened from now on runs
// (the program's ODBC connection too, whose driver shares the process's SQLite), as SQLite ran
// them: their values written in. Gathered while one lives.
class WritesSeen
{
public:
    WritesSeen();
    ~WritesSeen();
    WritesSeen(const WritesSeen&) = delete;
    WritesSeen& operator=(const WritesSeen&) = delete;
    const QStringList& writes() const;
};
// The write gate's judgement (db/WriteGate.h) of each of writes, timed alone over runs: the gate's
// part of the work that wrote them, without the noise of the writes. Each text is read anew with
// its values in it, which the program's bound statements are not: an upper bound of the gate's cost.
Runs timeGateJudging(int runs, const QStringList& writes);
// "<what>: the write gate's judgement of its 1200 writes: 3.01 ms (2.95-3.20)", medians.
void printGateCost(const std::string& what, int writes, const Runs& judged);

// One line of the table: the program's way, the SQLite C API's (the limit) and the shell's.
struct Row
{
    std::string what;
    Runs program, capi, shell;
};
void printTable(const std::vector<Row>& rows, const Options& o);
// A table cell: the median and the fastest and slowest runs; "-" when not measured.
std::string cell(const Runs& r);
// The ratio of two medians, "-" when either is not measured.
std::string ratio(const Runs& a, const Runs& b);

// The check a run asks of the file before it (db/ColumnCheck) the first time, as after an opening:
// the connection opened anew, then the check timed, in milliseconds. Fails the benchmark when the
// connection does not open again or the check refuses.
double firstCheckMs(DatabaseConnection& db, const QList<ColumnCheck::ColumnsRead>& reads);
// Every row of each table named, as a run over the whole file judges it.
QList<ColumnCheck::ColumnsRead> wholeTables(const QStringList& tables);
// The master, version and address tables of a kind's bills.
QList<ColumnCheck::ColumnsRead> billTablesRead(TaxKind kind);
// "  the check of the file before it, the first time: 12.3 ms, 2.10 % of the run"
void printCheckShare(const char* what, double checkMs, double runMs);

// levykeep-makedb --demo FILE with the options' parcels, taxpayers and seed.
void makeDemoDistrict(const Options& o, const QString& file);
// A data source named name over the file, its odbc.ini in odbcDir, opened on db.
bool openDataSource(DatabaseConnection& db, const QString& odbcDir, const QString& name, const QString& file,
                    const QString& loadExt, QString& error);
// The program's connection on a data source named name over the file, its odbc.ini in odbcDir.
void openProgramConnection(const QString& odbcDir, const QString& name, const QString& file, const QString& loadExt);

// The demo district of the options made in a temporary folder and opened on a data source of its
// own (a connection named connection, the data source dsn); fails the benchmark when it cannot.
class DemoDataSource
{
public:
    DemoDataSource(const Options& o, const QString& connection, const QString& dsn);
    DatabaseConnection& db() { return m_db; }
    const QString& file() const { return m_file; }
    // A path beside the data file, in the same temporary folder.
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_odbc;
    QString m_file;
    DatabaseConnection m_db;
};

// A connection straight through SQLite, as the C API yardstick uses it.
sqlite3* openDirect(const QString& file, bool readOnly);
void execDirect(sqlite3* db, const char* sql);
// count distinct values of the first column of sql over the file, picked at random by seed; fails
// the benchmark, naming what, when the file has fewer.
std::vector<QString> pickDistinct(const QString& file, const char* sql, int count, std::uint64_t seed,
                                  const std::string& what);

// The shell: its time for the script less its start-up time (an empty script), per run.
class Shell
{
public:
    Shell(QString program, QString file, const QTemporaryDir& dir);
    // The script of each run (a posting script posts other bills each run).
    Runs time(const QString& name, const std::function<QString(int)>& script, int runs, bool readOnly = true);

private:
    double once(const QString& scriptFile, bool readOnly);
    QString m_program, m_file;
    const QTemporaryDir& m_dir;
    double m_startup = 0;
};

} // namespace bench
