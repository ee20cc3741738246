#pragma once

// The pages of one real estate tax bill, drawn on a Canvas: the mailing-address page with its
// notices, the two copies of the bill with the tear line between them, and the coupon page.

#include "common/Currency.h"
#include "bills/TaxBillParts.h"
#include "db/CurrentBill.h"

#include <QDate>
#include <QString>

#include <array>

class Canvas;

// What the window reads at load: the installation's rows, the county rate values and the
// municipal special-tax slots.
struct REBillSetup
{
    BillRecord municipality;  // tbl_TwpBoro: TwpBoro, BTFlag, SchoolName
    BillRecord districtRate;  // Millfile of the district and ward
    double countyMillage = 0;
    double countySpecialMillage = 0;
    qint32 countyDiscountPercent = 0;
    qint32 countyPenaltyPercent = 0;
    QString countySpecialName;  // ten characters
    // Slots 1 to 4 (index 0 to 3); the bill prints slots 1 to 3.
    std::array<double, 4> specialTaxMills{};
    std::array<QString, 4> specialTaxNames;  // ten characters, capitals
    std::array<QString, 4> specialTaxKeys;   // six characters
};
REBillSetup makeREBillSetup(const BillInstallation& inst);

// One bill as the run prints it.
struct REBillSheet
{
    const REBillSetup* setup = nullptr;
    const BillRecord* master = nullptr;   // the LKMaster row (BillRows)
    const BillRecord* amounts = nullptr;  // AmountRow
    const BillRecord* address = nullptr;  // AddressRow
    BilledBodies bodies;
    bool schoolBill = false;    // "School Bill", else "County Bill"
    bool zipOrder = false;      // "ZipCode" order
    bool printCoupons = false;  // "Print Coupons"
    bool printAddress = false;  // "Print Mailing Address On A Separate Page"
    QString countyName;         // 32 characters
    QString municipalityName;   // 30 characters
    QString claimBureauAddress; // the bureau's address line
    QDate printed;              // the printing date (bar-code year)
    qint32 mailerSequence = 0;
};

// The title on the banner and the bill's bar-code text.
QString REBillTitle(const REBillSheet& s);
// The discount and penalty lines beside the tax table.
QString REDiscountLine(const REBillSheet& s);
QString REPenaltyLine(const REBillSheet& s);
// Line 3 of the deadline lines: the tax claim bureau's address as the county row (tbl_County) holds it.
QString ClaimBureauAddressLine(const QString& addr2, const QString& city, const QString& state, const QString& zipCode);
// "Acreage:" text: nothing for a null, a whole number without point, else up to three decimals.
QString AcreageText(const QVariant& acreage);

// The rows of the tax table as printed: label, rate text and the three amounts.
struct RETaxRow
{
    QString label;
    double rate = 0;
    Currency discount, face, penalty;
};
QVector<RETaxRow> RETaxRows(const REBillSheet& s);
// The exclusion printed as the reduction (zero when none prints).
bool REPrintsReduction(const REBillSheet& s);
// The face total of the bill over the run's bodies.
Currency REBillTotal(const BillRecord& amounts, const BilledBodies& bodies);

// One copy at the copy top; returns CopyBottom, the y below the return instruction.
double PrintREBillCopy(Canvas& c, const REBillSheet& s, double copyTop);
void PrintREBillAddressPage(Canvas& c, const REBillSheet& s);
void PrintTaxReliefNotice(Canvas& c, double top);
void PrintAccessibilityNotice(Canvas& c);
void PrintREInstallmentCoupons(Canvas& c, const REBillSheet& s, double top);
void PrintREInstallmentInstructions(Canvas& c, double top);
// Every page of one bill, each ended.
void PrintREBillPages(Canvas& c, const REBillSheet& s);

inline const QString RETearLine = QStringLiteral(
    ">>>>>>>>>>>>>>>> TEAR ALONG THIS LINE >>>>>>>>>><<<<<<<<<< TEAR ALONG THIS LINE <<<<<<<<<<<<<<<<");
