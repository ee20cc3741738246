/*
 * Checks the lists of distributed refunds, one for real estate and one for per capita. Most tests
 * seed refund rows, type a distribution number into the form, print or preview, and then inspect
 * the recorded pages, the messages and whether the window closed. The real estate list places
 * separate texts by x and y in portrait, so its tests look at single texts and their positions.
 * The per capita list draws whole lines padded with blanks in landscape, so its line builders are
 * also compared column by column without a form.
 */
#include "ReportFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "distribution/RefundLists.h"
#include "distribution/frmPCPrintDistributionRefunds.h"
#include "distribution/frmREPrintDistributionRefunds.h"

#include <QCoreApplication>

class RefundLists : public DistributionReportTest
{
protected:
    // The Map fields are added only for the real estate table, LKRefund. The name is stored with
    // blanks around it, while the lists are expected to print it trimmed. An empty zip2 gives an
    // address without the second zip part.
    void insertRefund(const QString& table, const QString& key, const QString& recnum, int id, const QString& billNo,
                      int adjNo, double amount, const QString& zip2 = "1234")
    {
        QVariantMap v{{"Control", "C" + billNo.trimmed()}, {"BillNo", billNo}, {"AdjNo", adjNo}, {"RecNum", recnum},
                      {"RecNumID", id}, {"Name", "  PAYEE " + QString::number(id) + " "}, {"Addr1", "12 MAIN ST"},
                      {"Addr2", ""}, {"City", "BROOKFIELD"}, {"State", "PA"}, {"ZipCode", "17000"},
                      {"ZipCode2", zip2}, {"Desc1", "OVERPAID"}, {"Refund", amount}, {"DisbNum", key},
                      {"RDate", "2014-06-02"}};
        if (table == "LKRefund") {
            v.insert("Map3", "12");
            v.insert("Map4", "3");
            v.insert("Map5", "45");
        }
        database.insert(table, v);
    }
    // Three refunds belong to 201405 and add up to .50 + 12.25 + 1,000.00 = 1,012.75. They go in
    // opposite to the print order, both by receipt and by RecNumID, so sorting is really
    // exercised. The fourth has number 00, which marks it as undistributed.
    void seedRefunds(const QString& table)
    {
        insertRefund(table, "201405", "201406020007", 2, "  101", 2, 0.5);
        insertRefund(table, "201405", "201406020007", 1, "  101", 2, 12.25);
        insertRefund(table, "201405", "201406010003", 1, "  307", 0, 1000, "");
        insertRefund(table, "201400", "201406200001", 1, "  400", 0, 7);
    }
    RefundRow row(const QString& billNo, int adjNo)
    {
        RefundRow r;
        r.recnum = "201406020007";
        r.control = "C101";
        r.billNo = billNo;
        r.adjNo = adjNo;
        r.name = "PAYEE ONE";
        r.addr1 = "12 MAIN ST";
        r.city = "BROOKFIELD";
        r.state = "PA";
        r.zipCode = "17000";
        r.zipCode2 = "1234";
        r.desc1 = "OVERPAID";
        r.refund = Currency::fromCents(50);
        r.rdate = QDate(2014, 6, 2);
        return r;
    }
};

TEST_F(RefundLists, RealEstateListPrintsBlocksInReceiptOrderAndTotals)
{
    seedRefunds("LKRefund");
    auto& w = ShowWindow<frmREPrintDistributionRefunds>();
    EXPECT_EQ(w.windowTitle(), "Print Distributed Refunds");
    // The typed number is matched as two digits after the year, so 5 finds the rows keyed 201405.
    w.txtDisbNum->setText("5");
    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Print Distributed Refunds");
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmREPrintDistributionRefunds>());
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Portrait);
    const QStringList t = textsOnPage(c, 0, 1);
    EXPECT_EQ(t.mid(0, 5), QStringList({"Date: 07/01/2014", "039 BROOKFIELD                    ", "Page:    1",
                                        "Levykeep Distributed Refunds - County / Township", "Distribution # 5"}));
    // Receipts in RecNum order, the refunds of one receipt in RecNumID order.
    const QStringList blocks = t.mid(5, 27);
    // An empty address line draws nothing: nine texts a block.
    EXPECT_EQ(blocks.mid(0, 9),
              QStringList({"PAYEE 1", "Bill #:   307", "Control #: C307", "12 MAIN ST", "Receipt #: 201406010003",
                           "Refund: $1,000.00", "BROOKFIELD, PA.  17000 ", "Reason: OVERPAID",
                           "Refund Date: 06/02/2014"}));
    EXPECT_EQ(blocks[10], "Bill #:   101-2");
    EXPECT_EQ(blocks[13], "Receipt #: 201406020007");
    EXPECT_EQ(blocks[14], "Refund: $12.25");
    EXPECT_EQ(blocks[15], "BROOKFIELD, PA.  17000 1234");
    EXPECT_EQ(blocks[18], "PAYEE 2");
    EXPECT_EQ(blocks[23], "Refund: $.50");
    EXPECT_EQ(t.mid(t.size() - 2), QStringList({"Total Refunds Printed: 3", "Total Refund Amount: $1,012.75"}));
    // The right-hand column is placed from the middle of the page, so the expected x values follow
    // the printer's width instead of being fixed.
    const double m = c.scaleWidth() / 2;
    EXPECT_EQ(c.find("Bill #:   307")->x, m + 100);
    EXPECT_EQ(c.find("Control #: C307")->x, m + 1600);
    EXPECT_EQ(c.find("PAYEE 1")->x, 100);
    EXPECT_FALSE(c.find("PAYEE 1")->font.bold);
}

