#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

// The program's windows on a real X server: a server of the test's own, a child process that
// shows the windows on it and says where (child/SaysShown.h), and the screen read back.

// An X server for one test: Xvfb picks a free display and says which. Its screen is white, so
// that nothing the program draws in black or colour is there before the program draws it. When it
// cannot be started, or names no display, failure() says why and what Xvfb said.
class Xvfb
{
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return !m_display.isEmpty(); }
    QString failure() const { return m_failure; }
    QByteArray display() const { return m_display; }
    // A folder of the server's own, gone with it.
    QString folder() const { return m_said.path(); }
    // The screen's pixels, from (0, 0).
    static QRect screen() { return {0, 0, 1024, 768}; }

private:
    QTemporaryDir m_said;
    QProcess m_process;
    QByteArray m_display;
    QString m_failure;
};

// Starts program with args on the server's display, through Qt's X11 platform; a fatal failure,
// with the reason, when it does not start.
void startOnScreen(QProcess& child, const Xvfb& server, const QString& program, const QStringList& args);

// What the X server shows in the area (inside the screen), read from the root window: every
// window on it as drawn. A null image, and a failure, when the server cannot be reached.
QImage screenArea(const QByteArray& display, const QRect& area);

// The pixels where the screen is not the picture drawn (of the same size).
QList<QPoint> differingPixels(const QImage& drawn, const QImage& onScreen);

// A widget on the screen, as the child said it: its visible part's place on the screen and a
// picture of that part as drawn.
struct Shown
{
    QRect area;
    QImage drawn;
};

// The child's next line, split into words; none when it says nothing within 30 s.
std::optional<QStringList> nextWords(QProcess& child);
// The child's lines until one whose first word is first; every line read is appended to said.
std::optional<QStringList> lineStartingWith(QProcess& child, const QString& first, QStringList& said);

// The child's next "shown X Y W H FILE" line, once it has shown the widget and its work blocks.
std::optional<Shown> waitForShown(QProcess& child);

// The child's next "box X Y W H" line: where a box it answered was on the screen.
std::optional<QRect> nextBox(QProcess& child);

// How many pixels of the picture are dark, as text and frames are.
int darkPixels(const QImage& picture);

// The child's next "shown" lines, one for each of the windows named, topmost first: each expected
// on the screen as drawn where none above it lies. Their areas on the screen, in the same order.
QList<QRect> expectWindowsAsDrawn(QProcess& child, const QByteArray& display,
                                  const QList<const char*>& windows);

// A click of the first mouse button at point on the screen, through the X server's test
// extension: as the collector's hand, with the pointer moved there first. A failure when the
// server cannot be reached.
void clickOnScreen(const QByteArray& display, const QPoint& point);

// A test of the program's windows on a server of its own, with the child to start on it and a
// folder for the child's pictures. Without a server the test fails with the reason: Xvfb is one of
// the packages the build installs, so a machine where it is missing or does not start has not
// tested what the program shows.
template <class Base>
class OnScreenTestOver : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (!server.running())
            GTEST_FAIL() << server.failure().toStdString();
    }
    // Starts program with args on the server (a fatal failure when it does not start).
    void startChild(const QString& program, const QStringList& args) { startOnScreen(child, server, program, args); }

    Xvfb server;
    QTemporaryDir pictures;
    QProcess child;
};
using OnScreenTest = OnScreenTestOver<::testing::Test>;
