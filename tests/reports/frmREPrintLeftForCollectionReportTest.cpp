#include "LeftForCollectionFixture.h"

#include "DataFileWaits.h"

#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/Printers.h"
#include "printing/frmPrintPreview.h"
#include "db/CurrentBill.h"
#include "reports/frmREPrintLeftForCollectionReport.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>

namespace {

using ReturnWindow = frmREPrintLeftForCollectionReport;

ReturnWindow& window()
{
    return windows().show<ReturnWindow>();
}

bool isOpen()
{
    return windows().isLoaded<ReturnWindow>();
}

QString billNo(int n)
{
    return QString::number(n).rightJustified(5, QLatin1Char(' '));
}

} // namespace

class LeftForCollectionReport : public LeftForCollectionTest
{
protected:
    void insertBills(int from, int to)
    {
        for (int n = from; n <= to; ++n)
            insertBill(billNo(n));
    }
};

TEST_F(LeftForCollectionReport, ElevenBillsMakeTwoPagesAndTheCertification)
{
    insertBills(1, 11);
    EXPECT_TRUE(window().cmdPrint_Click());
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Left For Collections Report");
    EXPECT_EQ(dialogs.shown()[0].text, "Printing Complete.");
    EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::Ok);

    RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_EQ(c.documents()[0].pages, 3);
    EXPECT_EQ(c.documents()[0].paper, PaperSize::Legal);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Landscape);

    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(findOnPage(QStringLiteral("014-0000%1").arg(n, 2, 10, QLatin1Char('0')), 1)) << n;
    EXPECT_TRUE(findOnPage("014-000011", 2));
    EXPECT_FALSE(findOnPage("Total Tax", 1));

    // The header and the heading row of page 2.
    EXPECT_TRUE(findOnPage("For Tax Year 2014", 2));
    EXPECT_TRUE(findOnPage("Date: 01/05/2015 Page: 2", 2));
    EXPECT_TRUE(findOnPage("Return Of Uncollected Taxes - Ostrey County", 2));
    EXPECT_TRUE(findOnPage("Collector:  JANE DOE ", 2));
    EXPECT_TRUE(findOnPage("014 - MAPLE TOWNSHIP", 2));
    const QStringList page2 = textsOnPage(2);
    for (const char* heading : {"County R/E", "12.50", "Road Tax", ".75", "Library", ".50", "School R/E", "30.123",
                                "Twp R/E", "2.00", "Fire Tax", "1.00", "Hydrant", "Street Light", ".25", "Total"})
        EXPECT_TRUE(page2.contains(heading)) << heading;
    EXPECT_FALSE(page2.contains("Extra"));

    // The first bill, in the first box.
    const RecordingCanvas::Text* first = findOnPage("014-000001", 1);
    EXPECT_EQ(first->x, 1925);
    EXPECT_EQ(first->y, 1130);
    for (const char* text : {"OWNER 1", "1 MAIN ST", "MAPLE, PA 16001", "12.3.45", "Acres 1.5", "Book Page 100 20",
                             "Assessed Value 3500", "Tax", "Penalty", "420.00", "42.00"})
        EXPECT_TRUE(findOnPage(text, 1)) << text;

    // The totals rows under the grid of the last page of bills.
    const RecordingCanvas::Text* total = findOnPage("Total Tax", 2);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->x, 1900 + 3925);
    EXPECT_EQ(total->y, 11100 + 25);
    EXPECT_TRUE(findOnPage("4,620.00", 2));
    EXPECT_TRUE(findOnPage("1,100.00", 2));
    EXPECT_TRUE(findOnPage("3,300.00", 2));
    EXPECT_TRUE(findOnPage("Total Penalty", 2));
    EXPECT_TRUE(findOnPage("462.00", 2));

    // The certification on a sheet of its own.
    const QStringList cert = textsOnPage(3);
    for (const char* text :
         {"CERTIFICATION", "Return of Taxes for the year 2014.", "Ostrey County:", "JANE DOE", "MAPLE",
          "Ostrey, or the Property sold as provided by law.", "January ______, 2015", "Levykeep",
          "Filed in the Office of the Tax Claim Bureau of Ostrey", "______________________ of 2015.", "Director",
          "For Township:  Date __________________________", "TOTALS OF TAXES RETURNED", "COUNTY", "ROAD TAX",
          "LIBRARY", "COUNTY TOTAL", "SCHOOL", "TOWNSHIP", "FIRE TAX", "HYDRANT", "STREET LIGHT", "TOWNSHIP TOTAL",
          "GRAND TOTAL", "$1,100.00", "$110.00", "$4,620.00", "$462.00", "$.00"})
        EXPECT_TRUE(cert.contains(text)) << text;
    EXPECT_FALSE(cert.contains("Ostre, or the Property sold as provided by law."));
}

