// Times making a demo district and the current-bill look-up of random bills on it, next to the
// same look-ups done by the sqlite3 shell, and prints the ratio.
#include "BenchSupport.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "makedb/OdbcIni.h"
#include "makedb/Prng.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Reads a steady clock, which a change of the system time cannot move, and keeps the fraction of a
// second: a run of 250 ms gives 0.25.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using bench::fail;

// One picked bill with its two flags already decoded. The shell's script and the printed counts
// use the flags from here; the C API look-up reads them again from each master row, since that
// read is part of the work it times.
struct Bill
{
    std::string billNo;
    bool adjusted;
    bool addressChanged;
};

// Reads every bill into memory first and then draws from the list by index, so nothing of the
// picking falls inside a timed look-up. The fixed order by rowid keeps each index tied to the same
// bill for the same file, so the picks depend on the seed and not on the order SQLite happens to
// choose.
std::vector<Bill> pickBills(const QString& file, int count, std::uint64_t seed)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        fail("cannot open " + file.toStdString());
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "select BillNo, AdjFlag, CAddrFlag from LKMaster order by rowid", -1, &stmt, nullptr);
    std::vector<Bill> all;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Column order follows the select list: 0 is the bill number, 1 and 2 are the flags. A
        // flag counts as set when its text is exactly "A"; any other text, a blank included, gives
        // false.
        all.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))) == "A",
                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))) == "A"});
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Has to come before the draw, because an empty list has no index to pick.
    if (all.empty())
        fail("no bills in " + file.toStdString());
    makedb::Prng rng(seed);
    std::vector<Bill> picked;
    // Draws with replacement: the same bill can come up more than once, and count may be larger
    // than the number of bills on file.
    for (int i = 0; i < count; ++i)
        picked.push_back(all[rng.below(all.size())]);
    return picked;
}

// Steps a statement to its end, taking every value of every row as the shell would print it;
// returns the number of rows.
int readAllRows(sqlite3_stmt* stmt, std::size_t& bytes)
{
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // The text call comes before the byte count because it converts the value to UTF-8
            // text, and the count then gives the length of that text. An integer 1234, for
            // example, adds 4 bytes.
            sqlite3_column_text(stmt, c);
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
        }
    }
    // A statement must be reset before it can be bound again, and the caller binds the same one
    // for the next bill that needs it. The reset also ends the statement's read of the table.
    sqlite3_reset(stmt);
    return rows;
}

