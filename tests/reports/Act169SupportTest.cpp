/*
 * Runs PrintSupportDocuments against fake report windows and checks which documents are printed,
 * in what order, and what happens when one fails. A single shared script links the parts: the fake
 * printers log the kind of document, the fake windows log what they were asked to print, and the
 * script decides whether that print succeeds, fails or throws. The fixture resets the script
 * before each test, so counts and logs do not carry over.
 */
#include "Act169FakeReports.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/ReportWindows.h"
#include "reports/Act169Support.h"

#include <gtest/gtest.h>

using namespace Act169;

// The windows are created inside the print templates, where a test cannot hand them anything, so
// they reach the script through this one static object.
FakeReportScript& fakeReportScript()
{
    static FakeReportScript script;
    return script;
}

bool FakeReportScript::next(const QString& call)
{
    // Counting comes first, so failAt and throwAt number documents from 1. The call is logged
    // before it can throw or fail, with the state of PrintingForAct169 at that moment, so the
    // document that stopped the run is still the last entry.
    ++count;
    calls << call + (PrintingForAct169 ? QStringLiteral(" flag") : QStringLiteral(" no flag"));
    if (count == throwAt)
        throw std::runtime_error("printer on fire");
    return count != failAt;
}

// The result is the script's, which lets a test choose the document that does not print.
bool FakeDistributionReport::cmdPrint_Click()
{
    windows().unload(this);
    return fakeReportScript().next(QStringLiteral("disb ") + txtPrintDisbNum->text());
}

bool FakePeriodReport::cmdPrint_Click()
{
    windows().unload(this);
    return fakeReportScript().next(QStringLiteral("period ") + txtStartDate->text() + QLatin1Char('-') +
                                   txtEndDate->text());
}

