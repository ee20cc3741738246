// Work on the data file itself (Verify's compaction, the opening of the data source after it)
// stopped while another program keeps readers out of the file: each ends at once, in the words of
// a stopped wait, without waiting a second time for the same hold, and the next statement opens
// the connection, as no window is left on a closed one. Work stored before a stop is told as
// stored.

#include "DataFileWaits.h"
#include "VerifyDataFixture.h"

#include "db/DataFileWait.h"
#include "db/DatabaseConnection.h"
#include "utilities/DataFile.h"
#include "utilities/frmVerifyData.h"

#include "TempHome.h"

#include "utilities/frmBackupData.h"
#include "utilities/frmRestoreData.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <optional>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void stopWaiting(frmMessage& wait)
{
    QTest::mouseClick(wait.cmdStopWaiting, Qt::LeftButton);
}

const QString Caption = QStringLiteral("2014 Ostrey County Levykeep     Version ");
// Start-up's words, said after work that may have been stored: nothing of what was not written.
const QString ReopeningStopped = QStringLiteral(
    "Levykeep Database Not Available\n\nAnother workstation was using the data file, and the wait for it was "
    "stopped. The data file is opened again when a window next needs it.");

// Another program takes the data file exclusively as the program is about to open it again after
// its work, for as long as the object lives.
class HeldAtTheReopening
{
public:
    explicit HeldAtTheReopening(const TestDatabase& database)
    {
        beforeReopeningDataSource() = [this, &database] {
            if (!hold)
                hold.emplace(database.dataFile(), database.folder(), 60000);
        };
    }
    ~HeldAtTheReopening() { beforeReopeningDataSource() = nullptr; }
    HeldAtTheReopening(const HeldAtTheReopening&) = delete;
    HeldAtTheReopening& operator=(const HeldAtTheReopening&) = delete;

    std::optional<ExclusiveHold> hold;
};

} // namespace

class StoppedFileWork : public VerifyDataFixture
{
protected:
    void SetUp() override
    {
        VerifyDataFixture::SetUp();
        database.insert("LKMaster", {{"BillNo", "    1"}, {"Name", "ADAMS JOHN"}});
    }
};

TEST_F(StoppedFileWork, VerifysCompactionStoppedEndsAtOnceAndTheNextStatementOpensTheFile)
{
    frmVerifyData& w = ShowWindow<frmVerifyData>();
    ASSERT_TRUE(w.RunFieldDefaultPass());
    const QByteArray before = bytesOf(database.dataFile());
    main.setWindowTitle(QStringLiteral("before the compaction"));

    const UnderHold seen = underExclusiveHold(database.dataFile(), database.folder(), [&] { w.CompactDataFile(); },
                                              stopWaiting);
    EXPECT_TRUE(seen.shownWhileHeld);
    EXPECT_TRUE(seen.endedWhileHeld) << "the compaction waited for the same hold again";
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Data Integrity Check DID NOT Complete Succesfully!\n\nThe check and its repairs are stored; "
                          "only the compaction of the data file was not made. Another workstation was using the data "
                          "file, and the wait for it was stopped. Try again when the other workstation has finished."});
    EXPECT_TRUE(bytesOf(database.dataFile()) == before);
    EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
    // The file is as it was: nothing of it is read again.
    EXPECT_EQ(main.windowTitle(), QStringLiteral("before the compaction"));
}

// The field defaults stopped under another program's exclusive hold end the run at once, with the
// check's repairs told as stored; they keep the connection, which reads the file as it was.
TEST_F(StoppedFileWork, VerifysFieldDefaultsStoppedEndAtOnceAndKeepTheConnection)
{
    frmVerifyData& w = ShowWindow<frmVerifyData>();
    const QByteArray before = bytesOf(database.dataFile());
    bool completed = true;
    const UnderHold seen = underExclusiveHold(database.dataFile(), database.folder(),
                                              [&] { completed = w.RunFieldDefaultPass(); }, stopWaiting);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(seen.shownWhileHeld);
    EXPECT_TRUE(seen.endedWhileHeld) << "the field defaults waited for the same hold again";
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Data Integrity Check DID NOT Complete Succesfully!\n\nThe check and its repairs are stored; "
                          "only the field defaults and the compaction of the data file were not finished. Another "
                          "workstation was using the data file, and the wait for it was stopped. Try again when the "
                          "other workstation has finished."});
    EXPECT_TRUE(bytesOf(database.dataFile()) == before);
    EXPECT_TRUE(Connection().isOpen());
    EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
}

