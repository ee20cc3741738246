/*
 * Drives the window that adjusts or adds a tax bill through its boxes, buttons and handlers, then
 * checks the dialogs it showed and the rows it wrote. A typical test loads the window, looks up
 * bill 101 or starts an added bill, changes an amount, leaves the box so that the figures follow,
 * and presses Accept. Tests that depend on real focus, key or mouse events run in a shown main
 * window; the others call the leave and click handlers themselves. The database, the recorded
 * dialogs and the open windows are shared within a test, so dialogs are cleared before the step
 * being judged. Further tests cover the hand-over from the query windows and to the bill printing
 * window, and writes that fail.
 */
#include "DataFileRows.h"
#include "EveryWriteFailing.h"
#include "REAdjustFixture.h"
#include "FakePrinters.h"
#include "WriterProcess.h"

#include "app/frmLevykeep.h"
#include "bills/BillAccept.h"
#include "bills/REAdjustRecord.h"
#include "platform/ScanOpener.h"
#include "platform/Twips.h"
#include "printing/Printers.h"
#include "bills/frmREAdjustTaxBill.h"
#include "bills/frmREPrintTaxBills.h"
#include "queries/HandOverTargets.h"
#include "queries/frmREQueryIndividual.h"
#include "queries/frmREQueryLK.h"

#include <QTest>

namespace {

class REAdjustWindow : public REAdjustTest
{
protected:
    // Gets the window without showing it. Qt delivers no focus events to a window that is not
    // active, so tests using this call the LostFocus handlers by hand.
    frmREAdjustTaxBill& load()
    {
        frmREAdjustTaxBill& w = windows().window<frmREAdjustTaxBill>();
        return w;
    }
    // The adjust action chosen and the bill typed, as the collector does.
    void lookUp(frmREAdjustTaxBill& w, const QString& billNo)
    {
        // The action comes first because choosing it is what opens the bill box. Qt signals an
        // index change only when the index really changes, so a bill still on screen has to be
        // cleared before the next look-up.
        w.cboAction->setCurrentIndex(0);
        w.txtBillNo->setText(billNo);
        // Three typed characters do not start the look-up by themselves, as five do, so the leave
        // handler is called here. It must stay the last statement: the look-up can close the
        // window, and the reference would then be dead.
        w.txtBillNo_LostFocus();
    }
    // The press on Accept with the mouse: the guards set, the focus moving to the button (the box
    // left runs its leave handler), then the click.
    void accept(frmREAdjustTaxBill& w)
    {
        // The guards have to be up before the focus moves, since the leave handler of the box
        // being left reads them. With setFocus first, the box would run its handler as if no
        // button had been pressed.
        w.cmdAccept_MouseDown();
        w.cmdAccept->setFocus();
        w.cmdAccept_Click();
    }
    // Pads expected values to a column's full width: "Residential" has 11 letters, so 39 blanks
    // make up the 50 of LDesc.
    QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
};

// The window inside an active main window, where the focus moves as on the desktop.
class REAdjustShownWindow : public REAdjustWindow
{
protected:
    // The base fixture is set up first. A main window that does not become active ends SetUp with
    // a fatal failure, and GoogleTest then skips the test body, so no focus check runs without
    // real focus.
    void SetUp() override
    {
        REAdjustWindow::SetUp();
        main.resize(1400, 1000);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    // Differs from load() in that the window is really shown, so focus changes, key presses and
    // mouse clicks reach the handlers through Qt.
    frmREAdjustTaxBill& shown()
    {
        frmREAdjustTaxBill& w = windows().show<frmREAdjustTaxBill>();
        return w;
    }

    frmLevykeep main;
};

// Checks the idle state: labels and boxes appear for the taxes that are levied, the bodies are
// ticked but locked, and the action list is the one way in, with the bill box and Accept disabled
// until an action is chosen.
TEST_F(REAdjustWindow, LoadShowsTheLeviedTaxesAndWaitsForAnAction)
{
    frmREAdjustTaxBill& w = load();
    EXPECT_EQ(w.windowTitle(), "Adjust Tax Bill");
    EXPECT_EQ(w.lblTwp->text(), "Township:");
    EXPECT_EQ(w.lblC1Face->text(), "Debt:");
    EXPECT_EQ(w.lblSpecFace[1]->text(), "Lights:");
    // One special tax is set up, so slot 1 carries its name and slot 2 stays hidden. isVisibleTo
    // asks whether the label would show if the window did, which works although the window is not
    // shown here.
    EXPECT_FALSE(w.lblSpecFace[2]->isVisibleTo(&w));
    EXPECT_TRUE(w.txtLibrary->isVisibleTo(&w));
    EXPECT_FALSE(w.txtSch1Face->isVisibleTo(&w));
    EXPECT_TRUE(w.chkCounty->isChecked() && w.chkTwp->isChecked() && w.chkSchool->isChecked());
    EXPECT_FALSE(w.chkCounty->isEnabled());
    EXPECT_FALSE(w.fraExclusion->isVisibleTo(&w));
    EXPECT_EQ(w.cboAction->currentIndex(), -1);
    EXPECT_TRUE(w.cboAction->isEnabled());
    EXPECT_FALSE(w.txtBillNo->isEnabled());
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    // The installment box is empty after loading but reads "$.00" once the screen has been
    // cleared, so the two idle states are not identical in text.
    EXPECT_EQ(w.txtPayment1->text(), "");
    EXPECT_EQ(w.cboState->count(), 1);
    EXPECT_EQ(w.cboLandUse->count(), 1);
    // No tax-bill window to hand a new bill to yet: the option stays off.
    w.cboAction->setCurrentIndex(0);
    w.txtBillNo->setText("101");
    w.txtBillNo_LostFocus();
    EXPECT_TRUE(w.chkPrintBill->isEnabled());
    w.cmdClearScreen_Click();
    EXPECT_EQ(w.txtPayment1->text(), "$.00");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(REAdjustWindow, PropertyDescriptionBoxesCarryTheirToolTips)
{
    frmREAdjustTaxBill& w = load();
    // An empty tip is a checked value as well: these boxes must carry no tip at all.
    const struct { QWidget* box; const char* tip; } cases[] = {
        {w.txtControl, "Enter Control #"}, {w.txtMap3, "Enter Map #3"}, {w.txtMap4, "Enter Map #4"},
        {w.txtMap5, "Enter Map #5"}, {w.txtName, "Enter Name"}, {w.txtDesc1, "Enter Description Line 1"},
        {w.txtCoOwner, "Enter Name"}, {w.txtDesc2, ""}, {w.txtAddr1, "Enter Address Line 1"}, {w.txtDesc3, ""},
        {w.txtAddr2, "Enter Address Line 2"}, {w.txtDeedBook, "Enter Deed Book"}, {w.txtDeedPage, "Enter Deed Page"},
        {w.txtZipCode, "Enter Zip Code"}, {w.txtZipCode2, "Enter Zip Code Extension"}, {w.cboState, "Enter State"},
        {w.cboLandUse, "Enter Land Use Code"}, {w.txtAcreage, "Enter Acreage"}, {w.cboCity, ""},
        {w.txtAssLand, "Enter Assessed Value of Land"}, {w.txtAssImpr, "Enter Assessed Value of Improvements"},
        {w.txtAssTotal, ""}, {w.txtReason, ""},
    };
    // Several boxes share one tip, so a failure also prints the object name and the position to
    // tell which box it was.
    for (const auto& c : cases)
        EXPECT_EQ(c.box->toolTip().toStdString(), c.tip) << c.box->objectName().toStdString() << " at "
                                                         << c.box->x() << "," << c.box->y();
}

TEST_F(REAdjustWindow, TheWalkShowsEachVersionAndAddressChange)
{
    // Both flags are set because each opens its own part of the walk: AdjFlag the stored versions,
    // CAddrFlag the address changes.
    database.exec("Update LKMaster set AdjFlag = 'A', CAddrFlag = 'A' where BillNo = '  101'");
    insertVersion("  101", 1, {{"County", 510.0}});
    insertVersion("  101", 2, {{"County", 520.0}});
    // The numbers jump from 2 to 5 on purpose. The next number must come from the highest one on
    // file, 5 + 1 = 6; counting the three versions would give 4.
    insertVersion("  101", 5, {{"County", 550.0}, {"Name", "DOE JOHN JR"}});
    database.insert("LKAddress", {{"Control", "000101"}, {"BillNo", "  101"}, {"AddrID", 1}, {"Name", "SMITH ANN "},
                                  {"Addr1", "9 ELM ST"}, {"City", "OAKTOWN"}, {"State", "PA"}, {"ZipCode", "17001"},
                                  {"ADate", "2014-06-02"}});
    frmREAdjustTaxBill& w = load();
    lookUp(w, "101");
    // One box per step, in order: the original bill, then versions 1, 2 and 5, then the address
    // change. The address comes last and so overrides the name that version 5 brought.
    EXPECT_EQ(dialogs.texts(), (QStringList{"Original Bill Before Adjustment", "Adjustment Encountered",
                                            "Adjustment Encountered", "Adjustment Encountered",
                                            "Address Change Encountered"}));
    for (const auto& box : dialogs.shown()) {
        EXPECT_EQ(box.title, "Adjust Tax Bill");
        EXPECT_EQ(box.icon, DialogIcon::None);
    }
    EXPECT_EQ(w.txtBillNo->text(), "  101");
    EXPECT_EQ(w.txtAdjNo->text(), "5");
    EXPECT_EQ(w.NextAdjNo, 6);
    EXPECT_EQ(w.txtCounty->text(), "$550.00");
    // County 550 plus library 50 and debt 100 make 700. With the township's 250, the lights' 25
    // and the school's 1,000 the bill comes to 1,975.
    EXPECT_EQ(w.txtCTotal->text(), "$700.00");
    EXPECT_EQ(w.txtTotal->text(), "$1,975.00");
    // The address row's name wins over "DOE JOHN JR", and its trailing blank is trimmed. The
    // co-owner is emptied because the address row brings none, so the old co-owner does not stay
    // beside the new name.
    EXPECT_EQ(w.txtName->text(), "SMITH ANN");
    EXPECT_EQ(w.txtCoOwner->text(), "");
    EXPECT_EQ(w.cboCity->currentText(), "OAKTOWN");
    EXPECT_EQ(w.txtPayment2->text(), "$333.33");
    // Open for adjusting: the bill box locked, the open bodies' amounts enabled.
    EXPECT_FALSE(w.txtBillNo->isEnabled());
    EXPECT_FALSE(w.cboAction->isEnabled());
    EXPECT_TRUE(w.txtAssLand->isEnabled());
    EXPECT_TRUE(w.txtCounty->isEnabled());
    EXPECT_TRUE(w.txtPayment3->isEnabled());
    EXPECT_FALSE(w.txtName->isEnabled());
    EXPECT_FALSE(w.CmdQuery->isEnabled());
    EXPECT_TRUE(w.cmdAccept->isEnabled());
}

// An address change is not a version: the number box stays blank and the next adjustment is still
// number 1.
TEST_F(REAdjustWindow, AnAddressChangeAloneLeavesAdjNoBlank)
{
    database.exec("Update LKMaster set CAddrFlag = 'A' where BillNo = '  101'");
    database.insert("LKAddress", {{"Control", "000101"}, {"BillNo", "  101"}, {"AddrID", 1}, {"Name", "SMITH ANN"},
                                  {"ADate", "2014-06-02"}});
    frmREAdjustTaxBill& w = load();
    lookUp(w, "101");
    EXPECT_EQ(dialogs.texts(), (QStringList{"Original Bill Before Address Change", "Address Change Encountered"}));
    EXPECT_EQ(w.txtAdjNo->text(), "");
    EXPECT_EQ(w.NextAdjNo, 1);
}

TEST_F(REAdjustWindow, AnIncompleteAdjustmentClosesTheWindow)
{
    // The bill is marked as adjusted but has no row in LKAdjust. The look-up treats this as a
    // broken file and closes the window instead of offering the original amounts for adjusting.
    database.exec("Update LKMaster set AdjFlag = 'A' where BillNo = '  101'");
    // A QPointer turns null when the window is destroyed. Nothing below touches the window after
    // the look-up, since it is expected to be gone.
    QPointer<frmREAdjustTaxBill> w = &load();
    lookUp(*w, "101");
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, "Original Bill Before Adjustment");
    EXPECT_EQ(dialogs.shown()[1].title, "Database Integrity Error");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
    EXPECT_EQ(dialogs.shown()[1].text, QLatin1String(IncompleteAdjustmentText));
    EXPECT_FALSE(windows().isLoaded<frmREAdjustTaxBill>());
}

// "A " is neither the list's "A" nor a blank: the window shows no version and no integrity stop,
// but refuses the bill in words and keeps no bill on screen.
TEST_F(REAdjustWindow, AnAdjFlagPastItsWidthIsRefusedInWords)
{
    database.exec("Update LKMaster set AdjFlag = 'A ' where BillNo = '  101'");
    QPointer<frmREAdjustTaxBill> w = &load();
    lookUp(*w, "101");
    // A fatal check, because the next line indexes the first dialog. The message lists what was
    // shown instead.
    ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.shown()[0].text,
              "The table LKMaster holds an AdjFlag of 'A ' in bill 101; the program's AdjFlag holds A or a blank. The "
              "program does not change such a value: Verify Data Integrity names it, to be corrected before this is "
              "done again.");
    // Unlike the incomplete adjustment, this refusal must leave the window open. The pointer is
    // checked before the name box is read through it.
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtName->text(), "");
}

