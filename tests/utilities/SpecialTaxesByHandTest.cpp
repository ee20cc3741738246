#include "CollectorHands.h"
#include "ShownMainWindow.h"
#include "platform/WindowRegistry.h"
#include "utilities/frmEditSpecialTaxes.h"
#include "utilities/frmEditSpecialTaxpayers.h"

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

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
