// The wait window as the program's waiter for the data file: it says why the program waits, offers
// Stop Waiting, takes the collector's clicks alone while it waits, and gives the window back as
// another piece of work showed it.
#include "DataFileWaits.h"

#include "platform/Handlers.h"
#include "platform/frmMessage.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(DataFileWaitWindow, ShowsTheWaitOffersStopAndGoesWhenItEnds)
{
    DataFileWaiter& waiter = *dataFileWaiter();
    EXPECT_TRUE(waiter.pause());
    frmMessage* w = shownDataFileWait();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmdStopWaiting->text(), "Stop Waiting");
    EXPECT_TRUE(w->isModal());
    EXPECT_TRUE(waiter.pause());
    waiter.done();
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
}

TEST(DataFileWaitWindow, AClickOnStopWaitingEndsTheWait)
{
    DataFileWaiter& waiter = *dataFileWaiter();
    WhenWaitShown stop(0, [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
    int pauses = 0;
    while (waiter.pause() && pauses < 1000)
        ++pauses;
    EXPECT_EQ(stop.acted(), 1);
    EXPECT_LT(pauses, 1000);
    waiter.done();
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
    // The next wait begins anew, not stopped.
    EXPECT_TRUE(waiter.pause());
    waiter.done();
}

// Shown by a search first: the wait takes the window over and gives it back as it was.
TEST(DataFileWaitWindow, GivesAnEarlierWaitItsWindowBack)
{
    DataFileWaiter& waiter = *dataFileWaiter();
    {
        WaitMessage searching(WaitText::SavingData);
        EXPECT_TRUE(waiter.pause());
        ASSERT_NE(shownDataFileWait(), nullptr);
        waiter.done();
        frmMessage* w = windows().find<frmMessage>();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->lblMessage->text(), WaitText::SavingData);
        EXPECT_FALSE(w->cmdStopWaiting->isVisible());
        EXPECT_FALSE(w->isModal());
    }
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
}

// A wait inside an action: only Stop Waiting acts. Another window's button clicked meanwhile (from
// a timer: the wait window takes the collector's own clicks alone) and a handler posted before
// start nothing, inside the wait or after it; outside any action a click acts as ever.
TEST(DataFileWaitWindow, InsideAnActionNoOtherHandlerStartsWhileItWaits)
{
    DataFileWaiter& waiter = *dataFileWaiter();
    QWidget other;
    auto* button = new QPushButton(QStringLiteral("Other"), &other);
    int clicked = 0, posted = 0;
    QObject::connect(button, &QPushButton::clicked, button, Trapped([&] { ++clicked; }));
    other.show();
    int pauses = 0;
    bool stopped = false;
    const bool ran = RunTrapped([&] {
        QMetaObject::invokeMethod(&other, Trapped([&] { ++posted; }), Qt::QueuedConnection);
        QTimer::singleShot(0, button, [button] { button->click(); });
        WhenWaitShown stop(300, [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
        while (waiter.pause() && pauses < 1000)
            ++pauses;
        stopped = stop.acted() == 1;
        waiter.done();
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(stopped);
    EXPECT_LT(pauses, 1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(posted, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked, 1);
}
