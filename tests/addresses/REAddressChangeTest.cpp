/*
 * Drives the address change window through its handlers and boxes, and compares the messages
 * shown, the box contents and the stored rows. A test seeds bills in LKMaster with reBill and
 * earlier changes in LKAddress with reAddress, opens the window, looks a bill up, edits the new
 * address and accepts it. The look-up comes first because it fills the boxes and sets NextAddrID,
 * under which Accept stores its row. Messages pile up in the shared dialogs recorder, so a test
 * with several steps clears it before the step it wants to judge.
 */
#include "EveryWriteFailing.h"
#include "AddressFixture.h"

#include "addresses/frmREAddressChange.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "bills/frmREPrintTaxBills.h"
#include "queries/HandOverTargets.h"
#include "queries/frmREQueryIndividual.h"
#include "queries/frmREQueryLK.h"

#include <QTest>

namespace {

// Ties the shared fixture to this window and its two tables, so that the tests name a bill and an
// AddrID but no table.
class REAddressChangeWindow : public AddressTest
{
protected:
    // The base is named in full because this open() hides the base's template of the same name.
    frmREAddressChange& open() { return AddressTest::open<frmREAddressChange>(); }
    void expectHistoryRow(const QString& billNo, int addrId, const QVariantMap& expected)
    {
        AddressTest::expectHistoryRow("LKAddress", billNo, addrId, expected);
    }
    // The tests expect one blank for a bill without a change and "A" once a change is stored.
    QString flagOf(const QString& billNo) { return addressFlag("LKMaster", billNo); }
};

} // namespace

