/*
 * Reads a receipt by its number, then the municipality and the bill that belong to it, and formats
 * amounts for the reprint. The tax kind supplies the table names, so one body serves both kinds.
 */
#include "receipts/ReprintReceipt.h"

#include "db/InstallationRows.h"
#include "db/DbError.h"
#include "db/Recordset.h"

template <class Kind>
std::optional<ReceiptToReprint> lookUpReceiptToReprint(DatabaseConnection& db, const QString& typedRecnum,
                                                       const QString& district, const QString& ward)
{
    Recordset receipt = db.open(QStringLiteral("Select * from %1 where Recnum = ?").arg(QLatin1String(Kind::receipts)),
                                {typedRecnum});
    if (receipt.eof())
        return std::nullopt;
    ReceiptToReprint r;
    // The receipt row has to be copied first, because its control number is what finds the bill.
    r.receipt = currentRow(receipt);
    r.twpBoro = currentRow(municipalityRow(db, district, ward));
    // The bill as billed: no version and no address change is applied.
    r.bill = currentRow(db.open(QStringLiteral("Select * from %1 where Control = ?").arg(QLatin1String(Kind::master)),
                                {r.receipt.text("Control")}));
    return r;
}

// The template's body is visible only in this source file, so each kind used elsewhere must be
// instantiated here; a further kind without such a line fails to link.
template std::optional<ReceiptToReprint> lookUpReceiptToReprint<RealEstate>(DatabaseConnection&, const QString&,
                                                                            const QString&, const QString&);
template std::optional<ReceiptToReprint> lookUpReceiptToReprint<PerCapita>(DatabaseConnection&, const QString&,
                                                                           const QString&, const QString&);

QString reprintAmount(Money amount)
{
    return FormatByMask(amount, ReprintAmountMask);
}
