/*
 * Runs the passes of Verify Data Integrity one at a time, without the window, against rows each
 * test puts in a test database, and prints repair entries on a recording canvas. A test inserts
 * its rows, keeps a copy of those it will compare, then calls a pass with the connection, the kind
 * of bill and a counter. The pass returns repairs (changes it made, for the log) and findings
 * (messages about what it left alone), and both lists are compared whole, so order and wording
 * count as much as content. The counter feeds the fixture's tally, which shows what the pass
 * looked at. Rows must be in place before the pass is called, since it reads and changes the same
 * tables.
 */
#include "utilities/VerifyData.h"

#include "RecordingCanvas.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// The counts a check made, by kind and box.
struct Counts
{
    // A pair that was not counted has no entry here, so the tests can use the map's size to show
    // that a pass touched one box or none.
    std::map<std::pair<VerifyKind, VerifyBox>, int> n;
    VerifyCounter counter()
    {
        // The lambda holds a pointer to this object, so the Counts must outlive the counter and
        // stay where it is. A first call for a pair creates the entry at 0 and raises it to 1.
        return [this](VerifyKind k, VerifyBox b) { ++n[{k, b}]; };
    }
    int operator()(VerifyKind k, VerifyBox b) const
    {
        // Looks up with find because operator[] would add a zero entry, which the size checks
        // would then count, and could not be used in a const method.
        const auto it = n.find({k, b});
        return it == n.end() ? 0 : it->second;
    }
};

// The first kind works on the tables that begin with LK, the second on those that begin with PC.
constexpr VerifyKind RE = VerifyKind::RealEstate;
constexpr VerifyKind PC = VerifyKind::PerCapita;

// Gives the first row that matches, column by column, or an empty map when none does. The
// condition goes into the SQL as written, so a bill number must be quoted and keep its leading
// blanks: '    4', not '4'.
QVariantMap rowOf(const QString& table, const QString& where)
{
    Recordset rs = Connection().open(QStringLiteral("select * from %1 where %2").arg(table, where));
    QVariantMap row;
    if (!rs.eof())
        for (const QString& f : rs.fieldNames())
            row.insert(f, rs.value(f));
    return row;
}

