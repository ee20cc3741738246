/*
 * Drives the school real estate tax bill window as a clerk would, by filling in its start bill and
 * mailer count and pressing OK, and then checks what came out. The pages land in a recording
 * canvas and the message boxes in a recorded list, so a test compares texts, positions in twips
 * and wording without a printer or a user. The fixture supplies the database, the clock and both
 * recorders. Tests change table rows or the date between runs, and a change stays in force for the
 * later runs of the same test. The last test calls the two text helpers directly, without a
 * window.
 */
#include "BillFixture.h"

#include "platform/WindowRegistry.h"
#include "printing/Canvas.h"
#include "bills/SchoolBillPages.h"
#include "bills/frmSchoolRETaxBillVennick.h"

#include <QTimer>

namespace {

class SchoolBillRun : public BillFixture
{
protected:
    void SetUp() override
    {
        BillFixture::SetUp();
        insertREBills();
        // Gives each bill its own parcel number: bill 1 becomes 01-002-0001 and bill 9 becomes
        // 01-002-0009. The deed reference has outer blanks and a dash on purpose, because the bill
        // is expected to show it as 1234/567.
        database.exec("Update LKMaster set Map = '01-002-000' || trim(BillNo), DeedRef = ' 1234-567 '");
        // The run takes its tax year from the clock, so this date must agree with the 2014 rate
        // rows.
        clock.set(QDate(2014, 7, 1));
    }
    frmSchoolRETaxBillVennick& window() { return windows().show<frmSchoolRETaxBillVennick>(); }
    void run(const QString& start, const QString& mailers)
    {
        frmSchoolRETaxBillVennick& w = window();
        w.txtSBillNo->setText(start);
        w.txtNumberOfMailers->setText(mailers);
        // The handler is called directly and returns when the run is over, so callers can read
        // pages and boxes at once.
        w.cmdOK_Click();
    }
    // Matches the whole text, not a part of it. Page 0 stands for all pages. The pointers lead
    // into the recording, so use them before it is cleared or another run adds to it.
    QVector<const RecordingCanvas::Text*> all(const QString& text, int page = 0)
    {
        QVector<const RecordingCanvas::Text*> out;
        for (const auto& t : laser().texts()) {
            if (t.text == text && (page == 0 || t.page == page))
                out << &t;
        }
        return out;
    }
    // The bills on the pages, by their "Bill Number: " header, one a page.
    QStringList billNumbers()
    {
        QStringList out;
        int page = 0;
        for (const auto& t : laser().texts()) {
            // A bill repeats its header in several sections of one page, so only the first header
            // on a page counts. The prefix is 13 characters long: "Bill Number:     1" leaves "
            // 1", which trims to "1".
            if (t.text.startsWith("Bill Number: ") && t.page != page) {
                page = t.page;
                out << t.text.mid(13).trimmed();
            }
        }
        return out;
    }
};

} // namespace

TEST_F(SchoolBillRun, PlainBillPrintsThreeIdenticalStatements)
{
    run("1", "1");
    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    EXPECT_EQ(dialogs.shown()[0].title, "Print Real Estate Tax Bills");
    EXPECT_EQ(laser().pageCount(), 1);
    const auto payable = all("Taxes Payable To:");
    ASSERT_EQ(payable.size(), 3);
    // The three statements split the 15840 twips of an 11 inch page evenly: 15840 / 3 = 5280.
    EXPECT_EQ(payable[0]->y, 0);
    EXPECT_EQ(payable[1]->y, 5280);
    EXPECT_EQ(payable[2]->y, 10560);
    // The figures belong together: 12,500 land and building part plus 80,000 make 92,500, the 2%
    // discount takes 8.00 off the face of 400.00, and the 10% penalty adds 40.00 to it.
    for (const char* text : {"JANE COLLECTOR", "For a receipt, enclose a self-addressed stamped envelope", "Taxpayer:",
                             "DOE JOHN 1", "1 OAK LANE", "OAKVALE  PA  12345 ", "Parcel #", "01-002-0001",
                             "Deed Book/Page", "1234/567", "OAKVALE TOWNSHIP              ", "REAL ESTATE TAX",
                             "=> Rate: 0.02", "Unpaid tax bills are returned to", "the county after Dec. 31", "Acres:",
                             "12.5", "$12,500.00", "$80,000.00", "$92,500.00", "2% Discount", "$392.00", "Before",
                             "04/30/2014", "Face Value", "$400.00", "05/01/2014", "to", "06/30/2014", "10% Penalty",
                             "$440.00", "After", "07/01/2014", "District 12 - OAKVALE TOWNSHIP              ",
                             "2014 STATEMENT OF REAL ESTATE TAXES", "Control Number  12-000001", "Bill Number:     1",
                             "Mailing Date: 03/01/2014", "Return Bill with Payment",
                             ">> This Receipt is NOT VALID Until Check Clears <<", "Levykeep Signature", "Date Paid",
                             "Amount Paid"}) {
        // Exactly three, so a text that is missing from one section or drawn twice in another
        // fails and is named.
        EXPECT_EQ(all(QString::fromLatin1(text)).size(), 3) << text;
    }
    // The grid of the middle section on a Letter page: 5040 to 11520 across.
    bool top = false;
    for (const auto& l : laser().lines())
        top = top || (l.from == QPointF(5040, 5280 + 720) && l.to == QPointF(11520, 5280 + 720));
    EXPECT_TRUE(top);
}

