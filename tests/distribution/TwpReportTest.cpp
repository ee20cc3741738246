/*
 * Checks the municipal distribution report for townships, boroughs and cities, both as a printed
 * form and as plain functions. The fixture seeds distribution 3 with a receipt, an earlier void
 * and a pair that cancels, and the window tests print or preview it and read the recorded texts by
 * page or by line. The summary and title tests skip the window: they fill a TwpReportState and,
 * for the summary, MunicipalTotals by hand. Unlike a fixed-width line, a detail row here is a list
 * of separately placed texts, so most checks compare lists of strings.
 */
#include "FixedLines.h"
#include "ReportFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "distribution/TwpReport.h"
#include "distribution/frmREPrintDistributionTwp.h"
#include "printing/ReportWindows.h"

#include <QCoreApplication>

// Prepares data small enough to add up by hand: 100.00 less 2.00 discount from the receipt and
// -50.00 from the void. The base SetUp and the county seed come first because the rows added here
// build on them.
class TwpReport : public DistributionReportTest
{
protected:
    void SetUp() override
    {
        DistributionReportTest::SetUp();
        seedCountyDistribution();
        // Names the first special tax, so its column is headed HYDRANT. The other two have no
        // entry and keep the headings Spec. #2 and Spec. #3.
        database.insert("Spectax", {{"District", "39"}, {"Ward", "0"}, {"TaxKey", "HYD"}, {"Desc1", "HYDRANT"}});
        const QString key = "201403";
        // The example of a receipt at discount and the void of an earlier receipt at face.
        insertRow("LKDistribution", "T", key, "201406010001", "  101", 0, "SMITH JOHN", "D",
                  {{"Twp", 100.0}, {"DTwp", -2.0}});
        // The number after the bill is a suffix: 3 prints as 99-03, while the 0 of the other rows
        // prints no suffix.
        insertRow("LKVoidDistribution", "T", key, "201405150009", "   99", 3, "EARLIER VOID", "F", {{"Twp", -50.0}});
        // A receipt and its void of the same distribution: neither is reported.
        insertRow("LKDistribution", "T", key, "201406040004", "  104", 0, "VOIDED SAMEDAY", "D", {{"Twp", 30.0}});
        insertRow("LKVoidDistribution", "T", key, "201406040004", "  104", 0, "VOIDED SAMEDAY", "D", {{"Twp", -30.0}});
    }
    frmREPrintDistributionTwp& window() { return ShowWindow<frmREPrintDistributionTwp>(); }
    bool isOpen() const { return windows().isLoaded<frmREPrintDistributionTwp>(); }
};

