#pragma once

#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "db/InsertRow.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// A value the file holds beyond the table, met by a reader that would decide from it (what is paid,
// exempt, billed, the next version's number): the reader refuses, in the words of the writers that
// carry a stored value over, naming the table that holds it, its row, its column and the value as
// stored. Nothing is read as another value.

// Why a reader refuses the value that the row of from.table holds in column, as stored (a number in
// full, a text as it is); nothing when it is one the program writes there.
std::optional<QString> storedValueRefusal(const StoredRow& from, const QString& column, const QVariant& stored);
// The first such value of the columns, in the order given, that the row has.
std::optional<QString> storedValueRefusal(const StoredRow& from, const BillRecord& row, const QStringList& columns);

// The rows of table that meet the condition (bound values; an order may follow it), each with the
// columns given as the file stores them: a number in full, a text as it is, whatever the column's
// declared kind (the driver reads an AdjNo past 32 bits, or a date that is no date, as another
// value). Every refusal below is of values read so.
QVector<BillRecord> rowsAsStored(DatabaseConnection& db, const QString& table, const QStringList& columns,
                                 const QString& condition, const QVariantList& bound = {});

// A bill as the payments and the adjustments decide from it: the first value beyond the table in the
// master's columns, then in each version's (its AdjNo always: the next version is counted on from it),
// then in the inForceColumns of the version in force, the last (the amounts a window takes from it).
// A version is named by its number and its bill, or by its bill alone when the number is beyond.
// The master and its versions are read again as stored.
std::optional<QString> currentBillRefusal(DatabaseConnection& db, TaxKind kind, const QString& billNo,
                                          const QStringList& masterColumns, const QStringList& versionColumns,
                                          const QStringList& inForceColumns = {});
// The row of a version of the table as a refusal names it: "version 3 of bill 14", or "bill 14" when
// its AdjNo is beyond the table.
StoredRow versionRow(const QString& table, const BillRecord& version);

// Why no version can follow a bill's last, numbered lastAdjNo in the table adjust: past the table's
// last number there is none. Nothing when one can.
std::optional<QString> lastVersionRefusal(const QString& adjust, const QString& billNo, qint64 lastAdjNo);

// The pay flags a payment or an adjustment decides from: each body's, and real estate's
// installments.
QStringList payFlagColumns(TaxKind kind);
// The amounts of a bill a payment or an adjustment figures from, each in its three periods: every
// item's, and real estate's installments and exclusion.
QStringList billAmountColumns(TaxKind kind);