TEST_F(REAdjustWindow, BillsNotOnFileOrPaidInFullAreTurnedAway)
{
    // All three bodies and all three installments carry a mark, in differing letters. Together
    // they make the bill count as paid in full, so a refusal must not hang on one particular
    // letter.
    insertBill("  102", "000102", {{"CPayFlag", "D"}, {"TPayFlag", "X"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"},
                                   {"Pay2Flag", "F"}, {"Pay3Flag", "P"}});
    frmREAdjustTaxBill& w = load();
    // The apostrophe would end a quoted SQL string early. The entry has to reach the ordinary "not
    // on file" answer and not a database error.
    lookUp(w, "O'9");
    ASSERT_EQ(dialogs.texts(), QStringList{"Bill Number Not On File"});
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(w.cboAction->currentIndex(), -1);
    EXPECT_FALSE(w.txtBillNo->isEnabled());

    dialogs.clear();
    lookUp(w, "102");
    // The payment information comes up first and the refusal after it, so the user sees why the
    // bill is turned away.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Payment Information");
    EXPECT_EQ(dialogs.shown()[1].title, "Adjust A Tax Bill");
    EXPECT_EQ(dialogs.shown()[1].text,
              "This account has already been paid in full. You cannot do an adjustment on this account.");
    EXPECT_EQ(w.txtName->text(), "");
    EXPECT_TRUE(w.cboAction->isEnabled());
}

TEST_F(REAdjustWindow, SettledBodiesAndPaidInstallmentsStayLocked)
{
    // The county is settled as a body and locks completely. The school has a mark too, but with
    // just its first installment paid, the second and third stay open to change.
    database.exec("Update LKMaster set CPayFlag = 'D', SPayFlag = 'I', Pay1Flag = 'F' where BillNo = '  101'");
    frmREAdjustTaxBill& w = load();
    lookUp(w, "101");
    EXPECT_EQ(dialogs.shown().back().title, "Payment Information");
    EXPECT_FALSE(w.chkCounty->isChecked());
    EXPECT_FALSE(w.chkCounty->isEnabled());
    EXPECT_FALSE(w.txtCounty->isEnabled());
    EXPECT_TRUE(w.txtTwp->isEnabled());
    EXPECT_FALSE(w.txtPayment1->isEnabled());
    EXPECT_TRUE(w.txtPayment2->isEnabled());
    // Calculate keeps the paid installment and splits the rest over the other two.
    w.cmdCalculate_Click();
    EXPECT_EQ(w.txtPayment1->text(), "$333.34");
    EXPECT_EQ(w.txtPayment2->text(), "$333.33");
    EXPECT_EQ(w.txtPayment3->text(), "$333.33");
}

// A reassessment: the bill refigured from the new land value and recorded as version 1.
TEST_F(REAdjustWindow, AnAdjustmentIsRecordedAsTheNextVersion)
{
    // The odd amounts 1.11 and 2.22 act as markers. If clearing the screen left held amounts
    // behind, they would turn up in the version recorded for bill 101.
    insertBill("  100", "000100", {{"PenPayment2", 1.11}, {"DExcFace", 2.22}});
    frmREAdjustTaxBill& w = load();
    lookUp(w, "100");  // a bill looked at first leaves nothing behind for the next
    w.cmdClearScreen_Click();
    lookUp(w, "101");
    w.txtAssLand->setText("30000");
    // Leaving the box refigures the bill: 30,000 + 30,000 = 60,000, which gives the county 600.00
    // at 10 mills and the school 1,200.00 at 20 mills, or three installments of 400.00.
    w.txtAssLand_LostFocus();
    EXPECT_EQ(w.txtAssTotal->text(), "60000");
    EXPECT_EQ(w.txtCounty->text(), "$600.00");
    EXPECT_EQ(w.txtSchool->text(), "$1,200.00");
    EXPECT_EQ(w.txtPayment1->text(), "$400.00");
    // The apostrophe checks that free text is stored unchanged and does not break the insert.
    w.txtReason->setText("Reassessed by the county's board");
    w.chkAAFlag->setChecked(true);
    accept(w);
    EXPECT_EQ(dialogs.texts(), QStringList{"Adjustment Recorded"});

    const QVariantMap v = row("Select * from LKAdjust where BillNo = '  101'");
    // The full row as it must be stored. Discounts are 2 percent below the face (600 to 588) and
    // penalties 10 percent above it (600 to 660), while the debt keeps 120 in all three. The first
    // installment carries no penalty; the others go from 400 to 440.
    const QVariantMap expected{
        {"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 1}, {"Name", "DOE JOHN"}, {"Map3", "01"},
        {"Map4", "002"}, {"Map5", "0003"}, {"CoOwner", "DOE JANE"}, {"Addr1", "12 OAK LANE"}, {"Addr2", ""},
        {"City", "ELMTOWN"}, {"State", "PA"}, {"ZipCode", "17000"}, {"ZipCode2", "1234"}, {"Desc1", "LOT 4"},
        {"Desc2", ""}, {"Desc3", ""}, {"Acreage", "1.5"}, {"LandUse", "R"},
        {"LDesc", "Residential" + blanks(39)}, {"AssLand", 30000.0}, {"AssImpr", 30000.0}, {"DeedBook", "123"},
        {"DeedPage", "45"},
        {"County", 600.0}, {"DCounty", 588.0}, {"PCounty", 660.0}, {"Library", 60.0}, {"DLibrary", 58.8},
        {"PLibrary", 66.0}, {"C1Face", 120.0}, {"DC1Face", 120.0}, {"PC1Face", 120.0}, {"Twp", 300.0},
        {"DTwp", 294.0}, {"PTwp", 330.0}, {"S1Face", 30.0}, {"DS1Face", 29.4}, {"PS1Face", 33.0}, {"S2Face", 0.0},
        {"DS2Face", 0.0}, {"PS2Face", 0.0}, {"S3Face", 0.0}, {"DS3Face", 0.0}, {"PS3Face", 0.0},
        {"School", 1200.0}, {"DSchool", 1176.0}, {"PSchool", 1320.0}, {"Sch1Face", 0.0}, {"DSch1Face", 0.0},
        {"PSch1Face", 0.0}, {"Payment1", 400.0}, {"Payment2", 400.0}, {"Payment3", 400.0}, {"PenPayment1", 0.0},
        {"PenPayment2", 440.0}, {"PenPayment3", 440.0}, {"AdjDate", "2014-07-01"},
        {"Reason", "Reassessed by the county's board"}, {"AdjFlag", "A"}, {"MapRef", ""}, {"Lot1", ""},
        {"AAFlag", "A"}, {"HFFlag", " "}, {"HomesteadFlag", " "}, {"FarmsteadFlag", " "}, {"HSExclusion", 0.0},
        {"FSExclusion", 0.0}, {"ExcFace", 0.0}, {"DExcFace", 0.0}, {"PExcFace", 0.0}, {"MVLand", 40000.0},
        {"MVImpr", 60000.0}};
    // Equal sizes make the comparison complete: a column added to LKAdjust without an expected
    // value fails here and does not go unnoticed.
    ASSERT_EQ(v.size(), expected.size());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QVariant& got = v.value(it.key());
        // The type of the expected value picks the comparison: amounts written as doubles are
        // compared within a tiny tolerance, everything else as text. A new amount must therefore
        // be written 400.0, not 400.
        if (it.value().typeId() == QMetaType::Double)
            EXPECT_NEAR(got.toDouble(), it.value().toDouble(), 1e-9) << it.key().toStdString();
        else
            EXPECT_EQ(got.toString(), it.value().toString()) << it.key().toStdString();
    }
    // The adjustment marks its own bill and nothing else: the payment flag stays blank, and so
    // does AdjFlag of bill 100, which was looked at before.
    EXPECT_EQ(database.scalar("Select AdjFlag from LKMaster where BillNo = '  101'").toString(), "A");
    EXPECT_EQ(database.scalar("Select CPayFlag from LKMaster where BillNo = '  101'").toString(), " ");
    EXPECT_EQ(database.scalar("Select AdjFlag from LKMaster where BillNo = '  100'").toString(), " ");
    // Back to idle, ready for the next bill.
    EXPECT_EQ(w.cboAction->currentIndex(), -1);
    EXPECT_TRUE(w.cboAction->isEnabled());
    // Both guards must be down again after Accept. One left up would carry over to the next bill
    // and change how its boxes react when left.
    EXPECT_FALSE(w.SuppressEvents);
    EXPECT_FALSE(w.AcceptPending);

    // The next look-up shows the version, its AA mark kept.
    dialogs.clear();
    lookUp(w, "101");
    EXPECT_EQ(dialogs.texts(), (QStringList{"Original Bill Before Adjustment", "Adjustment Encountered"}));
    EXPECT_TRUE(w.chkAAFlag->isChecked());
    EXPECT_EQ(w.NextAdjNo, 2);
}

// Accept of an adjustment failed at each of its writes, on a full disk and on a failing one: the
// version and the bill's mark are both written or neither, as the window says, and the next
// Accept is whole and says so.
TEST_F(REAdjustWindow, EveryFailingWriteOfAnAdjustmentIsSaidAsItIs)
{
    // The lambda is one complete attempt, and its return value is what the window claimed: true
    // for recorded, false for not recorded. The helper can hold that claim against what is really
    // in the file.
    ExpectWholeOrAbsentAtEveryWrite(database, [&] {
        dialogs.clear();
        frmREAdjustTaxBill& w = load();
        // A failed Accept keeps the entries on screen, so each attempt clears them first. Without
        // this the action would still be chosen and the look-up would not start afresh.
        w.cmdClearScreen_Click();
        lookUp(w, "101");
        w.txtAssLand->setText("30000");
        w.txtAssLand_LostFocus();
        w.txtReason->setText("Reassessed by the county's board");
        accept(w);
        const QStringList said = dialogs.texts();
        // Exactly one message per attempt: silence or a second box would leave the user unsure.
        // value(0) gives an empty string for an empty list, so the checks below report a failure
        // and do not crash.
        EXPECT_EQ(said.size(), 1) << said.join(" / ").toStdString();
        if (said.value(0) == "Adjustment Recorded")
            return true;
        EXPECT_TRUE(said.value(0).startsWith(QLatin1String(BillNotRecordedText))) << said.value(0).toStdString();
        return false;
    });
    // After the failed attempts and the good one, a single version is on file with its mark. A
    // half-written attempt would show up as an extra row or a missing mark.
    EXPECT_EQ(database.count("LKAdjust", "BillNo = '  101'"), 1);
    EXPECT_EQ(database.scalar("Select AdjFlag from LKMaster where BillNo = '  101'").toString(), "A");
}

TEST_F(REAdjustWindow, AmountsNoRefigureRanComeFromTheVersionOnShow)
{
    insertBill("  100", "000100", {{"PenPayment2", 1.11}, {"DExcFace", 2.22}, {"PExcFace", 3.33}});
    frmREAdjustTaxBill& w = load();
    lookUp(w, "100");
    w.cmdClearScreen_Click();
    lookUp(w, "101");
    // No assessment or face is touched, so nothing is refigured before Accept. The discounts and
    // penalties, which have no boxes checked here, must come from bill 101 as looked up, not from
    // the markers of bill 100.
    w.txtReason->setText("typo");
    accept(w);
    const QVariantMap v = row("Select * from LKAdjust where BillNo = '  101'");
    EXPECT_DOUBLE_EQ(v["PenPayment2"].toDouble(), 366.66);
    EXPECT_DOUBLE_EQ(v["PenPayment3"].toDouble(), 366.66);
    EXPECT_DOUBLE_EQ(v["DExcFace"].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(v["PExcFace"].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(v["County"].toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(v["DCounty"].toDouble(), 490.0);
}

TEST_F(REAdjustWindow, AnAddedBillTakesTheNumberShownAndAdvancesTheCounter)
{
    frmREAdjustTaxBill& w = load();
    w.cboAction->setCurrentIndex(1);
    // The proposed number is the letter A and the counter padded to four digits, so 7 becomes
    // A0007. The counter moves when the bill is recorded, not when the number is shown.
    EXPECT_EQ(w.txtBillNo->text(), "A0007");
    EXPECT_FALSE(w.txtBillNo->isEnabled());
    EXPECT_EQ(w.txtCounty->text(), "0");
    EXPECT_TRUE(w.txtName->isEnabled());
    EXPECT_FALSE(w.cmdPaymentInfo->isEnabled());
    EXPECT_EQ(database.scalar("Select BillNum from LKBillNum").toInt(), 7);  // proposing takes nothing
    w.txtControl->setText("123456");
    w.txtName->setText("NEW OWNER");
    w.txtAssLand->setText("10000");
    w.txtAssLand_LostFocus();
    // The school's 200.00 does not divide evenly by three: 66.67 + 66.67 + 66.66. The odd cent is
    // taken from the last installment so that the sum stays exact.
    EXPECT_EQ(w.txtPayment1->text(), "$66.67");
    EXPECT_EQ(w.txtPayment3->text(), "$66.66");
    w.txtReason->setText("New house");
    accept(w);
    EXPECT_EQ(dialogs.texts(), QStringList{"Adjustment Recorded"});
    // Accept moves the counter from 7 to 8, so the next added bill is offered A0008.
    EXPECT_EQ(database.scalar("Select BillNum from LKBillNum").toInt(), 8);

    const QVariantMap m = row("Select * from LKMaster where BillNo = 'A0007'");
    // Boxes left empty are stored here as a single blank, whereas the version row in LKAdjust
    // holds empty strings for its empty fields. The installment penalties are figured from the
    // rounded installments: 66.67 gives 73.34 and 66.66 gives 73.33.
    QVariantMap expected{
        {"District", "12"}, {"Ward", "1"}, {"Control", "123456"}, {"BillNo", "A0007"}, {"Name", "NEW OWNER"},
        {"Map3", " "}, {"Map4", " "}, {"Map5", " "}, {"CoOwner", " "}, {"Addr1", " "}, {"Addr2", " "},
        {"City", " "}, {"State", " "}, {"ZipCode", " "}, {"ZipCode2", " "}, {"Desc1", " "}, {"Desc2", " "},
        {"Desc3", " "}, {"Acreage", "0"}, {"LandUse", " "}, {"LDesc", blanks(50)}, {"AssLand", 10000.0},
        {"AssImpr", 0.0}, {"MVLand", 0.0}, {"MVImpr", 0.0}, {"DeedBook", " "}, {"DeedPage", " "},
        {"County", 100.0}, {"DCounty", 98.0}, {"PCounty", 110.0}, {"Library", 10.0}, {"DLibrary", 9.8},
        {"PLibrary", 11.0}, {"C1Face", 20.0}, {"DC1Face", 20.0}, {"PC1Face", 20.0}, {"Twp", 50.0}, {"DTwp", 49.0},
        {"PTwp", 55.0}, {"S1Face", 5.0}, {"DS1Face", 4.9}, {"PS1Face", 5.5}, {"S2Face", 0.0}, {"DS2Face", 0.0},
        {"PS2Face", 0.0}, {"S3Face", 0.0}, {"DS3Face", 0.0}, {"PS3Face", 0.0}, {"School", 200.0},
        {"DSchool", 196.0}, {"PSchool", 220.0}, {"Sch1Face", 0.0}, {"DSch1Face", 0.0}, {"PSch1Face", 0.0},
        {"Payment1", 66.67}, {"Payment2", 66.67}, {"Payment3", 66.66}, {"PenPayment1", 0.0},
        {"PenPayment2", 73.34}, {"PenPayment3", 73.33}, {"TaxYear", "2014"}, {"MapRef", ""}, {"Lot1", ""},
        {"AAFlag", " "}, {"HFFlag", " "}, {"Defaulted", " "}, {"TaxClaimFlag", " "}, {"HomesteadFlag", " "},
        {"FarmsteadFlag", " "}, {"HSExclusion", 0.0}, {"FSExclusion", 0.0}, {"ExcFace", 0.0}, {"DExcFace", 0.0},
        {"PExcFace", 0.0}, {"CleanAndGreen", " "}, {"WebSite", ""}, {"WebControl", ""}, {"WebPassword", ""},
        {"Zip", ""},
        // not named by the insert: their defaults
        {"StLtFlag", ""}, {"TwpPaidFlag", ""}, {"StLtPaidFlag", ""}, {"PayFlag", ""}, {"Map", ""}, {"DeedRef", ""}};
    // These flags all start as one blank, the value that marks a bill with nothing paid, adjusted
    // or changed.
    for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                             "CAddrFlag", "BankFlag", "SecondNotice", "Exempt"})
        expected[flag] = " ";
    ASSERT_EQ(m.size(), expected.size());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QVariant& got = m.value(it.key());
        if (it.value().typeId() == QMetaType::Double)
            EXPECT_NEAR(got.toDouble(), it.value().toDouble(), 1e-9) << it.key().toStdString();
        else
            EXPECT_EQ(got.toString(), it.value().toString()) << it.key().toStdString();
    }
    // An added bill is logged in LKAdds with its control number, bill number, date and reason.
    // LKAdjust stays empty, as there is no earlier version to adjust.
    const QVariantMap adds = row("Select * from LKAdds");
    ASSERT_EQ(adds.size(), 4);
    EXPECT_EQ(adds["Control"].toString(), "123456");
    EXPECT_EQ(adds["BillNo"].toString(), "A0007");
    EXPECT_EQ(adds["AdjDate"].toString(), "2014-07-01");
    EXPECT_EQ(adds["Reason"].toString(), "New house");
    EXPECT_EQ(database.count("LKAdjust"), 0);
}

TEST_F(REAdjustShownWindow, RefusalsWriteNothing)
{
    // Each case spoils one entry of an otherwise acceptable adjustment. focus names the box the
    // cursor must land in after the refusal, which can differ from the box that was spoiled.
    struct Case {
        const char* name;
        std::function<void(frmREAdjustTaxBill&)> enter;
        const char* title;
        const char* text;
        std::function<QWidget*(frmREAdjustTaxBill&)> focus;
    };
    // For the wrong sum, 333.33 three times is 999.99 against a school total of 1,000.00, one cent
    // short; the cursor goes to the school amount. The signals of the installment box are blocked
    // so that its change handling does not react to the "x" before Accept sees it. 3,000,000,000
    // is above the 32-bit limit of 2,147,483,647.
    const Case cases[] = {
        {"letters in a face", [](auto& w) { w.txtSpecFace[1]->setText("abc"); }, "Adjust Tax Bill",
         "Amounts must be numeric", [](auto& w) { return w.txtSpecFace[1]; }},
        {"letters in an installment", [](auto& w) { w.txtPayment2->blockSignals(true); w.txtPayment2->setText("x"); w.txtPayment2->blockSignals(false); },
         "Adjust Tax Bill", "Installment Amounts must be numeric", [](auto& w) { return w.txtPayment2; }},
        {"installments off the school total", [](auto& w) { w.txtPayment1->setText("$333.33"); }, "Enter Amounts",
         "Payment Amounts must equal Total School Amount.", [](auto& w) { return w.txtSchool; }},
        {"no reason", [](auto& w) { w.txtReason->clear(); }, "Enter Reason", "Reason must be specified",
         [](auto& w) { return w.txtReason; }},
        {"letters in the exclusion amount", [](auto& w) { w.txtExcFace->setText("12a"); }, "Adjust Tax Bill",
         "Amounts must be numeric", [](auto& w) { return w.txtExcFace; }},
        {"an assessment beyond 32 bits", [](auto& w) { w.txtAssImpr->setText("3000000000"); }, "Adjust Tax Bill",
         "Assessed improvements must lie between -2,147,483,648 and 2,147,483,647",
         [](auto& w) { return w.txtAssImpr; }},
    };
    // The shown window is needed because hasFocus is true only inside an active window.
    frmREAdjustTaxBill& w = shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // The refusal before this one left its bad entry on screen, and the look-up needs a
        // cleared action list to start from.
        w.cmdClearScreen_Click();
        lookUp(w, "101");
        w.txtReason->setText("reason");
        w.txtReason->setFocus();  // past the assessment, which refigures when left
        dialogs.clear();
        c.enter(w);
        accept(w);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, QLatin1String(c.title));
        EXPECT_EQ(dialogs.shown()[0].text, QLatin1String(c.text));
        EXPECT_TRUE(c.focus(w)->hasFocus());
        // A refusal has to take the guards down just as a success does, or the corrected entry
        // would meet handlers still in the state of the last press.
        EXPECT_FALSE(w.SuppressEvents);
        EXPECT_FALSE(w.AcceptPending);
        EXPECT_EQ(database.count("LKAdjust"), 0);
        EXPECT_EQ(database.scalar("Select AdjFlag from LKMaster where BillNo = '  101'").toString(), " ");
    }
}

