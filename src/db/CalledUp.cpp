#include "db/CalledUp.h"

#include "db/ColumnBlocks.h"
#include "db/Recordset.h"

#include <QStringList>

namespace {

bool sameValue(const QVariant& now, const QVariant& seen)
{
    if (now.isNull() || seen.isNull())
        return now.isNull() && seen.isNull();
    const auto isText = [](const QVariant& v) {
        return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
    };
    if (isText(now) || isText(seen))
        return now.toString().trimmed() == seen.toString().trimmed();
    return now == seen;
}

} // namespace

void expectUnchanged(DatabaseConnection& db, const QString& table, const QString& keyColumn, const QVariant& key,
                     const SeenColumns& seen, const QString& what)
{
    QStringList names;
    for (const auto& column : seen)
        names << column.first;
    Recordset rs = db.open(QStringLiteral("Select %1 from %2 where %3 = ?")
                               .arg(names.isEmpty() ? QStringLiteral("1") : names.join(QStringLiteral(", ")), table,
                                    keyColumn),
                           {key});
    if (rs.eof())
        throw ChangedElsewhere(what);
    for (const auto& [column, value] : seen)
        if (!sameValue(rs.value(column), value))
            throw ChangedElsewhere(what);
}

SeenColumns seenColumns(const BillRecord& row, const QStringList& columns)
{
    SeenColumns seen;
    for (const QString& column : columns)
        seen.push_back({column, row.value(column)});
    return seen;
}

SeenColumns billFlagsSeen(TaxKind kind, const BillRecord& master)
{
    QStringList columns = ColumnBlocks::PayFlagBlock;
    if (kind == TaxKind::RealEstate)
        columns += ColumnBlocks::InstallmentFlagBlock
                   + QStringList{"StLtFlag", "TwpPaidFlag", "StLtPaidFlag", "PayFlag"};
    columns << QStringLiteral("AdjFlag");
    columns.removeIf([&](const QString& column) { return !master.has(column); });
    return seenColumns(master, columns);
}

void expectBillUnchanged(DatabaseConnection& db, TaxKind kind, const QString& billNo, const SeenColumns& seen,
                         std::optional<int> lastAdjNo)
{
    const BillTables& tables = billTables(kind);
    expectUnchanged(db, QLatin1String(tables.master), QStringLiteral("BillNo"), billNo, seen, billCalled(billNo));
    if (!lastAdjNo)
        return;
    const QVariant last =
        db.scalar(QStringLiteral("Select max(AdjNo) from %1 where BillNo = ?").arg(QLatin1String(tables.adjust)),
                  {billNo});
    if ((last.isNull() ? 0 : last.toInt()) != *lastAdjNo)
        throw ChangedElsewhere(billCalled(billNo));
}