// Stopped, the opening says so in start-up's words; the next statement waits as any does (and,
// stopped too, says so as any stopped wait), and once the hold ends it opens the file and reads
// the tax year and the caption again.
TEST_F(StoppedFileWork, AStoppedReopeningIsToldInStartUpsWordsAndTheNextStatementOpensTheFile)
{
    main.setWindowTitle(QStringLiteral("stale"));
    Connection().close();
    ExclusiveHold hold(database.dataFile(), database.folder(), 60000);
    ASSERT_EQ(hold.said(), "held");
    {
        WhenWaitShown stop(0, stopWaiting);
        try {
            ReopenDataSource();
            ADD_FAILURE() << "opened while held";
        } catch (const WaitStopped& e) {
            EXPECT_EQ(e.text(), ReopeningStopped);
        }
        EXPECT_EQ(stop.acted(), 1);
    }
    {
        WhenWaitShown stop(0, stopWaiting);
        try {
            Connection().scalar(QStringLiteral("select Name from LKMaster"));
            ADD_FAILURE() << "read while held";
        } catch (const WaitStopped& e) {
            EXPECT_EQ(e.text(), WaitStoppedText);
        }
        EXPECT_EQ(stop.acted(), 1);
    }
    EXPECT_TRUE(hold.holding());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("stale"));
    hold.finish();

    EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
    EXPECT_TRUE(main.windowTitle().startsWith(Caption)) << main.windowTitle().toStdString();
    EXPECT_EQ(QString(CurrentTaxYear), QStringLiteral("2014"));
}

// A backup or a restore that was stored, whose opening of the file again alone was stopped, is
// told as stored, with the stop in start-up's words; the backup's copy is judged all the same.
TEST_F(StoppedFileWork, StoredWorkWhoseReopeningWasStoppedIsToldAsStored)
{
    TempHome home;
    const QString backup = database.folder() + QStringLiteral("/levykeep.bkp");
    database.execDirect("Update LKMaster set City = 'NORTH WESTMORELAND HEIGHTS TOWNSHIP EAST'");
    {
        HeldAtTheReopening held(database);
        WhenWaitShown stop(0, stopWaiting);
        QTest::mouseClick(ShowWindow<frmBackupData>().cmdBackup, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(stop.acted(), 1);
        ASSERT_TRUE(held.hold && held.hold->holding());
        EXPECT_EQ(dialogs.texts(),
                  QStringList{"Your data has been backed up to " + backup
                              + ", but this backup would not restore: The table LKMaster holds a City of 40 "
                                "characters in bill 1; the program's City holds 35 characters.\n\nRun Verify Data "
                                "Integrity in the Utilities menu, which mends it, then back up again.\n\n"
                              + ReopeningStopped});
    }
    EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));

    database.execDirect("Update LKMaster set City = 'OSTREY'");
    QFile::remove(backup);
    ASSERT_TRUE(QFile::copy(database.dataFile(), backup));
    database.execDirect("Update LKMaster set Name = 'CHANGED AFTER'");
    dialogs.clear();
    {
        HeldAtTheReopening held(database);
        WhenWaitShown stop(0, stopWaiting);
        dialogs.answer(DialogAnswer::Yes);
        QTest::mouseClick(ShowWindow<frmRestoreData>().cmdRestore, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(stop.acted(), 1);
        ASSERT_TRUE(held.hold && held.hold->holding());
        ASSERT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(dialogs.texts()[1], "Your data has been restored successfully!\n\n" + ReopeningStopped);
    }
    EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
}

