/*
 * Works out what an unpaid bill owes for the year-end returns and adds it to the totals.
 * readReturnContext gathers the rates and names once a run; a selection picks bills by their pay
 * flags alone, and hasUnpaidPortion or hasUnpaidMunicipalPortion then drops those with nothing
 * positive to collect. What is left goes through billAmountsOf or streetLightAmountsOf for the
 * printed line, and through the matching add function for the totals. Throughout, flags come from
 * the master row (m) and money from the amounts row (a), so the two must not be swapped.
 */
#include "reports/LeftForCollection.h"

#include "db/ColumnCheck.h"
#include "common/Format.h"
#include "common/Municipality.h"
#include "db/Amounts.h"
#include "db/InstallationRows.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SpecialTaxes.h"
#include "payments/ReceivePayment.h"

namespace {

Currency money(const BillRecord& row, const char* field)
{
    return amountIn(row, QLatin1String(field));
}

// A sum of face amounts that is positive; a null amount makes it fail.
bool positiveSum(const BillRecord& row, std::initializer_list<const char*> fields)
{
    Currency sum;
    for (const char* f : fields) {
        // One null spoils the whole group: County 120.00 and C1Face 5.00 with a null Library give
        // false, although the other two add up to 125.00.
        if (row.value(QLatin1String(f)).isNull())
            return false;
        sum = sum + money(row, f);
    }
    return sum > Currency();
}

// Compares the stored text untrimmed and with its case, so "I " or "i" is not "I"; a null matches
// nothing.
bool exactly(const BillRecord& row, const char* field, const char* value)
{
    const QVariant v = row.value(QLatin1String(field));
    return !v.isNull() && v.toString() == QLatin1String(value);
}

// A null installment flag counts as not unpaid here, as flagBlank has it.
bool anyInstallmentUnpaid(const BillRecord& master)
{
    return flagBlank(master, "Pay1Flag") || flagBlank(master, "Pay2Flag") || flagBlank(master, "Pay3Flag");
}

// Face and penalty-period columns of the nine taxes.
struct ComponentColumns
{
    const char* face;
    const char* penalty;
};
// Indexed by BillComponent, so the rows must keep the order of that enum; a new tax needs its
// entry at the same place in both.
constexpr ComponentColumns Columns[ComponentCount] = {
    {"County", "PCounty"}, {"Library", "PLibrary"}, {"C1Face", "PC1Face"},   {"Twp", "PTwp"},
    {"S1Face", "PS1Face"}, {"S2Face", "PS2Face"},   {"S3Face", "PS3Face"},   {"School", "PSchool"},
    {"Sch1Face", "PSch1Face"},
};

// The flag is looked up in the master row and the amount beside it in the amounts row.
constexpr std::pair<const char*, const char*> Installments[] = {
    {"Pay1Flag", "Payment1"}, {"Pay2Flag", "Payment2"}, {"Pay3Flag", "Payment3"}};

// The penalty column holds the whole amount due at penalty, not the addition: School 1000.00 and
// PSchool 1100.00 give a surcharge of 100.00.
Currency surcharge(const BillRecord& row, BillComponent c)
{
    return money(row, Columns[c].penalty) - money(row, Columns[c].face);
}

} // namespace

void setMunicipalityKind(ReturnContext& ctx, const QString& btFlag)
{
    // Padded with blanks to eight characters ("City" gets four), so text that runs on after the
    // title has to trim it first.
    ctx.municipalityTitle = municipalityWord(btFlag).leftJustified(8, QLatin1Char(' '));
    ctx.municipalityAbbrev = municipalityAbbreviation(btFlag);
}

ReturnContext readReturnContext(DatabaseConnection& db)
{
    const Installation inst = readInstallation(db);
    ReturnContext ctx;
    ctx.district = inst.district;
    ctx.ward = inst.ward;
    ctx.municipalityDistrict = inst.twpBoro.text("District");
    ctx.twpBoro = inst.twpBoro.text("TwpBoro");
    ctx.btFlag = inst.twpBoro.text("BTFlag");
    setMunicipalityKind(ctx, ctx.btFlag);

    Recordset county = openCountyRow(db);
    if (county.eof())
        throw MissingRowError(QStringLiteral("The county row is missing from tbl_County."));
    ctx.county = county.text("County");

    // SMR is read from two rows with two meanings: the county's rate in the county rate row, the
    // school's in the district rate row below.
    ctx.countyMill = inst.countyRates.number("SMR");
    ctx.countySpecialMill = inst.countyRates.number("S1MR");
    ctx.countySpecialTaxName = inst.countyRates.text("S1TaxName");

    const BillRecord& rates = inst.districtRates;
    ctx.taxYear = rates.text("TaxYear");
    ctx.line1 = rates.text("Line1");
    ctx.rateDistrict = rates.text("District");
    ctx.libraryMill = rates.number("LMR");
    ctx.schoolMill = rates.number("SMR");
    ctx.municipalMill = rates.number("TMR");
    // Without a library millage slot 0 stays empty, and that empty name is what leaves the library
    // row out of the certification's table.
    if (ctx.libraryMill != 0) {
        ctx.specialTaxNames[0] = QStringLiteral("LIBRARY");
        ctx.specialTaxMills[0] = ctx.libraryMill;
    }
    const QVector<SpecialTaxRow> special =
        readSpecialTaxes(db, ctx.municipalityDistrict, inst.twpBoro.text("Ward"), ctx.taxYear);
    // Row n - 1 fills slot n, because slot 0 belongs to the library. With two rows slots 1 and 2
    // are filled and slot 3 keeps its empty name and zero millage.
    for (int n = 1; n <= 3 && n <= special.size(); ++n) {
        ctx.specialTaxNames[n] = special[n - 1].name.trimmed();
        ctx.specialTaxMills[n] = special[n - 1].mill;
    }
    return ctx;
}

