// The long runs on a real X server at a district's size: each run's window shown on an Xvfb of the
// benchmark's own and its button clicked as the collector clicks it, while another thread acts as
// the window manager on a connection of its own. It pings the window every 100 ms and times each
// answer, covers and uncovers the window and times its repaint, presses a key on it and asks it to
// close. Each run is made twice from the same data, once without that traffic, and the two compared:
// their times and what they printed and wrote. A run answers well when no ping waited and no
// uncovered window stayed unpainted past half a second, and the key and the close act only after it.
//
// Options: the common ones (--parcels, default 50,000), --only NAME,NAME (runs whose names contain
// one of the words, case-insensitively), --holders (Backup, Restore and Verify also beside a
// reader and an exclusive holder of the data file, stopped with Stop Waiting), --repeat N (each
// run only timed, without the traffic, N times: its median, fastest and slowest, one line a run, as
// bench/compare-answering reads them) and --window-manager
// COMMAND (a desktop window manager started on the server first, its command split as a shell
// splits it but run without one, e.g. "metacity --replace --sm-disable", and ended with whatever
// it started at the end: the close is then a click on the frame's close button, the window is
// minimized and restored once, and the window manager's "not responding" box is looked for; a
// yardstick window whose program does nothing for 8 s shows first that the box and an unpainted
// window are found). LK_BENCH_SHOT=FILE.png keeps a picture of the frame with the point clicked.
#include "BenchSupport.h"
#include "RecordingCanvas.h"
#include "app/HandOvers.h"
#include "bills/frmPCPrint3UpLabels.h"
#include "bills/frmPCPrintSecondNotices.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREPrint3UpLabels.h"
#include "bills/frmREPrintSecondNotices.h"
#include "bills/frmREPrintTaxBills.h"
#include "db/SqliteFile.h"
#include "distribution/frmPCCreateDistributionFile.h"
#include "distribution/frmPCDistributeReceipts.h"
#include "distribution/frmPCPrintDistributionCounty.h"
#include "distribution/frmRECreateDistributionFile.h"
#include "distribution/frmREDistributeReceipts.h"
#include "distribution/frmREPrintDistributionCounty.h"
#include "distribution/frmREPrintDistributionSchool.h"
#include "distribution/frmREPrintDistributionTwp.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MainWindowCaption.h"
#include "platform/ProgramState.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"
#include "printing/Printers.h"
#include "reports/frmPCPrintLeftForCollectionReport.h"
#include "reports/frmPCPrintReceiptReport.h"
#include "reports/frmPCPrintReturnsProof.h"
#include "reports/frmRECreateReturnsFile.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "reports/frmREPrintReceiptReport.h"
#include "reports/frmREPrintReturnsProof.h"
#include "utilities/frmBackupData.h"
#include "utilities/frmLateBillingRoutines.h"
#include "utilities/frmRestoreData.h"
#include "utilities/frmVerifyData.h"
#include "common/TextRules.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTest>
#include <QTimer>


#include <atomic>
#include <cstring>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

// Last, its Window renamed: the program has a Window of its own; and its event names undefined
// again, Qt having names like them.
#define Window XWindow
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef Window
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef None
#undef Bool
#undef Status
#undef Expose

using bench::fail;

