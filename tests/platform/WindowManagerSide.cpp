#include "WindowManagerSide.h"

#include <X11/Xlib.h>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>

WindowManagerSide::WindowManagerSide(const QByteArray& display) : m_x(XOpenDisplay(display.constData()))
{
    if (m_x)
        // The answer to a ping is sent to the root window, for the window manager to hear.
        XSelectInput(m_x, DefaultRootWindow(m_x), StructureNotifyMask | SubstructureNotifyMask);
}

WindowManagerSide::~WindowManagerSide()
{
    if (m_x)
        XCloseDisplay(m_x);
}

bool WindowManagerSide::pingAnswered(Window window)
{
    const long stamp = ++m_stamp;
    sendProtocol(window, "_NET_WM_PING", stamp);
    const Atom protocols = XInternAtom(m_x, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(m_x, "_NET_WM_PING", False);
    for (int waited = 0; waited < 300; ++waited) {
        while (XPending(m_x)) {
            XEvent e;
            XNextEvent(m_x, &e);
            if (e.type == ClientMessage && e.xclient.message_type == protocols
                && Atom(e.xclient.data.l[0]) == ping && e.xclient.data.l[1] == stamp)
                return true;
        }
        pollfd fd{ConnectionNumber(m_x), POLLIN, 0};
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
    XSync(m_x, False);
}

void WindowManagerSide::coverAndUncover(const QRect& area)
{
    const unsigned long black = BlackPixel(m_x, DefaultScreen(m_x));
    const Window cover = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), area.x(), area.y(), unsigned(area.width()),
                                             unsigned(area.height()), 0, black, black);
    XMapRaised(m_x, cover);
    XSync(m_x, False);
    XDestroyWindow(m_x, cover);
    XSync(m_x, False);
}

void WindowManagerSide::pressKeys(const QPoint& onScreen, std::initializer_list<unsigned long> keys,
                                  std::initializer_list<unsigned long> held)
{
    XTestFakeMotionEvent(m_x, -1, onScreen.x(), onScreen.y(), CurrentTime);
    for (const unsigned long key : keys) {
        for (const unsigned long h : held)
            XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, h), True, CurrentTime);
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
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(m_x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(m_x, protocol, False));
    e.xclient.data.l[1] = stamp;
    e.xclient.data.l[2] = long(window);
    XSendEvent(m_x, window, False, NoEventMask, &e);
    XFlush(m_x);
}