// An added bill is figured from the millages the window read; another workstation's rate window
// then raised the township's from 5 to 6 mills, or its Edit Special Taxes the lights tax from 0.5
// to 0.6 mill. Nothing is written (no bill, no log line, the counter as it was), and the bill
// keyed again is figured from the new millage: 10,000 at 6 mills, 60.00; at 0.6 mill, 6.00.
TEST_F(REAdjustWindow, AnAddedBillIsNotFiguredFromMillagesSavedOverAtAnotherWorkstation)
{
    const struct
    {
        const char* name;
        const char* statement;
        const char* said;
        int box;  // 0 the township's, 1 the first special tax's
        const char* before;
        const char* after;
    } cases[] = {
        {"the township's millage", "Update Millfile set TMR = 6 where District = '12' and Ward = '1'",
         "The tax rates were changed at another workstation after this window read them. Nothing was recorded: "
         "enter the bill again.",
         0, "$50.00", "$60.00"},
        {"a special tax's millage", "Update Spectax set Mill = 0.6 where District = '12' and Ward = '1' and TaxKey = '1'",
         "The special taxes were changed at another workstation after this window read them. Nothing was recorded: "
         "enter the bill again.",
         1, "$5.00", "$6.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmREAdjustTaxBill& w = load();
        // Chosen once and used before and after the refused Accept, which clears the window but
        // keeps it open, so the pointer stays valid.
        QLineEdit* box = c.box == 0 ? w.txtTwp : w.txtSpecFace[1];
        // Keyed twice on purpose: first from the millages the window read on loading, then again
        // after the refusal, to show that the new ones have been read by then.
        auto keyTheBill = [&] {
            w.cboAction->setCurrentIndex(1);
            EXPECT_EQ(w.txtBillNo->text(), "A0007");
            w.txtControl->setText("123456");
            w.txtName->setText("NEW OWNER");
            w.txtAssLand->setText("10000");
            w.txtAssLand_LostFocus();
            w.txtReason->setText("New house");
        };
        keyTheBill();
        EXPECT_EQ(box->text(), c.before);
        ASSERT_EQ(changeAtAnotherCopy({c.statement}), "committed");
        // Taken after the other workstation's change, so the later comparison covers just what
        // Accept did. It compares the rows of the whole file, which also catches a write to a
        // table nobody thought to check.
        const QStringList asTheOtherLeftIt = rowsOf(database.dataFile());

        dialogs.clear();
        accept(w);
        EXPECT_EQ(dialogs.texts(), QStringList{c.said});
        EXPECT_EQ(dialogs.shown().back().title, "Adjust Tax Bill");
        EXPECT_EQ(rowsOf(database.dataFile()), asTheOtherLeftIt);
        EXPECT_EQ(database.count("LKMaster", "BillNo = 'A0007'"), 0);
        // The number was proposed but not used up: the counter is still 7, and keying the bill
        // again is offered A0007 once more.
        EXPECT_EQ(database.scalar("Select BillNum from LKBillNum").toInt(), 7);
        EXPECT_EQ(w.txtBillNo->text(), "");

        keyTheBill();
        EXPECT_EQ(box->text(), c.after);
        // Closes the window so that the next case loads a new one and reads the millages as they
        // stand then, including the change this case made.
        windows().closeAllExcept();
    }
}

TEST_F(REAdjustWindow, AddedBillRefusalsAndTheZeroTotalLeaveTheCounter)
{
    // "$1,234" is six characters long and would pass as an amount of money, so a check of length
    // and numeric value alone would let it through. 000101 is well formed but belongs to the
    // fixture's bill.
    const struct { const char* name; const char* control; const char* text; } cases[] = {
        {"five digits", "12345", "Invalid control number"},
        {"a dollar amount", "$1,234", "Invalid control number"},
        {"on a bill already", "000101", "Control number already exists in the file. Please enter a different control number."},
    };
    frmREAdjustTaxBill& w = load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.cmdClearScreen_Click();
        w.cboAction->setCurrentIndex(1);
        w.txtControl->setText(QString::fromLatin1(c.control));
        w.txtName->setText("NEW OWNER");
        w.txtReason->setText("new");
        dialogs.clear();
        // No assessment has been entered, so the total is zero here too. Just the control number
        // is complained about, which means it is checked before the question about a zero value is
        // asked.
        accept(w);
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(c.text)});
    }
    w.txtControl->setText("654321");
    dialogs.clear();
    // The answer is queued before Accept, because the dialog is answered while accept() is
    // running. The other entries are those of the last refused case.
    dialogs.answer(DialogAnswer::No);
    accept(w);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Total Value is ZERO. Do you still want to add this bill with a ZERO value?.",
                                            "Adding tax bill has been aborted."}));
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
    EXPECT_EQ(database.scalar("Select BillNum from LKBillNum").toInt(), 7);
    EXPECT_EQ(database.count("LKMaster"), 1);
    EXPECT_EQ(database.count("LKAdds"), 0);
}