QString leftForCollectionSql()
{
    // Installment flags count only under the code "I"; a bill paid in full may hold blank
    // installment flags and must stay out. The amounts are not tested here but bill by bill in
    // hasUnpaidPortion.
    return QStringLiteral(
        "Select * from LKMaster where (%1 or %2 or %3 or (%4 and (%5 or %6 or %7))) Order by BillNo")
        .arg(ColumnCheck::blankSql(QStringLiteral("CPayFlag")), ColumnCheck::blankSql(QStringLiteral("TPayFlag")),
             ColumnCheck::blankSql(QStringLiteral("SPayFlag")),
             ColumnCheck::codeSql(QStringLiteral("SPayFlag"), QStringLiteral("I")),
             ColumnCheck::blankSql(QStringLiteral("Pay1Flag")), ColumnCheck::blankSql(QStringLiteral("Pay2Flag")),
             ColumnCheck::blankSql(QStringLiteral("Pay3Flag")));
}

bool flagBlank(const BillRecord& row, const char* field)
{
    const QVariant v = row.value(QLatin1String(field));
    return !v.isNull() && ColumnCheck::isBlankCode(v.toString());
}

bool hasUnpaidPortion(const BillRecord& m, const BillRecord& a)
{
    // One group is enough. A blank CPayFlag over a county sum of zero does not pass by itself, but
    // the bill still does when SPayFlag is blank too and School holds 800.00.
    return (flagBlank(m, "CPayFlag") && positiveSum(a, {"County", "Library", "C1Face"}))
           || (flagBlank(m, "TPayFlag") && positiveSum(a, {"Twp", "S1Face", "S2Face", "S3Face"}))
           || (flagBlank(m, "SPayFlag") && positiveSum(a, {"School", "Sch1Face"}))
           || (exactly(m, "SPayFlag", "I") && anyInstallmentUnpaid(m)
               && positiveSum(a, {"Payment1", "Payment2", "Payment3"}));
}

// Negative amounts offset positive ones, so a bill can come to zero with single taxes that are
// not; the real estate return leaves such a bill out.
Currency BillAmounts::sum() const
{
    Currency s;
    for (int c = 0; c < ComponentCount; ++c)
        s = s + tax[c] + penalty[c];
    return s;
}

// Starts with every tax at zero and fills in only what is unpaid, so a paid body shows as zero
// rather than as its billed amount.
BillAmounts billAmountsOf(const BillRecord& m, const BillRecord& a, bool streetLightDistrict)
{
    BillAmounts b;
    const auto take = [&](BillComponent c) {
        b.tax[c] = money(a, Columns[c].face);
        b.penalty[c] = surcharge(a, c);
    };
    const bool installments = exactly(m, "SPayFlag", "I");
    if (installments && anyInstallmentUnpaid(m))
        b.mark = QStringLiteral("HS/FS");
    if (flagBlank(m, "CPayFlag"))
        for (BillComponent c : {County, Library, C1})
            take(c);
    if (flagBlank(m, "TPayFlag")) {
        if (!streetLightDistrict) {
            for (BillComponent c : {Twp, S1, S2, S3})
                take(c);
        } else if (!exactly(m, "StLtFlag", "T")) {
            // S3 is left out whatever its amount: in this district it belongs to the street-light
            // return and would otherwise be returned twice.
            for (BillComponent c : {Twp, S1, S2})
                take(c);
        }
    }
    if (flagBlank(m, "SPayFlag")) {
        take(School);
        take(Sch1);
    } else if (installments && money(a, "School") > Currency()) {
        // Tax is the sum of the unpaid installments, the surcharge that of the whole year. With
        // School 900.00, PSchool 990.00 and three installments of 300.00, the first one paid, the
        // bill owes 600.00 tax and 90.00 penalty.
        if (anyInstallmentUnpaid(m))
            b.penalty[School] = surcharge(a, School);
        for (const auto& [flag, amount] : Installments)
            if (flagBlank(m, flag))
                b.tax[School] = b.tax[School] + money(a, amount);
    }
    return b;
}

