/*
 * Prints one copy of the school tax distribution report: the receipts, the voided receipts, then a
 * grand totals page with a summary. printSchoolCopy drives it; each row becomes a SchoolRow, which
 * gives both the detail line and the additions to one SchoolTotals. That object lives through both
 * sections: its section part is cleared after each, while its grand, pay-flag and homestead parts
 * go on growing. schoolSummary then places the finished totals on numbered rows, and
 * printSchoolSummary draws them as two blocks side by side with a column of dashes between.
 */
#include "distribution/SchoolReport.h"

#include "common/Format.h"
#include "common/Rounding.h"
#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "db/DatabaseConnection.h"

namespace {

QString rule149()
{
    // The width of the report's lines; the page number in the title, four places from column 146,
    // ends exactly at 149.
    return QString(149, QLatin1Char('-'));
}

Currency money(const Recordset& rs, const char* column)
{
    return amountIn(rs, QLatin1String(column));
}

} // namespace

// Reads the current row and leaves the cursor alone. HFFlag has to be in the query as well:
// printSchoolCopy adds it from the bill table as a joined column.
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
    // Parallel lists: index i names the columns of installment i + 1, the numbering that the
    // totals and the summary's "Payment #" lines keep.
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
    // Clears the section part and nothing else, so the grand totals survive the change from
    // receipts to voids.
    SectionReceiptCount = 0;
    SectionSchoolFace = SectionSchoolDiscount = SectionSchoolPenalty = Currency();
    SectionSchoolSpecialFace = SectionSchoolSpecialDiscount = SectionSchoolSpecialPenalty = Currency();
}

// Carries the section fields over to a new object and lets everything else fall back to its
// starting value. A section field added later has to be copied here too, or a grand reset would
// wipe it; a new grand field needs no line.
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

// Adds one row to several independent breakdowns at once: section, grand, payment kind,
// installments and homestead. Amounts are added with the sign they are stored with, and a voided
// row goes through the same additions as a receipt.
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
    if (ColumnCheck::isCode(r.SPayFlag, QLatin1StringView("F")))
        ++FaceOnlyCount, FaceOnlySchool += r.School, FaceOnlySchoolSpecial += r.Sch1Face;
    // The pay-flag totals keep face amounts only. Discounts and penalties are not split by
    // SPayFlag, which is why the summary's discount and penalty columns start from the grand
    // totals.
    if (ColumnCheck::isCode(r.SPayFlag, QLatin1StringView("D")))
        ++DiscountOnlyCount, DiscountOnlySchool += r.School, DiscountOnlySchoolSpecial += r.Sch1Face;
    if (ColumnCheck::isCode(r.SPayFlag, QLatin1StringView("P")))
        ++PenaltyOnlyCount, PenaltyOnlySchool += r.School, PenaltyOnlySchoolSpecial += r.Sch1Face;
    // Tests each installment by its own flag, whatever SPayFlag holds, so one receipt can count up
    // to three times. Flags F, F, P with payments of 100.00 and a third penalty of 10.00 add 2 to
    // the face count and 200.00 to its sum, and 1, 100.00 and 10.00 to the penalty totals.
    for (int i = 0; i < 3; ++i) {
        if (ColumnCheck::isCode(r.PayFlag[i], QLatin1StringView("F"))) {
            ++InstallmentFaceOnlyCount, InstallmentFaceOnlySchool += r.Payment[i];
            ++InstallmentCount[i], InstallmentPayment[i] += r.Payment[i];
        }
    }
    for (int i = 0; i < 3; ++i) {
        // A flag cannot match both F and P, so no payment enters InstallmentPayment[i] twice.
        if (ColumnCheck::isCode(r.PayFlag[i], QLatin1StringView("P"))) {
            ++InstallmentPenaltyOnlyCount, InstallmentPenaltyOnlySchool += r.Payment[i];
            InstallmentPenaltyOnlyPenalty += r.PenPayment[i];
            ++InstallmentCount[i], InstallmentPayment[i] += r.Payment[i], InstallmentPenalty[i] += r.PenPayment[i];
        }
    }
    // The else takes every other value, a blank flag included, so the two receipt counts add up to
    // GrandReceiptCount. The special tax is left out of both sides.
    if (ColumnCheck::isCode(r.HFFlag, QLatin1StringView("A")))
        ++HFReceiptCount, HFSchoolFace += r.School, HFSchoolDiscount += r.DSchool, HFSchoolPenalty += r.PSchool;
    else
        ++NonHFReceiptCount, NonHFSchoolFace += r.School, NonHFSchoolDiscount += r.DSchool,
            NonHFSchoolPenalty += r.PSchool;
}

