/*
 * Tests the rules for a county, township or school distribution entry, and the window that
 * distributes receipts to those bodies. The table test calls the checking function directly. The
 * fixture tests drive the window, then read the recorded dialogs, the database rows and the text
 * files to see the outcome. A run checks the ticked bodies before it writes, closes the window
 * when it completes and leaves it open when it is refused or fails. The last tests run
 * distributions while another writer uses the same data file, so they compare the stored rows only
 * after that writer has finished or let go.
 */
#include "DataFileWaits.h"
#include "BesideAnotherCopy.h"
#include "DistributionFixture.h"
#include "EveryWriteFailing.h"
#include "HeldWriteLock.h"
#include "WriterProcess.h"

#include "FailingWrites.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"
#include "distribution/Distribution.h"
#include "distribution/frmPCDistributeReceipts.h"
#include "distribution/frmREDistributeReceipts.h"
#include "db/Transaction.h"

#include <QFile>
#include <QTest>

// An entry passes when its number repeats the last distribution's or is one higher: after 03, both
// 3 and 4 pass while 2 and 5 are refused. With no last number it must be 1, and after 99 the
// number 99 may be used again but 100 is refused. The date may equal the previous distribution's
// but not come before it.
TEST(DistributionChecks, EachBodyAgainstItsLastDistribution)
{
    const struct {
        const char* name;
        Body body;
        const char* date;
        const char* number;
        const char* lastDate;
        const char* lastNumber;
        const char* message;  // empty: accepted
        // Read only for refused rows; accepted rows carry Date here as a filler.
        EntryBox focus;
        // What the entry holds after the check, which rewrites it in place even when it refuses:
        // "1/5/2014" becomes "01/05/2014" and the refused "2" becomes "02". Text that cannot be
        // read, such as "3/32/2014" or "x", stays as typed. A two-digit year 14 is read as 2014
        // but 30 as 1930, and "2.5" rounds to the even 2.
        const char* shownDate;
        const char* shownNumber;
    } cases[] = {
        {"first distribution 1", CountyBody, "03/31/2014", "1", "", "", "", EntryBox::Date, "03/31/2014", "01"},
        {"first distribution 2", CountyBody, "03/31/2014", "02", "", "",
         "First County Distribution Number Must Be 1", EntryBox::Number, "03/31/2014", "02"},
        {"short date and number", CountyBody, "1/5/2014", "4", "01/01/2014", "03", "", EntryBox::Date, "01/05/2014", "04"},
        {"two-digit year 14", SchoolBody, "3/5/14", "3", "03/05/2014", "03", "", EntryBox::Date, "03/05/2014", "03"},
        {"two-digit year 30", SchoolBody, "3/5/30", "3", "", "03", "", EntryBox::Date, "03/05/1930", "03"},
        {"same date accepted", CountyBody, "03/31/2014", "03", "03/31/2014", "03", "", EntryBox::Date, "03/31/2014", "03"},
        {"day before refused", CountyBody, "03/30/2014", "04", "03/31/2014", "03",
         "County Distribution Date Must Later Than Previous Distribution Date", EntryBox::Date, "03/30/2014", "04"},
        {"no date", MunicipalBody, "3/32/2014", "04", "", "03", "Twp/Boro/City Distribution Date Must Be A Valid Date",
         EntryBox::Date, "3/32/2014", "04"},
        {"two back", CountyBody, "03/31/2014", "2", "", "03", "Invalid County Distribution Number", EntryBox::Number,
         "03/31/2014", "02"},
        {"two ahead", SchoolBody, "03/31/2014", "05", "", "03", "Invalid School Distribution Number", EntryBox::Number,
         "03/31/2014", "05"},
        {"not a number", MunicipalBody, "03/31/2014", "x", "", "03", "Invalid Twp/Boro/City Distribution Number",
         EntryBox::Number, "03/31/2014", "x"},
        {"half to even", CountyBody, "03/31/2014", "2.5", "", "02", "", EntryBox::Date, "03/31/2014", "02"},
        {"99 again", CountyBody, "03/31/2014", "99", "", "99", "", EntryBox::Date, "03/31/2014", "99"},
        {"100 refused", CountyBody, "03/31/2014", "100", "", "99", "Invalid County Distribution Number",
         EntryBox::Number, "03/31/2014", "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BodyEntry e{c.date, c.number, c.lastDate, c.lastNumber};
        const auto refusal = checkBodyEntry(c.body, e);
        if (*c.message) {
            // An assertion that ends the test, because the lines below dereference the refusal.
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->text, c.message);
            EXPECT_EQ(refusal->title, c.focus == EntryBox::Date ? "Enter Distribution Date" : "Enter Distribution Number");
            EXPECT_EQ(refusal->focus, c.focus);
        } else {
            // The streamed text is evaluated only when the expectation fails, which is exactly
            // when there is a refusal to read, so an accepted entry is not dereferenced.
            EXPECT_FALSE(refusal) << refusal->text.toStdString();
        }
        // Checked for accepted and refused rows alike, since the rewriting does not depend on the
        // outcome.
        EXPECT_EQ(e.date, c.shownDate);
        EXPECT_EQ(e.number, c.shownNumber);
    }
}