// Takes the row by value, so the caller's map stays as it was. Used both to build rows from a
// common base and to say "the row as before, except for these columns"; comparing that with the
// whole row shows that no other column changed.
QVariantMap with(QVariantMap row, const QVariantMap& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// The finding comes first and the action second, the order in which they are printed, with the
// status line between them.
RepairEntry entry(const QString& finding, const QString& action)
{
    return {finding, action};
}

// GoogleTest builds a new fixture for each test, so rows and counts start afresh there. Within one
// test the counts add up over the passes called.
class VerifyChecks : public ::testing::Test
{
protected:
    // Name and Control come from the trimmed number, so "    1" gives "TAXPAYER 1" and "C1". The
    // number itself is stored with its blanks, because the passes match on the full text.
    void bill(const char* table, const char* billNo, const QVariantMap& columns = {})
    {
        QVariantMap row = columns;
        // Set after the caller's columns are copied, so the key given as an argument wins over one
        // in the map.
        row["BillNo"] = billNo;
        row["Name"] = QStringLiteral("TAXPAYER %1").arg(QString::fromLatin1(billNo).trimmed());
        row["Control"] = QStringLiteral("C%1").arg(QString::fromLatin1(billNo).trimmed());
        database.insert(table, row);
    }
    // Adds a version of a bill without asking for the bill itself; some tests rely on that to get
    // adjustments with no bill behind them.
    void adjustment(const char* table, const char* billNo, int adjNo, const QVariantMap& columns = {})
    {
        QVariantMap row = columns;
        row["BillNo"] = billNo;
        row["AdjNo"] = adjNo;
        row["AdjDate"] = "2014-05-01";
        database.insert(table, row);
    }
    // All receipts made here share one date, so two receipts of the same bill are told apart by
    // their number.
    void receipt(const char* table, const char* billNo, const char* recnum, const QVariantMap& columns = {})
    {
        QVariantMap row = columns;
        row["BillNo"] = billNo;
        row["Recnum"] = recnum;
        row["RDate"] = "2014-05-02";
        database.insert(table, row);
    }
    // Writes the void row alone. The receipt stays in its own table, so a voided receipt in these
    // tests is a receipt row plus a void row with the same number.
    void voided(const char* table, const char* billNo, const char* recnum)
    {
        database.insert(table, {{"BillNo", billNo}, {"Recnum", recnum}, {"RDate", "2014-05-02"}, {"VDate", "2014-05-03"},
                                {"SysDate", "2014-05-03"}});
    }

    // Rows go in through this object and the passes read them through Connection(), so both must
    // reach the same data.
    TestDatabase database;
    Counts counts;
};

// The flag is matched by exact case: "T" and "B" have their own words, and whatever else was
// tried, a small "t" or an empty flag included, comes out as "City".
TEST_F(VerifyChecks, MunicipalityKindByTheFlagOfTheInstallationsMunicipality)
{
    database.insert("tbl_District", {{"District", "14"}, {"Ward", "1"}});
    const struct {
        const char* flag;
        const char* kind;
    } cases[] = {{"T", "Township"}, {"B", "Borough"}, {"C", "City"}, {"t", "City"}, {"", "City"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        // Removes the row of the case before, so that a single row with the flag under test is
        // there to be read.
        database.exec("delete from tbl_TwpBoro");
        database.insert("tbl_TwpBoro", {{"District", "14"}, {"Ward", "1"}, {"BTFlag", c.flag}});
        EXPECT_EQ(ReadMunicipalityKind(Connection()), QString::fromLatin1(c.kind));
    }
    // The district row is still there, so the exception comes from the missing tbl_TwpBoro row. A
    // missing row is an error, while an unknown flag is not.
    database.exec("delete from tbl_TwpBoro");
    EXPECT_THROW(ReadMunicipalityKind(Connection()), MissingRowError);
}

// A flag on a bill claims that a row exists elsewhere: a version, an address change or a receipt.
// Where that row is missing the pass blanks the flag and records a repair. Nine bills cover flags
// with support, flags without it, and values the pass does not treat as a claim.
TEST_F(VerifyChecks, RealEstateFlagsWithoutRowsAreClearedAndLogged)
{
    bill("LKMaster", "    1", {{"AdjFlag", "A"}});                      // has its version
    bill("LKMaster", "    2", {{"AdjFlag", "A"}});                      // has none
    bill("LKMaster", "    3", {{"AdjFlag", "a"}, {"CAddrFlag", "a"}});  // not "A": not looked at
    bill("LKMaster", "    4", {{"CAddrFlag", "A"}});
    // The bill has a receipt, but one that pays the county alone. Support is judged body by body,
    // so "F" stays and the school's "P" is cleared.
    bill("LKMaster", "    5", {{"CPayFlag", "F"}, {"SPayFlag", "P"}});
    // Three different flag letters and no receipt at all: each is cleared and logged by itself,
    // which makes three of the six repairs.
    bill("LKMaster", "    6", {{"CPayFlag", "D"}, {"TPayFlag", "F"}, {"SPayFlag", "I"}});
    bill("LKMaster", "    7", {{"CPayFlag", "D"}});  // its only receipt is voided
    bill("LKMaster", "    8", {{"CPayFlag", "X"}, {"TPayFlag", "X"}});  // exonerated
    bill("LKMaster", "    9");
    adjustment("LKAdjust", "    1", 1);
    receipt("LKReceipt", "    5", "000000000001", {{"CPayFlag", "F"}});
    receipt("LKReceipt", "    7", "000000000002", {{"CPayFlag", "D"}});
    // This pass asks whether a receipt row exists, voided or not, so the bill keeps its "D". The
    // disagreement between a set flag and a voided receipt is told by VerifyReceipts.
    voided("LKVoidReceipt", "    7", "000000000002");
    // These copies must be read before the pass runs, since it changes the bills in place.
    const QVariantMap before4 = rowOf("LKMaster", "BillNo = '    4'");
    const QVariantMap before5 = rowOf("LKMaster", "BillNo = '    5'");
    const QVariantMap before6 = rowOf("LKMaster", "BillNo = '    6'");
    const QVariantMap before8 = rowOf("LKMaster", "BillNo = '    8'");

    const VerifyOutcome out = VerifyFlags(Connection(), RE, "Borough", counts.counter());

    // Bill 6 shows the order within one bill: county, municipality, school. The municipality's
    // word is the argument "Borough", in capitals in the finding and small letters in the action.
    // The adjustment text of this pass names no kind of bill, unlike the others.
    const std::vector<RepairEntry> expected = {
        entry("Bill #     2 has an incomplete ADJUSTMENT.", "Action required by user: Re-enter the adjustment."),
        entry("Real Estate Bill #     4 has an incomplete ADDRESS CHANGE.",
              "Action required by user: Re-enter the address change."),
        entry("Real Estate Bill #     5 has an incomplete SCHOOL RECEIPT.",
              "Action required by user: Re-enter the school receipt."),
        entry("Real Estate Bill #     6 has an incomplete COUNTY RECEIPT.",
              "Action required by user: Re-enter the county receipt."),
        entry("Real Estate Bill #     6 has an incomplete BOROUGH RECEIPT.",
              "Action required by user: Re-enter the borough receipt."),
        entry("Real Estate Bill #     6 has an incomplete SCHOOL RECEIPT.",
              "Action required by user: Re-enter the school receipt."),
    };
    EXPECT_EQ(out.repairs, expected);
    EXPECT_TRUE(out.findings.empty());
    EXPECT_EQ(counts(RE, VerifyBox::Bills), 9);
    // Bills 1 and 2. Bill 3's small "a" is not counted, so the box tells flags looked at, not
    // bills.
    EXPECT_EQ(counts(RE, VerifyBox::Adjustments), 2);
    EXPECT_EQ(counts(RE, VerifyBox::AdjCorrected), 1);
    EXPECT_EQ(counts(RE, VerifyBox::Addresses), 1);
    EXPECT_EQ(counts(RE, VerifyBox::AddrCorrected), 1);
    EXPECT_EQ(counts(RE, VerifyBox::Receipts), 3);  // bills 5, 6 and 7
    // Counts flags, not bills: one for bill 5 and three for bill 6, although the box above counts
    // each of those bills once.
    EXPECT_EQ(counts(RE, VerifyBox::RecCorrected), 4);

    EXPECT_EQ(rowOf("LKMaster", "BillNo = '    2'").value("AdjFlag"), " ");
    EXPECT_EQ(rowOf("LKMaster", "BillNo = '    3'").value("AdjFlag"), "a");
    EXPECT_EQ(rowOf("LKMaster", "BillNo = '    4'"), with(before4, {{"CAddrFlag", " "}}));
    EXPECT_EQ(rowOf("LKMaster", "BillNo = '    5'"), with(before5, {{"SPayFlag", " "}}));
    EXPECT_EQ(rowOf("LKMaster", "BillNo = '    6'"),
              with(before6, {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}}));
    EXPECT_EQ(rowOf("LKMaster", "BillNo = '    7'").value("CPayFlag"), "D");
    EXPECT_EQ(rowOf("LKMaster", "BillNo = '    8'"), before8);
}

TEST_F(VerifyChecks, PerCapitaFlagsNameTheMunicipalityAsStored)
{
    // Neither flag has a row behind it in the per capita tables, so both are cleared.
    bill("PCMaster", "   11", {{"AdjFlag", "A"}, {"TPayFlag", "F"}});
    bill("LKMaster", "   11", {{"TPayFlag", "F"}});  // the other kind's tables are not looked at
    // Same bill number and a matching pay flag, but a real estate receipt: it must not keep the
    // per capita bill's flag alive.
    receipt("LKReceipt", "   11", "000000000001", {{"TPayFlag", "F"}});

    const VerifyOutcome out = VerifyFlags(Connection(), PC, "Borough", counts.counter());

    // Here the finding uses "Borough" as it was passed in, where the real estate text puts it in
    // capitals. The action has it in small letters for both kinds.
    const std::vector<RepairEntry> expected = {
        entry("Bill #    11 has an incomplete ADJUSTMENT.", "Action required by user: Re-enter the adjustment."),
        entry("Per Capita Bill #    11 has an incomplete Borough RECEIPT.",
              "Action required by user: Re-enter the borough receipt."),
    };
    EXPECT_EQ(out.repairs, expected);
    EXPECT_EQ(counts(PC, VerifyBox::Bills), 1);
    EXPECT_EQ(counts(PC, VerifyBox::RecCorrected), 1);
    EXPECT_EQ(counts(RE, VerifyBox::Bills), 0);
    EXPECT_EQ(rowOf("LKMaster", "BillNo = '   11'").value("TPayFlag"), "F");
}

// With no rows to read, each pass must end normally for both kinds, with nothing to tell.
TEST_F(VerifyChecks, EmptyTablesCountNothing)
{
    for (VerifyKind kind : {RE, PC}) {
        EXPECT_TRUE(VerifyFlags(Connection(), kind, "Township", counts.counter()).repairs.empty());
        EXPECT_TRUE(VerifyReceipts(Connection(), kind, counts.counter()).findings.empty());
        EXPECT_TRUE(VerifyAdjustments(Connection(), kind, counts.counter()).findings.empty());
        EXPECT_TRUE(VerifyDistributions(Connection(), kind, counts.counter()).findings.empty());
    }
    // An empty map shows that the counter was not called at all, which is stronger than reading
    // zeros.
    EXPECT_TRUE(counts.n.empty());
}

// Sets the county flag of a bill against its county receipts that are not voided. A set flag
// agrees with exactly one live receipt and a blank flag with none; other combinations are
// reported, once per bill. The pass changes nothing, because it can't tell which side is right.
TEST_F(VerifyChecks, CountyReceiptsAgainstTheBillsFlag)
{
    bill("LKMaster", "    1", {{"CPayFlag", "D"}});  // paid once, live: agrees
    receipt("LKReceipt", "    1", "000000000001", {{"CPayFlag", "D"}});
    bill("LKMaster", "    2", {{"CPayFlag", " "}});  // voided, flag cleared: agrees
    receipt("LKReceipt", "    2", "000000000002", {{"CPayFlag", "F"}});
    voided("LKVoidReceipt", "    2", "000000000002");
    bill("LKMaster", "    3");  // live receipt, flag blank
    receipt("LKReceipt", "    3", "000000000003", {{"CPayFlag", "F"}});
    // Two live receipts against one flag. The bill is reported once, not once per receipt.
    bill("LKMaster", "    4", {{"CPayFlag", "F"}});  // two live receipts: reported once
    receipt("LKReceipt", "    4", "000000000004", {{"CPayFlag", "F"}});
    receipt("LKReceipt", "    4", "000000000005", {{"CPayFlag", "F"}});
    // One of the two is voided, which leaves one live receipt for the set flag. The void falls on
    // the later number here, so the answer may not rest on the last receipt read alone.
    bill("LKMaster", "    5", {{"CPayFlag", "F"}});  // live first, voided second: agrees
    receipt("LKReceipt", "    5", "000000000006", {{"CPayFlag", "F"}});
    receipt("LKReceipt", "    5", "000000000007", {{"CPayFlag", "F"}});
    voided("LKVoidReceipt", "    5", "000000000007");
    bill("LKMaster", "    6", {{"CPayFlag", "F"}});  // flag set, only receipt voided
    receipt("LKReceipt", "    6", "000000000008", {{"CPayFlag", "F"}});
    voided("LKVoidReceipt", "    6", "000000000008");
    bill("LKMaster", "    7");  // pays the school only: not a county receipt
    receipt("LKReceipt", "    7", "000000000009", {{"SPayFlag", "F"}});
    // A receipt with no bill has no flag to agree with and is reported under its own bill number.
    receipt("LKReceipt", "    8", "000000000010", {{"CPayFlag", "F"}});  // no bill row

    const VerifyOutcome out = VerifyReceipts(Connection(), RE, counts.counter());

    // The number goes into the text with its blanks, so "    3" leaves a gap after the "#".
    auto finding = [](const char* billNo) {
        return VerifyFinding{"Levykeep", QStringLiteral("Receipts for Bill # %1 do not match. Call Support.").arg(billNo),
                             DialogIcon::None};
    };
    const std::vector<VerifyFinding> expected = {finding("    3"), finding("    4"), finding("    6"), finding("    8")};
    EXPECT_EQ(out.findings, expected);
    EXPECT_TRUE(out.repairs.empty());
    // Ten receipts less the one of bill 7, which pays no county tax. Voided receipts are counted
    // too.
    EXPECT_EQ(counts(RE, VerifyBox::Receipts2), 9);
    EXPECT_EQ(counts.n.size(), 1u);
}

// A receipt whose bill number is beyond the table may be meant for the bill whose receipts sort
// just before it, even with its county flag blank: that bill is not said to mismatch, and the
// bills on either side are, in their order.
TEST_F(VerifyChecks, AReceiptBeyondTheTableSortedAfterItsBillsReceiptsKeepsTheBillUnjudged)
{
    // All three bills would be reported, having two live receipts for one flag. The odd receipt
    // added below must spare bill 3 alone.
    for (const char* billNo : {"    2", "    3", "    4"}) {
        bill("LKMaster", billNo, {{"CPayFlag", "F"}});  // two live receipts each
        // Ten zeros and the bill's digit, with one more digit added below, make the twelve
        // characters of a receipt number: bill 2 gets 000000000021 and 000000000022.
        const QString first = QStringLiteral("0000000000%1").arg(QString::fromLatin1(billNo).trimmed());
        receipt("LKReceipt", billNo, qPrintable(first + "1"), {{"CPayFlag", "F"}});
        receipt("LKReceipt", billNo, qPrintable(first + "2"), {{"CPayFlag", "F"}});
    }
    // The extra blank makes the number six characters long, so it equals no bill's number and
    // sorts after "    3" and before "    4". A pass that judged bill 3 as soon as the number
    // changed would judge it before it saw this row.
    receipt("LKReceipt", "    3 ", "000000000009", {{"CPayFlag", " "}});

    const VerifyOutcome out = VerifyReceipts(Connection(), RE, counts.counter());

    const std::vector<VerifyFinding> expected = {
        {"Levykeep", "Receipts for Bill #     2 do not match. Call Support.", DialogIcon::None},
        {"Levykeep", "Receipts for Bill #     4 do not match. Call Support.", DialogIcon::None}};
    EXPECT_EQ(out.findings, expected);
    EXPECT_TRUE(out.repairs.empty());
}

// The bill's flag is blank while a live receipt pays the county, so it mismatches. The per capita
// text starts with "PC"; the real estate one has no prefix.
TEST_F(VerifyChecks, PerCapitaCountyReceiptsHaveTheirOwnText)
{
    bill("PCMaster", "   21");
    receipt("PCReceipt", "   21", "000000000001", {{"CPayFlag", "F"}});
    const VerifyOutcome out = VerifyReceipts(Connection(), PC, counts.counter());
    ASSERT_EQ(out.findings.size(), 1u);
    EXPECT_EQ(out.findings[0], (VerifyFinding{"Levykeep", "PC Receipts for Bill #    21 do not match. Call Support.",
                                              DialogIcon::None}));
    EXPECT_EQ(counts(PC, VerifyBox::Receipts2), 1);
}

// Compares the amounts of a bill's versions with the last receipt that is not voided, for the
// bodies that receipt pays. Versions of a bill that is not flagged as adjusted are deleted and
// logged as a repair; disagreements and versions without a bill are reported and left alone. Each
// bill below brings one of these situations.
TEST_F(VerifyChecks, AdjustmentsAgainstTheLastLiveReceipt)
{
    // The common amounts of a version and its receipt. A case that should agree uses them
    // unchanged, and a case that should differ overrides one column.
    const QVariantMap county = {{"County", 100.0}, {"Library", 10.0}, {"C1Face", 5.0}};
    // Never voided, amounts differ: compared all the same.
    bill("LKMaster", "    1", {{"AdjFlag", "A"}});
    adjustment("LKAdjust", "    1", 1, county);
    // Library is 12 here and 10 in the version; that one column is enough for a finding.
    receipt("LKReceipt", "    1", "000000000001", with(county, {{"CPayFlag", "F"}, {"Library", 12.0}}));
    // Not flagged: its three rows go, logged once.
    bill("LKMaster", "    2", {{"AdjFlag", " "}});
    for (int n = 1; n <= 3; ++n)
        adjustment("LKAdjust", "    2", n, county);
    // The last receipt is voided: the live one before it agrees.
    bill("LKMaster", "    3", {{"AdjFlag", "A"}});
    adjustment("LKAdjust", "    3", 1, county);
    receipt("LKReceipt", "    3", "000000000002", with(county, {{"CPayFlag", "F"}}));
    // A County of 1 against the version's 100 would be a finding if this voided receipt were the
    // one compared.
    receipt("LKReceipt", "    3", "000000000003", with(county, {{"CPayFlag", "F"}, {"County", 1.0}}));
    voided("LKVoidReceipt", "    3", "000000000003");
    // Paid at discount: only the face columns count.
    bill("LKMaster", "    4", {{"AdjFlag", "A"}});
    adjustment("LKAdjust", "    4", 1, with(county, {{"DCounty", 98.0}}));
    // The discount is 90 against the version's 98 and the penalty 7 where the version gives none,
    // yet the face amounts 100, 10 and 5 agree, so the bill is not reported.
    receipt("LKReceipt", "    4", "000000000004", with(county, {{"CPayFlag", "D"}, {"DCounty", 90.0}, {"PCounty", 7.0}}));
    // Two versions, the later one disagrees: reported once.
    bill("LKMaster", "    5", {{"AdjFlag", "A"}});
    adjustment("LKAdjust", "    5", 1, county);
    adjustment("LKAdjust", "    5", 2, with(county, {{"Twp", 40.0}}));
    // The municipal flag is set, so Twp is compared too: 30 here against 40 in version 2.
    receipt("LKReceipt", "    5", "000000000005", with(county, {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"Twp", 30.0}}));
    // A body the receipt does not pay is not compared.
    bill("LKMaster", "    6", {{"AdjFlag", "A"}});
    adjustment("LKAdjust", "    6", 1, with(county, {{"School", 900.0}}));
    // This receipt is given no pay flag, so the 900 of the version's School is not held against
    // it.
    receipt("LKReceipt", "    6", "000000000006", county);
    // Rows without a bill: reported, kept.
    adjustment("LKAdjust", "    7", 1, county);

    const VerifyOutcome out = VerifyAdjustments(Connection(), RE, counts.counter());

    const std::vector<RepairEntry> repairs = {entry("Real Estate Bill #     2 has an incomplete ADJUSTMENT.",
                                                    "Action required by user: Re-enter the adjustment.")};
    EXPECT_EQ(out.repairs, repairs);
    const std::vector<VerifyFinding> findings = {
        {"Levykeep", "RE Receipts for Bill #     1 do not match adjusted amounts. Call Support.", DialogIcon::None},
        {"Levykeep", "RE Receipts for Bill #     5 do not match adjusted amounts. Call Support.", DialogIcon::None},
        {"Levykeep", "Real Estate Bill #     7 has adjustments but no bill on file. Call Support.", DialogIcon::None},
    };
    EXPECT_EQ(out.findings, findings);
    // One count per version: bills 1, 3, 4, 6 and 7 have one each, bill 2 has three and bill 5 has
    // two.
    EXPECT_EQ(counts(RE, VerifyBox::Adjustments2), 10);
    // Counts the rows deleted, whereas the log has a single entry for the bill they belonged to.
    EXPECT_EQ(counts(RE, VerifyBox::AdjCorrected2), 3);
    EXPECT_EQ(database.count("LKAdjust", "BillNo = '    2'"), 0);
    // Ten versions less the three of bill 2. The versions of bill 7, which has no bill, are among
    // those kept.
    EXPECT_EQ(database.count("LKAdjust"), 7);
}

