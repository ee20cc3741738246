#include "utilities/FieldDefaults.h"

#include "common/Text.h"
#include "db/ColumnLimits.h"
#include "db/DataFileWait.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SqliteFile.h"
#include "db/SqliteStatement.h"
#include "platform/KeepAnswering.h"

#include <map>
#include <vector>

namespace {

// The data file opened straight through SQLite, beside (or instead of) the connection.
class DirectFile : public SqliteFile
{
public:
    DirectFile(const QString& path, bool readOnly, int busyMs = 2000)
        : SqliteFile(path, readOnly ? Mode::ReadOnly : Mode::ReadWrite)
    {
        setBusyTimeout(busyMs);
        // Its passes, checks and vacuums run for seconds inside one statement at a district's size.
        answerWhileWorking(keepAnswering);
    }

    void exec(const QString& sql) { SqliteFile::exec(sql.toStdString()); }

    // Every row of a query, each column as text (a null as a null QString).
    std::vector<QStringList> rows(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            fail("cannot read the file");
        std::vector<QStringList> out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            out.push_back(row);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            fail("cannot read the file");
        return out;
    }

    QString integrity()
    {
        QStringList lines;
        for (const QStringList& row : rows(QStringLiteral("PRAGMA integrity_check")))
            lines << row.value(0);
        return lines.join(QLatin1Char('\n'));
    }
};

struct ColumnInfo
{
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue;  // null when none
    int pk = 0;
};

std::vector<ColumnInfo> columnsOf(DirectFile& file, const QString& table)
{
    std::vector<ColumnInfo> out;
    for (const QStringList& r : file.rows(QStringLiteral("PRAGMA table_info(%1)").arg(sqliteQuotedName(table))))
        out.push_back({r.value(1), r.value(2), r.value(3) == QLatin1String("1"), r.value(4), r.value(5).toInt()});
    return out;
}

QStringList tablesOf(DirectFile& file)
{
    QStringList out;
    for (const QStringList& r : file.rows(QStringLiteral("Select name from sqlite_master where type = 'table' order by rowid")))
        out << r.value(0);
    return out;
}

// Whether the declared default is the rule's ("''", "0", or none).
bool sameDefault(const QString& declared, const QString& wanted)
{
    if (wanted.isEmpty())
        return declared.isNull();
    if (declared.isNull())
        return false;
    if (wanted == QLatin1String("0")) {
        bool number = false;
        const double value = declared.toDouble(&number);
        return number && value == 0;
    }
    return declared == wanted;
}

QString fillStatement(const QString& table, const QString& column, ColumnKind kind)
{
    const QString value = kind == ColumnKind::Text ? QStringLiteral("''") : QStringLiteral("0");
    return QStringLiteral("Update %1 set %2=%3 where %2 is null").arg(sqliteQuotedName(table), sqliteQuotedName(column), value);
}

// Whether the fill of the column's nulls is a value the program never writes there (a version
// number, which counts from 1): such a null is left for Verify to name, as a number is never
// changed, and the column stays optional while it holds one.
bool fillBeyondTheTable(const QString& table, const QString& column, ColumnKind kind)
{
    const QVariant fill = kind == ColumnKind::Text ? QVariant(QStringLiteral("")) : QVariant(qint64(0));
    return ColumnLimits::refusalOf(table, column, fill).has_value();
}

// The column's definition as its rules want it: same type and collation, the rule's NOT NULL and
// DEFAULT. A required date column that holds nulls stays optional: there is no date to put there;
// nor a version number, which no fill gives.
QString columnDefinition(DirectFile& file, const QString& table, const ColumnInfo& c, bool* coalesce,
                         QString* fill)
{
    QString def = sqliteQuotedName(c.name) + QLatin1Char(' ') + c.type;
    const char* type = nullptr;
    const char* collation = nullptr;
    int notNull = 0, pk = 0, autoinc = 0;
    sqlite3_table_column_metadata(file.handle(), "main", table.toUtf8().constData(), c.name.toUtf8().constData(),
                                  &type, &collation, &notNull, &pk, &autoinc);
    const ColumnKind kind = columnKindOf(c.type);
    std::optional<ColumnRule> rule;
    if (!isSkippedColumn(c.name))
        rule = columnRuleOf(table, c.name, kind);
    *coalesce = false;
    bool required = c.notNull;
    QString defaultValue = c.defaultValue;
    if (rule) {
        required = rule->required;
        defaultValue = rule->defaultValue.isEmpty() ? QString() : rule->defaultValue;
        const bool unfilled = kind == ColumnKind::Date || fillBeyondTheTable(table, c.name, kind);
        if (required && unfilled && !c.notNull) {
            const auto nulls = file.rows(QStringLiteral("Select 1 from %1 where %2 is null limit 1")
                                             .arg(sqliteQuotedName(table), sqliteQuotedName(c.name)));
            required = nulls.empty();
        }
        if (required && !c.notNull && !unfilled) {
            *coalesce = true;
            *fill = kind == ColumnKind::Text ? QStringLiteral("''") : QStringLiteral("0");
        }
    }
    if (required)
        def += QStringLiteral(" NOT NULL");
    if (!defaultValue.isNull())
        def += QStringLiteral(" DEFAULT ") + defaultValue;
    if (collation && QString::fromUtf8(collation).compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0)
        def += QStringLiteral(" COLLATE ") + QString::fromUtf8(collation);
    return def;
}

// A table made again to its rules: a new table of the same columns, keys and unique constraints,
// its rows copied, the old one dropped, the new one renamed, its indexes and triggers made again.
void rebuildTable(DirectFile& file, const QString& table)
{
    const std::vector<ColumnInfo> cols = columnsOf(file, table);
    if (cols.empty())
        return;
    QStringList defs, names, selected;
    std::map<int, QString> keyColumns;
    for (const ColumnInfo& c : cols) {
        bool coalesce = false;
        QString fill;
        defs << columnDefinition(file, table, c, &coalesce, &fill);
        names << sqliteQuotedName(c.name);
        selected << (coalesce ? QStringLiteral("coalesce(%1, %2)").arg(sqliteQuotedName(c.name), fill) : sqliteQuotedName(c.name));
        if (c.pk > 0)
            keyColumns[c.pk] = sqliteQuotedName(c.name);
    }
    if (!keyColumns.empty()) {
        QStringList key;
        for (const auto& [order, name] : keyColumns)
            key << name;
        defs << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", ")));
    }
    for (const QStringList& index : file.rows(QStringLiteral("PRAGMA index_list(%1)").arg(sqliteQuotedName(table)))) {
        if (index.value(3) != QLatin1String("u"))
            continue;
        QStringList unique;
        for (const QStringList& col : file.rows(QStringLiteral("PRAGMA index_info(%1)").arg(sqliteQuotedName(index.value(1)))))
            unique << sqliteQuotedName(col.value(2));
        defs << QStringLiteral("UNIQUE (%1)").arg(unique.join(QStringLiteral(", ")));
    }
    QStringList recreate;
    for (const QStringList& r : file.rows(QStringLiteral("Select sql from sqlite_master where tbl_name = %1 and "
                                                         "type in ('index', 'trigger') and sql is not null order by rowid")
                                              .arg(SqlLiteral(table))))
        recreate << r.value(0);

    const QString fresh = QStringLiteral("levykeep_rebuild_") + table;
    file.exec(QStringLiteral("CREATE TABLE %1 (\n    %2\n)").arg(sqliteQuotedName(fresh), defs.join(QStringLiteral(",\n    "))));
    file.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                  .arg(sqliteQuotedName(fresh), names.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")),
                       sqliteQuotedName(table)));
    file.exec(QStringLiteral("DROP TABLE %1").arg(sqliteQuotedName(table)));
    file.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(sqliteQuotedName(fresh), sqliteQuotedName(table)));
    for (const QString& sql : recreate)
        file.exec(sql);
}

} // namespace

