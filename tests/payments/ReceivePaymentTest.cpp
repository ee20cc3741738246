/*
 * Checks how a payment on a real estate tax bill is looked up, figured and posted, from pure rules
 * up to rows in a real data file. The TEST cases call the period, tolerance and paid-bill rules on
 * values held in memory; the TEST_F cases seed a database through the fixture and then read back
 * what was written. A posting finds the bill, works out the amount due for the date received,
 * judges the amount paid against it, and writes pay flags, the receipt counter, a receipt and
 * perhaps refunds. Those writes stand or fall together, so the later tests break them midway, hold
 * the lock or change the bill in between, and compare the tables afterwards. Within one test the
 * counter carries over from posting to posting, which is why expected receipt numbers depend on
 * how many came before.
 */
#include "BesideAnotherCopy.h"
#include "db/ColumnLimits.h"
#include "EveryWriteFailing.h"
#include "DataFileRows.h"
#include "PaymentFixture.h"

#include "payments/ReceivePayment.h"

#include "db/DbError.h"
#include "db/StoredValue.h"

#include <limits>

namespace {

// Expected amounts are written as plain decimals and turned into Money here, so that the checks
// compare Money with Money and need no rounding margin.
Money dollars(double d) { return Money::fromDouble(d); }

} // namespace

// Adds to the payment fixture a short way to post and a way to compare chosen columns of a row.
// The choice, amount and refunds of post have defaults, so a test spells out just what it varies.
class Posting : public PaymentTest
{
protected:
    using Result = REPosting;

    // The date received decides discount, face or penalty; the date entered is a separate matter
    // and gives the receipt number its first eight digits. With the default of 2014-07-20 the
    // first number is 201407200000. Leaving out the amount pays exactly what is due.
    Result post(const QString& billNo, const QDate& received, REPaymentChoice choice = {},
                std::optional<Money> amount = std::nullopt, const QVector<RefundEntry>& refunds = {},
                const QDate& entered = QDate(2014, 7, 20))
    {
        return postREPayment(billNo, received, choice, amount, refunds, entered);
    }

    // Compares the named columns and ignores the others, so a test lists the ones that matter to
    // it. A NULL would read as 0.0 or as an empty string here, so a column that must be NULL needs
    // a check of its own.
    void expectColumns(const QVariantMap& row, const std::vector<std::pair<const char*, QVariant>>& expected)
    {
        for (const auto& [column, value] : expected) {
            SCOPED_TRACE(column);
            // A column absent from the map would give an empty value that passes for 0.0 or blank,
            // so this has to stop the comparison first. It leaves this helper and not the calling
            // test, which goes on with its next check.
            ASSERT_TRUE(row.contains(column));
            // The type of the expected value picks the comparison: write 0.0 and not 0 for money,
            // or the text of the number is compared instead of its amount.
            if (value.typeId() == QMetaType::Double)
                EXPECT_NEAR(row[column].toDouble(), value.toDouble(), 0.00001);
            else
                EXPECT_EQ(row[column].toString(), value.toString());
        }
    }
};

// Shows that both ends are inclusive: the discount date is still discount and the penalty date is
// already penalty, with face between them. The billing flag of each body picks the early or the
// late pair of dates.
TEST(PeriodRule, BoundaryDatesAndBillingSets)
{
    BillRecord rates;
    rates.set("BillCounty", "E");
    rates.set("BillTwp", "e");  // only an exact E is early
    rates.set("BillSchool", "");
    rates.set("DiscDate", "2014-04-30");
    rates.set("PenDate", "2014-07-01");
    rates.set("LateDiscDate", "2014-09-30");
    rates.set("LatePenDate", "2014-12-01");
    const struct { const char* name; QDate received; Period county, twp; } cases[] = {
        {"last discount day", {2014, 4, 30}, Period::Discount, Period::Discount},
        {"day after it", {2014, 5, 1}, Period::Face, Period::Discount},
        {"first penalty day", {2014, 7, 1}, Period::Penalty, Period::Discount},
        {"late discount day", {2014, 9, 30}, Period::Penalty, Period::Discount},
        {"late face", {2014, 10, 1}, Period::Penalty, Period::Face},
        {"late penalty", {2014, 12, 1}, Period::Penalty, Period::Penalty},
    };
    // On 2014-05-01 the county is past its 04-30 discount and short of its 07-01 penalty, so it is
    // at face, while the township on the late dates keeps its discount until 09-30.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = periodsFor(rates, c.received);
        EXPECT_EQ(p[CountyBody], c.county);
        EXPECT_EQ(p[MunicipalBody], c.twp);
        EXPECT_EQ(p[SchoolBody], c.twp);  // blank billing flag behaves like late
    }
    // A bill without dates has no discount to give and no penalty to charge, so any-day logic must
    // settle on face instead of treating a missing date as passed.
    BillRecord empty;
    EXPECT_EQ(periodOf(bodyDates(empty, CountyBody), QDate(2014, 1, 1)), Period::Face);
    EXPECT_EQ(periodCaption(Period::Penalty), "PENALTY");
}