TEST_F(REAdjustWindow, AFailingInsertLeavesCounterAndBillUntouched)
{
    frmREAdjustTaxBill& w = load();
    w.cboAction->setCurrentIndex(1);
    w.txtControl->setText("123456");
    w.txtName->setText("NEW OWNER");
    w.txtReason->setText("new");
    w.txtAssLand->setText("10000");
    w.txtAssLand_LostFocus();
    // Dropped after the amounts are figured, so the look-ups work and the failure comes while the
    // bill is being written. The bill, its log line and the counter must stand or fall together.
    database.exec("Drop table LKAdds");
    accept(w);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Adjust Tax Bill");
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QLatin1String(BillNotRecordedText)));
    EXPECT_EQ(database.scalar("Select BillNum from LKBillNum").toInt(), 7);
    EXPECT_EQ(database.count("LKMaster"), 1);
    // The entries stay for another try.
    EXPECT_EQ(w.txtName->text(), "NEW OWNER");
    // Accept stays enabled and the entries stay in place, in contrast to changed millages, where
    // the screen is cleared because the figures are out of date.
    EXPECT_TRUE(w.cmdAccept->isEnabled());
}

TEST_F(REAdjustWindow, NoNumberPastA9999)
{
    // The number has room for four digits, so A9999 is the last one. At 10000 the window refuses
    // to start an added bill and goes back to waiting for an action.
    database.exec("Update LKBillNum set BillNum = 10000");
    frmREAdjustTaxBill& w = load();
    w.cboAction->setCurrentIndex(1);
    EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(AddedBillsUsedUpText)});
    EXPECT_EQ(w.txtBillNo->text(), "");
    EXPECT_EQ(w.cboAction->currentIndex(), -1);
    EXPECT_TRUE(w.cboAction->isEnabled());
}

