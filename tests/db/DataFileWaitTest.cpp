// A write that meets another program's lock on the data file, with a scripted waiter in place of
// the wait window: it waits, try after try in the program's own loop (the driver is left only a
// moment of each), for as long as the other run holds the lock, here 5 s, and is stored; or the
// collector stops waiting and nothing is written.
#include "DataFileRows.h"
#include "DataFileWaits.h"
#include "EveryWriteFailing.h"
#include "HeldWriteLock.h"
#include "TestDatabase.h"

#include "db/Refusal.h"
#include "db/SqliteFile.h"
#include "db/Transaction.h"

#include <QElapsedTimer>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

// What another run holds the lock for in these tests once the wait has begun: far longer than a
// try's moment and than the quiet wait before the waiter is asked.
constexpr int PastTheDriversWaitMs = 5000;

// The other program lets go once the wait has lasted past the driver's, timed from the waiter's
// first pause; whether it has let go.
const bool& lettingGoPastTheDriversWait(ScriptedWaiter& waiter, HeldWriteLock& other)
{
    static QElapsedTimer held;
    static bool letGo = false;
    held.invalidate();
    letGo = false;
    waiter.meanwhile = [&other](int pause) {
        if (pause == 1)
            held.start();
        if (!letGo && held.elapsed() >= PastTheDriversWaitMs) {
            other.release();
            letGo = true;
        }
    };
    return letGo;
}

void putCounterUp(DatabaseConnection& db)
{
    const int counter = db.scalar("select BillNum from LKBillNum").toInt();
    db.execute("Update LKBillNum set BillNum = ?", {counter + 5});
}

