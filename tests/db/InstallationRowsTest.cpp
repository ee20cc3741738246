#include "TestDatabase.h"

#include "db/InstallationRows.h"
#include "db/ReadJudgement.h"
#include "db/Recordset.h"

using InstallationRowsTest = DatabaseTest;

namespace {

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}

} // namespace

// Bound values find the rows their quoted literals found: texts compared as the column compares
// them (without regard to case), an empty text as '' and never as a null, an apostrophe as itself.
TEST_F(InstallationRowsTest, BoundValuesFindWhatTheLiteralsFound)
{
    DatabaseConnection& db = database.db();
    // The keys reach past the table on purpose: what the statements find is tested, not the judgement.
    const ReadsUnjudged keysBeyond(db);
    database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "3"}, {"TwpBoro", "MAPLE"}});
    database.insert("tbl_TwpBoro", {{"District", ""}, {"Ward", ""}, {"TwpBoro", "BLANK"}});
    database.insert("tbl_TwpBoro", {{"District", "O'K"}, {"Ward", "a"}, {"TwpBoro", "QUOTED"}});
    const struct { const char* name; QString district, ward; QStringList found; } cases[] = {
        {"plain", "12", "3", {"MAPLE"}},
        {"null text", QString(), QString(), {"BLANK"}},
        {"empty text", QStringLiteral(""), QStringLiteral(""), {"BLANK"}},
        {"apostrophe, other case", "o'k", "A", {"QUOTED"}},
        {"none", "12", "4", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textsOf(openMunicipalityRow(db, c.district, c.ward), "TwpBoro"), c.found);
        const QString literal = QStringLiteral("Select * from tbl_TwpBoro where District = '%1' and Ward = '%2'")
                                    .arg(QString(c.district).replace("'", "''"), QString(c.ward).replace("'", "''"));
        EXPECT_EQ(textsOf(db.open(literal), "TwpBoro"), c.found);
        EXPECT_EQ(db.scalar("Select count(*) from tbl_TwpBoro where District = ? and Ward = ?", {c.district, c.ward})
                      .toInt(),
                  c.found.size());
    }

    // A requery binds the values again.
    Recordset maple = openMunicipalityRow(db, "12", "3");
    database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "3"}, {"TwpBoro", "SECOND"}});
    maple.requery();
    EXPECT_EQ(textsOf(maple, "TwpBoro"), (QStringList{"MAPLE", "SECOND"}));
}

// District and ward joined, as the rate readers compare them: "12"+"3" and "1"+"23" alike, the
// joined text case for case.
TEST_F(InstallationRowsTest, RateRowsByJoinedDistrictAndWard)
{
    DatabaseConnection& db = database.db();
    // The keys reach past the table on purpose: what the statements find is tested, not the judgement.
    const ReadsUnjudged keysBeyond(db);
    database.insert("Millfile", {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2014"}, {"SMR", 1.0}});
    database.insert("Millfile", {{"District", "1"}, {"Ward", "23"}, {"TaxYear", "2015"}, {"SMR", 2.0}});
    database.insert("Millfile", {{"District", "AB"}, {"Ward", "C"}, {"TaxYear", "2014"}, {"SMR", 3.0}});
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 4.0}});
    EXPECT_EQ(textsOf(openRateRows(db, "123"), "SMR"), (QStringList{"1", "2"}));
    EXPECT_EQ(textsOf(openRateRows(db, "123", "2015"), "SMR"), QStringList{"2"});
    EXPECT_EQ(textsOf(openRateRows(db, "abc"), "SMR"), QStringList{});
    EXPECT_EQ(textsOf(countyRateRow(db), "SMR"), QStringList{"4"});

    EXPECT_TRUE(openDistrictRow(db).eof());
    EXPECT_THROW(districtRow(db), MissingRowError);
    database.insert("tbl_District", {{"District", "12"}, {"Ward", "3"}});
    EXPECT_EQ(districtRow(db).text("District"), "12");
}

// District and ward compared each, as the returns, the summaries and the notices read the rate rows:
// "1"+"23" is not "12"+"3", each text without regard to case; and the readers that require their
// row name it when it is missing.
TEST_F(InstallationRowsTest, RateRowsByDistrictAndWardEachAndMissingRowsNamed)
{
    DatabaseConnection& db = database.db();
    // The keys reach past the table on purpose: what the statements find is tested, not the judgement.
    const ReadsUnjudged keysBeyond(db);
    database.insert("Millfile", {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2014"}, {"SMR", 1.0}});
    database.insert("Millfile", {{"District", "1"}, {"Ward", "23"}, {"TaxYear", "2015"}, {"SMR", 2.0}});
    database.insert("Millfile", {{"District", "AB"}, {"Ward", "C"}, {"TaxYear", "2014"}, {"SMR", 3.0}});
    database.insert("Millfile", {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2015"}, {"SMR", 5.0}});
    EXPECT_EQ(textsOf(openRateRowsOf(db, "12", "3"), "SMR"), (QStringList{"1", "5"}));
    EXPECT_EQ(textsOf(openRateRowsOf(db, "ab", "c"), "SMR"), QStringList{"3"});
    EXPECT_EQ(textsOf(openRateRowsOf(db, "12", "3", "2015"), "SMR"), QStringList{"5"});
    EXPECT_EQ(textsOf(openRateRowsOf(db, "1", "23", "2014"), "SMR"), QStringList{});
    EXPECT_EQ(textsOf(rateRows(db, "1", "23"), "SMR"), (QStringList{"1", "2", "5"}));

    const auto missing = [](const auto& read) {
        try {
            read();
        } catch (const MissingRowError& e) {
            return e.text();
        }
        return QStringLiteral("(found)");
    };
    EXPECT_EQ(missing([&] { rateRows(db, "44", "1"); }),
              "The rate row of district 44, ward 1 is missing from Millfile.");
    EXPECT_EQ(missing([&] { municipalityRow(db, "12", "3"); }),
              "The municipality row of district 12, ward 3 is missing from tbl_TwpBoro.");
    EXPECT_EQ(missing([&] { districtRow(db); }), "The installation's district row is missing from tbl_District.");
    database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "3"}, {"TwpBoro", "MAPLE"}});
    EXPECT_EQ(municipalityRow(db, "12", "3").text("TwpBoro"), "MAPLE");
}
