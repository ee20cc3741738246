// Every statement is judged in what it reads, as SQLite names it: no list says what a reader reads.
#include "TestDatabase.h"

#include "db/ColumnCheck.h"
#include "db/ReadJudgement.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

namespace {

const QString BillCountyE = QStringLiteral(
    "The table Millfile holds a BillCounty of 'e' in row 1; the program's BillCounty holds E, L or a blank.");

class ReadJudgementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database.insert("Millfile", {{"District", "14"}, {"Ward", "1"}, {"TaxYear", "2014"}, {"BillCounty", "E"},
                                     {"Line1", "JANE DOE"}, {"TMR", 2.0}});
        database.insert("tbl_County", {{"County", "OSTREY"}});
        database.insert("LKMaster", {{"Control", "C1"}, {"BillNo", "    1"}, {"TPayFlag", "Q"}});
    }

    // What the statement's read gives: its first value, or the refusal's words.
    QString read(const QString& sql)
    {
        try {
            Recordset rs = database.db().open(sql);
            return rs.eof() ? QStringLiteral("(no row)") : rs.value(0).toString();
        } catch (const ColumnCheck::BeyondTheTable& e) {
            return e.text();
        }
    }

    TestDatabase database;
};

} // namespace

// A set-up row's value beyond the table stops every statement that reads a deciding column of its
// table, however it reads it (selected, compared, ordered by, inside a join or a subquery), and
// none that reads only a describing column of it, or another table.
TEST_F(ReadJudgementTest, AStatementIsJudgedInEveryTableAndColumnItReads)
{
    database.execDirect("Update Millfile set BillCounty = 'e'");
    const struct
    {
        const char* sql;
        QString gives;
    } cases[] = {
        {"Select BillCounty from Millfile", BillCountyE},
        {"Select Line1 from Millfile where BillCounty = 'E'", BillCountyE},
        {"Select Line1 from Millfile order by TMR", BillCountyE},
        {"Select count(*) from tbl_County where exists (Select 1 from Millfile where TMR > 1)", BillCountyE},
        {"Select C.County from tbl_County C join Millfile M on M.District = '14'", BillCountyE},
        {"Select * from Millfile", BillCountyE},
        {"Select Line1 from Millfile", QStringLiteral("JANE DOE")},
        {"Select County from tbl_County", QStringLiteral("OSTREY")},
        // A bill's own rows are judged by the readers of the bill, not at every statement.
        {"Select TPayFlag from LKMaster", QStringLiteral("Q")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(read(QLatin1String(c.sql)).toStdString(), c.gives.toStdString());
    }
    // A write that reads the row is refused before it runs.
    EXPECT_THROW(database.db().execute("Update tbl_County set County = 'X' where exists (Select 1 from Millfile where "
                                       "BillCounty = 'E')"),
                 ColumnCheck::BeyondTheTable);
    EXPECT_EQ(read("Select County from tbl_County"), QStringLiteral("OSTREY"));
}

// Judged again once another program has written the file; unjudged while a reader that judges for
// itself stands.
TEST_F(ReadJudgementTest, AValueWrittenElsewhereBetweenTwoStatementsIsJudged)
{
    EXPECT_EQ(read("Select BillCounty from Millfile"), QStringLiteral("E"));
    database.execDirect("Update Millfile set BillCounty = 'e'");
    EXPECT_EQ(read("Select BillCounty from Millfile"), BillCountyE);
    {
        const ReadsUnjudged itsOwnJudge(database.db());
        EXPECT_EQ(read("Select BillCounty from Millfile"), QStringLiteral("e"));
    }
    EXPECT_EQ(read("Select BillCounty from Millfile"), BillCountyE);
    database.execDirect("Update Millfile set BillCounty = 'E'");
    EXPECT_EQ(read("Select BillCounty from Millfile"), QStringLiteral("E"));
}
