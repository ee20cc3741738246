// The check a run over the whole file asks first, the one blank and the exact codes.
#include "TestDatabase.h"

#include "db/ColumnCheck.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

#include <functional>

class ColumnCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database.insert("LKMaster", {{"Control", "C9"}, {"BillNo", "    9"}, {"TPayFlag", " "}, {"CPayFlag", ""}, {"Twp", 12.5}});
        database.insert("LKMaster", {{"Control", "C10"}, {"BillNo", "   10"}, {"TPayFlag", "P"}, {"CPayFlag", "D"}});
    }
    std::optional<QString> beyond(const QStringList& columns)
    {
        return ColumnCheck::firstBeyondTheTable(database.db(), {{QStringLiteral("LKMaster"), columns}});
    }

    TestDatabase database;
};

TEST_F(ColumnCheckTest, FindsTheFirstValueBeyondTheTableInTheColumnsAskedOnly)
{
    EXPECT_EQ(beyond({"TPayFlag", "CPayFlag", "Twp"}), std::nullopt);
    database.execDirect("Update LKMaster set City = '" + QString(60, QLatin1Char('X')) + "', AAFlag = 'Y'");
    // A describing text past its width, and a column the run does not decide from, are not asked.
    EXPECT_EQ(beyond({"TPayFlag", "CPayFlag", "Twp"}), std::nullopt);

    const struct
    {
        const char* set;
        const char* words;
    } cases[] = {
        {"TPayFlag = 'Q'", "The table LKMaster holds a TPayFlag of 'Q' in bill 10; the program's TPayFlag holds D, F, P, X or a blank."},
        {"TPayFlag = 'p'", "The table LKMaster holds a TPayFlag of 'p' in bill 10; the program's TPayFlag holds D, F, P, X or a blank."},
        {"Twp = 'abc'", "The table LKMaster holds a Twp of 'abc' in bill 10; the program's Twp holds a number."},
        {"Twp = '12.5'", nullptr},  // a text that reads whole as a number is that number
        {"Twp = 1e300", "The table LKMaster holds a Twp of 1.0e+300 in bill 10; the program's Twp runs from "
                        "-922,337,203,685,477.50 to 922,337,203,685,477.50."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        database.execDirect(QStringLiteral("Update LKMaster set %1 where BillNo = '   10'").arg(QLatin1String(c.set)));
        const std::optional<QString> found = beyond({"TPayFlag", "CPayFlag", "Twp"});
        const auto check = [&] { ColumnCheck::checkBeforeRun(database.db(), {{QStringLiteral("LKMaster"), {"TPayFlag", "Twp"}}}); };
        if (c.words) {
            EXPECT_EQ(found, QString::fromLatin1(c.words));
            EXPECT_THROW(check(), ColumnCheck::BeyondTheTable);
        } else {
            EXPECT_EQ(found, std::nullopt);
            EXPECT_NO_THROW(check());
        }
        database.execDirect("Update LKMaster set TPayFlag = 'P', Twp = 0 where BillNo = '   10'");
    }
}

// A read found within the table is remembered only while the file stands as it was: a write on the
// program's own connection, another connection's commit and an opening anew each make it read again.
TEST_F(ColumnCheckTest, AFileChangedAnyWayIsReadAgain)
{
    const QString words =
        "The table LKMaster holds a TPayFlag of 'Q' in bill 10; the program's TPayFlag holds D, F, P, X or a blank.";
    const struct
    {
        const char* how;
        std::function<void(const QString&)> write;
    } ways[] = {
        {"the program's own connection", [&](const QString& sql) { database.exec(sql); }},
        {"another connection", [&](const QString& sql) { database.execDirect(sql); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        EXPECT_EQ(beyond({"TPayFlag", "Twp"}), std::nullopt);
        EXPECT_EQ(beyond({"TPayFlag", "Twp"}), std::nullopt);
        way.write("Update LKMaster set TPayFlag = 'Q' where BillNo = '   10'");
        EXPECT_EQ(beyond({"TPayFlag", "Twp"}), words);
        EXPECT_EQ(beyond({"TPayFlag", "Twp"}), words);
        way.write("Update LKMaster set TPayFlag = 'P' where BillNo = '   10'");
    }
    // Inside the program's own transaction, before it commits.
    EXPECT_EQ(beyond({"TPayFlag"}), std::nullopt);
    database.db().beginTransaction();
    database.exec("Update LKMaster set TPayFlag = 'Q' where BillNo = '   10'");
    EXPECT_EQ(beyond({"TPayFlag"}), words);
    database.db().rollbackTransaction();
    EXPECT_EQ(beyond({"TPayFlag"}), std::nullopt);
    // A connection opened anew on a file changed meanwhile.
    const QString dsn = database.db().dataSourceName();
    database.db().close();
    database.execDirect("Update LKMaster set TPayFlag = 'Q' where BillNo = '   10'");
    ASSERT_TRUE(database.db().open(dsn, nullptr));
    EXPECT_EQ(beyond({"TPayFlag"}), words);
}

TEST_F(ColumnCheckTest, OneBlankAndExactCodesInSqlAndCpp)
{
    EXPECT_TRUE(ColumnCheck::isBlankCode(""));
    EXPECT_TRUE(ColumnCheck::isBlankCode(" "));
    EXPECT_FALSE(ColumnCheck::isBlankCode("P"));
    EXPECT_FALSE(ColumnCheck::isBlankCode("  "));
    const auto count = [&](const QString& where) {
        return database.scalar("Select count(*) from LKMaster where " + where).toInt();
    };
    // Bill 9 holds both blanks; the columns compare without regard to case, the form does not.
    EXPECT_EQ(count(ColumnCheck::blankSql("TPayFlag")), 1);
    EXPECT_EQ(count(ColumnCheck::blankSql("CPayFlag")), 1);
    database.execDirect("Update LKMaster set TPayFlag = 'p' where BillNo = '   10'");
    EXPECT_EQ(count("TPayFlag = 'P'"), 1);
    EXPECT_EQ(count(ColumnCheck::codeSql("TPayFlag", "P")), 0);
    EXPECT_EQ(count(ColumnCheck::codeSql("TPayFlag", "p")), 1);
}
