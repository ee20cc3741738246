#include "utilities/FieldDefaults.h"
#include "utilities/VerifyData.h"

#include "db/SqliteFile.h"

#include "platform/KeepAnswering.h"

#include "AnsweredProbe.h"
#include "DataFileWaits.h"
#include "TestDatabase.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <functional>

namespace {

// Whether the driver's connection is in the middle of a statement: one of its statements stepped
// and not yet run out or reset.
bool driverInsideStatement(sqlite3* driver)
{
    for (sqlite3_stmt* s = sqlite3_next_stmt(driver, nullptr); s; s = sqlite3_next_stmt(driver, s))
        if (sqlite3_stmt_busy(s))
            return true;
    return false;
}

} // namespace

// The first statement of each check reads a whole table inside the driver before it returns its
// first row: the window system is let through from inside it, not only between the rows after.
TEST(AnsweredInsideStatements, VerifysChecksAnswerFromInsideTheDriversStatements)
{
    TestDatabase database;
    database.execDirect(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO LKAdjust (BillNo, AdjNo, AdjDate) SELECT printf('%5d', i), 1, '2014-05-01' FROM n"));
    database.execDirect(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO LKReceipt (BillNo, Recnum, RDate) SELECT printf('%5d', i), printf('R%011d', i), '2014-05-02' FROM n"));
    const VerifyCounter count = [](VerifyKind, VerifyBox) {};
    auto* driver = reinterpret_cast<sqlite3*>(
        static_cast<std::uintptr_t>(
            database.db().scalar(QStringLiteral("select lk_connection_handle()")).toString().toULongLong()));
    ASSERT_NE(driver, nullptr);

    const struct
    {
        const char* name;
        std::function<void()> check;
    } checks[] = {
        {"flags", [&] { VerifyFlags(database.db(), VerifyKind::RealEstate, QStringLiteral("Township"), count); }},
        {"receipts", [&] { VerifyReceipts(database.db(), VerifyKind::RealEstate, count); }},
        {"adjustments", [&] { VerifyAdjustments(database.db(), VerifyKind::RealEstate, count); }},
        {"distributions", [&] { VerifyDistributions(database.db(), VerifyKind::RealEstate, count); }},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.name);
        int delivered = 0, insideStatement = 0;
        const AnsweredProbe probe([&] {
            ++delivered;
            if (driverInsideStatement(driver))
                ++insideStatement;
        });
        {
            // As the run's button starts it: its first letting-through comes at once.
            const RunningHandler running;
            c.check();
        }
        EXPECT_GT(insideStatement, 0);
        // Once the check is over, the driver's statements answer nothing of their own.
        const RunningHandler another;
        const int before = delivered;
        database.db().scalar(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) SELECT count(*) FROM n"));
        EXPECT_EQ(delivered, before);
    }
}

namespace {

// Where each connection opened from now on runs its VACUUM, and whether the program's thread
// answered the window system while it ran: the VACUUM, once begun, goes on only after an answer
// (or at once on the program's own thread, which could give none meanwhile).
struct VacuumWatch
{
    static inline std::atomic<bool> answered{false};
    static inline std::atomic<bool> onProgramsThread{false};
    static inline std::atomic<int> vacuums{0};
    static inline std::atomic<bool> answeredWhileItRan{false};
    static inline Qt::HANDLE programsThread = nullptr;

    static int traced(unsigned, void*, void* statement, void*)
    {
        if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).trimmed() != "VACUUM")
            return 0;
        ++vacuums;
        onProgramsThread = QThread::currentThreadId() == programsThread;
        if (onProgramsThread)
            return 0;
        answered = false;
        // Bounded: a program that never answers fails the test instead of hanging it.
        for (int i = 0; i < 6000 && !answered; ++i)
            QThread::msleep(5);
        answeredWhileItRan = answered.load();
        return 0;
    }
    static int watch(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traced, nullptr);
        return SQLITE_OK;
    }

    VacuumWatch()
    {
        programsThread = QThread::currentThreadId();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(watch));
    }
    ~VacuumWatch() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(watch)); }
};

} // namespace

// Verify's compaction ends in a VACUUM whose last step writes the whole file in one step of SQLite:
// it runs on a thread of its own while the program's thread answers the window system.
TEST(AnsweredInsideStatements, TheCompactionsVacuumRunsOnAnotherThreadWhileTheProgramAnswers)
{
    TestDatabase database;
    Connection().close();
    const VacuumWatch watch;
    const AnsweredProbe probe([] { VacuumWatch::answered = true; });
    QString error;
    bool stopped = false;
    {
        const RunningHandler running;
        EXPECT_TRUE(compactDataFile(database.dataFile(), {}, &error, 2000, &stopped)) << error.toStdString();
    }
    EXPECT_EQ(VacuumWatch::vacuums, 1);
    EXPECT_FALSE(VacuumWatch::onProgramsThread);
    EXPECT_TRUE(VacuumWatch::answeredWhileItRan);
}

// Another program's reader keeps the VACUUM from its last step: the lock the other thread meets is
// waited for on the program's thread, where the wait window lives, and a stop there ends it.
TEST(AnsweredInsideStatements, ALockTheCompactionMeetsOnItsThreadIsWaitedForOnTheProgramsThread)
{
    TestDatabase database;
    Connection().close();
    const QByteArray before = [&] {
        QFile f(database.dataFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    SqliteFile reader(database.dataFile(), SqliteFile::Mode::ReadOnly);
    reader.exec("BEGIN");
    reader.exec("SELECT count(*) FROM LKMaster");
    ScriptedWaiter waiter;
    waiter.stopAt = 2;
    QList<bool> onProgramsThread;
    const QThread* programs = QThread::currentThread();
    waiter.meanwhile = [&](int) { onProgramsThread << (QThread::currentThread() == programs); };
    QString error;
    bool stopped = false;
    {
        const RunningHandler running;
        EXPECT_FALSE(compactDataFile(database.dataFile(), {}, &error, 2000, &stopped));
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(error, WaitStoppedText);
    EXPECT_EQ(onProgramsThread, QList<bool>({true, true}));
    reader.exec("COMMIT");
    QFile after(database.dataFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == before);
}
