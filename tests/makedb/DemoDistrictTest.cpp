/*
 * Makes one demo database for the whole suite and checks its bills, versions, log lines, receipts,
 * voids and refunds. The suite setup reads the rates, the special levies and the amounts per
 * control number into shared static data. expectedRE works out a bill's amounts from its own
 * assessment and those rates, and expectAmounts compares them with the stored columns.
 * keptReceipts tells which pay flags a paid bill should carry. Two smaller suites make files of
 * their own, to check that a seed repeats its data and that a refused count leaves no file.
 */
#include "FileReader.h"

#include "platform/Version.h"
#include "makedb/DemoDistrict.h"
#include "utilities/LateBilling.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

// The demo bills are checked against the billing arithmetic worked in whole cents, apart from
// the floating-point way the generator (and the program) figure them.
namespace {

using Row = FileReader::Row;

// Rounds instead of cutting off: 0.29 x 100 is 28.999999999999996 as a double, and a plain cast
// would give 28 cents. A null value reads as 0.
long long cents(const QVariant& v)
{
    return std::llround(v.toDouble() * 100.0);
}

// A rate in ten-thousandths of a mill, a percentage as a whole number.
long long millsE4(const QVariant& v)
{
    // Keeps four decimals of a mill in an integer, so 18.2505 becomes 182505. The divisor in
    // face() depends on this scale.
    return std::llround(v.toDouble() * 10000.0);
}

long long percent(const QVariant& v)
{
    return std::llround(v.toDouble());
}

// mills / 1000 x base, to cents, halves up.
long long face(long long mills, long long base)
{
    // base is in whole dollars, the result in cents. Scaling mills by 10000 x 1000 and dollars by
    // 100 leaves a divisor of 100000, and adding half of it rounds. Half a mill on 10 dollars is
    // 5000 x 10 = 50000, plus 50000, over 100000: half a cent becomes 1. Holds for values of 0 or
    // more, as integer division cuts toward zero.
    return (mills * base + 50000) / 100000;
}

long long discount(long long f, long long pct)
{
    // 1025 cents less 2 percent is 1025 x 98 = 100450, plus 50, over 100: 1004.5 goes up to 1005.
    // An amount of 0 stays 0, because 50 / 100 is cut to 0.
    return (f * (100 - pct) + 50) / 100;
}

long long penalty(long long f, long long pct)
{
    // 1005 cents plus 10 percent is 1005 x 110 = 110550, plus 50, over 100: 1105.5 goes up to
    // 1106.
    return (f * (100 + pct) + 50) / 100;
}

// Cents to whole dollars, with an exact half going to the even dollar: 1250 gives 12, 1350 gives
// 14 and 1251 gives 13. Needs an amount of 0 or more, since the remainders of negative numbers are
// negative too.
long long wholeDollarsEven(long long c)
{
    long long q = c / 100;
    const long long r = c % 100;
    if (r > 50 || (r == 50 && q % 2 == 1))
        ++q;
    return q;
}

// The units differ by field: levy rates in ten-thousandths of a mill, percentages as whole
// numbers, flat amounts in cents and the two exclusions in whole dollars. A field must go to the
// function that takes its unit. Filled once by the suite setup and only read after that.
struct Rates
{
    // The fields starting with c come from the Millfile row of district 00, ward 0; those below
    // come from the district's own row.
    long long cSmr, cS1mr, cLmr, cSd, cSp, cSpc, cSmo, cPcsd, cPcsp;
    long long smr, s1mr, sd, sp, tmr, td, tp, spc, smo, pcsd, pcsp, tpc, tmo, pctd, pctp;
    long long hsExclusion, fsExclusion;
    // perTaxpayer decides where the amount comes from. When true, it is looked up in specpay by
    // control number and mills is not used; when false, mills is applied to the assessment.
    struct Special { long long mills; bool perTaxpayer; };
    std::vector<Special> specials;
};

struct Expected
{
    std::map<std::string, long long> amounts;
};

// The members are static because the database is made once and shared by the tests. They must only
// read it, as a change by one would reach those that run later.
class DemoDistrict : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        path = dir->filePath(QStringLiteral("demo.db"));
        makedb::DemoOptions options;
        options.parcels = 1500;
        options.taxpayers = 400;
        // A fixed seed gives every run the same bills, so the checks that some bill of a kind
        // exists cannot pass one day and fail the next.
        options.seed = 11;
        options.calendarYear = 2031;  // the year the district school bills are printed in
        makedb::makeDemoDataFile(path, options);
        file = new FileReader(path);
        district = file->rows("select * from tbl_District").at(0);
        const std::string d = district.at("District").toString().toStdString();
        const std::string w = district.at("Ward").toString().toStdString();
        const Row county = file->rows("select * from Millfile where District = '00' and Ward = '0'").at(0);
        // Two rows match here, one of the tax year and one of the calendar year set above. at(0)
        // relies on the tax year's row having been stored first, which HasTheInstallationRows
        // checks.
        const Row row = file->rows("select * from Millfile where District = '" + d + "' and Ward = '" + w + "'").at(0);
        rates.cSmr = millsE4(county.at("SMR"));
        rates.cS1mr = millsE4(county.at("S1MR"));
        rates.cLmr = millsE4(county.at("LMR"));
        rates.cSd = percent(county.at("SD"));
        rates.cSp = percent(county.at("SP"));
        rates.cSpc = cents(county.at("SPC"));
        rates.cSmo = cents(county.at("SMO"));
        rates.cPcsd = percent(county.at("PCSD"));
        rates.cPcsp = percent(county.at("PCSP"));
        rates.smr = millsE4(row.at("SMR"));
        rates.s1mr = millsE4(row.at("S1MR"));
        rates.sd = percent(row.at("SD"));
        rates.sp = percent(row.at("SP"));
        rates.tmr = millsE4(row.at("TMR"));
        rates.td = percent(row.at("TD"));
        rates.tp = percent(row.at("TP"));
        rates.spc = cents(row.at("SPC"));
        rates.smo = cents(row.at("SMO"));
        rates.pcsd = percent(row.at("PCSD"));
        rates.pcsp = percent(row.at("PCSP"));
        rates.tpc = cents(row.at("TPC"));
        rates.tmo = cents(row.at("TMO"));
        rates.pctd = percent(row.at("PCTD"));
        rates.pctp = percent(row.at("PCTP"));
        // Left in dollars, because face() takes its base in dollars. expectedRE multiplies them by
        // 100 before they are compared as cents.
        rates.hsExclusion = std::llround(row.at("HSExclusion").toDouble());
        rates.fsExclusion = std::llround(row.at("FSExclusion").toDouble());
        // The order counts: the first special levy is checked against S1Face, the second against
        // S2Face and the third against S3Face.
        for (const Row& s : file->rows("select * from Spectax where District = '" + d + "' and Ward = '" + w
                                       + "' order by TaxKey"))
            rates.specials.push_back({millsE4(s.at("Mill")), s.at("SpecFlag").toString() == "Y"});
        // Maps a control number to its amount in cents. A control number without a row counts as 0
        // when a bill is figured.
        for (const Row& s : file->rows("select Control, Amount from Specpay"))
            specpay[s.at("Control").toString().toStdString()] = cents(s.at("Amount"));
    }
    // The reader goes first, then the folder that holds the file it was reading.
    static void TearDownTestSuite()
    {
        delete file;
        delete dir;
    }

    // What a bill row with this assessment and exclusion must hold.
    static std::map<std::string, long long> expectedRE(const Row& bill, const std::string& control, bool taxed)
    {
        std::map<std::string, long long> e;
        // One item fills three columns: the face amount under its own name, the discounted one
        // with D before it and the penalty one with P. "Twp" gives Twp, DTwp and PTwp.
        auto triple = [&e](const std::string& item, long long f, long long d, long long p) {
            e[item] = f;
            e["D" + item] = d;
            e["P" + item] = p;
        };
        // Every column starts at 0, so columns that no later step sets are still compared.
        // PenPayment1 is one that stays at 0.
        for (const char* item : {"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"})
            triple(item, 0, 0, 0);
        for (const char* c : {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3",
                              "HSExclusion", "FSExclusion", "ExcFace", "DExcFace", "PExcFace"})
            e[c] = 0;
        // An exempt, non-taxable or exonerated bill must hold 0 in each of these columns, whatever
        // its assessment.
        if (!taxed)
            return e;

        // Land and improvements are each rounded to whole dollars before they are added; the sum
        // is the base for every rate below.
        const long long a = std::llround(bill.at("AssLand").toDouble()) + std::llround(bill.at("AssImpr").toDouble());
        const long long county = face(rates.cSmr, a);
        triple("County", county, discount(county, rates.cSd), penalty(county, rates.cSp));
        const long long library = face(rates.cLmr, a);
        triple("Library", library, discount(library, rates.cSd), penalty(library, rates.cSp));
        const long long c1 = face(rates.cS1mr, a);
        // Breaks the usual pattern: the discounted amount is the smaller of the county tax and
        // this item's face, and the penalty amount is the face itself, with no percentage applied.
        triple("C1Face", c1, std::min(county, c1), c1);
        const long long twp = face(rates.tmr, a);
        triple("Twp", twp, discount(twp, rates.td), penalty(twp, rates.tp));
        // The bill has columns for three special levies, so a fourth would be left out.
        for (std::size_t k = 0; k < rates.specials.size() && k < 3; ++k) {
            const std::string item = "S" + std::to_string(k + 1) + "Face";
            if (rates.specials[k].perTaxpayer) {
                const auto it = specpay.find(control);
                const long long amount = it == specpay.end() ? 0 : it->second;
                // Here the discount itself is rounded and then taken off, so a half cent falls the
                // other way than in discount(). 1025 cents at 2 percent: 20.5 becomes 21, leaving
                // 1004, where discount() gives 1005. For the penalty both ways give the same
                // result.
                triple(item, amount, amount - (amount * rates.td + 50) / 100, amount + (amount * rates.tp + 50) / 100);
            } else {
                const long long f = face(rates.specials[k].mills, a);
                triple(item, f, discount(f, rates.td), penalty(f, rates.tp));
            }
        }

        long long hs = 0, fs = 0;
        // The farmstead test is nested, so a farmstead exclusion needs an approved homestead flag
        // as well.
        if (bill.at("HFFlag").toString() == "A") {
            hs = std::min(rates.hsExclusion, a);
            // The farmstead gets only what the homestead left. With an assessment of 10000 and
            // exclusions of 8000 and 5000, hs is 8000 and fs is 2000, so the two never exceed the
            // assessment.
            if (bill.at("FarmsteadFlag").toString() == "F")
                fs = std::min(rates.fsExclusion, a - hs);
        }
        const long long exc = face(rates.smr, hs + fs);
        // The discounted and penalty forms of the exclusion start from whole dollars, while
        // ExcFace keeps its cents.
        const long long wholeExc = hs + fs > 0 ? wholeDollarsEven(exc) : 0;
        e["HSExclusion"] = hs * 100;
        e["FSExclusion"] = fs * 100;
        e["ExcFace"] = hs + fs > 0 ? exc : 0;
        // Whole dollars times a percentage are already cents, so no rounding is needed: 123
        // dollars at a 2 percent discount is 123 x 98 = 12054 cents.
        e["DExcFace"] = wholeExc * (100 - rates.sd);
        e["PExcFace"] = wholeExc * (100 + rates.sp);
        // The tax on the full assessment and the tax on the exclusion are each rounded to cents
        // before the subtraction. Discount and penalty are then figured on the net amount, not by
        // subtracting DExcFace or PExcFace.
        const long long school = face(rates.smr, a) - e["ExcFace"];
        triple("School", school, discount(school, rates.sd), penalty(school, rates.sp));
        const long long sch1 = face(rates.s1mr, a);
        triple("Sch1Face", sch1, discount(sch1, rates.sd), penalty(sch1, rates.sp));

        const long long base = school + sch1;
        // Installments are offered from 100 dollars of school tax at face. Below that the payment
        // columns stay at 0.
        if (base >= 10000) {
            long long p[3] = {base / 3, base / 3, base / 3};
            // Hands out the cents lost by dividing by 3, from the first installment on. 10000
            // gives 3333 three times, 9999 in all, so the first becomes 3334; 10001 gives 3334,
            // 3334 and 3333.
            for (long long& x : p) {
                if (p[0] + p[1] + p[2] < base)
                    ++x;
            }
            for (int i = 0; i < 3; ++i)
                e["Payment" + std::to_string(i + 1)] = p[i];
            // Only the second and third installments have a penalty amount.
            e["PenPayment2"] = penalty(p[1], rates.sp);
            e["PenPayment3"] = penalty(p[2], rates.sp);
        }
        return e;
    }

    // Goes through the expected map and not the row, so columns missing from the map are not
    // compared. A test that expects nothing in a column must set it to 0 there, not erase it.
    static void expectAmounts(const Row& row, const std::map<std::string, long long>& expected, const std::string& what)
    {
        for (const auto& [column, value] : expected)
            EXPECT_EQ(cents(row.at(column)), value) << what << " " << column;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString path;
    static inline FileReader* file = nullptr;
    static inline Row district;
    static inline Rates rates;
    static inline std::map<std::string, long long> specpay;
};

