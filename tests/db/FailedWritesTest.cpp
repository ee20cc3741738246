#include "FailingDataFile.h"

#include "db/Recordset.h"
#include "db/Transaction.h"

namespace {

int receiptCounter(TestDatabase& d)
{
    return d.scalar("select ReceiptNum from LKReceiptNum").toInt();
}

// An action of two writes on two tables; true when it says it committed.
bool twoWrites(int counter, const QString& state)
{
    try {
        inTransaction(Connection(), [&](DatabaseConnection& db) {
            db.execute(QStringLiteral("Update LKReceiptNum set ReceiptNum = %1").arg(counter));
            db.execute("Insert into tbl_States (State) values (?)", {state});
        });
        return true;
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

// Whatever write or sync of an action fails, and whether SQLite keeps or gives up its transaction
// then, the action is whole or absent as it says, and the connection goes on with one transaction
// per action: the next action is whole and says so, and one that fails midway leaves nothing.
TEST(FailedWrites, EveryFailingWriteLeavesTheActionWholeOrAbsentAndTheNextOneTransaction)
{
    const struct { const char* name; FailingWrites::Failure failure; bool persistent; } kinds[] = {
        {"disk full", FailingWrites::Failure::DiskFull, true},
        {"disk full for one write", FailingWrites::Failure::DiskFull, false},
        {"I/O error", FailingWrites::Failure::IoError, true},
        {"one I/O error", FailingWrites::Failure::IoError, false},
    };
    for (const auto& k : kinds) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(std::string(k.name) + ", write " + std::to_string(nth));
            FailingDataFile file;
            TestDatabase& d = file.database;
            // A list open in another window, read as far as it is shown.
            d.exec("Insert into LKMaster (BillNo, Control) with recursive n(i) as (select 1 union all"
                   " select i + 1 from n where i < 300) select printf('%5d', i), printf('%06d', i) from n");
            Recordset list = Connection().open("select BillNo from LKMaster order by BillNo");
            ASSERT_FALSE(list.fetchedAll());

            file.writes.failAt(nth, k.failure, k.persistent);
            const bool recorded = twoWrites(41, "PA");
            const bool reached = file.writes.failed();
            file.writes.disarm();
            EXPECT_EQ(receiptCounter(d), recorded ? 41 : 0);
            EXPECT_EQ(d.count("tbl_States"), recorded ? 1 : 0);

            EXPECT_TRUE(twoWrites(42, "NJ"));
            EXPECT_EQ(receiptCounter(d), 42);
            EXPECT_EQ(d.count("tbl_States", "State = 'NJ'"), 1);

            EXPECT_THROW(inTransaction(Connection(), [](DatabaseConnection& db) {
                             db.execute("Update LKReceiptNum set ReceiptNum = 43");
                             db.execute("insert into NoSuchTable values (1)");
                         }),
                         DbError);
            EXPECT_EQ(receiptCounter(d), 42);

            // The list reads on to its end.
            EXPECT_EQ(list.recordCount(), 300);

            // What another program reads of the file agrees.
            Connection().close();
            QString error;
            ASSERT_TRUE(Connection().open(d.dataSourceName(), &error)) << error.toStdString();
            EXPECT_EQ(receiptCounter(d), 42);
            EXPECT_EQ(d.count("tbl_States"), recorded ? 2 : 1);
            if (!reached) {
                EXPECT_TRUE(recorded);
                break;
            }
            ASSERT_LT(nth, 100) << "the action never got past its writes";
        }
    }
}

// SQLite can end the transaction with the statement that fails (here a trigger that rolls back):
// an action that catches that failure and goes on must not have its later writes commit one by
// one; they are refused, the action is not recorded, and the next one is a transaction again.
TEST(FailedWrites, WritesAfterSQLiteGaveUpTheTransactionAreRefused)
{
    TestDatabase d;
    d.exec("Create Trigger NoStates Before Insert On tbl_States Begin Select Raise(Rollback, 'refused'); End");
    EXPECT_THROW(inTransaction(Connection(), [](DatabaseConnection& db) {
                     db.execute("Update LKReceiptNum set ReceiptNum = 41");
                     try {
                         db.execute("Insert into tbl_States (State) values ('PA')");
                     } catch (const DbError&) {
                     }
                     db.execute("Update LKBillNum set BillNum = 44");
                 }),
                 DbError);
    EXPECT_EQ(receiptCounter(d), 0);
    EXPECT_EQ(d.scalar("select BillNum from LKBillNum").toInt(), 0);
    EXPECT_FALSE(twoWrites(42, "NJ"));  // the trigger refuses every state
    EXPECT_EQ(receiptCounter(d), 0);
    inTransaction(Connection(), [](DatabaseConnection& db) { db.execute("Update LKBillNum set BillNum = 45"); });
    EXPECT_EQ(d.scalar("select BillNum from LKBillNum").toInt(), 45);
}
