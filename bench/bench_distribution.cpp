// Times a distribution on the demo district through the data source, as Distribute does once the
// checks have passed: the county's real estate receipts and voids left undistributed (those after
// the demo's last distribution), then the per capita municipality's (the demo county levies no
// per capita tax), each in its one transaction with its file. Prints the time per receipt.
#include "BenchSupport.h"
#include "NextDistribution.h"
#include "distribution/Distribution.h"
#include "db/Recordset.h"
#include "common/TextRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

void timeOne(DatabaseConnection& db, TaxKind kind, Body body, const char* what)
{
    const DistributionRun r = bench::nextDistribution(db, kind, body);
    const auto start = Clock::now();
    const auto done = DistributeReceipts(db, kind, r);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const int rows = done[0].receipts + done[0].voids;
    std::printf("%s distribution %s: %d receipts and voids in %.1f ms, %.3f ms per receipt\n", what,
                qPrintable(done[0].key), rows, ms, rows ? ms / rows : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options o = bench::parseOptions(app.arguments());
    QTemporaryDir dir;
    qputenv("LEVYKEEP_HOME", QFile::encodeName(dir.path()));
    QDir(dir.path()).mkpath(QStringLiteral("Distributions"));
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    bench::makeDemoDistrict(o, file);
    DatabaseConnection db(QStringLiteral("bench"));
    QString error;
    if (!bench::openDataSource(db, dir.filePath(QStringLiteral("odbc")), QStringLiteral("LevykeepBenchDist"), file,
                               o.loadExt, error))
        bench::fail(error.toStdString());
    std::printf("demo district of %d parcels\n", o.parcels);
    try {
        timeOne(db, TaxKind::RealEstate, CountyBody, "real estate county");
        timeOne(db, TaxKind::PerCapita, MunicipalBody, "per capita municipal");
    } catch (const DistributionFailure& f) {
        bench::fail(distributionFailureText(f).toStdString());
    }
    return 0;
}
