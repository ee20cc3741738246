#pragma once

#include "CollectorHands.h"
#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "platform/ProgramState.h"

#include "platform/WindowRegistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Pieces of the tests that print a report as the collector does, from a window of its own.

// Shows the window and makes it the active one, so that focus and clicks reach it.
[[nodiscard]] inline bool ShownActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Whether a text drawn on the canvas holds needle (a fixed-width report draws a line as one text).
inline bool PrintedAnywhere(const RecordingCanvas& c, const QString& needle)
{
    return std::any_of(c.texts().begin(), c.texts().end(), [&](const auto& t) { return t.text.contains(needle); });
}

// The window of a Print button shown and made active, the button clicked, the window closed after
// unless the print closed it.
inline void ClickPrintOf(QPushButton* print)
{
    const QPointer<QWidget> shown = print->window();
    ASSERT_TRUE(ShownActive(*shown));
    hands::click(print);
    QCoreApplication::processEvents();
    if (shown)
        shown->close();
}

// Loads window W and gives its Print button: a row of a table of report windows without boxes.
template <class W>
std::function<QPushButton*()> PrintButtonOf()
{
    return [] { return windows().show<W>().cmdPrint; };
}

// A report window over a small data file of the test's own: boxes answered by script, the fake
// printers; every window closed and the program-wide state reset after each test.
class ReportWindowByHand : public ::testing::Test
{
protected:
    void TearDown() override
    {
        windows().closeAllExcept();
        ResetProgramState();
    }
    TestDatabase database;
    ScriptedDialogs dialogs;
    FakePrinters printers;
};
