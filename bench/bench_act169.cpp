// Times both computations of the Act 169 report for the busiest month of the demo district: the
// real estate figures (balance, adjustments, collections and every body's remittances) and the
// per capita ones, each from cleared totals, over several runs.
#include "BenchSupport.h"
#include "reports/Act169Figures.h"
#include "common/TextRules.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

namespace {

using bench::fail;

// The month whose real estate distributions carry the most receipt and void rows.
QDate busiestMonth(DatabaseConnection& db)
{
    // The join builds the distribution's key from the tax year and the number padded to two
    // digits: 7 becomes "07" and 12 becomes "012", cut to "12", so year 2014 and number 7 match
    // "201407". Rows are counted by the "yyyy-MM" part of the date, largest count first, and only
    // the first row is used.
    Recordset rs = db.open(QStringLiteral(
        "Select substr(d.DisbDate, 1, 7) as Month, count(*) as N from tbl_DisbDates d, LKDistribution r "
        "where d.DisbType = 'RE' and d.CTS = 'C' and r.CDisbNum = (select TaxYear from Millfile where "
        "District || Ward <> '000' limit 1) || substr('0' || d.DisbNum, -2) group by 1 order by N desc"));
    if (rs.eof())
        fail("the demo district has no county distribution");
    return QDate::fromString(rs.text(QStringLiteral("Month")) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());

    bench::DemoDataSource demo(options, QStringLiteral("bench-act169"), QStringLiteral("LkBenchAct169"));
    DatabaseConnection& db = demo.db();

    try {
        Act169Inputs in;
        in.start = busiestMonth(db);
        // One month on and one day back gives the month's last day whatever its length: 2014-02-01
        // goes to 2014-03-01 and then to 2014-02-28.
        in.end = in.start.addMonths(1).addDays(-1);
        in.taxYear = db.scalar(QStringLiteral("Select TaxYear from Millfile where District || Ward <> '000' limit 1"))
                         .toString();
        in.countyDiscountPercent = 2;
        in.countyPenaltyPercent = 10;
        in.twpDiscountPercent = 2;
        in.twpPenaltyPercent = 10;

        Act169Figures f;
        // All runs share f, so the totals are cleared inside the timed work; each run starts from
        // the same state, and the clearing is part of its time.
        const bench::Runs realEstate = bench::timeRuns(options.runs, [&](int) {
            ClearAct169Totals(f);
            CalcRealEstateFigures(db, in, f);
        });
        // Counted here, while f still holds the last real estate run; the per capita runs below
        // clear and fill the same object.
        int remittances = 0;
        for (const auto& kind : f.Remittances)
            for (const RemittanceList& list : kind)
                remittances += int(list.size());
        const bench::Runs perCapita = bench::timeRuns(options.runs, [&](int) {
            ClearAct169Totals(f);
            CalcPerCapitaFigures(db, in, f);
        });
        std::printf("Act 169 figures of %s to %s, %d parcels, %d per capita taxpayers (median of %d runs):\n",
                    qPrintable(in.start.toString(QStringLiteral("MM/dd/yyyy"))),
                    qPrintable(in.end.toString(QStringLiteral("MM/dd/yyyy"))), options.parcels, options.taxpayers,
                    options.runs);
        std::printf("  real estate figures   %8.1f ms  (min %.1f, max %.1f; %d real estate remittances)\n",
                    realEstate.median(), realEstate.min(), realEstate.max(), remittances);
        std::printf("  per capita figures    %8.1f ms  (min %.1f, max %.1f)\n", perCapita.median(), perCapita.min(),
                    perCapita.max());
    } catch (const std::exception& e) {
        fail(std::string("the figures failed: ") + e.what());
    }
    db.close();
    return 0;
}
