// The backup never takes the data file's place or a working file's, however the name it is given
// spells them: through a link, through the link the data source names, and on a disk that ignores
// case in names.

#include "FilesOnDisk.h"
#include "app/frmLevykeep.h"
#include "platform/Version.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/SqliteFile.h"
#include "platform/Files.h"
#include "utilities/frmBackupData.h"

#include "CaseInsensitiveFolder.h"
#include "DataFileRows.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program's data source naming the path given, in an odbc folder of its own, and the
// connection opened on it; the data file is made at file (path itself, or where the link at path
// leads). The earlier data source is back at the end.
class DataSourceOn
{
public:
    DataSourceOn(const QString& path, const QString& file) : m_kept(qgetenv("ODBCSYSINI"))
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QDir().mkpath(QFileInfo(path).absolutePath());
        try {
            TestDatabase::createDataFile(file);
        } catch (const std::exception& e) {
            m_why = QStringLiteral("the data file %1 could not be made: %2").arg(file, QString::fromUtf8(e.what()));
            return;
        }
        if (path != file && !QFile::link(file, path)) {
            m_why = QStringLiteral("the link %1 could not be made").arg(path);
            return;
        }
        TestDatabase::writeDataSource(m_odbc.path(), QString::fromLatin1(Edition::DataSourceName), path);
        qputenv("ODBCSYSINI", QFile::encodeName(m_odbc.path()));
        QString error;
        if (!Connection().open(QString::fromLatin1(Edition::DataSourceName), &error))
            m_why = QStringLiteral("the data source on %1 does not open: %2").arg(path, error);
    }
    ~DataSourceOn()
    {
        Connection().close();
        qputenv("ODBCSYSINI", m_kept);
    }
    DataSourceOn(const DataSourceOn&) = delete;
    DataSourceOn& operator=(const DataSourceOn&) = delete;

    bool ok() const { return m_why.isEmpty(); }
    const QString& why() const { return m_why; }

private:
    QTemporaryDir m_odbc;
    QByteArray m_kept;
    QString m_why;
};

