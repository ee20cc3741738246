/*
 * Checks the per capita distribution report for the county and the school at two levels. The plain
 * tests build a state, rows and totals by hand and compare the printed lines character by
 * character, so column positions are part of what is fixed here. The PerCapitaBodyReport tests put
 * rows in the fixture's database, queue the answer to the copies prompt, click Print on the form
 * and read back what the recording printer drew. The county layout shows per capita columns only
 * and folds occupation into the total due, while the school layout prints both taxes.
 */
#include "FixedLines.h"
#include "ReportFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "distribution/PerCapitaReport.h"
#include "distribution/frmPCPrintDistributionCounty.h"
#include "distribution/frmPCPrintDistributionSchool.h"

#include <QCoreApplication>

namespace {

// Ward and district are joined in front of the name, so "0" and "39" head the report as "039
// BROOKFIELD". The fixed date keeps the expected headers independent of the day of the run.
PerCapitaReportState state()
{
    PerCapitaReportState s;
    s.inst.rows.district = "39";
    s.inst.rows.ward = "0";
    s.today = QDate(2014, 10, 1);
    s.disbNum = "03";
    s.period = {"08/31/2014", "09/30/2014"};
    s.municipalityName = "BROOKFIELD";
    return s;
}

QString sp(int n)
{
    return QString(n, ' ');
}

// A receipt paid at discount with occupation, a face receipt and the void of a penalty receipt.
PerCapitaRow discountRow()
{
    PerCapitaRow r;
    r.BillNo = "  207";
    r.AdjNo = 3;
    r.Control = "000207";
    r.RecNum = "201409150002";
    // Longer than the 30-character name column, so lines built from this row also show the cut to
    // "A PER CAPITA TAXPAYER WITH A V".
    r.Name = "A PER CAPITA TAXPAYER WITH A VERY LONG NAME";
    r.PerCapita = Currency::fromDouble(10);
    // Discounts are held as negative amounts, which makes the amount due a plain sum: 10.00 - .20
    // + 5.00 - .10 = 14.70.
    r.DPerCapita = Currency::fromDouble(-0.2);
    r.Occupation = Currency::fromDouble(5);
    r.DOccupation = Currency::fromDouble(-0.1);
    r.PayFlag = "D";
    return r;
}

// Adds one line for each of the pay flags D, F and P. Per capita comes to 10 + 10 - 10 = 10.00,
// discount and penalty together to -.20 - 1.00 = -1.20, and the due to 14.70 + 15.00 - 11.00 =
// 18.70.
PerCapitaTotals threeLines()
{
    PerCapitaRow face;
    face.PerCapita = Currency::fromDouble(10);
    face.Occupation = Currency::fromDouble(5);
    face.PayFlag = "F";
    PerCapitaRow penaltyVoid;
    // A void has its amounts negated but keeps the receipt's pay flag, so it lowers the money in
    // the penalty block and still counts as a transaction there.
    penaltyVoid.PerCapita = Currency::fromDouble(-10);
    penaltyVoid.PPerCapita = Currency::fromDouble(-1);
    penaltyVoid.PayFlag = "P";
    PerCapitaTotals t;
    // Both resets are needed for a full restart, since the section reset leaves the grand figures
    // alone.
    t.ResetSectionTotals();
    t.ResetGrandTotals();
    for (const PerCapitaRow& r : {discountRow(), face, penaltyVoid})
        t.AccumulateDistributionTotals(r);
    return t;
}

// The 85 characters left of the amounts: 8 + 5 for bill number and adjustment, 6 + 18 for control,
// 12 + 3 for receipt and 30 + 3 for name. The amounts are appended in the tests because the two
// layouts differ there.
const QString linePrefix = "  207-03" + sp(5) + "000207" + sp(18) + "201409150002" + sp(3)
                           + "A PER CAPITA TAXPAYER WITH A V" + sp(3);

} // namespace

