/*
 * Turns per capita distribution rows into printed report copies for a municipal, county or school
 * body. A copy starts in printPerCapitaCopy, which walks the receipts and then the voids, turns
 * each row into a PerCapitaRow, prints it and adds it to one PerCapitaTotals. That object feeds
 * the section totals, the grand totals and the summary block. The bodies differ only in the line
 * builders passed in through PerCapitaReportLines; these keep no state and return lines laid out
 * by column. Header, detail and totals builders of one body share column positions, so a column
 * has to be moved in all of them together.
 */
#include "distribution/PerCapitaReport.h"

#include "common/Format.h"
#include "common/Rounding.h"
#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "db/DatabaseConnection.h"

namespace {

// The rule spans the full width of a line: in the municipal and county titles the four-place page
// number starts in column 146 and so ends in column 149.
QString rule149()
{
    return QString(149, QLatin1Char('-'));
}

Currency money(const Recordset& rs, const QString& column)
{
    return amountIn(rs, column);
}

// Ward then district, the municipality and the distribution's number and period.
QString districtLine(const PerCapitaReportState& s)
{
    // The name is cut to 30 characters and then padded to 30, so the distribution text after it
    // starts in the same place whatever the name. A 12-character name gets 18 blanks before the 18
    // fixed ones.
    return s.inst.rows.ward + s.inst.rows.district + QLatin1Char(' ')
           + s.municipalityName.left(30).leftJustified(30, QLatin1Char(' ')) + blanks(18)
           + QStringLiteral("Distribution #") + s.disbNum + QStringLiteral(" from ") + s.period.from
           + QStringLiteral(" To ") + s.period.to;
}

// The bill number with its adjustment number, when there is one.
QString billText(const PerCapitaRow& r)
{
    // Zero or a negative number means no adjustment, and the bill number then stands alone,
    // without a dash.
    if (r.AdjNo <= 0)
        return r.BillNo;
    return r.BillNo + QLatin1Char('-') + FormatRightAligned(qint64(r.AdjNo), QStringLiteral("00"));
}

} // namespace

// Builds the column names from the body letter, so one reader serves the three bodies. With "C"
// the face amount comes from CPerCapita, the discount from DCPerCapita, the penalty from
// PCPerCapita and the flag from CPayFlag; the D or P goes before the body letter. Bill, control,
// receipt and name have no body letter and are the same for every body.
PerCapitaRow perCapitaRow(const Recordset& rs, const QString& body)
{
    PerCapitaRow r;
    r.BillNo = rs.text(QStringLiteral("BillNo"));
    // The column is read as a number and rounded to a whole one before the cast, because int()
    // alone would cut a fraction off.
    r.AdjNo = int(RoundHalfEven(rs.number(QStringLiteral("AdjNo")), 0));
    r.Control = rs.text(QStringLiteral("Control"));
    r.RecNum = rs.text(QStringLiteral("Recnum"));
    r.Name = rs.text(QStringLiteral("Name"));
    r.PerCapita = money(rs, body + QStringLiteral("PerCapita"));
    r.DPerCapita = money(rs, QStringLiteral("D") + body + QStringLiteral("PerCapita"));
    r.PPerCapita = money(rs, QStringLiteral("P") + body + QStringLiteral("PerCapita"));
    r.Occupation = money(rs, body + QStringLiteral("Occupation"));
    r.DOccupation = money(rs, QStringLiteral("D") + body + QStringLiteral("Occupation"));
    r.POccupation = money(rs, QStringLiteral("P") + body + QStringLiteral("Occupation"));
    r.PayFlag = rs.text(body + QStringLiteral("PayFlag"));
    return r;
}

// Clears only the section figures. printPerCapitaCopy calls it before the first section and after
// each one, while the grand figures run on.
void PerCapitaTotals::ResetSectionTotals()
{
    SectionTransactionCount = 0;
    SectionPerCapitaFace = SectionPerCapitaDiscount = SectionPerCapitaPenalty = Currency();
    SectionOccupationFace = SectionOccupationDiscount = SectionOccupationPenalty = Currency();
}

