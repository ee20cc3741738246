#include "StandInWindow.h"

#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "db/SqliteFile.h"
#include "makedb/DataFile.h"
#include "utilities/RestoreData.h"
#include "utilities/frmRestoreData.h"

#include "BesideAnotherCopy.h"
#include "FailingWrites.h"
#include "FixedClock.h"
#include "HeldWriteLock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include "DataFileRows.h"
#include "platform/MainWindowCaption.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const QString OtherCopyWarning = "Another copy of Levykeep has this data file open. Its windows will show the restored "
                                 "data as soon as the restore is done. Restore anyway?";

TEST(RestoreNames, SafetyCopyAndQuestionDateUseTheTwelveHourClock)
{
    const struct {
        QDateTime when;
        const char* safetyCopy;
        const char* general;
    } cases[] = {
        {{QDate(2014, 3, 29), QTime(19, 47, 38)}, "Levyk 2014-03-29 07-47-38 PM.tmp", "3/29/2014 7:47:38 PM"},
        {{QDate(2014, 1, 5), QTime(0, 5, 9)}, "Levyk 2014-01-05 12-05-09 AM.tmp", "1/5/2014 12:05:09 AM"},
        {{QDate(2014, 12, 31), QTime(12, 0, 0)}, "Levyk 2014-12-31 12-00-00 PM.tmp", "12/31/2014 12:00:00 PM"},
        {{QDate(2015, 10, 1), QTime(9, 3, 7)}, "Levyk 2015-10-01 09-03-07 AM.tmp", "10/1/2015 9:03:07 AM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.safetyCopy);
        EXPECT_EQ(SafetyCopyName(c.when), QString::fromLatin1(c.safetyCopy));
        EXPECT_EQ(GeneralDateText(c.when), QString::fromLatin1(c.general));
    }
}

// A data file of 2014 open, with one bill; backups of 2013 beside it or on the desktop.
class RestoreDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        database.insert("LKMaster", {{"BillNo", "    1"}, {"Name", "ADAMS JOHN"}});
        RereadTaxYearAndCaption();
        frmStandInPayment::unloads() = 0;
        // A known last-modified time for the question.
        QFile data(database.dataFile());
        ASSERT_TRUE(data.open(QIODevice::ReadWrite));
        ASSERT_TRUE(data.setFileTime(QDateTime(QDate(2014, 3, 28), QTime(16, 5, 0)), QFileDevice::FileModificationTime));
        before = contents(database.dataFile());
        beforeData = rowsOf(database.dataFile());
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString folder() const { return QFileInfo(database.dataFile()).absolutePath() + QLatin1Char('/'); }
    QString safetyCopy() const { return folder() + QStringLiteral("Levyk 2014-03-29 07-47-38 PM.tmp"); }
    QString question() const
    {
        return "Do you want to restore the file named '" + folder() + "levykeep.db' with a date of '3/28/2014 4:05:00 PM'?";
    }

    // A data file of this program: the schema, the counters, a county rate row of 2013 and one bill.
    static void makeBackup(const QString& path, const char* extraSql = nullptr, bool countyRow = true)
    {
        makedb::makeEmptyDataFile(path);
        SqliteFile file(path, SqliteFile::Mode::ReadWrite);
        if (countyRow)
            file.exec("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2013')");
        file.exec("INSERT INTO LKMaster (BillNo, Name) VALUES ('    1', 'BAKER ANN')");
        if (extraSql)
            file.exec(extraSql);
    }

    // Restore pressed and the question answered.
    void restore(frmRestoreData& w, DialogAnswer answer = DialogAnswer::Yes)
    {
        dialogs.answer(answer);
        w.cmdRestore_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempHome home;
    TestDatabase database;
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2014, 3, 29), QTime(19, 47, 38))};
    frmLevykeep main;
    QByteArray before;
    QStringList beforeData;
};

TEST_F(RestoreDataTest, MenuEntryOpensTheWindowModally)
{
    QString shown;
    windows().setModalRunner([&](QWidget& w) {
        shown = w.objectName();
        w.close();
    });
    main.menuEntry("mnuUtilitiesRestore")->trigger();
    windows().setModalRunner(nullptr);
    EXPECT_EQ(shown, "frmRestoreData");
    EXPECT_TRUE(main.menuEntry("mnuUtilitiesRestore")->isEnabled());
}