// An unset flag is stored as a single blank, so a null or empty value fails. Without a second
// argument the blank is the one value accepted.
bool isOneBlankOr(const QVariant& v, const QString& other = QString())
{
    return v.toString() == " " || (!other.isEmpty() && v.toString() == other);
}

// The receipts of the demo's payments that were not voided, by bill number; a bill paid by
// installments has one receipt each, and what they paid together is the flags each set.
std::map<std::string, Row> keptReceipts(const FileReader& file, const std::string& table)
{
    // The rows come in receipt number order, so the first receipt of a bill supplies the base row
    // and later ones add to it.
    std::map<std::string, Row> kept;
    for (const Row& r : file.rows("select * from " + table + " where VDate is null order by Recnum")) {
        // emplace leaves an existing entry alone and returns its position, which the loop below
        // then updates.
        const auto [at, first] = kept.emplace(r.at("BillNo").toString().toStdString(), r);
        if (first)
            continue;
        // A later receipt overrides a flag only where it set one. If the first has Pay1Flag "F"
        // and the second has a blank there and Pay2Flag "P", the kept row ends with "F" and "P".
        // r.count() skips the installment flags for a table without those columns.
        for (const char* f : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag"})
            if (r.count(f) && r.at(f).toString() != " ")
                at->second[f] = r.at(f);
    }
    return kept;
}

} // namespace

