// Verify Data Integrity with another program on the same data file, and killed in the middle.
#include "SecondWriter.h"
#include "StandInWindow.h"
#include "WriterProcess.h"

#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "utilities/frmVerifyData.h"

#include "FakePrinters.h"
#include "PdfOutput.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "DataFileRows.h"
#include "VerifyDataFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

QString value(const QString& file, const QString& sql)
{
    const auto rows = directRows(file, sql);
    return rows.empty() ? QString() : rows[0].value(0);
}

// A district whose file takes the compaction a while: a few thousand bills, three of them with
// flags the verification repairs, and the receipt counter at 100.
class SecondCopy : public VerifyDataFixture
{
protected:
    void SetUp() override
    {
        VerifyDataFixture::SetUp();
        database.execDirect(
            "Update LKReceiptNum set ReceiptNum = 100;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
            "INSERT INTO LKMaster (BillNo, Control, Name, Addr1, Addr2) SELECT printf('%5d', i), printf('%d', i), "
            "printf('TAXPAYER NUMBER %d', i), printf('%d MAIN STREET', i), 'OSTREY PA 15000' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO PCMaster (BillNo, Control, Name) SELECT printf('%5d', i), printf('%d', i), printf('RESIDENT %d', i) FROM n;"
            "Update LKMaster set AdjFlag = 'A' where BillNo = '   10';"
            "Update LKMaster set CPayFlag = 'F' where BillNo = '   20';"
            "Update PCMaster set AdjFlag = 'A' where BillNo = '   30';");
    }

    QString file() const { return database.dataFile(); }
    // The last phase of the run on its own, after the field defaults.
    void compact()
    {
        frmVerifyData& w = ShowWindow<frmVerifyData>();
        ASSERT_TRUE(w.RunFieldDefaultPass());
        w.CompactDataFile();
    }
    QStringList strayFiles() const
    {
        QStringList stray;
        for (const char* s : {"/levykeep.tmp", "/levykeep.tmp-journal"})
            if (QFileInfo::exists(database.folder() + s))
                stray << s;
        return stray;
    }
    // What the repairs change, in bill order: RE 10 AdjFlag, RE 20 CPayFlag, PC 30 AdjFlag.
    QStringList repairedFlags() const
    {
        return {value(file(), "select AdjFlag from LKMaster where BillNo = '   10'"),
                value(file(), "select CPayFlag from LKMaster where BillNo = '   20'"),
                value(file(), "select AdjFlag from PCMaster where BillNo = '   30'")};
    }

    // Every posting the writer saw commit is in the file, the counter stands at the last of them
    // and never went back, no posting failed for want of a writable file, the file is whole.
    void expectEveryCommitKept(const second_writer::Log& log)
    {
        ASSERT_FALSE(log.committed.isEmpty());
        EXPECT_FALSE(log.wentBack);
        for (const QString& failure : log.failures)
            EXPECT_FALSE(failure.contains("readonly", Qt::CaseInsensitive)) << failure.toStdString();
        QStringList missing;
        const auto rows = directRows(file(), "select Recnum from LKReceipt");
        QSet<QString> kept;
        for (const QStringList& r : rows)
            kept.insert(r[0]);
        for (qint64 n : log.committed)
            if (!kept.contains(second_writer::recnum(n)))
                missing << QString::number(n);
        EXPECT_EQ(missing, QStringList()) << "of " << log.committed.size() << " commits";
        EXPECT_EQ(value(file(), "select ReceiptNum from LKReceiptNum").toLongLong(), log.committed.last());
        EXPECT_EQ(value(file(), "PRAGMA integrity_check"), "ok");
    }

};

