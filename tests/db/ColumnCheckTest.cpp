// The check a run over the whole file asks first, the one blank and the exact codes.
#include "TestDatabase.h"

#include "common/Text.h"
#include "db/ColumnCheck.h"
#include "db/ColumnLimits.h"
#include "db/ProgramSchema.h"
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
    std::optional<QString> beyond(const QString& table = QStringLiteral("LKMaster"))
    {
        return ColumnCheck::firstBeyondTheTable(database.db(), {ColumnCheck::ColumnsRead(table)});
    }

    TestDatabase database;
};

TEST_F(ColumnCheckTest, FindsTheFirstValueBeyondTheTableInEveryColumnNotWrittenOutAsDescribing)
{
    EXPECT_EQ(beyond(), std::nullopt);
    database.execDirect("Update LKMaster set City = '" + QString(60, QLatin1Char('X')) + "', AAFlag = 'Y'");
    // A describing text past its width, and a code every reader takes outside its list as a blank,
    // are mended, not refused.
    EXPECT_EQ(beyond(), std::nullopt);

    const struct
    {
        const char* set;
        const char* words;
    } cases[] = {
        {"TPayFlag = 'Q'", "The table LKMaster holds a TPayFlag of 'Q' in bill 10; the program's TPayFlag holds D, F, P, X or a blank."},
        {"TPayFlag = 'p'", "The table LKMaster holds a TPayFlag of 'p' in bill 10; the program's TPayFlag holds D, F, P, X or a blank."},
        // On no hand-written list of deciders: the address change in force is read from it.
        {"CAddrFlag = 'a'", "The table LKMaster holds a CAddrFlag of 'a' in bill 10; the program's CAddrFlag holds A or a blank."},
        {"CAddrFlag = 'A '", "The table LKMaster holds a CAddrFlag of 'A ' in bill 10; the program's CAddrFlag holds A or a blank."},
        {"CAddrFlag = ' A'", "The table LKMaster holds a CAddrFlag of ' A' in bill 10; the program's CAddrFlag holds A or a blank."},
        {"TaxClaimFlag = 'y'", "The table LKMaster holds a TaxClaimFlag of 'y' in bill 10; the program's TaxClaimFlag holds Y or a blank."},
        {"Twp = 'abc'", "The table LKMaster holds a Twp of 'abc' in bill 10; the program's Twp holds a number."},
        {"Twp = '12.5'", nullptr},  // a text that reads whole as a number is that number
        {"Twp = 1e300", "The table LKMaster holds a Twp of 1.0e+300 in bill 10; the program's Twp runs from "
                        "-922,337,203,685,477.50 to 922,337,203,685,477.50."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        database.execDirect(QStringLiteral("Update LKMaster set %1 where BillNo = '   10'").arg(QLatin1String(c.set)));
        const std::optional<QString> found = beyond();
        const auto check = [&] { ColumnCheck::checkBeforeRun(database.db(), {ColumnCheck::ColumnsRead("LKMaster")}); };
        if (c.words) {
            EXPECT_EQ(found, QString::fromLatin1(c.words));
            EXPECT_THROW(check(), ColumnCheck::BeyondTheTable);
        } else {
            EXPECT_EQ(found, std::nullopt);
            EXPECT_NO_THROW(check());
        }
        database.execDirect("Update LKMaster set TPayFlag = 'P', CAddrFlag = '', TaxClaimFlag = '', Twp = 0 "
                            "where BillNo = '   10'");
    }
}

// A value beyond the table of each kind, for a column: a code in lower case, with a blank beside it
// and outside its list; a text past its width; text in a number; a day that is none. (A NULL in a
// column the file declares NOT NULL cannot be written.)
QStringList valuesBeyond(const QString& table, const ProgramSchema::Column& c)
{
    QStringList values;
    switch (c.kind) {
    case ProgramSchema::Kind::Text:
        if (const QStringList codes = ColumnLimits::codes(table, c.name); !codes.isEmpty())
            values << SqlLiteral(codes.first().toLower() == codes.first() ? QStringLiteral("~") : codes.first().toLower())
                   << SqlLiteral(codes.first() + QLatin1Char(' ')) << SqlLiteral(QStringLiteral("~"));
        else
            values << SqlLiteral(QString(ColumnLimits::textWidth(table, c.name) + 1, QLatin1Char('9')));
        break;
    case ProgramSchema::Kind::Long:
    case ProgramSchema::Kind::Double:
        values << QStringLiteral("'abc'");
        break;
    case ProgramSchema::Kind::Date:
        values << QStringLiteral("'2014-02-30'");
        break;
    }
    return values;
}

// A row of the table with every value within it, as SQL values by column.
QString rowWithin(const QString& table)
{
    QStringList names, values;
    for (const ProgramSchema::Column& c : ProgramSchema::programSchema().columnKinds.value(table)) {
        names << c.name;
        switch (c.kind) {
        case ProgramSchema::Kind::Text: {
            const QStringList codes = ColumnLimits::codes(table, c.name);
            values << SqlLiteral(codes.isEmpty() ? QStringLiteral("1") : codes.first());
            break;
        }
        case ProgramSchema::Kind::Long: {
            const QList<qint64> codes = ColumnLimits::numberCodes(table, c.name);
            values << QString::number(codes.isEmpty() ? std::max<qint64>(ColumnLimits::numberRange(table, c.name).least, 0)
                                                      : codes.first());
            break;
        }
        case ProgramSchema::Kind::Double: values << QStringLiteral("0"); break;
        case ProgramSchema::Kind::Date: values << QStringLiteral("'2014-01-01'"); break;
        }
    }
    return QStringLiteral("Insert into %1 (%2) values (%3)").arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

// Every column of every table that is not written out as describing is judged: a column added to
// the schema is refused beyond the table with no list to add it to. A describing one is left to
// the mends.
TEST_F(ColumnCheckTest, EveryColumnOfEveryTableButTheDescribingOnesIsJudged)
{
    const ProgramSchema::Schema& schema = ProgramSchema::programSchema();
    for (const QString& table : schema.tables) {
        SCOPED_TRACE(table.toStdString());
        database.execDirect("Delete from " + table);
        database.execDirect(rowWithin(table));
        ASSERT_EQ(beyond(table), std::nullopt);
        const QStringList deciding = ColumnCheck::decidingColumnsOf(table);
        for (const ProgramSchema::Column& c : schema.columnKinds.value(table)) {
            SCOPED_TRACE(c.name.toStdString());
            EXPECT_EQ(deciding.contains(c.name), !ColumnLimits::mendable(table, c.name));
            if (!deciding.contains(c.name))
                continue;
            for (const QString& value : valuesBeyond(table, c)) {
                SCOPED_TRACE(value.toStdString());
                database.execDirect(QStringLiteral("Update %1 set %2 = %3").arg(table, c.name, value));
                const std::optional<QString> found = beyond(table);
                EXPECT_TRUE(found && found->startsWith("The table " + table + " holds " + ColumnLimits::withArticle(c.name) + " of "))
                    << found.value_or("nothing").toStdString();
                database.execDirect("Delete from " + table);
                database.execDirect(rowWithin(table));
            }
        }
        database.execDirect("Delete from " + table);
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
        EXPECT_EQ(beyond(), std::nullopt);
        EXPECT_EQ(beyond(), std::nullopt);
        way.write("Update LKMaster set TPayFlag = 'Q' where BillNo = '   10'");
        EXPECT_EQ(beyond(), words);
        EXPECT_EQ(beyond(), words);
        way.write("Update LKMaster set TPayFlag = 'P' where BillNo = '   10'");
    }
    // Inside the program's own transaction, before it commits.
    EXPECT_EQ(beyond(), std::nullopt);
    database.db().beginTransaction();
    database.exec("Update LKMaster set TPayFlag = 'Q' where BillNo = '   10'");
    EXPECT_EQ(beyond(), words);
    database.db().rollbackTransaction();
    EXPECT_EQ(beyond(), std::nullopt);
    // A clean answer found inside a transaction is gone with it: rolled back, the value beyond the
    // table it covered over is there again, and the file's counts do not move back.
    database.execDirect("Update LKMaster set TPayFlag = 'Q' where BillNo = '   10'");
    EXPECT_EQ(beyond(), words);
    database.db().beginTransaction();
    database.exec("Update LKMaster set TPayFlag = 'P' where BillNo = '   10'");
    EXPECT_EQ(beyond(), std::nullopt);
    database.db().rollbackTransaction();
    EXPECT_EQ(beyond(), words);
    database.execDirect("Update LKMaster set TPayFlag = 'P' where BillNo = '   10'");
    // A connection opened anew on a file changed meanwhile.
    const QString dsn = database.db().dataSourceName();
    database.db().close();
    database.execDirect("Update LKMaster set TPayFlag = 'Q' where BillNo = '   10'");
    ASSERT_TRUE(database.db().open(dsn, nullptr));
    EXPECT_EQ(beyond(), words);
}

TEST_F(ColumnCheckTest, OneBlankAndExactCodesInSqlAndCpp)
{
    EXPECT_TRUE(ColumnCheck::isBlankCode(QString()));
    EXPECT_TRUE(ColumnCheck::isBlankCode(QStringLiteral(" ")));
    EXPECT_FALSE(ColumnCheck::isBlankCode(QStringLiteral("P")));
    EXPECT_FALSE(ColumnCheck::isBlankCode(QStringLiteral("  ")));
    EXPECT_TRUE(ColumnCheck::isCode(QStringLiteral("A"), QLatin1StringView("A")));
    for (const char* other : {"a", "A ", " A", ""})
        EXPECT_FALSE(ColumnCheck::isCode(QString::fromLatin1(other), QLatin1StringView("A"))) << other;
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
    // Nothing is trimmed: a 'P ' is not 'P', two spaces are not the blank.
    database.insert("LKMaster", {{"Control", "C11"}, {"BillNo", "   11"}, {"TPayFlag", "P "}, {"CPayFlag", "  "}});
    database.insert("LKMaster", {{"Control", "C12"}, {"BillNo", "   12"}, {"TPayFlag", "P"}, {"CPayFlag", " D"}});
    const auto bills = [&](const QString& where) {
        return database.scalar("Select group_concat(trim(BillNo)) from (Select BillNo from LKMaster where " + where
                               + " order by BillNo)")
            .toString();
    };
    EXPECT_EQ(bills(ColumnCheck::codeSql("TPayFlag", "P")), "12");
    EXPECT_EQ(bills(ColumnCheck::codeSql("CPayFlag", "D")), "10");
    EXPECT_EQ(bills(ColumnCheck::blankSql("CPayFlag")), "9");
    EXPECT_EQ(bills(ColumnCheck::blankSql("TPayFlag")), "9");
}

// A read found within the table is remembered for its own rows only: another row of the unchanged
// table is still judged, and found.
TEST_F(ColumnCheckTest, AReadRememberedCleanCoversOnlyItsOwnRows)
{
    database.execDirect("Update LKMaster set TPayFlag = 'Q' where BillNo = '   10'");
    ColumnCheck::ColumnsRead nine(QStringLiteral("LKMaster"));
    nine.rows = QStringLiteral("BillNo = '    9'");
    ColumnCheck::ColumnsRead ten(QStringLiteral("LKMaster"));
    ten.rows = QStringLiteral("BillNo = '   10'");
    EXPECT_EQ(ColumnCheck::firstBeyondTheTable(database.db(), {nine}), std::nullopt);
    EXPECT_EQ(ColumnCheck::firstBeyondTheTable(database.db(), {nine}), std::nullopt);
    EXPECT_EQ(ColumnCheck::firstBeyondTheTable(database.db(), {ten}),
              QStringLiteral("The table LKMaster holds a TPayFlag of 'Q' in bill 10; the program's TPayFlag holds D, F, "
                             "P, X or a blank."));
}