TEST_F(RestoreDataTest, LoadShowsTheDataFileAndProposesItsBackup)
{
    frmRestoreData& w = Window<frmRestoreData>();
    EXPECT_EQ(w.windowTitle(), "RESTORE Levykeep Data");
    EXPECT_EQ(w.lblFileName1->text(), "levykeep.db");
    EXPECT_EQ(w.lblLocation1->text(), folder());
    EXPECT_EQ(w.txtFileLocation->text(), folder());
    EXPECT_EQ(w.txtFileName->text(), "levykeep.bkp");
    EXPECT_FALSE(w.chkDesktop->isChecked());
    w.show();
    w.chkDesktop->setChecked(true);
    EXPECT_FALSE(w.txtFileLocation->isVisible());
    w.chkDesktop->setChecked(false);
    EXPECT_TRUE(w.txtFileLocation->isVisible());
}

TEST_F(RestoreDataTest, GoodBackupReplacesTheDataFileAndItsYearShows)
{
    const struct {
        const char* name;
        bool fromDesktop;
    } cases[] = {{"from the data file's folder", false}, {"from the desktop", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString backup = (c.fromDesktop ? home.desktop() + "/" : folder()) + "levykeep.bkp";
        QFile::remove(backup);
        makeBackup(backup);
        QFile::remove(safetyCopy());  // the clock stands still: the first case's is there
        windows().show<frmStandInPayment>();
        windows().show<frmStandInQuery>();
        frmRestoreData& w = Window<frmRestoreData>();
        w.chkDesktop->setChecked(c.fromDesktop);
        const QStringList replaced = rowsOf(database.dataFile());
        restore(w);

        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[0].title, "Restore Levykeep Database");
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Question);
        EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::YesNo);
        EXPECT_EQ(dialogs.shown()[1].title, "Restore Levykeep Database");
        EXPECT_EQ(dialogs.shown()[1].text, "Your data has been restored successfully!");
        EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Information);
        EXPECT_EQ(frmStandInPayment::unloads(), 2);
        EXPECT_TRUE(windows().loadedWindows().isEmpty());

        EXPECT_EQ(rowsOf(database.dataFile()), rowsOf(backup));
        EXPECT_EQ(rowsOf(safetyCopy()), replaced);  // the file as it was before
        EXPECT_TRUE(main.windowTitle().startsWith("2013 Ostrey County Levykeep     Version "));
        EXPECT_EQ(QString(CurrentTaxYear), "2013");
        ASSERT_TRUE(Connection().isOpen());
        EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "BAKER ANN");
        dialogs.clear();
        frmStandInPayment::unloads() = 0;
    }
    EXPECT_EQ(dialogs.shown().size(), 0u);
}

TEST_F(RestoreDataTest, QuestionNamesTheDataFileAndNoChangesNothing)
{
    makeBackup(folder() + "levykeep.bkp");
    windows().show<frmStandInPayment>();
    frmRestoreData& w = Window<frmRestoreData>();
    restore(w, DialogAnswer::No);

    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, question());
    EXPECT_EQ(dialogs.shown()[1].title, "Restore Database");
    EXPECT_EQ(dialogs.shown()[1].text, "File Not Restored");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Exclamation);
    EXPECT_TRUE(windows().isLoaded<frmRestoreData>());
    EXPECT_TRUE(windows().isLoaded<frmStandInPayment>());
    EXPECT_TRUE(Connection().isOpen());
    EXPECT_EQ(contents(database.dataFile()), before);
    EXPECT_FALSE(QFile::exists(safetyCopy()));
}