TEST_F(RefundLists, ZeroListsTheUndistributedAndNoneClosesTheWindow)
{
    seedRefunds("LKRefund");
    auto& w = ShowWindow<frmREPrintDistributionRefunds>();
    // Read as the number 0: the heading shows "# 0" and the row keyed 201400 is the one listed.
    w.txtDisbNum->setText("00");
    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_NE(letterPrinter().find("Distribution # 0"), nullptr);
    EXPECT_NE(letterPrinter().find("Total Refunds Printed: 1"), nullptr);
    // Earlier pages and messages have to go, because the loop below expects no document and
    // exactly one message per round.
    letterPrinter().clearRecording();
    dialogs.clear();
    QCoreApplication::processEvents();

    // The undistributed refund is still in the table, so these cases also show that an empty box,
    // or text that is no number, is not taken for zero. Print then returns false, starts no
    // document and closes the window after its message.
    for (const char* typed : {"7", "", "x' or 1=1 --"}) {
        SCOPED_TRACE(typed);
        auto& again = ShowWindow<frmREPrintDistributionRefunds>();
        again.txtDisbNum->setText(typed);
        EXPECT_FALSE(again.cmdPrint_Click());
        EXPECT_EQ(dialogs.texts(), QStringList({"There are no refunds to print."}));
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        QCoreApplication::processEvents();
        EXPECT_FALSE(windows().isLoaded<frmREPrintDistributionRefunds>());
        EXPECT_TRUE(letterPrinter().documents().isEmpty());
        dialogs.clear();
    }
}

TEST_F(RefundLists, PageBreaksKeepEveryBlockWholeOnItsPage)
{
    for (int i = 1; i <= 40; ++i)
        insertRefund("LKRefund", "201405", QString("2014060100%1").arg(i, 2, 10, QLatin1Char('0')), 1, "  101", 0, i);
    auto& w = ShowWindow<frmREPrintDistributionRefunds>();
    w.txtDisbNum->setText("5");
    EXPECT_TRUE(w.cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    ASSERT_GT(c.pageCount(), 2);
    int blocks = 0;
    for (const auto& t : c.texts()) {
        EXPECT_LE(t.y + 300, c.scaleHeight()) << t.text.toStdString();
        if (t.text.startsWith("Refund Date: "))
            ++blocks;
        // RecNumID is 1 throughout, so the names are alike and can't identify a block. Its last
        // text, the refund date, is looked up by position instead: same page, further down.
        if (t.text.startsWith("PAYEE")) {
            // The whole block is on the page of its name.
            const auto date = std::find_if(c.texts().begin(), c.texts().end(), [&](const auto& d) {
                return d.text.startsWith("Refund Date: ") && d.y > t.y && d.page == t.page;
            });
            EXPECT_NE(date, c.texts().end());
        }
    }
    EXPECT_EQ(blocks, 40);
    // The printer's own page counter numbers the pages.
    EXPECT_EQ(textsOnPage(c, 0, 2)[2], "Page:    2");
    EXPECT_NE(c.find("Total Refunds Printed: 40"), nullptr);
}

TEST_F(RefundLists, RealEstatePreviewIsLandscapeAndStaysOpen)
{
    seedRefunds("LKRefund");
    auto& w = ShowWindow<frmREPrintDistributionRefunds>();
    w.txtDisbNum->setText("5");
    w.cmdPrintPreview_Click();
    EXPECT_EQ(previewSurface().surfaceWidth(), 15840);
    EXPECT_TRUE(windows().isLoaded<frmREPrintDistributionRefunds>());
    // The preview leaves the boxes on the last refund listed, which is receipt 201406020007 with
    // ID 2.
    EXPECT_EQ(w.txtRecnum->text(), "201406020007");
    EXPECT_EQ(w.txtRecNumID->text(), "2");
    EXPECT_TRUE(dialogs.shown().empty());
    // Printing from the preview prints portrait and closes the list window.
    ShowWindow<frmPrintPreview>().cmdPrint_Click();
    EXPECT_EQ(letterPrinter().documents().size(), 1);
    EXPECT_EQ(letterPrinter().documents()[0].orientation, Orientation::Portrait);
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmREPrintDistributionRefunds>());
}

