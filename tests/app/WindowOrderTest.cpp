#include "DemoMainWindow.h"

#include "platform/Version.h"
#include "receipts/frmREReprintReceipt.h"
#include "reports/frmREPrintReceiptReport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace {

// The collector's order: a window left open, a report opened and closed with its Exit, then
// other windows opened after the close.
class WindowOrder : public DemoMainWindow
{
protected:
    QWidget* open(const char* entry, const char* window)
    {
        main->menuEntry(QString::fromLatin1(entry))->trigger();
        settle();
        return windows().findByName(QString::fromLatin1(window));
    }
    // What the event loop does between two things the collector does.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void exitWith(QWidget* w)
    {
        QAbstractButton* exit = nullptr;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == QLatin1String("E&xit") || b->text() == QLatin1String("Exit") || b->text() == QLatin1String("&Exit"))
                exit = b;
        ASSERT_NE(exit, nullptr);
        QTest::mouseClick(exit, Qt::LeftButton);
        settle();
        ASSERT_FALSE(windows().isLoaded(w));
    }
    // The window drawn over every other window of the work area.
    QWidget* topWindow() const
    {
        const QList<QMdiSubWindow*> stack = main->mdiArea->subWindowList(QMdiArea::StackingOrder);
        for (qsizetype i = stack.size() - 1; i >= 0; --i)
            if (stack[i]->isVisible())
                return stack[i]->widget();
        return nullptr;
    }
    static bool hasFocus(QWidget* w) { return w && w->isAncestorOf(QApplication::focusWidget()); }
    // The middle of one part of a child window's title bar, where the style places it.
    static QPoint titleBarPart(QMdiSubWindow* sub, QStyle::SubControl part)
    {
        QStyleOptionTitleBar option;
        option.initFrom(sub);
        option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
        option.titleBarFlags = sub->windowFlags();
        option.titleBarState = sub->windowState();
        option.subControls = QStyle::SC_All;
        const QRect r = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, part, sub);
        EXPECT_TRUE(r.isValid());
        return r.center();
    }
};

} // namespace

TEST_F(WindowOrder, AWindowOpenedAfterAnotherClosedComesToTheFront)
{
    const struct { const char* entry; const char* window; } leftOpen[] = {
        {"mnuREQueryReceipts", "frmREQueryReceipts"},     {"mnuPCQueryReceipts", "frmPCQueryReceipts"},
        {"mnuREQueryLK", "frmREQueryLK"},                 {"mnuPCQueryLK", "frmPCQueryLK"},
        {"mnuREQueryIndividual", "frmREQueryIndividual"}, {"mnuPCQueryIndividual", "frmPCQueryIndividual"},
    };
    for (const auto& l : leftOpen) {
        SCOPED_TRACE(l.window);
        QWidget* query = open(l.entry, l.window);
        ASSERT_NE(query, nullptr);
        ASSERT_TRUE(hasFocus(query));
        QWidget* left = open("mnuREReportsPrintLeftForCollectionReport", "frmREPrintLeftForCollectionReport");
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(topWindow(), left);
        exitWith(left);

        // Shown without the focus: in front, the query window keeps the focus.
        QWidget* ineligible = open("mnuREReportsPrintIneligibleAct1", "frmREPrintIneligibleAct1");
        ASSERT_NE(ineligible, nullptr);
        EXPECT_EQ(topWindow(), ineligible);
        EXPECT_TRUE(hasFocus(query));

        // Shown with the focus: in front and active.
        QWidget* zero = open("mnuREReportsPrintAct1ZeroAmounts", "frmREPrintAct1ZeroAmounts");
        ASSERT_NE(zero, nullptr);
        EXPECT_EQ(topWindow(), zero);
        EXPECT_EQ(windows().activeChildName(), "frmREPrintAct1ZeroAmounts");
        EXPECT_TRUE(hasFocus(zero));
        exitWith(zero);

        QWidget* address = open("mnuREReportsPrintAddressChanges", "frmREPrintAddressReport");
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(topWindow(), address);
        EXPECT_EQ(windows().activeChildName(), "frmREPrintAddressReport");
        EXPECT_TRUE(hasFocus(address));

        windows().closeAllExcept();
        settle();
    }
}