// ---- Lines

QString schoolSpecialHeading(const QString& s1TaxName)
{
    // Centres the name in ten columns. A name of 7 gives (10 - 7) / 2 = 1.5, rounded to 2 leading
    // blanks, and one more blank is padded on the right; a name of ten or more gets no lead and is
    // cut to ten.
    const QString name = s1TaxName.trimmed();
    const int lead = int(RoundHalfEven((10 - qMin<qsizetype>(10, name.size())) / 2.0, 0));
    return (blanks(lead) + name).left(10).leftJustified(10, QLatin1Char(' '));
}

QString schoolSpecialLabel(const QString& s1TaxName)
{
    // Right-justified so that the name ends beside the colon which schoolSummary appends.
    return s1TaxName.left(10).rightJustified(10, QLatin1Char(' '));
}

QString schoolTitleLine(SchoolPage page, const QDate& today, int pageNumber)
{
    // Indexed directly by the SchoolPage value, so the entries have to stay in the order of that
    // enum: receipts, voids, grand totals. The two numbers are the columns where the program name
    // and the title start, set for the length of each title.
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
    // District 12 and ward 3 read "12-3" with the district first, and "312" otherwise.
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
    // Stands outside the condition because the total column is headed with or without the special
    // tax.
    one.at(145, QStringLiteral("Total"));
    two.at(146, QStringLiteral("Due"));
    return {one, two};
}

QStringList schoolHeaderLines(const SchoolReportState& s, SchoolPage page, int pageNumber, bool preview)
{
    // The district comes first on the voids page of a preview alone; in print, and on the other
    // preview pages, the ward leads.
    QStringList l{schoolTitleLine(page, s.today, pageNumber),
                  schoolDistrictLine(s, preview && page == SchoolPage::Voids), rule149()};
    l << schoolHeadingLines(s);
    l << rule149() << QString();
    return l;
}