TEST_F(SchoolBillRun, HomesteadBillPrintsThePaymentRecordTheCreditAndThreeCoupons)
{
    run("9", "1");
    for (const char* text : {"SINGLE PAYMENT", "INSTALLMENT 1", "INSTALLMENT 3", "HS Exclusion:", "$15,000.00",
                             "FS Exclusion:", "$0.00", "HS/FS CREDIT", "TAX DUE ->", "$60.00", "$340.00",
                             "OAKVALE Statement of Real Estate Taxes", "Levykeep Signature (for", " single payment only)",
                             "If paying in full, submit this entire form with payment. If paying"}) {
        EXPECT_FALSE(all(QString::fromLatin1(text)).isEmpty()) << text;
    }
    // Tax before the credit is the tax due plus the credit, in each column.
    EXPECT_EQ(all("$400.00").size(), 2);  // face: before the credit, in the top and middle sections
    // Matching 60.00 in all six places, with 340.00 due, accounts for the 400.00 face amount.
    EXPECT_EQ(all("$60.00").size(), 6);   // the credit row, three columns, two sections
    // The coupons of the bottom section start at 0, 3950 and 7900 twips.
    const auto taxpayer = all("Taxpayer:");
    QVector<double> couponX;
    for (const auto* t : taxpayer) {
        // Only the bottom section has this y, which leaves out the "Taxpayer:" labels higher on
        // the page.
        if (t->y == 10560)
            couponX << t->x;
    }
    EXPECT_EQ(couponX, (QVector<double>{0, 3950, 7900}));
    // 400.00 does not divide into three equal amounts of whole cents, so both 133.33 and 133.34
    // must appear: 133.33 + 133.33 + 133.34 = 400.00.
    for (const char* text : {"INSTALLMENT PAYMENT 1", "INSTALLMENT PAYMENT 2", "INSTALLMENT PAYMENT 3", "$133.33", "$133.34",
                             "Sep 30", "Oct 31", "Nov 30", "District 12 - OAKVALE TOWNSHIP", "2014 STATEMENT OF REAL",
                             "ESTATE TAXES", "Parcel #:  01-002-0009", "Total Assessment: $92,500",
                             "Ctrl - 12-000009  Bill -     9"}) {
        EXPECT_FALSE(all(QString::fromLatin1(text)).isEmpty()) << text;
    }
    dialogs.clear();
}

