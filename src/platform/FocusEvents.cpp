#include "platform/FocusEvents.h"

#include "platform/Handlers.h"
#include "platform/WindowRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace {

// The task window a control belongs to: its child window inside the main window, or its own
// top-level window.
QWidget* taskWindowOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(p))
            return p;
        if (p->isWindow())
            return p;
    }
    return nullptr;
}

// Found among a control's children by type: the class carries its own meta-object, or findChild
// would take any child object (a typing limit, a focus watcher, a box's own line control) for it.
class MouseDownWatcher : public QObject
{
    Q_OBJECT
public:
    // target takes the focus; presses arrive at pressReceiver (a grid's viewport, else the target).
    MouseDownWatcher(QWidget* target, QWidget* pressReceiver, std::function<void()> handler)
        : QObject(target), m_receiver(pressReceiver), m_handler(std::move(handler))
    {
        pressReceiver->installEventFilter(this);
    }

    // Runs the handler ahead of the press that Qt delivers after the focus change.
    void runAhead()
    {
        m_ranAhead = true;
        RunTrappedIn(taskWindowOf(m_receiver), m_handler);
    }

    static MouseDownWatcher* of(QWidget* w)
    {
        return w ? w->findChild<MouseDownWatcher*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_receiver && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
            if (m_ranAhead)
                m_ranAhead = false;
            else
                RunTrappedIn(taskWindowOf(m_receiver), m_handler);
        }
        return false;
    }

private:
    QWidget* m_receiver;
    std::function<void()> m_handler;
    bool m_ranAhead = false;
};

class FocusWatcher : public QObject
{
public:
    FocusWatcher(QWidget* control, QEvent::Type type, std::function<void()> handler)
        : QObject(control), m_control(control), m_type(type), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_control || e->type() != m_type)
            return false;
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (m_type == QEvent::FocusOut) {
            // Qt has already moved the focus: the new focus widget is known here.
            // Closing or hiding the window, or leaving it for another, is no lost focus of the box.
            QWidget* next = QApplication::focusWidget();
            if (!next || !m_control->isVisible() || taskWindowOf(next) != taskWindowOf(m_control))
                return false;
            if (reason == Qt::MouseFocusReason) {
                if (MouseDownWatcher* mouseDown = MouseDownWatcher::of(next))
                    mouseDown->runAhead();
            }
        }
        RunTrappedIn(taskWindowOf(m_control), m_handler);
        return false;
    }

private:
    QWidget* m_control;
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

class ActivationWatcher : public QObject
{
public:
    ActivationWatcher(QWidget* window, bool activated, std::function<void()> handler)
        : QObject(window), m_window(window), m_activated(activated), m_handler(std::move(handler))
    {
        window->installEventFilter(this);
        watchSubWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A child window's frame is made when the registry adopts it.
        if (watched == m_window && e->type() == QEvent::ParentChange)
            watchSubWindow();
        // A window of its own is activated by the window system.
        const QEvent::Type wanted = m_activated ? QEvent::WindowActivate : QEvent::WindowDeactivate;
        if (watched == m_window && e->type() == wanted && m_window->isWindow())
            RunTrappedIn(m_window, m_handler);
        return false;
    }

private:
    // A child window is activated by the main window's work area, which marks its frame active.
    void watchSubWindow()
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
        if (!sub || sub == m_sub)
            return;
        m_sub = sub;
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
            const bool was = before.testFlag(Qt::WindowActive);
            const bool is = now.testFlag(Qt::WindowActive);
            if (was != is && is == m_activated)
                RunTrappedIn(m_window, m_handler);
        });
    }

    QWidget* m_window;
    QPointer<QMdiSubWindow> m_sub;
    bool m_activated;
    std::function<void()> m_handler;
};

// The work area names its active child window; a null child (the main window losing the focus to
// a message box or the wait window) is not a change of task window, so the same child coming back
// does not count as a new activation.
class TaskActivationWatcher : public QObject
{
public:
    TaskActivationWatcher(QWidget* window, QMdiArea* area, std::function<void()> handler)
        : QObject(window), m_window(window), m_handler(std::move(handler))
    {
        if (area) {
            connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
                if (!sub)
                    return;
                const bool mine = sub == m_window->parentWidget();
                if (mine && !m_active) {
                    m_active = true;
                    RunTrappedIn(m_window, m_handler);
                } else if (!mine) {
                    m_active = false;
                }
            });
        } else {
            window->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_window && e->type() == QEvent::WindowActivate)
            RunTrappedIn(m_window, m_handler);
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_handler;
    bool m_active = false;
};

} // namespace

void onLostFocus(QWidget* control, std::function<void()> handler)
{
    new FocusWatcher(control, QEvent::FocusOut, std::move(handler));
}

void onGotFocus(QWidget* control, std::function<void()> handler)
{
    new FocusWatcher(control, QEvent::FocusIn, std::move(handler));
}

void onMouseDown(QAbstractButton* button, std::function<void()> handler)
{
    new MouseDownWatcher(button, button, std::move(handler));
}

void onMouseDown(QAbstractItemView* grid, std::function<void()> handler)
{
    new MouseDownWatcher(grid, grid->viewport(), std::move(handler));
}

void onWindowActivated(QWidget* window, std::function<void()> handler)
{
    new ActivationWatcher(window, true, std::move(handler));
}

void onWindowDeactivated(QWidget* window, std::function<void()> handler)
{
    new ActivationWatcher(window, false, std::move(handler));
}

void onTaskWindowActivated(QWidget* window, std::function<void()> handler)
{
    new TaskActivationWatcher(window, windows().mdiArea(), std::move(handler));
}

#include "FocusEvents.moc"
