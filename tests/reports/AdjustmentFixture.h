#pragma once

// Rows of the adjustment reports' fixtures, for both kinds of bill.

#include "TestDatabase.h"

#include <QVariantMap>

// The base values with more laid over them.
inline QVariantMap overlaid(QVariantMap base, const QVariantMap& more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// A version row of LKAdjust or PCAdjust: its number, date, flag and amounts; named "V" and the
// bill number unless a name is given.
inline void insertVersion(TestDatabase& db, const char* table, const QString& control, const QString& billNo,
                          int adjNo, const QString& date, const QString& flag, const QVariantMap& amounts,
                          const QString& reason, const QString& name)
{
    db.insert(QLatin1String(table),
              overlaid({{"Control", control},
                        {"BillNo", billNo},
                        {"AdjNo", adjNo},
                        {"AdjDate", date},
                        {"AdjFlag", flag},
                        {"Reason", reason},
                        {"Name", name.isEmpty() ? "V " + billNo.trimmed() : name}},
                       amounts));
}