TEST_F(VerifyChecks, PerCapitaAdjustmentsCompareThePerCapitaAmountsOnly)
{
    bill("PCMaster", "    1", {{"AdjFlag", "A"}});
    // The occupation amounts differ, 25 here and 20 on the receipt, but CPerCapita is 10 on both,
    // so the bill is not reported.
    adjustment("PCAdjust", "    1", 1, {{"CPerCapita", 10.0}, {"COccupation", 25.0}});
    receipt("PCReceipt", "    1", "000000000001", {{"CPayFlag", "F"}, {"CPerCapita", 10.0}, {"COccupation", 20.0}});
    bill("PCMaster", "    2", {{"AdjFlag", "A"}});
    // 5.0 against the receipt's 5.5, with the school flag set on the receipt: the one finding of
    // this test.
    adjustment("PCAdjust", "    2", 1, {{"SPerCapita", 5.0}});
    receipt("PCReceipt", "    2", "000000000002", {{"SPayFlag", "P"}, {"SPerCapita", 5.5}});
    // Made without an adjustment flag, so the version added next is an orphan and is deleted.
    bill("PCMaster", "    3");
    adjustment("PCAdjust", "    3", 1);

    const VerifyOutcome out = VerifyAdjustments(Connection(), PC, counts.counter());

    const std::vector<VerifyFinding> findings = {
        {"Levykeep", "PC Receipts for Bill #     2 do not match adjusted amounts. Call Support.", DialogIcon::None}};
    EXPECT_EQ(out.findings, findings);
    const std::vector<RepairEntry> repairs = {entry("Per Capita Bill #     3 has an incomplete ADJUSTMENT.",
                                                    "Action required by user: Re-enter the adjustment.")};
    EXPECT_EQ(out.repairs, repairs);
    EXPECT_EQ(counts(PC, VerifyBox::Adjustments2), 3);
    EXPECT_EQ(counts(PC, VerifyBox::AdjCorrected2), 1);
}

