/*
 * Drives the address change window against a test database, from looking a bill up to the stored
 * history row and the window's next state. A look-up fills the old and new boxes from the bill or
 * its latest PCAddress row and sets NextAddrID; Accept checks the boxes, adds the row under that
 * number, flags the bill in PCMaster and clears the window. The tests share the fixture's
 * database, its recorded dialogs and its window registry. Recorded dialogs pile up until cleared,
 * so a test clears them before it checks the messages of a later step.
 */
#include "AddressFixture.h"

#include "addresses/frmPCAddressChange.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "bills/frmPCPrintTaxBills.h"
#include "queries/HandOverTargets.h"
#include "queries/frmPCQueryIndividual.h"
#include "queries/frmPCQueryLK.h"

#include <QTest>

namespace {

class PCAddressChangeWindow : public AddressTest
{
protected:
    // Hides the base class's template of the same name, hence the qualified call here and in
    // expectHistoryRow.
    frmPCAddressChange& open() { return AddressTest::open<frmPCAddressChange>(); }
    void expectHistoryRow(const QString& billNo, int addrId, const QVariantMap& expected)
    {
        AddressTest::expectHistoryRow("PCAddress", billNo, addrId, expected);
    }
    QString flagOf(const QString& billNo) { return addressFlag("PCMaster", billNo); }
};

} // namespace

