// A snapshot's new file and its rename, as a share or a power cut sees them.
#include "DataFileRows.h"
#include "FailingWrites.h"
#include "FileSyncLog.h"

#include "db/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Every byte below this is one that some database file can hold: SQLite writes at most 2^32 pages
// of 64 KiB, and its own locks lie at 1 GiB.
constexpr off_t PastEveryPage = off_t(1) << 48;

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
    // Bills 301 to lastBill added, each with a name of 200 characters; the data file's pages after.
    qint64 grownTo(int lastBill) const
    {
        SqliteFile file(dataFile, SqliteFile::Mode::ReadWrite);
        file.exec("WITH RECURSIVE n(i) AS (SELECT 301 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(lastBill)
                  + ") INSERT INTO LKMaster SELECT printf('%5d', i), printf('%0200d', i) FROM n;");
        return QFileInfo(dataFile).size() / 4096;
    }
};

// The file a snapshot is making in folder (its journal aside), or empty.
QString madeFileIn(const QString& folder)
{
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith(QLatin1String(".levykeep-backup-")) && !name.endsWith(QLatin1String("-journal")))
            return QDir(folder).filePath(name);
    return {};
}

// The first lock another open file of path sees over [start, start + length), length 0 reaching
// past every byte: F_UNLCK when there is none.
struct flock firstLock(const QString& path, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 || fcntl(fd, F_OFD_GETLK, &lock) != 0) {
        ADD_FAILURE() << path.toStdString() << ": " << std::strerror(errno);
        lock.l_type = F_UNLCK;
    }
    if (fd >= 0)
        ::close(fd);
    return lock;
}

// The snapshot's new file, looked at while it is being made: no lock on a byte SQLite reads or
// writes (a share that enforces locks would refuse its writes there), and one lock past them all,
// which tells another program's cleaner that the file is in use.
void expectLockedOffEveryPage(const QString& folder, bool written)
{
    const QString made = madeFileIn(folder);
    ASSERT_FALSE(made.isEmpty()) << "no new file in " << folder.toStdString();
    if (written) {
        EXPECT_GT(QFileInfo(made).size(), 4096);
    }
    const struct flock onPages = firstLock(made, 0, PastEveryPage);
    EXPECT_EQ(onPages.l_type, F_UNLCK) << "a lock from byte " << onPages.l_start << ", " << onPages.l_len << " long";
    const struct flock anywhere = firstLock(made, 0, 0);
    EXPECT_NE(anywhere.l_type, F_UNLCK) << "the new file is not locked";
    EXPECT_GE(anywhere.l_start, PastEveryPage);
}

} // namespace

TEST(SnapshotFile, TheNewFilesLockIsOnNoByteOfAPageOrOfSQLitesLocks)
{
    Folders f;
    FailingWrites reads(f.dataFile);
    bool looked = false;
    // The snapshot's first read of the data file once its new file is made and locked (and opened
    // by SQLite): the data file's own first reads come before.
    std::function<void()> look = [&] {
        if (madeFileIn(f.backups.path()).isEmpty())
            return reads.whenRead(look);
        looked = true;
        expectLockedOffEveryPage(f.backups.path(), false);
    };
    reads.whenRead(look);
    snapshotDatabase(f.dataFile, f.backup, 1000);
    EXPECT_TRUE(looked);

    // The copy's new file, holding every byte of the backup, when it is synced.
    FileSyncLog syncs;
    looked = false;
    syncs.whenFileSynced([&] {
        looked = true;
        expectLockedOffEveryPage(f.backups.path(), true);
    });
    copySnapshot(f.backup, f.desktopCopy);
    EXPECT_TRUE(looked);
    EXPECT_EQ(rowsOf(f.desktopCopy), rowsOf(f.dataFile));
}

