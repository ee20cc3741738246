#include "distribution/TwpReport.h"

#include "app/common/Format.h"

void fillMunicipalValues(TwpReportState& s)
{
    s.municipalityKind = municipalityKindOf(s.inst.rows.twpBoro.text(QStringLiteral("BTFlag")));
    for (int k = 0; k < 3; ++k)
        s.specialTaxNames[k] = QStringLiteral("Spec. #%1").arg(k + 1);
    // The first three special taxes of the district in TaxKey order name the three columns.
    const auto& taxes = s.inst.rows.specialTaxes;
    for (int k = 0; k < 3 && k < taxes.size(); ++k)
        s.specialTaxNames[k] = taxes[k].name.left(10);
    s.discountRate = s.inst.rows.districtRates.number(QStringLiteral("TD"));
    s.penaltyRate = s.inst.rows.districtRates.number(QStringLiteral("TP"));
}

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

namespace {

QString fields(std::initializer_list<Currency> values)
{
    QStringList f;
    for (Currency v : values)
        f << FormatRightAligned(v, SummaryAmountMask);
    return f.join(QLatin1Char(' '));
}

QString countLine(const QString& label, int count)
{
    return label + FormatRightAligned(qint64(count), CountMask) + QStringLiteral(" Transactions");
}

} // namespace

QStringList municipalSummaryLines(const MunicipalTotals& t, const TwpReportState& s)
{
    // The taxes shown: the municipal tax always, a special tax once it has a name of its own.
    QVector<int> shown{0};
    QStringList labels{s.municipalityKind.trimmed()};
    for (int k = 0; k < 3; ++k) {
        labels << s.specialTaxNames[k].trimmed();
        if (s.specialTaxNames[k].trimmed() != QStringLiteral("Spec. #%1").arg(k + 1))
            shown << k + 1;
    }
    const auto taxRow = [&](int i, std::initializer_list<Currency> values) {
        return QStringLiteral("  ") + labels[i].rightJustified(14, QLatin1Char(' ')) + QStringLiteral(": ")
               + fields(values);
    };
    QStringList l;
    const auto blank = [&](int n) {
        for (int i = 0; i < n; ++i)
            l << QString();
    };
    blank(2);
    l << (s.calculated ? QStringLiteral("CALCULATED AMOUNTS AS PER THE MUNCIPALITY:")
                       : QStringLiteral("ACTUAL AMOUNTS AS COLLECTED BY THE LEVYKEEP:"));
    blank(4);

    l << countLine(QStringLiteral("  Summary Totals:      "), t.grandCount);
    blank(1);
    l << QStringLiteral("                      Discount         Face      Penalty        Total")
      << QStringLiteral("                      ========         ====      =======        =====");
    for (int i : shown)
        l << taxRow(i, {t.grand[i].discount, t.grand[i].face, t.grand[i].penalty, t.grand[i].total()});
    l << QStringLiteral("                  ------------ ------------ ------------ ------------");
    Currency d, f, p;
    for (const PeriodAmounts& g : t.grand)
        d += g.discount, f += g.face, p += g.penalty;
    const QString totalLabel =
        (QStringLiteral("Total ") + s.municipalityKind.trimmed() + QLatin1Char(':')).rightJustified(17, QLatin1Char(' '));
    l << totalLabel + QLatin1Char(' ') + fields({d, f, p, d + f + p});

    blank(5);
    l << countLine(QStringLiteral("       Face Only:      "), t.faceOnly.count);
    blank(1);
    l << QStringLiteral("                          Face") << QStringLiteral("                          ====");
    for (int i : shown)
        l << taxRow(i, {t.faceOnly.face[i]});
    l << QStringLiteral("                  ------------");
    Currency faces;
    for (Currency x : t.faceOnly.face)
        faces += x;
    l << QStringLiteral("      Total Face: ") + fields({faces});

    // The Discount Only and Penalty Only sections take the grand differences.
    const auto periodSection = [&](const QString& countLabel, const MunicipalTotals::PayFlagGroup& g, bool discount,
                                   const QString& heading, const QString& underline, const QString& totalStart) {
        blank(5);
        l << countLine(countLabel, g.count);
        blank(1);
        l << heading << underline;
        const auto diff = [&](int i) { return discount ? t.grand[i].discount : t.grand[i].penalty; };
        for (int i : shown)
            l << taxRow(i, {g.face[i], diff(i), g.face[i] + diff(i)});
        l << QStringLiteral("                  ------------ ------------ ------------");
        Currency faceSum, diffSum;
        for (int i = 0; i < 4; ++i)
            faceSum += g.face[i], diffSum += diff(i);
        l << totalStart + fields({faceSum, diffSum, faceSum + diffSum});
    };
    periodSection(QStringLiteral("   Discount Only:      "), t.discountOnly, true,
                  QStringLiteral("                          Face     Discount        Total"),
                  QStringLiteral("                          ====     ========        ====="),
                  QStringLiteral("  Total Discount: "));
    periodSection(QStringLiteral("    Penalty Only:      "), t.penaltyOnly, false,
                  QStringLiteral("                          Face      Penalty        Total"),
                  QStringLiteral("                          ====      =======        ====="),
                  QStringLiteral("   Total Penalty: "));
    return l;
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
    r.heading = [&s](const QString& section) { return twpHeading(s, section); };
    r.calculate = [&s](MunicipalTotals& t) { calculateMunicipalSummary(t, s.discountRate, s.penaltyRate); };
    r.summary = [&s](const MunicipalTotals& t) { return municipalSummaryLines(t, s); };
    r.progress = progress;
    MunicipalTotals totals;
    printBodyCopy(db, pages, r, totals);
    if (totalsOut)
        *totalsOut = totals;
}
