/*
 * Gives the benchmark programs their options, a generated district file with a data source over
 * it, and the timing and printing of results. A run usually parses options, has the demo maker
 * build the file, opens it through ODBC, directly through SQLite or with the shell, and collects
 * milliseconds in Runs that the printing functions reduce to median, fastest and slowest. Most
 * failures end the process through fail, so callers need not handle them; openDataSource instead
 * reports through its error text. The write watcher keeps its list and its switch in file-wide
 * state, because SQLite calls it back without an object.
 */
#include "BenchSupport.h"
#include "db/WriteGate.h"
#include "makedb/Prng.h"

#include <QStandardPaths>

#include <sqlite3.h>

namespace bench {

Options parseOptions(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Steps i past the value it returns, so the loop does not read that value as an option.
        // With "--runs 7" at i = 3 it returns args[4], and the loop goes on at 5.
        auto next = [&]() {
            if (i + 1 >= args.size())
                fail(a.toStdString() + " needs a value");
            return args[++i];
        };
        if (a == QLatin1String("--makedb"))
            o.makedb = next();
        else if (a == QLatin1String("--parcels"))
            o.parcels = next().toInt();
        else if (a == QLatin1String("--taxpayers"))
            o.taxpayers = next().toInt();
        else if (a == QLatin1String("--lookups"))
            o.lookups = next().toInt();
        else if (a == QLatin1String("--postings"))
            o.postings = next().toInt();
        else if (a == QLatin1String("--runs"))
            o.runs = next().toInt();
        else if (a == QLatin1String("--seed"))
            o.seed = next().toULongLong();
        else if (a == QLatin1String("--loadext"))
            o.loadExt = next();
        else if (a == QLatin1String("--shell"))
            o.shell = next();
        else
            fail("usage: " + QCoreApplication::applicationName().toStdString() +
                 " [--makedb PATH] [--parcels N] [--taxpayers N] [--lookups N] [--postings N] [--runs N]"
                 " [--seed S] [--loadext PATH] [--shell PATH]");
    }
    // toInt gives 0 for text that is not a number, so "--runs abc" ends here as well. Later code
    // relies on at least one run: the median, min and max of an empty list would read outside it.
    if (o.parcels <= 0 || o.taxpayers <= 0 || o.lookups <= 0 || o.postings <= 0 || o.runs <= 0)
        fail("--parcels, --taxpayers, --lookups, --postings and --runs need positive numbers");
    // findExecutable gives an empty string when PATH holds no such program, so an empty shell path
    // means there is no shell to measure.
    if (o.shell.isEmpty())
        o.shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    return o;
}

double Runs::median() const
{
    return bench::median(ms);
}

Runs timeRuns(int runs, const std::function<void(int)>& work)
{
    Runs r;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work(run);
        r.ms.push_back(msSince(start));
    }
    return r;
}

std::pair<Runs, Runs> timeRunsInTurn(int runs, const std::function<void(int)>& a, const std::function<void(int)>& b)
{
    Runs ra, rb;
    // Both works go through the same steps, so the cost of the timing itself is equal for the two.
    // The clock starts after the other work has ended.
    const auto once = [](const std::function<void(int)>& work, int run, Runs& r) {
        const auto start = Clock::now();
        work(run);
        r.ms.push_back(msSince(start));
    };
    // Even runs time a first and odd runs b first: three runs go a b, b a, a b. Entry n of either
    // result belongs to run n, whichever work went first.
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            once(a, run, ra);
            once(b, run, rb);
        } else {
            once(b, run, rb);
            once(a, run, ra);
        }
    }
    return {ra, rb};
}

namespace {

QStringList& seenWrites()
{
    static QStringList writes;
    return writes;
}
// Connections opened while a WritesSeen lived keep their trace callback after it is gone; this
// switch is what stops them from adding to the list.
bool gathering = false;

// Called by SQLite as a statement starts, with the prepared statement as the third argument. Only
// texts that begin with insert or update are kept, so a delete, a create or an insert behind a
// "with" clause is passed over.
int traced(unsigned, void*, void* statement, void*)
{
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    if (!gathering || sqlite3_stmt_readonly(stmt))
        return 0;
    // sqlite3_expanded_sql gives a string the caller must free, or null when memory or the length
    // limit does not suffice. Then the statement's own text, with its placeholders, stands in;
    // that one belongs to the statement and must not be freed. sqlite3_free accepts null.
    char* sql = sqlite3_expanded_sql(stmt);
    const QString text = QString::fromUtf8(sql ? sql : sqlite3_sql(stmt)).trimmed();
    sqlite3_free(sql);
    if (text.startsWith(QLatin1String("insert"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("update"), Qt::CaseInsensitive))
        seenWrites() << text;
    return 0;
}

// Has the signature of an extension's entry point, since SQLite runs it as one on each new
// connection. Returning anything but SQLITE_OK would make the opening fail.
int watchConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traced, nullptr);
    return SQLITE_OK;
}

} // namespace