class DistributeReceiptsWindow_ : public DistributionTest
{
protected:
    void TearDown() override
    {
        // Windows go first, while the base fixture is still set up; its own TearDown follows.
        windows().closeAllExcept();
        DistributionTest::TearDown();
    }

    // One county receipt to distribute, and the window with the county ticked, distributed by a
    // click on its button as the collector does.
    void distributeTheCountyByClick()
    {
        auto& w = windows().show<frmREDistributeReceipts>();
        // The window has to be visible for the simulated mouse click below to reach the button.
        w.show();
        w.chkCounty->setChecked(true);
        QTest::mouseClick(w.cmdDistribute, Qt::LeftButton);
    }
    void insertCountyReceipt()
    {
        // The receipt number starts with 20140315, which falls before the 03/31/2014 that the
        // window proposes, so the receipt is within the distribution's range.
        insertReceipt("LKReceipt", "201403150001",
                      {{"Control", "000101"}, {"BillNo", "  101"}, {"Name", "DOE, JOHN"}, {"County", 10.0}, {"CPayFlag", "F"}});
    }
    // What the county distribution of that receipt leaves, worked out by hand.
    void expectTheCountyDistributed()
    {
        EXPECT_EQ(dialogs.texts(), QStringList{"Distibution Complete."});
        // Starts from the table's column defaults and overrides what the distribution fills in, so
        // a column that is changed unexpectedly also shows up in the row comparison.
        QVariantMap e = defaults("LKDistribution");
        e["CTS"] = "C";
        e["Control"] = "000101";
        e["BillNo"] = "  101";
        e["Recnum"] = "201403150001";
        e["Name"] = "DOE, JOHN";
        e["County"] = 10.0;
        // The flags of the bodies not distributed are a single blank, not an empty string.
        for (const char* f : {"TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag"})
            e[f] = " ";
        e["CPayFlag"] = "F";
        // Year followed by the two-digit distribution number: 2014 and 01. The other bodies'
        // numbers are six blanks, the same width.
        e["CDisbNum"] = "201401";
        e["TDisbNum"] = e["SDisbNum"] = "      ";
        EXPECT_EQ(database.count("LKDistribution"), 1);
        expectRow(e, row("Select * from LKDistribution"));
        // The receipt itself is stamped with the same number as its distribution row.
        EXPECT_EQ(database.scalar("Select CDisbNum from LKReceipt where Recnum = '201403150001'").toString(), "201401");
        // Here the number is stored plain, as 1, without the year.
        EXPECT_EQ(database.count("tbl_DisbDates", "DisbNum = 1 and DisbDate = '2014-03-31' and CTS = 'C' and DisbType = 'RE'"), 1);
        // Compared byte for byte: text is quoted and keeps its leading blanks, zero amounts have
        // no digit before the point, and the line ends with CR LF.
        EXPECT_EQ(fileBytes(distFile("RE14County201401.txt")),
                  "\"14\",\"1\",\"000101\",\"  101\",0,\"201403150001\",\"DOE, JOHN\",\"\",\"\",\"\","
                  "10.00,.00,.00,.00,.00,.00,\"F\",\"201401\"\r\n");
    }