ColumnKind columnKindOf(const QString& declaredType)
{
    const QString type = declaredType.section(QLatin1Char('('), 0, 0).trimmed().toUpper();
    if (type == QLatin1String("VARCHAR") || type == QLatin1String("TEXT"))
        return ColumnKind::Text;
    if (type == QLatin1String("INTEGER"))
        return ColumnKind::Integer;
    if (type == QLatin1String("DOUBLE"))
        return ColumnKind::Double;
    if (type == QLatin1String("DATE"))
        return ColumnKind::Date;
    return ColumnKind::Other;
}

std::optional<ColumnRule> columnRuleOf(const QString& table, const QString& column, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text: return ColumnRule{true, QStringLiteral("''")};
    case ColumnKind::Integer:
    case ColumnKind::Double: return ColumnRule{true, QStringLiteral("0")};
    case ColumnKind::Date: {
        const QString t = table.toUpper(), c = column.toUpper();
        const bool optional = t == QLatin1String("MILLFILE") || c == QLatin1String("BIRTHDATE")
            || (c == QLatin1String("VDATE") && (t == QLatin1String("PCRECEIPT") || t == QLatin1String("LKRECEIPT")));
        return ColumnRule{!optional, QString()};
    }
    case ColumnKind::Other: break;
    }
    return std::nullopt;
}

