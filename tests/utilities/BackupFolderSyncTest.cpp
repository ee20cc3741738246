// A backup whose folder cannot be synced after the rename: a power cut could still bring back the
// earlier backup, so the backup has not succeeded.
#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "utilities/frmBackupData.h"

#include "FileSyncLog.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>

// Clicks Backup in the window while folder syncs are made to fail, then reads the outcome from the
// recorded dialogs: one critical message naming the backup file and the reason, with the window
// still loaded.
TEST(BackupFolderSync, AFolderThatCannotBeSyncedFailsTheBackupWithTheReason)
{
    ResetProgramState();
    TempHome home;
    TestDatabase database;
    database.insert(QStringLiteral("Millfile"), {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
    ScriptedDialogs dialogs;
    frmLevykeep main;
    const QString backup = database.folder() + QStringLiteral("/levykeep.bkp");

    FileSyncLog syncs;
    // EIO is the errno for an input/output error, which the message expected below words as a
    // failed disk or network.
    syncs.failFolderSyncs(EIO);
    frmBackupData& w = ShowWindow<frmBackupData>();
    QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
    syncs.failFolderSyncs(0);

    // Any other count ends the test here, since the checks below index the first dialog.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title.toStdString(), "Backup Levykeep Database");
    EXPECT_EQ(dialogs.shown()[0].text.toStdString(),
              (QStringLiteral("Your data could not be backed up.\n\n") + backup
               + QStringLiteral(": The backup could not be read or written: its disk or the network failed. Check "
                                "that its drive can be reached, then try again."))
                  .toStdString());
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(windows().isLoaded<frmBackupData>());  // it can be tried again
    windows().closeAllExcept();
    // Carries out deletions the closing deferred while main and database still exist, without
    // waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