// Verify's run whole, its opening of the file again stopped: told as completed, with the stop.
TEST_F(StoppedFileWork, AVerifyWhoseReopeningWasStoppedIsToldAsCompleted)
{
    frmVerifyData& w = ShowWindow<frmVerifyData>();
    {
        HeldAtTheReopening held(database);
        WhenWaitShown stop(0, stopWaiting);
        QTest::mouseClick(w.cmdVerify, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(stop.acted(), 1);
        ASSERT_TRUE(held.hold && held.hold->holding());
        EXPECT_EQ(dialogs.texts(), QStringList{"Data Integrity Check Completed Succesfully!\n\n" + ReopeningStopped});
    }
    EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
}

// The check run without a hold mends a City past its width; the compaction, stopped under another
// program's hold, says that the check and its mends are stored and names the mend.
TEST_F(StoppedFileWork, VerifysStoppedCompactionTellsTheStoredMends)
{
    database.execDirect("Update LKMaster set City = 'NORTH WESTMORELAND HEIGHTS TOWNSHIP EAST'");
    frmVerifyData& w = ShowWindow<frmVerifyData>();
    std::optional<ExclusiveHold> hold;
    w.beforeCompaction = [&] { hold.emplace(database.dataFile(), database.folder(), 60000); };
    WhenWaitShown stop(0, stopWaiting);
    QTest::mouseClick(w.cmdVerify, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stop.acted(), 1);
    ASSERT_TRUE(hold && hold->holding());
    EXPECT_EQ(dialogs.texts(),
              QStringList{
                  "Data Integrity Check DID NOT Complete Succesfully!\n\nThe check and its repairs are stored; only the "
                  "compaction of the data file was not made. Another workstation was using the data file, and the "
                  "wait for it was stopped. Try again when the other workstation has finished.\n\n"
                  "Data Integrity Check Completed. The data file held values beyond what the program writes in their "
                  "columns.\n\nMended, as the log shows:\nThe City of bill 1 in LKMaster was changed from 'NORTH "
                  "WESTMORELAND HEIGHTS TOWNSHIP EAST' to 'NORTH WESTMORELAND HEIGHTS TOWNSHIP'."});
    hold.reset();
    EXPECT_EQ(database.row("Select City from LKMaster")["City"], "NORTH WESTMORELAND HEIGHTS TOWNSHIP");
}

// Opened on a file whose county rate row cannot be read, the connection stays open and the reason
// is told: the next statement is not refused by the same reading again.
TEST_F(StoppedFileWork, AReopeningThatCannotReadTheTaxYearKeepsTheConnection)
{
    database.execDirect("Delete from Millfile");
    Connection().close();
    try {
        ReopenDataSource();
        ADD_FAILURE() << "the tax year was read";
    } catch (const WaitStopped&) {
        ADD_FAILURE() << "told as a stop";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("The county rate row (district 00, ward 0) is missing from Millfile."));
    }
    EXPECT_TRUE(Connection().isOpen());
    EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
}

// A backup stopped under another program's exclusive hold leaves the connection to be opened by the
// next statement; meanwhile this copy and another that opens the file each still see the other: the
// restore asks whether to go on beside the other copy, and No restores nothing.
TEST_F(StoppedFileWork, AfterAStoppedBackupEachCopyStillSeesTheOther)
{
    TempHome home;
    frmBackupData& backup = ShowWindow<frmBackupData>();
    const UnderHold seen = underExclusiveHold(database.dataFile(), database.folder(),
                                              [&] { QTest::mouseClick(backup.cmdBackup, Qt::LeftButton); }, stopWaiting);
    ASSERT_TRUE(seen.endedWhileHeld);
    ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your data could not be backed up.\n\n") + WaitStoppedText});
    ASSERT_FALSE(Connection().isOpen());
    QTest::mouseClick(backup.cmdCancel, Qt::LeftButton);
    const QByteArray before = bytesOf(database.dataFile());

    DatabaseConnection other(QStringLiteral("other copy"));
    QString error;
    ASSERT_TRUE(other.open(Connection().dataSourceName(), &error)) << error.toStdString();
    EXPECT_EQ(other.otherUsers(), 1);
    EXPECT_EQ(Connection().otherUsers(), 1);

    dialogs.clear();
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::No);
    QTest::mouseClick(ShowWindow<frmRestoreData>().cmdRestore, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts().size(), 3) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.texts()[1],
              "Another copy of Levykeep has this data file open. Its windows will show the restored data as soon as "
              "the restore is done. While the restore runs, its postings wait, and a posting that waits too long is "
              "refused and must be entered again. Restore anyway?");
    EXPECT_EQ(dialogs.texts()[2], "File Not Restored");
    EXPECT_TRUE(bytesOf(database.dataFile()) == before);
    EXPECT_EQ(Connection().scalar(QStringLiteral("select Name from LKMaster")).toString(), QStringLiteral("ADAMS JOHN"));
    EXPECT_EQ(Connection().otherUsers(), 1);
}