// A backup window over a data source that the fixture points where it will. Rows go into the data
// file through the program's connection.
class BackupTargets : public ::testing::Test
{
protected:
    void fillDataFile(TestDatabase& database)
    {
        database.insert(QStringLiteral("Millfile"), {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        database.insert(QStringLiteral("LKMaster"), {{"BillNo", "    1"}, {"Name", "ADAMS JOHN"}});
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void pointDesktopAt(const QString& folder)
    {
        QSettings(home.path() + QStringLiteral("/levykeep.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("Paths/DesktopFolder"), folder);
    }
    // The collector types name into the backup window, ticks the desktop copy when asked, and
    // clicks Backup.
    void backUpAs(const QString& name, bool desktopCopy)
    {
        dialogs.clear();
        frmBackupData& w = ShowWindow<frmBackupData>();
        w.txtFileName->clear();
        QTest::keyClicks(w.txtFileName, name);
        if (w.chkDesktop->isChecked() != desktopCopy)
            QTest::mouseClick(w.chkDesktop, Qt::LeftButton);
        ASSERT_EQ(w.chkDesktop->isChecked(), desktopCopy);
        QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
    }

    TempHome home;
    TestDatabase database{false};
    ScriptedDialogs dialogs;
};

// The data source names a link in one folder to the data file in another, as an office that moved
// its file and left the old name leading to it.
class BackupThroughALink : public BackupTargets
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(source.ok()) << source.why().toStdString();
        fillDataFile(database);
        rows = rowsOf(dataFile);
        identity = FileIdentity::of(dataFile);
        ASSERT_TRUE(identity);
        main.emplace();
    }
    void TearDown() override
    {
        BackupTargets::TearDown();
        main.reset();
    }

    QTemporaryDir place;
    const QString front = place.filePath(QStringLiteral("front"));
    const QString real = place.filePath(QStringLiteral("real"));
    const QString named = front + QStringLiteral("/OstrLevyk2014.db");
    const QString dataFile = real + QStringLiteral("/levy-data.db");
    DataSourceOn source{named, dataFile};
    std::optional<frmLevykeep> main;
    QStringList rows;
    std::optional<FileIdentity> identity;
};

TEST_F(BackupThroughALink, NoTargetThatLeadsToTheDataFileOrNamesItsWorkingFilesIsTaken)
{
    ASSERT_TRUE(QFile::link(dataFile, real + QStringLiteral("/levykeep.lnk")));
    ASSERT_TRUE(QFile::link(dataFile, home.desktop() + QStringLiteral("/levykeep.bkp")));
    const struct {
        const char* name;
        bool desktopCopy;
        const char* desktop;  // "front", or the home's own desktop
        QString text;
    } cases[] = {
        // The desktop copy onto the data source's own name, the link.
        {"OstrLevyk2014.db", true, "front",
         named + QStringLiteral(" leads to the data file: a backup cannot replace it.")},
        // A link of the collector's beside the data file, and one on the desktop.
        {"levykeep.lnk", false, "front",
         real + QStringLiteral("/levykeep.lnk leads to the data file: a backup cannot replace it.")},
        {"levykeep.bkp", true, "",
         home.desktop() + QStringLiteral("/levykeep.bkp leads to the data file: a backup cannot replace it.")},
        // The data file's name where the link leads, and its working names beside the link and beside
        // the file, in other case.
        {"levy-data.db", false, "front",
         dataFile + QStringLiteral(" is the data file itself: a backup cannot replace it.")},
        {"OSTRLEVYK2014.DB-JOURNAL", true, "front",
         front + QStringLiteral("/OSTRLEVYK2014.DB-JOURNAL is a working file of the data file: a backup cannot "
                                "take its name.")},
        {"Levy-Data.db-WAL", false, "front",
         real + QStringLiteral("/Levy-Data.db-WAL is a working file of the data file: a backup cannot take its "
                               "name.")},
    };
    const QStringList frontFiles = filesIn(front);
    const QStringList realFiles = filesIn(real);
    const QStringList desktopFiles = filesIn(home.desktop());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pointDesktopAt(QLatin1String(c.desktop) == QLatin1String("front") ? front : home.desktop());
        backUpAs(QString::fromLatin1(c.name), c.desktopCopy);

        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Backup Levykeep Database"));
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        EXPECT_EQ(FileIdentity::of(dataFile), identity);
        EXPECT_EQ(rowsOf(dataFile), rows);
        EXPECT_EQ(QFileInfo(named).symLinkTarget(), dataFile);
        EXPECT_EQ(QFileInfo(home.desktop() + QStringLiteral("/levykeep.bkp")).symLinkTarget(), dataFile);
        EXPECT_EQ(filesIn(front), frontFiles);
        EXPECT_EQ(filesIn(real), realFiles);
        EXPECT_EQ(filesIn(home.desktop()), desktopFiles);
        EXPECT_TRUE(windows().isLoaded<frmBackupData>());
        EXPECT_TRUE(Connection().isOpen());
    }
    // The names only like them are the collector's to use.
    pointDesktopAt(front);
    backUpAs(QStringLiteral("OstrLevyk2014.bkp"), true);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    EXPECT_EQ(rowsOf(front + QStringLiteral("/OstrLevyk2014.bkp")), rows);
    EXPECT_EQ(rowsOf(real + QStringLiteral("/OstrLevyk2014.bkp")), rows);
    EXPECT_EQ(FileIdentity::of(dataFile), identity);
}

// A write the rename step refuses, with the reason given.
void expectRefused(const std::function<void()>& write, const QString& reason)
{
    try {
        write();
        ADD_FAILURE() << "written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), reason);
    }
}

// The step that renames looks again, whoever asks it: the snapshot and the copy of a snapshot.
TEST_F(BackupThroughALink, TheRenameRefusesALinkToTheDataFile)
{
    const QString backup = real + QStringLiteral("/levykeep.bkp");
    snapshotDatabase(dataFile, backup, 1000);
    const struct {
        const char* what;
        std::function<void()> write;
        QString text;
    } cases[] = {
        {"snapshot onto the data source's link", [&] { snapshotDatabase(dataFile, named, 1000); },
         named + QStringLiteral(" leads to the data file: it cannot be replaced.")},
        {"copy onto the data source's link", [&] { copySnapshot(backup, named); },
         named + QStringLiteral(" leads to the data file: it cannot be replaced.")},
        {"copy onto the journal's name beside the link", [&] { copySnapshot(backup, front + "/ostrlevyk2014.DB-journal"); },
         front + QStringLiteral("/ostrlevyk2014.DB-journal is a working file of the data file: no other file can take "
                                "its name.")},
    };
    const QStringList frontFiles = filesIn(front);
    const QStringList realFiles = filesIn(real);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.write, c.text);
        EXPECT_EQ(FileIdentity::of(dataFile), identity);
        EXPECT_EQ(rowsOf(dataFile), rows);
        EXPECT_EQ(QFileInfo(named).symLinkTarget(), dataFile);
        EXPECT_EQ(filesIn(front), frontFiles);
        EXPECT_EQ(filesIn(real), realFiles);
    }
}

