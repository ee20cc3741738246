/*
 * Checks that RecordBillAdjustment treats a recording, passed as a callback, as one unit. Either
 * all its statements are committed and the outcome is Written, or an exception from it undoes them
 * all and one message is shown under the title the caller gave. The callbacks set the LKBillNum
 * counter to 8 first, so a rollback shows as the counter reading 0 again.
 */
#include "bills/BillAccept.h"

#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class BillAcceptTest : public DatabaseTest
{
protected:
    // Collects the messages shown during a test, so they can be counted and read without a user to
    // answer them.
    ScriptedDialogs dialogs;
};

TEST_F(BillAcceptTest, CommitsEveryStatementOfTheRecording)
{
    const bool committed = RecordBillAdjustment(database.db(), QStringLiteral("Adjust Tax Bill"), CalledUp{},
                                                [](DatabaseConnection& db) {
        db.execute(QStringLiteral("Update LKBillNum set BillNum = 8"));
        db.execute(QStringLiteral("Insert into LKAdds (Control, BillNo, AdjDate, Reason) Values ('123456', 'A0007', "
                                  "'2014-07-01', 'new')"));
    }) == WriteOutcome::Written;
    EXPECT_TRUE(committed);
    EXPECT_EQ(database.scalar(QStringLiteral("Select BillNum from LKBillNum")).toInt(), 8);
    EXPECT_EQ(database.count(QStringLiteral("LKAdds")), 1);
    // Success is silent: only failures bring up a message.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(BillAcceptTest, AFailureMidwayWritesNothingAndIsShownUnderTheWindowsTitle)
{
    const bool committed = RecordBillAdjustment(database.db(), QStringLiteral("Adjust Tax Bill"), CalledUp{},
                                                [](DatabaseConnection& db) {
        db.execute(QStringLiteral("Update LKBillNum set BillNum = 8"));
        // The unknown column makes this statement fail after the first has gone through, so an 8
        // left in the counter would mean a half-written recording.
        db.execute(QStringLiteral("Insert into LKAdds (NoSuchColumn) Values ('x')"));
    }) == WriteOutcome::Written;
    EXPECT_FALSE(committed);
    EXPECT_EQ(database.scalar(QStringLiteral("Select BillNum from LKBillNum")).toInt(), 0);
    EXPECT_EQ(database.count(QStringLiteral("LKAdds")), 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Adjust Tax Bill"));
    // Only the start is compared, since the rest is the database error's own wording.
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QLatin1String(BillNotRecordedText)));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    // The connection must be out of its transaction, or the next recording could not begin one.
    EXPECT_FALSE(database.db().inTransaction());
}

TEST_F(BillAcceptTest, ARefusalThrownByTheRecordingIsShownAndRollsBack)
{
    const bool committed = RecordBillAdjustment(database.db(), QStringLiteral("Adjust Per Capita Tax Bill"), CalledUp{},
                                            [](DatabaseConnection& db) {
                                                db.execute(QStringLiteral("Update LKBillNum set BillNum = 8"));
                                                // The callback itself refuses here, with no
                                                // statement failing, and the update before it is
                                                // still undone.
                                                throw MissingRowError(QStringLiteral("The LKBillNum row is missing."));
                                            }) == WriteOutcome::Written;
    EXPECT_FALSE(committed);
    EXPECT_EQ(database.scalar(QStringLiteral("Select BillNum from LKBillNum")).toInt(), 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Adjust Per Capita Tax Bill"));
    // The error's text follows the fixed opening directly, with nothing added between them.
    EXPECT_EQ(dialogs.shown()[0].text,
              QLatin1String(BillNotRecordedText) + QStringLiteral("The LKBillNum row is missing."));
}

} // namespace