namespace {

constexpr int ScreenWidth = 1600, ScreenHeight = 1200;

// An X server of the benchmark's own, its root white; it names its display on a pipe.
class Xvfb
{
public:
    Xvfb()
    {
        int said[2];
        if (pipe(said) != 0)
            fail("no pipe");
        m_pid = fork();
        if (m_pid < 0)
            fail("no fork");
        if (m_pid == 0) {
            ::close(said[0]);
            const std::string fd = std::to_string(said[1]), screen = std::to_string(ScreenWidth) + "x"
                                                                   + std::to_string(ScreenHeight) + "x24";
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-wr", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(said[1]);
        char text[32] = {};
        ssize_t got = 0;
        while (got < ssize_t(sizeof text) - 1) {
            const ssize_t n = ::read(said[0], text + got, sizeof text - 1 - got);
            if (n <= 0 || std::memchr(text, '\n', std::size_t(got + n)))
                break;
            got += n;
        }
        ::close(said[0]);
        const int number = std::atoi(text);
        if (text[0] < '0' || text[0] > '9')
            fail("Xvfb named no display (package xvfb)");
        m_display = ":" + std::to_string(number);
    }
    ~Xvfb()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// A desktop window manager started on that server, in a process group of its own, with what it
// starts (its boxes); ended with them at the end.
class DesktopWindowManager
{
public:
    DesktopWindowManager(const QStringList& command, const std::string& display)
    {
        std::vector<QByteArray> args;
        for (const QString& a : command)
            args.push_back(QFile::encodeName(a));
        std::vector<char*> argv;
        for (QByteArray& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        m_pid = fork();
        if (m_pid < 0)
            fail("no fork");
        if (m_pid == 0) {
            setpgid(0, 0);
            setenv("DISPLAY", display.c_str(), 1);
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        setpgid(m_pid, m_pid);
        // Ready once it names itself on the root (_NET_SUPPORTING_WM_CHECK).
        Display* x = XOpenDisplay(display.c_str());
        if (!x)
            fail("cannot open the display");
        const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
        for (int i = 0; i < 200; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* value = nullptr;
            const bool named = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type,
                                                  &format, &count, &after, &value)
                                   == Success
                               && count == 1;
            if (value)
                XFree(value);
            if (named)
                break;
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
                fail("the window manager ended at its start: " + command.join(QLatin1Char(' ')).toStdString());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        XCloseDisplay(x);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ~DesktopWindowManager()
    {
        kill(-m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid = -1;
};

double nowMs()
{
    return std::chrono::duration<double, std::milli>(bench::Clock::now().time_since_epoch()).count();
}

// What the window manager thread saw of one run.
struct Traffic
{
    int pings = 0;
    int unanswered = 0;          // pings left unanswered a second after the run (its window gone)
    double longestPing = 0;      // ms from a ping to its answer
    int uncovers = 0;
    double longestRepaint = 0;   // ms from an uncover to the window painted again
    bool keyPressed = false, closeAsked = false;
    // Under a desktop window manager (--window-manager):
    bool desktop = false;
    double closeClickedAt = -1;  // ms into the run of the click on its frame's close button
    double restoreRepaint = -1;  // ms from the restore of the minimized window to it painted again
    double dialogAfter = -1;     // ms from that click to a "not responding" box, -1 when none came
    bool dialogAfterRun = false; // one there after the run
};

// The window manager: a connection of its own to the server, in a thread of its own. While a run
// lasts it pings the window every 100 ms, waiting for each answer before the next; every second it
// covers the window with a magenta window and takes it away, and watches the screen until no
// magenta is left there; after a third of a second it presses a key on the window and after two
// thirds asks it to close. Beside a desktop window manager it asks the close as a collector does,
// clicking the frame's close button 10 s into the run, minimizes the window at 4 s and restores it
// half a second later (a shorter run's, at a half and a fifth of its time without the traffic),
// and looks for that window manager's "not responding" box until 10 s after the click and after
// the run, closing it with Wait.
class WindowManager
{
public:
    explicit WindowManager(const std::string& display) : m_x(XOpenDisplay(display.c_str()))
    {
        if (!m_x)
            fail("cannot open the display for the window manager");
        XSelectInput(m_x, DefaultRootWindow(m_x), StructureNotifyMask | SubstructureNotifyMask);
        m_protocols = XInternAtom(m_x, "WM_PROTOCOLS", False);
        m_ping = XInternAtom(m_x, "_NET_WM_PING", False);
        m_delete = XInternAtom(m_x, "WM_DELETE_WINDOW", False);
        m_activeWindow = XInternAtom(m_x, "_NET_ACTIVE_WINDOW", False);
        m_pid = XInternAtom(m_x, "_NET_WM_PID", False);
    }
    // A run's steps on the desktop come at most at these shares of the run's time without traffic.
    void expectRunOf(double ms) { m_expectedMs = ms; }
    void useDesktop()
    {
        m_desktop = true;
        // A window it looks at may be gone by then (a box closed, a frame taken away).
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~WindowManager() { XCloseDisplay(m_x); }

    void start(XWindow window, const QRect& area)
    {
        m_window = window;
        m_area = area & QRect(0, 0, ScreenWidth, ScreenHeight);
        m_stop = false;
        m_seen = Traffic{};
        m_thread = std::thread([this] { work(); });
    }
    // The run has ended: the thread waits for its last ping's answer (the caller lets the events
    // through meanwhile) and stops.
    Traffic stop(const std::function<void()>& meanwhile)
    {
        m_stop = true;
        while (!m_done) {
            meanwhile();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_thread.join();
        m_done = false;
        return m_seen;
    }
    // A cover put over the window and taken away again: the milliseconds until it is painted again,
    // the caller's thread doing nothing for holdMs meanwhile (the yardstick of a program that does
    // not answer).
    // A window whose program does nothing meanwhile, minimized, restored and its frame's close
    // clicked: the ms until it was painted again and until the "not responding" box came (-1: none
    // within 10 s of the click), the box closed with Wait.
    std::pair<double, double> closeUnanswered(XWindow window, const QRect& area)
    {
        m_area = area & QRect(0, 0, ScreenWidth, ScreenHeight);
        m_window = window;
        minimize();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const double restoredAt = restore();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const double clickedAt = nowMs();
        clickClose();
        double dialog = -1, repaint = -1, lookedAt = 0;
        while ((dialog < 0 && nowMs() - clickedAt < 10000) || (repaint < 0 && nowMs() - restoredAt < 15000)) {
            if (repaint < 0 && !magentaLeft())
                repaint = nowMs() - restoredAt;
            if (dialog < 0 && nowMs() - lookedAt >= 100) {
                lookedAt = nowMs();
                if (closeNotResponding())
                    dialog = nowMs() - clickedAt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {repaint, dialog};
    }

    double uncoverOnce(XWindow window, const QRect& area)
    {
        m_area = area & QRect(0, 0, ScreenWidth, ScreenHeight);
        m_window = window;
        const double at = coverAndUncover();
        while (magentaLeft())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return nowMs() - at;
    }

private:
    void work()
    {
        const double begun = nowMs();
        double nextUncover = begun + 150;
        bool repaintWatched = false;
        double uncoveredAt = 0, stoppedAt = 0;
        long stamp = 0;
        while (!m_stop) {
            const double sent = nowMs();
            protocol(m_ping, ++stamp);
            ++m_seen.pings;
            // The answer, watching the uncovered window meanwhile.
            bool answered = false;
            while (!answered) {
                while (XPending(m_x)) {
                    XEvent e;
                    XNextEvent(m_x, &e);
                    if (e.type == ClientMessage && e.xclient.message_type == m_protocols
                        && Atom(e.xclient.data.l[0]) == m_ping && e.xclient.data.l[1] == stamp)
                        answered = true;
                }
                const double t = nowMs();
                if (repaintWatched && !magentaLeft()) {
                    m_seen.longestRepaint = std::max(m_seen.longestRepaint, nowMs() - uncoveredAt);
                    repaintWatched = false;
                }
                if (m_desktop)
                    lookForTheBox(t - begun);
                if (m_restoredAt > 0 && !magentaLeft()) {
                    m_seen.restoreRepaint = nowMs() - m_restoredAt;
                    m_restoredAt = 0;
                    m_restoring = false;
                }
                // The run's window may be gone with the run's end (its run closes it): a ping left
                // unanswered then counts for as long as it waited inside the run.
                if (m_stop && stoppedAt == 0)
                    stoppedAt = t;
                if (!answered && stoppedAt > 0 && t - stoppedAt > 1000) {
                    ++m_seen.unanswered;
                    m_seen.longestPing = std::max(m_seen.longestPing, stoppedAt - sent);
                    break;
                }
                if (!answered) {
                    pollfd fd{ConnectionNumber(m_x), POLLIN, 0};
                    poll(&fd, 1, repaintWatched || m_restoredAt > 0 ? 10 : 50);
                }
            }
            if (answered)
                m_seen.longestPing = std::max(m_seen.longestPing, nowMs() - sent);
            const double t = nowMs();
            if (m_desktop && !m_stop)
                desktopStep(t - begun);
            if (!m_stop && !repaintWatched && t >= nextUncover && !m_restoring) {
                uncoveredAt = coverAndUncover();
                ++m_seen.uncovers;
                repaintWatched = true;
                nextUncover = t + 1000;
            }
            if (!m_stop && !m_seen.keyPressed && t - begun > 330) {
                pressKey();
                m_seen.keyPressed = true;
            }
            if (!m_desktop && !m_stop && !m_seen.closeAsked && t - begun > 660) {
                protocol(m_delete, CurrentTime);
                m_seen.closeAsked = true;
            }
            const double next = sent + 100;
            while (!m_stop && nowMs() < next)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // An uncovered window still magenta at the run's end waits for the events let through after it.
        if (repaintWatched) {
            while (magentaLeft() && nowMs() - uncoveredAt < 10000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            m_seen.longestRepaint = std::max(m_seen.longestRepaint, nowMs() - uncoveredAt);
        }
        if (m_restoredAt > 0) {
            while (magentaLeft() && nowMs() - m_restoredAt < 10000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            m_seen.restoreRepaint = nowMs() - m_restoredAt;
            m_restoredAt = 0;
        }
        if (m_desktop)
            m_seen.dialogAfterRun = closeNotResponding();
        m_restoring = false;
        m_done = true;
    }

    // The desktop's steps at ms into the run.
    void desktopStep(double ms)
    {
        m_seen.desktop = true;
        const double expected = m_expectedMs > 0 ? m_expectedMs : 1e12;
        if (!m_restoring && m_seen.restoreRepaint < 0 && ms >= std::min(4000.0, expected * 0.2)) {
            m_restoring = true;
            minimize();
            m_minimizedAt = nowMs();
        }
        if (m_restoring && m_restoredAt == 0 && m_seen.restoreRepaint < 0 && nowMs() - m_minimizedAt >= 500)
            m_restoredAt = restore();
        const bool minimized = m_restoring && m_restoredAt == 0;
        if (m_seen.closeClickedAt < 0 && !minimized && ms >= std::min(10000.0, expected * 0.5)) {
            clickClose();
            m_seen.closeClickedAt = ms;
            m_seen.closeAsked = true;
        }
    }

    // The box looked for every tenth of a second from the click until 10 s after it.
    void lookForTheBox(double ms)
    {
        if (m_seen.closeClickedAt < 0 || m_seen.dialogAfter >= 0 || ms - m_seen.closeClickedAt > 10000
            || nowMs() - m_lookedAt < 100)
            return;
        m_lookedAt = nowMs();
        if (closeNotResponding())
            m_seen.dialogAfter = ms - m_seen.closeClickedAt;
    }

    // The window manager's frame of a window: its ancestor just under the root.
    XWindow frameOf(XWindow w)
    {
        for (;;) {
            XWindow root = 0, parent = 0, *children = nullptr;
            unsigned n = 0;
            if (!XQueryTree(m_x, w, &root, &parent, &children, &n))
                return w;
            if (children)
                XFree(children);
            if (parent == root || parent == 0)
                return w;
            w = parent;
        }
    }

    // The frame's close button, at the right of its title bar: the frame's edges beside and above
    // the window are as wide as its unseen border (its shadow), and the title bar is what lies
    // above the window within it.
    QPoint closeButton()
    {
        const XWindow frame = frameOf(m_window);
        XWindow root = 0;
        int fx = 0, fy = 0, cx = 0, cy = 0;
        unsigned fw = 0, fh = 0, cw = 0, ch = 0, border = 0, depth = 0;
        XGetGeometry(m_x, frame, &root, &fx, &fy, &fw, &fh, &border, &depth);
        XWindow child = 0;
        XGetGeometry(m_x, m_window, &root, &cx, &cy, &cw, &ch, &border, &depth);
        XTranslateCoordinates(m_x, m_window, frame, 0, 0, &cx, &cy, &child);
        const int unseen = (int(fw) - int(cw)) / 2, title = cy - unseen;
        return {fx + int(fw) - unseen - title / 2, fy + unseen + title / 2};
    }

    void clickClose()
    {
        const QPoint at = closeButton();
        if (qEnvironmentVariableIsSet("LK_BENCH_SHOT"))
            shoot(at, qEnvironmentVariable("LK_BENCH_SHOT"));
        XTestFakeMotionEvent(m_x, -1, at.x(), at.y(), CurrentTime);
        XFlush(m_x);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
        XFlush(m_x);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
        XFlush(m_x);
    }

    // The frame around the point as a picture, the point crossed in red.
    void shoot(const QPoint& at, const QString& file)
    {
        const QRect r = QRect(at - QPoint(500, 60), QSize(560, 160)) & QRect(0, 0, ScreenWidth, ScreenHeight);
        XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), r.x(), r.y(), unsigned(r.width()), unsigned(r.height()),
                                  AllPlanes, ZPixmap);
        if (!image)
            return;
        QImage picture(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                picture.setPixel(x, y, QRgb(XGetPixel(image, x, y) | 0xff000000));
        XDestroyImage(image);
        const QPoint p = at - r.topLeft();
        for (int d = -6; d <= 6; ++d) {
            picture.setPixel(p + QPoint(d, d), qRgb(255, 0, 0));
            picture.setPixel(p + QPoint(d, -d), qRgb(255, 0, 0));
        }
        picture.save(file);
    }

    void minimize()
    {
        XIconifyWindow(m_x, m_window, DefaultScreen(m_x));
        XSync(m_x, False);
    }

    // The minimized window asked back as a task bar asks it; once it is shown, its content painted
    // magenta and exposed, so that it shows unpainted until the program paints it again (a
    // compositing window manager may show the content it kept meanwhile). When it was asked.
    double restore()
    {
        const double at = nowMs();
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = m_window;
        e.xclient.message_type = m_activeWindow;
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;  // from a pager
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XSync(m_x, False);
        for (XWindowAttributes a{}; XGetWindowAttributes(m_x, m_window, &a) && a.map_state != IsViewable;)
            if (nowMs() - at > 2000)
                fail("the minimized window was not restored");
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        unpaint();
        return at;
    }

    // The window's content painted magenta and the window told it is exposed.
    void unpaint()
    {
        XGCValues v{};
        v.foreground = magenta();
        const GC gc = XCreateGC(m_x, m_window, GCForeground, &v);
        XFillRectangle(m_x, m_window, gc, 0, 0, unsigned(m_area.width()), unsigned(m_area.height()));
        XFreeGC(m_x, gc);
        XClearArea(m_x, m_window, 0, 0, 0, 0, True);
        XSync(m_x, False);
    }

    // Whether the window manager shows a box saying a window is "not responding": a top-level
    // window, or a window just under one (inside its frame), whose name says so, or whose
    // program's command line does (the box's text). Each found is closed with Wait.
    bool closeNotResponding()
    {
        bool found = false;
        XWindow root = 0, parent = 0, *tops = nullptr;
        unsigned n = 0;
        if (!XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &tops, &n))
            return false;
        std::vector<XWindow> candidates(tops, tops + n);
        if (tops)
            XFree(tops);
        for (std::size_t i = 0, tops = candidates.size(); i < tops; ++i) {
            XWindow* children = nullptr;
            unsigned m = 0;
            if (XQueryTree(m_x, candidates[i], &root, &parent, &children, &m) && children) {
                candidates.insert(candidates.end(), children, children + m);
                XFree(children);
            }
        }
        for (XWindow w : candidates) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(m_x, w, &a) || a.map_state != IsViewable)
                continue;
            const long pid = pidOf(w);
            if (notResponding(nameOf(w)) || (pid > 0 && notResponding(commandLineOf(pid)))) {
                found = true;
                chooseWait(w, pid);
            }
        }
        return found;
    }

    static bool notResponding(const QString& text)
    {
        return text.contains(QLatin1String("not responding"), Qt::CaseInsensitive);
    }

    QString nameOf(XWindow w)
    {
        QString name;
        XTextProperty p{};
        if (XGetWMName(m_x, w, &p) && p.value) {
            name = QString::fromUtf8(reinterpret_cast<const char*>(p.value), int(p.nitems));
            XFree(p.value);
        }
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(m_x, w, XInternAtom(m_x, "_NET_WM_NAME", False), 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &after, &value)
                == Success
            && value) {
            name += QLatin1Char(' ') + QString::fromUtf8(reinterpret_cast<const char*>(value), int(count));
            XFree(value);
        }
        return name;
    }

    long pidOf(XWindow w)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        long pid = 0;
        if (XGetWindowProperty(m_x, w, m_pid, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &value)
                == Success
            && value) {
            if (count == 1 && format == 32)
                pid = *reinterpret_cast<long*>(value);
            XFree(value);
        }
        return pid == getpid() ? 0 : pid;
    }

    static QString commandLineOf(long pid)
    {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(f.readAll().replace('\0', ' '));
    }

    // Wait is the box's mnemonic W with Alt, the box focused first; a box still there a second
    // later is ended, which its window manager takes as no answer (only Force Quit ends the program).
    void chooseWait(XWindow box, long pid)
    {
        XSetInputFocus(m_x, box, RevertToParent, CurrentTime);
        XSync(m_x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const KeyCode alt = XKeysymToKeycode(m_x, XK_Alt_L), w = XKeysymToKeycode(m_x, XK_w);
        XTestFakeKeyEvent(m_x, alt, True, CurrentTime);
        XTestFakeKeyEvent(m_x, w, True, CurrentTime);
        XTestFakeKeyEvent(m_x, w, False, CurrentTime);
        XTestFakeKeyEvent(m_x, alt, False, CurrentTime);
        XSync(m_x, False);
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            XWindowAttributes a{};
            if (!XGetWindowAttributes(m_x, box, &a) || a.map_state != IsViewable)
                return;
        }
        if (pid > 0)
            kill(pid_t(pid), SIGTERM);
    }

    void protocol(Atom which, long stamp)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = m_window;
        e.xclient.message_type = m_protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(which);
        e.xclient.data.l[1] = stamp;
        e.xclient.data.l[2] = long(m_window);
        XSendEvent(m_x, m_window, False, NoEventMask, &e);
        XFlush(m_x);
    }

    // When the cover was taken away.
    double coverAndUncover()
    {
        const XWindow cover = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), m_area.x(), m_area.y(),
                                                 unsigned(m_area.width()), unsigned(m_area.height()), 0, magenta(),
                                                 magenta());
        XSetWindowAttributes a{};
        a.override_redirect = True;
        XChangeWindowAttributes(m_x, cover, CWOverrideRedirect, &a);
        XMapRaised(m_x, cover);
        XSync(m_x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        XDestroyWindow(m_x, cover);
        XSync(m_x, False);
        // A frame of a window manager between them may paint what the cover left (or keep what
        // the window showed): the window's own content made magenta, as it is exposed anew.
        if (m_desktop)
            unpaint();
        return nowMs();
    }

    // Whether a twentieth or more of the window's area is still the cover's magenta (or it dimmed,
    // as a compositing window manager dims a window it finds not responding).
    bool magentaLeft()
    {
        XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), m_area.x(), m_area.y(), unsigned(m_area.width()),
                                  unsigned(m_area.height()), AllPlanes, ZPixmap);
        if (!image)
            return false;
        long magenta = 0, all = 0;
        for (int y = 0; y < m_area.height(); y += 4)
            for (int x = 0; x < m_area.width(); x += 4, ++all)
                if (magentaLike(XGetPixel(image, x, y)))
                    ++magenta;
        XDestroyImage(image);
        return magenta * 20 >= all;
    }

    unsigned long magenta()
    {
        XColor c{};
        c.red = 0xffff;
        c.blue = 0xffff;
        XAllocColor(m_x, DefaultColormap(m_x, DefaultScreen(m_x)), &c);
        return c.pixel;
    }

    static bool magentaLike(unsigned long pixel)
    {
        const int r = int(pixel >> 16 & 0xff), g = int(pixel >> 8 & 0xff), b = int(pixel & 0xff);
        return r >= 0x40 && g * 4 < r && std::abs(r - b) < 0x10;
    }

    void pressKey()
    {
        const QPoint at = m_area.center();
        XTestFakeMotionEvent(m_x, -1, at.x(), at.y(), CurrentTime);
        const KeyCode a = XKeysymToKeycode(m_x, XK_a);
        XTestFakeKeyEvent(m_x, a, True, CurrentTime);
        XTestFakeKeyEvent(m_x, a, False, CurrentTime);
        XFlush(m_x);
    }

    Display* m_x;
    Atom m_protocols, m_ping, m_delete, m_activeWindow, m_pid;
    bool m_desktop = false;
    bool m_restoring = false;  // minimized, or restored and not yet painted again
    double m_minimizedAt = 0, m_restoredAt = 0, m_expectedMs = 0, m_lookedAt = 0;
    XWindow m_window = 0;
    QRect m_area;
    std::thread m_thread;
    std::atomic<bool> m_stop{false}, m_done{false};
    Traffic m_seen;
};

// What reaches the program's widgets from the window system while a run lasts and after it: the
// keys pressed, and a close the window manager asked that reached the run's window unheld.
class InputSeen : public QObject
{
public:
    InputSeen() { qApp->installEventFilter(this); }
    void watch(QWidget* window)
    {
        m_window = window;
        keysDuring = keysAfter = closesDuring = 0;
        hiddenAfter = false;
    }
    bool running = false;
    int keysDuring = 0, keysAfter = 0, closesDuring = 0;
    bool hiddenAfter = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && e->spontaneous() && watched->isWidgetType())
            ++(running ? keysDuring : keysAfter);
        if (e->type() == QEvent::Hide && watched == m_window && !running)
            hiddenAfter = true;
        return false;
    }

public:
    // Installed on the window itself, so that it sees the close after the program's filter did.
    class OnWindow : public QObject
    {
    public:
        explicit OnWindow(InputSeen& seen) : m_seen(seen) {}

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close && e->spontaneous() && m_seen.running)
                ++m_seen.closesDuring;
            return false;
        }

    private:
        InputSeen& m_seen;
    };

private:
    QPointer<QWidget> m_window;
};

// The printer: each page drawn folded into a digest as the next begins, then let go.
class DigestCanvas : public RecordingCanvas
{
public:
    DigestCanvas() : RecordingCanvas(QStringLiteral("Office Laser")) { keepCurrentPageOnly(true); }
    QByteArray digest() const { return m_hash.result().toHex(); }
    int pages = 0;
    void reset()
    {
        m_hash.reset();
        pages = 0;
        clearRecording();
    }

protected:
    void startNextPage() override
    {
        fold();
        RecordingCanvas::startNextPage();
    }
    void finishDocument() override
    {
        fold();
        RecordingCanvas::finishDocument();
    }
    void abortDocument() override
    {
        fold();
        m_hash.addData("aborted");
        RecordingCanvas::abortDocument();
    }

private:
    void fold()
    {
        ++pages;
        QByteArray page;
        for (const Text& t : texts())
            page += QStringLiteral("%1,%2,%3,%4,%5|").arg(t.x).arg(t.y).arg(t.font.name).arg(t.font.size).arg(t.text).toUtf8();
        for (const Line& l : lines())
            page += QStringLiteral("L%1,%2,%3,%4|").arg(l.from.x()).arg(l.from.y()).arg(l.to.x()).arg(l.to.y()).toUtf8();
        for (const Box& b : boxes())
            page += QStringLiteral("B%1,%2,%3,%4,%5|").arg(b.rect.x()).arg(b.rect.y()).arg(b.rect.width())
                        .arg(b.rect.height()).arg(b.filled).toUtf8();
        m_hash.addData(page);
        m_hash.addData("\f");
        if (qEnvironmentVariableIsSet("LK_BENCH_DUMP")) {
            QFile dump(qEnvironmentVariable("LK_BENCH_DUMP"));
            if (dump.open(QIODevice::Append))
                dump.write(page + "\n");
        }
    }
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

class BenchPrinters : public Printers
{
public:
    BenchPrinters() { setPrinters(this); }
    ~BenchPrinters() override { setPrinters(nullptr); }
    QStringList deviceNames() const override { return {QStringLiteral("Office Laser")}; }
    QString defaultDeviceName() const override { return QStringLiteral("Office Laser"); }
    Canvas& canvas(const QString&) override { return office; }
    DigestCanvas office;
};

// Yes and OK to every question, the offered text in an input box; every box's text kept, and when
// the last one came.
class GoingOn : public Dialogs
{
public:
    DialogAnswer message(const QString& title, const QString& text, DialogIcon, DialogButtons buttons) override
    {
        said << title + QStringLiteral(": ") + text;
        lastAt = nowMs();
        return buttons == DialogButtons::YesNo || buttons == DialogButtons::YesNoCancel ? DialogAnswer::Yes
                                                                                        : DialogAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString& defaultText) override
    {
        return defaultText;
    }
    QStringList said;
    double lastAt = 0;
};

class DayClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(day, QTime(10, 0)); }
    QDate day;
};