// A stamp in a receipt's disbursement column (CDisbNum, TDisbNum) claims that the distribution
// table has a row for that receipt and body. The pass reports a stamped body whose row is missing,
// and a row whose pay flag or face amounts differ from the receipt's. It repairs nothing.
TEST_F(VerifyChecks, DistributionRowsOfEachStampedBody)
{
    const QVariantMap county = {{"County", 100.0}, {"Library", 10.0}, {"C1Face", 5.0}, {"CPayFlag", "F"}};
    // CTS says which body a row is for: "C" goes with the CDisbNum stamp and "T" with TDisbNum, so
    // a receipt can have a row for each.
    auto distributed = [&](const char* recnum, const char* cts, const QVariantMap& columns) {
        QVariantMap row = columns;
        row["Recnum"] = recnum;
        row["CTS"] = cts;
        database.insert("LKDistribution", row);
    };
    // The stamp is blank, so no distribution row is expected, even though the receipt pays the
    // county.
    receipt("LKReceipt", "    1", "000000000001", {{"CDisbNum", "      "}, {"CPayFlag", "F"}});  // not stamped
    receipt("LKReceipt", "    2", "000000000002", with(county, {{"CDisbNum", "000001"}}));      // no row
    // Stamped for two bodies with a row for one. The county row must not stand in for the
    // municipal one, so the receipt is reported as missing a row.
    receipt("LKReceipt", "    3", "000000000003",
            with(county, {{"CDisbNum", "000001"}, {"TDisbNum", "000001"}, {"TPayFlag", "F"}}));
    distributed("000000000003", "C", county);  // its municipal row is missing
    // The amounts are equal and the pay flags alone differ, which is enough for a finding.
    receipt("LKReceipt", "    4", "000000000004", with(county, {{"CDisbNum", "000001"}, {"CPayFlag", "D"}}));
    distributed("000000000004", "C", county);  // "F" against the receipt's "D"
    // Twp is 40 against 41, but the receipt has no municipal pay flag. The row must exist because
    // of the stamp; its amounts are not compared.
    receipt("LKReceipt", "    5", "000000000005", {{"TDisbNum", "000002"}, {"Twp", 40.0}});
    distributed("000000000005", "T", {{"Twp", 41.0}});  // the receipt does not pay the body
    // Discount (95 against 90) and penalty differ while the face amounts agree, so nothing is
    // reported.
    receipt("LKReceipt", "    6", "000000000006", with(county, {{"CDisbNum", "000001"}, {"DCounty", 95.0}}));
    distributed("000000000006", "C", with(county, {{"DCounty", 90.0}, {"PCounty", 1.0}}));
    // County is 99 against 100. Unlike the adjustment pass, this one compares a voided receipt as
    // well.
    receipt("LKReceipt", "    7", "000000000007", with(county, {{"CDisbNum", "000001"}, {"County", 99.0}}));
    distributed("000000000007", "C", county);  // voided, distributed, disagrees
    voided("LKVoidReceipt", "    7", "000000000007");
    receipt("LKReceipt", "    8", "000000000008", with(county, {{"CDisbNum", "000001"}, {"CPayFlag", "f"}}));
    distributed("000000000008", "C", county);  // "f" is no flag of the list: not set, and not compared
    receipt("LKReceipt", "    9", "000000000009", with(county, {{"CDisbNum", "000001"}}));
    distributed("000000000009", "c", county);  // "c" is no body of the list: its row is not said to be missing

    const VerifyOutcome out = VerifyDistributions(Connection(), RE, counts.counter());

    // A missing row is told by receipt number, a differing one by bill number. For real estate
    // both use the same title and the exclamation icon.
    auto missing = [](const char* recnum) {
        return VerifyFinding{"Verify Data",
                             QStringLiteral("Real Estate Distribution Record for Receipt # %1 can not be found in the "
                                            "Distribution File. Call Support.").arg(recnum),
                             DialogIcon::Exclamation};
    };
    auto differs = [](const char* billNo) {
        return VerifyFinding{"Verify Data",
                             QStringLiteral("RE Receipts for Bill # %1 do not match distribution amounts. Call Support.")
                                 .arg(billNo),
                             DialogIcon::Exclamation};
    };
    // The findings follow the order of the receipts, not their type: two missing rows, then two
    // that differ.
    const std::vector<VerifyFinding> expected = {missing("000000000002"), missing("000000000003"), differs("    4"),
                                                 differs("    7")};
    EXPECT_EQ(out.findings, expected);
    EXPECT_EQ(counts(RE, VerifyBox::Distributions), 9);
    EXPECT_EQ(counts.n.size(), 1u);
}