// Follows one print through its four pages, with receipts on the first, voids on the second and
// the summary on the last.
TEST_F(TwpReport, PrintsTheMunicipalColumnsTotalsAndSummary)
{
    frmREPrintDistributionTwp& w = window();
    EXPECT_EQ(w.txtPrintDisbNum->toolTip(), "Enter District");
    EXPECT_EQ(w.windowTitle(), "Print Twp/Boro/City Distribution Report");
    dialogs.type("1");
    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_EQ(dialogs.texts().last(), "Printing Complete.");
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_EQ(c.pageCount(), 4);
    const QStringList page1 = textsOnPage(c, 0, 1);
    EXPECT_EQ(page1.mid(0, 5), QStringList({"Date: 07/01/2014", "039 BROOKFIELD                    ", "Page:    1",
                                            "Levykeep Distribution Report - Township",
                                            "Distribution #03 from 05/31/2014 To 06/30/2014"}));
    for (const char* heading : {"Township", "HYDRANT", "Spec. #2", "Spec. #3"})
        EXPECT_TRUE(page1.contains(heading)) << heading;
    EXPECT_EQ(lineOf(c, "201406010001"),
              QStringList({"  101      ", "C101", "12.3.45", "201406010001", "SMITH JOHN", "100.00", "-2.00", ".00",
                           ".00", ".00", ".00", ".00", ".00", "98.00"}));
    const double W = c.scaleWidth();
    const RecordingCanvas::Text* twp = c.find("100.00");
    EXPECT_EQ(c.find("SMITH JOHN")->x, 5000);
    EXPECT_LT(twp->x, W - 7200);
    EXPECT_EQ(c.find("201406040004"), nullptr);
    // The receipts page totals its own single row. The later line with two transactions adds the
    // void to it: 100.00 - 50.00 = 50.00 of face, and with the discount of 2.00 the total is
    // 48.00.
    EXPECT_EQ(lineOf(c, "Number Of Transactions:  1")[1], "100.00");
    EXPECT_EQ(textsOnPage(c, 0, 2)[3], "Levykeep Voided Distribution Report - Township");
    EXPECT_EQ(lineOf(c, "201405150009")[0], "   99-03   ");
    EXPECT_EQ(lineOf(c, "Number Of Transactions:  2   (Actual amount collected)"),
              QStringList({"Number Of Transactions:  2   (Actual amount collected)", "50.00", "-2.00", ".00", ".00",
                           ".00", ".00", ".00", ".00", "48.00"}));
    const QStringList page4 = textsOnPage(c, 0, 4);
    EXPECT_TRUE(page4.contains("CALCULATED AMOUNTS AS PER THE MUNCIPALITY:"));
    // The summary puts the discount before the face, the reverse of the detail row, so -2.00
    // stands ahead of 50.00.
    EXPECT_TRUE(page4.contains("        Township:        -2.00        50.00          .00        48.00"));
    EXPECT_TRUE(page4.contains("         HYDRANT:          .00          .00          .00          .00"));
    EXPECT_TRUE(page4.contains("  Total Township:        -2.00        50.00          .00        48.00"));
    // A special tax without a name still has a heading on the detail pages but gets no line in the
    // summary.
    EXPECT_FALSE(page4.join("|").contains("Spec. #2:"));
}

// Builds the totals by hand and checks the calculated variant of the summary. The order matters:
// rows are accumulated first, and the discount is then recomputed from the accumulated face.
TEST_F(TwpReport, SummaryLines)
{
    TwpReportState s;
    // The kind word carries a trailing space, which the summary labels drop before their colon.
    s.municipalityKind = "Borough ";
    s.specialTaxNames = {"Spec. #1", "Spec. #2", "LIGHTS"};
    s.calculated = true;
    MunicipalTotals t;
    DistributionAmounts<4> d;
    d.taxes[0].face = Currency::fromDouble(1000);
    d.taxes[0].discount = Currency::fromDouble(-25);
    d.taxes[1].face = Currency::fromDouble(10);  // a special tax without a name still counts in the totals
    d.payFlag = "D";
    t.accumulate(d);
    DistributionAmounts<4> p;
    p.taxes[3].face = Currency::fromDouble(0);
    p.payFlag = "P";
    t.accumulate(p);
    // With a discount of 2 percent, the face of 1,000.00 gives -20.00, which replaces the -25.00
    // collected. The unnamed tax gives -0.20 on 10.00, so the total is -20.20 and the net 1,010.00
    // - 20.20 = 989.80.
    calculateMunicipalSummary(t, 2, 10);
    EXPECT_EQ(t.grand[0].discount, Currency::fromDouble(-20));
    EXPECT_EQ(t.grand[3].penalty, Currency());
    const QStringList l = textsOf(municipalSummaryLines(t, s));
    // There are four groups of amounts, overall, face, discount and penalty, and each prints two
    // tax lines here, Borough and LIGHTS. Hence 46 fixed lines plus 4 * 2, or 54.
    ASSERT_EQ(l.size(), 46 + 4 * 2);
    EXPECT_EQ(l[2], "CALCULATED AMOUNTS AS PER THE MUNCIPALITY:");
    EXPECT_EQ(l[7], "  Summary Totals:            2 Transactions");
    EXPECT_EQ(l[11], "         Borough:       -20.00     1,000.00          .00       980.00");
    EXPECT_EQ(l[12], "          LIGHTS:          .00          .00          .00          .00");
    EXPECT_EQ(l[13], "                  ------------ ------------ ------------ ------------");
    EXPECT_EQ(l[14], "   Total Borough:       -20.20     1,010.00          .00       989.80");
    EXPECT_EQ(l[20], "       Face Only:            0 Transactions");
    EXPECT_EQ(l[27], "      Total Face:          .00");
    EXPECT_EQ(l[33], "   Discount Only:            1 Transactions");
    EXPECT_EQ(l[37], "         Borough:     1,000.00       -20.00       980.00");
    EXPECT_EQ(l[40], "  Total Discount:     1,010.00       -20.20       989.80");
    EXPECT_EQ(l.last(), "   Total Penalty:          .00          .00          .00");
    // The same totals are rendered again; only the wording of the caption is checked to depend on
    // this flag.
    s.calculated = false;
    EXPECT_EQ(municipalSummaryLines(t, s)[2].text(), "ACTUAL AMOUNTS AS COLLECTED BY THE LEVYKEEP:");
}