// Clears the pay type figures along with the grand ones: they too cover receipts and voids
// together and are printed once, in the summary.
void PerCapitaTotals::ResetGrandTotals()
{
    GrandTransactionCount = 0;
    GrandPerCapitaFace = GrandPerCapitaDiscount = GrandPerCapitaPenalty = Currency();
    GrandOccupationFace = GrandOccupationDiscount = GrandOccupationPenalty = Currency();
    FaceOnlyCount = DiscountOnlyCount = PenaltyOnlyCount = 0;
    FaceOnlyPerCapita = FaceOnlyOccupation = DiscountOnlyPerCapita = DiscountOnlyOccupation = Currency();
    PenaltyOnlyPerCapita = PenaltyOnlyOccupation = Currency();
}

// Adds one row to the section and grand figures alike, then to at most one pay type. Amounts are
// added with the sign they carry: three receipts of 10.00 and one void of -10.00 give a grand
// count of 4 and a grand face of 20.00.
void PerCapitaTotals::AccumulateDistributionTotals(const PerCapitaRow& r)
{
    ++SectionTransactionCount;
    SectionPerCapitaFace += r.PerCapita, SectionPerCapitaDiscount += r.DPerCapita, SectionPerCapitaPenalty += r.PPerCapita;
    SectionOccupationFace += r.Occupation, SectionOccupationDiscount += r.DOccupation;
    SectionOccupationPenalty += r.POccupation;
    ++GrandTransactionCount;
    GrandPerCapitaFace += r.PerCapita, GrandPerCapitaDiscount += r.DPerCapita, GrandPerCapitaPenalty += r.PPerCapita;
    GrandOccupationFace += r.Occupation, GrandOccupationDiscount += r.DOccupation, GrandOccupationPenalty += r.POccupation;
    // Exact, case-sensitive letters; any other flag counts in no pay type.
    if (ColumnCheck::isCode(r.PayFlag, QLatin1StringView("F")))
        ++FaceOnlyCount, FaceOnlyPerCapita += r.PerCapita, FaceOnlyOccupation += r.Occupation;
    // The commas keep the count and both sums in one statement under the if. With semicolons and
    // no braces the sums would be added for every row. The pay type sums take face amounts only,
    // for discount and penalty rows too.
    if (ColumnCheck::isCode(r.PayFlag, QLatin1StringView("D")))
        ++DiscountOnlyCount, DiscountOnlyPerCapita += r.PerCapita, DiscountOnlyOccupation += r.Occupation;
    if (ColumnCheck::isCode(r.PayFlag, QLatin1StringView("P")))
        ++PenaltyOnlyCount, PenaltyOnlyPerCapita += r.PerCapita, PenaltyOnlyOccupation += r.Occupation;
}

// Repacks the named totals for summaryBlockLines. The position in each array is the tax: 0 is per
// capita and 1 is occupation, and the same numbers are used in shownTaxes and rowStarts of the
// summary layouts.
DistributionTotals<2> PerCapitaTotals::bodyTotals() const
{
    DistributionTotals<2> t;
    t.grandCount = GrandTransactionCount;
    // The order inside the braces is face, discount, penalty for both taxes; the values are
    // matched by position, so a swap would compile and print wrong figures.
    t.grand[0] = {GrandPerCapitaFace, GrandPerCapitaDiscount, GrandPerCapitaPenalty};
    t.grand[1] = {GrandOccupationFace, GrandOccupationDiscount, GrandOccupationPenalty};
    t.faceOnly = {FaceOnlyCount, {FaceOnlyPerCapita, FaceOnlyOccupation}};
    t.discountOnly = {DiscountOnlyCount, {DiscountOnlyPerCapita, DiscountOnlyOccupation}};
    t.penaltyOnly = {PenaltyOnlyCount, {PenaltyOnlyPerCapita, PenaltyOnlyOccupation}};
    return t;
}

// Keeps the kind word in two paddings: right-aligned for the headings above the amount columns,
// left-aligned to follow the dash in the title. A four-letter word gets four blanks in front in
// the one and four behind in the other. The justify calls pad but do not shorten a longer word.
void setMunicipalityKind(PerCapitaReportState& s, const QString& btFlag)
{
    const QString kind = municipalityKindOf(btFlag);
    s.MunicipalityKindHeading = kind.rightJustified(8, QLatin1Char(' '));
    s.MunicipalityKindTitle = kind.leftJustified(8, QLatin1Char(' '));
}

