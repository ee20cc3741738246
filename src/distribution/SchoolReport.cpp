#include "distribution/SchoolReport.h"

#include "common/Format.h"
#include "common/Rounding.h"
#include "db/DatabaseConnection.h"

namespace {

QString A(Currency v)
{
    return FormatRightAligned(v, AmountMask);
}

QString C(int n)
{
    return FormatRightAligned(qint64(n), CountMask);
}

QString rule149()
{
    return QString(149, QLatin1Char('-'));
}

Currency money(const Recordset& rs, const char* column)
{
    return Currency::fromDouble(rs.number(QLatin1String(column)));
}

} // namespace

SchoolRow schoolRow(const Recordset& rs)
{
    SchoolRow r;
    r.BillNo = rs.text(QStringLiteral("BillNo"));
    r.Control = rs.text(QStringLiteral("Control"));
    r.Map3 = rs.text(QStringLiteral("Map3"));
    r.Map4 = rs.text(QStringLiteral("Map4"));
    r.Map5 = rs.text(QStringLiteral("Map5"));
    r.RecNum = rs.text(QStringLiteral("Recnum"));
    r.Name = rs.text(QStringLiteral("Name"));
    r.School = money(rs, "School");
    r.DSchool = money(rs, "DSchool");
    r.PSchool = money(rs, "PSchool");
    r.Sch1Face = money(rs, "Sch1Face");
    r.DSch1Face = money(rs, "DSch1Face");
    r.PSch1Face = money(rs, "PSch1Face");
    r.SPayFlag = rs.text(QStringLiteral("SPayFlag"));
    const char* flags[] = {"Pay1Flag", "Pay2Flag", "Pay3Flag"};
    const char* payments[] = {"Payment1", "Payment2", "Payment3"};
    const char* penalties[] = {"PenPayment1", "PenPayment2", "PenPayment3"};
    for (int i = 0; i < 3; ++i) {
        r.PayFlag[i] = rs.text(QLatin1String(flags[i]));
        r.Payment[i] = money(rs, payments[i]);
        r.PenPayment[i] = money(rs, penalties[i]);
    }
    r.HFFlag = rs.text(QStringLiteral("HFFlag"));
    return r;
}

// ---- Totals

void SchoolTotals::ResetSectionTotals()
{
    SectionReceiptCount = 0;
    SectionSchoolFace = SectionSchoolDiscount = SectionSchoolPenalty = Currency();
    SectionSchoolSpecialFace = SectionSchoolSpecialDiscount = SectionSchoolSpecialPenalty = Currency();
}

void SchoolTotals::ResetGrandTotals()
{
    SchoolTotals fresh;
    fresh.SectionReceiptCount = SectionReceiptCount;
    fresh.SectionSchoolFace = SectionSchoolFace;
    fresh.SectionSchoolDiscount = SectionSchoolDiscount;
    fresh.SectionSchoolPenalty = SectionSchoolPenalty;
    fresh.SectionSchoolSpecialFace = SectionSchoolSpecialFace;
    fresh.SectionSchoolSpecialDiscount = SectionSchoolSpecialDiscount;
    fresh.SectionSchoolSpecialPenalty = SectionSchoolSpecialPenalty;
    *this = fresh;
}

