#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "SummaryFixture.h"
#include "WidestTexts.h"

#include "platform/WindowRegistry.h"
#include "reports/frmPCPrintSummaryReport.h"
#include "reports/frmREPrintSummaryReport.h"

#include <QApplication>
#include <QTest>
#include <functional>

// Both balance summaries as the collector prints them: the window has no box, only a click on
// Print. One bill of 100.00 to the county, 60.00 of it paid: the county page shows both.
namespace {

struct SummaryCase
{
    const char* name;
    std::function<TaxSummaryWindow&()> open;
    const char* master;
    const char* receipts;
    const char* county;
    const char* title;
};

void PrintTo(const SummaryCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class SummaryReportByHand : public SummaryTest, public ::testing::WithParamInterface<SummaryCase>
{
protected:
    void TearDown() override
    {
        windows().closeAllExcept();
        SummaryTest::TearDown();
    }
};

TEST_P(SummaryReportByHand, PrintedWithTheMouse)
{
    const SummaryCase& c = GetParam();
    const QString county = QLatin1String(c.county);
    master("    1", {{county, 100.0}}, QLatin1String(c.master));
    master("    2", {{county, 60.0}, {"CPayFlag", "F"}}, QLatin1String(c.master));
    row(QLatin1String(c.receipts), "    2", {{"Recnum", "R2"}, {"CPayFlag", "F"}, {county, 60.0}});
    TaxSummaryWindow& w = c.open();
    ASSERT_TRUE(ShownActive(w));
    hands::click(w.cmdPrint);
    QCoreApplication::processEvents();

    EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete."}));
    EXPECT_FALSE(windows().isLoaded<frmREPrintSummaryReport>() || windows().isLoaded<frmPCPrintSummaryReport>());
    const RecordingCanvas& p = letterPrinter();
    ASSERT_EQ(p.documents().size(), 1);
    const QMap<int, QString> l = linesOnPage(p, 1);
    EXPECT_TRUE(l[1].contains(QLatin1String(c.title))) << l[1].toStdString();
    EXPECT_EQ(fields(l[7]), "Tax Duplicate As Originally Billed - Taxable 2 $160.00");
    EXPECT_EQ(fields(l[13]), "Current Net Duplicate Total To Be Collected 2 $160.00");
    EXPECT_EQ(fields(l[26]), "Current Net Receipts Taken 1 $60.00 $0.00 $0.00");
    EXPECT_EQ(fields(l[31]), "Current Duplicate Balance Yet To Be Collected 1 $100.00");
}

// The municipality's name and every special tax's name at their widest, in ordinary, wide and
// accented capitals: each page's heading prints inside its own space and on the page (the special
// taxes head pages of the real estate summary only).
TEST_P(SummaryReportByHand, WidestTextsPrintInsideTheirSpaces)
{
    const SummaryCase& c = GetParam();
    nameEverySpecialTax();
    master("    1", {{QLatin1String(c.county), 100.0}}, QLatin1String(c.master));
    forEachWidest(database, letterPrinter(), dialogs, [&](const WidestTexts& t) {
        ClickPrintOf(c.open().cmdPrint);
        EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete."}));
        ASSERT_EQ(letterPrinter().documents().size(), 1);
        QStringList given{t.installation.municipality.left(30)};
        if (QLatin1String(c.master) == QLatin1String("LKMaster"))
            given << t.installation.taxName;
        expectPrintedClear(letterPrinter(), given);
    });
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, SummaryReportByHand,
    ::testing::Values(
        SummaryCase{"RealEstate", [] () -> TaxSummaryWindow& { return ShowWindow<frmREPrintSummaryReport>(); },
                    "LKMaster", "LKReceipt", "County", "Real Estate Balance Summary Report For COUNTY"},
        SummaryCase{"PerCapita", [] () -> TaxSummaryWindow& { return ShowWindow<frmPCPrintSummaryReport>(); },
                    "PCMaster", "PCReceipt", "CPerCapita", "Per Capita Balance Summary Report For COUNTY"}),
    [](const auto& info) { return std::string(info.param.name); });
