#pragma once

#include "db/Recordset.h"

class DatabaseConnection;

// The rows that describe the installation, read the same way by every window that shows them.

// The installation's tbl_District row (the file holds one); none when the row is missing.
Recordset openDistrictRow(DatabaseConnection& db);
// The same, and a MissingRowError naming tbl_District when the row is missing.
Recordset districtRow(DatabaseConnection& db);

// The county's tbl_County row; none when the row is missing.
Recordset openCountyRow(DatabaseConnection& db);

// The tbl_TwpBoro row of a district and ward; none when the row is missing.
Recordset openMunicipalityRow(DatabaseConnection& db, const QString& district, const QString& ward);

// The Millfile rows whose district and ward, joined, are the text given (of any tax year, or of
// the one given); none when there is no such row.
Recordset openRateRows(DatabaseConnection& db, const QString& districtWard);
Recordset openRateRows(DatabaseConnection& db, const QString& districtWard, const QString& taxYear);

// The county's rate row (Millfile, district 00 ward 0); none when the row is missing.
Recordset openCountyRateRow(DatabaseConnection& db);
// The same, and a MissingRowError naming it when the row is missing.
Recordset countyRateRow(DatabaseConnection& db);
