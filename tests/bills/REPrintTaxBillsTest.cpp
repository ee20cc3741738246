/*
 * Drives the real estate tax bill window as a user would and checks what reaches a recording
 * printer and the scripted dialogs. The run tests set the options, press OK and compare the bills,
 * pages and message boxes; the copy tests print a single bill and look at the wording and position
 * of the texts on its page. Plain tests at the text helpers need no window. The window picks its
 * billing time frame and reads its rates when it loads, so the clock and the rate rows must be set
 * before it opens. The recording and the dialogs pile up over several runs, so tests clear them
 * where a later check must see one run alone.
 */
#include "BarcodeDecoders.h"
#include "BillFixture.h"
#include "PageOverlaps.h"
#include "TempHome.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "bills/REBillPages.h"
#include "bills/frmREPrintTaxBills.h"
#include "queries/HandOverTargets.h"

#include <QPointer>
#include <QSettings>

namespace {

class REBillRun : public BillFixture
{
protected:
    void SetUp() override
    {
        BillFixture::SetUp();
        insertREBills();
    }
    // Returns the window already loaded, if there is one, so a test can read its fields and
    // MailerSequence after a run. Once it has been closed, the next call loads a new one.
    frmREPrintTaxBills& window() { return windows().show<frmREPrintTaxBills>(); }
    // One run with the options the collector sets.
    void run(const QString& startBill, const QString& mailers, bool zipOrder = false, bool printAddr = false)
    {
        // Passing zipOrder as false leaves the order as it stands and does not switch back from
        // ZIP-code order, while printAddr is set either way on each run.
        frmREPrintTaxBills& w = window();
        w.txtBillNo->setText(startBill);
        w.txtNumberOfMailers->setText(mailers);
        if (zipOrder)
            w.optZipCode_Click();
        w.chkPrintAddr->setChecked(printAddr);
        w.cmdOK_Click();
    }
    // Needs at least one box to have been shown, since an empty list has no last element.
    const ScriptedDialogs::Box& lastBox() const { return dialogs.shown().back(); }
};

const QString Title = QStringLiteral("Print Real Estate Tax Bills");

} // namespace

