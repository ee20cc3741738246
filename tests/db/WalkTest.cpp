/*
 * Holds Connection().walk to the same answers as Connection().open: both recordsets step through
 * the same statements together and are compared field by field. The second test writes to a table
 * while walking it, then shows that a row already passed cannot be read again. The rows go in
 * through the fixture's database and are read back through Connection().
 */
#include "TestDatabase.h"

#include "db/Recordset.h"

#include <QDate>

using WalkTest = DatabaseTest;

namespace {

// The two receipts carry values that are easily altered on the way out: single and doubled
// apostrophes, an empty text, a half cent, 1e15 + 0.5, and columns given in one row but left out
// of the other.
void insertReceipts(TestDatabase& database)
{
    // The join needs this bill; without it that statement would give no rows instead of two.
    database.insert("LKMaster", {{"BillNo", "    1"}, {"Control", "000001"}, {"Name", "O'BRIEN, ANN"}});
    database.insert("LKReceipt", {{"Recnum", "201406300001"}, {"RDate", QDate(2014, 6, 30)}, {"BillNo", "    1"},
                                  {"Payor", "O'BRIEN ''ANN'', SR"}, {"Name", "O'BRIEN, ANN"}, {"AdjNo", 2},
                                  {"County", 1234.565}, {"DCounty", -0.1}, {"Checknum", ""}});
    database.insert("LKReceipt", {{"Recnum", "201406300002"}, {"RDate", QDate(2014, 7, 1)}, {"VDate", QDate(2014, 7, 9)},
                                  {"BillNo", "    1"}, {"Payor", "'"}, {"County", 1e15 + 0.5}, {"Checknum", "CHECK # 1,001"}});
}

} // namespace

TEST_F(WalkTest, ReadsEveryValueAsTheRecordSetThatKeepsItsRows)
{
    insertReceipts(database);
    // Plain selections of one table come a row at a time; a join and an expression value by value.
    const char* statements[] = {
        "Select * from LKReceipt order by Recnum",
        "Select Recnum, payor, RDate, VDate, County, AdjNo, Checknum from LKReceipt where BillNo = '    1' order by Recnum",
        "select * from LKReceipt",
        "Select R.Recnum, M.Name from LKReceipt R join LKMaster M on M.BillNo = R.BillNo order by R.Recnum",
        "Select Recnum, County * 2 as Twice from LKReceipt order by Recnum",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        Recordset kept = Connection().open(sql);
        Recordset walk = Connection().walk(sql);
        ASSERT_EQ(walk.fieldCount(), kept.fieldCount());
        int rows = 0;
        for (; !kept.eof(); kept.moveNext(), walk.moveNext(), ++rows) {
            // ASSERT ends the test before walk is read past its end.
            ASSERT_FALSE(walk.eof());
            for (int i = 0; i < kept.fieldCount(); ++i) {
                const QString field = kept.fieldNames()[i];
                SCOPED_TRACE(field.toStdString());
                // QVariant's equality can hold between different number types, so null and type
                // are compared on their own.
                const QVariant k = kept.value(field), w = walk.value(field);
                EXPECT_EQ(w.isNull(), k.isNull());
                EXPECT_EQ(w.typeId(), k.typeId());
                EXPECT_EQ(w, k);
            }
        }
        EXPECT_TRUE(walk.eof());
        // Two empty results would agree with each other, so the count is checked too.
        EXPECT_EQ(rows, 2);
    }
}

TEST_F(WalkTest, LetsGoOfTheRowsBehindItAndSeesItsOwnWrites)
{
    // Padding makes text order follow number order: "   10" sorts after "    9".
    for (int i = 1; i <= 300; ++i)
        database.insert("LKMaster", {{"BillNo", QString::number(i).rightJustified(5, ' ')},
                                     {"Control", QString::number(i).rightJustified(6, '0')}});
    Recordset rs = Connection().walk("Select * from LKMaster order by BillNo");
    int seen = 0;
    for (; !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.text("Control"), QString::number(seen + 1).rightJustified(6, '0'));
        // AdjFlag is not in the sort, so the update leaves the order of the walk alone.
        Connection().execute("Update LKMaster set AdjFlag = 'A' where BillNo = '" + rs.text("BillNo") + "'");
        ++seen;
    }
    EXPECT_EQ(seen, 300);
    EXPECT_EQ(database.count("LKMaster", "AdjFlag = 'A'"), 300);

    // A row behind the current one is gone: asking for it is refused, not answered from memory.
    Recordset walk = Connection().walk("Select BillNo from LKMaster order by BillNo");
    walk.moveNext();
    walk.moveNext();
    EXPECT_EQ(walk.text("BillNo"), "    3");
    // The step back itself passes; it is reading a value after it that throws.
    walk.movePrevious();
    EXPECT_THROW(walk.text("BillNo"), DbError);
}
