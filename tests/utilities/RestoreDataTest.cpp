#include "StandInWindow.h"

#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "db/SqliteFile.h"
#include "makedb/DataFile.h"
#include "utilities/RestoreData.h"
#include "utilities/frmRestoreData.h"
#include "payments/ReceivePayment.h"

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
#include <QProcess>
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
                                 "data as soon as the restore is done. While the restore runs, its postings wait, and a "
                                 "posting that waits too long is refused and must be entered again. Restore anyway?";

const QString NotValid = "This is not a valid Levykeep database to restore!\n\n";

QString sqlText(const QString& text)
{
    return "'" + QString(text).replace("'", "''") + "'";
}

// The stored text of the object name in the file at path replaced by sql: SQLite's schema reader
// compiles only its first statement, and nothing else checks it.
void rewriteSchemaText(const QString& path, const QString& name, const QString& sql)
{
    SqliteFile file(path, SqliteFile::Mode::ReadWrite);
    file.exec("PRAGMA writable_schema = ON");
    file.exec(("UPDATE sqlite_master SET sql = " + sqlText(sql) + " WHERE name = " + sqlText(name)).toStdString());
    file.exec("PRAGMA writable_schema = OFF");
}

// A file's schema as SQLite keeps it, object by object.
QStringList schemaOf(const QString& path)
{
    QStringList out;
    for (const QStringList& row : directRows(path, "select type, name, tbl_name, sql from sqlite_master order by name"))
        out << row.join('|');
    return out;
}

// The schema of a new data file of the program.
QStringList programSchema()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.db");
    makedb::makeEmptyDataFile(path);
    return schemaOf(path);
}

