/*
 * Reads a district and ward's Spectax rows in one pass and chooses between two lists at the end,
 * so the tax year never enters the SQL.
 */
#include "db/SpecialTaxes.h"

#include "common/Text.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

QVector<SpecialTaxRow> readSpecialTaxes(DatabaseConnection& db, const QString& district, const QString& ward,
                                        const QString& taxYear)
{
    Recordset rs = db.open(QStringLiteral("Select * from Spectax where District = ? and Ward = ? order by TaxKey"),
                           {district, ward});
    QVector<SpecialTaxRow> all, ofYear;
    for (; !rs.eof(); rs.moveNext()) {
        const SpecialTaxRow row{rs.text("TaxKey"), rs.text("Desc1"), rs.number("Mill"), rs.text("SpecFlag"), rs.text("TaxYear")};
        all << row;
        // Trimmed on both sides, so a stored "2024 " matches "2024"; a blank year matches no row.
        if (!taxYear.trimmed().isEmpty() && rs.text("TaxYear").trimmed() == taxYear.trimmed())
            ofYear << row;
    }
    return ofYear.isEmpty() ? all : ofYear;
}