// Grid order, which is not that of BillComponent: the county special tax stands before the
// library. penaltyRow and columnsOf must keep the same order, or totals would stand under the
// wrong heading.
std::array<Currency, 8> ReturnTotals::taxRow() const
{
    return {CountyTax, C1Tax, LibraryTax, SchoolTax, TwpTax, S1Tax, S2Tax, S3Tax};
}

std::array<Currency, 8> ReturnTotals::penaltyRow() const
{
    return {CountyPenalty, C1Penalty, LibraryPenalty, SchoolPenalty, TwpPenalty, S1Penalty, S2Penalty, S3Penalty};
}

// Works from the rows again instead of taking the printed BillAmounts, and adds a body's taxes
// only when its face amounts together are positive, a test billAmountsOf does not make.
void AddBillToTotals(ReturnTotals& t, const BillRecord& m, const BillRecord& a, bool streetLightDistrict)
{
    const auto add = [&](Currency& tax, Currency& penalty, BillComponent c) {
        tax = tax + money(a, Columns[c].face);
        penalty = penalty + surcharge(a, c);
    };
    if (flagBlank(m, "CPayFlag") && positiveSum(a, {"County", "Library", "C1Face"})) {
        add(t.CountyTax, t.CountyPenalty, County);
        add(t.LibraryTax, t.LibraryPenalty, Library);
        add(t.C1Tax, t.C1Penalty, C1);
    }
    if (flagBlank(m, "TPayFlag") && positiveSum(a, {"Twp", "S1Face", "S2Face", "S3Face"})) {
        // In the street-light district the third special tax goes on a return of its own, and a
        // paid township part ("T") leaves nothing of the municipality here.
        if (!streetLightDistrict || !exactly(m, "StLtFlag", "T")) {
            add(t.TwpTax, t.TwpPenalty, Twp);
            add(t.S1Tax, t.S1Penalty, S1);
            add(t.S2Tax, t.S2Penalty, S2);
        }
        if (!streetLightDistrict)
            add(t.S3Tax, t.S3Penalty, S3);
    }
    if (flagBlank(m, "SPayFlag") && positiveSum(a, {"School", "Sch1Face"})) {
        t.SchoolTax = t.SchoolTax + money(a, "School");
        t.SchoolPenalty = t.SchoolPenalty + surcharge(a, School);
    }
    if (exactly(m, "SPayFlag", "I")) {
        // The whole-year surcharge once for any unpaid installment, whatever School holds.
        if (anyInstallmentUnpaid(m))
            t.SchoolPenalty = t.SchoolPenalty + surcharge(a, School);
        for (const auto& [flag, amount] : Installments)
            if (flagBlank(m, flag))
                t.SchoolTax = t.SchoolTax + money(a, amount);
    }
}

QString streetLightSql()
{
    return QStringLiteral("Select * from LKMaster where %1 Order by BillNo")
        .arg(ColumnCheck::blankSql(QStringLiteral("TPayFlag")));
}

bool hasUnpaidMunicipalPortion(const BillRecord& m, const BillRecord& a)
{
    return flagBlank(m, "TPayFlag") && positiveSum(a, {"Twp", "S1Face", "S2Face", "S3Face"});
}

namespace {
// A null counts as paid, in keeping with flagBlank, where a null is not unpaid either: a missing
// flag never puts a tax on a return.
bool streetLightPaidApart(const BillRecord& m)
{
    const QVariant v = m.value(QStringLiteral("StLtFlag"));
    return v.isNull() || ColumnCheck::isCode(v.toString(), QLatin1StringView("S"));
}
} // namespace

BillAmounts streetLightAmountsOf(const BillRecord& m, const BillRecord& a)
{
    // Only the S3 slots are ever filled, so the other columns of the street-light return stay
    // empty although the municipal flag covers them too.
    BillAmounts b;
    if (exactly(m, "SPayFlag", "I") && anyInstallmentUnpaid(m))
        b.mark = QStringLiteral("HS/FS");
    if (flagBlank(m, "TPayFlag") && !streetLightPaidApart(m)) {
        b.tax[S3] = money(a, "S3Face");
        b.penalty[S3] = surcharge(a, S3);
    }
    return b;
}

void AddStreetLightToTotals(ReturnTotals& t, const BillRecord& m, const BillAmounts& b)
{
    if (b.tax[S3] <= Currency() || streetLightPaidApart(m))
        return;
    t.S3Tax = t.S3Tax + b.tax[S3];
    t.S3Penalty = t.S3Penalty + b.penalty[S3];
}

// With the mask "000" the text "7" becomes "007", while "12A" comes back unchanged.
QString numberByMask(const QString& text, const QString& mask)
{
    if (!IsNumericText(text))
        return text;
    return FormatByMask(qint64(text.trimmed().toLongLong()), mask);
}