// Builds the seven header lines: title, district line, rule, two heading lines, rule and a blank
// line. The kind word stands over both the occupation and the per capita column.
QStringList pcTwpHeaderLines(const PerCapitaReportState& s, PerCapitaPage page, int pageNumber)
{
    // One row for each kind of page, in the order of PerCapitaPage, since the enum value is the
    // index. Each kind column is rest plus the length of the text: the receipts text has 33
    // characters, so 63 + 33 = 96. Changing a text means working out its kind column again.
    const struct { int levykeep; int rest; const char* text; int kind; } titles[] = {
        {49, 63, "Per Capita Distribution Report - ", 96},
        {46, 60, "Per Capita Voided Distribution Report - ", 100},
        {43, 57, "Per Capita Distribution Report Grand Totals - ", 103},
    };
    const auto& t = titles[int(page)];
    const QString title = FixedLine()
                              .at(1, QStringLiteral("Date: "))
                              .at(7, ShowDate(s.today))
                              .at(t.levykeep, QStringLiteral("Levykeep"))
                              .at(t.rest, QLatin1String(t.text))
                              .field(t.kind, 8, s.MunicipalityKindTitle)
                              .at(140, QStringLiteral("Page: "))
                              .count(146, pageNumber, QStringLiteral("###0"));
    const QString district = districtLine(s);
    const QString one = FixedLine()
                            .at(1, QStringLiteral("Bill"))
                            .at(14, QStringLiteral("Control"))
                            .at(40, QStringLiteral("Receipt"))
                            .field(90, 8, s.MunicipalityKindHeading)
                            .field(103, 8, s.MunicipalityKindHeading)
                            .at(119, QStringLiteral("Disc/"))
                            .at(145, QStringLiteral("Total"));
    const QString two = FixedLine()
                            .at(1, QStringLiteral("Number"))
                            .at(14, QStringLiteral("Number"))
                            .at(41, QStringLiteral("Number"))
                            .at(66, QStringLiteral("Name"))
                            .at(88, QStringLiteral("Occupation"))
                            .at(101, QStringLiteral("Per Capita"))
                            .at(121, QStringLiteral("Pen"))
                            .at(146, QStringLiteral("Due"));
    return {title, district, rule149(), one, two, rule149(), QString()};
}

// Lays out one row under the municipal headings. Discounts and penalties of both taxes share one
// column, and the total due is both faces plus that column.
FixedLine pcTwpDetailLine(const PerCapitaRow& r)
{
    const QString bill = billText(r);
    // Everything is added, so a discount lowers the total only when its amount is negative. With
    // occupation 5.00, per capita 10.00 and discounts of -0.10 and -0.20, this is -0.30 and the
    // total due is 14.70.
    const Currency dp = r.DPerCapita + r.PPerCapita + r.DOccupation + r.POccupation;
    // Occupation before per capita on this report.
    return FixedLine()
        .field(1, 11, bill)
        .at(14, r.Control)
        .at(38, r.RecNum)
        .field(53, 30, r.Name)
        .amount(86, r.Occupation, AmountMask)
        .amount(99, r.PerCapita, AmountMask)
        .amount(112, dp, AmountMask)
        .amount(138, r.PerCapita + r.Occupation + dp, AmountMask);
}

// Sums up a section in the same amount columns as pcTwpDetailLine, so each figure stands under the
// rows it adds up. It reads the section figures and has to run before they are reset.
QVector<FixedLine> pcTwpSectionTotalsLines(const PerCapitaTotals& t)
{
    const Currency dp =
        t.SectionPerCapitaDiscount + t.SectionPerCapitaPenalty + t.SectionOccupationDiscount + t.SectionOccupationPenalty;
    const FixedLine line = FixedLine()
                             .at(16, QStringLiteral("***  Totals  ***"))
                             .at(38, QStringLiteral("Number Of Transactions"))
                             .count(65, t.SectionTransactionCount, CountMask)
                             .amount(86, t.SectionOccupationFace, AmountMask)
                             .amount(99, t.SectionPerCapitaFace, AmountMask)
                             .amount(112, dp, AmountMask)
                             .amount(138, t.SectionPerCapitaFace + t.SectionOccupationFace + dp, AmountMask);
    // The totals line stands between two rules with a blank line on each side; the county and
    // school sections use the same six-line frame.
    return {FixedLine(), FixedLine(rule149()), FixedLine(), line, FixedLine(), FixedLine(rule149())};
}

