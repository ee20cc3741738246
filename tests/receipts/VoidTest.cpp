/*
 * Posts receipts, voids them and compares the database before and after. A void takes two steps:
 * lookUpReceiptToVoid returns either a ReceiptToVoid or a Refusal, and voidReceipt then writes
 * what the first step found. The write covers the bill's flags, a new void row, the void mark on
 * the receipt and its undistributed refunds, and the tests expect all of it or none. Several tests
 * change the data between the two steps, since the write must notice that what it rests on has
 * moved. Real estate comes first, then per capita through the same two templates.
 */
#include "CollectorHands.h"
#include "DataFileRows.h"
#include "EveryWriteFailing.h"
#include "PCPaymentFixture.h"
#include "PaymentFixture.h"
#include "WriterProcess.h"

#include "receipts/VoidReceipt.h"

#include "platform/ProgramState.h"
#include "db/ChangedElsewhere.h"
#include "db/ColumnBlocks.h"
#include "db/DbError.h"
#include "payments/PCPosting.h"
#include "payments/PaymentInfo.h"

#include <functional>

namespace {

Money dollars(double d) { return Money::fromDouble(d); }

// The order is part of the tests: the flags lists in VoidsOfPostedReceipts are matched to these
// names by position, so a column added or moved here shifts every one of those lists.
const QStringList REFlagColumns = {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                                   "StLtFlag", "TwpPaidFlag", "StLtPaidFlag"};

// The void row against the receipt it voids, column by column: every amount negated (receipt plus
// void is 0), texts and flags as on the receipt, the receipt's stamps moved to RCDisbNum to
// RSDisbNum, the void's own stamps six blanks, the dates and the reason as entered.
void expectVoidRowOf(const QVariantMap& receipt, const QVariantMap& voided, const QStringList& amountColumns,
                     int columnCount, const QString& voidDate, const QString& reason, const QString& entered)
{
    // A fatal check inside a helper leaves only the helper. The caller goes on with its own
    // checks, so one missing void row is reported once here and not column by column.
    ASSERT_FALSE(voided.isEmpty()) << "no void row";
    // The loop below visits only the columns the void row has, so the count is what catches a
    // column that was dropped or added.
    EXPECT_EQ(voided.size(), columnCount);
    for (auto it = voided.begin(); it != voided.end(); ++it) {
        const QString c = it.key();
        SCOPED_TRACE(c.toStdString());
        // The order of the branches matters. RCDisbNum also ends in DisbNum, so the R columns must
        // be taken before the plain stamps; mid(1) then turns RCDisbNum into CDisbNum, the
        // receipt's column it is compared with. Columns that fit no branch must equal the
        // receipt's. Amounts are added as doubles, hence the small tolerance.
        if (amountColumns.contains(c, Qt::CaseInsensitive))
            EXPECT_NEAR(receipt.value(c).toDouble() + it.value().toDouble(), 0.0, 0.00001);
        else if (c.startsWith("R") && c.endsWith("DisbNum"))
            EXPECT_EQ(it.value().toString(), receipt.value(c.mid(1)).toString());
        else if (c.endsWith("DisbNum"))
            EXPECT_EQ(it.value().toString(), "      ");
        else if (c == "VDate")
            EXPECT_EQ(it.value().toString(), voidDate);
        else if (c == "Reason")
            EXPECT_EQ(it.value().toString(), reason);
        else if (c == "SysDate")
            EXPECT_EQ(it.value().toString(), entered);
        else
            EXPECT_EQ(it.value().toString(), receipt.value(c).toString());
    }
}

} // namespace

// Works on bill 101 in tax year 2014. The helpers below split a void into its parts, so that a
// test can step in between the look-up and the write, or call voidIt when nothing happens between
// them.
class REVoid : public PaymentTest
{
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        ResetProgramState();
        CurrentTaxYear = "2014";
    }
    void TearDown() override { ResetProgramState(); }

    // Puts the tables back so that several cases can run in one test. LKAdjust is not among them:
    // tests that add versions of the bill empty it themselves.
    void freshBill(const QVariantMap& extra = {})
    {
        for (const char* t : {"LKMaster", "LKReceipt", "LKVoidReceipt", "LKRefund"})
            database.exec(QStringLiteral("Delete from ") + t);
        // With the counter back at 0, the first receipt of each case gets the number ending in
        // 0000 again. One test below spells that number out in the messages it expects.
        database.exec("Update LKReceiptNum set ReceiptNum = 0");
        insertBill("  101", extra);
    }

    // The flags are in the order county, township, school. The installments count from 1, so
    // {false, true, false} pays the second.
    REPaymentChoice bodies(bool county, bool twp, bool school, std::array<bool, 3> installments = {false, false, false})
    {
        REPaymentChoice c;
        c.bodies = {county, twp, school};
        c.installments = installments;
        return c;
    }

    std::variant<ReceiptToVoid, Refusal> lookUp(const QString& recnum)
    {
        return lookUpReceiptToVoid<RealEstate>(database.db(), recnum, "2014", district);
    }

    // The receipt voided as Accept does, on 07/20/2014.
    void voidIt(const QString& recnum, const QDate& voidDate = QDate(2014, 7, 20), const QString& reason = "ENTERED IN ERROR")
    {
        // The refusal's text is read only if the check fails, because the streamed message is not
        // evaluated otherwise; std::get<Refusal> would throw on a receipt that was found.
        auto found = lookUp(recnum);
        ASSERT_TRUE(std::holds_alternative<ReceiptToVoid>(found)) << std::get<Refusal>(found).text.toStdString();
        // The first date is the void's own, the last the day it was entered. Only the first can be
        // chosen by the caller, which lets a test date a void back.
        voidReceipt<RealEstate>(database.db(), std::get<ReceiptToVoid>(found), {voidDate, reason, QDate(2014, 7, 20)});
    }

    // Reduces the bill to its payment flags, so two states can be compared without the rest of the
    // row.
    QVariantMap billFlags()
    {
        QVariantMap m = row("Select * from LKMaster where BillNo = '  101'");
        QVariantMap flags;
        for (const QString& f : REFlagColumns)
            flags[f] = m.value(f);
        return flags;
    }

    QVariantMap receiptRow(const QString& recnum) { return row("Select * from LKReceipt where Recnum = '" + recnum + "'"); }
    QVariantMap voidRow(const QString& recnum) { return row("Select * from LKVoidReceipt where Recnum = '" + recnum + "'"); }
};