bool isSkippedTable(const QString& table)
{
    return table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)
        || table.contains(QLatin1String("MSys"), Qt::CaseInsensitive);
}

bool isSkippedColumn(const QString& column)
{
    return column.contains(QLatin1String("s_"), Qt::CaseInsensitive)
        || column.contains(QLatin1String("Gen_"), Qt::CaseInsensitive);
}


FieldDefaultResult runFieldDefaultPass(DatabaseConnection& db, const QString& dataFile,
                                       const FieldDefaultProgress& progress, int busyRetryMs)
{
    FieldDefaultResult result;
    try {
        // The table definitions are read under the same wait as the fills: a second copy
        // committing meanwhile keeps readers out for the moment of each commit.
        DirectFile file(dataFile, true, busyRetryMs);
        for (const QString& table : tablesOf(file)) {
            if (isSkippedTable(table))
                continue;
            if (progress.table)
                progress.table(table);
            bool differs = false;
            for (const ColumnInfo& c : columnsOf(file, table)) {
                if (isSkippedColumn(c.name))
                    continue;
                if (progress.column)
                    progress.column(c.name);
                const ColumnKind kind = columnKindOf(c.type);
                const std::optional<ColumnRule> rule = columnRuleOf(table, c.name, kind);
                if (!rule)
                    continue;
                if (rule->required != c.notNull || !sameDefault(c.defaultValue, rule->defaultValue))
                    differs = true;
                if (kind == ColumnKind::Date || c.notNull || fillBeyondTheTable(table, c.name, kind))
                    continue;  // no nulls to fill, or none the program would fill
                // Outside a transaction: the connection waits for another program's hold itself.
                Recordset nulls = db.open(QStringLiteral("Select count(*) from %1 where %2 is null")
                                              .arg(sqliteQuotedName(table), sqliteQuotedName(c.name)));
                const qint64 rows = nulls.value(0).toLongLong();
                if (rows == 0)
                    continue;
                db.execute(fillStatement(table, c.name, kind));
                result.filled.push_back({table, c.name, rows, kind == ColumnKind::Text});
            }
            if (differs)
                result.tablesToRebuild << table;
        }
    } catch (const WaitStopped& e) {
        result.failure = e.text();
        result.stopped = true;
        return result;
    } catch (const DbError& e) {
        result.failure = e.text();
        return result;
    }
    result.completed = true;
    return result;
}

bool vacuumInto(const QString& dataFile, const QString& copy, QString* error)
{
    try {
        DirectFile file(dataFile, true);
        file.exec(QStringLiteral("VACUUM INTO ") + SqlLiteral(copy));
    } catch (const DbError& e) {
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

bool compactDataFile(const QString& dataFile, const QStringList& rebuild, QString* error, int busyMs,
                     bool* stopped)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    try {
        DirectFile file(dataFile, false, busyMs);
        const QString check = file.integrity();
        if (check != QLatin1String("ok"))
            return fail(QStringLiteral("The data file is damaged and was not compacted:\n") + check);
        if (!rebuild.isEmpty()) {
            file.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
            file.exec(QStringLiteral("BEGIN IMMEDIATE"));
            try {
                for (const QString& table : rebuild)
                    rebuildTable(file, table);
                file.exec(QStringLiteral("COMMIT"));
            } catch (...) {
                sqlite3_exec(file.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
        // In the file itself, not into a copy renamed over it: another program's connection keeps
        // its file, and its commits wait for the vacuum or come before it.
        // Its last step copies the file back and commits as one step of SQLite, which no progress
        // handler breaks into: it runs on another thread while this one answers.
        file.execAnswering("VACUUM", keepAnswering);
    } catch (const WaitStopped& e) {
        if (stopped)
            *stopped = true;
        return fail(e.text());
    } catch (const DbError& e) {
        return fail(e.text());
    }
    return true;
}
