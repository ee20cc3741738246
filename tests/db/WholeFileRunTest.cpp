// A run over the whole file is judged in what its statements read: a statement that starts reading
// a bill's table is judged in every row of it, with no list of the tables the run reads, and again
// under the lock of a transaction the run begins.
#include "TestDatabase.h"

#include "db/ColumnCheck.h"
#include "db/ReadJudgement.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

#include <gtest/gtest.h>

namespace {

const QString LKBeyond = QStringLiteral(
    "The table LKMaster holds a TPayFlag of 'Q' in bill 10; the program's TPayFlag holds D, F, P, X or a blank.");
const QString PCBeyond = QStringLiteral(
    "The table PCMaster holds a TPayFlag of 'q' in bill 21; the program's TPayFlag holds D, F, P, X or a blank.");

// The words the statement was refused in; empty when it ran.
QString refusal(DatabaseConnection& db, const QString& sql)
{
    try {
        Recordset r = db.open(sql);
        return QString();
    } catch (const ColumnCheck::BeyondTheTable& e) {
        return e.text();
    }
}

class WholeFileRunTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        database.insert("LKMaster", {{"Control", "C9"}, {"BillNo", "    9"}, {"TPayFlag", "P"}});
        database.insert("LKMaster", {{"Control", "C10"}, {"BillNo", "   10"}, {"TPayFlag", ""}});
        database.insert("PCMaster", {{"Control", "C21"}, {"BillNo", "   21"}, {"TPayFlag", ""}});
    }
};

} // namespace

TEST_F(WholeFileRunTest, EachTableAStatementStartsReadingIsJudgedWholeInTheRun)
{
    database.execDirect("Update LKMaster set TPayFlag = 'Q' where BillNo = '   10'");
    database.execDirect("Update PCMaster set TPayFlag = 'q' where BillNo = '   21'");
    // Outside a run a look-up of one bill is its reader's to judge: the other bill's value is not its.
    EXPECT_EQ(refusal(database.db(), "Select Control from LKMaster where BillNo = '    9'"), QString());

    const WholeFileRun run(database.db());
    // Bill 9 alone is asked for, and selected by a column that is no flag: every row of the table
    // it reads is judged, in the judgement's words.
    EXPECT_EQ(refusal(database.db(), "Select Control from LKMaster where BillNo = '    9'"), LKBeyond);
    database.execDirect("Update LKMaster set TPayFlag = '' where BillNo = '   10'");
    // The next table read is judged as its statement starts to read it.
    EXPECT_EQ(refusal(database.db(), "Select count(*) from PCMaster where Control <> ''"), PCBeyond);
}

TEST_F(WholeFileRunTest, AValueWrittenWhileTheRunWaitedForTheLockIsJudgedUnderIt)
{
    const WholeFileRun run(database.db());
    EXPECT_EQ(refusal(database.db(), "Select Control from LKMaster"), QString());
    // Another program writes between the run's statements, before the run takes the write lock.
    database.execDirect("Update LKMaster set TPayFlag = 'Q' where BillNo = '   10'");
    Transaction t(database.db());
    EXPECT_EQ(refusal(database.db(), "Select Control from LKMaster where BillNo = '    9'"), LKBeyond);
}
