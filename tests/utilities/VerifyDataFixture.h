#pragma once

#include "StandInWindow.h"

#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"

#include "FakePrinters.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

// A data file with what every verification run reads first (the county rate row, the
// installation's municipality, a Letter printer on the recording canvas "Office Laser").
class VerifyDataFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        database.insert("tbl_District", {{"District", "14"}, {"Ward", "1"}});
        database.insert("tbl_TwpBoro", {{"District", "14"}, {"Ward", "1"}, {"BTFlag", "T"}});
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        frmStandInPayment::unloads() = 0;
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString tempFile() const { return database.folder() + QStringLiteral("/levykeep.tmp"); }
    RecordingCanvas& log() { return printers.recorder("Office Laser"); }

    TestDatabase database;
    ScriptedDialogs dialogs;
    FakePrinters printers;
    frmLevykeep main;
};
