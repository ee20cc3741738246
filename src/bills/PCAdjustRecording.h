#pragma once

// What the per capita adjustment window reads and writes: the installation's rates, the ZIP-code
// look-up, the control-number test, and the statements of a recorded adjustment or added bill.
// Every value is bound. No widgets, no dialogs.

#include "bills/AddedBills.h"
#include "bills/PCBillRows.h"
#include "payments/ReceivePayment.h"

#include <QString>
#include <QStringList>
#include <QVector>

// District "37" figures the county's and the municipality's occupation tax from the occupation
// value; so does the school district of this name for the school's.
inline constexpr const char* OccupationMillageDistrict = "37";
inline constexpr const char* OccupationMillageSchool = "Quorrow";

// The rates of the three bodies from the county and the installation's rate rows (Null as 0).
PCRates pcRatesOf(const Installation& inst);

struct PCAdjustSetup
{
    Installation inst;
    PCRates rates;
    QStringList states;  // tbl_States in the order returned
};
// Throws MissingRowError naming a missing district, rate or municipality row.
PCAdjustSetup readPCAdjustSetup(DatabaseConnection& db);

struct ZipCodeCity
{
    QString city;
    QString state;
};
// The tbl_ZipCodes rows of the code, in the order returned. A city is cut to what a bill's city
// holds: the list comes with the data file, and the one chosen is written into the bill.
QVector<ZipCodeCity> zipCodeCities(DatabaseConnection& db, const QString& zipCode);

// The adjustment: the bill marked adjusted and its new version. Run inside RecordBillAdjustment.
void recordPCAdjustment(DatabaseConnection& db, const PCBillVersion& v, int adjNo, const QDate& today);

// The added bill: the counter taken, the PCMaster row and its PCAdds line. Run inside
// RecordBillAdjustment. Gives the bill number taken.
QString recordPCAddedBill(DatabaseConnection& db, PCBillVersion v, const AddedBillCounter& counter,
                          const PCAddedBillOwner& owner, const QDate& today);