// The figure judged is the amount paid less the amount due, against a tolerance of 1.00. The
// tolerance itself is still inside: 1.00 is an overage and 1.01 a refund, -1.00 an underage and
// -1.01 refused.
TEST(ToleranceRule, CasesAndTexts)
{
    const Money t = dollars(1.0);
    const struct { double r; ToleranceCase expected; const char* title; const char* text; } cases[] = {
        {1.01, ToleranceCase::Refund, "Apply Refund", "Do you want to apply a refund of $1.01 ?"},
        {1.00, ToleranceCase::Overage, "Apply Overage", "Do you want to apply an overage of  $1.00 ?"},
        {0, ToleranceCase::Exact, "", ""},
        {-1.00, ToleranceCase::Underage, "Apply Overage", "Do you want to apply an underage of  -$1.00 ?"},
        {-1.01, ToleranceCase::Rejected, "Receive Payment", "Payment must be within $1.00 of total due."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        const auto k = toleranceCase(dollars(c.r), t);
        EXPECT_EQ(k, c.expected);
        // The texts are compared character for character, so spacing and the place of the minus
        // sign count, and a shortfall shares its title with an overage.
        const auto m = toleranceMessage(k, dollars(c.r), t);
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.text, c.text);
    }
    // No tolerance: any excess is a refund, any shortfall refused, shown as $.00.
    EXPECT_EQ(toleranceCase(dollars(0.01), Money()), ToleranceCase::Refund);
    EXPECT_EQ(toleranceMessage(ToleranceCase::Rejected, dollars(-0.01), Money()).text,
              "Payment must be within $.00 of total due.");
    EXPECT_EQ(toleranceMessage(ToleranceCase::Rejected, dollars(-1), dollars(0.5)).text,
              "Payment must be within $.50 of total due.");
}

// Reading the installation must name the row it lacks by table and key, so that a user can tell
// which one to restore.
TEST_F(PaymentTest, MissingRowsAreNamed)
{
    database.exec("Delete from Millfile where District = '00'");
    try {
        readInstallation(database.db());
        FAIL() << "no error";
    } catch (const MissingRowError& e) {
        EXPECT_EQ(e.text(), "The rate row of district 00, ward 0 is missing from Millfile.");
    }
    // Seeding again puts the deleted rate row back; otherwise the next throw could come from
    // Millfile and say nothing about tbl_TwpBoro.
    seedInstallation(district);
    database.exec("Delete from tbl_TwpBoro");
    EXPECT_THROW(readInstallation(database.db()), MissingRowError);
    database.exec("Delete from tbl_District");
    EXPECT_THROW(readInstallation(database.db()), MissingRowError);
}

// A number not on file is an ordinary refusal that leaves the window open, while a half-finished
// adjustment is a critical one that closes it. Bills 102 and 103 carry the flag of a change but
// have no version or address row to go with it, which is what makes them incomplete.
TEST_F(PaymentTest, LookUpRefusals)
{
    insertBill("  101");
    insertBill("  102", {{"AdjFlag", "A"}});
    insertBill("  103", {{"CAddrFlag", "A"}});
    // The number typed need not match the stored form: 0101 finds the bill kept as 101 with two
    // leading spaces.
    EXPECT_TRUE(std::holds_alternative<CurrentBill>(findBill(database.db(), TaxKind::RealEstate, "0101")));
    // The apostrophe must reach the query as data. Quoted wrongly it would end in an SQL error
    // instead of this plain refusal. std::get throws if a bill came back, which fails the test as
    // well.
    const auto notOnFile = std::get<Refusal>(findBill(database.db(), TaxKind::RealEstate, "O'1"));
    EXPECT_EQ(notOnFile.text, "Bill Number Not On File");
    EXPECT_EQ(notOnFile.title, "Receive Payment");
    EXPECT_FALSE(notOnFile.closesWindow);
    const auto adj = std::get<Refusal>(findBill(database.db(), TaxKind::RealEstate, "102"));
    EXPECT_EQ(adj.title, "Database Integrity Error");
    EXPECT_EQ(adj.icon, DialogIcon::Critical);
    EXPECT_TRUE(adj.closesWindow);
    EXPECT_TRUE(adj.text.startsWith("The system has detected an incomplete adjustment transaction."));
    const auto addr = std::get<Refusal>(findBill(database.db(), TaxKind::RealEstate, "103"));
    EXPECT_TRUE(addr.text.startsWith("The system has detected an incomplete address change transaction."));
}