TEST_F(REAdjustWindow, AHomesteadBillComesUpRefiguredAndClearsQuietly)
{
    // The stored amounts are those of a bill without the exclusion. Looking the bill up refigures
    // it, so the screen differs from the row before anything is typed.
    insertBill("  103", "000103", {{"HFFlag", "A"}, {"HSExclusion", 10000.0}});
    frmREAdjustTaxBill& w = load();
    lookUp(w, "103");
    EXPECT_TRUE(w.chkHFFlag->isChecked());
    EXPECT_TRUE(w.fraExclusion->isVisibleTo(&w));
    // 20 mills on the exclusion of 10,000 comes off the school's 1,000.
    EXPECT_EQ(w.txtExcFace->text(), "200");
    EXPECT_EQ(w.txtSchool->text(), "$800.00");
    // The 800.00 left for the school is split into 266.67, 266.67 and 266.66.
    EXPECT_EQ(w.txtPayment1->text(), "$266.67");
    // The exclusion is discounted like a face: 200.00 less 2 percent is 196.00, held as 19,600
    // cents. This amount has no box of its own, so it is read from the held amounts.
    EXPECT_EQ(w.heldAmounts.DExcFace, Money::fromCents(19600));
    w.cmdClearScreen_Click();
    // Clearing takes back the homestead tick and hides its frame. Neither may set off a message or
    // leave the guard up.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(w.fraExclusion->isVisibleTo(&w));
    EXPECT_FALSE(w.SuppressEvents);
    // Accept of a homestead bill ends as quietly.
    lookUp(w, "103");
    w.txtReason->setText("homestead");
    accept(w);
    EXPECT_EQ(dialogs.texts(), QStringList{"Adjustment Recorded"});
    const QVariantMap v = row("Select * from LKAdjust where BillNo = '  103'");
    EXPECT_EQ(v["HFFlag"].toString(), "A");
    // The bill was inserted without naming a HomesteadFlag, yet the version must carry H beside
    // the homestead exclusion, while the farmstead flag stays blank.
    EXPECT_EQ(v["HomesteadFlag"].toString(), "H");
    EXPECT_EQ(v["FarmsteadFlag"].toString(), " ");
    EXPECT_DOUBLE_EQ(v["ExcFace"].toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(v["School"].toDouble(), 800.0);
}

TEST_F(REAdjustWindow, ButtonsThatSetTheGuardClearItWhenDone)
{
    // Replaces the printers before the window loads, so the print goes to a recorder and its
    // pictures can be counted.
    FakePrinters printers;
    frmREAdjustTaxBill& w = load();
    lookUp(w, "101");
    setCurrentPrinterName("Office Laser");
    // Pressing one of these buttons raises the guard, and its click handler must lower it again.
    // Calling the two by hand in this order repeats what a mouse press does.
    w.cmdButton_MouseDown();
    w.cmdPrintScreen_Click();
    EXPECT_FALSE(w.SuppressEvents);
    EXPECT_EQ(printers.recorder("Office Laser").pictures().size(), 1);
    w.cmdClearScreen_Click();
    w.cmdButton_MouseDown();
    w.cmdQuery_Click();
    EXPECT_FALSE(w.SuppressEvents);
    EXPECT_TRUE(windows().isLoaded<frmREQueryLK>());
    // Choosing an action still opens the bill box, which shows that the window answers its own
    // events again after the query window was opened.
    w.cboAction->setCurrentIndex(0);
    EXPECT_TRUE(w.txtBillNo->isEnabled());
}

// Real presses: the guard of the press decides whether the box being left checks its text.
TEST_F(REAdjustShownWindow, MouseClicksOnTheGuards)
{
    frmREAdjustTaxBill& w = shown();
    lookUp(w, "101");
    dialogs.clear();
    ASSERT_TRUE(w.txtAssImpr->isEnabled());
    w.txtAssImpr->setFocus();
    ASSERT_TRUE(w.txtAssImpr->hasFocus());
    w.txtAssImpr->setText("abc");
    // A press on Clear means the entry is being thrown away, so "abc" must draw no complaint from
    // the box that loses the focus.
    QTest::mouseClick(w.cmdClearScreen, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.txtAssImpr->text(), "");
    EXPECT_TRUE(w.cboAction->isEnabled());

    lookUp(w, "101");
    dialogs.clear();
    w.txtAssImpr->setFocus();
    w.txtAssImpr->setText("abc");
    // The reason is filled in so that the bad assessment is the one thing Accept can object to.
    w.txtReason->setText("reason");
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
    // One message, not two: the box being left complains, and the click that follows must neither
    // repeat it nor record the bill. The focus returns to the box.
    EXPECT_EQ(dialogs.texts(), QStringList{"Assessed improvements must be numeric"});
    EXPECT_TRUE(w.txtAssImpr->hasFocus());
    EXPECT_EQ(database.count("LKAdjust"), 0);

    // Left for Accept with a new value, the box refigures before Accept records.
    dialogs.clear();
    w.txtAssImpr->setText("40000");
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{"Adjustment Recorded"});
    // Land 20,000 and improvements 40,000 make 60,000, at 10 mills 600.00. A stored 500.00 would
    // mean that Accept had run before the box's leave handler.
    EXPECT_DOUBLE_EQ(database.scalar("Select County from LKAdjust").toDouble(), 600.0);
}

