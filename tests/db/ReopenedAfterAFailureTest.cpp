// An action that fails while SQLite keeps a transaction it will not end: the connection opens the
// data file anew, and that opening meets another program keeping readers out of the file (another
// copy's restore, a long run's commit). It waits in the wait window as any statement does; the
// collector may stop that wait or the other program let go. Either way nothing of the failed
// action is stored, and the next action opens the file and is stored.
#include "DataFileRows.h"
#include "DataFileWaits.h"
#include "TestDatabase.h"

#include "db/Transaction.h"

#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>

#include <optional>
#include <utility>

namespace {

// While refuseRollback is set, no ROLLBACK of a connection this process opened reaches SQLite (as
// with a driver that keeps SQLite's transaction); atOpen runs once, as the next connection to the
// data file is opened, before it has read anything.
struct AtTheDataFile
{
    QString file;
    bool refuseRollback = false;
    std::function<void()> atOpen;
};

AtTheDataFile& atTheDataFile()
{
    static AtTheDataFile at;
    return at;
}

int authorize(void*, int action, const char* first, const char*, const char*, const char*)
{
    if (atTheDataFile().refuseRollback && action == SQLITE_TRANSACTION && first && qstricmp(first, "ROLLBACK") == 0)
        return SQLITE_DENY;
    return SQLITE_OK;
}

int whenOpened(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_set_authorizer(db, authorize, nullptr);
    AtTheDataFile& at = atTheDataFile();
    const char* name = sqlite3_db_filename(db, "main");
    if (at.atOpen && name && QFileInfo(QString::fromUtf8(name)).canonicalFilePath() == at.file)
        std::exchange(at.atOpen, nullptr)();
    return SQLITE_OK;
}

// Watches every connection the process opens from now on, the ODBC driver's too (it shares the
// process's SQLite).
struct WatchingOpens
{
    WatchingOpens()
    {
        static const bool registered =
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(whenOpened)) == SQLITE_OK;
        EXPECT_TRUE(registered);
    }
    ~WatchingOpens() { atTheDataFile() = {}; }
};

// A payment's two writes: the receipt counter put up, and a row.
void pay(DatabaseConnection& db, int receipt, const QString& state)
{
    inTransaction(db, [&](DatabaseConnection& c) {
        c.execute(QStringLiteral("Update LKReceiptNum set ReceiptNum = %1").arg(receipt));
        c.execute("Insert into tbl_States (State) values (?)", {state});
    });
}

const QString StoppedWords = QStringLiteral(
    "Another workstation was using the data file, and the wait for it was stopped. Nothing was written; try "
    "again when the other workstation has finished.");

} // namespace

class ReopenedAfterAFailure : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(rows("select * from LKReceiptNum"), (std::vector<QStringList>{{"0"}}));
        ASSERT_EQ(rows("select * from tbl_States"), std::vector<QStringList>{});
        before = rowsOf(database.dataFile());
    }

    std::vector<QStringList> rows(const char* sql) { return directRows(database.dataFile(), sql); }

    // From here on no ROLLBACK ends SQLite's transaction, and the connection's next opening of the
    // data file finds another program holding it until it lets go (a minute at most).
    void refuseRollbackAndHoldAtTheReopening()
    {
        atTheDataFile().file = QFileInfo(database.dataFile()).canonicalFilePath();
        atTheDataFile().refuseRollback = true;
        atTheDataFile().atOpen = [this] {
            hold.emplace(database.dataFile(), database.folder(), 60000);
            EXPECT_EQ(hold->said(), "held");
        };
    }

    // At the wait window the collector clicks Stop Waiting, or the other program lets go.
    WhenWaitShown atTheWait(bool stop)
    {
        return WhenWaitShown(0, [this, stop](frmMessage& wait) {
            if (stop)
                QTest::mouseClick(wait.cmdStopWaiting, Qt::LeftButton);
            else
                hold->letGo();
        });
    }

    // The other program lets go, and ROLLBACK works again.
    void holdEnded()
    {
        ASSERT_TRUE(hold) << "the data file was not opened again";
        hold->finish();
        atTheDataFile().refuseRollback = false;
    }

    // The data file as before, but for the payments stored: the counter at last and their rows.
    void expectStored(const QString& counter, const QStringList& states)
    {
        QStringList expected = before;
        const qsizetype c = expected.indexOf("table LKReceiptNum");
        ASSERT_GE(c, 0);
        expected[c + 1] = counter;
        const qsizetype s = expected.indexOf("table tbl_States");
        ASSERT_GE(s, 0);
        for (qsizetype i = 0; i < states.size(); ++i)
            expected.insert(s + 1 + i, states[i]);
        EXPECT_EQ(rowsOf(database.dataFile()), expected);
    }

    WatchingOpens watching;
    TestDatabase database;
    QStringList before;
    std::optional<ExclusiveHold> hold;
};

