#pragma once

#include "CollectorHands.h"

#include "app/frmLevykeep.h"
#include "platform/WindowRegistry.h"

#include <QTest>

#include <functional>

// The main window shown and active around the task windows, large enough for the widest of them,
// so that the focus moves between the boxes as on the desktop. A modal window is shown and made
// active while the steps given for it run.
class ShownMainWindow
{
public:
    ShownMainWindow()
    {
        main.resize(1600, 1100);
        main.show();
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    ~ShownMainWindow()
    {
        windows().setModalRunner(nullptr);
        windows().closeAllExcept();
        hands::settle();
    }
    ShownMainWindow(const ShownMainWindow&) = delete;
    ShownMainWindow& operator=(const ShownMainWindow&) = delete;

    void onModal(std::function<void(QWidget&)> steps)
    {
        windows().setModalRunner([steps](QWidget& w) {
            // Modal, as the program shows it: the window takes input inside the handler that
            // opened it.
            w.setWindowModality(Qt::ApplicationModal);
            w.show();
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            hands::settle();
            steps(w);
            hands::settle();
        });
    }

    frmLevykeep main;
};