// A folder link that another thread flips between two folders for as long as it lives, each flip
// one rename, as another program on the machine could.
class FlippingFolder
{
public:
    FlippingFolder(const QString& link, const QString& one, const QString& other)
    {
        const QByteArray at = QFile::encodeName(link);
        const QByteArray next = at + ".next";
        const QByteArray targets[] = {QFile::encodeName(one), QFile::encodeName(other)};
        ::symlink(targets[0].constData(), at.constData());
        m_thread = std::thread([=, this] {
            for (int flip = 1; !m_stop; ++flip) {
                ::unlink(next.constData());
                if (::symlink(targets[flip % 2].constData(), next.constData()) == 0)
                    std::rename(next.constData(), at.constData());
            }
        });
    }
    ~FlippingFolder()
    {
        m_stop = true;
        m_thread.join();
    }
    FlippingFolder(const FlippingFolder&) = delete;
    FlippingFolder& operator=(const FlippingFolder&) = delete;

private:
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// The desktop is a link another program flips between the data source's folder and another while
// copies are written onto the data source's name there: each write goes into the other folder or
// is refused, and the data source's link stays, whichever folder the desktop leads to when the name
// is looked at and when it is taken.
TEST_F(BackupThroughALink, AFolderThatChangesUnderTheWriterCannotSendItsFileOntoTheDataFile)
{
    const QString backup = real + QStringLiteral("/levykeep.bkp");
    snapshotDatabase(dataFile, backup, 1000);
    const QString other = place.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    const QString desktop = place.filePath(QStringLiteral("desktop"));
    const QString target = desktop + QStringLiteral("/OstrLevyk2014.db");
    const QString refusal = target + QStringLiteral(" leads to the data file: it cannot be replaced.");

    int written = 0;
    int refused = 0;
    QStringList failures;
    {
        FlippingFolder flipping(desktop, front, other);
        for (int attempt = 0; attempt < 400 && (attempt < 100 || refused == 0 || written == 0); ++attempt) {
            SCOPED_TRACE(attempt);
            QString error;
            if (attempt % 2 == 0) {
                try {
                    copySnapshot(backup, target);
                    ++written;
                } catch (const DbError& e) {
                    error = e.text();
                }
            } else {
                AtomicFileWriter file(target);
                if (file.open(&error) && file.write("lines\r\n", &error) && file.commit(&error))
                    ++written;
            }
            if (!error.isEmpty()) {
                // Every failure is told, naming the target.
                EXPECT_TRUE(error.startsWith(target)) << error.toStdString();
                refused += error == refusal ? 1 : 0;
                failures << error;
            }
            ASSERT_EQ(QFileInfo(named).symLinkTarget(), dataFile) << "replaced at attempt " << attempt;
        }
    }
    EXPECT_GT(refused, 0) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(written, 0);
    EXPECT_EQ(FileIdentity::of(dataFile), identity);
    EXPECT_EQ(rowsOf(dataFile), rows);
    const QFileInfo copy(other + QStringLiteral("/OstrLevyk2014.db"));
    EXPECT_TRUE(copy.isFile() && !copy.isSymLink());
}

// The data file on a disk that ignores case in names, as a USB stick, an NTFS disk or a Windows
// server's share does.
class BackupOnACaseInsensitiveDisk : public BackupTargets
{
protected:
    void SetUp() override
    {
        // No disk that ignores case is no pass: the test fails with the reason. Only a user who is
        // not root, refused the mount for that, skips, as the full-disk tests do.
        if (disk.needsRoot())
            GTEST_SKIP() << disk.why().toStdString();
        ASSERT_TRUE(disk.ok()) << disk.why().toStdString();
        source.emplace(dataFile(), dataFile());
        ASSERT_TRUE(source->ok()) << source->why().toStdString();
        fillDataFile(database);
        rows = rowsOf(dataFile());
        identity = FileIdentity::of(dataFile());
        ASSERT_TRUE(identity);
        main.emplace();
    }
    void TearDown() override
    {
        BackupTargets::TearDown();
        main.reset();
        // Closed before the disk is unmounted.
        source.reset();
    }
    QString dataFile() const { return disk.path() + QStringLiteral("/LevyData.db"); }