TEST_F(REAddressChangeWindow, BillWithoutChangesGetsItsFirstRow)
{
    // Bill numbers are stored five wide with blanks in front: 12 becomes three blanks and two
    // digits. Typing "12" must find that row and show the padded form.
    reBill("   12", "C12");
    frmREAddressChange& w = open();
    EXPECT_TRUE(w.optBillNo->isChecked());
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    EXPECT_FALSE(w.txtNewName->isEnabled());
    lookUp(w, "12");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.txtBillNo->text(), "   12");
    EXPECT_FALSE(w.txtBillNo->isEnabled());
    EXPECT_FALSE(w.cmdQuery->isEnabled());
    EXPECT_EQ(w.txtControl->text(), "C12");
    EXPECT_EQ(w.txtMap3->text(), "01");
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    // The new boxes start as a copy of the bill's present address, so a change needs typing just
    // where it differs.
    EXPECT_EQ(w.txtNewName->text(), "DOE JOHN");
    EXPECT_EQ(w.txtNewCoOwner->text(), "DOE JANE");
    EXPECT_EQ(w.cboNewState->currentText(), "PA");
    EXPECT_EQ(w.txtNewZipCode2->text(), "6789");
    EXPECT_TRUE(w.txtNewName->hasFocus());
    EXPECT_EQ(w.NextAddrID, 1);
    EXPECT_TRUE(w.chkPrintBill->isEnabled());

    // The blank at the end is deliberate: the stored row keeps it, while the later look-up shows
    // "9 PINE RD" without it.
    w.txtNewAddr1->setText("9 PINE RD ");
    w.txtReason->setText("MOVED");
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.texts(), QStringList({"Address Changed."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Change Address");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::None);
    // The whole row is compared, so fields nobody touched are covered too: name, map numbers and
    // city come from the bill, and both tick boxes are stored as "0".
    expectHistoryRow("   12", 1,
                     {{"Control", "C12"}, {"BillNo", "   12"}, {"AddrID", 1}, {"Name", "DOE JOHN"}, {"Map3", "01"},
                      {"Map4", "002"}, {"Map5", "0003"}, {"CoOwner", "DOE JANE"}, {"Addr1", "9 PINE RD "},
                      {"Addr2", ""}, {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "12345"},
                      {"ZipCode2", "6789"}, {"ADate", QDate(2014, 7, 1)}, {"Reason", "MOVED"},
                      {"Reportable", "0"}, {"USPS", "0"}});
    // Accept writes in two places. Without the flag in LKMaster the next look-up would take the
    // bill as unchanged and not show the row just stored.
    EXPECT_EQ(flagOf("   12"), "A");
    // Back to empty.
    EXPECT_EQ(w.txtBillNo->text(), "");
    // An accepted change empties the window and turns Accept off again, so a second Accept cannot
    // store the same change twice.
    EXPECT_EQ(w.txtNewName->text(), "");
    EXPECT_TRUE(w.txtBillNo->isEnabled());
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    EXPECT_TRUE(w.cmdQuery->isEnabled());

    // Looked up again, the bill shows its change and the next one gets AddrID 2.
    dialogs.clear();
    lookUp(w, "12");
    // One message announces the original bill and one more follows for the stored change. With one
    // row walked, the next AddrID is 2.
    EXPECT_EQ(dialogs.texts(), QStringList({"Original Bill Before Address Change", "Address Change Encountered"}));
    EXPECT_EQ(w.NextAddrID, 2);
    EXPECT_EQ(w.txtAddr1->text(), "9 PINE RD");
    EXPECT_EQ(w.txtOldReason->text(), "MOVED");
    EXPECT_EQ(w.txtADate->text(), "07/01/2014");
}

// Checks the walk through a history of several rows, and that the next change builds on the last
// of them.
TEST_F(REAddressChangeWindow, TwoChangesAreWalkedInOrderAndTheNextIsThird)
{
    reBill("  101", "C101", {{"CAddrFlag", "A"}, {"HFFlag", "A"}});
    // Stored out of order: the walk goes by AddrID.
    reAddress("  101", 2, "DOE J SECOND", "SOLD", "2014-05-02");
    // AddrID 1 goes in after AddrID 2. A walk in the order of storing would end on "DOE J FIRST"
    // and fail the name checks below.
    reAddress("  101", 1, "DOE J FIRST", "MARRIED", "2014-03-01");
    frmREAddressChange& w = open();
    lookUp(w, "101");
    // Three messages: one for the original bill and one for each of the two rows.
    ASSERT_EQ(dialogs.texts(), QStringList({"Original Bill Before Address Change", "Address Change Encountered",
                                            "Address Change Encountered"}));
    for (const auto& box : dialogs.shown()) {
        EXPECT_EQ(box.title, "Address Change");
        EXPECT_EQ(box.buttons, DialogButtons::Ok);
    }
    EXPECT_EQ(w.txtName->text(), "DOE J SECOND");
    EXPECT_EQ(w.txtOldReason->text(), "SOLD");
    EXPECT_EQ(w.txtADate->text(), "05/02/2014");
    EXPECT_EQ(w.txtAddr2->text(), "APT 2");
    // The new boxes are filled from the last change, not from the bill: the state is NJ where the
    // bill has PA, and the ZIP code extension is empty.
    EXPECT_EQ(w.txtNewName->text(), "DOE J SECOND");
    EXPECT_EQ(w.cboNewState->currentText(), "NJ");
    EXPECT_EQ(w.txtNewZipCode2->text(), "");
    w.txtReason->setText("AGAIN");
    w.cmdAccept_Click();
    // Two rows are on file, so this one is number 3. The address is that of change 2, while the
    // control and map numbers still come from the bill.
    expectHistoryRow("  101", 3,
                     {{"Control", "C101"}, {"BillNo", "  101"}, {"AddrID", 3}, {"Name", "DOE J SECOND"},
                      {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"}, {"CoOwner", ""}, {"Addr1", "2 NEW ST"},
                      {"Addr2", "APT 2"}, {"City", "NEWTOWN"}, {"State", "NJ"}, {"ZipCode", "08001"},
                      {"ZipCode2", ""}, {"ADate", QDate(2014, 7, 1)}, {"Reason", "AGAIN"}, {"Reportable", "0"},
                      {"USPS", "0"}});
}

TEST_F(REAddressChangeWindow, FlagWithoutRowsIsAnIntegrityErrorThatClosesTheWindow)
{
    // The bill claims a change by its flag, but no row is added to LKAddress.
    reBill("  101", "C101", {{"CAddrFlag", "A"}});
    frmREAddressChange& w = open();
    lookUp(w, "101");
    // The original bill is announced before the walk starts, so the integrity error comes as the
    // second message.
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, "Original Bill Before Address Change");
    EXPECT_EQ(dialogs.shown()[1].title, "Database Integrity Error");
    EXPECT_EQ(dialogs.shown()[1].text,
              "The system has detected an incomplete address change transaction. Please got to the UTILITIES menu "
              "and run the VERIFY DATA INTEGRITY option to correct this issue.");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
    // The error unloads the window, so w must not be used from here on; the remaining checks ask
    // the registry and the database.
    EXPECT_FALSE(windows().isLoaded<frmREAddressChange>());
    EXPECT_EQ(database.count("LKAddress"), 0);
    // The look-up repairs nothing: the flag stays as it was and no row is made up for it.
    EXPECT_EQ(flagOf("  101"), "A");
}

TEST_F(REAddressChangeWindow, UnknownNumbersEmptyTheWindow)
{
    reBill("A0012", "C9");
    frmREAddressChange& w = open();
    // The lower-case letter must still find the stored "A0012", which already has its five
    // characters and needs no blanks in front.
    lookUp(w, "a0012");
    EXPECT_TRUE(dialogs.shown().empty()) << "an added bill's number is looked up as it stands";
    // Another look-up over the bill shown, through the control number box.
    w.optControl_Click();
    // The two options swap which box is open for typing, so one kind of number is searched for at
    // a time.
    EXPECT_TRUE(w.txtControl->isEnabled());
    EXPECT_FALSE(w.txtBillNo->isEnabled());
    w.txtControl->setText("NOPE");
    w.txtControl_LostFocus();
    ASSERT_EQ(dialogs.texts(), QStringList({"Control Number Not On File"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Change Address");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    // A failed look-up also clears the bill shown before it; otherwise the old name would stand
    // beside a number that is not its own.
    EXPECT_EQ(w.txtName->text(), "");
    EXPECT_TRUE(w.txtControl->hasFocus());

    dialogs.clear();
    // Control mode keeps the bill number box closed, so the mode is switched back before a bill
    // number is tried.
    w.optBillNo_Click();
    lookUp(w, "12*");
    EXPECT_EQ(dialogs.texts(), QStringList({"Bill Number Not On File"}));
    EXPECT_EQ(w.txtBillNo->text(), "");
}

TEST_F(REAddressChangeWindow, ControlLookUpWritesTheStoredBillNumber)
{
    // Two bills are on file so that a look-up or a write that hits the wrong one shows: 78 must
    // change and 77 must keep its blank flag.
    reBill("   77", "C77");
    reBill("   78", "C78");
    frmREAddressChange& w = open();
    w.optControl_Click();
    w.txtControl->setText("C78");
    w.txtControl_LostFocus();
    // The bill number comes from the row found, padded as stored. Accept needs that form to reach
    // the right bill, as the count below confirms.
    EXPECT_EQ(w.txtBillNo->text(), "   78");
    EXPECT_FALSE(w.txtBillNo->isEnabled());
    EXPECT_TRUE(w.txtControl->isEnabled()) << "the control box keeps its state";
    w.txtReason->setText("R");
    w.cmdAccept_Click();
    EXPECT_EQ(flagOf("   78"), "A");
    EXPECT_EQ(flagOf("   77"), " ");
    EXPECT_EQ(database.count("LKAddress", "BillNo = '   78' and AddrID = 1"), 1);
    // Clear Screen keeps the control mode.
    EXPECT_TRUE(w.txtControl->isEnabled());
    EXPECT_FALSE(w.txtBillNo->isEnabled());
}

TEST_F(REAddressChangeWindow, FieldChecksOnLeavingTheBoxes)
{
    reBill("   12", "C12");
    frmREAddressChange& w = open();
    lookUp(w, "12");
    // One box, the text left in it and the message expected on leaving. An empty message means the
    // text is accepted.
    struct Case { const char* name; QLineEdit* box; QString text; QString message; QString title; };
    // "12.34" has five characters and reads as a number, yet it is refused as an invalid ZIP code,
    // not as one that is not numeric. An empty extension passes, while an empty ZIP code does not.
    const Case cases[] = {
        {"four digits", w.txtNewZipCode, "1234", "Invalid Zip Code", "Enter Zip Code"},
        {"a letter", w.txtNewZipCode, "12A45", "Zip Code Must Be Numeric", "Enter Zip Code"},
        {"a point", w.txtNewZipCode, "12.34", "Invalid Zip Code", "Enter Zip Code"},
        {"no zip code", w.txtNewZipCode, "", "Zip Code Must Be Specified", "Enter Zip Code"},
        {"no extension", w.txtNewZipCode2, "", "", ""},
        {"short extension", w.txtNewZipCode2, "12", "Invalid Zip Code Extension", "Enter Zip Code Extension"},
        {"extension with a letter", w.txtNewZipCode2, "12a4", "Zip Code Extension Must Be Numeric",
         "Enter Zip Code Extension"},
        {"no name", w.txtNewName, " ", "Name Must Be Specified", "Enter Name"},
        {"no city", w.txtNewCity, "", "City Must Be Specified", "Enter City"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // The box needs the focus first: its check runs when the Tab takes the focus away.
        c.box->setFocus();
        c.box->setText(c.text);
        QTest::keyClick(c.box, Qt::Key_Tab);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.shown().empty());
            continue;
        }
        ASSERT_EQ(dialogs.texts(), QStringList({c.message}));
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        // A refusal brings the collector back to the box with the text still in it, ready to be
        // corrected.
        EXPECT_TRUE(c.box->hasFocus());
        EXPECT_EQ(c.box->text(), c.text);
        // A valid value goes back in before the next case. Moving the focus on leaves this box
        // again, and a bad text would then add a second message to that case.
        c.box->setText(c.box == w.txtNewZipCode ? "12345" : c.box == w.txtNewZipCode2 ? "" : "X");
    }

    // States: typed in lower case it shows in capitals and moves on to the ZIP code.
    dialogs.clear();
    w.cboNewState->setFocus();
    w.cboNewState->setEditText("");
    // The ZIP code is emptied so that a letter spilling over from the state box would be seen in
    // it.
    w.txtNewZipCode->clear();
    QTest::keyClicks(w.cboNewState, "n");
    EXPECT_EQ(w.cboNewState->currentText(), "N") << "nothing is completed from the list";
    EXPECT_TRUE(w.cboNewState->hasFocus());
    // The "N" has to go first, or the next keys would be added to it.
    w.cboNewState->setEditText("");
    QTest::keyClicks(w.cboNewState, "pa");
    EXPECT_EQ(w.cboNewState->currentText(), "PA");
    EXPECT_TRUE(w.txtNewZipCode->hasFocus());
    EXPECT_EQ(w.txtNewZipCode->text(), "");
    // A valid ZIP code is needed again because the loop below takes the focus out of this box, and
    // an empty one would report its own error.
    w.txtNewZipCode->setText("12345");
    EXPECT_TRUE(dialogs.shown().empty());
    // "XX" has the right length but is no state; the empty text covers a state left out.
    for (const char* refused : {"XX", ""}) {
        SCOPED_TRACE(refused);
        dialogs.clear();
        w.cboNewState->setFocus();
        w.ButtonPressed = true;  // keeps the two letters from moving on by themselves
        w.cboNewState->setEditText(refused);
        // The flag is lowered before the Tab, since the check made on leaving the box is what the
        // loop tests.
        w.ButtonPressed = false;
        QTest::keyClick(w.cboNewState, Qt::Key_Tab);
        ASSERT_EQ(dialogs.texts(), QStringList({"Invalid State"}));
        EXPECT_EQ(dialogs.shown()[0].title, "Enter State");
        // Unlike the text boxes above, which keep a refused text, the state box is emptied.
        EXPECT_EQ(w.cboNewState->currentText(), "");
        EXPECT_TRUE(w.cboNewState->hasFocus());
    }
}

TEST_F(REAddressChangeWindow, UspsTicksAppendTheWordsOnceAndForceReportable)
{
    reBill("   12", "C12");
    frmREAddressChange& w = open();
    lookUp(w, "12");
    // The reason ends in a blank, and the result must still have a single blank before the added
    // words.
    w.txtReason->setText("MOVED ");
    w.chkUSPS->click();
    EXPECT_EQ(w.txtReason->text(), "MOVED USPS Address Change");
    EXPECT_TRUE(w.chkReportable->isChecked());
    EXPECT_FALSE(w.chkReportable->isEnabled());
    // Taking the tick away frees Reportable and unticks it, but the words already added to the
    // reason stay.
    w.chkUSPS->click();
    EXPECT_FALSE(w.chkReportable->isChecked());
    EXPECT_TRUE(w.chkReportable->isEnabled());
    EXPECT_EQ(w.txtReason->text(), "MOVED USPS Address Change");
    // The second tick finds the words in place and must not add them again.
    w.chkUSPS->click();
    EXPECT_EQ(w.txtReason->text(), "MOVED USPS Address Change");
    w.cmdAccept_Click();
    const QVariantMap r = row("Select * from LKAddress");
    EXPECT_EQ(r["Reason"].toString(), "MOVED USPS Address Change");
    EXPECT_EQ(r["Reportable"].toString(), "1");
    EXPECT_EQ(r["USPS"].toString(), "1");
}

TEST_F(REAddressChangeWindow, AcceptClickedWithTheMouseStillChecksEveryField)
{
    reBill("   12", "C12");
    frmREAddressChange& w = open();
    lookUp(w, "12");
    w.txtReason->setText("MOVED");
    ASSERT_TRUE(w.txtNewName->hasFocus());
    w.txtNewName->setText("");
    // A real mouse click is needed here. Calling cmdAccept_Click directly would leave out the
    // press, which is what makes the name box skip its own check.
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts(), QStringList({"Name Must Be Specified"})) << "the box's own check is skipped, Accept's runs";
    EXPECT_TRUE(w.txtNewName->hasFocus());
    // The flag has to be down again after the refused Accept, or later checks on leaving a box
    // would be skipped as well.
    EXPECT_FALSE(w.ButtonPressed);

    // A bad ZIP code typed and Accept clicked at once.
    dialogs.clear();
    w.txtNewName->setText("DOE JOHN");
    w.txtNewZipCode->setFocus();
    w.txtNewZipCode->setText("1234");
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
    // Exactly one message: the bad ZIP code is reported by Accept and not a second time by the
    // box.
    EXPECT_EQ(dialogs.texts(), QStringList({"Invalid Zip Code"}));
    EXPECT_TRUE(w.txtNewZipCode->hasFocus());

    // Then the reason, last.
    dialogs.clear();
    w.txtNewZipCode->setText("12345");
    // Blanks alone do not count as a reason. The other fields are valid by now, so the check of
    // the reason is reached.
    w.txtReason->setText("  ");
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Reason must be specified"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Enter Reason");
    EXPECT_TRUE(w.txtReason->hasFocus());
    // Three refused attempts have left neither a row nor a flag behind.
    EXPECT_EQ(database.count("LKAddress"), 0);
    EXPECT_EQ(flagOf("   12"), " ");
}

TEST_F(REAddressChangeWindow, FailedInsertLeavesTheFlagBlank)
{
    reBill("   12", "C12");
    // A row the flag does not own: the bill counts as unchanged, and its first row collides with it.
    reAddress("   12", 1, "STRAY ROW", "", "2014-01-01");
    frmREAddressChange& w = open();
    lookUp(w, "12");
    EXPECT_TRUE(dialogs.shown().empty());
    w.txtReason->setText("MOVED");
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Change Address");
    // Just the opening words are compared, as the rest of the text is not fixed by this test.
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("The address change was not recorded"));
    // The flag must not be set when the row fails; the bill would then claim the stray row as its
    // own change.
    EXPECT_EQ(flagOf("   12"), " ");
    EXPECT_EQ(database.count("LKAddress"), 1);
    EXPECT_EQ(w.txtNewName->text(), "DOE JOHN") << "nothing typed is lost";
}

