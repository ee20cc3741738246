#pragma once

#include "app/frmLevykeep.h"
#include "platform/Dialogs.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/Printers.h"
#include "makedb/DemoDistrict.h"

#include "Captions.h"
#include "FakePrinters.h"
#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QSize>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Answers every box as a collector who declines: No, Cancel, or OK where that is all there is;
// an input or password box is cancelled. Every box is recorded. The windows opened from the
// menu may ask anything on the way.
class DecliningDialogs : public ScriptedDialogs
{
public:
    // What a Yes/No/Cancel box gets: Cancel backs out, No goes on without the step asked about.
    explicit DecliningDialogs(DialogAnswer yesNoCancel = DialogAnswer::Cancel) : m_yesNoCancel(yesNoCancel) {}

    DialogAnswer message(const QString& title, const QString& text, DialogIcon icon, DialogButtons buttons) override
    {
        switch (buttons) {
        case DialogButtons::Ok: break;
        case DialogButtons::YesNo: answer(DialogAnswer::No); break;
        case DialogButtons::YesNoCancel: answer(m_yesNoCancel); break;
        default: answer(DialogAnswer::Cancel); break;
        }
        return ScriptedDialogs::message(title, text, icon, buttons);
    }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& defaultText) override
    {
        type(std::nullopt);
        return ScriptedDialogs::input(title, prompt, defaultText);
    }
    std::optional<QString> password(const QString& title, const QString& prompt) override
    {
        type(std::nullopt);
        return ScriptedDialogs::password(title, prompt);
    }

private:
    DialogAnswer m_yesNoCancel;
};

// A small district: every window opens at once.
inline makedb::DemoOptions smallDemo()
{
    makedb::DemoOptions demo;
    demo.parcels = 60;
    demo.taxpayers = 30;
    return demo;
}

// The small demo district written into the data file, and the program started on it: its main
// window shown at 1280 x 1024 and active.
inline void startOnSmallDemo(TestDatabase& database, std::unique_ptr<frmLevykeep>& main)
{
    {
        makedb::SqliteFile file(database.dataFile(), false);
        file.exec("BEGIN");
        makedb::writeDemoDistrict(file, smallDemo());
        file.exec("COMMIT");
    }
    Connection().close();
    main = std::make_unique<frmLevykeep>();
    main->resize(1280, 1024);
    ASSERT_TRUE(main->MDIForm_Load());
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
}

// Every window closed, and the main window too.
inline void closeProgram(std::unique_ptr<frmLevykeep>& main)
{
    windows().closeAllExcept();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
}

// How the program is started on the demo district. The defaults: a small district (every window
// opens at once), the demo's one printer, the real clock, the main window shown at 1280 x 1024.
struct DemoStart
{
    makedb::DemoOptions demo = smallDemo();
    // The distribution files are written to this folder of the home (empty: rows only).
    QString distributionsFolder = {};
    QStringList printers{QStringLiteral("PDF")};
    QString currentPrinter = {};       // empty: the program's own choice
    std::optional<QDate> today = {};   // the clock stands still on this day
    bool programFonts = false;    // the fonts the program ships, as main() sets them
    QSize size{1280, 1024};       // empty: as the program's start-up sizes it
    bool restored = false;        // shown restored instead of as the start-up leaves it
    DialogAnswer yesNoCancel = DialogAnswer::Cancel;
};

// The program started on a small demo district, its main window shown and active.
class DemoMainWindow : public ::testing::Test
{
protected:
    explicit DemoMainWindow(DemoStart how = {})
        : demo(how.demo), start(std::move(how)), printers(start.printers), dialogs(start.yesNoCancel)
    {
        if (start.today)
            clock.emplace(*start.today);
        if (start.programFonts)
            fonts.emplace();
    }

    void SetUp() override
    {
        ResetProgramState();
        if (!start.distributionsFolder.isEmpty()) {
            demo.distributionsFolder = home.path() + QLatin1Char('/') + start.distributionsFolder;
            QDir().mkpath(demo.distributionsFolder);
        }
        {
            makedb::SqliteFile file(database.dataFile(), false);
            file.exec("BEGIN");
            makedb::writeDemoDistrict(file, demo);
            file.exec("COMMIT");
        }
        Connection().close();
        main = std::make_unique<frmLevykeep>();
        if (start.size.isValid())
            main->resize(start.size);
        ASSERT_TRUE(main->MDIForm_Load());
        if (start.restored)
            main->showNormal();
        else
            main->show();
        if (start.size.isValid())
            main->resize(start.size);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        if (!start.currentPrinter.isEmpty())
            setCurrentPrinterName(start.currentPrinter);
    }

    void TearDown() override
    {
        windows().setModalRunner(nullptr);
        windows().closeAllExcept();
        settle();
        main.reset();
        settle();
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    makedb::DemoOptions demo;  // a test may change it in its constructor
    const DemoStart start;
    TempHome home;
    std::optional<FixedClock> clock;
    TestDatabase database;
    FakePrinters printers;
    std::optional<ProgramFonts> fonts;
    DecliningDialogs dialogs;
    std::unique_ptr<frmLevykeep> main;
};
