#include "CollectorHands.h"
#include "ShownMainWindow.h"
#include "platform/WindowRegistry.h"
#include "utilities/frmMaintainMillagesCounty.h"
#include "utilities/frmMaintainMillagesSchool.h"
#include "utilities/frmMaintainMillagesTownship.h"

#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "WriterProcess.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// The three rate windows as the collector uses them: the millage typed over what was shown, Tab to
// the discount rate, typed over too, a click on Accept. Both rate rows are read back whole: only
// the two columns typed changed.
namespace {

struct RateBoxes
{
    QWidget* window;
    QLineEdit* millage;
    QLineEdit* discount;
    QPushButton* accept;
};

struct RateCase
{
    const char* name;
    std::function<RateBoxes()> open;
    const char* district;  // the row written
    const char* millageColumn;
    const char* discountColumn;
    const char* message;
    // A column the window saves but the collector leaves, and what another workstation puts there.
    const char* keptColumn;
    QVariant keptValue;
};

void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << c.name;
}

template <class W>
std::function<RateBoxes()> rates(QLineEdit* W::*millage, QLineEdit* W::*discount)
{
    return [millage, discount] {
        W& w = windows().show<W>();
        return RateBoxes{&w, w.*millage, w.*discount, w.cmdAccept};
    };
}

} // namespace

class RatesByHand : public DatabaseTest, public ::testing::WithParamInterface<RateCase>
{
protected:
    void SetUp() override
    {
        database.insert("tbl_District", {{"District", "21"}, {"Ward", "0"}});
        database.insert("tbl_TwpBoro", {{"District", "21"}, {"Ward", "0"}, {"TwpBoro", "ELM BOROUGH"},
                                        {"SchoolName", "ELM SD"}, {"BTFlag", "B"}});
        database.insert("tbl_County", {{"County", "OSTREY"}});
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 5.5},
                                     {"SD", 2.0}, {"SP", 10.0}, {"S1TaxName", "ACT 13"}});
        // Every body billed early on one full set of dates; no late set, no installments.
        database.insert("Millfile",
                        {{"District", "21"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 18.25}, {"SD", 2.0},
                         {"SP", 10.0}, {"TMR", 2.0}, {"TD", 2.0}, {"TP", 10.0}, {"BillCounty", "E"},
                         {"BillTwp", "E"}, {"BillSchool", "E"}, {"MailDate", "2014-03-01"},
                         {"DiscDate", "2014-04-30"}, {"FaceDate1", "2014-05-01"}, {"FaceDate2", "2014-06-30"},
                         {"PenDate", "2014-07-01"}, {"LastDate", "2014-12-31"}, {"TaxDate", "2015-01-01"},
                         {"SchoolFormula", "N"}});
    }
    QVariantMap rateRow(const QString& district)
    {
        return database.row(QStringLiteral("Select * from Millfile where District = '%1' and TaxYear = '2014'").arg(district));
    }
    void acceptAgainWithMillage8_5(const RateCase& c, const RateBoxes& b, QVariantMap expected);

    ScriptedDialogs dialogs;
    ShownMainWindow shown;
};

namespace {

// The wait window of a load or a save takes the activation; the desktop gives it back once it
// closes.
void activateAgain(ShownMainWindow& shown)
{
    hands::settle();
    shown.main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&shown.main));
}

RateBoxes openAndActivate(const RateCase& c, ShownMainWindow& shown)
{
    const RateBoxes b = c.open();
    activateAgain(shown);
    return b;
}

void typeMillageAndDiscount(const RateBoxes& b)
{
    hands::clickAndType(b.millage, "7.125");
    hands::tab();
    hands::typeOver(b.discount, "1.5");
}

QString setColumnSql(const RateCase& c, const char* column, const QVariant& value)
{
    return QStringLiteral("Update Millfile set %1 = '%2' where District = '%3' and TaxYear = '2014'")
        .arg(QLatin1String(column), value.toString(), QLatin1String(c.district));
}

} // namespace