// The two per capita messages have different titles and icons: the missing row is shown with an
// exclamation mark, the difference with no icon.
TEST_F(VerifyChecks, PerCapitaDistributionTexts)
{
    receipt("PCReceipt", "    1", "000000000001", {{"SDisbNum", "000003"}, {"SPayFlag", "F"}});
    // The occupation amount is 5 here and 9 in the distribution row, with the same CPerCapita. As
    // with adjustments, occupation is not compared and no finding results.
    receipt("PCReceipt", "    2", "000000000002",
            {{"CDisbNum", "000003"}, {"CPayFlag", "F"}, {"CPerCapita", 10.0}, {"COccupation", 5.0}});
    database.insert("PCDistribution",
                    {{"Recnum", "000000000002"}, {"CTS", "C"}, {"CPayFlag", "F"}, {"CPerCapita", 10.0}, {"COccupation", 9.0}});
    // TPerCapita is 10 against 8 under a set municipal flag, which gives the difference reported.
    receipt("PCReceipt", "    3", "000000000003", {{"TDisbNum", "000003"}, {"TPayFlag", "F"}, {"TPerCapita", 10.0}});
    database.insert("PCDistribution", {{"Recnum", "000000000003"}, {"CTS", "T"}, {"TPayFlag", "F"}, {"TPerCapita", 8.0}});

    const VerifyOutcome out = VerifyDistributions(Connection(), PC, counts.counter());

    const std::vector<VerifyFinding> expected = {
        {"Verify Data",
         "Per Capita Distribution Record for Receipt # 000000000001 can not be found in the Distribution File. Call "
         "Support.",
         DialogIcon::Exclamation},
        {"Levykeep", "PC Receipts for Bill #     3 do not match distribution amounts. Call Support.", DialogIcon::None},
    };
    EXPECT_EQ(out.findings, expected);
    EXPECT_EQ(counts(PC, VerifyBox::Distributions), 3);
}