    CaseInsensitiveFolder disk;
    std::optional<DataSourceOn> source;
    std::optional<frmLevykeep> main;
    QStringList rows;
    std::optional<FileIdentity> identity;
};

TEST_F(BackupOnACaseInsensitiveDisk, TheDataFileAndItsWorkingNamesInOtherCaseAreRefused)
{
    const QString folder = disk.path() + QLatin1Char('/');
    const struct {
        const char* name;
        bool desktopCopy;
        QString text;
    } cases[] = {
        {"LEVYDATA.DB", false, QStringLiteral(" is the data file itself: a backup cannot replace it.")},
        {"levydata.db", true, QStringLiteral(" is the data file itself: a backup cannot replace it.")},
        {"LEVYDATA.DB-JOURNAL", false, QStringLiteral(" is a working file of the data file: a backup cannot take its name.")},
        {"levydata.DB-Wal", false, QStringLiteral(" is a working file of the data file: a backup cannot take its name.")},
        {"LevyData.db-SHM", true, QStringLiteral(" is a working file of the data file: a backup cannot take its name.")},
        {"LEVYDATA.DB-USERS", false,
         QStringLiteral(" is the file that shows which programs have the data file open: a backup cannot take its "
                        "name.")},
    };
    const QStringList files = filesIn(disk.path());
    const QStringList desktopFiles = filesIn(home.desktop());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backUpAs(QString::fromLatin1(c.name), c.desktopCopy);

        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, folder + QString::fromLatin1(c.name) + c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        EXPECT_EQ(FileIdentity::of(dataFile()), identity);
        EXPECT_EQ(rowsOf(dataFile()), rows);
        EXPECT_EQ(filesIn(disk.path()), files);
        EXPECT_EQ(filesIn(home.desktop()), desktopFiles);
        EXPECT_TRUE(windows().isLoaded<frmBackupData>());
        EXPECT_TRUE(Connection().isOpen());
    }
    EXPECT_EQ(directRows(dataFile(), QStringLiteral("PRAGMA journal_mode")), (std::vector<QStringList>{{"delete"}}));

    // A name of its own is backed up there as anywhere.
    backUpAs(QStringLiteral("LevyData.bkp"), true);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data has been backed up successfully!")});
    EXPECT_EQ(rowsOf(folder + QStringLiteral("LevyData.bkp")), rows);
    EXPECT_EQ(rowsOf(home.desktop() + QStringLiteral("/LevyData.bkp")), rows);
    EXPECT_EQ(FileIdentity::of(dataFile()), identity);
    database.exec(QStringLiteral("update LKMaster set Name = 'CARTER ROSE'"));
    EXPECT_EQ(directRows(dataFile(), QStringLiteral("select Name from LKMaster")),
              (std::vector<QStringList>{{"CARTER ROSE"}}));
}

TEST_F(BackupOnACaseInsensitiveDisk, TheRenameRefusesTheDataFileInOtherCase)
{
    const QString folder = disk.path() + QLatin1Char('/');
    const QString backup = folder + QStringLiteral("LevyData.bkp");
    snapshotDatabase(dataFile(), backup, 1000);
    const struct {
        const char* what;
        std::function<void()> write;
        QString text;
    } cases[] = {
        {"snapshot", [&] { snapshotDatabase(dataFile(), folder + "LEVYDATA.DB", 1000); },
         folder + QStringLiteral("LEVYDATA.DB is the data file itself: it cannot be replaced.")},
        {"copy", [&] { copySnapshot(backup, folder + "levyDATA.db"); },
         folder + QStringLiteral("levyDATA.db is the data file itself: it cannot be replaced.")},
        {"copy onto the journal's name", [&] { copySnapshot(backup, folder + "LEVYDATA.DB-JOURNAL"); },
         folder + QStringLiteral("LEVYDATA.DB-JOURNAL is a working file of the data file: no other file can take its "
                                 "name.")},
    };
    const QStringList files = filesIn(disk.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.write, c.text);
        EXPECT_EQ(FileIdentity::of(dataFile()), identity);
        EXPECT_EQ(rowsOf(dataFile()), rows);
        EXPECT_EQ(filesIn(disk.path()), files);
    }
}

} // namespace
