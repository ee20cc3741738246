/*
 * Opens each menu entry that has a click action and a name starting with mnuPC, and checks that
 * the windows then loaded have the window colour 192, 255, 255.
 */
#include "DemoMainWindow.h"

#include "app/MenuTable.h"

#include <QColor>
#include <QPalette>

using PerCapitaLook = DemoMainWindow;

// Every window of the per capita menu has the per capita windows' light cyan.
TEST_F(PerCapitaLook, EveryPerCapitaWindowIsLightCyan)
{
    // A modal window is unloaded at once, so the click returns without waiting for a user.
    windows().setModalRunner([](QWidget& w) { windows().unload(&w); });
    QStringList grey;
    int seen = 0;
    for (const MenuEntry& e : menuTable()) {
        if (!e.click || !QByteArray(e.name).startsWith("mnuPC"))
            continue;
        e.click();
        for (QWidget* w : windows().loadedWindows()) {
            ++seen;
            if (w->palette().color(QPalette::Window) != QColor(192, 255, 255))
                grey << w->objectName();
        }
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(grey.join(", ").toStdString(), "");
    // Keeps the test from passing when hardly any window was opened.
    EXPECT_GT(seen, 20);
}