// Has to be made before the connection to be watched is opened, as an automatic extension does not
// reach connections already open. The list and the switch are shared by all objects of the class:
// a second one would empty the list of the first, and the end of either stops the gathering.
WritesSeen::WritesSeen()
{
    seenWrites().clear();
    gathering = true;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
}

// The list itself is left as it is until the next WritesSeen clears it. The cancelling must name
// the same function that was registered.
WritesSeen::~WritesSeen()
{
    gathering = false;
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
}

const QStringList& WritesSeen::writes() const
{
    return seenWrites();
}

// The judgement's result is dropped, as only its time counts. One run judges the whole list, so a
// run's figure is the sum over all writes and not the time of one.
Runs timeGateJudging(int runs, const QStringList& writes)
{
    return timeRuns(runs, [&](int) {
        for (const QString& w : writes)
            refusalOfWrite(w, {});
    });
}

void printGateCost(const std::string& what, int writes, const Runs& judged)
{
    std::printf("%s: the write gate's judgement of its %d writes alone: %.3f ms (%.3f-%.3f)\n", what.c_str(), writes,
                judged.median(), judged.min(), judged.max());
}

// The test for empty must come first, since min and max dereference an iterator that an empty list
// does not have. Runs of 1, 2 and 6 ms give "2.00 (1.00-6.00)".
std::string cell(const Runs& r)
{
    if (r.empty())
        return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f (%.2f-%.2f)", r.median(), r.min(), r.max());
    return buf;
}

// A median of 0 is possible because Shell::time cuts its results off at 0; it gives "-" instead of
// a division by zero. Medians of 12 and 8 ms give "1.50x".
std::string ratio(const Runs& a, const Runs& b)
{
    if (a.empty() || b.empty() || b.median() <= 0)
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fx", a.median() / b.median());
    return buf;
}

void printTable(const std::vector<Row>& rows, const Options& o)
{
    std::printf("%d parcels, %d per capita taxpayers; %d runs each: median ms (fastest-slowest run)\n", o.parcels,
                o.taxpayers, o.runs);
    std::printf("%-44s %-26s %-26s %-26s %-9s %-9s\n", "", "program (ODBC)", "SQLite C API", "sqlite3 shell",
                "prog/API", "prog/shell");
    for (const Row& r : rows)
        std::printf("%-44s %-26s %-26s %-26s %-9s %-9s\n", r.what.c_str(), cell(r.program).c_str(),
                    cell(r.capi).c_str(), cell(r.shell).c_str(), ratio(r.program, r.capi).c_str(),
                    ratio(r.program, r.shell).c_str());
}

void makeDemoDistrict(const Options& o, const QString& file)
{
    QProcess make;
    make.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    make.setStandardOutputFile(QProcess::nullDevice());
    make.start(o.makedb, {QStringLiteral("--demo"), file, QStringLiteral("--parcels"), QString::number(o.parcels),
                          QStringLiteral("--taxpayers"), QString::number(o.taxpayers), QStringLiteral("--seed"),
                          QString::number(o.seed)});
    // Waits up to 600000 ms, ten minutes. waitForFinished is also false when the program could not
    // be started, so a wrong --makedb path ends here too. The maker's own error output has by then
    // gone straight to the benchmark's.
    if (!make.waitForFinished(600000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0)
        fail("levykeep-makedb failed");
}

bool openDataSource(DatabaseConnection& db, const QString& odbcDir, const QString& name, const QString& file,
                    const QString& loadExt, QString& error)
{
    try {
        makedb::writeDataSource(odbcDir, name, file, loadExt);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
    // The ODBC driver manager finds its configuration through these variables, so they are set
    // before the opening. They hold for the whole process, and a later call with another folder
    // replaces them.
    qputenv("ODBCSYSINI", QFile::encodeName(odbcDir));
    qputenv("ODBCINI", QFile::encodeName(odbcDir + QStringLiteral("/user-odbc.ini")));
    return db.open(name, &error);
}

// The members are built in the order of their declaration: the folder exists before the file path
// is taken from it. They are destroyed in reverse, so the connection goes before the folders that
// hold its file and its configuration.
DemoDataSource::DemoDataSource(const Options& o, const QString& connection, const QString& dsn)
    : m_file(m_dir.filePath(QStringLiteral("bench.db"))), m_db(connection)
{
    makeDemoDistrict(o, m_file);
    QString error;
    if (!openDataSource(m_db, m_odbc.path(), dsn, m_file, o.loadExt, error))
        fail("cannot open the data source: " + error.toStdString());
}

void openProgramConnection(const QString& odbcDir, const QString& name, const QString& file, const QString& loadExt)
{
    QString error;
    if (!openDataSource(Connection(), odbcDir, name, file, loadExt, error))
        fail("cannot open the data source: " + error.toStdString());
}

// The caller owns the handle and closes it with sqlite3_close. Without SQLITE_OPEN_CREATE a
// missing file is an error, where otherwise a new empty database would appear.
sqlite3* openDirect(const QString& file, bool readOnly)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                        nullptr)
        != SQLITE_OK)
        fail("cannot open " + file.toStdString());
    return db;
}

