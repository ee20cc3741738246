#include "utilities/VerifyData.h"

#include "platform/KeepAnswering.h"

#include "AnsweredProbe.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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