// The rows of every table of the file, in rowid order, as one digest.
QByteArray fileRowsDigest(const QString& file)
{
    sqlite3* db = bench::openDirect(file, true);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    for (const QString& table : tables) {
        hash.addData(table.toUtf8());
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(table).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const void* v = sqlite3_column_blob(s, c);
                hash.addData(QByteArrayView(static_cast<const char*>(v), sqlite3_column_bytes(s, c)));
                hash.addData("\x1f");
            }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return hash.result().toHex();
}

QByteArray fileBytesDigest(const QString& file)
{
    QFile f(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly))
        hash.addData(&f);
    return hash.result().toHex();
}

// The files under the folders with their sizes and times.
QMap<QString, QString> filesUnder(const QStringList& folders)
{
    QMap<QString, QString> files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            files.insert(f.filePath(), QStringLiteral("%1 %2").arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch()));
        }
    }
    return files;
}

// A run's figures and what it made.
struct Outcome
{
    double ms = 0;
    Traffic traffic;
    int keysDuring = 0, closesDuring = 0, keysAfter = 0;
    bool closedAfter = false;
    QByteArray output;  // the digest of what it printed, wrote and said
    int pages = 0;
    QStringList said;
};

struct RunSpec
{
    QString name;
    QDate day;
    bool writes = false;                          // writes the data file: both made from the same copy
    std::function<QWidget*()> show;               // the window shown and made ready
    std::function<QPushButton*(QWidget*)> button; // the button that starts the run
    std::function<void(const QString& dataFile)> prepare = {};  // before the window opens
};

