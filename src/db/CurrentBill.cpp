#include "db/CurrentBill.h"

#include "app/common/Text.h"

#include "db/ColumnBlocks.h"
#include "db/Recordset.h"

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

// A value of a row as SQLite's quote() writes it, typed as the driver types the column.
QVariant typedValue(QStringView text, bool quoted, const QMetaType& type)
{
    if (!quoted && text == QLatin1String("NULL"))
        return QVariant(type);
    switch (type.id()) {
    case QMetaType::QString:
        // An empty text is not a null: written back (a payor's empty address line) it must stay ''.
        return text.isEmpty() ? QStringLiteral("") : text.toString();
    case QMetaType::Double:
        return text.toDouble();
    case QMetaType::Int:
        return int(text.toDouble());
    case QMetaType::LongLong:
        return qlonglong(text.toDouble());
    case QMetaType::QDate:
        return QDate::fromString(text.left(10).toString(), Qt::ISODate);
    default: {
        QVariant v(text.toString());
        v.convert(type);
        return v;
    }
    }
}

// The values of one row read as the quote() texts of its columns joined by commas: a text in
// apostrophes (two for one inside it), a number, or NULL.
QVector<QVariant> unpackRow(const QString& packed, const QVector<DatabaseConnection::Column>& columns)
{
    QVector<QVariant> values;
    values.reserve(columns.size());
    const QStringView all(packed);
    const qsizetype size = all.size();
    qsizetype i = 0;
    for (const DatabaseConnection::Column& c : columns) {
        if (i < size && all[i] == QLatin1Char('\'')) {
            QString text;
            qsizetype start = ++i;
            while (i < size) {
                if (all[i] == QLatin1Char('\'')) {
                    if (i + 1 < size && all[i + 1] == QLatin1Char('\'')) {
                        text += all.mid(start, i + 1 - start);
                        i += 2;
                        start = i;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            text += all.mid(start, i - start);
            ++i;  // the closing apostrophe
            values.push_back(typedValue(text, true, c.type));
        } else {
            qsizetype end = all.indexOf(QLatin1Char(','), i);
            if (end < 0)
                end = size;
            values.push_back(typedValue(all.mid(i, end - i), false, c.type));
            i = end;
        }
        ++i;  // the comma
    }
    return values;
}

// The whole rows of a table whose key column holds the value, in the order given. Each row comes
// from the driver as one text, because the driver's cost is per value read and a bill row has
// about a hundred; the statement is prepared once and reused, and every value comes back typed
// as the driver would type it.
QVector<BillRecord> readWholeRows(DatabaseConnection& db, const char* table, const char* key, const QString& value,
                                  const char* order = nullptr)
{
    const QVector<DatabaseConnection::Column>& columns = db.columnsOf(QLatin1String(table));
    QStringList names, calls;
    // printf takes at most 127 arguments: a wide table takes several calls.
    for (qsizetype from = 0; from < columns.size(); from += 100) {
        QStringList formats, values;
        for (qsizetype i = from; i < std::min(from + 100, columns.size()); ++i) {
            formats << QStringLiteral("%s");
            values << QStringLiteral("quote(%1)").arg(columns[i].name);
            names << columns[i].name;
        }
        calls << QStringLiteral("printf('%1', %2)").arg(formats.join(QLatin1Char(',')), values.join(QStringLiteral(", ")));
    }
    QString sql = QStringLiteral("Select %1 from %2 where %3 = ?")
                      .arg(calls.join(QStringLiteral(" || ',' || ")), QLatin1String(table), QLatin1String(key));
    if (order)
        sql += QStringLiteral(" order by ") + QLatin1String(order);
    QSqlQuery& q = db.prepared(sql);
    q.bindValue(0, value);
    if (!q.exec())
        throw DbError(dbErrorText(q.lastError()));
    QVector<BillRecord> rows;
    while (q.next())
        rows.push_back(BillRecord::fromValues(names, unpackRow(q.value(0).toString(), columns)));
    q.finish();
    return rows;
}

} // namespace

const BillTables& billTables(TaxKind kind)
{
    static const BillTables re{"LKMaster", "LKAdjust", "LKAddress"};
    static const BillTables pc{"PCMaster", "PCAdjust", "PCAddress"};
    return kind == TaxKind::RealEstate ? re : pc;
}

BillRecord BillRecord::fromValues(QStringList names, QVector<QVariant> values)
{
    BillRecord r;
    r.m_names = std::move(names);
    r.m_values = std::move(values);
    return r;
}

BillRecord BillRecord::fromCurrentRow(const Recordset& rs)
{
    BillRecord r;
    r.m_names = rs.fieldNames();
    r.m_values.reserve(r.m_names.size());
    for (int i = 0; i < r.m_names.size(); ++i)
        r.m_values << rs.value(i);
    // The rows of one record set share its names, and so one index of them, built once (the
    // cached copy keeps the names alive, so a shared list is always the same list).
    thread_local BillRecord lastOfSet;
    if (!lastOfSet.m_names.isSharedWith(r.m_names)) {
        lastOfSet.m_names = r.m_names;
        lastOfSet.m_index.clear();
        lastOfSet.indexOf(QString());
    }
    r.m_index = lastOfSet.m_index;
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
    QVector<BillRecord> master = readWholeRows(db, t.master, "BillNo", billNo);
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
        if (result.master.text("AdjFlag").trimmed() != QLatin1String("A"))
            return true;
        result.versions = readWholeRows(db, t.adjust, "Billno", billNo, "BillNo, AdjNo");
        if (result.versions.isEmpty()) {
            result.status = BillLookup::IncompleteAdjustment;
            return false;
        }
        return true;
    };
    auto readAddresses = [&] {
        if (result.master.text("CAddrFlag").trimmed() != QLatin1String("A"))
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
