#pragma once

#include "db/DatabaseConnection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

// Rows read from the driver as one text each: the driver's cost is per value read, and a bill
// row has about a hundred. Each value is packed as SQLite's quote() writes it and comes back
// typed as the driver types its column.
namespace PackedRows {

// How a number column comes back: as stored, or as the driver reads it value by value (from its
// text of fifteen digits), so a walk gives every figure a record set would.
enum class Numbers { AsStored, AsTheDriverReads };

// The one expression that packs the columns of a row.
QString packedExpression(const QVector<DatabaseConnection::Column>& columns, Numbers numbers);
// The values of one packed row, in the order of the columns.
QVector<QVariant> unpack(const QString& packed, const QVector<DatabaseConnection::Column>& columns);

// A plain selection of one table's columns ("Select * from T where ... order by ...", or named
// columns) as the same selection of packed rows; empty when the statement is anything else
// (a join, an expression, distinct, grouping), which is then read value by value.
struct Selection
{
    QString sql;                                  // one packed text per row
    QStringList fields;                           // the names the rows are read by
    QVector<DatabaseConnection::Column> columns;  // and their types
};
std::optional<Selection> packedSelection(DatabaseConnection& db, const QString& translatedSql);

} // namespace PackedRows
