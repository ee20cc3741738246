// Times the selections the whole-duplicate runs walk (the returns file, the left-for-collection
// return, the deposit report's receipts and voids, Verify's distribution and receipt reads) as the
// program reads them, a row at a time, and value by value as a record set that keeps its rows
// reads them, beside the sqlite3 shell running the same statements; and each bill's master row
// as a bill run reads it. Prints the ratios, and the time and peak memory of making the district.
// With --answering every read is made inside the answering a long run opens (its progress handler
// calling keepAnswering), so that a count of its instructions shows what answering adds to a walk.
#include "BenchSupport.h"
#include "db/ColumnBlocks.h"
#include "db/CurrentBill.h"
#include "db/InsideStatements.h"
#include "db/JetSql.h"
#include "db/Recordset.h"
#include "platform/KeepAnswering.h"
#include "reports/LeftForCollection.h"
#include "reports/ReceiptReport.h"
#include "reports/ReturnsFile.h"
#include "common/TextRules.h"

#include <QCoreApplication>
#include <QDate>

#include <sys/resource.h>

#include <cstdio>
#include <optional>

using bench::fail;

namespace {

// Every value of every row, as a walk's reader touches them.
qsizetype readAll(Recordset rs)
{
    qsizetype values = 0;
    for (; !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            values += rs.value(i).isNull() ? 0 : 1;
    }
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    QStringList args = app.arguments();
    const bool answering = args.removeAll(QStringLiteral("--answering")) > 0;
    const bench::Options options = bench::parseOptions(args);
    if (options.shell.isEmpty())
        fail("the sqlite3 shell is needed as the yardstick (--shell PATH)");

    const auto made = bench::Clock::now();
    bench::DemoDataSource demo(options, QStringLiteral("bench-walks"), QStringLiteral("LkBenchWalks"));
    const double makeMs = bench::msSince(made);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("levykeep-makedb --demo --parcels %d --taxpayers %d: %.1f s, peak memory %.0f MB\n", options.parcels,
                options.taxpayers, makeMs / 1000, children.ru_maxrss / 1024.0);
    DatabaseConnection& db = demo.db();
    QTemporaryDir scripts;
    bench::Shell shell(options.shell, demo.file(), scripts);

    using namespace ColumnBlocks;
    const QString faces = REItems.join(QStringLiteral(", "));
    const QString flags = PayFlagBlock.join(QStringLiteral(", "));
    ReceiptCriteria year;
    year.criterion = ReceiptCriterion::DateCredited;
    year.startDate = QDate(2000, 1, 1);
    year.endDate = QDate(2099, 12, 31);
    year.order = QStringLiteral("RECN");
    const std::vector<std::pair<const char*, QString>> statements = {
        {"returns file selection", returnsFileSql()},
        {"left for collection selection", leftForCollectionSql()},
        {"deposit report receipts", receiptSelectionSql(RealEstateReceiptReport(), year)},
        {"deposit report voids", voidSelectionSql(RealEstateReceiptReport(), year)},
        {"verify distribution rows",
         QStringLiteral("Select Recnum, CTS, %1, %2 from LKDistribution order by rowid").arg(flags, faces)},
        {"verify receipts",
         QStringLiteral("Select Recnum, BillNo, %1, %2, %3 from LKReceipt order by Recnum")
             .arg(DistributionStampBlock.join(QStringLiteral(", ")), flags, faces)},
    };

    std::printf("whole-duplicate selections, %d parcels, %d taxpayers; %d runs each: median ms (fastest-slowest)\n",
                options.parcels, options.taxpayers, options.runs);
    std::printf("%-32s %8s %-26s %-26s %-26s %-10s %-10s\n", "", "rows", "walk (row at a time)", "value by value",
                "sqlite3 shell", "walk/shell", "value/shell");
    try {
        std::optional<AnswerInsideStatements> scope;
        if (answering)
            scope.emplace(db, keepAnswering);
        for (const auto& [what, sql] : statements) {
            const int rows = db.scalar(QStringLiteral("Select count(*) from (") + sql + QStringLiteral(")")).toInt();
            qsizetype walked = 0, kept = 0;
            const bench::Runs walk = bench::timeRuns(options.runs, [&](int) { walked = readAll(db.walk(sql)); });
            const bench::Runs values = bench::timeRuns(options.runs, [&](int) { kept = readAll(db.open(sql)); });
            if (walked != kept)
                fail(std::string(what) + ": the walk read other values than the record set");
            const QString script = QStringLiteral(".load ") + options.loadExt + QLatin1Char('\n')
                                   + translateJetSql(sql) + QStringLiteral(";\n");
            const bench::Runs sh = shell.time(QStringLiteral("walk"), [&](int) { return script; }, options.runs);
            std::printf("%-32s %8d %-26s %-26s %-26s %-10s %-10s\n", what, rows, bench::cell(walk).c_str(),
                        bench::cell(values).c_str(), bench::cell(sh).c_str(), bench::ratio(walk, sh).c_str(), bench::ratio(values, sh).c_str());
        }

        // A bill run reads each bill's master row as it comes to it.
        QStringList bills;
        for (Recordset rs = db.walk(QStringLiteral("Select BillNo from LKMaster order by BillNo")); !rs.eof(); rs.moveNext())
            bills << rs.text("BillNo");
        qsizetype prepared = 0, fresh = 0;
        const bench::Runs once = bench::timeRuns(options.runs, [&](int) {
            prepared = 0;
            for (const QString& b : bills)
                prepared += readBillMaster(db, TaxKind::RealEstate, b) ? 1 : 0;
        });
        const auto statementOf = [](const QString& b) {
            return QStringLiteral("Select * from LKMaster where BillNo = '") + b + QStringLiteral("'");
        };
        const bench::Runs each = bench::timeRuns(options.runs, [&](int) {
            fresh = 0;
            for (const QString& b : bills)
                fresh += db.open(statementOf(b)).eof() ? 0 : 1;
        });
        if (prepared != fresh)
            fail("the bill rows read differ");
        QString script;
        for (const QString& b : bills)
            script += statementOf(b) + QStringLiteral(";\n");
        const bench::Runs sh = shell.time(QStringLiteral("bills"), [&](int) { return script; }, options.runs);
        std::printf("%-32s %8lld %-26s %-26s %-26s %-10s %-10s\n", "bill run master rows, one by one",
                    static_cast<long long>(bills.size()), bench::cell(once).c_str(), bench::cell(each).c_str(), bench::cell(sh).c_str(),
                    bench::ratio(once, sh).c_str(), bench::ratio(each, sh).c_str());
        std::printf("(the bill rows: walk = one prepared statement, packed; value by value = a fresh statement per bill)\n");
    } catch (const std::exception& e) {
        fail(std::string("a selection failed: ") + e.what());
    }
    db.close();
    return 0;
}
