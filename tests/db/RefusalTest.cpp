// What SQLite and its driver say when they refuse a statement, in the program's words: why, and
// what to do. The window's own first words come before ("The payment was not recorded: ").
#include "FailingWrites.h"
#include "TestDatabase.h"
#include "WriterProcess.h"

#include "db/Refusal.h"
#include "db/SqliteFile.h"
#include "db/Transaction.h"

#include <QDir>
#include <QTemporaryDir>
#include <QProcess>

namespace {

const char* const Locked =
    "Another workstation is using the data file and did not let go of it in time. Try again when it has finished.";
const char* const Column =
    "The data file refused a value that does not fit its column. Run Verify Data Integrity, then try again.";
const char* const ReadOnly = "The data file cannot be written from this workstation: it, or its folder, is "
                             "read-only here. Ask for write access to it, then try again.";
const char* const Damaged = "The data file is damaged, or is not a database this program can read. Run Verify "
                            "Data Integrity, or restore the last backup.";
const char* const NotOpened = "The data file could not be opened: it was moved or renamed, or its folder cannot be "
                              "reached. Check that it is where its data source says, then try again.";

QString unique(const char* what)
{
    return QStringLiteral("Another workstation stored the same %1 meanwhile, so the data file already holds it. "
                          "Open the window again and repeat the entry.")
        .arg(QLatin1String(what));
}

} // namespace

TEST(Refusal, EveryKindOfSQLiteTextInTheProgramsWords)
{
    const struct
    {
        const char* sqlite;
        QString words;
    } cases[] = {
        {"database is locked", Locked},
        {"database table is locked", Locked},
        {"UNIQUE constraint failed: LKMaster.BillNo", unique("bill number")},
        {"UNIQUE constraint failed: LKMaster.Control", unique("control number")},
        {"UNIQUE constraint failed: LKReceipt.Recnum", unique("receipt number")},
        {"UNIQUE constraint failed: LKAdjust.BillNo, LKAdjust.AdjNo", unique("bill version")},
        {"UNIQUE constraint failed: LKDistribution.CTS, LKDistribution.CDisbNum, LKDistribution.TDisbNum, "
         "LKDistribution.SDisbNum, LKDistribution.Recnum",
         unique("receipt number")},
        {"UNIQUE constraint failed: tbl_Distributions.DisbNum, tbl_Distributions.CTS, tbl_Distributions.DisbType",
         unique("distribution number")},
        {"PRIMARY KEY constraint failed: t.x", unique("number")},
        {"NOT NULL constraint failed: LKMaster.Name", Column},
        {"CHECK constraint failed: amount", Column},
        {"datatype mismatch", Column},
        {"attempt to write a readonly database", ReadOnly},
        {"access permission denied", ReadOnly},
        {"database or disk is full", "The disk that holds the data file is full. Make room on it, then try again."},
        {"disk I/O error", "The data file could not be read or written: its disk or the network failed. Check that "
                           "its drive can be reached, then try again."},
        {"database disk image is malformed", Damaged},
        {"file is not a database", Damaged},
        {"unable to open database file", NotOpened},
        {"Data source name not found and no default driver specified", NotOpened},
        {"no such table: LKMaster", "The data file has no table LKMaster, which this program needs: it is not a "
                                    "data file of this program's tax year. Open the data file of this tax year."},
        {"no such column: Bogus", "The data file has no column Bogus, which this program needs: it is not a data "
                                  "file of this program's tax year. Open the data file of this tax year."},
        {"table LKMaster has no column named Bogus",
         "The data file has no column Bogus in its table LKMaster, which this program needs: it is not a data file "
         "of this program's tax year. Open the data file of this tax year."},
        {"out of memory", "The computer ran out of memory. Close other programs, then try again."},
        {"interrupted", "The work was interrupted before it ended. Try again."},
        {"database schema has changed",
         "The data file was changed at another workstation while this was read. Try again."},
        {"near \"Selct\": syntax error", "The data file refused it for a reason this program does not know. Run "
                                         "Verify Data Integrity, then try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sqlite);
        const DbError e = sqliteRefusal(QString::fromLatin1(c.sqlite));
        EXPECT_EQ(e.text().toStdString(), c.words.toStdString());
        EXPECT_EQ(e.sqliteText().toStdString(), c.sqlite);
        EXPECT_EQ(std::string(e.what()), c.words.toStdString());
    }
}

// A backup's or the safety copy's disk, reads and writes and opening are told as that file's; what
// is about the data file's lock stays the data file's.
TEST(Refusal, TheBackupAndTheSafetyCopyAreNamedInTheirOwnWords)
{
    const struct
    {
        const char* sqlite;
        RefusedFile file;
        QString words;
    } cases[] = {
        {"database or disk is full", RefusedFile::Backup,
         "The disk that holds the backup is full. Make room on it, then try again."},
        {"database or disk is full", RefusedFile::SafetyCopy,
         "The disk that holds the safety copy is full. Make room on it, then try again."},
        {"disk I/O error", RefusedFile::Backup,
         "The backup could not be read or written: its disk or the network failed. Check that its drive can be "
         "reached, then try again."},
        {"disk I/O error", RefusedFile::SafetyCopy,
         "The safety copy could not be read or written: its disk or the network failed. Check that its drive can "
         "be reached, then try again."},
        {"unable to open database file", RefusedFile::Backup,
         "The backup could not be opened: it, or its folder, cannot be reached from this workstation. Check that "
         "its drive can be reached, then try again."},
        {"unable to open database file", RefusedFile::SafetyCopy,
         "The safety copy could not be opened: it, or its folder, cannot be reached from this workstation. Check "
         "that its drive can be reached, then try again."},
        {"database or disk is full", RefusedFile::DataFile,
         "The disk that holds the data file is full. Make room on it, then try again."},
        {"database is locked", RefusedFile::Backup, Locked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sqlite);
        SCOPED_TRACE(int(c.file));
        EXPECT_EQ(refusalInWords(QString::fromLatin1(c.sqlite), c.file).toStdString(), c.words.toStdString());
    }

    // A backup in a folder that is not there, opened as a backup.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone/levykeep.bkp"));
    try {
        SqliteFile backup(path, SqliteFile::Mode::Create, RefusedFile::Backup);
        ADD_FAILURE() << "the file was opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text().toStdString(),
                  (QStringLiteral("The file %1 could not be opened. ").arg(path) + cases[4].words).toStdString());
    }
}