// A second Accept in the same window, the millage typed over as 8.5: the window's message again,
// and the row as expected but for that millage.
void RatesByHand::acceptAgainWithMillage8_5(const RateCase& c, const RateBoxes& b, QVariantMap expected)
{
    dialogs.clear();
    activateAgain(shown);
    hands::clickAndType(b.millage, "8.5");
    hands::click(b.accept);
    EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(c.message)});
    expected[QLatin1String(c.millageColumn)] = 8.5;
    ExpectWholeRow(rateRow(c.district), expected);
}

TEST_P(RatesByHand, MillageAndDiscountTypedTabbedAndAccepted)
{
    const RateCase& c = GetParam();
    const QString district = QLatin1String(c.district);
    const QString other = district == "00" ? "21" : "00";
    QVariantMap expected = rateRow(district);
    const QVariantMap untouched = rateRow(other);
    expected[QLatin1String(c.millageColumn)] = 7.125;
    expected[QLatin1String(c.discountColumn)] = 1.5;

    const RateBoxes b = openAndActivate(c, shown);
    typeMillageAndDiscount(b);
    hands::click(b.accept);

    EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(c.message)});
    ExpectWholeRow(rateRow(district), expected);
    EXPECT_EQ(rateRow(other), untouched);

    // A second Accept in the same window rests on what the first saved.
    acceptAgainWithMillage8_5(c, b, expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRateWindow, RatesByHand,
    ::testing::Values(
        RateCase{"County", rates(&frmMaintainMillagesCounty::txtCMR, &frmMaintainMillagesCounty::txtCD), "00", "SMR",
                 "SD", "Record Changed", "SP", 12.0},
        // The township and the school window both save the early billing's dates.
        RateCase{"Township", rates(&frmMaintainMillagesTownship::txtTMR, &frmMaintainMillagesTownship::txtTD), "21",
                 "TMR", "TD", "Record Changed", "MailDate", "2014-08-01"},
        RateCase{"School", rates(&frmMaintainMillagesSchool::txtSMR, &frmMaintainMillagesSchool::txtSD), "21", "SMR",
                 "SD", "Record Updated", "MailDate", "2014-08-01"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another workstation saved a column this window also saves after the window showed the row: the
// collector's Accept writes the two boxes typed and keeps the other's column as it left it.
TEST_P(RatesByHand, ASaveElsewhereOfAnotherColumnIsKept)
{
    const RateCase& c = GetParam();
    const QString district = QLatin1String(c.district);
    QVariantMap expected = rateRow(district);
    expected[QLatin1String(c.millageColumn)] = 7.125;
    expected[QLatin1String(c.discountColumn)] = 1.5;
    expected[QLatin1String(c.keptColumn)] = c.keptValue;

    const RateBoxes b = openAndActivate(c, shown);
    typeMillageAndDiscount(b);
    ASSERT_EQ(changeAtAnotherCopy({setColumnSql(c, c.keptColumn, c.keptValue)}), "committed");
    hands::click(b.accept);

    EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(c.message)});
    ExpectWholeRow(rateRow(district), expected);

    // Saved again from the same window, the other's column is still not put back.
    acceptAgainWithMillage8_5(c, b, expected);
}

// The millage the collector typed here was changed at another workstation too: nothing is saved
// over it, the collector reads why, and the window shows the row as it is now.
TEST_P(RatesByHand, AMillageChangedElsewhereTooIsNotWrittenOver)
{
    const RateCase& c = GetParam();
    const QString district = QLatin1String(c.district);

    const RateBoxes b = openAndActivate(c, shown);
    typeMillageAndDiscount(b);
    ASSERT_EQ(changeAtAnotherCopy({setColumnSql(c, c.millageColumn, 3.5)}), "committed");
    const QVariantMap leftThere = rateRow(district);
    hands::click(b.accept);

    EXPECT_EQ(dialogs.texts(),
              QStringList{"The rates were changed at another workstation after this window showed them. Nothing was "
                          "saved; the rates are shown again as they are now."});
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].title, "Maintain Millages");
    EXPECT_EQ(rateRow(district), leftThere);
    EXPECT_EQ(b.millage->text(), "3.5");
    EXPECT_NE(b.discount->text(), "1.5");
}