// Another program reading the file in one read transaction (a report's walk), until release().
class HeldRead
{
public:
    explicit HeldRead(const QString& file)
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN; SELECT count(*) FROM LKMaster", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~HeldRead() { release(); }
    void release()
    {
        if (!m_db)
            return;
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

TEST(DataFileWait, AWriteWaitsPastTheDriversWaitUntilTheOtherRunLetsGoAndIsStored)
{
    TestDatabase database;
    HeldWriteLock other(database.dataFile());
    ScriptedWaiter waiter;
    const bool& letGo = lettingGoPastTheDriversWait(waiter, other);
    inTransaction(Connection(), putCounterUp);
    EXPECT_TRUE(letGo) << "done before the other run let go";
    EXPECT_EQ(waiter.waits, 1);
    EXPECT_EQ(directValue(database.dataFile(), "select BillNum from LKBillNum"), "5");
    // The next action finds the lock free and waits for nothing.
    inTransaction(Connection(), putCounterUp);
    EXPECT_EQ(waiter.waits, 1);
    EXPECT_EQ(directValue(database.dataFile(), "select BillNum from LKBillNum"), "10");
}

TEST(DataFileWait, TheCollectorStopsWaitingAndNothingIsWritten)
{
    TestDatabase database;
    const QString before = DataFileContents(database.dataFile());
    HeldWriteLock other(database.dataFile());
    ScriptedWaiter waiter;
    waiter.stopAt = 3;
    try {
        inTransaction(Connection(), putCounterUp);
        ADD_FAILURE() << "the write did not stop";
    } catch (const WaitStopped& e) {
        EXPECT_EQ(e.text().toStdString(),
                  "Another workstation was using the data file, and the wait for it was stopped. Nothing was "
                  "written; try again when the other workstation has finished.");
    }
    EXPECT_EQ(waiter.pauses, 3);
    EXPECT_EQ(waiter.waits, 1);
    other.release();
    EXPECT_EQ(DataFileContents(database.dataFile()).toStdString(), before.toStdString());
    EXPECT_FALSE(Connection().inTransaction());
    inTransaction(Connection(), putCounterUp);
    EXPECT_EQ(directValue(database.dataFile(), "select BillNum from LKBillNum"), "5");
}

// The commit needs every reader out of the file: a read longer than the driver's wait is waited
// for too, and the commit stored once it ends; stopped, the action is rolled back whole.
TEST(DataFileWait, ACommitWaitsForAnotherProgramsLongRead)
{
    TestDatabase database;
    {
        HeldRead reader(database.dataFile());
        ScriptedWaiter waiter;
        waiter.meanwhile = [&](int) { reader.release(); };
        inTransaction(Connection(), putCounterUp);
        EXPECT_EQ(waiter.waits, 1);
    }
    EXPECT_EQ(directValue(database.dataFile(), "select BillNum from LKBillNum"), "5");
    {
        HeldRead reader(database.dataFile());
        ScriptedWaiter waiter;
        waiter.stopAt = 1;
        EXPECT_THROW(inTransaction(Connection(), putCounterUp), WaitStopped);
        reader.release();
    }
    EXPECT_EQ(directValue(database.dataFile(), "select BillNum from LKBillNum"), "5");
    EXPECT_FALSE(Connection().inTransaction());
    inTransaction(Connection(), putCounterUp);
    EXPECT_EQ(directValue(database.dataFile(), "select BillNum from LKBillNum"), "10");
}

// The work on the file itself (verify's compaction, the backup, the restore) waits as a write does.
TEST(DataFileWait, TheWorkOnTheFileItselfWaitsUntilLetGoOrStopped)
{
    TestDatabase database;
    Connection().close();
    {
        HeldWriteLock other(database.dataFile());
        ScriptedWaiter waiter;
        const bool& letGo = lettingGoPastTheDriversWait(waiter, other);
        SqliteFile file(database.dataFile(), SqliteFile::Mode::ReadWrite);
        file.setBusyTimeout(2000);
        file.exec("BEGIN IMMEDIATE; UPDATE LKBillNum SET BillNum = 7; COMMIT");
        EXPECT_TRUE(letGo) << "done before the other run let go";
    }
    EXPECT_EQ(directValue(database.dataFile(), "select BillNum from LKBillNum"), "7");
    {
        HeldWriteLock other(database.dataFile());
        ScriptedWaiter waiter;
        waiter.stopAt = 2;
        {
            SqliteFile file(database.dataFile(), SqliteFile::Mode::ReadWrite);
            file.setBusyTimeout(2000);
            EXPECT_THROW(file.exec("BEGIN IMMEDIATE; UPDATE LKBillNum SET BillNum = 8; COMMIT"), WaitStopped);
        }
        EXPECT_EQ(waiter.waits, 1);
    }
    EXPECT_EQ(directValue(database.dataFile(), "select BillNum from LKBillNum"), "7");
}

// A write larger than its cache beside another program's read: its first spill waits for the
// reader, and once that wait is stopped the statement ends there, with nothing written, instead of
// going on in memory to a commit that fails. A later statement of the same action whose spill meets
// the reader again waits no more: no second pause, and it ends there too.
TEST(DataFileWait, AWriteWhoseSpillWaitWasStoppedEndsThere)
{
    TestDatabase database;
    Connection().close();
    const QString before = directValue(database.dataFile(), "select count(*) from LKBillNum");
    SqliteFile reader(database.dataFile(), SqliteFile::Mode::ReadOnly);
    reader.exec("BEGIN");
    reader.exec("SELECT count(*) FROM LKMaster");
    ScriptedWaiter waiter;
    waiter.stopAt = 1;
    const char* spilling = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "INSERT INTO LKBillNum (BillNum) SELECT i FROM n";
    {
        SqliteFile file(database.dataFile(), SqliteFile::Mode::ReadWrite);
        file.setBusyTimeout(2000);
        file.exec("PRAGMA cache_size = 10");
        file.exec("BEGIN IMMEDIATE");
        EXPECT_THROW(file.exec(spilling), WaitStopped);
        EXPECT_EQ(waiter.pauses, 1);
        sqlite3_exec(file.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        // A second wait, were there one, would be stopped at its first pause as well.
        waiter.stopAt = 2;
        file.exec("BEGIN IMMEDIATE");
        EXPECT_THROW(file.exec(spilling), WaitStopped);
        EXPECT_EQ(waiter.pauses, 1);
        sqlite3_exec(file.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    reader.exec("COMMIT");
    EXPECT_EQ(directValue(database.dataFile(), "select count(*) from LKBillNum"), before);
}

// Another program's run that keeps readers out (its writes past its cache, a restore's copy): a
// window's look-up waits for it as a write does, and reads the file once it is let go.
TEST(DataFileWait, AReadThatAnotherRunKeepsOutWaitsForIt)
{
    TestDatabase database;
    database.insert("LKMaster", {{"BillNo", "  101"}, {"Name", "DOE JOHN"}});
    {
        HeldWriteLock other(database.dataFile(), true);
        ScriptedWaiter waiter;
        const bool& letGo = lettingGoPastTheDriversWait(waiter, other);
        EXPECT_EQ(Connection().scalar("select Name from LKMaster").toString(), "DOE JOHN");
        EXPECT_TRUE(letGo) << "done before the other run let go";
        EXPECT_EQ(waiter.waits, 1);
    }
    {
        HeldWriteLock other(database.dataFile(), true);
        ScriptedWaiter waiter;
        waiter.stopAt = 2;
        EXPECT_THROW(Connection().open("select Name from LKMaster"), WaitStopped);
        EXPECT_EQ(waiter.waits, 1);
    }
    EXPECT_EQ(Connection().open("select Name from LKMaster")["Name"].toString(), "DOE JOHN");
}

// Every way a statement reaches the data file waits in the one loop for another program that
// keeps readers out, and goes on as if there had been no hold once it lets go; stopped, each
// throws WaitStopped and nothing is written. The connection is opened afresh for each, so that
// nothing it read before (a table's columns, a prepared statement) spares it the file.
TEST(DataFileWait, EveryPathToTheDataFileWaitsForAHoldThatKeepsReadersOut)
{
    TestDatabase database;
    database.insert("LKMaster", {{"BillNo", "  101"}, {"Name", "DOE JOHN"}});
    auto name = [](QSqlQuery& q) {
        const QString n = q.next() ? q.value(0).toString() : QString();
        q.finish();
        return n;
    };
    const struct {
        const char* path;
        std::function<QString(DatabaseConnection&)> run;
        const char* expected;
    } paths[] = {
        {"scalar", [](DatabaseConnection& db) { return db.scalar("select Name from LKMaster").toString(); }, "DOE JOHN"},
        {"record set", [](DatabaseConnection& db) { return db.open("select Name from LKMaster")["Name"].toString(); },
         "DOE JOHN"},
        {"walk", [](DatabaseConnection& db) { return db.walk("select * from LKMaster")["Name"].toString(); }, "DOE JOHN"},
        {"prepared",
         [&](DatabaseConnection& db) { return name(db.prepared("select Name from LKMaster where BillNo = ?", {"  101"})); },
         "DOE JOHN"},
        {"columns", [](DatabaseConnection& db) { return db.columnNamesOf("tbl_States").join(','); }, "State"},
        {"write outside an action",
         [](DatabaseConnection& db) {
             db.execute("Update LKBillNum set BillNum = BillNum + 1");
             return QStringLiteral("written");
         },
         "written"},
        {"action",
         [](DatabaseConnection& db) {
             inTransaction(db, putCounterUp);
             return QStringLiteral("written");
         },
         "written"},
        {"opening",
         [&](DatabaseConnection& db) {
             QString error;
             db.close();
             if (!db.open(database.dataSourceName(), &error) && error == WaitStoppedText)
                 throw WaitStopped();
             return db.dataFilePath() == database.dataFile() ? QStringLiteral("opened") : db.dataFilePath();
         },
         "opened"},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        for (const bool stop : {true, false}) {
            QString error;
            Connection().close();
            ASSERT_TRUE(Connection().open(database.dataSourceName(), &error)) << error.toStdString();
            const QString before = DataFileContents(database.dataFile());
            HeldWriteLock other(database.dataFile(), true);
            ScriptedWaiter waiter;
            if (stop)
                waiter.stopAt = 2;
            else
                waiter.meanwhile = [&](int pause) {
                    if (pause == 3)
                        other.release();
                };
            if (stop) {
                EXPECT_THROW(p.run(Connection()), WaitStopped);
                other.release();
                EXPECT_EQ(DataFileContents(database.dataFile()).toStdString(), before.toStdString());
                EXPECT_FALSE(Connection().inTransaction());
            } else {
                EXPECT_EQ(p.run(Connection()), p.expected);
                EXPECT_GE(waiter.pauses, 3);
            }
            EXPECT_EQ(waiter.waits, 1);
        }
    }
}