// An amount beyond the table (a text, a number past what a Currency holds) on a receipt or a
// distribution row is compared with nothing, either way; beside them a receipt whose county amount
// differs is told by both passes.
TEST_F(VerifyChecks, AmountsBeyondTheTableOnReceiptsAndDistributionRowsAreNotCompared)
{
    const QVariantMap paid = {{"County", 100.0}, {"CPayFlag", "F"}, {"CDisbNum", "000001"}};
    const auto distributed = [&](const char* recnum, const QVariant& county) {
        database.insert("LKDistribution", with(paid, {{"Recnum", recnum}, {"CTS", "C"}, {"County", county}}));
    };
    // Each pair is the receipt's county amount, then the distribution row's. Three cases spoil the
    // receipt, two spoil the distribution row, and the last is a plain difference of 90 against
    // 100 that must still be found.
    const std::vector<std::pair<QVariant, QVariant>> counties = {
        {"abc", 100.0}, {1e300, 100.0}, {-1e300, 100.0}, {100.0, "abc"}, {100.0, 1e300}, {90.0, 100.0}};
    for (std::size_t i = 0; i < counties.size(); ++i) {
        // Numbers start at 1 and are padded to the widths of the tables: the last pair (i = 5)
        // becomes bill "    6" and receipt "000000000006".
        const QByteArray billNo = QStringLiteral("%1").arg(i + 1, 5).toLatin1();
        const QByteArray recnum = QStringLiteral("%1").arg(i + 1, 12, 10, QLatin1Char('0')).toLatin1();
        bill("LKMaster", billNo, {{"AdjFlag", "A"}, {"CPayFlag", "F"}});
        // Each version holds 100, so the adjustment pass also meets the spoilt receipts of bills 1
        // to 3. Bills 4 and 5 agree with their versions, and bill 6 differs by 10.
        adjustment("LKAdjust", billNo, 1, {{"County", 100.0}});
        receipt("LKReceipt", billNo, recnum, with(paid, {{"County", counties[i].first}}));
        distributed(recnum, counties[i].second);
    }

    const std::vector<VerifyFinding> toldOfAdjustments = {
        {"Levykeep", "RE Receipts for Bill #     6 do not match adjusted amounts. Call Support.", DialogIcon::None}};
    EXPECT_EQ(VerifyAdjustments(Connection(), RE, counts.counter()).findings, toldOfAdjustments);
    const std::vector<VerifyFinding> toldOfDistributions = {
        {"Verify Data", "RE Receipts for Bill #     6 do not match distribution amounts. Call Support.",
         DialogIcon::Exclamation}};
    // The two spoilt distribution rows are skipped just as the spoilt receipts are, which leaves
    // bill 6 for this pass too.
    EXPECT_EQ(VerifyDistributions(Connection(), RE, counts.counter()).findings, toldOfDistributions);
}

