// Times the late billing's written steps on a demo district through the data source: the late
// taxes of the added real estate and per capita bills and the exonerations of the late shares of
// county-exonerated bills, in the one transaction the run uses. Each run is rolled back, so every
// run does the same work; the write gate's judgement of one run's writes is timed alone.
#include "BenchSupport.h"
#include "db/Transaction.h"
#include "utilities/LateBilling.h"
#include "common/TextRules.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <string>
#include <tuple>

namespace {

using bench::fail;

struct Counts
{
    int reAdds = 0, pcAdds = 0, reVersions = 0, pcVersions = 0;
};

Counts runSteps(DatabaseConnection& db, const LateBillingState& s, const QDate& today)
{
    const LateBillingProgress quiet{[](const QString&) {}, [](int) {}};
    Transaction t(db);  // never committed: the run is undone
    Counts c;
    c.reAdds = UpdateRealEstateAdds(db, s, quiet);
    c.pcAdds = UpdatePerCapitaAdds(db, s, quiet);
    c.reVersions = ExonerateLateBilledRealEstate(db, s, today, quiet);
    c.pcVersions = ExonerateLateBilledPerCapita(db, s, today, quiet);
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());

    bench::DemoDataSource demo(options, QStringLiteral("bench-late-billing"), QStringLiteral("LkBenchLateBilling"));
    DatabaseConnection& db = demo.db();

    Counts counts;
    bench::Runs runs, judged;
    QStringList writes;
    try {
        const LateBillingState state = readLateBillingState(db);
        if (!state.anythingLate())
            fail("the demo district bills nothing late");
        const QDate today(2015, 3, 10);
        runs = bench::timeRuns(options.runs, [&](int) { counts = runSteps(db, state, today); });
        // The writes of one more run, as SQLite ran them, for the gate's part alone.
        const QString dsn = db.dataSourceName();
        db.close();
        const bench::WritesSeen seen;
        QString error;
        if (!db.open(dsn, &error))
            fail("the data source did not open again: " + error.toStdString());
        runSteps(db, state, today);
        writes = seen.writes();
        judged = bench::timeGateJudging(options.runs, writes);
    } catch (const std::exception& e) {
        fail(std::string("the late billing failed: ") + e.what());
    }
    db.close();

    std::printf("late billing steps 3 to 6 on %d parcels and %d taxpayers through the data source:\n", options.parcels,
                options.taxpayers);
    std::printf("  %d added real estate and %d added per capita bills refigured, %d + %d versions added\n",
                counts.reAdds, counts.pcAdds, counts.reVersions, counts.pcVersions);
    std::printf("  %9.1f ms median, %9.1f ms min, %9.1f ms max over %d runs\n", runs.median(), runs.min(), runs.max(),
                options.runs);
    bench::printGateCost("  late billing steps 3 to 6", int(writes.size()), judged);
    return 0;
}