TEST_F(PCAddressChangeWindow, BillWithoutChangesGetsItsFirstRowWithTheBuiltTexts)
{
    pcBill("  123", "P123  ");
    frmPCAddressChange& w = open();
    // The bill number is typed without its leading blanks; the window pads it to the five
    // characters of the key, "  123".
    lookUp(w, "123");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.txtBillNo->text(), "  123");
    EXPECT_EQ(w.txtName->text(), "SMITH, JOHN Q") << "built from the parts, not the row's own Name";
    EXPECT_EQ(w.txtPrintName->text(), "JOHN Q SMITH");
    EXPECT_EQ(w.txtAddr2->text(), "7 ELM ST");
    EXPECT_EQ(w.txtNewFName->text(), "JOHN");
    EXPECT_EQ(w.cboNewCity->currentText(), "ANYTOWN");
    EXPECT_EQ(w.txtNewName->text(), "SMITH, JOHN Q");
    EXPECT_TRUE(w.txtNewPrefix->hasFocus());
    EXPECT_FALSE(w.txtNewName->isEnabled());
    EXPECT_TRUE(w.chkPrintBill->isEnabled());

    // Each setText rebuilds the full name and the print name at once. The list form is last name,
    // suffix, comma, prefix, first and middle name; the print form runs from prefix to suffix.
    w.txtNewPrefix->setText("DR");
    w.txtNewMName->setText("A");
    w.txtNewLName->setText("O'BRIEN");
    // The trailing blank is dropped from the built names, yet the Suffix column keeps "JR " as
    // typed, as the history row below shows.
    w.txtNewSuffix->setText("JR ");
    EXPECT_EQ(w.txtNewName->text(), "O'BRIEN JR, DR JOHN A");
    EXPECT_EQ(w.txtNewPrintName->text(), "DR JOHN A O'BRIEN JR");
    w.txtNewStreetNumber->setText("12");
    w.txtNewStreetName->setText("MAIN ST");
    EXPECT_EQ(w.txtNewAddr2->text(), "12 MAIN ST");
    w.txtNewAddr1->setText("C/O MARY");
    w.txtReason->setText("MOVED");
    w.chkReportable->setChecked(true);
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.texts(), QStringList({"Address Changed."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Change Address");
    // A bill without history starts at AddrID 1. Boxes left alone, such as the city and ZIP code,
    // are stored with the values the look-up put there.
    expectHistoryRow("  123", 1,
                     {{"Control", "P123  "}, {"BillNo", "  123"}, {"AddrID", 1}, {"Name", "O'BRIEN JR, DR JOHN A"},
                      {"Prefix", "DR"}, {"LName", "O'BRIEN"}, {"FName", "JOHN"}, {"MName", "A"}, {"Suffix", "JR "},
                      {"Relationship", "HEAD"}, {"Addr1", "C/O MARY"}, {"Addr2", "12 MAIN ST"}, {"StreetNumber", "12"},
                      {"StreetName", "MAIN ST"}, {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "12345"},
                      {"ZipCode2", ""}, {"ADate", QDate(2014, 7, 1)}, {"Reason", "MOVED"}, {"Reportable", "1"},
                      {"USPS", "0"}});
    EXPECT_EQ(flagOf("  123"), "A");
    EXPECT_EQ(w.txtBillNo->text(), "");
    EXPECT_TRUE(w.txtBillNo->hasFocus());

    dialogs.clear();
    // Looking the bill up again walks its history: one message for the original bill and one for
    // the single change, after which the next number is 2.
    lookUp(w, "123");
    EXPECT_EQ(dialogs.texts(), QStringList({"Original Bill Before Address Change", "Address Change Encountered"}));
    EXPECT_EQ(w.NextAddrID, 2);
    EXPECT_EQ(w.txtName->text(), "O'BRIEN JR, DR JOHN A");
    EXPECT_EQ(w.txtADate->text(), "07/01/2014");
}

TEST_F(PCAddressChangeWindow, TwoChangesEndOnTheSecondAndTheNextIsThird)
{
    pcBill("  124", "P124  ", {{"CAddrFlag", "A"}});
    pcAddress("  124", 1, {{"FName", "ANN"}, {"LName", "LEE"}, {"Reason", "FIRST"}, {"City", "A"}});
    // The blanks around SECOND are there to show that the reason is trimmed for display. This row
    // differs from the first in name, city and state, so a stop at row 1 would be noticed.
    pcAddress("  124", 2, {{"FName", "ANN"}, {"LName", "KIM"}, {"StreetName", "OAK"}, {"Reason", " SECOND "},
                            {"ADate", "2014-05-02"}, {"City", "B"}, {"State", "NJ"}, {"ZipCode", "08001"}});
    frmPCAddressChange& w = open();
    lookUp(w, "124");
    EXPECT_EQ(dialogs.texts(), QStringList({"Original Bill Before Address Change", "Address Change Encountered",
                                            "Address Change Encountered"}));
    EXPECT_EQ(w.txtName->text(), "KIM, ANN");
    EXPECT_EQ(w.txtAddr2->text(), "OAK");
    EXPECT_EQ(w.txtOldReason->text(), "SECOND");
    EXPECT_EQ(w.txtADate->text(), "05/02/2014");
    EXPECT_EQ(w.cboNewCity->currentText(), "B");
    EXPECT_EQ(w.NextAddrID, 3);
    // Only the reason is filled in; the name KIM, ANN in the third row comes from the parts the
    // look-up carried over.
    w.txtReason->setText("THIRD");
    w.cmdAccept_Click();
    EXPECT_EQ(database.count("PCAddress", "BillNo = '  124' and AddrID = 3 and Name = 'KIM, ANN'"), 1);

    // Another bill looked up over the one shown, by its control number, shows no reason of the first.
    pcBill("  200", "P200  ");
    // Bill 124 is shown again first, because Accept emptied the window and the old reason and date
    // must be on display to prove that they are cleared.
    lookUp(w, "124");
    w.optControl_Click();
    w.txtControl->setText("P200  ");
    w.txtControl_LostFocus();
    EXPECT_EQ(w.txtBillNo->text(), "  200");
    EXPECT_EQ(w.txtOldReason->text(), "");
    EXPECT_EQ(w.txtADate->text(), "");
    EXPECT_EQ(w.NextAddrID, 1);
}

TEST_F(PCAddressChangeWindow, FlagWithoutRowsClosesTheWindow)
{
    pcBill("  125", "P125  ", {{"CAddrFlag", "A"}});
    // The returned reference is not kept, since the look-up closes this window. Afterwards the
    // registry is asked whether it is still loaded.
    open();
    lookUp(windows().window<frmPCAddressChange>(), "125");
    // The original bill is announced before the missing rows are noticed, so the error is the
    // second dialog.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].title, "Database Integrity Error");
    EXPECT_FALSE(windows().isLoaded<frmPCAddressChange>());
    EXPECT_EQ(database.count("PCAddress"), 0);
}

TEST_F(PCAddressChangeWindow, NamesAreBuiltWholeWhateverTheirLength)
{
    pcBill("  126", "P126  ");
    frmPCAddressChange& w = open();
    lookUp(w, "126");
    // With " JR" the built name comes to 31 characters, and the street name further down has 43.
    // Both must reach the boxes and the table uncut.
    const QString last28 = "ABCDEFGHIJKLMNOPQRSTUVWXYZAB";
    w.txtNewPrefix->setText("");
    w.txtNewFName->setText("");
    w.txtNewMName->setText("");
    w.txtNewLName->setText(last28);
    w.txtNewSuffix->setText("JR");
    EXPECT_EQ(w.txtNewName->text(), last28 + " JR");
    w.txtNewLName->setText("");
    w.txtNewSuffix->setText("");
    // With no last name or suffix, the list form has no comma either.
    w.txtNewFName->setText("JOHN");
    EXPECT_EQ(w.txtNewName->text(), "JOHN");
    EXPECT_EQ(w.txtNewPrintName->text(), "JOHN");
    w.txtNewStreetNumber->setText("");
    w.txtNewStreetName->setText("A VERY LONG STREET NAME OF MORE THAN THIRTY");
    EXPECT_EQ(w.txtNewAddr2->text(), "A VERY LONG STREET NAME OF MORE THAN THIRTY");
    w.txtNewFName->setText("");
    w.txtNewLName->setText(last28);
    w.txtNewSuffix->setText("JR");
    w.txtReason->setText("R");
    w.cmdAccept_Click();
    // No condition is needed: the single Accept in this test wrote the table's one row.
    const QVariantMap r = row("Select * from PCAddress");
    EXPECT_EQ(r["Name"].toString(), last28 + " JR");
    EXPECT_EQ(r["Addr2"].toString(), "A VERY LONG STREET NAME OF MORE THAN THIRTY");
}

TEST_F(PCAddressChangeWindow, AcceptChecksTheNameTheAddressAndTheReason)
{
    pcBill("  127", "P127  ");
    frmPCAddressChange& w = open();
    lookUp(w, "127");
    // All five parts must be empty for this message; the last name set in the next step is enough
    // to pass the check.
    for (QLineEdit* e : {w.txtNewPrefix, w.txtNewFName, w.txtNewMName, w.txtNewLName, w.txtNewSuffix})
        e->setText("");
    w.txtReason->setText("MOVED");
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.texts(), QStringList({"Name Must Be Specified"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Enter Name");
    EXPECT_TRUE(w.txtNewPrefix->hasFocus());

    // An invalid ZIP code typed and Accept clicked with the mouse at once.
    dialogs.clear();
    w.txtNewLName->setText("SMITH");
    w.txtNewZipCode->setFocus();
    w.txtNewZipCode->setText("12A45");
    // A real click, unlike a direct call of cmdAccept_Click, also goes through Qt's focus
    // handling. Leaving the ZIP box and pressing Accept must together give one message, not two,
    // and put the cursor back in the box.
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList({"Zip Code Must Be Numeric"}));
    EXPECT_TRUE(w.txtNewZipCode->hasFocus());

    dialogs.clear();
    w.txtNewZipCode->setText("12345");
    // A city of blanks counts as missing.
    w.cboNewCity->setEditText(" ");
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"City Must Be Specified"}));

    dialogs.clear();
    w.cboNewCity->setEditText("ANYTOWN");
    w.txtReason->setText("");
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Reason must be specified"}));
    EXPECT_TRUE(w.txtReason->hasFocus());
    // None of the four refusals may leave a history row or touch the bill's flag.
    EXPECT_EQ(database.count("PCAddress"), 0);
    EXPECT_EQ(flagOf("  127"), " ");
}