// The homestead box's caption runs over several lines; a press on its words ticks the box.
TEST_F(REAdjustShownWindow, APressOnTheHomesteadCaptionTicksItsBox)
{
    frmREAdjustTaxBill& w = shown();
    ASSERT_FALSE(w.chkCalcSchoolHomestead->isChecked());
    EXPECT_EQ(w.chkCalcSchoolHomestead->text(), "Calculate School Discount and Penalty Amounts Based On The "
                                                "Following Dollar Amount (Use when adjusting Homesteads)");
    // The middle of the caption, well to the right of the box itself.
    const QPoint onTheWords(twips(1300), twips(780));
    // Asks the frame which widget really lies under that point and presses that one, so the test
    // holds whether the caption belongs to the check box or to a label beside it.
    QWidget* under = w.Frame1->childAt(onTheWords);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(w.Frame1, onTheWords));
    EXPECT_TRUE(w.chkCalcSchoolHomestead->isChecked());
    // The second press takes the tick back, so the caption switches the box and does not merely
    // set it.
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(w.Frame1, onTheWords));
    EXPECT_FALSE(w.chkCalcSchoolHomestead->isChecked());
}

TEST_F(REAdjustShownWindow, BothQueryWindowsHandTheBillOver)
{
    // The list window passes the bill on with the adjust action chosen. Its handlers are called
    // directly, apart from the button, which is really clicked.
    frmREQueryLK& list = windows().show<frmREQueryLK>();
    list.Form_Activate();
    list.txtName->setText("DOE");
    list.cmdSearch_Click();
    ASSERT_TRUE(list.cmdAdjust->isEnabled());
    list.cmdAdjust->click();
    // The flag is raised during a hand-over and must be down afterwards. Left up, it would keep
    // the action list from opening the bill box, as the clear-screen test at the end shows.
    EXPECT_FALSE(CalledFromREQuery);
    frmREAdjustTaxBill& w = windows().window<frmREAdjustTaxBill>();
    EXPECT_EQ(w.cboAction->currentIndex(), 0);
    EXPECT_EQ(w.txtBillNo->text(), "  101");
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    EXPECT_TRUE(w.cmdAccept->isEnabled());

    // Empties the window, so the bill number seen below can have come only from the second query
    // window.
    w.cmdClearScreen_Click();
    frmREQueryIndividual& browser = windows().show<frmREQueryIndividual>();
    browser.Form_Activate();
    browser.txtName->setText("doe");
    browser.cmdSearch_Click();
    browser.cmdAdjust_Click();
    EXPECT_FALSE(CalledFromREQuery);
    // This window leaves the action list unchosen, yet the bill is open for adjusting. Accept
    // therefore cannot rely on the list's index to tell an adjustment from an added bill.
    EXPECT_EQ(w.cboAction->currentIndex(), -1);
    EXPECT_EQ(w.txtBillNo->text(), "  101");
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    // Recorded as an adjustment though no action was chosen; the open list is refreshed.
    w.txtReason->setText("handed over");
    accept(w);
    EXPECT_EQ(dialogs.texts(), QStringList{"Adjustment Recorded"});
    EXPECT_EQ(database.count("LKAdjust"), 1);
}

} // namespace

