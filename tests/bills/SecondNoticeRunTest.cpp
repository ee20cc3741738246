/*
 * Runs the second notice windows for real estate and per capita bills against a test database and
 * checks which bills get a notice, in what order, on how many pages and with which closing
 * message. Each test sets the window's fields, presses OK through a run() helper, and then reads
 * the recorded print documents and message boxes. Recordings add up until they are cleared, so a
 * test with several runs clears them between runs wherever it counts boxes or pages. Real estate
 * notices follow the bill number, per capita notices the taxpayer's name. Both kinds depend on the
 * billing frame, Early, Late or Both, matched against the flags of the district's rate row.
 */
#include "NoticeFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "bills/frmPCPrintSecondNotices.h"
#include "bills/frmREPrintSecondNotices.h"

#include <QPointer>
#include <QTest>

namespace {

const QString Complete = QStringLiteral("Printing Complete.");
const QString CompleteTitle = QStringLiteral("Print Tax Bill Second Notices");

// Asking for window() again within a test gives the window already open, so margins, year and
// options set through one reference still hold when run() presses OK.
class NoticeRun : public NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        insertNoticeBills();
    }
    frmREPrintSecondNotices& window() { return windows().show<frmREPrintSecondNotices>(); }
    // One run of standard notices (they print the bill number) unless the county notice is asked.
    void run(const QString& start, const QString& mailers, QRadioButton* frame = nullptr, bool printAddr = false,
             bool county = false)
    {
        // Start, count, frame, address pages and notice kind are set anew on every run. Year,
        // margins and the check options are left alone: a test sets those beforehand and must put
        // them back itself. With no frame given the run uses Early, whatever the window preset by
        // the month.
        frmREPrintSecondNotices& w = window();
        w.txtSBillNo->setText(start);
        w.txtNumberOfMailers->setText(mailers);
        (frame ? frame : w.optBillEarly)->setChecked(true);
        w.chkPrintAddr->setChecked(printAddr);
        (county ? w.optCountyNotice : w.optVorlaneNotice)->setChecked(true);
        w.cmdOK_Click();
    }
    void expectOneBox(const QString& title, const QString& text, DialogIcon icon = DialogIcon::Exclamation)
    {
        // Exactly one box, asserted first because the lines below read element 0. The assert
        // leaves only this helper, so the calling test goes on.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, title);
        EXPECT_EQ(dialogs.shown()[0].text, text);
        EXPECT_EQ(dialogs.shown()[0].icon, icon);
    }
    // The notices drawn so far came out, and the origin is back at the page's corner.
    void expectEndedWithPages(int pages)
    {
        // One document since the recording was last cleared. It must be finished even when the run
        // broke off, and the margin shift must be undone, or the next thing printed would start
        // out of place.
        ASSERT_EQ(laser().documents().size(), 1);
        EXPECT_TRUE(laser().documents()[0].finished);
        EXPECT_EQ(laser().documents()[0].pages, pages);
        EXPECT_EQ(laser().scaleLeft(), 0.0);
        EXPECT_EQ(laser().scaleTop(), 0.0);
    }
};

} // namespace

