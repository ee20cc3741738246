#pragma once

// The rows an adjustment or an added per capita bill writes, column by column in the order of the
// inserts: the PCAdjust version row, the PCMaster row of an added bill and its PCAdds line. The
// adjustment window and the demo district build their rows here.

#include "bills/PCAdjustAmounts.h"
#include "db/InsertRow.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

// Column names and the values bound to them, in insert order.
using BillRow = ColumnValues;

// The texts of the taxpayer boxes, as Accept takes them (untrimmed).
struct PCTaxpayerTexts
{
    QString name, prefix, lName, fName, mName, suffix, relationship;
    QString addr1, addr2, streetNumber, streetName, city, state, zipCode, zipCode2;
    QString occuCode, occuDesc, occuValue;
};

// One whole version of a bill as the window holds it at Accept.
struct PCBillVersion
{
    QString control;
    QString billNo;
    PCTaxpayerTexts taxpayer;
    QDate birthdate;  // invalid when no birth date is given: the row then has no Birthdate column
    std::array<Money, PCComponentCount> faces{};
    PCHeldAmounts held;
    QString reason;
};

// PCAdjust: 42 columns, 43 with a birth date.
BillRow pcAdjustRow(const PCBillVersion& v, int adjNo, const QDate& adjDate);

// The installation's values an added bill carries.
struct PCAddedBillOwner
{
    QString district;
    QString ward;
    QString taxYear;
};
// PCMaster of an added bill: 53 columns, 54 with a birth date; every flag a single blank.
BillRow pcAddedBillRow(const PCBillVersion& v, const PCAddedBillOwner& owner);
// PCAdds: the log line of an added bill.
BillRow pcAddsRow(const PCBillVersion& v, const QDate& addedOn);

// A date as the rows store it ('yyyy-mm-dd').
QString storedDateText(const QDate& d);