TEST_F(RefundLists, PerCapitaLinesByColumn)
{
    RefundListState s;
    s.today = QDate(2014, 7, 1);
    s.ward = "0";
    s.district = "39";
    s.municipalityName = "A MUNICIPALITY NAME LONGER THAN THIRTY";
    s.typedNumber = "5";
    const QStringList h = pcRefundHeaderLines(s, 3);
    EXPECT_EQ(h[0], "Date: 07/01/2014" + QString(12, ' ') + QString("Levykeep Per Capita Distributed Refunds").leftJustified(44)
                        + QString(16, ' ') + "Page:    3");
    EXPECT_EQ(h[0].size(), 98);
    // The name is cut at 30 characters and the number padded to two digits, whereas the real
    // estate heading prints "# 5".
    EXPECT_EQ(h[1], "039 A MUNICIPALITY NAME LONGER THA       Distribution # 05");
    EXPECT_EQ(h[2], QString(100, '-'));
    EXPECT_EQ(h[3], "");
    const QStringList b = pcRefundBlockLines(row("  101", 2));
    EXPECT_EQ(b[0], QString("PAYEE ONE").leftJustified(50) + "Bill #:   101-2       Control #: C101");
    EXPECT_EQ(b[1], QString("12 MAIN ST").leftJustified(50) + "Receipt #: 201406020007");
    // The second address is empty, and 50 blanks in its place hold the refund in the right-hand
    // column. The real estate list draws nothing for it, since x places its texts.
    EXPECT_EQ(b[2], QString(50, ' ') + "Refund: $.50");
    EXPECT_EQ(b[3], QString("BROOKFIELD PA 17000 1234").leftJustified(50) + "Reason: OVERPAID");
    EXPECT_EQ(b[4], "Refund Date: 06/02/2014");
    EXPECT_EQ(b[5], QString(100, '-'));
    // Without an adjustment the bill number is filled to the same 14 characters, so "Control #"
    // stays where it was.
    EXPECT_EQ(pcRefundBlockLines(row("  101", 0))[0],
              QString("PAYEE ONE").leftJustified(50) + "Bill #:   101         Control #: C101");
    s.refundCount = 2;
    s.refundTotal = Currency::fromCents(1275);
    const QStringList t = pcRefundTotalsLines(s);
    EXPECT_EQ(t, QStringList({"", "Total Refunds Printed:               2", "  Total Refund Amount:          $12.75"}));
    // Label and figure take 22 and 16 characters in both lines, which puts the right edges of
    // count and amount under each other.
    EXPECT_EQ(t[1].size(), 38);
    EXPECT_EQ(t[2].size(), 38);
}

TEST_F(RefundLists, PerCapitaListPrintsLandscapeInCourier)
{
    seedRefunds("PCRefund");
    auto& w = ShowWindow<frmPCPrintDistributionRefunds>();
    EXPECT_EQ(w.txtMap3, nullptr);
    w.txtDisbNum->setText("5");
    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete"}));
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Landscape);
    // A line is one text drawn from x 0 with its columns made of blanks. They line up only in a
    // fixed-width font such as Courier New.
    const RecordingCanvas::Text* first = &c.texts()[0];
    EXPECT_EQ(first->font.name, "Courier New");
    EXPECT_EQ(first->font.size, 9);
    EXPECT_TRUE(first->font.bold);
    EXPECT_EQ(first->x, 0);
    EXPECT_TRUE(first->text.startsWith("Date: 07/01/2014"));
    EXPECT_TRUE(first->text.endsWith("Page:    1"));
    EXPECT_NE(c.find("Total Refunds Printed:               3"), nullptr);
}