void execDirect(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        fail(std::string(sql) + ": " + (error ? error : "failed"));
}

// The query decides whether the values are distinct, as nothing here drops duplicates. It also
// needs a fixed order for the same seed to pick the same values again.
std::vector<QString> pickDistinct(const QString& file, const char* sql, int count, std::uint64_t seed,
                                  const std::string& what)
{
    sqlite3* db = openDirect(file, true);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::vector<QString> all;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        all.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (static_cast<int>(all.size()) < count)
        fail("fewer " + what + " in " + file.toStdString());
    makedb::Prng rng(seed);
    // Shuffles only the front of the list: place i is swapped with a random place from i to the
    // end. With 5 values and count 2, place 0 takes one of places 0 to 4, then place 1 one of
    // places 1 to 4, so no row is picked twice.
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        std::swap(all[i], all[i + rng.below(all.size() - i)]);
    all.resize(static_cast<std::size_t>(count));
    return all;
}

// Measures the start-up on an empty script five times and keeps the median, so one slow start does
// not shift every later result. The folder is held by reference and must outlive the Shell.
Shell::Shell(QString program, QString file, const QTemporaryDir& dir)
    : m_program(std::move(program)), m_file(std::move(file)), m_dir(dir)
{
    const QString empty = m_dir.filePath(QStringLiteral("empty.sql"));
    QFile(empty).open(QIODevice::WriteOnly);
    Runs startup;
    for (int i = 0; i < 5; ++i)
        startup.ms.push_back(once(empty, true));
    m_startup = startup.median();
}

double Shell::once(const QString& scriptFile, bool readOnly)
{
    QProcess p;
    p.setStandardInputFile(scriptFile);
    p.setStandardOutputFile(QProcess::nullDevice());
    // With -bail the shell stops at the first SQL error and exits with a code other than 0, so a
    // broken script fails the benchmark and is not timed as a short one.
    QStringList args{QStringLiteral("-batch"), QStringLiteral("-bail")};
    if (readOnly)
        args << QStringLiteral("-readonly");
    args << m_file;
    const auto start = Clock::now();
    p.start(m_program, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail("the sqlite3 shell failed: " + p.readAllStandardError().toStdString());
    return msSince(start);
}

Runs Shell::time(const QString& name, const std::function<QString(int)>& script, int runs, bool readOnly)
{
    Runs r;
    for (int run = 0; run < runs; ++run) {
        const QString path = m_dir.filePath(name + QString::number(run) + QStringLiteral(".sql"));
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
                fail("cannot write " + path.toStdString());
            QTextStream(&f) << script(run);
        }
        // With a start-up of 4.0 ms, a run of 9.5 ms counts as 5.5; one of 3.8 ms would be
        // negative and counts as 0.
        r.ms.push_back(std::max(0.0, once(path, readOnly) - m_startup));
    }
    return r;
}

QList<ColumnCheck::ColumnsRead> wholeTables(const QStringList& tables)
{
    QList<ColumnCheck::ColumnsRead> reads;
    for (const QString& t : tables)
        reads << ColumnCheck::ColumnsRead(t);
    return reads;
}

QList<ColumnCheck::ColumnsRead> billTablesRead(TaxKind kind)
{
    const BillTables& t = billTables(kind);
    return wholeTables({QLatin1String(t.master), QLatin1String(t.adjust), QLatin1String(t.address)});
}

double firstCheckMs(DatabaseConnection& db, const QList<ColumnCheck::ColumnsRead>& reads)
{
    // The name is read before the connection is closed, and the opening itself lies outside the
    // timed part.
    const QString dsn = db.dataSourceName();
    db.close();
    QString error;
    if (!db.open(dsn, &error))
        fail("cannot open the data source again: " + error.toStdString());
    const Clock::time_point start = Clock::now();
    try {
        ColumnCheck::checkBeforeRun(db, reads);
    } catch (const std::exception& e) {
        fail(std::string("the check refused: ") + e.what());
    }
    return msSince(start);
}

void printCheckShare(const char* what, double checkMs, double runMs)
{
    std::printf("  %s: the check of the file before it, the first time: %.1f ms, %.2f %% of the run\n", what, checkMs,
                runMs > 0 ? 100.0 * checkMs / runMs : 0.0);
}

} // namespace bench