// Accept of an address change failed at each of its writes, on a full disk and on a failing one:
// the history row and the bill's flag are both written or neither, as the window says.
TEST_F(REAddressChangeWindow, EveryFailingWriteOfAChangeIsSaidAsItIs)
{
    reBill("   12", "C12");
    frmREAddressChange& w = open();
    // The block is one complete attempt, and its result reports what the window claimed: true for
    // a recorded change, false for a refused one. The helper holds that claim against the
    // database.
    ExpectWholeOrAbsentAtEveryWrite(database, [&] {
        dialogs.clear();
        // An earlier attempt that failed leaves its bill and typed text in the window, so each
        // attempt starts from an empty screen.
        w.cmdClearScreen_Click();
        lookUp(w, "12");
        // Without the tick, Accept does not go on to the tax bill window, and the attempt ends
        // with the address change itself.
        w.chkPrintBill->setChecked(false);
        w.txtNewAddr1->setText("9 PINE RD");
        w.txtReason->setText("MOVED");
        w.cmdAccept_Click();
        const QStringList said = dialogs.texts();
        // The bill has no change yet, so the look-up is silent and the one message is Accept's.
        // None, or two that contradict each other, would fail here.
        EXPECT_EQ(said.size(), 1) << said.join(" / ").toStdString();
        if (said.value(0) == "Address Changed.")
            return true;
        EXPECT_TRUE(said.value(0).startsWith("The address change was not recorded: ")) << said.value(0).toStdString();
        return false;
    });
    // Just one attempt got through. A second row would mean that a failed one had left its history
    // behind.
    EXPECT_EQ(database.count("LKAddress"), 1);
    EXPECT_NE(flagOf("   12"), " ");
}

