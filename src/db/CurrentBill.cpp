#include "db/CurrentBill.h"

#include "app/common/Text.h"

#include "db/ColumnBlocks.h"
#include "db/Recordset.h"

namespace {

BillRecord recordOf(const Recordset& rs)
{
    return BillRecord::fromCurrentRow(rs);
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

} // namespace

const BillTables& billTables(TaxKind kind)
{
    static const BillTables re{"LKMaster", "LKAdjust", "LKAddress"};
    static const BillTables pc{"PCMaster", "PCAdjust", "PCAddress"};
    return kind == TaxKind::RealEstate ? re : pc;
}

BillRecord BillRecord::fromCurrentRow(const Recordset& rs)
{
    BillRecord r;
    r.m_names = rs.fieldNames();
    r.m_values.reserve(r.m_names.size());
    for (int i = 0; i < r.m_names.size(); ++i)
        r.m_values << rs.value(i);
    return r;
}

int BillRecord::indexOf(const QString& field) const
{
    // A bill row has well over a hundred columns and its printers look many of them up.
    if (m_index.isEmpty() && !m_names.isEmpty()) {
        for (int i = m_names.size() - 1; i >= 0; --i)
            m_index.insert(m_names[i].toLower(), i);
    }
    return m_index.value(field.toLower(), -1);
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
        m_index.insert(field.toLower(), int(m_names.size()) - 1);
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

CurrentBill readCurrentBill(DatabaseConnection& db, TaxKind kind, const QString& billNo, BillCheckOrder order)
{
    const BillTables& t = billTables(kind);
    Recordset master = db.open(QStringLiteral("Select * from %1 where BillNo = %2").arg(t.master, SqlLiteral(billNo)));
    if (master.eof())
        return CurrentBill{};
    return currentBillOf(db, kind, recordOf(master), order);
}

CurrentBill currentBillOf(DatabaseConnection& db, TaxKind kind, const BillRecord& masterRow, BillCheckOrder order)
{
    const BillTables& t = billTables(kind);
    CurrentBill result;
    const QString key = SqlLiteral(masterRow.text("BillNo"));
    result.master = masterRow;
    result.bill = result.master;

    auto readVersions = [&] {
        if (result.master.text("AdjFlag").trimmed() != QLatin1String("A"))
            return true;
        Recordset versions = db.open(
            QStringLiteral("Select * from %1 where Billno = %2 order by BillNo, AdjNo").arg(t.adjust, key));
        if (versions.eof()) {
            result.status = BillLookup::IncompleteAdjustment;
            return false;
        }
        for (; !versions.eof(); versions.moveNext())
            result.versions << recordOf(versions);
        return true;
    };
    auto readAddresses = [&] {
        if (result.master.text("CAddrFlag").trimmed() != QLatin1String("A"))
            return true;
        Recordset changes = db.open(
            QStringLiteral("Select * from %1 where Billno = %2 order by BillNo, AddrID").arg(t.address, key));
        if (changes.eof()) {
            result.status = BillLookup::IncompleteAddressChange;
            return false;
        }
        for (; !changes.eof(); changes.moveNext())
            result.addresses << recordOf(changes);
        return true;
    };
    const bool complete = order == BillCheckOrder::AdjustmentFirst ? readVersions() && readAddresses()
                                                                    : readAddresses() && readVersions();
    if (!complete) {
        result.versions.clear();
        result.addresses.clear();
        return result;
    }

    // The bill in force: the master overlaid by its last version, then by its last address change.
    if (!result.versions.isEmpty()) {
        for (const QString& c : versionColumns(kind)) {
            if (result.versions.last().has(c))
                result.bill.set(c, result.versions.last().value(c));
        }
        result.adjNo = result.versions.last().value("AdjNo").toInt();
    }
    if (!result.addresses.isEmpty()) {
        for (const QString& c : addressColumns(kind)) {
            if (result.addresses.last().has(c))
                result.bill.set(c, result.addresses.last().value(c));
        }
        result.addrId = result.addresses.last().value("AddrID").toInt();
    }
    result.status = BillLookup::Found;
    return result;
}
