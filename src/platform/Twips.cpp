/*
 * Converts between twips and pixels through one dots-per-inch figure, centres windows and sets the
 * application font. The size and rectangle forms go through the single-value conversion, so they
 * round alike. Centring takes the raise in twips but does its arithmetic in pixels.
 */
#include "platform/Twips.h"

#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

double dotsPerInch()
{
    // Asked on each call, so a changed resolution affects later conversions only; with no screen,
    // or a zero figure, 96 stands in and keeps pixelsToTwips from dividing by zero.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

} // namespace

int twips(int value)
{
    return int(std::lround(value * dotsPerInch() / 1440.0));
}

QSize twips(int width, int height)
{
    return {twips(width), twips(height)};
}

QRect twips(int left, int top, int width, int height)
{
    // Each number is rounded by itself, so edges can differ by a pixel: at 96 dpi left 20 and
    // width 20 give 1 + 1 = 2, while twips(40) is 3.
    return {twips(left), twips(top), twips(width), twips(height)};
}

int pixelsToTwips(int pixels)
{
    return int(std::lround(pixels * 1440.0 / dotsPerInch()));
}

void centreOnMainWindow(QWidget* window, int raiseTwips)
{
    const int raise = twips(raiseTwips);
    if (!window)
        return;
    // A child window moves inside the main window's work area; its frame is the sub-window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (QMdiArea* area = sub->mdiArea()) {
            // Fitted first, because the free space below is measured from the frame's size.
            fitSubWindowToWidget(sub);
            const QSize free = area->viewport()->size() - sub->size();
            // With 40 pixels free in height and a raise of 26, 20 - 26 is negative, so the window
            // stops at 0.
            sub->move(std::max(0, free.width() / 2), std::max(0, free.height() / 2 - raise));
        }
        return;
    }
    QRect around;
    if (QWidget* main = windows().mainWindow(); main && main != window)
        around = main->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        around = screen->availableGeometry();
    else
        return;
    const QSize size = window->frameGeometry().size();
    QPoint at(around.left() + (around.width() - size.width()) / 2,
              around.top() + (around.height() - size.height()) / 2 - raise);
    // A window larger than the screen keeps its title bar on it: its top-left corner stays inside.
    const QScreen* screen = QGuiApplication::screenAt(around.center());
    // The centre can lie on no screen, for instance when the main window is dragged mostly off it.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        at = QPoint(std::max(at.x(), free.left()), std::max(at.y(), free.top()));
    }
    window->move(at);
}

void useProgramFonts()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont font(QStringLiteral("MS Sans Serif"));
    // 8 points are 160 twips, about 11 pixels at 96 dpi.
    font.setPointSize(8);
    QApplication::setFont(font);
}