TEST_F(REAddressChangeWindow, ClearAddressKeepsTheNameReasonAndTicks)
{
    reBill("   12", "C12");
    frmREAddressChange& w = open();
    lookUp(w, "12");
    w.txtReason->setText("R");
    w.chkReportable->setChecked(true);
    w.cmdClearAddress_Click();
    // The co-owner is cleared together with the address, although the name stays.
    for (QLineEdit* e : {w.txtNewCoOwner, w.txtNewAddr1, w.txtNewAddr2, w.txtNewCity, w.txtNewZipCode, w.txtNewZipCode2})
        EXPECT_EQ(e->text(), "");
    EXPECT_EQ(w.cboNewState->currentText(), "");
    EXPECT_EQ(w.txtNewName->text(), "DOE JOHN");
    EXPECT_EQ(w.txtReason->text(), "R");
    EXPECT_TRUE(w.chkReportable->isChecked());
}

TEST_F(REAddressChangeWindow, QueryWindowsHandTheBillOverWithoutFieldChecks)
{
    seedRates();
    reBill("  101", "C101", {{"CAddrFlag", "A"}});
    reAddress("  101", 1, "DOE J FIRST", "MARRIED", "2014-03-01");
    reBill("  102", "C102", {{"Name", "ROE RICHARD"}});
    frmREAddressChange& w = open();
    // Another bill is on the screen first, so the hand-over has to replace it and not merely fill
    // an empty window.
    lookUp(w, "102");
    // Leave the window in control mode, on a ZIP code that would not pass.
    w.optControl_Click();
    w.txtNewZipCode->setText("1");

    frmREQueryLK& list = windows().show<frmREQueryLK>();
    list.Form_Activate();
    list.txtName->setText("DOE");
    list.cmdSearch_Click();
    ASSERT_TRUE(list.cmdAddress->isEnabled());
    dialogs.clear();
    list.cmdAddress->click();
    // The mark of a hand-over is down again once the bill is shown, so it does not carry over to
    // the next look-up.
    EXPECT_FALSE(CalledFromREQuery);
    // These two messages come from the walk through bill 101's history. The ZIP code of "1" left
    // in the window adds none.
    EXPECT_EQ(dialogs.texts(), QStringList({"Original Bill Before Address Change", "Address Change Encountered"}));
    EXPECT_EQ(w.txtBillNo->text(), "  101");
    EXPECT_EQ(w.txtNewName->text(), "DOE J FIRST");
    EXPECT_TRUE(w.optControl->isChecked()) << "the hand-over keeps the search mode";
    EXPECT_TRUE(w.cmdAccept->isEnabled());

    dialogs.clear();
    frmREQueryIndividual& one = windows().show<frmREQueryIndividual>();
    one.Form_Activate();
    one.txtName->setText("roe");
    one.cmdSearch_Click();
    ASSERT_EQ(one.txtPBillNo->text(), "  102");
    dialogs.clear();
    ASSERT_TRUE(one.cmdAddress->isEnabled());
    one.cmdAddress->click();
    // Bill 102 has no change on file, so nothing is announced; the lower-case "roe" found it all
    // the same.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.txtBillNo->text(), "  102");
    EXPECT_EQ(w.txtNewName->text(), "ROE RICHARD");
}