// The new file's name is on the disk before the snapshot says it is done: its folder is synced
// after the rename, and a sync that fails is the snapshot's failure, told in the program's words of
// a failed disk for either copy, naming it.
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
                EXPECT_EQ(e.text().toStdString(), (target + QStringLiteral(": The backup could not be read or written: its disk or the network "
                                                       "failed. Check that its drive can be reached, then try again."))
                                 .toStdString());
                continue;
            }
            const QStringList calls = syncs.calls();
            const qsizetype renamed = calls.lastIndexOf(QStringLiteral("rename ") + QFileInfo(f.backups.path()).canonicalFilePath()
                                                        + QLatin1Char('/') + QFileInfo(target).fileName());
            ASSERT_GE(renamed, 0) << calls.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(calls.mid(renamed).contains(QStringLiteral("sync ") + QFileInfo(f.backups.path()).canonicalFilePath()))
                << calls.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(rowsOf(target), rowsOf(f.dataFile));
        }
    }
}

// A snapshot of a file of some thousand pages answers from inside its copy and its check, before
// the backup takes its name, and the copy onto the desktop after each part it writes.
TEST(SnapshotFile, TheCopyAndItsCheckCallTheAnswerThroughout)
{
    Folders f;
    const qint64 pages = f.grownTo(20000);
    ASSERT_GT(pages, 1000);
    int beforeNamed = 0;
    snapshotDatabase(f.dataFile, f.backup, 1000, [&] {
        if (!QFileInfo::exists(f.backup))
            ++beforeNamed;
    });
    // At least once between two steps of 256 pages, and from the check's statements besides.
    EXPECT_GT(beforeNamed, pages / 256);
    EXPECT_EQ(rowsOf(f.backup), rowsOf(f.dataFile));

    int parts = 0;
    copySnapshot(f.backup, f.desktopCopy, [&] {
        if (!QFileInfo::exists(f.desktopCopy))
            ++parts;
    });
    EXPECT_GE(parts, QFileInfo(f.backup).size() >> 20);
    EXPECT_EQ(rowsOf(f.desktopCopy), rowsOf(f.dataFile));
}

// A copy of two steps answers between them and while its last step commits the target: writing and
// syncing the whole file is no moment without an answer.
TEST(SnapshotFile, ACopysLastStepAnswersWhileItCommits)
{
    Folders f;
    const qint64 pages = f.grownTo(6000);
    // More than one step of 256 pages, fewer than two.
    ASSERT_GT(pages, 256);
    ASSERT_LT(pages, 512);
    int answers = 0;
    {
        SqliteFile source(f.dataFile, SqliteFile::Mode::ReadWrite);
        source.setBusyTimeout(1000);
        source.answerWhileWorking([&] { ++answers; });
        SqliteFile target(f.backup, SqliteFile::Mode::Create, RefusedFile::Backup);
        target.setBusyTimeout(1000);
        source.copyInto(target);
    }
    EXPECT_GE(answers, 2);
    EXPECT_EQ(rowsOf(f.backup), rowsOf(f.dataFile));
}

// A copy that fails is told by the file that failed: a page of the data file its disk would not
// give names the data file, a write of the new file that failed names the backup.
TEST(SnapshotFile, AFailedCopyIsNamedByTheFileThatFailed)
{
    const QString disk = QStringLiteral(" could not be read or written: its disk or the network failed. Check that "
                                        "its drive can be reached, then try again.");
    for (const bool readOfTheDataFile : {true, false}) {
        SCOPED_TRACE(readOfTheDataFile ? "a read of the data file" : "a write of the new file");
        Folders f;
        ASSERT_GT(f.grownTo(3000), 64);
        FailingWrites failing(readOfTheDataFile ? f.dataFile : f.backups.filePath(QStringLiteral(".levykeep-backup-")));
        if (readOfTheDataFile)
            failing.failReads(65536);
        else
            failing.failAt(3, FailingWrites::Failure::IoError);
        try {
            snapshotDatabase(f.dataFile, f.backup, 1000);
            ADD_FAILURE() << "the copy did not fail";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), readOfTheDataFile ? f.dataFile + QStringLiteral(": The data file") + disk
                                                  : f.backup + QStringLiteral(": The backup") + disk);
        }
        failing.disarm();
        EXPECT_FALSE(QFileInfo::exists(f.backup));
    }
}