TEST_F(LeftForCollectionReport, TenBillsThenRowsThatStayOutGiveAHeaderOnlyPage)
{
    insertBills(1, 10);
    // Selected for its blank county flag, but with nothing unpaid.
    insertBill(billNo(11), {{"County", 0.0}, {"PCounty", 0.0}, {"TPayFlag", "D"}, {"SPayFlag", "F"}});
    // Passes the test but its amounts sum to 0: not drawn, not counted.
    insertBill(billNo(12), {{"County", 10.0}, {"PCounty", 0.0}, {"TPayFlag", "D"}, {"SPayFlag", "F"}});
    EXPECT_TRUE(window().cmdPrint_Click());
    RecordingCanvas& c = letterPrinter();
    EXPECT_EQ(c.documents()[0].pages, 3);
    EXPECT_TRUE(findOnPage("Date: 01/05/2015 Page: 2", 2));
    EXPECT_TRUE(findOnPage("Total Tax", 2));
    EXPECT_FALSE(findOnPage("014-000011", 2));
    EXPECT_FALSE(findOnPage("014-000012", 2));
    EXPECT_TRUE(findOnPage("4,200.00", 2));
}

TEST_F(LeftForCollectionReport, NoBillGivesOnePageOfZeroTotalsAndTheCertification)
{
    EXPECT_TRUE(window().cmdPrint_Click());
    EXPECT_EQ(letterPrinter().documents()[0].pages, 2);
    const QStringList page1 = textsOnPage(1);
    EXPECT_TRUE(page1.contains("Total Tax"));
    EXPECT_EQ(page1.count(".00"), 2);
    EXPECT_TRUE(textsOnPage(2).contains("GRAND TOTAL"));
}

TEST_F(LeftForCollectionReport, AdjustmentAndAddressChangeAreOverlaid)
{
    insertBill(billNo(1), {{"AdjFlag", "A"}, {"CAddrFlag", "A"}, {"TPayFlag", "D"}, {"SPayFlag", "D"}});
    database.insert("LKAdjust", {{"BillNo", billNo(1)}, {"AdjNo", 1}, {"AdjDate", "2014-05-01"}, {"County", 50.0}, {"PCounty", 55.0},
                                 {"Map3", "99"}, {"AssLand", 1.0}});
    database.insert("LKAdjust", {{"BillNo", billNo(1)}, {"AdjNo", 2}, {"AdjDate", "2014-06-01"}, {"County", 80.0}, {"PCounty", 88.0},
                                 {"Map3", "99"}, {"DeedBook", "999"}, {"AssLand", 2000.0}, {"AssImpr", 0.0}});
    database.insert("LKAddress", {{"BillNo", billNo(1)}, {"AddrID", 1}, {"ADate", "2014-05-01"}, {"Name", "FIRST NEW"}});
    database.insert("LKAddress", {{"BillNo", billNo(1)}, {"AddrID", 2}, {"ADate", "2014-06-01"}, {"Name", "LATEST OWNER"},
                                  {"City", "ERIE"}, {"State", "PA"}, {"ZipCode", "16501"}, {"ZipCode2", "1234"}});
    ReturnWindow& w = window();
    EXPECT_TRUE(w.cmdPrint_Click());
    const QStringList page1 = textsOnPage(1);
    for (const char* text : {"LATEST OWNER", "ERIE, PA 16501-1234", "12.3.45", "Book Page 100 20",
                             "Assessed Value 2000", "80.00", "8.00"})
        EXPECT_TRUE(page1.contains(text)) << text;
    EXPECT_FALSE(page1.contains("OWNER 1"));
}

