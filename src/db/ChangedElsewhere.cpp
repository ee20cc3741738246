#include "db/ChangedElsewhere.h"

#include "db/Recordset.h"

#include <QStringList>

ChangedElsewhere::ChangedElsewhere(const QString& what)
    : DbError(QStringLiteral("%1 was changed at another workstation after it was called up. Call it up again.").arg(what))
    , m_what(what)
{
}

QString billCalled(const QString& billNo)
{
    return QStringLiteral("Bill %1").arg(billNo.trimmed());
}

QString receiptCalled(const QString& recnum)
{
    return QStringLiteral("Receipt %1").arg(recnum.trimmed());
}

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

void expectVersionInForce(DatabaseConnection& db, TaxKind kind, const QString& billNo, int adjNo, const QString& what)
{
    const BillTables& t = billTables(kind);
    Recordset master = db.open(QStringLiteral("Select AdjFlag from %1 where BillNo = ?").arg(QLatin1String(t.master)), {billNo});
    if (master.eof())
        throw ChangedElsewhere(what);
    int inForce = 0;
    if (master.text("AdjFlag").trimmed() == QLatin1String("A")) {
        Recordset last = db.open(QStringLiteral("Select max(AdjNo) as LastAdjNo from %1 where BillNo = ?")
                                     .arg(QLatin1String(t.adjust)),
                                 {billNo});
        inForce = last.eof() ? 0 : last.value("LastAdjNo").toInt();
    }
    if (inForce != adjNo)
        throw ChangedElsewhere(what);
}
