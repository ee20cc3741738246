// Times the void of real estate receipts on a demo district through the data source, as the void
// window does: the look-up of a receipt (receipt, void, bill, adjustment and refund rows), then the
// one-transaction void (bill flags, void row, the receipt's mark, refunds). Prints the time of each.
#include "BenchSupport.h"
#include "db/DatabaseConnection.h"
#include "makedb/Prng.h"
#include "receipts/VoidReceipt.h"
#include "common/TextRules.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <variant>
#include <vector>

namespace {

using bench::Clock;
using bench::fail;
using bench::mean;
using bench::median;
using bench::msSince;

} // namespace

// Voids a chosen set of receipts one after another, timing the look-up and the void separately for
// each. What the look-up finds is handed straight to the void, which is finished before the next
// receipt is looked up. Afterwards the rows written are counted against the voids asked for, so
// the times are printed only with that check behind them.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());
    const int voids = options.postings;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    bench::makeDemoDistrict(options, file);
    // Distinct receipts without a void date, so that no receipt is voided twice in the run. They
    // are picked before the data source is opened, outside the timings.
    const std::vector<QString> receipts = bench::pickDistinct(file, "select Recnum from LKReceipt where VDate is null order by Recnum", voids,
                                                                options.seed, "receipts than voids");

    QTemporaryDir odbc;
    DatabaseConnection db(QStringLiteral("bench-void"));
    QString error;
    if (!bench::openDataSource(db, odbc.path(), QStringLiteral("LkBenchVoid"), file, options.loadExt, error))
        fail("cannot open the data source: " + error.toStdString());

    std::vector<double> lookUps, writes;
    try {
        // District, tax year and date are read once for the whole run, so they add nothing to the
        // look-up times and each void carries the same date.
        const QString district = db.scalar(QStringLiteral("Select District from tbl_District")).toString();
        const QString year = db.scalar(QStringLiteral("Select TaxYear from Millfile where District || Ward = '000'")).toString();
        const QDate today = QDate::currentDate();
        for (const QString& recnum : receipts) {
            auto start = Clock::now();
            // Yields either the receipt ready to void or a refusal with its text; a refusal fails
            // the benchmark, since the receipts were picked as not yet voided.
            auto found = lookUpReceiptToVoid<RealEstate>(db, recnum, year, district);
            lookUps.push_back(msSince(start));
            if (!std::holds_alternative<ReceiptToVoid>(found))
                fail("receipt " + recnum.toStdString() + " refused: " + std::get<Refusal>(found).text.toStdString());
            // The clock is restarted so that testing the result counts towards neither time.
            start = Clock::now();
            voidReceipt<RealEstate>(db, std::get<ReceiptToVoid>(found), {today, QStringLiteral("BENCH"), today});
            writes.push_back(msSince(start));
        }
        // The reason given to each void above marks its row, so with 50 voids asked for, exactly
        // 50 such rows must be found.
        const int written = db.scalar(QStringLiteral("Select count(*) from LKVoidReceipt where Reason = 'BENCH'")).toInt();
        if (written != voids)
            fail(std::to_string(written) + " void rows were written for " + std::to_string(voids) + " voids");
    } catch (const std::exception& e) {
        fail(std::string("voiding failed: ") + e.what());
    }
    db.close();

    std::printf("voiding a real estate receipt on %d parcels through the data source (%d voids):\n", options.parcels, voids);
    std::printf("  the look-up:           %7.2f ms median, %7.2f ms mean, %7.2f ms max\n", median(lookUps), mean(lookUps),
                *std::max_element(lookUps.begin(), lookUps.end()));
    std::printf("  the void transaction:  %7.2f ms median, %7.2f ms mean, %7.2f ms max\n", median(writes), mean(writes),
                *std::max_element(writes.begin(), writes.end()));
    return 0;
}