TEST_F(REBillRun, LoadChoosesTheTimeFrameByTheMonth)
{
    // The days stand on both sides of the change: through April 30 the early billing is chosen,
    // from May 1 the late one.
    const struct { QDate day; bool school; } cases[] = {
        {{2014, 1, 2}, false}, {{2014, 4, 30}, false}, {{2014, 5, 1}, true}, {{2014, 12, 31}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        clock.set(c.day);
        frmREPrintTaxBills& w = window();
        EXPECT_EQ(w.optBillLate->isChecked(), c.school);
        EXPECT_EQ(w.optBillEarly->isChecked(), !c.school);
        EXPECT_TRUE(w.optBillNo->isChecked());
        EXPECT_TRUE(w.chkPlainPaperCopy->isChecked());
        // Without closing, the next case would get this window back with the time frame of the
        // earlier date.
        w.close();
    }
    frmREPrintTaxBills& w = window();
    // Names are held ten characters wide, filled up with blanks; a special tax that is not levied
    // is ten blanks at 0 mills.
    EXPECT_EQ(w.setup().specialTaxNames[0], "HYDRANT   ");
    EXPECT_EQ(w.setup().specialTaxNames[1], "PARK AND R");
    EXPECT_EQ(w.setup().specialTaxNames[2], "          ");
    EXPECT_EQ(w.setup().specialTaxMills[2], 0.0);
    EXPECT_EQ(w.setup().countySpecialName, "DEBT      ");
}

TEST_F(REBillRun, CountyBillPassesOverBillsWithNothingDueAndEndsWithoutABlankSheet)
{
    run("", "99");
    // Bill 8 is absent because it owes nothing on this billing. It takes no page and no place in
    // the sequence, so eleven bills give eleven pages and a MailerSequence of 11.
    EXPECT_EQ(billsPrinted(), QStringList({"1", "2", "3", "4", "5", "6", "7", "9", "10", "A0001", "A0002"}));
    ASSERT_EQ(laser().documents().size(), 1);
    EXPECT_TRUE(laser().documents()[0].finished);
    EXPECT_EQ(laser().documents()[0].pages, 11);
    EXPECT_EQ(laser().documents()[0].duplex, Duplex::Simplex);
    EXPECT_EQ(laser().documents()[0].paper, PaperSize::Letter);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(lastBox().title, Title);
    EXPECT_EQ(lastBox().text, "Printing Complete.");
    EXPECT_EQ(lastBox().icon, DialogIcon::None);
    frmREPrintTaxBills& w = window();
    EXPECT_TRUE(w.txtBillNo->text().isEmpty());
    EXPECT_TRUE(w.txtName->text().isEmpty());
    // Qt reports a child widget as visible only while its window is, so the name field is checked
    // only if the window is showing.
    EXPECT_TRUE(w.txtName->isVisible() || !w.isVisible());
    EXPECT_EQ(w.MailerSequence, 11);
}

TEST_F(REBillRun, SchoolBillPrintsEveryBillAndCouponsForInstallments)
{
    clock.set(QDate(2014, 5, 15));
    run("", "99");
    EXPECT_EQ(billsPrinted().size(), 12);
    // Bill 9 has installments: its coupon page follows its bill.
    EXPECT_EQ(laser().documents()[0].pages, 13);
    // Bills 1 to 9 fill pages 1 to 9 on the school billing, where bill 8 prints too, so the
    // coupons of bill 9 are page 10.
    const QStringList coupons = pageTexts(10);
    EXPECT_TRUE(coupons.contains("PAYMENT #1"));
    EXPECT_TRUE(coupons.contains("Due September 30, 2014"));
    EXPECT_TRUE(coupons.contains("Face Amount $133.33"));
    // Ten percent on 133.33 is 146.663, printed as 146.66.
    EXPECT_TRUE(coupons.contains("Penalty @ $146.66"));
    EXPECT_TRUE(coupons.contains("1st installment by 09/30/2014"));
    // This sentence does print in MailingAddressPage, where the address and homestead boxes are
    // both ticked.
    EXPECT_FALSE(coupons.contains("and send only exact payments indicated on the coupon to your Levykeep."));
}

TEST_F(REBillRun, StartBillAndNumberOfMailers)
{
    // The sequence starts from the number of bills ahead of the start bill, owing or not, and then
    // counts only printed ones. From 7 that is 6 + 5, with bill 8 passed over uncounted; from
    // A0001 it is 10 + 2, with bill 8 among the ten. A half rounds to the even number, so 2.5
    // mailers print two bills and 3.5 print four.
    const struct { const char* start; const char* mailers; QStringList printed; int sequence; } cases[] = {
        {"7", "99", {"7", "9", "10", "A0001", "A0002"}, 6 + 5},
        {"007", "99", {"7", "9", "10", "A0001", "A0002"}, 6 + 5},
        {"    7", "1", {"7"}, 7},
        {"a0001", "99", {"A0001", "A0002"}, 10 + 2},
        {"", "0", {}, 0},
        {"", "2.5", {"1", "2"}, 2},
        {"", "3.5", {"1", "2", "3", "4"}, 4},
        // A count below zero is refused (MailerCount.BelowZeroIsRefusedAndPrintsNothing).
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start + std::string(" / ") + c.mailers);
        laser().clearRecording();
        dialogs.clear();
        run(QString::fromLatin1(c.start).toUpper(), c.mailers);
        EXPECT_EQ(billsPrinted(), c.printed);
        ASSERT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
        EXPECT_EQ(window().MailerSequence, c.sequence);
        // Closing makes the next case count from a new window; otherwise its sequence would go on
        // from this one.
        window().close();
    }
}

TEST_F(REBillRun, SecondRunContinuesTheMailerSequenceOnZipCodeMailingPages)
{
    run("", "2", true, true);
    // ZIP-code order: bill 2 (12340) first, then 1 (12345).
    EXPECT_EQ(billsPrinted(), QStringList({"2", "1"}));
    // With the address option on, each bill takes two pages, so the address pages are 1 and 3. The
    // last figure of the heading is the number of mailers before this one and starts at 0.
    EXPECT_EQ(pageTexts(1).first(), "012-000002 E RE     2  0");
    EXPECT_EQ(pageTexts(3).first(), "012-000001 E RE     1  1");
    EXPECT_EQ(laser().documents()[0].duplex, Duplex::LongEdge);
    run("", "1", true, true);
    // The window stayed open, so the count goes on at 2, although the run itself starts again with
    // the first bill in ZIP-code order.
    EXPECT_EQ(pageTexts(1).first(), "012-000002 E RE     2  2");
    dialogs.clear();
}