namespace {

// Three windows open, the collector back in the middle one, a fourth opened and closed: the
// middle one comes forward again, whichever way the fourth was closed.
class CloseBringsBackLastActive : public WindowOrder
{
protected:
    void SetUp() override
    {
        WindowOrder::SetUp();
        query = open("mnuREQueryLK", "frmREQueryLK");
        reprint = static_cast<frmREReprintReceipt*>(open("mnuREPaymentsReprintReceipt", "frmREReprintReceipt"));
        voidReceipt = open("mnuREPaymentsVoidReceipt", "frmREVoidReceipt");
        ASSERT_TRUE(query && reprint && voidReceipt);
        QTest::mouseClick(reprint->txtRecnum, Qt::LeftButton);
        settle();
        ASSERT_EQ(windows().activeChildName(), "frmREReprintReceipt");
    }
    frmREPrintReceiptReport* openReport()
    {
        return static_cast<frmREPrintReceiptReport*>(
            open("mnuREReportsPrintReceiptsRecnum", "frmREPrintReceiptReport"));
    }
    void expectReprintInFront()
    {
        EXPECT_EQ(windows().activeChildName().toStdString(), "frmREReprintReceipt");
        EXPECT_EQ(topWindow(), reprint);
        EXPECT_TRUE(hasFocus(reprint));
    }

    QWidget* query = nullptr;
    frmREReprintReceipt* reprint = nullptr;
    QWidget* voidReceipt = nullptr;
};

} // namespace

TEST_F(CloseBringsBackLastActive, ByExit)
{
    frmREPrintReceiptReport* report = openReport();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(windows().activeChildName(), "frmREPrintReceiptReport");
    exitWith(report);
    expectReprintInFront();
}

TEST_F(CloseBringsBackLastActive, ByTheRunThatClosesIt)
{
    frmREPrintReceiptReport* report = openReport();
    ASSERT_NE(report, nullptr);
    QTest::mouseClick(report->optDateEntered, Qt::LeftButton);
    // The demo's year, whichever year the edition is.
    QTest::keyClicks(report->txtStartDateEntered, QStringLiteral("01/01/%1").arg(Edition::TaxYear));
    QTest::keyClicks(report->txtEndDateEntered, QStringLiteral("12/31/%1").arg(Edition::TaxYear));
    QTest::mouseClick(report->cmdPrint, Qt::LeftButton);
    settle();
    ASSERT_FALSE(windows().isLoaded(report));
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().text, "Printing Complete.");
    expectReprintInFront();
}

TEST_F(CloseBringsBackLastActive, ByTheTitleBar)
{
    frmREPrintReceiptReport* report = openReport();
    ASSERT_NE(report, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(report->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QPoint closeBox = titleBarPart(sub, QStyle::SC_TitleBarCloseButton);
    // The title bar presses the button the pointer is over.
    QTest::mouseMove(sub, closeBox);
    QTest::mouseClick(sub, Qt::LeftButton, {}, closeBox);
    settle();
    ASSERT_FALSE(windows().isLoaded(report));
    expectReprintInFront();
}

// A window brought forward by its title bar, then closed by its close box: the pointer reaches
// the box in one move (a quick mouse, a remote desktop) or the press comes with no move at all (a
// touch screen), and the first click closes it.
TEST_F(WindowOrder, TheCloseBoxClosesOnTheFirstClickAfterTheTitleBar)
{
    const struct { const char* name; QString kind; bool move; } cases[] = {
        {"real estate, one move", QStringLiteral("RE"), true},
        {"per capita, one move", QStringLiteral("PC"), true},
        {"real estate, a tap", QStringLiteral("RE"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind's menu entry and the window it opens.
        const auto openKinds = [&](const char* entry, const char* window) {
            return open(QString::fromLatin1(entry).arg(c.kind).toLatin1().constData(),
                        QString::fromLatin1(window).arg(c.kind).toLatin1().constData());
        };
        openKinds("mnu%1PaymentsAdjustTaxBill", "frm%1AdjustTaxBill");
        QWidget* reprint = openKinds("mnu%1PaymentsReprintReceipt", "frm%1ReprintReceipt");
        QWidget* query = openKinds("mnu%1QueryReceipts", "frm%1QueryReceipts");
        ASSERT_TRUE(reprint && query);
        ASSERT_EQ(windows().activeChildName().toStdString(), query->objectName().toStdString());
        auto* sub = qobject_cast<QMdiSubWindow*>(reprint->parentWidget());
        ASSERT_NE(sub, nullptr);

        const QPoint title = titleBarPart(sub, QStyle::SC_TitleBarLabel);
        QTest::mousePress(sub, Qt::LeftButton, {}, title);
        QTest::mouseRelease(sub, Qt::LeftButton, {}, title);
        settle();
        ASSERT_EQ(windows().activeChildName().toStdString(), reprint->objectName().toStdString());
        const QPoint closeBox = titleBarPart(sub, QStyle::SC_TitleBarCloseButton);
        if (c.move)
            QTest::mouseMove(sub, closeBox);
        QTest::mouseClick(sub, Qt::LeftButton, {}, closeBox);
        settle();

        EXPECT_FALSE(windows().isLoaded(reprint));
        EXPECT_EQ(windows().activeChildName().toStdString(), query->objectName().toStdString());
        EXPECT_EQ(topWindow(), query);
        EXPECT_TRUE(hasFocus(query));
        windows().closeAllExcept();
        settle();
    }
}
