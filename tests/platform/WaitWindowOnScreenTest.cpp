// The wait window on a real X server: started on a display of the test's own, the program's wait
// window must be on the screen, text and all, while the work it announces blocks the program.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <optional>

namespace {

// An X server for this test alone: Xvfb picks a free display and says which. Its screen is
// white, so that no pixel of the black text is there before the window draws it.
class Xvfb
{
public:
    Xvfb()
    {
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                                 QStringLiteral("1024x768x24"), QStringLiteral("-wr"),
                                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_process.waitForStarted()) {
            m_failure = QStringLiteral("Xvfb could not be started: ") + m_process.errorString();
            return;
        }
        QByteArray said;
        while (!said.contains('\n') && m_process.waitForReadyRead(30000))
            said += m_process.readAllStandardOutput();
        bool ok = false;
        const int number = said.trimmed().toInt(&ok);
        if (!ok) {
            m_failure = QStringLiteral("Xvfb named no display");
            return;
        }
        m_display = ":" + QByteArray::number(number);
    }
    ~Xvfb()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return !m_display.isEmpty(); }
    QString failure() const { return m_failure; }
    QByteArray display() const { return m_display; }

private:
    QProcess m_process;
    QByteArray m_display;
    QString m_failure;
};

int channel(unsigned long pixel, unsigned long mask)
{
    return mask ? int((pixel & mask) >> std::countr_zero(mask)) * 255 / int(mask >> std::countr_zero(mask)) : 0;
}

// What the X server shows in the area, read from the root window: every window on it as drawn.
QImage screenArea(const QByteArray& display, const QRect& area)
{
    QImage shown(area.size(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    Display* x = XOpenDisplay(display.constData());
    if (!x)
        return {};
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

QRgb rgb(const QImage& image, int col, int row)
{
    return image.pixel(col, row) | 0xff000000u;
}

// A dark pixel inside the label's box frame: its text.
bool textAt(const QImage& label, int col, int row)
{
    const bool inside = col >= 2 && row >= 2 && col < label.width() - 2 && row < label.height() - 2;
    return inside && qGray(label.pixel(col, row)) < 96;
}

int textPixels(const QImage& label)
{
    int text = 0;
    for (int row = 0; row < label.height(); ++row)
        for (int col = 0; col < label.width(); ++col)
            text += textAt(label, col, row);
    return text;
}

struct Difference
{
    int pixels = 0;
    int textPixels = 0;
};

// The pixels of the screen that are not the label as drawn, and how many of them are its text.
Difference difference(const QImage& drawn, const QImage& onScreen)
{
    Difference d;
    for (int row = 0; row < drawn.height(); ++row)
        for (int col = 0; col < drawn.width(); ++col)
            if (rgb(drawn, col, row) != rgb(onScreen, col, row)) {
                ++d.pixels;
                d.textPixels += textAt(drawn, col, row);
            }
    return d;
}

struct Shown
{
    QRect label;
    QImage drawn;
};

// The child's "shown X Y W H FILE" line, once the window is up and the work blocks.
std::optional<Shown> waitForShown(QProcess& child)
{
    while (!child.canReadLine())
        if (!child.waitForReadyRead(30000))
            return std::nullopt;
    const QStringList words = QString::fromUtf8(child.readLine()).trimmed().split(QLatin1Char(' '));
    if (words.size() != 6 || words[0] != QLatin1String("shown"))
        return std::nullopt;
    return Shown{QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()), QImage(words[5])};
}

} // namespace

TEST(WaitWindowOnScreen, ItsTextIsOnTheScreenWhileTheWorkBlocks)
{
    Xvfb server;
    if (!server.running())
        GTEST_SKIP() << server.failure().toStdString();
    QTemporaryDir pictures;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.display()));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(LK_WAIT_WINDOW_CHILD), {pictures.path()});

    // The data file held by another program, then the next step's text on the same window.
    for (const char* step : {"Data File In Use", "Emailing File"}) {
        SCOPED_TRACE(step);
        const std::optional<Shown> shown = waitForShown(child);
        ASSERT_TRUE(shown) << child.readAllStandardError().toStdString();
        ASSERT_FALSE(shown->drawn.isNull());
        ASSERT_GT(textPixels(shown->drawn), 200);
        const QImage onScreen = screenArea(server.display(), shown->label);
        ASSERT_EQ(onScreen.size(), shown->drawn.size());
        const Difference d = difference(shown->drawn, onScreen);
        EXPECT_EQ(d.pixels, 0) << d.textPixels << " of the " << textPixels(shown->drawn)
                               << " text pixels of the label are not on the screen, of "
                               << shown->drawn.width() * shown->drawn.height() << " pixels in all";
        child.write("next\n");
    }
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
