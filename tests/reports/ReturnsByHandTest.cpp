#include "CollectorHands.h"
#include "LeftForCollectionFixture.h"

#include "platform/WindowRegistry.h"
#include "reports/frmPCPrintReturnsProof.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "reports/frmREPrintLeftForCollectionReportStLt.h"
#include "reports/frmREPrintReturnsProof.h"

#include <QApplication>
#include <QTest>
#include <functional>

// The returns and their proofs as the collector prints them: the window has no box, one click on
// Print. One unpaid bill, one paid: only the unpaid one is returned.
namespace {

struct ReturnCase
{
    const char* name;
    std::function<QPushButton*()> open;  // the shown window's Print button
    bool perCapita;
    bool streetLight;
};

void PrintTo(const ReturnCase& c, std::ostream* os)
{
    *os << c.name;
}

template <class W>
std::function<QPushButton*()> printButton()
{
    return [] { return windows().show<W>().cmdPrint; };
}

bool printedAnywhere(const RecordingCanvas& c, const QString& needle)
{
    return std::any_of(c.texts().begin(), c.texts().end(), [&](const auto& t) { return t.text.contains(needle); });
}

} // namespace

class ReturnByHand : public LeftForCollectionTest, public ::testing::WithParamInterface<ReturnCase>
{
};

TEST_P(ReturnByHand, PrintedWithTheMouse)
{
    const ReturnCase& c = GetParam();
    if (c.streetLight)
        useStreetLightDistrict();
    if (c.perCapita) {
        for (const auto& [bill, flag] : {std::pair{"    1", " "}, {"    2", "F"}})
            database.insert("PCMaster", {{"District", district}, {"Ward", "0"}, {"BillNo", bill},
                                         {"Control", QStringLiteral("P%1").arg(QString(bill).trimmed())},
                                         {"Name", QStringLiteral("OWNER %1").arg(QString(bill).trimmed())},
                                         {"CPerCapita", 10.0}, {"TPerCapita", 10.0}, {"SPerCapita", 10.0},
                                         {"CPayFlag", flag}, {"TPayFlag", flag}, {"SPayFlag", flag}});
    } else {
        insertBill("    1", {{"S3Face", 6.0}, {"PS3Face", 6.6}});
        insertBill("    2", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}, {"S3Face", 6.0},
                             {"PS3Face", 6.6}, {"StLtFlag", "S"}});
    }
    QPushButton* print = c.open();
    QWidget* w = print->window();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    hands::click(print);
    QCoreApplication::processEvents();

    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    const RecordingCanvas& p = printers.recorder(QStringLiteral("Office Laser"));
    ASSERT_EQ(p.documents().size(), 1);
    EXPECT_TRUE(printedAnywhere(p, "OWNER 1"));
    EXPECT_FALSE(printedAnywhere(p, "OWNER 2"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryReturn, ReturnByHand,
    ::testing::Values(ReturnCase{"LeftForCollection", printButton<frmREPrintLeftForCollectionReport>(), false, false},
                      ReturnCase{"StreetLight", printButton<frmREPrintLeftForCollectionReportStLt>(), false, true},
                      ReturnCase{"RealEstateProof", printButton<frmREPrintReturnsProof>(), false, false},
                      ReturnCase{"PerCapitaProof", printButton<frmPCPrintReturnsProof>(), true, false}),
    [](const auto& info) { return std::string(info.param.name); });
