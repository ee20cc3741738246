// A close that the window system asks of a window while a handler runs is held: asked again once,
// after the handler, never inside a handler that starts before it is asked (it would act under
// that handler, past its box), and never twice.
#include "platform/Handlers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSpontaneKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the closes that reach it, refusing them while it is told to (as the main window does when
// its question is answered so).
class CountedWindow : public QWidget
{
public:
    int closes = 0;
    int closesInsideHandlers = 0;
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closes;
        if (handlerRunning())
            ++closesInsideHandlers;
        refuse ? e->ignore() : e->accept();
    }
};

// What the window manager's close brings the window.
void askedByTheWindowSystem(QWidget& w)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // Delivered as the window system delivers it (sendEvent would mark it the program's own).
    QCoreApplication::instance()->notify(&w, &close);
}

// The program's events served for a while, as a box's own loop serves them.
void eventsServed()
{
    const QDeadlineTimer moment(50);
    while (!moment.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(HeldCloses, AWindowSystemsCloseDuringAHandlerIsAskedOnceAfterItAndInsideNoOther)
{
    CountedWindow w;
    w.show();
    w.refuse = true;
    RunTrapped([&] {
        askedByTheWindowSystem(w);
        eventsServed();
    });
    EXPECT_EQ(w.closes, 0) << "the close acted inside the handler";
    // Another handler starts before the held close is asked, and serves events while its box is
    // up: the close waits for its end too.
    RunTrapped([&] { eventsServed(); });
    EXPECT_EQ(w.closesInsideHandlers, 0) << "the held close was asked inside another handler";
    eventsServed();
    EXPECT_EQ(w.closes, 1);
    // Refused, as the collector may refuse it: it is not asked again after later handlers.
    RunTrapped([] {});
    eventsServed();
    EXPECT_EQ(w.closes, 1) << "the held close was asked twice";
    EXPECT_TRUE(w.isVisible());
    // The program's own close inside a handler acts as it asks.
    w.refuse = false;
    RunTrapped([&] { w.close(); });
    EXPECT_EQ(w.closes, 2);
    EXPECT_FALSE(w.isVisible());
}