TEST_F(PCAddressChangeWindow, CityAndStateChecksOnLeavingTheirBoxes)
{
    pcBill("  128", "P128  ");
    frmPCAddressChange& w = open();
    lookUp(w, "128");
    w.cboNewCity->setFocus();
    w.cboNewCity->setEditText("");
    // The check runs when the box loses focus, so a key press is sent rather than a handler
    // called. Focus must return to the city box.
    QTest::keyClick(w.cboNewCity, Qt::Key_Tab);
    ASSERT_EQ(dialogs.texts(), QStringList({"City Must Be Specified"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Enter City");
    EXPECT_TRUE(w.cboNewCity->hasFocus());

    dialogs.clear();
    w.cboNewCity->setEditText("ANYTOWN");
    w.cboNewState->setFocus();
    w.cboNewState->setEditText("");
    w.txtNewZipCode->clear();
    // One letter is put in upper case and the cursor stays. The second letter completes the state
    // and moves on to the ZIP box, which must not receive any of the typed text.
    QTest::keyClicks(w.cboNewState, "n");
    EXPECT_EQ(w.cboNewState->currentText(), "N") << "nothing is completed from the list";
    EXPECT_TRUE(w.cboNewState->hasFocus());
    w.cboNewState->setEditText("");
    QTest::keyClicks(w.cboNewState, "pa");
    EXPECT_EQ(w.cboNewState->currentText(), "PA");
    EXPECT_TRUE(w.txtNewZipCode->hasFocus());
    EXPECT_EQ(w.txtNewZipCode->text(), "");
    w.txtNewZipCode->setText("12345");
    EXPECT_TRUE(dialogs.shown().empty());

    // Four digits pass as a number but not as a ZIP code, hence a different message from the one
    // for 12A45.
    w.txtNewZipCode->setText("1234");
    QTest::keyClick(w.txtNewZipCode, Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts(), QStringList({"Invalid Zip Code"}));
}

TEST_F(PCAddressChangeWindow, QueryListHandsTheBillOverIntoAWindowEditingAnother)
{
    seedRates();
    pcBill("  130", "P130  ", {{"Name", "JONES MARY"}, {"FName", "MARY"}, {"LName", "JONES"}});
    pcBill("  131", "P131  ", {{"Name", "SMITH JOHN"}});
    frmPCAddressChange& w = open();
    lookUp(w, "131");
    // Leaves a short ZIP code and an empty city behind, which would each raise a message if the
    // hand-over ran the checks for leaving a box.
    w.txtNewZipCode->setText("1");
    w.cboNewCity->setEditText("");

    frmPCQueryLK& list = windows().show<frmPCQueryLK>();
    list.Form_Activate();
    list.txtName->setText("JONES");
    list.cmdSearch_Click();
    ASSERT_TRUE(list.cmdAddress->isEnabled());
    dialogs.clear();
    list.cmdAddress->click();
    // The flag is shared by the whole program and must be down again once the bill has been handed
    // over.
    EXPECT_FALSE(CalledFromPCQuery);
    EXPECT_TRUE(dialogs.shown().empty()) << "no City, State or ZIP message on the way";
    EXPECT_EQ(w.txtBillNo->text(), "  130");
    // Built from the name parts, as the row's own Name is JONES MARY without comma or initial.
    EXPECT_EQ(w.txtNewName->text(), "JONES, MARY Q");
    EXPECT_EQ(w.txtNewZipCode->text(), "12345");
    EXPECT_TRUE(w.txtNewPrefix->hasFocus());

    frmPCQueryIndividual& one = windows().show<frmPCQueryIndividual>();
    one.Form_Activate();
    // Typed in lower case, the name still finds SMITH JOHN.
    one.txtName->setText("smith");
    one.cmdSearch_Click();
    ASSERT_EQ(one.txtPBillNo->text(), "  131");
    dialogs.clear();
    ASSERT_TRUE(one.cmdAddress->isEnabled());
    one.cmdAddress->click();
    EXPECT_FALSE(CalledFromPCQuery);
    EXPECT_TRUE(dialogs.shown().empty());
    // The same window, still held by w, takes the second bill in place of the first.
    EXPECT_EQ(w.txtBillNo->text(), "  131");
    EXPECT_EQ(w.txtNewName->text(), "SMITH, JOHN Q");
}

TEST_F(PCAddressChangeWindow, NewTaxBillIsHandedOver)
{
    pcBill("  132", "P132  ");
    frmPCAddressChange& w = open();
    lookUp(w, "132");
    ASSERT_TRUE(w.chkPrintBill->isEnabled());
    w.chkPrintBill->setChecked(true);
    w.txtReason->setText("MOVED");
    w.cmdAccept_Click();
    auto* bills = windows().find<frmPCPrintTaxBills>();
    // Stops here if Accept did not open the tax bill window, as the checks below go through the
    // pointer.
    ASSERT_TRUE(bills);
    EXPECT_EQ(bills->txtBillNo->text(), "  132");
    EXPECT_EQ(bills->txtNumberOfMailers->text(), "1");
    EXPECT_TRUE(bills->cmdOK->hasFocus());
    // The address window is emptied as after any accepted change, while the bill number lives on
    // in the tax bill window.
    EXPECT_EQ(w.txtBillNo->text(), "");
}
