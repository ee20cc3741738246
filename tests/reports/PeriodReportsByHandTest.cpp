/*
 * Drives four report windows through the same two tests, one parameter set per window. The fixture
 * seeds two changes on either side of a period's edge, and a test opens the window from its
 * parameter, types the dates, prints, and then reads the recorded canvas and the dialogs. The
 * parameter's rows and kind decide which tables are seeded and which texts are looked for, so a
 * new report needs matching branches in seed() as well as a new case.
 */
#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "AdjustmentFixture.h"
#include "WidestTexts.h"
#include "FakePrinters.h"
#include "FixedClock.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "reports/frmPCPrintAddressReport.h"
#include "reports/frmPCPrintAdjustmentReport.h"
#include "reports/frmREPrintAddressReport.h"
#include "reports/frmREPrintAdjustmentReport.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// The address change and adjustment reports of both kinds as the collector prints them: the
// period typed box by box with Tab between, a click on Print. One change lies inside July, one
// on the last day of June: only the first is printed.
namespace {

enum class Rows { Addresses, Adjustments };

struct PeriodCase
{
    const char* name;
    // A function and not a window, because the cases are built when the tests are registered,
    // before a fixture has set up the database the window works on.
    std::function<PeriodReportWindow&()> open;
    Rows rows;
    bool realEstate;
};

// googletest finds this overload by the argument's namespace and shows the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const PeriodCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class PeriodReportByHand : public ReportWindowByHand, public ::testing::WithParamInterface<PeriodCase>
{
protected:
    void SetUp() override
    {
        seedReportInstallation(database);
        seedBrookfield(database);
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"S1TaxName", " "}});
        database.insert("Millfile", {{"District", "39"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        // Matches the TaxYear of both Millfile rows inserted above.
        CurrentTaxYear = QStringLiteral("2014");
    }
    // Called by each test itself and not by SetUp. It writes two bills to the master table of the
    // case's kind and gives each one dated change, an address row or an adjustment.
    void seed()
    {
        const PeriodCase& c = GetParam();
        const char* master = c.realEstate ? "LKMaster" : "PCMaster";
        // With the period 07/01 to 07/31, the first date lies well inside and the second misses
        // the start by a single day, so a range that begins one day early would show up.
        const struct { const char* control; const char* billNo; const char* name; const char* date; } changes[] = {
            {"000001", "    1", "INSIDE JULY", "2014-07-10"},
            {"000002", "    2", "OUTSIDE JUNE", "2014-06-30"},
        };
        for (const auto& ch : changes) {
            QVariantMap bill{{"District", "39"}, {"Ward", "0"}, {"Control", ch.control}, {"BillNo", ch.billNo},
                             {"Name", ch.name}, {"Addr1", "1 MAIN ST"}, {"City", "BROOKFIELD"}, {"State", "PA"},
                             {"ZipCode", "16001"}, {"AdjFlag", c.rows == Rows::Adjustments ? "A" : ""}};
            // The bill starts at 20.00; an adjustment case then adds version 1 with 15.00 in the
            // same column.
            QVariantMap amounts{{c.realEstate ? "County" : "CPerCapita", 20.0}};
            if (c.realEstate)
                bill.insert({{"Map", "12-3-45"}, {"Map3", "12"}, {"Map4", "3"}, {"Map5", "45"}});
            // The amounts are laid over the bill's fields so that both go in as one row.
            database.insert(QLatin1String(master), overlaid(bill, amounts));
            if (c.rows == Rows::Addresses) {
                QVariantMap v{{"Control", ch.control}, {"BillNo", ch.billNo}, {"AddrID", 1}, {"ADate", ch.date},
                              {"Name", ch.name}, {"Addr1", "9 ELM ST"}, {"City", "NEWTOWN"}, {"State", "PA"},
                              {"ZipCode", "16002"}, {"Reason", "MOVED"}, {"Reportable", "1"}};
                // Only the real estate tables get the map parts; the per capita rows are inserted
                // without them.
                if (c.realEstate)
                    v.insert({{"Map3", "12"}, {"Map4", "3"}, {"Map5", "45"}});
                database.insert(c.realEstate ? "LKAddress" : "PCAddress", v);
            } else {
                insertVersion(database, c.realEstate ? "LKAdjust" : "PCAdjust", ch.control, ch.billNo, 1, ch.date,
                              "A", {{c.realEstate ? "County" : "CPerCapita", 15.0}}, "CORRECTION", ch.name);
            }
        }
    }

    FixedClock clock{QDate(2014, 8, 4)};
};

TEST_P(PeriodReportByHand, PeriodTypedTabbedAndPrintedWithTheMouse)
{
    seed();
    PeriodReportWindow& w = GetParam().open();
    ASSERT_TRUE(ShownActive(w));
    hands::clickAndType(w.txtStartDate, "07/01/2014");
    if (!w.txtEndDate->hasFocus())  // a full date box moves on by itself in some of them
        hands::tab();
    hands::typeOver(w.txtEndDate, "07/31/2014");
    hands::click(w.cmdPrint);
    // Lets events still queued after the click run before the dialogs and the canvas are looked
    // at.
    QCoreApplication::processEvents();

    EXPECT_EQ(dialogs.texts(), QStringList{"Printing complete."});
    const RecordingCanvas& p = printers.recorder(QStringLiteral("Office Laser"));
    ASSERT_EQ(p.documents().size(), 1);
    EXPECT_TRUE(PrintedAnywhere(p, "INSIDE JULY"));
    EXPECT_FALSE(PrintedAnywhere(p, "OUTSIDE JUNE"));
    // The typed period itself has to appear on the paper, not just act as a filter.
    EXPECT_TRUE(PrintedAnywhere(p, "07/01/2014"));
    EXPECT_TRUE(PrintedAnywhere(p, "07/31/2014"));
}

// The changes' rows with every name, map part, address and reason at its widest, and the special
// taxes' names at theirs, in ordinary and in wide capitals: each prints inside its own space.
TEST_P(PeriodReportByHand, WidestTextsPrintInsideTheirSpaces)
{
    seed();
    // The municipality's special taxes, whose names label the adjustments' lines.
    for (const char* key : {"1", "2", "3"})
        database.insert("Spectax", {{"District", "39"}, {"Ward", "0"}, {"TaxKey", key}});
    RecordingCanvas& p = printers.recorder(QStringLiteral("Office Laser"));
    forEachWidest(database, p, dialogs, [&](const WidestTexts& t) {
        PeriodReportWindow& w = GetParam().open();
        // Turns null by itself if the window is destroyed when it closes after printing, so the
        // clean-up at the end of the round never touches a dead window.
        const QPointer<QWidget> shown = &w;
        ASSERT_TRUE(ShownActive(w));
        hands::clickAndType(w.txtStartDate, "07/01/2014");
        if (!w.txtEndDate->hasFocus())
            hands::tab();
        hands::typeOver(w.txtEndDate, "07/31/2014");
        hands::click(w.cmdPrint);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{"Printing complete."});
        ASSERT_EQ(p.documents().size(), 1);
        // Real estate is checked by the full name, per capita by the last name. Address reports
        // add the street and the city, real estate adjustments the tax names; per capita
        // adjustments have only the last name to check.
        QStringList given{GetParam().realEstate ? t.name : t.lastName};
        if (GetParam().rows == Rows::Addresses)
            given << t.addr1 << t.city;
        else if (GetParam().realEstate)
            given << t.installation.taxName;
        expectPrintedClear(p, given);
        // A window still there is closed, so that the next round starts from a newly opened one.
        if (shown)
            shown->close();
    });
}

INSTANTIATE_TEST_SUITE_P(
    EveryPeriodReport, PeriodReportByHand,
    ::testing::Values(
        PeriodCase{"RealEstateAddresses", [] () -> PeriodReportWindow& { return ShowWindow<frmREPrintAddressReport>(); },
                   Rows::Addresses, true},
        PeriodCase{"PerCapitaAddresses", [] () -> PeriodReportWindow& { return ShowWindow<frmPCPrintAddressReport>(); },
                   Rows::Addresses, false},
        PeriodCase{"RealEstateAdjustments",
                   [] () -> PeriodReportWindow& { return ShowWindow<frmREPrintAdjustmentReport>(); }, Rows::Adjustments,
                   true},
        PeriodCase{"PerCapitaAdjustments",
                   [] () -> PeriodReportWindow& { return ShowWindow<frmPCPrintAdjustmentReport>(); }, Rows::Adjustments,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });
