#pragma once

// The computation of an address change, shared by the real estate and per capita windows: the
// look-up of the bill with its address history, the checks of the new address, the USPS reason,
// and the writing of the history row. No widgets, no dialogs.

#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

// The bill by its number as typed: a number is brought to its stored form (right-aligned in five
// characters), any other text (an added bill) is looked up as it is.
CurrentBill findAddressBill(DatabaseConnection& db, TaxKind kind, const QString& typedBillNo);
// The first bill whose control number equals the text as typed.
CurrentBill findAddressBillByControl(DatabaseConnection& db, TaxKind kind, const QString& control);

// A field check that failed: its message box, and whether the box is emptied after it.
struct FieldRefusal
{
    QString title;
    QString text;
    bool emptiesBox = false;
};

std::optional<FieldRefusal> checkNewName(const QString& name);
std::optional<FieldRefusal> checkNewCity(const QString& city);
// The text must equal one of the list's entries exactly; an empty text is refused too.
std::optional<FieldRefusal> checkNewState(const QString& state, const QStringList& states);
// Exactly five digits.
std::optional<FieldRefusal> checkNewZipCode(const QString& zipCode);
// Empty, or exactly four digits.
std::optional<FieldRefusal> checkNewZipCode2(const QString& zipCode2);
std::optional<FieldRefusal> checkReason(const QString& reason);

// The general numeric test the ZIP checks start with: blanks around, a sign, a decimal point and
// an exponent still read as a number.
bool readsAsNumber(const QString& text);

// The reason after a tick of "USPS Address Change": the words appended to the trimmed reason, once.
// The reason stays within the width its column takes: what was typed gives way, the words stay whole.
QString uspsReason(const QString& reason);

// One history row, its columns in insert order.
using HistoryColumns = QVector<QPair<QString, QVariant>>;

// What a change of either kind writes besides the name and address lines.
struct HistoryCommon
{
    QString control, billNo;
    int addrId = 1;
    QString state, zipCode, zipCode2;
    QDate changed;
    QString reason;
    bool reportable = false, usps = false;
};

// What a real estate change writes.
struct REAddressChangeRow
{
    HistoryCommon common;
    QString name, map3, map4, map5, coOwner, addr1, addr2, city;
};
HistoryColumns historyColumns(const REAddressChangeRow& row);

// What a per capita change writes: name and print address as built, the rest as typed.
struct PCAddressChangeRow
{
    HistoryCommon common;
    QString name, prefix, lName, fName, mName, suffix, relationship, addr1, addr2, streetNumber, streetName, city;
};
HistoryColumns historyColumns(const PCAddressChangeRow& row);

// Only "A" says the bill has history rows; the readers compare it trimmed.
bool hasAddressChanges(const QString& cAddrFlag);

// What a change rests on: the bill's CAddrFlag and the AddrID of its last history row (0 without
// one) as the look-up read them. The new row's AddrID follows that one.
struct AddressHistorySeen
{
    QString cAddrFlag;
    int lastAddrId = 0;
};

// One transaction: the bill's CAddrFlag "A" and its history row, so a failure leaves neither.
// Inside it the bill's flag and last history row are read again: when another workstation has
// changed the bill's address since the look-up, nothing is written and ChangedElsewhere says so,
// so that its new address is not written over unseen (nor its number taken twice). Throws DbError
// when the database refuses either statement.
void recordAddressChange(DatabaseConnection& db, TaxKind kind, const QString& billNo, const AddressHistorySeen& seen,
                         const HistoryColumns& columns);