// Gives the text of one row; the same columns 86, 99, 112, 125 and 138 return in both totals
// lines, so a column moved here has to move there as well.
FixedLine schoolDetailLine(const SchoolRow& r, bool preview)
{
    const bool hf = ColumnCheck::isCode(r.HFFlag, QLatin1StringView("A"));
    // The installment mark appears in print but not in the preview.
    const bool installments = !preview && ColumnCheck::isCode(r.SPayFlag, QLatin1StringView("I"));
    // The mark shares the 11-column bill field: "12345 HF I" takes 10 of them.
    const QString mark = hf ? (installments ? QStringLiteral(" HF I") : QStringLiteral(" HF"))
                            : (installments ? QStringLiteral(" I") : QString());
    // Discounts are added, not subtracted, so the stored sign decides. A School of 100.00 with a
    // DSchool of -2.00 shows -2.00 under Disc/Pen and a total of 98.00.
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

QVector<FixedLine> schoolSectionTotalsLines(const SchoolTotals& t)
{
    // Has to be taken before ResetSectionTotals runs; printSchoolCopy prints this line from inside
    // walkSection and resets afterwards.
    const Currency total = t.SectionSchoolFace + t.SectionSchoolDiscount + t.SectionSchoolPenalty
                           + t.SectionSchoolSpecialFace + t.SectionSchoolSpecialDiscount + t.SectionSchoolSpecialPenalty;
    const FixedLine line = FixedLine()
                             .at(16, QStringLiteral("***  Totals  ***"))
                             .at(38, QStringLiteral("Number Of Receipts"))
                             .count(65, t.SectionReceiptCount, CountMask)
                             .amount(86, t.SectionSchoolFace, AmountMask)
                             .amount(99, t.SectionSchoolDiscount + t.SectionSchoolPenalty, AmountMask)
                             .amount(112, t.SectionSchoolSpecialFace, AmountMask)
                             .amount(125, t.SectionSchoolSpecialDiscount + t.SectionSchoolSpecialPenalty, AmountMask)
                             .amount(138, total, AmountMask);
    return {FixedLine(), FixedLine(rule149()), FixedLine(), line, FixedLine(), FixedLine(rule149())};
}

QVector<FixedLine> schoolGrandTotalsLines(const SchoolTotals& t)
{
    const Currency total = t.GrandSchoolFace + t.GrandSchoolDiscount + t.GrandSchoolPenalty + t.GrandSchoolSpecialFace
                           + t.GrandSchoolSpecialDiscount + t.GrandSchoolSpecialPenalty;
    // The literal is 64 characters long, so the count follows at 65, and its "Number Of Receipts"
    // starts at column 38 as in the section line.
    const FixedLine line = FixedLine(QStringLiteral("        ***  Grand  Totals  ***      Number Of Receipts         "))
                             .count(65, t.GrandReceiptCount, CountMask)
                             .amount(86, t.GrandSchoolFace, AmountMask)
                             .amount(99, t.GrandSchoolDiscount + t.GrandSchoolPenalty, AmountMask)
                             .amount(112, t.GrandSchoolSpecialFace, AmountMask)
                             .amount(125, t.GrandSchoolSpecialDiscount + t.GrandSchoolSpecialPenalty, AmountMask)
                             .amount(138, total, AmountMask);
    return {FixedLine(), FixedLine(rule149()), FixedLine(), line, FixedLine(), FixedLine(rule149())};
}

// ---- The summary

SchoolSummary schoolSummary(const SchoolTotals& t, const SchoolReportState& s)
{
    // The rows below are absolute and counted from 0. A district with the special tax gets three
    // extra lines on the left, at rows 19, 31 and 43, and what follows each one moves down; the
    // shifts f, d and p hold how far.
    const bool S = s.special;
    // Six blanks, a ten-character label and ": " make 18 characters, the width of "
    // School: ", so the amounts line up under the school line.
    const QString special = blanks(6) + s.SchoolSpecialLabel + QStringLiteral(": ");
    const FixedLine dash1(QStringLiteral("                  ------------"));
    const FixedLine dash3(QStringLiteral("                  ------------ ------------ ------------"));
    const FixedLine faceHead(QStringLiteral("                          Face"));
    const FixedLine faceLine(QStringLiteral("                          ===="));
    const FixedLine penHead(QStringLiteral("                          Face      Penalty        Total"));
    const FixedLine penLine(QStringLiteral("                          ====      =======        ====="));
    const Currency totalDue = t.GrandSchoolFace + t.GrandSchoolDiscount + t.GrandSchoolPenalty
                              + t.GrandSchoolSpecialFace + t.GrandSchoolSpecialDiscount + t.GrandSchoolSpecialPenalty;
    SchoolSummary m;
    // The right block ends at row 42 without the special tax and at row 46 with it, so the rule
    // stays four rows below in both cases.
    m.ruleRow = S ? 50 : 46;
    // Fills up with empty lines as far as the wanted row and then overwrites it, so gaps need no
    // calls of their own: the first put at row 2 also creates rows 0 and 1. A second put on the
    // same row replaces the first.
    const auto put = [](QVector<FixedLine>& rows, int row, const FixedLine& line) {
        while (rows.size() <= row)
            rows << FixedLine();
        rows[row] = line;
    };
    QVector<FixedLine>& L = m.left;
    put(L, 2, FixedRow(QStringLiteral("  Summary Totals:      "))
                  .count(t.HFReceiptCount, CountMask)
                  .text(QStringLiteral(" H/F Receipts  "))
                  .count(t.NonHFReceiptCount, CountMask)
                  .text(QStringLiteral(" Non H/F Receipts")));
    put(L, 4, FixedLine(QStringLiteral("                      Discount         Face      Penalty        Total")));
    put(L, 5, FixedLine(QStringLiteral("                      ========         ====      =======        =====")));
    put(L, 6, FixedRow(QStringLiteral("      H/F School: "))
                  .amounts({t.HFSchoolDiscount, t.HFSchoolFace, t.HFSchoolPenalty,
                            t.HFSchoolDiscount + t.HFSchoolFace + t.HFSchoolPenalty}, AmountMask));
    put(L, 7, FixedRow(QStringLiteral("  Non H/F School: "))
                  .amounts({t.NonHFSchoolDiscount, t.NonHFSchoolFace, t.NonHFSchoolPenalty,
                            t.NonHFSchoolDiscount + t.NonHFSchoolFace + t.NonHFSchoolPenalty}, AmountMask));
    put(L, 8, FixedLine(QStringLiteral("                  ------------ ------------ ------------ ------------")));
    // Includes the special tax, which the two homestead rows above leave out, so with special
    // amounts this line differs from their sum.
    put(L, 9, FixedRow(QStringLiteral("    Total School: "))
                  .amounts({t.GrandSchoolDiscount + t.GrandSchoolSpecialDiscount,
                            t.GrandSchoolFace + t.GrandSchoolSpecialFace,
                            t.GrandSchoolPenalty + t.GrandSchoolSpecialPenalty, totalDue}, AmountMask));
    put(L, 11, FixedLine(rule149()));
    put(L, 14, FixedRow(QStringLiteral("       Face Only:      "))
                   .count(t.FaceOnlyCount, CountMask)
                   .text(QStringLiteral(" Payments")));
    put(L, 16, faceHead);
    put(L, 17, faceLine);
    put(L, 18, FixedRow(QStringLiteral("          School: ")).amount(t.FaceOnlySchool, AmountMask));
    const int f = S ? 1 : 0;  // rows below the first special line move down by one per special line above
    if (S)
        put(L, 19, FixedRow(special).amount(t.FaceOnlySchoolSpecial, AmountMask));
    // Without the special tax the dashes are at row 19 and the total at 20; with it the special
    // line takes 19 and they move to 20 and 21.
    put(L, 19 + f, dash1);
    put(L, 20 + f,
        FixedRow(QStringLiteral("      Total Face: ")).amount(t.FaceOnlySchool + t.FaceOnlySchoolSpecial, AmountMask));
    put(L, 25 + f,
        FixedRow(QStringLiteral("   Discount Only:      "))
            .count(t.DiscountOnlyCount, CountMask)
            .text(QStringLiteral(" Payments")));
    put(L, 27 + f, FixedLine(QStringLiteral("                          Face     Discount        Total")));
    put(L, 28 + f, FixedLine(QStringLiteral("                          ====     ========        =====")));
    // The face column comes from the receipts flagged D, the discount column from the grand
    // discount over all rows.
    put(L, 29 + f, FixedRow(QStringLiteral("          School: "))
                       .amounts({t.DiscountOnlySchool, t.GrandSchoolDiscount,
                                 t.DiscountOnlySchool + t.GrandSchoolDiscount}, AmountMask));
    // Two special lines now lie above, the second at row 31: the dashes go from 30 to 32 and the
    // total from 31 to 33.
    const int d = S ? 2 : 0;
    if (S)
        put(L, 31, FixedRow(special).amounts({t.DiscountOnlySchoolSpecial, t.GrandSchoolSpecialDiscount,
                                         t.DiscountOnlySchoolSpecial + t.GrandSchoolSpecialDiscount}, AmountMask));
    put(L, 30 + d, dash3);
    put(L, 31 + d, FixedRow(QStringLiteral("  Total Discount: "))
                       .amounts({t.DiscountOnlySchool + t.DiscountOnlySchoolSpecial,
                                 t.GrandSchoolDiscount + t.GrandSchoolSpecialDiscount,
                                 t.DiscountOnlySchool + t.DiscountOnlySchoolSpecial + t.GrandSchoolDiscount
                                     + t.GrandSchoolSpecialDiscount}, AmountMask));
    // The school penalty of the Penalty Only section leaves out the installments' penalty parts.
    const Currency schoolPenalty = t.GrandSchoolPenalty - t.InstallmentPenaltyOnlyPenalty;
    put(L, 36 + d,
        FixedRow(QStringLiteral("    Penalty Only:      "))
            .count(t.PenaltyOnlyCount, CountMask)
            .text(QStringLiteral(" Payments")));
    put(L, 38 + d, penHead);
    put(L, 39 + d, penLine);
    // With a grand school penalty of 50.00, of which 10.00 came with installments, this line shows
    // 40.00 and the 10.00 appears in the right block's Inst. Pen. Only section.
    put(L, 40 + d, FixedRow(QStringLiteral("          School: "))
                       .amounts({t.PenaltyOnlySchool, schoolPenalty, t.PenaltyOnlySchool + schoolPenalty}, AmountMask));
    // The third special line sits at row 43, so the dashes go from 41 to 44 and the total from 42
    // to 45.
    const int p = S ? 3 : 0;
    if (S)
        put(L, 43, FixedRow(special).amounts({t.PenaltyOnlySchoolSpecial, t.GrandSchoolSpecialPenalty,
                                         t.PenaltyOnlySchoolSpecial + t.GrandSchoolSpecialPenalty}, AmountMask));
    put(L, 41 + p, dash3);
    put(L, 42 + p, FixedRow(QStringLiteral("   Total Penalty: "))
                       .amounts({t.PenaltyOnlySchool + t.PenaltyOnlySchoolSpecial,
                                 schoolPenalty + t.GrandSchoolSpecialPenalty,
                                 t.PenaltyOnlySchool + schoolPenalty + t.PenaltyOnlySchoolSpecial
                                     + t.GrandSchoolSpecialPenalty}, AmountMask));

    // The separator: rows 0-10 (0-11), an empty row, then down to the row before the rule.
    m.separator.fill(true, m.ruleRow);
    m.separator[S ? 12 : 11] = false;

    QVector<FixedLine>& R = m.right;
    // The right block has no special lines, but it is shifted as well to keep its sections beside
    // the left ones.
    const int r = S ? 1 : 0;
    // Uses every second row, 4, 6 and 8, or 5, 7 and 9 with the special tax. The amount is payment
    // plus penalty, so 100.00 paid with a penalty of 10.00 shows 110.00, counted as one payment.
    for (int i = 0; i < 3; ++i)
        put(R, 4 + r + 2 * i, FixedRow(QStringLiteral("Payment #%1 Distributed ").arg(i + 1))
                                  .amount(t.InstallmentPayment[i] + t.InstallmentPenalty[i], AmountMask)
                                  .text(blanks(5))
                                  .count(t.InstallmentCount[i], CountMask)
                                  .text(QStringLiteral(" Payments")));
    put(R, 14 + r, FixedRow(QStringLiteral(" Inst. Face Only:      ")).count(t.InstallmentFaceOnlyCount, CountMask)
                       .text(QStringLiteral(" Payments")));
    put(R, 16 + r, faceHead);
    put(R, 17 + r, faceLine);
    put(R, 18 + r, FixedRow(QStringLiteral("          School: ")).amount(t.InstallmentFaceOnlySchool, AmountMask));
    // One row more than before: the school line is at 19 and the dashes at 21, leaving row 20
    // empty beside the dashes of the left block.
    const int r2 = S ? 2 : 0;
    put(R, 19 + r2, dash1);
    // Repeats the school figure, since it is the one line the installment section adds up.
    put(R, 20 + r2, FixedRow(QStringLiteral("Inst. Total Face: ")).amount(t.InstallmentFaceOnlySchool, AmountMask));
    const int r3 = S ? 3 : 0;
    put(R, 36 + r3, FixedRow(QStringLiteral(" Inst. Pen. Only:      ")).count(t.InstallmentPenaltyOnlyCount, CountMask)
                        .text(QStringLiteral(" Payments")));
    put(R, 38 + r3, penHead);
    put(R, 39 + r3, penLine);
    const Currency ips = t.InstallmentPenaltyOnlySchool, ipp = t.InstallmentPenaltyOnlyPenalty;
    put(R, 40 + r3, FixedRow(QStringLiteral("          School: ")).amounts({ips, ipp, ips + ipp}, AmountMask));
    // Again one row more, so that row 44 stays empty between the school line at 43 and the dashes
    // at 45.
    const int r4 = S ? 4 : 0;
    put(R, 41 + r4, dash3);
    put(R, 42 + r4, FixedRow(QStringLiteral("   Total Penalty: ")).amounts({ips, ipp, ips + ipp}, AmountMask));
    return m;
}

// Draws three layers over the same area by returning to the same top each time. This holds only
// while the whole summary stays on one page, so the caller has to test the height first.
void printSchoolSummary(ReportPages& pages, const SchoolSummary& m)
{
    Canvas& c = pages.canvas();
    // Cut to a whole number once and reused, so the three layers start at the same height.
    const double top = double(qint64(c.currentY()));  // SummaryTopY
    c.setCurrentX(0);
    printFixedLines(pages, m.left);
    c.setCurrentY(top);
    // Moves down one line per entry, dash or not. The separator has ruleRow entries, so the rule
    // printed after the loop lands on row ruleRow.
    for (const bool dash : m.separator) {
        if (dash)
            printAt(c, 7800, QStringLiteral("-"), true);
        else
            c.printLine();
    }
    c.printLine(rule149());
    c.setCurrentY(top);
    for (const FixedLine& l : m.right) {
        // An empty row still has to move down a line, or the rows after it would climb and lose
        // their place beside the left block.
        if (l.text().isEmpty())
            c.printLine();
        else
            printFixedLine(pages, l, 8900);
    }
    // The right block ends above the rule, so the position is set explicitly to the row below it.
    // The height, ruleRow + 1 lines, is the one printSchoolCopy tests.
    c.setCurrentY(top + (m.ruleRow + 1) * c.textHeight());
    c.setCurrentX(0);
}

// ---- One copy


void printSchoolCopy(DatabaseConnection& db, ReportPages& pages, const SchoolReportState& s,
                     const std::function<void(const Recordset&, bool voids)>& progress, SchoolTotals* totalsOut)
{
    Canvas& c = pages.canvas();
    SchoolTotals t;
    // Both resets are needed for a clean start, since each leaves the other's fields alone.
    t.ResetSectionTotals();
    t.ResetGrandTotals();
    // The page is started before the lines are built, so that pageNumber() already gives the new
    // page.
    const auto header = [&](SchoolPage page) {
        pages.startPage();
        printFixedLines(c, schoolHeaderLines(s, page, pages.pageNumber(), pages.isPreview()));
    };
    // Receipts first, then voids, with the two tables changing roles. The spec and steps are built
    // anew for each pass, while t is shared by both.
    for (const bool voids : {false, true}) {
        SectionSpec spec;
        spec.rowsTable = QLatin1String(voids ? "LKVoidDistribution" : "LKDistribution");
        spec.counterpartTable = QLatin1String(voids ? "LKDistribution" : "LKVoidDistribution");
        spec.body = SchoolStamp;
        spec.key = s.key;
        // D is the alias of the section's own table; the HFFlag subquery below relies on it too.
        spec.orderBy = QStringLiteral("D.BillNo, D.AdjNo, D.RecNum");
        spec.emptyText = voids ? blanks(58) + QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***")
                               : blanks(68) + QStringLiteral("***  NO RECEIPTS FOUND  ***");
        spec.voids = voids;
        // A row whose bill is missing is still listed, as not homestead.
        spec.joinedColumns =
            QStringLiteral(", (Select M.HFFlag from LKMaster M where M.Control = D.Control limit 1) as HFFlag");
        // The flag is fetched by a subquery limited to one row, so a receipt is neither dropped
        // nor repeated by the number of bills under its Control.
        spec.joinedBills = QStringLiteral("LKMaster");
        SectionSteps steps;
        steps.header = [&] { header(voids ? SchoolPage::Voids : SchoolPage::Receipts); };
        steps.progress = [&](const Recordset& row) {
            // An empty std::function would throw when called, so callers may leave progress out.
            if (progress)
                progress(row, voids);
        };
        steps.line = [&](const Recordset& row) {
            printFixedLine(pages, schoolDetailLine(schoolRow(row), pages.isPreview()));
        };
        // Changes the t that sectionTotals prints, so the section line covers the rows accumulated
        // up to then.
        steps.accumulate = [&](const Recordset& row) { t.AccumulateDistributionTotals(schoolRow(row)); };
        steps.sectionTotals = [&] { printFixedLines(pages, schoolSectionTotalsLines(t)); };
        steps.emptyText = [&](const QString& text) { printFixedLines(c, {text}); };
        walkSection(db, pages, spec, false, steps);
        // Comes after walkSection has printed the section totals. Without it the voids' totals
        // would include the receipts.
        t.ResetSectionTotals();
    }
    // The grand totals start on a page of their own.
    header(SchoolPage::GrandTotals);
    printFixedLines(pages, schoolGrandTotalsLines(t));
    // The left block, separator and right block stay together: on the next page when they would pass the bottom.
    const SchoolSummary summary = schoolSummary(t, s);
    // Needs 47 lines, or 51 with the special tax. When they do not fit, the new page repeats the
    // grand totals header but not the grand totals line.
    if (!pages.fits((summary.ruleRow + 1) * c.textHeight()))
        header(SchoolPage::GrandTotals);
    printSchoolSummary(pages, summary);
    // May be null. The copy is made last, so an exception leaves the caller's object as it was;
    // its section fields are already cleared, while the grand and breakdown totals are complete.
    if (totalsOut)
        *totalsOut = t;
}