namespace {

TEST_F(REAdjustShownWindow, PrintANewTaxBillOpensTheTaxBillWindowOnTheBill)
{
    frmREAdjustTaxBill& w = shown();
    lookUp(w, "101");
    ASSERT_TRUE(w.chkPrintBill->isEnabled());
    w.chkPrintBill->setChecked(true);
    w.txtReason->setText("reassessed");
    accept(w);
    EXPECT_EQ(dialogs.texts(), QStringList{"Adjustment Recorded"});
    // find returns the window only if it is already open, so a non-null result shows that Accept
    // opened it.
    frmREPrintTaxBills* bills = windows().find<frmREPrintTaxBills>();
    ASSERT_TRUE(bills);
    EXPECT_EQ(bills->txtBillNo->text(), "  101");
    EXPECT_EQ(bills->txtNumberOfMailers->text(), "1");
    EXPECT_TRUE(bills->chkPrintHomestead->isChecked());
    // With the number, one mailer and the homestead option filled in and the focus on OK, a single
    // key press is enough to print.
    EXPECT_TRUE(bills->cmdOK->hasFocus());
    // The request outlives the clearing of this window, since the bill has been handed over but
    // not printed.
    EXPECT_TRUE(w.NewBillRequested);
    // Cleared behind it, nothing printed yet.
    EXPECT_EQ(w.txtBillNo->text(), "");
    EXPECT_FALSE(w.chkPrintBill->isChecked());
}

TEST_F(REAdjustShownWindow, AStarTypedFirstStartsAScanAndStaysOutOfTheBox)
{
    int scans = 0;
    // The opener stands in for the real scan and just counts. It holds a reference to the local
    // counter, which is why it is taken out again at the end.
    ScanOpener::setOpener([&] { ++scans; });
    frmREAdjustTaxBill& w = shown();
    w.cboAction->setFocus();
    QTest::keyClicks(w.cboAction, "*");
    EXPECT_EQ(scans, 1);
    w.cboAction->setCurrentIndex(0);
    // Choosing the action puts the cursor in the bill box by itself. The keys below are sent to
    // the box directly, but they should land where the user would be typing.
    ASSERT_TRUE(w.txtBillNo->hasFocus());
    QTest::keyClicks(w.txtBillNo, "*");
    EXPECT_EQ(scans, 2);
    // The star is swallowed when it starts a scan. Left in the box it would become the first
    // character of the bill number.
    EXPECT_EQ(w.txtBillNo->text(), "");
    // After other characters a "*" is a character; a letter becomes a capital.
    QTest::keyClicks(w.txtBillNo, "a1*");
    EXPECT_EQ(w.txtBillNo->text(), "A1*");
    EXPECT_EQ(scans, 2);
    // Five characters start the look-up at once.
    w.txtBillNo->clear();
    QTest::keyClicks(w.txtBillNo, "  101");
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    // Takes the opener out before the counter it refers to goes out of scope.
    ScanOpener::setOpener({});
}

// A letter outside the basic plane is two UTF-16 units: a city or a land use description past its
// column's width is cut between letters, never inside one.
TEST_F(REAdjustShownWindow, AZipCityAndALandUseDescriptionPastTheirWidthAreCutBetweenLetters)
{
    const QString letter = QString::fromUtf8("\xF0\x9D\x90\x80");  // U+1D400
    // 40 letters are 80 UTF-16 units. The city is cut to 35 letters, or 70 units; cutting at 35
    // units would leave 17 letters and half of the eighteenth. The land use description goes from
    // 60 letters to 50 in the same way.
    database.insert("tbl_ZipCodes", {{"ZipCode", "17000"}, {"City", letter.repeated(40)}, {"State", "PA"}});
    database.insert("tbl_LandUse", {{"LandUse", "W"}, {"Desc1", letter.repeated(60)}});
    frmREAdjustTaxBill& w = shown();
    w.cboAction->setCurrentIndex(1);
    w.txtZipCode->setFocus();
    // The fifth character starts the look-up, so no leave handler is called here.
    QTest::keyClicks(w.txtZipCode, "17000");
    EXPECT_EQ(w.cboCity->currentText(), letter.repeated(35));
    EXPECT_EQ(landUseDescription(database.db(), "W"), letter.repeated(50));
}

TEST_F(REAdjustShownWindow, TheZipCodeOfANewBillFillsCityAndState)
{
    // Two towns share one zip code, and the first row is in mixed and lower case. Both must be
    // offered, with the first one selected and shown in capitals.
    database.insert("tbl_ZipCodes", {{"ZipCode", "17000"}, {"City", "Elmtown"}, {"State", "pa"}});
    database.insert("tbl_ZipCodes", {{"ZipCode", "17000"}, {"City", "North Elmtown"}, {"State", "PA"}});
    frmREAdjustTaxBill& w = shown();
    w.cboAction->setCurrentIndex(1);
    w.txtZipCode->setFocus();
    QTest::keyClicks(w.txtZipCode, "17000");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.cboCity->count(), 2);
    EXPECT_EQ(w.cboCity->currentText(), "ELMTOWN");
    EXPECT_EQ(w.cboState->currentText(), "PA");
    // A found zip code moves the cursor on to the next box, which spares the user a Tab.
    EXPECT_TRUE(w.txtMap3->hasFocus());