// A row whose key is beyond the table (a bill or receipt number past its width) matches nothing
// exactly, though it may be meant for bill 3 or receipt 1: no pass clears, deletes or calls
// mismatched what it might support or contradict. Each case has bill 3 and a row of that kind;
// the bill and every row are as they were, and nothing is repaired or found.
TEST_F(VerifyChecks, NoPassDecidesFromARowWhoseKeyIsBeyondTheTable)
{
    using Pass = std::function<VerifyOutcome()>;
    // Each pass is wrapped in a function without arguments, so a case can list the ones its odd
    // row could mislead.
    const Pass flags = [&] { return VerifyFlags(Connection(), RE, "Borough", counts.counter()); };
    const Pass receipts = [&] { return VerifyReceipts(Connection(), RE, counts.counter()); };
    const Pass adjustments = [&] { return VerifyAdjustments(Connection(), RE, counts.counter()); };
    const Pass distributions = [&] { return VerifyDistributions(Connection(), RE, counts.counter()); };
    const QVariantMap paid = {{"County", 80.0}, {"CPayFlag", "F"}};
    const QVariantMap stamped = with(paid, {{"CDisbNum", "000001"}});
    // The name labels a failure, rows fills the emptied tables, and passes lists what is then run
    // on them, in that order.
    struct Case
    {
        const char* name;
        std::function<void()> rows;
        std::vector<Pass> passes;
    };
    const std::vector<Case> cases = {
        {"an adjustment of '    3 ' beside AdjFlag A",
         [&] {
             bill("LKMaster", "    3", {{"AdjFlag", "A"}});
             // An exact match would find no version for bill 3 and clear its flag, and would
             // report the version as having no bill.
             adjustment("LKAdjust", "    3 ", 1);
         },
         {flags, adjustments}},
        {"an address change of '    3 ' beside CAddrFlag A",
         [&] {
             bill("LKMaster", "    3", {{"CAddrFlag", "A"}});
             // Without an exact match the bill's address flag looks unsupported, and would be
             // cleared.
             database.insert("LKAddress", {{"BillNo", "    3 "}, {"AddrID", 1}, {"ADate", "2014-04-02"}});
         },
         {flags}},
        {"a receipt of '    3 ' beside a paid bill",
         [&] {
             bill("LKMaster", "    3", paid);
             // By exact match the bill is marked paid with no receipt, and the receipt has no
             // bill: a flag to clear on one side and mismatches on the other.
             receipt("LKReceipt", "    3 ", "000000000001", paid);
         },
         {flags, receipts, adjustments}},
        {"the bill's own number '   3  ' beside its receipt and adjustment",
         [&] {
             // Here the bill's own key is the odd one, six characters long, while its receipt and
             // version have proper keys and would seem to belong to no bill.
             bill("LKMaster", "   3  ", with(paid, {{"AdjFlag", "A"}}));
             receipt("LKReceipt", "    3", "000000000001", paid);
             adjustment("LKAdjust", "    3", 1, {{"County", 80.0}});
         },
         {flags, receipts, adjustments}},
        {"a void of receipt '000000000001 ' beside a bill left unpaid",
         [&] {
             bill("LKMaster", "    3");
             receipt("LKReceipt", "    3", "000000000001", paid);
             // Taken exactly, the void covers no receipt, so receipt 1 would count as live against
             // a blank flag and be reported.
             voided("LKVoidReceipt", "    3", "000000000001 ");
         },
         {receipts}},
        {"a later adjustment whose AdjNo is text, beside the last receipt",
         [&] {
             bill("LKMaster", "    3", with(paid, {{"AdjFlag", "A"}}));
             adjustment("LKAdjust", "    3", 1, {{"County", 80.0}});
             adjustment("LKAdjust", "    3", 2, {{"County", 70.0}});
             // Version 1 agrees with the receipt's 80 and this one, holding 70, does not. With
             // text for its number its place among the versions is unknown, so the difference must
             // not be reported.
             database.execDirect("Update LKAdjust set AdjNo = 'two' where AdjNo = 2");
             receipt("LKReceipt", "    3", "000000000001", paid);
         },
         {adjustments}},
        {"a distribution row of receipt '000000000001 '",
         [&] {
             bill("LKMaster", "    3", paid);
             receipt("LKReceipt", "    3", "000000000001", stamped);
             // The stamped receipt has no row under its exact number, so it would be called
             // missing although this row may be the one.
             database.insert("LKDistribution", with(paid, {{"Recnum", "000000000001 "}, {"CTS", "C"}}));
         },
         {distributions}},
        {"a distribution stamp past its width",
         [&] {
             bill("LKMaster", "    3", paid);
             // Seven characters where the other stamps have six. No distribution row exists, so
             // treating this as an ordinary stamp would report one missing.
             receipt("LKReceipt", "    3", "000000000001", with(paid, {{"CDisbNum", "0000001"}}));
         },
         {distributions}},
    };
    const QStringList tables = {"LKMaster", "LKAdjust", "LKAddress", "LKReceipt", "LKVoidReceipt", "LKDistribution"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share bill 3 and receipt 1, so the rows of one must be gone before the next
        // adds its own.
        for (const QString& t : tables)
            database.exec("delete from " + t);
        c.rows();
        // Copied after the case's rows are in and before the first pass. Reading whole tables by
        // rowid shows a deleted or added row as well as a changed column.
        std::map<QString, QStringList> before;
        for (const QString& t : tables)
            before[t] = database.rowsAsText(t, "rowid");
        // The passes of a case run one after another on the same rows, without a reset, so the
        // tables compared afterwards show what they did together.
        for (const Pass& pass : c.passes) {
            const VerifyOutcome out = pass();
            EXPECT_EQ(out.repairs, std::vector<RepairEntry>{});
            EXPECT_EQ(out.findings, std::vector<VerifyFinding>{});
        }
        for (const QString& t : tables)
            EXPECT_EQ(database.rowsAsText(t, "rowid"), before[t]) << t.toStdString();
    }
}