// The address changes are rows of the bill as much as its master and its versions: one the program
// could not have written is refused at the look-up, named as stored.
TEST_F(PaymentTest, AnAddressChangeBeyondTheTableIsRefusedAtTheLookUp)
{
    const QString kept = " The program does not change such a value: Verify Data Integrity names it, to be corrected "
                         "before this is done again.";
    // Each case spoils one column and keeps the other valid, so the message can have just one
    // cause. The row text goes into the insert as it stands, quotes included, which lets it put a
    // word where a number belongs.
    const struct { const char* bill; const char* row; const char* told; } cases[] = {
        {"  104", "'x', '2014-06-01'",
         "The table LKAddress holds an AddrID of 'x' in bill 104; the program's AddrID holds a number."},
        {"  105", "1, 'abc'",
         "The table LKAddress holds an ADate of 'abc' in bill 105; the program's ADate holds a calendar day, as "
         "yyyy-mm-dd."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bill);
        insertBill(c.bill, {{"CAddrFlag", "A"}});
        database.exec(QString("Insert into LKAddress (BillNo, AddrID, ADate, Name) Values ('%1', %2, 'NEW OWNER')")
                          .arg(c.bill, c.row));
        const auto found = findBill(database.db(), TaxKind::RealEstate, c.bill);
        const Refusal* refused = std::get_if<Refusal>(&found);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->title, "Receive Payment");
        const std::string told = (QString::fromLatin1(c.told) + kept).toStdString();
        EXPECT_EQ(refused->text.toStdString(), told);
        // Asking for the refusal directly must give the same words as the look-up, so both ways
        // into the judgement are held to one text.
        const std::optional<QString> itself = currentBillRefusal(database.db(), TaxKind::RealEstate, c.bill);
        EXPECT_EQ(itself.value_or(QString()).toStdString(), told);
    }
}

