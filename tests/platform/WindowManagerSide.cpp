/*
 * Plays the window manager's side of the X protocol with Xlib calls on one connection, which the
 * constructor opens and the destructor closes. windowTitled finds the window id that pingAnswered
 * and askToClose take, and both of those send through sendProtocol. Ping answers come back as
 * events on the same connection, because the constructor selected them on the root window. Sending
 * a message or keys only flushes the requests, so a caller that needs them processed calls
 * handled() afterwards.
 */
#include "WindowManagerSide.h"

#include <QThread>

#include <X11/Xlib.h>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>

WindowManagerSide::WindowManagerSide(const QByteArray& display)
    : m_display(display), m_x(XOpenDisplay(display.constData()))
{
    // A server that a loaded machine keeps from answering at once (its backlog of connections
    // full) is asked again for a few seconds before the test fails in words.
    for (int tries = 0; !m_x && tries < 40; ++tries) {
        // Up to 40 more tries, 125 ms apart: about 5 s besides the time the tries themselves take.
        QThread::msleep(125);
        m_x = XOpenDisplay(display.constData());
    }
    if (m_x)
        // The answer to a ping is sent to the root window, for the window manager to hear.
        XSelectInput(m_x, DefaultRootWindow(m_x), StructureNotifyMask | SubstructureNotifyMask);
}

WindowManagerSide::~WindowManagerSide()
{
    if (m_x)
        XCloseDisplay(m_x);
}

std::string WindowManagerSide::failure() const
{
    return m_x ? std::string() : "no connection to the X server of display \"" + m_display.toStdString() + "\"";
}

std::optional<std::pair<Window, QRect>> WindowManagerSide::windowTitled(const QString& title)
{
    if (!m_x)
        return std::nullopt;
    const Atom name = XInternAtom(m_x, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_x, "UTF8_STRING", False);
    // At most 300 rounds with 100 ms pauses, about 30 s; the tree is read afresh each round, since
    // the window may be mapped later.
    for (int waited = 0; waited < 300; ++waited) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::optional<std::pair<Window, QRect>> found;
        if (XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count)) {
            // Only direct children of the root are looked at, bottom of the stack first, so of
            // several matches the lowest wins.
            for (unsigned int i = 0; i < count && !found; ++i) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(m_x, children[i], &a) || a.map_state != IsViewable)
                    continue;
                Atom type = 0;
                int format = 0;
                unsigned long items = 0;
                unsigned long after = 0;
                unsigned char* value = nullptr;
                // The length counts 32-bit units, so up to 4096 bytes of title are read. A window
                // without the property still gives Success, hence the test of value.
                if (XGetWindowProperty(m_x, children[i], name, 0, 1024, False, utf8, &type, &format, &items, &after,
                                       &value) == Success
                    && value) {
                    // Any part of the title matches. The parent is the root, so a.x and a.y are
                    // already screen coordinates.
                    if (QString::fromUtf8(reinterpret_cast<const char*>(value), int(items)).contains(title))
                        found = std::pair{children[i], QRect(a.x, a.y, a.width, a.height)};
                    XFree(value);
                }
            }
            if (children)
                XFree(children);
        }
        if (found)
            return found;
        poll(nullptr, 0, 100);
    }
    return std::nullopt;
}

bool WindowManagerSide::pingAnswered(Window window)
{
    if (!m_x)
        return false;
    // Each ping has its own number, 1001 for the first, so a late answer to an earlier ping is not
    // taken for this one.
    const long stamp = ++m_stamp;
    sendProtocol(window, "_NET_WM_PING", stamp);
    const Atom protocols = XInternAtom(m_x, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(m_x, "_NET_WM_PING", False);
    for (int waited = 0; waited < 300; ++waited) {
        // Xlib's queue is emptied before polling: events already read from the socket would not
        // wake poll. Those that do not match are dropped.
        while (XPending(m_x)) {
            XEvent e;
            XNextEvent(m_x, &e);
            if (e.type == ClientMessage && e.xclient.message_type == protocols
                && Atom(e.xclient.data.l[0]) == ping && e.xclient.data.l[1] == stamp)
                return true;
        }
        pollfd fd{ConnectionNumber(m_x), POLLIN, 0};
        // Any traffic ends the pause early, so 300 rounds last about 30 s at most.
        poll(&fd, 1, 100);
    }
    return false;
}

void WindowManagerSide::askToClose(Window window)
{
    sendProtocol(window, "WM_DELETE_WINDOW", CurrentTime);
}

void WindowManagerSide::handled()
{
    if (!m_x)
        return;
    // False keeps queued events, so a ping's answer is not discarded here.
    XSync(m_x, False);
}

void WindowManagerSide::coverAndUncover(const QRect& area)
{
    if (!m_x)
        return;
    const unsigned long black = BlackPixel(m_x, DefaultScreen(m_x));
    const Window cover = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), area.x(), area.y(), unsigned(area.width()),
                                             unsigned(area.height()), 0, black, black);
    XMapRaised(m_x, cover);
    XSync(m_x, False);
    // Destroying the mapped cover makes the server send Expose events for what it hid.
    XDestroyWindow(m_x, cover);
    XSync(m_x, False);
}

void WindowManagerSide::pressKeys(const QPoint& onScreen, std::initializer_list<unsigned long> keys,
                                  std::initializer_list<unsigned long> held)
{
    if (!m_x)
        return;
    XTestFakeMotionEvent(m_x, -1, onScreen.x(), onScreen.y(), CurrentTime);
    for (const unsigned long key : keys) {
        for (const unsigned long h : held)
            XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, h), True, CurrentTime);
        // A keycode carries no shift level: for a capital letter, Shift must be in held.
        const KeyCode code = XKeysymToKeycode(m_x, key);
        XTestFakeKeyEvent(m_x, code, True, CurrentTime);
        XTestFakeKeyEvent(m_x, code, False, CurrentTime);
        for (const unsigned long h : held)
            XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, h), False, CurrentTime);
    }
    XFlush(m_x);
}

void WindowManagerSide::sendProtocol(Window window, const char* protocol, long stamp)
{
    if (!m_x)
        return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(m_x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(m_x, protocol, False));
    e.xclient.data.l[1] = stamp;
    e.xclient.data.l[2] = long(window);
    // With NoEventMask the event goes to the client that created the window, whatever events it
    // selected.
    XSendEvent(m_x, window, False, NoEventMask, &e);
    XFlush(m_x);
}
