#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <utility>
#include <initializer_list>
#include <string>

// Xlib's own names stay out of the tests that use it (they take None, Bool, Status for macros).
struct _XDisplay;
using Window = unsigned long;

// A connection of its own to the test's server, as a window manager holds one: it pings a
// window and hears the answer, asks it to close, uncovers it, and presses keys as the collector
// does, through the server's test extension. Without a connection (the server gone or not
// answering) it does nothing and hears nothing: a test asserts connected() first, with failure().
class WindowManagerSide
{
public:
    explicit WindowManagerSide(const QByteArray& display);
    ~WindowManagerSide();
    WindowManagerSide(const WindowManagerSide&) = delete;
    WindowManagerSide& operator=(const WindowManagerSide&) = delete;
    bool connected() const { return m_x != nullptr; }
    // Why there is no connection, naming the display.
    std::string failure() const;

    // A top-level window on the screen whose title holds title, and its place; none when
    // none is there within 30 s.
    std::optional<std::pair<Window, QRect>> windowTitled(const QString& title);

    // Pings window and waits for its answer; false when none came within a long bound (the
    // program answered nothing).
    bool pingAnswered(Window window);
    void askToClose(Window window);
    // Returns once the server has handled all sent so far, and sent on the events it makes.
    void handled();
    // A black window put over area and taken away again, as a closed window leaves the screen:
    // what lay under it is to be painted again by its own program.
    void coverAndUncover(const QRect& area);
    // The pointer moved to onScreen, then each key pressed and let go (keysyms), with the keys
    // of held (keysyms too) held down around each.
    void pressKeys(const QPoint& onScreen, std::initializer_list<unsigned long> keys,
                   std::initializer_list<unsigned long> held = {});

private:
    void sendProtocol(Window window, const char* protocol, long stamp);

    QByteArray m_display;
    _XDisplay* m_x;
    long m_stamp = 1000;
};