TEST_F(REAddressChangeWindow, NewTaxBillIsHandedOverWithCouponsByTheHomesteadFlag)
{
    reBill("   12", "C12", {{"HFFlag", "A"}});
    reBill("   13", "C13");
    // A pointer, because the window is opened anew at the end of each round and a reference could
    // not be set to it.
    frmREAddressChange* w = &open();
    // Bill 12 carries the HFFlag and must arrive with the homestead box ticked; bill 13 does not
    // and must arrive without.
    for (const auto& [billNo, coupons] : {std::pair{"   12", true}, std::pair{"   13", false}}) {
        SCOPED_TRACE(billNo);
        lookUp(*w, billNo);
        ASSERT_TRUE(w->chkPrintBill->isEnabled());
        w->chkPrintBill->setChecked(true);
        w->txtReason->setText("MOVED");
        w->cmdAccept_Click();
        auto* bills = windows().find<frmREPrintTaxBills>();
        // The tax bill window has to be loaded by now; the test stops here if it is not, before
        // the pointer is used.
        ASSERT_TRUE(bills);
        EXPECT_EQ(bills->txtBillNo->text(), billNo);
        EXPECT_EQ(bills->txtNumberOfMailers->text(), "1");
        EXPECT_EQ(bills->chkPrintHomestead->isChecked(), coupons);
        EXPECT_TRUE(bills->cmdOK->hasFocus());
        EXPECT_EQ(w->txtBillNo->text(), "");
        w = &open();
    }
}

