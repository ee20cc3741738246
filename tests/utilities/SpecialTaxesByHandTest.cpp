#include "CollectorHands.h"
#include "ShownMainWindow.h"
#include "platform/WindowRegistry.h"
#include "utilities/frmEditSpecialTaxes.h"
#include "utilities/frmEditSpecialTaxpayers.h"

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "WriterProcess.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// The special tax windows as the collector uses them: boxes typed and left with Tab (the look-ups
// run as the focus leaves them), tick boxes and Accept clicked; the rows written read back whole.
class SpecialTaxesByHand : public DatabaseTest
{
protected:
    void SetUp() override
    {
        database.insert("tbl_District", {{"District", "12"}, {"Ward", "3"}});
        database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "3"}, {"TwpBoro", "MAPLE TOWNSHIP"}});
        database.insert("Millfile", {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2014"}, {"TD", 2.0}, {"TP", 10.0}});
    }

    // Every Spectax row, whole, in key order.
    QStringList taxRows() { return database.rowsAsText("Spectax", "District, Ward, TaxYear, TaxKey"); }

    FixedClock clock{QDate(2015, 1, 1)};
    ScriptedDialogs dialogs;
    ShownMainWindow shown;
};

// A new tax: its name typed and left, Yes to adding it, description and millage typed with Tab
// between them, the special-taxpayer box ticked with the mouse, Accept clicked.
TEST_F(SpecialTaxesByHand, NewTaxTypedAndAccepted)
{
    auto& w = windows().show<frmEditSpecialTaxes>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.main));
    hands::click(w.txtTaxName);
    hands::type(w.txtTaxName, "hyd");
    dialogs.answer(DialogAnswer::Yes);
    hands::tab();
    EXPECT_EQ(dialogs.texts(), QStringList{"Tax Name not found. Do you wish to add?"});
    hands::type(w.txtDescription, "HYDRANTS");
    hands::tab();
    hands::type(w.txtMillage, "0.75");
    hands::click(w.chkSpecFlag);
    hands::click(w.cmdAccept);

    EXPECT_EQ(dialogs.texts(), QStringList{"Tax Name not found. Do you wish to add?"});
    ASSERT_EQ(database.count("Spectax"), 1);
    // The window's year is the computer's: 2015.
    ExpectWholeRow(database.row("Select * from Spectax"), {{"District", "12"}, {"Ward", "3"}, {"TaxKey", "HYD"}, {"Desc1", "HYDRANTS"},
                                        {"Mill", 0.75}, {"ExFlag", "N"}, {"SpecFlag", "Y"}, {"TaxYear", "2015"}});
    EXPECT_TRUE(w.txtTaxName->text().isEmpty());
    EXPECT_TRUE(w.txtTaxName->hasFocus());
}

// A taxpayer of a tax only certain taxpayers pay: the bill number typed and left, the offered tax
// left with Tab, the amount typed over, Accept clicked. The tax is the second of the district's
// in key order: the bill's second special-tax slot carries it at face, discount and penalty.
TEST_F(SpecialTaxesByHand, TaxpayerLookedUpTypedAndAccepted)
{
    for (const auto& [key, spec] : {std::pair{"AAA", "N"}, {"HYD", "Y"}, {"SL", "N"}})
        database.insert("Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", key}, {"Desc1", key}, {"Mill", 0.0},
                                    {"ExFlag", "N"}, {"SpecFlag", spec}, {"TaxYear", "2014"}});
    database.insert("LKMaster", {{"District", "12"}, {"Ward", "3"}, {"BillNo", "   12"}, {"Control", "001234"},
                                 {"Name", "  O'NEIL PAT  "}, {"Map", " 12-3-4 "}, {"Map3", "12"}, {"Map4", "3"},
                                 {"Map5", "4"}});
    const QVariantMap billBefore = database.row("Select * from LKMaster");

    auto& w = windows().show<frmEditSpecialTaxpayers>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.main));
    EXPECT_EQ(w.txtTaxName->text(), "HYD");
    hands::click(w.txtBillNo);
    hands::type(w.txtBillNo, "12");
    hands::tab();
    EXPECT_EQ(w.txtControl->text(), "001234");
    EXPECT_EQ(w.txtName->text(), "O'NEIL PAT");
    ASSERT_TRUE(w.txtTaxName->hasFocus());
    hands::tab();
    hands::typeOver(w.txtAmount, "100.00");
    hands::click(w.cmdAccept);

    EXPECT_TRUE(dialogs.shown().empty());
    ExpectWholeRow(database.row("Select * from Specpay"),
                   {{"District", "12"}, {"Ward", "3"}, {"Control", "001234"}, {"TaxKey", "HYD"}, {"Map", "12-3-4"},
               {"Map3", "12"}, {"Map4", "3"}, {"Map5", "4"}, {"Name", "O'NEIL PAT"}, {"Amount", 100.0}});
    // 2 % off for the discount, 10 % on for the penalty.
    ExpectWholeRow(database.row("Select * from LKMaster"),
                   WithColumns(billBefore, {{"S2Face", 100.0}, {"DS2Face", 98.0}, {"PS2Face", 110.0}}));
    EXPECT_TRUE(w.txtBillNo->hasFocus());
}

