#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "WidestTexts.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "reports/frmREPrintAct1ZeroAmounts.h"
#include "reports/frmREPrintIneligibleAct1.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// The two Act 1 lists as the collector prints them: no box, one click on Print. Each has one bill
// that belongs on it and one that does not.
namespace {

struct HomesteadCase
{
    const char* name;
    std::function<QPushButton*()> open;  // the shown window's Print button
    QVariantMap listed;
    QVariantMap left;
};

void PrintTo(const HomesteadCase& c, std::ostream* os)
{
    *os << c.name;
}

QVariantMap bill(const char* billNo, const char* name, QVariantMap values)
{
    values.insert({{"BillNo", billNo}, {"Control", QStringLiteral("C%1").arg(QString(billNo).trimmed())},
                   {"Name", name}, {"Map3", "12"}, {"Map4", "3"}, {"Map5", "45"}});
    return values;
}

} // namespace

class HomesteadByHand : public ReportWindowByHand, public ::testing::WithParamInterface<HomesteadCase>
{
protected:
    void SetUp() override
    {
        database.insert("tbl_District", {{"District", "12"}, {"Ward", "0"}});
        database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "0"}, {"TwpBoro", "OAKVALE TOWNSHIP"}, {"BTFlag", "T"}});
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        database.insert("Millfile", {{"District", "12"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"BillSchool", "L"},
                                     {"Payment1Date", "2014-07-31"}, {"Payment2Date", "2014-08-31"},
                                     {"Payment3Date", "2014-09-30"}, {"LatePayment1Date", "2014-09-30"},
                                     {"LatePayment2Date", "2014-10-31"}, {"LatePayment3Date", "2014-11-30"}});
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        CurrentTaxYear = QStringLiteral("2014");
    }
};

TEST_P(HomesteadByHand, PrintedWithTheMouse)
{
    const HomesteadCase& c = GetParam();
    database.insert("LKMaster", c.listed);
    database.insert("LKMaster", c.left);
    QPushButton* print = c.open();
    QWidget* w = print->window();
    ASSERT_TRUE(ShownActive(*w));
    hands::click(print);
    QCoreApplication::processEvents();

    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    const QStringList printed = printers.recorder(QStringLiteral("Office Laser")).printedTexts();
    EXPECT_TRUE(printed.contains(c.listed["Name"].toString()));
    EXPECT_TRUE(printed.contains(c.listed["Control"].toString()));
    EXPECT_FALSE(printed.contains(c.left["Name"].toString()));
}

// The bills' names and map parts at their widest, in ordinary and in wide capitals: each prints
// inside its own space.
TEST_P(HomesteadByHand, WidestTextsPrintInsideTheirSpaces)
{
    const HomesteadCase& c = GetParam();
    database.insert("LKMaster", c.listed);
    database.insert("LKMaster", c.left);
    RecordingCanvas& p = printers.recorder(QStringLiteral("Office Laser"));
    forEachWidest(database, p, dialogs, [&](const WidestTexts& t) {
        ClickPrintOf(c.open());
        EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
        expectPrintedClear(p, {t.name});
    });
}

// A school tax paid by installments of 100.00 each: the first two never paid make a late payer;
// a bill not paying by installments is none. A bill of no school tax with its earlier tax shown
// is a zero amount property; one with a school tax is not.
INSTANTIATE_TEST_SUITE_P(
    BothLists, HomesteadByHand,
    ::testing::Values(
        HomesteadCase{"IneligibleAct1", PrintButtonOf<frmREPrintIneligibleAct1>(),
                      bill("    1", "LATE ONE",
                           {{"SPayFlag", "I"}, {"Pay1Flag", " "}, {"Pay2Flag", " "}, {"Pay3Flag", "F"},
                            {"School", 300.0}, {"Payment1", 100.0}, {"Payment2", 100.0}, {"Payment3", 100.0}}),
                      bill("    2", "PAID AT ONCE", {{"SPayFlag", "F"}, {"School", 300.0}})},
        HomesteadCase{"Act1ZeroAmounts", PrintButtonOf<frmREPrintAct1ZeroAmounts>(),
                      bill("    1", "NO SCHOOL TAX",
                           {{"School", 0.0}, {"ExcFace", 250.5}, {"AssLand", 1000.0}, {"AssImpr", 2500.0}}),
                      bill("    2", "SCHOOL TAX DUE",
                           {{"School", 12.0}, {"ExcFace", 250.5}, {"AssLand", 1000.0}, {"AssImpr", 2500.0}})}),
    [](const auto& info) { return std::string(info.param.name); });
