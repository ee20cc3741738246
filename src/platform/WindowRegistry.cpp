#include "platform/WindowRegistry.h"

#include "platform/CaptionsBeneath.h"
#include "platform/OptionSets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <stdexcept>

// Sees a task window's close and tells the registry once the window has accepted it.
class WindowUnloadWatcher : public QObject
{
public:
    WindowUnloadWatcher(WindowRegistry& registry, QWidget* w) : QObject(w), m_registry(registry), m_window(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_window || e->type() != QEvent::Close)
            return false;
        // Deliver the close first: a window that refuses it stays loaded.
        static_cast<QObject*>(m_window)->event(e);
        if (e->isAccepted())
            m_registry.windowClosing(m_window);
        return true;
    }

private:
    WindowRegistry& m_registry;
    QWidget* m_window;
};

// Enter in any box of a task window presses the window's default button. Qt does this only in a
// QDialog; our task windows are plain widgets, so the key that no control took is caught here.
class DefaultButtonWatcher : public QObject
{
public:
    explicit DefaultButtonWatcher(QWidget* w) : QObject(w), m_window(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_window || e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || mods != Qt::NoModifier)
            return false;
        for (QPushButton* button : m_window->findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isEnabled() && button->isVisibleTo(m_window)) {
                button->click();  // the focus stays in the box, as the key leaves it there
                return true;
            }
        }
        return false;
    }

private:
    QWidget* m_window;
};

// The frame of a child window presses the title-bar button it last saw under the pointer, and
// after a click on its title bar it takes the next move for the start of a drag without looking
// for a button there: a pointer that reached the close box in one move (a quick mouse, a remote
// desktop), or a tap with no move at all, pressed the title and the click was lost. Two moves to
// where the press lands, before it: the first ends that drag, the second lets the frame find the button.
class TitleBarPressWatcher : public QObject
{
public:
    explicit TitleBarPressWatcher(QMdiSubWindow* sub) : QObject(sub), m_sub(sub) { sub->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_sub || e->type() != QEvent::MouseButtonPress)
            return false;
        auto* press = static_cast<QMouseEvent*>(e);
        const QWidget* held = m_sub->widget();
        if (press->button() != Qt::LeftButton || (held && held->geometry().contains(press->position().toPoint())))
            return false;
        for (int i = 0; i < 2; ++i) {
            QMouseEvent move(QEvent::MouseMove, press->position(), press->scenePosition(), press->globalPosition(),
                             Qt::NoButton, Qt::NoButton, press->modifiers());
            QCoreApplication::sendEvent(m_sub, &move);
        }
        return false;
    }

private:
    QMdiSubWindow* m_sub;
};

WindowRegistry& windows()
{
    static WindowRegistry registry;
    return registry;
}

void fitSubWindowToWidget(QMdiSubWindow* sub)
{
    QWidget* w = sub ? sub->widget() : nullptr;
    if (!w)
        return;
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    const int titleHeight = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
    const int frameWidth = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    sub->resize(w->width() + 2 * frameWidth, w->height() + titleHeight + frameWidth);
}

void WindowRegistry::setMainWindow(QWidget* mainWindow, QMdiArea* area)
{
    m_main = mainWindow;
    m_area = area;
    m_activated.clear();
    QObject::disconnect(m_activation);
    if (area)
        m_activation = QObject::connect(area, &QMdiArea::subWindowActivated, area, [this](QMdiSubWindow* sub) {
            m_activated.removeIf([sub](const QPointer<QMdiSubWindow>& p) { return p.isNull() || p == sub; });
            if (sub)
                m_activated.append(sub);
        });
}

QMdiSubWindow* WindowRegistry::activeBefore(const QMdiSubWindow* sub) const
{
    for (qsizetype i = m_activated.size() - 1; i >= 0; --i) {
        QMdiSubWindow* candidate = m_activated[i];
        if (candidate && candidate != sub && !candidate->isHidden() && candidate->isEnabled() &&
            isLoaded(candidate->widget()))
            return candidate;
    }
    return nullptr;
}

void WindowRegistry::hideClosing(QWidget* w)
{
    QMdiSubWindow* sub = subWindowOf(w);
    if (!sub) {
        w->hide();
        return;
    }
    // The work area would activate the next window in the order they were made; the collector
    // goes back to the one worked in before.
    QMdiSubWindow* before = m_area && m_area->currentSubWindow() == sub ? activeBefore(sub) : nullptr;
    m_activated.removeIf([sub](const QPointer<QMdiSubWindow>& p) { return p.isNull() || p == sub; });
    sub->hide();
    if (before) {
        m_area->setActiveSubWindow(before);
        before->raise();
        moveFocusInto(before->widget());
    }
}

QWidget* WindowRegistry::findByName(const QString& className) const
{
    for (const QPointer<QWidget>& w : m_loaded)
        if (w && w->objectName() == className)
            return w;
    return nullptr;
}

QWidget* WindowRegistry::showByName(const QString& className)
{
    const auto opener = m_openers.constFind(className);
    if (opener == m_openers.constEnd())
        throw std::logic_error(("no opener named " + className).toStdString());
    return (*opener)();
}

bool WindowRegistry::isLoaded(const QWidget* w) const
{
    for (const QPointer<QWidget>& p : m_loaded)
        if (p == w)
            return true;
    return false;
}

