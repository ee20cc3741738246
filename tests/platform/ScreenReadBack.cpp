/*
 * Runs an Xvfb server, starts child programs on it and reads its root window back, so that a test
 * can compare what a child drew with what the screen holds. The child tells its progress in lines
 * on its standard output, and the readers here take them one after another through nextWords, so a
 * test must ask for them in the order the child writes them. Each read of the screen and each
 * click opens an X connection of its own and closes it again.
 */
#include "ScreenReadBack.h"

#include <QFile>
#include <QProcessEnvironment>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <bit>

// Ends with either m_display or m_failure set. With -displayfd 1 the server picks a free display
// itself and writes its number to standard output: "99\n" becomes ":99".
Xvfb::Xvfb()
{
    const QRect s = screen();
    // Its messages kept in a file, not a pipe that nobody reads while it runs, for when it fails.
    const QString messages = m_said.filePath(QStringLiteral("stderr"));
    m_process.setStandardErrorFile(messages);
    m_process.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("%1x%2x24").arg(s.width()).arg(s.height()), QStringLiteral("-wr"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_process.waitForStarted()) {
        m_failure = QStringLiteral("Xvfb could not be started (package xvfb, which scripts/install-deps installs): ")
                    + m_process.errorString();
        return;
    }
    QByteArray said;
    // The number is complete only with its newline. The 30 seconds are for each wait, and a server
    // that ends breaks the loop too.
    while (!said.contains('\n') && m_process.waitForReadyRead(30000))
        said += m_process.readAllStandardOutput();
    said += m_process.readAllStandardOutput();
    bool ok = false;
    const int number = said.trimmed().toInt(&ok);
    // Silence and an early end both come here, as an empty text is no number.
    if (!ok) {
        m_failure = m_process.state() == QProcess::NotRunning
                        ? QStringLiteral("Xvfb ended (exit code %1) without naming a display").arg(m_process.exitCode())
                        : QStringLiteral("Xvfb named no display");
        QFile err(messages);
        const QByteArray why = err.open(QIODevice::ReadOnly) ? err.readAll().trimmed().right(2000) : QByteArray();
        m_failure += QStringLiteral("; on its output: \"%1\"; on its errors: \"%2\"")
                         .arg(QString::fromLocal8Bit(said.trimmed()), QString::fromLocal8Bit(why));
        return;
    }
    m_display = ":" + QByteArray::number(number);
}

Xvfb::~Xvfb()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Asked to end first, so that the server can remove its lock file and socket; killed only
        // after ten seconds.
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
}

// The ASSERT leaves only this function, so a caller has to check for a fatal failure before it
// goes on.
void startOnScreen(QProcess& child, const Xvfb& server, const QString& program, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.display()));
    // A session bus named where there is none: given none at all, D-Bus would start one for the
    // display and leave its address in the user's ~/.dbus/session-bus.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + server.folder() + QStringLiteral("/no-session-bus"));
    child.setProcessEnvironment(env);
    child.start(program, args);
    ASSERT_TRUE(child.waitForStarted(30000)) << program.toStdString() << " did not start: " << child.errorString().toStdString();
}

namespace {

// Scales one colour's bits to 0..255: with mask 0xf800, pixel 0x8000 gives 16, then 16 * 255 / 31
// = 131. A mask of 0 has no lowest bit to shift by, hence the test for it.
int channel(unsigned long pixel, unsigned long mask)
{
    return mask ? int((pixel & mask) >> std::countr_zero(mask)) * 255 / int(mask >> std::countr_zero(mask)) : 0;
}

} // namespace

