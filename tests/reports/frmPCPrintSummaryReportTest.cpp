#include "SummaryFixture.h"

#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "reports/frmPCPrintSummaryReport.h"

#include <QCoreApplication>

namespace {

frmPCPrintSummaryReport& window() { return ShowWindow<frmPCPrintSummaryReport>(); }

} // namespace

class PCSummaryReport : public SummaryTest
{
protected:
    void seed()
    {
        // Bill 1 exonerated by an "X" version, bill 2 adjusted down, an added bill, a non-taxable one.
        master("    1", {{"CPerCapita", 10.0}, {"TPerCapita", 5.0}, {"AdjFlag", "A"}}, "PCMaster");
        version("    1", 1, "X", {{"CPerCapita", 0.0}, {"TPerCapita", 0.0}}, "PCAdjust");
        master("    2", {{"CPerCapita", 10.0}, {"TPerCapita", 5.0}, {"AdjFlag", "A"}}, "PCMaster");
        version("    2", 1, "A", {{"CPerCapita", 8.0}, {"TPerCapita", 5.0}}, "PCAdjust");
        master("    3", {{"CPerCapita", 10.0}, {"TPerCapita", 5.0}, {"COccupation", 4.0}}, "PCMaster");
        master("A0001", {{"CPerCapita", 10.0}}, "PCMaster");
        master("X0001", {}, "PCMaster");
        row("PCReceipt", "    3", {{"CPayFlag", "D"}, {"CPerCapita", 10.0}, {"DCPerCapita", -0.20}, {"COccupation", 4.0}});
        row("PCReceipt", "    2", {{"CPayFlag", "P"}, {"CPerCapita", 8.0}, {"PCPerCapita", 0.80}});
        row("PCReceipt", "    1", {{"CPayFlag", "F"}, {"TPayFlag", "F"}});  // zero value for both bodies
        row("PCDistribution", "    3",
            {{"CTS", "C"}, {"CPayFlag", "D"}, {"CPerCapita", 10.0}, {"DCPerCapita", -0.20}});
    }
};

TEST_F(PCSummaryReport, ThreePagesOnPaper)
{
    seed();
    database.exec("Update tbl_TwpBoro set BTFlag = 'C'");
    EXPECT_TRUE(window().cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Print Receipt Report");
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.pageCount(), 3);
    const QString lead = "039 " + QString("BROOKFIELD").leftJustified(30) +
                         "      Levykeep      Per Capita Balance Summary Report For ";
    const QString page = "                       Page: ";
    EXPECT_EQ(linesOnPage(c, 1)[1], lead + "COUNTY    " + page + "1");
    EXPECT_EQ(linesOnPage(c, 2)[1], lead + "CITY      " + page + "2");
    EXPECT_EQ(linesOnPage(c, 3)[1], lead + "SCHOOL    " + page + "3");

    const QMap<int, QString> l = linesOnPage(c, 1);
    EXPECT_EQ(l[4], "Per Capita                                                      Of Bills             At Face"
                    "             Allowed           Collected");
    EXPECT_EQ(fields(l[7]), "Tax Duplicate As Originally Billed - Taxable 3 $30.00");
    EXPECT_EQ(fields(l[8]), "Tax Duplicate As Originally Billed - Non Taxable (1)");
    EXPECT_EQ(fields(l[9]), "New Bills Added To Tax Duplicate 1 $10.00");
    // Bill 2 down 2.00 and bill 1's exoneration version: -12.00, less the exonerated 10.00 added back.
    EXPECT_EQ(fields(l[10]), "Adjustments Made To Tax Duplicate -$2.00");
    EXPECT_EQ(fields(l[11]), "Bills Exonerated From Tax Duplicate -1 -$10.00");
    EXPECT_EQ(fields(l[13]), "Current Net Duplicate Total To Be Collected 3 $28.00");
    EXPECT_EQ(fields(l[19]), "Receipts Taken Face 1 $0.00");
    EXPECT_EQ(fields(l[26]), "Current Net Receipts Taken 3 $18.00 -$0.20 $0.80");
    // Bill 3's receipt carries occupation tax: not a zero-value receipt; bill 1's is.
    EXPECT_EQ(fields(l[29]), "Exonerated Bills Marked As Paid (Zero Value) 1");
    EXPECT_EQ(fields(l[31]), "Current Duplicate Balance Yet To Be Collected 1 $10.00");
    EXPECT_EQ(fields(l[44]), "Current Net Receipts Disbursed 1 $10.00 -$0.20 $0.00");
    EXPECT_EQ(fields(l[49]), "Receipts Yet To Be Disbursed 2 $8.00");
    EXPECT_EQ(l.lastKey(), 49);

    const QMap<int, QString> t = linesOnPage(c, 2);
    EXPECT_EQ(fields(t[13]), "Current Net Duplicate Total To Be Collected 3 $10.00");
    EXPECT_EQ(fields(t[29]), "Exonerated Bills Marked As Paid (Zero Value) 1");
    QCoreApplication::processEvents();
    EXPECT_EQ(windows().find<frmPCPrintSummaryReport>(), nullptr);
}

TEST_F(PCSummaryReport, PreviewHasItsOwnFirstLine)
{
    seed();
    window().cmdPrintPreview_Click();
    PreviewCanvas& s = previewSurface();
    ASSERT_EQ(s.pageCount(), 3);
    const double h = 12240;
    EXPECT_EQ(s.surfaceHeight(), 3 * h);
    QStringList firsts;
    for (int p = 0; p < 3; ++p)
        for (const auto& item : s.items(p))
            if (const auto* t = std::get_if<CanvasText>(&item)) {
                firsts << t->text;
                EXPECT_EQ(t->y, p * h);
                break;
            }
    const QString lead = "39-0  " + QString("BROOKFIELD").leftJustified(30) +
                         "    Levykeep      Per Capita Balance Summary Report For ";
    const QString page = "                       Page: ";
    EXPECT_EQ(firsts, QStringList({lead + "COUNTY    " + page + "1", lead + "TOWNSHIP  " + page + "2",
                                   lead + "SCHOOL    " + page + "3"}));
    EXPECT_EQ(firsts[0].indexOf("Levykeep"), 40);  // the title's first letter in column 41, as on paper
    EXPECT_NE(windows().find<frmPCPrintSummaryReport>(), nullptr);
}