TEST_F(REVoid, VoidsOfPostedReceipts)
{
    // Every column named here must come back negated in the void row and stay unchanged on the
    // receipt. An amount column left out would be compared as plain text and fail wherever it is
    // not zero.
    const QStringList amounts = ColumnBlocks::REAmountBlock + ColumnBlocks::InstallmentBlock + QStringList{"Overage", "Refund"};
    // The two add up to 30, which is what 145 leaves over the 115 due to the county on 05/15. The
    // apostrophe in the second payee has to survive the writing of the refund row.
    const QVector<RefundEntry> twoRefunds = {{{"DOE JOHN", "12 OAK LANE", "", "ANYTOWN", "PA", "12345", ""}, "OVERPAID", dollars(10)},
                                             {{"O'BRIEN BANK", "PO BOX 9", "", "CITY", "PA", "54321", ""}, "ESCROW", dollars(20)}};
    struct Case
    {
        const char* name;
        QVariantMap bill;
        // Posts the bill's receipts; returns the one to void.
        std::function<QString()> post;
        // The bill's flags after the void, in REFlagColumns order.
        QStringList flags;
        int refundsLeft = 0;
    };
    // A body's flag goes blank only if the voided receipt paid it. Where an installment paid by
    // another receipt remains, the school keeps "I" and only the voided installments go blank;
    // voiding the last one clears "I" too. An exonerated school keeps its "X". Refunds go together
    // or stay together: one stamped refund of two leaves both rows, hence 0 or 2 and never 1.
    const Case cases[] = {
        {"county at discount, school paid by another receipt", {},
         [&] {
             postREPayment("  101", QDate(2014, 4, 15), bodies(false, false, true));
             return postREPayment("  101", QDate(2014, 4, 15), bodies(true, false, false)).posted.recnum;
         },
         {" ", " ", "D", " ", " ", " ", " ", " ", " "}},
        {"all three bodies at discount", {},
         [&] { return postREPayment("  101", QDate(2014, 4, 15)).posted.recnum; },
         {" ", " ", " ", " ", " ", " ", " ", " ", " "}},
        {"installment 2 of two paid", {},
         [&] {
             postREPayment("  101", QDate(2014, 9, 15), bodies(false, false, true, {true, false, false}));
             return postREPayment("  101", QDate(2014, 10, 15), bodies(false, false, true, {false, true, false})).posted.recnum;
         },
         {" ", " ", "I", "F", " ", " ", " ", " ", " "}},
        {"installments 2 and 3 together", {},
         [&] {
             postREPayment("  101", QDate(2014, 9, 15), bodies(false, false, true, {true, false, false}));
             return postREPayment("  101", QDate(2014, 10, 15), bodies(false, false, true, {false, true, true})).posted.recnum;
         },
         {" ", " ", "I", "F", " ", " ", " ", " ", " "}},
        {"the only installment receipt", {},
         [&] { return postREPayment("  101", QDate(2014, 9, 15), bodies(false, false, true, {true, false, false})).posted.recnum; },
         {" ", " ", " ", " ", " ", " ", " ", " ", " "}},
        {"a county receipt on an installment bill", {},
         [&] {
             postREPayment("  101", QDate(2014, 9, 15), bodies(false, false, true, {true, false, false}));
             return postREPayment("  101", QDate(2014, 9, 15), bodies(true, false, false)).posted.recnum;
         },
         {" ", " ", "I", "F", " ", " ", " ", " ", " "}},
        {"an exonerated school", {{"SPayFlag", "X"}},
         [&] { return postREPayment("  101", QDate(2014, 5, 15), bodies(true, true, false)).posted.recnum; },
         {" ", " ", "X", " ", " ", " ", " ", " ", " "}},
        {"two undistributed refunds", {},
         [&] { return postREPayment("  101", QDate(2014, 5, 15), bodies(true, false, false), dollars(145), twoRefunds).posted.recnum; },
         {" ", " ", " ", " ", " ", " ", " ", " ", " "}, 0},
        {"one of two refunds distributed", {},
         [&] {
             const QString r = postREPayment("  101", QDate(2014, 5, 15), bodies(true, false, false), dollars(145), twoRefunds).posted.recnum;
             database.exec("Update LKRefund set DisbNum = '201401' where RecNumID = 2");
             return r;
         },
         {" ", " ", " ", " ", " ", " ", " ", " ", " "}, 2},
        {"a refund stamped 00 behind another year", {},
         [&] {
             const QString r = postREPayment("  101", QDate(2014, 5, 15), bodies(true, false, false), dollars(145), twoRefunds).posted.recnum;
             database.exec("Update LKRefund set DisbNum = '201300' where RecNumID = 1");
             return r;
         },
         {" ", " ", " ", " ", " ", " ", " ", " ", " "}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshBill(c.bill);
        const QString recnum = c.post();
        // Read before the void, which marks this very row; the copy serves as the original for
        // both comparisons below.
        const QVariantMap receipt = receiptRow(recnum);
        voidIt(recnum, QDate(2014, 7, 18), "KEYED ON THE WRONG BILL");

        const QVariantMap flags = billFlags();
        for (int i = 0; i < REFlagColumns.size(); ++i)
            EXPECT_EQ(flags[REFlagColumns[i]].toString(), c.flags[i]) << REFlagColumns[i].toStdString();
        // The void is dated 07/18 and entered on 07/20. The void row holds both dates, VDate for
        // the first and SysDate for the second, while VDate on the receipt takes the day of entry.
        expectVoidRowOf(receipt, voidRow(recnum), amounts, 67, "2014-07-18", "KEYED ON THE WRONG BILL", "2014-07-20");
        // The receipt keeps its amounts and is marked with the day the void was entered.
        const QVariantMap after = receiptRow(recnum);
        EXPECT_EQ(after["VDate"].toString(), "2014-07-20");
        EXPECT_EQ(after.size(), receipt.size());
        for (const QString& a : amounts)
            EXPECT_EQ(after[a], receipt[a]) << a.toStdString();
        EXPECT_EQ(database.count("LKRefund"), c.refundsLeft);

        // Voided once: a second look-up is refused with the void's date.
        const auto again = lookUp(recnum);
        ASSERT_TRUE(std::holds_alternative<Refusal>(again));
        EXPECT_EQ(std::get<Refusal>(again).text, "Receipt Has Already Been Voided on 07/18/2014");
        // The payment information no longer names it.
        const QVariantMap m = row("Select * from LKMaster");
        // The flags are read again from the bill, so the payment information is asked for with the
        // state the void left behind.
        const QString info = GetREPaymentInfo(database.db(), {"  101", m["CPayFlag"].toString(), m["TPayFlag"].toString(),
                                                              m["SPayFlag"].toString()}, "T");
        EXPECT_FALSE(info.contains(recnum)) << info.toStdString();
    }
}

TEST_F(REVoid, DiscountReceiptNegatedByHand)
{
    // Here the expected numbers are written out, where expectVoidRowOf only checks that receipt
    // and void add up to 0. The discount is 2 percent: 2.00 on the county's 100.00, 0.10 on the
    // library's 5.00 and 0.20 on the special's 10.00. Discounts are negative on a receipt, so they
    // turn positive in the void.
    freshBill();
    const QString recnum = postREPayment("  101", QDate(2014, 4, 15), bodies(true, false, false)).posted.recnum;
    voidIt(recnum);
    const QVariantMap v = voidRow(recnum);
    EXPECT_DOUBLE_EQ(v["County"].toDouble(), -100.0);
    EXPECT_DOUBLE_EQ(v["DCounty"].toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(v["Library"].toDouble(), -5.0);
    EXPECT_DOUBLE_EQ(v["DLibrary"].toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(v["C1Face"].toDouble(), -10.0);
    EXPECT_DOUBLE_EQ(v["DC1Face"].toDouble(), 0.2);
    EXPECT_EQ(v["CPayFlag"].toString(), "D");
    EXPECT_EQ(v["TPayFlag"].toString(), " ");
    // Columns that are no amounts are carried over as they were, and an unadjusted bill has the
    // version number 0.
    EXPECT_EQ(v["Map5"].toString(), "0003");
    EXPECT_EQ(v["AdjNo"].toInt(), 0);
}

TEST_F(REVoid, UnderpaymentAndRefundSignsAndADistributedReceipt)
{
    freshBill();
    // 114.50 against 115.00 due puts an overage of -0.50 on the receipt, so its void carries
    // +0.50.
    const QString under = postREPayment("  101", QDate(2014, 5, 15), bodies(true, false, false), dollars(114.5)).posted.recnum;
    // Stamps the county's distribution number after the payment. In the void row the stamp moves
    // to RCDisbNum and CDisbNum is blank again, so the void itself counts as not yet distributed.
    // The township was never stamped, and RTDisbNum carries over its six blanks.
    database.exec("Update LKReceipt set CDisbNum = '201403' where Recnum = '" + under + "'");
    voidIt(under, QDate(2014, 7, 20), "O'NEIL PAID TWICE");
    const QVariantMap v = voidRow(under);
    EXPECT_DOUBLE_EQ(v["Overage"].toDouble(), 0.5);
    EXPECT_EQ(v["RCDisbNum"].toString(), "201403");
    EXPECT_EQ(v["RTDisbNum"].toString(), "      ");
    EXPECT_EQ(v["CDisbNum"].toString(), "      ");
    EXPECT_EQ(v["Reason"].toString(), "O'NEIL PAID TWICE");
    // The receipt's stamp stays.
    EXPECT_EQ(receiptRow(under)["CDisbNum"].toString(), "201403");
}

TEST_F(REVoid, StreetLightPartsComeBackFromTheReceiptsThatRemain)
{
    // The three choices differ only in which part of the township tax a payment takes: the
    // township part, the street-light part, or both at once. They are copied from one another, so
    // streetLightShown is set in all of them.
    seedInstallation("39");
    REPaymentChoice twpOnly = bodies(false, true, false);
    twpOnly.streetLightShown = true;
    twpOnly.streetLight = StreetLightOption::TwpOnly;
    REPaymentChoice stLtOnly = twpOnly;
    stLtOnly.streetLight = StreetLightOption::StLtOnly;
    REPaymentChoice all = twpOnly;
    all.streetLight = StreetLightOption::All;

    struct Case
    {
        const char* name;
        std::function<QString()> post;
        QStringList flags;  // TPayFlag, StLtFlag, TwpPaidFlag, StLtPaidFlag
    };
    // When one part stays paid, StLtFlag names it, T for the township part and S for the
    // street-light part, and that part's own flag keeps its value. The last case pays the
    // street-light part twice, so voiding the second receipt must change nothing; its empty list
    // stands for the flags as they were before the void.
    const Case cases[] = {
        {"street-light part voided, township part stays",
         [&] {
             postREPayment("  101", QDate(2014, 5, 15), twpOnly);
             return postREPayment("  101", QDate(2014, 7, 5), stLtOnly).posted.recnum;
         },
         {" ", "T", "F", " "}},
        {"township part voided, street-light part stays",
         [&] {
             const QString first = postREPayment("  101", QDate(2014, 5, 15), twpOnly).posted.recnum;
             postREPayment("  101", QDate(2014, 7, 5), stLtOnly);
             return first;
         },
         {" ", "S", " ", "P"}},
        {"the only part voided",
         [&] { return postREPayment("  101", QDate(2014, 5, 15), twpOnly).posted.recnum; },
         {" ", " ", " ", " "}},
        {"both parts still paid by another receipt",
         [&] {
             postREPayment("  101", QDate(2014, 5, 15), all);
             return postREPayment("  101", QDate(2014, 7, 5), stLtOnly).posted.recnum;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshBill();
        const QString recnum = c.post();
        // Taken after the payments and before the void, for the case that expects no change.
        const QVariantMap before = billFlags();
        voidIt(recnum);
        const QVariantMap after = billFlags();
        const QStringList columns = {"TPayFlag", "StLtFlag", "TwpPaidFlag", "StLtPaidFlag"};
        // The empty list is tested before it is indexed, since reading an element of an empty
        // QStringList is not allowed.
        for (int i = 0; i < columns.size(); ++i)
            EXPECT_EQ(after[columns[i]].toString(), c.flags.isEmpty() ? before[columns[i]].toString() : c.flags[i])
                << columns[i].toStdString();
    }

    // Outside the split (no street-light amount on the bill) only TPayFlag goes back.
    freshBill({{"S3Face", 0.0}, {"DS3Face", 0.0}, {"PS3Face", 0.0}});
    const QString plain = postREPayment("  101", QDate(2014, 5, 15), bodies(false, true, false)).posted.recnum;
    // These two values are planted after the payment. A void that still worked out the split would
    // overwrite them, so finding them unchanged shows that it was left alone.
    database.exec("Update LKMaster set TwpPaidFlag = 'F', StLtFlag = 'T'");
    voidIt(plain);
    const QVariantMap flags = billFlags();
    EXPECT_EQ(flags["TPayFlag"].toString(), " ");
    EXPECT_EQ(flags["TwpPaidFlag"].toString(), "F");
    EXPECT_EQ(flags["StLtFlag"].toString(), "T");
}

TEST_F(REVoid, RefusalsOfTheLookUp)
{
    freshBill();
    const QString recnum = postREPayment("  101", QDate(2014, 5, 15), bodies(true, false, false)).posted.recnum;
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        QString typed;
        const char* title;
        const char* text;
        DialogIcon icon;
        bool closes;
    };
    // Compared character by character with the message of the look-up, so a change of wording
    // there needs the same change here.
    const char* const incomplete =
        "The system has detected an incomplete adjjustment change transaction. Please got to the UTILITIES menu and run "
        "the VERIFY DATA INTEGRITY option to correct this issue.";
    // The cases build on each other, as the bill is not renewed between them: the adjusted flag is
    // still set when the last case deletes the bill. The number is taken as typed, so a leading
    // blank is not trimmed away, and an apostrophe is ordinary text that finds no receipt. Only
    // the integrity error closes the window.
    const Case cases[] = {
        {"not on file", [] {}, "201407209999", "Void Receipt", "Receipt Number Not On File", DialogIcon::Exclamation, false},
        {"blanks around the number", [] {}, " " + recnum, "Void Receipt", "Receipt Number Not On File", DialogIcon::Exclamation, false},
        {"an apostrophe", [] {}, "2014'7200000", "Void Receipt", "Receipt Number Not On File", DialogIcon::Exclamation, false},
        {"adjusted bill without versions", [&] { database.exec("Update LKMaster set AdjFlag = 'A'"); }, recnum,
         "Database Integrity Error", incomplete, DialogIcon::Critical, true},
        {"bill gone", [&] { database.exec("Delete from LKMaster"); }, recnum, "Void Receipt", "Bill Number Not On File",
         DialogIcon::Exclamation, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const auto found = lookUp(c.typed);
        ASSERT_TRUE(std::holds_alternative<Refusal>(found));
        const Refusal& r = std::get<Refusal>(found);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.icon, c.icon);
        EXPECT_EQ(r.closesWindow, c.closes);
    }
    // A refusal ends at the look-up, so no case has left a void row.
    EXPECT_EQ(database.count("LKVoidReceipt"), 0);
}

TEST_F(REVoid, AFailingStatementWritesNothing)
{
    freshBill();
    const QVector<RefundEntry> refund = {{{"DOE JOHN", "", "", "", "", "", ""}, "OVERPAID", dollars(30)}};
    const QString recnum = postREPayment("  101", QDate(2014, 5, 15), bodies(true, false, false), dollars(145), refund).posted.recnum;
    auto found = lookUp(recnum);
    ASSERT_TRUE(std::holds_alternative<ReceiptToVoid>(found));
    // The receipt's void mark, the third statement, is refused.
    database.exec("Create Trigger NoVoidMark Before Update On LKReceipt Begin Select Raise(Fail, 'locked'); End");
    // In SQLite, Raise(Fail) stops the statement but neither undoes the earlier ones nor ends the
    // transaction. The bill's flag and the void row, written before it, therefore go back only if
    // voidReceipt rolls back itself, and the checks below depend on that.
    EXPECT_THROW(voidReceipt<RealEstate>(database.db(), std::get<ReceiptToVoid>(found),
                                         {QDate(2014, 7, 20), "ERROR", QDate(2014, 7, 20)}),
                 DbError);
    EXPECT_EQ(row("Select CPayFlag from LKMaster")["CPayFlag"].toString(), "F");
    EXPECT_EQ(database.count("LKVoidReceipt"), 0);
    EXPECT_TRUE(receiptRow(recnum)["VDate"].isNull());
    EXPECT_EQ(database.count("LKRefund"), 1);
}

// Installment 1's receipt is called up to be voided; meanwhile another workstation takes
// installment 2. Voided as called up, the school would lose its "I" with installment 2 paid: the
// void writes nothing and names the bill, which stays as the other left it.
TEST_F(REVoid, AnInstallmentPaidElsewhereAfterTheLookUpStopsTheVoid)
{
    freshBill();
    const QString recnum =
        postREPayment("  101", QDate(2014, 9, 15), bodies(false, false, true, {true, false, false})).posted.recnum;
    // Kept as the bill looked at the time of the look-up. At the end the row must equal this copy
    // with Pay2Flag as the only difference, so the other workstation's change survives and nothing
    // of the void is added.
    const QVariantMap billHere = row("Select * from LKMaster");
    ASSERT_EQ(billHere["SPayFlag"].toString(), "I");
    ASSERT_EQ(billHere["Pay1Flag"].toString(), "F");
    auto found = lookUp(recnum);
    ASSERT_TRUE(std::holds_alternative<ReceiptToVoid>(found));
    // Both changes of the other payment, the bill's flag and its receipt row, are made between the
    // two steps. The answer "committed" is asserted because a change that did not get in would
    // leave the void nothing to notice.
    ASSERT_EQ(changeAtAnotherCopy({"Update LKMaster set Pay2Flag = 'F' where BillNo = '  101'",
                                   "Insert into LKReceipt (Control, BillNo, AdjNo, Recnum, Name, RDate, Payment2, "
                                   "SPayFlag, Pay2Flag) values ('000101', '  101', 0, '201410150000', 'DOE JOHN', "
                                   "'2014-10-15', 400, 'I', 'F')"}),
              "committed");
    const QVariantMap receiptThere = receiptRow("201410150000");
    try {
        voidReceipt<RealEstate>(database.db(), std::get<ReceiptToVoid>(found),
                                {QDate(2014, 10, 20), "ERROR", QDate(2014, 10, 20)});
        // Reached only when voidReceipt returns without throwing, which means the void was written
        // over the newer payment.
        ADD_FAILURE() << "voided over the other's payment";
    } catch (const ChangedElsewhere& e) {
        EXPECT_EQ(e.text(), "Bill 101 was changed at another workstation after it was called up. Call it up again.");
    }
    ExpectWholeRow(row("Select * from LKMaster"), WithColumns(billHere, {{"Pay2Flag", "F"}}));
    EXPECT_EQ(database.count("LKVoidReceipt"), 0);
    // The receipt called up carries no void mark, so it can be looked up again and voided against
    // the present state of the bill.
    EXPECT_TRUE(receiptRow(recnum)["VDate"].isNull());
    ExpectWholeRow(receiptRow("201410150000"), receiptThere);
}

// What a void of a receipt with two refunds waiting rests on, changed between its look-up and its
// write: each refuses the void in words, and nothing is written. Removed meanwhile, a refund would
// not be the one the look-up said it would delete; distributed, it must be kept.
TEST_F(REVoid, WhatTheVoidRestsOnChangedMeanwhileStopsIt)
{
    const QString refunds = "A refund of Receipt 201407200000 was distributed or removed at another workstation after it "
                            "was called up. Call it up again.";
    const QString receipt = "Receipt 201407200000 was changed at another workstation after it was called up. Call it up again.";
    const QString rebilled =
        "The amounts of Bill 101 were changed at another workstation after it was called up. Call it up again.";
    const QString versionAdded = "Bill 101 was changed at another workstation after it was called up. Call it up again.";
    // The bill adjusted after the payment: the void rests on its version in force.
    const QStringList adjusted = {"Update LKMaster set AdjFlag = 'A'",
                                  "Insert into LKAdjust (Control, BillNo, AdjNo, AdjDate, County) values ('000101', "
                                  "'  101', 1, '2014-06-01', 100)"};
    const QString secondVersion = "Insert into LKAdjust (Control, BillNo, AdjNo, AdjDate, County) values ('000101', "
                                  "'  101', 2, '2014-07-01', 90)";
    const struct
    {
        const char* name;
        QString change;
        QString said;
        // Empty for the cases that change a plain bill; just the last one needs the bill adjusted
        // beforehand.
        QStringList before = {};  // after the payment, before the look-up
    } cases[] = {
        {"a refund distributed", "Update LKRefund set DisbNum = '201403' where RecNumID = 2", refunds},
        {"a refund removed", "Delete from LKRefund where RecNumID = 1", refunds},
        {"the receipt distributed", "Update LKReceipt set TDisbNum = '201403'", receipt},
        {"the bill rebilled", "Update LKMaster set County = 110, DCounty = 107.8, PCounty = 121", rebilled},
        {"a version added", secondVersion, versionAdded, adjusted},
    };
    const QVector<RefundEntry> twoRefunds = {{{"DOE JOHN", "", "", "", "", "", ""}, "OVERPAID", dollars(10)},
                                             {{"ROE JANE", "", "", "", "", "", ""}, "ESCROW", dollars(20)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshBill();
        database.exec("Delete from LKAdjust");
        const QString recnum =
            postREPayment("  101", QDate(2014, 5, 15), bodies(true, false, false), dollars(145), twoRefunds).posted.recnum;
        // The expected messages name this number, so a different one is caught here and not as a
        // puzzling difference in the text.
        ASSERT_EQ(recnum, "201407200000");
        for (const QString& statement : c.before)
            database.exec(statement);
        auto found = lookUp(recnum);
        ASSERT_TRUE(std::holds_alternative<ReceiptToVoid>(found));
        // At this point both refunds are undistributed, so the look-up has announced their
        // removal. The first two cases then make that announcement untrue.
        ASSERT_EQ(std::get<ReceiptToVoid>(found).refundNotice(), RefundNotice::WillBeRemoved);
        database.exec(c.change);
        // Taken after the change and not before it: the data file must keep what the other side
        // wrote and gain nothing from the void.
        const QStringList asChanged = rowsOf(database.dataFile());
        try {
            voidReceipt<RealEstate>(database.db(), std::get<ReceiptToVoid>(found),
                                    {QDate(2014, 7, 20), "ERROR", QDate(2014, 7, 20)});
            ADD_FAILURE() << "voided over the change";
        } catch (const ChangedElsewhere& e) {
            EXPECT_EQ(e.text(), c.said);
        }
        EXPECT_EQ(rowsOf(database.dataFile()), asChanged);
    }
}

// The bill's AdjFlag says whether the void rests on its last version: only "A" exactly says so, a
// blank says not, and any other value ("A " or " A" past the column's width, "a" outside its list)
// is read as neither: Accept refuses it in words and writes nothing.
TEST_F(REVoid, AnAdjFlagOutsideItsListIsRefusedAndTheListsOwnAreVoided)
{
    const QString tail = "; the program's AdjFlag holds A or a blank. The program does not change such a value: "
                         "Verify Data Integrity names it, to be corrected before this is done again.";
    const struct
    {
        const char* flag;
        QString refused;  // empty: voided
    } cases[] = {
        {"A", ""},
        {" ", ""},
        {"A ", "The table LKMaster holds an AdjFlag of 'A ' in bill 101" + tail},
        {" A", "The table LKMaster holds an AdjFlag of ' A' in bill 101" + tail},
        {"a", "The table LKMaster holds an AdjFlag of 'a' in bill 101" + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        freshBill();
        database.exec("Delete from LKAdjust");
        const QString recnum = postREPayment("  101", QDate(2014, 5, 15), bodies(true, false, false)).posted.recnum;
        // The flag is set after the payment, so the payment itself is posted on an unadjusted
        // bill. The version row that follows keeps the flag A from being refused as an adjusted
        // bill without versions.
        database.exec(QStringLiteral("Update LKMaster set AdjFlag = '%1'").arg(QLatin1String(c.flag)));
        database.exec("Insert into LKAdjust (Control, BillNo, AdjNo, AdjDate, County) values ('000101', '  101', 1, "
                      "'2014-06-01', 100)");
        // The look-up accepts all five flags, the odd ones too; their refusal comes from the
        // write.
        auto found = lookUp(recnum);
        ASSERT_TRUE(std::holds_alternative<ReceiptToVoid>(found)) << std::get<Refusal>(found).text.toStdString();
        const QStringList before = rowsOf(database.dataFile());
        try {
            voidReceipt<RealEstate>(database.db(), std::get<ReceiptToVoid>(found),
                                    {QDate(2014, 7, 20), "ERROR", QDate(2014, 7, 20)});
            // Either ending is checked against the table. A void that goes through where a refusal
            // is listed fails here, and a refusal where none is listed fails in the catch, as its
            // text is not empty.
            EXPECT_TRUE(c.refused.isEmpty()) << "voided";
            EXPECT_EQ(database.count("LKVoidReceipt"), 1);
            EXPECT_EQ(billFlags()["CPayFlag"].toString(), " ");
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), c.refused);
            EXPECT_EQ(rowsOf(database.dataFile()), before);
        }
    }
}

// A void of a receipt with a refund, failed at each of its writes on a full disk and on a failing
// one: the receipt, its void row, its refunds and the bill's flags all change or none does.
TEST_F(REVoid, EveryFailingWriteLeavesTheVoidWholeOrAbsent)
{
    freshBill();
    const QVector<RefundEntry> refund = {{{"DOE JOHN", "", "", "", "", "", ""}, "OVERPAID", dollars(30)}};
    const QString recnum = postREPayment("  101", QDate(2014, 5, 15), bodies(true, false, false), dollars(145), refund).posted.recnum;
    // The helper calls the function again for each write it makes fail, so the look-up belongs
    // inside it: every attempt starts from the rows as they are then. The result tells the helper
    // whether the void was written.
    ExpectWholeOrAbsentAtEveryWrite(database, [&] {
        auto found = lookUp(recnum);
        // EXPECT and not ASSERT, because a fatal check returns without a value and would not
        // compile in a function that returns bool.
        EXPECT_TRUE(std::holds_alternative<ReceiptToVoid>(found));
        try {
            voidReceipt<RealEstate>(database.db(), std::get<ReceiptToVoid>(found),
                                    {QDate(2014, 7, 20), "ERROR", QDate(2014, 7, 20)});
            return true;
        } catch (const DbError&) {
            return false;
        }
    });
    // The last attempt runs through, so the void is complete in the end: the flag is blank, there
    // is exactly one void row in spite of the failed attempts, and the refund is gone.
    EXPECT_EQ(row("Select CPayFlag from LKMaster")["CPayFlag"].toString(), " ");
    EXPECT_EQ(database.count("LKVoidReceipt"), 1);
    EXPECT_EQ(database.count("LKRefund"), 0);
}

// ---- per capita

class PCVoid : public PCPaymentTest
{
protected:
    // A payment through the per capita window on the date given, of the bodies ticked.
    QString pay(std::array<bool, 3> ticked, const std::optional<QString>& amount = std::nullopt)
    {
        frmPCReceivePayment& w = window();
        w.chkPrintReceipt->setChecked(false);
        lookUp("101");
        w.chkCounty->setChecked(ticked[0]);
        w.chkTwp->setChecked(ticked[1]);
        w.chkSchool->setChecked(ticked[2]);
        enter("DOE JANE", "1001", amount);
        // Queued before accept(), which is where the question is asked. Without an amount there is
        // no overage and no answer may be left waiting.
        if (amount)
            dialogs.answer(DialogAnswer::Yes);  // the overage question
        accept();
        // The highest number is the receipt just posted, as numbers rise within the day.
        return row("Select Recnum from PCReceipt order by Recnum desc")["Recnum"].toString();
    }

    void voidIt(const QString& recnum)
    {
        auto found = lookUpReceiptToVoid<PerCapita>(database.db(), recnum, "2014", "12");
        ASSERT_TRUE(std::holds_alternative<ReceiptToVoid>(found));
        // The void is dated one day before its entry, so the two dates cannot be mistaken for each
        // other in the checks.
        voidReceipt<PerCapita>(database.db(), std::get<ReceiptToVoid>(found), {QDate(2014, 7, 19), "WRONG TAXPAYER", QDate(2014, 7, 20)});
    }
};

TEST_F(PCVoid, VoidsOfPostedReceipts)
{
    const QStringList amounts = ColumnBlocks::PCAmountBlock + QStringList{"Overage", "Refund"};
    insertBill("  101");
    // The school at discount, then the county and township with an overage of fifty cents.
    const QString school = pay({false, false, true});
    // 46.40 against 45.90 due leaves the half dollar.
    const QString others = pay({true, true, false}, QString("46.40"));
    dialogs.verify();
    expectColumns(row("Select * from PCMaster"), {{"CPayFlag", "P"}, {"TPayFlag", "D"}, {"SPayFlag", "D"}});

    const QVariantMap receipt = row("Select * from PCReceipt where Recnum = '" + others + "'");
    EXPECT_DOUBLE_EQ(receipt["Overage"].toDouble(), 0.5);
    voidIt(others);
    // Only the county and the township were on this receipt, so the school's flag stays as the
    // other receipt left it.
    expectColumns(row("Select * from PCMaster"), {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", "D"}});
    expectVoidRowOf(receipt, row("Select * from PCVoidReceipt"), amounts, 46, "2014-07-19", "WRONG TAXPAYER", "2014-07-20");
    EXPECT_DOUBLE_EQ(row("Select Overage from PCVoidReceipt")["Overage"].toDouble(), -0.5);
    EXPECT_EQ(row("Select VDate from PCReceipt where Recnum = '" + others + "'")["VDate"].toString(), "2014-07-20");
    // The other receipt of the same bill must not be marked along with the voided one.
    EXPECT_TRUE(row("Select VDate from PCReceipt where Recnum = '" + school + "'")["VDate"].isNull());

    voidIt(school);
    expectColumns(row("Select * from PCMaster"), {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    EXPECT_EQ(database.count("PCVoidReceipt"), 2);
}

TEST_F(PCVoid, RefundsGoUnlessOneIsDistributed)
{
    insertBill("  101");
    insertBill("  102");
    const Installation inst = readInstallation(database.db());
    // Each bill gets both refunds, 5 and 5, matching the 10 tendered above what is due.
    const QVector<RefundEntry> refunds = {{{"DOE JANE", "", "", "", "", "", ""}, "OVERPAID", dollars(5)},
                                          {{"DOE JOHN", "", "", "", "", "", ""}, "OVERPAID", dollars(5)}};
    QStringList recnums;
    for (const char* billNo : {"  101", "  102"}) {
        const CurrentBill b = readCurrentBill(database.db(), TaxKind::PerCapita, billNo);
        const AmountsAtPeriods due = amountsAtPeriods<PerCapita>(b.bill, periodsFor(inst.districtRates, QDate(2014, 7, 20)));
        PCReceiptInput in;
        in.control = b.bill.text("Control");
        in.billNo = billNo;
        in.name = "DOE JANE";
        in.received = QDate(2014, 7, 20);
        // The input only points to the amounts, so they must live until the draft has been made;
        // both are locals of the same pass through the loop.
        in.due = &due;
        in.ticked = {true, false, false};
        in.amountReceived = due.bodyTotals[CountyBody] + dollars(10);
        in.payor = {"DOE JANE", "", "", "", "", "", ""};
        in.checknum = "CASH";
        PCReceiptDraft d = draftPCReceipt(in);
        // What remains after the county is paid, 10.00, is booked as a refund and not as an
        // overage. This has to happen before posting, which writes the rows as they stand.
        applyTolerance(d.rows, ToleranceCase::Refund, d.remainder);
        recnums << postPayment<PerCapita>(database.db(), d.rows, refunds, QDate(2014, 7, 20), "2014").recnum;
    }
    // One refund of the second receipt is stamped, so that receipt keeps both of its rows while
    // the first receipt loses both.
    database.exec("Update PCRefund set DisbNum = '201402' where Recnum = '" + recnums[1] + "' and RecNumID = 1");
    for (const QString& r : recnums)
        voidIt(r);
    EXPECT_EQ(database.count("PCRefund", "Recnum = '" + recnums[0] + "'"), 0);
    EXPECT_EQ(database.count("PCRefund", "Recnum = '" + recnums[1] + "'"), 2);
    // The two void rows carry the same -10.00, so it does not matter which of them is read. The
    // refund is negated in the void even where the refund rows themselves are kept.
    EXPECT_DOUBLE_EQ(row("Select Refund from PCVoidReceipt")["Refund"].toDouble(), -10.0);
}