TEST_F(REBillRun, RefusalsBeforeAnyPage)
{
    frmREPrintTaxBills& w = window();
    w.txtBillNo->setText("99");
    w.txtNumberOfMailers->setText("");
    w.cmdOK_Click();
    // The start bill is padded to five characters even when the run is then refused for its number
    // of mailers.
    EXPECT_EQ(w.txtBillNo->text(), "   99");
    w.txtNumberOfMailers->setText("two");
    w.cmdOK_Click();
    // All digits, but beyond the range of a 32-bit integer, and it gets the same message as a
    // word.
    w.txtNumberOfMailers->setText("99999999999");
    w.cmdOK_Click();
    w.txtNumberOfMailers->setText("1");
    w.cmdOK_Click();
    // An unknown start bill is cleared from its field, whereas the refusals over the number of
    // mailers left it there.
    EXPECT_TRUE(w.txtBillNo->text().isEmpty());
    const auto& s = dialogs.shown();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].title, "Select Number Of Mailers");
    EXPECT_EQ(s[0].text, "Number Of Mailers Must Be Specified");
    EXPECT_EQ(s[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(s[1].text, "Number Of Mailers Must Be Numeric");
    EXPECT_EQ(s[2].text, "Number Of Mailers Must Be Numeric");
    EXPECT_EQ(s[3].title, "Enter Start Bill Number");
    EXPECT_EQ(s[3].text, "Start Bill Number does not exist");
    EXPECT_EQ(laser().pageCount(), 0);

    dialogs.clear();
    database.exec("Delete from tbl_Printers");
    run("", "1");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(lastBox().title, "Printer Error");
    EXPECT_EQ(lastBox().text, "There is currently no Laser size printer assigned.");
    EXPECT_EQ(lastBox().icon, DialogIcon::Critical);

    dialogs.clear();
    // The printer has to be back, or the run would stop at the printer error again before reaching
    // the next refusal.
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    database.exec("Update Millfile set BillCounty = 'L', BillTwp = 'L' where District = '12'");
    // The window must load again to pick up the changed rate row.
    window().close();
    run("", "1");
    EXPECT_EQ(lastBox().text, "There are no Early Billing municipalities for this district and tax year.");
    EXPECT_EQ(lastBox().title, Title);

    dialogs.clear();
    // The rate row still says late billing, yet a different message comes now: an empty bill table
    // is reported ahead of the lack of early billing.
    database.exec("Delete from LKMaster");
    run("", "1");
    EXPECT_EQ(lastBox().text, "There are no tax bills for the selected districts and billing time frame. Make sure "
                              "that you have created the tax billing files for the selected districts.");
    EXPECT_EQ(laser().pageCount(), 0);
}

TEST_F(REBillRun, OneMailerFromAStartBillThatOwesNothingPrintsNoOtherBill)
{
    // Bill 8 uses up the single mailer. The run does not move on to bill 9, and the box names the
    // bill instead of reporting completion.
    run("8", "1");
    EXPECT_EQ(laser().pageCount(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{"Bill # 8 owes nothing on this billing; no bill was printed."});
    EXPECT_TRUE(window().txtBillNo->text().isEmpty());
}

TEST_F(REBillRun, IntegrityErrorEndsTheDocumentWithTheEarlierBills)
{
    // The bill is marked as adjusted, but no version is inserted for it. In bill order it falls
    // after 10 and before A0001, as a blank sorts before a letter, so the added bills are never
    // reached.
    insertREBill("   11", {{"AdjFlag", "A"}, {"CAddrFlag", "A"}});
    run("", "99");
    EXPECT_EQ(billsPrinted(), QStringList({"1", "2", "3", "4", "5", "6", "7", "9", "10"}));
    ASSERT_EQ(laser().documents().size(), 1);
    // The pages already printed are kept: the document is closed properly before the window goes
    // away.
    EXPECT_TRUE(laser().documents()[0].finished);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(lastBox().title, "Database Integrity Error");
    EXPECT_EQ(lastBox().text, "The system has detected an incomplete adjustment transaction. Please got to the UTILITIES "
                              "menu and run the VERIFY DATA INTEGRITY option to correct this issue.");
    EXPECT_EQ(lastBox().icon, DialogIcon::Critical);
    EXPECT_FALSE(windows().isLoaded<frmREPrintTaxBills>());
}

TEST_F(REBillRun, LateBillingReprintsAddedBillsAndChangedAddressesTwice)
{
    // Set before the window opens and kept for both passes. In this mode a successful run unloads
    // the window and shows no completion box.
    HandOverFlag late(LateBillingRun);
    for (bool coupons : {false, true}) {
        SCOPED_TRACE(coupons);
        laser().clearRecording();
        frmREPrintTaxBills& w = window();
        w.txtNumberOfMailers->setText("99999");
        w.chkPrintAddr->setChecked(true);
        w.chkPrintHomestead->setChecked(coupons);
        w.cmdOK_Click();
        EXPECT_EQ(billsPrinted(), QStringList({"4", "10", "A0001", "A0002"}));
        // Four bills at two pages each, address and bill. The count is the same with the homestead
        // box ticked, so none of them brings a coupon page.
        EXPECT_EQ(laser().documents()[0].pages, 8);
        EXPECT_EQ(laser().documents()[0].duplex, Duplex::LongEdge);
        EXPECT_FALSE(windows().isLoaded<frmREPrintTaxBills>());
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(REBillRun, LateBillingCheckThatFailsLeavesTheWindowOpen)
{
    HandOverFlag late(LateBillingRun);
    database.exec("Delete from tbl_Printers");
    frmREPrintTaxBills& w = window();
    w.txtNumberOfMailers->setText("99999");
    w.cmdOK_Click();
    // A refused run keeps its window, unlike a successful late billing run, which unloads it.
    EXPECT_TRUE(windows().isLoaded<frmREPrintTaxBills>());
    EXPECT_EQ(dialogs.texts(), QStringList{"There is currently no Laser size printer assigned."});
}

TEST_F(REBillRun, HandOverFillsTheWindowForOneBill)
{
    ASSERT_TRUE(HandOverTo::REPrintTaxBills("    9", true));
    // This is the window the hand-over filled, not a new one, so its fields can be checked and OK
    // pressed on it.
    frmREPrintTaxBills& w = window();
    EXPECT_EQ(w.txtBillNo->text(), "    9");
    EXPECT_EQ(w.txtNumberOfMailers->text(), "1");
    EXPECT_TRUE(w.chkPrintHomestead->isChecked());
    w.cmdOK_Click();
    EXPECT_EQ(billsPrinted(), QStringList{"9"});
}

// ---- the copy

class REBillCopy : public REBillRun
{
protected:
    // The texts of page 1 of a one-bill run.
    QStringList copyOf(const QString& billNo, bool school = false)
    {
        // The date selects the billing, April for the county and June for the school, and has to
        // be set before run loads the window.
        clock.set(school ? QDate(2014, 6, 1) : QDate(2014, 4, 15));
        run(billNo, "1");
        dialogs.clear();
        // The address option is off in this run, so page 1 is the bill itself.
        return pageTexts(1);
    }
    const RecordingCanvas::Text* textOn(const QString& text, int nth = 0)
    {
        for (const auto& t : laser().texts()) {
            // nth goes down only on a match, because the second test runs only if the first holds;
            // nth = 1 thus finds the second copy. The result points into the recording and must be
            // looked up again after clearRecording.
            if (t.text == text && nth-- == 0)
                return &t;
        }
        return nullptr;
    }
};

TEST_F(REBillCopy, CountyBillHeadingTableAndFooter)
{
    const QStringList t = copyOf("1");
    // The totals follow from the face of 175.00: 2 % off is 171.50 and 10 % on is 192.50. The
    // assessment adds up as 12500 + 80000 = 92500.
    for (const char* expected : {
             "REAL ESTATE TAX NOTICE FOR TAX YEAR 2014 - OAKVALE TOWNSHIP", "Payable To:", "JANE COLLECTOR",
             "Oakvale Twp Levyk.", "Office Hours:", "TUESDAY 9 TO 4", "OSTREY", "BILL #     1", "*201412000001*",
             "Until 04/30/14", "Between 05/01/14", "And 06/30/14", "Starting 07/01/14", "MAILING DATE: 03/01/2014",
             "Discount: County @ 2%, Twp @ 2%", "Penalty: County @ 10%, Twp @ 10%",
             "COUNTY", "5.000 ML", "98.00", "100.00", "110.00", "CNTY LIBRARY", ".250 ML", "DEBT      ", ".500 ML",
             "TOWNSHIP", "3.000 ML", "HYDRANT   ", ".100 ML", ".00", "PARK AND R", ".200 ML", "TOTAL TAX DUE", "171.50",
             "175.00", "192.50", "Control #: 012-000001", "Map #: LOT 1                         ", "OAKVALE TOWNSHIP",
             "Acreage: 12.5          Deed Ref: 1234/567", "ASSESSED LAND -", "12500", "80000", "92500",
             "Taxes are due and payable and ", "payment is requested from:", "DOE JOHN 1", "1 OAK LANE",
             "OAKVALE PA  12345 ", "Pay Levykeep before 12/31/2014",
             "On or after 01/15/2015, taxes are payable to Tax Claim Bureau,", "TAXPAYER OR MORTGAGE HOLDER COPY",
             "LEVYKEEP COPY", "Return both copies with a self addressed stamped envelope for receipt", "Amount Paid",
             "If taxes are escrowed, forward bill to mortgage holder for payment", RETearLine.toLatin1().constData()}) {
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected;
    }
    EXPECT_FALSE(t.contains("SCHOOL"));
    EXPECT_FALSE(t.contains("ACT 1 EXCLUSION -"));
    // Both copies alike: every heading text twice.
    EXPECT_EQ(t.count("TOTAL TAX DUE"), 2);
    EXPECT_EQ(t.count("*201412000001*"), 2);
    // The tear line centred on 5775 twips; 16 closing marks.
    const auto* tear = textOn(RETearLine);
    ASSERT_NE(tear, nullptr);
    // textWidth measures in the font last set, so the printed text's own font has to be chosen
    // first.
    laser().setFont(tear->font);
    EXPECT_NEAR(tear->x + laser().textWidth(RETearLine) / 2, 5775, 1);
    // The bar code reads back.
    EXPECT_EQ(decodeCode39(laser().barsOf(0)), "*201412000001*");
}

// The deadline lines begin 100 twips up into the empty lines under the addressee; a block of all
// five lines has none, and they follow its city line rather than print into it.
TEST_F(REBillCopy, DeadlineLinesStandClearOfAFullAddresseeBlock)
{
    const QString pay = QStringLiteral("Pay Levykeep before 12/31/2014");
    copyOf("1");
    const auto* city = textOn("OAKVALE PA  12345 ");
    const auto* deadline = textOn(pay);
    ASSERT_NE(city, nullptr);
    ASSERT_NE(deadline, nullptr);
    laser().setFont(city->font);
    const double line = laser().textHeight();
    // Two empty lines under the city line: no co-owner, no second address line.
    EXPECT_NEAR(deadline->y, city->y + 3 * line - 100, 0.01);

    database.exec("Update LKMaster set CoOwner = 'DOE JANE 1', Addr2 = 'PO BOX 1' where BillNo = '    1'");
    // textOn returns the first match in the recording, so the texts of the earlier run must go.
    laser().clearRecording();
    copyOf("1");
    city = textOn("OAKVALE PA  12345 ");
    deadline = textOn(pay);
    ASSERT_NE(city, nullptr);
    ASSERT_NE(deadline, nullptr);
    EXPECT_NE(textOn("DOE JANE 1"), nullptr);
    // With the co-owner and the second address line filled, the deadline takes the very next line,
    // without the 100 twips of lift.
    EXPECT_NEAR(deadline->y, city->y + line, 0.01);
    EXPECT_EQ(pageOverlaps(laser()), QStringList());
}

// Line 3 of the deadlines is the county row's address, whatever the second notice's setting says.
TEST_F(REBillCopy, ClaimBureauAddressComesFromTheCountyRow)
{
    TempHome home;
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // before a window is opened.
    QSettings(home.path() + "/levykeep.ini", QSettings::IniFormat)
        .setValue("General/ClaimBureauAddress", "THE SECOND NOTICE'S ADDRESS");
    // The blanks around the address and after the city are deliberate: the printed line must come
    // out trimmed.
    database.exec("Update tbl_County set Addr2 = ' PO BOX 9 ', City = 'OSTREY ', State = 'PA', ZipCode = '16980'");
    for (const bool school : {false, true}) {
        SCOPED_TRACE(school ? "school bill" : "county bill");
        const QStringList t = copyOf("1", school);
        const qsizetype line2 = t.indexOf("On or after 01/15/2015, taxes are payable to Tax Claim Bureau,");
        // indexOf gives -1 when the line is absent, and the next check would then read the first
        // text of the page.
        ASSERT_GE(line2, 0);
        EXPECT_EQ(t.value(line2 + 1), "PO BOX 9, OSTREY, PA.  16980");
        EXPECT_EQ(t.count("PO BOX 9, OSTREY, PA.  16980"), 2);  // both copies
        EXPECT_FALSE(t.contains("THE SECOND NOTICE'S ADDRESS"));
    }
}

TEST_F(REBillCopy, RowsThatWouldRunIntoTheTotalLineCloseUp)
{
    // Six rows of Arial 9 from TableTop + 650 pass TableTop + 1850; they end above it.
    copyOf("1");
    const auto* total = textOn("TOTAL TAX DUE");
    const auto* last = textOn("PARK AND R");
    const auto* first = textOn("COUNTY");
    ASSERT_TRUE(total && last && first);
    const double lh = laser().textHeight();
    // At the usual 207 twips a line, six rows need 1242, but only 1850 - 650 = 1200 are free, so
    // the rows must move closer together.
    EXPECT_LE(last->y + lh, total->y + 0.5);
    EXPECT_NEAR(total->y - first->y, 1850 - 650, 0.5);
}

TEST_F(REBillCopy, SchoolBillWithExclusion)
{
    const QStringList t = copyOf("9", true);
    // The reduction is taken from each column: 392.00 - 58.80 = 333.20, 400.00 - 60.00 = 340.00
    // and 440.00 - 66.00 = 374.00. The exclusion lowers the assessment from 92500 to 77500.
    for (const char* expected : {
             "SCHOOL REAL ESTATE TAX NOTICE FOR TAX YEAR 2014 - OAKVALE TOWNSHIP", "LJANE COLLECTOR", "*301412000009*",
             "Until 09/30/14", "MAILING DATE: 08/01/2014", "Discount: School @ 2%", "Penalty: School @ 10%", "SCHOOL",
             "20.000 ML", "392.00", "400.00", "440.00", "PROPERTY TAX", "REDUCTION", "-58.80", "-60.00", "-66.00",
             "333.20", "340.00", "374.00", "OAKVALE", "ACT 1 EXCLUSION -", "-15000", "ACT 1 ADJUSTED TOTAL -", "77500",
             "Homestead Exclusion", "15000", "Farmstead Exclusion", "0", "________", "Total Act 1 Exclusion",
             "Pay Levykeep before 12/31/2014"}) {
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected;
    }
    EXPECT_FALSE(t.contains("COUNTY"));
    EXPECT_FALSE(t.contains("If taxes are escrowed, forward bill to mortgage holder for payment"));
    // A table that fits keeps one line a row.
    const double lh = laser().textHeight();
    const auto* school = textOn("SCHOOL");
    const auto* reduction = textOn("REDUCTION");
    ASSERT_TRUE(school && reduction);
    // REDUCTION stands three lines below SCHOOL, 621 twips, with a tenth allowed either way.
    EXPECT_NEAR(reduction->y - school->y, 3 * 207, 3 * 207 * 0.1);
    (void)lh;
}

TEST_F(REBillCopy, VersionAmountsWithTheMasterName)
{
    const QStringList t = copyOf("3");
    // Bill 3 takes its amounts from its version, but the addressee stays the one on the master.
    EXPECT_TRUE(t.contains("300.00"));
    EXPECT_TRUE(t.contains("80003"));
    EXPECT_TRUE(t.contains("DOE JOHN 3"));
    EXPECT_FALSE(t.contains("VERSION NAME"));
}

TEST(REBillTexts, CollectorTitle)
{
    // TOWNSHIP is shortened to Twp whatever its case, and other words get a capital first letter.
    // The last name is cut at 40 characters, which removes the whole ending.
    const struct { const char* name; const char* expected; } cases[] = {
        {"OAKVALE TOWNSHIP", "Oakvale Twp Levyk."},
        {"Oakvale Borough", "Oakvale Borough Levyk."},
        {"Township", " Twp Levyk."},
        {"alder township", "Alder Twp Levyk."},
        {"ALDER TWP", "Alder Twp Levyk."},
        {"ABC", "Abc Levyk."},
        {"WEST BRANCH OF THE SUSQUEHANNA RIVER VALLEY TOWNSHIP", "West Branch Of The Susquehanna River Val"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // The first argument is the name in a field of exactly 30 characters, the second the full
        // name. The 40-character result shows that text beyond the field is taken from the second.
        EXPECT_EQ(CollectorTitle(name.left(30).leftJustified(30), name), c.expected);
    }
}

TEST(REBillTexts, AcreageAndPostnet)
{
    // At most three decimals and no zero before the point. A null gives an empty text, but a
    // stored 0 prints as "0".
    const struct { QVariant acres; const char* expected; } acres[] = {
        {QVariant(), ""}, {12.0, "12"}, {12.5, "12.5"}, {0.25, ".25"}, {1.23456, "1.235"}, {0.0, "0"}};
    for (const auto& a : acres)
        EXPECT_EQ(AcreageText(a.acres), a.expected) << a.expected;
    // The last digit brings the digit sum up to a multiple of ten: 1+2+3+4+5 = 15 needs 5, and
    // 19000 sums to 10 and needs 0. A letter stays in the text but adds nothing, so 12A45 sums to
    // 12 and needs 8.
    const struct { const char* zip; const char* zip2; const char* expected; } zips[] = {
        {"12345", "", "/123455/"}, {"12345", "    ", "/123455/"}, {"12345", "6789", "/1234567895/"},
        {"19000", "", "/190000/"}, {"", "", "/0/"}, {"1234", "", "/12340/"}, {"12A45", "", "/12A458/"}};
    for (const auto& z : zips)
        EXPECT_EQ(PostnetText(z.zip, z.zip2), z.expected) << z.expected;
}

TEST_F(REBillCopy, MailingPageAndNoticesInsideTheirBoxesAtAnyResolution)
{
    // Text widths and heights can round differently at each resolution, so a notice that fits at
    // one need not fit at another.
    for (int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        RecordingCanvas c(QStringLiteral("R"), dpi);
        PrintTaxReliefNotice(c, 10000);
        // The ranges go by print order: texts 0 to 5 belong in the lower box and text 6 in the one
        // above it.
        const struct { QRectF box; int from, to; } notices[] = {
            {QRectF(QPointF(700, 10000), QPointF(10850, 12490)), 0, 6}, {QRectF(QPointF(700, 9250), QPointF(10850, 9700)), 6, 7}};
        ASSERT_EQ(c.texts().size(), 7);
        for (const auto& n : notices) {
            for (int i = n.from; i < n.to; ++i) {
                const auto& t = c.texts()[i];
                EXPECT_TRUE(t.rotated);
                EXPECT_EQ(t.angle, 180);
                EXPECT_FALSE(t.font.underline);
                CanvasFont f = t.font;
                c.setFont(f);
                // Upside down: the text runs left of its point and hangs above it.
                const QRectF drawn(QPointF(t.x * c.twipsPerPixelX() - c.textWidth(t.text), t.y * c.twipsPerPixelY() - c.textHeight()),
                                   QPointF(t.x * c.twipsPerPixelX(), t.y * c.twipsPerPixelY()));
                EXPECT_TRUE(n.box.contains(drawn)) << t.text.toStdString();
            }
        }
    }
}

TEST_F(REBillCopy, MailingAddressPage)
{
    clock.set(QDate(2014, 6, 1));
    frmREPrintTaxBills& w = window();
    w.txtBillNo->setText("9");
    w.txtNumberOfMailers->setText("1");
    w.chkPrintAddr->setChecked(true);
    w.chkPrintHomestead->setChecked(true);
    w.cmdOK_Click();
    dialogs.clear();
    const QStringList t = pageTexts(1);
    const QStringList expected = {"012-000009 L RE     9  H/F", "LJANE COLLECTOR", "Oakvale Township Levyk.", "L1 MAIN ST",
                                  "LOAKVALE PA 12345", "Forwarding Service", "*** OFFICIAL REAL ESTATE TAX BILL  ***",
                                  "DOE JOHN 9", "9 OAK LANE", "OAKVALE PA  12345 ", "/123455/",
                                  "     Place", "      U.S.", "   Postage", "      Here"};
    // Joined into one string, so that a failure shows both lists whole. Only the first fifteen
    // texts are compared, and their order counts.
    EXPECT_EQ(t.mid(0, expected.size()).join('|').toStdString(), expected.join('|').toStdString());
    EXPECT_EQ(t.count("NOTICE OF PROPERTY TAX RELIEF"), 1);
    EXPECT_EQ(decodePostnet(laser().barsOf(0)), "/123455/");
    // Bill, then the coupon page with its instructions.
    EXPECT_EQ(laser().documents()[0].pages, 3);
    EXPECT_TRUE(pageTexts(3).contains("and send only exact payments indicated on the coupon to your Levykeep."));
}

TEST_F(REBillRun, MissingInstallationRowIsNamedOnOK)
{
    database.exec("Delete from tbl_TwpBoro");
    frmREPrintTaxBills& w = window();
    w.txtNumberOfMailers->setText("1");
    w.cmdOK_Click();
    // The window loads without the row; the run is refused only when OK is pressed, before any
    // page.
    EXPECT_EQ(dialogs.texts(), QStringList{"The municipality row of district 12, ward 0 is missing from tbl_TwpBoro."});
    EXPECT_EQ(laser().pageCount(), 0);
}

TEST_F(REBillRun, DescendingOrderStartsWithTheAddedBills)
{
    // Clearing this box turns the bill order around. run does not touch it and uses the same
    // window, so the setting holds.
    window().chkPlainPaperCopy->setChecked(false);
    run("", "99");
    EXPECT_EQ(billsPrinted(), QStringList({"A0002", "A0001", "10", "9", "7", "6", "5", "4", "3", "2", "1"}));
}

// "Office Hours:" stands 400 right of the widest payable-to line as printed, in bold, at most at
// 4000; a configured line too wide for its room is set two points smaller and loses its end short
// of the next column.
TEST_F(REBillCopy, OfficeHoursStandClearOfTheBoldPayableToLines)
{
    // Bold text is wider than plain, so the weight must match the printed line. The width is
    // rounded to whole twips.
    auto width = [&](const QString& text, bool bold, double points = 9) {
        laser().setFont(CanvasFont{QStringLiteral("ARIAL"), points, bold});
        return std::round(laser().textWidth(text));
    };
    const QString title = QStringLiteral("Oakvale Twp Levyk.");
    const QString wide = QStringLiteral("W").repeated(50);
    const struct { const char* name; QString line1, line5; } cases[] = {
        {"the fixture's lines", "JANE COLLECTOR", "THURSDAY 9 TO 4"},
        {"empty payable-to lines", "", "THURSDAY 9 TO 4"},
        {"lines of 50 characters", wide, wide},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        windows().closeAllExcept();  // the window reads the rate row when it loads
        laser().clearRecording();
        const bool empty = k.line1.isEmpty();
        database.exec(QStringLiteral("Update Millfile set Line1 = '%1', Line2 = '%2', Line3 = '%3', Line5 = '%4' where District = '12'")
                          .arg(k.line1, empty ? "" : "1 MAIN ST", empty ? "" : "OAKVALE PA 12345", k.line5));
        copyOf("1");
        // The title line is printed even when the configured lines are empty, so it sets the least
        // width.
        double widest = width(title, true);
        for (const QString& l : {k.line1, QString(empty ? "" : "1 MAIN ST"), QString(empty ? "" : "OAKVALE PA 12345")})
            widest = std::max(widest, width(l, true));
        // The lines begin at 600, and the label stands 400 beyond the widest of them, held at 4000
        // however long they are.
        const double officeX = std::min(600 + widest + 400, 4000.0);
        const auto* label = textOn("Office Hours:");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->x, officeX);
        // Line 1 and line 5 as printed: whole in 9 points when they fit, else in 7 and cut to a
        // beginning that ends short of the office hours' lines 100 right of their label (line 1) or
        // 100 twips short of the bar code beside it (line 5).
        const auto* barcode = textOn("*201412000001*");
        ASSERT_NE(barcode, nullptr);
        const struct { const QString& stored; double x, right; bool bold; } lines[] = {
            {k.line1, 600, officeX + 100, true}, {k.line5, officeX + 100, barcode->x - 100, false}};
        for (const auto& l : lines) {
            if (l.stored.isEmpty())
                continue;
            const RecordingCanvas::Text* printed = nullptr;
            for (const auto& t : laser().texts()) {
                // Finds the line by its left edge and by being a beginning of the stored text,
                // since a cut line no longer equals it. Empty texts are left out because every
                // string starts with one.
                if (!printed && t.x == l.x && !t.text.isEmpty() && l.stored.startsWith(t.text))
                    printed = &t;
            }
            ASSERT_NE(printed, nullptr) << l.stored.toStdString();
            const bool fits = l.stored != wide;
            EXPECT_EQ(printed->text == l.stored, fits) << printed->text.toStdString();
            EXPECT_EQ(printed->font.size, fits ? 9 : 7);
            EXPECT_LE(l.x + width(printed->text, l.bold, printed->font.size), l.right);
            if (!fits) {
                // Two more letters would cross the edge, so the cut gives up less than two letters
                // of the room.
                EXPECT_GT(l.x + width(printed->text + QStringLiteral("WW"), l.bold, printed->font.size), l.right)
                    << "cut shorter than its room";
            }
        }
    }
}

TEST(REBillTexts, RateLines)
{
    // Small "c" gives Twp, not City, so the letter is compared with its case.
    const struct { const char* bt; bool county, twp, school; double d; const char* expected; } cases[] = {
        {"T", true, true, false, 2, "Discount: County @ 2%, Twp @ 2%"},
        {"B", true, true, true, 1.5, "Discount: County @ 1.5%, Boro @ 1.5%, School @ 1.5%"},
        {"C", false, true, true, 1.25, "Discount: City @ 1.25%, School @ 1.25%"},
        {"c", false, true, false, 0, "Discount: Twp @ 0%"},
        {"", false, false, true, 2, "Discount: School @ 2%"},
    };
    for (const auto& k : cases) {
        const QString word = MunicipalRateWord(k.bt);
        // The first part shown uses its first wording and later ones the second, which begins with
        // a comma. Without a county, "Discount: City @ 1.25%" therefore leads and ", School @
        // 1.25%" follows. The county can only come first, so its second wording is empty.
        EXPECT_EQ(RateLine({{k.county, "Discount: County @ ", QString(), k.d},
                            {k.twp, "Discount: " + word + " @ ", ", " + word + " @ ", k.d},
                            {k.school, "Discount: School @ ", ", School @ ", k.d}}),
                  k.expected);
    }
}