template <class W>
QWidget* shown()
{
    return &windows().show<W>();
}

class Bench
{
public:
    Bench(const bench::Options& o, const std::string& display) : m_options(o), m_wm(display)
    {
        qputenv("LEVYKEEP_HOME", QFile::encodeName(m_home.path()));
        QDir(m_home.path()).mkpath(QStringLiteral("Distributions"));
        QDir(m_home.path()).mkpath(QStringLiteral("Desktop"));
        Settings::setValue(QStringLiteral("Paths/DesktopFolder"), m_home.filePath(QStringLiteral("Desktop")));
        m_file = m_data.filePath(QStringLiteral("levykeep.db"));
        m_pristine = m_keep.filePath(QStringLiteral("pristine.db"));
        bench::makeDemoDistrict(o, m_file);
        QFile::copy(m_file, m_pristine);
        open();
        setDialogs(&m_dialogs);
        setClock(&m_clock);
        setCurrentPrinterName(QStringLiteral("Office Laser"));
        useWaitWindowForDataFile();
    }
    ~Bench()
    {
        setDialogs(nullptr);
        setClock(nullptr);
    }
    const QString& file() const { return m_file; }

    void open()
    {
        QString error;
        if (!bench::openDataSource(Connection(), m_odbc.path(), QString::fromLatin1(Edition::DataSourceName), m_file,
                                   m_options.loadExt, error))
            fail("cannot open the data source: " + error.toStdString());
        RereadTaxYearAndCaption();
    }
    // The data file as it was before the run, for a run that writes it.
    void putBack()
    {
        Connection().close();
        for (const char* end : {"", "-wal", "-shm", "-journal"})
            QFile::remove(m_file + QLatin1String(end));
        if (!QFile::copy(m_pristine, m_file))
            fail("cannot put the data file back");
        QFile(m_file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        open();
    }
    // The data file as the run left it, for the next runs.
    void keep()
    {
        Connection().close();
        QFile::remove(m_pristine);
        QFile::copy(m_file, m_pristine);
        open();
    }

    // A cover over a shown window while the program does nothing: how long it stays unpainted.
    double unansweredYardstick()
    {
        QWidget w;
        w.setGeometry(100, 100, 400, 300);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            fail("the yardstick window was not shown");
        QTest::qWait(200);
        double ms = 0;
        std::thread t([&] { ms = m_wm.uncoverOnce(XWindow(w.winId()), QRect(w.mapToGlobal(QPoint()), w.size())); });
        QThread::msleep(800);
        QCoreApplication::processEvents();
        t.join();
        return ms;
    }

    // A shown window of a program that does nothing for 8 s, minimized, restored and its frame's
    // close clicked meanwhile: the ms until it was painted again and until the window manager's
    // "not responding" box came (-1: none).
    std::pair<double, double> unansweredCloseYardstick()
    {
        QWidget w;
        w.setWindowTitle(QStringLiteral("Does nothing"));
        w.setGeometry(200, 200, 400, 300);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            fail("the yardstick window was not shown");
        QTest::qWait(500);
        std::pair<double, double> seen;
        std::atomic<bool> done{false};
        std::thread t([&] {
            seen = m_wm.closeUnanswered(XWindow(w.winId()), QRect(w.mapToGlobal(QPoint()), w.size()));
            done = true;
        });
        QThread::msleep(8000);
        while (!done)
            QTest::qWait(10);
        t.join();
        return seen;
    }

    Outcome once(const RunSpec& run, bool traffic, const std::function<void()>& beforeClick = {})
    {
        if (run.writes)
            putBack();
        if (run.prepare)
            run.prepare(m_file);
        m_clock.day = run.day;
        m_dialogs.said.clear();
        m_printers.office.reset();
        const QMap<QString, QString> before = filesUnder({m_home.path(), m_data.path()});
        QWidget* w = run.show();
        QPointer<QWidget> window = w->window();
        window->activateWindow();
        if (!QTest::qWaitForWindowExposed(window) || !QTest::qWaitForWindowActive(window, 2000))
            std::fprintf(stderr, "  (%s: the window was not active before the click)\n", qPrintable(run.name));
        QTest::qWait(100);
        if (!window) {
            // Its load refused: nothing to run.
            Outcome refused;
            refused.said = m_dialogs.said;
            refused.ms = -1;
            return refused;
        }
        m_dialogs.said.clear();
        QPushButton* button = run.button(w);
        InputSeen::OnWindow onWindow(m_input);
        window->installEventFilter(&onWindow);
        m_input.watch(window);
        const XWindow id = XWindow(window->winId());
        const QRect area(window->mapToGlobal(QPoint()), window->size());
        if (beforeClick)
            beforeClick();
        if (traffic)
            m_wm.start(id, area);
        m_input.running = true;
        const double start = nowMs();
        QTest::mouseClick(button, Qt::LeftButton);
        Outcome o;
        o.ms = nowMs() - start;
        m_input.running = false;
        if (traffic)
            o.traffic = m_wm.stop([] { QCoreApplication::processEvents(); });
        // The key and the close, held through the run, reach the window now.
        for (int i = 0; i < 20; ++i)
            QTest::qWait(10);
        o.keysDuring = m_input.keysDuring;
        o.closesDuring = m_input.closesDuring;
        o.keysAfter = m_input.keysAfter;
        o.closedAfter = !window || !window->isVisible();
        if (window)
            window->removeEventFilter(&onWindow);
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();

        QCryptographicHash out(QCryptographicHash::Sha256);
        out.addData(m_printers.office.digest());
        o.pages = m_printers.office.pages;
        o.said = m_dialogs.said;
        // A file's time as a box names it (the backup restored) is the clock's, not the run's.
        out.addData(m_dialogs.said.join(QLatin1Char('\n'))
                        .replace(QRegularExpression(QStringLiteral("date of '[^']*'")), QString())
                        .toUtf8());
        const QMap<QString, QString> after = filesUnder({m_home.path(), m_data.path()});
        for (auto it = after.begin(); it != after.end(); ++it) {
            const QString name = QFileInfo(it.key()).fileName();
            if (it.key().startsWith(m_file) || before.value(it.key()) == it.value() || name.endsWith(QLatin1String(".ini")))
                continue;
            out.addData(QDir(m_home.path()).relativeFilePath(it.key()).toUtf8());
            out.addData(fileBytesDigest(it.key()));
            // Made by the run: made anew by the next.
            if (!before.contains(it.key()))
                QFile::remove(it.key());
        }
        if (run.writes) {
            Connection().close();
            out.addData(fileRowsDigest(m_file));
            open();
        }
        o.output = out.result().toHex();
        return o;
    }

    WindowManager& wm() { return m_wm; }
    GoingOn& dialogs() { return m_dialogs; }
    const QString& pristine() const { return m_pristine; }

private:
    bench::Options m_options;
    QTemporaryDir m_home, m_data, m_keep, m_odbc;
    QString m_file, m_pristine;
    WindowManager m_wm;
    InputSeen m_input;
    BenchPrinters m_printers;
    GoingOn m_dialogs;
    DayClock m_clock;
};

void printHeader()
{
    std::printf("%-44s %9s %9s %6s %8s %8s %5s %5s %5s %6s %7s %s\n", "run", "quiet s", "traffic s", "diff", "ping ms",
                "paint ms", "pings", "key", "close", "after", "output", "pages");
}

void printRow(const QString& name, const Outcome& quiet, const Outcome& busy)
{
    if (quiet.ms < 0 || busy.ms < 0) {
        std::printf("%-44s not run, its window refused to open: %s\n", qPrintable(name),
                    qPrintable(busy.said.join(QStringLiteral(" / "))));
        return;
    }
    const QString paint = busy.traffic.uncovers ? QString::number(busy.traffic.longestRepaint, 'f', 0) : QStringLiteral("-");
    const double diff = quiet.ms > 0 ? (busy.ms - quiet.ms) / quiet.ms * 100 : 0;
    std::printf("%-44s %9.2f %9.2f %5.1f%% %8.0f %8s %5d %5s %5s %3s/%-2s %7s %d\n", qPrintable(name), quiet.ms / 1000,
                busy.ms / 1000, diff, busy.traffic.longestPing, qPrintable(paint), busy.traffic.pings,
                busy.keysDuring ? "ACTED" : "held", busy.closesDuring ? "ACTED" : "held", busy.keysAfter ? "key" : "-",
                busy.closedAfter ? "cl" : "-", quiet.output == busy.output ? "same" : "DIFFER", busy.pages);
    if (busy.traffic.desktop) {
        const Traffic& t = busy.traffic;
        std::printf("    on the desktop: restored after minimizing, painted after %s; its frame's close clicked %s; "
                    "\"not responding\": %s within 10 s of the click, %s after the run\n",
                    t.restoreRepaint < 0 ? "-" : qPrintable(QStringLiteral("%1 ms").arg(t.restoreRepaint, 0, 'f', 0)),
                    t.closeClickedAt < 0 ? "never (the run was shorter)"
                                         : qPrintable(QStringLiteral("%1 s in").arg(t.closeClickedAt / 1000, 0, 'f', 1)),
                    t.dialogAfter < 0 ? "none" : qPrintable(QStringLiteral("SHOWN %1 ms after it").arg(t.dialogAfter, 0, 'f', 0)),
                    t.dialogAfterRun ? "SHOWN" : "none");
    }
    if (busy.traffic.unanswered)
        std::printf("    %d ping(s) unanswered a second after the run, its window gone\n", busy.traffic.unanswered);
    if (quiet.output != busy.output)
        std::printf("    quiet said: %s\n    traffic said: %s\n", qPrintable(quiet.said.join(QStringLiteral(" / "))),
                    qPrintable(busy.said.join(QStringLiteral(" / "))));
    else if (!busy.said.isEmpty())
        std::printf("    said: %s\n", qPrintable(busy.said.join(QStringLiteral(" / ")).left(200)));
    std::fflush(stdout);
}

template <class W>
QPushButton* cmdOK(QWidget* w)
{
    return static_cast<W*>(w)->cmdOK;
}
template <class W>
QPushButton* cmdPrint(QWidget* w)
{
    return static_cast<W*>(w)->cmdPrint;
}

std::vector<RunSpec> allRuns(int taxYear)
{
    const QDate spring(taxYear, 4, 15), autumn(taxYear, 11, 15), yearEnd(taxYear, 12, 31);
    std::vector<RunSpec> r;
    r.push_back({"RE Tax Bills (county, mailing pages)", spring, false,
                 [] {
                     auto& w = windows().show<frmREPrintTaxBills>();
                     w.txtNumberOfMailers->setText(QStringLiteral("999999"));
                     w.chkPrintAddr->setChecked(true);
                     return static_cast<QWidget*>(&w);
                 },
                 cmdOK<frmREPrintTaxBills>});
    r.push_back({"PC Tax Bills", spring, false,
                 [] {
                     auto& w = windows().show<frmPCPrintTaxBills>();
                     w.txtNumberOfMailers->setText(QStringLiteral("999999"));
                     return static_cast<QWidget*>(&w);
                 },
                 cmdOK<frmPCPrintTaxBills>});
    r.push_back({"Late Billing (every routine)", QDate(taxYear + 1, 3, 10), true,
                 [] {
                     auto& w = windows().show<frmLateBillingRoutines>();
                     for (QCheckBox* box : w.stepBoxes())
                         box->setChecked(true);
                     return static_cast<QWidget*>(&w);
                 },
                 [](QWidget* w) { return static_cast<frmLateBillingRoutines*>(w)->cmdRunRoutines; }});
    r.push_back({"RE Second Notices (both, mailing pages)", autumn, false,
                 [] {
                     auto& w = windows().show<frmREPrintSecondNotices>();
                     w.txtSBillNo->setText(QStringLiteral("1"));
                     w.optBillBoth->setChecked(true);
                     w.chkPrintAddr->setChecked(true);
                     w.txtNumberOfMailers->setText(QStringLiteral("999999"));
                     return static_cast<QWidget*>(&w);
                 },
                 cmdOK<frmREPrintSecondNotices>});
    r.push_back({"PC Second Notices (both)", autumn, false,
                 [] {
                     auto& w = windows().show<frmPCPrintSecondNotices>();
                     w.txtSBillNo->setText(QStringLiteral("1"));
                     w.optBillBoth->setChecked(true);
                     w.txtNumberOfMailers->setText(QStringLiteral("999999"));
                     return static_cast<QWidget*>(&w);
                 },
                 cmdOK<frmPCPrintSecondNotices>});
    r.push_back({"RE Mailing Labels", spring, false, shown<frmREPrint3UpLabels>, cmdPrint<frmREPrint3UpLabels>});
    r.push_back({"PC Mailing Labels", spring, false, shown<frmPCPrint3UpLabels>, cmdPrint<frmPCPrint3UpLabels>});
    r.push_back({"RE Left For Collection", yearEnd, false, shown<frmREPrintLeftForCollectionReport>,
                 cmdPrint<frmREPrintLeftForCollectionReport>});
    r.push_back({"PC Left For Collection", yearEnd, false, shown<frmPCPrintLeftForCollectionReport>,
                 cmdPrint<frmPCPrintLeftForCollectionReport>});
    r.push_back({"Create Left For Collection File", yearEnd, false, shown<frmRECreateReturnsFile>,
                 [](QWidget* w) { return static_cast<frmRECreateReturnsFile*>(w)->cmdCreate; }});
    r.push_back({"RE Returns Proof", yearEnd, false, shown<frmREPrintReturnsProof>, cmdPrint<frmREPrintReturnsProof>});
    r.push_back({"PC Returns Proof", yearEnd, false, shown<frmPCPrintReturnsProof>, cmdPrint<frmPCPrintReturnsProof>});
    const auto wholeYear = [taxYear](ReceiptReportWindow& w) {
        w.optDateCredited->setChecked(true);
        w.txtStartDateCredited->setText(QStringLiteral("01/01/%1").arg(taxYear));
        w.txtEndDateCredited->setText(QStringLiteral("12/31/%1").arg(taxYear));
        return static_cast<QWidget*>(&w);
    };
    r.push_back({"RE Receipts For Deposit (the year)", yearEnd, false,
                 [wholeYear] { return wholeYear(windows().show<frmREPrintReceiptReport>()); },
                 cmdPrint<frmREPrintReceiptReport>});
    r.push_back({"PC Receipts For Deposit (the year)", yearEnd, false,
                 [wholeYear] { return wholeYear(windows().show<frmPCPrintReceiptReport>()); },
                 cmdPrint<frmPCPrintReceiptReport>});
    const auto everyBody = [](DistributeReceiptsWindow& w) {
        for (QCheckBox* box : {w.chkCounty, w.chkTwp, w.chkSchool})
            if (box->isEnabled() && !box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton);
        return static_cast<QWidget*>(&w);
    };
    r.push_back({"RE Distribute Receipts (every body)", yearEnd, true,
                 [everyBody] { return everyBody(windows().show<frmREDistributeReceipts>()); },
                 [](QWidget* w) { return static_cast<DistributeReceiptsWindow*>(w)->cmdDistribute; }});
    r.push_back({"PC Distribute Receipts (every body)", yearEnd, true,
                 [everyBody] { return everyBody(windows().show<frmPCDistributeReceipts>()); },
                 [](QWidget* w) { return static_cast<DistributeReceiptsWindow*>(w)->cmdDistribute; }});
    const auto lastDistribution = [](RecreateFilesWindow& w) {
        for (QCheckBox* box : {w.chkCounty, w.chkTwp, w.chkSchool})
            box->setChecked(box->isEnabled());
        w.txtDisbNum->setText(QStringLiteral("1"));
        return static_cast<QWidget*>(&w);
    };
    r.push_back({"RE Recreate Distribution File (no. 1)", yearEnd, false,
                 [lastDistribution] { return lastDistribution(windows().show<frmRECreateDistributionFile>()); },
                 [](QWidget* w) { return static_cast<RecreateFilesWindow*>(w)->cmdCreate; }});
    r.push_back({"PC Recreate Distribution File (no. 1)", yearEnd, false,
                 [lastDistribution] { return lastDistribution(windows().show<frmPCCreateDistributionFile>()); },
                 [](QWidget* w) { return static_cast<RecreateFilesWindow*>(w)->cmdCreate; }});
    r.push_back({"RE County Distribution report", yearEnd, false, shown<frmREPrintDistributionCounty>,
                 cmdPrint<frmREPrintDistributionCounty>});
    r.push_back({"RE Twp Distribution report", yearEnd, false, shown<frmREPrintDistributionTwp>,
                 cmdPrint<frmREPrintDistributionTwp>});
    r.push_back({"RE School Distribution report", yearEnd, false, shown<frmREPrintDistributionSchool>,
                 cmdPrint<frmREPrintDistributionSchool>});
    r.push_back({"PC County Distribution report", yearEnd, false, shown<frmPCPrintDistributionCounty>,
                 cmdPrint<frmPCPrintDistributionCounty>});
    r.push_back({"Backup Database", yearEnd, false, shown<frmBackupData>,
                 [](QWidget* w) { return static_cast<frmBackupData*>(w)->cmdBackup; }});
    // The backup it restores, taken of the data file as it is.
    r.push_back({"Restore Database", yearEnd, true, shown<frmRestoreData>,
                 [](QWidget* w) { return static_cast<frmRestoreData*>(w)->cmdRestore; },
                 [](const QString& file) {
                     const QString backup = QFileInfo(file).absolutePath() + QLatin1Char('/')
                                            + QFileInfo(file).completeBaseName() + QStringLiteral(".bkp");
                     QFile::remove(backup);
                     snapshotDatabase(file, backup, 5000);
                 }});
    r.push_back({"Verify Data Integrity", yearEnd, true, shown<frmVerifyData>,
                 [](QWidget* w) { return static_cast<frmVerifyData*>(w)->cmdVerify; }});
    return r;
}

// Another program on the data file through the sqlite3 shell: a read held open (BEGIN and a
// SELECT), or an exclusive hold; let go when it ends.
class Holder
{
public:
    Holder(const QString& file, bool exclusive)
    {
        m_shell.start(QStringLiteral("sqlite3"), {file});
        if (!m_shell.waitForStarted())
            fail("cannot start the sqlite3 shell");
        m_shell.write(exclusive ? "BEGIN EXCLUSIVE;\nSELECT 'held';\n"
                                : "BEGIN;\nSELECT count(*) FROM sqlite_master;\nSELECT 'held';\n");
        QByteArray said;
        while (!said.contains("held") && m_shell.waitForReadyRead(10000))
            said += m_shell.readAllStandardOutput();
        if (!said.contains("held"))
            fail("the sqlite3 shell did not take its hold: " + said.toStdString()
                 + m_shell.readAllStandardError().toStdString());
    }
    ~Holder()
    {
        m_shell.write("ROLLBACK;\n.quit\n");
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(10000))
            m_shell.kill();
    }

private:
    QProcess m_shell;
};

