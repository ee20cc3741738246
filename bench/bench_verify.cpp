// Times the data integrity verification of the demo district through the data source, phase by
// phase as the verification window runs it: the judgement of the whole file by the column table
// (inside the write transaction, as the window holds it), the flag repairs, the receipt, adjustment and
// distribution cross-checks of both kinds, the field-default pass and the compaction. Prints the
// time of each phase, what it counted and the whole.
#include "BenchSupport.h"
#include "RecordingCanvas.h"
#include "db/Transaction.h"
#include "platform/Files.h"
#include "utilities/FieldDefaults.h"
#include "utilities/RestoreData.h"
#include "utilities/VerifyData.h"
#include "common/TextRules.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <map>

using bench::fail;

// Runs one full verification on a freshly made demo district and times it step by step. The checks
// go through one helper that runs a step, prints its line and adds to shared totals of time,
// repairs and findings. The field-default pass and the compaction return other kinds of result, so
// they are timed by hand into the same total. Their order matters: the pass names the tables to
// rebuild, and the compaction takes that list once the connection is closed. The restore comes
// last and works on the compacted file.
int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while the application object is constructed, so this must be
    // set before it; the benchmark then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());

    bench::DemoDataSource demo(options, QStringLiteral("bench-verify"), QStringLiteral("LkBenchVerify"));
    DatabaseConnection& db = demo.db();

    // Keyed by kind and box. The first use of a key starts it at zero, so a box no check reports
    // prints as 0 in the closing line.
    std::map<std::pair<VerifyKind, VerifyBox>, long> counts;
    const VerifyCounter count = [&](VerifyKind k, VerifyBox b) { ++counts[{k, b}]; };
    RecordingCanvas log;
    std::size_t findings = 0, repairs = 0;
    double total = 0;
    // Repair entries are drawn on the log inside the timed span, so a phase with many repairs also
    // pays for printing them. Findings are only counted, and the console line is printed after the
    // clock is read.
    auto phase = [&](const char* name, const std::function<VerifyOutcome()>& run) {
        const auto start = bench::Clock::now();
        const VerifyOutcome out = run();
        for (const RepairEntry& r : out.repairs)
            PrintRepairEntry(log, r);
        const double ms = bench::msSince(start);
        total += ms;
        findings += out.findings.size();
        repairs += out.repairs.size();
        std::printf("  %-28s %9.1f ms  (%zu repairs, %zu findings)\n", name, ms, out.repairs.size(),
                    out.findings.size());
    };

    std::printf("verification of the demo district (%d parcels, %d taxpayers):\n", options.parcels, options.taxpayers);
    try {
        const QString municipality = ReadMunicipalityKind(db);
        phase("values beyond the table", [&] {
            // Opened and committed inside the timed step, so the phase includes the cost of the
            // commit.
            Transaction judged(db);
            ValuesBeyondTheTable beyond = mendValuesBeyondTheTable(db, demo.file(), 5000);
            judged.commit();
            // Repackaged as the outcome the other checks return, so that the helper can count and
            // log it in the same way.
            return VerifyOutcome{std::move(beyond.repairs), std::move(beyond.findings)};
        });
        for (VerifyKind kind : {VerifyKind::RealEstate, VerifyKind::PerCapita}) {
            const bool re = kind == VerifyKind::RealEstate;
            phase(re ? "real estate flags" : "per capita flags",
                  [&] { return VerifyFlags(db, kind, municipality, count); });
        }
        for (VerifyKind kind : {VerifyKind::RealEstate, VerifyKind::PerCapita})
            phase(kind == VerifyKind::RealEstate ? "real estate receipts" : "per capita receipts",
                  [&] { return VerifyReceipts(db, kind, count); });
        for (VerifyKind kind : {VerifyKind::RealEstate, VerifyKind::PerCapita})
            phase(kind == VerifyKind::RealEstate ? "real estate adjustments" : "per capita adjustments",
                  [&] { return VerifyAdjustments(db, kind, count); });
        for (VerifyKind kind : {VerifyKind::RealEstate, VerifyKind::PerCapita})
            phase(kind == VerifyKind::RealEstate ? "real estate distributions" : "per capita distributions",
                  [&] { return VerifyDistributions(db, kind, count); });
        log.endDoc();

        long tables = 0, columns = 0;
        auto start = bench::Clock::now();
        // The two callbacks only count the tables and columns as the pass reports them; the result
        // says whether it completed and which tables need rebuilding.
        const FieldDefaultResult defaults =
            runFieldDefaultPass(db, demo.file(), {[&](const QString&) { ++tables; }, [&](const QString&) { ++columns; }}, 5000);
        double ms = bench::msSince(start);
        total += ms;
        if (!defaults.completed)
            fail("the field-default pass gave up: " + defaults.failure.toStdString());
        std::printf("  %-28s %9.1f ms  (%ld tables, %ld columns, %lld to rebuild)\n", "field defaults", ms, tables,
                    columns, static_cast<long long>(defaults.tablesToRebuild.size()));

        // The compaction works on the file by its path, so this connection is closed first. The
        // clock starts afterwards, leaving the closing out of the time.
        db.close();
        start = bench::Clock::now();
        QString error;
        if (!compactDataFile(demo.file(), defaults.tablesToRebuild, &error, 5000))
            fail("the compaction failed: " + error.toStdString());
        ms = bench::msSince(start);
        total += ms;
        std::printf("  %-28s %9.1f ms\n", "compaction", ms);

        // The restore, outside the whole: a backup of the compacted file put back in its place,
        // after the safety copy and the judging of the backup.
        const QFileInfo data(demo.file());
        // The trailing slash is needed because file names are appended by plain concatenation. A
        // data file bench.db gives the backup bench.bkp, in the same folder.
        const QString folder = data.absolutePath() + QLatin1Char('/');
        const QString backup = data.completeBaseName() + QStringLiteral(".bkp");
        if (!copyFileReplacing(demo.file(), folder + backup, &error))
            fail("the backup failed: " + error.toStdString());
        start = bench::Clock::now();
        // An empty result means success here and in the two calls below; a value carries the
        // reason for the failure. The clock started after the backup was made, so making it is not
        // counted.
        if (const std::optional<QString> e = copyDatabase(demo.file(), folder + QStringLiteral("safety.tmp"), 5000))
            fail("the safety copy failed: " + e->toStdString());
        if (const std::optional<QString> reason = judgeBackup(folder, backup))
            fail("the backup was refused: " + reason->toStdString());
        if (const std::optional<QString> e = copyDatabase(folder + backup, demo.file(), 5000))
            fail("the restore failed: " + e->toStdString());
        std::printf("  %-28s %9.1f ms\n", "restore (not in the whole)", bench::msSince(start));
    } catch (const std::exception& e) {
        fail(std::string("the verification failed: ") + e.what());
    }
    // The bill and receipt figures add both kinds; receipts are taken from the distributions box.
    // Repairs and findings come from the checks alone, not from the field-default pass.
    std::printf("  %-28s %9.1f ms  (%zu repairs, %zu findings, %ld bills, %ld receipts examined)\n", "in all", total,
                repairs, findings,
                counts[{VerifyKind::RealEstate, VerifyBox::Bills}] + counts[{VerifyKind::PerCapita, VerifyBox::Bills}],
                counts[{VerifyKind::RealEstate, VerifyBox::Distributions}]
                    + counts[{VerifyKind::PerCapita, VerifyBox::Distributions}]);
    return 0;
}
