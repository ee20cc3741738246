#pragma once

#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

// Rows of a query on the data file itself, outside the program's connection, each column as text
// ("<null>" for a null). A journal left by a killed program is rolled back first, as by any
// program that opens the file next.
inline std::vector<QStringList> directRows(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* stmt = nullptr;
    std::vector<QStringList> rows;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                row << (t ? QString::fromUtf8(t) : QStringLiteral("<null>"));
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The first column of the first row of sql on the data file itself; "<no row>" when there is none.
inline QString directValue(const QString& file, const QString& sql)
{
    const std::vector<QStringList> rows = directRows(file, sql);
    return rows.empty() ? QStringLiteral("<no row>") : rows[0].value(0);
}

// What a data file holds, table by table and row by row, whatever its bytes: a copy made through
// SQLite (a restore, a backup) has a header of its own.
inline QStringList rowsOf(const QString& path)
{
    QStringList out;
    for (const QStringList& table : directRows(path, "select name from sqlite_master where type = 'table' order by name")) {
        out << "table " + table[0];
        for (const QStringList& row : directRows(path, QStringLiteral("select * from \"%1\" order by rowid").arg(table[0])))
            out << row.join(QLatin1Char('|'));
    }
    return out;
}
