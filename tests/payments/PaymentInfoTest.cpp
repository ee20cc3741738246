/*
 * Checks the payment text that GetREPaymentInfo and GetPCPaymentInfo build for bill "  101" from
 * three share flags and the receipts stored for it. A test first stores rows with receipt(), then
 * calls re() or pc() with the flags in the order county, township, school. The flags choose the
 * sentences, while the stored receipts supply payor, number, date and amounts. Expected texts are
 * mostly joined from paragraph() blocks and a closing total, and compared character by character.
 */
#include "PaymentFixture.h"

#include "payments/PaymentInfo.h"

namespace {

// Line feed comes before carriage return, the reverse of the usual pair; the exact comparisons
// depend on this order.
const QString E = QStringLiteral("\n\r");

} // namespace

class PaymentInfo : public PaymentTest
{
protected:
    void receipt(const QString& table, const QString& recnum, const QVariantMap& values)
    {
        // All share flags start blank, so a receipt pays only the shares a test names. The bill
        // number is padded to five characters and must match the one re() and pc() pass.
        QVariantMap v{{"Recnum", recnum}, {"BillNo", "  101"}, {"RDate", "2014-03-15"}, {"Payor", "DOE JOHN"},
                      {"Checknum", "1001"}, {"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}};
        if (table == QLatin1String("LKReceipt"))
            for (const char* f : {"Pay1Flag", "Pay2Flag", "Pay3Flag"})
                v[f] = " ";
        // Copied after the defaults so that the test's value wins: a Checknum of "CASH" replaces
        // "1001".
        for (auto it = values.begin(); it != values.end(); ++it)
            v[it.key()] = it.value();
        database.insert(table, v);
    }
    QString re(const char* c, const char* t, const char* s, const QString& bt = "T")
    {
        return GetREPaymentInfo(database.db(), {"  101", c, t, s}, bt);
    }
    QString pc(const char* c, const char* t, const char* s, const QString& bt = "T")
    {
        return GetPCPaymentInfo(database.db(), {"  101", c, t, s}, bt);
    }
    // The label can be changed because one per capita paragraph has no blank after "Check #:". The
    // doubled E at the end leaves an empty line before the next paragraph or the total.
    static QString paragraph(const QString& sentence, const QString& recnum, const QString& check, const QString& date,
                             const QString& amount, const QString& label = " - Check #: ")
    {
        return sentence + E + "          Paid By: DOE JOHN" + E + "          Receipt #: " + recnum + label + check + E
               + "          Date Credited: " + date + " - Amount Paid: " + amount + E + E;
    }
};

TEST_F(PaymentInfo, NothingPaidGivesEmptyText)
{
    // An empty flag and a blank one both count as unpaid, and with nothing paid even the total
    // line is left out.
    EXPECT_EQ(re(" ", "", " "), "");
    EXPECT_EQ(pc(" ", " ", ""), "");
}

TEST_F(PaymentInfo, ExoneratedCountyAndOddMunicipalWord)
{
    EXPECT_EQ(re("X", " ", " "), "The COUNTY portion of this bill has been exonerated." + E + E + "TOTAL PAID: $.00");
    // The kind "Q" has no word of its own, so two blanks remain between "The" and "portion".
    EXPECT_EQ(re(" ", "X", " ", "Q"), "The  portion of this bill has been exonerated." + E + E + "TOTAL PAID: $.00");
}

TEST_F(PaymentInfo, LatestUnvoidedReceiptOfEachShare)
{
    receipt("LKReceipt", "201403150001", {{"CPayFlag", "D"}, {"County", 1000.0}, {"DCounty", -20.0}});
    // A later receipt that pays county and school; the earlier county receipt is not shown.
    receipt("LKReceipt", "201403150002",
            {{"CPayFlag", "D"}, {"SPayFlag", "D"}, {"County", 1000.0}, {"DCounty", -20.0}, {"Library", 234.5},
             {"School", 100.0}, {"DSchool", -2.0}, {"Checknum", "CASH"}});
    // The latest of all is voided.
    receipt("LKReceipt", "201403150003", {{"CPayFlag", "F"}, {"County", 9.0}});
    // Without this void, receipt 0003 would be the latest with a county flag and its 9.00 would be
    // shown.
    database.insert("LKVoidReceipt", {{"Recnum", "201403150003"}, {"BillNo", "  101"}, {"RDate", "2014-03-15"},
                                      {"VDate", "2014-03-16"}, {"SysDate", "2014-03-16"}});
    // Discounts are stored as negative differences and added: county 1000.00 - 20.00 + 234.50
    // library = 1,214.50, school 100.00 - 2.00 = 98.00. The total adds only the receipts shown, so
    // the first county receipt is not in it.
    const QString expected =
        paragraph("The COUNTY portion of this bill has been paid in full at DISCOUNT.", "201403150002", "CASH",
                  "03/15/2014", "$1,214.50")
        + paragraph("The SCHOOL portion of this bill has been paid in full at DISCOUNT.", "201403150002", "CASH",
                    "03/15/2014", "$98.00")
        + "TOTAL PAID: $1,312.50";
    EXPECT_EQ(re("D", " ", "D"), expected);
}

TEST_F(PaymentInfo, SchoolInstallmentsOnTwoReceipts)
{
    // RDate keeps its default of 03/15 although the receipt number begins 20140915, which shows
    // that the credited date comes from RDate.
    receipt("LKReceipt", "201409150001", {{"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Payment1", 133.33}});
    receipt("LKReceipt", "201411150002", {{"SPayFlag", "I"}, {"Pay2Flag", "P"}, {"Payment2", 133.33},
                                          {"PenPayment2", 13.34}, {"RDate", "2014-11-15"}});
    // The flag "I" gives each paid installment its own paragraph, worded by its own PayFlag. The
    // second is 133.33 + 13.34 = 146.67; the third stays blank and adds nothing.
    const QString expected =
        paragraph("The SCHOOL PAYMENT #1 portion of this bill has been paid at FACE.", "201409150001", "1001",
                  "03/15/2014", "$133.33")
        + paragraph("The SCHOOL PAYMENT #2 portion of this bill has been paid at PENALTY.", "201411150002", "1001",
                    "11/15/2014", "$146.67")
        + "TOTAL PAID: $280.00";
    EXPECT_EQ(re(" ", " ", "I"), expected);
}

TEST_F(PaymentInfo, MunicipalShareNamedByItsKind)
{
    // The municipal total takes in the S3 amounts: 60 + 6 + 20 + 2 = 88.00.
    receipt("LKReceipt", "201403150001", {{"TPayFlag", "P"}, {"Twp", 60.0}, {"PTwp", 6.0}, {"S3Face", 20.0}, {"PS3Face", 2.0}});
    EXPECT_TRUE(re(" ", "P", " ", "B").startsWith("The BOROUGH portion of this bill has been paid in full at PENALTY." + E));
    EXPECT_TRUE(re(" ", "P", " ", "B").endsWith("TOTAL PAID: $88.00"));
}

TEST_F(PaymentInfo, FlagWithoutReceiptDoesNotStop)
{
    // The sentence comes from the flag alone; with no receipt found, the payor lines are dropped
    // and nothing is added to the total.
    EXPECT_EQ(re("F", " ", " "), "The COUNTY portion of this bill has been paid in full at FACE." + E + E + "TOTAL PAID: $.00");
}

TEST_F(PaymentInfo, PerCapitaCountsVoidedReceiptsAndKeepsSchoolFaceLabel)
{
    receipt("PCReceipt", "201403150001", {{"CPayFlag", "D"}, {"CPerCapita", 5.0}, {"DCPerCapita", -0.1}});
    receipt("PCReceipt", "201403150002", {{"SPayFlag", "F"}, {"SPerCapita", 5.0}, {"SOccupation", 10.0}});
    database.insert("PCVoidReceipt", {{"Recnum", "201403150002"}, {"BillNo", "  101"}, {"RDate", "2014-03-15"},
                                      {"VDate", "2014-03-16"}, {"SysDate", "2014-03-16"}});
    // County is 5.00 - 0.10 = 4.90 and school 5.00 + 10.00 = 15.00. The voided school receipt is
    // still shown and counted, unlike in the real estate text.
    const QString expected =
        paragraph("The COUNTY portion of this bill has been paid in full at DISCOUNT.", "201403150001", "1001",
                  "03/15/2014", "$4.90")
        + paragraph("The SCHOOL portion of this bill has been paid in full at FACE.", "201403150002", "1001",
                    "03/15/2014", "$15.00", " - Check #:")
        + "TOTAL PAID: $19.90";
    EXPECT_EQ(pc("D", " ", "F"), expected);
}

// The receipts the information decides from are read as stored: one beyond the table is refused in
// words naming it, of the bill's receipts and voids alike; another bill's never stops it.
TEST_F(PaymentInfo, AReceiptOfTheBillBeyondTheTableIsRefusedInWords)
{
    receipt("LKReceipt", "201403150001", {{"CPayFlag", "D"}, {"County", 1000.0}});
    database.insert("LKReceipt", {{"Recnum", "201403150009"}, {"BillNo", "  102"}, {"RDate", "2014-03-15"},
                                  {"CPayFlag", "Q"}});
    EXPECT_NO_THROW(re("D", " ", " "));
    const struct
    {
        const char* table;
        const char* set;
        // Compared as the beginning of the error text only, so words after it are not checked.
        QString told;
    } cases[] = {
        {"LKReceipt", "County = 'abc'",
         "The table LKReceipt holds a County of 'abc' in receipt 2014-03-15-0001; the program's County holds a number."},
        {"LKReceipt", "TPayFlag = 'q'",
         "The table LKReceipt holds a TPayFlag of 'q' in receipt 2014-03-15-0001; the program's TPayFlag holds D, F, P "
         "or a blank."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        database.execDirect(QStringLiteral("Update %1 set %2 where BillNo = '  101'").arg(c.table, c.set));
        try {
            re("D", " ", " ");
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().startsWith(c.told)) << e.text().toStdString();
        }
        // Puts back both columns so that the next case meets only its own bad value. A case that
        // changes another table or column needs its own restoring here.
        database.execDirect(QStringLiteral("Update LKReceipt set County = 1000, TPayFlag = ' ' where BillNo = '  101'"));
    }
}
