/*
 * Each function here runs one fixed select and hands back its open record set. The open functions
 * return it even when it is empty, so their callers must test eof() before reading a value;
 * districtRow and countyRateRow pass theirs through required, which throws instead.
 */
#include "db/InstallationRows.h"

#include "db/DatabaseConnection.h"

namespace {

Recordset required(Recordset rows, const QString& missing)
{
    // Refuses only an empty result: several rows pass, and the caller starts at the first.
    if (rows.eof())
        throw MissingRowError(missing);
    return rows;
}

} // namespace

Recordset openDistrictRow(DatabaseConnection& db)
{
    return db.open(QStringLiteral("Select * from tbl_District"));
}

Recordset districtRow(DatabaseConnection& db)
{
    return required(openDistrictRow(db), QStringLiteral("The installation's district row is missing from tbl_District."));
}

Recordset openCountyRow(DatabaseConnection& db)
{
    return db.open(QStringLiteral("Select * from tbl_County"));
}

Recordset openMunicipalityRow(DatabaseConnection& db, const QString& district, const QString& ward)
{
    return db.open(QStringLiteral("Select * from tbl_TwpBoro where District = ? and Ward = ?"), {district, ward});
}

Recordset openRateRows(DatabaseConnection& db, const QString& districtWard)
{
    // District "01" and ward "2" match "012". In SQL a null in either column makes the joined text
    // null, so such a row does not match.
    return db.open(QStringLiteral("Select * from Millfile where District || Ward = ?"), {districtWard});
}

Recordset openRateRows(DatabaseConnection& db, const QString& districtWard, const QString& taxYear)
{
    return db.open(QStringLiteral("Select * from Millfile where District || Ward = ? and TaxYear = ?"),
                   {districtWard, taxYear});
}

Recordset openCountyRateRow(DatabaseConnection& db)
{
    // '000' is district "00" joined to ward "0"; the tax year is not asked about.
    return db.open(QStringLiteral("Select * from Millfile where District || Ward = '000'"));
}

Recordset countyRateRow(DatabaseConnection& db)
{
    return required(openCountyRateRow(db),
                    QStringLiteral("The county rate row (district 00, ward 0) is missing from Millfile."));
}
