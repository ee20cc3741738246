/*
 * Prints five reports of unpaid bills with a click on Print and reads the result back from a
 * recording printer. Each ReturnCase pairs a window with the data it needs: seed() fills the
 * tables for it, then the case's open function shows the window and hands back its button. A test
 * must seed before it opens and clicks, since the report prints what the tables hold. The
 * database, dialogs and printers come from the LeftForCollectionTest fixture.
 */
#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "LeftForCollectionFixture.h"
#include "WidestTexts.h"

#include "platform/WindowRegistry.h"
#include "reports/frmPCPrintLeftForCollectionReport.h"
#include "reports/frmPCPrintReturnsProof.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "reports/frmREPrintLeftForCollectionReportStLt.h"
#include "reports/frmREPrintReturnsProof.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>

// The returns and their proofs as the collector prints them: the window has no box, one click on
// Print. One unpaid bill, one paid: only the unpaid one is returned.
namespace {

struct ReturnCase
{
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<QPushButton*()> open;  // the shown window's Print button
    bool perCapita;
    bool streetLight;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ReturnCase's namespace;
// otherwise a failure shows the parameter as raw bytes.
void PrintTo(const ReturnCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class ReturnByHand : public LeftForCollectionTest, public ::testing::WithParamInterface<ReturnCase>
{
protected:
    void seed();
};

void ReturnByHand::seed()
{
    const ReturnCase& c = GetParam();
    // Comes before the inserts so that no bill is seeded under the district in force earlier.
    if (c.streetLight)
        useStreetLightDistrict();
    if (c.perCapita) {
        // Bill numbers are right-aligned in five places; trimmed, "    1" gives Control P1 and
        // OWNER 1, the name the tests look for.
        for (const auto& [bill, flag] : {std::pair{"    1", " "}, {"    2", "F"}})
            database.insert("PCMaster", {{"District", district}, {"Ward", "0"}, {"BillNo", bill},
                                         {"Control", QStringLiteral("P%1").arg(QString(bill).trimmed())},
                                         {"Name", QStringLiteral("OWNER %1").arg(QString(bill).trimmed())},
                                         {"CPerCapita", 10.0}, {"TPerCapita", 10.0}, {"SPerCapita", 10.0},
                                         {"CPayFlag", flag}, {"TPayFlag", flag}, {"SPayFlag", flag}});
    } else {
        insertBill("    1", {{"S3Face", 6.0}, {"PS3Face", 6.6}});
        // Both bills carry a street light of 6.00. StLtFlag S marks it paid on this one, so the
        // street light return must leave it out too.
        insertBill("    2", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}, {"S3Face", 6.0},
                             {"PS3Face", 6.6}, {"StLtFlag", "S"}});
    }
}

TEST_P(ReturnByHand, PrintedWithTheMouse)
{
    const ReturnCase& c = GetParam();
    seed();
    QPushButton* print = c.open();
    QWidget* w = print->window();
    ASSERT_TRUE(ShownActive(*w));
    hands::click(print);
    QCoreApplication::processEvents();

    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    const RecordingCanvas& p = printers.recorder(QStringLiteral("Office Laser"));
    ASSERT_EQ(p.documents().size(), 1);
    EXPECT_TRUE(PrintedAnywhere(p, "OWNER 1"));
    EXPECT_FALSE(PrintedAnywhere(p, "OWNER 2"));
}

// The unpaid bills' names, map parts and addresses at their widest, in ordinary and in wide
// capitals: each prints inside its own space.
TEST_P(ReturnByHand, WidestTextsPrintInsideTheirSpaces)
{
    const ReturnCase& c = GetParam();
    seed();
    RecordingCanvas& p = printers.recorder(QStringLiteral("Office Laser"));
    forEachWidest(database, p, dialogs, [&](const WidestTexts& t) {
        ClickPrintOf(c.open());
        // The list must hold this round's message alone, so the window is opened and printed once
        // per set of texts.
        EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
        expectPrintedClear(p, {t.name});
    });
}

INSTANTIATE_TEST_SUITE_P(
    EveryReturn, ReturnByHand,
    ::testing::Values(ReturnCase{"LeftForCollection", PrintButtonOf<frmREPrintLeftForCollectionReport>(), false, false},
                      ReturnCase{"StreetLight", PrintButtonOf<frmREPrintLeftForCollectionReportStLt>(), false, true},
                      ReturnCase{"RealEstateProof", PrintButtonOf<frmREPrintReturnsProof>(), false, false},
                      ReturnCase{"PerCapitaProof", PrintButtonOf<frmPCPrintReturnsProof>(), true, false},
                      ReturnCase{"PerCapitaLeftForCollection", PrintButtonOf<frmPCPrintLeftForCollectionReport>(), true,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });
