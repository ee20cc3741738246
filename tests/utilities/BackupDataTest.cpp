#include "DataFileWaits.h"
#include "SystemReason.h"
#include "FilesOnDisk.h"
#include "StandInWindow.h"
#include "WriterProcess.h"

#include "app/frmLevykeep.h"
#include "platform/Files.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "utilities/DataFile.h"
#include "utilities/FileJudgement.h"
#include "utilities/frmBackupData.h"
#include "utilities/RestoreData.h"
#include "utilities/frmRestoreData.h"

#include "FailingWrites.h"
#include "HeldWriteLock.h"
#include "PermissionsBindRoot.h"
#include "ScriptedDialogs.h"
#include "SmallFileSystem.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include "DataFileRows.h"

#include <cerrno>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <thread>

#include <sqlite3.h>
#include <sys/stat.h>

// Texts in a failure's message as themselves.
namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file in folder, hidden ones too.
// The files a backup makes on its way to its name, left in folder: every file but the data file,
// its journal and users file, and the backup itself.
QStringList madeFiles(const QString& folder)
{
    QStringList left = filesIn(folder);
    for (const char* name : {"levykeep.db", "levykeep.db-journal", "levykeep.db-users", "levykeep.bkp"})
        left.removeAll(QString::fromLatin1(name));
    return left;
}

void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void writeContents(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// 4 KB of random bytes written at three places of the file's second half, far from the rows that
// opening it reads: the program opens the damaged file as before.
void overwriteThreePages(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    ASSERT_GT(pages, 40);
    QRandomGenerator random(44);
    for (const qint64 page : {pages / 2, pages * 2 / 3, pages * 5 / 6}) {
        QByteArray bytes(4096, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        ASSERT_TRUE(f.seek(page * 4096));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
}

const QString DamagedDataFile = QStringLiteral(
    "Your data could not be backed up: the data file itself is damaged. No backup was replaced.\n\n"
    "Run Verify Data Integrity in the Utilities menu, or restore an earlier backup with Restore Database.");

// Another copy of the program backing up the data file with the proposed name, as a process of
// its own, stopped in the middle of its copy until it is killed.
class BackupInAnotherCopy
{
public:
    // stop: where in the copy (the child's "backup" arguments); at its new file's journal without.
    explicit BackupInAnotherCopy(const QStringList& stop = {})
    {
        m_child.start(QStringLiteral(LK_DATA_FILE_CHILD), QStringList{QStringLiteral("backup")} + stop);
        QElapsedTimer waited;
        waited.start();
        while (!m_output.contains(QLatin1String("at copy")) && waited.elapsed() < 60000
               && m_child.state() != QProcess::NotRunning) {
            m_child.waitForReadyRead(50);
            m_output += QString::fromUtf8(m_child.readAllStandardOutput());
        }
    }
    ~BackupInAnotherCopy() { kill(); }
    bool inTheCopy() const { return m_output.contains(QLatin1String("at copy")); }
    const QString& output() const { return m_output; }
    void kill()
    {
        if (m_child.state() != QProcess::NotRunning) {
            m_child.kill();
            m_child.waitForFinished();
        }
    }

private:
    QProcess m_child;
    QString m_output;
};

class BackupDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        database.insert(QStringLiteral("Millfile"), {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        database.insert(QStringLiteral("LKMaster"), {{"BillNo", "    1"}, {"Name", "ADAMS JOHN"}});
        frmStandInPayment::unloads() = 0;
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        processDeletes();
    }

    QString backupPath() const { return database.folder() + QStringLiteral("/levykeep.bkp"); }

    TempHome home;
    TestDatabase database;
    ScriptedDialogs dialogs;
    frmLevykeep main;
};

} // namespace

TEST(DataFileLocation, NameIsEverythingAfterTheLastSlash)
{
    const struct {
        const char* folder;
        const char* name;
        const char* base;
    } cases[] = {
        {"/", "TaxData2014.db", "TaxData2014"},
        {"/srv/tax/", "District12.mdb", "District12"},
        {"/srv/tax/", "levy.2014.db", "levy.2014"},
        {"/srv/tax/", "noextension", "noextension"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFileLocation location{QString::fromLatin1(c.folder), QString::fromLatin1(c.name)};
        EXPECT_EQ(location.baseName(), QString::fromLatin1(c.base));
        EXPECT_EQ(location.path(), QString::fromLatin1(c.folder) + QString::fromLatin1(c.name));
    }
}

TEST_F(BackupDataTest, LoadProposesTheBackupBesideTheDataFileAndRereadsTheCaption)
{
    main.setWindowTitle(QStringLiteral("stale"));
    frmBackupData& w = Window<frmBackupData>();
    const QString folder = QFileInfo(database.dataFile()).absolutePath() + QLatin1Char('/');
    EXPECT_EQ(w.lblFileName1->text(), QStringLiteral("levykeep.db"));
    EXPECT_EQ(w.lblLocation1->text(), folder);
    EXPECT_EQ(w.txtFileLocation->text(), folder);
    EXPECT_TRUE(w.txtFileLocation->isReadOnly());
    EXPECT_EQ(w.txtFileName->text(), QStringLiteral("levykeep.bkp"));
    EXPECT_FALSE(w.chkDesktop->isChecked());
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("2014 Ostrey County Levykeep     Version ")));
    EXPECT_EQ(QString(CurrentTaxYear), QStringLiteral("2014"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("BACKUP Levykeep Data"));
}

TEST_F(BackupDataTest, BackupHoldsTheDataFileAndTheConnectionWorksAfterwards)
{
    windows().show<frmStandInPayment>();
    windows().show<frmStandInQuery>();
    frmBackupData& w = Window<frmBackupData>();
    w.cmdBackup_Click();
    processDeletes();

    EXPECT_EQ(frmStandInPayment::unloads(), 2);
    EXPECT_TRUE(windows().loadedWindows().isEmpty());  // the backup window closed itself too
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Backup Levykeep Database"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Your data has been backed up successfully!"));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Information);

    ASSERT_TRUE(QFile::exists(backupPath()));
    EXPECT_EQ(rowsOf(backupPath()), rowsOf(database.dataFile()));
    EXPECT_EQ(madeFiles(database.folder()), QStringList());
    ASSERT_TRUE(Connection().isOpen());
    EXPECT_EQ(database.scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
    database.exec(QStringLiteral("update LKMaster set Name = 'BAKER ANN'"));
    EXPECT_EQ(database.count(QStringLiteral("LKMaster"), QStringLiteral("Name = 'BAKER ANN'")), 1);
}

TEST_F(BackupDataTest, SecondBackupReplacesTheFirstAndDesktopCopyIsTheSame)
{
    Window<frmBackupData>().cmdBackup_Click();
    database.exec(QStringLiteral("update LKMaster set Name = 'BAKER ANN'"));
    frmBackupData& w = Window<frmBackupData>();
    w.chkDesktop->setChecked(true);
    w.cmdBackup_Click();

    EXPECT_EQ(rowsOf(backupPath()), rowsOf(database.dataFile()));
    EXPECT_EQ(directRows(backupPath(), "select Name from LKMaster"), (std::vector<QStringList>{{"BAKER ANN"}}));
    EXPECT_TRUE(contents(home.desktop() + QStringLiteral("/levykeep.bkp")) == contents(backupPath()));
    EXPECT_EQ(madeFiles(database.folder()), QStringList());
    EXPECT_EQ(madeFiles(home.desktop()), QStringList());
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("Your data has been backed up successfully!")));
}

TEST_F(BackupDataTest, NameWithAFolderIsRefusedAndNothingIsClosed)
{
    windows().show<frmStandInPayment>();
    frmBackupData& w = Window<frmBackupData>();
    w.txtFileName->setText(QStringLiteral("../elsewhere.bkp"));
    w.cmdBackup_Click();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    EXPECT_TRUE(windows().isLoaded<frmBackupData>());
    EXPECT_TRUE(windows().isLoaded<frmStandInPayment>());
    EXPECT_TRUE(Connection().isOpen());
    EXPECT_FALSE(QFile::exists(database.folder() + QStringLiteral("/../elsewhere.bkp")));
}

TEST_F(BackupDataTest, FailedCopySaysSoAndLeavesTheConnectionOpen)
{
    QDir(database.folder()).mkdir(QStringLiteral("levykeep.bkp"));  // a folder where the file should go
    frmBackupData& w = Window<frmBackupData>();
    w.cmdBackup_Click();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Your data could not be backed up.")));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(Connection().isOpen());
    EXPECT_TRUE(windows().isLoaded<frmBackupData>());  // another name can be tried
    EXPECT_FALSE(w.lblMessage->isVisible());
}

TEST_F(BackupDataTest, DataSourceThatCannotBeReopenedIsReported)
{
    frmBackupData& w = Window<frmBackupData>();
    QTemporaryDir empty;
    QFile(empty.filePath(QStringLiteral("odbc.ini"))).open(QIODevice::WriteOnly);
    const QByteArray kept = qgetenv("ODBCSYSINI");
    qputenv("ODBCSYSINI", QFile::encodeName(empty.path()));
    w.cmdBackup_Click();
    qputenv("ODBCSYSINI", kept);

    EXPECT_EQ(rowsOf(backupPath()), rowsOf(database.dataFile()));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("could not be opened again")))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_FALSE(windows().isLoaded<frmBackupData>());
}

TEST_F(BackupDataTest, CancelCopiesNothing)
{
    frmBackupData& w = Window<frmBackupData>();
    w.cmdCancel_Click();
    EXPECT_FALSE(windows().isLoaded<frmBackupData>());
    EXPECT_FALSE(QFile::exists(backupPath()));
    EXPECT_TRUE(Connection().isOpen());
    EXPECT_TRUE(dialogs.shown().empty());
}

// A write of another program that keeps the file to itself past the wait gives the backup up; an
// earlier backup of that name stays as it was, and the backup can be tried again.
TEST_F(BackupDataTest, FileKeptLockedGivesTheBackupUpAndTheEarlierBackupStays)
{
    Window<frmBackupData>().cmdBackup_Click();
    dialogs.clear();
    database.exec(QStringLiteral("update LKMaster set Name = 'BAKER ANN'"));
    const QByteArray earlier = contents(backupPath());
    frmBackupData& w = ShowWindow<frmBackupData>();
    w.busyWaitMs = 1000;
    {
        HeldWriteLock other(database.dataFile(), true);
        // The other program is done once the backup has given up: its new file came and went.
        std::thread done([&] {
            QElapsedTimer waited;
            waited.start();
            bool seen = false;
            while (waited.elapsed() < 20000) {
                const bool there = !madeFiles(database.folder()).isEmpty();
                if (seen && !there)
                    break;
                seen = seen || there;
                QThread::msleep(1);
            }
            other.release();
        });
        // The collector stops waiting for it.
        WhenWaitShown stop(0, [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
        QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
        done.join();
        EXPECT_EQ(stop.acted(), 1);
    }
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Your data could not be backed up.\n\n") + WaitStoppedText);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Backup Levykeep Database"));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(contents(backupPath()) == earlier);
    EXPECT_EQ(madeFiles(database.folder()), QStringList());
    // Stopped while the other program kept readers out, the connection is opened by the next
    // statement, not waited for a second time.
    EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("BAKER ANN"));
    ASSERT_TRUE(windows().isLoaded<frmBackupData>());

    dialogs.clear();
    QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    EXPECT_EQ(directRows(backupPath(), "select Name from LKMaster"), (std::vector<QStringList>{{"BAKER ANN"}}));
    EXPECT_TRUE(Connection().isOpen());
}

// Stopped under another program's exclusive hold with the desktop copy asked for: the collector
// stopped waiting for the file, so the desktop copy is not tried: one wait, the stopped wait's
// words, no file beside the data file nor on the desktop.
TEST_F(BackupDataTest, StoppedWithTheDesktopCopyAskedForWaitsOnceAndMakesNeither)
{
    frmBackupData& w = ShowWindow<frmBackupData>();
    QTest::mouseClick(w.chkDesktop, Qt::LeftButton);
    ASSERT_TRUE(w.chkDesktop->isChecked());
    const UnderHold seen = underExclusiveHold(
        database.dataFile(), database.folder(), [&] { QTest::mouseClick(w.cmdBackup, Qt::LeftButton); },
        [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
    EXPECT_TRUE(seen.shownWhileHeld);
    EXPECT_TRUE(seen.endedWhileHeld) << "the backup waited for the same hold again";
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data could not be backed up.\n\n") + WaitStoppedText});
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
    // The other program's word to let go is its own.
    QStringList made = madeFiles(database.folder());
    made.removeAll(QStringLiteral("let-go-exclusive"));
    EXPECT_EQ(made, QStringList());
    EXPECT_EQ(filesIn(home.desktop()), QStringList());
    EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
}

// A data file larger than SQLite's cache (40,000 bills) that another program holds: under its
// ordinary read the backup reads beside it and is made, with no wait; under its exclusive hold the
// backup waits once, in the wait window, and Stop Waiting ends it at once, the window not shown
// again. Either way the data file is as it was, byte for byte, and the connection works.
TEST_F(BackupDataTest, ALargeDataFileHeldByAnotherProgramIsBackedUpOrStoppedAtOnce)
{
    database.execDirect("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                        "INSERT INTO LKMaster (BillNo, Control, Name, Addr1, City, Desc1) SELECT printf('%5d', i), "
                        "i, printf('TAXPAYER %d', i), printf('%d ELM ST', i), 'OSTREY', printf('LOT %d', i) FROM n");
    const QByteArray before = contents(database.dataFile());
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "another program's read" : "another program's exclusive hold");
        QFile::remove(backupPath());
        dialogs.clear();
        frmBackupData& w = ShowWindow<frmBackupData>();
        ExclusiveHold hold(database.dataFile(), database.folder(), 60000, true, read);
        ASSERT_EQ(hold.said(), "held");
        const StoppedAtOnce seen = stopAtTheFirstWait([&] {
            QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
            processDeletes();
        });
        EXPECT_EQ(seen.stops, read ? 0 : 1);
        EXPECT_EQ(seen.shown, read ? 0 : 1);
        EXPECT_TRUE(hold.holding());
        hold.finish();
        if (read) {
            EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
            EXPECT_EQ(rowsOf(backupPath()), rowsOf(database.dataFile()));
        } else {
            // Told at once: the pause the stop was clicked in was the wait's last.
            EXPECT_EQ(seen.pausesAfterTheStop, 0);
            EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data could not be backed up.\n\n") + WaitStoppedText});
            EXPECT_FALSE(QFileInfo::exists(backupPath()));
            w.close();
            processDeletes();
        }
        EXPECT_TRUE(contents(database.dataFile()) == before);
        EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster where BillNo = '    1'")).toString(),
                  QStringLiteral("ADAMS JOHN"));
    }
}

// A disk that fails as the backup reads back the copy it has just made, every read or from 64 KiB
// on as a failing sector does: SQLite reports such a read as a damaged file, and the backup tells
// it as the backup's disk, naming the file, never as a damaged data file. Failing as the new file
// is checked before it takes the backup's name, the backup is not made; failing as the backup is
// judged after, it is kept and said not to have been checked. The data file stays byte for byte.
TEST_F(BackupDataTest, ACopyWhoseDiskFailsAsItIsReadBackIsToldByItsDisk)
{
    const QByteArray before = contents(database.dataFile());
    ASSERT_GT(before.size(), 2 * 65536);
    const QString disk = backupPath() + QStringLiteral(": The backup could not be read or written: its disk or the "
                                                       "network failed. Check that its drive can be reached, then try "
                                                       "again.");
    const struct
    {
        const char* name;
        QString watched;
        QString told;
    } cases[] = {
        {"the new file", database.folder() + QStringLiteral("/.levykeep-backup-"),
         QStringLiteral("Your data could not be backed up.\n\n") + disk},
        {"the backup", backupPath(),
         QStringLiteral("Your data has been backed up to ") + backupPath()
             + QStringLiteral(", but this backup could not be read back to check that it restores: ") + disk},
    };
    for (const auto& c : cases)
        for (const qint64 from : {qint64(0), qint64(65536)}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(from ? "from 64 KiB on" : "every read");
            QFile::remove(backupPath());
            dialogs.clear();
            frmBackupData& w = ShowWindow<frmBackupData>();
            {
                FailingWrites failing(c.watched);
                failing.failReads(from);
                QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
                processDeletes();
            }
            EXPECT_EQ(dialogs.texts(), QStringList{c.told});
            EXPECT_EQ(madeFiles(database.folder()), QStringList());
            EXPECT_TRUE(contents(database.dataFile()) == before);
            EXPECT_TRUE(Connection().isOpen());
            if (windows().isLoaded<frmBackupData>())
                w.close();
            processDeletes();
        }
}

