#pragma once

// The late billing's computation: the rate state the late billing window loads once, the late
// taxes of the added bills of both kinds, and the exoneration of late shares of bills whose county
// share is already exonerated. Plain functions over the connection; no widgets, no dialogs.

#include "common/Currency.h"
#include "db/CodeForms.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>

// One special tax of the bills' slots 1 to 3; a blank key where the municipality has none.
struct LateSpecialTaxSlot
{
    QString taxKey;
    double mill = 0;
    QString specFlag;
};

struct LateBillingState
{
    QString district;
    QString ward;
    BillRecord rateRow;       // the installation's Millfile row
    BillRecord municipality;  // the installation's tbl_TwpBoro row
    std::array<LateSpecialTaxSlot, 3> specialTaxSlots;

    // Only the municipal and the school switch open the late billing; the codes compare exactly.
    bool twpLate() const { return ColumnCheck::isCode(rateRow.text("BillTwp"), QLatin1StringView("L")); }
    bool schoolLate() const { return ColumnCheck::isCode(rateRow.text("BillSchool"), QLatin1StringView("L")); }
    bool anythingLate() const { return twpLate() || schoolLate(); }
};

// The installation, its rate row, its municipality and its special taxes (the shared slot rule; a
// fourth or later tax has no slot). Throws MissingRowError naming a missing row.
LateBillingState readLateBillingState(DatabaseConnection& db);

// ---- the added bills' taxes

struct LateTaxAmounts
{
    Currency face, discount, penalty;
};

// The late-billed amounts of one real estate row: the municipal tax and special taxes 1 to 3, the
// school tax and the school special tax.
struct RELateTaxes
{
    LateTaxAmounts Twp, S1Face, S2Face, S3Face, School, Sch1Face;
};

// What one real estate row is figured from besides its own assessed and market values and its
// exclusion amounts: whether the bill is exempt, and for each "Y" slot the bill's Specpay amount.
struct RELateBillFacts
{
    bool exempt = false;
    std::array<Currency, 3> payerAmount{};
};

// A special tax that only certain taxpayers pay, at the bill's amount: the amount less and plus
// its per cent of the amount, each per cent rounded to cents first.
LateTaxAmounts SpecialTaxpayerAmounts(Currency amount, double discountPercent, double penaltyPercent);

// The split-rate base of a market value: 95 per cent, to whole dollars (a half to the even one),
// then to fifties by its last two digits (up to 25 down, up to 75 to fifty, above that up).
qint64 SplitRateBase(double marketValue);

// The amounts of one row (a bill or one of its versions) from the state's rates.
RELateTaxes CalcRealEstateTaxes(const LateBillingState& s, const BillRecord& row, const RELateBillFacts& facts);

struct PCLateAmounts
{
    double face = 0, discount = 0, penalty = 0;
};
struct PCLateTaxes
{
    PCLateAmounts TPerCapita, TOccupation, SPerCapita, SOccupation;
};

// The amounts of one per capita bill: the rates' flat amounts for a taxed taxpayer (OccuCode blank
// or "TAX", trimmed, compared exactly), else 0.
PCLateTaxes CalcPerCapitaTaxes(const LateBillingState& s, const BillRecord& row);

// Progress of a step: its title once, then each count.
struct LateBillingProgress
{
    std::function<void(const QString&)> title;
    std::function<void(int)> count;
};

// Each added bill ("A" first) in bill-number order gets its late-billed bodies refigured in its
// master row and in every version that is neither an exoneration ("X") nor county-exonerated; a
// body whose pay flag is set keeps its amounts. Runs inside the caller's transaction. Gives the
// number of bills walked.
int UpdateRealEstateAdds(DatabaseConnection& db, const LateBillingState& s, const LateBillingProgress& progress);
int UpdatePerCapitaAdds(DatabaseConnection& db, const LateBillingState& s, const LateBillingProgress& progress);

// ---- exonerations

inline constexpr const char* LateBillingReason = "UPDATED FROM LATE BILLING ROUTINE";

// Each adjusted bill whose county share was exonerated (billed, and 0 in its latest version) and
// whose latest version has a late-billed share above 0 gets one more version: the latest as it stands, dated today, with the late-billed groups at 0
// (a zeroed school also zeroes the installments and the exclusion's amounts). A bill flagged
// adjusted without versions is passed over. Runs inside the caller's transaction. Gives the number
// of versions added.
int ExonerateLateBilledRealEstate(DatabaseConnection& db, const LateBillingState& s, const QDate& today,
                                  const LateBillingProgress& progress);
int ExonerateLateBilledPerCapita(DatabaseConnection& db, const LateBillingState& s, const QDate& today,
                                 const LateBillingProgress& progress);
