// Times the void of real estate receipts on a demo district through the data source, as the void
// window does: the look-up of a receipt (receipt, void, bill, adjustment and refund rows), then the
// one-transaction void (bill flags, void row, the receipt's mark, refunds). Prints the time of each.
#include "BenchSupport.h"
#include "db/DatabaseConnection.h"
#include "makedb/Prng.h"
#include "receipts/VoidReceipt.h"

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

using Clock = std::chrono::steady_clock;
using bench::fail;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Distinct receipts not voided yet, picked at random.
std::vector<QString> pickReceipts(const QString& file, int count, std::uint64_t seed)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        fail("cannot open " + file.toStdString());
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "select Recnum from LKReceipt where VDate is null order by Recnum", -1, &stmt, nullptr);
    std::vector<QString> all;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        all.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (static_cast<int>(all.size()) < count)
        fail("fewer receipts than voids in " + file.toStdString());
    makedb::Prng rng(seed);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        std::swap(all[i], all[i + rng.below(all.size() - i)]);
    all.resize(static_cast<std::size_t>(count));
    return all;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double mean(const std::vector<double>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments());
    const int voids = options.postings;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    bench::makeDemoDistrict(options, file);
    const std::vector<QString> receipts = pickReceipts(file, voids, options.seed);

    QTemporaryDir odbc;
    DatabaseConnection db(QStringLiteral("bench-void"));
    QString error;
    if (!bench::openDataSource(db, odbc.path(), QStringLiteral("LkBenchVoid"), file, options.loadExt, error))
        fail("cannot open the data source: " + error.toStdString());

    std::vector<double> lookUps, writes;
    try {
        const QString district = db.scalar(QStringLiteral("Select District from tbl_District")).toString();
        const QString year = db.scalar(QStringLiteral("Select TaxYear from Millfile where District || Ward = '000'")).toString();
        const QDate today = QDate::currentDate();
        for (const QString& recnum : receipts) {
            auto start = Clock::now();
            auto found = lookUpReceiptToVoid<RealEstate>(db, recnum, year, district);
            lookUps.push_back(msSince(start));
            if (!std::holds_alternative<ReceiptToVoid>(found))
                fail("receipt " + recnum.toStdString() + " refused: " + std::get<Refusal>(found).text.toStdString());
            start = Clock::now();
            voidReceipt<RealEstate>(db, std::get<ReceiptToVoid>(found), {today, QStringLiteral("BENCH"), today});
            writes.push_back(msSince(start));
        }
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