// Checks how the title is put together from the municipality kind and the interim number. Interim
// 0 adds nothing, and an unknown flag such as Q leaves the kind empty, so the title ends after the
// dash and space.
TEST_F(TwpReport, KindsAndInterimTitles)
{
    const struct { const char* flag; int intNo; const char* receipts; const char* voids; } cases[] = {
        {"B", 0, "Levykeep Distribution Report - Borough", "Levykeep Voided Distribution Report - Borough"},
        {"C", 2, "Levykeep Distribution Report - City Interim #2",
         "Levykeep Voided Distribution Report - City Interim #2"},
        {"Q", 0, "Levykeep Distribution Report - ", "Levykeep Voided Distribution Report - "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.flag);
        TwpReportState s;
        s.inst.intNo = k.intNo;
        BillRecord twp;
        twp.set("BTFlag", k.flag);
        s.inst.rows.twpBoro = twp;
        // Has to follow the assignment of the municipality record, since it derives the kind word
        // from BTFlag, and precede the headings that print it.
        fillMunicipalValues(s);
        EXPECT_EQ(twpHeading(s, "R").title, k.receipts);
        EXPECT_EQ(twpHeading(s, "V").title, k.voids);
    }
}

// The third text on the first page of the second document is the page number, which must be 1
// again. Both copies come from one answer to the prompt.
TEST_F(TwpReport, EachCopyIsItsOwnDocumentNumberedFromOne)
{
    dialogs.type("2");
    EXPECT_TRUE(window().cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 2);
    EXPECT_TRUE(c.documents()[1].finished);
    EXPECT_EQ(textsOnPage(c, 1, 1)[2], "Page:    1");
    EXPECT_EQ(c.documents()[1].pages, 4);
}

// A preview of distribution 1 and an unattended print of 3 use the same window one after the
// other. The printed period shows that the number passed to the print replaces the one left in the
// text box.
TEST_F(TwpReport, PreviewThenUnattendedPrint)
{
    frmREPrintDistributionTwp& w = window();
    w.txtPrintDisbNum->setText("1");
    w.cmdPrintPreview_Click();
    EXPECT_EQ(previewSurface().pageCount(), 4);
    EXPECT_EQ(w.txtPrintDisbNum->text(), "01");
    EXPECT_TRUE(isOpen());
    // A print of the last distribution from the same window takes the last period.
    EXPECT_TRUE(PrintReportForDistribution<frmREPrintDistributionTwp>(3));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_NE(letterPrinter().find("Distribution #03 from 05/31/2014 To 06/30/2014"), nullptr);
    // Unloading waits in the event queue, so the window counts as open until the events are
    // processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(isOpen());
}