TEST_F(LeftForCollectionReport, IntegrityStopShowsItsMessageClosesAndCancelsTheJob)
{
    insertBills(1, 3);
    // Both overlays broken: the address is checked first.
    insertBill(billNo(4), {{"CAddrFlag", "A"}, {"AdjFlag", "A"}});
    insertBills(5, 5);
    EXPECT_FALSE(window().cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Database Integrity Error");
    EXPECT_EQ(dialogs.shown()[0].text, IncompleteAddressChangeText);
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(letterPrinter().documents().size(), 1);
    EXPECT_TRUE(letterPrinter().documents()[0].killed);
}

TEST_F(LeftForCollectionReport, MissingCountyRowEndsTheRunWithItsMessage)
{
    insertBills(1, 1);
    database.exec("Delete from tbl_County");
    EXPECT_FALSE(window().cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "The county row is missing from tbl_County.");
    EXPECT_TRUE(isOpen());

    dialogs.clear();
    window().cmdPrintPreview_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "The county row is missing from tbl_County.");
    EXPECT_EQ(dialogs.shown()[0].title, "Print Left For Collections Report");
}

TEST_F(LeftForCollectionReport, NoLetterPrinter)
{
    database.exec("Delete from tbl_Printers");
    EXPECT_FALSE(window().cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");
    EXPECT_EQ(dialogs.shown()[0].text, "There is currently no LETTER size printer assigned.");
    EXPECT_TRUE(isOpen());
}

TEST_F(LeftForCollectionReport, StreetLightDistrictLeavesTheThirdSpecialTaxOut)
{
    useStreetLightDistrict();
    insertBill(billNo(1), {{"S3Face", 6.0}, {"PS3Face", 6.6}, {"StLtFlag", "S"}});
    insertBill(billNo(2), {{"S3Face", 6.0}, {"PS3Face", 6.6}, {"StLtFlag", "T"}});
    ReturnWindow& w = window();
    EXPECT_TRUE(w.cmdPrint_Click());
    const QStringList page1 = textsOnPage(1);
    EXPECT_FALSE(page1.contains("Street Light"));
    EXPECT_FALSE(page1.contains("6.00"));
    EXPECT_TRUE(findOnPage("039-000001", 1));
    // Bill 2's township part is paid: county and school only.
    EXPECT_TRUE(page1.contains("400.00"));
}

TEST_F(LeftForCollectionReport, PreviewRunsOnOneGrowingSurfaceAndPrintsAgain)
{
    insertBills(1, 11);
    ReturnWindow& w = window();
    w.cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(w.totals().CountyTax, Currency::fromDouble(1100));
    PreviewCanvas& surface = previewSurface();
    EXPECT_EQ(surface.surfaceWidth(), qRound(letterPrinter().pageWidth()) * 1.4);
    double lowest = 0;
    QStringList texts;
    const CanvasText* pageTwo = nullptr;
    const CanvasText* certification = nullptr;
    const CanvasText* totalTax = nullptr;
    for (int p = 0; p < surface.pageCount(); ++p)
        for (const PreviewCanvas::Item& item : surface.items(p))
            if (const auto* t = std::get_if<CanvasText>(&item)) {
                texts << t->text;
                lowest = std::max(lowest, t->y);
                if (t->text == "Date: 01/05/2015 Page: 2")
                    pageTwo = t;
                if (t->text == "CERTIFICATION")
                    certification = t;
                if (t->text == "Total Tax")
                    totalTax = t;
            }
    ASSERT_TRUE(pageTwo && certification && totalTax);
    EXPECT_TRUE(texts.contains("014-000011"));
    EXPECT_GT(certification->y, totalTax->y);
    // The surface holds what is drawn and not much more.
    EXPECT_GT(surface.surfaceHeight(), lowest);
    EXPECT_LT(surface.surfaceHeight(), lowest + 1000);
    // Bill lines stand 900 twips further left than on paper.
    for (const PreviewCanvas::Item& item : surface.items(0)) {
        const auto* t = std::get_if<CanvasText>(&item);
        if (t && t->text == "014-000001") {
            EXPECT_EQ(t->x, 1025);
        }
    }

    // The preview's Print: the full print run on legal paper.
    ASSERT_TRUE(PreviewCallerPrint);
    PreviewCallerPrint();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(letterPrinter().documents().size(), 1);
    EXPECT_EQ(letterPrinter().documents()[0].paper, PaperSize::Legal);
    EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete."}));
}

TEST_F(LeftForCollectionReport, PreviewIntegrityStopKeepsThePages)
{
    insertBills(1, 2);
    insertBill(billNo(3), {{"AdjFlag", "A"}});
    window().cmdPrintPreview_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, IncompleteAdjustmentText);
    EXPECT_FALSE(isOpen());
    bool drawn = false;
    for (const PreviewCanvas::Item& item : previewSurface().items(0)) {
        if (const auto* t = std::get_if<CanvasText>(&item); t && t->text == "014-000002")
            drawn = true;
    }
    EXPECT_TRUE(drawn);
}