// The current-bill look-up straight on the SQLite C API: the master row by bill number, then
// the versions and the address changes when its flags say so (the last row of each counts).
double lookUpWithCApi(const QString& file, const std::vector<Bill>& bills)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        fail("cannot open " + file.toStdString());
    sqlite3_stmt* master = nullptr;
    sqlite3_stmt* versions = nullptr;
    sqlite3_stmt* addresses = nullptr;
    // All three statements are prepared once, before the clock starts, and used again for each
    // bill. The shell has to compile every line of its script, so that cost is in its time but not
    // in this one.
    sqlite3_prepare_v2(db, "Select * from LKMaster where BillNo = ?", -1, &master, nullptr);
    sqlite3_prepare_v2(db, "Select * from LKAdjust where Billno = ? order by BillNo, AdjNo", -1, &versions, nullptr);
    sqlite3_prepare_v2(db, "Select * from LKAddress where Billno = ? order by BillNo, AddrID", -1, &addresses, nullptr);
    // With "Select *" a column's position depends on how the table was made, so the flag is found
    // by name. Doing this once, ahead of the clock, leaves just an index to use for each bill.
    const int adjFlag = [&] {
        for (int c = 0; c < sqlite3_column_count(master); ++c) {
            if (std::string(sqlite3_column_name(master, c)) == "AdjFlag")
                return c;
        }
        return -1;
    }();
    const int addrFlag = adjFlag < 0 ? -1 : [&] {
        for (int c = 0; c < sqlite3_column_count(master); ++c) {
            if (std::string(sqlite3_column_name(master, c)) == "CAddrFlag")
                return c;
        }
        return -1;
    }();

    std::size_t bytes = 0;
    const auto start = Clock::now();
    for (const Bill& b : bills) {
        // SQLITE_STATIC tells SQLite to keep the pointer without copying the text. That holds here
        // because the string belongs to the caller's list, which stays unchanged until the
        // statements are finalized.
        sqlite3_bind_text(master, 1, b.billNo.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(master) != SQLITE_ROW)
            fail("bill " + b.billNo + " not on file");
        // Both flags are copied into strings because SQLite's own text pointers end with the reset
        // below, while the flags are tested after it.
        const std::string adj = reinterpret_cast<const char*>(sqlite3_column_text(master, adjFlag));
        const std::string addr = reinterpret_cast<const char*>(sqlite3_column_text(master, addrFlag));
        for (int c = 0; c < sqlite3_column_count(master); ++c) {
            sqlite3_column_text(master, c);
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(master, c));
        }
        // Ends the read of the master row after its first step. Without the reset, binding the
        // next bill number would be refused.
        sqlite3_reset(master);
        if (adj == "A") {
            sqlite3_bind_text(versions, 1, b.billNo.c_str(), -1, SQLITE_STATIC);
            readAllRows(versions, bytes);
        }
        if (addr == "A") {
            sqlite3_bind_text(addresses, 1, b.billNo.c_str(), -1, SQLITE_STATIC);
            readAllRows(addresses, bytes);
        }
    }
    // The clock is read before the statements and the connection are closed, so the result covers
    // the look-ups alone.
    const double seconds = secondsSince(start);
    sqlite3_finalize(master);
    sqlite3_finalize(versions);
    sqlite3_finalize(addresses);
    sqlite3_close(db);
    return seconds;
}

// The program's own reader, through the data source as the program opens it.
double lookUpWithProgramReader(const QString& file, const QString& loadExt, const std::vector<Bill>& bills,
                               QString& error)
{
    // Declared ahead of the connection, so it is destroyed after it: the folder made for the data
    // source outlasts the connection that uses it.
    QTemporaryDir odbc;
    DatabaseConnection db(QStringLiteral("bench"));
    // A data source that will not open gives -1 and a reason in error instead of ending the run,
    // so that main can still print the C API and shell figures.
    if (!bench::openDataSource(db, odbc.path(), QStringLiteral("LkBench"), file, loadExt, error))
        return -1;
    // Opening the data source is left out of the time, as opening the file is in the C API
    // look-up.
    const auto start = Clock::now();
    for (const Bill& b : bills) {
        const CurrentBill bill = readCurrentBill(db, TaxKind::RealEstate, QString::fromStdString(b.billNo));
        if (!bill.found())
            fail("bill " + b.billNo + " not found by the program's reader");
    }
    const double seconds = secondsSince(start);
    db.close();
    return seconds;
}

// Makes an SQL text literal by doubling each quote inside it: 12'A becomes '12''A'. A lone quote
// would end the literal early and break the script.
QString quoted(const std::string& text)
{
    return QLatin1Char('\'') + QString::fromStdString(text).replace(QLatin1Char('\''), QStringLiteral("''"))
           + QLatin1Char('\'');
}

