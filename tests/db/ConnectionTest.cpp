/*
 * Drives the database layer against a real data file: opening, record sets, Jet SQL translation,
 * transactions, reopening and lock detection. Rows usually go in through the fixture's database
 * object, the action runs through the shared Connection(), and a count or scalar then shows what
 * was really stored. Transaction tests depend on scope: a Transaction that leaves its block
 * uncommitted rolls back, so the stored values are checked after the closing brace. The plain TEST
 * cases set up their own database or need none.
 */
#include "TestDatabase.h"
#include "HeldWriteLock.h"
#include "DataFileWaits.h"

#include "db/Recordset.h"
#include "db/JetSql.h"
#include "db/Transaction.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <utility>

using ConnectionTest = DatabaseTest;

TEST_F(ConnectionTest, OpensByDataSourceNameAndReportsTheFile)
{
    EXPECT_TRUE(Connection().isOpen());
    // Both sides are made canonical, so two spellings of one path, such as a link or a relative
    // path, still compare equal.
    EXPECT_EQ(QFileInfo(Connection().dataFilePath()).canonicalFilePath(),
              QFileInfo(database.dataFile()).canonicalFilePath());
}

TEST(ConnectionOpen, UnknownDataSourceFailsWithText)
{
    TestDatabase database(false);
    DatabaseConnection c(QStringLiteral("other"));
    QString error;
    // An unknown source is reported by the return value and the error text; an exception here
    // would fail the test.
    EXPECT_FALSE(c.open(QStringLiteral("NoSuchSource"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(c.isOpen());
}

TEST(ConnectionOpen, MissingDataFileIsNotCreated)
{
    TestDatabase database(false);
    // The data source still names the file after it is gone. SQLite by default creates a missing
    // file when it opens one, so without a guard the opening would succeed on an empty database.
    QFile::remove(database.dataFile());
    QString error;
    EXPECT_FALSE(Connection().open(database.dataSourceName(), &error));
    EXPECT_FALSE(QFile::exists(database.dataFile()));
}

TEST_F(ConnectionTest, RecordsetFieldsByNameWithoutCase)
{
    // PA is stored before NJ, so only the order by clause can put NJ first.
    database.insert("tbl_States", {{"State", "PA"}});
    database.insert("tbl_States", {{"State", "NJ"}});
    Recordset rs = Connection().open("select State, State || '!' as Marked from tbl_States order by State");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs["state"].toString(), "NJ");
    EXPECT_EQ(rs["MARKED"].toString(), "NJ!");
    rs.moveNext();
    EXPECT_EQ(rs.text("State"), "PA");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // The walk has run past the end; moveLast must still find its way back to a row.
    rs.moveLast();
    EXPECT_EQ(rs.text("State"), "PA");
    rs.movePrevious();
    // From PA, the last of two rows, the first step reaches NJ and this one goes before the first
    // row.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    // There is no current row here, so reading a field throws instead of giving a null that could
    // pass for data.
    EXPECT_THROW(rs.value("State"), DbError);
    // Back on a row first, so that the next throw can come only from the unknown field name.
    rs.moveFirst();
    EXPECT_THROW(rs.value("NoSuchField"), DbError);

    database.insert("tbl_States", {{"State", "DE"}});
    // Runs the same select again. DE sorts before NJ and PA, so finding it current also shows that
    // requery goes back to the first row.
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.text("State"), "DE");
}

TEST_F(ConnectionTest, TextComparesWithoutCase)
{
    database.insert("LKMaster", {{"BillNo", "    1"}, {"Control", "000001"}, {"Name", "O'Brien Pat"}});
    // SQLite's = respects case unless a collation says otherwise, while Like ignores it for ASCII
    // letters by default. The two checks therefore rest on different mechanisms. The doubled
    // apostrophe stands for one inside an SQL text.
    EXPECT_EQ(database.count("LKMaster", "Name = 'O''BRIEN PAT'"), 1);
    EXPECT_EQ(database.count("LKMaster", "Name Like 'o''b%'"), 1);
}

TEST_F(ConnectionTest, FilterOnTrimmedFlagAndFind)
{
    // The three flags are a blank, a D and an empty text. Compared with "", the blank must count
    // as empty too, so the filter leaves just the D row.
    database.insert("LKReceipt", {{"Recnum", "201406300001"}, {"RDate", QDate(2014, 6, 30)}, {"BillNo", "    1"}, {"CPayFlag", " "}});
    database.insert("LKReceipt", {{"Recnum", "201406300002"}, {"RDate", QDate(2014, 6, 30)}, {"BillNo", "    2"}, {"CPayFlag", "D"}});
    database.insert("LKReceipt", {{"Recnum", "201406300003"}, {"RDate", QDate(2014, 6, 30)}, {"BillNo", "    3"}, {"CPayFlag", ""}});
    Recordset rs = Connection().open("select * from LKReceipt order by Recnum");
    rs.setFilter("CPayFlag", "<>", "");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Recnum"), "201406300002");
    rs.clearFilter();
    EXPECT_EQ(rs.recordCount(), 3);
    // find makes the matching row current. The position counts from 0, so the third row is at 2.
    // The leading blanks of BillNo are part of the compared text.
    EXPECT_TRUE(rs.find([](const Recordset& r) { return r.text("BillNo") == "    3"; }));
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.sort({"Recnum DESC"});
    EXPECT_EQ(rs.text("Recnum"), "201406300003");
}

TEST_F(ConnectionTest, NullDatesStayNullAndDatesComeBackAsDates)
{
    // VDate is left out of the insert and must come back as null, not as some default date.
    database.insert("LKReceipt", {{"Recnum", "201406300001"}, {"RDate", QDate(2014, 6, 30)}});
    Recordset rs = Connection().open("select RDate, VDate from LKReceipt");
    EXPECT_EQ(rs["RDate"].toDate(), QDate(2014, 6, 30));
    EXPECT_TRUE(rs["VDate"].isNull());
}

TEST_F(ConnectionTest, FailedStatementThrowsWithTheDatabaseText)
{
    try {
        Connection().execute("Update NoSuchTable set X = 1");
        // FAIL leaves the test, so a statement that does not throw cannot slip past the checks in
        // the catch block.
        FAIL() << "no error";
    } catch (const DbError& e) {
        // The error carries two texts: text() explains the failure to the user, and sqliteText()
        // keeps SQLite's own message beside it.
        EXPECT_EQ(e.text().toStdString(), "The data file has no table NoSuchTable, which this program needs: it is "
                                          "not a data file of this program's tax year. Open the data file of this "
                                          "tax year.");
        EXPECT_EQ(e.sqliteText().toStdString(), "no such table: NoSuchTable");
    }
}

// One user action, one transaction: a failure in the second statement undoes the first.
TEST_F(ConnectionTest, ActionRollsBackWhenALaterStatementFails)
{
    EXPECT_THROW(inTransaction(Connection(), [](DatabaseConnection& db) {
                     db.execute("Update LKReceiptNum set ReceiptNum = 41");
                     db.execute("insert into NoSuchTable values (1)");
                 }),
                 DbError);
    // The first update had succeeded inside the transaction; 0, the counter's starting value,
    // shows that it was undone.
    EXPECT_EQ(database.scalar("select ReceiptNum from LKReceiptNum").toInt(), 0);

    // The same connection must take a new transaction after the failed one, and this one is
    // stored.
    inTransaction(Connection(), [](DatabaseConnection& db) {
        db.execute("Update LKReceiptNum set ReceiptNum = 42");
    });
    EXPECT_EQ(database.scalar("select ReceiptNum from LKReceiptNum").toInt(), 42);
}

TEST_F(ConnectionTest, InnerFailureRollsBackTheWholeAction)
{
    {
        Transaction outer(Connection());
        Connection().execute("Update LKReceiptNum set ReceiptNum = 7");
        try {
            // The exception destroys inner before it is committed. The catch block then swallows
            // the error, so the outer transaction is the only one left that can report it.
            Transaction inner(Connection());
            Connection().execute("Update LKBillNum set BillNum = 9");
            throw DbError("inner failed");
        } catch (const DbError&) {
        }
        // Committing now would store half an action, so commit throws. Both counters then read 0,
        // including ReceiptNum, whose update had itself succeeded.
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(database.scalar("select ReceiptNum from LKReceiptNum").toInt(), 0);
    EXPECT_EQ(database.scalar("select BillNum from LKBillNum").toInt(), 0);
}

// Work on the file itself asked for in the middle of an action would end its transaction and let
// its later writes commit one by one: the reopening is refused, and nothing of the action is stored.
TEST_F(ConnectionTest, AReopeningInsideAnActionIsRefusedAndTheActionWritesNothing)
{
    {
        Transaction action(Connection());
        Connection().execute("Update LKReceiptNum set ReceiptNum = 7");
        EXPECT_THROW(Connection().reopenAtNextStatement(), DbError);
        // Still inside the action. Had the refused reopening ended the transaction, this update
        // would commit alone and BillNum would read 9 below. The action is never committed, so
        // leaving the block undoes both updates.
        Connection().execute("Update LKBillNum set BillNum = 9");
    }
    EXPECT_EQ(database.scalar("select ReceiptNum from LKReceiptNum").toInt(), 0);
    EXPECT_EQ(database.scalar("select BillNum from LKBillNum").toInt(), 0);
    // The next action is stored.
    inTransaction(Connection(), [](DatabaseConnection& db) { db.execute("Update LKBillNum set BillNum = 10"); });
    EXPECT_EQ(database.scalar("select BillNum from LKBillNum").toInt(), 10);
}

// What the program reads again once the file is open again (the tax year and the main window's
// caption, after a restore whose opening was stopped) is read at the next statement that opens
// it; when that opening, or the reading itself, fails once, at the statement after, and then no more.
TEST_F(ConnectionTest, WhatIsReadAgainAfterAReopeningIsReadOnceItWorksHoweverOftenItFailed)
{
    int readings = 0;
    bool fails = true;
    // The callback stays pending until it has run once without throwing. It counts before it may
    // fail, so failed readings are counted too.
    Connection().reopenAtNextStatement([&] {
        ++readings;
        // exchange returns the old value and stores false: the first call throws, and later calls
        // succeed.
        if (std::exchange(fails, false))
            throw DbError("The county rate row (district 00, ward 0) is missing from Millfile.");
    });
    {
        // The opening's wait for another program's hold stopped: nothing is read.
        HeldWriteLock hold(database.dataFile(), true);
        ScriptedWaiter waiter;
        // The wait is stopped at its first pause, so the file never opens and the callback is not
        // reached.
        waiter.stopAt = 1;
        EXPECT_THROW(Connection().scalar("select count(*) from LKMaster"), WaitStopped);
    }
    EXPECT_EQ(readings, 0);
    // The hold ended with the block, so the opening works. Now the callback throws, and its error
    // reaches the caller of this unrelated select.
    EXPECT_THROW(Connection().scalar("select count(*) from LKMaster"), DbError);
    EXPECT_EQ(readings, 1);
    // The callback is tried again and succeeds, which makes two readings; the next statement must
    // not add a third.
    EXPECT_NO_THROW(Connection().scalar("select count(*) from LKMaster"));
    EXPECT_EQ(readings, 2);
    Connection().scalar("select count(*) from LKMaster");
    EXPECT_EQ(readings, 2);
}

// Our extension, loaded by the data source, gives the Jet functions the statements use.
TEST_F(ConnectionTest, ExtensionFunctionsThroughTheDataSource)
{
    database.insert("LKReceipt", {{"Recnum", "201406300001"}, {"RDate", QDate(2014, 6, 30)}});
    // The pair pins the boundary: cdate must give exactly the stored form of the date, so that >=
    // matches the row and > does not.
    EXPECT_EQ(database.count("LKReceipt", "RDate >= cdate('06/30/2014')"), 1);
    EXPECT_EQ(database.count("LKReceipt", "RDate > cdate('06/30/2014')"), 0);
    EXPECT_EQ(database.scalar("select UCase('o''brien')").toString(), "O'BRIEN");
    EXPECT_EQ(database.scalar("select left('201406300001', 8)").toString(), "20140630");
    // Jet's str keeps a leading place for the sign, which is a blank for numbers that are not
    // negative.
    EXPECT_EQ(database.scalar("select str(12)").toString(), " 12");
    EXPECT_EQ(database.scalar("select isnull(VDate) from LKReceipt").toInt(), 1);
}

TEST(JetSql, KeywordFunctionsAreCalledByQuotedName)
{
    // left, right and isnull are keywords to SQLite, so a call is quoted when the whole word is
    // followed by a parenthesis, even after a blank. Left unchanged are the join keyword, a longer
    // word such as Bleft, and anything inside a text, where a doubled apostrophe does not end the
    // text.
    const struct { const char* in; const char* out; } cases[] = {
        {"where left(Billno,1) <> 'A'", "where \"left\"(Billno,1) <> 'A'"},
        {"IIf(isnull (LKAddress.Name),LKAdjust.Name, LKAddress.Name)",
         "IIf(\"isnull\" (LKAddress.Name),LKAdjust.Name, LKAddress.Name)"},
        {"select * from A left join B on A.x = B.x", "select * from A left join B on A.x = B.x"},
        {"where Name = 'left(it)' and RIGHT(x, 2) = '01'", "where Name = 'left(it)' and \"RIGHT\"(x, 2) = '01'"},
        {"where Name = 'O''left(' and Bleft(x) = 1", "where Name = 'O''left(' and Bleft(x) = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(translateJetSql(c.in), QString::fromLatin1(c.out));
    }
}

TEST_F(ConnectionTest, JetKeywordFunctionsRunThroughTheConnection)
{
    database.insert("LKMaster", {{"BillNo", "A0001"}, {"Control", "000001"}});
    database.insert("LKMaster", {{"BillNo", "    2"}, {"Control", "000002"}});
    // left gives "A" for the first bill and a blank for the second, so one row passes.
    EXPECT_EQ(database.count("LKMaster", "left(Billno,1) <> 'A'"), 1);
    EXPECT_EQ(database.scalar("select right('201406300001', 4)").toString(), "0001");
}

// Rows are read as they are reached; statements may run between reads, and a closed connection
// leaves the rows read so far.
TEST_F(ConnectionTest, RowsReadOnDemandWhileOtherStatementsRun)
{
    // Padding to five places makes text order follow number order: "    2" sorts before "   10".
    // Unpadded, 10 would come before 2.
    for (int i = 1; i <= 300; ++i)
        database.insert("LKMaster", {{"BillNo", QString::number(i).rightJustified(5, ' ')},
                                     {"Control", QString::number(i).rightJustified(6, '0')}});
    Recordset rs = Connection().open("select BillNo from LKMaster order by BillNo");
    // Opening must not read all 300 rows, or the loop below would not test updates made while
    // reading is still under way.
    EXPECT_FALSE(rs.fetchedAll());
    int seen = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // Writes to the very table being read. AdjFlag is not in the order by, so the update moves
        // no row in the walk, and each must be met exactly once.
        Connection().execute("Update LKMaster set AdjFlag = 'A' where BillNo = '" + rs.text("BillNo") + "'");
        ++seen;
    }
    EXPECT_EQ(seen, 300);
    EXPECT_EQ(rs.recordCount(), 300);
    EXPECT_EQ(database.count("LKMaster", "AdjFlag = 'A'"), 300);

    Recordset partial = Connection().open("select BillNo from LKMaster order by BillNo");
    partial.moveNext();
    EXPECT_EQ(partial.text("BillNo"), "    2");
    Connection().close();
    EXPECT_EQ(partial.text("BillNo"), "    2");
    // With the connection closed no further row can come, so the set counts as wholly read with
    // the rows it has.
    EXPECT_TRUE(partial.fetchedAll());
}

TEST_F(ConnectionTest, TellsWhetherAnotherProgramHoldsTheWriteLock)
{
    EXPECT_FALSE(Connection().isWriteLockedElsewhere());
    {
        HeldWriteLock lock(database.dataFile());
        EXPECT_TRUE(Connection().isWriteLockedElsewhere());
        // Reading goes on meanwhile; asking took no lock of its own.
        EXPECT_EQ(database.count("tbl_District"), database.count("tbl_District"));
    }
    EXPECT_FALSE(Connection().isWriteLockedElsewhere());
    // Our own open transaction is not another program's lock.
    Transaction t(Connection());
    // Setting State to itself changes no data but still takes SQLite's write lock, so the question
    // is asked while our own connection holds it. The transaction is left to roll back.
    Connection().execute("Update tbl_States set State = State");
    EXPECT_FALSE(Connection().isWriteLockedElsewhere());
}
