#include "platform/KeepAnswering.h"

#include "platform/WindowSystemEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <utility>

namespace {

// How often at most the window system is let through: well inside the half second after which a
// window manager or a collector sees a window that does not answer, and rare enough that a run
// keeps its pace.
constexpr qint64 answerEveryMs = 100;

bool answering = false;
int handlersRunning = 0;
// The windows that take input now although a handler runs: those of the open
// WindowAnswersInsideHandler scopes.
QList<QPointer<QObject>> answeringWindows;
// Since the window system was last let through; invalid when a handler starts, so that a run's
// first progress repaint answers at once.
QElapsedTimer sinceAnswered;

// What the window system and the collector sent so far, let through with no handler started,
// input dropped and closes held.
void letTheWindowSystemThrough()
{
    struct Answering
    {
        Answering() { answering = true; }
        ~Answering() { answering = false; }
    } const scope;
    QCoreApplication::processEvents(windowSystemAndInput);
}

// A box shown while a handler runs, and the depth of the handler that showed it.
struct Box
{
    QPointer<QObject> window;
    int depth;
};

// Watches the program's events for the running handlers: knows the boxes they showed, holds the
// closes that reach a window while they run, and once they have returned asks those closes again
// and makes the calls that wait for their end.
class HandlersWatch : public QObject
{
public:
    HandlersWatch()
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
        if (!m_held.isEmpty() || !m_calls.isEmpty())
            m_again.start();
    }

    void callAfter(QObject* context, std::function<void()> call)
    {
        m_calls.append({context, std::move(call)});
        if (handlersRunning == 0)
            m_again.start();
    }

    bool isBoxOfTheInnermostHandler(const QObject* window)
    {
        for (const Box& box : std::as_const(m_boxes))
            if (box.window == window)
                return box.depth == handlersRunning;
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && handlersRunning > 0 && watched->property("modal").toBool()) {
            // What came since the run last answered is settled before the box blocks the other
            // windows: a close that the box blocked would be lost.
            if (!answering)
                letTheWindowSystemThrough();
            noteBox(watched);
        }
        // A window object hands the close on to its widget, where it is held and asked again
        // as the program asks its own.
        if (event->type() != QEvent::Close || watched->isWindowType() || !holds(watched, *event))
            return false;
        if (!m_held.contains(watched))
            m_held.append(watched);
        event->ignore();
        if (handlersRunning == 0)
            askAgainAfterTheRun();
        return true;
    }

private:
    // While the window system or a wait lets events through inside a handler, every close; while
    // a handler runs otherwise, one the window system asks (a frame's close button) of any window
    // but a box of the innermost handler, whose own close is its Escape.
    bool holds(QObject* watched, const QEvent& close)
    {
        if (handlersRefused())
            return true;
        return handlersRunning > 0 && close.spontaneous() && !isBoxOfTheInnermostHandler(watched);
    }

    void noteBox(QObject* window)
    {
        m_boxes.removeIf([](const Box& box) { return !box.window || box.depth > handlersRunning; });
        m_boxes.append({window, handlersRunning});
    }

    void closeHeld()
    {
        // Asked inside another handler, a close would act under it and past its box's modality:
        // that handler's end asks again.
        if (handlersRunning > 0)
            return;
        if (answering) {
            m_again.start();
            return;
        }
        m_boxes.clear();
        const QList<QPointer<QObject>> held = std::exchange(m_held, {});
        for (const QPointer<QObject>& w : held)
            if (w)
                QMetaObject::invokeMethod(w, "close");
        const QList<Call> calls = std::exchange(m_calls, {});
        for (const Call& c : calls)
            if (c.context)
                c.call();
    }

    struct Call
    {
        QPointer<QObject> context;
        std::function<void()> call;
    };

    QList<QPointer<QObject>> m_held;
    QList<Box> m_boxes;
    QList<Call> m_calls;
    QTimer m_again;
};

QPointer<HandlersWatch> watch;

// Made with the first handler, or the first run that lets the window system through.
HandlersWatch* handlersWatch()
{
    if (!watch && QCoreApplication::instance()) {
        watch = new HandlersWatch;
        watch->setParent(QCoreApplication::instance());
    }
    return watch;
}

} // namespace

void keepAnswering()
{
    if (!answerIsDue())
        return;
    sinceAnswered.start();
    if (answering || !handlersWatch())
        return;
    letTheWindowSystemThrough();
}

bool answerIsDue()
{
    return !sinceAnswered.isValid() || sinceAnswered.elapsed() >= answerEveryMs;
}

WindowAnswersInsideHandler::WindowAnswersInsideHandler(QObject* window)
{
    if (handlersRunning == 0 || !handlersWatch())
        return;
    m_window = window;
    answeringWindows.append(window);
}

WindowAnswersInsideHandler::~WindowAnswersInsideHandler()
{
    if (m_window)
        answeringWindows.removeOne(m_window);
}

bool handlerRunning()
{
    return handlersRunning > 0;
}

bool handlersRefused()
{
    return answering || !answeringWindows.isEmpty();
}

bool takesInputWhileHandlerRuns(const QObject* window)
{
    if (!window)
        return false;
    for (const QPointer<QObject>& w : std::as_const(answeringWindows))
        if (w == window)
            return true;
    return !handlersRefused() && watch && watch->isBoxOfTheInnermostHandler(window);
}

void afterHandlers(QObject* context, std::function<void()> call)
{
    if (HandlersWatch* h = handlersWatch())
        h->callAfter(context, std::move(call));
}

RunningHandler::RunningHandler()
{
    if (handlersRunning++ == 0) {
        sinceAnswered.invalidate();
        // Made now, so that it sees the boxes this handler shows.
        handlersWatch();
    }
}

RunningHandler::~RunningHandler()
{
    if (--handlersRunning == 0 && watch)
        watch->askAgainAfterTheRun();
}
