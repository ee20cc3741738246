// A long run on a real X server: while it holds the program's one thread and calls keepAnswering
// from its progress, the window system is answered (a window manager's ping, an expose of the
// window) and nothing else acts: a key pressed and a close asked reach the window only after the
// run, and no other handler starts inside it. A backup's copy and check answer from inside.

#include "ScreenReadBack.h"

#include <QFile>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>

#include <optional>

namespace {

// A connection of its own to the test's server, as a window manager holds one: it pings a
// window and hears the answer, asks it to close, uncovers it, and presses a key on it.
class WindowManagerSide
{
public:
    explicit WindowManagerSide(const QByteArray& display) : m_x(XOpenDisplay(display.constData()))
    {
        if (m_x)
            // The answer to a ping is sent to the root window, for the window manager to hear.
            XSelectInput(m_x, DefaultRootWindow(m_x), StructureNotifyMask | SubstructureNotifyMask);
    }
    ~WindowManagerSide()
    {
        if (m_x)
            XCloseDisplay(m_x);
    }
    bool connected() const { return m_x != nullptr; }

    // Pings window and waits for its answer; false when none came within a long bound (the
    // program answered nothing).
    bool pingAnswered(Window window)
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

    void askToClose(Window window) { sendProtocol(window, "WM_DELETE_WINDOW", CurrentTime); }

    // A black window put over area and taken away again, as a closed window leaves the screen:
    // what lay under it is to be painted again by its own program.
    void coverAndUncover(const QRect& area)
    {
        const unsigned long black = BlackPixel(m_x, DefaultScreen(m_x));
        const Window cover = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), area.x(), area.y(),
                                                 unsigned(area.width()), unsigned(area.height()), 0, black, black);
        XMapRaised(m_x, cover);
        XSync(m_x, False);
        XDestroyWindow(m_x, cover);
        XSync(m_x, False);
    }

    void pressKey(const QPoint& onScreen)
    {
        XTestFakeMotionEvent(m_x, -1, onScreen.x(), onScreen.y(), CurrentTime);
        const KeyCode a = XKeysymToKeycode(m_x, XK_a);
        XTestFakeKeyEvent(m_x, a, True, CurrentTime);
        XTestFakeKeyEvent(m_x, a, False, CurrentTime);
        XFlush(m_x);
    }

private:
    void sendProtocol(Window window, const char* protocol, long stamp)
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

    Display* m_x;
    long m_stamp = 1000;
};

} // namespace

class AnsweringOnScreen : public OnScreenTest
{
protected:
    // The child's lines until one that begins with first; every line read is kept in order.
    std::optional<QStringList> lineStartingWith(const QString& first)
    {
        while (const std::optional<QStringList> words = nextWords(child)) {
            said << words->join(QLatin1Char(' '));
            if (words->value(0) == first)
                return words;
        }
        return std::nullopt;
    }
    void endRun(int number)
    {
        QFile end(pictures.filePath(QStringLiteral("end%1").arg(number)));
        ASSERT_TRUE(end.open(QIODevice::WriteOnly));
    }
    // The window as shown, from the child's first line.
    std::optional<std::pair<Window, QRect>> shownWindow()
    {
        const std::optional<QStringList> shown = lineStartingWith(QStringLiteral("window"));
        if (!shown)
            return std::nullopt;
        return std::pair{Window(shown->value(1).toULong()), QRect(shown->value(2).toInt(), shown->value(3).toInt(),
                                                                  shown->value(4).toInt(), shown->value(5).toInt())};
    }
    // Whether the window, covered and uncovered, is painted again before the run ends: each ping
    // answered is one more pass through the program's window-system events.
    bool paintedAgain(WindowManagerSide& wm, Window window, const QRect& area)
    {
        for (int pass = 0; pass < 20; ++pass) {
            const QImage onScreen = screenArea(server.display(), area);
            if (onScreen.pixelColor(0, 0) == QColor(0, 128, 255)
                && onScreen.pixelColor(area.width() - 1, area.height() - 1) == QColor(0, 128, 255))
                return true;
            if (!wm.pingAnswered(window))
                return false;
        }
        return false;
    }
    QStringList said;
};

