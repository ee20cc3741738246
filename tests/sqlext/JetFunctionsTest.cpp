#include "MachineLocale.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

namespace {

// An in-memory database with the extension loaded from the build, as the data source loads it.
class JetFunctions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        sqlite3_enable_load_extension(m_db, 1);
        char* error = nullptr;
        ASSERT_EQ(sqlite3_load_extension(m_db, LK_SQLEXT_PATH, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        exec("create table LKAdjust (BillNo TEXT NOT NULL DEFAULT '' COLLATE NOCASE, AdjNo INTEGER,"
             " Name TEXT COLLATE NOCASE, AdjDate DATE)");
    }
    void TearDown() override { sqlite3_close(m_db); }

    void exec(const std::string& sql)
    {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    // The first column of the first row as text; nullopt for null. An SQL error fails the test.
    std::optional<std::string> value(const std::string& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
        if (!stmt)
            return "<prepare failed>";
        std::optional<std::string> result;
        const int rc = sqlite3_step(stmt);
        EXPECT_EQ(rc, SQLITE_ROW) << sql << ": " << sqlite3_errmsg(m_db);
        if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return result;
    }

    // True when the statement fails with an error (not a crash, not a silent value).
    bool fails(const std::string& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return true;
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        return rc == SQLITE_ERROR;
    }

    struct Case { const char* expr; std::optional<std::string> expected; };
    void check(std::initializer_list<Case> cases)
    {
        for (const auto& c : cases)
            EXPECT_EQ(value(std::string("select ") + c.expr), c.expected) << c.expr;
    }

    sqlite3* m_db = nullptr;
};

const std::nullopt_t null = std::nullopt;

} // namespace

TEST_F(JetFunctions, CDateGivesStoredForm)
{
    check({
        {"cdate('06/30/2014')", "2014-06-30"},
        {"cdate('6/3/2014')", "2014-06-03"},
        {"cdate('02/29/2016')", "2016-02-29"},
        {"cdate('2014-06-30')", "2014-06-30"},
        {"cdate('2014-06-30 00:00:00')", "2014-06-30"},
        {"cdate(' 06/30/2014 ')", "2014-06-30"},
        {"cdate('02/29/2015')", null},
        {"cdate('13/01/2014')", null},
        {"cdate('06/30/14')", null},
        {"cdate('')", null},
        {"cdate('garbage')", null},
        {"cdate(null)", null},
    });
}

TEST_F(JetFunctions, CDateComparesWithStoredDates)
{
    exec("insert into LKAdjust (BillNo, AdjNo, AdjDate) values ('  123', 1, '2014-05-31'), ('  124', 1, '2014-06-01'),"
         " ('  125', 1, '2014-06-30'), ('  126', 1, '2014-07-01')");
    EXPECT_EQ(value("select group_concat(trim(BillNo)) from (select BillNo from LKAdjust where AdjDate >= "
                    "cdate('06/01/2014') and AdjDate <= cdate('06/30/2014') order by BillNo)"),
              "124,125");
}

TEST_F(JetFunctions, CaseFunctions)
{
    check({
        {"UCase('o''Brien-smith')", "O'BRIEN-SMITH"},
        {"ucase('Müller é')", "MÜLLER É"},
        {"LCase('OAK Lane')", "oak lane"},
        {"lcase('ÀÉ÷×')", "àé÷×"},
        {"UCase(null)", null},
        {"UCase(12)", "12"},
    });
}

// The process that loaded the extension may run in any locale: case, numbers and dates stay the
// program's. Under Turkish the C library upper-cases 'i' to no 'I' and lower-cases 'I' to no 'i';
// under German and French it writes a decimal comma.
TEST_F(JetFunctions, CaseNumbersAndDatesAreTheSameInEveryLocale)
{
    for (const char* locale : {"tr_TR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(locale);
        const MachineLocale machine(locale);
        check({
            {"UCase('inez ibis')", "INEZ IBIS"},
            {"LCase('IZMIR Öz')", "izmir öz"},
            {"UCase('çiğdem')", "ÇIğDEM"},
            {"str(1.5)", " 1.5"},
            {"str(-0.25)", "-.25"},
            {"str('12.75')", " 12.75"},
            {"val('1.5x')", "1.5"},
            {"cdate('07/04/2014')", "2014-07-04"},
        });
        EXPECT_EQ(value("select 1 where UCase('inez') >= 'INEZ' and UCase('inez') < 'J'"), "1");
    }
}

TEST_F(JetFunctions, LeftRightMid)
{
    check({
        {"\"left\"('A0007', 1)", "A"},
        {"\"left\"('  123', 1)", " "},
        {"\"left\"('abc', 0)", ""},
        {"\"left\"('abc', 10)", "abc"},
        {"\"left\"('Müller', 2)", "Mü"},
        {"\"left\"(null, 1)", null},
        {"\"left\"('abc', null)", null},
        {"\"right\"('201406030042', 4)", "0042"},
        {"\"right\"('abc', 10)", "abc"},
        {"\"right\"('Müller', 5)", "üller"},
        {"mid('201406030042', 5, 2)", "06"},
        {"mid('abc', 2)", "bc"},
        {"mid('abc', 5, 2)", ""},
        {"mid('abc', 2, 10)", "bc"},
    });
    EXPECT_TRUE(fails("select \"left\"('abc', -1)"));
    EXPECT_TRUE(fails("select mid('abc', 0, 1)"));
}

// Access's Str() keeps a leading blank for numbers not below zero: "  123" + str(1) is "  123 1".
TEST_F(JetFunctions, StrKeepsLeadingBlank)
{
    check({
        {"str(1)", " 1"},
        {"str(0)", " 0"},
        {"str(-5)", "-5"},
        {"str(1.5)", " 1.5"},
        {"str(0.5)", " .5"},
        {"str(-0.25)", "-.25"},
        {"str(5.0)", " 5"},
        {"str('12')", " 12"},
        {"str(null)", null},
    });
    exec("insert into LKAdjust (BillNo, AdjNo) values ('  123', 2)");
    EXPECT_EQ(value("select BillNo || str(AdjNo) as BillNo2 from LKAdjust"), "  123 2");
    EXPECT_TRUE(fails("select str('abc')"));
}

TEST_F(JetFunctions, IsNullWithIIf)
{
    check({
        {"\"isnull\"(null)", "1"},
        {"\"isnull\"('')", "0"},
        {"\"isnull\"(0)", "0"},
        {"IIf(\"isnull\"(null), 'a', 'b')", "a"},
    });
    exec("insert into LKAdjust (BillNo, AdjNo, Name) values ('  123', 1, 'SMITH JOHN')");
    exec("create table LKAddress (BillNo TEXT COLLATE NOCASE, AddrID INTEGER, Name TEXT)");
    EXPECT_EQ(value("select IIf(\"isnull\"(LKAddress.Name),LKAdjust.Name, LKAddress.Name) as Name2 from LKAdjust"
                    " left outer join LKAddress on LKAdjust.BillNo=LKAddress.BillNo"),
              "SMITH JOHN");
}

// SQLite reads bare left(, right( and isnull( as keywords, so statements must quote these names;
// the bill-kind condition of the summaries shows the quoted form at work.
TEST_F(JetFunctions, KeywordNamedFunctionsAreCalledQuoted)
{
    EXPECT_TRUE(fails("select left('abc', 1)"));
    EXPECT_TRUE(fails("select isnull(null)"));
    exec("insert into LKAdjust (BillNo) values ('  123'), ('A0001'), ('X0002')");
    EXPECT_EQ(value("select count(*) from LKAdjust where \"left\"(Billno,1) <> 'A' and \"left\"(Billno,1) <> 'X'"), "1");
    EXPECT_EQ(value("select count(*) from LKAdjust where [left](Billno,1) = 'A'"), "1");
}

TEST_F(JetFunctions, Val)
{
    check({
        {"val('123')", "123"},
        {"val(' 12 34 abc')", "1234"},
        {"val('1.5x')", "1.5"},
        {"val('-7')", "-7"},
        {"val('abc')", "0"},
        {"val('')", "0"},
        {"val(null)", null},
        {"val(42)", "42"},
    });
}

// The functions are deterministic, so they may stand in indexes and generated columns.
TEST_F(JetFunctions, DeterministicInIndex)
{
    exec("create index ixUName on LKAdjust (UCase(Name))");
    exec("insert into LKAdjust (BillNo, Name) values ('1', 'smith'), ('2', 'Adams')");
    EXPECT_EQ(value("select group_concat(Name) from (select Name from LKAdjust where UCase(Name) >= 'B'"
                    " order by UCase(Name), BillNo)"),
              "smith");
}

// What the program asks after a failure: whether SQLite still holds a transaction open.
TEST_F(JetFunctions, InTransactionFollowsTheConnection)
{
    EXPECT_EQ(value("select lk_in_transaction()"), "0");
    exec("begin");
    EXPECT_EQ(value("select lk_in_transaction()"), "1");
    exec("insert into LKAdjust (BillNo) values ('1')");
    exec("rollback");
    EXPECT_EQ(value("select lk_in_transaction()"), "0");
    // It is the state of the moment, never taken for a constant.
    EXPECT_TRUE(fails("create index ixState on LKAdjust (lk_in_transaction())"));
}
