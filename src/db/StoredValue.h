#pragma once

#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "db/InsertRow.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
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

// The first value beyond the table in the rows of table that meet the condition (bound values; an
// order may follow it), read as stored, in every column that is not written out as describing
// (ColumnCheck::decidingColumnsOf); each row as named names it. What a look-up asks of the rows it
// decides from before it shows or writes anything.
std::optional<QString> storedRowsRefusal(DatabaseConnection& db, const QString& table, const QString& condition,
                                         const QVariantList& bound,
                                         const std::function<QString(const BillRecord&)>& named);
// The same in the columns given alone: for a window that edits the row and judges only the codes it
// shows as a choice and writes back.
std::optional<QString> storedRowsRefusal(DatabaseConnection& db, const QString& table, const QStringList& columns,
                                         const QString& condition, const QVariantList& bound,
                                         const std::function<QString(const BillRecord&)>& named);
// The same, thrown as DbError.
void expectStoredRowsWithinTable(DatabaseConnection& db, const QString& table, const QString& condition,
                                 const QVariantList& bound, const std::function<QString(const BillRecord&)>& named);

// A value of a row beyond the table: its column, the value as stored and the one sentence naming
// it, "The table Millfile holds a SchoolFormula of 'Z' in the rate row of district 14 ward 1; the
// program's SchoolFormula holds Y, N or a blank.".
struct ValueBeyond
{
    QString column;
    QVariant stored;
    QString told;
};
// Each value beyond the table of the first row of named.table that meets the condition, in the
// columns given that are not written out as describing (a describing text is cut on its way back),
// as stored: for a window that keeps a set-up row, which names each and stores what the collector
// enters for it.
QList<ValueBeyond> storedValuesBeyond(DatabaseConnection& db, const StoredRow& named, const QStringList& columns,
                                      const QString& condition, const QVariantList& bound);

// A bill as a look-up decides from it: the first value beyond the table in its master row, then in
// each version (named by its number and its bill, or by its bill alone when the number is beyond),
// then in each address change, every one read again as stored.
std::optional<QString> currentBillRefusal(DatabaseConnection& db, TaxKind kind, const QString& billNo);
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
