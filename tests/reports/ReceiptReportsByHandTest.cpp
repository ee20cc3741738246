#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "ReceiptReportFixture.h"
#include "WidestTexts.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "reports/frmPCPrintReceiptReport.h"
#include "reports/frmREPrintReceiptReport.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>

// Print Receipts For Deposit of both kinds as the collector runs it: "Receipt #" chosen with the
// mouse, the range typed (a full box moves on to the next by itself), a click on Print.
namespace {

struct ReceiptReportCase
{
    const char* name;
    std::function<ReceiptReportWindow&()> open;
    const char* receipts;
    const char* amountColumn;
    const char* title;
};

void PrintTo(const ReceiptReportCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class ReceiptReportByHand : public ReceiptReportTest, public ::testing::WithParamInterface<ReceiptReportCase>
{
};

TEST_P(ReceiptReportByHand, ReceiptNumberRangeTypedAndPrintedWithTheMouse)
{
    const ReceiptReportCase& c = GetParam();
    const QString table = QLatin1String(c.receipts);
    const QString amount = QLatin1String(c.amountColumn);
    insertReceipt("201407010001", "  300", 0, {{amount, 100.0}}, {}, table);
    insertReceipt("201407020002", "  100", 0, {{amount, 50.0}}, {}, table);
    insertReceipt("201407030003", "  200", 0, {{amount, 60.0}}, {}, table);
    ReceiptReportOrder = QStringLiteral("RECN");
    ReceiptReportWindow& w = c.open();
    ASSERT_TRUE(ShownActive(w));

    hands::click(w.optRecNum);
    ASSERT_TRUE(w.optRecNum->isChecked());
    hands::clickAndType(w.txtStartRecNum, "201407010001");
    hands::type(w.txtEndRecNum, "201407020002");
    hands::click(w.cmdPrint);
    QCoreApplication::processEvents();

    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    const RecordingCanvas& p = letterPrinter();
    ASSERT_EQ(p.documents().size(), 1);
    EXPECT_TRUE(PrintedAnywhere(p, QLatin1String(c.title)));
    EXPECT_TRUE(PrintedAnywhere(p, "201407010001"));
    EXPECT_TRUE(PrintedAnywhere(p, "201407020002"));
    EXPECT_FALSE(PrintedAnywhere(p, "201407030003"));
    // The receipts' total: 100.00 and 50.00.
    EXPECT_TRUE(PrintedAnywhere(p, "150.00"));
    EXPECT_FALSE(PrintedAnywhere(p, "210.00"));
}

// The receipts' and the void's names, map parts and payors at their widest, in ordinary and in wide
// capitals: each prints inside its own space.
TEST_P(ReceiptReportByHand, WidestTextsPrintInsideTheirSpaces)
{
    const ReceiptReportCase& c = GetParam();
    const QString table = QLatin1String(c.receipts);
    insertReceipt("201407010001", "  300", 0, {{QLatin1String(c.amountColumn), 100.0}}, {}, table);
    insertReceipt("201407020002", "  100", 0, {{QLatin1String(c.amountColumn), 50.0}}, {}, table);
    // The second voided: its void stands beneath it, a little right of the receipts.
    insertVoid("201407020002", "  100", {{QLatin1String(c.amountColumn), -50.0}}, QDate(2014, 7, 10), QDate(2014, 7, 10),
               table.left(2) + QStringLiteral("VoidReceipt"));
    ReceiptReportOrder = QStringLiteral("RECN");
    forEachWidest(database, letterPrinter(), dialogs, [&](const WidestTexts& t) {
        ReceiptReportWindow& w = c.open();
        const QPointer<QWidget> shown = &w;
        ASSERT_TRUE(ShownActive(w));
        hands::click(w.optRecNum);
        hands::clickAndType(w.txtStartRecNum, "201407010001");
        hands::type(w.txtEndRecNum, "201407020002");
        hands::click(w.cmdPrint);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
        // The discounts' and penalties' "Applied" stands on the heading's rule on every page.
        expectPrintedClear(letterPrinter(), {t.name}, {"Applied"});
        if (shown)
            shown->close();
    });
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, ReceiptReportByHand,
    ::testing::Values(
        ReceiptReportCase{"RealEstate", [] () -> ReceiptReportWindow& { return ShowWindow<frmREPrintReceiptReport>(); },
                          "LKReceipt", "County", "Levykeep Real Estate Receipt Report"},
        ReceiptReportCase{"PerCapita", [] () -> ReceiptReportWindow& { return ShowWindow<frmPCPrintReceiptReport>(); },
                          "PCReceipt", "TPerCapita", "Levykeep Per Capita Receipt Report"}),
    [](const auto& info) { return std::string(info.param.name); });