// Bill 4 pays a street light (STLITE, the third of the district's taxes, so the bill's third slot)
// of 42.50: 41.65 in the discount period, 46.75 in the penalty period.
class SpecialTaxpayerChangedMeanwhile : public SpecialTaxesByHand
{
protected:
    void SetUp() override
    {
        SpecialTaxesByHand::SetUp();
        for (const auto& [key, spec] : {std::pair{"AAA", "N"}, {"HYD", "N"}, {"STLITE", "Y"}})
            database.insert("Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", key}, {"Desc1", key},
                                        {"Mill", 0.0}, {"ExFlag", "N"}, {"SpecFlag", spec}, {"TaxYear", "2014"}});
        database.insert("LKMaster", {{"District", "12"}, {"Ward", "3"}, {"BillNo", "    4"}, {"Control", "000004"},
                                     {"Name", "FOURTH BILL"}, {"Map", "04-1-1"}, {"Map3", "04"}, {"Map4", "1"},
                                     {"Map5", "1"}, {"Twp", 60.0}, {"DTwp", 58.8}, {"PTwp", 66.0}, {"S3Face", 42.5},
                                     {"DS3Face", 41.65}, {"PS3Face", 46.75}});
        database.insert("Specpay", {{"District", "12"}, {"Ward", "3"}, {"Control", "000004"}, {"TaxKey", "STLITE"},
                                    {"Map", "04-1-1"}, {"Map3", "04"}, {"Map4", "1"}, {"Map5", "1"},
                                    {"Name", "FOURTH BILL"}, {"Amount", 42.5}});
    }

    // Bill 4 called up by its number, the offered tax looked up with Tab.
    frmEditSpecialTaxpayers& callUpBillFour()
    {
        auto& w = windows().show<frmEditSpecialTaxpayers>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown.main));
        hands::click(w.txtBillNo);
        hands::type(w.txtBillNo, "4");
        hands::tab();
        EXPECT_EQ(w.txtTaxName->text(), "STLITE");
        hands::tab();
        return w;
    }

    // The same, and 55.00 typed over its amount.
    frmEditSpecialTaxpayers& keyFiftyFive()
    {
        frmEditSpecialTaxpayers& w = callUpBillFour();
        EXPECT_EQ(w.txtAmount->text(), "42.50");
        hands::typeOver(w.txtAmount, "55.00");
        return w;
    }

    const QString masterSql = "Select * from LKMaster where BillNo = '    4'";
    const QString versionSql = "Select * from LKAdjust where BillNo = '    4'";
    const QString specpaySql = "Select * from Specpay";
    // The bill adjusted at another workstation: its first version, the street light as billed or not.
    QStringList adjustedThere(double streetLight)
    {
        return {"Update LKMaster set AdjFlag = 'A' where BillNo = '    4'",
                QStringLiteral("Insert into LKAdjust (Control, BillNo, AdjNo, Name, AdjDate, Reason, AdjFlag, Twp, DTwp, "
                               "PTwp, S3Face, DS3Face, PS3Face) values ('000004', '    4', 1, 'FOURTH BILL', "
                               "'2014-06-02', 'NEW ASSESSMENT', 'A', 70, 68.6, 77, %1, %2, %3)")
                    .arg(streetLight)
                    .arg(streetLight == 0 ? 0 : 41.65)
                    .arg(streetLight == 0 ? 0 : 46.75)};
    }
};

