/*
 * Tests the per capita receipt report, from single text lines up to printed and previewed pages.
 * SetUp adds four receipts and two voids to the shared receipt fixture; july() gathers them
 * without a window, while window() opens the form for tests that click its buttons. Line builders
 * are checked against strings of fixed columns, and the page tests read texts back from a
 * recording printer and the preview surface. The last test needs no database: it fills the totals
 * by hand to see how very large figures are set.
 */
#include "FixedLines.h"
#include "ReceiptReportFixture.h"

#include "app/MenuTable.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "db/DatabaseConnection.h"
#include "reports/PCReceiptReport.h"
#include "reports/frmPCPrintReceiptReport.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

QString B(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The rule has the full line width of 174 columns, the same as an entry's detail line with its
// trailing blanks.
const QString Rule = QString(174, QLatin1Char('-'));

} // namespace

// Per capita July 2014, in a borough:
//   201407010001 bill 300, county per capita 5.00, municipal per capita 10.00 at discount (-.20), credited 07/02
//   201407020002 bill 100, municipal occupation 20.00, school per capita 10.00, Overage .50, credited 07/03
//   201407030003 bill 200, municipal per capita 10.00, credited 07/01, voided 07/10
//   201406300009 bill 400, municipal per capita 10.00 of June, voided: typed 07/05, recorded 07/05
class PCReceiptReport : public ReceiptReportTest
{
protected:
    // The base class goes first: an Update changes just the rows already present, so the
    // municipality's row must exist before its flag is set to borough.
    void SetUp() override
    {
        ReceiptReportTest::SetUp();
        database.exec("Update tbl_TwpBoro set BTFlag = 'B'");
        // The amounts are taken by value because the control number is added to them: bill "  300"
        // becomes control "000300". A receipt without a credit date is passed with a null date.
        const auto pc = [this](const QString& recnum, const QString& bill, QVariantMap amounts, QDate rdate = {}) {
            amounts.insert("Control", "000" + bill.trimmed());
            insertReceipt(recnum, bill, 0, amounts, rdate, "PCReceipt");
        };
        const auto pcVoid = [this](const QString& recnum, const QString& bill, QVariantMap amounts, QDate v, QDate s) {
            amounts.insert("Control", "000" + bill.trimmed());
            insertVoid(recnum, bill, amounts, v, s, "PCVoidReceipt");
        };
        // Tax on this receipt is 5.00 + 10.00 - .20 = 14.80. The county share has no column of its
        // own in the listing, so the printed columns show 10.00 and -.20 beside a tax of 14.80.
        pc("201407010001", "  300", {{"CPerCapita", 5.0}, {"TPerCapita", 10.0}, {"DTPerCapita", -0.2}}, {2014, 7, 2});
        pc("201407020002", "  100", {{"TOccupation", 20.0}, {"SPerCapita", 10.0}, {"Overage", 0.5}}, {2014, 7, 3});
        pc("201407030003", "  200", {{"TPerCapita", 10.0}}, {2014, 7, 1});
        pcVoid("201407030003", "  200", {{"TPerCapita", 10.0}}, {2014, 7, 10}, {2014, 7, 10});
        pc("201406300009", "  400", {{"TPerCapita", 10.0}});
        pcVoid("201406300009", "  400", {{"TPerCapita", 10.0}}, {2014, 7, 5}, {2014, 7, 5});
    }
    // The order is a global that must be set before the window is shown, so that the window finds
    // it. Making the window active lets its fields take the keyboard focus, which in Qt belongs to
    // the active window.
    frmPCPrintReceiptReport& window(const char* order = "RECN")
    {
        ReceiptReportOrder = QString::fromLatin1(order);
        frmPCPrintReceiptReport& w = ShowWindow<frmPCPrintReceiptReport>();
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(w.window());
        return w;
    }
    // Goes through the date check, the criteria and the gathering in turn. The result holds four
    // entries in the receipt section: the three July receipts and the void of one of them, which
    // follows its receipt.
    ReceiptReportRun july()
    {
        const ReceiptCriteriaCheck check = checkReceiptCriteria({ReceiptCriterion::DateEntered, "07/01/2014", "07/31/2014"});
        return gatherReceiptReport(database.db(), PerCapitaReceiptReport(),
                                   receiptCriteria(check, ReceiptCriterion::DateEntered, "RECN"));
    }
    bool isOpen() const { return windows().isLoaded<frmPCPrintReceiptReport>(); }
};

