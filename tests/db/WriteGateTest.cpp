/*
 * Checks that a write whose value does not fit its column is refused in exact words, and that a
 * fitting one passes. Most checks hand a statement and its bound values to refusalOfWrite, which
 * answers with the refusal or nothing. The first test also runs each refused statement in a real
 * transaction and compares the tables before and after. The second does the same for InsertRow,
 * and the last repeats a fixed series of statements to show that no verdict is carried over from
 * an earlier one.
 */
#include "TestDatabase.h"

#include "db/InsertRow.h"
#include "db/Transaction.h"
#include "db/WriteGate.h"

#include <QDate>

using WriteGateTest = DatabaseTest;

namespace {

// Shared by both tables of cases: 'PAX' has three characters where PState holds two.
const QString StateOf3 = "The table LKReceipt would hold a PState of 3 characters; the program's PState holds 2 characters.";

} // namespace

// Every form the program writes in: each value it gives (bound, a text or a number written in the
// statement) goes to its own column; what the row already holds or a query finds is passed over.
// Each refused statement runs in an action after a write of its own, which goes too.
TEST_F(WriteGateTest, EachStatementFormIsJudgedAndARefusedOneLeavesItsActionUnwritten)
{
    // Bill 1 and its adjustment give the updates below rows to act on, so that a refused one which
    // wrote after all would show in the comparison of the tables.
    database.insert("LKMaster", {{"BillNo", "    1"}, {"Control", "1"}, {"Name", "BAKER ANN"}, {"C1Face", 4.0}});
    database.insert("LKAdjust", {{"BillNo", "    1"}, {"AdjNo", 1}, {"AdjDate", "2014-01-02"}});
    // Several cases stand on either side of a limit: 'PAX' is refused for PState and 'PA' is
    // written. The literal '''A' has three characters between its outer quotes but stores two, an
    // apostrophe and an A, so it fits. In the update of Name and Map3 the first two values belong
    // to the columns and the last two to the condition, and the refusal must name Map3.
    const struct {
        const char* name;
        QString sql;
        QVariantList values;
        QString refused;  // empty: written
    } cases[] = {
        {"bound values in an insert",
         "Insert into LKReceipt (Recnum, BillNo, RDate, PState) Values (?,?,?,?)",
         {"201407200001", "    1", "2014-07-20", "PAX"}, StateOf3},
        {"the same at the column's width",
         "Insert into LKReceipt (Recnum, BillNo, RDate, PState) Values (?, ?, ?, ?)",
         {"201407200001", "    1", "2014-07-20", "PA"}, {}},
        {"a text written in an insert", "Insert Into LKReceipt (Recnum, BillNo, RDate, PState) Values(?, ?, ?, 'PAX')",
         {"201407200001", "    1", "2014-07-20"}, StateOf3},
        {"an apostrophe written twice counts once",
         "Insert into LKReceipt (Recnum, BillNo, RDate, PState) Values (?, ?, ?, '''A')",
         {"201407200001", "    1", "2014-07-20"}, {}},
        {"bound values in an update, those of its condition after them",
         "Update LKMaster set Name = ?, Map3 = ? where BillNo = ? and BillNo in (Select BillNo from LKAdjust where "
         "BillNo = ?)",
         {"BAKER ANN", "123456789", "    1", "    1"},
         "The table LKMaster would hold a Map3 of 9 characters; the program's Map3 holds 8 characters."},
        {"a text written in an update, with no blank after set",
         "Update LKMaster set CPayFlag = 'F', SPayFlag = 'Q' where Billno = '    1'", {},
         "The table LKMaster would hold an SPayFlag of 'Q'; the program's SPayFlag holds D, F, P, X, I or a blank."},
        {"a flag of one blank", "Update LKMaster set CPayFlag = ' ' where Billno = '    1'", {}, {}},
        {"a flag of two letters", "Update LKMaster set AdjFlag = 'AA' where Billno = '    1'", {},
         // Past its width a code is outside its list, and named by its value.
         "The table LKMaster would hold an AdjFlag of 'AA'; the program's AdjFlag holds A or a blank."},
        {"a number written in an update", "Update LKBillNum set BillNum=10001", {},
         "The table LKBillNum would hold a BillNum of 10,001; the program's BillNum holds whole numbers from 0 to "
         "10,000."},
        {"a negative number written in an update", "Update LKAdjust set AdjNo = -1 where BillNo = ?", {"    1"},
         "The table LKAdjust would hold an AdjNo of -1; the program's AdjNo holds whole numbers from 1 to "
         "2,147,483,647."},
        {"quoted names", R"(Update "LKMaster" set "Map4"='1234567' where "Map4" is null)", {},
         "The table LKMaster would hold a Map4 of 7 characters; the program's Map4 holds 6 characters."},
        {"what the row holds already is passed over",
         "Update LKAdjust set DC1Face=C1Face, PC1face=C1Face where DC1face<>C1Face", {}, {}},
        {"a calculation is passed over", "Update LKMaster set Name = Name || ? where BillNo = ?",
         {QString(60, 'N'), "    1"}, {}},
        {"an amount past what the program's money holds", "Update LKMaster set County = ? where BillNo = ?",
         {1e16, "    1"},
         "The table LKMaster would hold a County of 1.0e+16; the program's County runs from -922,337,203,685,477.50 to "
         "922,337,203,685,477.50."},
        {"a date that is no calendar day", "Update LKAdjust set AdjDate = ? where BillNo = ?", {"2014-02-30", "    1"},
         "The table LKAdjust would hold an AdjDate of '2014-02-30'; the program's AdjDate holds a calendar day, as "
         "yyyy-mm-dd."},
        {"a date as the collector types it", "Update LKAdjust set AdjDate = ? where BillNo = ?", {"06/30/2014", "    1"},
         "The table LKAdjust would hold an AdjDate of '06/30/2014'; the program's AdjDate holds a calendar day, as "
         "yyyy-mm-dd."},
        {"a date as a date", "Update LKAdjust set AdjDate = ? where BillNo = ?", {QDate(2016, 2, 29), "    1"}, {}},
        {"a switch that is no code", "Update Millfile set PrintEscrow = ?", {2},
         "The table Millfile would hold a PrintEscrow of 2; the program's PrintEscrow holds 0 or 1."},
        {"a version number that is not whole", "Update LKAdjust set AdjNo = ? where BillNo = ?", {1.5, "    1"},
         "The table LKAdjust would hold an AdjNo of 1.5; the program's AdjNo holds whole numbers from 1 to "
         "2,147,483,647."},
        {"a text in a column of numbers", "Update LKMaster set School = ?", {"12abc"},
         "The table LKMaster would hold a School of '12abc'; the program's School holds a number."},
        {"a table that is not the program's", "Update Elsewhere set Name = ?", {QString(300, 'N')}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No refusal and an empty text are treated alike here, so an empty refused field means the
        // write is let through. Both sides become std::string so that a failure prints them
        // readably.
        EXPECT_EQ(refusalOfWrite(c.sql, c.values).value_or(QString()).toStdString(), c.refused.toStdString());
        // A case that passes is only judged and never run; the refused ones go on to be executed
        // for real.
        if (c.refused.isEmpty() || c.sql.contains("Elsewhere"))
            continue;
        // Each table is listed in the order of a key column, so the two lists can be compared as
        // they stand. A change to any row in these four tables, or a row more or less, makes them
        // differ.
        const QStringList before = database.rowsAsText("LKMaster", "BillNo") + database.rowsAsText("LKReceipt", "Recnum")
                                   + database.rowsAsText("LKAdjust", "AdjNo") + database.rowsAsText("LKBillNum", "BillNum");
        {
            // The inner block ends the transaction's life before the tables are read again; the
            // comparison below it then sees what was really left behind.
            Transaction t(database.db());
            // 7 lies within BillNum's 0 to 10,000, so this write is accepted. It is the earlier
            // write of the action that the comparison after the block expects to find undone.
            database.db().execute("Update LKBillNum set BillNum = 7");
            try {
                database.db().execute(c.sql, c.values);
                // Reached only if the statement did not throw. The failure is recorded and the
                // loop goes on to the remaining checks and cases.
                ADD_FAILURE() << "written";
            } catch (const DbError& e) {
                // The words thrown by execute must be the same as those refusalOfWrite gave for
                // this statement above.
                EXPECT_EQ(e.text().toStdString(), c.refused.toStdString());
            }
            // An action that goes on as if nothing was refused neither writes nor commits.
            EXPECT_THROW(database.db().execute("Update LKBillNum set BillNum = 8"), DbError);
            // The update to 8 would fit its column, so it is refused only because of the earlier
            // refusal. The commit is refused for the same reason; if it went through, the 7
            // written first would stay in the table.
            EXPECT_THROW(t.commit(), DbError);
        }
        EXPECT_EQ(database.rowsAsText("LKMaster", "BillNo") + database.rowsAsText("LKReceipt", "Recnum")
                      + database.rowsAsText("LKAdjust", "AdjNo") + database.rowsAsText("LKBillNum", "BillNum"),
                  before);
        // The next action is the collector's as usual.
        database.db().execute("Update LKBillNum set BillNum = 0");
    }
}

// The row builders' insert is judged too, outside an action as well as in one.
TEST_F(WriteGateTest, InsertRowWritesNothingBeyondTheColumns)
{
    // AdjNo 0 is one below the lowest number allowed. The other three values are the same ones
    // that are accepted with AdjNo 1 further down, so the refusal can come from AdjNo alone.
    const ColumnValues row = {{"BillNo", "    1"}, {"AdjNo", 0}, {"AdjDate", "2014-01-02"}, {"AdjFlag", "A"}};
    try {
        InsertRow(database.db(), "LKAdjust", row);
        ADD_FAILURE() << "written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), "The table LKAdjust would hold an AdjNo of 0; the program's AdjNo holds whole numbers from "
                            "1 to 2,147,483,647.");
    }
    // The refused row is not there in part either: the table is still empty.
    EXPECT_EQ(database.count("LKAdjust"), 0);
    InsertRow(database.db(), "LKAdjust",
              {{"BillNo", "    1"}, {"AdjNo", 1}, {"AdjDate", "2014-01-02"}, {"AdjFlag", "A"}});
    // The connection goes on working after a refusal outside a transaction: the very next insert
    // is written.
    EXPECT_EQ(database.count("LKAdjust"), 1);
}