TEST(PerCapitaCountyLines, HeaderDetailTotalsAndSummary)
{
    const PerCapitaReportState s = state();
    const QStringList h = pcCountyHeaderLines(s, PerCapitaPage::Receipts, 1);
    ASSERT_EQ(h.size(), 7);
    // The title moves left as it grows: it starts at column 48 here, 45 for voids and 42 for grand
    // totals. The gap before the page number fills the rest: 48 + 8 + 6 + 39 + 38 + 10 = 149.
    EXPECT_EQ(h[0], "Date: 10/01/2014" + sp(32) + "Levykeep" + sp(6) + "Per Capita Distribution Report - County" + sp(38)
                        + "Page:    1");
    EXPECT_EQ(h[1], "039 BROOKFIELD" + sp(20 + 18) + "Distribution #03 from 08/31/2014 To 09/30/2014");
    EXPECT_EQ(h[2], QString(149, '-'));
    EXPECT_EQ(h[3], "Bill" + sp(9) + "Control" + sp(19) + "Receipt" + sp(45) + "County" + sp(8) + "Disc/" + sp(34)
                        + "Total");
    EXPECT_EQ(h[4], "Number" + sp(7) + "Number" + sp(21) + "Number" + sp(19) + "Name" + sp(23) + "Face" + sp(10)
                        + "Pen" + sp(36) + "Due");
    const QString voids = pcCountyHeaderLines(s, PerCapitaPage::Voids, 2)[0];
    EXPECT_EQ(voids.mid(45, 8 + 6 + 46), "Levykeep" + sp(6) + "Per Capita Voided Distribution Report - County");
    EXPECT_EQ(voids.right(10), "Page:    2");
    const QString grand = pcCountyHeaderLines(s, PerCapitaPage::GrandTotals, 3)[0];
    EXPECT_EQ(grand.mid(42, 8 + 6 + 52), "Levykeep" + sp(6) + "Per Capita Distribution Report Grand Totals - County");
    EXPECT_EQ(grand.size(), 149);

    // Per capita columns only; the occupation amounts are inside the total due.
    EXPECT_EQ(pcCountyDetailLine(discountRow()).text(),
              linePrefix + "       10.00" + " " + "        -.20" + sp(27) + "       14.70");
    // The same row as a void without an adjustment. Zero drops the "-03" suffix but keeps its
    // width, so later columns don't move and the amounts still begin at column 85. With the signs
    // turned, the discount prints as .20 and the due as -14.70.
    PerCapitaRow v = discountRow();
    v.AdjNo = 0;
    v.PerCapita = -v.PerCapita, v.DPerCapita = -v.DPerCapita, v.Occupation = -v.Occupation;
    v.DOccupation = -v.DOccupation;
    EXPECT_EQ(pcCountyDetailLine(v).text().left(11), "  207      ");
    EXPECT_EQ(pcCountyDetailLine(v).text().mid(85), "      -10.00" + QString(" ") + "         .20" + sp(27) + "      -14.70");

    const PerCapitaTotals t = threeLines();
    const QStringList st = textsOf(pcCountySectionTotalsLines(t));
    ASSERT_EQ(st.size(), 6);
    EXPECT_EQ(st[3], sp(15) + "***  Totals  ***" + sp(6) + "Number Of Transactions" + sp(5) + "      3" + sp(14)
                         + "       10.00" + " " + "       -1.20" + sp(27) + "       18.70");

    const QStringList g = textsOf(pcCountyGrandTotalsAndSummaryLines(t, s));
    // Four lines fewer than the school's 56, because the four summary blocks have no Occupation
    // row here.
    ASSERT_EQ(g.size(), 52);
    // The longer label starts 7 characters further left (8 + 23 = 15 + 16 = 31), which keeps the
    // count and amounts in the columns of the section totals.
    EXPECT_EQ(g[3], sp(8) + "***  Grand  Totals  ***" + sp(6) + "Number Of Transactions" + sp(5) + "      3" + sp(14)
                        + "       10.00" + " " + "       -1.20" + sp(27) + "       18.70");
    EXPECT_EQ(g[9], "  Summary Totals:            3 Transactions");
    EXPECT_EQ(g[11], "                      Discount         Face      Penalty        Total");
    EXPECT_EQ(g[13], "       PerCapita:         -.20        10.00        -1.00         8.80");
    EXPECT_EQ(g[14], "                  ------------ ------------ ------------ ------------");
    // Occupation is in this row although no row above shows it: face is 10.00 + 10.00, discount is
    // -.20 - .10, and the due is 20.00 - .30 - 1.00 = 18.70.
    EXPECT_EQ(g[15], "    Total County:         -.30        20.00        -1.00        18.70");
    EXPECT_EQ(g[21], "       Face Only:            1 Transactions");
    EXPECT_EQ(g[25], "       PerCapita:        10.00");
    EXPECT_EQ(g[27], "      Total Face:        15.00");
    EXPECT_EQ(g[33], "   Discount Only:            1 Transactions");
    // The Discount figure is the grand difference, not the discount lines' own.
    EXPECT_EQ(g[37], "       PerCapita:        10.00         -.20         9.80");
    EXPECT_EQ(g[39], "  Total Discount:        15.00         -.30        14.70");
    EXPECT_EQ(g[45], "    Penalty Only:            1 Transactions");
    EXPECT_EQ(g[49], "       PerCapita:       -10.00        -1.00       -11.00");
    EXPECT_EQ(g[51], "   Total Penalty:       -10.00        -1.00       -11.00");
}

