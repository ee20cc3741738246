#include "receipts/ReprintReceipt.h"

#include "db/DbError.h"
#include "db/Recordset.h"

template <class Kind>
std::optional<ReceiptToReprint> lookUpReceiptToReprint(DatabaseConnection& db, const QString& typedRecnum,
                                                       const QString& district, const QString& ward)
{
    Recordset receipt = db.open(QStringLiteral("Select * from %1 where Recnum = %2")
                                    .arg(QLatin1String(Kind::receipts), SqlLiteral(typedRecnum)));
    if (receipt.eof())
        return std::nullopt;
    ReceiptToReprint r;
    r.receipt = currentRow(receipt);
    Recordset twp = db.open(QStringLiteral("Select * from tbl_TwpBoro where District = %1 and Ward = %2")
                                .arg(SqlLiteral(district), SqlLiteral(ward)));
    if (twp.eof())
        throw MissingRowError(QStringLiteral("The municipality row of district %1, ward %2 is missing from tbl_TwpBoro.")
                                  .arg(district, ward));
    r.twpBoro = currentRow(twp);
    // The bill as billed: no version and no address change is applied.
    r.bill = currentRow(db.open(QStringLiteral("Select * from %1 where Control = %2")
                                    .arg(QLatin1String(Kind::master), SqlLiteral(r.receipt.text("Control")))));
    return r;
}

template std::optional<ReceiptToReprint> lookUpReceiptToReprint<RealEstate>(DatabaseConnection&, const QString&,
                                                                            const QString&, const QString&);
template std::optional<ReceiptToReprint> lookUpReceiptToReprint<PerCapita>(DatabaseConnection&, const QString&,
                                                                           const QString&, const QString&);

QString reprintAmount(Money amount)
{
    return FormatByMask(amount, ReprintAmountMask);
}
