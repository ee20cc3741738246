#pragma once

#include "app/MenuTable.h"
#include "payments/frmPCRefund.h"
#include "payments/frmRERefund.h"
#include "platform/Handlers.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"
#include "printing/frmPrintPreview.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using WindowSeen = std::function<void(const std::string& opener, QWidget& window)>;

// Every window the collector can reach, one opener at a time: the menus' windows and the refund
// windows that a payment opens, and, with withPreviewAndWait, the print preview and the wait
// message too. Each window an opener brings up (a modal one in place of its loop) is passed to
// seen; then every window but the splash is closed, the main window is active again and done
// runs with the opener's name.
inline void visitEveryWindow(QMainWindow& main, bool withPreviewAndWait, const WindowSeen& seen,
                             const std::function<void(const std::string&)>& done = {})
{
    auto settle = [] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const QString splash = QStringLiteral("frmVorlane");
    std::string current;
    windows().setModalRunner([&](QWidget& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        settle();
        seen(current, w);
        windows().unload(&w);
    });
    QWidget report;
    report.setWindowTitle(QStringLiteral("Receipt Report"));
    std::vector<std::pair<std::string, std::function<void()>>> openers;
    for (const MenuEntry& entry : menuTable())
        if (entry.click)
            openers.emplace_back(entry.name, entry.click);
    openers.emplace_back("frmRERefund", openModal<frmRERefund>);
    openers.emplace_back("frmPCRefund", openModal<frmPCRefund>);
    if (withPreviewAndWait) {
        openers.emplace_back("frmPrintPreview", [&] { StartPrintPreview(&report, {}, 12240, 15840); });
        openers.emplace_back("frmMessage", [&] {
            WaitMessage wait;
            if (frmMessage* w = windows().find<frmMessage>())
                seen("frmMessage", *w);
        });
    }
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        current = name;
        const QList<QWidget*> before = windows().loadedWindows();
        RunTrapped(open);
        settle();
        for (QWidget* w : windows().loadedWindows())
            if (!before.contains(w) && w->objectName() != splash)
                seen(name, *w);
        windows().closeAllExcept({splash});
        settle();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        if (done)
            done(name);
    }
    windows().setModalRunner(nullptr);
}