TEST_F(NoticeRun, LoadPresetsYearMarginsAndTheFrameByTheMonth)
{
    // The dates sit on both sides of the switch: 31 July still presets Early and 1 August presets
    // Late. January is Early again, with the new year filled in.
    const struct { QDate day; bool late; const char* year; } cases[] = {
        {{2014, 7, 31}, false, "2014"}, {{2014, 8, 1}, true, "2014"}, {{2015, 1, 5}, false, "2015"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        clock.set(c.day);
        frmREPrintSecondNotices& w = window();
        EXPECT_EQ(w.windowTitle(), "Print Second Notices");
        EXPECT_EQ(w.txtYear->text(), c.year);
        EXPECT_EQ(w.txtLeftMargin->text(), "0");
        EXPECT_EQ(w.txtTopMargin->text(), "0");
        EXPECT_EQ(w.optBillLate->isChecked(), c.late);
        EXPECT_EQ(w.optBillEarly->isChecked(), !c.late);
        EXPECT_TRUE(w.optAllowChecks->isChecked());
        EXPECT_TRUE(w.optCountyNotice->isChecked());
        EXPECT_FALSE(w.chkPrintAddr->isChecked());
        EXPECT_TRUE(w.txtName->isHidden());
        // The presets are made on loading, so the window must go before the next date can show its
        // own.
        w.close();
    }
}

TEST_F(NoticeRun, EachFrameNoticesTheBillsThatOweOneOfItsBodies)
{
    // An empty mailer count means no limit, whereas "0" prints nothing.
    run("1", "");
    // Bill numbers are right-aligned with blanks, so text order is also number order, and A0001
    // comes after all the plain numbers because a letter sorts behind a blank.
    EXPECT_EQ(billsNoticed(), QStringList({"1", "2", "5", "6", "11", "12", "A0001"}));
    expectEndedWithPages(7);
    expectOneBox(CompleteTitle, Complete, DialogIcon::None);
    frmREPrintSecondNotices& w = window();
    // A completed run empties the entries for the next one but keeps the year. The name box,
    // hidden on loading, stays visible from the first run on.
    for (QLineEdit* e : {w.txtSBillNo, w.txtNumberOfMailers, w.txtDistrict, w.txtWard, w.txtControl, w.txtName})
        EXPECT_TRUE(e->text().isEmpty());
    EXPECT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(w.txtYear->text(), "2014");

    dialogs.clear();
    laser().clearRecording();
    run("1", "", w.optBillLate);
    // Late adds bills 3 and 7 to the Early ones. Both frames together give the same list, because
    // every Early bill here is a Late one too.
    EXPECT_EQ(billsNoticed(), QStringList({"1", "2", "3", "5", "6", "7", "11", "12", "A0001"}));

    laser().clearRecording();
    run("1", "", w.optBillBoth);
    EXPECT_EQ(billsNoticed(), QStringList({"1", "2", "3", "5", "6", "7", "11", "12", "A0001"}));

    laser().clearRecording();
    run("6", "", w.optBillEarly);
    // The start bill itself is included.
    EXPECT_EQ(billsNoticed(), QStringList({"6", "11", "12", "A0001"}));
}

TEST_F(NoticeRun, MailersCountNoticesWithTheirMailingPages)
{
    frmREPrintSecondNotices& w = window();
    run("1", "3", w.optBillEarly, true);
    // The count is of notices printed, not of bills passed over: 3 and 4 get none in this frame,
    // so the third notice is bill 5. With a mailing page behind each notice that makes six pages,
    // notices on 1, 3 and 5.
    EXPECT_EQ(billsNoticed(), QStringList({"1", "2", "5"}));
    expectEndedWithPages(6);
    for (int page : {1, 3, 5}) {
        EXPECT_NE(textOn(page, "*** OFFICIAL REAL ESTATE SECOND TAX NOTICE  ***"), nullptr) << page;
        EXPECT_NE(textOn(page + 1, "REAL ESTATE SECOND TAX NOTICE"), nullptr) << page;
    }
    EXPECT_NE(textOn(5, "12-0-000005 E RE     5"), nullptr);

    dialogs.clear();
    laser().clearRecording();
    run("1", "0");
    // A count of zero does not even open a document, yet the run ends with the normal message.
    EXPECT_TRUE(laser().documents().isEmpty());
    expectOneBox(CompleteTitle, Complete, DialogIcon::None);

    // A fraction rounds half to even: 2.5 prints two.
    dialogs.clear();
    laser().clearRecording();
    run("1", "2.5");
    // Rounding halves up would give three and add bill 5.
    EXPECT_EQ(billsNoticed(), QStringList({"1", "2"}));
}

TEST_F(NoticeRun, ChecksStopTheRunBeforeAnythingPrints)
{
    frmREPrintSecondNotices& w = window();
    // Each row has one bad entry, so the box and the focus can be tied to that field. A0001 is
    // refused as a start although a run from 1 does reach it.
    const struct { const char* start; const char* left; const char* top; const char* mailers; const char* title; const char* text; QLineEdit* focus; } cases[] = {
        {"", "0", "0", "", "Enter Start Bill Number", "Invalid Start Bill Number.", w.txtSBillNo},
        {"A0001", "0", "0", "", "Enter Start Bill Number", "Invalid Start Bill Number.", w.txtSBillNo},
        {"1", "", "0", "", "Select Left Margin", "Left Margin Must Be Specified", w.txtLeftMargin},
        {"1", "1in", "0", "", "Select Left Margin", "Left Margin Must Be Numeric", w.txtLeftMargin},
        {"1", "0", "", "", "Select Top Margin", "Top Margin Must Be Specified", w.txtTopMargin},
        {"1", "0", "x", "", "Select Top Margin", "Top Margin Must Be Numeric", w.txtTopMargin},
        {"1", "0", "0", "three", "Select Number Of Mailers", "Number Of Mailers Must Be Numeric", w.txtNumberOfMailers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs.clear();
        // Every row writes both margins, so a bad one from the row before cannot carry over.
        w.txtLeftMargin->setText(c.left);
        w.txtTopMargin->setText(c.top);
        run(c.start, c.mailers);
        expectOneBox(c.title, c.text);
        EXPECT_TRUE(laser().documents().isEmpty());
        if (c.focus) {
            // Qt grants focus only in an active window, and a test window may not become active,
            // so the check counts only when it is.
            EXPECT_TRUE(c.focus->hasFocus() || !w.isActiveWindow());
        }
    }
    // The start number is padded to five places before the later checks, and it stays so after a
    // refusal.
    EXPECT_EQ(w.txtSBillNo->text(), "    1");

    // Bill numbers compare as text: from "   99" on only the added bill is left, below "N".
    dialogs.clear();
    // A0001 sorts after "   99" and would otherwise be found by this run.
    database.exec("Delete from LKMaster where BillNo = 'A0001'");
    run("99", "");
    expectOneBox("Print Second Notices", "There are no tax bills starting with Bill # 99 & found to be printed in Tax Billing File");
    EXPECT_EQ(w.txtSBillNo->text(), "   99");

    dialogs.clear();
    w.txtYear->setText("2013");
    run("7", "");
    expectOneBox("Print Second Notices", "County Millage Information not available for this tax year.");
    // run() does not touch the year, so it has to be restored for the cases below.
    w.txtYear->setText("2014");

    dialogs.clear();
    // The first bill belongs to district 12, so that district's flags decide whether the run may
    // start. E puts a body in the Early frame, L in the Late one, and a blank in neither, which is
    // why each of the three frames can be refused in turn with its own wording.
    database.exec("Update Millfile set BillCounty = 'L', BillTwp = 'L' where District = '12'");
    run("1", "");
    expectOneBox("Print Real Estate Tax Bills", "There are no Early Billing tax bills for this district and tax year.");
    dialogs.clear();
    database.exec("Update Millfile set BillCounty = 'E', BillTwp = 'E', BillSchool = 'E' where District = '12'");
    run("1", "", w.optBillLate);
    expectOneBox("Print Real Estate Tax Bills", "There are no Late Billing tax bills for this district and tax year.");
    dialogs.clear();
    database.exec("Update Millfile set BillCounty = '', BillTwp = '', BillSchool = '' where District = '12'");
    run("1", "", w.optBillBoth);
    expectOneBox("Print Real Estate Tax Bills", "There are no tax bills for this district and tax year.");

    dialogs.clear();
    database.exec("Delete from tbl_Printers");
    run("1", "");
    // District 12 still has all its flags blank, so this lone box shows that the printer is looked
    // up before the district's frame.
    expectOneBox("Printer Error", "There is currently no letter size printer assigned.", DialogIcon::Critical);
    EXPECT_TRUE(laser().documents().isEmpty());
    EXPECT_EQ(laser().scaleLeft(), 0.0);
}

TEST_F(NoticeRun, ALaterDistrictWithoutABodyInTheFrameEndsTheDocument)
{
    database.exec("Update Millfile set BillCounty = 'L', BillTwp = 'L' where District = '39'");
    frmREPrintSecondNotices& w = window();
    // A margin other than zero gives the check of the restored origin something to prove.
    w.txtLeftMargin->setText("200");
    run("1", "");
    expectOneBox("Print Real Estate Tax Bills", "There are no Early Billing municipalities for this district and tax year.");
    // Bills 11 and 12 are those of district 39. A single frame stops there, so A0001 is not
    // reached even though its own district would allow it.
    EXPECT_EQ(billsNoticed(), QStringList({"1", "2", "5", "6"}));
    expectEndedWithPages(4);
    // A run that breaks off leaves the taxpayer's name standing, while a completed one clears it.
    EXPECT_FALSE(w.txtName->text().isEmpty());

    // Both frames go on past that district.
    dialogs.clear();
    laser().clearRecording();
    database.exec("Update Millfile set BillCounty = '', BillTwp = '', BillSchool = '' where District = '39'");
    run("1", "", w.optBillBoth);
    // Bills 11 and 12 are both left out, but their district is reported once, followed by the
    // completion box.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, "There are no tax bills for this district and tax year.");
    EXPECT_EQ(dialogs.shown()[0].title, "Print Real Estate Tax Bills");
    EXPECT_EQ(dialogs.shown()[1].text, Complete);
    EXPECT_EQ(billsNoticed(), QStringList({"1", "2", "3", "5", "6", "7", "A0001"}));
}

TEST_F(NoticeRun, AMissingMunicipalityOrRateRowIsNamedAndEndsTheDocument)
{
    database.exec("Delete from tbl_TwpBoro where District = '39'");
    run("1", "");
    expectOneBox("Print Second Notices", "The municipality row of district 39, ward 1 is missing from tbl_TwpBoro.",
                 DialogIcon::Critical);
    // The notices of 1, 2, 5 and 6 are already drawn when district 39 comes up, so they are kept
    // and the document is closed properly.
    expectEndedWithPages(4);

    dialogs.clear();
    laser().clearRecording();
    database.exec("Delete from Millfile where District = '12'");
    run("1", "");
    expectOneBox("Print Second Notices", "The rate row of district 12, ward 0 for tax year 2014 is missing from Millfile.",
                 DialogIcon::Critical);
    // Here the very first bill lacks its rate row, so no document is opened at all.
    EXPECT_TRUE(laser().documents().isEmpty());
}

TEST_F(NoticeRun, AnIntegrityFaultClosesTheWindowAfterTheNoticesBeforeIt)
{
    const struct { const char* flag; const char* text; } cases[] = {
        {"AdjFlag", "The system has detected an incomplete adjustment transaction. Please got to the UTILITIES menu and "
                    "run the VERIFY DATA INTEGRITY option to correct this issue."},
        {"CAddrFlag", "The system has detected an incomplete address change transaction. Please got to the UTILITIES "
                      "menu and run the VERIFY DATA INTEGRITY option to correct this issue."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        dialogs.clear();
        laser().clearRecording();
        // Makes room for this pass's own bill 10, so the flag set in the pass before is gone.
        database.exec("Delete from LKMaster where BillNo = '   10'");
        insertREBill("   10", {{c.flag, "A"}});
        // The fault closes the window and may delete it. QPointer turns null in that case, so the
        // check at the end of the loop accepts a deleted window as well as a hidden one.
        QPointer<frmREPrintSecondNotices> w = &window();
        w->txtLeftMargin->setText("200");
        run("1", "");
        expectOneBox("Database Integrity Error", c.text, DialogIcon::Critical);
        // Bill 10 sorts between 6 and 11, so the four notices ahead of it must still come out.
        EXPECT_EQ(billsNoticed(), QStringList({"1", "2", "5", "6"}));
        expectEndedWithPages(4);
        EXPECT_TRUE(!w || !w->isVisible());
    }
}

// A collector clicks the chosen option to be sure; the notice must still refuse personal checks.
TEST_F(NoticeRun, ClickOnTheChosenNoChecksOptionKeepsTheNoChecksParagraph)
{
    frmREPrintSecondNotices& w = window();
    ASSERT_TRUE(w.optAllowChecks->isChecked());
    // optAllowChecks is the option that prints the paragraph refusing personal checks, whatever
    // its name suggests. A real click on it while it is already chosen must not flip the pair, and
    // a plain setChecked(true) would not test that.
    QTest::mouseClick(w.optAllowChecks, Qt::LeftButton);
    EXPECT_TRUE(w.optAllowChecks->isChecked());
    EXPECT_FALSE(w.optDoNotAllowChecks->isChecked());
    // The county notice is asked for because it carries the paragraph about checks.
    run("1", "1", w.optBillEarly, false, true);
    EXPECT_NE(textOn(1, "cash (MUST BE IN THE EXACT AMOUNT). No personal checks will be accepted after this date due to"),
              nullptr);
    EXPECT_EQ(textOn(1, "personal check or cash (MUST BE IN THE EXACT AMOUNT). Payment must be received by the"), nullptr);
}

TEST_F(NoticeRun, MarginsMoveEveryItemAndTheOriginComesBack)
{
    frmREPrintSecondNotices& w = window();
    w.txtLeftMargin->setText("200");
    w.txtTopMargin->setText("300");
    run("1", "1", w.optBillEarly, true);
    const RecordingCanvas::Text* key = textOn(1, "12-0-000001 E RE     1");
    ASSERT_NE(key, nullptr);
    // The recorder keeps positions with the margins added: 1250 + 200 = 1450 across and 1000 + 300
    // = 1300 down. The first rule moves in the same way, from 9250 to 9450.
    EXPECT_EQ(key->x, 1450);
    EXPECT_EQ(key->y, 1300);
    const auto& box = laser().lines();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(box[0].from, QPointF(9450, 1300));
    EXPECT_EQ(box[0].to, QPointF(10450, 1300));
    EXPECT_EQ(laser().scaleLeft(), 0.0);
    EXPECT_EQ(laser().scaleTop(), 0.0);
}

namespace {

// The per capita counterpart. Its run() leaves the billing frame and the mailer count as the
// window has them.
class PCNoticeRun : public NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        insertNoticePCBills();
    }
    frmPCPrintSecondNotices& window() { return windows().show<frmPCPrintSecondNotices>(); }
    void run(const QString& start)
    {
        frmPCPrintSecondNotices& w = window();
        w.txtSBillNo->setText(start);
        w.optVorlaneNotice->setChecked(true);
        w.cmdOK_Click();
    }
};

} // namespace

TEST_F(PCNoticeRun, NoticesComeInNameOrderFromTheStartBillsName)
{
    // The start bill gives a name, and the run begins with the first bill of that name, so 6 also
    // brings the lower 4. The apostrophe in O'NEIL must survive the lookup. Start 1 is different:
    // it takes the whole list, beginning with bill 2 and ending with bill 1 itself, whose name
    // sorts last.
    const struct { const char* start; QStringList bills; } cases[] = {
        {"4", {"4", "6", "5", "1"}},  // MILLER ABE twice, O'NEIL DAN, ZIMMER ANN
        {"6", {"4", "6", "5", "1"}},  // the same name's lower number included
        {"5", {"5", "1"}},            // a name with an apostrophe
        {"1", {"2", "4", "6", "5", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        dialogs.clear();
        laser().clearRecording();
        run(c.start);
        EXPECT_EQ(billsNoticed(), c.bills);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, "Printing Complete.");
    }
    frmPCPrintSecondNotices& w = window();
    EXPECT_EQ(w.lblBillMessage->text(), "(Bills will print Alphabetically starting with the bill # selected)");
    EXPECT_EQ(w.txtSBillNo->maxLength(), 20);
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(192, 255, 255));
}

TEST_F(PCNoticeRun, AStartBillWithNothingUnpaidInTheFrameEndsTheRun)
{
    // Only 1 stands for the whole list. Any other start needs an unpaid bill of exactly that
    // number, so 0 and 99 are refused in the same words as 3.
    for (const char* start : {"3", "0", "99"}) {
        SCOPED_TRACE(start);
        dialogs.clear();
        run(start);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Print Second Notices");
        EXPECT_EQ(dialogs.shown()[0].text,
                  QStringLiteral("There is no tax bill with Bill # %1 found to be printed in Tax Billing File").arg(start));
        EXPECT_TRUE(laser().documents().isEmpty());
    }
    // The per capita empty-selection text has no "&".
    dialogs.clear();
    // With both flags at F no bill owes anything, so even the whole list from 1 is empty. The
    // wording differs from the one for a single start bill.
    database.exec("Update PCMaster set CPayFlag = 'F', TPayFlag = 'F'");
    run("1");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Second Notices");
    EXPECT_EQ(dialogs.shown()[0].text, "There are no tax bills starting with Bill # 1 found to be printed in Tax Billing File");

    dialogs.clear();
    database.exec("Update Millfile set BillCounty = 'L', BillTwp = 'L' where District = '12'");
    run("1");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Per Capita Tax Bills");
    // The bills are still marked paid from the step before, yet the frame is what gets reported,
    // so the district is checked before the unpaid bills are.
    EXPECT_EQ(dialogs.shown()[0].text, "There are no Early Billing tax bills for this district and tax year.");
}