// The action's BEGIN finds a transaction that a failure left open unseen, which ROLLBACK does not
// end: the connection is opened anew before the action has read or written anything, and that
// opening waits for the other program. Stopped, the action ends as any stopped wait does, in its
// words and of its kind (the windows that tell a stop apart tell it as a stop); waited for, the
// payment is stored once the other program lets go.
TEST_F(ReopenedAfterAFailure, AnActionWhoseBeginOpensTheFileAnewEndsAtAStopOrIsStored)
{
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "Stop Waiting" : "the other program lets go");
        Connection().execute("BEGIN");
        refuseRollbackAndHoldAtTheReopening();
        WhenWaitShown shown = atTheWait(stop);
        if (stop) {
            try {
                pay(Connection(), 41, "PA");
                ADD_FAILURE() << "the payment did not stop";
            } catch (const WaitStopped& e) {
                EXPECT_EQ(e.text().toStdString(), StoppedWords.toStdString());
            } catch (const DbError& e) {
                ADD_FAILURE() << "the stop was told as a failure: " << e.text().toStdString();
            }
            EXPECT_TRUE(hold && hold->holding()) << "the stopped payment did not end at the stop";
        } else {
            pay(Connection(), 41, "PA");
        }
        EXPECT_EQ(shown.acted(), 1) << "no wait window";
        holdEnded();
        EXPECT_FALSE(Connection().inTransaction());
        if (stop) {
            EXPECT_EQ(rowsOf(database.dataFile()), before);
        } else {
            expectStored("41", {"PA"});
        }

        pay(Connection(), 42, "NJ");
        expectStored("42", stop ? QStringList{"NJ"} : QStringList{"PA", "NJ"});
        // For the next case: a payment file as it was.
        database.execDirect("Update LKReceiptNum set ReceiptNum = 0; Delete from tbl_States");
        hold.reset();
    }
}

// A write of the payment is refused, its transaction kept by SQLite and not ended by ROLLBACK: the
// connection is opened anew to end it, and that opening waits for the other program. The payment
// ends in its refusal's words whether the collector stops that wait or the other program lets go,
// nothing of it is stored, and the next payment opens the file if it is still closed.
TEST_F(ReopenedAfterAFailure, AFailedActionWhoseRollbackOpensTheFileAnewWritesNothing)
{
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "Stop Waiting" : "the other program lets go");
        database.execDirect("Create Trigger NoStates Before Insert On tbl_States Begin Select Raise(Abort, 'refused'); End");
        const QStringList withTrigger = rowsOf(database.dataFile());
        refuseRollbackAndHoldAtTheReopening();
        WhenWaitShown shown = atTheWait(stop);
        try {
            pay(Connection(), 41, "PA");
            ADD_FAILURE() << "the refused payment was recorded";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text().toStdString(), "The data file refused it for a reason this program does not know. Run "
                                              "Verify Data Integrity, then try again.");
        }
        if (stop) {
            EXPECT_TRUE(hold && hold->holding()) << "the stopped payment did not end at the stop";
        }
        EXPECT_EQ(shown.acted(), 1) << "no wait window";
        holdEnded();
        EXPECT_FALSE(Connection().inTransaction());
        EXPECT_EQ(rowsOf(database.dataFile()), withTrigger);

        database.execDirect("Drop Trigger NoStates");
        pay(Connection(), 42, "NJ");
        expectStored("42", {"NJ"});
        database.execDirect("Update LKReceiptNum set ReceiptNum = 0; Delete from tbl_States");
        hold.reset();
    }
}
