#include "TestDatabase.h"

#include "queries/ListRows.h"
#include "db/ReadJudgement.h"

namespace {

using ListRowsTest = DatabaseTest;

QStringList keysOf(ListRows& rows)
{
    QStringList keys;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        keys << rows.text("TaxKey");
    return keys;
}

} // namespace

// A list's bound values are kept: every read (a requery, a requery of one key's rows) binds them
// again; an empty text binds as '' and an apostrophe as itself, as their quoted literals did.
TEST_F(ListRowsTest, BoundValuesBoundAgainOnEveryRead)
{
    // The districts reach past the table on purpose: the binding is tested, not the judgement.
    const ReadsUnjudged keysBeyond(database.db());
    const auto tax = [&](const QString& district, const QString& key, const QString& desc) {
        database.insert("Spectax", {{"District", district}, {"Ward", "3"}, {"TaxYear", "2014"}, {"TaxKey", key},
                                    {"Desc1", desc}});
    };
    tax("O'K", "B", "FIRST");
    tax("", "E", "EMPTY");
    tax("12", "Z", "OTHER");
    const QString sql = QStringLiteral("Select TaxKey, Desc1 from Spectax where District = ? and Ward = ?");
    ListRows quoted(ListStatement{sql, {QStringLiteral("o'k"), QStringLiteral("3")}}, {"TaxKey", "Desc1"}, {"TaxKey"});
    ListRows empty(ListStatement{sql, {QString(), QStringLiteral("3")}}, {"TaxKey", "Desc1"}, {"TaxKey"});
    EXPECT_EQ(keysOf(quoted), QStringList{"B"});
    EXPECT_EQ(keysOf(empty), QStringList{"E"});

    tax("O'K", "A", "ADDED");
    tax("O'K", "C", "ADDED");
    quoted.requery();
    EXPECT_EQ(keysOf(quoted), (QStringList{"A", "B", "C"}));

    database.db().execute("Update Spectax set Desc1 = 'CHANGED' where TaxKey = 'B'");
    EXPECT_EQ(quoted.requeryWhere("TaxKey", "B"), 1);
    EXPECT_EQ(keysOf(quoted), (QStringList{"A", "B", "C"}));
    quoted.setAbsolutePosition(1);
    EXPECT_EQ(quoted.text("Desc1"), "CHANGED");
}