// Compares whole entries, each made of a detail line, a date line and a blank line. The second
// argument picks the wording of the date line, credited or voided.
TEST_F(PCReceiptReport, EntriesAreLinesOf174Columns)
{
    const ReceiptReportRun run = july();
    ASSERT_EQ(run.receipts.size(), 4);
    const QStringList receipt = textsOf(pcEntryLines(run.receipts[0].row, false));
    // The columns are 11 for the bill, a blank, 6 for the control number, a blank, 12 for the
    // receipt number, two blanks and 25 for the name, which makes 58. Amount fields of 12 follow,
    // and a zero amount leaves its field blank.
    const QString detail = "  300" + B(6) + " " + "000300" + " " + "201407010001" + "  " + "PAYER 300" + B(16) + B(12) +
                           B(7) + "10.00" + B(12) + B(8) + "-.20" + B(12) + B(7) + "14.80" + B(3) + B(6) + B(10) +
                           B(7) + "14.80" + B(3) + "CASH" + B(6);
    EXPECT_EQ(receipt, QStringList({detail, "            Date Payment Credited: 07/02/14", ""}));
    EXPECT_EQ(receipt[0].size(), 174);

    const QStringList voided = textsOf(pcEntryLines(run.receipts[3].row, true));
    const QString voidDetail = "  200" + B(6) + " " + "000200" + " " + "201407030003" + "  " + "PAYER 200" + B(16) +
                               B(12) + B(6) + "-10.00" + B(12) + B(12) + B(12) + B(6) + "-10.00" + B(3) + B(6) +
                               B(10) + B(6) + "-10.00" + B(3) + "CASH" + B(6);
    EXPECT_EQ(voided, QStringList({voidDetail, "            Date Payment Voided: 07/10/14", ""}));

    // An adjustment past 99 and a long name: the bill text whole, the name cut at 25.
    ReceiptRow r = run.receipts[0].row;
    // "12345-104" takes 9 of the 11 bill columns, so the control number still starts at column 13.
    // The row is a copy, so the gathered run stays unchanged.
    r.billNo = "12345";
    r.adjNo = 104;
    r.name = "ABERNATHY-WORTHINGTON HOLDINGS";
    const QString line = pcEntryLines(r, false)[0].text();
    EXPECT_TRUE(line.startsWith("12345-104   000300 201407010001  ABERNATHY-WORTHINGTON HOL" + B(12)));
}

// Checks the section totals, the grand totals and the breakdown by tax against the same four
// receipts and two voids, so the three can be reconciled by hand.
TEST_F(PCReceiptReport, TotalsLinesAndTheBoroughSummary)
{
    const ReceiptReportRun run = july();
    // The July receipt and its void cancel out in money but both count, which gives 4
    // transactions. The tax is 14.80 + 30.00 + 10.00 - 10.00 = 44.80, and the overage of .50
    // brings the amount received to 45.30.
    const QString section = "   ***  Totals  ***    Number Of Transactions " + B(6) + "4" + B(5) + B(7) + "20.00" +
                            B(7) + "10.00" + B(7) + "10.00" + B(8) + "-.20" + B(12) + B(7) + "44.80" + B(3) + B(3) +
                            ".50" + B(10) + B(7) + "45.30";
    EXPECT_EQ(textsOf(pcSectionTotalsLines(run.receiptTotals)), QStringList({"", Rule, "", section, "", Rule}));

    const QStringList grand = textsOf(pcGrandTotalsLines(run.grandTotals, pcMunicipalityKind("B")));
    ASSERT_EQ(grand.size(), 21);
    // The void of the June receipt comes in here: 4 + 1 = 5 transactions and 44.80 - 10.00 =
    // 34.80. Municipal per capita is 10.00 - 10.00 = 0, so its field is blank.
    EXPECT_EQ(grand[3], "***  Grand Totals  *** Number Of Transactions " + B(6) + "5" + B(5) + B(7) + "20.00" + B(12) +
                            B(7) + "10.00" + B(8) + "-.20" + B(12) + B(7) + "34.80" + B(3) + B(3) + ".50" + B(10) +
                            B(7) + "35.30");
    EXPECT_EQ(grand[9], "                    Discount       Face    Penalty      Total");
    EXPECT_EQ(grand[11], "      County P/C:        .00       5.00        .00       5.00");
    // The breakdown writes zero as .00, unlike the columns above. The faces cancel out, but the
    // discount of -.20 on bill 300 remains and is the whole total of this line.
    EXPECT_EQ(grand[14], "     Borough P/C:       -.20        .00        .00       -.20");
    EXPECT_EQ(grand[15], "     Borough OCC:        .00      20.00        .00      20.00");
    EXPECT_EQ(grand[17], "      School P/C:        .00      10.00        .00      10.00");
    // Faces are 5.00 + 20.00 + 10.00 = 35.00; less the discount of .20 this is 34.80, the same tax
    // as in the grand totals line.
    EXPECT_EQ(grand[20], "           TOTAL:       -.20      35.00        .00      34.80");
    EXPECT_EQ(pcMunicipalityKind("T"), "Township");
    // A letter other than B and T falls to the city. Its name is padded on the left to the eight
    // characters of "Township", so the headings stay aligned.
    EXPECT_EQ(pcMunicipalityKind("X"), "    City");
}