// Gives the grand totals line in its frame, three blank lines and then the shared summary block,
// as one list. The caller needs the whole list at once to measure whether it fits on the page.
QVector<FixedLine> pcTwpGrandTotalsAndSummaryLines(const PerCapitaTotals& t, const PerCapitaReportState& s)
{
    const Currency dp = t.GrandPerCapitaDiscount + t.GrandPerCapitaPenalty + t.GrandOccupationDiscount
                        + t.GrandOccupationPenalty;
    const Currency totalDue = t.GrandPerCapitaFace + t.GrandOccupationFace + dp;
    const FixedLine grand = FixedLine()
                              .at(9, QStringLiteral("***  Grand  Totals  ***"))
                              .at(38, QStringLiteral("Number Of Transactions"))
                              .count(65, t.GrandTransactionCount, CountMask)
                              .amount(86, t.GrandOccupationFace, AmountMask)
                              .amount(99, t.GrandPerCapitaFace, AmountMask)
                              .amount(112, dp, AmountMask)
                              .amount(138, totalDue, AmountMask);
    QVector<FixedLine> l{FixedLine(), FixedLine(rule149()), FixedLine(), grand, FixedLine(), FixedLine(rule149()),
                         FixedLine(), FixedLine(), FixedLine()};
    SummaryLayout layout;
    layout.heading = false;
    // These are positions in the arrays filled by bodyTotals, per capita first. The summary
    // therefore lists per capita before occupation, the reverse of the column order on the detail
    // lines.
    layout.shownTaxes = {0, 1};
    // Both row starts are 18 characters long. The total start below comes to the same width, 17
    // right-aligned plus one blank: "Total Boro:" has 11 characters, so it gets 6 blanks in front
    // and 1 behind.
    layout.rowStarts = {QStringLiteral("       PerCapita: "), QStringLiteral("      Occupation: ")};
    // TotalLabel: "Total", the kind word trimmed and ":" right-aligned in 17.
    layout.summaryTotalStart =
        (QStringLiteral("Total ") + s.MunicipalityKindHeading.trimmed() + QLatin1Char(':')).rightJustified(17, QLatin1Char(' '))
        + QLatin1Char(' ');
    l << summaryBlockLines(t.bodyTotals(), false, layout);
    return l;
}

