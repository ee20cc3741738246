#include "DataFileWaits.h"
#include "StandInWindow.h"

#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "db/SqliteFile.h"
#include "makedb/DataFile.h"
#include "makedb/DemoDistrict.h"
#include "utilities/DataFile.h"
#include "utilities/FileJudgement.h"
#include "utilities/RestoreData.h"
#include "utilities/frmRestoreData.h"
#include "payments/ReceivePayment.h"

#include "BesideAnotherCopy.h"
#include "FailingWrites.h"
#include "FixedClock.h"
#include "HeldWriteLock.h"
#include "ScriptedDialogs.h"
#include "SmallFileSystem.h"
#include "PermissionsBindRoot.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "AnsweredProbe.h"
#include "WholeRows.h"

#include "DataFileRows.h"
#include "platform/KeepAnswering.h"
#include "platform/MainWindowCaption.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>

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

// The table of the file at path made again from its own statement with from replaced by to, and
// rows then inserted by sql: its rows and indexes are gone.
void remakeTable(const QString& path, const QString& table, const QString& from, const QString& to, const QString& sql)
{
    QString create = directRows(path, "select sql from sqlite_master where name = " + sqlText(table))[0][0];
    ASSERT_TRUE(create.contains(from)) << from.toStdString();
    create.replace(from, to);
    SqliteFile file(path, SqliteFile::Mode::ReadWrite);
    file.exec(("DROP TABLE " + table + "; " + create + "; " + sql).toStdString());
}