TEST_F(DemoDistrict, HasTheInstallationRows)
{
    EXPECT_EQ(file->count("select count(*) from tbl_District"), 1);
    const std::string d = district.at("District").toString().toStdString();
    const std::string w = district.at("Ward").toString().toStdString();
    const std::string year = std::to_string(Edition::TaxYear);
    EXPECT_EQ(file->count("select count(*) from Millfile where District || Ward = '000' and TaxYear = '" + year + "'"), 1);
    EXPECT_EQ(file->count("select count(*) from Millfile where District = '" + d + "' and Ward = '" + w
                          + "' and TaxYear = '" + year + "'"), 1);
    // The district school bills' row of the calendar year comes after it: the other readers take the first.
    const auto districtRows = file->rows("select TaxYear, MailDate, LastDate, SMR from Millfile where District = '" + d
                                         + "' and Ward = '" + w + "' order by rowid");
    ASSERT_EQ(districtRows.size(), 2u);
    EXPECT_EQ(districtRows[0].at("TaxYear").toString().toStdString(), year);
    EXPECT_EQ(districtRows[1].at("TaxYear").toString(), "2031");
    EXPECT_TRUE(districtRows[1].at("MailDate").toString().startsWith("2031-"));
    EXPECT_TRUE(districtRows[1].at("LastDate").toString().startsWith("2031-"));
    // Both rows carry the same rate, so school bills printed from either come to the same tax.
    EXPECT_EQ(districtRows[1].at("SMR"), districtRows[0].at("SMR"));
    EXPECT_EQ(file->count("select count(*) from tbl_TwpBoro where District = '" + d + "' and Ward = '" + w + "'"), 1);
    EXPECT_EQ(file->count("select count(*) from tbl_County where County = 'OSTREY' and Addr2 = 'PO BOX 500' and "
                          "City = 'OSTREY' and State = 'PA' and ZipCode = '16980'"), 1);
    EXPECT_EQ(file->count("select count(*) from tbl_Printers where DeviceName = 'PDF' and PrinterType in ('Letter', 'Receipt')"), 2);
    EXPECT_GT(file->count("select count(*) from tbl_States where State = 'PA'"), 0);
    // The query gives a row only for a ZIP code listed more than once, so the demo must include a
    // code shared by several places.
    EXPECT_GT(file->count("select count(*) from tbl_ZipCodes group by ZipCode having count(*) > 1"), 0);
    EXPECT_LE(rates.specials.size(), 3u);
    // A counter table holds exactly one row, since the next number is read from it without a
    // condition.
    for (const char* counter : {"LKReceiptNum", "PCReceiptNum", "LKBillNum", "PCBillNum"})
        EXPECT_EQ(file->count(std::string("select count(*) from ") + counter), 1) << counter;

    // The district's dates follow one another within the tax year; the county row needs none.
    const Row r = file->rows("select * from Millfile where District = '" + d + "'").at(0);
    const QStringList early = {"DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate"};
    for (const QString& prefix : {QString(), QStringLiteral("Late")}) {
        // Starts each chain with the mail date, once for the plain columns and once for those with
        // "Late" before the name.
        QString before = r.at((prefix + "MailDate").toStdString()).toString();
        for (const QString& name : early) {
            const QString date = r.at((prefix + name).toStdString()).toString();
            EXPECT_TRUE(QDate::fromString(date, "yyyy-MM-dd").isValid()) << (prefix + name).toStdString();
            // Dates are stored as yyyy-MM-dd text, which sorts in calendar order, so comparing the
            // strings compares the days. Equal dates fail as well.
            EXPECT_LT(before, date) << (prefix + name).toStdString();
            before = date;
        }
    }
    for (const char* name : {"LatePayment1Date", "LatePayment2Date", "LatePayment3Date"})
        EXPECT_TRUE(QDate::fromString(r.at(name).toString(), "yyyy-MM-dd").isValid()) << name;
    EXPECT_EQ(r.at("BillSchool").toString(), "L");
}

