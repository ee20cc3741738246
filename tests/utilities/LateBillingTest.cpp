/*
 * Checks the late billing from its arithmetic up to the window that runs it. The LateBillingTaxes
 * cases call the calculations on states built in memory, the LateBillingData cases run single
 * steps on a test database, and the LateBillingWindow cases tick step boxes and press Run. The
 * database cases share a pattern: insert bills, copy the rows, run, then compare every column with
 * the copy plus the expected changes. Window cases change the rates before opening when the
 * window's own check is under test, and clear the recorded dialogs after opening so that only the
 * run's messages are counted.
 */
#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/DbError.h"
#include "utilities/LateBilling.h"
#include "utilities/LateBillingRun.h"
#include "utilities/frmLateBillingRoutines.h"

#include "AnsweredInsideDriver.h"
#include "BesideAnotherCopy.h"
#include "FakePrinters.h"
#include "FixedClock.h"
#include "LateBillingFixture.h"
#include "LateBillingStandIns.h"
#include "ScriptedDialogs.h"
#include "StandInWindow.h"
#include "TestDatabase.h"
#include "WriterProcess.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Builds a row without a database. A QVariantMap gives keys() and values() in the same ascending
// key order, so each column name meets its own value whatever order the caller wrote them in.
BillRecord record(const QVariantMap& values)
{
    return BillRecord::fromValues(values.keys(), values.values().toVector());
}

// The state of a municipality billing both bodies late, with a millage tax and a tax that only
// certain taxpayers pay in slots 1 and 2.
LateBillingState lateState(const QVariantMap& changes = {}, const QString& municipality = "MAPLE TOWNSHIP")
{
    QVariantMap rates{{"BillTwp", "L"}, {"BillSchool", "L"}, {"TMR", 2.0}, {"TD", 2.0}, {"TP", 10.0},
                      {"SMR", 20.0}, {"SD", 2.0}, {"SP", 10.0}, {"SchoolFormula", "N"}, {"S1MR", 0.0},
                      {"School1Formula", "N"}, {"TPC", 10.0}, {"TMO", 5.0}, {"PCTD", 2.0}, {"PCTP", 10.0},
                      {"SPC", 5.0}, {"SMO", 0.0}, {"PCSD", 2.0}, {"PCSP", 10.0}};
    // The changes go over the defaults key by key, so a case names only the rates it is about; a
    // key the defaults lack, such as SchoolStebRatio, is added.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        rates[it.key()] = it.value();
    // Only the first two special tax slots are filled. The third keeps its default, and the cases
    // expect S3Face to come out as 0 for it.
    LateBillingState s;
    s.district = "12";
    s.ward = "3";
    s.rateRow = record(rates);
    s.municipality = record({{"TwpBoro", municipality}});
    s.specialTaxSlots[0] = {"HYD", 0.5, "N"};
    s.specialTaxSlots[1] = {"LIGHT", 0.0, "Y"};
    return s;
}

// Lays the six taxes out as 18 numbers so that one comparison covers a whole result. The order,
// tax by tax and within each face, discount, penalty, has to match the expected lists in
// RealEstateRow; changing it here means reordering them all.
std::vector<double> flattened(const RELateTaxes& t)
{
    std::vector<double> v;
    for (const LateTaxAmounts* a : {&t.Twp, &t.S1Face, &t.S2Face, &t.S3Face, &t.School, &t.Sch1Face})
        for (const Currency& c : {a->face, a->discount, a->penalty})
            v.push_back(c.toDouble());
    return v;
}

