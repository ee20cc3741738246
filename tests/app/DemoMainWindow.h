#pragma once

#include "app/frmLevykeep.h"
#include "app/platform/Dialogs.h"
#include "app/platform/ProgramState.h"
#include "app/platform/WindowRegistry.h"
#include "makedb/DemoDistrict.h"

#include "FakePrinters.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Answers every box as a collector who declines: No, Cancel, or OK where that is all there is;
// an input box is cancelled. The windows opened from the menu may ask anything on the way.
class DecliningDialogs : public Dialogs
{
public:
    DecliningDialogs() { setDialogs(this); }
    ~DecliningDialogs() override { setDialogs(nullptr); }
    DialogAnswer message(const QString&, const QString& text, DialogIcon, DialogButtons buttons) override
    {
        texts << text;
        switch (buttons) {
        case DialogButtons::Ok: return DialogAnswer::Ok;
        case DialogButtons::YesNo: return DialogAnswer::No;
        default: return DialogAnswer::Cancel;
        }
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }

    QStringList texts;  // of the message boxes, in order
};

// The program started on a small demo district, its main window shown and active.
class DemoMainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        {
            makedb::SqliteFile file(database.dataFile(), false);
            file.exec("BEGIN");
            makedb::writeDemoDistrict(file, demo);
            file.exec("COMMIT");
        }
        Connection().close();
        main = std::make_unique<frmLevykeep>();
        ASSERT_TRUE(main->MDIForm_Load());
        main->resize(1280, 1024);
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    void TearDown() override
    {
        windows().setModalRunner(nullptr);
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Small, so that every window opens at once.
    makedb::DemoOptions demo{.parcels = 60, .taxpayers = 30};
    TempHome home;
    TestDatabase database;
    FakePrinters printers{{QStringLiteral("PDF")}};  // the demo's printer
    DecliningDialogs dialogs;
    std::unique_ptr<frmLevykeep> main;
};
