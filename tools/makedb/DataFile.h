#pragma once

#include "db/ColumnLimits.h"
#include "db/SqliteFile.h"

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace makedb {

using ::schemaText;
using ::SqliteFile;

class MakeDbError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Inserts whole rows into one table: every column of the table is bound on each row, the ones
// not set taking the empty text or 0; a required date left unset is an error.
class RowInserter
{
public:
    RowInserter(SqliteFile& file, const std::string& table);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    RowInserter& set(const char* column, const std::string& text);
    RowInserter& set(const char* column, const char* text) { return set(column, std::string(text)); }
    RowInserter& set(const char* column, const QString& text) { return set(column, text.toStdString()); }
    RowInserter& setInt(const char* column, std::int64_t value);
    RowInserter& setDouble(const char* column, double value);
    void insert();

private:
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
    enum class Kind { Text, Integer, Double, Date, NullableDate };
    int indexOf(const char* column) const;

    SqliteFile& m_file;
    std::string m_table;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<std::string> m_names;
    std::vector<Kind> m_kinds;
    // Each column's limits and the names its refusal gives, looked up once.
    QString m_tableName;
    std::vector<QString> m_columnNames;
    std::vector<const ColumnLimits::Column*> m_limits;
    std::vector<Value> m_values;
    std::unordered_map<std::string, int> m_index;
};

// Runs one statement on file when it writes only what the program itself could have written
// (db/WriteGate.h); throws MakeDbError otherwise.
void execChecked(SqliteFile& file, const QString& sql);

// A new data file with every table and the one-row counters. The file must not exist.
void createSchema(SqliteFile& file);
void insertCounters(SqliteFile& file);
void makeEmptyDataFile(const QString& path);

// Writes a new data file under a working name of its own beside path and renames it to path when
// build succeeded, so a failure never leaves a half-made file behind. Only the working file it
// made is ever removed: a file of another's beside path keeps its place, whatever its name.
template <typename Build>
void buildDataFile(const QString& path, Build build);

void refuseExisting(const QString& path);
// A new empty file beside path whose name nobody else gives (hidden, with a random suffix),
// made with O_EXCL so that it was no one's file before.
QString makeWorkingFile(const QString& path);
void finishDataFile(const QString& working, const QString& path);
void discardDataFile(const QString& working);

template <typename Build>
void buildDataFile(const QString& path, Build build)
{
    refuseExisting(path);
    const QString working = makeWorkingFile(path);
    try {
        {
            SqliteFile file(working, true);
            build(file);
        }
        finishDataFile(working, path);
    } catch (...) {
        discardDataFile(working);
        throw;
    }
}

} // namespace makedb