TEST(PerCapitaSchoolLines, HeaderDetailTotalsAndSummary)
{
    const PerCapitaReportState s = state();
    const QStringList h = pcSchoolHeaderLines(s, PerCapitaPage::Receipts, 1);
    ASSERT_EQ(h.size(), 7);
    EXPECT_EQ(h[0], "Date: 10/01/2014" + sp(32) + "Levykeep" + sp(6) + "Per Capita Distribution Report - School" + sp(37)
                        + "Page:    1");
    // School header widths are not uniform: 148 here and for grand totals, 149 for voids. Padding
    // the three to one common width would fail these comparisons.
    EXPECT_EQ(h[0].size(), 148);
    EXPECT_EQ(pcSchoolHeaderLines(s, PerCapitaPage::Voids, 2)[0],
              "Date: 10/01/2014" + sp(29) + "Levykeep" + sp(6) + "Per Capita Voided Distribution Report - School"
                  + sp(34) + "Page:    2");
    EXPECT_EQ(pcSchoolHeaderLines(s, PerCapitaPage::GrandTotals, 3)[0],
              "Date: 10/01/2014" + sp(26) + "Levykeep" + sp(6)
                  + "Per Capita Distribution Report Grand Totals - School" + sp(30) + "Page:    3");
    EXPECT_EQ(h[1], "039 BROOKFIELD" + sp(20 + 18) + "Distribution #03 from 08/31/2014 To 09/30/2014");
    EXPECT_EQ(h[3].size(), 149);
    EXPECT_EQ(h[3].mid(88, 10), "Per Capita");
    EXPECT_EQ(h[3].mid(115, 10), "Occupation");
    EXPECT_EQ(h[4].size(), 148);

    EXPECT_EQ(pcSchoolDetailLine(discountRow()).text(), linePrefix + "       10.00" + " " + "        -.20" + " "
                                                     + "        5.00" + " " + "        -.10" + " " + "       14.70");

    const PerCapitaTotals t = threeLines();
    EXPECT_EQ(pcSchoolSectionTotalsLines(t)[3].text(), sp(15) + "***  Totals  ***" + sp(6) + "Number Of Transactions" + sp(5)
                                                    + "      3" + sp(14) + "       10.00" + " " + "       -1.20" + " "
                                                    + "       10.00" + " " + "        -.10" + " " + "       18.70");
    const QStringList g = textsOf(pcSchoolGrandTotalsAndSummaryLines(t, s));
    ASSERT_EQ(g.size(), 56);
    EXPECT_EQ(g[3], sp(8) + "***  Grand  Totals  ***" + sp(6) + "Number Of Transactions" + sp(5) + "      3" + sp(14)
                        + "       10.00" + " " + "       -1.20" + " " + "       10.00" + " " + "        -.10" + " "
                        + "       18.70");
    EXPECT_EQ(g[13], "       PerCapita:         -.20        10.00        -1.00         8.80");
    // The penalty void has no occupation, so the face is 5.00 + 5.00 from the other two rows and
    // the due is 10.00 - .10 = 9.90.
    EXPECT_EQ(g[14], "      Occupation:         -.10        10.00          .00         9.90");
    EXPECT_EQ(g[16], "    Total School:         -.30        20.00        -1.00        18.70");
    EXPECT_EQ(g[26], "       PerCapita:        10.00");
    EXPECT_EQ(g[27], "      Occupation:         5.00");
    EXPECT_EQ(g[29], "      Total Face:        15.00");
    EXPECT_EQ(g[40], "      Occupation:         5.00         -.10         4.90");
    EXPECT_EQ(g[55], "   Total Penalty:       -10.00        -1.00       -11.00");
}