// A statement text is read once and its values judged each time: the same text with other values,
// texts that differ only in a value written in them (in what they write or in their condition, and
// a condition's word where it is none), names spelled in other cases, and a text judged again after
// a great many others have been written since.
TEST(WriteGateTextsTest, EachWriteIsJudgedByItsOwnValues)
{
    // This text comes up six times among the steps with different values, and once in lower case.
    // The verdict has to follow the values: PA passes, PAX is refused, and PA with 2014-02-30 is
    // refused for RDate.
    const QString insert = "Insert into LKReceipt (Recnum, BillNo, RDate, PState) Values (?,?,?,?)";
    // Filling in %1 gives texts that differ by one letter inside the quotes, while SPayFlag stays
    // bound. With F written and Q bound, SPayFlag is refused; with Q in both places CPayFlag is,
    // because it comes first in the statement.
    const QString flagOf = "Update LKMaster set CPayFlag = '%1', SPayFlag = ? where Billno = '    1'";
    const QString spayQ = "The table LKMaster would hold an SPayFlag of 'Q'; the program's SPayFlag holds D, F, P, X, I "
                          "or a blank.";
    const QString cpayQ = "The table LKMaster would hold a CPayFlag of 'Q'; the program's CPayFlag holds D, F, P, X or "
                          "a blank.";
    const QString adjAA = "The table LKMaster would hold an AdjFlag of 'AA'; the program's AdjFlag holds A or a blank.";
    // Expected wherever the word where stands inside a text, a query, a comment or a quoted name.
    // Map3 comes after that word in each of those statements, so a reading that took it for the
    // start of the condition would miss the nine characters.
    const QString map3 = "The table LKMaster would hold a Map3 of 9 characters; the program's Map3 holds 8 characters.";
    // The order of the steps is part of the test: many of them repeat or nearly repeat the text of
    // the step before, which is where a verdict or a value kept from that step would show.
    const struct {
        const char* name;
        QString sql;
        QVariantList values;
        QString refused;  // empty: passed
    } steps[] = {
        {"a text's first values, within the table", insert, {"201407200001", "    1", "2014-07-20", "PA"}, {}},
        {"the same text with a value beyond it", insert, {"201407200001", "    1", "2014-07-20", "PAX"}, StateOf3},
        {"and with another beyond it", insert, {"201407200001", "    1", "2014-02-30", "PA"},
         "The table LKReceipt would hold an RDate of '2014-02-30'; the program's RDate holds a calendar day, as "
         "yyyy-mm-dd."},
        {"and within it again", insert, {"201407200001", "    1", "2014-07-20", "PA"}, {}},
        {"too few values: the missing one passed over", insert, {"201407200001", "    1", "2014-07-20"}, {}},
        {"a written value within the table", flagOf.arg("F"), {"Q"}, spayQ},
        {"the text but for the written value, which is refused first", flagOf.arg("Q"), {"Q"}, cpayQ},
        {"and the first text again", flagOf.arg("F"), {"P"}, {}},
        {"the first text with the bound value refused", flagOf.arg("F"), {"Q"}, spayQ},
        {"the names in other cases, named as written",
         "insert into lkreceipt (recnum, billno, rdate, pstate) values (?,?,?,?)",
         {"201407200001", "    1", "2014-07-20", "PAX"},
         "The table lkreceipt would hold a pstate of 3 characters; the program's pstate holds 2 characters."},
        {"and as the program writes them", insert, {"201407200001", "    1", "2014-07-20", "PAX"}, StateOf3},
        {"a key written in the condition", "Update LKMaster set AdjFlag = ? where BillNo = '    1'", {"AA"}, adjAA},
        {"another key, the same value", "Update LKMaster set AdjFlag = ? where BillNo = '    2'", {"AA"}, adjAA},
        {"another key, a value within", "Update LKMaster set AdjFlag = ? WHERE BillNo = '    3'", {"A"}, {}},
        {"a where inside a written text", "Update LKMaster set Name = 'one where two', Map3 = '123456789'", {}, map3},
        {"inside a query", "Update LKMaster set Name = (Select Name from LKAdjust where AdjNo = 1), Map3 = ?",
         {"123456789"}, map3},
        {"inside a comment", "Update LKMaster set /* where */ Name = ?, -- where\n Map3 = ?", {"N", "123456789"}, map3},
        {"inside a quoted name", "Update LKMaster set \"where\" = 1, Map3 = ?", {"123456789"}, map3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(refusalOfWrite(s.sql, s.values).value_or(QString()).toStdString(), s.refused.toStdString());
    }
    // Far more texts than are kept, each once, and as many column names that are not the program's.
    for (int k = 0; k < 5000; ++k) {
        // Pads with blanks to five places, so k = 7 gives "    7". Both k and the bill are written
        // into the text, which makes each turn's statement a new one.
        const QString bill = QString::number(k).rightJustified(5);
        // ASSERT stops at the first wrong answer instead of reporting up to 5,000 of them.
        ASSERT_EQ(refusalOfWrite(QString("Update LKMaster set Name = 'N%1' where Billno = '%2'").arg(k).arg(bill), {}),
                  std::nullopt);
        // A column the program does not know has no width to exceed, so even 300 characters pass.
        ASSERT_EQ(refusalOfWrite(QString("Update LKMaster set Made%1 = ?").arg(k), {QString(300, 'N')}), std::nullopt);
    }
    // The same steps in the same order must give the same answers, whether or not their texts were
    // still kept after the 10,000 statements of the loop above.
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string("after many other texts: ") + s.name);
        EXPECT_EQ(refusalOfWrite(s.sql, s.values).value_or(QString()).toStdString(), s.refused.toStdString());
    }
}