TEST(BillStops, PaidAndExoneratedBills)
{
    const struct { const char* name; const char *c, *t, *s, *p1, *p2, *p3; std::array<bool, 3> counted; BillStop expected; } cases[] = {
        {"unpaid", " ", " ", " ", " ", " ", " ", {true, true, true}, BillStop::None},
        {"all exonerated", "X", "X", "X", " ", " ", " ", {true, true, true}, BillStop::Exonerated},
        {"county X, rest paid", "X", "F", "D", " ", " ", " ", {true, true, true}, BillStop::PaidInFull},
        {"two installments left one", "F", "F", "I", "F", "F", " ", {true, true, true}, BillStop::None},
        {"all installments", "F", "F", "I", "F", "P", "P", {true, true, true}, BillStop::PaidInFull},
        {"hidden school left out", "D", "D", " ", " ", " ", " ", {true, true, false}, BillStop::PaidInFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BillRecord m;
        m.set("CPayFlag", c.c);
        m.set("TPayFlag", c.t);
        m.set("SPayFlag", c.s);
        m.set("Pay1Flag", c.p1);
        m.set("Pay2Flag", c.p2);
        m.set("Pay3Flag", c.p3);
        EXPECT_EQ(billStop(m, c.counted), c.expected);
    }
    EXPECT_EQ(billStopText(BillStop::PaidInFull),
              "This Account has already been paid in full. You cannot receive a payment on this account.");
}

// One date can put the bodies in different periods: on 07-15 the county and township are past
// their 07-01 penalty date and the school is still within its discount.
TEST_F(Posting, EarlyBodiesAtPenaltyLateSchoolAtDiscount)
{
    insertBill("  101");
    const auto r = post("  101", QDate(2014, 7, 15));
    // County 110.00, library 5.50, C1 11.00, township 66.00, S3 22.00 and school 392.00 (400.00
    // less 8.00) make 606.50.
    EXPECT_EQ(r.due.payment, dollars(606.5));
    EXPECT_EQ(r.tolerance, ToleranceCase::Exact);
    EXPECT_EQ(r.posted.recnum, "201407200000");
    // The counter holds the next number to give: the receipt took 0000 and left 1 behind.
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 1);

    // Face, discount and penalty are kept in separate columns, with the discount negative, so that
    // the three add up to what was collected for each tax.
    const QVariantMap rc = row("Select * from LKReceipt");
    expectColumns(rc, {{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", "0"}, {"Recnum", "201407200000"},
                       {"Name", "DOE JOHN"}, {"Map3", "01"}, {"RDate", "2014-07-15"},
                       {"County", 100.0}, {"DCounty", 0.0}, {"PCounty", 10.0},
                       {"Library", 5.0}, {"DLibrary", 0.0}, {"PLibrary", 0.5},
                       {"C1Face", 10.0}, {"PC1Face", 1.0}, {"Twp", 60.0}, {"PTwp", 6.0},
                       {"S1Face", 0.0}, {"S3Face", 20.0}, {"PS3Face", 2.0},
                       {"School", 400.0}, {"DSchool", -8.0}, {"PSchool", 0.0},
                       {"Overage", 0.0}, {"Refund", 0.0}, {"Payor", "DOE JOHN"}, {"Checknum", "1001"},
                       {"CPayFlag", "P"}, {"TPayFlag", "P"}, {"SPayFlag", "D"},
                       {"CDisbNum", "      "}, {"TDisbNum", "      "}, {"SDisbNum", "      "},
                       {"Payment1", 0.0}, {"Pay1Flag", " "}});
    // Checked apart from the columns above because a NULL and an empty string look alike to
    // expectColumns.
    EXPECT_TRUE(rc["VDate"].isNull());
    const QVariantMap m = row("Select * from LKMaster where BillNo = '  101'");
    expectColumns(m, {{"CPayFlag", "P"}, {"TPayFlag", "P"}, {"SPayFlag", "D"}, {"TwpPaidFlag", " "},
                      {"StLtPaidFlag", " "}, {"StLtFlag", " "}, {"Pay1Flag", " "}});
}

// A shortfall within the tolerance does not reduce the tax columns. The county is recorded at its
// full 115.00 and the missing 0.50 goes into Overage as a negative, so the receipt still adds up
// to the 114.50 paid.
TEST_F(Posting, PartialPaymentUnderToleranceKeepsItsUnderage)
{
    insertBill("  101");
    REPaymentChoice countyOnly;
    countyOnly.bodies = {true, false, false};
    const auto r = post("  101", QDate(2014, 5, 15), countyOnly, dollars(114.50));  // due 115.00 at face
    EXPECT_EQ(r.tolerance, ToleranceCase::Underage);
    const QVariantMap rc = row("Select * from LKReceipt");
    expectColumns(rc, {{"County", 100.0}, {"Library", 5.0}, {"C1Face", 10.0}, {"DCounty", 0.0}, {"PCounty", 0.0},
                       {"Twp", 0.0}, {"School", 0.0}, {"Overage", -0.5}, {"Refund", 0.0},
                       {"CPayFlag", "F"}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    // Only the county flag is written; the others stay as they were.
    expectColumns(row("Select * from LKMaster"), {{"CPayFlag", "F"}, {"TPayFlag", " "}, {"SPayFlag", " "}});
}

TEST_F(Posting, OverpaymentRefundedToTwoPayees)
{
    insertBill("  101");
    REPaymentChoice countyOnly;
    countyOnly.bodies = {true, false, false};
    // The two refunds come to 30.00, exactly the excess of 145.00 over the 115.00 due, so nothing
    // is left over for Overage. The apostrophe in the second name also has to survive the insert.
    const QVector<RefundEntry> refunds = {{{"DOE JOHN", "12 OAK LANE", "", "ANYTOWN", "PA", "12345", ""}, "OVERPAID", dollars(10)},
                                          {{"O'BRIEN BANK", "PO BOX 9", "", "CITY", "PA", "54321", "1234"}, "ESCROW", dollars(20)}};
    const auto r = post("  101", QDate(2014, 5, 15), countyOnly, dollars(145.00), refunds);
    EXPECT_EQ(r.tolerance, ToleranceCase::Refund);
    expectColumns(row("Select * from LKReceipt"), {{"Overage", 0.0}, {"Refund", 30.0}});
    ASSERT_EQ(database.count("LKRefund"), 2);
    // Refund rows are numbered from 1 within the receipt in the order the payees were entered, and
    // share its RecNum. Their RDate is the day of entry, 07-20, and not the 05-15 on which the
    // payment was received.
    const QVariantMap second = row("Select * from LKRefund where RecNumID = 2");
    expectColumns(second, {{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", "0"}, {"RecNum", "201407200000"},
                           {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"}, {"Name", "O'BRIEN BANK"},
                           {"ZipCode2", "1234"}, {"Desc1", "ESCROW"}, {"Refund", 20.0}, {"DisbNum", "201400"},
                           {"RDate", "2014-07-20"}});
}

TEST_F(Posting, RefundLeftUnfinishedKeepsReceiptAndRefundsAgreeing)
{
    insertBill("  101");
    REPaymentChoice countyOnly;
    countyOnly.bodies = {true, false, false};
    // The excess is again 30.00 but just 10.00 of it is given to a payee. The posting goes through
    // with the refunds entered and does not insist on the full amount.
    const auto r = post("  101", QDate(2014, 5, 15), countyOnly, dollars(145.00),
                        {{{"DOE JOHN", "", "", "", "", "", ""}, "OVERPAID", dollars(10)}});
    EXPECT_EQ(r.posted.refundApplied, dollars(10));
    // The 20.00 not refunded stays with the receipt as its overage.
    expectColumns(row("Select * from LKReceipt"), {{"Overage", 20.0}, {"Refund", 10.0}});
    // The Refund column of the receipt must equal the sum of its refund rows, or the two tables
    // would disagree on the money paid back.
    EXPECT_EQ(database.scalar("Select sum(Refund) from LKRefund").toDouble(), 10.0);
}

// Pays 400.00 in three parts across two receipts. The thirds do not divide evenly: two parts of
// 133.33 leave 133.34 for the last, so that the parts add up to the whole.
TEST_F(Posting, SchoolInstallmentsPaidInOrder)
{
    insertBill("  101");
    REPaymentChoice school;
    school.bodies = {false, false, true};
    school.installments = {true, true, false};
    auto first = post("  101", QDate(2014, 9, 15), school);
    EXPECT_EQ(first.due.installmentView.caption, "FACE");
    EXPECT_EQ(first.due.installmentView.rows[0].colour, InstallmentColour::Green);
    // Two installments at face, 133.33 twice.
    EXPECT_EQ(first.due.payment, dollars(266.66));
    expectColumns(row("Select * from LKReceipt"),
                  {{"School", 266.66}, {"DSchool", 0.0}, {"PSchool", 0.0}, {"Payment1", 133.33}, {"Payment2", 133.33},
                   {"Payment3", 0.0}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Pay3Flag", " "}});
    expectColumns(row("Select * from LKMaster"), {{"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Pay3Flag", " "}});

    // Later, past its date: the last installment is ticked for the collector and taken at penalty.
    school.installments = {false, false, false};
    // This relies on the first posting having marked installments 1 and 2 as paid. With those two
    // closed, the third is the one left to choose.
    auto last = post("  101", QDate(2014, 12, 5), school);
    EXPECT_EQ(last.due.installmentView.caption, "PENALTY");
    EXPECT_EQ(last.due.installments, (std::array<bool, 3>{false, false, true}));
    // 133.34 at face and 13.32 penalty.
    EXPECT_EQ(last.due.payment, dollars(146.66));
    // A receipt flags just the installments it took itself, so Pay1Flag is blank here although the
    // bill has it as paid.
    expectColumns(row("Select * from LKReceipt where Recnum = '201407200001'"),
                  {{"School", 133.34}, {"PSchool", 13.32}, {"Payment3", 133.34}, {"PenPayment3", 13.32},
                   {"SPayFlag", "I"}, {"Pay3Flag", "P"}, {"Pay1Flag", " "}});
    // The master still says I, so whether the school is settled has to be read from the three
    // installment flags, now F, F and P.
    EXPECT_TRUE(schoolSettled(bill("  101").master));
}

// Installments may be ticked only in an unbroken run from the first: 2 and 3 without 1 give
// nothing, and 1 and 3 without 2 give 1. No tick survives when the second argument is false.
TEST_F(PaymentTest, InstallmentTickRules)
{
    insertBill("  101");
    const CurrentBill b = bill("  101");
    const Installation inst = readInstallation(database.db());
    const auto view = reAmountsDue(b, inst.districtRates, QDate(2014, 9, 15), {}).installmentView;
    EXPECT_EQ(allowedInstallments({false, true, true}, true, view), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(allowedInstallments({true, false, true}, true, view), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(allowedInstallments({true, true, true}, false, view), (std::array<bool, 3>{false, false, false}));
    // One day past 09-30 the first installment can no longer open the plan. Its row turns red and
    // every tick is dropped, since the later ones depend on it.
    const auto late = reAmountsDue(b, inst.districtRates, QDate(2014, 10, 1), {}).installmentView;
    EXPECT_EQ(late.caption, "PAST DATE!");
    EXPECT_EQ(late.rows[0].colour, InstallmentColour::Red);
    EXPECT_EQ(allowedInstallments({true, true, false}, true, late), (std::array<bool, 3>{false, false, false}));
    // Installment 2 on its due date is at face, a day later at penalty.
    EXPECT_EQ(reAmountsDue(b, inst.districtRates, QDate(2014, 10, 31), {}).installmentView.rows[1].letter, "F");
    // The bill was read once and is figured again for each date, so these calls differ in the date
    // alone and write nothing.
    EXPECT_EQ(reAmountsDue(b, inst.districtRates, QDate(2014, 11, 1), {}).installmentView.rows[1].amount, dollars(146.67));
}

// In district 39 the township tax and the street light tax can be paid on different receipts.
// Between the two payments the bill has to remember which half is in without looking paid.
TEST_F(Posting, StreetLightPartsPaidApart)
{
    seedInstallation("39");
    insertBill("  101");
    REPaymentChoice twpOnly;
    twpOnly.bodies = {false, true, false};
    twpOnly.streetLightShown = true;
    twpOnly.streetLight = StreetLightOption::TwpOnly;
    const auto first = post("  101", QDate(2014, 5, 15), twpOnly);
    EXPECT_EQ(first.due.payment, dollars(60));
    expectColumns(row("Select * from LKReceipt"), {{"Twp", 60.0}, {"S3Face", 0.0}, {"DS3Face", 0.0}, {"PS3Face", 0.0},
                                                    {"TPayFlag", "F"}});
    // TPayFlag stays blank on the bill, though the receipt has F, because half of the body is
    // still owed. StLtFlag T marks the split and TwpPaidFlag holds how the first half was paid.
    expectColumns(row("Select * from LKMaster"), {{"TPayFlag", " "}, {"TwpPaidFlag", "F"}, {"StLtPaidFlag", " "},
                                                  {"StLtFlag", "T"}});

    REPaymentChoice stLtOnly = twpOnly;
    stLtOnly.streetLight = StreetLightOption::StLtOnly;
    // By 07-05 the penalty has begun, so the 20.00 for street lights costs 22.00. The township
    // half paid earlier is not charged again.
    const auto second = post("  101", QDate(2014, 7, 5), stLtOnly);
    EXPECT_EQ(second.due.payment, dollars(22));
    expectColumns(row("Select * from LKReceipt where Recnum = '201407200001'"),
                  {{"Twp", 0.0}, {"PTwp", 0.0}, {"S3Face", 20.0}, {"PS3Face", 2.0}, {"TPayFlag", "P"}});
    // The second half closes the split: the two marks of the first payment are cleared and
    // TPayFlag takes the P of this one. Were StLtFlag left at T, the bill would still read as half
    // paid.
    expectColumns(row("Select * from LKMaster"), {{"TPayFlag", "P"}, {"TwpPaidFlag", " "}, {"StLtPaidFlag", "P"},
                                                  {"StLtFlag", " "}});
}

TEST_F(Posting, FailureMidwayLeavesTheDataFileAsItWas)
{
    insertBill("  101");
    // A receipt already holding the number the posting will take makes the insert fail.
    database.insert("LKReceipt", {{"Recnum", "201407200000"}, {"BillNo", "  999"}, {"RDate", "2014-07-01"}});
    EXPECT_THROW(post("  101", QDate(2014, 5, 15)), DbError);
    // The flags and the counter have to come back along with the receipt. A flag left behind would
    // show the bill as paid with no receipt for it, and a counter left behind would skip a number.
    expectColumns(row("Select * from LKMaster"), {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 0);
    EXPECT_EQ(database.count("LKReceipt"), 1);
}

// The number is the date of entry and the last four digits of the counter: 9999 gives 201407209999
// and 10000 gives 201407200000. The counter itself runs on to 10001 and is not set back.
TEST_F(Posting, ReceiptNumberStaysTwelveCharsPast9999)
{
    insertBill("  101");
    insertBill("  102");
    database.exec("Update LKReceiptNum set ReceiptNum=9999");
    const auto a = post("  101", QDate(2014, 5, 15));
    const auto b = post("  102", QDate(2014, 5, 15));
    EXPECT_EQ(a.posted.recnum.size(), 12);
    EXPECT_EQ(b.posted.recnum.size(), 12);
    EXPECT_NE(a.posted.recnum, b.posted.recnum);
    EXPECT_EQ(database.count("LKReceipt"), 2);
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 10001);
}

// The counter is read whole, never wrapped: one past what a receipt can be numbered from refuses the
// posting in words, and the counter, the bill and the receipts stay as they were.
TEST_F(Posting, ACounterPastTheReceiptNumbersRefusesThePostingAndStays)
{
    // Read through SQLite itself: the ODBC driver reads an INTEGER column in 32 bits.
    const auto counterInTheFile = [&] {
        return directRows(database.dataFile(), "Select ReceiptNum from LKReceiptNum")[0][0].toLongLong();
    };
    insertBill("  101");
    // 2147483647 is within the column's range but is refused, since the number after it could not
    // be stored. The others lie outside the range, two above and one below, and get the other
    // message.
    for (const qint64 counter :
         {qint64(2147483647), qint64(999999999999), std::numeric_limits<qint64>::max(), qint64(-1)}) {
        SCOPED_TRACE(counter);
        database.exec(QStringLiteral("Update LKReceiptNum set ReceiptNum=%1").arg(counter));
        try {
            post("  101", QDate(2014, 5, 15));
            // ADD_FAILURE records the failure and goes on, so the checks of the file below still
            // run for this counter.
            ADD_FAILURE() << "posted";
        } catch (const DbError& e) {
            // Past the counter's range the value is beyond the table, and told as the judgement of the
            // file tells it; within it, as a counter with no receipt number left to give.
            const QString told =
                counter == 2147483647
                    ? QStringLiteral("The receipt counter in LKReceiptNum stands at %1, past the receipt numbers it can "
                                     "give.")
                          .arg(counter)
                    : QStringLiteral("The table LKReceiptNum holds a ReceiptNum of %1 in row 1; the program's ReceiptNum "
                                     "holds whole numbers from 0 to 2,147,483,647.")
                          .arg(ColumnLimits::grouped(counter));
            EXPECT_EQ(e.text().toStdString(), told.toStdString());
        }
        EXPECT_EQ(counterInTheFile(), counter);
        EXPECT_EQ(database.count("LKReceipt"), 0);
        expectColumns(row("Select * from LKMaster"), {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    }
    // The last counter a receipt is numbered from.
    database.exec("Update LKReceiptNum set ReceiptNum=2147483646");
    // The last four digits of 2147483646 are 3646. The posting then leaves the counter at
    // 2147483647, the first value refused above.
    EXPECT_EQ(post("  101", QDate(2014, 5, 15)).posted.recnum, "201407203646");
    EXPECT_EQ(counterInTheFile(), 2147483647);
}

TEST_F(Posting, BillNumberWithApostropheIsJustNotFound)
{
    insertBill("O'1");
    // A bill whose stored number holds an apostrophe is posted like any other: the posting does
    // not throw and the county flag is written.
    EXPECT_NO_THROW(post("O'1", QDate(2014, 5, 15)));
    expectColumns(row("Select * from LKMaster"), {{"CPayFlag", "F"}});
}

// A posting, and one with refunds to two payees, failed at each of its writes on a full disk and on
// a failing one: whole or absent as the posting says, and the next try whole.
TEST_F(Posting, EveryFailingWriteLeavesThePostingWholeOrAbsent)
{
    insertBill("  101");
    insertBill("  102");
    REPaymentChoice countyOnly;
    countyOnly.bodies = {true, false, false};
    const QVector<RefundEntry> refunds = {{{"DOE JOHN", "12 OAK LANE", "", "ANYTOWN", "PA", "12345", ""}, "OVERPAID", dollars(10)},
                                          {{"O'BRIEN BANK", "PO BOX 9", "", "CITY", "PA", "54321", "1234"}, "ESCROW", dollars(20)}};
    // The cases use two bills because the first one pays 101 in full. The second adds refund rows,
    // and with them further writes at which a posting can fail.
    const struct { const char* name; QString billNo; REPaymentChoice choice; std::optional<Money> amount;
                   QVector<RefundEntry> refunds; } cases[] = {
        {"the whole bill", "  101", {}, std::nullopt, {}},
        {"county only, refunded to two payees", "  102", countyOnly, dollars(145.00), refunds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The action runs again and again with a different write failing, so it must answer for
        // itself: true for posted, false for refused with a DbError. Another kind of exception is
        // not caught and fails the test.
        ExpectWholeOrAbsentAtEveryWrite(database, [&] {
            try {
                post(c.billNo, QDate(2014, 5, 15), c.choice, c.amount, c.refunds);
                return true;
            } catch (const DbError&) {
                return false;
            }
        });
    }
    // However many attempts failed, each bill ends with one receipt, the refunds are there once,
    // and the counter has moved by two.
    EXPECT_EQ(database.count("LKReceipt"), 2);
    EXPECT_EQ(database.count("LKRefund"), 2);
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 2);
}

// A receipt that changes no pay flag of its bill (nothing ticked, the amount kept as its overage)
// reads the receipt counter before its first write. Another copy of the program holds the write
// lock as it begins and lets go only once the posting asks for it: the posting waits and is stored,
// with the number after the one the other copy took.
TEST_F(Posting, AReadFirstPostingWaitsForAnotherCopyHoldingTheWriteLock)
{
    insertBill("  101");
    const QVariantMap master = row("Select * from LKMaster");
    // With no body ticked nothing is due, so the 25.00 paid is all excess. With no refund entered
    // it stays as Overage, and no pay flag has reason to change.
    REPaymentChoice nothing;
    nothing.bodies = {false, false, false};
    Result r;
    QString failure;
    EXPECT_EQ(BesideACopyHoldingTheWriteLock(database, [&] {
                  try {
                      r = post("  101", QDate(2014, 7, 15), nothing, dollars(25));
                  } catch (const DbError& e) {
                      // Kept as text and checked after the lock is gone, so a failed posting shows
                      // its message.
                      failure = e.text();
                  }
              }),
              "committed");
    EXPECT_EQ(failure.toStdString(), "");
    // An empty set of flags proves that the posting really had no bill update to start with. With
    // one, the first statement would be a write and this test would no longer cover reading first.
    EXPECT_TRUE(r.draft.rows.billFlags.isEmpty());
    // The other copy took 0000 while the posting waited. A counter read before the wait and kept
    // would have given 0000 a second time.
    EXPECT_EQ(r.posted.recnum, "201407200001");
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 2);
    EXPECT_EQ(database.count("LKReceipt"), 1);
    expectColumns(row("Select * from LKReceipt"),
                  {{"Control", "000101"}, {"BillNo", "  101"}, {"Recnum", "201407200001"}, {"RDate", "2014-07-15"},
                   {"County", 0.0}, {"Twp", 0.0}, {"School", 0.0}, {"Overage", 25.0}, {"Refund", 0.0},
                   {"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    EXPECT_EQ(row("Select * from LKMaster"), master);
}

// What a payment worked from, read again by the posting: which changes another workstation may
// have made between the look-up and the posting refuse it (nothing written, the reason in words),
// and which leave it to post as ever. The bill is paid in full on 05/15/2014.
TEST_F(PaymentTest, TheBillIsReadAgainAsThePaymentSawIt)
{
    // There are two refusals: this one when the flags or the version of the bill moved or the bill
    // is gone, the next when just its amounts did. A new version changes both and is told with
    // this one.
    const QString changed = "Bill 101 was changed at another workstation after it was called up. Call it up again.";
    const QString rebilled =
        "The amounts of Bill 101 were changed at another workstation after it was called up. Call it up again.";
    // Left empty on purpose: an empty refusal stands for a change that must not stop the posting.
    const QString posts;
    // A bill called up in its first version: county 90 (88.20 / 99) in place of the master's 100.
    const QStringList firstVersion = {
        "Update LKMaster set AdjFlag = 'A' where BillNo = '  101'",
        "Insert into LKAdjust (BillNo, Control, AdjNo, AdjDate, County, DCounty, PCounty) "
        "Values ('  101', '000101', 1, '2014-05-01', 90, 88.2, 99)"};
    // Each case gives the statements that shape the bill before it is called up, those run behind
    // the payment's back, and the refusal expected. A flag changed from blank to empty is no
    // change, and neither is a column the payment did not work from.
    const struct { const char* name; QStringList calledUpAs; QStringList change; QString refusal; } cases[] = {
        {"nothing changed", {}, {}, posts},
        {"a blank flag stored empty", {}, {"Update LKMaster set CPayFlag = '' where BillNo = '  101'"}, posts},
        {"an unrelated column", {}, {"Update LKMaster set TaxClaimFlag = 'Y', Name = 'ROE' where BillNo = '  101'"}, posts},
        {"the county paid", {}, {"Update LKMaster set CPayFlag = 'F' where BillNo = '  101'"}, changed},
        {"exonerated", {}, {"Update LKMaster set TPayFlag = 'X' where BillNo = '  101'"}, changed},
        {"an installment paid", {}, {"Update LKMaster set SPayFlag = 'I', Pay1Flag = 'F' where BillNo = '  101'"}, changed},
        {"the street lights split", {}, {"Update LKMaster set StLtFlag = 'T' where BillNo = '  101'"}, changed},
        {"paid by the mortgage import's flag", {}, {"Update LKMaster set PayFlag = 'F' where BillNo = '  101'"}, changed},
        {"adjusted", {}, firstVersion, changed},
        {"deleted", {}, {"Delete from LKMaster where BillNo = '  101'"}, changed},
        // Edit Special Taxpayers and late billing rewrite amounts in place and touch no flag.
        {"a special tax rewritten", {},
         {"Update LKMaster set S3Face = 55, DS3Face = 53.9, PS3Face = 60.5 where BillNo = '  101'"}, rebilled},
        {"the school billed late", {},
         {"Update LKMaster set School = 420, DSchool = 411.6, PSchool = 462 where BillNo = '  101'"}, rebilled},
        {"the installments refigured", {}, {"Update LKMaster set Payment3 = 140 where BillNo = '  101'"}, rebilled},
        {"a discount alone", {}, {"Update LKMaster set DCounty = 97.99 where BillNo = '  101'"}, rebilled},
        {"adjusted again", firstVersion,
         {"Insert into LKAdjust (BillNo, Control, AdjNo, AdjDate, County) Values ('  101', '000101', 2, '2014-05-15', 80)"},
         changed},
        {"the version in force rewritten", firstVersion,
         {"Update LKAdjust set County = 95 where BillNo = '  101' and AdjNo = 1"}, rebilled},
        // Under a version the master's amounts are not the bill in force.
        {"the master rewritten under a version", firstVersion,
         {"Update LKMaster set County = 95 where BillNo = '  101'"}, posts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left. The receipt counter is not set back, so numbers keep
        // rising from case to case and are not fixed in the checks.
        for (const char* table : {"LKMaster", "LKAdjust", "LKReceipt"})
            database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(table)));
        insertBill("  101");
        for (const QString& sql : c.calledUpAs)
            database.exec(sql);
        // Drafting before the change is what makes the test: the draft holds the bill as first
        // seen, and the posting has to compare it with the bill as it is now.
        const REPosting drafted = draftREPayment("  101", QDate(2014, 5, 15));
        for (const QString& sql : c.change)
            database.exec(sql);
        // Taken after the other workstation's change and before the posting, so that a difference
        // later can come from the posting alone.
        const QStringList asChanged = rowsOf(database.dataFile());
        try {
            const PostedReceipt posted =
                postPayment<RealEstate>(database.db(), drafted.draft.rows, {}, QDate(2014, 7, 20), "2014");
            // Reaching this line means the posting was not refused, which is right just for the
            // cases whose refusal is empty.
            EXPECT_EQ(c.refusal, posts);
            EXPECT_EQ(database.count("LKReceipt", QStringLiteral("Recnum = '%1'").arg(posted.recnum)), 1);
        } catch (const ChangedElsewhere& e) {
            EXPECT_EQ(e.text(), c.refusal);
            // A refusal must leave the file exactly as the other workstation left it, with its
            // change kept and no flag, counter or receipt written.
            EXPECT_EQ(rowsOf(database.dataFile()), asChanged);
        }
    }
}
