#include "utilities/FileJudgement.h"

#include "common/Keys.h"
#include "common/Text.h"
#include "db/ColumnCheck.h"
#include "db/ColumnLimits.h"
#include "db/DbError.h"
#include "db/ProgramSchema.h"
#include "db/SqliteStatement.h"
#include "platform/KeepAnswering.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

using ProgramSchema::Kind;
using ProgramSchema::UniqueKey;
using ProgramSchema::programSchema;

namespace {

// Names as SQLite compares them, without regard to case.
QSet<QString> lowerSet(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& n : names)
        set.insert(n.toLower());
    return set;
}

// Where name is among names, compared without regard to case; -1 when it is not.
int indexOfName(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Each query reads the schema named by %1 ("main" or an attached file's); ? is a table's name.
const char* TablesSql = R"(select name from %1.sqlite_master where type = 'table' and name not like 'sqlite\_%' escape '\')";
const char* ObjectsSql = "select name, type from %1.sqlite_master where type in ('trigger', 'view') order by name";
const char* ColumnsSql = "select name, hidden, dflt_value, type, \"notnull\" from pragma_table_xinfo(?, '%1')";
const char* TableTextSql = "select sql from %1.sqlite_master where type = 'table' and name = ? collate nocase";
const char* VirtualSql = "select name from pragma_table_list where schema = '%1' and type in ('virtual', 'shadow')";
const char* VirtualTextSql = "select name from %1.sqlite_master where type = 'table' and sql like 'create virtual %'";

} // namespace

bool hasRowid(SqliteFile& file, const QString& schemaName, const QString& table)
{
    const QString sql = QStringLiteral("select wr from pragma_table_list(?) where schema = '%1'").arg(schemaName);
    return sqliteRows(file, sql, {table}).value(0).value(0) != QLatin1String("1");
}

std::optional<QString> judgeSchema(SqliteFile& file, const QString& schemaName)
{
    const ProgramSchema::Schema& schema = programSchema();
    // A virtual table needs its module and its shadow tables as the module made them: the restore
    // writes neither. Known by its text as well as by SQLite's list, which knows a shadow table
    // only where it has the module.
    for (const char* sql : {VirtualTextSql, VirtualSql})
        if (const QList<QStringList> found = sqliteRows(file, QString::fromLatin1(sql).arg(schemaName)); !found.isEmpty())
            return QStringLiteral("The file holds %1, a virtual table, which is not the program's.")
                .arg(sqliteQuotedName(found[0][0]));
    const QSet<QString> tables = lowerSet(sqliteFirstColumn(file, QString::fromLatin1(TablesSql).arg(schemaName)));
    for (const QString& t : schema.tables) {
        if (!tables.contains(t.toLower()))
            return QStringLiteral("The file has no table %1.").arg(t);
        const QList<QStringList> columns = sqliteRows(file, QString::fromLatin1(ColumnsSql).arg(schemaName), {t});
        QSet<QString> has;
        for (const QStringList& c : columns)
            has.insert(c[0].toLower());
        for (const QString& c : schema.columns.value(t))
            if (!has.contains(c.toLower()))
                return QStringLiteral("The table %1 has no column %2.").arg(t, c);
        QHash<QString, ProgramSchema::Column> own;
        for (const ProgramSchema::Column& c : schema.columnKinds.value(t))
            own.insert(c.name.toLower(), c);
        for (const QStringList& c : columns) {
            const auto mine = own.constFind(c[0].toLower());
            // Its values would have nowhere to go.
            if (mine == own.cend())
                return QStringLiteral("The table %1 has a column %2, which is not the program's.").arg(t, c[0]);
            // Reading the column would run the file's expression.
            if (c[1] != QLatin1String("0"))
                return QStringLiteral("The table %1 has %2 as a column generated from an expression; the program's "
                                      "does not.")
                    .arg(t, c[0]);
            // What a row stored before the column was added reads as (no default reads as empty).
            if (!c[2].isEmpty() && c[2] != mine->defaultText)
                return QStringLiteral("The table %1 has a default for %2 that is not the program's.").arg(t, c[0]);
        }
        // SQLite's check of the file runs a table's checks on every row.
        const QStringList checked =
            ProgramSchema::checkedColumns(sqliteRows(file, QString::fromLatin1(TableTextSql).arg(schemaName), {t}).value(0).value(0));
        if (!checked.isEmpty())
            return checked[0].isEmpty()
                       ? QStringLiteral("The table %1 has a check that is not the program's.").arg(t)
                       : QStringLiteral("The table %1 has a check on %2 that is not the program's.").arg(t, checked[0]);
    }
    for (const QStringList& o : sqliteRows(file, QString::fromLatin1(ObjectsSql).arg(schemaName)))
        if (schema.objects.value(o[0].toLower()) != o[1])
            return QStringLiteral("The file holds %1, which is not the program's.").arg(sqliteQuotedName(o[0]));
    return std::nullopt;
}

namespace {

// ---- the values of the program's tables


using ColumnLimits::grouped;
using ColumnLimits::withArticle;

// The characters of UTF-8 bytes: every byte but those that continue a character.
qint64 utf8Characters(const char* bytes, qint64 size)
{
    qint64 characters = 0;
    for (qint64 i = 0; i < size; ++i)
        characters += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
    return characters;
}

// The counters the program keeps in tables of one row each; the values that row may hold are
// the counter's range in ColumnLimits.
struct Counter
{
    const char* table;
    const char* column;
};
const Counter Counters[] = {
    {"LKReceiptNum", "ReceiptNum"},
    {"PCReceiptNum", "ReceiptNum"},
    {"LKBillNum", "BillNum"},
    {"PCBillNum", "BillNum"},
};

const Counter* counterOf(const QString& table)
{
    for (const Counter& c : Counters)
        if (table.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

using ColumnCheck::RowNames;

QString tooLong(const QString& table, const QString& column, const QString& size, const QString& row)
{
    return ColumnLimits::refusalSentence(ColumnLimits::Refusal::TooLong, table, column, size, row);
}

// The row of table after the rows read so far held a value longer than the connection's length
// limit, which ended its statement: which value it is, found without reading it whole.
QString tooLongToRead(SqliteFile& file, const QString& schemaName, const QString& table, const QStringList& columns,
                      bool rowid, qint64 rowsRead, qint64 lastRowid)
{
    const QString from = QStringLiteral(" FROM %1.%2 NOT INDEXED ").arg(schemaName, sqliteQuotedName(table));
    // The row itself: by its rowid, the next after the last one read, or by its place.
    QString where = QStringLiteral("LIMIT 1 OFFSET %1").arg(rowsRead);
    qint64 row = rowsRead + 1;
    if (rowid) {
        SqliteStatement next(file, QStringLiteral("SELECT rowid") + from
                                 + QStringLiteral("WHERE rowid > ? ORDER BY rowid LIMIT 1"));
        next.bind(1, rowsRead == 0 ? std::numeric_limits<qint64>::min() : lastRowid);
        if (next.step())
            row = sqlite3_column_int64(next.get(), 0);
        where = QStringLiteral("WHERE rowid = %1").arg(row);
    }
    const auto readable = [&](const QString& column) -> std::optional<QString> {
        try {
            SqliteStatement value(file, QStringLiteral("SELECT ") + sqliteQuotedName(column) + from + where);
            if (value.step())
                return value.text(0);
        } catch (const DbError&) {
        }
        return std::nullopt;
    };
    const RowNames names(columns);
    const QString rowName = names.name(names.key() >= 0 ? readable(columns[names.key()]) : std::nullopt, row);
    for (const QString& column : columns) {
        if (readable(column))
            continue;
        QString size = QStringLiteral("more than %1 bytes").arg(grouped(LengthLimit));
        sqlite3_blob* blob = nullptr;
        // Its size through SQLite's blob interface, which reads a value a part at a time.
        if (rowid
            && sqlite3_blob_open(file.handle(), schemaName.toUtf8().constData(), table.toUtf8().constData(),
                                 column.toUtf8().constData(), row, 0, &blob)
                   == SQLITE_OK) {
            const int bytes = sqlite3_blob_bytes(blob);
            SqliteStatement type(file, QStringLiteral("SELECT typeof(%1)").arg(sqliteQuotedName(column)) + from + where);
            if (type.step() && type.text(0) == QLatin1String("text")) {
                qint64 characters = 0;
                QByteArray chunk(1 << 16, Qt::Uninitialized);
                bool whole = true;
                for (int at = 0; at < bytes && whole; at += chunk.size()) {
                    const int n = std::min<int>(chunk.size(), bytes - at);
                    whole = sqlite3_blob_read(blob, chunk.data(), n, at) == SQLITE_OK;
                    characters += utf8Characters(chunk.constData(), n);
                }
                if (whole)
                    size = grouped(characters) + QStringLiteral(" characters");
            } else {
                size = grouped(bytes) + QStringLiteral(" bytes");
            }
        }
        sqlite3_blob_close(blob);
        return tooLong(table, column, size, rowName);
    }
    return QStringLiteral("The table %1 holds a row of more than %2 bytes in %3; the program's rows hold far less.")
        .arg(table, grouped(LengthLimit), rowName);
}

// "A", "A and B", "A, B and C".
QString listed(const QStringList& items)
{
    if (items.size() < 2)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

// Whether no two rows of the program's table in the schema named schemaName share a key of one of
// the program's primary keys or unique indexes: a reason naming the key and its rows when two do.
// The rows' key columns are copied into a table of the connection's own, declared as the
// program's columns are, so that each value is what the program's column makes of it (a text that
// reads as a number is one in a column of numbers); each key is then grouped by the program's
// collations, in one sort. Nothing of the file's schema runs. Its rows are named by rowid, or in
// a table without rowids by their place.
std::optional<QString> judgeKeys(SqliteFile& file, const QString& schemaName, const QString& table, bool rowid)
{
    const QList<UniqueKey>& keys = programSchema().uniqueKeys.value(table);
    if (keys.isEmpty())
        return std::nullopt;
    QStringList quoted, definitions;
    for (const ProgramSchema::Column& c : programSchema().columnKinds.value(table)) {
        if (std::none_of(keys.begin(), keys.end(), [&](const UniqueKey& k) { return indexOfName(k.columns, c.name) >= 0; }))
            continue;
        quoted << sqliteQuotedName(c.name);
        definitions << sqliteQuotedName(c.name) + QLatin1Char(' ') + c.type;
    }
    const QString keyTable = QStringLiteral(R"(temp."restore keys")");
    sqliteExec(file, QStringLiteral("CREATE TEMP TABLE \"restore keys\" (place INTEGER PRIMARY KEY, %1)")
                   .arg(definitions.join(QStringLiteral(", "))));
    // Gone however the judgement ends: the restore's transaction may go on to its commit.
    struct Drop
    {
        sqlite3* db;
        ~Drop() { sqlite3_exec(db, R"(DROP TABLE IF EXISTS temp."restore keys")", nullptr, nullptr, nullptr); }
    } drop{file.handle()};
    const QString list = quoted.join(QStringLiteral(", "));
    // NOT INDEXED: the table's own rows, never an index of the file's that claims to hold them.
    sqliteExec(file, QStringLiteral("INSERT INTO %1 (%2%3) SELECT %4%3 FROM %5.%6 NOT INDEXED")
                   .arg(keyTable, rowid ? QStringLiteral("place, ") : QString(), list,
                        rowid ? QStringLiteral("rowid, ") : QString(), schemaName, sqliteQuotedName(table)));
    const QStringList& tableColumns = programSchema().columns.value(table);
    const RowNames names(tableColumns);
    for (const UniqueKey& key : keys) {
        QStringList grouping, present;
        for (int i = 0; i < key.columns.size(); ++i) {
            grouping << sqliteQuotedName(key.columns[i]) + QStringLiteral(" COLLATE ") + key.collations[i];
            present << sqliteQuotedName(key.columns[i]) + QStringLiteral(" IS NOT NULL");
        }
        // SQLite's unique indexes hold any number of rows with a null in their key.
        SqliteStatement shared(file, QStringLiteral("SELECT count(*), min(place), max(place) FROM %1 WHERE %2 GROUP BY %3 "
                                              "HAVING count(*) > 1 ORDER BY 2 LIMIT 1")
                                   .arg(keyTable, present.join(QStringLiteral(" AND ")),
                                        grouping.join(QStringLiteral(", "))));
        if (!shared.step())
            continue;
        const qint64 count = sqlite3_column_int64(shared.get(), 0);
        const qint64 firstRow = sqlite3_column_int64(shared.get(), 1), lastRow = sqlite3_column_int64(shared.get(), 2);
        // The key's values in a row, trimmed as the collector reads them.
        const auto valuesIn = [&](qint64 row) {
            QStringList quotedKey;
            for (const QString& c : key.columns)
                quotedKey << sqliteQuotedName(c);
            SqliteStatement values(file, QStringLiteral("SELECT %1 FROM %2 WHERE place = ?")
                                       .arg(quotedKey.join(QStringLiteral(", ")), keyTable));
            values.bind(1, row);
            QStringList out;
            if (values.step())
                for (int i = 0; i < key.columns.size(); ++i)
                    out << values.text(i).trimmed();
            return out;
        };
        const QStringList firstValues = valuesIn(firstRow), lastValues = valuesIn(lastRow);
        QString held, each;
        // A bill or a receipt by its number; any other key by its columns.
        if (key.columns.size() == 1 && names.key() >= 0
            && key.columns[0].compare(tableColumns[names.key()], Qt::CaseInsensitive) == 0
            && !firstValues.value(0).isEmpty()) {
            held = names.name(firstValues.value(0), firstRow);
            each = held.section(QLatin1Char(' '), 0, 0);
        } else {
            QStringList parts;
            for (int i = 0; i < key.columns.size(); ++i)
                parts << key.columns[i] + QLatin1Char(' ')
                             + (firstValues.value(i).isEmpty() ? QStringLiteral("empty") : firstValues.value(i));
            held = listed(parts);
            each = listed(key.columns);
        }
        // Values the program takes for the same, though written otherwise.
        QString firstAs, lastAs;
        if (firstValues != lastValues) {
            firstAs = QStringLiteral(" (as %1)").arg(firstValues.join(QStringLiteral(", ")));
            lastAs = QStringLiteral(" (as %1)").arg(lastValues.join(QStringLiteral(", ")));
        }
        const QString where = count == 2 ? QStringLiteral("twice, in rows %1%2 and %3%4")
                                         : grouped(count) + QStringLiteral(" times, first in row %1%2 and last in row %3%4");
        return QStringLiteral("The table %1 holds %2 %3; the program's holds one row for each %4.")
            .arg(table, held, where.arg(QString::number(firstRow), firstAs, QString::number(lastRow), lastAs), each);
    }
    return std::nullopt;
}

using ColumnCheck::Refusal;

// One way a value is refused as a condition on the column's value in a row of the table it is read
// from, true when the value is refused that way.
struct ValueCheck
{
    int column;  // in the program's columns of the table
    Refusal refusal;
    QString condition;
};

// Every way a value of the program's table is refused, by the kind of each column as the program
// reads it: a text within its column's width (and a code the readers know), a long integer within
// 32 bits, a number that is a number and finite and, as every double of the program's is an amount
// or figured into one, an amount a Currency holds, a date a calendar day as the program writes it.
// The counter's column is judged by the counter's own range. With them, for the read of every row,
// one condition that holds where any of them does. Where the file declares a column as the
// program's does (as every file the program writes does), its values are stored as the program's
// column stores them, and that condition judges each in a step or two; it may then refuse a value
// that a crafted file stored otherwise and the checks take, never the other way round. declared:
// the types the file declares, by lower-case column name; empty for the full condition everywhere.
struct TableChecks
{
    QList<ValueCheck> checks;
    QString anyRefused;
};

TableChecks valueChecks(const QString& table, const QHash<QString, QString>& declared)
{
    TableChecks out;
    const QList<ProgramSchema::Column>& kinds = programSchema().columnKinds.value(table);
    const Counter* counter = counterOf(table);
    QList<ProgramSchema::Column> judged;
    for (int i = 0; i < kinds.size(); ++i) {
        const ProgramSchema::Column& column = kinds[i];
        if (counter && column.name.compare(QLatin1String(counter->column), Qt::CaseInsensitive) == 0)
            continue;
        judged << column;
        for (const ColumnCheck::Check& check : ColumnCheck::conditionsOf(table, column).checks)
            out.checks << ValueCheck{i, check.refusal, check.condition};
    }
    out.anyRefused = ColumnCheck::anyRefused(table, judged, declared);
    return out;
}

// The words of check's refusal of the value that value reads (typed type, shown as shown).
QString wording(const ValueCheck& check, const SqliteStatement& value, const QString& type, const QString& shown,
                const QString& table, const QString& name, const QString& rowName)
{
    QString size;
    if (check.refusal == Refusal::TooLong) {
        const int bytes = sqlite3_column_bytes(value.get(), 2);
        if (type == QLatin1String("blob"))
            size = grouped(bytes) + QStringLiteral(" bytes");
        else
            size = grouped(utf8Characters(reinterpret_cast<const char*>(sqlite3_column_text(value.get(), 2)), bytes))
                   + QStringLiteral(" characters");
    }
    return ColumnLimits::refusalSentence(check.refusal, table, name, check.refusal == Refusal::TooLong ? size : shown,
                                         rowName);
}

// The finding of check on the value of the row that from selects (named rowName to the collector,
// its rowid row or 0), in words that name the value, with its mend where it has one.
FileFinding wordedFinding(SqliteFile& file, const QString& from, const QString& table, const ValueCheck& check,
                          const QString& rowName, qint64 rowid)
{
    // A copy: value() gives a list of its own, gone with the statement.
    const ProgramSchema::Column column = programSchema().columnKinds.value(table).at(check.column);
    const QString c = sqliteQuotedName(column.name);
    const QString name = column.name;

    // The value as the collector is shown it: a text or blob by its first characters, quoted, a
    // number as SQLite holds it, a long integer grouped.
    SqliteStatement value(file, QStringLiteral("SELECT typeof(%1), %2, %1").arg(c, ColumnCheck::shownSql(c)) + from);
    if (!value.step())
        throw DbError(QStringLiteral("The table %1 changed while it was read.").arg(table));
    const QString type = value.text(0);
    QString shown = value.text(1);
    if (type == QLatin1String("integer") && column.kind == Kind::Long)
        shown = grouped(sqlite3_column_int64(value.get(), 2));
    FileFinding f;
    f.table = table;
    f.row = rowName;
    f.column = name;
    f.shown = shown;
    f.text = wording(check, value, type, shown, table, name, rowName);
    // A text the carrying over brings within the table, by the row's rowid.
    if ((check.refusal == Refusal::TooLong || check.refusal == Refusal::NotACode) && type == QLatin1String("text")
        && rowid != 0 && ColumnLimits::mendable(table, name)) {
        f.stored = value.text(2);
        const QVariant mended = ColumnLimits::carriedOver(table, name, f.stored);
        if (!ColumnLimits::refusalOf(table, name, mended)) {
            f.mendable = true;
            f.mended = mended.toString();
            f.rowid = rowid;
        }
    } else if (check.refusal == Refusal::Null && rowid != 0 && column.kind != Kind::Date) {
        // The field defaults fill such a null as the readers take it, with the empty text or 0,
        // where that is within the table (utilities/FieldDefaults.h): a mend Verify tells.
        const QVariant fill = column.kind == Kind::Text ? QVariant(QStringLiteral("")) : QVariant(qint64(0));
        if (!ColumnLimits::refusalOf(table, name, fill)) {
            f.mendable = true;
            f.mended = fill.toString();
            f.rowid = rowid;
        }
    }
    return f;
}
// A finding of the table, not of one of its values.
FileFinding ofTable(const QString& table, const QString& text)
{
    FileFinding f;
    f.text = text;
    f.table = table;
    return f;
}

// The findings of the row of table that where selects (from the schema named schemaName, named
// rowName to the collector, its rowid row or 0): for each of its columns the first of checks that
// column fails, in words that name the value; the first column's alone for the first refusal. None
// when it fails none.
std::vector<FileFinding> findingsOf(SqliteFile& file, const QString& schemaName, const QString& table,
                                    const QList<ValueCheck>& checks, const QString& where, const QString& rowName,
                                    qint64 rowid, JudgementScope scope)
{
    const QString from = QStringLiteral(" FROM %1.%2 NOT INDEXED ").arg(schemaName, sqliteQuotedName(table)) + where;
    // One CASE for each column, its checks in order: the first check a row fails is that of the
    // first column it fails in.
    QStringList perColumn, cases;
    for (int i = 0; i < checks.size(); ++i) {
        cases << QStringLiteral("WHEN %1 THEN %2").arg(checks[i].condition).arg(i);
        if (i + 1 == checks.size() || checks[i + 1].column != checks[i].column) {
            perColumn << QStringLiteral("CASE %1 END").arg(cases.join(QLatin1Char(' ')));
            cases.clear();
        }
    }
    std::vector<FileFinding> out;
    if (perColumn.isEmpty())
        return out;
    SqliteStatement which(file, QStringLiteral("SELECT ") + perColumn.join(QStringLiteral(", ")) + from);
    if (!which.step())
        return out;
    QList<int> failed;
    for (int c = 0; c < perColumn.size(); ++c)
        if (sqlite3_column_type(which.get(), c) != SQLITE_NULL)
            failed << sqlite3_column_int(which.get(), c);
    for (const int index : failed) {
        out.push_back(wordedFinding(file, from, table, checks[index], rowName, rowid));
        if (scope == JudgementScope::FirstRefusal)
            break;
    }
    return out;
}

// What a read of the rows of a table found: its findings, or, where its one condition refused a
// row that none of its checks refuses (a value a crafted file stored otherwise than its declared
// type stores it), that the table is to be read again with the full condition.
struct Scan
{
    std::vector<FileFinding> findings;
    bool again = false;
};

// The rows of the program's table in the schema named schemaName judged by judged, in one read of
// them (NOT INDEXED: never through an index of the file's that claims to hold them). Only a
// refused row is read again, to word its findings. A value longer than the connection's length
// limit, and the counters' one row, are found by reading the rows one by one; a value too long to
// read ends the table's read.
Scan scanRows(SqliteFile& file, const QString& schemaName, const QString& table, const TableChecks& judged,
              JudgementScope scope)
{
    const QStringList& columns = programSchema().columns.value(table);
    const bool rowid = hasRowid(file, schemaName, table);
    const QList<ValueCheck>& checks = judged.checks;
    const QString& refused = judged.anyRefused;
    const QString from = QStringLiteral(" FROM %1.%2 NOT INDEXED").arg(schemaName, sqliteQuotedName(table));
    const RowNames names(columns);
    const Counter* counter = counterOf(table);
    const QString key = names.key() >= 0 ? sqliteQuotedName(columns[names.key()]) : QStringLiteral("NULL");
    const bool first = scope == JudgementScope::FirstRefusal;
    Scan scan;
    // The findings of one refused row; false when the judgement of the table is over.
    const auto refusedRow = [&](const QString& where, const std::optional<QString>& k, qint64 row) {
        std::vector<FileFinding> found = findingsOf(file, schemaName, table, checks, where, names.name(k, row),
                                                    rowid ? row : 0, scope);
        if (found.empty()) {
            scan.again = true;
            return false;
        }
        scan.findings.insert(scan.findings.end(), found.begin(), found.end());
        return !first;
    };

    // The refused rows, when no value is too long to read.
    if (rowid && !counter) {
        SqliteStatement refusedRows(file, QStringLiteral("SELECT rowid, %1").arg(key) + from + QStringLiteral(" WHERE ")
                                              + refused + (first ? QStringLiteral(" LIMIT 1") : QString()));
        std::vector<std::pair<qint64, std::optional<QString>>> found;
        int rc;
        while ((rc = sqlite3_step(refusedRows.get())) == SQLITE_ROW)
            found.emplace_back(sqlite3_column_int64(refusedRows.get(), 0),
                               names.key() >= 0 ? std::optional<QString>(refusedRows.text(1)) : std::nullopt);
        if (rc == SQLITE_DONE) {
            for (const auto& [row, k] : found)
                if (!refusedRow(QStringLiteral("WHERE rowid = %1").arg(row), k, row))
                    break;
            return scan;
        }
        if (rc != SQLITE_TOOBIG)
            refusedRows.fail();
    }

    // Row by row.
    const int counterColumn = counter ? indexOfName(columns, QString::fromLatin1(counter->column)) : -1;
    const QString counted = counter ? sqliteQuotedName(columns[counterColumn]) : QStringLiteral("NULL");
    SqliteStatement stmt(file, QStringLiteral("SELECT %1, %2, %3, %4")
                                   .arg(rowid ? QStringLiteral("rowid") : QStringLiteral("NULL"), key, counted, refused)
                               + from);
    std::optional<QString> counterRefusal;
    qint64 read = 0, lastRowid = 0;
    sqlite3_stmt* s = stmt.get();
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE)
            break;
        if (rc == SQLITE_TOOBIG) {
            scan.findings.push_back(ofTable(table, tooLongToRead(file, schemaName, table, columns, rowid, read, lastRowid)));
            return scan;
        }
        if (rc != SQLITE_ROW)
            stmt.fail();
        ++read;
        if (rowid)
            lastRowid = sqlite3_column_int64(s, 0);
        if (sqlite3_column_int(s, 3) != 0) {
            const std::optional<QString> k = names.key() >= 0 ? std::optional<QString>(stmt.text(1)) : std::nullopt;
            const QString where = rowid ? QStringLiteral("WHERE rowid = %1").arg(lastRowid)
                                        : QStringLiteral("LIMIT 1 OFFSET %1").arg(read - 1);
            if (!refusedRow(where, k, rowid ? lastRowid : read))
                return scan;
        }
        if (counter && read == 1) {
            const qint64 value = sqlite3_column_int64(s, 2);
            const int type = sqlite3_column_type(s, 2);
            const ColumnLimits::Range counts = ColumnLimits::numberRange(table, QLatin1String(counter->column));
            const QString range = QStringLiteral("; the program's %1 runs from %2.")
                                      .arg(QLatin1String(counter->column), ColumnLimits::rangeText(counts));
            if (type == SQLITE_NULL)
                counterRefusal =
                    QStringLiteral("The table %1 holds no %2 in its row").arg(table, QLatin1String(counter->column))
                    + range;
            else if (type != SQLITE_INTEGER || value < counts.least || value > counts.most)
                counterRefusal = QStringLiteral("The table %1 holds %2 of %3")
                                     .arg(table, withArticle(QLatin1String(counter->column)),
                                          type == SQLITE_INTEGER ? grouped(value) : stmt.text(2))
                                 + range;
        }
    }
    if (counter && read != 1)
        scan.findings.push_back(ofTable(
            table, QStringLiteral("The table %1 holds %2; the program's holds one, its counter.")
                       .arg(table, read == 0 ? QStringLiteral("no row") : grouped(read) + QStringLiteral(" rows"))));
    else if (counterRefusal)
        scan.findings.push_back(ofTable(table, *counterRefusal));
    return scan;
}

// The findings of the rows of the program's table in the schema named schemaName (valueChecks),
// and that no two share a key. A value is judged as the program's column would take it (a text
// that reads as a number becomes one in a column of numbers).
std::vector<FileFinding> judgeRows(SqliteFile& file, const QString& schemaName, const QString& table,
                                   JudgementScope scope)
{
    QHash<QString, QString> declared;
    for (const QStringList& c : sqliteRows(file, QString::fromLatin1(ColumnsSql).arg(schemaName), {table}))
        declared.insert(c[0].toLower(), c[3]);
    Scan scan = scanRows(file, schemaName, table, valueChecks(table, declared), scope);
    if (scan.again)
        scan = scanRows(file, schemaName, table, valueChecks(table, {}), scope);
    if (!scan.findings.empty() && scope == JudgementScope::FirstRefusal)
        return scan.findings;
    if (scan.again)
        throw DbError(QStringLiteral("The table %1 changed while it was read.").arg(table));
    if (std::optional<QString> shared = judgeKeys(file, schemaName, table, hasRowid(file, schemaName, table)))
        scan.findings.push_back(ofTable(table, *shared));
    return scan.findings;
}

} // namespace

std::vector<FileFinding> judgeValues(SqliteFile& file, const QString& schemaName, JudgementScope scope)
{
    std::vector<FileFinding> out;
    for (const QString& t : programSchema().tables) {
        JudgementProgress::tell(t);
        const std::vector<FileFinding> found = judgeRows(file, schemaName, t, scope);
        out.insert(out.end(), found.begin(), found.end());
        if (!out.empty() && scope == JudgementScope::FirstRefusal)
            return out;
    }
    // NOT INDEXED: the table's own rows, as the restore copies them, never an index that claims one.
    const QString countyRow =
        QStringLiteral("select count(*) from %1.Millfile NOT INDEXED where District || Ward = '000'").arg(schemaName);
    if (sqliteRows(file, countyRow).value(0).value(0).toInt() == 0)
        out.push_back(ofTable(QStringLiteral("Millfile"), QStringLiteral("The file has no county rate row.")));
    return out;
}

namespace {
JudgementProgress* progress = nullptr;
} // namespace

JudgementProgress::JudgementProgress(std::function<void(const QString& table)> told)
    : m_told(std::move(told)), m_before(std::exchange(progress, this))
{
}

JudgementProgress::~JudgementProgress()
{
    progress = m_before;
}

void JudgementProgress::tell(const QString& table)
{
    for (JudgementProgress* p = progress; p; p = p->m_before)
        if (p->m_told)
            p->m_told(table);
}

void guardReading(SqliteFile& file)
{
    sqlite3_db_config(file.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(file.handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_limit(file.handle(), SQLITE_LIMIT_LENGTH, LengthLimit);
    // A judgement of a whole district reads for seconds inside one statement: the window system
    // is answered from within it.
    sqlite3_progress_handler(file.handle(), AnswerSteps, [](void*) { keepAnswering(); return 0; }, nullptr);
}

std::vector<FileFinding> judgeDataFile(const QString& path, int busyMs)
{
    SqliteFile file(path, SqliteFile::Mode::ReadOnly);
    file.setBusyTimeout(busyMs);
    guardReading(file);
    const QString main = QStringLiteral("main");
    // One read of the file from the first look to the last.
    file.exec("BEGIN");
    struct End
    {
        sqlite3* db;
        ~End() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }
    } end{file.handle()};
    if (const std::optional<QString> schema = judgeSchema(file, main)) {
        FileFinding f;
        f.text = *schema;
        return {f};
    }
    return judgeValues(file, main, JudgementScope::EveryFinding);
}