// A file that is not a data file of this program never replaces the data file.
TEST_F(RestoreDataTest, ForeignMissingOrDamagedBackupIsRefusedAndTheDataFileStays)
{
    const QString notValid = "This is not a valid Levykeep database to restore!\n\n";
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        QString reason;
    } cases[] = {
        {"text file named .bkp", [](const QString& p) { writeFile(p, "Tax notes for 2013\r\n"); },
         "The file is damaged or is not a database."},
        {"no county rate row", [](const QString& p) { makeBackup(p, nullptr, false); },
         "The file has no county rate row."},
        {"truncated",
         [](const QString& p) {
             makeBackup(p);
             const QByteArray whole = contents(p);
             writeFile(p, whole.left(whole.size() / 2));
         },
         "The file is damaged or is not a database."},
        {"a trigger of its own",
         [](const QString& p) {
             makeBackup(p, "CREATE TRIGGER wipe AFTER INSERT ON LKReceipt BEGIN DELETE FROM LKMaster; END");
         },
         "The file holds \"wipe\", which is not the program's."},
        {"a view of its own",
         [](const QString& p) { makeBackup(p, "CREATE VIEW Unpaid AS SELECT * FROM LKMaster"); },
         "The file holds \"Unpaid\", which is not the program's."},
        {"a column missing", [](const QString& p) { makeBackup(p, "ALTER TABLE LKReceipt DROP COLUMN Overage"); },
         "The table LKReceipt has no column Overage."},
        {"a table missing", [](const QString& p) { makeBackup(p, "DROP TABLE Specpay"); },
         "The file has no table Specpay."},
        {"missing", [](const QString&) {}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString backup = folder() + "levykeep.bkp";
        QFile::remove(backup);
        c.make(backup);
        QFile::remove(safetyCopy());
        windows().show<frmStandInPayment>();
        restore(Window<frmRestoreData>());

        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[0].text, question());
        EXPECT_EQ(dialogs.shown()[1].title, "Restore Levykeep Database");
        const QString reason = c.reason.isNull() ? "There is no file " + backup + "." : c.reason;
        EXPECT_EQ(dialogs.shown()[1].text, notValid + reason);
        EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
        EXPECT_EQ(contents(database.dataFile()), before);
        EXPECT_FALSE(QFile::exists(safetyCopy()));  // judged before the safety copy is made
        EXPECT_TRUE(main.windowTitle().startsWith("2014 Ostrey County Levykeep     Version "));
        EXPECT_EQ(QString(CurrentTaxYear), "2014");
        ASSERT_TRUE(Connection().isOpen());
        EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
        EXPECT_TRUE(windows().loadedWindows().isEmpty());
        dialogs.clear();
    }
}

// A file with the safety copy's name already (a restore's of the same second) is neither written
// over nor deleted: the restore is refused before anything is touched.
TEST_F(RestoreDataTest, SafetyCopyNameTakenAlreadyIsKeptAndRefusesTheRestore)
{
    makeBackup(folder() + "levykeep.bkp");
    makeBackup(safetyCopy(), "UPDATE LKMaster SET Name = 'EARLIER SAFETY COPY'");
    const QByteArray earlier = contents(safetyCopy());
    windows().show<frmStandInPayment>();
    restore(Window<frmRestoreData>());

    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].title, "Restore Levykeep Database");
    EXPECT_EQ(dialogs.shown()[1].text, "Your data could not be restored: the data file could not be saved first.\n\n"
                                           + safetyCopy() + " exists already.");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
    EXPECT_EQ(contents(safetyCopy()), earlier);
    EXPECT_EQ(contents(database.dataFile()), before);
    ASSERT_TRUE(Connection().isOpen());
    EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
    EXPECT_FALSE(windows().isLoaded<frmRestoreData>());
}

TEST_F(RestoreDataTest, NameWithAFolderIsRefused)
{
    QTemporaryDir elsewhere;
    makeBackup(elsewhere.filePath("levykeep.bkp"));
    frmRestoreData& w = Window<frmRestoreData>();
    w.txtFileName->setText(QDir(folder()).relativeFilePath(elsewhere.filePath("levykeep.bkp")));
    restore(w);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith("This is not a valid Levykeep database to restore!"));
    EXPECT_EQ(contents(database.dataFile()), before);
}

