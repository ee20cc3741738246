#include "db/CurrentBill.h"

#include "db/CodeForms.h"

#include "common/Text.h"

#include "db/ColumnBlocks.h"
#include "db/Recordset.h"
#include "db/RecordsetPacked.h"

#include <QDate>
#include <QSqlError>

namespace {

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

// The whole rows of a table whose key column holds the value, in the order given (the text after
// "order by", a limit included). Each row comes from the driver as one text, because the driver's
// cost is per value read and a bill row has about a hundred; the statement is prepared once and
// reused, and every value comes back typed as the driver would type it.
QVector<BillRecord> readWholeRows(DatabaseConnection& db, const char* table, const char* key, const QString& value,
                                  const char* order = nullptr, PackedRows::Numbers numbers = PackedRows::Numbers::AsStored)
{
    const QVector<DatabaseConnection::Column>& columns = db.columnsOf(QLatin1String(table));
    const QStringList& names = db.columnNamesOf(QLatin1String(table));
    QString sql = QStringLiteral("Select %1 from %2 where %3 = ?")
                      .arg(PackedRows::packedExpression(columns, numbers), QLatin1String(table), QLatin1String(key));
    if (order)
        sql += QStringLiteral(" order by ") + QLatin1String(order);
    QSqlQuery& q = db.prepared(sql, {value});
    // The driver reads every row of a query with values when it runs it (whatever its StepAPI), so
    // a row that cannot be read has failed the exec above.
    QVector<BillRecord> rows;
    while (q.next())
        rows.push_back(BillRecord::fromValues(names, PackedRows::unpack(q.value(0).toString(), columns)));
    q.finish();
    return rows;
}

} // namespace

const BillTables& billTables(TaxKind kind)
{
    static const BillTables re{"LKMaster", "LKAdjust", "LKAddress", "LKReceipt", "LKRefund"};
    static const BillTables pc{"PCMaster", "PCAdjust", "PCAddress", "PCReceipt", "PCRefund"};
    return kind == TaxKind::RealEstate ? re : pc;
}

BillRecord BillRecord::fromValues(QStringList names, QVector<QVariant> values)
{
    BillRecord r;
    r.m_names = std::move(names);
    r.m_values = std::move(values);
    r.shareIndex();
    return r;
}

BillRecord BillRecord::fromCurrentRow(const Recordset& rs)
{
    BillRecord r;
    r.m_names = rs.fieldNames();
    r.m_values.reserve(r.m_names.size());
    for (int i = 0; i < r.m_names.size(); ++i)
        r.m_values << rs.value(i);
    r.shareIndex();
    return r;
}

void BillRecord::shareIndex()
{
    // The rows of one record set or table share its names, and so one index of them, built once
    // (the cached copy keeps the names alive, so a shared list is always the same list).
    thread_local BillRecord lastOfSet;
    if (m_names.isEmpty())
        return;
    if (!lastOfSet.m_names.isSharedWith(m_names)) {
        lastOfSet.m_names = m_names;
        lastOfSet.m_index.clear();
        lastOfSet.indexOf(QString());
    }
    m_index = lastOfSet.m_index;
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

std::optional<BillRecord> readBillMaster(DatabaseConnection& db, TaxKind kind, const QString& billNo)
{
    // The amounts as the runs have always read them, through the driver's text.
    QVector<BillRecord> master =
        readWholeRows(db, billTables(kind).master, "BillNo", billNo, nullptr, PackedRows::Numbers::AsTheDriverReads);
    if (master.isEmpty())
        return std::nullopt;
    return std::move(master.first());
}

bool hasVersions(const BillRecord& master)
{
    return ColumnCheck::isCode(master.text("AdjFlag"), QLatin1StringView("A"));
}

bool hasAddressChange(const BillRecord& master)
{
    return ColumnCheck::isCode(master.text("CAddrFlag"), QLatin1StringView("A"));
}

std::optional<BillRecord> readLastVersion(DatabaseConnection& db, TaxKind kind, const QString& billNo)
{
    // The order of the walk's versions, from the other end: their last is this row.
    QVector<BillRecord> last = readWholeRows(db, billTables(kind).adjust, "Billno", billNo, "AdjNo desc limit 1");
    if (last.isEmpty())
        return std::nullopt;
    return std::move(last.first());
}

CurrentBill readCurrentBill(DatabaseConnection& db, TaxKind kind, const QString& billNo, BillCheckOrder order)
{
    QVector<BillRecord> master = readWholeRows(db, billTables(kind).master, "BillNo", billNo);
    if (master.isEmpty())
        return CurrentBill{};
    return currentBillOf(db, kind, master.first(), order);
}

CurrentBill currentBillOf(DatabaseConnection& db, TaxKind kind, const BillRecord& masterRow, BillCheckOrder order)
{
    const BillTables& t = billTables(kind);
    CurrentBill result;
    const QString billNo = masterRow.text("BillNo");
    result.master = masterRow;
    result.bill = result.master;

    auto readVersions = [&] {
        if (!hasVersions(result.master))
            return true;
        result.versions = readWholeRows(db, t.adjust, "Billno", billNo, "BillNo, AdjNo");
        if (result.versions.isEmpty()) {
            result.status = BillLookup::IncompleteAdjustment;
            return false;
        }
        return true;
    };
    auto readAddresses = [&] {
        if (!hasAddressChange(result.master))
            return true;
        result.addresses = readWholeRows(db, t.address, "Billno", billNo, "BillNo, AddrID");
        if (result.addresses.isEmpty()) {
            result.status = BillLookup::IncompleteAddressChange;
            return false;
        }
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