// The names of the files in folder, hidden ones too.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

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

    // A real estate payment of bill 1 through the program's posting on its connection: its receipt
    // number, or the reason it was not stored.
    static QString postPayment()
    {
        PostingRows rows;
        rows.billNo = "    1";
        rows.billFlags = {{"CPayFlag", "P"}};
        rows.receiptColumns = {{"BillNo", "    1"}, {"AdjNo", 0}, {"Recnum", {}}, {"Name", "BAKER ANN"},
                               {"RDate", "2014-07-20"}, {"County", 12.5}};
        appendPaymentColumns(rows.receiptColumns, {"BAKER ANN", "1 ELM ST", "", "OSTREY", "PA", "15000", ""}, "CASH");
        try {
            return ::postPayment<RealEstate>(Connection(), rows, {}, QDate(2014, 7, 20), "2013").recnum;
        } catch (const DbError& e) {
            return "not stored: " + e.text();
        }
    }

    // A backup as a program killed while writing it leaves it: pages of an unfinished transaction
    // in it, and the journal that would roll them back beside it.
    static void makeBackupLeftHalfWritten(const QString& path)
    {
        makeBackup(path);
        const QString writing = path + ".writing";
        QFile::remove(writing);
        ASSERT_TRUE(QFile::copy(path, writing));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(writing).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // A cache of a few pages, so that the transaction writes into the file before its commit.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA cache_size = 2; BEGIN; "
                               "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                               "INSERT INTO LKMaster (BillNo, Control, Name) SELECT printf('%5d', i), i, "
                               "printf('HALF WRITTEN %d', i) FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(writing, path));
        ASSERT_TRUE(QFile::copy(writing + "-journal", path + "-journal"));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QFile::remove(writing);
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
        {"a trigger named as one of the program's indexes",
         [](const QString& p) {
             makeBackup(p, "CREATE TRIGGER LKMaster_Name AFTER INSERT ON LKReceipt BEGIN DELETE FROM LKMaster; END");
         },
         "The file holds \"LKMaster_Name\", which is not the program's."},
        {"a view of its own",
         [](const QString& p) { makeBackup(p, "CREATE VIEW Unpaid AS SELECT * FROM LKMaster"); },
         "The file holds \"Unpaid\", which is not the program's."},
        {"a column missing", [](const QString& p) { makeBackup(p, "ALTER TABLE LKReceipt DROP COLUMN Overage"); },
         "The table LKReceipt has no column Overage."},
        {"a table missing", [](const QString& p) { makeBackup(p, "DROP TABLE Specpay"); },
         "The file has no table Specpay."},
        {"a column of its own", [](const QString& p) { makeBackup(p, "ALTER TABLE LKReceipt ADD COLUMN Memo TEXT"); },
         "The table LKReceipt has a column Memo, which is not the program's."},
        {"the journal of a writer killed in it", [](const QString& p) { makeBackupLeftHalfWritten(p); },
         "The file is not whole: a program was stopped while it was writing it, and its journal " + folder()
             + "levykeep.bkp-journal is still beside it."},
        {"missing", [](const QString&) {}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString backup = folder() + "levykeep.bkp";
        QFile::remove(backup);
        QFile::remove(backup + "-journal");
        c.make(backup);
        QFile::remove(safetyCopy());
        windows().show<frmStandInPayment>();
        restore(Window<frmRestoreData>());

        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[0].text, question());
        EXPECT_EQ(dialogs.shown()[1].title, "Restore Levykeep Database");
        const QString reason = c.reason.isNull() ? "There is no file " + backup + "." : c.reason;
        EXPECT_EQ(dialogs.shown()[1].text, NotValid + reason);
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

// What the restore writes into the data file is the program's own schema, whatever form the
// backup's tables take (STRICT, WITHOUT ROWID, a generated column, expression and partial indexes
// of its own), with the backup's rows of the program's tables by column name and with their
// rowids. The backup's table that the program does not know (here with AUTOINCREMENT) stays
// behind, and nothing of the data file's own objects stays.
TEST(RestoreDatabase, TheProgramsTablesComeBackWithTheBackupsRowsAndNotItsDefinitions)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("levykeep.db");
    const QString backup = dir.filePath("levy #2 ?50%.bkp");  // as a URI names it, each of these encoded
    const QString safety = dir.filePath("safety.tmp");
    makedb::makeEmptyDataFile(data);
    {
        SqliteFile file(data, SqliteFile::Mode::ReadWrite);
        file.exec("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2014');"
                  "INSERT INTO LKMaster (BillNo, Control, Name) VALUES ('    5', '5', 'DATA FILE');"
                  "CREATE TABLE Gone (X); CREATE INDEX GoneX ON Gone (X); INSERT INTO Gone VALUES (1);"
                  "CREATE TRIGGER GoneToo AFTER INSERT ON LKMaster BEGIN DELETE FROM Gone; END;");
    }
    makedb::makeEmptyDataFile(backup);
    {
        SqliteFile file(backup, SqliteFile::Mode::ReadWrite);
        file.exec("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2013');"
                  "INSERT INTO LKMaster (rowid, BillNo, Control, Name) "
                  "VALUES (7, '    3', '3', 'CARR'), (2, '    9', '9', 'ABEL'), (40, '    1', '1', 'BAKER');"
                  "CREATE INDEX ByUpperName ON LKMaster (upper(Name));"
                  "CREATE INDEX Unpaid ON LKMaster (BillNo) WHERE CPayFlag = '';"
                  "DROP TABLE LKBillNum; CREATE TABLE LKBillNum (BillNum INTEGER NOT NULL DEFAULT 0) STRICT;"
                  "INSERT INTO LKBillNum VALUES (41);"
                  "DROP TABLE LKReceiptNum; CREATE TABLE LKReceiptNum (ReceiptNum INTEGER PRIMARY KEY) WITHOUT ROWID;"
                  "INSERT INTO LKReceiptNum VALUES (77);"
                  "DROP TABLE LKAdds; CREATE TABLE LKAdds (Control TEXT, BillNo TEXT, AdjDate DATE, "
                  "Reason TEXT GENERATED ALWAYS AS ('ADDED ' || BillNo) VIRTUAL);"
                  "INSERT INTO LKAdds (rowid, Control, BillNo, AdjDate) VALUES (12, '3', '    3', '2013-06-01');"
                  "CREATE TABLE Notes (Id INTEGER PRIMARY KEY AUTOINCREMENT, X TEXT);"
                  "INSERT INTO Notes (X) VALUES ('kept aside');");
    }
    const QStringList dataBefore = rowsOf(data);
    ASSERT_EQ(restoreDatabase(backup, data, safety, 1000), std::nullopt);

    EXPECT_EQ(schemaOf(data), programSchema());
    const auto all = [](const QString& file) {
        QStringList out;
        for (const char* sql : {"select rowid, BillNo, Control, Name from LKMaster order by rowid",
                                "select rowid, BillNum from LKBillNum", "select ReceiptNum from LKReceiptNum",
                                "select rowid, Control, BillNo, AdjDate, Reason from LKAdds",
                                "select District, Ward, TaxYear from Millfile"})
            for (const QStringList& row : directRows(file, sql))
                out << row.join('|');
        return out;
    };
    const QStringList expected = {
        "2|    9|9|ABEL", "7|    3|3|CARR", "40|    1|1|BAKER",
        "1|41",
        "77",
        "12|3|    3|2013-06-01|ADDED     3",
        "00|0|2013",
    };
    EXPECT_EQ(all(data), expected);
    EXPECT_EQ(all(backup), expected);
    EXPECT_EQ(directRows(data, "select rowid from LKReceiptNum"), (std::vector<QStringList>{{"1"}}));
    EXPECT_EQ(rowsOf(safety), dataBefore);
    EXPECT_EQ(directRows(data, "PRAGMA integrity_check")[0][0], "ok");
}

