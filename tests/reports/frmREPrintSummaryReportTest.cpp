#include "SummaryFixture.h"

#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "reports/TaxSummary.h"
#include "reports/frmREPrintSummaryReport.h"

#include <QCoreApplication>

namespace {

frmREPrintSummaryReport& window() { return ShowWindow<frmREPrintSummaryReport>(); }
bool isOpen() { return windows().find<frmREPrintSummaryReport>() != nullptr; }

// Line 1 of every page of the document.
QStringList titles(const RecordingCanvas& c)
{
    QStringList out;
    for (int p = 1; p <= c.pageCount(); ++p)
        out << linesOnPage(c, p).value(1);
    return out;
}

// The preview's texts by page, line 1 of each.
QStringList previewTitles(const PreviewCanvas& s)
{
    QStringList out;
    for (int p = 0; p < s.pageCount(); ++p)
        for (const auto& item : s.items(p))
            if (const auto* t = std::get_if<CanvasText>(&item)) {
                out << t->text;
                break;
            }
    return out;
}

} // namespace

class RESummaryReport : public SummaryTest
{
protected:
    // The hand-worked duplicate of the county page.
    void seedCountyFixture()
    {
        master("    1", {{"County", 100.0}, {"AdjFlag", "A"}});
        version("    1", 1, "A", {{"County", 120.0}});
        version("    1", 2, "X", {{"County", 0.0}});
        master("    2", {{"County", 200.0}, {"AdjFlag", "A"}});
        version("    2", 1, "A", {{"County", 180.0}});
        master("    3", {{"County", 50.0}});
        master("X0001", {});
        master("A0001", {{"County", 40.0}});
        row("LKReceipt", "    2", {{"Recnum", "R2"}, {"CPayFlag", "D"}, {"County", 180.0}, {"DCounty", -3.60}});
        row("LKReceipt", "    3", {{"Recnum", "R3"}, {"CPayFlag", "F"}, {"County", 50.0}});
        row("LKReceipt", "A0001", {{"Recnum", "RA"}, {"CPayFlag", "P"}, {"County", 40.0}, {"PCounty", 4.0}});
        row("LKDistribution", "    2",
            {{"Recnum", "R2"}, {"CTS", "C"}, {"CPayFlag", "D"}, {"County", 180.0}, {"DCounty", -3.60}});
        row("LKDistribution", "    3", {{"Recnum", "R3"}, {"CTS", "C"}, {"CPayFlag", "F"}, {"County", 50.0}});
        // Bill 3's receipt voided after the county distribution; the void not distributed yet.
        row("LKVoidReceipt", "    3", {{"Recnum", "R3"}, {"CPayFlag", "F"}, {"County", -50.0}});
    }
};

