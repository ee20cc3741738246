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