// Prints one seeded distribution through the form of either body. seed() takes the body's letter,
// "C" or "S", and has to run before Print is clicked. Once the same-day pair drops out, ZED's
// 15.00, ADAMS's 9.80 and the void of -15.00 remain: three transactions with 9.80 due.
class PerCapitaBodyReport : public DistributionReportTest
{
protected:
    // Distribution 1 of the body (key 201401): two receipts, a receipt voided in the same
    // distribution with its void, and the void of an earlier receipt.
    void seed(const QString& body)
    {
        insertDisbDate(1, QDate(2014, 4, 30), body, "PC");
        // ZED goes in before ADAMS, the reverse of the expected print order, so a report that kept
        // insertion order would fail the county test.
        insertPCRow("PCDistribution", body, "201401", "201404010002", "ZED ZOE", "F",
                    {{"PerCapita", 10.0}, {"Occupation", 5.0}});
        insertPCRow("PCDistribution", body, "201401", "201404010001", "ADAMS AL", "D",
                    {{"PerCapita", 10.0}, {"DPerCapita", -0.2}});
        // Receipt and void share both receipt number and distribution, which is what keeps the two
        // off the report and out of its counts.
        insertPCRow("PCDistribution", body, "201401", "201404010003", "SAME DAY", "F", {{"PerCapita", 10.0}});
        insertPCRow("PCVoidDistribution", body, "201401", "201404010003", "SAME DAY", "F", {{"PerCapita", -10.0}});
        insertPCRow("PCVoidDistribution", body, "201401", "201403310009", "EARLIER ED", "F",
                    {{"PerCapita", -10.0}, {"Occupation", -5.0}});
        // The same receipt in another body's distribution is not on this report.
        insertPCRow("PCDistribution", body == "C" ? "S" : "C", "201401", "201404010004", "OTHER BODY", "F",
                    {{"PerCapita", 10.0}});
    }
    QStringList printed() { return letterPrinter().printedTexts(); }
};

TEST_F(PerCapitaBodyReport, CountyCopiesInOneDocument)
{
    seed("C");
    auto& w = ShowWindow<frmPCPrintDistributionCounty>();
    EXPECT_EQ(w.windowTitle(), "Print County Distribution Report");
    EXPECT_EQ(w.txtPrintDisbNum->toolTip(), "Enter District");
    // Queued before the click, because the question about copies comes up while cmdPrint_Click()
    // runs.
    dialogs.type("2");
    EXPECT_TRUE(w.cmdPrint_Click()) << dialogs.texts().join(" | ").toStdString();
    ASSERT_EQ(letterPrinter().documents().size(), 1);
    EXPECT_EQ(letterPrinter().documents()[0].pages, 6);  // receipts, voids, grand totals; twice
    const QStringList all = printed();
    const QString adams = "  001" + sp(8) + "P001" + sp(20) + "201404010001" + sp(3) + "ADAMS AL" + sp(22) + sp(3)
                          + "       10.00" + " " + "        -.20" + sp(27) + "        9.80";
    const QString zed = "  002" + sp(8) + "P002" + sp(20) + "201404010002" + sp(3) + "ZED ZOE" + sp(23) + sp(3)
                        + "       10.00" + " " + "         .00" + sp(27) + "       15.00";
    EXPECT_EQ(all.count(adams), 2);
    EXPECT_EQ(all.count(zed), 2);
    EXPECT_LT(all.indexOf(adams), all.indexOf(zed));
    const QString joined = all.join("|");
    EXPECT_FALSE(joined.contains("SAME DAY"));
    EXPECT_FALSE(joined.contains("OTHER BODY"));
    EXPECT_TRUE(joined.contains("EARLIER ED"));
    // Receipts and the void net out: face, occupation included, is 15.00 + 10.00 - 15.00 = 10.00,
    // and the discount of .20 leaves 9.80.
    EXPECT_EQ(all.count("    Total County:         -.20        10.00          .00         9.80"), 2);
    EXPECT_EQ(all.count("  Summary Totals:            3 Transactions"), 2);
    // Pending events run first, so that a window whose closing is still queued is gone before the
    // registry is asked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmPCPrintDistributionCounty>());
}

