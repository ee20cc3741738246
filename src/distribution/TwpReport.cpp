/*
 * Supplies the municipal parts of a distribution report (heading, columns, rates and summary text)
 * and hands them to the shared printBodyCopy, which does the printing. fillMunicipalValues has to
 * run first, once the installation's rows are loaded, because the heading and the summary take
 * their tax names and rates from the state it fills. Tax 0 is the municipal tax and 1 to 3 are the
 * special taxes, in the column table, the labels and the shown taxes alike.
 */
#include "distribution/TwpReport.h"

#include "common/Format.h"

void fillMunicipalValues(TwpReportState& s)
{
    s.municipalityKind = municipalityKindOf(s.inst.rows.twpBoro.text(QStringLiteral("BTFlag")));
    for (int k = 0; k < 3; ++k)
        s.specialTaxNames[k] = QStringLiteral("Spec. #%1").arg(k + 1);
    // The first three special taxes of the district in TaxKey order name the three columns.
    const auto& taxes = s.inst.rows.specialTaxes;
    // Overwrites the placeholders set above as far as the district has taxes: with one tax, the
    // second and third names stay "Spec. #2" and "Spec. #3". Names are cut to 10 characters.
    for (int k = 0; k < 3 && k < taxes.size(); ++k)
        s.specialTaxNames[k] = taxes[k].name.left(10);
    s.discountRate = s.inst.rows.districtRates.number(QStringLiteral("TD"));
    s.penaltyRate = s.inst.rows.districtRates.number(QStringLiteral("TP"));
}

// Section "R" gets the plain title and any other value the voided one. An interim number of 0 adds
// nothing to the title.
DistributionHeading twpHeading(const TwpReportState& s, const QString& section)
{
    DistributionHeading h;
    h.today = s.today;
    h.wardDistrictLine = wardDistrictLine(s.inst);
    h.title = (section == QLatin1String("R") ? QStringLiteral("Levykeep Distribution Report - ")
                                             : QStringLiteral("Levykeep Voided Distribution Report - "))
              + s.municipalityKind.trimmed();
    if (s.inst.intNo != 0)
        h.title += QStringLiteral(" Interim #") + QString::number(s.inst.intNo);
    h.distributionLine = distributionLine(s.disbNum, s.period);
    using C = HeadingColumn;
    const QString disc = QStringLiteral("Disc/");
    const QString pen = QStringLiteral("Pen");
    const QString face = QStringLiteral("Face");
    // The nine amount columns run from 7200 down to 0 in steps of 900: face and discount/penalty
    // for four taxes, then the total. printTwpCopy sets the same 7200 and 900 as firstOffset and
    // step, so a change to one belongs in the other.
    h.columns = {
        {QStringLiteral("Bill"), QStringLiteral("Nunber"), C::At, 100, false},
        {QStringLiteral("Control"), QStringLiteral("Number"), C::At, 900, false},
        {QStringLiteral("Map"), QStringLiteral("Number"), C::CentredOn, 2400, false},
        {QStringLiteral("Receipt"), QStringLiteral("Number"), C::CentredOn, 4330, false},
        {QString(), QStringLiteral("Name"), C::EndingAt, 6500, false},
        {s.municipalityKind.trimmed(), face, C::EndingAt, 7200, true},
        {disc, pen, C::EndingAt, 6300, true},
        {s.specialTaxNames[0].trimmed(), face, C::EndingAt, 5400, true},
        {disc, pen, C::EndingAt, 4500, true},
        {s.specialTaxNames[1].trimmed(), face, C::EndingAt, 3600, true},
        {disc, pen, C::EndingAt, 2700, true},
        {s.specialTaxNames[2].trimmed(), face, C::EndingAt, 1800, true},
        {disc, pen, C::EndingAt, 900, true},
        {QStringLiteral("Total"), QStringLiteral("Due"), C::EndingAt, 0, true},
    };
    return h;
}

void calculateMunicipalSummary(MunicipalTotals& t, double discountRate, double penaltyRate)
{
    calculateSummaryAmounts(t, discountRate, penaltyRate, {true, true, true, true});
}

QVector<FixedLine> municipalSummaryLines(const MunicipalTotals& t, const TwpReportState& s)
{
    // The municipal tax always; a special tax once it has a name of its own (exact comparison).
    SummaryLayout layout;
    layout.calculatedHeading = QStringLiteral("CALCULATED AMOUNTS AS PER THE MUNCIPALITY:");
    layout.shownTaxes = {0};
    QStringList labels{s.municipalityKind.trimmed()};
    // A name still equal to its placeholder marks a tax the district lacks, and its rows are left
    // out. The placeholder text must therefore match the one in fillMunicipalValues to the letter.
    for (int k = 0; k < 3; ++k) {
        labels << s.specialTaxNames[k].trimmed();
        if (labels.last() != QStringLiteral("Spec. #%1").arg(k + 1))
            layout.shownTaxes << k + 1;
    }
    // Hidden taxes get a row start as well, which keeps rowStarts indexed by tax number, as
    // shownTaxes expects.
    for (const QString& label : labels)
        layout.rowStarts << QStringLiteral("  ") + label.rightJustified(14, QLatin1Char(' ')) + QStringLiteral(": ");
    // Padded to 17 plus a blank, this is 18 wide like the row starts (2 + 14 + 2), so the amounts
    // line up. "Total Township:" has 15 characters and gets two blanks in front. Longer text is
    // not cut and would push its amount to the right.
    layout.summaryTotalStart =
        (QStringLiteral("Total ") + s.municipalityKind.trimmed() + QLatin1Char(':')).rightJustified(17, QLatin1Char(' '))
        + QLatin1Char(' ');
    return summaryBlockLines(t, s.calculated, layout);
}

void printTwpCopy(DatabaseConnection& db, ReportPages& pages, const TwpReportState& s,
                  const std::function<void(const Recordset&, bool voids)>& progress, MunicipalTotals* totalsOut)
{
    BodyReport<4> r;
    r.tables = RealEstateDistribution;
    r.body = MunicipalStamp;
    r.key = s.key;
    r.summaryOnly = s.summaryOnly;
    r.calculated = s.calculated;
    r.columns = MunicipalTaxColumns;
    r.payFlagColumn = "TPayFlag";
    r.firstOffset = 7200;
    r.step = 900;
    r.nameX = 5000;
    // The three lambdas hold s by reference, which works because r does not outlive this call.
    r.heading = [&s](const QString& section) { return twpHeading(s, section); };
    r.calculate = [&s](MunicipalTotals& t) { calculateMunicipalSummary(t, s.discountRate, s.penaltyRate); };
    r.summary = [&s](const MunicipalTotals& t) { return municipalSummaryLines(t, s); };
    r.progress = progress;
    MunicipalTotals totals;
    printBodyCopy(db, pages, r, totals);
    // Copied after printing has returned, so the caller's totals stay untouched if printBodyCopy
    // throws.
    if (totalsOut)
        *totalsOut = totals;
}
