#pragma once

// The year-end returns of unpaid taxes: what a return reads of the installation, which bills it
// selects, what of a bill is unpaid and the totals of the return. No widgets, no canvas.

#include "common/Currency.h"
#include "db/CurrentBill.h"

#include <QString>
#include <array>

class DatabaseConnection;

// What a return reads once a run: the installation, its municipality, county and rates.
struct ReturnContext
{
    QString district;             // tbl_District
    QString ward;
    QString municipalityDistrict; // tbl_TwpBoro
    QString twpBoro;
    QString municipalityTitle;    // "Township", "Borough" or "City", eight characters
    QString municipalityAbbrev;   // "Twp", "Boro" or "City"
    QString btFlag;
    QString county;               // tbl_County, first row, as stored
    double countyMill = 0;        // SMR and S1MR of the county rate row
    double countySpecialMill = 0;
    QString countySpecialTaxName; // S1TaxName of the county rate row
    QString taxYear;              // of the installation's rate row
    QString line1;
    QString rateDistrict;
    double libraryMill = 0;       // LMR, SMR, TMR
    double schoolMill = 0;
    double municipalMill = 0;
    // Slot 0 "LIBRARY" when there is a library millage; slots 1 to 3 the municipal special taxes.
    // Special-tax rows beyond the slots are not read.
    std::array<QString, 5> specialTaxNames;
    std::array<double, 5> specialTaxMills{};

    bool streetLightDistrict() const { return district == QLatin1String("39"); }
};

// Throws MissingRowError naming the district, municipality, county or rate row that is missing.
ReturnContext readReturnContext(DatabaseConnection& db);
// "Township"/"Twp", "Borough"/"Boro", anything else "City"/"City".
void setMunicipalityKind(ReturnContext& ctx, const QString& btFlag);

// The bills of the real estate return, in bill-number order: a blank pay flag, or an unpaid
// installment of a school tax paid in installments.
QString leftForCollectionSql();

// A pay flag that is empty after trimming; a null never is.
bool flagBlank(const BillRecord& row, const char* field);

// The run's own test: some body with a blank flag still has a positive face amount.
bool hasUnpaidPortion(const BillRecord& master, const BillRecord& amounts);

// The nine taxes of a bill, in the order of BillAmounts.
enum BillComponent { County, Library, C1, Twp, S1, S2, S3, School, Sch1, ComponentCount };

// The unpaid tax and penalty surcharge of each tax of a bill.
struct BillAmounts
{
    std::array<Currency, ComponentCount> tax{};
    std::array<Currency, ComponentCount> penalty{};
    QString mark;  // "HS/FS" while an installment of a school tax paid in installments is unpaid

    Currency sum() const;
};
BillAmounts billAmountsOf(const BillRecord& master, const BillRecord& amounts, bool streetLightDistrict);

// The sixteen totals of a return.
struct ReturnTotals
{
    Currency CountyTax, CountyPenalty, C1Tax, C1Penalty, LibraryTax, LibraryPenalty, SchoolTax, SchoolPenalty,
        TwpTax, TwpPenalty, S1Tax, S1Penalty, S2Tax, S2Penalty, S3Tax, S3Penalty;

    // The eight columns of the totals rows, left to right: county, county special, library,
    // school, municipal, special taxes 1 to 3.
    std::array<Currency, 8> taxRow() const;
    std::array<Currency, 8> penaltyRow() const;
    bool operator==(const ReturnTotals&) const = default;
};

// Adds a drawn bill: flags of the master row, amounts of its version in force.
void AddBillToTotals(ReturnTotals& totals, const BillRecord& master, const BillRecord& amounts,
                     bool streetLightDistrict);

// ---- The street-light return (district "39": the third special tax is the street-light tax)

// The bills whose municipal part is unpaid, in bill-number order.
QString streetLightSql();
// A blank municipal flag and a positive municipal sum.
bool hasUnpaidMunicipalPortion(const BillRecord& master, const BillRecord& amounts);
// The street-light tax still owed (in the S3 slots), unless the municipal part is paid or the
// street-light part was paid by itself ("S"; a flag without a value counts so); the mark as the
// real estate return sets it.
BillAmounts streetLightAmountsOf(const BillRecord& master, const BillRecord& amounts);
// Adds a positive street-light face to S3Tax and its surcharge to S3Penalty.
void AddStreetLightToTotals(ReturnTotals& totals, const BillRecord& master, const BillAmounts& bill);

// Text of a numeric value by a mask ("000"), any other text as stored.
QString numberByMask(const QString& text, const QString& mask);
