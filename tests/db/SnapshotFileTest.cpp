// A snapshot's rename, as a power cut sees it.
#include "DataFileRows.h"
#include "FileSyncLog.h"

#include "db/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// A data file of a few pages in a folder of its own, and a folder for its backups.
struct Folders
{
    QTemporaryDir data;
    QTemporaryDir backups;
    QString dataFile = data.filePath(QStringLiteral("levykeep.db"));
    QString backup = backups.filePath(QStringLiteral("levykeep.bkp"));
    QString desktopCopy = backups.filePath(QStringLiteral("desktop.bkp"));
    Folders()
    {
        SqliteFile file(dataFile, SqliteFile::Mode::Create);
        file.exec("CREATE TABLE LKMaster (BillNo TEXT, Name TEXT);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                  "INSERT INTO LKMaster SELECT printf('%5d', i), printf('TAXPAYER NUMBER %d', i) FROM n;");
    }
};

} // namespace

// The new file's name is on the disk before the snapshot says it is done: its folder is synced
// after the rename, and a sync that fails is the snapshot's failure, with the system's reason.
TEST(SnapshotFile, TheFolderIsSyncedAfterTheRenameAndAFailedSyncFails)
{
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy of a snapshot" : "snapshot");
        for (const bool failing : {false, true}) {
            SCOPED_TRACE(failing ? "the folder's sync fails" : "the folder syncs");
            Folders f;
            if (copy)
                snapshotDatabase(f.dataFile, f.backup, 1000);
            const QString target = copy ? f.desktopCopy : f.backup;
            FileSyncLog syncs;
            if (failing)
                syncs.failFolderSyncs(EIO);
            try {
                if (copy)
                    copySnapshot(f.backup, target);
                else
                    snapshotDatabase(f.dataFile, target, 1000);
                EXPECT_FALSE(failing) << "taken although its folder could not be synced";
            } catch (const DbError& e) {
                EXPECT_TRUE(failing) << e.text().toStdString();
                EXPECT_EQ(e.text().toStdString(), (target + QStringLiteral(": Input/output error")).toStdString());
                continue;
            }
            const QStringList calls = syncs.calls();
            const qsizetype renamed = calls.lastIndexOf(QStringLiteral("rename ") + target);
            ASSERT_GE(renamed, 0) << calls.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(calls.mid(renamed).contains(QStringLiteral("sync ") + QFileInfo(f.backups.path()).canonicalFilePath()))
                << calls.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(rowsOf(target), rowsOf(f.dataFile));
        }
    }
}
