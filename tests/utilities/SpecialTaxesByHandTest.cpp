#include "app/frmLevykeep.h"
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
        main.resize(1200, 900);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void typeOver(QLineEdit* box, const QString& text)
    {
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(box, text);
    }
    void expectRow(const QString& sql, const QVariantMap& expected)
    {
        const QVariantMap actual = database.row(sql);
        ASSERT_EQ(actual.keys(), expected.keys());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(actual[it.key()].toString(), it.value().toString()) << it.key().toStdString();
    }

    FixedClock clock{QDate(2015, 1, 1)};
    frmLevykeep main;
    ScriptedDialogs dialogs;
};

// A new tax: its name typed and left, Yes to adding it, description and millage typed with Tab
// between them, the special-taxpayer box ticked with the mouse, Accept clicked.
TEST_F(SpecialTaxesByHand, NewTaxTypedAndAccepted)
{
    auto& w = windows().show<frmEditSpecialTaxes>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::mouseClick(w.txtTaxName, Qt::LeftButton);
    ASSERT_TRUE(w.txtTaxName->hasFocus());
    QTest::keyClicks(w.txtTaxName, "hyd");
    dialogs.answer(DialogAnswer::Yes);
    QTest::keyClick(w.txtTaxName, Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts(), QStringList{"Tax Name not found. Do you wish to add?"});
    ASSERT_TRUE(w.txtDescription->hasFocus());
    QTest::keyClicks(w.txtDescription, "HYDRANTS");
    QTest::keyClick(w.txtDescription, Qt::Key_Tab);
    ASSERT_TRUE(w.txtMillage->hasFocus());
    QTest::keyClicks(w.txtMillage, "0.75");
    QTest::mouseClick(w.chkSpecFlag, Qt::LeftButton);
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);

    EXPECT_EQ(dialogs.texts(), QStringList{"Tax Name not found. Do you wish to add?"});
    ASSERT_EQ(database.count("Spectax"), 1);
    // The window's year is the computer's: 2015.
    expectRow("Select * from Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", "HYD"}, {"Desc1", "HYDRANTS"},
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(w.txtTaxName->text(), "HYD");
    QTest::mouseClick(w.txtBillNo, Qt::LeftButton);
    ASSERT_TRUE(w.txtBillNo->hasFocus());
    QTest::keyClicks(w.txtBillNo, "12");
    QTest::keyClick(w.txtBillNo, Qt::Key_Tab);
    EXPECT_EQ(w.txtControl->text(), "001234");
    EXPECT_EQ(w.txtName->text(), "O'NEIL PAT");
    ASSERT_TRUE(w.txtTaxName->hasFocus());
    QTest::keyClick(w.txtTaxName, Qt::Key_Tab);
    ASSERT_TRUE(w.txtAmount->hasFocus());
    typeOver(w.txtAmount, "100.00");
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);

    EXPECT_TRUE(dialogs.shown().empty());
    expectRow("Select * from Specpay",
              {{"District", "12"}, {"Ward", "3"}, {"Control", "001234"}, {"TaxKey", "HYD"}, {"Map", "12-3-4"},
               {"Map3", "12"}, {"Map4", "3"}, {"Map5", "4"}, {"Name", "O'NEIL PAT"}, {"Amount", 100.0}});
    QVariantMap bill = billBefore;
    bill["S2Face"] = 100.0;
    bill["DS2Face"] = 98.0;   // 2 % off
    bill["PS2Face"] = 110.0;  // 10 % on
    expectRow("Select * from LKMaster", bill);
    EXPECT_TRUE(w.txtBillNo->hasFocus());
}