TEST_F(SchoolBillRun, StartBillMailersAndOtherHomesteadFlags)
{
    // A flag outside its list is refused in words before anything prints.
    database.exec("Update LKMaster set HFFlag = 'a' where BillNo = '    2'");
    // Bill 1 is in order and would come first, yet no page may appear.
    run("", "3");
    EXPECT_EQ(laser().pageCount(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{"The table LKMaster holds an HFFlag of 'a' in bill 2; the program's HFFlag "
                                           "holds A or a blank."});
    database.exec("Update LKMaster set HFFlag = ' ' where BillNo = '    2'");
    dialogs.clear();
    laser().clearRecording();
    // Leading zeros in the start number do not matter. From A0001 only the lettered bills follow,
    // so a count of 9 ends after two. An unknown start bill is refused, while a count of 0 is a
    // normal run with no pages.
    const struct { const char* start; const char* mailers; QStringList bills; const char* message; } cases[] = {
        {"7", "2", {"7", "8"}, "Printing Complete."},
        {"0007", "1", {"7"}, "Printing Complete."},
        {"A0001", "9", {"A0001", "A0002"}, "Printing Complete."},
        {"12", "1", {}, "Bill # not on file."},
        {"", "0", {}, "Printing Complete."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // Both recorders keep adding up, so each case needs them emptied.
        laser().clearRecording();
        dialogs.clear();
        run(c.start, c.mailers);
        EXPECT_EQ(billNumbers(), c.bills);
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
    }
    dialogs.clear();
}

TEST_F(SchoolBillRun, RefusalsAndMissingRows)
{
    run("", "");
    // 4294967296 is 2 to the power 32. It must be refused as a number, not wrap round to 0 and
    // pass as an empty run.
    run("", "4294967296");
    EXPECT_EQ(dialogs.texts(), QStringList({"Number Of Mailers Must Be Specified", "Number Of Mailers Must Be Numeric"}));
    dialogs.clear();
    // No rate row for the calendar year: the run names it and stops.
    clock.set(QDate(2015, 1, 5));
    run("", "99");
    EXPECT_EQ(dialogs.texts(), QStringList{"The rate row of district 12, ward 0 for 2015 is missing from Millfile."});
    EXPECT_EQ(laser().pageCount(), 0);
    // A refused run has to give the OK button back, or the window could not be used again.
    EXPECT_TRUE(window().cmdOK->isEnabled());
    dialogs.clear();
    // Back to a year with a rate row, so that the municipality row is the one thing lacking.
    clock.set(QDate(2014, 7, 1));
    database.exec("Delete from tbl_TwpBoro");
    run("", "99");
    EXPECT_EQ(dialogs.texts(), QStringList{"The municipality row of district 12, ward 0 is missing from tbl_TwpBoro."});
    dialogs.clear();
    database.exec("Delete from tbl_Printers");
    // The municipality rows are still gone, yet the printer box is the only one. Unlike the
    // refusals above, this one also leaves the window unloaded.
    run("", "1");
    EXPECT_EQ(dialogs.texts(), QStringList{"There is currently no letter printer assigned."});
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_FALSE(windows().isLoaded<frmSchoolRETaxBillVennick>());
}

TEST_F(SchoolBillRun, ButtonsWaitWhileTheRunYields)
{
    frmSchoolRETaxBillVennick& w = window();
    // Both start as true, so the test fails if the timer never fires during the run.
    bool okEnabled = true, cancelEnabled = true;
    // A zero timer waits for the next turn of the event loop. The test does not turn the loop
    // itself before the run, so the lambda gets its chance when the run lets events through.
    QTimer::singleShot(0, &w, [&] {
        okEnabled = w.cmdOK->isEnabled();
        cancelEnabled = w.cmdCancel->isEnabled();
        w.close();  // refused while printing
    });
    run("", "2");
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(cancelEnabled);
    EXPECT_TRUE(windows().isLoaded<frmSchoolRETaxBillVennick>());
    EXPECT_TRUE(w.cmdOK->isEnabled());
    dialogs.clear();
}

TEST(SchoolBillTexts, MunicipalityNameAndSchoolHeading)
{
    // With "110" the name is trimmed, loses its last character and is padded to 30: "  OAKVALE  "
    // becomes "OAKVAL". Trimming has to come first, or the cut would only remove a blank. With
    // "120" the name keeps its last character, and an empty name gives 30 blanks.
    EXPECT_EQ(SchoolBillTwpBoroName("ABCD", "110"), QStringLiteral("ABC").leftJustified(30));
    EXPECT_EQ(SchoolBillTwpBoroName("  OAKVALE  ", "110"), QStringLiteral("OAKVAL").leftJustified(30));
    EXPECT_EQ(SchoolBillTwpBoroName("ABCD", "120"), QStringLiteral("ABCD").leftJustified(30));
    EXPECT_EQ(SchoolBillTwpBoroName("", "110"), QString(30, ' '));

    // The heading is chosen by measured width, so the font must be set before the call. Within
    // 2790 - 230 = 2560 twips the full "SCHOOL DISTRICT" is preferred, then "SCH DIST", then the
    // bare name, which comes back whole however long it is.
    RecordingCanvas c;
    c.setFontName("Arial");
    c.setFontSize(8);
    c.setFontBold(true);
    const double room = 2790 - 230;
    const struct { const char* name; const char* expected; } cases[] = {
        {"Abc", "ABC SCHOOL DISTRICT"},
        {"Penns Valley", "PENNS VALLEY SCH DIST"},
        {"Northwestern Lehigh", "NORTHWESTERN LEHIGH"},
        {"Northwestern Lehigh Mountain Area Valley", "NORTHWESTERN LEHIGH MOUNTAIN AREA VALLEY"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(SchoolDistrictHeading(c, k.name, room), k.expected) << k.name;
}
