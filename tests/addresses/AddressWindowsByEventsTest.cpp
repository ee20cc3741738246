/*
 * Works the address change windows and the mortgage import window by simulated keys, tabs and
 * clicks, and compares what reaches the tables with whole expected rows. Each test adds its bills,
 * opens a window through the registry, lets pending events settle, and then keys as a collector
 * would; the scripted dialogs record what was said. The last two tests let a second copy of the
 * program write to the same data file, once between look-up and Accept and once while the closing
 * message is up. Rows copied beforehand show that nothing else was changed.
 */
#include "AddressFixture.h"
#include "CollectorHands.h"
#include "WriterProcess.h"

#include "addresses/frmPCAddressChange.h"
#include "addresses/frmREAddressChange.h"
#include "addresses/frmREMortgageCompanies.h"
#include "common/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace hands;

namespace {

// Adds nothing to AddressTest; it gives the keyed tests a suite name of their own.
class AddressChangeByEvents : public AddressTest
{
};

} // namespace

// The bill typed and left by Tab, then the new address keyed box after box in the window's tab
// order (the state list moves on to the ZIP code by itself after two letters), Reportable ticked
// and Accept clicked.
TEST_F(AddressChangeByEvents, RealEstateNewAddressKeyedInTabOrderIsWrittenWithTheFlag)
{
    reBill("   12", "C12");
    // Kept to show at the end that Accept changes one column of the bill and leaves the others as
    // they were.
    const QVariantMap billBefore = row("Select * from LKMaster where BillNo = '   12'");
    frmREAddressChange& w = open<frmREAddressChange>();
    hands::settle();
    // The window opens with the cursor in the bill number box (it opened on Clear Address).
    EXPECT_TRUE(w.txtBillNo->hasFocus());
    // Typed without the leading blanks; leaving the box has to find the bill stored as "   12".
    type(w.txtBillNo, "12");
    tab();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.txtNewName->text(), "DOE JOHN");
    tab();  // the name stays
    // Boxes that the look-up filled from the bill are typed over. Addr2 is empty on this bill, so
    // plain typing is enough there.
    typeOver(w.txtNewCoOwner, "ROE MARY");
    tab();
    typeOver(w.txtNewAddr1, "9 PINE RD");
    tab();
    type(w.txtNewAddr2, "APT 4");
    tab();
    typeOver(w.txtNewCity, "NEWTOWN");
    tab();
    ASSERT_TRUE(w.cboNewState->hasFocus());
    // Home and then Shift+End select the whole text, so that the two letters replace the bill's PA
    // instead of being added to it.
    QTest::keyClick(w.cboNewState, Qt::Key_Home);
    QTest::keyClick(w.cboNewState, Qt::Key_End, Qt::ShiftModifier);
    // Keyed in lower case on purpose: the box has to turn it into NJ, as the state check refuses
    // small letters.
    QTest::keyClicks(w.cboNewState, "nj");
    hands::settle();
    EXPECT_EQ(w.cboNewState->currentText(), "NJ");
    // No tab() comes before this, because the focus has already left the state list; one Tab more
    // would pass over the ZIP code.
    typeOver(w.txtNewZipCode, "08001");
    tab();
    typeOver(w.txtNewZipCode2, "4321");
    tab();
    type(w.txtReason, "MOVED");
    click(w.chkReportable);
    click(w.cmdAccept);
    // The list must hold this one message, so a refusal along the way would fail the test too.
    ASSERT_EQ(dialogs.texts(), QStringList({"Address Changed."}));

    // The name kept as billed (its trailing blanks gone), the rest as keyed, dated today.
    ExpectWholeRow(row("Select * from LKAddress where BillNo = '   12'"),
                   {{"Control", "C12"}, {"BillNo", "   12"}, {"AddrID", 1}, {"Name", "DOE JOHN"}, {"Map3", "01"},
                    {"Map4", "002"}, {"Map5", "0003"}, {"CoOwner", "ROE MARY"}, {"Addr1", "9 PINE RD"},
                    {"Addr2", "APT 4"}, {"City", "NEWTOWN"}, {"State", "NJ"}, {"ZipCode", "08001"},
                    {"ZipCode2", "4321"}, {"ADate", "2014-07-01"}, {"Reason", "MOVED"}, {"Reportable", "1"},
                    {"USPS", "0"}});
    EXPECT_EQ(database.count("LKAddress"), 1);
    // The bill keeps its billed address. The new one stands in LKAddress alone, and the flag A on
    // the bill points to it.
    ExpectWholeRow(row("Select * from LKMaster where BillNo = '   12'"), WithColumns(billBefore, {{"CAddrFlag", "A"}}));
    // After a change the window is ready for the next bill, and Accept stays disabled until one is
    // called up.
    EXPECT_TRUE(w.txtBillNo->hasFocus());
    EXPECT_FALSE(w.cmdAccept->isEnabled());
}

