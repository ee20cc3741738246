#pragma once

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <limits>
#include <memory>

// The rows of one executed query, read from the driver on demand and shared by copies of a
// record set.
struct RecordsetSource
{
    std::unique_ptr<QSqlQuery> query;
    QStringList fields;
    QVector<QVector<QVariant>> rows;
    bool complete = false;

    // Reads until at least n rows are held or the query is done.
    void fetchUpTo(qsizetype n);
    void fetchAll() { fetchUpTo(std::numeric_limits<qsizetype>::max()); }
    // The connection is closing: keep what was read and let go of the driver's statement.
    void detach()
    {
        query.reset();
        complete = true;
    }
};