TEST_F(DemoDistrict, RealEstateBillsFollowFromAssessmentAndRates)
{
    const auto bills = file->rows("select * from LKMaster where BillNo not like 'A%' order by rowid");
    ASSERT_EQ(bills.size(), 1500u);
    // Bill numbers are five characters wide, with digits padded by blanks on the left, as in "
    // 7" or "  123". Non-taxable bills have X and four digits instead.
    const QRegularExpression billNo(QStringLiteral("^( {4}\\d| {3}\\d\\d| {2}\\d{3}| \\d{4}|\\d{5}|X\\d{4})$"));
    std::map<std::string, int> seen;
    const auto paid = keptReceipts(*file, "LKReceipt");
    for (const Row& bill : bills) {
        const std::string no = bill.at("BillNo").toString().toStdString();
        const std::string control = bill.at("Control").toString().toStdString();
        EXPECT_TRUE(billNo.match(bill.at("BillNo").toString()).hasMatch()) << "[" << no << "]";
        EXPECT_EQ(control.size(), 6u) << no;
        const bool nonTaxable = no[0] == 'X';
        const bool exempt = bill.at("Exempt").toString() == "E";
        // A bill falls into exactly one of these three groups, with X in the number taking
        // precedence over the exempt flag. The tallies after this one overlap, as a taxable bill
        // may also be a homestead with installments.
        ++seen[nonTaxable ? "non-taxable" : exempt ? "exempt" : "taxable"];
        if (bill.at("HFFlag").toString() == "A")
            ++seen["homestead"];
        if (bill.at("FarmsteadFlag").toString() == "F")
            ++seen["farmstead"];
        if (bill.at("Payment1").toDouble() > 0)
            ++seen["installments"];
        else if (!nonTaxable && !exempt)
            ++seen["no installments"];
        if (specpay.count(control))
            ++seen["street light"];

        // The expected amounts use the assessment and flags stored in this same row, so a bill
        // whose columns disagree with each other is caught.
        expectAmounts(bill, expectedRE(bill, control, !nonTaxable && !exempt), no);

        // Unpaid: one blank in every pay flag; the non-taxable bills are not to be collected; a bill
        // paid (its receipt not voided) carries its receipt's flags.
        for (const char* f : {"CPayFlag", "TPayFlag", "SPayFlag"}) {
            // Merged flags are needed here, because a bill paid by installments shows what several
            // receipts set together.
            if (const auto r = paid.find(no); r != paid.end())
                EXPECT_EQ(bill.at(f).toString(), r->second.at(f).toString()) << no << f;
            else
                EXPECT_TRUE(isOneBlankOr(bill.at(f), nonTaxable ? "X" : QString())) << no << f;
        }
        // Installments: the flags their receipts set, else blank.
        for (const char* f : {"Pay1Flag", "Pay2Flag", "Pay3Flag"}) {
            const auto r = paid.find(no);
            EXPECT_EQ(bill.at(f).toString(), r != paid.end() ? r->second.at(f).toString() : " ") << no << f;
        }
        for (const char* f : {"AAFlag", "BankFlag", "SecondNotice", "Defaulted", "StLtFlag", "TwpPaidFlag", "StLtPaidFlag",
                              "PayFlag"})
            EXPECT_EQ(bill.at(f).toString(), " ") << no << f;
        EXPECT_TRUE(isOneBlankOr(bill.at("Exempt"), "E")) << no;
        EXPECT_TRUE(isOneBlankOr(bill.at("HFFlag"), "A")) << no;
        EXPECT_TRUE(isOneBlankOr(bill.at("TaxClaimFlag"), "Y")) << no;
        // The flag must agree with the amount: H exactly when a homestead exclusion was given, and
        // likewise F for the farmstead on the next line.
        EXPECT_EQ(bill.at("HomesteadFlag").toString(), bill.at("HSExclusion").toDouble() > 0 ? "H" : " ") << no;
        EXPECT_EQ(bill.at("FarmsteadFlag").toString(), bill.at("FSExclusion").toDouble() > 0 ? "F" : " ") << no;
        EXPECT_EQ(bill.at("Map").toString(), bill.at("Map3").toString() + "-" + bill.at("Map4").toString() + "-"
                                                 + bill.at("Map5").toString()) << no;
        EXPECT_EQ(bill.at("TaxYear").toString(), QString::number(Edition::TaxYear)) << no;

        const long long versions = file->count("select count(*) from LKAdjust where BillNo = '" + no + "'");
        // The flag must be there exactly when the bill has versions in LKAdjust, so neither can be
        // written without the other.
        EXPECT_EQ(bill.at("AdjFlag").toString(), versions ? "A" : " ") << no;
        const long long changes = file->count("select count(*) from LKAddress where BillNo = '" + no + "'");
        EXPECT_EQ(bill.at("CAddrFlag").toString(), changes ? "A" : " ") << no;
        EXPECT_EQ(file->count("select count(*) from LKLateBillAddress where BillNo = '" + no + "'"), 1) << no;
    }
    // Each kind must occur at least once, otherwise the checks for it above would have passed
    // without looking at a single bill.
    for (const char* kind : {"taxable", "non-taxable", "exempt", "homestead", "farmstead", "installments",
                             "no installments", "street light"})
        EXPECT_GT(seen[kind], 0) << kind;
}