QMdiSubWindow* WindowRegistry::subWindowOf(const QWidget* w) const
{
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

void WindowRegistry::adopt(QWidget* w, const char* className, WindowPlacement placement)
{
    w->setObjectName(QString::fromLatin1(className));
    w->setAttribute(Qt::WA_DeleteOnClose, false);  // the registry deletes it after its unload
    if (placement == WindowPlacement::Child && m_area) {
        QMdiSubWindow* sub = m_area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        new TitleBarPressWatcher(sub);
    } else if (m_main && w->parentWidget() == nullptr) {
        const Qt::WindowType type = w->windowType() == Qt::Widget ? Qt::Window : w->windowType();
        w->setParent(m_main, (w->windowFlags() & ~Qt::WindowType_Mask) | type);
    }
    // Before the load, whose choices of options must already keep to their own sets.
    GroupOptionSets(w);
    LowerCaptions(w);
    w->installEventFilter(new WindowUnloadWatcher(*this, w));
    w->installEventFilter(new DefaultButtonWatcher(w));
    m_loaded.append(w);
    QObject::connect(w, &QObject::destroyed, [this, w] { forget(w); });
}

void WindowRegistry::setUnloadHandler(QWidget* w, std::function<void()> handler)
{
    m_unload.insert(w, std::move(handler));
}

void WindowRegistry::finishLoad(QWidget* w)
{
    GroupOptionSets(w);
    LowerCaptions(w);
    if (QMdiSubWindow* sub = subWindowOf(w))
        fitSubWindowToWidget(sub);
}

void WindowRegistry::forget(QWidget* w)
{
    m_unload.remove(w);
    m_loaded.removeIf([w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
}

void WindowRegistry::discard(QWidget* w)
{
    forget(w);
    if (QMdiSubWindow* sub = subWindowOf(w)) {
        sub->hide();
        sub->deleteLater();
    } else {
        w->hide();
        w->deleteLater();
    }
}

void WindowRegistry::windowClosing(QWidget* w)
{
    if (!isLoaded(w))
        return;
    const std::function<void()> unloadHandler = m_unload.value(w);
    forget(w);  // before the handler runs: the next use loads a fresh window
    if (unloadHandler)
        unloadHandler();
    if (QEventLoop* loop = m_modalLoops.value(w))
        loop->quit();
    hideClosing(w);
    // Deleted later: the handler that closed its own window may still be running.
    if (QMdiSubWindow* sub = subWindowOf(w))
        sub->deleteLater();
    else
        w->deleteLater();
}

void WindowRegistry::moveFocusInto(QWidget* w)
{
    if (QWidget* f = w->focusWidget(); f && f != w)
        return;
    for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
        if (w->isAncestorOf(next) && next->isEnabled() && next->isVisibleTo(w) && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    w->setFocus(Qt::OtherFocusReason);
}

void WindowRegistry::bringForward(QWidget* w, bool giveFocus)
{
    QWidget* hadFocus = QApplication::focusWidget();
    if (QMdiSubWindow* sub = subWindowOf(w)) {
        if (!giveFocus)
            sub->setAttribute(Qt::WA_ShowWithoutActivating);
        sub->show();
        sub->raise();
        if (QMdiArea* area = sub->mdiArea(); area && giveFocus)
            area->setActiveSubWindow(sub);
    } else {
        if (!giveFocus)
            w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->show();
        w->raise();
        if (giveFocus)
            w->activateWindow();
    }
    w->repaint();
    if (giveFocus) {
        moveFocusInto(w);
        return;
    }
    if (hadFocus && QApplication::focusWidget() != hadFocus)
        hadFocus->setFocus();
    // Giving the focus back activates the window that had it, and the work area raises the
    // window it activates: the one just shown must stay in front, or it opens behind that one.
    if (QMdiSubWindow* sub = subWindowOf(w))
        sub->raise();
    else
        w->raise();
}

void WindowRegistry::runModal(QWidget* w)
{
    if (m_modalRunner) {
        m_modalRunner(*w);
        return;
    }
    w->setWindowModality(Qt::ApplicationModal);
    bringForward(w);
    if (!isLoaded(w))
        return;
    QEventLoop loop;
    m_modalLoops.insert(w, &loop);
    loop.exec(QEventLoop::DialogExec);
    m_modalLoops.remove(w);
}

void WindowRegistry::unload(QWidget* w)
{
    if (!isLoaded(w))
        return;
    if (QMdiSubWindow* sub = subWindowOf(w))
        sub->close();
    else
        w->close();
}

QList<QWidget*> WindowRegistry::loadedWindows() const
{
    QList<QWidget*> list;
    for (const QPointer<QWidget>& w : m_loaded)
        if (w)
            list.append(w);
    return list;
}

QString WindowRegistry::activeChildName() const
{
    if (!m_area)
        return {};
    QMdiSubWindow* sub = m_area->currentSubWindow();
    return sub && sub->widget() && isLoaded(sub->widget()) ? sub->widget()->objectName() : QString();
}

void WindowRegistry::closeAllExcept(const QStringList& keep)
{
    for (QWidget* w : loadedWindows())
        if (!keep.contains(w->objectName()))
            unload(w);
}
