/*
 * Fills the test database with the rows that the query and payment windows read. SetUp resets the
 * program state and stores one municipality; the tests then add bills, address changes and
 * receipts, whose defaults can be replaced column by column through the extra map. The amounts are
 * round so that expected totals can be worked out by hand. District 12 and ward 1 link the
 * municipality, the bills and the local rate row, so they have to be changed together.
 */
#include "QueryFixture.h"

#include "platform/ProgramState.h"

namespace {

// Unset texts go in as empty texts: the text columns take no null.
QVariantMap noNulls(QVariantMap v)
{
    for (auto it = v.begin(); it != v.end(); ++it) {
        // A default argument such as map3 = {} is a null QString and becomes an empty text here.
        // Numbers fail the type check and pass through unchanged.
        if (it.value().typeId() == QMetaType::QString && it.value().toString().isNull())
            it.value() = QStringLiteral("");
    }
    return v;
}

} // namespace

void QueryTest::SetUp()
{
    ResetProgramState();
    database.insert(QStringLiteral("tbl_District"), {{"District", "12"}, {"Ward", "1"}});
    database.insert(QStringLiteral("tbl_TwpBoro"),
                    {{"District", "12"}, {"Ward", "1"}, {"TwpBoro", "NORTH TOWNSHIP"}, {"BTFlag", "T"}});
}

void QueryTest::TearDown()
{
    // Reset again, so that open flags or a tax year set by one test do not reach the next.
    ResetProgramState();
}

void QueryTest::reBill(const QString& billNo, const QString& control, const QString& name, const QString& map3,
                       const QString& map4, const QString& map5, const QVariantMap& extra)
{
    // Face adds up to 100 + 50 + 200 = 350, the D columns to 98 + 49 + 196 = 343 and the P columns
    // to 110 + 55 + 220 = 385. Tests compare grid cells with these sums, so a changed default
    // changes their expected texts.
    QVariantMap v{{"District", "12"}, {"Ward", "1"}, {"BillNo", billNo}, {"Control", control}, {"Name", name},
                  {"Map3", map3}, {"Map4", map4}, {"Map5", map5}, {"County", 100.0}, {"DCounty", 98.0},
                  {"PCounty", 110.0}, {"Twp", 50.0}, {"DTwp", 49.0}, {"PTwp", 55.0}, {"School", 200.0},
                  {"DSchool", 196.0}, {"PSchool", 220.0}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    // Nulls are replaced after the merge, so that those coming in through extra are covered too.
    database.insert(QStringLiteral("LKMaster"), noNulls(v));
}

void QueryTest::reAddress(const QString& billNo, const QString& control, const QString& name, const QString& map3,
                          const QString& map4, const QString& map5, int addrId)
{
    database.insert(QStringLiteral("LKAddress"),
                    noNulls({{"BillNo", billNo}, {"Control", control}, {"Name", name}, {"Map3", map3}, {"Map4", map4},
                     {"Map5", map5}, {"AddrID", addrId}, {"ADate", "2014-05-01"}}));
}

void QueryTest::pcBill(const QString& billNo, const QString& control, const QString& name, const QVariantMap& extra)
{
    QVariantMap v{{"District", "12"}, {"Ward", "1"}, {"BillNo", billNo}, {"Control", control}, {"Name", name},
                  {"CPerCapita", 5.0}, {"DCPerCapita", 4.9}, {"PCPerCapita", 5.5}, {"TPerCapita", 5.0},
                  {"DTPerCapita", 4.9}, {"PTPerCapita", 5.5}, {"SPerCapita", 5.0}, {"DSPerCapita", 4.9},
                  {"PSPerCapita", 5.5}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    // Texts go in as given here, without noNulls, so callers pass real texts for control and name.
    database.insert(QStringLiteral("PCMaster"), v);
}

void QueryTest::pcAddress(const QString& billNo, const QString& control, const QString& name, int addrId)
{
    database.insert(QStringLiteral("PCAddress"), {{"BillNo", billNo}, {"Control", control}, {"Name", name},
                                                  {"AddrID", addrId}, {"ADate", "2014-05-01"}});
}

void QueryTest::reReceipt(const QString& recnum, const QString& billNo, const QString& name, const QString& rdate,
                          const QVariantMap& extra)
{
    QVariantMap v{{"Recnum", recnum}, {"BillNo", billNo}, {"Name", name}, {"RDate", rdate}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    database.insert(QStringLiteral("LKReceipt"), v);
}

void QueryTest::pcReceipt(const QString& recnum, const QString& billNo, const QString& name, const QString& rdate,
                          const QVariantMap& extra)
{
    QVariantMap v{{"Recnum", recnum}, {"BillNo", billNo}, {"Name", name}, {"RDate", rdate}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    database.insert(QStringLiteral("PCReceipt"), v);
}

void QueryTest::manyReBills(int count)
{
    // The last five characters of the padded number give the stored form: 42 becomes three blanks
    // and 42, with control B00042, name OWNER 00042 and map parts 0000, 042 and 00000. QString
    // also reads %03, %04 and %05 as place markers, but a single arg replaces only the lowest, %1;
    // a second arg would damage the printf formats. The first row does not depend on count, so
    // count must be at least 1.
    database.execDirect(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO LKMaster (District, Ward, BillNo, Control, Name, Map3, Map4, Map5) "
        "SELECT '12', '1', substr('     ' || i, -5), printf('B%05d', i), printf('OWNER %05d', i), "
        "printf('%04d', i / 100), printf('%03d', i % 100), '00000' FROM n").arg(count));
}

void QueryTest::seedRates()
{
    // Has to equal the TaxYear of both Millfile rows below.
    CurrentTaxYear = "2014";
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 5.0}, {"LMR", 0.25},
                                 {"SPC", 5.0}, {"SMO", 10.0}});
    // The fixture's clock stands at 1 July 2014, which is the PenDate here and the day after
    // FaceDate2.
    database.insert("Millfile", {{"District", "12"}, {"Ward", "1"}, {"TaxYear", "2014"}, {"SMR", 20.0}, {"TMR", 3.0},
                                 {"TPC", 10.0}, {"TMO", 20.0}, {"SPC", 5.0}, {"SMO", 15.0},
                                 {"BillCounty", "E"}, {"BillTwp", "E"}, {"BillSchool", "L"},
                                 {"DiscDate", "2014-04-30"}, {"PenDate", "2014-07-01"}, {"FaceDate2", "2014-06-30"},
                                 {"LateDiscDate", "2014-09-30"}, {"LatePenDate", "2014-12-01"}, {"Tolerance", 1.0},
                                 {"Line1", "JANE COLLECTOR"}, {"Line2", "1 MAIN ST"}, {"Line3", "ANYTOWN PA 12345"}});
    database.insert("tbl_States", {{"State", "PA"}});
}