// Prints one copy: the receipts section, the voids section, then the grand totals and summary. The
// totals are local, so every copy adds up its rows afresh and a second copy cannot double the
// figures. The progress callback may be empty.
void printPerCapitaCopy(DatabaseConnection& db, ReportPages& pages, const PerCapitaReportState& s,
                        const PerCapitaReportLines& lines,
                        const std::function<void(const Recordset&, bool voids)>& progress)
{
    Canvas& c = pages.canvas();
    const QString body = QLatin1String(lines.body.cts);
    PerCapitaTotals t;
    t.ResetSectionTotals();
    t.ResetGrandTotals();
    // Starts the page before asking for its number, so the title carries the number of the new
    // page and not that of the one just finished.
    const auto header = [&](PerCapitaPage page) {
        pages.startPage();
        printFixedLines(c, lines.header(s, page, pages.pageNumber()));
    };
    // Receipts come first and voids second. The same body of code serves both, with the flag
    // choosing the tables, the page title and the text for an empty section.
    for (const bool voids : {false, true}) {
        SectionSpec spec;
        spec.rowsTable = QLatin1String(voids ? PerCapitaDistribution.voids : PerCapitaDistribution.receipts);
        // The other table of the pair: the voids while receipts are walked, and the receipts while
        // voids are walked.
        spec.counterpartTable = QLatin1String(voids ? PerCapitaDistribution.receipts : PerCapitaDistribution.voids);
        spec.body = lines.body;
        spec.key = s.key;
        // Equal names are ordered by bill, then adjustment, then receipt, which keeps the
        // adjustments of one bill together under a name and gives repeated copies the same order.
        spec.orderBy = QStringLiteral("D.Name, D.BillNo, D.AdjNo, D.Recnum");
        spec.emptyText = voids ? blanks(58) + QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***")
                               : blanks(68) + QStringLiteral("***  NO RECEIPTS FOUND  ***");
        spec.voids = voids;
        // The steps hold references to the loop's flag and to the body letter and totals of this
        // copy. They are good only during the walkSection call of this pass and must not be kept
        // beyond it.
        SectionSteps steps;
        steps.header = [&] { header(voids ? PerCapitaPage::Voids : PerCapitaPage::Receipts); };
        // Calling an empty std::function throws, so the test lets a caller leave the progress
        // display out.
        steps.progress = [&](const Recordset& row) {
            if (progress)
                progress(row, voids);
        };
        steps.line = [&](const Recordset& row) { printFixedLine(pages, lines.detail(perCapitaRow(row, body))); };
        // Reads the row into a PerCapitaRow again instead of sharing the one made for printing, so
        // neither step depends on the other having run first.
        steps.accumulate = [&](const Recordset& row) { t.AccumulateDistributionTotals(perCapitaRow(row, body)); };
        steps.sectionTotals = [&] { printFixedLines(pages, lines.sectionTotals(t)); };
        steps.emptyText = [&](const QString& text) { printFixedLines(c, {text}); };
        walkSection(db, pages, spec, false, steps);
        // Has to follow walkSection, whose section totals step reads these figures. Without the
        // reset the voids section would include the receipts: after 3 receipts, a single void
        // would show as 4 transactions.
        t.ResetSectionTotals();
    }
    header(PerCapitaPage::GrandTotals);
    // Built before the page test, because the height needed is the number of lines times the text
    // height.
    const QVector<FixedLine> summary = lines.grandTotalsAndSummary(t, s);
    // Kept on one sheet: the block goes under a new grand totals header when it would pass the bottom.
    if (!pages.fits(summary.size() * c.textHeight()))
        header(PerCapitaPage::GrandTotals);
    printFixedLines(pages, summary);
}


// ---- County

QStringList pcCountyHeaderLines(const PerCapitaReportState& s, PerCapitaPage page, int pageNumber)
{
    const struct { int levykeep; int rest; const char* text; } titles[] = {
        {49, 63, "Per Capita Distribution Report - County"},
        {46, 60, "Per Capita Voided Distribution Report - County"},
        {43, 57, "Per Capita Distribution Report Grand Totals - County"},
    };
    const auto& t = titles[int(page)];
    const QString title = FixedLine()
                              .at(1, QStringLiteral("Date: "))
                              .at(7, ShowDate(s.today))
                              .at(t.levykeep, QStringLiteral("Levykeep"))
                              .at(t.rest, QLatin1String(t.text))
                              .at(140, QStringLiteral("Page: "))
                              .count(146, pageNumber, QStringLiteral("###0"));
    const QString district = districtLine(s);
    const QString one = FixedLine()
                            .at(1, QStringLiteral("Bill"))
                            .at(14, QStringLiteral("Control"))
                            .at(40, QStringLiteral("Receipt"))
                            .at(92, QStringLiteral("County"))
                            .at(106, QStringLiteral("Disc/"))
                            .at(145, QStringLiteral("Total"));
    const QString two = FixedLine()
                            .at(1, QStringLiteral("Number"))
                            .at(14, QStringLiteral("Number"))
                            .at(41, QStringLiteral("Number"))
                            .at(66, QStringLiteral("Name"))
                            .at(93, QStringLiteral("Face"))
                            .at(107, QStringLiteral("Pen"))
                            .at(146, QStringLiteral("Due"));
    return {title, district, rule149(), one, two, rule149(), QString()};
}