// Each chosen run timed repeat times without the window manager's traffic, one line per run for a
// script to read: "time MEDIAN_MS MIN_MS MAX_MS REPEAT NAME", or "failed NAME: WHY". A run that
// writes is made each time from the same data, and the next runs then see what it wrote, as they
// do without --repeat.
void timeQuietly(Bench& b, const std::vector<RunSpec>& runs, const std::function<bool(const QString&)>& chosen,
                 int repeat)
{
    std::printf("(each run timed %d times without the window manager's traffic, in milliseconds)\n", repeat);
    for (const RunSpec& run : runs) {
        if (!chosen(run.name))
            continue;
        try {
            bench::Runs times;
            for (int i = 0; i < repeat; ++i) {
                const Outcome o = b.once(run, false);
                if (o.ms < 0)
                    throw std::runtime_error("its window refused to open: "
                                             + o.said.join(QStringLiteral(" / ")).toStdString());
                times.ms.push_back(o.ms);
            }
            std::printf("time %.0f %.0f %.0f %d %s\n", times.median(), times.min(), times.max(), repeat,
                        qPrintable(run.name));
            if (run.writes && !run.name.startsWith(QLatin1String("Restore")))
                b.keep();
        } catch (const std::exception& e) {
            std::printf("failed %s: %s\n", qPrintable(run.name), e.what());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    XInitThreads();
    setvbuf(stdout, nullptr, _IOLBF, 0);
    QStringList rest;
    for (int i = 0; i < argc; ++i)
        rest << QString::fromLocal8Bit(argv[i]);
    QStringList only;
    bool holders = false;
    int repeat = 0;
    QStringList desktop;
    for (int i = 1; i < rest.size();) {
        if (rest[i] == QLatin1String("--window-manager") && i + 1 < rest.size()) {
            desktop = QProcess::splitCommand(rest[i + 1]);
            rest.remove(i, 2);
            continue;
        }
        if (rest[i] == QLatin1String("--only") && i + 1 < rest.size()) {
            only = rest[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
            rest.remove(i, 2);
        } else if (rest[i] == QLatin1String("--repeat") && i + 1 < rest.size()) {
            repeat = rest[i + 1].toInt();
            if (repeat <= 0)
                fail("--repeat needs a positive number");
            rest.remove(i, 2);
        } else if (rest[i] == QLatin1String("--holders")) {
            holders = true;
            rest.remove(i);
        } else {
            ++i;
        }
    }
    Xvfb server;
    std::optional<DesktopWindowManager> desktopWm;
    if (!desktop.isEmpty())
        desktopWm.emplace(desktop, server.display());
    qputenv("DISPLAY", QByteArray::fromStdString(server.display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    InstallHandOvers();
    const bench::Options options = bench::parseOptions(rest);
    Bench b(options, server.display());
    std::printf("demo district of %d parcels and %d taxpayers, on Xvfb %s\n", options.parcels, options.taxpayers,
                server.display().c_str());
    const std::vector<RunSpec> runs = allRuns(CurrentTaxYear.text().toInt());
    const auto chosen = [&only](const QString& name) {
        if (only.isEmpty())
            return true;
        for (const QString& word : only)
            if (name.contains(word, Qt::CaseInsensitive))
                return true;
        return false;
    };
    if (repeat > 0) {
        timeQuietly(b, runs, chosen, repeat);
        return 0;
    }
    if (!desktop.isEmpty())
        b.wm().useDesktop();
    std::printf("a covered window of a program that does nothing for 800 ms is painted again after %.0f ms\n",
                b.unansweredYardstick());
    if (!desktop.isEmpty()) {
        const auto [repaint, dialog] = b.unansweredCloseYardstick();
        std::printf("beside %s: a window of a program that does nothing for 8 s, minimized, restored and its frame's "
                    "close clicked, is painted again after %.0f ms; \"not responding\" %s\n",
                    qPrintable(desktop.join(QLatin1Char(' '))), repaint,
                    dialog < 0 ? "did not come" : qPrintable(QStringLiteral("came %1 ms after the click").arg(dialog, 0, 'f', 0)));
    }
    std::printf("(quiet: the run without the window manager's traffic; ping and paint: the longest answer to a ping "
                "and the longest wait for a repaint after an uncover; key and close: held until the run's end or "
                "ACTED inside it; after: the key and the close reached the window after the run; output: what the "
                "run printed, wrote and said, beside the quiet run's)\n");
    printHeader();
    for (const RunSpec& run : runs) {
        if (!chosen(run.name))
            continue;
        try {
            const Outcome quiet = b.once(run, false);
            b.wm().expectRunOf(quiet.ms);
            const Outcome busy = b.once(run, true);
            printRow(run.name, quiet, busy);
            if (run.writes && !run.name.startsWith(QLatin1String("Restore")))
                b.keep();
        } catch (const std::exception& e) {
            std::printf("%-44s failed: %s\n", qPrintable(run.name), e.what());
        }
    }
    if (holders) {
        std::printf("\nbeside another program's hold on the data file, taken as the button is clicked; Stop Waiting "
                    "clicked 2 s into the run (stop→box: from that click to the refusal's box, -1 when the run "
                    "did not wait):\n");
        std::printf("%-44s %9s %8s %8s %9s %s\n", "run", "total s", "ping ms", "paint ms", "stop→box", "data file");
        for (const RunSpec& run : runs) {
            if (!(run.name.startsWith(QLatin1String("Backup")) || run.name.startsWith(QLatin1String("Restore"))
                  || run.name.startsWith(QLatin1String("Verify")))
                || !chosen(run.name))
                continue;
            for (bool exclusive : {false, true}) {
                RunSpec held = run;
                held.writes = false;  // the file must stay as it is
                // Its backup taken before the other program holds the file.
                if (held.prepare)
                    held.prepare(b.file());
                held.prepare = {};
                const QByteArray bytesBefore = fileBytesDigest(b.file());
                double clickedAt = 0, clickFrom = 0;
                // Stop Waiting clicked once the wait window has shown it, from two seconds into the run.
                QTimer stopWaiting;
                stopWaiting.setInterval(50);
                QObject::connect(&stopWaiting, &QTimer::timeout, [&] {
                    frmMessage* wait = windows().find<frmMessage>();
                    if (clickedAt == 0 && nowMs() >= clickFrom && wait && wait->isVisible()
                        && wait->cmdStopWaiting->isVisible()) {
                        clickedAt = nowMs();
                        stopWaiting.stop();
                        QTest::mouseClick(wait->cmdStopWaiting, Qt::LeftButton);
                    }
                });
                Outcome o;
                {
                    // The hold taken once the window is open, just before the click.
                    std::optional<Holder> holder;
                    o = b.once(held, true, [&] {
                        holder.emplace(b.file(), exclusive);
                        clickFrom = nowMs() + 2000;
                        stopWaiting.start();
                    });
                }
                stopWaiting.stop();
                const bool same = fileBytesDigest(b.file()) == bytesBefore;
                const QString name = run.name + (exclusive ? QStringLiteral(" / exclusive") : QStringLiteral(" / read"));
                const double toBox = clickedAt > 0 ? b.dialogs().lastAt - clickedAt : -1;
                std::printf("%-44s %9.2f %8.0f %8.0f %7.0fms %s\n", qPrintable(name), o.ms / 1000,
                            o.traffic.longestPing, o.traffic.longestRepaint, toBox,
                            same ? "unchanged" : "CHANGED");
                std::printf("    said: %s\n", qPrintable(o.said.join(QStringLiteral(" / ")).left(300)));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