TEST_F(SecondCopy, ConnectionCommittingThroughTheCompactionLosesNothing)
{
    second_writer::Log log;
    std::atomic<bool> stop = false;
    std::atomic<int> commits = 0;
    std::atomic<int> failures = 0;
    std::thread other([&] {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(QFile::encodeName(file()).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(handle, 4000);
        second_writer::Pace pace;
        while (!stop) {
            pace.postingStarts();
            qint64 number = 0;
            QString error;
            if (second_writer::post(handle, &number, &error)) {
                log.add(number);
                ++commits;
            } else {
                log.failures << error;
                ++failures;
            }
            pace.rest();
        }
        sqlite3_close(handle);
    });
    while (commits < 5)
        QThread::msleep(1);

    compact();
    // Postings after the compaction go on into the same file: five more, or the writer gives up
    // posting (each failure has waited its busy timeout).
    const int after = commits + 5;
    const int failed = failures + 5;
    while (commits < after && failures < failed)
        QThread::msleep(1);
    stop = true;
    other.join();

    EXPECT_EQ(dialogs.texts(), QStringList{"Data Integrity Check Completed Succesfully!"})
        << dialogs.texts().join("|").toStdString();
    EXPECT_GE(commits, after);
    expectEveryCommitKept(log);
    EXPECT_EQ(strayFiles(), QStringList());
}

TEST_F(SecondCopy, ProgramCommittingThroughTheCompactionLosesNothing)
{
    WriterProcess other(database.folder());
    other.waitForPostings(5);
    compact();
    other.waitForPostings(5);
    const second_writer::Log log = other.stop();

    EXPECT_EQ(dialogs.texts(), QStringList{"Data Integrity Check Completed Succesfully!"})
        << dialogs.texts().join("|").toStdString();
    EXPECT_GE(log.committed.size(), 10);
    expectEveryCommitKept(log);
}

// The whole run, its repairs among another program's postings: the run takes the write lock
// first, so the postings wait for it instead of refusing its repairs.
TEST_F(SecondCopy, ProgramPostingThroughTheWholeRunLetsItRepair)
{
    WriterProcess other(database.folder());
    other.waitForPostings(5);
    ShowWindow<frmVerifyData>().cmdVerify_Click();
    other.waitForPostings(5);
    const second_writer::Log log = other.stop();

    EXPECT_EQ(dialogs.texts(), QStringList{"Data Integrity Check Completed Succesfully!\n\nRepaired, as the log shows:\n"
                                           "Bill #    10 has an incomplete ADJUSTMENT.\n"
                                           "Real Estate Bill #    20 has an incomplete COUNTY RECEIPT.\n"
                                           "Bill #    30 has an incomplete ADJUSTMENT."})
        << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(repairedFlags(), (QStringList{" ", " ", " "}));
    expectEveryCommitKept(log);
}

// The verification run as a process of its own on the PDF printer, killed where it says it is.
class KilledVerify : public SecondCopy
{
protected:
    // Starts the run, waits until it says it is at stopAt, kills it. With watchFor, kills it
    // instead as soon as one of these files appears after that; true when one did.
    bool runAndKill(const char* stopAt, const QStringList& watchFor = {})
    {
        QProcess child;
        child.start(QStringLiteral(LK_DATA_FILE_CHILD), {QStringLiteral("verify"), QString::fromLatin1(stopAt)});
        QString output;
        QElapsedTimer waited;
        waited.start();
        const QString at = QStringLiteral("at ") + QString::fromLatin1(stopAt);
        while (!output.contains(at) && waited.elapsed() < 60000 && child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(50);
            output += QString::fromUtf8(child.readAllStandardOutput());
        }
        EXPECT_TRUE(output.contains(at)) << output.toStdString();
        bool seen = watchFor.isEmpty();
        while (!seen && child.state() != QProcess::NotRunning)
            for (const QString& f : watchFor)
                seen = seen || QFileInfo::exists(f);
        child.kill();
        child.waitForFinished();
        return seen;
    }

    PdfOutput pdf{database};
};

TEST_F(KilledVerify, BeforeTheLogIsWrittenNothingIsRepaired)
{
    runAndKill("bills");  // the real estate repairs made, the per capita ones not yet
    EXPECT_EQ(repairedFlags(), (QStringList{"A", "F", "A"}));
    EXPECT_EQ(pdf.files(), QStringList());
    EXPECT_EQ(value(file(), "PRAGMA integrity_check"), "ok");
}

TEST_F(KilledVerify, AfterTheLogIsWrittenEveryRepairAndItsLogStand)
{
    runAndKill("defaults");
    EXPECT_EQ(repairedFlags(), (QStringList{" ", " ", " "}));
    ASSERT_EQ(pdf.files().size(), 1);
    const QString log = PdfOutput::text(pdf.files()[0]);
    for (const char* finding : {"Bill #    10 has an incomplete ADJUSTMENT.",
                                "Real Estate Bill #    20 has an incomplete COUNTY RECEIPT.",
                                "Bill #    30 has an incomplete ADJUSTMENT."})
        EXPECT_TRUE(log.contains(finding)) << finding;
    EXPECT_EQ(log.count("Status: REPAIRED"), 3);
}

TEST_F(KilledVerify, KilledCompactionLeavesTheFileWholeAndNoStrayFile)
{
    // Killed as soon as the compaction writes its journal (or, as it once did, its copy).
    ASSERT_TRUE(runAndKill("compaction", {file() + "-journal", database.folder() + "/levykeep.tmp"}));
    // The next program to open the file finds it whole, with every row and repair.
    EXPECT_EQ(value(file(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(value(file(), "select count(*) from LKMaster"), "6000");
    EXPECT_EQ(value(file(), "select count(*) from PCMaster"), "3000");
    EXPECT_EQ(repairedFlags(), (QStringList{" ", " ", " "}));
    EXPECT_EQ(strayFiles(), QStringList());
    // SQLite's own journal, rolled back or let go by the next program, takes the next posting.
    sqlite3* handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(file()).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    qint64 number = 0;
    QString error;
    EXPECT_TRUE(second_writer::post(handle, &number, &error)) << error.toStdString();
    sqlite3_close(handle);
    EXPECT_EQ(number, 101);
    EXPECT_FALSE(QFileInfo::exists(file() + "-journal"));
}

} // namespace