// The restored file passes every check but the data source does not open on it: the safety copy
// goes back in its place.
TEST_F(RestoreDataTest, DataSourceThatDoesNotOpenPutsTheSafetyCopyBack)
{
    makeBackup(folder() + "levykeep.bkp");
    frmRestoreData& w = Window<frmRestoreData>();
    QTemporaryDir empty;
    QFile(empty.filePath("odbc.ini")).open(QIODevice::WriteOnly);
    const QByteArray kept = qgetenv("ODBCSYSINI");
    qputenv("ODBCSYSINI", QFile::encodeName(empty.path()));
    restore(w);
    qputenv("ODBCSYSINI", kept);

    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[1].text, "This is not a valid Levykeep database to restore!");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
    EXPECT_EQ(dialogs.shown()[2].icon, DialogIcon::Critical);  // nor on the safety copy, with the data source gone
    EXPECT_EQ(rowsOf(database.dataFile()), beforeData);
    EXPECT_FALSE(windows().isLoaded<frmRestoreData>());
}

// Another copy of the program on the same data file: what it wrote before the restore is replaced
// by the backup, as a restore means; what it writes afterwards lands in the restored file, which
// it goes on using.
TEST_F(RestoreDataTest, AnotherProgramWritesOnIntoTheRestoredFile)
{
    makeBackup(folder() + "levykeep.bkp");
    DatabaseConnection other(QStringLiteral("other copy"));
    QString error;
    ASSERT_TRUE(other.open(Connection().dataSourceName(), &error)) << error.toStdString();
    other.execute("Insert into LKMaster (BillNo, Control, Name) values ('   77', '77', 'BEFORE RESTORE')");

    dialogs.answer(DialogAnswer::Yes);  // to the warning that another copy has the file open
    restore(Window<frmRestoreData>());
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[1].text, OtherCopyWarning);
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Exclamation);
    EXPECT_EQ(dialogs.shown()[1].buttons, DialogButtons::YesNo);
    ASSERT_EQ(dialogs.texts().value(2), "Your data has been restored successfully!");
    EXPECT_NO_THROW(other.execute("Insert into LKMaster (BillNo, Control, Name) values ('   78', '78', 'AFTER RESTORE')"));
    EXPECT_EQ(other.scalar("select TaxYear from Millfile").toString(), "2013");

    const QStringList expected = {"    1|BAKER ANN", "   78|AFTER RESTORE"};
    for (DatabaseConnection* db : {&Connection(), &other}) {
        QStringList bills;
        for (Recordset rs = db->open("select BillNo, Name from LKMaster order by BillNo"); !rs.eof(); rs.moveNext())
            bills << rs.text("BillNo") + "|" + rs.text("Name");
        EXPECT_EQ(bills, expected);
    }
}

// Only while another copy has the file open is the restore questioned again, and No restores nothing.
TEST_F(RestoreDataTest, AnotherCopyOpenIsToldAndNoRestoresNothing)
{
    makeBackup(folder() + "levykeep.bkp");
    {
        DatabaseConnection other(QStringLiteral("other copy"));
        QString error;
        ASSERT_TRUE(other.open(Connection().dataSourceName(), &error)) << error.toStdString();
        EXPECT_EQ(Connection().otherUsers(), 1);
        dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::No);
        Window<frmRestoreData>().cmdRestore_Click();
        EXPECT_EQ(dialogs.texts(), (QStringList{question(), OtherCopyWarning, "File Not Restored"}));
        EXPECT_TRUE(windows().isLoaded<frmRestoreData>());
        EXPECT_EQ(contents(database.dataFile()), before);
        EXPECT_FALSE(QFile::exists(safetyCopy()));
    }
    EXPECT_EQ(Connection().otherUsers(), 0);  // it closed, or its program ended
}

// The restore waits for another program's open write, as any write does; when that write does not
// end in time the restore is refused and the data file stays as it was.
TEST_F(RestoreDataTest, AnotherProgramsOpenWriteRefusesTheRestore)
{
    makeBackup(folder() + "levykeep.bkp");
    frmRestoreData& w = Window<frmRestoreData>();
    w.busyWaitMs = 200;
    {
        HeldWriteLock other(database.dataFile());
        restore(w);
    }
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "Your data could not be restored.\n\ndatabase is locked");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
    EXPECT_EQ(contents(database.dataFile()), before);
    ASSERT_TRUE(Connection().isOpen());
    EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
}