TEST_F(PerCapitaBodyReport, SchoolPrintsBothTaxes)
{
    seed("S");
    auto& w = ShowWindow<frmPCPrintDistributionSchool>();
    EXPECT_EQ(w.windowTitle(), "Print School Distribution Report");
    dialogs.type("1");
    EXPECT_TRUE(w.cmdPrint_Click()) << dialogs.texts().join(" | ").toStdString();
    ASSERT_EQ(letterPrinter().documents().size(), 1);
    const QStringList all = printed();
    EXPECT_TRUE(all.contains("  002" + sp(8) + "P002" + sp(20) + "201404010002" + sp(3) + "ZED ZOE" + sp(23) + sp(3)
                             + "       10.00" + " " + "         .00" + " " + "        5.00" + " " + "         .00" + " "
                             + "       15.00"));
    EXPECT_TRUE(all.contains("  009" + sp(8) + "P009" + sp(20) + "201403310009" + sp(3) + "EARLIER ED" + sp(20) + sp(3)
                             + "      -10.00" + " " + "         .00" + " " + "       -5.00" + " " + "         .00" + " "
                             + "      -15.00"));
    const QString joined = all.join("|");
    EXPECT_FALSE(joined.contains("SAME DAY"));
    EXPECT_FALSE(joined.contains("OTHER BODY"));
    EXPECT_TRUE(all.contains("    Total School:         -.20        10.00          .00         9.80"));
    // ZED's receipt and the void of the earlier one both carry flag F. The void raises the count
    // even though the two cancel in money.
    EXPECT_TRUE(all.contains("       Face Only:            2 Transactions"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmPCPrintDistributionSchool>());
}

// A year's per capita school distribution at a district's size, worked out by hand: per capita at
// discount (11,975,852.75 and -239,517.06), occupation at face (80,000,000.00) and per capita at
// penalty (7,066,079.02 and 1,197,585.28): 19,041,931.77 of per capita face, 99,041,931.77 of face,
// 99,999,999.99 due. A figure wider than its column prints whole on its own in it, set smaller.
TEST_F(PerCapitaBodyReport, AYearsSchoolFiguresPrintWholeInTheirColumns)
{
    insertDisbDate(1, QDate(2014, 12, 31), "S", "PC");
    insertPCRow("PCDistribution", "S", "201401", "201403010001", "ADAMS AL", "D",
                {{"PerCapita", 11975852.75}, {"DPerCapita", -239517.06}});
    insertPCRow("PCDistribution", "S", "201401", "201404010002", "ZED ZOE", "F", {{"Occupation", 80000000.0}});
    insertPCRow("PCDistribution", "S", "201401", "201407010003", "MOORE MAY", "P",
                {{"PerCapita", 7066079.02}, {"PPerCapita", 1197585.28}});
    dialogs.type("1");
    EXPECT_TRUE(ShowWindow<frmPCPrintDistributionSchool>().cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    // Finds the first text with the given start, leading blanks included, and joins the separately
    // drawn pieces of its line with " | ". A figure drawn apart from the rest shows as a piece of
    // its own, so the result tells how the line was drawn as well as what it says. simplified()
    // removes the padding.
    const auto line = [&](const QString& start) {
        QStringList out;
        for (const RecordingCanvas::Text& t : c.texts())
            if (t.text.startsWith(start)) {
                for (const QString& piece : lineOf(c, t.text))
                    out << piece.simplified();
                break;
            }
        return out.join(" | ").toStdString();
    };
    // Figures such as 19,041,931.77 need 13 characters where the column has 12. Discount and
    // penalty share a column: -239,517.06 + 1,197,585.28 = 958,068.22.
    EXPECT_EQ(line("        ***  Grand  Totals  ***"),
              "*** Grand Totals *** Number Of Transactions 3 | 19,041,931.77 | 958,068.22 | 80,000,000.00 | .00 | "
              "99,999,999.99");
    EXPECT_EQ(line("    Total School:"), "Total School: -239,517.06 | 99,041,931.77 | 1,197,585.28 | 99,999,999.99");
    // Comparing the joined list with an empty string makes a failure show the offending texts
    // themselves.
    EXPECT_EQ(c.runTogether().join('\n').toStdString(), "");
    EXPECT_EQ(c.pastPrintableEdge().join('\n').toStdString(), "");
}