// The per capita twin: the name parts keyed into their boxes (the full and printed names build
// themselves), the street number and name, the city, a reason; Accept clicked.
TEST_F(AddressChangeByEvents, PerCapitaNewAddressKeyedBoxByBoxIsWrittenWithTheBuiltNames)
{
    pcBill("  123", "P123");
    // Compared again after Accept, when only the address flag may differ.
    const QVariantMap billBefore = row("Select * from PCMaster where BillNo = '  123'");
    frmPCAddressChange& w = open<frmPCAddressChange>();
    hands::settle();
    // The window opens with the cursor in the bill number box (it opened on Clear Address).
    EXPECT_TRUE(w.txtBillNo->hasFocus());
    type(w.txtBillNo, "123");
    tab();
    EXPECT_TRUE(dialogs.shown().empty());
    // The first name is not keyed at all: JOHN comes from the bill, where it has a trailing blank
    // that must not show up in the built names.
    type(w.txtNewPrefix, "DR");
    clickAndType(w.txtNewMName, "A");
    clickAndType(w.txtNewLName, "O'BRIEN");
    clickAndType(w.txtNewSuffix, "JR");
    // The full name puts the last name and suffix first, then a comma and the other parts: O'BRIEN
    // JR, DR JOHN A. The printed name has the same parts in spoken order. The apostrophe also has
    // to reach the table unharmed, as the row below expects it.
    EXPECT_EQ(w.txtNewName->text(), "O'BRIEN JR, DR JOHN A");
    EXPECT_EQ(w.txtNewPrintName->text(), "DR JOHN A O'BRIEN JR");
    clickAndType(w.txtNewStreetNumber, "12");
    clickAndType(w.txtNewStreetName, "MAIN ST");
    // The address line is rebuilt from number and street, so "7 ELM ST" from the bill is gone
    // without anyone typing into this box.
    EXPECT_EQ(w.txtNewAddr2->text(), "12 MAIN ST");
    clickAndType(w.txtNewAddr1, "C/O MARY");
    clickAndType(w.txtReason, "MOVED");
    click(w.cmdAccept);
    ASSERT_EQ(dialogs.texts(), QStringList({"Address Changed."}));

    // First name, relationship, city, state and ZIP code were not keyed and are taken over from
    // the bill. Both ticks were left alone and are stored as 0.
    ExpectWholeRow(row("Select * from PCAddress where BillNo = '  123'"),
                   {{"Control", "P123"}, {"BillNo", "  123"}, {"AddrID", 1}, {"Name", "O'BRIEN JR, DR JOHN A"},
                    {"Prefix", "DR"}, {"LName", "O'BRIEN"}, {"FName", "JOHN"}, {"MName", "A"}, {"Suffix", "JR"},
                    {"Relationship", "HEAD"}, {"Addr1", "C/O MARY"}, {"Addr2", "12 MAIN ST"}, {"StreetNumber", "12"},
                    {"StreetName", "MAIN ST"}, {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "12345"},
                    {"ZipCode2", ""}, {"ADate", "2014-07-01"}, {"Reason", "MOVED"}, {"Reportable", "0"},
                    {"USPS", "0"}});
    // As with real estate, the bill gets the flag and keeps its own name and address.
    ExpectWholeRow(row("Select * from PCMaster where BillNo = '  123'"), WithColumns(billBefore, {{"CAddrFlag", "A"}}));
    EXPECT_TRUE(w.txtBillNo->hasFocus());
}