TEST_F(RESummaryReport, CountyPageWorkedByHand)
{
    seedCountyFixture();
    EXPECT_TRUE(window().cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Print Receipt Report");
    QCoreApplication::processEvents();
    EXPECT_FALSE(isOpen());

    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_EQ(c.pageCount(), 4);
    const QMap<int, QString> l = linesOnPage(c, 1);
    EXPECT_EQ(l[1], "039 BROOKFIELD                         Levykeep      Real Estate Balance Summary Report For "
                    "COUNTY                           Page: 1");
    EXPECT_EQ(l[3].left(10), "07/01/2014");
    EXPECT_EQ(fields(l[7]), "Tax Duplicate As Originally Billed - Taxable 3 $350.00");
    EXPECT_EQ(l[8], "Tax Duplicate As Originally Billed - Non Taxable                     (1)");
    EXPECT_EQ(fields(l[9]), "New Bills Added To Tax Duplicate 1 $40.00");
    EXPECT_EQ(fields(l[10]), "Adjustments Made To Tax Duplicate -$20.00");
    EXPECT_EQ(fields(l[11]), "Bills Exonerated From Tax Duplicate -1 -$100.00");
    EXPECT_EQ(fields(l[13]), "Current Net Duplicate Total To Be Collected 3 $270.00");
    EXPECT_EQ(fields(l[20]), "Discount 1 $180.00 -$3.60");
    EXPECT_EQ(fields(l[22]), "Voided Receipts Face -1 -$50.00");
    EXPECT_EQ(fields(l[26]), "Current Net Receipts Taken 2 $220.00 -$3.60 $4.00");
    EXPECT_EQ(fields(l[29]), "Exonerated Bills Marked As Paid (Zero Value) 0");
    EXPECT_EQ(fields(l[31]), "Current Duplicate Balance Yet To Be Collected 1 $50.00");
    EXPECT_EQ(fields(l[44]), "Current Net Receipts Disbursed 2 $230.00 -$3.60 $0.00");
    EXPECT_EQ(fields(l[49]), "Receipts Yet To Be Disbursed 0 -$10.00");
    EXPECT_EQ(l.lastKey(), 49);
    // Columns: counts end in 72, amounts in 92, 112 and 132.
    EXPECT_EQ(l[26].size(), 132);
    EXPECT_EQ(l[26].mid(65, 7), "      2");
    EXPECT_EQ(l[26].mid(77, 15), "        $220.00");
}

TEST_F(RESummaryReport, ZeroFormsOfAnEmptyYear)
{
    BalancePage page;
    const DuplicateFigures dup;
    const WalkTotals walk;
    const CollectionFigures coll;
    page.lead = paperLead("0", "39", "BROOKFIELD", RealEstateSummaryTitle);
    page.bodyName = "LIBRARY";
    page.today = QDate(2014, 7, 1);
    page.column = "Library";
    page.duplicate = &dup;
    page.walk = &walk;
    page.collection = &coll;
    const QStringList l = balancePageLines(page);
    ASSERT_EQ(l.size(), 49);
    EXPECT_EQ(l[7], "Tax Duplicate As Originally Billed - Non Taxable                     (0)");
    EXPECT_EQ(l[9], "Adjustments Made To Tax Duplicate                                                      $0.00");
    // A discount line without its discount column; a penalty line with all three zeros.
    EXPECT_EQ(l[19], "                                        Discount                       0               $0.00");
    EXPECT_EQ(l[20], "                                        Penalty                        0               $0.00"
                     "                                   $0.00");
    EXPECT_EQ(fields(l[25]), "Current Net Receipts Taken 0 $0.00 $0.00 $0.00");
    EXPECT_EQ(fields(l[48]), "Receipts Yet To Be Disbursed 0 $0.00");
    for (int i : {13, 14, 15, 16, 17, 26, 27, 29, 31, 32, 33, 34, 35, 44, 45, 46, 47})
        EXPECT_TRUE(l[i].isEmpty()) << i + 1;
}

// The school page folds the installments into its receipt lines and counts the bills paid in full.
TEST_F(RESummaryReport, SchoolPageWithInstallments)
{
    master("    1", {{"School", 300.0}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Pay3Flag", "P"}});
    master("    2", {{"School", 200.0}, {"SPayFlag", "F"}});
    master("    3", {});  // no school amount, unpaid
    master("    4", {{"School", 100.0}});
    row("LKReceipt", "    1",
        {{"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Payment1", 100.0}, {"Payment2", 100.0},
         {"School", 200.0}});
    row("LKReceipt", "    1", {{"SPayFlag", "I"}, {"Pay3Flag", "P"}, {"Payment3", 100.0}, {"PenPayment3", 10.0},
                                {"School", 100.0}, {"PSchool", 10.0}});
    row("LKReceipt", "    2", {{"SPayFlag", "F"}, {"School", 200.0}});
    EXPECT_TRUE(window().cmdPrint_Click());
    const QMap<int, QString> l = linesOnPage(letterPrinter(), 4);
    EXPECT_TRUE(l[1].contains("For SCHOOL                           Page: 4"));
    EXPECT_EQ(fields(l[13]), "Current Net Duplicate Total To Be Collected 4 $600.00");
    EXPECT_EQ(fields(l[19]), "Receipts Taken Face 3 $400.00");
    EXPECT_EQ(fields(l[21]), "Penalty 1 $100.00 $10.00");
    EXPECT_EQ(fields(l[26]), "Current Net Receipts Taken (Including Installments) 4 $500.00 $0.00 $10.00");
    EXPECT_EQ(fields(l[28]), "Exonerated Bills Marked As Paid (Zero Value) 0");
    EXPECT_EQ(fields(l[30]), "Current Net Bills Paid In Full 2");
    EXPECT_EQ(fields(l[31]), "Installment Bills With Zero Value 1");
    EXPECT_EQ(l[32], QString(65, ' ') + "-------");
    // 4 bills less 2 paid in full less 1 without a school amount.
    EXPECT_EQ(fields(l[33]), "Current Duplicate Balance Yet To Be Collected 1 $100.00");
    EXPECT_EQ(fields(l[51]), "Receipts Yet To Be Disbursed 4 $500.00");
    EXPECT_EQ(l.lastKey(), 51);

    // The preview's school page: one more empty line after the net receipts.
    window().cmdPrintPreview_Click();
    PreviewCanvas& s = previewSurface();
    ASSERT_EQ(s.pageCount(), 4);
    double netReceipts = -1, zeroValue = -1, top = s.pageTop(3);
    for (const auto& item : s.items(3))
        if (const auto* t = std::get_if<CanvasText>(&item)) {
            if (t->text.startsWith("Current Net Receipts Taken"))
                netReceipts = t->y;
            if (t->text.startsWith("Exonerated Bills"))
                zeroValue = t->y;
        }
    const double step = (netReceipts - top) / 25;
    EXPECT_NEAR(zeroValue - netReceipts, 3 * step, 1);
}

TEST_F(RESummaryReport, PagesNamedAndNumbered)
{
    database.exec("Update tbl_TwpBoro set BTFlag = 'B', TwpBoro = 'A MUNICIPALITY NAME LONGER THAN THIRTY'");
    window().cmdPrint_Click();
    QStringList t = titles(letterPrinter());
    ASSERT_EQ(t.size(), 4);
    const QString lead = "039 A MUNICIPALITY NAME LONGER THA     Levykeep      Real Estate Balance Summary Report For ";
    const QString page = "                       Page: ";
    EXPECT_EQ(t, QStringList({lead + "COUNTY    " + page + "1", lead + "LIBRARY   " + page + "2",
                              lead + "BOROUGH   " + page + "3", lead + "SCHOOL    " + page + "4"}));

    // Everything named: nine pages in the table's order, the names as stored.
    nameEverySpecialTax();
    database.insert("Spectax", {{"District", "39"}, {"Ward", "0"}, {"TaxKey", "4"}, {"TaxYear", "2014"},
                                {"Desc1", "FOURTH"}});  // past the third: no page
    letterPrinter().clearRecording();
    window().cmdPrint_Click();
    t = titles(letterPrinter());
    ASSERT_EQ(t.size(), 9);
    QStringList bodies;
    for (int i = 0; i < t.size(); ++i) {
        bodies << t[i].mid(92, 10);
        EXPECT_TRUE(t[i].endsWith("Page: " + QString::number(i + 1)));
    }
    EXPECT_EQ(bodies, QStringList({"COUNTY    ", "LIBRARY   ", "ACT 13    ", "BOROUGH   ", "SPECIAL 1 ", "SPECIAL 2 ",
                                   "SPECIAL 3 ", "SCHOOL    ", "EIT       "}));
    EXPECT_EQ(letterPrinter().documents().size(), 1);
    EXPECT_TRUE(letterPrinter().documents()[0].finished);

    // The preview: the same nine pages, page k at (k - 1) page heights of a surface 1.4 pages wide.
    window().cmdPrintPreview_Click();
    PreviewCanvas& s = previewSurface();
    ASSERT_EQ(s.pageCount(), 9);
    const double h = 12240, w = 15840;
    EXPECT_EQ(s.surfaceHeight(), 9 * h);
    EXPECT_EQ(s.surfaceWidth(), qRound(1.4 * w));
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(s.pageTop(k), k * h);
    EXPECT_EQ(previewTitles(s), t);
    EXPECT_TRUE(isOpen());
}

TEST_F(RESummaryReport, ABlankSpecialTaxNameKeepsItsPlace)
{
    database.insert("Spectax", {{"District", "39"}, {"Ward", "0"}, {"TaxKey", "1"}, {"TaxYear", "2014"}, {"Desc1", "  "}});
    database.insert("Spectax",
                    {{"District", "39"}, {"Ward", "0"}, {"TaxKey", "2"}, {"TaxYear", "2014"}, {"Desc1", "  LIGHTS"}});
    master("    1", {{"S2Face", 12.0}, {"Twp", 30.0}});
    window().cmdPrint_Click();
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.pageCount(), 5);
    const QMap<int, QString> l = linesOnPage(c, 4);
    EXPECT_EQ(l[1].mid(92, 10), "  LIGHTS  ");
    EXPECT_EQ(fields(l[7]), "Tax Duplicate As Originally Billed - Taxable 1 $12.00");
}

// A receipt marking the municipality paid at zero value, as a data file may bring one.
TEST_F(RESummaryReport, MunicipalBalanceCountsZeroValueReceiptsOnPaperAndPreview)
{
    master("    1", {{"Twp", 30.0}});
    master("    2", {{"Twp", 0.0}});
    row("LKReceipt", "    2", {{"TPayFlag", "F"}});
    window().cmdPrint_Click();
    const QMap<int, QString> paper = linesOnPage(letterPrinter(), 3);
    EXPECT_EQ(fields(paper[29]), "Exonerated Bills Marked As Paid (Zero Value) 1");
    EXPECT_EQ(fields(paper[31]), "Current Duplicate Balance Yet To Be Collected 2 $30.00");

    window().cmdPrintPreview_Click();
    QString balance;
    for (const auto& item : previewSurface().items(2))
        if (const auto* t = std::get_if<CanvasText>(&item); t && t->text.startsWith("Current Duplicate Balance"))
            balance = t->text;
    EXPECT_EQ(balance, paper[31]);
}

TEST_F(RESummaryReport, NoLetterPrinterStillPreviews)
{
    database.exec("Delete from tbl_Printers");
    EXPECT_FALSE(window().cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"There is currently no LETTER size printer assigned."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");
    EXPECT_TRUE(letterPrinter().documents().isEmpty());
    EXPECT_TRUE(isOpen());

    window().cmdPrintPreview_Click();
    EXPECT_EQ(previewSurface().pageCount(), 4);
    EXPECT_EQ(dialogs.texts().size(), 1);
}

TEST_F(RESummaryReport, PrintFromAPreviewWhoseWindowClosed)
{
    window().cmdPrintPreview_Click();
    windows().unload(&window());
    QCoreApplication::processEvents();
    ASSERT_FALSE(isOpen());
    ShowWindow<frmPrintPreview>().cmdPrint_Click();
    EXPECT_EQ(letterPrinter().pageCount(), 4);
    EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete."}));
}

TEST_F(RESummaryReport, MissingRowsEndTheRunWithTheirName)
{
    const struct
    {
        const char* name;
        const char* statement;
        const char* message;
    } cases[] = {
        {"municipality", "Delete from tbl_TwpBoro",
         "The municipality row of district 39, ward 0 is missing from tbl_TwpBoro."},
        {"district rate row", "Delete from Millfile where District = '39'",
         "The rate row of district 39, ward 0 is missing from Millfile."},
        {"master row of a version", "Insert into LKAdjust (BillNo, AdjNo, AdjFlag, AdjDate, Control) values "
                                    "('  404', 1, 'A', '2014-05-01', 'C404')",
         "Bill   404 has adjustment versions in LKAdjust but no row in LKMaster."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        database.exec(c.statement);
        dialogs.clear();
        letterPrinter().clearRecording();
        EXPECT_FALSE(window().cmdPrint_Click());
        EXPECT_EQ(dialogs.texts(), QStringList({c.message}));
        for (const auto& d : letterPrinter().documents())
            EXPECT_FALSE(d.finished);
        EXPECT_TRUE(isOpen());
        window().cmdPrintPreview_Click();
        EXPECT_EQ(dialogs.texts(), QStringList({c.message, c.message}));
        EXPECT_EQ(dialogs.shown().back().title, "Print Tax Summary Report");
        windows().unload(&window());
        QCoreApplication::processEvents();
    }
}
