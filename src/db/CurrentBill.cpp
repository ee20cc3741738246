#include "db/CurrentBill.h"

#include "app/common/Text.h"

#include "db/ColumnBlocks.h"
#include "db/Recordset.h"

namespace {

BillRecord recordOf(const Recordset& rs)
{
    BillRecord r;
    for (const QString& f : rs.fieldNames())
        r.set(f, rs.value(f));
    return r;
}

// The columns a version puts in place of the master's.
const QStringList& versionColumns(TaxKind kind)
{
    using namespace ColumnBlocks;
    static const QStringList re = OwnerBlock + PropertyBlock + QStringList{"DeedBook", "DeedPage"}
                                  + REAmountBlock + InstallmentBlock + ExclusionBlock
                                  + QStringList{"HFFlag", "AdjNo", "AdjDate", "Reason"};
    static const QStringList pc = PCTaxpayerBlock + PCAmountBlock + QStringList{"AdjNo", "AdjDate", "Reason"};
    return kind == TaxKind::RealEstate ? re : pc;
}

// The columns an address change puts in place of the bill's.
const QStringList& addressColumns(TaxKind kind)
{
    using namespace ColumnBlocks;
    static const QStringList re = OwnerBlock;
    static const QStringList pc = QStringList{"Name"} + PersonBlock;
    return kind == TaxKind::RealEstate ? re : pc;
}

void overlay(BillRecord& bill, const Recordset& row, const QStringList& columns)
{
    for (const QString& c : columns) {
        if (row.hasField(c))
            bill.set(c, row.value(c));
    }
}

} // namespace

const BillTables& billTables(TaxKind kind)
{
    static const BillTables re{"LKMaster", "LKAdjust", "LKAddress"};
    static const BillTables pc{"PCMaster", "PCAdjust", "PCAddress"};
    return kind == TaxKind::RealEstate ? re : pc;
}

int BillRecord::indexOf(const QString& field) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant BillRecord::value(const QString& field) const
{
    const int i = indexOf(field);
    return i < 0 ? QVariant() : m_values[i];
}

QString BillRecord::text(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

double BillRecord::number(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? 0.0 : v.toDouble();
}

void BillRecord::set(const QString& field, const QVariant& v)
{
    const int i = indexOf(field);
    if (i >= 0) {
        m_values[i] = v;
    } else {
        m_names << field;
        m_values << v;
    }
}

QString CurrentBill::integrityText() const
{
    switch (status) {
    case BillLookup::IncompleteAdjustment:
        return QString::fromLatin1(IncompleteAdjustmentText);
    case BillLookup::IncompleteAddressChange:
        return QString::fromLatin1(IncompleteAddressChangeText);
    default:
        return {};
    }
}

CurrentBill readCurrentBill(DatabaseConnection& db, TaxKind kind, const QString& billNo)
{
    const BillTables& t = billTables(kind);
    CurrentBill result;
    const QString key = SqlLiteral(billNo);

    Recordset master = db.open(QStringLiteral("Select * from %1 where BillNo = %2").arg(t.master, key));
    if (master.eof())
        return result;
    result.master = recordOf(master);
    result.bill = result.master;

    if (master.text("AdjFlag").trimmed() == QLatin1String("A")) {
        Recordset versions = db.open(
            QStringLiteral("Select * from %1 where Billno = %2 order by BillNo, AdjNo").arg(t.adjust, key));
        if (versions.eof()) {
            result.status = BillLookup::IncompleteAdjustment;
            return result;
        }
        for (; !versions.eof(); versions.moveNext())
            result.versions << recordOf(versions);
        versions.moveLast();
        overlay(result.bill, versions, versionColumns(kind));
        result.adjNo = versions.value("AdjNo").toInt();
    }

    if (master.text("CAddrFlag").trimmed() == QLatin1String("A")) {
        Recordset changes = db.open(
            QStringLiteral("Select * from %1 where Billno = %2 order by BillNo, AddrID").arg(t.address, key));
        if (changes.eof()) {
            result.status = BillLookup::IncompleteAddressChange;
            return result;
        }
        for (; !changes.eof(); changes.moveNext())
            result.addresses << recordOf(changes);
        changes.moveLast();
        overlay(result.bill, changes, addressColumns(kind));
        result.addrId = changes.value("AddrID").toInt();
    }

    result.status = BillLookup::Found;
    return result;
}