    // Records the dialogs raised during a test, in order. Each test gets its own, as the framework
    // builds a new fixture object every time.
    ScriptedDialogs dialogs;
};

TEST_F(DistributeReceiptsWindow_, LoadProposesNextNumbersAndOffersTaxedBodies)
{
    // Number 3 is inserted before number 2, so taking the row added last would propose 03 instead
    // of 04.
    database.insert("tbl_DisbDates", {{"DisbNum", 3}, {"DisbDate", "2014-02-28"}, {"CTS", "C"}, {"DisbType", "RE"}});
    database.insert("tbl_DisbDates", {{"DisbNum", 2}, {"DisbDate", "2014-01-31"}, {"CTS", "C"}, {"DisbType", "RE"}});
    // After 99 the proposal stays at 99, matching the entry check that refuses 100.
    database.insert("tbl_DisbDates", {{"DisbNum", 99}, {"DisbDate", "2014-03-01"}, {"CTS", "S"}, {"DisbType", "RE"}});
    // This township row is of type PC, so the window, which deals in RE distributions, must ignore
    // it and propose 01 with no previous number.
    database.insert("tbl_DisbDates", {{"DisbNum", 7}, {"DisbDate", "2014-03-01"}, {"CTS", "T"}, {"DisbType", "PC"}});
    // No municipal millage, but a special tax with one: still offered. No school tax at all: hidden.
    database.exec("Update Millfile set TMR = 0, SMR = 0, S1TaxName = '' where District = '14'");
    auto& w = windows().show<frmREDistributeReceipts>();
    EXPECT_EQ(w.txtCPrevDisbNum->text(), "03");
    EXPECT_EQ(w.txtCPrevDisbDate->text(), "02/28/2014");
    EXPECT_EQ(w.txtCDisbNum->text(), "04");
    // Tests that leave the date box alone count on this proposed date, for example in the text of
    // the message about an empty body.
    EXPECT_EQ(w.txtCDisbDate->text(), "03/31/2014");
    EXPECT_EQ(w.txtTPrevDisbNum->text(), "");
    EXPECT_EQ(w.txtTDisbNum->text(), "01");
    EXPECT_EQ(w.txtSDisbNum->text(), "99");
    EXPECT_TRUE(w.chkTwp->isVisibleTo(&w));
    // At load the township frame is enabled although its box is unticked. The county clicks below
    // show that a frame follows its tick once that tick is clicked.
    EXPECT_TRUE(w.fraTwp->isEnabled());
    EXPECT_FALSE(w.chkTwp->isChecked());
    EXPECT_FALSE(w.chkSchool->isVisibleTo(&w));
    EXPECT_FALSE(w.fraSchool->isVisibleTo(&w));
    w.chkCounty->click();
    EXPECT_TRUE(w.fraCounty->isEnabled());
    w.chkCounty->click();
    EXPECT_FALSE(w.fraCounty->isEnabled());
}

// The county entry is valid and the school entry is not, as a first distribution must be number 1.
// If each body were written straight after its own check, the county's rows would already be
// stored when the school is refused.
TEST_F(DistributeReceiptsWindow_, LaterBodyFailingItsCheckWritesNothingAndKeepsRewrittenBoxes)
{
    insertReceipt("LKReceipt", "201403150001", {{"County", 10.0}, {"School", 20.0}, {"CPayFlag", "F"}, {"SPayFlag", "F"}});
    auto& w = windows().show<frmREDistributeReceipts>();
    w.chkCounty->setChecked(true);
    w.chkSchool->setChecked(true);
    w.txtCDisbDate->setText("3/1/2014");
    w.txtCDisbNum->setText("1");
    w.txtSDisbNum->setText("2");
    w.cmdDistribute_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"First School Distribution Number Must Be 1"});
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    // The county boxes were rewritten by their successful check and keep the padded form after the
    // refusal.
    EXPECT_EQ(w.txtCDisbDate->text(), "03/01/2014");
    EXPECT_EQ(w.txtCDisbNum->text(), "01");
    EXPECT_TRUE(windows().isLoaded<frmREDistributeReceipts>());
    EXPECT_EQ(database.count("LKDistribution"), 0);
    EXPECT_EQ(database.count("tbl_DisbDates"), 0);
}