// A row of the county report. The total can differ from the sum of the amounts shown: with per
// capita 5.00, a discount of -0.10 and occupation 10.00 the line shows 5.00 and -0.10 but a total
// due of 14.90.
FixedLine pcCountyDetailLine(const PerCapitaRow& r)
{
    const QString bill = billText(r);
    // Only per capita has columns; the total due takes the occupation amounts too.
    const Currency total = r.PerCapita + r.DPerCapita + r.PPerCapita + r.Occupation + r.DOccupation + r.POccupation;
    return FixedLine()
        .field(1, 11, bill)
        .at(14, r.Control)
        .at(38, r.RecNum)
        .field(53, 30, r.Name)
        .amount(86, r.PerCapita, AmountMask)
        .amount(99, r.DPerCapita + r.PPerCapita, AmountMask)
        .amount(138, total, AmountMask);
}

// Follows pcCountyDetailLine column by column, with occupation again counted in the total alone,
// so the total column adds up down the page.
QVector<FixedLine> pcCountySectionTotalsLines(const PerCapitaTotals& t)
{
    const Currency total = t.SectionPerCapitaFace + t.SectionPerCapitaDiscount + t.SectionPerCapitaPenalty
                           + t.SectionOccupationFace + t.SectionOccupationDiscount + t.SectionOccupationPenalty;
    const FixedLine line = FixedLine()
                             .at(16, QStringLiteral("***  Totals  ***"))
                             .at(38, QStringLiteral("Number Of Transactions"))
                             .count(65, t.SectionTransactionCount, CountMask)
                             .amount(86, t.SectionPerCapitaFace, AmountMask)
                             .amount(99, t.SectionPerCapitaDiscount + t.SectionPerCapitaPenalty, AmountMask)
                             .amount(138, total, AmountMask);
    return {FixedLine(), FixedLine(rule149()), FixedLine(), line, FixedLine(), FixedLine(rule149())};
}

// Takes the state without using it, because the function has to match the grandTotalsAndSummary
// pointer in PerCapitaReportLines.
QVector<FixedLine> pcCountyGrandTotalsAndSummaryLines(const PerCapitaTotals& t, const PerCapitaReportState&)
{
    const Currency total = t.GrandPerCapitaFace + t.GrandPerCapitaDiscount + t.GrandPerCapitaPenalty
                           + t.GrandOccupationFace + t.GrandOccupationDiscount + t.GrandOccupationPenalty;
    const FixedLine grand = FixedLine()
                              .at(9, QStringLiteral("***  Grand  Totals  ***"))
                              .at(38, QStringLiteral("Number Of Transactions"))
                              .count(65, t.GrandTransactionCount, CountMask)
                              .amount(86, t.GrandPerCapitaFace, AmountMask)
                              .amount(99, t.GrandPerCapitaDiscount + t.GrandPerCapitaPenalty, AmountMask)
                              .amount(138, total, AmountMask);
    QVector<FixedLine> l{FixedLine(), FixedLine(rule149()), FixedLine(), grand, FixedLine(), FixedLine(rule149()),
                         FixedLine(), FixedLine(), FixedLine()};
    // Per capita rows only; every Total line still takes occupation.
    SummaryLayout layout;
    layout.heading = false;
    // Only tax 0, per capita, gets rows. bodyTotals still hands over both taxes, which is how
    // occupation reaches the totals.
    layout.shownTaxes = {0};
    layout.rowStarts = {QStringLiteral("       PerCapita: "), QString()};
    // Padded by hand to the same 18 characters as the per capita row start, so the figures of both
    // rows line up.
    layout.summaryTotalStart = QStringLiteral("    Total County: ");
    l << summaryBlockLines(t.bodyTotals(), false, layout);
    return l;
}


// ---- School

QStringList pcSchoolHeaderLines(const PerCapitaReportState& s, PerCapitaPage page, int pageNumber)
{
    // The receipts and grand totals titles end one column short of the voids title.
    const struct { int levykeep; int rest; const char* text; int pageAt; } titles[] = {
        {49, 63, "Per Capita Distribution Report - School", 139},
        {46, 60, "Per Capita Voided Distribution Report - School", 140},
        {43, 57, "Per Capita Distribution Report Grand Totals - School", 139},
    };
    const auto& t = titles[int(page)];
    const QString title = FixedLine()
                              .at(1, QStringLiteral("Date: "))
                              .at(7, ShowDate(s.today))
                              .at(t.levykeep, QStringLiteral("Levykeep"))
                              .at(t.rest, QLatin1String(t.text))
                              .at(t.pageAt, QStringLiteral("Page: "))
                              .count(t.pageAt + 6, pageNumber, QStringLiteral("###0"));
    const QString district = districtLine(s);
    // The two heading lines are typed out with their blanks instead of being placed by column.
    // Moving an amount in schoolAmounts means respacing both by hand.
    return {title,
            district,
            rule149(),
            QStringLiteral("Bill         Control                   Receipt                                          "
                           "Per Capita       Disc/     Occupation      Disc/        Total"),
            QStringLiteral("Number       Number                     Number                   Name                       "
                           "Face          Pen         Face          Pen          Due"),
            rule149(),
            QString()};
}