// Added by the collector: figured from assessment and rates like the duplicate, logged in LKAdds,
// the counter past them.
TEST_F(DemoDistrict, AddedBillsAreLoggedAndCounted)
{
    const auto bills = file->rows("select * from LKMaster where BillNo like 'A%' order by BillNo");
    ASSERT_EQ(bills.size(), 5u);
    for (std::size_t i = 0; i < bills.size(); ++i) {
        const Row& bill = bills[i];
        // The fixed "A000" prefix fits because the number stays at one digit for the five bills.
        const std::string no = "A000" + std::to_string(i + 1);
        EXPECT_EQ(bill.at("BillNo").toString().toStdString(), no);
        const std::string control = bill.at("Control").toString().toStdString();
        EXPECT_EQ(control.size(), 6u) << no;
        // An added bill must not reuse the control number of any other bill in the table.
        EXPECT_EQ(file->count("select count(*) from LKMaster where Control = '" + control + "'"), 1) << no;
        expectAmounts(bill, expectedRE(bill, control, true), no);
        // Added as billed (receipts may have paid them since); the first was reassessed later.
        for (const char* f : {"CAddrFlag", "BankFlag", "SecondNotice", "Exempt", "Defaulted", "TaxClaimFlag"})
            EXPECT_EQ(bill.at(f).toString(), " ") << no << f;
        EXPECT_EQ(bill.at("AdjFlag").toString(), i == 0 ? "A" : " ") << no;
        EXPECT_EQ(bill.at("MVLand").toDouble(), 0.0) << no;
        EXPECT_EQ(bill.at("LDesc").toString().size(), 50) << no;
        EXPECT_EQ(bill.at("MapRef").toString(), "") << no;
        EXPECT_EQ(file->count("select count(*) from LKAdjust where BillNo = '" + no + "'"), i == 0 ? 1 : 0) << no;
        const auto log = file->rows("select * from LKAdds where BillNo = '" + no + "'");
        ASSERT_EQ(log.size(), 1u) << no;
        EXPECT_EQ(log[0].at("Control").toString().toStdString(), control);
        EXPECT_TRUE(QDate::fromString(log[0].at("AdjDate").toString(), "yyyy-MM-dd").isValid()) << no;
        EXPECT_FALSE(log[0].at("Reason").toString().isEmpty()) << no;
    }
    // Bills A0001 to A0005 are taken, so the counter has to hold the next free number, 6.
    EXPECT_EQ(file->count("select BillNum from LKBillNum"), 6);
}

TEST_F(DemoDistrict, VersionsAndAddressChangesAreNumberedAndFigured)
{
    const auto versions = file->rows("select * from LKAdjust order by BillNo, AdjNo");
    ASSERT_FALSE(versions.empty());
    std::string last;
    long long expectedNo = 0;
    int countyExonerations = 0, lateBilling = 0, exonerations = 0;
    for (const Row& v : versions) {
        const std::string no = v.at("BillNo").toString().toStdString();
        // Versions count 1, 2, 3 within a bill and start over at the next bill. The query sorts by
        // bill and version, so a gap, a repeat or a start other than 1 shows up at once.
        expectedNo = no == last ? expectedNo + 1 : 1;
        last = no;
        EXPECT_EQ(v.at("AdjNo").toLongLong(), expectedNo) << no;
        const QString reason = v.at("Reason").toString();
        const bool exoneration = v.at("AdjFlag").toString() == "X";
        EXPECT_EQ(v.at("AdjFlag").toString(), exoneration ? "X" : "A") << no;
        EXPECT_TRUE(QDate::fromString(v.at("AdjDate").toString(), "yyyy-MM-dd").isValid()) << no;
        EXPECT_FALSE(reason.trimmed().isEmpty()) << no;
        // An exoneration holds 0 in every amount.
        auto expected = expectedRE(v, v.at("Control").toString().toStdString(), !exoneration);
        exonerations += exoneration;
        // The late billing writes a reason of its own, and both branches below depend on matching
        // that constant exactly.
        const bool late = reason == QLatin1String(LateBillingReason);
        if (reason == "COUNTY EXONERATION" || late) {
            // Both reasons clear the county columns, but only the plain county exoneration is
            // counted here; late billings have their own tally.
            countyExonerations += !late;
            for (const char* c : {"County", "DCounty", "PCounty", "Library", "DLibrary", "PLibrary", "C1Face",
                                  "DC1Face", "PC1Face"})
                expected[c] = 0;
        }
        // The late billing's version after a county exoneration: the school share billed late goes too.
        if (late) {
            // With the county columns already cleared, the township tax and the special levies are
            // what a late billing's version can still hold.
            ++lateBilling;
            for (const char* c : {"School", "DSchool", "PSchool", "Sch1Face", "DSch1Face", "PSch1Face", "Payment1",
                                  "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3", "ExcFace",
                                  "DExcFace", "PExcFace"})
                expected[c] = 0;
            // A late billing follows a county exoneration, so its version can never be the bill's
            // first.
            EXPECT_GT(v.at("AdjNo").toLongLong(), 1) << no;
        }
        expectAmounts(v, expected, no + " version");
        // Versions of the data file carry the market values that the returns file reads; an added
        // bill has none.
        if (no[0] != 'A') {
            EXPECT_GT(v.at("MVLand").toDouble() + v.at("MVImpr").toDouble(), 0) << no;
        }
    }
    EXPECT_GT(countyExonerations, 0);
    EXPECT_GT(lateBilling, 0);
    EXPECT_GT(exonerations, 0);

    const auto changes = file->rows("select * from LKAddress order by BillNo, AddrID");
    ASSERT_FALSE(changes.empty());
    // Forgets the last bill of the loop above. If the first address change belonged to that same
    // bill, the numbering would otherwise go on from its version count.
    last.clear();
    for (const Row& c : changes) {
        const std::string no = c.at("BillNo").toString().toStdString();
        expectedNo = no == last ? expectedNo + 1 : 1;
        last = no;
        EXPECT_EQ(c.at("AddrID").toLongLong(), expectedNo) << no;
        EXPECT_TRUE(QDate::fromString(c.at("ADate").toString(), "yyyy-MM-dd").isValid()) << no;
        EXPECT_LE(c.at("Reason").toString().size(), 50) << no;
        EXPECT_TRUE(c.at("Reportable").toString() == "0" || c.at("Reportable").toString() == "1") << no;
        EXPECT_TRUE(c.at("USPS").toString() == "0" || c.at("USPS").toString() == "1") << no;
    }
}

