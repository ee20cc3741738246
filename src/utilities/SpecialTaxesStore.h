#pragma once

// How the special taxes (Spectax) and the amounts certain taxpayers owe of them (Specpay, and the
// tax's slot of their bill) are read and stored. The values are written as given: the windows
// decide what is trimmed.

#include "common/Currency.h"
#include "db/CalledUp.h"
#include "db/CurrentBill.h"
#include "db/StoredValue.h"
#include "queries/ListRows.h"

#include <QString>
#include <QVector>

#include <optional>

class DatabaseConnection;

// One Spectax row of a district, ward and tax year.
struct SpecialTaxKey
{
    QString district, ward, taxYear, taxKey;
};
struct SpecialTaxValues
{
    QString desc1;
    double mill = 0;
    QString exFlag, specFlag;
};

// The special taxes of a year, for the edit window's grid: TaxKey, Desc1, Mill, ExFlag, SpecFlag.
ListRows specialTaxListOfYear(const QString& district, const QString& ward, const QString& taxYear);
void insertSpecialTax(DatabaseConnection& db, const SpecialTaxKey& key, const SpecialTaxValues& values);
void updateSpecialTax(DatabaseConnection& db, const SpecialTaxKey& key, const SpecialTaxValues& values);
void deleteSpecialTax(DatabaseConnection& db, const SpecialTaxKey& key);
// The tax's row as the file stores it, in the columns the edit window shows and writes (Desc1,
// Mill, ExFlag, SpecFlag: a number in full, a text as it is); none when there is no such tax.
std::optional<BillRecord> specialTaxAsStored(DatabaseConnection& db, const SpecialTaxKey& key);
// Each value of the tax's row beyond the table in those columns, as stored: what the edit window
// names. The description is not among them: its box shows it cut to its width.
QList<ValueBeyond> specialTaxValuesBeyond(DatabaseConnection& db, const SpecialTaxKey& key);
// Inside the write transaction of a change of one tax: throws ChangedElsewhere when its Spectax
// row is no longer as the window read it (seen, as stored), or when one was added since the
// window found none (no seen).
void expectSpecialTaxAsSeen(DatabaseConnection& db, const SpecialTaxKey& key, const std::optional<BillRecord>& seen);
// Every tax of the year before becomes the same tax of the year (its description trimmed): added
// when the year has no such tax, else overwritten. Run it in the caller's transaction.
void copySpecialTaxesOfYear(DatabaseConnection& db, const QString& district, const QString& ward,
                            const QString& fromYear, const QString& toYear);

// The taxes of a district and ward that only certain taxpayers pay (SpecFlag exactly "Y"), in
// TaxKey order.
struct SpecialTaxChoice
{
    QString taxKey, desc1;
};
QVector<SpecialTaxChoice> specialTaxpayerTaxes(DatabaseConnection& db, const QString& district, const QString& ward);

// The real estate bill of a district and ward with that bill or control number, as typed, and
// what a write of a tax's slot rests on: its amounts as billed and in force (its last version when
// the bill has versions, else the master row's).
struct SpecialTaxpayerBill
{
    QString billNo, control, map, map3, map4, map5, name, adjFlag;
    CalledUp calledUp;
};
std::optional<SpecialTaxpayerBill> findSpecialTaxpayerBill(DatabaseConnection& db, const QString& district,
                                                           const QString& ward, bool byBillNo, const QString& number);

// The bills' slot of a tax (the shared slot rule, on the rate row's tax year as read now): 1 for
// the district's first special tax, and so on; 0 when the tax is none of them.
int specialTaxSlotOf(DatabaseConnection& db, const QString& district, const QString& ward, const QString& taxKey);

// A taxpayer's Specpay rows, for the grid: TaxKey, Desc1 (of the tax's latest year), Amount.
ListRows specialTaxpayerRows(const QString& district, const QString& ward, const QString& control);

// One Specpay row: the taxpayer's bill and the tax.
struct SpecialTaxpayerKey
{
    QString district, ward, control, taxKey;
};
struct SpecialTaxpayerValues
{
    QString map, map3, map4, map5, name;
    double amount = 0;
};
void insertSpecialTaxpayer(DatabaseConnection& db, const SpecialTaxpayerKey& key, const SpecialTaxpayerValues& values);
void updateSpecialTaxpayer(DatabaseConnection& db, const SpecialTaxpayerKey& key, const SpecialTaxpayerValues& values);
void deleteSpecialTaxpayer(DatabaseConnection& db, const SpecialTaxpayerKey& key);

// The face, discount and penalty amounts into special tax slot 1 to 3 of the bill (LKMaster, by
// district, ward and control) and, when the bill is adjusted, of its latest LKAdjust version.
struct SpecialTaxSlotAmounts
{
    double face = 0, discount = 0, penalty = 0;
};
void writeSpecialTaxSlot(DatabaseConnection& db, int slot, const SpecialTaxSlotAmounts& amounts,
                         const QString& district, const QString& ward, const QString& control,
                         const QString& billNo, bool adjusted);

// What the check read of the bill inside the write transaction, which the slot is written from:
// the tax's slot by the slot rule (0 when the tax is past the third), the bill and whether it is
// marked adjusted now, and the rate row's TD and TP.
struct SpecialTaxSlotNow
{
    int slot = 0;
    QString billNo;
    bool adjusted = false;
    double discountPercent = 0, penaltyPercent = 0;
};

// What Accept and Delete of a taxpayer's tax rest on: the taxpayer's Specpay amount of the tax as
// the grid showed it (none when the bill had no row for it), and the bill as called up. Inside the
// write transaction: throws ChangedElsewhere naming the bill when the row of the tax, or the tax's
// slot of the bill as billed or in force, is no longer as seen.
SpecialTaxSlotNow expectSpecialTaxpayerAsSeen(DatabaseConnection& db, const SpecialTaxpayerKey& key,
                                              const std::optional<Currency>& amountShown, const CalledUp& bill);

// The tax's amount into its slot of the bill, as the check read them in the same transaction: the
// discount and penalty twins priced with the rate row's TD and TP, and the version in force
// written too when the bill is marked adjusted now, so that the bill as billed and the version in
// force agree. A tax past the third slot leaves the bill alone.
void recordSpecialTaxSlot(DatabaseConnection& db, const SpecialTaxpayerKey& key, const SpecialTaxSlotNow& now,
                          Currency face);
