// Restore Database while another copy of the program posts on the same data file.
#include "SecondWriter.h"
#include "WriterProcess.h"

#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "utilities/RestoreData.h"
#include "utilities/frmRestoreData.h"

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include "DataFileRows.h"
#include "platform/MainWindowCaption.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The backup's receipt counter: the other copy's postings after the restore are numbered from
// it on, apart from those it stored before.
constexpr qint64 BackupCounter = 1000000;

// A district large enough that judging its backup takes a while: 50,000 bills and 500 receipts
// with the counter at 500, and its backup beside it, taken from it with the counter put at
// BackupCounter and a name of its own on bill 1.
class RestoreWhilePosting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        database.execDirect(
            "INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2014');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
            "INSERT INTO LKMaster (BillNo, Control, Name, Addr1, Addr2) SELECT printf('%5d', i), printf('%d', i), "
            "printf('TAXPAYER NUMBER %d', i), printf('%d MAIN STREET', i), 'OSTREY PA 15000' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO LKReceipt (Recnum, BillNo, RDate) SELECT printf('%012d', i), '    1', '2014-05-01' FROM n;"
            "Update LKReceiptNum set ReceiptNum = 500;"
            "VACUUM INTO " + SqlText(backup()) + ";");
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(backup()).constData(), &file, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        const QByteArray sql = QStringLiteral("Update LKReceiptNum set ReceiptNum = %1;"
                                              "Update LKMaster set Name = 'FROM THE BACKUP' where BillNo = '    1';")
                                   .arg(BackupCounter)
                                   .toUtf8();
        EXPECT_EQ(sqlite3_exec(file, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(file);
        RereadTaxYearAndCaption();
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString SqlText(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }
    QString backup() const { return database.folder() + "/levykeep.bkp"; }
    QString safetyCopy() const { return database.folder() + "/Levyk 2014-03-29 07-47-38 PM.tmp"; }

    static QSet<qint64> receiptsIn(const QString& file)
    {
        QSet<qint64> numbers;
        for (const QStringList& r : directRows(file, "select Recnum from LKReceipt"))
            numbers.insert(r[0].toLongLong());
        return numbers;
    }

    TempHome home;
    TestDatabase database;
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2014, 3, 29), QTime(19, 47, 38))};
    frmLevykeep main;
};

// Every posting the other copy was told was stored is in the safety copy (stored before the
// restore) or in the restored file (stored after it, on the backup's counter), and the other copy
// goes on posting into the restored file.
TEST_F(RestoreWhilePosting, EveryStoredPostingIsInTheSafetyCopyOrTheRestoredFile)
{
    WriterProcess other(database.folder());
    other.waitForPostings(5);
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::Yes);  // the question, and that another copy has it open
    frmRestoreData& w = ShowWindow<frmRestoreData>();
    QTest::mouseClick(w.cmdRestore, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_TRUE(dialogs.texts()[1].startsWith("Another copy of Levykeep has this data file open."));
    EXPECT_EQ(dialogs.texts()[2], "Your data has been restored successfully!");
    // Until it has stored a few postings into the restored file (its rest after a posting that
    // waited for the restore is long).
    const auto counter = [&] {
        return directRows(database.dataFile(), "select ReceiptNum from LKReceiptNum")[0][0].toLongLong();
    };
    for (int i = 0; i < 200 && counter() < BackupCounter + 3; ++i)
        other.waitForPostings(1);
    const second_writer::Log log = other.stop();

    const QSet<qint64> saved = receiptsIn(safetyCopy());
    const QSet<qint64> restored = receiptsIn(database.dataFile());
    QList<qint64> lost;
    int before = 0, after = 0;
    for (const qint64 n : log.committed) {
        (n > BackupCounter ? after : before) += 1;
        if (!saved.contains(n) && !restored.contains(n))
            lost << n;
    }
    EXPECT_EQ(lost, QList<qint64>()) << "of " << log.committed.size() << " postings stored";
    EXPECT_GT(before, 0);
    // A posting refused while it waited (a restore longer than its busy wait) is no loss: it was
    // not told it was stored.
    EXPECT_GT(after, 0) << "refused: " << log.failures.join("; ").toStdString();

    // The restored file is the backup with the later postings: its own receipts, then those
    // numbered on from its counter, and the counter at the last of them.
    EXPECT_EQ(directRows(database.dataFile(), "select Name from LKMaster where BillNo = '    1'")[0][0],
              "FROM THE BACKUP");
    QSet<qint64> expected;
    for (qint64 n = 1; n <= 500; ++n)
        expected.insert(n);
    for (const qint64 n : log.committed)
        if (n > BackupCounter)
            expected.insert(n);
    EXPECT_EQ(restored, expected);
    EXPECT_EQ(counter(), BackupCounter + after);
    EXPECT_EQ(directRows(database.dataFile(), "PRAGMA integrity_check")[0][0], "ok");
}

} // namespace
