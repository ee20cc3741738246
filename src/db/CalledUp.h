#pragma once

// What a window saw of a row when it was called up, and the check, inside the write transaction,
// that the row is still so.

#include "db/ChangedElsewhere.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

// The columns of one row as the window saw them, by name.
using SeenColumns = QVector<QPair<QString, QVariant>>;

// Reads the row of table whose keyColumn is key and throws ChangedElsewhere(what) when it is gone
// or any of seen differs: texts compared trimmed (as the program's flag tests read them), numbers
// and dates as values, a null only equal to a null. Call inside the write transaction.
void expectUnchanged(DatabaseConnection& db, const QString& table, const QString& keyColumn, const QVariant& key,
                     const SeenColumns& seen, const QString& what);

// The columns of a row as read, by name (a column the row lacks as a null).
SeenColumns seenColumns(const BillRecord& row, const QStringList& columns);

// The flags of a bill's master row that decide what a payment, a void or an adjustment writes: its
// pay flags (for real estate also the installments, the street light's and the bill-wide PayFlag)
// and AdjFlag, as the look-up read them.
SeenColumns billFlagsSeen(TaxKind kind, const BillRecord& master);

// The same for a bill of the kind: the columns of its master row in seen and, when lastAdjNo is
// given, the AdjNo of its last version (0 when it has none); throws ChangedElsewhere naming the
// bill. Call inside the write transaction.
void expectBillUnchanged(DatabaseConnection& db, TaxKind kind, const QString& billNo, const SeenColumns& seen,
                         std::optional<int> lastAdjNo);