TEST_F(REAddressChangeWindow, IncompleteAdjustmentStopsTheLookUpAsInEveryBillReader)
{
    // The flag names an adjustment, and the test stores none to go with it.
    reBill("  101", "C101", {{"AdjFlag", "A"}});
    frmREAddressChange& w = open();
    lookUp(w, "101");
    // A single message shows that the look-up stopped at the adjustment and never announced the
    // original bill.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Database Integrity Error");
    EXPECT_EQ(dialogs.shown()[0].text, IncompleteAdjustmentText);
    EXPECT_FALSE(windows().isLoaded<frmREAddressChange>());
}

TEST_F(REAddressChangeWindow, AFlagBeyondTheTableIsRefusedAtTheLookUpAndNothingIsWritten)
{
    const QString kept = QStringLiteral(" The program does not change such a value: Verify Data Integrity names it, "
                                        "to be corrected before this is done again.");
    // Near misses of the one valid letter: a lower-case "a", and an "A" with a blank behind it. A
    // comparison that ignores case or trailing blanks would let them through.
    const struct { const char* column; const char* value; const char* told; } cases[] = {
        {"CAddrFlag", "a", "The table LKMaster holds a CAddrFlag of 'a' in bill 101; the program's CAddrFlag holds A or a blank."},
        {"CAddrFlag", "A ", "The table LKMaster holds a CAddrFlag of 'A ' in bill 101; the program's CAddrFlag holds A or a blank."},
        {"AdjFlag", "a", "The table LKMaster holds an AdjFlag of 'a' in bill 101; the program's AdjFlag holds A or a blank."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " '" + c.value + "'");
        // Every case uses bill 101 again, so the row of the case before is removed first.
        database.exec("Delete from LKMaster");
        reBill("  101", "C101", {{c.column, c.value}});
        frmREAddressChange& w = open();
        lookUp(w, "101");
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Change Address");
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromLatin1(c.told) + kept);
        EXPECT_EQ(w.txtName->text(), "");
        EXPECT_FALSE(w.cmdAccept->isEnabled());
        // The click falls on a disabled button and must set nothing off: the number of messages
        // stays at one.
        QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
        EXPECT_EQ(dialogs.shown().size(), 1u);
        // The odd value is still there exactly as stored, and the other flag keeps its blank.
        EXPECT_EQ(row("Select AdjFlag, CAddrFlag from LKMaster"),
                  (QVariantMap{{"AdjFlag", QString(c.column) == "AdjFlag" ? c.value : " "},
                               {"CAddrFlag", QString(c.column) == "CAddrFlag" ? c.value : " "}}));
        EXPECT_EQ(row("Select count(*) AS n from LKAddress"), (QVariantMap{{"n", 0}}));
        dialogs.clear();
        // Closed so that the next case starts with a window that has not refused a bill.
        w.close();
    }
}