TEST_F(DistributeReceiptsWindow_, EmptyBodyIsToldAndTheOthersStillDistributed)
{
    insertReceipt("LKReceipt", "201403150001", {{"School", 20.0}, {"SPayFlag", "F"}});
    auto& w = windows().show<frmREDistributeReceipts>();
    w.chkCounty->setChecked(true);
    w.chkSchool->setChecked(true);
    w.cmdDistribute_Click();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Distribute Receiepts");
    EXPECT_EQ(dialogs.shown()[0].text,
              "There are no COUNTY receipts available to be distributed up to 03/31/2014. You may have already "
              "distributed these receipts in a prior distribution or there simply may not be any receipts to distribute.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Information);
    EXPECT_EQ(dialogs.shown()[1].title, "Distribute Receipts");
    EXPECT_EQ(dialogs.shown()[1].text, "Distibution Complete.");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::None);
    EXPECT_FALSE(windows().isLoaded<frmREDistributeReceipts>());
    // A body without receipts leaves no file and no row in tbl_DisbDates, so its number is not
    // used up; the one row counted below belongs to the school.
    EXPECT_FALSE(QFile::exists(distFile("RE14County201401.txt")));
    EXPECT_TRUE(QFile::exists(distFile("RE14School201401.txt")));
    EXPECT_EQ(database.count("tbl_DisbDates"), 1);
    EXPECT_EQ(database.count("LKDistribution", "CTS = 'S'"), 1);
}

TEST_F(DistributeReceiptsWindow_, FailureIsShownNamingTheBodyAndTheWindowStaysOpen)
{
    insertReceipt("LKReceipt", "201403150001", {{"County", 10.0}, {"CPayFlag", "F"}});
    voidReceipt("LKReceipt", "LKVoidReceipt", "201403150001");
    auto& w = windows().show<frmREDistributeReceipts>();
    w.chkCounty->setChecked(true);
    // Without its folder the text file cannot be written, which makes the run fail after the
    // entries have passed their check.
    QDir(home.distributions()).removeRecursively();
    w.cmdDistribute_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Distribute Receipts");
    // Only the beginning is compared, because the cause of the failure follows on the next line.
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("Nothing was distributed: the County distribution failed.\n"));
    EXPECT_TRUE(windows().isLoaded<frmREDistributeReceipts>());
    // The number is still 01, so the same window can simply be used again once the folder is back.
    EXPECT_EQ(w.txtCDisbNum->text(), "01");

    dialogs.clear();
    QDir(home.path()).mkpath("Distributions");
    w.cmdDistribute_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Distibution Complete."});
    EXPECT_EQ(w.txtRecnum->text(), "201403150001");
    EXPECT_EQ(w.txtVoid->text(), "V");
    // A voided receipt's distribution is stored in the void table.
    EXPECT_EQ(database.count("LKVoidDistribution"), 1);
}

TEST_F(DistributeReceiptsWindow_, NothingTickedCompletesAndCloses)
{
    windows().show<frmREDistributeReceipts>().cmdDistribute_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Distibution Complete."});
    EXPECT_FALSE(windows().isLoaded<frmREDistributeReceipts>());
}

TEST_F(DistributeReceiptsWindow_, TenthCharacterOfATypedDateMovesToTheNumber)
{
    auto& w = windows().show<frmREDistributeReceipts>();
    w.show();
    w.activateWindow();
    // A widget reports focus only in an active window, so the checks below would mean nothing
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.chkSchool->setChecked(true);
    // setChecked does not emit clicked, so the handler is called here directly to open the frame;
    // a box in a disabled frame cannot take focus.
    w.chkSchool_Click();
    w.txtSDisbDate->setFocus();
    w.txtSDisbDate->clear();
    // Nine characters, one short of a full date, so focus must stay.
    w.txtSDisbDate->setText("03/31/201");
    EXPECT_TRUE(w.txtSDisbDate->hasFocus());
    w.txtSDisbDate->setText("03/31/2014");
    EXPECT_TRUE(w.txtSDisbNum->hasFocus());
    // Filling the boxes at load moves nothing.
    w.Loading = true;
    w.txtCDisbDate->setFocus();
    w.txtCDisbDate->setText("04/30/2014");
    EXPECT_TRUE(w.txtCDisbDate->hasFocus());
}

