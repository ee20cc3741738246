// The longest hold of the data file's write lock by each run of the program that another copy's
// posting waits for, on the demo district at 99,999 parcels: Verify Data Integrity (its judgement
// of the file by the column table and its repairs in one transaction, its field-default pass and
// its compaction), the restore, a real estate and a per capita distribution and the late billing's
// written steps. The hold is seen as another workstation sees it: a watching process asks the
// file's lock bytes, without taking any, every half millisecond. Prints the longest hold of each run.
#include "BenchSupport.h"
#include "NextDistribution.h"
#include "RecordingCanvas.h"
#include "db/SqliteFile.h"
#include "db/Transaction.h"
#include "distribution/Distribution.h"
#include "utilities/FieldDefaults.h"
#include "utilities/LateBilling.h"
#include "utilities/RestoreData.h"
#include "utilities/VerifyData.h"
#include "common/TextRules.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using bench::fail;

namespace {

// SQLite's lock bytes: a writer holds the reserved byte from its BEGIN to its end, and the pending
// byte as it commits.
constexpr off_t PendingByte = 0x40000000;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

bool writeLockHeld(const char* path)
{
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0)
        return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = PendingByte;
    lock.l_len = 2;
    const bool held = fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// A process of its own that watches the file's write lock until it is told to stop, then writes
// the longest hold it saw (ms). Another process, so that its opening and closing of the file takes
// none of this one's locks away, and the data file is asked by name, so that a file put in its
// place is watched as well.
class LockWatch
{
public:
    explicit LockWatch(const QString& dataFile)
    {
        const QByteArray path = QFile::encodeName(dataFile);
        if (pipe(m_stop) != 0 || pipe(m_result) != 0)
            fail("no pipe");
        m_child = fork();
        if (m_child < 0)
            fail("no fork");
        if (m_child == 0) {
            ::close(m_stop[1]);
            ::close(m_result[0]);
            double longest = 0, since = -1;
            pollfd stop{m_stop[0], POLLIN, 0};
            for (;;) {
                const bool held = writeLockHeld(path.constData());
                const double t = nowMs();
                if (held && since < 0)
                    since = t;
                if (!held && since >= 0) {
                    longest = std::max(longest, t - since);
                    since = -1;
                }
                if (poll(&stop, 1, 0) > 0)
                    break;
                const timespec half{0, 500000};
                nanosleep(&half, nullptr);
            }
            if (since >= 0)
                longest = std::max(longest, nowMs() - since);
            [[maybe_unused]] const ssize_t n = ::write(m_result[1], &longest, sizeof longest);
            _exit(0);
        }
        ::close(m_stop[0]);
        ::close(m_result[1]);
    }
    // The longest hold seen, in ms.
    double stop()
    {
        [[maybe_unused]] const ssize_t w = ::write(m_stop[1], "x", 1);
        double longest = 0;
        if (::read(m_result[0], &longest, sizeof longest) != ssize_t(sizeof longest))
            fail("the watching process said nothing");
        waitpid(m_child, nullptr, 0);
        ::close(m_stop[1]);
        ::close(m_result[0]);
        return longest;
    }

private:
    int m_stop[2] = {-1, -1};
    int m_result[2] = {-1, -1};
    pid_t m_child = -1;
};

struct Hold
{
    const char* run;
    double ms;
};

double watched(const QString& dataFile, const std::function<void()>& run)
{
    LockWatch watch(dataFile);
    run();
    return watch.stop();
}

void distribute(DatabaseConnection& db, TaxKind kind, Body body)
{
    DistributeReceipts(db, kind, bench::nextDistribution(db, kind, body));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    bench::Options options = bench::parseOptions(app.arguments());
    if (!app.arguments().contains(QStringLiteral("--parcels"))) {
        options.taxpayers = int(qint64(options.taxpayers) * 99999 / options.parcels);
        options.parcels = 99999;
    }
    QTemporaryDir home;
    qputenv("LEVYKEEP_HOME", QFile::encodeName(home.path()));
    QDir(home.path()).mkpath(QStringLiteral("Distributions"));

    bench::DemoDataSource demo(options, QStringLiteral("bench-lock-holds"), QStringLiteral("LkBenchLockHolds"));
    DatabaseConnection& db = demo.db();
    const QString file = demo.file();
    std::vector<Hold> holds;
    try {
        const QString municipality = ReadMunicipalityKind(db);
        holds.push_back({"Verify: judgement, repairs (one transaction)", watched(file, [&] {
                             const VerifyCounter count = [](VerifyKind, VerifyBox) {};
                             Transaction repairs(db);
                             mendValuesBeyondTheTable(db, file, 5000);
                             for (VerifyKind kind : {VerifyKind::RealEstate, VerifyKind::PerCapita})
                                 VerifyFlags(db, kind, municipality, count);
                             for (VerifyKind kind : {VerifyKind::RealEstate, VerifyKind::PerCapita})
                                 VerifyReceipts(db, kind, count);
                             for (VerifyKind kind : {VerifyKind::RealEstate, VerifyKind::PerCapita})
                                 VerifyAdjustments(db, kind, count);
                             for (VerifyKind kind : {VerifyKind::RealEstate, VerifyKind::PerCapita})
                                 VerifyDistributions(db, kind, count);
                             repairs.commit();
                         })});
        FieldDefaultResult defaults;
        holds.push_back({"Verify: the field-default pass", watched(file, [&] {
                             defaults = runFieldDefaultPass(db, file, {}, 5000);
                         })});
        if (!defaults.completed)
            fail("the field-default pass gave up: " + defaults.failure.toStdString());
        holds.push_back({"real estate distribution (county)",
                         watched(file, [&] { distribute(db, TaxKind::RealEstate, CountyBody); })});
        holds.push_back({"per capita distribution (municipal)",
                         watched(file, [&] { distribute(db, TaxKind::PerCapita, MunicipalBody); })});
        holds.push_back({"late billing, its written steps", watched(file, [&] {
                             const LateBillingState s = readLateBillingState(db);
                             const LateBillingProgress quiet{[](const QString&) {}, [](int) {}};
                             const QDate today(2015, 3, 10);
                             Transaction t(db);
                             UpdateRealEstateAdds(db, s, quiet);
                             UpdatePerCapitaAdds(db, s, quiet);
                             ExonerateLateBilledRealEstate(db, s, today, quiet);
                             ExonerateLateBilledPerCapita(db, s, today, quiet);
                             t.commit();
                         })});
        db.close();
        QString error;
        holds.push_back({"Verify: the compaction", watched(file, [&] {
                             if (!compactDataFile(file, defaults.tablesToRebuild, &error, 5000))
                                 fail("the compaction failed: " + error.toStdString());
                         })});
        const QString backup = demo.filePath(QStringLiteral("levykeep.bkp"));
        snapshotDatabase(file, backup, 5000);
        holds.push_back({"restore", watched(file, [&] {
                             if (const std::optional<RestoreFailure> failure =
                                     restoreDatabase(backup, file, demo.filePath(QStringLiteral("safety.tmp")), 5000))
                                 fail("the restore failed: " + failure->reason.toStdString());
                         })});
    } catch (const DistributionFailure& f) {
        fail(distributionFailureText(f).toStdString());
    } catch (const std::exception& e) {
        fail(std::string("a run failed: ") + e.what());
    }
    std::printf("longest hold of the data file's write lock, demo district of %d parcels and %d taxpayers:\n",
                options.parcels, options.taxpayers);
    double longest = 0;
    for (const Hold& h : holds) {
        std::printf("  %-44s %9.1f ms\n", h.run, h.ms);
        longest = std::max(longest, h.ms);
    }
    std::printf("  %-44s %9.1f ms (another copy's posting waits this long, with the wait window)\n", "longest of all",
                longest);
    return 0;
}
