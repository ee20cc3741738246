#include "db/InsideStatements.h"
#include "db/Recordset.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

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
