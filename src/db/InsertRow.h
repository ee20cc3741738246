#pragma once

#include "db/DatabaseConnection.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

// Column names and the values bound to them, in the order of a table's insert list.
using ColumnValues = QVector<QPair<QString, QVariant>>;

// Inserts one row with its values bound, never pasted into the statement. A null text is written
// as the empty text: the text columns take no null. Throws DbError.
void InsertRow(DatabaseConnection& db, const QString& table, const ColumnValues& row);

// Which stored row a writer copies its values from, as a refusal names it: the table and the row
// ("bill 14", "receipt 2014-000012", "version 3 of bill 14").
struct StoredRow
{
    QString table;
    QString row;
};

// The refusal of a value the gate refused (ColumnLimits::refusalOf, "The table T would hold a C of
// V; the program's C holds ..."), told of the stored row: "The table S holds a C of V in bill 14;
// the program's C holds ... The program does not change such a value: Verify Data Integrity names
// it, to be corrected before this is done again."
QString heldBeyondTheTable(const StoredRow& from, const QString& gateRefusal);
// Its first sentence alone, "The table S holds a C of V in bill 14; the program's C holds ...", for
// a window that names the value and lets the collector enter what it stores instead.
QString heldInTheRow(const StoredRow& from, const QString& gateRefusal);

// The row of table a writer builds from values the file already holds (a copy of a stored row, or
// boxes filled from one), every value as ColumnLimits::carriedOver brings it within the table: a
// value an earlier version, the county or another tool left beyond it never stops the work. A
// value beyond the table that the program never changes (a pay flag, an amount, a key) throws
// DbError naming the stored row and what to do, before anything is written. Values the collector
// typed are within the table already and pass unchanged.
ColumnValues CarriedOverRow(const QString& table, const ColumnValues& row, const StoredRow& from);