TEST_F(DemoDistrict, PerCapitaBillsFollowFromTheRates)
{
    const auto bills = file->rows("select * from PCMaster where BillNo not like 'A%' order by rowid");
    ASSERT_EQ(bills.size(), 400u);
    int exempt = 0, withBirthDate = 0;
    const auto paid = keptReceipts(*file, "PCReceipt");
    for (const Row& bill : bills) {
        const std::string no = bill.at("BillNo").toString().toStdString();
        const bool isExempt = bill.at("Exempt").toString() == "E";
        exempt += isExempt;
        withBirthDate += bill.at("Birthdate").isValid();
        // Takes rate and percentages for one item and checks its three columns. An exempt bill is
        // expected at 0 throughout, because discount() and penalty() of 0 are 0.
        auto expect = [&](const char* item, long long rate, long long d, long long p) {
            const long long f = isExempt ? 0 : rate;
            EXPECT_EQ(cents(bill.at(item)), f) << no << item;
            EXPECT_EQ(cents(bill.at(std::string("D") + item)), discount(f, d)) << no << item;
            EXPECT_EQ(cents(bill.at(std::string("P") + item)), penalty(f, p)) << no << item;
        };
        // Items beginning with C use the county row's amounts and percentages, while the T and S
        // items use the district's.
        expect("CPerCapita", rates.cSpc, rates.cPcsd, rates.cPcsp);
        expect("COccupation", rates.cSmo, rates.cPcsd, rates.cPcsp);
        expect("TPerCapita", rates.tpc, rates.pctd, rates.pctp);
        expect("TOccupation", rates.tmo, rates.pctd, rates.pctp);
        expect("SPerCapita", rates.spc, rates.pcsd, rates.pcsp);
        expect("SOccupation", rates.smo, rates.pcsd, rates.pcsp);
        for (const char* f : {"CPayFlag", "TPayFlag", "SPayFlag"}) {
            // The lookup relies on receipts whose VDate is null, so a bill whose every payment was
            // voided must show blanks again.
            const auto r = paid.find(no);
            EXPECT_EQ(bill.at(f).toString(), r != paid.end() ? r->second.at(f).toString() : " ") << no << f;
        }
        for (const char* f : {"BankFlag", "SecondNotice", "OtherExempt"})
            EXPECT_EQ(bill.at(f).toString(), " ") << no << f;
        EXPECT_TRUE(isOneBlankOr(bill.at("Exempt"), "E")) << no;
        if (bill.at("Birthdate").isValid()) {
            EXPECT_TRUE(QDate::fromString(bill.at("Birthdate").toString(), "yyyy-MM-dd").isValid()) << no;
        }
        const long long versions = file->count("select count(*) from PCAdjust where BillNo = '" + no + "'");
        EXPECT_EQ(bill.at("AdjFlag").toString(), versions ? "A" : " ") << no;
        const long long changes = file->count("select count(*) from PCAddress where BillNo = '" + no + "'");
        EXPECT_EQ(bill.at("CAddrFlag").toString(), changes ? "A" : " ") << no;
    }
    EXPECT_GT(exempt, 0);
    EXPECT_GT(withBirthDate, 0);
    // Together with the check above, this asks for a mix: some bills with a birth date and some
    // without.
    EXPECT_LT(withBirthDate, 400);
}

TEST_F(DemoDistrict, PerCapitaExonerationsZeroTheirShares)
{
    // The exonerations of the duplicate: "X" versions at 0, county exonerations, and the late
    // billing's version after them with the school share at 0 too.
    int exonerations = 0, county = 0, late = 0;
    for (const Row& v : file->rows("select * from PCAdjust where BillNo not like 'A%' order by BillNo, AdjNo")) {
        const std::string no = v.at("BillNo").toString().toStdString();
        const QString reason = v.at("Reason").toString();
        // Takes a column name of the current row and hides the function of the same name within
        // this loop.
        const auto cents = [&v](const char* c) { return std::llround(v.at(c).toDouble() * 100); };
        if (v.at("AdjFlag").toString() == "X") {
            ++exonerations;
            for (const char* c : {"CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"})
                EXPECT_EQ(cents(c), 0) << no << c;
            // An exoneration has nothing further to check; the rules below are for versions with
            // flag A.
            continue;
        }
        EXPECT_EQ(v.at("AdjFlag").toString(), "A") << no;
        if (reason == "COUNTY EXONERATION" || reason == QLatin1String(LateBillingReason)) {
            // Adding the two county items tests both at once.
            EXPECT_EQ(cents("CPerCapita") + cents("COccupation"), 0) << no;
            // The conditional picks one of the two counters, and the increment then applies to it.
            ++(reason == "COUNTY EXONERATION" ? county : late);
        }
        if (reason == QLatin1String(LateBillingReason)) {
            // The county exoneration is version 1 of such a bill and the late billing's is version
            // 2.
            EXPECT_EQ(v.at("AdjNo").toLongLong(), 2) << no;
            EXPECT_EQ(cents("SPerCapita") + cents("SOccupation"), 0) << no;
        }
    }
    EXPECT_GT(exonerations, 0);
    EXPECT_GT(county, 0);
    EXPECT_GT(late, 0);
}

