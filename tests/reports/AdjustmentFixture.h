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

// The installation of the report fixtures: district 39 ward 0, Brookfield Township (kind flag T),
// the interim number, and the Letter printer "Office Laser".
inline void seedReportInstallation(TestDatabase& db, int intNo = 0)
{
    for (const char* t : {"tbl_District", "tbl_TwpBoro", "tbl_Printers"})
        db.exec(QStringLiteral("Delete from %1").arg(QLatin1String(t)));
    db.insert("tbl_District", {{"District", "39"}, {"Ward", "0"}, {"IntNo", intNo}});
    db.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
}

inline void seedBrookfield(TestDatabase& db)
{
    db.insert("tbl_TwpBoro", {{"District", "39"}, {"Ward", "0"}, {"TwpBoro", "BROOKFIELD"}, {"BTFlag", "T"}});
}
