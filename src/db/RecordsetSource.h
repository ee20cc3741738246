#pragma once

#include "db/DatabaseConnection.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <limits>
#include <memory>

// Binds a read's values to its '?' in order. An empty text binds as the empty text, never as a
// null, so that it compares as the quoted literal '' would.
void bindReadValues(QSqlQuery& query, const QVariantList& values);
// Runs a read (its text already translated), its values bound so when there are any; false when
// the driver refused it.
bool execRead(QSqlQuery& query, const QString& sqlText, const QVariantList& values);

// The rows of one executed query, read from the driver on demand and shared by copies of a
// record set.
struct RecordsetSource
{
    std::unique_ptr<QSqlQuery> query;
    // The connection the rows are read on, told of a row that fails to be read.
    DatabaseConnection* connection = nullptr;
    QStringList fields;
    // The rows from row number `first` on; a walk empties the rows behind it (the first `cleared`
    // of them) and moves the rest down once half are behind.
    QVector<QVector<QVariant>> rows;
    qsizetype first = 0;
    qsizetype cleared = 0;
    // Each row comes from the driver as one packed text of these columns (empty: value by value).
    QVector<DatabaseConnection::Column> packed;
    bool complete = false;

    // Rows read so far, the ones let go included.
    qsizetype read() const { return first + rows.size(); }
    bool holds(qsizetype row) const { return row >= first + cleared && row < read(); }
    const QVector<QVariant>& row(qsizetype n) const { return rows[n - first]; }
    // Reads until at least n rows are read or the query is done.
    void fetchUpTo(qsizetype n);
    void fetchAll() { fetchUpTo(std::numeric_limits<qsizetype>::max()); }
    // Lets go of the rows before row n.
    void releaseBefore(qsizetype n);
    // The connection is closing: keep what was read and let go of the driver's statement.
    void detach()
    {
        query.reset();
        connection = nullptr;
        complete = true;
    }
};
