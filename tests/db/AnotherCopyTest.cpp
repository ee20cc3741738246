// The program's connection beside another copy of the program on the same data file.
#include "BesideAnotherCopy.h"
#include "DataFileRows.h"
#include "DataFileWaits.h"
#include "EveryWriteFailing.h"
#include "HeldWriteLock.h"
#include "TestDatabase.h"

#include "db/Transaction.h"

namespace {

// An action that reads before it writes: the added bill counter read, then put up by five.
void readThenWrite(DatabaseConnection& db)
{
    const int counter = db.scalar("select BillNum from LKBillNum").toInt();
    db.execute("Update LKBillNum set BillNum = ?", {counter + 5});
}

} // namespace

// Another copy has written and holds the write lock when our action begins: it commits only once
// our action has asked for the lock. Begun with a plain read lock, our action read first, then
// waited for the other's write lock while the other's commit waited for our read lock, and one of
// them failed with "database is locked". Now ours waits for the other copy and both commit.
TEST(AnotherCopy, AnActionThatReadsFirstWaitsForTheCopyThatHoldsTheWriteLock)
{
    TestDatabase database;
    QString failure;
    const QString other = BesideACopyHoldingTheWriteLock(database, [&] {
        try {
            inTransaction(Connection(), readThenWrite);
        } catch (const DbError& e) {
            failure = e.text();
        }
    });
    EXPECT_EQ(failure.toStdString(), "");
    EXPECT_EQ(other.toStdString(), "committed");
    // Both actions, as another program reads the file.
    EXPECT_EQ(directValue(database.dataFile(), "select ReceiptNum from LKReceiptNum"), "1");
    EXPECT_EQ(directValue(database.dataFile(), "select BillNum from LKBillNum"), "5");
}

// Without a waiter (the tools), the other copy keeps the write lock past the data source's busy
// wait: the action says so in the program's words, and the file is as it was.
TEST(AnotherCopy, AnActionThatCannotGetTheWriteLockInTimeStoresNothing)
{
    TestDatabase database;
    const QString before = DataFileContents(database.dataFile());
    const NoWaiter none;
    QString failure;
    {
        HeldWriteLock other(database.dataFile());
        try {
            inTransaction(Connection(), readThenWrite);
        } catch (const DbError& e) {
            failure = e.text();
        }
    }
    EXPECT_EQ(failure.toStdString(), "Another workstation is using the data file and did not let go of it in time. "
                                     "Try again when it has finished.");
    EXPECT_EQ(DataFileContents(database.dataFile()).toStdString(), before.toStdString());
    // The next action, the lock let go, is stored.
    inTransaction(Connection(), readThenWrite);
    EXPECT_EQ(directValue(database.dataFile(), "select BillNum from LKBillNum"), "5");
}

// Without a waiter, opening the connection while another program keeps readers out gives up
// after the few seconds the tools wait, in the program's words, the hold still lasting.
TEST(AnotherCopy, OpeningWithoutAWaiterGivesUpWhileTheFileIsHeld)
{
    TestDatabase database(false);
    const NoWaiter none;
    ExclusiveHold hold(database.dataFile(), database.folder(), 60000);
    ASSERT_EQ(hold.said(), "held");
    DatabaseConnection db(QStringLiteral("opened-under-hold"));
    QString error;
    EXPECT_FALSE(db.open(database.dataSourceName(), &error));
    EXPECT_TRUE(hold.holding()) << "the open waited for the hold to end";
    EXPECT_EQ(error.toStdString(), "Another workstation is using the data file and did not let go of it in time. "
                                   "Try again when it has finished.");
    EXPECT_FALSE(db.isOpen());
    hold.finish();
    EXPECT_TRUE(db.open(database.dataSourceName(), &error)) << error.toStdString();
}
