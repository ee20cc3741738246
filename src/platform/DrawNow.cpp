#include "platform/DrawNow.h"

#include "platform/WindowSystemEvents.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {

// How long the window server may take to put a new window on the screen (a window manager may
// place and frame it first). Past it the work goes on with the window as it is.
constexpr int exposeWaitMs = 2000;

// A platform that draws on no screen (offscreen, minimal) has nothing to wait for; there the
// expose would also come with the focus handed to the window, which no window manager gives back
// when it closes.
bool drawsOnAScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

void drawNow(QWidget& w)
{
    QWindow* window = w.window()->windowHandle();
    if (window && !window->isExposed() && drawsOnAScreen()) {
        const QDeadlineTimer deadline(exposeWaitMs);
        QCoreApplication::processEvents(windowSystemOnly);
        while (!window->isExposed() && !deadline.hasExpired()) {
            QThread::msleep(5);
            QCoreApplication::processEvents(windowSystemOnly);
        }
    }
    w.repaint();
}