// The base is not the market value merely rounded. 1500, already a multiple of 50, becomes 1400,
// while the small values move either way: 30 goes up to 50, 80 up to 100, 130 down to 100 and 5
// down to 0.
TEST(LateBillingTaxes, SplitRateBases)
{
    const struct { double market; qint64 base; } cases[] = {
        {12345, 11750}, {1500, 1400}, {80, 100}, {30, 50}, {130, 100}, {5, 0}, {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitRateBase(c.market), c.base) << c.market;
}

// Each case changes a few rates of lateState and gives the full result, so a tax that should have
// stayed at 0 shows up too. Unless the case says otherwise the base is 10,000 + 40,000 = 50,000: 2
// mills give 100.00 for the municipality, 0.5 mills 25.00 for HYD and 20 mills 1,000.00 for the
// school. The ratio cases give 50,000 / 0.5 * 0.8 = 80,000, and 20 mills of that are 1,600.00; an
// exclusion then comes off face, discount and penalty separately, leaving 1,500.00, 1,470.00 and
// 1,650.00.
TEST(LateBillingTaxes, RealEstateRow)
{
    // The market values are there for the split-rate cases alone. With any other municipality name
    // they must make no difference, which is why the case in capitals expects the plain 100.00.
    const QVariantMap plainRow{{"AssLand", 10000.0}, {"AssImpr", 40000.0}, {"MVLand", 12345.0}, {"MVImpr", 80000.0}};
    const std::vector<double> noSchool(6, 0.0);
    const struct {
        const char* name;
        QVariantMap rates;
        QString municipality;
        QVariantMap row;
        bool exempt;
        std::vector<double> expected;  // Twp, S1Face, S2Face, S3Face, School, Sch1Face: face, discount, penalty
    } cases[] = {
        {"millages; the taxpayers' tax at its amount, each per cent rounded first",
         {}, "MAPLE TOWNSHIP", plainRow, false,
         {100, 98, 110, 25, 24.5, 27.5, 10.25, 10.04, 11.28, 0, 0, 0, 1000, 980, 1100, 0, 0, 0}},
        {"split rate from the market values, whatever TMR says",
         {{"BillSchool", "E"}}, "Brenlow Borough", plainRow, false,
         {2139.13, 2096.35, 2353.04, 25, 24.5, 27.5, 10.25, 10.04, 11.28, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"split rate without market values",
         {{"BillSchool", "E"}}, "Brenlow Borough", {{"AssLand", 10000.0}, {"AssImpr", 40000.0}}, false,
         {0, 0, 0, 25, 24.5, 27.5, 10.25, 10.04, 11.28, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the split-rate name compares exactly",
         {{"BillSchool", "E"}}, "BRENLOW BOROUGH", plainRow, false,
         {100, 98, 110, 25, 24.5, 27.5, 10.25, 10.04, 11.28, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"TMR 0 still figures the special taxes",
         {{"TMR", 0.0}, {"BillSchool", "E"}}, "MAPLE TOWNSHIP", plainRow, false,
         {0, 0, 0, 25, 24.5, 27.5, 10.25, 10.04, 11.28, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"ratio formula",
         {{"BillTwp", "E"}, {"SchoolFormula", "Y"}, {"SchoolStebRatio", 0.5}, {"SchoolMarketRatio", 0.8}},
         "MAPLE TOWNSHIP", plainRow, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1600, 1568, 1760, 0, 0, 0}},
        {"ratio formula, net of the row's exclusion",
         {{"BillTwp", "E"}, {"SchoolFormula", "Y"}, {"SchoolStebRatio", 0.5}, {"SchoolMarketRatio", 0.8}},
         "MAPLE TOWNSHIP",
         {{"AssLand", 10000.0}, {"AssImpr", 40000.0}, {"ExcFace", 100.0}, {"DExcFace", 98.0}, {"PExcFace", 110.0}},
         false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1500, 1470, 1650, 0, 0, 0}},
        {"ratio formula without a Steb ratio; the school special tax by millage",
         {{"BillTwp", "E"}, {"SchoolFormula", "Y"}, {"S1MR", 1.0}}, "MAPLE TOWNSHIP", plainRow, false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 49, 55}},
        {"exempt", {}, "MAPLE TOWNSHIP", plainRow, true, std::vector<double>(18, 0.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LateBillingState s = lateState(c.rates, c.municipality);
        RELateBillFacts facts;
        facts.exempt = c.exempt;
        // Index 1 is the second slot, the tax flagged Y, so the 10.25 lands in S2Face. It shows
        // the rounding: 2 % is 0.205, rounded to 0.21 and taken off for 10.04; 10 % is 1.025,
        // rounded to 1.03 and added for 11.28. Rounding only the final discount of 10.045 half up
        // would give 10.05.
        facts.payerAmount[1] = Currency::fromCents(1025);
        EXPECT_EQ(flattened(CalcRealEstateTaxes(s, record(c.row), facts)), c.expected);
    }
}

// An empty occupation code is taxed, and so is TAX with spaces around it; lower-case tax and other
// codes owe nothing to either body. Switching off BillTwp or BillSchool clears that body's amounts
// and leaves the other's.
TEST(LateBillingTaxes, PerCapitaRow)
{
    // In the order of the loop below: municipal per capita 10.00, municipal occupation 5.00,
    // school per capita 5.00, school occupation 0, each with 2 % off and 10 % on. The occupation
    // tax equals TMO itself: 5 mills of the OccuValue 5,000 would have been 25.00.
    const std::vector<double> both{10, 9.8, 11, 5, 4.9, 5.5, 5, 4.9, 5.5, 0, 0, 0};
    const std::vector<double> none(12, 0.0);
    const struct { const char* code; QVariantMap rates; std::vector<double> expected; } cases[] = {
        {"", {}, both},
        {" TAX ", {}, both},
        {"tax", {}, none},
        {"RET", {}, none},
        {"", {{"BillTwp", "E"}}, {0, 0, 0, 0, 0, 0, 5, 4.9, 5.5, 0, 0, 0}},
        {"", {{"TMO", 0.0}, {"BillSchool", "E"}}, {10, 9.8, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.code + "' " + QStringList(c.rates.keys()).join(",").toStdString());
        const PCLateTaxes t =
            CalcPerCapitaTaxes(lateState(c.rates), record({{"OccuCode", c.code}, {"OccuValue", 5000.0}}));
        std::vector<double> v;
        for (const PCLateAmounts* a : {&t.TPerCapita, &t.TOccupation, &t.SPerCapita, &t.SOccupation})
            v.insert(v.end(), {a->face, a->discount, a->penalty});
        EXPECT_EQ(v, c.expected);
    }
}


// The fixture stores another district's municipality first and a 2013 tax whose key sorts ahead of
// the rest. Reading the first row found, or ignoring the year, would therefore fail here.
TEST_F(LateBillingData, StateTakesTheInstallationsRowsAndTheYearsTaxes)
{
    const LateBillingState s = readLateBillingState(database.db());
    EXPECT_EQ(s.municipality.text("TwpBoro"), "MAPLE TOWNSHIP");
    EXPECT_EQ(s.specialTaxSlots[0].taxKey, "HYD");
    EXPECT_EQ(s.specialTaxSlots[1].specFlag, "Y");
    // Only HYD and LIGHT belong to 2014, so the third slot stays blank with a rate of 0, and its
    // tax comes to nothing.
    EXPECT_EQ(s.specialTaxSlots[2].taxKey, "");
    EXPECT_EQ(s.specialTaxSlots[2].mill, 0.0);
    EXPECT_EQ(s.specialTaxSlots[2].specFlag, "");

    // Five taxes of the year: the first three in key order have slots, the rest none.
    for (const char* key : {"B1", "B2", "B3"})
        addTax(key, "2014", 1.0, "N");
    // The state is a copy of what was read, so the new taxes appear only on a second read. B1, B2
    // and B3 sort before HYD and LIGHT and push both out of the slots, although they were added
    // later.
    const LateBillingState five = readLateBillingState(database.db());
    EXPECT_EQ((QStringList{five.specialTaxSlots[0].taxKey, five.specialTaxSlots[1].taxKey,
                           five.specialTaxSlots[2].taxKey}),
              (QStringList{"B1", "B2", "B3"}));

    // District 44's row is still in the table. It must not be used instead: the read has to fail
    // and name the table.
    database.exec("Delete from tbl_TwpBoro where District = '12'");
    try {
        readLateBillingState(database.db());
        ADD_FAILURE() << "no error";
    } catch (const MissingRowError& e) {
        EXPECT_TRUE(e.text().contains("tbl_TwpBoro")) << e.text().toStdString();
    }
}

TEST_F(LateBillingData, AddedRealEstateBillsAreRefiguredRowByRow)
{
    addedRealEstateBills();
    const Rows masters = rows("LKMaster", "BillNo");
    // Versions of one bill share its BillNo, so the key joins on AdjNo. With BillNo alone, later
    // rows would replace earlier ones in the map and go unchecked.
    const Rows versions = rows("LKAdjust", "BillNo || '/' || AdjNo");
    QStringList titles;
    QList<int> counts;
    const int walked = UpdateRealEstateAdds(database.db(), readLateBillingState(database.db()),
                                            {[&](const QString& t) { titles << t; }, [&](int n) { counts << n; }});
    // Two of the three master rows are added bills. The bill numbered 100 is not counted, nor are
    // the two versions of A0001, and the progress count starts with a 0 before the first bill.
    EXPECT_EQ(walked, 2);
    EXPECT_EQ(titles, QStringList{"REAL ESTATE ADDS"});
    EXPECT_EQ(counts, (QList<int>{0, 1, 2}));

    expectAddedRealEstateBillsRefigured(masters, versions);
}

// With the municipality switched off, just the school columns may be written: the TPerCapita of
// 7.00 on A0001 has to survive. A version is skipped when its master was billed a county share
// that the version no longer carries, as A0001/2 shows.
TEST_F(LateBillingData, AddedPerCapitaBillsOfOnlyTheSchool)
{
    database.exec("Update Millfile set BillTwp = 'E'");
    database.insert("PCMaster", {{"Control", "A00001"}, {"BillNo", "A0001"}, {"OccuCode", "TAX"}, {"CPerCapita", 5.0},
                                 {"TPerCapita", 7.0}, {"AdjFlag", "A"}});
    database.insert("PCMaster", {{"Control", "A00002"}, {"BillNo", "A0002"}, {"OccuCode", "STU"}, {"SPerCapita", 5.0},
                                 {"AdjFlag", "A"}});
    // County-exonerated: keeps its amounts.
    database.insert("PCAdjust", {{"Control", "A00001"}, {"BillNo", "A0001"}, {"AdjNo", 2}, {"OccuCode", ""},
                                 {"SPerCapita", 5.0}, {"AdjDate", "2014-06-01"}, {"AdjFlag", "A"}});
    // No county share billed: refigured (its own code says untaxed).
    database.insert("PCAdjust", {{"Control", "A00002"}, {"BillNo", "A0002"}, {"AdjNo", 1}, {"OccuCode", "STU"},
                                 {"SPerCapita", 5.0}, {"AdjDate", "2014-06-01"}, {"AdjFlag", "A"}});
    // This version still has its county share of 5.00, so it is refigured. It is stored after
    // version 2, so the outcome does not rest on the rows being stored in AdjNo order.
    database.insert("PCAdjust", {{"Control", "A00001"}, {"BillNo", "A0001"}, {"AdjNo", 1}, {"CPerCapita", 5.0},
                                 {"OccuCode", ""}, {"AdjDate", "2014-05-01"}, {"AdjFlag", "A"}});
    const Rows masters = rows("PCMaster", "BillNo");
    const Rows versions = rows("PCAdjust", "BillNo || '/' || AdjNo");
    UpdatePerCapitaAdds(database.db(), readLateBillingState(database.db()), {[](const QString&) {}, [](int) {}});

    // SPC is 5.00, hence 4.90 at 2 % off and 5.50 at 10 % on. SMO is 0, and the occupation columns
    // must be written as 0, since expectRows tells a null from a zero.
    const QVariantMap taxed = joined({amounts("SPerCapita", 5, 4.9, 5.5), amounts("SOccupation", 0, 0, 0)});
    Rows expectedMasters = masters;
    change(expectedMasters, "A0001", taxed);
    change(expectedMasters, "A0002", joined({amounts("SPerCapita", 0, 0, 0), amounts("SOccupation", 0, 0, 0)}));
    expectRows(rows("PCMaster", "BillNo"), expectedMasters);
    Rows expectedVersions = versions;
    change(expectedVersions, "A0001/1", taxed);
    change(expectedVersions, "A0002/1", joined({amounts("SPerCapita", 0, 0, 0), amounts("SOccupation", 0, 0, 0)}));
    expectRows(rows("PCAdjust", "BillNo || '/' || AdjNo"), expectedVersions);
}

// Six bills, of which one qualifies. To be exonerated a bill needs the adjusted flag on its
// master, a county share billed there, a latest version without that share, and a late amount
// above 0 on that version. Each of the other five breaks one of these conditions.
TEST_F(LateBillingData, RealEstateExonerationCopiesTheLatestVersion)
{
    // The control is the bill number without its padding, while BillNo keeps the leading blanks
    // that the row keys below also carry. The county share goes into Library here, so a bill with
    // nothing in County still counts as billed by the county.
    auto bill = [&](const QString& billNo, const QString& adjFlag, double county = 30) {
        database.insert("LKMaster", {{"Control", billNo.trimmed()}, {"BillNo", billNo}, {"AdjFlag", adjFlag},
                                     {"Library", county}});
    };
    bill("  101", "A");
    bill("  102", "A");
    bill("  103", "A");
    bill("  104", "A");  // flagged without versions: passed over
    bill("  105", "");
    bill("  106", "A", 0);  // billed no county share: a zero share exonerates nothing
    // Version 1 still carries the county share and version 2 does not. A run that looked at the
    // first version instead of the latest would pass this bill over.
    database.insert("LKAdjust", {{"Control", "101"}, {"BillNo", "  101"}, {"AdjNo", 1}, {"County", 30.0},
                                 {"Twp", 50.0}, {"AdjDate", "2014-04-01"}, {"AdjFlag", "A"}});
    database.insert(
        "LKAdjust",
        {{"Control", "101"}, {"BillNo", "  101"}, {"AdjNo", 2}, {"Name", "O'BRIEN"}, {"Addr1", "1 MAIN ST"},
         {"Map3", "01"}, {"AssLand", 1000.0}, {"AssImpr", 4000.0}, {"Twp", 50.0}, {"DTwp", 49.0}, {"PTwp", 55.0},
         {"S1Face", 2.5}, {"DS1Face", 2.45}, {"PS1Face", 2.75}, {"School", 200.0}, {"DSchool", 196.0},
         {"PSchool", 220.0}, {"Sch1Face", 3.0}, {"Payment1", 70.0}, {"Payment2", 65.0}, {"Payment3", 65.0},
         {"PenPayment2", 71.5}, {"PenPayment3", 71.5}, {"ExcFace", 10.0}, {"DExcFace", 9.8}, {"PExcFace", 11.0},
         {"HomesteadFlag", "Y"}, {"HSExclusion", 1000.0}, {"HFFlag", "A"}, {"AAFlag", "A"}, {"MapRef", "MR"},
         {"Lot1", "L7"}, {"MVLand", 5000.0}, {"MVImpr", 9000.0}, {"AdjDate", "2014-05-01"},
         {"Reason", "COUNTY EXONERATION"}, {"AdjFlag", "A"}});
    // Nothing late left (a negative share neither), and a county share not exonerated.
    database.insert("LKAdjust", {{"Control", "102"}, {"BillNo", "  102"}, {"AdjNo", 1}, {"Twp", -5.0},
                                 {"AdjDate", "2014-05-01"}, {"AdjFlag", "A"}});
    database.insert("LKAdjust", {{"Control", "103"}, {"BillNo", "  103"}, {"AdjNo", 1}, {"County", 30.0},
                                 {"Twp", 100.0}, {"AdjDate", "2014-05-01"}, {"AdjFlag", "A"}});
    for (const char* no : {"  105", "  106"})
        database.insert("LKAdjust", {{"Control", QString(no).trimmed()}, {"BillNo", no}, {"AdjNo", 1}, {"Twp", 100.0},
                                     {"AdjDate", "2014-05-01"}, {"AdjFlag", "A"}});
    const Rows before = rows("LKAdjust", "BillNo || '/' || AdjNo");
    const LateBillingState s = readLateBillingState(database.db());
    QList<int> counts;
    const LateBillingProgress progress{[](const QString&) {}, [&](int n) { counts << n; }};
    // The date is passed in, so the new version is dated by the fixture's clock, 2015-03-10. The
    // result and the progress count cover just the bills given a new version, not those looked at
    // and passed over.
    EXPECT_EQ(ExonerateLateBilledRealEstate(database.db(), s, clock.today(), progress), 1);
    EXPECT_EQ(counts, (QList<int>{0, 1}));

    Rows expected = before;
    // Starting from a full copy of version 2 makes the comparison cover the columns that must be
    // carried over unchanged, such as the name with its apostrophe, the homestead fields and the
    // market values.
    expected["  101/3"] = before.at("  101/2");
    QVariantMap zeroed{{"AdjNo", 3}, {"AdjDate", "2015-03-10"}, {"Reason", "UPDATED FROM LATE BILLING ROUTINE"},
                       {"AdjFlag", "A"}, {"ExcFace", 0.0}, {"DExcFace", 0.0}, {"PExcFace", 0.0}};
    for (const char* c : {"Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"})
        zeroed.insert(amounts(c, 0, 0, 0));
    // The instalments split up amounts that are now 0, so they go to 0 as well. PenPayment1 was
    // not set on version 2 and is still expected as 0, not as null.
    for (const char* c : {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3"})
        zeroed.insert(c, 0.0);
    change(expected, "  101/3", zeroed);
    expectRows(rows("LKAdjust", "BillNo || '/' || AdjNo"), expected);

    // Its late share is 0 now: a second run adds nothing.
    counts.clear();
    // The latest version is now number 3, whose late amounts are all 0, so the run can be repeated
    // without piling up versions.
    EXPECT_EQ(ExonerateLateBilledRealEstate(database.db(), s, clock.today(), progress), 0);
    EXPECT_EQ(counts, QList<int>{0});
    expectRows(rows("LKAdjust", "BillNo || '/' || AdjNo"), expected);
}

// With the school switched off, the new version clears the municipal per capita and occupation
// amounts and keeps the school's 5.00, 4.90 and 5.50. Bill 201 was billed by the county through
// COccupation alone, which is enough to make it count as exonerated.
TEST_F(LateBillingData, PerCapitaExonerationOfTheMunicipalityAlone)
{
    database.exec("Update Millfile set BillSchool = 'E'");
    database.insert("PCMaster", {{"Control", "201"}, {"BillNo", "  201"}, {"AdjFlag", "A"}, {"COccupation", 5.0}});
    // The county billed it no per capita tax: nothing was exonerated.
    database.insert("PCMaster", {{"Control", "202"}, {"BillNo", "  202"}, {"AdjFlag", "A"}});
    database.insert("PCAdjust", {{"Control", "202"}, {"BillNo", "  202"}, {"AdjNo", 1}, {"TPerCapita", 10.0},
                                 {"AdjDate", "2014-05-01"}, {"AdjFlag", "A"}});
    database.insert("PCAdjust",
                    {{"Control", "201"}, {"BillNo", "  201"}, {"AdjNo", 1}, {"Name", "D'ANGELO"}, {"OccuCode", "TAX"},
                     {"OccuValue", 300.0}, {"Birthdate", "1950-02-03"}, {"TPerCapita", 10.0}, {"DTPerCapita", 9.8},
                     {"PTPerCapita", 11.0}, {"TOccupation", 5.0}, {"SPerCapita", 5.0}, {"DSPerCapita", 4.9},
                     {"PSPerCapita", 5.5}, {"AdjDate", "2014-05-01"}, {"Reason", "EXONERATED"}, {"AdjFlag", "A"}});
    const Rows before = rows("PCAdjust", "BillNo || '/' || AdjNo");
    EXPECT_EQ(ExonerateLateBilledPerCapita(database.db(), readLateBillingState(database.db()), clock.today(),
                                           {[](const QString&) {}, [](int) {}}),
              1);
    Rows expected = before;
    expected["  201/2"] = before.at("  201/1");
    change(expected, "  201/2",
           joined({{{"AdjNo", 2}, {"AdjDate", "2015-03-10"}, {"Reason", "UPDATED FROM LATE BILLING ROUTINE"}},
                   amounts("TPerCapita", 0, 0, 0), amounts("TOccupation", 0, 0, 0)}));
    expectRows(rows("PCAdjust", "BillNo || '/' || AdjNo"), expected);
}

// Opens the late billing window over a shown main window. The print steps go through w.drivers,
// which opened() points at windows that log how they were driven; a test that wants the real
// reports shows the window itself.
class LateBillingWindow : public LateBillingData
{
protected:
    void SetUp() override
    {
        // The log and the list of windows that stay open are static and outlive a test, so both
        // are emptied before each one.
        LateBillingData::SetUp();
        DriveLog::lines().clear();
        DriveLog::stayOpen().clear();
        main.resize(1200, 900);
        main.show();
    }
    void TearDown() override
    {
        // Closing a window leaves its deletion to a posted event. Sending those events here
        // destroys the windows while the main window, the dialogs and the database still exist.
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogs.verify();
    }
    frmLateBillingRoutines& opened()
    {
        // Showing the window already raises its warning, so callers clear the dialogs before they
        // run. The drivers are replaced after the showing and before any step can use them.
        auto& w = windows().show<frmLateBillingRoutines>();
        w.drivers.reAdjustmentReport = [](const QString& s, const QString& e) {
            return DriveAdjustmentReport<frmStandInREAdjustmentReport>(s, e);
        };
        w.drivers.pcAdjustmentReport = [](const QString& s, const QString& e) {
            return DriveAdjustmentReport<frmStandInPCAdjustmentReport>(s, e);
        };
        w.drivers.reTaxBills = [](bool coupons) { return DriveTaxBills<frmStandInRETaxBills>(coupons); };
        // The per capita bills have no coupon box, so no choice is passed; the real estate driver
        // passes true or false for its two passes.
        w.drivers.pcTaxBills = [] { return DriveTaxBills<frmStandInPCTaxBills>(std::nullopt); };
        return w;
    }
    void tickAll(frmLateBillingRoutines& w)
    {
        for (QCheckBox* box : w.stepBoxes())
            box->setChecked(true);
    }
    // Used in failure messages only: each dialog's title with the first 40 characters of its text.
    QStringList shownTexts()
    {
        QStringList t;
        for (const auto& b : dialogs.shown())
            t << b.title + ": " + b.text.left(40);
        return t;
    }

    frmLevykeep main;
    ScriptedDialogs dialogs;
};

TEST_F(LateBillingWindow, OnlyTheMunicipalAndSchoolSwitchesOpenIt)
{
    // BillCounty is set to L on purpose: a county billing late is not enough to open the window
    // when the municipality and the school do not.
    database.exec("Update Millfile set BillCounty = 'L', BillTwp = 'E', BillSchool = 'E'");
    windows().show<frmLateBillingRoutines>();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Install Levykeep Late Billing Data Files");
    EXPECT_EQ(dialogs.shown()[0].text, "There are no Late Billing Records for this taxing district");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    EXPECT_FALSE(windows().isLoaded<frmLateBillingRoutines>());
}

TEST_F(LateBillingWindow, WarnsOnEveryActivation)
{
    // The school still bills late, and one of the two bodies is enough for the window to open.
    database.exec("Update Millfile set BillTwp = 'E'");
    auto& w = windows().show<frmLateBillingRoutines>();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "WARNING!!!");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(
        "change.  \u201CWE RECOMMEND THAT YOU BACKUP YOUR DATABASE IMMEDIATELY PRIOR TO RUNNING THIS PROCESS!\u201D  Then"));
    for (QCheckBox* box : w.stepBoxes())
        EXPECT_FALSE(box->isChecked());
    // Showing another window takes the activation away, and showing this one again gives it back,
    // which brings up the second warning.
    windows().show<frmStandInPayment>();
    windows().show<frmLateBillingRoutines>();
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(LateBillingWindow, MissingRowIsNamed)
{
    database.exec("Delete from Millfile");
    windows().show<frmLateBillingRoutines>();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Update Late Billing Exonerations");
    EXPECT_TRUE(dialogs.shown()[0].text.contains("Millfile")) << dialogs.shown()[0].text.toStdString();
    EXPECT_FALSE(windows().isLoaded<frmLateBillingRoutines>());
}

// All the steps are ticked, so the log gives the order of the whole printing side. The year
// reports run from 1 January of the clock's year, 2015, not of the tax year 2014, and today's
// reports start and end on 03/10/2015. One box for the real estate bills makes two passes, first
// without and then with coupons.
TEST_F(LateBillingWindow, RunDrivesTheWindowsInOrderWithTheFlagHeld)
{
    addedRealEstateBills();
    auto& w = opened();
    tickAll(w);
    dialogs.clear();
    w.cmdRunRoutines_Click();
    EXPECT_EQ(DriveLog::lines(), (QStringList{
                                     "frmStandInREAdjustmentReport 01/01/2015-03/10/2015 flag=1",
                                     "frmStandInPCAdjustmentReport 01/01/2015-03/10/2015 flag=1",
                                     "frmStandInREAdjustmentReport 03/10/2015-03/10/2015 flag=1",
                                     "frmStandInPCAdjustmentReport 03/10/2015-03/10/2015 flag=1",
                                     "frmStandInRETaxBills 99999 addr=1 coupons=0 flag=1",
                                     "frmStandInRETaxBills 99999 addr=1 coupons=1 flag=1",
                                     "frmStandInPCTaxBills 99999 addr=1 flag=1",
                                 }));
    EXPECT_FALSE(LateBillingRun);
    // The written steps ran between the reports.
    EXPECT_EQ(database.scalar("Select Twp from LKMaster where BillNo = 'A0001'").toDouble(), 100.0);
    // The window has already been unloaded by the run. Reading w still works because its deletion
    // waits for the deferred events that TearDown sends.
    EXPECT_EQ(w.txtFileName->text(), "UPDATE COMPLETED");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Exonerate Late Bills");
    EXPECT_EQ(dialogs.shown()[0].text, "Late Billing Routines have been completed SUCCESSFULLY!");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Information);
    EXPECT_FALSE(windows().isLoaded<frmLateBillingRoutines>());
}

// The township rate saved at another workstation after this window opened: the run bills what
// the rate row holds then (3 mills of 50,000: 150.00, 147.00 at 2 % off, 165.00 at 10 % on), not
// the 2 mills read when the window opened.
TEST_F(LateBillingWindow, TheRunBillsTheRatesAsTheyStandAtItsLock)
{
    addedRealEstateBills();
    auto& w = opened();
    w.chkREUpdateAdds->setChecked(true);
    // The order matters: the window has read 2 mills by now, and the other copy's change must be
    // committed before Run is pressed. A run that kept the opening values would bill 100.00.
    ASSERT_EQ(changeAtAnotherCopy({"Update Millfile set TMR = 3 where District = '12'"}), "committed");
    dialogs.clear();
    w.cmdRunRoutines_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Late Billing Routines have been completed SUCCESSFULLY!"});
    const QVariantMap bill = database.row("Select Twp, DTwp, PTwp from LKMaster where BillNo = 'A0001'");
    EXPECT_DOUBLE_EQ(bill["Twp"].toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(bill["DTwp"].toDouble(), 147.0);
    EXPECT_DOUBLE_EQ(bill["PTwp"].toDouble(), 165.0);
    dialogs.clear();
}

// While the run's completion is up, another workstation posts a receipt, waiting only a moment
// for the data file: it is stored beside the bills the run refigured.
TEST_F(LateBillingWindow, AnotherWorkstationPostsWhileTheRunIsTold)
{
    addedRealEstateBills();
    auto& w = opened();
    w.chkREUpdateAdds->setChecked(true);
    dialogs.clear();
    QString posted;
    // The receipt is posted from inside the completion dialog. If the run still held its write
    // transaction at that point, the other copy's short wait would run out and no "ok" would come
    // back.
    dialogs.whileShown(QStringLiteral("Late Billing Routines have been completed SUCCESSFULLY!"),
                       [&] { posted = postAtAnotherCopy(database.dataFile()); });
    QTest::mouseClick(w.cmdRunRoutines, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{"Late Billing Routines have been completed SUCCESSFULLY!"});
    // The answer is "ok " followed by the receipt's number, which mid(3) cuts out below to look
    // the row up.
    ASSERT_TRUE(posted.startsWith("ok ")) << posted.toStdString();
    EXPECT_EQ(database.count("LKReceipt", QStringLiteral("Recnum = '%1' and BillNo = '    1'")
                                              .arg(second_writer::recnum(posted.mid(3).toLongLong()))),
              1);
    EXPECT_EQ(database.scalar("Select Twp from LKMaster where BillNo = 'A0001'").toDouble(), 100.0);
}

TEST_F(LateBillingWindow, AStepLeftOpenIsNamedAndNoSuccessIsClaimed)
{
    auto& w = opened();
    w.chkREPrintTaxBills->setChecked(true);
    w.chkPCPrintTaxBills->setChecked(true);
    // A window named here logs its print and then stays loaded, which the run takes as not
    // finished. The step is named once in the message although both passes failed, and the per
    // capita bills are still printed after it.
    DriveLog::stayOpen() << "frmStandInRETaxBills";
    dialogs.clear();
    w.cmdRunRoutines_Click();
    // The second pass brings the window left open forward and prints again.
    EXPECT_EQ(DriveLog::lines(), (QStringList{
                                     "frmStandInRETaxBills 99999 addr=1 coupons=0 flag=1",
                                     "frmStandInRETaxBills 99999 addr=1 coupons=1 flag=1",
                                     "frmStandInPCTaxBills 99999 addr=1 flag=1",
                                 }));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "These Late Billing Routines were not completed:\nPrint Real Estate Tax Bills With Address Changes");
    EXPECT_FALSE(LateBillingRun);
}

// Refiguring the added bills changes existing rows, which the trigger allows; the exoneration then
// inserts a version and is refused. The bills already refigured have to go back too, since the
// written steps stand or fall together.
TEST_F(LateBillingWindow, AFailedExonerationRollsBackTheWrittenSteps)
{
    addedRealEstateBills();
    database.insert("LKMaster", {{"Control", "000101"}, {"BillNo", "  101"}, {"AdjFlag", "A"}, {"County", 30.0}});
    database.insert("LKAdjust", {{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 1}, {"Twp", 50.0},
                                 {"AdjDate", "2014-05-01"}, {"AdjFlag", "A"}});
    // The trigger comes after the versions above are stored, as it refuses every insert into
    // LKAdjust from here on.
    database.execDirect("Create Trigger refuse Before Insert On LKAdjust Begin Select Raise(Abort, 'refused'); End");
    const Rows masters = rows("LKMaster", "BillNo");
    const Rows versions = rows("LKAdjust", "BillNo || '/' || AdjNo");
    auto& w = opened();
    for (QCheckBox* box : {w.chkREUpdateAdds, w.chkREExonerations, w.chkREPrintExonerations2, w.chkREPrintTaxBills})
        box->setChecked(true);
    dialogs.clear();
    w.cmdRunRoutines_Click();
    expectRows(rows("LKMaster", "BillNo"), masters);
    expectRows(rows("LKAdjust", "BillNo || '/' || AdjNo"), versions);
    // Nothing may be printed from figures that were rolled back, so neither today's report nor the
    // tax bills are driven. The window stays loaded with the failure shown.
    EXPECT_TRUE(DriveLog::lines().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("The late billing was not recorded: "));
    EXPECT_TRUE(dialogs.shown()[0].text.contains("refused"));
    EXPECT_FALSE(LateBillingRun);
    EXPECT_TRUE(windows().isLoaded<frmLateBillingRoutines>());
}

// The real report windows: printed and gone is done; stopped for want of a printer is named.
// A window the run drives reads the file before its print job begins (its check of the file): that
// statement answers from inside the driver as the written steps' do.
TEST_F(LateBillingWindow, TheDrivenWindowsStatementsAnswerFromInsideTheDriver)
{
    frmLateBillingRoutines& w = opened();
    // Set up before the run and asked afterwards, so the count covers the statement that the
    // driver below makes in the middle of it.
    const AnsweredInsideDriver answered(Connection());
    bool read = false;
    // Takes the place of the year report: it makes one read on the shared connection and returns
    // true, which the run accepts as a finished step.
    w.drivers.reAdjustmentReport = [&](const QString&, const QString&) {
        read = Connection().scalar(AnsweredInsideDriver::statement()).toInt() == 5000;
        return true;
    };
    w.stepBoxes()[REYearReport]->setChecked(true);
    dialogs.clear();
    QTest::mouseClick(w.cmdRunRoutines, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Late Billing Routines have been completed SUCCESSFULLY!")});
    EXPECT_TRUE(read);
    EXPECT_GT(answered.inside(), 0);
}

TEST_F(LateBillingWindow, TheRealReportsAreDriven)
{
    FakePrinters printers;
    // Shown directly and not through opened(), so the drivers are the window's own and open the
    // real reports. No printer is assigned yet: each report gives its own message, and the run
    // then lists both steps in a third.
    auto& w = windows().show<frmLateBillingRoutines>();
    w.chkREPrintExonerations->setChecked(true);
    w.chkPCPrintExonerations->setChecked(true);
    dialogs.clear();
    w.cmdRunRoutines_Click();
    ASSERT_EQ(dialogs.shown().size(), 3u) << shownTexts().join("; ").toStdString();
    EXPECT_EQ(dialogs.shown()[0].text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(dialogs.shown()[1].text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(dialogs.shown()[2].text, "These Late Billing Routines were not completed:\n"
                                       "Print Real Estate Exonerations For The Year\n"
                                       "Print Per Capita Exonerations For The Year");
    // Clears away the reports that stopped and the first window before the second attempt. After
    // this w must not be used, hence the new reference below.
    windows().closeAllExcept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
    database.insert("tbl_County", {{"County", "OSTREY"}});
    auto& again = windows().show<frmLateBillingRoutines>();
    again.chkREPrintExonerations->setChecked(true);
    again.chkPCPrintExonerations->setChecked(true);
    dialogs.clear();
    again.cmdRunRoutines_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u) << shownTexts().join("; ").toStdString();
    EXPECT_EQ(dialogs.shown()[0].text, "Late Billing Routines have been completed SUCCESSFULLY!");
    EXPECT_GT(printers.recorder("Office Laser").pageCount(), 0);
}

} // namespace

// Another copy of the program holds the write lock as the routines begin and lets go only once they
// ask for it: the added bills, read before they are refigured, are stored all the same.
TEST_F(LateBillingWindow, AddedBillsAreRefiguredBesideAnotherCopyHoldingTheWriteLock)
{
    addedRealEstateBills();
    const Rows masters = rows("LKMaster", "BillNo");
    const Rows versions = rows("LKAdjust", "BillNo || '/' || AdjNo");
    // The window is opened and run inside the callback, so the whole run, reading included,
    // happens beside the other copy. The text returned is the other copy's outcome: its own change
    // must be committed as well as the run's.
    EXPECT_EQ(BesideACopyHoldingTheWriteLock(database, [&] {
                  auto& w = opened();
                  w.chkREUpdateAdds->setChecked(true);
                  dialogs.clear();
                  QTest::mouseClick(w.cmdRunRoutines, Qt::LeftButton);
              }),
              "committed");
    EXPECT_EQ(dialogs.texts(), QStringList{"Late Billing Routines have been completed SUCCESSFULLY!"});
    expectAddedRealEstateBillsRefigured(masters, versions);
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 1);
}