// Each body's tick and date box run their own handlers: a click opens the body's frame, the tenth
// typed character of its date moves on to its number.
TEST_F(DistributeReceiptsWindow_, EachBodysTickAndDateAreWired)
{
    auto& w = windows().show<frmREDistributeReceipts>();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const struct { const char* name; QCheckBox* chk; QGroupBox* fra; QLineEdit* date; QLineEdit* number; } bodies[] = {
        {"county", w.chkCounty, w.fraCounty, w.txtCDisbDate, w.txtCDisbNum},
        {"township", w.chkTwp, w.fraTwp, w.txtTDisbDate, w.txtTDisbNum},
        {"school", w.chkSchool, w.fraSchool, w.txtSDisbDate, w.txtSDisbNum},
    };
    for (const auto& b : bodies) {
        SCOPED_TRACE(b.name);
        if (!b.chk->isVisible())
            continue;
        QTest::mouseClick(b.chk, Qt::LeftButton);
        EXPECT_EQ(b.fra->isEnabled(), b.chk->isChecked());
        // The first click may have unticked a box that began ticked; a second click then leaves it
        // ticked, whichever state it started in.
        if (!b.chk->isChecked())
            QTest::mouseClick(b.chk, Qt::LeftButton);
        ASSERT_TRUE(b.fra->isEnabled());
        b.date->setFocus();
        // The box already holds a proposed date, and typed keys would be added to it.
        b.date->clear();
        QTest::keyClicks(b.date, "03/31/2014");
        EXPECT_TRUE(b.number->hasFocus());
    }
}

// Another copy of the program posting in a loop while a month of receipts is distributed every
// other day: each distribution, which reads its receipts before it writes, waits for the other's
// postings instead of failing "database is locked".
TEST_F(DistributeReceiptsWindow_, CompletesBesideAnotherCopyPostingInALoop)
{
    {
        // One transaction for all 280 receipts, in a block of its own so that it is over before
        // the other process starts writing. Day 5, receipt 7 gets the number 201403050007.
        Transaction receipts(database.db());
        for (int day = 1; day <= 28; ++day)
            for (int n = 1; n <= 10; ++n)
                insertReceipt("LKReceipt",
                              QStringLiteral("201403%1%2").arg(day, 2, 10, QLatin1Char('0')).arg(n, 4, 10, QLatin1Char('0')),
                              {{"County", 10.0}, {"CPayFlag", "F"}});
        receipts.commit();
    }
    WriterProcess other(database.folder());
    // Makes sure the other copy is really posting before the first distribution begins.
    other.waitForPostings(3);
    for (int day = 2; day <= 28; day += 2) {
        // Shown anew for each run, since a completed distribution closes the window; each load
        // proposes the next number, giving 1 to 14.
        auto& w = windows().show<frmREDistributeReceipts>();
        w.show();
        w.chkCounty->setChecked(true);
        w.txtCDisbDate->setText(QStringLiteral("03/%1/2014").arg(day, 2, 10, QLatin1Char('0')));
        QTest::mouseClick(w.cmdDistribute, Qt::LeftButton);
    }
    const second_writer::Log log = other.stop();
    EXPECT_EQ(dialogs.texts(), QStringList(14, "Distibution Complete."));
    EXPECT_EQ(database.count("LKDistribution"), 280);
    for (int run = 1; run <= 14; ++run) {
        SCOPED_TRACE(run);
        const QString number = QStringLiteral("2014%1").arg(run, 2, 10, QLatin1Char('0'));
        // Each run takes the two days since the previous one, at ten receipts a day: the run dated
        // 03/02 takes days 1 and 2.
        EXPECT_EQ(database.count("LKReceipt", "CDisbNum = '" + number + "'"), 20);
        EXPECT_EQ(database.count("tbl_DisbDates", QStringLiteral("DisbNum = %1 and CTS = 'C' and DisbType = 'RE'").arg(run)), 1);
        EXPECT_TRUE(QFile::exists(distFile("RE14County" + number + ".txt")));
    }
    // Every posting the other copy saw committed is in the file beside the distributed receipts.
    ASSERT_FALSE(log.committed.isEmpty());
    EXPECT_EQ(database.count("LKReceipt"), 280 + log.committed.size());
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toLongLong(), log.committed.last());
}