TEST_F(PCReceiptReport, PageHeaderLines)
{
    PCReceiptHeading h = readPCReceiptHeading(database.db());
    h.today = QDate(2014, 8, 1);
    h.reportOrderText = pcReportOrderText("RECN");
    h.periodStart = "07/01/2014";
    // The blanks around the end date stand for untidy input. They must not reach the line, or it
    // would be longer than 174 columns.
    h.periodEnd = " 07/31/2014 ";
    const QStringList lines = pcHeaderLines(h, ReceiptReportPart::Voids, 2);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "Date: 08/01/2014" + B(49) + "Levykeep Per Capita Voided Receipt Report" + B(58) + "Page:    2");
    EXPECT_EQ(lines[0].size(), 174);
    EXPECT_EQ(lines[1], "039 BROOKFIELD" + B(20) + B(33) + "Transactions From 07/01/2014 To 07/31/2014" + B(45) +
                            "Receipt Number Order");
    EXPECT_EQ(lines[1].size(), 174);
    // These 20 characters end where the second municipal amount field ends, at column 82. The two
    // names are right-aligned over the occupation and per capita figures below them.
    EXPECT_EQ(lines[3].mid(62, 20), " Borough     Borough");
    EXPECT_EQ(lines[3].size(), 169);
    EXPECT_EQ(lines[4].size(), 170);
    EXPECT_EQ(lines[5], Rule);
    h.receiptNumbers = true;
    // Receipt numbers have 12 characters where dates have 10, and this form of the period line
    // comes to 172 columns instead of 174.
    h.periodStart = "201407010001";
    h.periodEnd = "201407319999";
    EXPECT_EQ(pcHeaderLines(h, ReceiptReportPart::GrandTotals, 3)[1].size(), 172);
    EXPECT_EQ(pcHeaderLines(h, ReceiptReportPart::GrandTotals, 3)[0].indexOf("Levykeep Per Capita Receipt Report Grand"),
              63);
}

// Previews first and prints second from one window, since a successful print closes it. Both
// outputs must carry the same texts in the same order.
TEST_F(PCReceiptReport, PrintsJulyAndThePreviewShowsTheSameLines)
{
    frmPCPrintReceiptReport& w = window();
    EXPECT_EQ(w.windowTitle(), "Print Receipt Report");
    // This form leaves out two controls that the window type has members for. Their pointers are
    // null, so code working on them has to test for that first.
    EXPECT_EQ(w.chkSummaryOnly, nullptr);
    EXPECT_EQ(w.txtMap3, nullptr);
    EXPECT_EQ(w.ReportOrderText, "Receipt Number Order");
    w.txtStartDateEntered->setText("7/1/14");
    w.txtEndDateEntered->setText("7/31/2014");
    w.cmdPrintPreview_Click();
    EXPECT_EQ(w.txtStartDateEntered->text(), "07/01/2014");
    const PreviewCanvas& s = previewSurface();
    const Canvas& printer = printers.recorder("Office Laser");
    // The preview is 1.4 times as wide as the printer's page but keeps its height, so page breaks
    // can fall at the same lines even though the preview font is 8 and the printed one 7.
    EXPECT_NEAR(s.surfaceWidth(), 1.4 * printer.pageWidth(), 0.5);
    EXPECT_NEAR(s.pageTop(1), qRound(printer.pageHeight()), 0.5);
    QStringList previewed;
    for (int p = 0; p < s.pageCount(); ++p)
        for (const PreviewCanvas::Item& item : s.items(p))
            if (const auto* t = std::get_if<CanvasText>(&item)) {
                previewed << t->text;
                EXPECT_EQ(t->font.name, "Courier New");
                EXPECT_EQ(t->font.size, 8);
            }

    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(dialogs.texts().last(), "Printing Complete.");
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    ASSERT_EQ(c.pageCount(), 3);
    QStringList printed;
    for (const RecordingCanvas::Text& t : c.texts()) {
        printed << t.text;
        EXPECT_EQ(t.font.size, 7);
        // Every line starts at the left edge as one text; the alignment comes from blanks in a
        // fixed-pitch font. Lines with very wide figures are the exception, shown in the last
        // test.
        EXPECT_EQ(t.x, 0);
    }
    // Character for character the same, page by page.
    EXPECT_EQ(printed, previewed);
    EXPECT_TRUE(textsOnPage(c, 1)[0].contains("Levykeep Per Capita Receipt Report"));
    EXPECT_TRUE(textsOnPage(c, 2)[0].contains("Levykeep Per Capita Voided Receipt Report"));
    EXPECT_TRUE(textsOnPage(c, 2).contains("            Date Payment Voided: 07/05/14"));
    EXPECT_TRUE(textsOnPage(c, 3)[0].contains("Levykeep Per Capita Receipt Report Grand Totals"));
    EXPECT_TRUE(textsOnPage(c, 3).contains("           TOTAL:       -.20      35.00        .00      34.80"));
}