namespace {

// Each document named by its kind and body, then printed by a stand-in window.
Act169SupportPrinters fakePrinters()
{
    Act169SupportPrinters p;
    // The order of these names has to follow the TaxKind and Body values used as indexes: RE
    // before PC, then C, T, S for county, municipality and school.
    const char* kinds[] = {"RE", "PC"};
    const char* bodies[] = {"C", "T", "S"};
    for (int k = 0; k < 2; ++k) {
        for (int b = 0; b < BodyCount; ++b) {
            const QString name = QString::fromLatin1(kinds[k]) + QLatin1Char('-') + QLatin1String(bodies[b]);
            // The name is captured by value because the function is called long after this loop
            // has ended. It goes straight into the log without being counted, so failAt = 2 means
            // the second document, not the second log entry.
            p.distribution[k][b] = [name](int n) {
                fakeReportScript().calls << name;
                return PrintReportForDistribution<FakeDistributionReport>(n);
            };
        }
        const QString name = QString::fromLatin1(kinds[k]) + QStringLiteral(" adjustments");
        p.adjustments[k] = [name](const QString& start, const QString& end) {
            fakeReportScript().calls << name;
            return PrintReportForPeriod<FakePeriodReport>(start, end);
        };
    }
    return p;
}

// Every body's lists of the month: each has a zero entry that prints nothing.
Act169Figures month()
{
    Act169Figures f;
    const auto add = [&](TaxKind k, Body b, int number, qint64 cents) {
        // The number doubles as the day in March, so it has to stay within 1 to 31.
        f.Remittances[k][b].append({Currency::fromCents(cents), number, QDate(2014, 3, number)});
    };
    add(RealEstate, CountyBody, 7, 1000);
    add(RealEstate, CountyBody, 8, 0);
    add(RealEstate, CountyBody, 12, -250);
    add(PerCapita, CountyBody, 3, 500);
    add(RealEstate, TwpBody, 4, 100);
    add(PerCapita, TwpBody, 2, 0);
    add(PerCapita, TwpBody, 5, 100);
    add(RealEstate, SchoolBody, 9, 100);
    add(PerCapita, SchoolBody, 1, 100);
    add(PerCapita, SchoolBody, 6, 0);
    return f;
}

ReportPeriod march()
{
    return *MakeReportPeriod(QStringLiteral("March"), QStringLiteral("2014"));
}

class Act169Support : public ::testing::Test
{
protected:
    void SetUp() override { fakeReportScript() = FakeReportScript(); }
    void TearDown() override
    {
        windows().closeAllExcept();
        ResetProgramState();
    }
    QStringList& calls() { return fakeReportScript().calls; }
};

// Distributions come before adjustments, and real estate before per capita. TwpPC alone leaves out
// the real estate distributions, while both adjustment reports print for every type. The zero
// entries 8, 2 and 6 are absent, but the negative 12 is there. With both choices off, nothing
// prints and the result is still true.
TEST_F(Act169Support, DocumentsOfEachTypeInOrder)
{
    const QString adjustments[] = {"RE adjustments", "period 03/01/2014-03/31/2014 flag", "PC adjustments",
                                   "period 03/01/2014-03/31/2014 flag"};
    const struct
    {
        Act169ReportType type;
        QStringList distributions;
    } cases[] = {
        {Act169ReportType::CountyRE, {"RE-C", "disb 7 flag", "RE-C", "disb 12 flag", "PC-C", "disb 3 flag"}},
        {Act169ReportType::TwpRE, {"RE-T", "disb 4 flag", "PC-T", "disb 5 flag"}},
        {Act169ReportType::TwpPC, {"PC-T", "disb 5 flag"}},
        {Act169ReportType::School, {"RE-S", "disb 9 flag", "PC-S", "disb 1 flag"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        for (const bool distributions : {false, true}) {
            for (const bool adjusting : {false, true}) {
                calls().clear();
                Act169SupportChoice choice;
                choice.type = c.type;
                choice.distributionReports = distributions;
                choice.adjustmentReports = adjusting;
                EXPECT_TRUE(PrintSupportDocuments(choice, month(), march(), fakePrinters()));
                QStringList expected;
                if (distributions)
                    expected << c.distributions;
                if (adjusting)
                    expected << QStringList(std::begin(adjustments), std::end(adjustments));
                EXPECT_EQ(calls(), expected) << distributions << adjusting;
                // The log shows the flag set during each print; here it must be down again.
                EXPECT_FALSE(PrintingForAct169);
                EXPECT_TRUE(windows().loadedWindows().isEmpty());
            }
        }
    }
}

TEST_F(Act169Support, MonthWithoutDistributionsPrintsNone)
{
    Act169SupportChoice choice;
    choice.distributionReports = true;
    EXPECT_TRUE(PrintSupportDocuments(choice, Act169Figures(), march(), fakePrinters()));
    EXPECT_TRUE(calls().isEmpty());
}

// The second document fails, so its two log entries are the last: neither the per capita
// distribution nor any adjustment report is started.
TEST_F(Act169Support, StopsAtADocumentThatDidNotPrint)
{
    Act169SupportChoice choice;
    choice.distributionReports = true;
    choice.adjustmentReports = true;
    fakeReportScript().failAt = 2;
    EXPECT_FALSE(PrintSupportDocuments(choice, month(), march(), fakePrinters()));
    EXPECT_EQ(calls(), (QStringList{"RE-C", "disb 7 flag", "RE-C", "disb 12 flag"}));
    EXPECT_FALSE(PrintingForAct169);
}

// The exception has to reach the caller, and the flag must be cleared on that way out too. The per
// capita adjustments are never begun.
TEST_F(Act169Support, FlagClearedWhenAPrintThrows)
{
    Act169SupportChoice choice;
    choice.adjustmentReports = true;
    fakeReportScript().throwAt = 1;
    EXPECT_THROW(PrintSupportDocuments(choice, month(), march(), fakePrinters()), std::runtime_error);
    EXPECT_EQ(calls(), (QStringList{"RE adjustments", "period 03/01/2014-03/31/2014 flag"}));
    EXPECT_FALSE(PrintingForAct169);
}

} // namespace
