#include "utilities/SpecialTaxesStore.h"

#include "common/Text.h"
#include "db/DatabaseConnection.h"

ListRows specialTaxListOfYear(const QString& district, const QString& ward, const QString& taxYear)
{
    // A list's statement is read again as it stands, so its values are quoted into it.
    return ListRows(QStringLiteral("Select TaxKey, Desc1, Mill, ExFlag, SpecFlag from Spectax where District = %1 "
                                   "and Ward = %2 and TaxYear = %3")
                        .arg(SqlLiteral(district), SqlLiteral(ward), SqlLiteral(taxYear)),
                    {"TaxKey", "Desc1", "Mill", "ExFlag", "SpecFlag"}, {QStringLiteral("TaxKey")});
}

void insertSpecialTax(DatabaseConnection& db, const SpecialTaxKey& key, const SpecialTaxValues& values)
{
    db.execute(QStringLiteral("Insert into Spectax (District, Ward, TaxYear, TaxKey, Desc1, Mill, ExFlag, SpecFlag) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?)"),
               {key.district, key.ward, key.taxYear, key.taxKey, values.desc1, values.mill, values.exFlag,
                values.specFlag});
}

void updateSpecialTax(DatabaseConnection& db, const SpecialTaxKey& key, const SpecialTaxValues& values)
{
    db.execute(QStringLiteral("Update Spectax set Desc1 = ?, Mill = ?, ExFlag = ?, SpecFlag = ? "
                              "where District = ? and Ward = ? and TaxYear = ? and TaxKey = ?"),
               {values.desc1, values.mill, values.exFlag, values.specFlag, key.district, key.ward, key.taxYear,
                key.taxKey});
}

void deleteSpecialTax(DatabaseConnection& db, const SpecialTaxKey& key)
{
    db.execute(QStringLiteral("Delete from Spectax where District = ? and Ward = ? and TaxYear = ? and TaxKey = ?"),
               {key.district, key.ward, key.taxYear, key.taxKey});
}

void copySpecialTaxesOfYear(DatabaseConnection& db, const QString& district, const QString& ward,
                            const QString& fromYear, const QString& toYear)
{
    Recordset rows = db.open(QStringLiteral("Select * from Spectax where District = ? and Ward = ? and TaxYear = ? "
                                            "order by TaxKey"),
                             {district, ward, fromYear});
    for (; !rows.eof(); rows.moveNext()) {
        const SpecialTaxKey key{district, ward, toYear, rows.text("TaxKey")};
        // Trimmed both ways, so a second copy leaves the rows as the first left them.
        const SpecialTaxValues values{rows.text("Desc1").trimmed(), rows.number("Mill"), rows.text("ExFlag"),
                                      rows.text("SpecFlag")};
        const QVariant exists = db.scalar(QStringLiteral("Select count(*) from Spectax where District = ? and "
                                                         "Ward = ? and TaxKey = ? and TaxYear = ?"),
                                          {district, ward, key.taxKey, toYear});
        if (exists.toInt() == 0)
            insertSpecialTax(db, key, values);
        else
            updateSpecialTax(db, key, values);
    }
}

QVector<SpecialTaxChoice> specialTaxpayerTaxes(DatabaseConnection& db, const QString& district, const QString& ward)
{
    QVector<SpecialTaxChoice> choices;
    Recordset spec = db.open(QStringLiteral("Select TaxKey, Desc1, SpecFlag from Spectax where District = ? and "
                                            "Ward = ? order by TaxKey"),
                             {district, ward});
    for (; !spec.eof(); spec.moveNext()) {
        // The flag exactly: the database's collation would take "y" for "Y".
        if (spec.text("SpecFlag") == QLatin1String("Y"))
            choices.push_back({spec.text("TaxKey"), spec.text("Desc1")});
    }
    return choices;
}

std::optional<SpecialTaxpayerBill> findSpecialTaxpayerBill(DatabaseConnection& db, const QString& district,
                                                           const QString& ward, bool byBillNo, const QString& number)
{
    Recordset bill = db.open(QStringLiteral("Select BillNo, Control, Map, Map3, Map4, Map5, Name, AdjFlag from LKMaster "
                                            "where District = ? and Ward = ? and %1 = ?")
                                 .arg(byBillNo ? QStringLiteral("BillNo") : QStringLiteral("Control")),
                             {district, ward, number});
    if (bill.eof())
        return std::nullopt;
    return SpecialTaxpayerBill{bill.text("BillNo"), bill.text("Control"), bill.text("Map"),  bill.text("Map3"),
                               bill.text("Map4"),   bill.text("Map5"),    bill.text("Name"), bill.text("AdjFlag")};
}

ListRows specialTaxpayerRows(const QString& district, const QString& ward, const QString& control)
{
    return ListRows(
        QStringLiteral("Select p.TaxKey as TaxKey, coalesce((Select s.Desc1 from Spectax s where s.District = p.District "
                       "and s.Ward = p.Ward and s.TaxKey = p.TaxKey order by s.TaxYear desc limit 1), '') as Desc1, "
                       "p.Amount as Amount from Specpay p where p.District = %1 and p.Ward = %2 and p.Control = %3")
            .arg(SqlLiteral(district), SqlLiteral(ward), SqlLiteral(control)),
        {QStringLiteral("TaxKey"), QStringLiteral("Desc1"), QStringLiteral("Amount")}, {QStringLiteral("TaxKey")});
}

void insertSpecialTaxpayer(DatabaseConnection& db, const SpecialTaxpayerKey& key, const SpecialTaxpayerValues& values)
{
    db.execute(QStringLiteral("Insert into Specpay (District, Ward, Control, TaxKey, Map, Map3, Map4, Map5, Name, "
                              "Amount) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {key.district, key.ward, key.control, key.taxKey, values.map, values.map3, values.map4, values.map5,
                values.name, values.amount});
}

void updateSpecialTaxpayer(DatabaseConnection& db, const SpecialTaxpayerKey& key, const SpecialTaxpayerValues& values)
{
    db.execute(QStringLiteral("Update Specpay set Map = ?, Map3 = ?, Map4 = ?, Map5 = ?, Name = ?, Amount = ? "
                              "where District = ? and Ward = ? and Control = ? and TaxKey = ?"),
               {values.map, values.map3, values.map4, values.map5, values.name, values.amount, key.district, key.ward,
                key.control, key.taxKey});
}

void deleteSpecialTaxpayer(DatabaseConnection& db, const SpecialTaxpayerKey& key)
{
    db.execute(QStringLiteral("Delete from Specpay where District = ? and Ward = ? and Control = ? and TaxKey = ?"),
               {key.district, key.ward, key.control, key.taxKey});
}

void writeSpecialTaxSlot(DatabaseConnection& db, int slot, const SpecialTaxSlotAmounts& amounts,
                         const QString& district, const QString& ward, const QString& control,
                         const QString& billNo, bool adjusted)
{
    const QString set = QStringLiteral("S%1Face = ?, DS%1Face = ?, PS%1Face = ?").arg(slot);
    const QVariantList values{amounts.face, amounts.discount, amounts.penalty};
    db.execute(QStringLiteral("Update LKMaster set %1 where District = ? and Ward = ? and Control = ?").arg(set),
               values + QVariantList{district, ward, control});
    // The version in force is what the windows bill and collect from.
    if (adjusted)
        db.execute(QStringLiteral("Update LKAdjust set %1 where BillNo = ? and AdjNo = (Select max(AdjNo) from LKAdjust "
                                  "where BillNo = ?)").arg(set),
                   values + QVariantList{billNo, billNo});
}