// Another copy holds the write lock with a posting under way (the receipt counter up by one) as the
// restore begins, and lets go once the restore asks for the lock: its posting is in the safety
// copy, taken under the lock the restore then holds to its end.
TEST_F(RestoreDataTest, APostingUnderWayAsTheRestoreBeginsIsInTheSafetyCopy)
{
    makeBackup(folder() + "levykeep.bkp");
    const QString counter = "select ReceiptNum from LKReceiptNum";
    const QString counterBefore = directRows(database.dataFile(), counter)[0][0];
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::Yes);
    EXPECT_EQ(BesideACopyHoldingTheWriteLock(database,
                                             [&] {
                                                 frmRestoreData& w = ShowWindow<frmRestoreData>();
                                                 QTest::mouseClick(w.cmdRestore, Qt::LeftButton);
                                             }),
              "committed");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{question(), OtherCopyWarning, "Your data has been restored successfully!"}));
    EXPECT_EQ(directRows(safetyCopy(), counter)[0][0], QString::number(counterBefore.toInt() + 1));
    EXPECT_EQ(rowsOf(database.dataFile()), rowsOf(folder() + "levykeep.bkp"));
}

// A disk that fails in the middle of the restore (the data file's journal or the data file
// itself): the data file stays as it was, byte for byte, and the collector is told. The safety
// copy, whole, stays too.
TEST_F(RestoreDataTest, FailingDiskInTheMiddleLeavesTheDataFileAsItWas)
{
    makeBackup(folder() + "levykeep.bkp");
    FailingWrites disk(database.dataFile());
    const struct {
        int nth;
        FailingWrites::Failure failure;
        bool persistent;
        const char* reason;
    } cases[] = {
        {1, FailingWrites::Failure::DiskFull, true, "database or disk is full"},
        {150, FailingWrites::Failure::DiskFull, false, "database or disk is full"},
        {350, FailingWrites::Failure::IoError, false, "disk I/O error"},
        {480, FailingWrites::Failure::IoError, false, "disk I/O error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nth);
        QFile::remove(safetyCopy());
        windows().show<frmStandInPayment>();
        frmRestoreData& w = Window<frmRestoreData>();
        disk.failAt(c.nth, c.failure, c.persistent);
        restore(w);
        EXPECT_TRUE(disk.failed());
        disk.disarm();

        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[1].title, "Restore Levykeep Database");
        EXPECT_EQ(dialogs.shown()[1].text, QString("Your data could not be restored.\n\n") + c.reason);
        EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
        EXPECT_EQ(contents(database.dataFile()), before);
        EXPECT_FALSE(QFile::exists(database.dataFile() + "-journal"));
        EXPECT_EQ(rowsOf(safetyCopy()), beforeData);
        ASSERT_TRUE(Connection().isOpen());
        EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
        EXPECT_EQ(QString(CurrentTaxYear), "2014");
        EXPECT_FALSE(windows().isLoaded<frmRestoreData>());
        dialogs.clear();
    }
}