void SchoolTotals::AccumulateDistributionTotals(const SchoolRow& r)
{
    ++SectionReceiptCount;
    SectionSchoolFace += r.School, SectionSchoolDiscount += r.DSchool, SectionSchoolPenalty += r.PSchool;
    SectionSchoolSpecialFace += r.Sch1Face, SectionSchoolSpecialDiscount += r.DSch1Face;
    SectionSchoolSpecialPenalty += r.PSch1Face;
    ++GrandReceiptCount;
    GrandSchoolFace += r.School, GrandSchoolDiscount += r.DSchool, GrandSchoolPenalty += r.PSchool;
    GrandSchoolSpecialFace += r.Sch1Face, GrandSchoolSpecialDiscount += r.DSch1Face;
    GrandSchoolSpecialPenalty += r.PSch1Face;
    // Exact, case-sensitive flags: "I" (installments) and any other value enter no pay-flag total.
    if (r.SPayFlag == QLatin1String("F"))
        ++FaceOnlyCount, FaceOnlySchool += r.School, FaceOnlySchoolSpecial += r.Sch1Face;
    if (r.SPayFlag == QLatin1String("D"))
        ++DiscountOnlyCount, DiscountOnlySchool += r.School, DiscountOnlySchoolSpecial += r.Sch1Face;
    if (r.SPayFlag == QLatin1String("P"))
        ++PenaltyOnlyCount, PenaltyOnlySchool += r.School, PenaltyOnlySchoolSpecial += r.Sch1Face;
    for (int i = 0; i < 3; ++i) {
        if (r.PayFlag[i] == QLatin1String("F")) {
            ++InstallmentFaceOnlyCount, InstallmentFaceOnlySchool += r.Payment[i];
            ++InstallmentCount[i], InstallmentPayment[i] += r.Payment[i];
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (r.PayFlag[i] == QLatin1String("P")) {
            ++InstallmentPenaltyOnlyCount, InstallmentPenaltyOnlySchool += r.Payment[i];
            InstallmentPenaltyOnlyPenalty += r.PenPayment[i];
            ++InstallmentCount[i], InstallmentPayment[i] += r.Payment[i], InstallmentPenalty[i] += r.PenPayment[i];
        }
    }
    if (r.HFFlag == QLatin1String("A"))
        ++HFReceiptCount, HFSchoolFace += r.School, HFSchoolDiscount += r.DSchool, HFSchoolPenalty += r.PSchool;
    else
        ++NonHFReceiptCount, NonHFSchoolFace += r.School, NonHFSchoolDiscount += r.DSchool,
            NonHFSchoolPenalty += r.PSchool;
}

// ---- Lines

QString schoolSpecialHeading(const QString& s1TaxName)
{
    const QString name = s1TaxName.trimmed();
    const int lead = int(RoundHalfEven((10 - qMin<qsizetype>(10, name.size())) / 2.0, 0));
    return (blanks(lead) + name).left(10).leftJustified(10, QLatin1Char(' '));
}

QString schoolSpecialLabel(const QString& s1TaxName)
{
    return s1TaxName.left(10).rightJustified(10, QLatin1Char(' '));
}

QString schoolTitleLine(SchoolPage page, const QDate& today, int pageNumber)
{
    const struct { int levykeep; int rest; const char* text; } titles[] = {
        {48, 62, "Real Estate Distribution Report - School"},
        {44, 58, "Real Estate Voided Distribution Report - School"},
        {42, 56, "Real Estate Distribution Report Grand Totals - School"},
    };
    const auto& t = titles[int(page)];
    return FixedLine()
        .at(1, QStringLiteral("Date: "))
        .at(7, today.toString(QStringLiteral("MM/dd/yyyy")))
        .at(t.levykeep, QStringLiteral("Levykeep"))
        .at(t.rest, QLatin1String(t.text))
        .at(140, QStringLiteral("Page: "))
        .count(146, pageNumber, QStringLiteral("###0"));
}

QString schoolDistrictLine(const SchoolReportState& s, bool districtFirst)
{
    const QString codes = districtFirst ? s.inst.rows.district + QLatin1Char('-') + s.inst.rows.ward
                                        : s.inst.rows.ward + s.inst.rows.district;
    return codes + QLatin1Char(' ') + s.municipalityName.left(30).leftJustified(30, QLatin1Char(' ')) + blanks(17)
           + QStringLiteral("Distribution #") + s.disbNum + QStringLiteral(" from ") + s.period.from
           + QStringLiteral(" To ") + s.period.to;
}

QStringList schoolHeadingLines(const SchoolReportState& s)
{
    FixedLine one;
    one.at(1, QStringLiteral("Bill")).at(14, QStringLiteral("Control")).at(26, QStringLiteral("Map"));
    one.at(40, QStringLiteral("Receipt")).at(92, QStringLiteral("School")).at(106, QStringLiteral("Disc/"));
    FixedLine two;
    two.at(1, QStringLiteral("Number")).at(14, QStringLiteral("Number")).at(25, QStringLiteral("Number"));
    two.at(41, QStringLiteral("Number")).at(65, QStringLiteral("Name")).at(93, QStringLiteral("Face"));
    two.at(107, QStringLiteral("Pen"));
    // The special tax's headings only where the district levies it; its amounts print always.
    if (s.special) {
        one.at(118, QStringLiteral("School")).at(132, QStringLiteral("Disc/"));
        two.at(116, s.SchoolSpecialHeading).at(133, QStringLiteral("Pen"));
    }
    one.at(145, QStringLiteral("Total"));
    two.at(146, QStringLiteral("Due"));
    return {one, two};
}

QStringList schoolHeaderLines(const SchoolReportState& s, SchoolPage page, int pageNumber, bool preview)
{
    QStringList l{schoolTitleLine(page, s.today, pageNumber),
                  schoolDistrictLine(s, preview && page == SchoolPage::Voids), rule149()};
    l << schoolHeadingLines(s);
    l << rule149() << QString();
    return l;
}

QString schoolDetailLine(const SchoolRow& r, bool preview)
{
    const bool hf = r.HFFlag == QLatin1String("A");
    const bool installments = !preview && r.SPayFlag == QLatin1String("I");
    const QString mark = hf ? (installments ? QStringLiteral(" HF I") : QStringLiteral(" HF"))
                            : (installments ? QStringLiteral(" I") : QString());
    const Currency total = r.School + r.DSchool + r.PSchool + r.Sch1Face + r.DSch1Face + r.PSch1Face;
    return FixedLine()
        .field(1, 11, r.BillNo + mark)
        .at(14, r.Control)
        .field(22, 14, r.Map3 + QLatin1Char('-') + r.Map4 + QLatin1Char('-') + r.Map5)
        .at(38, r.RecNum)
        .field(53, 30, r.Name)
        .amount(86, r.School, AmountMask)
        .amount(99, r.DSchool + r.PSchool, AmountMask)
        .amount(112, r.Sch1Face, AmountMask)
        .amount(125, r.DSch1Face + r.PSch1Face, AmountMask)
        .amount(138, total, AmountMask);
}

QStringList schoolSectionTotalsLines(const SchoolTotals& t)
{
    const Currency total = t.SectionSchoolFace + t.SectionSchoolDiscount + t.SectionSchoolPenalty
                           + t.SectionSchoolSpecialFace + t.SectionSchoolSpecialDiscount + t.SectionSchoolSpecialPenalty;
    const QString line = FixedLine()
                             .at(16, QStringLiteral("***  Totals  ***"))
                             .at(38, QStringLiteral("Number Of Receipts"))
                             .count(65, t.SectionReceiptCount, CountMask)
                             .amount(86, t.SectionSchoolFace, AmountMask)
                             .amount(99, t.SectionSchoolDiscount + t.SectionSchoolPenalty, AmountMask)
                             .amount(112, t.SectionSchoolSpecialFace, AmountMask)
                             .amount(125, t.SectionSchoolSpecialDiscount + t.SectionSchoolSpecialPenalty, AmountMask)
                             .amount(138, total, AmountMask);
    return {QString(), rule149(), QString(), line, QString(), rule149()};
}

QStringList schoolGrandTotalsLines(const SchoolTotals& t)
{
    const Currency total = t.GrandSchoolFace + t.GrandSchoolDiscount + t.GrandSchoolPenalty + t.GrandSchoolSpecialFace
                           + t.GrandSchoolSpecialDiscount + t.GrandSchoolSpecialPenalty;
    const QString line = FixedLine(QStringLiteral("        ***  Grand  Totals  ***      Number Of Receipts         "))
                             .count(65, t.GrandReceiptCount, CountMask)
                             .amount(86, t.GrandSchoolFace, AmountMask)
                             .amount(99, t.GrandSchoolDiscount + t.GrandSchoolPenalty, AmountMask)
                             .amount(112, t.GrandSchoolSpecialFace, AmountMask)
                             .amount(125, t.GrandSchoolSpecialDiscount + t.GrandSchoolSpecialPenalty, AmountMask)
                             .amount(138, total, AmountMask);
    return {QString(), rule149(), QString(), line, QString(), rule149()};
}

// ---- The summary

SchoolSummary schoolSummary(const SchoolTotals& t, const SchoolReportState& s)
{
    const bool S = s.special;
    const QString special = blanks(6) + s.SchoolSpecialLabel + QStringLiteral(": ");
    const QString dash1 = QStringLiteral("                  ------------");
    const QString dash3 = QStringLiteral("                  ------------ ------------ ------------");
    const QString faceHead = QStringLiteral("                          Face");
    const QString faceLine = QStringLiteral("                          ====");
    const QString penHead = QStringLiteral("                          Face      Penalty        Total");
    const QString penLine = QStringLiteral("                          ====      =======        =====");
    const Currency totalDue = t.GrandSchoolFace + t.GrandSchoolDiscount + t.GrandSchoolPenalty
                              + t.GrandSchoolSpecialFace + t.GrandSchoolSpecialDiscount + t.GrandSchoolSpecialPenalty;
    SchoolSummary m;
    m.ruleRow = S ? 50 : 46;
    const auto put = [](QStringList& rows, int row, const QString& text) {
        while (rows.size() <= row)
            rows << QString();
        rows[row] = text;
    };
    QStringList& L = m.left;
    put(L, 2, QStringLiteral("  Summary Totals:      ") + C(t.HFReceiptCount) + QStringLiteral(" H/F Receipts  ")
                  + C(t.NonHFReceiptCount) + QStringLiteral(" Non H/F Receipts"));
    put(L, 4, QStringLiteral("                      Discount         Face      Penalty        Total"));
    put(L, 5, QStringLiteral("                      ========         ====      =======        ====="));
    put(L, 6, QStringLiteral("      H/F School: ") + A(t.HFSchoolDiscount) + ' ' + A(t.HFSchoolFace) + ' '
                  + A(t.HFSchoolPenalty) + ' ' + A(t.HFSchoolDiscount + t.HFSchoolFace + t.HFSchoolPenalty));
    put(L, 7, QStringLiteral("  Non H/F School: ") + A(t.NonHFSchoolDiscount) + ' ' + A(t.NonHFSchoolFace) + ' '
                  + A(t.NonHFSchoolPenalty) + ' '
                  + A(t.NonHFSchoolDiscount + t.NonHFSchoolFace + t.NonHFSchoolPenalty));
    put(L, 8, QStringLiteral("                  ------------ ------------ ------------ ------------"));
    put(L, 9, QStringLiteral("    Total School: ") + A(t.GrandSchoolDiscount + t.GrandSchoolSpecialDiscount) + ' '
                  + A(t.GrandSchoolFace + t.GrandSchoolSpecialFace) + ' '
                  + A(t.GrandSchoolPenalty + t.GrandSchoolSpecialPenalty) + ' ' + A(totalDue));
    put(L, 11, rule149());
    put(L, 14, QStringLiteral("       Face Only:      ") + C(t.FaceOnlyCount) + QStringLiteral(" Payments"));
    put(L, 16, faceHead);
    put(L, 17, faceLine);
    put(L, 18, QStringLiteral("          School: ") + A(t.FaceOnlySchool));
    const int f = S ? 1 : 0;  // rows below the first special line move down by one per special line above
    if (S)
        put(L, 19, special + A(t.FaceOnlySchoolSpecial));
    put(L, 19 + f, dash1);
    put(L, 20 + f, QStringLiteral("      Total Face: ") + A(t.FaceOnlySchool + t.FaceOnlySchoolSpecial));
    put(L, 25 + f, QStringLiteral("   Discount Only:      ") + C(t.DiscountOnlyCount) + QStringLiteral(" Payments"));
    put(L, 27 + f, QStringLiteral("                          Face     Discount        Total"));
    put(L, 28 + f, QStringLiteral("                          ====     ========        ====="));
    put(L, 29 + f, QStringLiteral("          School: ") + A(t.DiscountOnlySchool) + ' ' + A(t.GrandSchoolDiscount) + ' '
                       + A(t.DiscountOnlySchool + t.GrandSchoolDiscount));
    const int d = S ? 2 : 0;
    if (S)
        put(L, 31, special + A(t.DiscountOnlySchoolSpecial) + ' ' + A(t.GrandSchoolSpecialDiscount) + ' '
                       + A(t.DiscountOnlySchoolSpecial + t.GrandSchoolSpecialDiscount));
    put(L, 30 + d, dash3);
    put(L, 31 + d, QStringLiteral("  Total Discount: ") + A(t.DiscountOnlySchool + t.DiscountOnlySchoolSpecial) + ' '
                       + A(t.GrandSchoolDiscount + t.GrandSchoolSpecialDiscount) + ' '
                       + A(t.DiscountOnlySchool + t.DiscountOnlySchoolSpecial + t.GrandSchoolDiscount
                           + t.GrandSchoolSpecialDiscount));
    // The school penalty of the Penalty Only section leaves out the installments' penalty parts.
    const Currency schoolPenalty = t.GrandSchoolPenalty - t.InstallmentPenaltyOnlyPenalty;
    put(L, 36 + d, QStringLiteral("    Penalty Only:      ") + C(t.PenaltyOnlyCount) + QStringLiteral(" Payments"));
    put(L, 38 + d, penHead);
    put(L, 39 + d, penLine);
    put(L, 40 + d, QStringLiteral("          School: ") + A(t.PenaltyOnlySchool) + ' ' + A(schoolPenalty) + ' '
                       + A(t.PenaltyOnlySchool + schoolPenalty));
    const int p = S ? 3 : 0;
    if (S)
        put(L, 43, special + A(t.PenaltyOnlySchoolSpecial) + ' ' + A(t.GrandSchoolSpecialPenalty) + ' '
                       + A(t.PenaltyOnlySchoolSpecial + t.GrandSchoolSpecialPenalty));
    put(L, 41 + p, dash3);
    put(L, 42 + p, QStringLiteral("   Total Penalty: ") + A(t.PenaltyOnlySchool + t.PenaltyOnlySchoolSpecial) + ' '
                       + A(schoolPenalty + t.GrandSchoolSpecialPenalty) + ' '
                       + A(t.PenaltyOnlySchool + schoolPenalty + t.PenaltyOnlySchoolSpecial
                           + t.GrandSchoolSpecialPenalty));

    // The separator: rows 0-10 (0-11), an empty row, then down to the row before the rule.
    m.separator.fill(true, m.ruleRow);
    m.separator[S ? 12 : 11] = false;

    QStringList& R = m.right;
    const int r = S ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        put(R, 4 + r + 2 * i, QStringLiteral("Payment #%1 Distributed ").arg(i + 1)
                                  + A(t.InstallmentPayment[i] + t.InstallmentPenalty[i]) + blanks(5)
                                  + C(t.InstallmentCount[i]) + QStringLiteral(" Payments"));
    put(R, 14 + r, QStringLiteral(" Inst. Face Only:      ") + C(t.InstallmentFaceOnlyCount) + QStringLiteral(" Payments"));
    put(R, 16 + r, faceHead);
    put(R, 17 + r, faceLine);
    put(R, 18 + r, QStringLiteral("          School: ") + A(t.InstallmentFaceOnlySchool));
    const int r2 = S ? 2 : 0;
    put(R, 19 + r2, dash1);
    put(R, 20 + r2, QStringLiteral("Inst. Total Face: ") + A(t.InstallmentFaceOnlySchool));
    const int r3 = S ? 3 : 0;
    put(R, 36 + r3, QStringLiteral(" Inst. Pen. Only:      ") + C(t.InstallmentPenaltyOnlyCount) + QStringLiteral(" Payments"));
    put(R, 38 + r3, penHead);
    put(R, 39 + r3, penLine);
    const Currency ips = t.InstallmentPenaltyOnlySchool, ipp = t.InstallmentPenaltyOnlyPenalty;
    put(R, 40 + r3, QStringLiteral("          School: ") + A(ips) + ' ' + A(ipp) + ' ' + A(ips + ipp));
    const int r4 = S ? 4 : 0;
    put(R, 41 + r4, dash3);
    put(R, 42 + r4, QStringLiteral("   Total Penalty: ") + A(ips) + ' ' + A(ipp) + ' ' + A(ips + ipp));
    return m;
}

void printSchoolSummary(ReportPages& pages, const SchoolSummary& m)
{
    Canvas& c = pages.canvas();
    const double top = double(qint64(c.currentY()));  // SummaryTopY
    c.setCurrentX(0);
    for (const QString& l : m.left)
        c.printLine(l);
    c.setCurrentY(top);
    for (const bool dash : m.separator) {
        if (dash)
            printAt(c, 7800, QStringLiteral("-"), true);
        else
            c.printLine();
    }
    c.printLine(rule149());
    c.setCurrentY(top);
    for (const QString& l : m.right) {
        if (l.isEmpty())
            c.printLine();
        else
            printAt(c, 8900, l, true);
    }
    c.setCurrentY(top + (m.ruleRow + 1) * c.textHeight());
    c.setCurrentX(0);
}

// ---- One copy


void printSchoolCopy(DatabaseConnection& db, ReportPages& pages, const SchoolReportState& s,
                     const std::function<void(const Recordset&, bool voids)>& progress, SchoolTotals* totalsOut)
{
    Canvas& c = pages.canvas();
    SchoolTotals t;
    t.ResetSectionTotals();
    t.ResetGrandTotals();
    const auto header = [&](SchoolPage page) {
        pages.startPage();
        printFixedLines(c, schoolHeaderLines(s, page, pages.pageNumber(), pages.isPreview()));
    };
    for (const bool voids : {false, true}) {
        SectionSpec spec;
        spec.rowsTable = QLatin1String(voids ? "LKVoidDistribution" : "LKDistribution");
        spec.counterpartTable = QLatin1String(voids ? "LKDistribution" : "LKVoidDistribution");
        spec.body = SchoolStamp;
        spec.key = s.key;
        spec.orderBy = QStringLiteral("D.BillNo, D.AdjNo, D.RecNum");
        spec.emptyText = voids ? blanks(58) + QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***")
                               : blanks(68) + QStringLiteral("***  NO RECEIPTS FOUND  ***");
        spec.voids = voids;
        // A row whose bill is missing is still listed, as not homestead.
        spec.joinedColumns =
            QStringLiteral(", (Select M.HFFlag from LKMaster M where M.Control = D.Control limit 1) as HFFlag");
        SectionSteps steps;
        steps.header = [&] { header(voids ? SchoolPage::Voids : SchoolPage::Receipts); };
        steps.progress = [&](const Recordset& row) {
            if (progress)
                progress(row, voids);
        };
        steps.line = [&](const Recordset& row) { c.printLine(schoolDetailLine(schoolRow(row), pages.isPreview())); };
        steps.accumulate = [&](const Recordset& row) { t.AccumulateDistributionTotals(schoolRow(row)); };
        steps.sectionTotals = [&] { printFixedLines(c, schoolSectionTotalsLines(t)); };
        steps.emptyText = [&](const QString& text) { printFixedLines(c, {text}); };
        walkSection(db, pages, spec, false, steps);
        t.ResetSectionTotals();
    }
    header(SchoolPage::GrandTotals);
    printFixedLines(c, schoolGrandTotalsLines(t));
    // The left block, separator and right block stay together: on the next page when they would pass the bottom.
    const SchoolSummary summary = schoolSummary(t, s);
    if (!pages.fits((summary.ruleRow + 1) * c.textHeight()))
        header(SchoolPage::GrandTotals);
    printSchoolSummary(pages, summary);
    if (totalsOut)
        *totalsOut = t;
}
