#include "DemoMainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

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
