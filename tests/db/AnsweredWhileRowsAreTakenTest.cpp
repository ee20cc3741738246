#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/InsideStatements.h"
#include "db/Recordset.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>

// The driver reads a statement's rows whole before it hands out the first; taking them out of it
// then steps no statement, so the open scope answers by the rows taken as well.
TEST(AnsweredWhileRowsAreTaken, TheOpenScopeAnswersEveryFewHundredRowsTaken)
{
    TestDatabase database;
    database.execDirect(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO LKAdjust (BillNo, AdjNo, AdjDate) SELECT printf('%5d', i), 1, '2014-05-01' FROM n"));
    int answered = 0;
    {
        const AnswerInsideStatements scope(database.db(), [&] { ++answered; });
        Recordset rows = database.db().open(QStringLiteral("Select BillNo from LKAdjust"));
        const int beforeTaking = answered;
        EXPECT_EQ(rows.recordCount(), 3000);
        // 3,000 rows at one answer for each 256: eleven.
        EXPECT_GE(answered - beforeTaking, 11);
    }
    // Outside the scope the rows are taken with no answer.
    const int after = answered;
    Recordset rows = database.db().open(QStringLiteral("Select BillNo from LKAdjust"));
    EXPECT_EQ(rows.recordCount(), 3000);
    EXPECT_EQ(answered, after);
}

namespace {

sqlite3* driverConnection(DatabaseConnection& db)
{
    return reinterpret_cast<sqlite3*>(
        static_cast<std::uintptr_t>(db.scalar(QStringLiteral("select lk_connection_handle()")).toString().toULongLong()));
}

// A statement long enough for several thousand steps of SQLite's machine.
const QString LongCount = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) SELECT count(*) FROM n");

} // namespace

// A scope opened inside another answers in its place; once it ends the outer answers again, and once
// both have ended nothing answers.
TEST(AnsweredWhileRowsAreTaken, AnInnerScopeHandsTheStatementsBackToTheOuter)
{
    TestDatabase database;
    DatabaseConnection& db = database.db();
    int outer = 0, inner = 0;
    {
        const AnswerInsideStatements outerScope(db, [&] { ++outer; });
        {
            const AnswerInsideStatements innerScope(db, [&] { ++inner; });
            db.scalar(LongCount);
            EXPECT_GT(inner, 0);
            EXPECT_EQ(outer, 0);
        }
        const int innerAtEnd = inner;
        db.scalar(LongCount);
        EXPECT_GT(outer, 0);
        EXPECT_EQ(inner, innerAtEnd);
    }
    const int outerAtEnd = outer, innerAtEnd = inner;
    db.scalar(LongCount);
    EXPECT_EQ(outer, outerAtEnd);
    EXPECT_EQ(inner, innerAtEnd);
}

// The handle the extension gives is taken only when the driver runs on the program's own SQLite
// library: from another, the scope refuses in words and sets no handler.
TEST(AnsweredWhileRowsAreTaken, ADriverOnAnotherSqliteLibraryIsRefusedInWords)
{
    TestDatabase database;
    DatabaseConnection& db = database.db();
    sqlite3* driver = driverConnection(db);
    ASSERT_NE(driver, nullptr);
    {
        // As the program's library sees it, the driver's answers the same.
        int answered = 0;
        const AnswerInsideStatements scope(db, [&] { ++answered; });
        db.scalar(LongCount);
        EXPECT_GT(answered, 0);
    }
    // The extension as another library would load it: another address of its progress handler.
    ASSERT_EQ(sqlite3_create_function(
                  driver, "lk_library_progress_handler", 0, SQLITE_UTF8, nullptr,
                  [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_text(ctx, "4096", -1, SQLITE_STATIC); },
                  nullptr, nullptr),
              SQLITE_OK);
    int answered = 0;
    try {
        const AnswerInsideStatements scope(db, [&] { ++answered; });
        ADD_FAILURE() << "a driver on another library was taken";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("The data file's ODBC driver runs on another SQLite library than the "
                                           "program's, so a long run cannot answer while the driver works. Install "
                                           "the driver built for this system's SQLite library."));
    }
    db.scalar(LongCount);
    EXPECT_EQ(answered, 0);
}
