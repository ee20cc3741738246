/*
 * Runs SQL against an SQLite file opened read-only and hands the results back as Qt values. The
 * constructor opens the connection that the queries share and the destructor closes it. The
 * reading is done in rows, on which scalar and count are built; a file that does not open or a
 * statement that does not prepare throws std::runtime_error.
 */
#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Reads a data file straight through the SQLite C API, apart from the program's connection.
class FileReader
{
public:
    using Row = std::map<std::string, QVariant>;

    explicit FileReader(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~FileReader() { sqlite3_close(m_db); }
    // A copy would hold the same connection and close it a second time.
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    std::vector<Row> rows(const std::string& sql) const
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db) + std::string(" in ") + sql);
        std::vector<Row> result;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                QVariant v;
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER: v = static_cast<qlonglong>(sqlite3_column_int64(stmt, i)); break;
                case SQLITE_FLOAT: v = sqlite3_column_double(stmt, i); break;
                // v stays an invalid QVariant, which count turns into 0.
                case SQLITE_NULL: break;
                default:
                    v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
                }
                // Of two columns with the same name the later one's value stays, so alias them to
                // keep both.
                row[sqlite3_column_name(stmt, i)] = v;
            }
            result.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return result;
    }

    QVariant scalar(const std::string& sql) const
    {
        const auto r = rows(sql);
        // The map orders columns by name, so select just one: of several this takes the
        // alphabetically first.
        return r.empty() ? QVariant() : r.front().begin()->second;
    }

    long long count(const std::string& sql) const { return scalar(sql).toLongLong(); }
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};