namespace {

// Writes the five amount columns shared by the detail, section and grand lines of the school
// report, 13 columns apart. The total is worked out here from the four amounts passed in, so it
// always agrees with the columns beside it. It changes the caller's line and returns that same
// line.
FixedLine& schoolAmounts(FixedLine& line, Currency perCapita, Currency perCapitaDiffs, Currency occupation,
                         Currency occupationDiffs)
{
    return line.amount(86, perCapita, AmountMask)
        .amount(99, perCapitaDiffs, AmountMask)
        .amount(112, occupation, AmountMask)
        .amount(125, occupationDiffs, AmountMask)
        .amount(138, perCapita + perCapitaDiffs + occupation + occupationDiffs, AmountMask);
}

} // namespace

FixedLine pcSchoolDetailLine(const PerCapitaRow& r)
{
    const QString bill = billText(r);
    FixedLine line;
    line.field(1, 11, bill).at(14, r.Control).at(38, r.RecNum).field(53, 30, r.Name);
    // schoolAmounts returns a reference to the local line, but this function returns by value, so
    // the caller receives a copy that outlives it.
    return schoolAmounts(line, r.PerCapita, r.DPerCapita + r.PPerCapita, r.Occupation, r.DOccupation + r.POccupation);
}

// The section figures go through schoolAmounts like a detail row, with discount and penalty added
// together for each tax beforehand.
QVector<FixedLine> pcSchoolSectionTotalsLines(const PerCapitaTotals& t)
{
    FixedLine line;
    line.at(16, QStringLiteral("***  Totals  ***"))
        .at(38, QStringLiteral("Number Of Transactions"))
        .count(65, t.SectionTransactionCount, CountMask);
    // The returned reference can be ignored, since the amounts are written into line itself.
    schoolAmounts(line, t.SectionPerCapitaFace, t.SectionPerCapitaDiscount + t.SectionPerCapitaPenalty,
                  t.SectionOccupationFace, t.SectionOccupationDiscount + t.SectionOccupationPenalty);
    return {FixedLine(), FixedLine(rule149()), FixedLine(), line, FixedLine(), FixedLine(rule149())};
}

// The state is unused here too and is taken for the shared pointer type. The grand line uses the
// columns of the detail lines, and the summary shows rows for both taxes.
QVector<FixedLine> pcSchoolGrandTotalsAndSummaryLines(const PerCapitaTotals& t, const PerCapitaReportState&)
{
    FixedLine grand;
    grand.at(9, QStringLiteral("***  Grand  Totals  ***"))
        .at(38, QStringLiteral("Number Of Transactions"))
        .count(65, t.GrandTransactionCount, CountMask);
    schoolAmounts(grand, t.GrandPerCapitaFace, t.GrandPerCapitaDiscount + t.GrandPerCapitaPenalty,
                  t.GrandOccupationFace, t.GrandOccupationDiscount + t.GrandOccupationPenalty);
    QVector<FixedLine> l{FixedLine(), FixedLine(rule149()), FixedLine(), grand, FixedLine(), FixedLine(rule149()),
                         FixedLine(), FixedLine(), FixedLine()};
    SummaryLayout layout;
    layout.heading = false;
    layout.shownTaxes = {0, 1};
    layout.rowStarts = {QStringLiteral("       PerCapita: "), QStringLiteral("      Occupation: ")};
    layout.summaryTotalStart = QStringLiteral("    Total School: ");
    l << summaryBlockLines(t.bodyTotals(), false, layout);
    return l;
}