// The rows of the file at path changed by sql behind the back of its index: the index's entries
// still tell of the rows as they were.
void changeBehindIndex(const QString& path, const QString& index, const QString& sql)
{
    const QStringList entry =
        directRows(path, "select type, name, tbl_name, rootpage, sql from sqlite_master where name = " + sqlText(index))[0];
    {
        SqliteFile file(path, SqliteFile::Mode::ReadWrite);
        file.exec(("PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = " + sqlText(index)).toStdString());
    }
    {
        SqliteFile file(path, SqliteFile::Mode::ReadWrite);
        file.exec(sql.toStdString());
    }
    SqliteFile file(path, SqliteFile::Mode::ReadWrite);
    file.exec(("PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES (" + sqlText(entry[0]) + ", "
               + sqlText(entry[1]) + ", " + sqlText(entry[2]) + ", " + entry[3] + ", " + sqlText(entry[4]) + ")")
                  .toStdString());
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
        setDataFileTime();
        before = contents(database.dataFile());
        beforeData = rowsOf(database.dataFile());
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A known last-modified time for the question.
    void setDataFileTime()
    {
        QFile data(database.dataFile());
        ASSERT_TRUE(data.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            data.setFileTime(QDateTime(QDate(2014, 3, 28), QTime(16, 5, 0)), QFileDevice::FileModificationTime));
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

    // A backup of makeBackup whose table is made again by remakeTable, with from replaced by to
    // and then sql run.
    static std::function<void(const QString&)> remadeBackup(const QString& table, const QString& from,
                                                            const QString& to, const QString& sql)
    {
        return [=](const QString& p) {
            makeBackup(p);
            remakeTable(p, table, from, to, sql);
        };
    }

    // A real estate payment of a bill through the program's posting on its connection, entered on
    // 20 July 2014: its receipt number, or the reason it was not stored.
    static QString postPayment(const QString& billNo = "    1", const QString& name = "BAKER ANN", qint64 adjNo = 0)
    {
        PostingRows rows;
        rows.billNo = billNo;
        rows.billFlags = {{"CPayFlag", "P"}};
        rows.receiptColumns = {{"BillNo", billNo}, {"AdjNo", adjNo}, {"Recnum", {}}, {"Name", name},
                               {"RDate", "2014-07-20"}, {"County", 12.5}};
        appendPaymentColumns(rows.receiptColumns, {name, "1 ELM ST", "", "OSTREY", "PA", "15000", ""}, "CASH");
        try {
            return ::postPayment<RealEstate>(Connection(), rows, {}, QDate(2014, 7, 20), "2013").recnum;
        } catch (const DbError& e) {
            return "not stored: " + e.text();
        }
    }

    // The receipt postPayment() stores, every column of it.
    void expectReceiptOfPayment(const QString& recnum, const QString& billNo, const QString& name, qint64 adjNo = 0)
    {
        QVariantMap expected;
        for (const char* c : {"Control", "Map3", "Map4", "Map5", "CPayFlag", "TPayFlag", "SPayFlag", "CDisbNum",
                              "TDisbNum", "SDisbNum", "Pay1Flag", "Pay2Flag", "Pay3Flag", "Map", "PayFlag", "DisbNum"})
            expected[c] = "";
        for (const char* c : {"DCounty", "PCounty", "Library", "DLibrary", "PLibrary", "C1Face", "DC1Face", "PC1Face",
                              "Twp", "DTwp", "PTwp", "S1Face", "DS1Face", "PS1Face", "S2Face", "DS2Face", "PS2Face",
                              "S3Face", "DS3Face", "PS3Face", "School", "DSchool", "PSchool", "Sch1Face", "DSch1Face",
                              "PSch1Face", "Overage", "Refund", "Payment1", "Payment2", "Payment3", "PenPayment1",
                              "PenPayment2", "PenPayment3"})
            expected[c] = 0.0;
        expected["BillNo"] = billNo;
        expected["AdjNo"] = adjNo;
        expected["Recnum"] = recnum;
        expected["Name"] = name;
        expected["RDate"] = "2014-07-20";
        expected["County"] = 12.5;
        expected["Payor"] = name;
        expected["PAddr1"] = "1 ELM ST";
        expected["PAddr2"] = "";
        expected["PCity"] = "OSTREY";
        expected["PState"] = "PA";
        expected["PZipCode"] = "15000";
        expected["PZipCode2"] = "";
        expected["Checknum"] = "CASH";
        expected["VDate"] = QVariant();
        expectWholeRow(database.row("select * from LKReceipt where Recnum = '" + recnum + "'"), expected);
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

    // Restore clicked, with the question's answer already scripted, and the window's closing done.
    static void clickRestore(frmRestoreData& w)
    {
        QTest::mouseClick(w.cmdRestore, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Restore clicked and the question answered.
    void restore(frmRestoreData& w, DialogAnswer answer = DialogAnswer::Yes)
    {
        dialogs.answer(answer);
        clickRestore(w);
    }

    // The restore refused in text after its question, with nothing written: the data file as it
    // was, byte for byte, no safety copy, the connection open on it, the window closed.
    void expectRefused(const QString& text)
    {
        EXPECT_EQ(dialogs.texts(), (QStringList{question(), text}));
        EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Critical);
        EXPECT_EQ(contents(database.dataFile()), before);
        EXPECT_FALSE(QFile::exists(safetyCopy()));
        EXPECT_EQ(QString(CurrentTaxYear), "2014");
        ASSERT_TRUE(Connection().isOpen());
        EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
        EXPECT_TRUE(windows().loadedWindows().isEmpty());
        dialogs.clear();
    }

    // Another program's exclusive hold on the backup levykeep.bkp beside the data file, in hold:
    // taken now, or with afterTheJudgement once w has judged the backup, as the restore reads it.
    void holdBackup(frmRestoreData& w, std::optional<ExclusiveHold>& hold, bool afterTheJudgement)
    {
        w.busyWaitMs = 200;
        const auto take = [this, &hold] {
            hold.emplace(folder() + "levykeep.bkp", folder(), 60000);
            EXPECT_EQ(hold->said(), "held");
        };
        if (afterTheJudgement)
            w.judged = take;
        else
            take();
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

// A sound backup that the program may not read is told as a file that could not be opened, naming
// it, not as a backup at fault, before anything is asked or closed: the data file stays as it was.
// Readable again, the same backup restores.
TEST_F(RestoreDataTest, ABackupThatMayNotBeReadIsToldAsAFileThatCouldNotBeOpened)
{
    const QString backup = folder() + "levykeep.bkp";
    makeBackup(backup);
    ASSERT_TRUE(QFile::setPermissions(backup, {}));
    windows().show<frmStandInPayment>();
    {
        PermissionsBindRoot asEveryUser;
        // Refused before its question.
        clickRestore(Window<frmRestoreData>());
    }
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Restore Levykeep Database");
    EXPECT_EQ(dialogs.shown()[0].text, "Your data could not be restored.\n\nThe backup " + backup
                                           + " could not be opened: this workstation may not read it. Ask for read "
                                             "access to it, then try again.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_EQ(contents(database.dataFile()), before);
    EXPECT_FALSE(QFile::exists(safetyCopy()));
    ASSERT_TRUE(Connection().isOpen());
    EXPECT_TRUE(windows().isLoaded<frmStandInPayment>());

    ASSERT_TRUE(QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner));
    dialogs.clear();
    restore(Window<frmRestoreData>());
    EXPECT_EQ(dialogs.texts(), (QStringList{question(), "Your data has been restored successfully!"}));
    EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "BAKER ANN");
}

// A sound backup whose permissions are taken away after the window's first look at it (while its
// question is up, or once the window has judged it and the restore reads it again) is still told
// as a file that could not be opened, naming it, not as a backup at fault.
TEST_F(RestoreDataTest, ABackupThatMayNoLongerBeReadIsStillToldAsAFileThatCouldNotBeOpened)
{
    const QString backup = folder() + "levykeep.bkp";
    makeBackup(backup);
    const auto takeReading = [&] { ASSERT_TRUE(QFile::setPermissions(backup, {})); };
    const struct {
        const char* name;
        bool atTheQuestion;
    } cases[] = {{"while the question is up", true}, {"as the restore reads it", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner));
        windows().show<frmStandInPayment>();
        frmRestoreData& w = Window<frmRestoreData>();
        if (c.atTheQuestion)
            dialogs.answer(DialogAnswer::Yes, takeReading);
        else {
            dialogs.answer(DialogAnswer::Yes);
            w.judged = takeReading;
        }
        {
            PermissionsBindRoot asEveryUser;
            clickRestore(w);
        }
        expectRefused("Your data could not be restored.\n\nThe backup " + backup
                      + " could not be opened: this workstation may not read it. Ask for read access to it, then "
                        "try again.");
    }
}

// A backup on a disk that fails as it is read (as the window judges it, or as the restore reads it
// again), every read or from 64 KiB on as a failing sector does, is told by its disk, naming it,
// not as a damaged file (which is how SQLite reports such a read): the data file stays as it was.
TEST_F(RestoreDataTest, ABackupWhoseDiskFailsAsItIsReadIsToldByItsDisk)
{
    const QString backup = folder() + "levykeep.bkp";
    makeBackup(backup, "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO LKMaster (BillNo, Control, Name) SELECT printf('%5d', i), i, printf('TAXPAYER %d', i) "
                       "FROM n");
    ASSERT_GT(QFileInfo(backup).size(), 4 * 65536);
    FailingWrites disk(backup);
    for (const qint64 from : {qint64(0), qint64(65536)})
        for (const bool afterTheJudgement : {false, true}) {
            SCOPED_TRACE(afterTheJudgement ? "as the restore reads it" : "as the window judges it");
            SCOPED_TRACE(from ? "from 64 KiB on" : "every read");
            windows().show<frmStandInPayment>();
            frmRestoreData& w = Window<frmRestoreData>();
            if (afterTheJudgement)
                w.judged = [&] { disk.failReads(from); };
            else
                disk.failReads(from);
            restore(w);
            disk.disarm();
            expectRefused("Your data could not be restored.\n\n" + backup
                          + ": The backup could not be read or written: its disk or the network failed. Check that "
                            "its drive can be reached, then try again.");
        }
    // Read again, the same backup restores.
    restore(Window<frmRestoreData>());
    EXPECT_EQ(dialogs.texts(), (QStringList{question(), "Your data has been restored successfully!"}));
    EXPECT_EQ(rowsOf(database.dataFile()), rowsOf(backup));
}

// Judged without a wait (as Backup Database judges the copy it made), a backup another program
// holds is told as in use, naming it, not as damaged; let go, it is judged sound.
TEST_F(RestoreDataTest, ABackupJudgedWithoutAWaitWhileHeldIsToldAsInUse)
{
    makeBackup(folder() + "levykeep.bkp");
    {
        ExclusiveHold hold(folder() + "levykeep.bkp", folder(), 60000);
        ASSERT_EQ(hold.said(), "held");
        EXPECT_EQ(judgeBackup(folder(), "levykeep.bkp"),
                  "Another workstation is using the backup " + folder()
                      + "levykeep.bkp and did not let go of it in time. Try again when it has finished.");
        EXPECT_TRUE(hold.holding());
    }
    EXPECT_EQ(judgeBackup(folder(), "levykeep.bkp"), std::nullopt);
}

// Another program holds the backup itself (BEGIN EXCLUSIVE straight on it) as the window judges it,
// or takes it once the window has judged it, as the restore reads it: the restore waits for it in
// the wait window, as for any hold. Stopped, it ends at once, without waiting for the same hold
// again, in the words of a stopped wait that name the backup: nothing written, the connection open,
// and the next payment stored.
TEST_F(RestoreDataTest, AStoppedWaitForABackupAnotherProgramHoldsIsToldAsAStoppedWait)
{
    const QString backup = folder() + "levykeep.bkp";
    makeBackup(backup);
    for (const bool afterTheJudgement : {false, true}) {
        SCOPED_TRACE(afterTheJudgement ? "taken as the restore reads it" : "held as the window judges it");
        windows().show<frmStandInPayment>();
        frmRestoreData& w = Window<frmRestoreData>();
        std::optional<ExclusiveHold> hold;
        holdBackup(w, hold, afterTheJudgement);
        bool shownWhileHeld = false;
        {
            WhenWaitShown stop(0, [&](frmMessage& m) {
                shownWhileHeld = hold && hold->holding();
                QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton);
            });
            restore(w);
            EXPECT_EQ(stop.acted(), 1) << "no wait window";
        }
        EXPECT_TRUE(shownWhileHeld);
        EXPECT_TRUE(hold && hold->holding()) << "the restore waited for the same hold again";
        hold.reset();
        expectRefused("Your data could not be restored.\n\nAnother workstation was using the backup " + backup
                      + ", and the wait for it was stopped. Nothing was written; try again when the other "
                        "workstation has finished.");
    }
    const QString recnum = postPayment("    1", "ADAMS JOHN");
    ASSERT_FALSE(recnum.startsWith("not stored")) << recnum.toStdString();
    expectReceiptOfPayment(recnum, "    1", "ADAMS JOHN");
}

// The same holds let go while the wait window is up: the restore goes on and restores the backup.
TEST_F(RestoreDataTest, ABackupAnotherProgramHoldsIsRestoredOnceItLetsGo)
{
    makeBackup(folder() + "levykeep.bkp");
    for (const bool afterTheJudgement : {false, true}) {
        SCOPED_TRACE(afterTheJudgement ? "taken as the restore reads it" : "held as the window judges it");
        QFile::remove(safetyCopy());  // the clock stands still: the first case's is there
        setDataFileTime();            // the first case's restore changed it
        frmRestoreData& w = Window<frmRestoreData>();
        const QStringList replaced = rowsOf(database.dataFile());
        std::optional<ExclusiveHold> hold;
        holdBackup(w, hold, afterTheJudgement);
        {
            WhenWaitShown letGo(0, [&](frmMessage&) { hold->letGo(); });
            restore(w);
            EXPECT_EQ(letGo.acted(), 1) << "no wait window";
        }
        hold.reset();
        EXPECT_EQ(dialogs.texts(), (QStringList{question(), "Your data has been restored successfully!"}));
        EXPECT_EQ(rowsOf(database.dataFile()), rowsOf(folder() + "levykeep.bkp"));
        EXPECT_EQ(rowsOf(safetyCopy()), replaced);
        EXPECT_EQ(QString(CurrentTaxYear), "2013");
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
// A sound backup restored whose file then does not open (the opening failing once, the data
// source gone): the safety copy goes back, and one box says that the data was not restored, why
// the restored file did not open and what was put back, never that the backup is not valid.
TEST_F(RestoreDataTest, DataSourceThatDoesNotOpenPutsTheSafetyCopyBack)
{
    const QString heading = "Your data could not be restored.\n\nThe restored data file could not be opened: ";
    const QString putBack = "\n\nThe data file was put back from " + safetyCopy() + ".";
    {
        SCOPED_TRACE("its first opening failing");
        makeBackup(folder() + "levykeep.bkp");
        int openings = 0;
        beforeReopeningDataSource() = [&] {
            if (++openings == 1)
                throw DbError("The disk is not ready.");
        };
        restore(Window<frmRestoreData>());
        beforeReopeningDataSource() = nullptr;
        EXPECT_EQ(openings, 2);
        EXPECT_EQ(dialogs.texts(), (QStringList{question(), heading + "The disk is not ready." + putBack}));
        EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Critical);
        EXPECT_EQ(rowsOf(database.dataFile()), beforeData);
        EXPECT_FALSE(windows().isLoaded<frmRestoreData>());
        EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
    }
    QFile::remove(safetyCopy());  // the clock stands still
    dialogs.clear();
    {
        SCOPED_TRACE("no data source");
        makeBackup(folder() + "levykeep2.bkp");
        frmRestoreData& w = Window<frmRestoreData>();
        w.txtFileName->setText("levykeep2.bkp");
        QTemporaryDir empty;
        QFile(empty.filePath("odbc.ini")).open(QIODevice::WriteOnly);
        const QByteArray kept = qgetenv("ODBCSYSINI");
        qputenv("ODBCSYSINI", QFile::encodeName(empty.path()));
        restore(w);
        qputenv("ODBCSYSINI", kept);

        ASSERT_EQ(dialogs.shown().size(), 2u) << dialogs.texts().join('|').toStdString();
        const QString told = dialogs.shown()[1].text;
        EXPECT_TRUE(told.startsWith(heading)) << told.toStdString();
        // Put back, and the data source still gone: its reason once more.
        const QString reason = told.mid(heading.size()).section(putBack, 0, 0);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(told, heading + reason + putBack + "\n\n" + reason);
        EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
        EXPECT_EQ(rowsOf(database.dataFile()), beforeData);
        EXPECT_FALSE(windows().isLoaded<frmRestoreData>());
    }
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

// The restore waits for another program's open write, as any write does; when the collector stops
// waiting the restore is refused and the data file stays as it was.
TEST_F(RestoreDataTest, AnotherProgramsOpenWriteRefusesTheRestore)
{
    makeBackup(folder() + "levykeep.bkp");
    frmRestoreData& w = Window<frmRestoreData>();
    w.busyWaitMs = 200;
    {
        HeldWriteLock other(database.dataFile());
        WhenWaitShown stop(0, [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
        restore(w);
        EXPECT_EQ(stop.acted(), 1);
    }
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "Your data could not be restored.\n\n" + WaitStoppedText);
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
    const char* const DiskFull = "The disk that holds the data file is full. Make room on it, then try again.";
    const char* const IoError = "The data file could not be read or written: its disk or the network failed. Check "
                                "that its drive can be reached, then try again.";
    makeBackup(folder() + "levykeep.bkp");
    FailingWrites disk(database.dataFile());
    const struct {
        int nth;
        FailingWrites::Failure failure;
        bool persistent;
        const char* reason;
    } cases[] = {
        {1, FailingWrites::Failure::DiskFull, true, DiskFull},
        {150, FailingWrites::Failure::DiskFull, false, DiskFull},
        {350, FailingWrites::Failure::IoError, false, IoError},
        {480, FailingWrites::Failure::IoError, false, IoError},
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
// backup's tables take (STRICT, WITHOUT ROWID, columns of other types, expression and partial
// indexes of its own), with the backup's rows of the program's tables by column name and with their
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
                  "CREATE TRIGGER GoneToo AFTER INSERT ON LKMaster BEGIN DELETE FROM Gone; END;"
                  "CREATE VIRTUAL TABLE Words USING fts5(x);"
                  "INSERT INTO Words VALUES ('goes with its shadow tables');");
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
                  "DROP TABLE LKAdds; CREATE TABLE LKAdds (Control TEXT, BillNo TEXT, AdjDate DATE, Reason);"
                  "INSERT INTO LKAdds (rowid, Control, BillNo, AdjDate, Reason) "
                  "VALUES (12, '3', '    3', '2013-06-01', 'ADDED     3');"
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

// A safety copy that its disk has no room for is told as the safety copy's, and nothing is done:
// the data file stays as it was and no part of the copy is left on that disk.
TEST(RestoreDatabase, AFullDiskUnderTheSafetyCopyIsToldAsTheSafetyCopys)
{
    SmallFileSystem small(64);
    if (!small.ok())
        GTEST_SKIP() << small.why().toStdString();
    QTemporaryDir dir;
    const QString data = dir.filePath("levykeep.db");
    const QString backup = dir.filePath("levykeep.bkp");
    for (const QString& file : {data, backup}) {
        makedb::makeEmptyDataFile(file);
        SqliteFile(file, SqliteFile::Mode::ReadWrite)
            .exec("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2014');"
                  "INSERT INTO LKMaster (BillNo, Control, Name) VALUES ('    5', '5', '"
                  + QFileInfo(file).suffix().toUpper().toStdString() + "')");
    }
    ASSERT_GT(QFileInfo(data).size(), 64 * 1024);
    const QByteArray before = contents(data);

    const std::optional<RestoreFailure> failure = restoreDatabase(backup, data, small.path() + "/safety.tmp", 1000);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, RestoreFailure::Step::SafetyCopy);
    EXPECT_EQ(failure->reason.toStdString(),
              "The disk that holds the safety copy is full. Make room on it, then try again.");
    EXPECT_TRUE(contents(data) == before);
    EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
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
        // SQLite's check of a file runs its checks; a generated column runs its expression as it
        // is read, a default as a row stored before its column was added is.
        {"a check added to LKReceipt",
         [](const QString& p) {
             makeBackup(p);
             const QString sql = directRows(p, "select sql from sqlite_master where name = 'LKReceipt'")[0][0];
             rewriteSchemaText(p, "LKReceipt", sql.left(sql.lastIndexOf(')')) + ", CHECK (rowid <= 0))");
         },
         "The table LKReceipt has a check that is not the program's."},
        {"a check on a column",
         remadeBackup("LKReceipt", "Overage DOUBLE NOT NULL DEFAULT 0,",
                      "Overage DOUBLE NOT NULL DEFAULT 0 CONSTRAINT Positive CHECK (Overage >= 0),", ""),
         "The table LKReceipt has a check on Overage that is not the program's."},
        {"comments that name a check",
         remadeBackup("LKReceipt", "Overage DOUBLE NOT NULL DEFAULT 0,",
                      "Overage DOUBLE NOT NULL DEFAULT 0 /* CHECK (Overage >= 0) */, -- check\n", ""),
         {}},
        {"a generated column that costs whatever its sender likes",
         [](const QString& p) {
             makeBackup(p);
             // Made cheap, then made dear: a thousand rows, each of whose reads costs hundreds of
             // megabytes and a second.
             const QString cheap = "GENERATED ALWAYS AS (length(BillNo)) VIRTUAL";
             remakeTable(p, "LKMaster", "Desc3 VARCHAR(255) NOT NULL DEFAULT '' COLLATE NOCASE",
                         "Desc3 VARCHAR(255) " + cheap,
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                         "INSERT INTO LKMaster (BillNo, Control, Name) SELECT printf('%5d', i), i, 'BAKER ANN' FROM n");
             rewriteSchemaText(p, "LKMaster",
                               directRows(p, "select sql from sqlite_master where name = 'LKMaster'")[0][0].replace(
                                   "length(BillNo)", "length(hex(zeroblob(100000000 + length(BillNo))))"));
         },
         "The table LKMaster has Desc3 as a column generated from an expression; the program's does not."},
        {"a default of its own",
         remadeBackup("LKMaster", "Name VARCHAR(255) NOT NULL DEFAULT ''",
                      "Name VARCHAR(255) NOT NULL DEFAULT 'X'",
                      "INSERT INTO LKMaster (BillNo, Name) VALUES ('    1', 'BAKER ANN')"),
         "The table LKMaster has a default for Name that is not the program's."},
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
        setDataFileTime();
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
        EXPECT_EQ(recnum, "201407200000");
        expectReceiptOfPayment(recnum, "    1", "BAKER ANN");
        EXPECT_EQ(directRows(database.dataFile(), "select BillNo, Name, CPayFlag from LKMaster"),
                  (std::vector<QStringList>{{"    1", "BAKER ANN", "P"}}));
        dialogs.clear();
    }
}

// Backups whose values are not the program's: each is refused naming table, column and row, and
// the data file stays byte for byte with nothing left beside the backup; or, at the edge of what
// the program's columns hold, it is restored and a payment of the bill in question is stored.
TEST_F(RestoreDataTest, CraftedValuesAreRefusedByWhatTheyHoldOrRestoredAndPaid)
{
    const QString backup = folder() + "levykeep.bkp";
    const QString tenMillion = "printf('%.*c', 10000000, 'N')";
    const auto twoByteName = [](int characters) {
        return QString("replace(printf('%.*c', %1, 'x'), 'x', 'É')").arg(characters);
    };
    const auto run = [](const QString& sql) {
        return [sql](const QString& p) { makeBackup(p, sql.toUtf8().constData()); };
    };
    // A receipt of bill 1 with one value of its own.
    const auto receipt = [&](const QString& column, const QString& value) {
        const bool date = column == "RDate";
        return run(QString("INSERT INTO LKReceipt (Recnum, BillNo, RDate%1) VALUES ('201307200001', '    1', %2)")
                       .arg(date ? QString() : ", " + column, date ? value : "'2013-07-20', " + value));
    };
    // A version of bill 1 numbered adjNo.
    const auto version = [&](const QString& adjNo) {
        return run("UPDATE LKMaster SET AdjFlag = 'A'; INSERT INTO LKAdjust (BillNo, AdjNo, Name, AdjDate) VALUES "
                   "('    1', " + adjNo + ", 'BAKER ANN', '2014-01-02')");
    };
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        QString refused;  // the reason, or restored when empty
        QString billNo = "    1", paidAs = "BAKER ANN", recnum = "201407200000";
        qint64 counterAfter = 1;
        qint64 adjNo = 0;  // the version in force of the bill paid
    } cases[] = {
        {"a name of 10,000,000 characters",
         run("INSERT INTO LKMaster (BillNo, Control, Name) VALUES ('   16', '16', " + tenMillion + ")"),
         "The table LKMaster holds a Name of 10,000,000 characters in bill 16; the program's Name holds 50 "
         "characters."},
        {"a name of 51 characters of two bytes",
         run("INSERT INTO LKMaster (BillNo, Control, Name) VALUES ('   16', '16', " + twoByteName(51) + ")"),
         "The table LKMaster holds a Name of 51 characters in bill 16; the program's Name holds 50 characters."},
        {"a name of 255 characters",
         run("INSERT INTO LKMaster (BillNo, Control, Name) VALUES ('   16', '16', printf('%.*c', 255, 'N'))"),
         "The table LKMaster holds a Name of 255 characters in bill 16; the program's Name holds 50 characters."},
        {"a name of 50 characters of two bytes",
         run("INSERT INTO LKMaster (BillNo, Control, Name) VALUES ('   16', '16', " + twoByteName(50) + ")"), {},
         "   16", QString(50, QChar(0xC9))},
        // Where no width binds a column, the schema's.
        {"a property description of 256 characters",
         run("UPDATE LKMaster SET Desc1 = printf('%.*c', 256, 'D')"),
         "The table LKMaster holds a Desc1 of 256 characters in bill 1; the program's columns hold 255 characters."},
        {"a property description of 255 characters", run("UPDATE LKMaster SET Desc1 = printf('%.*c', 255, 'D')"),
         {}},
        // A table without rowids names its rows by their key, or by their place in key order.
        {"a name of 300 characters in a table without rowids",
         remadeBackup("LKMaster", "UNIQUE (Control)\n)", "UNIQUE (Control)\n) WITHOUT ROWID",
                      "INSERT INTO LKMaster (BillNo, Control, Name) VALUES ('    1', '1', 'BAKER ANN'), "
                      "('   16', '16', printf('%.*c', 300, 'N'))"),
         "The table LKMaster holds a Name of 300 characters in bill 16; the program's Name holds 50 characters."},
        {"a name of 10,000,000 characters in a table without rowids",
         remadeBackup("LKMaster", "UNIQUE (Control)\n)", "UNIQUE (Control)\n) WITHOUT ROWID",
                      "INSERT INTO LKMaster (BillNo, Control, Name) VALUES ('    1', '1', 'BAKER ANN'), "
                      "('   16', '16', " + tenMillion + ")"),
         "The table LKMaster holds a Name of more than 1,000,000 bytes in bill 16; the program's Name holds 50 "
         "characters."},
        {"a payor's address of 300 characters",
         run("INSERT INTO LKReceipt (Recnum, BillNo, RDate, PAddr1) VALUES ('201307200001', '    1', '2013-07-20', "
             "printf('%.*c', 300, 'A'))"),
         "The table LKReceipt holds a PAddr1 of 300 characters in receipt 2013-07-20-0001; the program's PAddr1 "
         "holds 50 characters."},
        {"a state of 300 bytes in a row without a bill",
         run("INSERT INTO tbl_States (rowid, State) VALUES (7, zeroblob(300))"),
         "The table tbl_States holds a State of 300 bytes in row 7; the program's State holds 2 characters."},
        {"an infinite amount", run("UPDATE LKMaster SET School = 9e999"),
         "The table LKMaster holds a School that is not a finite number in bill 1; the program's numbers are finite."},
        {"a text that the program's amount column would read as infinity",
         remadeBackup("LKMaster", "\n    School DOUBLE", "\n    School TEXT",
                      "INSERT INTO LKMaster (BillNo, Name, School) VALUES ('    1', 'BAKER ANN', '-1e999')"),
         "The table LKMaster holds a School that is not a finite number in bill 1; the program's numbers are finite."},
        {"a receipt counter of twelve digits", run("UPDATE LKReceiptNum SET ReceiptNum = 999999999999"),
         "The table LKReceiptNum holds a ReceiptNum of 999,999,999,999; the program's ReceiptNum runs from 0 to "
         "2,147,483,647."},
        {"a receipt counter past 64 bits", run("UPDATE PCReceiptNum SET ReceiptNum = 9223372036854775807 + 1"),
         "The table PCReceiptNum holds a ReceiptNum of 9.22337203685478e+18; the program's ReceiptNum runs from 0 to "
         "2,147,483,647."},
        {"no receipt counter", run("DELETE FROM LKReceiptNum"),
         "The table LKReceiptNum holds no row; the program's holds one, its counter."},
        {"two receipt counters", run("INSERT INTO PCReceiptNum VALUES (5)"),
         "The table PCReceiptNum holds 2 rows; the program's holds one, its counter."},
        {"a bill counter below zero", run("UPDATE LKBillNum SET BillNum = -1"),
         "The table LKBillNum holds a BillNum of -1; the program's BillNum runs from 0 to 10,000."},
        // Made without the program's NOT NULL, keys and unique index, whose absence SQLite's check
        // of the file does not see; each value compared as the program's column takes it.
        {"no bill number",
         remadeBackup("LKMaster", "BillNo VARCHAR(255) NOT NULL DEFAULT ''", "BillNo VARCHAR(255) DEFAULT ''",
                      "INSERT INTO LKMaster (rowid, BillNo, Control, Name) VALUES (1, '    1', '1', 'BAKER ANN'), "
                      "(3, NULL, '3', 'CARR BEN')"),
         "The table LKMaster holds no BillNo in row 3; the program's rows always have one."},
        {"no date in a bill's version",
         remadeBackup("LKAdjust", "AdjDate DATE NOT NULL,", "AdjDate DATE,",
                      "INSERT INTO LKAdjust (BillNo, AdjNo, Name) VALUES ('   16', 1, 'CARR BEN')"),
         "The table LKAdjust holds no AdjDate in bill 16; the program's rows always have one."},
        {"a bill twice",
         remadeBackup("LKMaster", ",\n    PRIMARY KEY (BillNo),\n    UNIQUE (Control)", "",
                      "INSERT INTO LKMaster (BillNo, Control, Name) VALUES ('    1', '1', 'BAKER ANN'), "
                      "('   16', '16', 'CARR BEN'), ('    1', '2', 'DALE CY')"),
         "The table LKMaster holds bill 1 twice, in rows 1 and 3; the program's holds one row for each bill."},
        {"a bill twice, in capitals and in small letters",
         remadeBackup("LKMaster", "BillNo VARCHAR(255) NOT NULL DEFAULT '' COLLATE NOCASE",
                      "BillNo VARCHAR(255) NOT NULL DEFAULT '' COLLATE BINARY",
                      "INSERT INTO LKMaster (BillNo, Control, Name) VALUES ('    1', '1', 'BAKER ANN'), "
                      "('  A16', '16', 'CARR BEN'), ('  a16', '17', 'DALE CY')"),
         "The table LKMaster holds bill A16 twice, in rows 2 (as A16) and 3 (as a16); the program's holds one row "
         "for each bill."},
        {"a version twice, once as a number and once as a text",
         remadeBackup("LKAdjust", "AdjNo INTEGER NOT NULL DEFAULT 0,", "AdjNo BLOB NOT NULL DEFAULT 0,",
                      "INSERT INTO LKAdjust (BillNo, AdjNo, AdjDate) VALUES ('   16', 1, '2014-01-02'), "
                      "('   16', '1', '2014-01-03')"),
         "The table LKAdjust holds BillNo 16 and AdjNo 1 twice, in rows 1 and 2; the program's holds one row for "
         "each BillNo and AdjNo."},
        {"a distribution three times",
         run("DROP INDEX LKDistribution_Key; INSERT INTO LKDistribution (CTS, CDisbNum, Recnum) VALUES "
             "('C', '7', '201307200001'), ('C', '7', '201307200002'), ('C', '7', '201307200001'), "
             "('C', '7', '201307200001')"),
         "The table LKDistribution holds CTS C, CDisbNum 7, TDisbNum empty, SDisbNum empty and Recnum 201307200001 "
         "3 times, first in row 1 and last in row 4; the program's holds one row for each CTS, CDisbNum, TDisbNum, "
         "SDisbNum and Recnum."},
        // Each kind of column as the program reads it: an amount as its money, a long integer in 32
        // bits, a date as a calendar day, a code as its readers know it.
        {"an amount past what the program's money holds", run("UPDATE LKMaster SET School = 1e16"),
         "The table LKMaster holds a School of 1.0e+16 in bill 1; the program's School runs from "
         "-922,337,203,685,477.50 to 922,337,203,685,477.50."},
        {"an undistributed receipt of -1e300", receipt("County", "-1e300"),
         "The table LKReceipt holds a County of -1.0e+300 in receipt 2013-07-20-0001; the program's County runs "
         "from -922,337,203,685,477.50 to 922,337,203,685,477.50."},
        {"a text in an amount column", run("UPDATE LKMaster SET School = '12abc'"),
         "The table LKMaster holds a School of '12abc' in bill 1; the program's School holds a number."},
        {"a version past 32 bits", version("2147483648"),
         "The table LKAdjust holds an AdjNo of 2,147,483,648 in bill 1; the program's AdjNo holds whole numbers "
         "from 1 to 2,147,483,647."},
        {"a version that 32 bits read as 1", version("4294967297"),
         "The table LKAdjust holds an AdjNo of 4,294,967,297 in bill 1; the program's AdjNo holds whole numbers "
         "from 1 to 2,147,483,647."},
        // Versions count from 1; a receipt taken against the bill as billed holds 0.
        {"a version numbered 0", version("0"),
         "The table LKAdjust holds an AdjNo of 0 in bill 1; the program's AdjNo holds whole numbers from 1 to "
         "2,147,483,647."},
        {"a receipt against version -1", receipt("AdjNo", "-1"),
         "The table LKReceipt holds an AdjNo of -1 in receipt 2013-07-20-0001; the program's AdjNo holds whole "
         "numbers from 0 to 2,147,483,647."},
        {"an address change past 32 bits",
         run("UPDATE LKMaster SET CAddrFlag = 'A'; INSERT INTO LKAddress (BillNo, AddrID, Name, ADate) VALUES "
             "('    1', 2147483648, 'BAKER ANN', '2014-01-02')"),
         "The table LKAddress holds an AddrID of 2,147,483,648 in bill 1; the program's AddrID holds whole numbers "
         "from -2,147,483,648 to 2,147,483,647."},
        {"a penalty date that is no date", run("UPDATE Millfile SET PenDate = 'abc'"),
         "The table Millfile holds a PenDate of 'abc' in row 1; the program's PenDate holds a calendar day, as "
         "yyyy-mm-dd."},
        {"a late penalty date in a thirteenth month", run("UPDATE Millfile SET LatePenDate = '2026-13-01'"),
         "The table Millfile holds a LatePenDate of '2026-13-01' in row 1; the program's LatePenDate holds a "
         "calendar day, as yyyy-mm-dd."},
        {"a receipt date that is no date", receipt("RDate", "'abc'"),
         "The table LKReceipt holds an RDate of 'abc' in receipt 2013-07-20-0001; the program's RDate holds a "
         "calendar day, as yyyy-mm-dd."},
        {"a receipt date as a number", receipt("RDate", "20140315"),
         "The table LKReceipt holds an RDate of 20140315 in receipt 2013-07-20-0001; the program's RDate holds a "
         "calendar day, as yyyy-mm-dd."},
        {"a receipt date as a blob", receipt("RDate", "CAST('2014-03-15' AS BLOB)"),
         "The table LKReceipt holds an RDate of X'323031342D30332D3135' in receipt 2013-07-20-0001; the program's "
         "RDate holds a calendar day, as yyyy-mm-dd."},
        {"a receipt dated the 30th of February", receipt("RDate", "'2014-02-30'"),
         "The table LKReceipt holds an RDate of '2014-02-30' in receipt 2013-07-20-0001; the program's RDate holds a "
         "calendar day, as yyyy-mm-dd."},
        {"an adjustment flag of two letters", run("UPDATE LKMaster SET AdjFlag = 'AA'"),
         "The table LKMaster holds an AdjFlag of 'AA' in bill 1; the program's AdjFlag holds A or a blank."},
        {"a pay flag that the readers would take for paid", run("UPDATE LKMaster SET CPayFlag = 'Q'"),
         "The table LKMaster holds a CPayFlag of 'Q' in bill 1; the program's CPayFlag holds D, F, P, X or a "
         "blank."},
        {"a billing frame that the readers would take for late", run("UPDATE Millfile SET BillSchool = 'e'"),
         "The table Millfile holds a BillSchool of 'e' in row 1; the program's BillSchool holds E, L or a blank."},
        {"an escrow line switch of 2", run("UPDATE Millfile SET PrintEscrow = 2"),
         "The table Millfile holds a PrintEscrow of 2 in row 1; the program's PrintEscrow holds 0 or 1."},
        // Read through an index of the backup's, the county rate row would seem to be there.
        {"a county rate row that only an index holds",
         [](const QString& p) {
             makeBackup(p, "CREATE INDEX ByDistrictAndWard ON Millfile (District || Ward)");
             changeBehindIndex(p, "ByDistrictAndWard", "UPDATE Millfile SET Ward = '9'");
         },
         "The file has no county rate row."},
        // An index of a part of the rows, of those the judgement looks for, holds none: read through
        // it, the state would not be found.
        {"a state of three letters that an index of the rows too wide leaves out",
         [](const QString& p) {
             makeBackup(p, "INSERT INTO tbl_States (State) VALUES ('PA'); CREATE INDEX StatesTooWide ON tbl_States "
                           "(State) WHERE ifnull(length(\"State\") > 2, 1)");
             changeBehindIndex(p, "StatesTooWide", "UPDATE tbl_States SET State = 'PAX'");
         },
         "The table tbl_States holds a State of 3 characters in row 1; the program's State holds 2 characters."},
        // The widest the program writes, in every kind.
        {"the widest values of each kind",
         run("UPDATE LKMaster SET Name = printf('%.*c', 50, 'W'), Map3 = '12345678', Map4 = '123456', "
             "Map5 = '123456789', City = printf('%.*c', 35, 'C'), AdjFlag = 'A', County = 12.5, School = 9024.05, "
             "SPayFlag = 'I', Pay1Flag = 'F', HFFlag = 'A';"
             "INSERT INTO LKAdjust (BillNo, AdjNo, Name, AdjFlag, AdjDate, School) VALUES ('    1', 2147483647, "
             "printf('%.*c', 50, 'W'), 'X', '2016-02-29', 922337203685477.5);"
             "INSERT INTO LKReceipt (Recnum, BillNo, AdjNo, RDate, Checknum, County, Overage) VALUES "
             "('201307200001', '    1', 2147483647, '2013-07-20', printf('%.*c', 80, '9'), 0.01, "
             "-922337203685477.5);"
             "UPDATE Millfile SET BillCounty = 'E', BillTwp = 'L', BillSchool = 'L', SchoolFormula = 'Y', "
             "PrintEscrow = 1, PenDate = '2014-09-01', LatePenDate = NULL;"
             "INSERT INTO PCMaster (BillNo, Control, Name, Addr2) VALUES ('    7', '7', printf('%.*c', 215, 'P'), "
             "printf('%.*c', 61, 'A'))"),
         {}, "    1", QString(50, QLatin1Char('W')), "201407200000", 1, 2147483647},
        {"the last receipt counter but one", run("UPDATE LKReceiptNum SET ReceiptNum = 2147483646"), {}, "    1",
         "BAKER ANN", "201407203646", 2147483647},
        {"every added bill number taken",
         run("UPDATE LKBillNum SET BillNum = 10000; UPDATE PCBillNum SET BillNum = 10000"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(backup);
        QFile::remove(safetyCopy());
        c.make(backup);
        setDataFileTime();
        const QByteArray dataFile = contents(database.dataFile());
        const QStringList files = filesIn(folder());
        frmRestoreData& w = ShowWindow<frmRestoreData>();
        restore(w);

        ASSERT_EQ(dialogs.texts().value(0), question());
        if (!c.refused.isEmpty()) {
            EXPECT_EQ(dialogs.texts(), (QStringList{question(), NotValid + c.refused}));
            EXPECT_EQ(contents(database.dataFile()), dataFile);
            EXPECT_EQ(filesIn(folder()), files);  // no safety copy, nothing beside the backup
            dialogs.clear();
            continue;
        }
        EXPECT_EQ(dialogs.texts(), (QStringList{question(), "Your data has been restored successfully!"}));
        EXPECT_EQ(rowsOf(database.dataFile()), rowsOf(backup));
        const QString recnum = postPayment(c.billNo, c.paidAs, c.adjNo);
        EXPECT_EQ(recnum, c.recnum);
        expectReceiptOfPayment(recnum, c.billNo, c.paidAs, c.adjNo);
        EXPECT_EQ(database.scalar("select ReceiptNum from LKReceiptNum").toLongLong(), c.counterAfter);
        dialogs.clear();
    }
}

// A data file the program made, the demo district of another tax year, holds nothing the restore
// refuses.
TEST_F(RestoreDataTest, TheDemoDistrictOfAnotherYearIsRestored)
{
    const QString backup = folder() + "levykeep.bkp";
    makedb::DemoOptions options;
    options.parcels = 300;
    options.taxpayers = 100;
    options.taxYear = 2013;
    makedb::makeDemoDataFile(backup, options);
    restore(ShowWindow<frmRestoreData>());
    EXPECT_EQ(dialogs.texts(), (QStringList{question(), "Your data has been restored successfully!"}));
    EXPECT_EQ(rowsOf(database.dataFile()), rowsOf(backup));
    EXPECT_EQ(QString(CurrentTaxYear), "2013");
}

// A log beside the backup holds changes that the file alone does not: it is refused as a file that
// a killed writer left, and nothing comes beside it. A file in write-ahead mode with no log is
// whole, and is read as it stands, leaving no log or shared memory beside it.
TEST_F(RestoreDataTest, ABackupsWriteAheadLogIsRefusedAndItsModeAloneIsRead)
{
    const QString backup = folder() + "levykeep.bkp";
    const QString writing = folder() + "writing.db";
    for (const bool logBeside : {true, false}) {
        SCOPED_TRACE(logBeside ? "a log beside it" : "write-ahead mode without a log");
        for (const QString& f : {backup, backup + "-wal", backup + "-shm", writing, writing + "-wal", writing + "-shm",
                                 safetyCopy()})
            QFile::remove(f);
        makeBackup(writing);
        {
            SqliteFile file(writing, SqliteFile::Mode::ReadWrite);
            file.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                      "UPDATE LKMaster SET Name = 'IN THE LOG ONLY'");
            if (logBeside) {
                ASSERT_TRUE(QFile::copy(writing, backup));
                ASSERT_TRUE(QFile::copy(writing + "-wal", backup + "-wal"));
            }
        }
        if (!logBeside) {
            ASSERT_TRUE(QFile::copy(writing, backup));  // closed: the log is in the file
        }
        for (const QString& f : {writing, writing + "-wal", writing + "-shm"})
            QFile::remove(f);
        setDataFileTime();
        const QByteArray dataFile = contents(database.dataFile());
        const QStringList files = filesIn(folder());
        frmRestoreData& w = ShowWindow<frmRestoreData>();
        restore(w);

        if (logBeside) {
            EXPECT_EQ(dialogs.texts(),
                      (QStringList{question(), NotValid + "The file is not whole: a program was writing it, and its "
                                                   "log " + backup
                                                   + "-wal, which holds what it wrote, is still beside it."}));
            EXPECT_EQ(contents(database.dataFile()), dataFile);
            EXPECT_EQ(filesIn(folder()), files);
        } else {
            EXPECT_EQ(dialogs.texts(), (QStringList{question(), "Your data has been restored successfully!"}));
            QStringList expected = files;
            expected << QFileInfo(safetyCopy()).fileName();
            expected.sort();
            EXPECT_EQ(filesIn(folder()), expected);
            EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "IN THE LOG ONLY");
            const QString recnum = postPayment("    1", "IN THE LOG ONLY");
            EXPECT_EQ(recnum, "201407200000");
            expectReceiptOfPayment(recnum, "    1", "IN THE LOG ONLY");
        }
        dialogs.clear();
    }
}

// The backup's name is swapped for a link to the data file while the question is up: the restore
// refuses it in words, without waiting for a lock, and the data file stays byte for byte.
TEST_F(RestoreDataTest, ABackupThatBecomesTheDataFileAtTheQuestionIsRefusedInWords)
{
    const QString backup = folder() + "levykeep.bkp";
    makeBackup(backup);
    frmRestoreData& w = ShowWindow<frmRestoreData>();
    w.busyWaitMs = 60000;  // a lock waited for would hold the test a minute
    // The question is the one box answered Yes; while it is up, the name is made a link to the data file.
    dialogs.answer(DialogAnswer::Yes, [&] {
        ASSERT_TRUE(QFile::remove(backup));
        ASSERT_TRUE(QFile::link(database.dataFile(), backup));
    });
    clickRestore(w);

    EXPECT_EQ(dialogs.texts(), (QStringList{question(), NotValid + "The file to restore is the data file itself."}));
    EXPECT_EQ(contents(database.dataFile()), before);
    EXPECT_FALSE(QFile::exists(safetyCopy()));
    ASSERT_TRUE(Connection().isOpen());
    EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
}

// Another program writes into the backup after the restore has judged it and before the restore
// takes the lock: the restore judges it again under the lock, and refuses what it now holds.
TEST_F(RestoreDataTest, ABackupWrittenAfterItsJudgementIsJudgedAgainUnderTheLock)
{
    const QString backup = folder() + "levykeep.bkp";
    makeBackup(backup);
    RestoreWatch watch;
    watch.judged = [&] {
        SqliteFile other(backup, SqliteFile::Mode::ReadWrite);
        other.exec("UPDATE LKMaster SET Name = printf('%.*c', 300, 'B')");
    };
    const std::optional<RestoreFailure> failure =
        restoreDatabase(backup, database.dataFile(), safetyCopy(), 1000, watch);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, RestoreFailure::Step::Backup);
    EXPECT_EQ(failure->reason, "The table LKMaster holds a Name of 300 characters in bill 1; the program's Name "
                               "holds 50 characters.");
    EXPECT_EQ(contents(database.dataFile()), before);
    EXPECT_FALSE(QFile::exists(safetyCopy()));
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
            for (const QString& journal : {QString("-journal"), QString()}) {
                if (QFile::exists(other + journal)) {
                    ASSERT_EQ(::rename(QFile::encodeName(other + journal).constData(),
                                       QFile::encodeName(backup + journal).constData()),
                              0);
                }
            }
        };
        restore(w);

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

// The commit writes and syncs the whole restored file within one step of SQLite's machine: the
// window system is answered while it runs, not only before it began.
TEST_F(RestoreDataTest, TheCommitAnswersTheWindowSystemWhileItRuns)
{
    makeBackup(folder() + "levykeep.bkp");
    bool committing = false;
    int answeredInTheCommit = 0;
    const AnsweredProbe probe([&] { answeredInTheCommit += committing ? 1 : 0; });
    RestoreWatch watch;
    watch.committing = [&] {
        committing = true;
        // Long enough after the last letting-through for the next to come at once.
        QThread::msleep(150);
    };
    watch.released = [&] { committing = false; };
    const RunningHandler running;
    EXPECT_EQ(restoreDatabase(folder() + "levykeep.bkp", database.dataFile(), safetyCopy(), 1000, watch), std::nullopt);
    EXPECT_GT(answeredInTheCommit, 0);
    EXPECT_EQ(rowsOf(database.dataFile()), rowsOf(folder() + "levykeep.bkp"));
}

// A restore that meets another program's reader of the data file once it holds its write lock
// waits for it before it writes a row, not at its commit: stopped there, it writes nothing more,
// leaves the data file as it was and names the safety copy it made, which stays.
TEST_F(RestoreDataTest, ARestoreStoppedForAReaderEndsBeforeItWritesAndNamesTheSafetyCopyItLeaves)
{
    makeBackup(folder() + "levykeep.bkp");
    std::optional<SqliteFile> reader;
    RestoreWatch watch;
    watch.locked = [&] {
        reader.emplace(database.dataFile(), SqliteFile::Mode::ReadOnly);
        reader->exec("BEGIN");
        reader->exec("SELECT count(*) FROM LKMaster");
    };
    bool committing = false;
    watch.committing = [&] { committing = true; };
    ScriptedWaiter waiter;
    waiter.stopAt = 1;
    const std::optional<RestoreFailure> failure =
        restoreDatabase(folder() + "levykeep.bkp", database.dataFile(), safetyCopy(), 1000, watch);
    EXPECT_EQ(waiter.pauses, 1);
    EXPECT_FALSE(committing) << "the restore wrote every row before it waited";
    reader.reset();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, RestoreFailure::Step::Stopped);
    EXPECT_EQ(failure->reason, "Another workstation was using the data file, and the wait for it was stopped. The "
                               "data file was not changed; try again when the other workstation has finished. The "
                               "copy of it made first is kept as " + safetyCopy() + ".");
    EXPECT_EQ(contents(database.dataFile()), before);
    EXPECT_EQ(rowsOf(safetyCopy()), beforeData);
}

// The wait message names the step that runs, and the table being read while the backup is judged:
// the window's judgement, then the restore, which reads the backup again as it begins.
TEST_F(RestoreDataTest, TheWaitMessageNamesTheJudgementAsItRunsAndThenTheRestore)
{
    makeBackup(folder() + "levykeep.bkp");
    frmRestoreData& w = Window<frmRestoreData>();
    QString step = "  ***  Checking The Backup  ***   ***  Please Wait  ***";
    QStringList shown, expected;
    const JudgementProgress watch([&](const QString& table) {
        expected << step + "\n" + table;
        shown << (w.lblMessage->isHidden() ? QStringLiteral("(hidden)") : w.lblMessage->text());
    });
    QString betweenThem;
    w.judged = [&] {
        betweenThem = w.lblMessage->text();
        step = WaitText::RestoringData;
    };
    restore(w);
    EXPECT_EQ(dialogs.texts(), (QStringList{question(), "Your data has been restored successfully!"}));
    EXPECT_GT(shown.size(), 20);  // twice over the program's tables
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(betweenThem, WaitText::RestoringData);
}

// A backup whose restore writes far more than SQLite's cache holds (40,000 bills), while another
// program holds an ordinary read of the data file (a report's walk) or keeps readers out of it:
// the restore waits for it once, in the wait window, and Stop Waiting ends it at once. The window
// does not come back, the stop is told in its words, and the data file is as it was, byte for byte.
TEST_F(RestoreDataTest, AStopEndsTheRestoreOfABackupLargerThanTheCacheAtOnce)
{
    const QString backup = folder() + "levykeep.bkp";
    makeBackup(backup, "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                       "INSERT INTO LKMaster (BillNo, Control, Name, Addr1, City, Desc1) SELECT printf('%5d', i), "
                       "i, printf('TAXPAYER %d', i), printf('%d ELM ST', i), 'OSTREY', printf('LOT %d', i) FROM n");
    const struct
    {
        const char* name;
        bool read;
        QString told;
    } cases[] = {
        {"another program's read", true,
         DataFileWaitStoppedText + " The data file was not changed; try again when the other workstation has "
                                   "finished. The copy of it made first is kept as " + safetyCopy() + "."},
        {"another program's exclusive hold", false, WaitStoppedText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(safetyCopy());  // the clock stands still: the first case's is there
        frmRestoreData& w = Window<frmRestoreData>();
        w.busyWaitMs = 200;
        ExclusiveHold hold(database.dataFile(), folder(), 60000, true, c.read);
        ASSERT_EQ(hold.said(), "held");
        const StoppedAtOnce seen = stopAtTheFirstWait([&] { restore(w); });
        EXPECT_EQ(seen.stops, 1) << "no wait window";
        // Told at once: the pause the stop was clicked in was the wait's last.
        EXPECT_EQ(seen.pausesAfterTheStop, 0);
        EXPECT_EQ(seen.shown, 1) << "the wait window came back after the stop";
        EXPECT_TRUE(hold.holding());
        hold.finish();
        EXPECT_EQ(dialogs.texts(), (QStringList{question(), "Your data could not be restored.\n\n" + c.told}));
        EXPECT_EQ(contents(database.dataFile()), before);
        EXPECT_EQ(Connection().scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
        dialogs.clear();
    }
}

// Another program that takes the data file itself once the window has judged the backup is met as
// the restore first reads the data file: a stop there is told as the data file's, nothing written,
// and the next statement opens the file.
TEST_F(RestoreDataTest, AStopForTheDataFilesHoldAsTheRestoreBeginsNamesTheDataFile)
{
    makeBackup(folder() + "levykeep.bkp");
    frmRestoreData& w = Window<frmRestoreData>();
    w.busyWaitMs = 200;
    std::optional<ExclusiveHold> hold;
    w.judged = [&] {
        hold.emplace(database.dataFile(), folder(), 60000);
        EXPECT_EQ(hold->said(), "held");
    };
    {
        WhenWaitShown stop(0, [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
        restore(w);
        EXPECT_EQ(stop.acted(), 1) << "no wait window";
    }
    ASSERT_TRUE(hold && hold->holding());
    hold.reset();
    EXPECT_EQ(dialogs.texts(), (QStringList{question(), "Your data could not be restored.\n\n" + WaitStoppedText}));
    EXPECT_EQ(contents(database.dataFile()), before);
    EXPECT_FALSE(QFile::exists(safetyCopy()));
    EXPECT_EQ(Connection().scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
}

// Another program that takes the backup once the restore has judged it is met as the restore takes
// the data file's write lock, which begins its read of the backup too: a stop there names the
// backup, and nothing is written.
TEST_F(RestoreDataTest, AStopAtTheWriteLockForABackupTakenMeanwhileNamesTheBackup)
{
    const QString backup = folder() + "levykeep.bkp";
    makeBackup(backup);
    std::optional<ExclusiveHold> hold;
    RestoreWatch watch;
    watch.judged = [&] { hold.emplace(backup, folder(), 60000); };
    ScriptedWaiter waiter;
    waiter.stopAt = 1;
    const std::optional<RestoreFailure> failure =
        restoreDatabase(backup, database.dataFile(), safetyCopy(), 1000, watch);
    EXPECT_EQ(waiter.pauses, 1);
    ASSERT_TRUE(hold && hold->holding());
    hold.reset();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, RestoreFailure::Step::Stopped);
    EXPECT_EQ(failure->reason, "Another workstation was using the backup " + backup + ", and the wait for it was "
                               "stopped. Nothing was written; try again when the other workstation has finished.");
    EXPECT_EQ(contents(database.dataFile()), before);
    EXPECT_FALSE(QFile::exists(safetyCopy()));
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