// The backup's disk fills up while the data file's pages are copied into it, for any user: the
// refusal names the backup and its disk, not the data file's, and nothing of the copy is left.
TEST(Refusal, AFullDiskUnderTheBackupIsToldAsTheBackups)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("levykeep.db"));
    TestDatabase::createDataFile(data);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("backup")));
    const QString folder = dir.filePath(QStringLiteral("backup"));
    const QString to = folder + QStringLiteral("/levykeep.bkp");
    FailingWrites disk(folder + QLatin1Char('/'));
    disk.failAt(1, FailingWrites::Failure::DiskFull);
    try {
        snapshotDatabase(data, to, 1000);
        ADD_FAILURE() << "the backup was written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text().toStdString(),
                  (to + QStringLiteral(": The disk that holds the backup is full. Make room on it, then try again."))
                      .toStdString());
    }
    EXPECT_TRUE(disk.failed());
    disk.disarm();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Refused on the program's connection: the text the windows show, SQLite's kept aside.
TEST(Refusal, ARefusedWriteOnTheConnectionSaysSoInWords)
{
    TestDatabase database;
    database.insert("LKMaster", {{"BillNo", "A0001"}, {"Control", "900001"}});
    try {
        inTransaction(Connection(), [](DatabaseConnection& db) {
            db.execute("Insert into LKMaster (BillNo, Control) Values ('A0001', '900002')");
        });
        ADD_FAILURE() << "the insert was not refused";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), unique("bill number"));
        EXPECT_EQ(e.sqliteText(), "UNIQUE constraint failed: LKMaster.BillNo");
    }
    try {
        Connection().open("Selct 1");
        ADD_FAILURE() << "the statement was not refused";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), "The data file refused it for a reason this program does not know. Run Verify Data "
                            "Integrity, then try again.");
        EXPECT_TRUE(e.sqliteText().contains("syntax error")) << e.sqliteText().toStdString();
    }
}

// A data file the operating system stops the program writing once it is open: SQLite can only
// call the failed write an I/O error, and the collector is told that the file is read-only here.
TEST(Refusal, AFileTheSystemWillNotLetBeWrittenIsToldAsReadOnly)
{
    TestDatabase database;
    ASSERT_EQ(Connection().scalar("select BillNum from LKBillNum").toInt(), 0);
    // A failed disk under a file that can be written keeps its own words.
    EXPECT_EQ(sqliteRefusal(QStringLiteral("disk I/O error"), database.dataFile()).text(),
              refusalInWords(QStringLiteral("disk I/O error")));
    // Making a file immutable needs root and a file system that keeps the flag.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), database.dataFile()}) != 0)
        GTEST_SKIP() << "making the data file immutable: chattr +i was refused (it needs root)";
    try {
        inTransaction(Connection(), [](DatabaseConnection& db) { db.execute("Update LKBillNum set BillNum = 3"); });
        ADD_FAILURE() << "the write was stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), ReadOnly);
        EXPECT_EQ(e.sqliteText(), "disk I/O error");
    }
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), database.dataFile()});
    EXPECT_EQ(Connection().scalar("select BillNum from LKBillNum").toInt(), 0);
}

// Asking whether the file may be written must not cost the program its locks on it: on Linux,
// closing any descriptor of a file lets go of every lock the process holds on it.
TEST(Refusal, AskingWhetherTheDataFileCanBeWrittenKeepsTheProgramsHoldOnIt)
{
    TestDatabase database;
    DatabaseConnection& db = Connection();
    db.beginTransaction();
    db.execute("Update LKBillNum set BillNum = 7");
    const QString before = postAtAnotherCopy(database.dataFile(), 0);
    EXPECT_TRUE(before.startsWith("fail")) << before.toStdString();
    EXPECT_EQ(sqliteRefusal(QStringLiteral("disk I/O error"), database.dataFile()).text(),
              refusalInWords(QStringLiteral("disk I/O error")));
    const QString after = postAtAnotherCopy(database.dataFile(), 0);
    EXPECT_TRUE(after.startsWith("fail")) << "another copy wrote while this one held the file: " << after.toStdString();
    db.rollbackTransaction();
    EXPECT_EQ(Connection().scalar("select BillNum from LKBillNum").toInt(), 0);
}
