#pragma once

#include "db/CurrentBill.h"

#include <QVariantMap>

// A row of named values built in a test, for the functions that take a bill, rate or receipt row.
inline BillRecord billRecordOf(const QVariantMap& values)
{
    QStringList names;
    QVector<QVariant> v;
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << it.key();
        v << it.value();
    }
    return BillRecord::fromValues(names, v);
}