// Starts the window in receipt number order and then clicks the menu entry for date order. The
// open window must be reused and take over the new order.
TEST_F(PCReceiptReport, EmptySectionsAndTheOrderAfterAnotherMenuEntry)
{
    frmPCPrintReceiptReport& w = window("RECN");
    for (const MenuEntry& e : menuTable())
        if (QLatin1String(e.name) == QLatin1String("mnuPCReportsPrintReceiptsDate"))
            e.click();
    EXPECT_EQ(&ShowWindow<frmPCPrintReceiptReport>(), &w);
    w.txtStartDateEntered->setText("07/31/2014");
    w.txtEndDateEntered->setText("07/01/2014");
    // Even with this box cleared, the empty void section has its own page and message in this run,
    // so the count is three: receipts, voids and grand totals.
    w.chkPrintVoidPage->setChecked(false);
    EXPECT_TRUE(w.cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.pageCount(), 3);
    EXPECT_TRUE(textsOnPage(c, 1).contains(B(68) + "***  NO RECEIPTS FOUND  ***"));
    EXPECT_TRUE(textsOnPage(c, 2).contains(B(58) + "***  NO VOIDED RECEIPTS FOUND  ***"));
    EXPECT_TRUE(textsOnPage(c, 1)[1].endsWith(" Date Credited Order"));
}

TEST_F(PCReceiptReport, PagesBreakStrictlyPast1000TwipsFromTheBottom)
{
    // Eighty receipts, bills 501 to 580, all on one day that no other seeded receipt shares, so
    // the entries to be measured are exactly these.
    for (int i = 1; i <= 80; ++i)
        insertReceipt(QString("20140704%1").arg(i, 4, 10, QChar('0')), QString("%1").arg(i + 500, 5), 0,
                      {{"TPerCapita", 10.0}, {"Control", QString("%1").arg(i, 6, 10, QChar('0'))}}, {}, "PCReceipt");
    frmPCPrintReceiptReport& w = window();
    w.txtStartDateEntered->setText("07/04/2014");
    w.txtEndDateEntered->setText("07/04/2014");
    EXPECT_TRUE(w.cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    ASSERT_GT(c.pageCount(), 2);
    const double limit = c.pageHeight() - 1000;
    // Later entries overwrite earlier ones, which leaves the position of the last entry on each
    // page.
    QMap<int, double> lastTop;
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.text.startsWith("  5") || t.text.startsWith("  58")) {
            EXPECT_LE(t.y, limit);
            lastTop[t.page] = t.y;
        }
    RecordingCanvas measure;
    measure.setFont(c.texts().first().font);
    // An entry takes three lines, so the next one would have started this far down. Being past the
    // limit, it proves that the page was not ended too early; the check in the loop proves that it
    // was not ended too late.
    EXPECT_GT(lastTop[1] + 3 * measure.textHeight(), limit);
    EXPECT_TRUE(textsOnPage(c, 2)[0].endsWith("Page:    2"));
}