// The data file's own disk fails as the backup reads it, at its first page or past it: SQLite
// reports such a read as a damaged file, and the backup tells it as the data file's disk, naming
// the data file, never as a damaged one; no backup is made and the program goes on working on the
// file, whose next backup is made once its disk answers again.
TEST_F(BackupDataTest, ADataFileWhoseDiskFailsAsItIsCopiedIsToldByItsDisk)
{
    const QByteArray before = contents(database.dataFile());
    ASSERT_GT(before.size(), 2 * 65536);
    const QString disk = QStringLiteral("The data file could not be read or written: its disk or the network failed. "
                                        "Check that its drive can be reached, then try again.");
    const struct
    {
        const char* name;
        qint64 from;
        QString told;
    } cases[] = {
        {"every read, the file's first page too", 0,
         QStringLiteral("The file %1 could not be opened. ").arg(database.dataFile()) + disk},
        {"from 64 KiB on, as its pages are copied", 65536, database.dataFile() + QStringLiteral(": ") + disk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 from = c.from;
        const QString told = QStringLiteral("Your data could not be backed up.\n\n") + c.told;
        dialogs.clear();
        frmBackupData& w = ShowWindow<frmBackupData>();
        {
            FailingWrites failing(database.dataFile());
            failing.failReads(from);
            // The disk answers again by the time the connection is opened again.
            beforeReopeningDataSource() = [&] { failing.disarm(); };
            QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
            processDeletes();
            beforeReopeningDataSource() = nullptr;
        }
        EXPECT_EQ(dialogs.texts(), QStringList{told});
        EXPECT_FALSE(QFile::exists(backupPath()));
        EXPECT_EQ(madeFiles(database.folder()), QStringList());
        EXPECT_TRUE(contents(database.dataFile()) == before);
        ASSERT_TRUE(Connection().isOpen());
        EXPECT_EQ(database.scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
        if (windows().isLoaded<frmBackupData>())
            w.close();
        processDeletes();
    }
    dialogs.clear();
    QTest::mouseClick(ShowWindow<frmBackupData>().cmdBackup, Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    EXPECT_EQ(rowsOf(backupPath()), rowsOf(database.dataFile()));
}

// The wait message stays up while the finished copy is judged, naming the step and the table
// being read.
TEST_F(BackupDataTest, TheWaitMessageNamesTheJudgementOfTheCopyAsItRuns)
{
    frmBackupData& w = ShowWindow<frmBackupData>();
    QStringList seen, tables;
    const JudgementProgress watch([&](const QString& table) {
        tables << QStringLiteral(" ***  Checking The Backup  *** ***  Please Wait  ***\n") + table;
        seen << (w.lblMessage->isHidden() ? QStringLiteral("(hidden)") : w.lblMessage->text());
    });
    QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    EXPECT_GT(tables.size(), 10);
    EXPECT_EQ(seen, tables);
}

// A full desktop: the backup says what failed, in the words it has for the copy beside the data
// file, and never that it succeeded, and the desktop keeps its earlier copy whole, with no part of
// the new one beside it, whether the copy to it was made from the backup or, the backup having
// failed, from the data file.
TEST_F(BackupDataTest, FullDiskIsReportedAndTheEarlierCopyStays)
{
    SmallFileSystem small(64);
    if (!small.ok())
        GTEST_SKIP() << small.why().toStdString();
    ASSERT_GT(QFileInfo(database.dataFile()).size(), 64 * 1024);
    QSettings(home.path() + QStringLiteral("/levykeep.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("Paths/DesktopFolder"), small.path());
    const QString desktopCopy = small.path() + QStringLiteral("/levykeep.bkp");
    const QByteArray earlier("an earlier backup");
    {
        QFile f(desktopCopy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    const struct {
        bool folderInTheWay;
        QString reasons;
    } cases[] = {
        {false, desktopCopy + QStringLiteral(": The disk that holds the backup is full. Make room on it, then try again.")},
        {true, backupPath() + QStringLiteral(": ") + Reason + QStringLiteral("\n") + desktopCopy
                   + QStringLiteral(": The disk that holds the backup is full. Make room on it, then try again.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folderInTheWay);
        if (c.folderInTheWay) {
            QFile::remove(backupPath());
            ASSERT_TRUE(QDir(database.folder()).mkdir(QStringLiteral("levykeep.bkp")));
        }
        dialogs.clear();
        frmBackupData& w = ShowWindow<frmBackupData>();
        w.chkDesktop->setChecked(true);
        QTest::mouseClick(w.cmdBackup, Qt::LeftButton);

        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(saysWithReason(dialogs.texts()[0], QStringLiteral("Your data could not be backed up.\n\n") + c.reasons, EISDIR));
        EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("levykeep.bkp")});
        EXPECT_TRUE(contents(desktopCopy) == earlier);
        EXPECT_EQ(madeFiles(database.folder()), QStringList());
        EXPECT_TRUE(Connection().isOpen());
        EXPECT_TRUE(windows().isLoaded<frmBackupData>());
    }
}

// A folder the program may not write, beside the data file or on the desktop: either copy is
// refused in the same words, naming its file, and nothing is written in it.
TEST_F(BackupDataTest, EitherCopyInAFolderThatMayNotBeWrittenIsRefusedInTheSameWords)
{
    QTemporaryDir desktop;
    QSettings(home.path() + QStringLiteral("/levykeep.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("Paths/DesktopFolder"), desktop.path());
    const QString readOnly = QStringLiteral(": The backup cannot be written from this workstation: it, or its folder, "
                                            "is read-only here. Ask for write access to it, then try again.");
    const struct {
        const char* name;
        QString folder;
        QString refused;
    } cases[] = {
        {"beside the data file", database.folder(), backupPath()},
        {"on the desktop", desktop.path(), desktop.path() + QStringLiteral("/levykeep.bkp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(backupPath());
        const QStringList before = QDir(c.folder).entryList(QDir::Files | QDir::Hidden);
        const QFile::Permissions writable = QFile::permissions(c.folder);
        ASSERT_TRUE(QFile::setPermissions(c.folder, QFile::ReadOwner | QFile::ExeOwner));
        dialogs.clear();
        {
            PermissionsBindRoot asEveryUser;
            frmBackupData& w = ShowWindow<frmBackupData>();
            w.chkDesktop->setChecked(true);
            QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
        }
        ASSERT_TRUE(QFile::setPermissions(c.folder, writable));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data could not be backed up.\n\n") + c.refused + readOnly});
        EXPECT_EQ(QDir(c.folder).entryList(QDir::Files | QDir::Hidden), before);
        EXPECT_TRUE(Connection().isOpen());
        windows().closeAllExcept();
    }
}

// The data file's own name would put the copy in place of the data file under every program
// that has it open; so would a link to the data file, wherever a later program follows it.
TEST_F(BackupDataTest, TheDataFilesOwnNameIsRefused)
{
    const QString folder = QFileInfo(database.dataFile()).absolutePath() + QLatin1Char('/');
    ASSERT_TRUE(QFile::link(database.dataFile(), folder + QStringLiteral("levykeep.lnk")));
    const QStringList before = rowsOf(database.dataFile());
    {
        windows().show<frmStandInPayment>();
        frmBackupData& w = ShowWindow<frmBackupData>();
        w.txtFileName->setText(QStringLiteral("levykeep.db"));
        QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text,
                  folder + QStringLiteral("levykeep.db is the data file itself: a backup cannot replace it."));
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        EXPECT_TRUE(windows().isLoaded<frmStandInPayment>());
        EXPECT_TRUE(windows().isLoaded<frmBackupData>());
        EXPECT_TRUE(Connection().isOpen());
    }
    dialogs.clear();
    frmBackupData& w = Window<frmBackupData>();
    w.txtFileName->setText(QStringLiteral("levykeep.lnk"));
    QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(),
              QStringList{folder + QStringLiteral("levykeep.lnk leads to the data file: a backup cannot replace it.")});
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("levykeep.lnk")).symLinkTarget(), database.dataFile());
    EXPECT_FALSE(QFileInfo(database.dataFile()).isSymLink());
    EXPECT_EQ(rowsOf(database.dataFile()), before);
}

// SQLite keeps the data file's journal, write-ahead log and shared memory beside it under names of
// its own: a backup under one of them would be taken for the data file's (deleted at once as a
// spent journal, or read as its log), so they are refused as the data file's own name is.
TEST_F(BackupDataTest, NamesSQLiteKeepsForTheDataFileAreRefused)
{
    const QString folder = QFileInfo(database.dataFile()).absolutePath() + QLatin1Char('/');
    for (const char* name : {"levykeep.db-journal", "levykeep.db-wal", "levykeep.db-shm"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        frmBackupData& w = ShowWindow<frmBackupData>();
        w.txtFileName->setText(QString::fromLatin1(name));
        QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, folder + QString::fromLatin1(name)
                                               + QStringLiteral(" is a working file of the data file: a backup "
                                                                "cannot take its name."));
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        EXPECT_FALSE(QFileInfo::exists(folder + QString::fromLatin1(name)));
        EXPECT_TRUE(windows().isLoaded<frmBackupData>());
        EXPECT_TRUE(Connection().isOpen());
        EXPECT_EQ(directRows(database.dataFile(), "PRAGMA journal_mode"), (std::vector<QStringList>{{"delete"}}));
    }
    EXPECT_EQ(database.scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
}

// The file by which the copies of the program that have the data file open see each other: a
// backup in its place would hide them from each other.
TEST_F(BackupDataTest, TheDataFilesUsersFileIsRefused)
{
    const QString folder = QFileInfo(database.dataFile()).absolutePath() + QLatin1Char('/');
    const QString users = folder + QStringLiteral("levykeep.db-users");
    ASSERT_TRUE(QFileInfo::exists(users));
    const QStringList before = filesIn(database.folder());
    const QByteArray usersBefore = contents(users);
    struct stat was = {};
    ASSERT_EQ(::stat(QFile::encodeName(users).constData(), &was), 0);

    frmBackupData& w = ShowWindow<frmBackupData>();
    w.txtFileName->clear();
    QTest::keyClicks(w.txtFileName, QStringLiteral("levykeep.db-users"));
    QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, users + QStringLiteral(" is the file that shows which programs have the data "
                                                              "file open: a backup cannot take its name."));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Backup Levykeep Database"));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(filesIn(database.folder()), before);
    EXPECT_TRUE(contents(users) == usersBefore);
    struct stat is = {};
    ASSERT_EQ(::stat(QFile::encodeName(users).constData(), &is), 0);
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_TRUE(windows().isLoaded<frmBackupData>());
    EXPECT_TRUE(Connection().isOpen());
}

// The names the backup gives its new files are cleaned up by the next backup into the folder, so
// a backup under one of them would not last: they are refused. A name only like them is not.
TEST_F(BackupDataTest, TheNamesOfTheBackupsOwnNewFilesAreRefused)
{
    const QString folder = QFileInfo(database.dataFile()).absolutePath() + QLatin1Char('/');
    for (const char* name : {".levykeep-backup-AbCdEf123456", ".levykeep-backup-000000000000-journal"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        const QStringList before = filesIn(database.folder());
        frmBackupData& w = ShowWindow<frmBackupData>();
        w.txtFileName->clear();
        QTest::keyClicks(w.txtFileName, QString::fromLatin1(name));
        QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, folder + QString::fromLatin1(name)
                                               + QStringLiteral(" is a name the program keeps for the backups it is "
                                                                "making: a backup cannot take it."));
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Backup Levykeep Database"));
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        EXPECT_EQ(filesIn(database.folder()), before);
        EXPECT_TRUE(windows().isLoaded<frmBackupData>());
        EXPECT_TRUE(Connection().isOpen());
    }
    dialogs.clear();
    frmBackupData& w = ShowWindow<frmBackupData>();
    w.txtFileName->clear();
    QTest::keyClicks(w.txtFileName, QStringLiteral(".levykeep-backup-short"));
    QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral(".levykeep-backup-short")));
}

// A damaged data file is no backup: its copy is checked before it takes the backup's name, and
// the earlier backup, beside the data file and on the desktop, stays for the restore to take back.
// The check is SQLite's whole one: an index that no longer matches its table passes the quick
// check, yet the restore refuses such a file.
TEST_F(BackupDataTest, DamagedDataFileKeepsTheEarlierBackup)
{
    database.execDirect(
        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO LKMaster (BillNo, Control, Name, Addr1) SELECT printf('%5d', i), printf('%d', i), "
        "printf('TAXPAYER NUMBER %d', i), printf('%d MAIN STREET', i) FROM n");
    frmBackupData& first = Window<frmBackupData>();
    first.chkDesktop->setChecked(true);
    first.cmdBackup_Click();
    ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    const QString desktopCopy = home.desktop() + QStringLiteral("/levykeep.bkp");
    const QByteArray earlier = contents(backupPath());
    ASSERT_TRUE(contents(desktopCopy) == earlier);
    Connection().close();
    const QByteArray whole = contents(database.dataFile());

    const struct {
        const char* name;
        std::function<void()> damage;
        const char* quickCheck;
    } cases[] = {
        {"pages overwritten", [&] { overwriteThreePages(database.dataFile()); }, nullptr},
        {"an index that does not match its table",
         [&] {
             database.execDirect("PRAGMA writable_schema = ON; Update sqlite_master set sql = "
                                 "'CREATE INDEX LKMaster_Name ON LKMaster (Addr1)' where name = 'LKMaster_Name'");
         },
         "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connection().close();
        writeContents(database.dataFile(), whole);
        c.damage();
        ASSERT_NE(directRows(database.dataFile(), "PRAGMA integrity_check").at(0).at(0), QStringLiteral("ok"));
        if (c.quickCheck) {
            ASSERT_EQ(directRows(database.dataFile(), "PRAGMA quick_check").at(0).at(0), QLatin1String(c.quickCheck));
        }
        ReopenDataSource();  // the program opens the damaged file without a word
        dialogs.clear();

        frmBackupData& w = ShowWindow<frmBackupData>();
        w.chkDesktop->setChecked(true);
        QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, DamagedDataFile);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Backup Levykeep Database"));
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
        EXPECT_TRUE(contents(backupPath()) == earlier);
        EXPECT_TRUE(contents(desktopCopy) == earlier);
        EXPECT_EQ(madeFiles(database.folder()), QStringList());
        EXPECT_EQ(madeFiles(home.desktop()), QStringList());
        EXPECT_EQ(judgeBackup(database.folder() + QLatin1Char('/'), QStringLiteral("levykeep.bkp")), std::nullopt);
        EXPECT_TRUE(Connection().isOpen());
        EXPECT_TRUE(windows().isLoaded<frmBackupData>());
    }
}

// A copy of the program killed in its backup leaves the backup's new file and that file's journal,
// whatever point the copy had reached; the next backup removes both, and nothing else. The district
// is large enough for SQLite to write pages before the commit: killed at its first write, the new
// file's first page is still zero beside a journal that SQLite would roll back.
TEST_F(BackupDataTest, NextBackupRemovesWhatAKilledBackupLeftJournalIncluded)
{
    database.execDirect(
        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
        "INSERT INTO LKMaster (BillNo, Control, Name, Addr1, Addr2) SELECT printf('%5d', i), printf('%d', i), "
        "printf('TAXPAYER NUMBER %d', i), printf('%d MAIN STREET', i), 'OSTREY PA 15000' FROM n");
    const qint64 size = QFileInfo(database.dataFile()).size();
    ASSERT_GT(size, 8 << 20);  // well past the 2 MB that SQLite's cache holds before it writes
    Window<frmBackupData>().cmdBackup_Click();
    ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    const QStringList before = filesIn(database.folder());
    const QByteArray header("SQLite format 3", 16);
    const QByteArray zeros(16, '\0');

    const struct {
        const char* name;
        QStringList stop;
        QByteArray firstBytes;  // of the new file as the kill leaves it
        bool fileGone;          // its journal alone is left
    } cases[] = {
        {"at its journal", {}, QByteArray(), false},
        {"at its first write", {QStringLiteral("first")}, zeros, false},
        {"in the middle", {QStringLiteral("past"), QString::number(size / 2)}, zeros, false},
        {"at its commit", {QStringLiteral("commit")}, header, false},
        {"its journal alone", {QStringLiteral("first")}, zeros, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            BackupInAnotherCopy killed(c.stop);
            ASSERT_TRUE(killed.inTheCopy()) << killed.output().toStdString();
        }
        QStringList left = filesIn(database.folder());
        for (const QString& name : before)
            left.removeOne(name);
        ASSERT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();
        const QString made = database.folder() + QLatin1Char('/') + left[0];
        ASSERT_EQ(left[1], left[0] + QStringLiteral("-journal"));
        EXPECT_TRUE(contents(made).left(16) == c.firstBytes);
        if (!c.firstBytes.isEmpty()) {
            EXPECT_GT(QFileInfo(made + QStringLiteral("-journal")).size(), 0);
        }
        if (c.fileGone) {
            ASSERT_TRUE(QFile::remove(made));
        }

        dialogs.clear();
        QTest::mouseClick(ShowWindow<frmBackupData>().cmdBackup, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
        EXPECT_EQ(filesIn(database.folder()), before);
    }
    EXPECT_EQ(rowsOf(backupPath()), rowsOf(database.dataFile()));
}

// The collector's own files stay, whatever their name and whatever they hold: copies named as
// offices name them, SQLite databases, one that another program holds open, an empty file, and
// files named near the backup's new files (a random part one letter short or long, an extension
// after it, the other case), none of them locked, with journals beside them or alone. Beside the
// data file and on the desktop, whether the desktop copy is taken from the backup or, the backup
// failing, from the data file.
TEST_F(BackupDataTest, EveryFileTheBackupDidNotMakeStays)
{
    Window<frmBackupData>().cmdBackup_Click();
    dialogs.clear();
    const QByteArray backup = contents(backupPath());
    const QByteArray ownDatabase = [&] {
        const QString path = home.path() + QStringLiteral("/own.sqlite");
        sqlite3* handle = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &handle);
        sqlite3_exec(handle, "CREATE TABLE calls (who TEXT); INSERT INTO calls VALUES ('MRS ADAMS')", nullptr, nullptr,
                     nullptr);
        sqlite3_close(handle);
        return contents(path);
    }();
    const struct {
        const char* name;
        QByteArray bytes;
    } own[] = {
        {"levykeep.bkp.031514", backup},
        {"levykeep.bkp.sqlite", ownDatabase},
        {"levykeep.bkp.Opened", backup},
        {"levykeep.bkp.EMPTY0", QByteArray()},
        {"levykeep.bkp.LETTER", "kept by the collector"},
        {".levykeep-backup-abcdefghijk", backup},
        {".levykeep-backup-abcdefghijk-journal", "a journal beside its file"},
        {".levykeep-backup-abcdefghijklm", backup},
        {".levykeep-backup-abcdefghijklm-journal", "a journal beside its file"},
        {".levykeep-backup-abcdefghijkl.db", backup},
        {".levykeep-backup-abcdefghi.db", backup},
        {".levykeep-backup-abcdefghi.db-journal", "a journal beside its file"},
        {".levykeep-backup-abcdefghijkl-journal.bak", "a journal kept aside"},
        {".LEVYKEEP-BACKUP-abcdefghijkl", backup},
        {".LEVYKEEP-BACKUP-abcdefghijkl-journal", "a journal beside its file"},
        {".levykeep-backup-0123456789a-journal", "a journal alone"},
        {".levykeep-backup-0123456789abc-journal", "a journal alone"},
        {".levykeep-backup-0123456789.d-journal", "a journal alone"},
        {".LEVYKEEP-BACKUP-0123456789ab-journal", "a journal alone"},
        {".levykeep-backup-0123456789ab-JOURNAL", "a journal alone"},
    };
    std::vector<std::unique_ptr<HeldWriteLock>> held;
    for (const QString& folder : {database.folder(), home.desktop()}) {
        for (const auto& f : own)
            writeContents(folder + QLatin1Char('/') + QLatin1String(f.name), f.bytes);
        held.push_back(std::make_unique<HeldWriteLock>(folder + QStringLiteral("/levykeep.bkp.Opened")));
    }

    for (const bool backupFails : {false, true}) {
        SCOPED_TRACE(backupFails);
        if (backupFails) {
            ASSERT_TRUE(QFile::remove(backupPath()));
            ASSERT_TRUE(QDir(database.folder()).mkdir(QStringLiteral("levykeep.bkp")));
        }
        dialogs.clear();
        frmBackupData& w = ShowWindow<frmBackupData>();
        w.chkDesktop->setChecked(true);
        QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_EQ(dialogs.texts()[0].startsWith(QStringLiteral("Your data could not be backed up.")), backupFails)
            << dialogs.texts()[0].toStdString();
        EXPECT_EQ(rowsOf(home.desktop() + QStringLiteral("/levykeep.bkp")), rowsOf(database.dataFile()));
        for (const QString& folder : {database.folder(), home.desktop()})
            for (const auto& f : own) {
                const QString path = folder + QLatin1Char('/') + QLatin1String(f.name);
                EXPECT_TRUE(QFileInfo::exists(path) && contents(path) == f.bytes) << path.toStdString();
            }
    }
}

// The data file itself may carry a name like those the backup gives its new files, in the folder
// the backup goes to, and nothing holds it locked as a backup holds its new file while the
// connection is closed for the copy: the cleaner of what killed backups left knows it for the data
// file and leaves it, the same file with every row. The data source names a link to it.
TEST_F(BackupDataTest, ADataFileNamedLikeTheBackupsNewFilesStays)
{
    database.insert(QStringLiteral("LKMaster"), {{"BillNo", "    2"}, {"Control", "2"}, {"Name", "BAKER ANN"}});
    const QString named = database.folder() + QStringLiteral("/.levykeep-backup-Ab12Cd34Ef56");
    Connection().close();
    ASSERT_TRUE(QFile::rename(database.dataFile(), named));
    ASSERT_TRUE(QFile::link(named, database.dataFile()));
    ReopenDataSource();
    const QStringList before = rowsOf(named);
    ASSERT_FALSE(before.isEmpty());
    struct stat was = {};
    ASSERT_EQ(::stat(QFile::encodeName(named).constData(), &was), 0);

    frmBackupData& w = ShowWindow<frmBackupData>();
    const QString backup = database.folder() + QLatin1Char('/') + w.txtFileName->text();
    QTest::mouseClick(w.cmdBackup, Qt::LeftButton);

    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    struct stat is = {};
    ASSERT_EQ(::stat(QFile::encodeName(named).constData(), &is), 0);
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_EQ(rowsOf(named), before);
    EXPECT_EQ(rowsOf(backup), before);
    EXPECT_EQ(QFileInfo(database.dataFile()).symLinkTarget(), named);
    ASSERT_TRUE(Connection().isOpen());
    EXPECT_EQ(database.scalar(QStringLiteral("select Name from LKMaster where BillNo = '    2'")).toString(),
              QStringLiteral("BAKER ANN"));
}

// The new file of a backup that another copy of the program is making at the same moment stays,
// and goes once that copy has been killed.
TEST_F(BackupDataTest, AnotherCopysBackupUnderWayStays)
{
    Window<frmBackupData>().cmdBackup_Click();
    dialogs.clear();
    const QStringList before = filesIn(database.folder());
    BackupInAnotherCopy running;
    ASSERT_TRUE(running.inTheCopy()) << running.output().toStdString();
    const QStringList itsFiles = filesIn(database.folder());
    ASSERT_EQ(itsFiles.size(), before.size() + 2) << itsFiles.join(QLatin1Char(' ')).toStdString();

    QTest::mouseClick(ShowWindow<frmBackupData>().cmdBackup, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    EXPECT_EQ(filesIn(database.folder()), itsFiles);
    EXPECT_EQ(rowsOf(backupPath()), rowsOf(database.dataFile()));

    running.kill();
    dialogs.clear();
    QTest::mouseClick(ShowWindow<frmBackupData>().cmdBackup, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    EXPECT_EQ(filesIn(database.folder()), before);
}

// A copy onto a full disk says the system's reason, and leaves no partial file behind.
TEST(BackupCopy, FullDiskSaysNoSpaceLeft)
{
    SmallFileSystem small(64);
    if (!small.ok())
        GTEST_SKIP() << small.why().toStdString();
    QTemporaryDir source;
    const QString from = source.filePath(QStringLiteral("Levykeep.db"));
    {
        QFile f(from);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300 * 1024, 'x'));
    }
    const QString to = small.path() + QStringLiteral("/Levykeep.bkp");
    QString error;
    EXPECT_FALSE(copyFileReplacing(from, to, &error));
    EXPECT_TRUE(saysWithReason(error, to + QStringLiteral(": ") + Reason, ENOSPC));
    EXPECT_EQ(QDir(small.path()).entryList(QDir::Files), QStringList());
}

// Another program posts throughout the backup: every few milliseconds it raises the receipt
// counter and writes that receipt, in one transaction. The district is large enough for the copy
// to take a while, and its receipts lie after its bills, far from the counter in the file.
class BackupWhilePosting : public BackupDataTest
{
protected:
    void SetUp() override
    {
        BackupDataTest::SetUp();
        database.execDirect(
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
            "INSERT INTO LKMaster (BillNo, Control, Name, Addr1, Addr2) SELECT printf('%5d', i), printf('%d', i), "
            "printf('TAXPAYER NUMBER %d', i), printf('%d MAIN STREET', i), 'OSTREY PA 15000' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO LKReceipt (Recnum, BillNo, RDate) SELECT printf('%012d', i), '    1', '2014-05-01' FROM n;"
            "Update LKReceiptNum set ReceiptNum = 500;");
    }

    // Every posting is in file whole or not at all: the receipts are those numbered 1 to the
    // counter, none missing and none beyond it. The counter, or -1 when the file is not whole.
    static qint64 expectWholePostings(const QString& file)
    {
        const auto counter = directRows(file, "select ReceiptNum from LKReceiptNum");
        EXPECT_EQ(counter.size(), 1u);
        if (counter.size() != 1)
            return -1;
        const qint64 last = counter[0][0].toLongLong();
        QSet<QString> kept;
        for (const QStringList& r : directRows(file, "select Recnum from LKReceipt"))
            kept.insert(r[0]);
        QStringList missing;
        for (qint64 n = 1; n <= last; ++n)
            if (!kept.remove(second_writer::recnum(n)))
                missing << QString::number(n);
        QStringList beyond(kept.begin(), kept.end());
        beyond.sort();
        EXPECT_EQ(missing, QStringList()) << "counter at " << last;
        EXPECT_EQ(beyond, QStringList()) << "counter at " << last;
        return missing.isEmpty() && beyond.isEmpty() ? last : -1;
    }
};

TEST_F(BackupWhilePosting, EveryPostingIsWholeOrAbsentInTheBackupAndItRestores)
{
    const QString desktopCopy = home.desktop() + QStringLiteral("/levykeep.bkp");
    WriterProcess other(database.folder());
    other.waitForPostings(5);
    // A few backups, each while the postings go on.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        frmBackupData& w = ShowWindow<frmBackupData>();
        w.chkDesktop->setChecked(true);
        QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
        processDeletes();
        ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
        dialogs.clear();
        const qint64 counter = expectWholePostings(backupPath());
        EXPECT_GT(counter, 500);
        EXPECT_TRUE(contents(desktopCopy) == contents(backupPath())) << "the desktop copy is another file";
        EXPECT_EQ(directRows(backupPath(), "PRAGMA integrity_check")[0][0], QStringLiteral("ok"));
        other.waitForPostings(5);
    }
    const second_writer::Log log = other.stop();
    EXPECT_FALSE(log.committed.isEmpty());
    EXPECT_EQ(log.failures, QStringList());  // its postings waited for the copies, none was refused
    const QStringList backedUp = rowsOf(backupPath());
    const qint64 counter = expectWholePostings(backupPath());

    // The backup is what the restore takes back, and the next posting follows on from it.
    dialogs.answer(DialogAnswer::Yes);
    frmRestoreData& restore = ShowWindow<frmRestoreData>();
    QTest::mouseClick(restore.cmdRestore, Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(dialogs.texts().value(1), QStringLiteral("Your data has been restored successfully!"))
        << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rowsOf(database.dataFile()), backedUp);
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(database.dataFile()).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    qint64 number = 0;
    QString error;
    EXPECT_TRUE(second_writer::post(handle, &number, &error)) << error.toStdString();
    sqlite3_close(handle);
    EXPECT_EQ(number, counter + 1);
}
