/*
 * Gathers the values of one real estate county distribution and lays them out as a printed report.
 * Database values first go into one state object; the heading, the calculated amounts and the
 * summary lines are then derived from that state or from the running totals. The printing function
 * wraps these as callbacks and passes them to the shared body printer, so the state must be filled
 * before a copy starts and must outlive it.
 */
#include "distribution/CountyReport.h"

#include "common/Format.h"
#include "common/Rounding.h"
#include "common/Text.h"
#include "db/DatabaseConnection.h"

CountyRunValues readCountyRunValues(DatabaseConnection& db, const ReportInstallation& inst)
{
    const BillRecord& county = inst.rows.countyRates;
    CountyRunValues v;
    v.taxYear = county.text(QStringLiteral("TaxYear"));
    v.countyS1TaxName = county.text(QStringLiteral("S1TaxName")).left(10);
    // Rounded to zero decimals before the cast, because int() alone would cut a rate of 1.9 down
    // to 1.
    v.countyDiscountRate = int(RoundHalfEven(county.number(QStringLiteral("SD")), 0));
    v.countyPenaltyRate = int(RoundHalfEven(county.number(QStringLiteral("SP")), 0));
    // Only the first row is read, so the order by TaxKey decides which description heads the
    // column.
    Recordset spec = db.open(QStringLiteral("Select Desc1 from Spectax where District = %1 and Ward = %2 order by TaxKey")
                                 .arg(SqlLiteral(QStringLiteral("00")), SqlLiteral(QStringLiteral("0"))));
    // The end of the recordset is tested before the read. A found description is cut to ten
    // characters, the same limit as the S1TaxName caption.
    v.countySpecTaxDesc = spec.eof() ? QStringLiteral("Spec. 1") : spec.text(QStringLiteral("Desc1")).left(10);
    return v;
}

CountyReportState readCountyReportState(DatabaseConnection& db, const NumberCheck& n, const LastDistribution& last,
                                        const QDate& today, bool calculated, bool summaryOnly)
{
    CountyReportState s;
    s.inst = readReportInstallation(db);
    const CountyRunValues v = readCountyRunValues(db, s.inst);
    s.today = today;
    s.disbNum = n.twoDigits;
    s.key = distributionKey(v.taxYear, n.twoDigits);
    s.countyS1TaxName = v.countyS1TaxName;
    s.countySpecTaxDesc = v.countySpecTaxDesc;
    s.countyDiscountRate = v.countyDiscountRate;
    s.countyPenaltyRate = v.countyPenaltyRate;
    s.calculated = calculated;
    s.summaryOnly = summaryOnly;
    // The two branches take their tax year from different rows: the district rates for the last
    // distribution, the county rates for an earlier one. Merging them would change the period
    // wherever the two rows differ.
    if (n.number == last.number)
        s.period = periodBetween(last.previousDate, last.date, s.inst.rows.districtRates.text(QStringLiteral("TaxYear")));
    else
        s.period = readPeriod(db, RealEstateDistribution, CountyStamp, n.number, v.taxYear);
    return s;
}

DistributionHeading countyHeading(const CountyReportState& s, const QString& section)
{
    DistributionHeading h;
    h.today = s.today;
    h.wardDistrictLine = wardDistrictLine(s.inst);
    // Any section other than "R" gets the voided title.
    h.title = section == QLatin1String("R") ? QStringLiteral("Levykeep Distribution Report - County")
                                            : QStringLiteral("Levykeep Voided Distribution Report - County");
    // An interim number of 0 adds nothing; 3 adds " Interim #3".
    if (s.inst.intNo != 0)
        h.title += QStringLiteral(" Interim #") + QString::number(s.inst.intNo);
    h.distributionLine = distributionLine(s.disbNum, s.period);
    using C = HeadingColumn;
    // The seven amount columns, flagged true, end at 6000, 5000 and so on down to 0. That is the
    // firstOffset of 6000 less six steps of 1000 set in printCountyCopy, so captions and figures
    // must be moved together.
    h.columns = {
        {QStringLiteral("Bill"), QStringLiteral("Nunber"), C::At, 100, false},
        {QStringLiteral("Control"), QStringLiteral("Number"), C::At, 900, false},
        {QStringLiteral("Map"), QStringLiteral("Number"), C::CentredOn, 2400, false},
        {QStringLiteral("Receipt"), QStringLiteral("Number"), C::CentredOn, 4330, false},
        {QString(), QStringLiteral("Name"), C::EndingAt, 7100, false},
        {QStringLiteral("County"), QStringLiteral("Face"), C::EndingAt, 6000, true},
        {QStringLiteral("Disc/"), QStringLiteral("Pen"), C::EndingAt, 5000, true},
        {s.countyS1TaxName.trimmed(), QStringLiteral("Face"), C::EndingAt, 4000, true},
        {QStringLiteral("Disc/"), QStringLiteral("Pen"), C::EndingAt, 3000, true},
        {s.countySpecTaxDesc.trimmed(), QStringLiteral("Face"), C::EndingAt, 2000, true},
        {QStringLiteral("Disc/"), QStringLiteral("Pen"), C::EndingAt, 1000, true},
        {QStringLiteral("Total"), QStringLiteral("Due"), C::EndingAt, 0, true},
    };
    return h;
}

void calculateCountySummary(CountyTotals& t, int discountRate, int penaltyRate)
{
    // The flags follow the order of CountyTaxColumns (County, C1Face, Library); reordering that
    // table means reordering them too.
    calculateSummaryAmounts(t, discountRate, penaltyRate, {true, false, true});
}

// The layout is static: it is built at the first call and reused, so it can hold no text that
// depends on the run.
QVector<FixedLine> countySummaryLines(const CountyTotals& t, bool calculated)
{
    // Fixed rows: the county special tax is "Act 13" here, whatever the rate row names it.
    static const SummaryLayout layout{
        true,
        QStringLiteral("CALCULATED AMOUNTS AS PER THE COUNTY:"),
        {0, 1, 2},
        {QStringLiteral("          County: "), QStringLiteral("          Act 13: "), QStringLiteral("         Library: ")},
        QStringLiteral("    Total County: "),
    };
    return summaryBlockLines(t, calculated, layout);
}

void printCountyCopy(DatabaseConnection& db, ReportPages& pages, const CountyReportState& s,
                     const std::function<void(const Recordset&, bool voids)>& progress, CountyTotals* totalsOut)
{
    BodyReport<3> r;
    r.tables = RealEstateDistribution;
    r.body = CountyStamp;
    r.key = s.key;
    r.summaryOnly = s.summaryOnly;
    r.calculated = s.calculated;
    r.columns = CountyTaxColumns;
    r.payFlagColumn = "CPayFlag";
    r.firstOffset = 6000;
    r.step = 1000;
    r.nameX = 5200;
    // The callbacks hold s by reference, which works because r is local and gone before the
    // caller's state can be.
    r.heading = [&s](const QString& section) { return countyHeading(s, section); };
    r.calculate = [&s](CountyTotals& t) { calculateCountySummary(t, s.countyDiscountRate, s.countyPenaltyRate); };
    r.summary = [&s](const CountyTotals& t) { return countySummaryLines(t, s.calculated); };
    r.progress = progress;
    // Totals collect in a local and are copied out only after printing returns, so an exception
    // leaves the caller's totals as they were. A null totalsOut skips the copy.
    CountyTotals totals;
    printBodyCopy(db, pages, r, totals);
    if (totalsOut)
        *totalsOut = totals;
}
