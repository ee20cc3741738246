#include "platform/BlockedCloses.h"

#include "platform/KeepAnswering.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Whether Qt drops a close that the window system asks of window now: a modal window above it
// blocks it, as Qt judges (an application-modal window blocks every window that is neither it nor
// one of its own; a window-modal one, the windows it belongs to).
bool blockedByABox(QWindow* window)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (!window || !modal || modal == window || modal->isAncestorOf(window, QWindow::IncludeTransients))
        return false;
    return modal->modality() == Qt::ApplicationModal || window->isAncestorOf(modal, QWindow::IncludeTransients);
}

class BlockedCloses : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit BlockedCloses(QApplication& app)
    {
        setParent(&app);
        app.installEventFilter(this);
        app.installNativeEventFilter(this);
    }
    ~BlockedCloses() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format != 32 || !isDeleteWindow(*client))
            return false;
        QWidget* widget = QWidget::find(WId(client->window));
        if (!widget || !widget->isWindow() || !blockedByABox(widget->windowHandle()))
            return false;
        if (!m_held.contains(widget))
            m_held.append(widget);
        askOnceTheBoxesAreGone();
        // Qt goes on as it does: it drops the close.
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && !watched->isWindowType() && m_held.contains(watched)) {
            // A close reached the window after all (the box went before Qt judged it, or it was
            // held for a run and asked after it): it is not asked again.
            m_held.removeIf([watched](const QPointer<QObject>& w) { return w == watched; });
        } else if (event->type() == QEvent::Hide && !m_held.isEmpty() && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget->isWindow() && widget->isModal())
                askOnceTheBoxesAreGone();
        }
        return false;
    }

private:
    bool isDeleteWindow(const xcb_client_message_event_t& client)
    {
        if (!m_protocols)
            internAtoms();
        return m_protocols && client.type == m_protocols && client.data.data32[0] == m_deleteWindow;
    }

    void internAtoms()
    {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return;
        const auto atom = [connection](const char* name) -> xcb_atom_t {
            const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
            const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
            std::free(reply);
            return a;
        };
        m_deleteWindow = atom("WM_DELETE_WINDOW");
        m_protocols = atom("WM_PROTOCOLS");
    }

    // After the running handlers, if any, once no box is up; a box still up asks again as it hides.
    void askOnceTheBoxesAreGone()
    {
        afterHandlers(this, [this] {
            if (QGuiApplication::modalWindow())
                return;
            const QList<QPointer<QObject>> held = std::exchange(m_held, {});
            for (const QPointer<QObject>& w : held)
                if (w)
                    QMetaObject::invokeMethod(w, "close");
        });
    }

    QList<QPointer<QObject>> m_held;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_deleteWindow = XCB_ATOM_NONE;
};

} // namespace

void askBlockedClosesOnceTheBoxesAreGone(QApplication& app)
{
    new BlockedCloses(app);
}
