#include "platform/Twips.h"
#include "platform/WindowRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

// A window of its own larger than the screen, centred as task windows are when they load: its
// top-left corner, where its title bar begins, stays on the screen.
TEST(WindowPlacement, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt)
{
    ASSERT_EQ(windows().mainWindow(), nullptr);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    w.resize(free.width() + 300, free.height() + 200);
    centreOnMainWindow(&w);
    EXPECT_EQ(w.pos(), free.topLeft());

    // One that fits is centred as before.
    QWidget small;
    small.resize(200, 100);
    centreOnMainWindow(&small);
    EXPECT_EQ(small.frameGeometry().center(), free.center());
}