// The import starts when its window is shown and becomes active, as the menu opens it: the prompt
// answered OK, the mortgage company's one record for bill 103 (185.00, the bill's face: county
// 100, library 5, township 60, street lights 20) is posted as a receipt at face.
TEST_F(AddressChangeByEvents, MortgageImportRunsWhenItsWindowIsShownAndActive)
{
    QTemporaryDir home;
    // The import looks for its file in the mortgage folder below this directory, so the test never
    // touches a real one.
    qputenv("LEVYKEEP_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("mortgage");
    seedRates();
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    // The counter holds the next number to give out. With the clock's date in front, 17 becomes
    // receipt 201407010017.
    database.exec("Update LKReceiptNum set ReceiptNum=17");
    reBill("  103", "C103  ",
           {{"County", 100}, {"DCounty", 98}, {"PCounty", 110}, {"Library", 5}, {"DLibrary", 4.9}, {"PLibrary", 5.5},
            {"Twp", 60}, {"DTwp", 58.8}, {"PTwp", 66}, {"S1Face", 20}, {"DS1Face", 19.6}, {"PS1Face", 22},
            {"School", 400}, {"DSchool", 392}, {"PSchool", 440}, {"Map", " 01-002-0003 "}, {"PayFlag", " "},
            {"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}, {"StLtFlag", " "}});
    const QVariantMap billBefore = row("Select * from LKMaster where BillNo = '  103'");
    const QString payor = "HOMETOWN SAVINGS & LOAN";
    {
        QFile f(QDir(home.path()).filePath("mortgage/levyk.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The fields have fixed widths and no separators: 6 characters of control number, 5 of
        // bill number, 9 of amount in cents, 6 of check number, then the payor. 000018500 is
        // $185.00.
        f.write(QByteArray("C103  ") + "00103" + "000018500" + "CHK009" + ToWindows1252(payor) + "\r\n");
    }

    // The answer has to be waiting before the window is shown, since the prompt comes up by itself
    // once the window is active.
    dialogs.answer(DialogAnswer::Ok);
    windows().show<frmREMortgageCompanies>();
    hands::settle();
    // Two messages only, the prompt and the closing one: no record was refused with a message of
    // its own.
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text, "Update Complete");
    // The window closes itself when the run is over.
    EXPECT_FALSE(windows().isLoaded<frmREMortgageCompanies>());

    // A whole row is expected, so the amounts start at zero under all three prefixes and the paid
    // ones are set below. Payment at face leaves the D and P columns at zero.
    QVariantMap expected;
    for (const char* item : {"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"})
        for (const char* prefix : {"", "D", "P"})
            expected[QLatin1String(prefix) + QLatin1String(item)] = 0.0;
    for (const char* c : {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3", "Overage",
                          "Refund"})
        expected[c] = 0.0;
    // Six blanks stand for a receipt that no distribution has stamped yet.
    const QString unstamped(6, QLatin1Char(' '));
    // School stays at zero although the bill carries 400, and SPayFlag stays blank: a mortgage
    // payment covers the county and township parts only.
    expected = WithColumns(expected,
                      {{"Control", "C103  "}, {"BillNo", "  103"}, {"AdjNo", 0}, {"Recnum", "201407010017"},
                       {"Name", "DOE JOHN"}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"},
                       {"RDate", "2014-07-01"}, {"County", 100.0}, {"Library", 5.0}, {"Twp", 60.0}, {"S1Face", 20.0},
                       {"Payor", payor.leftJustified(50)}, {"PAddr1", ""}, {"PAddr2", ""}, {"PCity", ""},
                       {"PState", ""}, {"PZipCode", ""}, {"PZipCode2", ""}, {"Checknum", "CHK009    "},
                       {"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", " "}, {"CDisbNum", unstamped},
                       {"TDisbNum", unstamped}, {"SDisbNum", unstamped}, {"Pay1Flag", " "}, {"Pay2Flag", " "},
                       {"Pay3Flag", " "}, {"VDate", QVariant()}, {"Map", "01-002-0003"}, {"PayFlag", "F"},
                       {"DisbNum", unstamped}});
    ExpectWholeRow(row("Select * from LKReceipt"), expected);
    EXPECT_EQ(database.count("LKReceipt"), 1);
    ExpectWholeRow(row("Select * from LKMaster where BillNo = '  103'"),
                   WithColumns(billBefore, {{"CPayFlag", "F"}, {"TPayFlag", "F"}}));
    // The variable belongs to the whole process and would otherwise still be set for the tests
    // that follow.
    qunsetenv("LEVYKEEP_HOME");
}

namespace {

// One kind's address change window as the collector keys it, and its tables.
struct AddressWindowKeys
{
    const char* name;
    const char* master;
    const char* history;
    // Padded to five places as stored; the test trims it before typing it into the window.
    QString billNo;
    // Returns the base class, so that one loop can work both kinds of window through their common
    // boxes and buttons.
    std::function<AddressChangeWindow&()> open;
    // The statements another workstation's change of the bill's address commits.
    std::function<QStringList(int addrId)> changedThere;
};

// Writes what Accept itself would write, the flag on the bill and a history row under the given
// AddrID. Address and reason differ from all that is keyed here, so a row written over would show.
QStringList reAddressChangedThere(int addrId)
{
    return {"Update LKMaster set CAddrFlag = 'A' where BillNo = '   12'",
            QStringLiteral("Insert into LKAddress (Control, BillNo, AddrID, Name, Map3, Map4, Map5, CoOwner, Addr1, "
                           "Addr2, City, State, ZipCode, ZipCode2, ADate, Reason, Reportable, USPS) values ('C12', "
                           "'   12', %1, 'DOE JOHN', '01', '002', '0003', '', '5 ELM CT', '', 'OTHERTON', 'NY', "
                           "'10001', '', '2014-07-01', 'MOVED THERE', '1', '0')")
                .arg(addrId)};
}

// The same for a per capita bill, whose history row also holds the name parts and the split street
// address.
QStringList pcAddressChangedThere(int addrId)
{
    return {"Update PCMaster set CAddrFlag = 'A' where BillNo = '  123'",
            QStringLiteral("Insert into PCAddress (Control, BillNo, AddrID, Name, Prefix, LName, FName, MName, Suffix, "
                           "Relationship, Addr1, Addr2, StreetNumber, StreetName, City, State, ZipCode, ZipCode2, "
                           "ADate, Reason, Reportable, USPS) values ('P123', '  123', %1, 'SMITH, JOHN Q', '', "
                           "'SMITH', 'JOHN', 'Q', '', 'HEAD', '', '5 ELM CT', '5', 'ELM CT', 'OTHERTON', 'NY', "
                           "'10001', '', '2014-07-01', 'MOVED THERE', '1', '0')")
                .arg(addrId)};
}

} // namespace

// Between the look-up here and Accept another workstation changed the same bill's address: the
// bill's first change, or its second after one both saw. Nothing is written over the other's new
// address, the collector reads why in words, and the window empties for the bill to be called up
// again.
TEST_F(AddressChangeByEvents, AnAddressChangedThereMeanwhileIsNotWrittenOver)
{
    const AddressWindowKeys kinds[] = {
        {"real estate", "LKMaster", "LKAddress", "   12",
         [this]() -> AddressChangeWindow& { return open<frmREAddressChange>(); }, reAddressChangedThere},
        {"per capita", "PCMaster", "PCAddress", "  123",
         [this]() -> AddressChangeWindow& { return open<frmPCAddressChange>(); }, pcAddressChangedThere},
    };
    reBill("   12", "C12");
    pcBill("  123", "P123");
    for (const AddressWindowKeys& k : kinds) {
        // Both rounds use the same bills, so each one first empties the history table and takes
        // the flag off again.
        for (const bool earlierChange : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (earlierChange ? ", after an earlier change" : ", its first change"));
            const QString ofBill = QStringLiteral("BillNo = '%1'").arg(k.billNo);
            database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(k.history)));
            database.exec(QStringLiteral("Update %1 set CAddrFlag = ' '").arg(QLatin1String(k.master)));
            if (earlierChange) {
                // Committed before the window opens, so this change is already there when the bill
                // is called up and must not count as a conflict.
                ASSERT_EQ(changeAtAnotherCopy(k.changedThere(1)), "committed");
            }
            // The number the other workstation takes for its new row: 1 for a first change, 2
            // after an earlier one. It is also the next number as seen from this window, so both
            // want the same one.
            const int addrIdThere = earlierChange ? 2 : 1;

            AddressChangeWindow& w = k.open();
            hands::settle();
            type(w.txtBillNo, k.billNo.trimmed());
            tab();
            clickAndType(w.txtReason, "MOVED HERE");
            // The moment matters: after the look-up has read the bill's state and before Accept
            // writes.
            ASSERT_EQ(changeAtAnotherCopy(k.changedThere(addrIdThere)), "committed");
            // Copied after the other change was committed, because that is the state Accept has to
            // leave behind.
            const QVariantMap masterThere =
                row(QStringLiteral("Select * from %1 where %2").arg(QLatin1String(k.master), ofBill));
            const QVariantMap rowThere = row(QStringLiteral("Select * from %1 where %2 and AddrID = %3")
                                                 .arg(QLatin1String(k.history), ofBill)
                                                 .arg(addrIdThere));
            // Cleared so that the list below holds only what Accept says.
            dialogs.clear();
            click(w.cmdAccept);

            EXPECT_EQ(dialogs.texts(),
                      QStringList{QStringLiteral("The address of bill %1 was changed at another workstation after it "
                                                 "was called up. Nothing was recorded: call the bill up again to see "
                                                 "its new address.")
                                      .arg(k.billNo.trimmed())});
            // The comparison above lets the test go on when it fails; this one stops it before an
            // empty list is indexed.
            ASSERT_FALSE(dialogs.shown().empty());
            EXPECT_EQ(dialogs.shown()[0].title, "Change Address");
            EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
            EXPECT_EQ(row(QStringLiteral("Select * from %1 where %2").arg(QLatin1String(k.master), ofBill)),
                      masterThere);
            // The table was emptied at the start of the round, so the count equals the other
            // side's last AddrID unless a row was added here.
            EXPECT_EQ(database.count(k.history), addrIdThere);
            EXPECT_EQ(row(QStringLiteral("Select * from %1 where %2 and AddrID = %3")
                              .arg(QLatin1String(k.history), ofBill)
                              .arg(addrIdThere)),
                      rowThere);
            // An emptied window forces a new look-up, which then reads the other's address.
            EXPECT_EQ(w.txtBillNo->text(), "");
            EXPECT_FALSE(w.cmdAccept->isEnabled());
            dialogs.clear();
            // Closed so that the next round opens its window afresh and carries over nothing from
            // this one.
            windows().closeAllExcept();
            hands::settle();
        }
    }
}

// While "Address Changed." is up, another workstation posts a receipt, waiting only a moment for
// the data file: it is stored beside the change, at both kinds.
TEST_F(AddressChangeByEvents, AnotherWorkstationPostsWhileTheChangeIsTold)
{
    reBill("   12", "C12");
    pcBill("  123", "P123");
    const struct
    {
        const char* name;
        std::function<AddressChangeWindow&()> open;
        const char* history;
        const char* billNo;
    } kinds[] = {
        {"real estate", [this]() -> AddressChangeWindow& { return open<frmREAddressChange>(); }, "LKAddress", "12"},
        {"per capita", [this]() -> AddressChangeWindow& { return open<frmPCAddressChange>(); }, "PCAddress", "123"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        AddressChangeWindow& w = k.open();
        hands::settle();
        type(w.txtBillNo, k.billNo);
        tab();
        clickAndType(w.txtReason, "MOVED");
        QString posted;
        dialogs.clear();
        // The second copy posts from inside the message. It waits only briefly for the data file,
        // so the post succeeds only if Accept has finished its writing and let go of the file
        // before it tells the collector.
        dialogs.whileShown(QStringLiteral("Address Changed."), [&] { posted = postAtAnotherCopy(database.dataFile()); });
        click(w.cmdAccept);

        EXPECT_EQ(dialogs.texts(), QStringList({"Address Changed."}));
        // The answer is "ok " and a receipt number; the three characters are cut off below to look
        // the receipt up. Any other answer means that the post failed.
        ASSERT_TRUE(posted.startsWith("ok ")) << posted.toStdString();
        EXPECT_EQ(database.count("LKReceipt", QStringLiteral("Recnum = '%1' and BillNo = '    1'")
                                                  .arg(second_writer::recnum(posted.mid(3).toLongLong()))),
                  1);
        // The change made here must stand as well, beside the receipt of the other copy.
        EXPECT_EQ(database.count(k.history), 1);
        windows().closeAllExcept();
        hands::settle();
    }
}