TEST_F(DemoDistrict, AddedPerCapitaBillsWithTheirLogLinesAndTheCounterPastThem)
{
    const auto bills = file->rows("select * from PCMaster where BillNo like 'A%' order by rowid");
    ASSERT_EQ(bills.size(), 5u);
    for (std::size_t i = 0; i < bills.size(); ++i) {
        const Row& bill = bills[i];
        const std::string no = "A000" + std::to_string(i + 1);
        EXPECT_EQ(bill.at("BillNo").toString().toStdString(), no);
        // The control number of an added taxpayer is built from the same running number as the
        // bill, one zero longer to make six characters.
        EXPECT_EQ(bill.at("Control").toString().toStdString(), "A0000" + std::to_string(i + 1));
        // These four checks sample a township and a school item at face, discount and penalty;
        // they assume no added bill is exempt.
        EXPECT_EQ(cents(bill.at("TPerCapita")), rates.tpc) << no;
        EXPECT_EQ(cents(bill.at("DTPerCapita")), discount(rates.tpc, rates.pctd)) << no;
        EXPECT_EQ(cents(bill.at("SOccupation")), rates.smo) << no;
        EXPECT_EQ(cents(bill.at("PSOccupation")), penalty(rates.smo, rates.pcsp)) << no;
        for (const char* f : {"CPayFlag", "TPayFlag", "SPayFlag", "CAddrFlag", "Exempt", "Over65"})
            EXPECT_EQ(bill.at(f).toString(), " ") << no << f;
        // The first added taxpayer's occupation was corrected later.
        EXPECT_EQ(bill.at("AdjFlag").toString(), i == 0 ? "A" : " ") << no;
        EXPECT_EQ(file->count("select count(*) from PCAdjust where BillNo = '" + no + "'"), i == 0 ? 1 : 0) << no;
        EXPECT_FALSE(bill.at("Name").toString().trimmed().isEmpty()) << no;
        EXPECT_EQ(bill.at("TaxYear").toString().toStdString(), std::to_string(Edition::TaxYear));
        const auto log = file->rows("select * from PCAdds where BillNo = '" + no + "'");
        ASSERT_EQ(log.size(), 1u) << no;
        EXPECT_EQ(log[0].at("Control").toString(), bill.at("Control").toString());
        EXPECT_TRUE(QDate::fromString(log[0].at("AdjDate").toString(), "yyyy-MM-dd").isValid()) << no;
        EXPECT_FALSE(log[0].at("Reason").toString().isEmpty()) << no;
    }
    EXPECT_EQ(file->count("select count(*) from PCAdds"), 5);
    // Five bills were added, so the next free number is 6, as with the real estate counter.
    EXPECT_EQ(file->count("select BillNum from PCBillNum"), 6);
}

namespace {

// Hashes what the tables hold and not the bytes of the file, so how SQLite lays out its pages
// plays no part. Table names and column names go in too, which makes a renamed or missing column
// change the result.
QByteArray digestOf(const QString& path)
{
    FileReader file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A fixed table order is needed, as the hash depends on the order in which data is fed to it.
    for (const Row& t : file.rows("select name from sqlite_master where type = 'table' order by name")) {
        const std::string table = t.at("name").toString().toStdString();
        hash.addData(table.c_str());
        // rowid order makes the sequence of rows part of the comparison: the same rows inserted in
        // another order give another digest.
        for (const Row& r : file.rows("select * from " + table + " order by rowid")) {
            for (const auto& [column, value] : r) {
                hash.addData(column.c_str());
                // A null gets a marker of its own, otherwise it would hash the same as an empty
                // text.
                hash.addData(value.isNull() ? QByteArray("<null>") : value.toString().toUtf8());
            }
        }
    }
    return hash.result();
}

// Makes a small file with the given seed and returns its digest. The other options keep their
// defaults, so two calls differ in the seed and the file name only.
QByteArray demoDigest(QTemporaryDir& dir, const char* name, std::uint64_t seed)
{
    makedb::DemoOptions options;
    options.parcels = 300;
    options.taxpayers = 100;
    options.seed = seed;
    const QString path = dir.filePath(QString::fromLatin1(name));
    makedb::makeDemoDataFile(path, options);
    return digestOf(path);
}

} // namespace

// The three files have different names, which must not affect the digest. The last check shows
// that the seed really reaches the data; without it, a generator that ignored the seed would pass.
TEST(DemoDistrictSeed, SameSeedSameFileOtherSeedOtherBills)
{
    QTemporaryDir dir;
    const QByteArray first = demoDigest(dir, "a.db", 42);
    EXPECT_EQ(demoDigest(dir, "b.db", 42), first);
    EXPECT_NE(demoDigest(dir, "c.db", 43), first);
}

TEST(DemoDistrictOptions, RefusesCountsOutsideTheNumberFormats)
{
    QTemporaryDir dir;
    makedb::DemoOptions options;
    // One more than the limit is the smallest count that has to be refused.
    options.parcels = makedb::MaxParcels + 1;
    EXPECT_THROW(makedb::makeDemoDataFile(dir.filePath("big.db"), options), makedb::MakeDbError);
    EXPECT_FALSE(QFile::exists(dir.filePath("big.db")));
    // Neither the finished file nor a partly written one may remain after the refusal.
    EXPECT_FALSE(QFile::exists(dir.filePath("big.db.part")));
}