// What the restore writes into the data file is the backup whole: every table and its rows with
// their rowids, its indexes, its counters of AUTOINCREMENT tables and its user version; nothing of
// the data file's own schema stays.
TEST(RestoreDatabase, TheDataFileTakesTheBackupsTablesRowsAndSchema)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("levykeep.db");
    const QString backup = dir.filePath("levy #2 ?50%.bkp");  // as a URI names it, each of these encoded
    const QString safety = dir.filePath("safety.tmp");
    {
        SqliteFile file(data, SqliteFile::Mode::Create);
        file.exec("CREATE TABLE Bills (BillNo TEXT PRIMARY KEY, Name TEXT);"
                  "INSERT INTO Bills VALUES ('1', 'DATA FILE');"
                  "CREATE TABLE Gone (X); CREATE INDEX GoneX ON Gone (X); INSERT INTO Gone VALUES (1);"
                  "CREATE TRIGGER GoneToo AFTER INSERT ON Bills BEGIN DELETE FROM Gone; END;"
                  "PRAGMA user_version = 3;");
    }
    {
        SqliteFile file(backup, SqliteFile::Mode::Create);
        file.exec("CREATE TABLE Bills (BillNo TEXT PRIMARY KEY, Name TEXT, Addr TEXT);"
                  "CREATE INDEX BillsByName ON Bills (Name);"
                  "INSERT INTO Bills (rowid, BillNo, Name, Addr) "
                  "VALUES (7, '3', 'CARR', 'X'), (2, '9', 'ABEL', 'Y'), (40, '1', 'BAKER', 'Z');"
                  "CREATE TABLE Counter (Id INTEGER PRIMARY KEY AUTOINCREMENT, N);"
                  "INSERT INTO Counter VALUES (5, 'five');"
                  "UPDATE sqlite_sequence SET seq = 90 WHERE name = 'Counter';"
                  "CREATE TABLE Keyed (K TEXT PRIMARY KEY, V) WITHOUT ROWID;"
                  "INSERT INTO Keyed VALUES ('b', 2), ('a', 1);"
                  "PRAGMA user_version = 14;");
    }
    ASSERT_EQ(restoreDatabase(backup, data, safety, 1000), std::nullopt);

    const auto all = [](const QString& file) {
        QStringList out;
        for (const char* sql : {"select type, name, tbl_name, sql from sqlite_master order by name",
                                "select rowid, * from Bills order by rowid", "select rowid, * from Counter",
                                "select * from Keyed", "select * from sqlite_sequence", "PRAGMA user_version"})
            for (const QStringList& row : directRows(file, sql))
                out << row.join('|');
        return out;
    };
    const QStringList expected = {
        // sqlite_master by name, as written into the backup (the key of a table without rowid is the table)
        "table|Bills|Bills|CREATE TABLE Bills (BillNo TEXT PRIMARY KEY, Name TEXT, Addr TEXT)",
        "index|BillsByName|Bills|CREATE INDEX BillsByName ON Bills (Name)",
        "table|Counter|Counter|CREATE TABLE Counter (Id INTEGER PRIMARY KEY AUTOINCREMENT, N)",
        "table|Keyed|Keyed|CREATE TABLE Keyed (K TEXT PRIMARY KEY, V) WITHOUT ROWID",
        "index|sqlite_autoindex_Bills_1|Bills|<null>",
        "table|sqlite_sequence|sqlite_sequence|CREATE TABLE sqlite_sequence(name,seq)",
        "2|9|ABEL|Y", "7|3|CARR|X", "40|1|BAKER|Z",
        "5|5|five",
        "a|1", "b|2",
        "Counter|90",
        "14",
    };
    EXPECT_EQ(all(data), expected);
    EXPECT_EQ(all(backup), expected);
    EXPECT_EQ(directRows(safety, "select * from Gone"), (std::vector<QStringList>{{"1"}}));
    EXPECT_EQ(directRows(data, "PRAGMA integrity_check")[0][0], "ok");
}

TEST_F(RestoreDataTest, TheDataFileItselfIsRefusedByName)
{
    ASSERT_TRUE(QFile::link(database.dataFile(), folder() + "levykeep.lnk"));
    for (const char* name : {"levykeep.db", "levykeep.lnk"}) {
        SCOPED_TRACE(name);
        windows().show<frmStandInPayment>();
        frmRestoreData& w = Window<frmRestoreData>();
        w.txtFileName->setText(name);
        w.cmdRestore_Click();

        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Restore Levykeep Database");
        EXPECT_EQ(dialogs.shown()[0].text,
                  folder() + name + " is the data file itself, not a backup: it cannot be restored.");
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
        EXPECT_TRUE(windows().isLoaded<frmRestoreData>());
        EXPECT_TRUE(windows().isLoaded<frmStandInPayment>());
        EXPECT_TRUE(Connection().isOpen());
        EXPECT_EQ(contents(database.dataFile()), before);
        EXPECT_FALSE(QFile::exists(safetyCopy()));
        dialogs.clear();
    }
}

} // namespace