// The area must lie within the screen: for one that reaches outside, XGetImage raises an X error,
// which by default ends the program. Without a connection the image is null.
QImage screenArea(const QByteArray& display, const QRect& area)
{
    QImage shown(area.size(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    Display* x = XOpenDisplay(display.constData());
    if (!x) {
        ADD_FAILURE() << "no connection to the X server of display \"" << display.toStdString() << "\" to read the screen";
        return {};
    }
    if (XImage* image = XGetImage(x, DefaultRootWindow(x), area.x(), area.y(), unsigned(area.width()),
                                  unsigned(area.height()), AllPlanes, ZPixmap)) {
        for (int row = 0; row < area.height(); ++row)
            for (int col = 0; col < area.width(); ++col) {
                const unsigned long p = XGetPixel(image, col, row);
                shown.setPixel(col, row, qRgb(channel(p, image->red_mask), channel(p, image->green_mask),
                                              channel(p, image->blue_mask)));
            }
        XDestroyImage(image);
    }
    XCloseDisplay(x);
    return shown;
}

// Alpha is set to opaque on both sides, so only colours count. The size of drawn decides which
// pixels are compared.
QList<QPoint> differingPixels(const QImage& drawn, const QImage& onScreen)
{
    QList<QPoint> differing;
    for (int row = 0; row < drawn.height(); ++row)
        for (int col = 0; col < drawn.width(); ++col)
            if ((drawn.pixel(col, row) | 0xff000000u) != (onScreen.pixel(col, row) | 0xff000000u))
                differing.append(QPoint(col, row));
    return differing;
}

// Waits for a whole line, so one that arrives in pieces is not split. An empty line gives one
// empty word; nullopt means 30 seconds of silence or a child that has ended.
std::optional<QStringList> nextWords(QProcess& child)
{
    while (!child.canReadLine())
        if (!child.waitForReadyRead(30000))
            return std::nullopt;
    return QString::fromUtf8(child.readLine()).trimmed().split(QLatin1Char(' '));
}

// Takes "shown x y width height file". The file's path must hold no blank, as that would make a
// seventh word. A line that does not fit is used up all the same.
std::optional<Shown> waitForShown(QProcess& child)
{
    const std::optional<QStringList> words = nextWords(child);
    if (!words || words->size() != 6 || (*words)[0] != QLatin1String("shown"))
        return std::nullopt;
    const QStringList& w = *words;
    return Shown{QRect(w[1].toInt(), w[2].toInt(), w[3].toInt(), w[4].toInt()), QImage(w[5])};
}

// Takes exactly "box x y width height"; a box line that also carries text is refused.
std::optional<QRect> nextBox(QProcess& child)
{
    const std::optional<QStringList> words = nextWords(child);
    if (!words || words->size() != 5 || (*words)[0] != QLatin1String("box"))
        return std::nullopt;
    const QStringList& w = *words;
    return QRect(w[1].toInt(), w[2].toInt(), w[3].toInt(), w[4].toInt());
}

// qGray ignores alpha, so a fully transparent black pixel counts as dark.
int darkPixels(const QImage& picture)
{
    int dark = 0;
    for (int row = 0; row < picture.height(); ++row)
        for (int col = 0; col < picture.width(); ++col)
            dark += qGray(picture.pixel(col, row)) < 96;
    return dark;
}

namespace {

// A window the child said was shown, compared with the screen where none above it lies (not in
// covered); its area then added to covered.
struct ScreenComparison
{
    int differing = 0;
    // Stays 0 for a window that those above it hide wholly.
    int compared = 0;
};

ScreenComparison compareUncovered(const QByteArray& display, const Shown& window, QRegion& covered)
{
    ScreenComparison c;
    const QRect area = window.area & Xvfb::screen();
    const QImage onScreen = screenArea(display, area);
    for (int row = area.top(); row <= area.bottom(); ++row)
        for (int col = area.left(); col <= area.right(); ++col) {
            if (covered.contains(QPoint(col, row)))
                continue;
            // The two pictures start at different corners once a window is clipped: with the
            // window's left at -5 and the clipped area's at 0, screen column 0 is column 5 of
            // drawn but column 0 of onScreen.
            const QPoint inDrawn = QPoint(col, row) - window.area.topLeft();
            const QPoint inScreen = QPoint(col, row) - area.topLeft();
            ++c.compared;
            c.differing += (window.drawn.pixel(inDrawn) | 0xff000000u) != (onScreen.pixel(inScreen) | 0xff000000u);
        }
    // Added only after the loop, or the window would hide its own pixels from the comparison.
    covered += area;
    return c;
}

} // namespace

// The child must report the windows topmost first, as each is compared only where the earlier ones
// leave it free. The names serve the messages alone. A missing report ends the loop, so the list
// of clipped areas may be shorter than windows.
QList<QRect> expectWindowsAsDrawn(QProcess& child, const QByteArray& display,
                                  const QList<const char*>& windows)
{
    QList<QRect> areas;
    QRegion covered;
    for (const char* window : windows) {
        SCOPED_TRACE(window);
        const std::optional<Shown> shown = waitForShown(child);
        EXPECT_TRUE(shown);
        if (!shown)
            break;
        const ScreenComparison c = compareUncovered(display, *shown, covered);
        EXPECT_EQ(c.differing, 0) << "of " << c.compared << " pixels of the " << window << " on the screen";
        areas << (shown->area & Xvfb::screen());
    }
    return areas;
}

void clickOnScreen(const QByteArray& display, const QPoint& point)
{
    Display* x = XOpenDisplay(display.constData());
    if (!x) {
        ADD_FAILURE() << "no connection to the X server of display \"" << display.toStdString() << "\" to click";
        return;
    }
    XTestFakeMotionEvent(x, -1, point.x(), point.y(), CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    // Returns once the server has taken the motion, press and release; the child may not have
    // acted on them yet.
    XSync(x, False);
    XCloseDisplay(x);
}

// The first word must equal first as a whole: "box" does not match "boxes". Lines passed over are
// gone from the child's output but stay in said, as does the match.
std::optional<QStringList> lineStartingWith(QProcess& child, const QString& first, QStringList& said)
{
    while (const std::optional<QStringList> words = nextWords(child)) {
        said << words->join(QLatin1Char(' '));
        if (words->value(0) == first)
            return words;
    }
    return std::nullopt;
}