TEST(RepairLog, EntriesAreFourLinesFromTheLeftEdgeAndBreakPages)
{
    RecordingCanvas c;
    c.setOrientation(Orientation::Landscape);
    // Set before the line height is read, because the height depends on the font and the page
    // arithmetic below depends on the height.
    c.setFont({QStringLiteral("Courier New"), 8, true});
    const double line = c.textHeight();
    const int linesPerPage = int(c.scaleHeight() / line);
    // An entry takes four lines, the last one empty. Rounding down loses at most three lines and
    // two more entries add eight, so the total passes the page by at least five: with 50 lines to
    // a page, 14 entries take 56.
    const int entries = linesPerPage / 4 + 2;  // runs onto a second page
    for (int i = 0; i < entries; ++i)
        PrintRepairEntry(c, {QStringLiteral("finding %1").arg(i), QStringLiteral("action %1").arg(i)});
    c.endDoc();

    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_EQ(c.documents()[0].pages, 2);
    const auto& texts = c.texts();
    ASSERT_EQ(texts.size(), entries * 3);  // the empty lines draw nothing
    for (int i = 0; i < entries; ++i) {
        EXPECT_EQ(texts[3 * i].text, QStringLiteral("finding %1").arg(i));
        EXPECT_EQ(texts[3 * i + 1].text, "Status: REPAIRED");
        EXPECT_EQ(texts[3 * i + 2].text, QStringLiteral("action %1").arg(i));
    }
    // Finds where page 2 begins while checking that each text starts at the left edge and ends
    // above the page's foot.
    int firstOnPage2 = -1;
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].x, 0);
        EXPECT_LE(texts[i].y + line, c.scaleHeight());
        if (texts[i].page == 2 && firstOnPage2 < 0)
            firstOnPage2 = i;
    }
    ASSERT_GE(firstOnPage2, 0);
    // The page begins at its top (with the empty line of an entry when that is what did not fit).
    EXPECT_LE(texts[firstOnPage2].y, line);
    // The page must not break early. Below the last text of page 1 there may be one empty line,
    // and the line after that must no longer fit: the text, the empty line and the next one make
    // the three heights.
    EXPECT_GT(texts[firstOnPage2 - 1].y + 3 * line, c.scaleHeight());
}

} // namespace

// An entry whose action names a long value whole goes on below, inside the page's width; where it
// meets the page's foot the rest of it begins the next page, nothing past the foot or lost.
TEST(RepairLog, ALineWiderThanThePageGoesOnBelowAndOverThePageFoot)
{
    RecordingCanvas c;
    c.setOrientation(Orientation::Landscape);
    c.setFont({QStringLiteral("Courier New"), 8, true});
    const double line = c.textHeight();
    const int linesPerPage = int(c.scaleHeight() / line);
    // One word of 250 characters, letters beyond the basic plane and doubled apostrophes in it.
    const QString word = QString::fromUtf8("O''NEIL\xF0\x9D\x94\x85\xF0\x9D\x94\x84").repeated(25);
    const QString action =
        "Action required by user: Check the Name of bill 3 in LKMaster, changed from '" + word + "'.";
    const QString finding = "The table LKMaster holds a Name of 250 characters in bill 3.";
    // Sets the entry low on the page, so the break must fall inside the action and not between
    // entries.
    c.setCurrentY((linesPerPage - 3) * line);  // room for the finding, the status and one line more
    PrintRepairEntry(c, {finding, action});
    c.endDoc();

    const auto& texts = c.texts();
    // Finding, status, the words before the value, and the value itself in at least two pieces.
    ASSERT_GE(texts.size(), 5);
    EXPECT_EQ(texts[0].text, finding);
    EXPECT_EQ(texts[1].text, "Status: REPAIRED");
    QString joined;
    for (int i = 2; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].text.toStdString());
        // The pieces are joined with nothing between them, so a character lost, doubled or added
        // at a break would show in the comparison with the whole action.
        joined += texts[i].text;
        EXPECT_EQ(texts[i].page, i == 2 ? 1 : 2);
        EXPECT_LE(c.textWidth(texts[i].text), c.scaleWidth());
        // A letter's two halves stay on one line.
        EXPECT_FALSE(texts[i].text.front().isLowSurrogate());
        EXPECT_FALSE(texts[i].text.back().isHighSurrogate());
    }
    EXPECT_EQ(joined, action);
    // The value begins below the words before it.
    EXPECT_EQ(texts[2].text, "Action required by user: Check the Name of bill 3 in LKMaster, changed from ");
    // The rest goes on at the very top of page 2, with no empty line above it.
    EXPECT_EQ(texts[3].y, 0);
    for (const auto& t : texts) {
        EXPECT_EQ(t.x, 0);
        EXPECT_LE(t.y + line, c.scaleHeight());
    }
    // Asks the canvas itself for text outside the printable area or drawn over other text, which
    // would show if a continued piece did not move down by a line.
    EXPECT_EQ(c.pastPrintableEdge(), QStringList());
    EXPECT_EQ(c.overprinted(), QStringList());
    EXPECT_EQ(c.documents()[0].pages, 2);
}