TEST_F(AnsweringOnScreen, TheWindowSystemIsAnsweredThroughTheRunAndTheCollectorsInputWaitsForItsEnd)
{
    startChild(QStringLiteral(LK_ANSWERING_CHILD), {pictures.path()});
    WindowManagerSide wm(server.display());
    ASSERT_TRUE(wm.connected());
    const auto shown = shownWindow();
    ASSERT_TRUE(shown && shown->second.isValid()) << said.join(QLatin1Char('\n')).toStdString();
    const auto [window, area] = *shown;

    // Run 1: a key pressed and the window covered and uncovered, all inside the run.
    ASSERT_TRUE(lineStartingWith(QStringLiteral("running")));
    wm.pressKey(area.center());
    wm.coverAndUncover(area);
    EXPECT_TRUE(wm.pingAnswered(window)) << "no answer to the ping during the run";
    EXPECT_TRUE(paintedAgain(wm, window, area)) << "the uncovered window was not painted again during the run";
    endRun(1);
    const std::optional<QStringList> ran1 = lineStartingWith(QStringLiteral("ran"));
    ASSERT_TRUE(ran1);
    EXPECT_EQ(ran1->value(3), QStringLiteral("0")) << "the key reached the window during the run";
    EXPECT_EQ(ran1->value(7), QStringLiteral("0")) << "another handler started inside the run";

    // The key comes once the run has ended, and starts run 2: a close asked of the window.
    ASSERT_TRUE(lineStartingWith(QStringLiteral("running"))) << said.join(QLatin1Char('\n')).toStdString();
    wm.askToClose(window);
    EXPECT_TRUE(wm.pingAnswered(window));
    EXPECT_TRUE(wm.pingAnswered(window));
    endRun(2);
    const std::optional<QStringList> ran2 = lineStartingWith(QStringLiteral("ran"));
    ASSERT_TRUE(ran2);
    EXPECT_EQ(ran2->value(5), QStringLiteral("0")) << "the close reached the window during the run";
    EXPECT_EQ(ran2->value(7), QStringLiteral("0"));
    // Then the close, held until the run's end, reaches the window, and the program ends.
    EXPECT_TRUE(lineStartingWith(QStringLiteral("closed"))) << said.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
    said << QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Nothing acted inside a run: no key, timer or close line between its start and its end; the
    // key and both timers' handlers came after run 1.
    QStringList firstWords;
    for (const QString& line : said)
        firstWords << line.section(QLatin1Char(' '), 0, 0);
    SCOPED_TRACE(said.join(QLatin1Char('\n')).toStdString());
    const qsizetype start1 = firstWords.indexOf(QStringLiteral("running"));
    const qsizetype end1 = firstWords.indexOf(QStringLiteral("ran"));
    const qsizetype start2 = firstWords.lastIndexOf(QStringLiteral("running"));
    const qsizetype end2 = firstWords.lastIndexOf(QStringLiteral("ran"));
    EXPECT_EQ(end1, start1 + 1);
    EXPECT_EQ(end2, start2 + 1);
    EXPECT_GT(firstWords.indexOf(QStringLiteral("key")), end1);
    EXPECT_GT(firstWords.indexOf(QStringLiteral("timer")), end1);
    EXPECT_EQ(firstWords.count(QStringLiteral("timer")), 2);
    EXPECT_EQ(firstWords.count(QStringLiteral("key")), 1);
    EXPECT_EQ(firstWords.count(QStringLiteral("closed")), 1);
}

// Backups of a data file of some megabytes, one after the other, are the whole run: the window
// system is answered from inside their copy and check.
TEST_F(AnsweringOnScreen, ABackupsCopyAnswersTheWindowSystemWhileItRuns)
{
    startChild(QStringLiteral(LK_ANSWERING_CHILD), {pictures.path(), QStringLiteral("copy")});
    WindowManagerSide wm(server.display());
    ASSERT_TRUE(wm.connected());
    const auto shown = shownWindow();
    ASSERT_TRUE(shown && shown->second.isValid()) << said.join(QLatin1Char('\n')).toStdString();
    const auto [window, area] = *shown;
    ASSERT_TRUE(lineStartingWith(QStringLiteral("running")));
    wm.coverAndUncover(area);
    EXPECT_TRUE(wm.pingAnswered(window)) << "no answer to the ping during the backups";
    EXPECT_TRUE(paintedAgain(wm, window, area)) << "the uncovered window was not painted again during the backups";
    endRun(1);
    const std::optional<QStringList> ran = lineStartingWith(QStringLiteral("ran"));
    ASSERT_TRUE(ran) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ran->value(7), QStringLiteral("0")) << "another handler started inside the backups";
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
}
