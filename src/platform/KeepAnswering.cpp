#include "platform/KeepAnswering.h"

#include "platform/WindowSystemEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

// How often at most the window system is let through: well inside the half second after which a
// window manager or a collector sees a window that does not answer, and rare enough that a run
// keeps its pace.
constexpr qint64 answerEveryMs = 100;

bool answering = false;
int handlersRunning = 0;
// EventsInsideHandler scopes open inside a handler.
int eventsInsideHandler = 0;

bool holdingCloses()
{
    return answering || eventsInsideHandler > 0;
}
// Since the window system was last let through; invalid when a handler starts, so that a run's
// first progress repaint answers at once.
QElapsedTimer sinceAnswered;

// Holds the closes that reach a window while a run lets the window system through (a close the
// program posted before the run), and asks them again once the run is over.
class HeldCloses : public QObject
{
public:
    HeldCloses()
    {
        // A timer, not a posted call: timers wait while the window system is let through, so the
        // close comes after the run whatever calls keepAnswering.
        m_again.setSingleShot(true);
        m_again.setInterval(0);
        QObject::connect(&m_again, &QTimer::timeout, this, [this] { closeHeld(); });
        QCoreApplication::instance()->installEventFilter(this);
    }

    void askAgainAfterTheRun()
    {
        if (!m_held.isEmpty())
            m_again.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!holdingCloses() || event->type() != QEvent::Close)
            return false;
        if (!m_held.contains(watched))
            m_held.append(watched);
        event->ignore();
        if (handlersRunning == 0)
            askAgainAfterTheRun();
        return true;
    }

private:
    void closeHeld()
    {
        const QList<QPointer<QObject>> held = std::exchange(m_held, {});
        for (const QPointer<QObject>& w : held)
            if (w)
                QMetaObject::invokeMethod(w, "close");
    }

    QList<QPointer<QObject>> m_held;
    QTimer m_again;
};

QPointer<HeldCloses> held;

// Made with the first run that lets the window system through.
HeldCloses* heldCloses()
{
    if (!held && QCoreApplication::instance()) {
        held = new HeldCloses;
        held->setParent(QCoreApplication::instance());
    }
    return held;
}

} // namespace

void keepAnswering()
{
    if (!answerIsDue())
        return;
    sinceAnswered.start();
    if (answering || !heldCloses())
        return;
    struct Answering
    {
        Answering() { answering = true; }
        ~Answering() { answering = false; }
    } const scope;
    QCoreApplication::processEvents(windowSystemOnly);
}

bool answerIsDue()
{
    return !sinceAnswered.isValid() || sinceAnswered.elapsed() >= answerEveryMs;
}

bool answeringWindowSystem()
{
    return answering;
}

EventsInsideHandler::EventsInsideHandler()
{
    if (handlersRunning == 0 || !heldCloses())
        return;
    m_marked = true;
    ++eventsInsideHandler;
}

EventsInsideHandler::~EventsInsideHandler()
{
    if (m_marked)
        --eventsInsideHandler;
}

bool handlerRunning()
{
    return handlersRunning > 0;
}

bool handlersRefused()
{
    return holdingCloses();
}

RunningHandler::RunningHandler()
{
    if (handlersRunning++ == 0)
        sinceAnswered.invalidate();
}

RunningHandler::~RunningHandler()
{
    if (--handlersRunning == 0 && held)
        held->askAgainAfterTheRun();
}
