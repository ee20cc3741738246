#include "CollectorHands.h"
#include "ShownMainWindow.h"
#include "platform/WindowRegistry.h"
#include "utilities/frmMaintainMillagesCounty.h"
#include "utilities/frmMaintainMillagesSchool.h"
#include "utilities/frmMaintainMillagesTownship.h"

#include "ScriptedDialogs.h"
#include "TestDatabase.h"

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

    ScriptedDialogs dialogs;
    ShownMainWindow shown;
};

TEST_P(RatesByHand, MillageAndDiscountTypedTabbedAndAccepted)
{
    const RateCase& c = GetParam();
    const QString district = QLatin1String(c.district);
    const QString other = district == "00" ? "21" : "00";
    QVariantMap expected = rateRow(district);
    const QVariantMap untouched = rateRow(other);
    expected[QLatin1String(c.millageColumn)] = 7.125;
    expected[QLatin1String(c.discountColumn)] = 1.5;

    const RateBoxes b = c.open();
    // The wait window of the load took the activation; the desktop gives it back once it closes.
    hands::settle();
    shown.main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.main));
    hands::clickAndType(b.millage, "7.125");
    hands::tab();
    hands::typeOver(b.discount, "1.5");
    hands::click(b.accept);

    EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(c.message)});
    ExpectWholeRow(rateRow(district), expected);
    EXPECT_EQ(rateRow(other), untouched);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRateWindow, RatesByHand,
    ::testing::Values(
        RateCase{"County", rates(&frmMaintainMillagesCounty::txtCMR, &frmMaintainMillagesCounty::txtCD), "00", "SMR",
                 "SD", "Record Changed"},
        RateCase{"Township", rates(&frmMaintainMillagesTownship::txtTMR, &frmMaintainMillagesTownship::txtTD), "21",
                 "TMR", "TD", "Record Changed"},
        RateCase{"School", rates(&frmMaintainMillagesSchool::txtSMR, &frmMaintainMillagesSchool::txtSD), "21", "SMR",
                 "SD", "Record Updated"}),
    [](const auto& info) { return std::string(info.param.name); });