// Backups whose stored schema holds more than it shows: each is refused with its reason and the
// data file stays byte for byte, or it is restored with the program's own definitions and nothing
// of its texts, and a payment posted afterwards through the program's posting is stored.
TEST_F(RestoreDataTest, CraftedSchemaTextsRunNothingAndThePaymentAfterwardsIsStored)
{
    const QString wipe = "CREATE TRIGGER Wipe AFTER INSERT ON LKReceipt BEGIN DELETE FROM LKMaster; END";
    const auto withNotes = [](const QString& p, const QString& after) {
        makeBackup(p, "CREATE TABLE Notes (x TEXT); INSERT INTO Notes VALUES ('a note')");
        rewriteSchemaText(p, "Notes", "CREATE TABLE Notes (x TEXT); " + after);
    };
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        QString refused;  // the reason, or restored when empty
    } cases[] = {
        {"a trigger after a table's text", [&](const QString& p) { withNotes(p, wipe); }, {}},
        {"a trigger after an index's text",
         [&](const QString& p) {
             makeBackup(p, "CREATE INDEX ByName ON LKMaster (Name)");
             rewriteSchemaText(p, "ByName", "CREATE INDEX ByName ON LKMaster (Name); " + wipe);
         },
         {}},
        {"a statement after a table's text", [&](const QString& p) { withNotes(p, "DELETE FROM main.LKMaster"); }, {}},
        {"a check added to LKReceipt",
         [](const QString& p) {
             makeBackup(p);
             const QString sql = directRows(p, "select sql from sqlite_master where name = 'LKReceipt'")[0][0];
             rewriteSchemaText(p, "LKReceipt", sql.left(sql.lastIndexOf(')')) + ", CHECK (rowid <= 0))");
         },
         {}},
        {"a unique index on LKReceipt",
         [](const QString& p) {
             makeBackup(p, "CREATE UNIQUE INDEX OnePerDay ON LKReceipt (RDate);"
                           "INSERT INTO LKReceipt (Recnum, BillNo, RDate) VALUES ('000000000001', '    1', '2014-07-20')");
         },
         {}},
        {"another text encoding",
         [](const QString& p) {
             SqliteFile file(p, SqliteFile::Mode::Create);
             file.exec("PRAGMA encoding = 'UTF-16le'");
             file.exec(schemaText());
             file.exec("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2013');"
                       "INSERT INTO LKMaster (BillNo, Name) VALUES ('    1', 'BAKER ANN')");
         },
         "The file's text is not in UTF-8, the encoding of the program's data files."},
        {"a virtual table", [](const QString& p) { makeBackup(p, "CREATE VIRTUAL TABLE Notes USING fts5(x)"); },
         "The file holds \"Notes\", a virtual table, which is not the program's."},
    };
    const QStringList ownSchema = programSchema();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString backup = folder() + "levykeep.bkp";
        QFile::remove(backup);
        QFile::remove(safetyCopy());
        c.make(backup);
        const QByteArray dataFile = contents(database.dataFile());
        restore(Window<frmRestoreData>());

        ASSERT_EQ(dialogs.shown().size(), 2u);
        if (!c.refused.isEmpty()) {
            EXPECT_EQ(dialogs.shown()[1].text, NotValid + c.refused);
            EXPECT_EQ(contents(database.dataFile()), dataFile);
            EXPECT_FALSE(QFile::exists(safetyCopy()));
            dialogs.clear();
            continue;
        }
        EXPECT_EQ(dialogs.shown()[1].text, "Your data has been restored successfully!");
        EXPECT_EQ(schemaOf(database.dataFile()), ownSchema);
        const QString recnum = postPayment();
        EXPECT_FALSE(recnum.startsWith("not stored")) << recnum.toStdString();
        EXPECT_EQ(directRows(database.dataFile(), "select Recnum, BillNo, County from LKReceipt where Recnum = '"
                                                      + recnum + "'"),
                  (std::vector<QStringList>{{recnum, "    1", "12.5"}}));
        EXPECT_EQ(directRows(database.dataFile(), "select BillNo, Name, CPayFlag from LKMaster"),
                  (std::vector<QStringList>{{"    1", "BAKER ANN", "P"}}));
        dialogs.clear();
    }
}

