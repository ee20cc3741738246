#pragma once

#include <sqlite3.h>

#include <QString>

#include <string>

// The text of src/db/schema.sql, compiled in: the tables and columns every data file has.
const char* schemaText();

// One SQLite file opened through the C API, beside the program's ODBC connection: the data
// utilities and levykeep-makedb work on the file itself. Failures throw DbError.
class SqliteFile
{
public:
    enum class Mode { ReadWrite, Create, ReadOnly };

    SqliteFile(const QString& path, Mode mode);
    SqliteFile(const QString& path, bool create) : SqliteFile(path, create ? Mode::Create : Mode::ReadWrite) {}
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return m_db; }
    void exec(const char* sql);
    void exec(const std::string& sql) { exec(sql.c_str()); }
    [[noreturn]] void fail(const std::string& what) const;

private:
    sqlite3* m_db = nullptr;
};