// A year's per capita totals at a district's size, worked out by hand: faces of 1,000,000.00 to
// 5,000,000.00 and school occupation 85,000,000.00 (100,000,000.00), a discount of -100,000.00 and a
// penalty of 99,999.99: 99,999,999.99 of tax and received in 23,233 transactions. The fields of the
// fixed-width lines abut: a figure that fills its field or is wider prints whole on its own, set
// smaller, with a blank before it; nothing runs together.
TEST(PCReceiptReportFigures, AYearsTotalsPrintWholeAndApart)
{
    // The amounts are stored by position, so the column count sizes the totals and names are
    // turned into indexes through the report's own definition.
    const int columns = int(PerCapitaReceiptReport().amountColumns.size());
    const auto column = [](const char* name) { return PerCapitaReceiptReport().columnIndex(QString::fromLatin1(name)); };
    ReceiptTotals year(columns);
    year.count = 23233;
    const auto set = [&](const char* name, double v) { year.amounts[column(name)] = Currency::fromDouble(v); };
    set("CPerCapita", 1000000);
    set("COccupation", 2000000);
    set("TPerCapita", 3000000);
    set("TOccupation", 4000000);
    set("SPerCapita", 5000000);
    set("SOccupation", 85000000);
    set("DSPerCapita", -100000);
    set("PSOccupation", 99999.99);
    ReceiptReportRun run;
    // One receipt carries the year's amounts, and the same totals serve its section and the whole
    // report. Each wide figure therefore appears in three lines of columns, besides the breakdown
    // at the end.
    run.receiptTotals = run.grandTotals = year;
    run.voidTotals = ReceiptTotals(columns);
    ReceiptEntry receipt;
    receipt.row.recnum = "201407010001";
    receipt.row.billNo = "  300";
    receipt.row.control = "P00300";
    receipt.row.name = "HOLLOWAY ESTATE";
    receipt.row.amounts = year.amounts;
    run.receipts = {receipt};
    PCReceiptHeading h;
    h.municipalityName = QString("BROOKFIELD").leftJustified(30);
    h.municipalityKind = pcMunicipalityKind("T");
    h.periodStart = "03/01/2014";
    h.periodEnd = "12/31/2014";

    RecordingCanvas c;
    c.setOrientation(Orientation::Landscape);
    c.setFont({"Courier New", 7, true});
    ReportPages pages = ReportPages::onPrinter(c);
    pages.beginCopy();
    printPCReceiptReport(pages, run, h, ReceiptReportOptions{}, {});
    c.endDoc();
    // A figure set apart is a text of its own and can be counted. The 4,000,000.00 occurs three
    // times in the columns and twice in the breakdown, as face and total. The school per capita
    // occurs once there, because its discount lowers the total. The 99,999,999.99 is both tax and
    // received in three lines, plus the final total: seven.
    const QStringList printed = c.printedTexts();
    // Set apart: the municipal occupation, municipal and school per capita, the tax and the total received.
    for (const char* figure : {"4,000,000.00", "3,000,000.00", "5,000,000.00", "99,999,999.99"})
        EXPECT_EQ(printed.count(figure), QString(figure).startsWith("99,") ? 7 : QString(figure).startsWith("5,") ? 4 : 5)
            << figure;
    // Joins the pieces that stand on one printed line, with a bar at each break, and squeezes the
    // blanks. The start is escaped because asterisks have a meaning in a regular expression.
    const auto line = [&](const QString& start) {
        QStringList out;
        for (const QString& t : printed.filter(QRegularExpression("^" + QRegularExpression::escape(start))))
            for (const QString& piece : lineWith(c, t))
                out << piece.simplified();
        return out.join(" | ").toStdString();
    };
    // The overage and refund of 0 print blank.
    EXPECT_EQ(line("***  Grand Totals  ***"), "*** Grand Totals *** Number Of Transactions 23,233 | 4,000,000.00 | "
                                               "3,000,000.00 | 5,000,000.00 | -100,000.00 99,999.99 | 99,999,999.99 | "
                                               "99,999,999.99");
    // An amount field has 12 columns: 4,000,000.00 fills it and is set apart, while -100,000.00
    // with its 11 characters stays in the running text.
    EXPECT_EQ(line("  300 "), "300 P00300 201407010001 HOLLOWAY ESTATE | 4,000,000.00 | 3,000,000.00 | 5,000,000.00 | "
                              "-100,000.00 99,999.99 | 99,999,999.99 | 99,999,999.99");
    // Fields in the breakdown have 11 columns, so here -100,000.00 fills its field and stands
    // apart too.
    EXPECT_EQ(line("           TOTAL: "), "TOTAL: | -100,000.00 | 100,000,000.00 | 99,999.99 | 99,999,999.99");
    // Joining the offending texts and comparing them with an empty string makes a failure list
    // them.
    EXPECT_EQ(c.runTogether().join('\n').toStdString(), "");
    EXPECT_EQ(c.pastPrintableEdge().join('\n').toStdString(), "");
}