TEST_F(LeftForCollectionReport, PrintedToThePdfPrinterReadsBack)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("LEVYKEEP_HOME");
    qputenv("LEVYKEEP_HOME", home.path().toUtf8());
    setPrinters(nullptr);
    database.exec("Update tbl_Printers set DeviceName = 'PDF'");
    insertBills(1, 11);
    EXPECT_TRUE(window().cmdPrint_Click());
    const QStringList files = QDir(home.filePath("output")).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QProcess p;
    p.start("pdftotext", {"-layout", home.filePath("output/" + files[0]), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3);
    EXPECT_TRUE(text.contains("Return Of Uncollected Taxes - Ostrey County"));
    EXPECT_TRUE(text.contains("4,620.00"));
    EXPECT_TRUE(text.contains("$4,620.00"));
    qputenv("LEVYKEEP_HOME", oldHome);
}

// A run begun while another program keeps readers out of the data file (a long run's commit,
// another copy's restore): it waits in the wait window, and goes on once the other program lets
// go, every page printed; stopped, the run ends with the program's words and prints nothing.
TEST_F(LeftForCollectionReport, ARunThatMeetsAnotherProgramsHoldWaitsForIt)
{
    insertBills(1, 11);
    ReturnWindow& stopping = window();
    const UnderHold stopped = underExclusiveHold(
        database.dataFile(), database.folder(), [&] { QTest::mouseClick(stopping.cmdPrint, Qt::LeftButton); },
        [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
    EXPECT_TRUE(stopped.shownWhileHeld);
    EXPECT_TRUE(stopped.endedWhileHeld);
    EXPECT_EQ(dialogs.texts(), QStringList{WaitStoppedText});
    EXPECT_TRUE(letterPrinter().documents().isEmpty());
    windows().closeAllExcept();
    dialogs.clear();

    ReturnWindow& waiting = window();
    const UnderHold waited = underExclusiveHold(database.dataFile(), database.folder(),
                                                [&] { QTest::mouseClick(waiting.cmdPrint, Qt::LeftButton); });
    EXPECT_TRUE(waited.shownWhileHeld);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    ASSERT_EQ(letterPrinter().documents().size(), 1);
    EXPECT_TRUE(letterPrinter().documents()[0].finished);
    EXPECT_EQ(letterPrinter().documents()[0].pages, 3);
    EXPECT_TRUE(findOnPage("014-000001", 1));
    EXPECT_TRUE(findOnPage("014-000011", 2));
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
}