// A file that the restore cannot take takes the backup's name after the window has judged the
// backup and before the restore reads it (a file with none of the program's tables, one that a
// killed writer left with its journal, one in another text encoding): the restore judges what it
// reads and refuses it, and the data file stays as it was.
TEST_F(RestoreDataTest, AFileRenamedOntoTheBackupAfterItsJudgementIsNotRestored)
{
    const QString backup = folder() + "levykeep.bkp";
    const QString other = folder() + "other.db";
    const struct {
        const char* name;
        std::function<void()> make;
        QString reason;
    } cases[] = {
        {"none of the program's tables",
         [&] {
             SqliteFile file(other, SqliteFile::Mode::Create);
             file.exec("CREATE TABLE calls (who TEXT); INSERT INTO calls VALUES ('MRS ADAMS')");
         },
         "The file has no table LKAddress."},
        {"left by a killed writer", [&] { makeBackupLeftHalfWritten(other); },
         "The file is not whole: a program was stopped while it was writing it, and its journal " + backup
             + "-journal is still beside it."},
        {"another text encoding",
         [&] {
             SqliteFile file(other, SqliteFile::Mode::Create);
             file.exec("PRAGMA encoding = 'UTF-16le'");
             file.exec(schemaText());
             file.exec("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2013')");
         },
         "The file's text is not in UTF-8, the encoding of the program's data files."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(backup);
        QFile::remove(backup + "-journal");
        makeBackup(backup);
        c.make();
        const QStringList files = filesIn(folder());
        frmRestoreData& w = ShowWindow<frmRestoreData>();
        w.judged = [&] {
            for (const QString& journal : {QString("-journal"), QString()})
                if (QFile::exists(other + journal))
                    ASSERT_EQ(::rename(QFile::encodeName(other + journal).constData(),
                                       QFile::encodeName(backup + journal).constData()),
                              0);
        };
        dialogs.answer(DialogAnswer::Yes);
        QTest::mouseClick(w.cmdRestore, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(dialogs.texts(), (QStringList{question(), NotValid + c.reason}));
        EXPECT_EQ(contents(database.dataFile()), before);
        QStringList renamed;  // and no safety copy, no working file
        for (QString name : files)
            if (name != "other.db")
                renamed << name.replace("other.db-journal", "levykeep.bkp-journal");
        renamed.sort();
        EXPECT_EQ(filesIn(folder()), renamed);
        ASSERT_TRUE(Connection().isOpen());
        EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
        dialogs.clear();
    }
}

// The safety copy takes its name only once whole, and replaces nothing: a file that takes the name
// while it is written stays as it is, the restore is refused, and only the working file goes.
TEST_F(RestoreDataTest, ASafetyCopyNameTakenWhileItIsWrittenStaysAndRefusesTheRestore)
{
    makeBackup(folder() + "levykeep.bkp");
    const QStringList files = filesIn(folder());
    RestoreWatch watch;
    watch.locked = [&] { writeFile(safetyCopy(), "the collector's own"); };
    const std::optional<RestoreFailure> failure =
        restoreDatabase(folder() + "levykeep.bkp", database.dataFile(), safetyCopy(), 1000, watch);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, RestoreFailure::Step::SafetyCopy);
    EXPECT_EQ(failure->reason, safetyCopy() + " exists already.");
    EXPECT_EQ(contents(safetyCopy()), "the collector's own");
    EXPECT_EQ(contents(database.dataFile()), before);
    QStringList expected = files;
    expected << QFileInfo(safetyCopy()).fileName();
    expected.sort();
    EXPECT_EQ(filesIn(folder()), expected);
}

// Another copy of the program killed while it writes its safety copy leaves no file under a safety
// copy's name, only its working file (and that file's journal), which the next restore removes;
// a file of the collector's named near it stays.
TEST_F(RestoreDataTest, ARestoreKilledWhileItWritesTheSafetyCopyLeavesNoSafetyCopy)
{
    makeBackup(folder() + "levykeep.bkp");
    writeFile(folder() + ".levykeep-backup-abcdefghijk", "kept by the collector");
    const QStringList files = filesIn(folder());
    {
        QProcess child;
        child.start(QStringLiteral(LK_DATA_FILE_CHILD), {QStringLiteral("restore")});
        QString output;
        while (!output.contains("at copy") && child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(50);
            output += QString::fromUtf8(child.readAllStandardOutput());
        }
        ASSERT_TRUE(output.contains("at copy")) << output.toStdString();
        child.kill();
        child.waitForFinished();
    }
    QStringList left = filesIn(folder());
    for (const QString& name : files)
        left.removeOne(name);
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_TRUE(left[0].startsWith(".levykeep-backup-")) << left[0].toStdString();
    EXPECT_EQ(left[1], left[0] + "-journal");
    EXPECT_EQ(contents(database.dataFile()), before);

    restore(ShowWindow<frmRestoreData>());
    EXPECT_EQ(dialogs.texts(), (QStringList{question(), "Your data has been restored successfully!"}));
    QStringList expected = files;
    expected << QFileInfo(safetyCopy()).fileName();
    expected.sort();
    EXPECT_EQ(filesIn(folder()), expected);
    EXPECT_EQ(contents(folder() + ".levykeep-backup-abcdefghijk"), "kept by the collector");
    EXPECT_EQ(rowsOf(safetyCopy()), beforeData);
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