// Adjusted at another workstation after the look-up here, the bill gets the amount on its master
// row and on the version in force, which then agree: 55.00 less 2 % (53.90) and plus 10 % (60.50).
// The rest of the other's version is kept as it wrote it.
TEST_F(SpecialTaxpayerChangedMeanwhile, AdjustedThereTheVersionInForceGetsTheAmountToo)
{
    const QVariantMap masterBefore = database.row(masterSql);
    frmEditSpecialTaxpayers& w = keyFiftyFive();
    ASSERT_EQ(changeAtAnotherCopy(adjustedThere(42.5)), "committed");
    const QVariantMap versionThere = database.row(versionSql);
    hands::click(w.cmdAccept);

    EXPECT_EQ(dialogs.texts(), QStringList{});
    const QVariantMap slot{{"S3Face", 55.0}, {"DS3Face", 53.9}, {"PS3Face", 60.5}};
    ExpectWholeRow(database.row(masterSql), WithColumns(masterBefore, WithColumns(slot, {{"AdjFlag", "A"}})));
    ExpectWholeRow(database.row(versionSql), WithColumns(versionThere, slot));
    EXPECT_EQ(database.count("LKAdjust"), 1);
    EXPECT_EQ(database.row(specpaySql)["Amount"].toDouble(), 55.0);
}

// The street light's amount changed at another workstation (on a bill with a version, as billed or
// in force), or the bill adjusted there with a street light of its own: nothing is written over
// it, the collector reads why, and the window empties for the bill to be called up again.
TEST_F(SpecialTaxpayerChangedMeanwhile, AmountsChangedThereAreNotWrittenOver)
{
    const QStringList changedThere{"Update Specpay set Amount = 50 where Control = '000004' and TaxKey = 'STLITE'",
                                   "Update LKMaster set S3Face = 50, DS3Face = 49, PS3Face = 55 where BillNo = '    4'"};
    const struct
    {
        const char* name;
        QStringList statements;
        bool deleting;            // Delete, answered Yes, in place of Accept
        QStringList before = {};  // the bill as it was called up, when it had versions
    } cases[] = {
        {"the amount changed by another Edit Special Taxpayers", changedThere, false},
        {"the amount's row deleted there",
         {"Delete from Specpay where Control = '000004' and TaxKey = 'STLITE'",
          "Update LKMaster set S3Face = 0, DS3Face = 0, PS3Face = 0 where BillNo = '    4'"},
         false},
        {"adjusted there without the street light", adjustedThere(0), false},
        {"the amount changed there before a Delete", changedThere, true},
        {"a bill with a version, its street light as billed changed there",
         {"Update LKMaster set S3Face = 50, DS3Face = 49, PS3Face = 55 where BillNo = '    4'"}, false,
         adjustedThere(42.5)},
        {"a bill with a version, the street light of the version changed there",
         {"Update LKAdjust set S3Face = 50, DS3Face = 49, PS3Face = 55 where BillNo = '    4'"}, false,
         adjustedThere(42.5)},
    };
    const QString told = "Bill 4 was changed at another workstation after it was called up. Call it up again.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& statement : c.before)
            database.exec(statement);
        frmEditSpecialTaxpayers& w = keyFiftyFive();
        ASSERT_EQ(changeAtAnotherCopy(c.statements), "committed");
        const QVariantMap masterThere = database.row(masterSql);
        const QVariantMap versionThere = database.row(versionSql);
        const QVariantMap specpayThere = database.row(specpaySql);
        dialogs.clear();
        if (c.deleting)
            dialogs.answer(DialogAnswer::Yes);
        hands::click(c.deleting ? w.cmdDelete : w.cmdAccept);

        EXPECT_EQ(dialogs.texts(),
                  c.deleting ? QStringList({"Are you sure you want to delete this tax?", told}) : QStringList{told});
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().title, c.deleting ? "Delete Special Tax" : "Edit Special Taxpayers");
        EXPECT_EQ(database.row(masterSql), masterThere);
        EXPECT_EQ(database.row(versionSql), versionThere);
        EXPECT_EQ(database.row(specpaySql), specpayThere);
        EXPECT_EQ(w.txtBillNo->text(), "");
        EXPECT_EQ(w.txtName->text(), "");
        EXPECT_TRUE(w.txtBillNo->hasFocus());
        EXPECT_FALSE(w.cmdAccept->isEnabled());

        // The data file as before the other copy's change, for the next case.
        dialogs.clear();
        windows().closeAllExcept();
        hands::settle();
        database.exec("Delete from LKAdjust");
        database.exec("Delete from Specpay");
        database.exec("Update LKMaster set AdjFlag = '', S3Face = 42.5, DS3Face = 41.65, PS3Face = 46.75");
        database.insert("Specpay", {{"District", "12"}, {"Ward", "3"}, {"Control", "000004"}, {"TaxKey", "STLITE"},
                                    {"Map", "04-1-1"}, {"Map3", "04"}, {"Map4", "1"}, {"Map5", "1"},
                                    {"Name", "FOURTH BILL"}, {"Amount", 42.5}});
    }
}