TEST_F(DemoDistrict, ReceiptsVoidsAndRefundsAsPostingAndVoidingWriteThem)
{
    // Real estate and per capita receipts follow the same rules in different tables, so one loop
    // checks both. A Kind holds the table names, the amount columns that a void must negate, and
    // whether installment flags exist.
    struct Kind
    {
        const char* master;
        const char* receipts;
        const char* voids;
        const char* refunds;
        const char* counter;
        std::vector<std::string> amounts;
        bool installments;
    };
    // Turns each item into its face, discount and penalty column names, so "Twp" gives Twp, DTwp
    // and PTwp.
    auto tripled = [](std::vector<std::string> items) {
        std::vector<std::string> out;
        for (const std::string& i : items)
            out.insert(out.end(), {i, "D" + i, "P" + i});
        return out;
    };
    std::vector<std::string> re = tripled({"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"});
    // The payments, overage and refund are added afterwards, as they have no D and P columns.
    re.insert(re.end(), {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3", "Overage", "Refund"});
    std::vector<std::string> pc = tripled({"CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"});
    pc.insert(pc.end(), {"Overage", "Refund"});
    const Kind kinds[] = {{"LKMaster", "LKReceipt", "LKVoidReceipt", "LKRefund", "LKReceiptNum", re, true},
                          {"PCMaster", "PCReceipt", "PCVoidReceipt", "PCRefund", "PCReceiptNum", pc, false}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.receipts);
        const std::string t = k.receipts;
        const auto receipts = file->rows("select * from " + t + " order by Recnum");
        ASSERT_GT(receipts.size(), 50u);
        EXPECT_GT(file->count(std::string("select count(*) from ") + k.voids), 0);
        EXPECT_GT(file->count(std::string("select count(*) from ") + k.refunds), 0);
        // The counter stands after the last receipt's; each is numbered by the day it was entered, the day received.
        EXPECT_EQ(file->count(std::string("select ReceiptNum from ") + k.counter),
                  file->count("select max(cast(substr(Recnum, 9) as integer)) + 1 from " + t));
        for (const Row& r : receipts) {
            const QString recnum = r.at("Recnum").toString();
            // Eight digits of date and four of running number. An ASSERT, because the date part is
            // cut out by position next.
            ASSERT_EQ(recnum.size(), 12) << recnum.toStdString();
            EXPECT_EQ(recnum.left(8), QDate::fromString(r.at("RDate").toString(), "yyyy-MM-dd").toString("yyyyMMdd"));
        }
        // A void: the receipt negated, marked with the day the void was entered, its own stamps blank.
        for (const Row& v : file->rows(std::string("select * from ") + k.voids)) {
            // The void keeps the number of the receipt it cancels, which is how the two are
            // matched here.
            const std::string recnum = v.at("Recnum").toString().toStdString();
            const Row r = file->rows("select * from " + t + " where Recnum = '" + recnum + "'").at(0);
            // Receipt and void must cancel out in every amount column, so totals over both tables
            // come to 0 for a voided receipt.
            for (const std::string& a : k.amounts)
                EXPECT_EQ(cents(r.at(a)) + cents(v.at(a)), 0) << recnum << " " << a;
            EXPECT_EQ(r.at("VDate").toString(), v.at("SysDate").toString()) << recnum;
            EXPECT_LE(v.at("VDate").toString(), v.at("SysDate").toString()) << recnum;
            // The receipt's stamps as they stood when it was voided (a later distribution may stamp both).
            for (const char* s : {"CDisbNum", "TDisbNum", "SDisbNum"})
                EXPECT_TRUE(v.at(std::string("R") + s).toString() == "      " || v.at(std::string("R") + s) == r.at(s))
                    << recnum << s;
            EXPECT_EQ(v.at("CPayFlag").toString(), r.at("CPayFlag").toString());
            // Money of a voided receipt must not be refunded too, so no refund row may be left for
            // it.
            EXPECT_EQ(file->count(std::string("select count(*) from ") + k.refunds + " where RecNum = '" + recnum + "'"), 0);
        }
        // The refunds of a receipt add up to its refund and wait for their distribution.
        for (const Row& f : file->rows(std::string("select RecNum, sum(Refund) as Total, min(DisbNum) as D from ") + k.refunds
                                       + " group by RecNum")) {
            const Row r = file->rows("select * from " + t + " where Recnum = '" + f.at("RecNum").toString().toStdString() + "'").at(0);
            // A receipt's refund may be split over several rows, so the sum is compared and not
            // the single rows.
            EXPECT_EQ(cents(f.at("Total")), cents(r.at("Refund")));
        }
        // The bills carry the flags of the receipts that stand on them, and none once all are voided.
        const std::string live = " where Recnum not in (select Recnum from " + std::string(k.voids) + ")";
        for (const Row& r : file->rows("select * from " + t + live)) {
            const Row bill = file->rows(std::string("select * from ") + k.master + " where BillNo = '"
                                        + r.at("BillNo").toString().toStdString() + "'").at(0);
            for (const char* f : {"CPayFlag", "TPayFlag", "SPayFlag"}) {
                // A blank means that this receipt did not pay that share. Another receipt may
                // have, so only flags that it did set are compared with the bill.
                if (r.at(f).toString() != " ") {
                    EXPECT_EQ(bill.at(f).toString(), r.at(f).toString()) << r.at("Recnum").toString().toStdString() << f;
                }
            }
            if (k.installments) {
                for (const char* f : {"Pay1Flag", "Pay2Flag", "Pay3Flag"}) {
                    if (r.at(f).toString() != " ") {
                        EXPECT_EQ(bill.at(f).toString(), r.at(f).toString()) << r.at("Recnum").toString().toStdString() << f;
                    }
                }
            }
        }
        // Looks for bills with at least one voided receipt and no standing one that still carry a
        // pay flag. A bill paid again after a void has a standing receipt and is left out.
        EXPECT_EQ(file->count(std::string("select count(*) from ") + k.master + " where BillNo in (select BillNo from " + k.voids
                              + ") and BillNo not in (select BillNo from " + t + live + ") and (CPayFlag <> ' ' or TPayFlag <> ' ' or "
                              "SPayFlag <> ' ')"),
                  0);
    }
}

TEST_F(DemoDistrict, SomeOwnersPayTheSchoolTaxByInstallmentsSomeLate)
{
    // Due 09/30, 10/31 and 11/30 of the late billing; late after the tenth day following.
    EXPECT_EQ(file->rows("select BillSchool from Millfile where District || Ward <> '000'").at(0).at("BillSchool").toString(),
              "L");
    // SPayFlag "I" marks a bill whose school tax is being paid by installments; the conditions
    // below all build on it.
    const long long payers = file->count("select count(*) from LKMaster where SPayFlag = 'I'");
    EXPECT_GT(payers, 20);
    // The first installment is always paid at face, with the county and township taxes.
    EXPECT_EQ(file->count("select count(*) from LKMaster where SPayFlag = 'I' and (Pay1Flag <> 'F' or CPayFlag = ' ' "
                          "or TPayFlag = ' ')"),
              0);
    const struct { const char* what; std::string where; } kinds[] = {
        {"paid in time", "Pay2Flag = 'F' and Pay3Flag = 'F'"},
        {"the last two unpaid", "Pay2Flag = ' ' and Pay3Flag = ' '"},
        {"the last two at penalty", "Pay2Flag = 'P' and Pay3Flag = 'P'"},
    };
    // Each of the three payment histories must occur at least once, so that reports and notices
    // have paid, open and late installments to work on.
    for (const auto& k : kinds)
        EXPECT_GT(file->count("select count(*) from LKMaster where SPayFlag = 'I' and " + k.where), 0) << k.what;
    // Penalty receipts both within the ten days' grace and after them.
    EXPECT_GT(file->count("select count(*) from LKReceipt where Pay2Flag = 'P' and RDate <= '" + std::to_string(Edition::TaxYear)
                          + "-11-10'"),
              0);
    // The same limit for the third installment, due November 30: a date after December 10 lies
    // past the ten days.
    EXPECT_GT(file->count("select count(*) from LKReceipt where Pay3Flag = 'P' and RDate > '" + std::to_string(Edition::TaxYear)
                          + "-12-10'"),
              0);
}