// The other copy holds the write lock as the distribution begins and lets go only once the
// distribution asks for it: the moment that deadlocked a distribution begun with a read lock.
TEST_F(DistributeReceiptsWindow_, WaitsForAnotherCopyHoldingTheWriteLock)
{
    insertCountyReceipt();
    // The click runs while the other copy has the lock; the result is what that copy reports about
    // its own transaction.
    EXPECT_EQ(BesideACopyHoldingTheWriteLock(database, [&] { distributeTheCountyByClick(); }), "committed");
    expectTheCountyDistributed();
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 1);
}

// While the run waits for the other copy's lock the wait window says why, and goes with the run.
TEST_F(DistributeReceiptsWindow_, TheWaitForAnotherCopysLockIsShown)
{
    insertCountyReceipt();
    FailingWrites layer(database.dataFile());
    QString error;
    // Opened once the layer exists, as the callback below depends on the layer seeing this
    // connection's refused requests for the lock.
    ASSERT_TRUE(Connection().open(database.dataSourceName(), &error)) << error.toStdString();
    HoldingCopy other(database.folder());
    // The lock must be confirmed as held before the run starts, or there would be no wait to
    // observe.
    ASSERT_EQ(other.said(), "held");
    // Stays like this if the callback never finds the window, so the failed comparison says what
    // went wrong.
    QString shownAtTheWait = QStringLiteral("no wait window");
    // The run asks for the lock again and again; the first asking once the wait window is up sees
    // what it says, and the other copy lets go.
    std::function<void()> asked = [&] {
        // The callback registers itself again until the window is visible. It refers to itself by
        // reference, so it has to stay alive until the run is over.
        const frmMessage* m = windows().find<frmMessage>();
        if (!m || !m->isVisible()) {
            layer.whenWriteLockRefused(asked);
            return;
        }
        // Read before the lock is released, because the run can then finish and take the window
        // with it.
        shownAtTheWait = m->lblMessage->text();
        other.letGo();
    };
    layer.whenWriteLockRefused(asked);
    distributeTheCountyByClick();
    EXPECT_EQ(other.finish(), "committed");
    EXPECT_EQ(shownAtTheWait, WaitText::DataFileBusy);
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
    expectTheCountyDistributed();
}

// The other copy keeps the lock past the busy wait and the collector stops waiting: told so in
// words, nothing is stored.
TEST_F(DistributeReceiptsWindow_, ACopyHoldingTheLockPastTheWaitIsToldAndNothingIsStored)
{
    insertCountyReceipt();
    const QString before = DataFileContents(database.dataFile());
    {
        // Held until the block ends, so the click on the stop button is what ends the wait.
        HeldWriteLock other(database.dataFile());
        WhenWaitShown stop(0, [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
        distributeTheCountyByClick();
        EXPECT_EQ(stop.acted(), 1);
    }
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Nothing was distributed: the County distribution failed.\n" + WaitStoppedText});
    EXPECT_TRUE(windows().isLoaded<frmREDistributeReceipts>());
    // Compares the contents from before the run with those after the lock is gone, which would
    // reveal a partly stored distribution in whatever table it landed.
    EXPECT_EQ(DataFileContents(database.dataFile()).toStdString(), before.toStdString());
    EXPECT_FALSE(QFile::exists(distFile("RE14County201401.txt")));
}