// Times one whole shell process, from its start through the script on its standard input to its
// exit. The output goes to the null device, so the shell still formats its rows but no terminal
// slows it down.
double runShell(const QString& shell, const QString& file, const QString& script)
{
    QProcess p;
    p.setStandardInputFile(script);
    p.setStandardOutputFile(QProcess::nullDevice());
    const auto start = Clock::now();
    // With -bail the shell stops at the first SQL error and exits with a nonzero code, which the
    // check below relies on; otherwise a script that failed part way could pass for a fast one.
    p.start(shell, {QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-readonly"), file});
    // Waits up to 600,000 ms, which is ten minutes. The wait also gives false when the shell could
    // not be started, so the exit code is looked at only after a finished run.
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        fail("the sqlite3 shell failed: " + p.readAllStandardError().toStdString());
    return secondsSince(start);
}

// The same look-ups as one script for the shell: each bill's master row, and its versions and
// address changes where its flags call for them.
double lookUpWithShell(const QString& shell, const QString& file, const std::vector<Bill>& bills,
                       const QTemporaryDir& dir, double& startup)
{
    const QString script = dir.filePath(QStringLiteral("lookups.sql"));
    const QString empty = dir.filePath(QStringLiteral("empty.sql"));
    {
        // The block around the files matters: at its end the stream is flushed and both files are
        // closed, so the shell started afterwards reads complete scripts.
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            fail("cannot write " + script.toStdString());
        QTextStream out(&f);
        for (const Bill& b : bills) {
            const QString no = quoted(b.billNo);
            out << "Select * from LKMaster where BillNo = " << no << ";\n";
            if (b.adjusted)
                out << "Select * from LKAdjust where Billno = " << no << " order by BillNo, AdjNo;\n";
            if (b.addressChanged)
                out << "Select * from LKAddress where Billno = " << no << " order by BillNo, AddrID;\n";
        }
        QFile e(empty);
        if (!e.open(QIODevice::WriteOnly))
            fail("cannot write " + empty.toStdString());
    }
    // The empty script measures what starting the shell on this file costs with no look-up to do;
    // the caller takes that off the second run's time.
    startup = runShell(shell, file, empty);
    return runShell(shell, file, script);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments());
    const int parcels = options.parcels, lookups = options.lookups;
    const std::uint64_t seed = options.seed;
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        fail("the sqlite3 shell is not installed");

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    const auto startMake = Clock::now();
    bench::makeDemoDistrict(options, file);
    const double makeSeconds = secondsSince(startMake);

    const std::vector<Bill> bills = pickBills(file, lookups, seed);
    int adjusted = 0, changed = 0;
    for (const Bill& b : bills) {
        // A bool adds 0 or 1. A bill drawn twice counts twice, in line with the number of look-ups
        // really made.
        adjusted += b.adjusted;
        changed += b.addressChanged;
    }
    lookUpWithCApi(file, bills); // warm the page cache, as the shell gets it warm too
    const double ours = lookUpWithCApi(file, bills);
    double startup = 0;
    const double theirs = lookUpWithShell(shell, file, bills, dir, startup);
    QString readerError;
    const double program = lookUpWithProgramReader(file, options.loadExt, bills, readerError);

    std::printf("levykeep-makedb --demo, %d parcels: %.2f s\n", parcels, makeSeconds);
    std::printf("current-bill look-up of %d random bills (%d with versions, %d with address changes):\n",
                lookups, adjusted, changed);
    std::printf("  SQLite C API:          %8.1f ms\n", ours * 1000);
    std::printf("  sqlite3 shell:         %8.1f ms (of which %.1f ms starting the shell)\n", theirs * 1000,
                startup * 1000);
    if (program >= 0)
        std::printf("  program's reader/ODBC: %8.1f ms\n", program * 1000);
    else
        std::printf("  program's reader/ODBC: not run (%s)\n", qPrintable(readerError));
    // Takes the start-up off so that look-ups are compared with look-ups: 120 ms in all with 20 ms
    // of start-up leaves 100 ms, and 50 ms for the C API then prints 0.500. If the start-up run
    // took as long as the script or longer, the whole time is used, which keeps the divisor above
    // zero. A ratio below 1 means faster than the shell.
    const double shellWork = theirs - startup > 0 ? theirs - startup : theirs;
    std::printf("ratio C API / shell: %.3f\n", ours / shellWork);
    if (program >= 0)
        std::printf("ratio program's reader / shell: %.3f\n", program / shellWork);
    return 0;
}