    // "17.00" has five characters and is numeric, so it passes those two checks and still must be
    // refused. "18000" has the right form but no row: it comes from a later check, with its own
    // title, and it is the one entry that gets cleared.
    const struct { const char* typed; const char* title; const char* text; const char* left; } cases[] = {
        {"", "Enter Zip Code", "Zip Code Must Be Specified", ""},
        {"abc", "Enter Zip Code", "Zip Code Must Be Numeric", "abc"},
        {"170", "Enter Zip Code", "Invalid Zip Code", "170"},
        {"17.00", "Enter Zip Code", "Invalid Zip Code", "17.00"},
        {"18000", "Enter Zipcode", "Invalid Zipcode", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        w.txtZipCode->blockSignals(true);  // five characters would move on and check by themselves
        w.txtZipCode->setText(QString::fromLatin1(c.typed));
        w.txtZipCode->blockSignals(false);
        w.txtZipCode_LostFocus();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, QLatin1String(c.title));
        EXPECT_EQ(dialogs.shown()[0].text, QLatin1String(c.text));
        EXPECT_EQ(w.txtZipCode->text(), QLatin1String(c.left));
        EXPECT_TRUE(w.txtZipCode->hasFocus());
    }
}

TEST_F(REAdjustWindow, BodyBoxesLockTheirAmountsAndLeaveThemAlone)
{
    frmREAdjustTaxBill& w = load();
    lookUp(w, "101");
    // Unticking a body locks its amounts but does not zero them, so a body can be set aside
    // without losing what it owes.
    w.chkCounty->setChecked(false);
    EXPECT_FALSE(w.txtCounty->isEnabled());
    EXPECT_EQ(w.txtCounty->text(), "$500.00");
    w.chkCounty->setChecked(true);
    // The county's tick governs the library as well, and the total is still 500 + 50 + 100 = 650.
    EXPECT_TRUE(w.txtLibrary->isEnabled());
    EXPECT_EQ(w.txtCTotal->text(), "$650.00");
    w.chkSchool->setChecked(false);
    EXPECT_FALSE(w.txtPayment1->isEnabled());
    // The homestead box does not hang on the school's tick, although the installments do.
    EXPECT_TRUE(w.txtHFace->isEnabled());
    // A refigure leaves the school alone while it is unticked.
    w.txtAssLand->setText("30000");
    w.txtAssLand_LostFocus();
    // The new total of 60,000 would give the school 1,200.00. It stays at 1,000.00 because it is
    // unticked, while the county follows to 600.00.
    EXPECT_EQ(w.txtSchool->text(), "$1,000.00");
    EXPECT_EQ(w.txtCounty->text(), "$600.00");
    // The body stays unticked for the next bill.
    w.cmdClearScreen_Click();
    lookUp(w, "101");
    // Clearing resets the amounts but not the user's choice of bodies. The box is still enabled,
    // so the school can be ticked again for this bill.
    EXPECT_FALSE(w.chkSchool->isChecked());
    EXPECT_TRUE(w.chkSchool->isEnabled());
}

TEST_F(REAdjustWindow, FacesTypedRefigureTheirDiscountsAndTotals)
{
    frmREAdjustTaxBill& w = load();
    lookUp(w, "101");
    w.txtCounty->setText("50");
    w.txtCounty_LostFocus();
    EXPECT_EQ(w.txtCounty->text(), "$50.00");
    // The library's 50 and the debt's 100 stay as they were, so 50 + 50 + 100 = 200.
    EXPECT_EQ(w.txtCTotal->text(), "$200.00");
    // The county face now under the debt's: the debt's discount amount follows it.
    EXPECT_EQ(w.heldAmounts.component[C1FaceItem].discount, Money::fromCents(5000));
    EXPECT_EQ(w.txtPayment1->text(), "$333.34");  // the county leaves the installments alone
    w.txtSchool->setText("1200");
    w.txtSchool_LostFocus();
    EXPECT_EQ(w.txtPayment1->text(), "$400.00");
    // An emptied box counts as zero and is written out as "$.00" without a message. Letters are
    // refused and left as typed, so they can be corrected.
    w.txtTwp->setText("");
    w.txtTwp_LostFocus();
    EXPECT_EQ(w.txtTwp->text(), "$.00");
    EXPECT_TRUE(dialogs.shown().empty());
    w.txtTwp->setText("x1");
    w.txtTwp_LostFocus();
    EXPECT_EQ(dialogs.texts(), QStringList{"Amounts must be numeric"});
    EXPECT_EQ(w.txtTwp->text(), "x1");
}

TEST_F(REAdjustWindow, PaymentInfoAndAHandOversClearScreen)
{
    frmREAdjustTaxBill& w = load();
    lookUp(w, "101");
    w.cmdButton_MouseDown();
    w.cmdPaymentInfo_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Receive Payments");
    EXPECT_EQ(dialogs.shown()[0].text, "There have been no payments made on this account");
    EXPECT_FALSE(w.SuppressEvents);
    // A query window's clearing under its flag asks nothing about the action.
    dialogs.clear();
    {
        // The flag object lives just to the closing brace, so both the clearing and the choice of
        // action run with the flag raised and the checks after it do not.
        HandOverFlag flag(CalledFromREQuery);
        w.cmdClearScreen_Click();
        w.cboAction->setCurrentIndex(0);
    }
    EXPECT_TRUE(dialogs.shown().empty());
    // Under the flag, choosing the action leaves the bill box disabled, because the query window
    // fills in the bill itself.
    EXPECT_FALSE(w.txtBillNo->isEnabled());
}

} // namespace

namespace {

// Notes what the open taxpayer list shows at the moment "Adjustment Recorded" comes up.
class ListWatchingDialogs : public ScriptedDialogs
{
public:
    QString adjShown;
    DialogAnswer message(const QString& title, const QString& text, DialogIcon icon, DialogButtons buttons) override
    {
        if (text == QLatin1String("Adjustment Recorded")) {
            // find is used so that the check itself does not open a list window that was not
            // there.
            if (frmREQueryLK* list = windows().find<frmREQueryLK>())
                adjShown = list->currentCell(QStringLiteral("Adj"));
        }
        return ScriptedDialogs::message(title, text, icon, buttons);
    }
};

TEST_F(REAdjustShownWindow, TheOpenListShowsTheAdjustmentBeforeItIsAnnounced)
{
    frmREQueryLK& list = windows().show<frmREQueryLK>();
    list.Form_Activate();
    list.txtName->setText("DOE");
    list.cmdSearch_Click();
    // The column must be blank beforehand, or the "A" found later would prove nothing.
    ASSERT_EQ(list.currentCell(QStringLiteral("Adj")).trimmed(), "");
    list.cmdAdjust->click();
    frmREAdjustTaxBill& w = windows().window<frmREAdjustTaxBill>();
    w.txtReason->setText("reassessed");
    // Created after the hand-over, so that its record holds just what Accept shows. From here on
    // the window's messages go to this object.
    ListWatchingDialogs watching;
    accept(w);
    EXPECT_EQ(watching.texts(), QStringList{"Adjustment Recorded"});
    // The list must already be refreshed when the message appears. A refresh after the user closes
    // the box would leave this "A" missing.
    EXPECT_EQ(watching.adjShown, "A");
}

TEST_F(REAdjustWindow, AMissingInstallationRowIsNamedAndTheWindowStaysClosed)
{
    // Without its township row the window has no installation data to load. It must throw while
    // loading and not be counted as open, so that a later attempt does not find a half-built
    // window.
    database.exec("Delete from tbl_TwpBoro");
    EXPECT_THROW(windows().window<frmREAdjustTaxBill>(), MissingRowError);
    EXPECT_FALSE(windows().isLoaded<frmREAdjustTaxBill>());
}

} // namespace
