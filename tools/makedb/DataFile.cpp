/*
 * Makes a new SQLite data file and fills its tables with rows that must pass the column limits.
 * The file grows under a hidden working name in the target's folder: makeWorkingFile claims that
 * name, finishDataFile renames it to the target, and discardDataFile removes it with SQLite's side
 * files. A RowInserter reads its table's columns when constructed, so the schema must exist by
 * then. Its setters only store values, and insert() checks, binds and writes them as one row.
 */
#include "makedb/DataFile.h"

#include "common/TextRules.h"
#include "db/ColumnLimits.h"
#include "db/WriteGate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

namespace makedb {

namespace {

// Column names and types in ASCII's lower case, whatever the locale ("INTEGER" under Turkish).
std::string lower(std::string s)
{
    return asciiLower(std::move(s));
}

} // namespace

// The table name goes into the SQL as it stands, unquoted, so it must be a plain identifier.
RowInserter::RowInserter(SqliteFile& file, const std::string& table) : m_file(file), m_table(table)
{
    sqlite3_stmt* info = nullptr;
    const std::string pragma = "PRAGMA table_info(" + table + ")";
    if (sqlite3_prepare_v2(file.handle(), pragma.c_str(), -1, &info, nullptr) != SQLITE_OK)
        file.fail("cannot read the columns of " + table);
    while (sqlite3_step(info) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        const std::string type = lower(reinterpret_cast<const char*>(sqlite3_column_text(info, 2)));
        const bool notNull = sqlite3_column_int(info, 3) != 0;
        // Types are matched whole: "INTEGER" becomes Integer, while a type such as "varchar(50)"
        // matches none and stays Text.
        Kind kind = Kind::Text;
        if (type == "integer")
            kind = Kind::Integer;
        else if (type == "double")
            kind = Kind::Double;
        else if (type == "date")
            kind = notNull ? Kind::Date : Kind::NullableDate;
        // The size before the push is the new column's position, so the first column gets 0.
        // Names, kinds, limits and values all share this index.
        m_index[lower(name)] = static_cast<int>(m_names.size());
        m_names.push_back(name);
        m_kinds.push_back(kind);
    }
    sqlite3_finalize(info);
    if (m_names.empty())
        throw MakeDbError("no table " + table);
    m_tableName = QString::fromStdString(table);
    for (const std::string& name : m_names) {
        m_columnNames.push_back(QString::fromStdString(name));
        m_limits.push_back(ColumnLimits::columnOf(m_tableName, m_columnNames.back()));
    }

    // Columns a and b give "(a, b) VALUES (?, ?)". Every column is listed, so SQLite never applies
    // a DEFAULT of the schema.
    std::string sql = "INSERT INTO " + table + " (";
    std::string marks;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        sql += (i ? ", " : "") + m_names[i];
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    if (sqlite3_prepare_v2(file.handle(), sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK)
        file.fail("cannot prepare the insert into " + table);
    m_values.resize(m_names.size());
}

RowInserter::~RowInserter()
{
    sqlite3_finalize(m_stmt);
}

int RowInserter::indexOf(const char* column) const
{
    const auto it = m_index.find(lower(column));
    if (it == m_index.end())
        throw MakeDbError(m_table + " has no column " + column);
    return it->second;
}

// Setting a column twice before insert() keeps the last value. The value's type is not compared
// with the column's kind here.
RowInserter& RowInserter::set(const char* column, const std::string& text)
{
    m_values[indexOf(column)] = text;
    return *this;
}

RowInserter& RowInserter::setInt(const char* column, std::int64_t value)
{
    m_values[indexOf(column)] = value;
    return *this;
}

RowInserter& RowInserter::setDouble(const char* column, double value)
{
    m_values[indexOf(column)] = value;
    return *this;
}

// All values are judged before any is bound. A refusal throws before the values are cleared, so
// they are still set afterwards.
void RowInserter::insert()
{
    // The demo holds only what the program itself could have written.
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        if (!m_limits[i])
            continue;
        // A column that was not set matches no branch below and passes unjudged.
        std::optional<QString> refused;
        const auto judge = [&](const auto& value) {
            refused = ColumnLimits::refusalOf(*m_limits[i], m_tableName, m_columnNames[i], value);
        };
        if (const auto* text = std::get_if<std::string>(&m_values[i]))
            judge(QUtf8StringView(text->data(), qsizetype(text->size())));
        else if (const auto* n = std::get_if<std::int64_t>(&m_values[i]))
            judge(qint64(*n));
        else if (const auto* d = std::get_if<double>(&m_values[i]))
            judge(*d);
        if (refused)
            throw MakeDbError(refused->toStdString());
    }
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(m_stmt);
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        // SQLite counts parameters from 1, so value 0 goes to parameter 1.
        const int at = static_cast<int>(i) + 1;
        const Value& v = m_values[i];
        if (const auto* text = std::get_if<std::string>(&v)) {
            sqlite3_bind_text(m_stmt, at, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
            sqlite3_bind_int64(m_stmt, at, *n);
        } else if (const auto* d = std::get_if<double>(&v)) {
            sqlite3_bind_double(m_stmt, at, *d);
        } else {
            // A column left unset gets its kind's empty value. A NOT NULL date has none, so
            // leaving it out is an error.
            switch (m_kinds[i]) {
            case Kind::Text: sqlite3_bind_text(m_stmt, at, "", 0, SQLITE_STATIC); break;
            case Kind::Integer: sqlite3_bind_int64(m_stmt, at, 0); break;
            case Kind::Double: sqlite3_bind_double(m_stmt, at, 0.0); break;
            case Kind::NullableDate: sqlite3_bind_null(m_stmt, at); break;
            case Kind::Date: throw MakeDbError(m_table + "." + m_names[i] + " needs a date");
            }
        }
    }
    if (sqlite3_step(m_stmt) != SQLITE_DONE)
        m_file.fail("cannot insert into " + m_table);
    // Without this, a column set for one row would carry over into the next.
    std::fill(m_values.begin(), m_values.end(), Value{});
}

void execChecked(SqliteFile& file, const QString& sql)
{
    if (const std::optional<QString> refused = refusalOfWrite(sql, {}))
        throw MakeDbError(refused->toStdString());
    file.exec(sql.toStdString());
}

void createSchema(SqliteFile& file)
{
    file.exec(schemaText());
}

// Needs the schema in place. Each call adds another row to each table.
void insertCounters(SqliteFile& file)
{
    for (const char* table : {"LKReceiptNum", "PCReceiptNum"})
        execChecked(file, QStringLiteral("INSERT INTO %1 (ReceiptNum) VALUES (0)").arg(QLatin1String(table)));
    for (const char* table : {"LKBillNum", "PCBillNum"})
        execChecked(file, QStringLiteral("INSERT INTO %1 (BillNum) VALUES (0)").arg(QLatin1String(table)));
}

void makeEmptyDataFile(const QString& path)
{
    buildDataFile(path, [](SqliteFile& file) {
        // One transaction, so the tables and their counter rows are committed together.
        file.exec("BEGIN");
        createSchema(file);
        insertCounters(file);
        file.exec("COMMIT");
    });
}

void refuseExisting(const QString& path)
{
    if (QFileInfo::exists(path))
        throw MakeDbError(path.toStdString() + " exists already; remove it first to make a new data file");
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw MakeDbError("no folder " + info.absolutePath().toStdString());
}

QString makeWorkingFile(const QString& path)
{
    const QFileInfo info(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Sixteen hex digits padded with zeros: 255 gives "00000000000000ff".
        const QString suffix = QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        const QString working =
            info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".makedb-") + suffix);
        // The mode SQLite gives a data file it creates.
        const int fd = ::open(QFile::encodeName(working).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // O_EXCL made the file ours, so the descriptor can go; the empty file keeps the name
        // taken, and SQLite accepts an empty file as a new database.
        if (fd >= 0) {
            ::close(fd);
            return working;
        }
        // Only a name already taken is worth another try; a failure such as a missing permission
        // would just repeat.
        if (errno != EEXIST)
            throw MakeDbError("cannot make " + working.toStdString() + ": " + std::strerror(errno));
    }
    throw MakeDbError("cannot find a free working name beside " + path.toStdString());
}

// QFile::rename does not overwrite, so a file that has appeared at the target meanwhile is kept
// and this throws.
void finishDataFile(const QString& working, const QString& path)
{
    if (!QFile::rename(working, path))
        throw MakeDbError("cannot rename " + working.toStdString() + " to " + path.toStdString());
}

void discardDataFile(const QString& working)
{
    // The working name is makedb's alone, and so are SQLite's working files named after it.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(working + QLatin1String(suffix));
}

} // namespace makedb
