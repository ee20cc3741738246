#pragma once

// How the special taxes (Spectax) and the amounts certain taxpayers owe of them (Specpay, and the
// tax's slot of their bill) are read and stored. The values are written as given: the windows
// decide what is trimmed.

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

// The real estate bill of a district and ward with that bill or control number, as typed.
struct SpecialTaxpayerBill
{
    QString billNo, control, map, map3, map4, map5, name, adjFlag;
};
std::optional<SpecialTaxpayerBill> findSpecialTaxpayerBill(DatabaseConnection& db, const QString& district,
                                                           const QString& ward, bool byBillNo, const QString& number);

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