// A street light's amount that no amount can be (another tool's writing): the bill's look-up names
// it as the judgement of the file tells it, under the window's title, and Accept and Delete write
// nothing.
TEST_F(SpecialTaxpayerChangedMeanwhile, AnAmountThatIsNoAmountIsNamedAndNothingIsWritten)
{
    database.exec("Update Specpay set Amount = 1e16");
    const QVariantMap masterBefore = database.row(masterSql);
    const QVariantMap specpayBefore = database.row(specpaySql);
    const QString told = QStringLiteral("The table Specpay holds an Amount of 1.0e+16 in row %1; the program's Amount runs "
                                        "from -922,337,203,685,477.50 to 922,337,203,685,477.50.")
                             .arg(database.scalar("Select rowid from Specpay").toString());
    auto& w = windows().show<frmEditSpecialTaxpayers>();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&shown.main));
    dialogs.clear();
    hands::click(w.txtBillNo);
    hands::type(w.txtBillNo, "4");
    hands::tab();
    EXPECT_EQ(dialogs.texts(), QStringList{told});
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().title, "Edit Special Taxpayers");
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Critical);
    // Nothing is offered to be written from the rows the look-up refused.
    EXPECT_FALSE(w.cmdAccept->isEnabled() && w.cmdAccept->isVisible());
    EXPECT_FALSE(w.cmdDelete->isEnabled() && w.cmdDelete->isVisible());
    EXPECT_EQ(database.row(masterSql), masterBefore);
    EXPECT_EQ(database.row(specpaySql), specpayBefore);
}

// A tax of the window's year (2015) changed, added or deleted at another workstation between its
// look-up here and Accept or Delete: nothing is written over it, the collector reads why, and the
// list shows the taxes as they stand.
TEST_F(SpecialTaxesByHand, ATaxChangedElsewhereMeanwhileIsNotWrittenOver)
{
    const QString lights = "Insert into Spectax (District, Ward, TaxKey, Desc1, Mill, ExFlag, SpecFlag, TaxYear) "
                           "values ('12', '3', 'SL', 'LIGHTS', 0.5, 'N', 'N', '2015')";
    const struct
    {
        const char* name;
        bool onFile;        // the tax is on file when it is looked up here
        QString elsewhere;  // what the other workstation then commits
        bool deleting;      // Delete, else Accept after typing a millage
    } cases[] = {
        {"its millage changed there", true, "Update Spectax set Mill = 0.6 where TaxKey = 'SL'", false},
        {"deleted there", true, "Delete from Spectax where TaxKey = 'SL'", false},
        {"added there while it is added here", false, lights, false},
        {"its millage changed there before a Delete", true, "Update Spectax set Mill = 0.6 where TaxKey = 'SL'",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database.exec("Delete from Spectax");
        if (c.onFile)
            database.exec(lights);
        auto& w = windows().show<frmEditSpecialTaxes>();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.main));
        hands::click(w.txtTaxName);
        hands::type(w.txtTaxName, "sl");
        if (!c.onFile)
            dialogs.answer(DialogAnswer::Yes);
        hands::tab();
        if (!c.onFile)
            hands::type(w.txtDescription, "STREET LIGHTS");
        hands::click(w.txtMillage);
        hands::typeOver(w.txtMillage, "0.75");
        ASSERT_EQ(changeAtAnotherCopy({c.elsewhere}), "committed");
        const QStringList leftThere = taxRows();
        dialogs.clear();
        if (c.deleting)
            dialogs.answer(DialogAnswer::Yes);
        hands::click(c.deleting ? w.cmdDelete : w.cmdAccept);

        const QString told = "Tax Name SL was changed at another workstation after it was shown. Nothing was "
                             "changed; the special taxes are shown again as they are now.";
        EXPECT_EQ(dialogs.texts(), c.deleting ? QStringList({"Are you sure you want to delete this Tax Name?", told})
                                              : QStringList{told});
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().title, "Edit Special Taxes");
        EXPECT_EQ(taxRows(), leftThere);
        EXPECT_EQ(w.specialTaxList().recordCount(), leftThere.size());
        EXPECT_TRUE(w.txtTaxName->text().isEmpty());
        EXPECT_TRUE(w.txtTaxName->hasFocus());
        dialogs.clear();
        windows().closeAllExcept();
        hands::settle();
    }
}
