#include "utilities/RestoreData.h"

#include "common/Keys.h"
#include "common/Text.h"
#include "platform/Files.h"
#include "db/ColumnLimits.h"
#include "db/DataFileGuard.h"
#include "db/DataFileWait.h"
#include "db/DbError.h"
#include "db/Refusal.h"
#include "db/SqlTokens.h"
#include "db/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <limits>

namespace {

QString meridiem(const QTime& t)
{
    return t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

int twelveHour(const QTime& t)
{
    const int h = t.hour() % 12;
    return h == 0 ? 12 : h;
}

// A prepared statement, finalized however its work ends.
class Statement
{
public:
    Statement(SqliteFile& file, const QString& sql) : m_db(file.handle())
    {
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            fail();
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }
    void bind(int i, const QString& text)
    {
        sqlite3_bind_text(m_stmt, i, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 n) { sqlite3_bind_int64(m_stmt, i, n); }
    // The next row: true while there is one. Throws DbError, and leaves SQLite's code to be read
    // on the connection, when SQLite fails.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    QString text(int c) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, c));
    }
    [[noreturn]] void fail() const { throw sqliteRefusal(QString::fromUtf8(sqlite3_errmsg(m_db))); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Every row of one statement on file, each column as text, its parameters bound as texts.
QList<QStringList> rows(SqliteFile& file, const QString& sql, const QStringList& bound = {})
{
    Statement stmt(file, sql);
    for (int i = 0; i < bound.size(); ++i)
        stmt.bind(i + 1, bound[i]);
    QList<QStringList> out;
    while (stmt.step()) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(stmt.get()); ++c)
            row << stmt.text(c);
        out << row;
    }
    return out;
}

// The first column of rows().
QStringList firstColumn(SqliteFile& file, const QString& sql, const QStringList& bound = {})
{
    QStringList values;
    for (const QStringList& r : rows(file, sql, bound))
        values << r.value(0);
    return values;
}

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

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void exec(SqliteFile& file, const QString& sql)
{
    file.exec(sql.toUtf8().toStdString());
}

// Not SQLite's own objects (sqlite_sequence, the planner's statistics).
const QLatin1String NotInternal(R"(name not like 'sqlite\_%' escape '\')");

// Each query reads the schema named by %1 ("main" or the attached backup's); ? is a table's name.
const char* TablesSql = R"(select name from %1.sqlite_master where type = 'table' and name not like 'sqlite\_%' escape '\')";
const char* ObjectsSql = "select name, type from %1.sqlite_master where type in ('trigger', 'view') order by name";
const char* ColumnsSql = "select name, hidden, dflt_value, type, \"notnull\" from pragma_table_xinfo(?, '%1')";
const char* TableTextSql = "select sql from %1.sqlite_master where type = 'table' and name = ? collate nocase";
const char* VirtualSql = "select name from pragma_table_list where schema = '%1' and type in ('virtual', 'shadow')";
const char* VirtualTextSql = "select name from %1.sqlite_master where type = 'table' and sql like 'create virtual %'";

// The columns of a table's statement that have a check, in the text SQLite keeps (of which it
// compiles only the first statement): the column's name, or an empty one for a check of the table.
// CHECK is a keyword that no unquoted name can be, so every one outside quotes and comments is a
// check.
QStringList checkedColumns(const QString& sql)
{
    static const QSet<QString> tableConstraints = {QStringLiteral("constraint"), QStringLiteral("primary"),
                                                   QStringLiteral("unique"), QStringLiteral("check"),
                                                   QStringLiteral("foreign")};
    QStringList checked;
    int depth = 0;
    bool definitionStarts = false;  // the next name begins a column's or a table constraint's definition
    QString column;                 // the column being defined; empty in a table constraint
    for (const SqlToken& t : sqlTokens(sql)) {
        const bool symbol = t.type == SqlToken::Symbol;
        if (t.type == SqlToken::Name || t.type == SqlToken::Number) {
            if (depth < 1)
                continue;
            if (definitionStarts) {
                definitionStarts = false;
                column = tableConstraints.contains(t.text.toLower()) ? QString() : t.text;
            }
            if (!t.quoted && t.text.compare(QLatin1String("check"), Qt::CaseInsensitive) == 0)
                checked << column;
        } else if (symbol && t.text == QLatin1String("(")) {
            if (++depth == 1)
                definitionStarts = true;
        } else if (symbol && t.text == QLatin1String(")")) {
            if (--depth == 0)
                break;  // the definitions end; what follows (STRICT, WITHOUT ROWID) holds no check
        } else if (symbol && t.text == QLatin1String(",") && depth == 1) {
            definitionStarts = true;
        } else if (symbol && t.text == QLatin1String(";") && depth == 0) {
            break;
        }
    }
    return checked;
}

// One column of the program's table: its name, its default as SQLite keeps its text (empty for
// none), its declared type and whether it is NOT NULL.
struct ProgramColumn
{
    QString name;
    QString defaultText;
    QString type;
    bool notNull = false;
};

// The columns of one of the program's primary keys or unique indexes, each with the collation
// its values are compared by.
struct UniqueKey
{
    QStringList columns;
    QStringList collations;
};

// What a data file holds: the program's own schema, built in memory from its text.
struct Schema
{
    QStringList tables;
    QHash<QString, QStringList> columns;
    QHash<QString, QList<ProgramColumn>> columnKinds;
    QHash<QString, QList<UniqueKey>> uniqueKeys;  // by table: its primary key first
    QHash<QString, QString> objects;  // every table, index, trigger and view, by its lower-case name: its type
    QStringList tableTexts, indexTexts;  // the statements of schemaText() that make them, in its order
};

const Schema& programSchema()
{
    static const Schema schema = [] {
        Schema s;
        SqliteFile memory(QStringLiteral(":memory:"), SqliteFile::Mode::Create);
        memory.exec(schemaText());
        const QString main = QStringLiteral("main");
        s.tables = firstColumn(memory, QString::fromLatin1(TablesSql).arg(main) + QStringLiteral(" order by name"));
        for (const QString& t : s.tables) {
            for (const QStringList& c : rows(memory, QString::fromLatin1(ColumnsSql).arg(main), {t})) {
                s.columns[t] << c[0];
                s.columnKinds[t] << ProgramColumn{c[0], c[2], c[3], c[4] != QLatin1String("0")};
                if (c[1] != QLatin1String("0"))
                    throw DbError(QStringLiteral("the program's schema has a generated column, which the restore "
                                                 "refuses"));
            }
            const QString text = rows(memory, QString::fromLatin1(TableTextSql).arg(main), {t}).value(0).value(0);
            if (!checkedColumns(text).isEmpty())
                throw DbError(QStringLiteral("the program's schema has a check, which the restore refuses"));
            const QString indexes = QStringLiteral(
                R"(select name, partial from pragma_index_list(?) where "unique" = 1 order by origin <> 'pk', name)");
            const QString keyColumns =
                QStringLiteral("select name, coll from pragma_index_xinfo(?) where key = 1 order by seqno");
            for (const QStringList& index : rows(memory, indexes, {t})) {
                UniqueKey key;
                for (const QStringList& c : rows(memory, keyColumns, {index[0]})) {
                    key.columns << c[0];
                    key.collations << c[1];
                }
                // The judgement of a backup's keys compares columns, over every row.
                if (index[1] != QLatin1String("0") || key.columns.contains(QString()))
                    throw DbError(QStringLiteral("the program's schema has a unique index of a part of its rows or "
                                                 "of an expression, which the restore does not judge"));
                s.uniqueKeys[t] << key;
            }
        }
        const QString objects = QStringLiteral("select name, type, sql from sqlite_master where %1 order by rowid");
        for (const QStringList& o : rows(memory, objects.arg(NotInternal))) {
            s.objects.insert(o[0].toLower(), o[1]);
            if (o[1] == QLatin1String("table"))
                s.tableTexts << o[2];
            else if (o[1] == QLatin1String("index"))
                s.indexTexts << o[2];
        }
        // What schemaText() makes besides tables and indexes would not be made again here.
        if (s.tableTexts.size() + s.indexTexts.size() != s.objects.size())
            throw DbError(QStringLiteral("the program's schema holds more than tables and indexes"));
        return s;
    }();
    return schema;
}

// Whether the schema named schemaName on file is the program's, as far as its catalogue tells:
// a reason when it is not. Reads no row, and runs nothing the schema holds.
std::optional<QString> judgeSchema(SqliteFile& file, const QString& schemaName)
{
    const Schema& schema = programSchema();
    // A virtual table needs its module and its shadow tables as the module made them: the restore
    // writes neither. Known by its text as well as by SQLite's list, which knows a shadow table
    // only where it has the module.
    for (const char* sql : {VirtualTextSql, VirtualSql})
        if (const QList<QStringList> found = rows(file, QString::fromLatin1(sql).arg(schemaName)); !found.isEmpty())
            return QStringLiteral("The file holds %1, a virtual table, which is not the program's.")
                .arg(quotedName(found[0][0]));
    const QSet<QString> tables = lowerSet(firstColumn(file, QString::fromLatin1(TablesSql).arg(schemaName)));
    for (const QString& t : schema.tables) {
        if (!tables.contains(t.toLower()))
            return QStringLiteral("The file has no table %1.").arg(t);
        const QList<QStringList> columns = rows(file, QString::fromLatin1(ColumnsSql).arg(schemaName), {t});
        QSet<QString> has;
        for (const QStringList& c : columns)
            has.insert(c[0].toLower());
        for (const QString& c : schema.columns.value(t))
            if (!has.contains(c.toLower()))
                return QStringLiteral("The table %1 has no column %2.").arg(t, c);
        QHash<QString, ProgramColumn> own;
        for (const ProgramColumn& c : schema.columnKinds.value(t))
            own.insert(c.name.toLower(), c);
        for (const QStringList& c : columns) {
            const auto mine = own.constFind(c[0].toLower());
            // Its values would have nowhere to go.
            if (mine == own.cend())
                return QStringLiteral("The table %1 has a column %2, which is not the program's.").arg(t, c[0]);
            // Reading the column would run the backup's expression.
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
            checkedColumns(rows(file, QString::fromLatin1(TableTextSql).arg(schemaName), {t}).value(0).value(0));
        if (!checked.isEmpty())
            return checked[0].isEmpty()
                       ? QStringLiteral("The table %1 has a check that is not the program's.").arg(t)
                       : QStringLiteral("The table %1 has a check on %2 that is not the program's.").arg(t, checked[0]);
    }
    for (const QStringList& o : rows(file, QString::fromLatin1(ObjectsSql).arg(schemaName)))
        if (schema.objects.value(o[0].toLower()) != o[1])
            return QStringLiteral("The file holds %1, which is not the program's.").arg(quotedName(o[0]));
    return std::nullopt;
}

// ---- the values of the program's tables

// No value or row of the program's comes near this: its texts hold 255 characters, so even its
// widest row (LKMaster's, some hundred columns) holds at most about 110,000 bytes, and in use a
// few hundred. A longer string or row, read from a file or made from one, ends its statement with
// SQLITE_TOOBIG before it takes the memory.
constexpr int LengthLimit = 1000000;

using ColumnLimits::TextLimit;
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

// How a row of the program's table is named to the collector: a receipt by its number, a bill
// by its number, any other row by its rowid (or, in a table without rowids, its place).
class RowNames
{
public:
    explicit RowNames(const QStringList& columns)
    {
        for (const char* key : {"Recnum", "BillNo"}) {
            m_key = indexOfName(columns, QString::fromLatin1(key));
            if (m_key >= 0) {
                m_receipt = qstrcmp(key, "Recnum") == 0;
                break;
            }
        }
    }
    int key() const { return m_key; }
    // The row whose key reads key (null when it cannot be read) and whose rowid or place is row.
    QString name(const std::optional<QString>& key, qint64 row) const
    {
        const QString k = key.value_or(QString()).trimmed();
        if (m_key < 0 || k.isEmpty() || k.size() > TextLimit)
            return QStringLiteral("row %1").arg(row);
        return m_receipt ? QStringLiteral("receipt ") + ReceiptNumberPrintForm(k) : QStringLiteral("bill ") + k;
    }

private:
    int m_key = -1;
    bool m_receipt = false;
};

QString tooLong(const QString& table, const QString& column, const QString& size, const QString& row)
{
    return QStringLiteral("The table %1 holds %2 of %3 in %4; %5.")
        .arg(table, withArticle(column), size, row, ColumnLimits::widthText(table, column));
}

bool hasRowid(SqliteFile& file, const QString& schemaName, const QString& table)
{
    const QString sql = QStringLiteral("select wr from pragma_table_list(?) where schema = '%1'").arg(schemaName);
    return rows(file, sql, {table}).value(0).value(0) != QLatin1String("1");
}

// The row of table after the rows read so far held a value longer than the connection's length
// limit, which ended its statement: which value it is, found without reading it whole.
QString tooLongToRead(SqliteFile& file, const QString& schemaName, const QString& table, const QStringList& columns,
                      bool rowid, qint64 rowsRead, qint64 lastRowid)
{
    const QString from = QStringLiteral(" FROM %1.%2 NOT INDEXED ").arg(schemaName, quotedName(table));
    // The row itself: by its rowid, the next after the last one read, or by its place.
    QString where = QStringLiteral("LIMIT 1 OFFSET %1").arg(rowsRead);
    qint64 row = rowsRead + 1;
    if (rowid) {
        Statement next(file, QStringLiteral("SELECT rowid") + from
                                 + QStringLiteral("WHERE rowid > ? ORDER BY rowid LIMIT 1"));
        next.bind(1, rowsRead == 0 ? std::numeric_limits<qint64>::min() : lastRowid);
        if (next.step())
            row = sqlite3_column_int64(next.get(), 0);
        where = QStringLiteral("WHERE rowid = %1").arg(row);
    }
    const auto readable = [&](const QString& column) -> std::optional<QString> {
        try {
            Statement value(file, QStringLiteral("SELECT ") + quotedName(column) + from + where);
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
            Statement type(file, QStringLiteral("SELECT typeof(%1)").arg(quotedName(column)) + from + where);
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
// collations, in one sort. Nothing of the backup's schema runs. Its rows are named by rowid, or in
// a table without rowids by their place.
std::optional<QString> judgeKeys(SqliteFile& file, const QString& schemaName, const QString& table, bool rowid)
{
    const QList<UniqueKey>& keys = programSchema().uniqueKeys.value(table);
    if (keys.isEmpty())
        return std::nullopt;
    QStringList quoted, definitions;
    for (const ProgramColumn& c : programSchema().columnKinds.value(table)) {
        if (std::none_of(keys.begin(), keys.end(), [&](const UniqueKey& k) { return indexOfName(k.columns, c.name) >= 0; }))
            continue;
        quoted << quotedName(c.name);
        definitions << quotedName(c.name) + QLatin1Char(' ') + c.type;
    }
    const QString keyTable = QStringLiteral(R"(temp."restore keys")");
    exec(file, QStringLiteral("CREATE TEMP TABLE \"restore keys\" (place INTEGER PRIMARY KEY, %1)")
                   .arg(definitions.join(QStringLiteral(", "))));
    // Gone however the judgement ends: the restore's transaction may go on to its commit.
    struct Drop
    {
        sqlite3* db;
        ~Drop() { sqlite3_exec(db, R"(DROP TABLE IF EXISTS temp."restore keys")", nullptr, nullptr, nullptr); }
    } drop{file.handle()};
    const QString list = quoted.join(QStringLiteral(", "));
    // NOT INDEXED: the table's own rows, never an index of the backup's that claims to hold them.
    exec(file, QStringLiteral("INSERT INTO %1 (%2%3) SELECT %4%3 FROM %5.%6 NOT INDEXED")
                   .arg(keyTable, rowid ? QStringLiteral("place, ") : QString(), list,
                        rowid ? QStringLiteral("rowid, ") : QString(), schemaName, quotedName(table)));
    const QStringList& tableColumns = programSchema().columns.value(table);
    const RowNames names(tableColumns);
    for (const UniqueKey& key : keys) {
        QStringList grouping, present;
        for (int i = 0; i < key.columns.size(); ++i) {
            grouping << quotedName(key.columns[i]) + QStringLiteral(" COLLATE ") + key.collations[i];
            present << quotedName(key.columns[i]) + QStringLiteral(" IS NOT NULL");
        }
        // SQLite's unique indexes hold any number of rows with a null in their key.
        Statement shared(file, QStringLiteral("SELECT count(*), min(place), max(place) FROM %1 WHERE %2 GROUP BY %3 "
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
                quotedKey << quotedName(c);
            Statement values(file, QStringLiteral("SELECT %1 FROM %2 WHERE place = ?")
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

// The ways a value is not one the program writes into its column, in the order they are told.
enum class Refusal { Null, TooLong, NotFinite, NotANumber, OutOfRange, NotAnAmount, NotACode, NotADate };

// One of them as a condition on the column's value in a row of the table it is read from, true
// when the value is refused that way.
struct ValueCheck
{
    int column;  // in the program's columns of the table
    Refusal refusal;
    QString condition;
};

enum class Kind { Text, Long, Double, Date };

Kind kindOf(const ProgramColumn& c)
{
    if (c.type.startsWith(QLatin1String("VARCHAR"), Qt::CaseInsensitive))
        return Kind::Text;
    if (c.type.startsWith(QLatin1String("INTEGER"), Qt::CaseInsensitive))
        return Kind::Long;
    if (c.type.startsWith(QLatin1String("DATE"), Qt::CaseInsensitive))
        return Kind::Date;
    return Kind::Double;
}

// Texts in an SQL text.
QString sqlList(const QStringList& values)
{
    QStringList quoted;
    for (const QString& v : values)
        quoted << SqlLiteral(v);
    return quoted.join(QStringLiteral(", "));
}

// The number the program's column of numbers makes of the value c, in SQL: the value itself when
// it is one, a text that reads whole as a number (as the column's affinity reads it) as that
// number, and null for anything else (a text that is not a number, a blob, a null).
QString numberOf(const QString& c)
{
    return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN %1 WHEN 'real' THEN %1 WHEN 'text' THEN "
                          "iif(CAST(%1 AS NUMERIC) = CAST(%1 AS TEXT), CAST(%1 AS NUMERIC), NULL) END)")
        .arg(c);
}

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
    QStringList scans, amounts;
    const QString largest = QString::number(ColumnLimits::LargestAmount, 'f', 1);
    const QList<ProgramColumn>& kinds = programSchema().columnKinds.value(table);
    const Counter* counter = counterOf(table);
    for (int i = 0; i < kinds.size(); ++i) {
        const ProgramColumn& column = kinds[i];
        const QString c = quotedName(column.name);
        const bool counted = counter && column.name.compare(QLatin1String(counter->column), Qt::CaseInsensitive) == 0;
        if (counted)
            continue;
        const qsizetype first = out.checks.size();
        const auto add = [&](Refusal r, const QString& condition) { out.checks << ValueCheck{i, r, condition}; };
        if (column.notNull)
            add(Refusal::Null, c + QStringLiteral(" IS NULL"));
        const QString n = numberOf(c);
        const QString nullRefused = column.notNull ? QStringLiteral("1") : QStringLiteral("0");
        // The values of the column's own kind, and what refuses one of them: the same as the checks
        // below for such a value. stored: the same for any value, where the file declares the column
        // as the program does.
        QString ownType, ownRefused, stored;
        switch (kindOf(column)) {
        case Kind::Text: {
            const QString tooLong =
                QStringLiteral("length(%1) > %2").arg(c).arg(ColumnLimits::textWidth(table, column.name));
            add(Refusal::TooLong, tooLong);
            ownType = QStringLiteral("'text'");
            ownRefused = tooLong;
            stored = QStringLiteral("ifnull(%1, %2)").arg(tooLong, nullRefused);
            const QStringList codes = ColumnLimits::codes(table, column.name);
            if (!codes.isEmpty()) {
                const QString unknown =
                    QStringLiteral("CAST(%1 AS TEXT) COLLATE BINARY NOT IN ('', ' ', %2)").arg(c, sqlList(codes));
                add(Refusal::NotACode, QStringLiteral("(typeof(%1) = 'blob' OR %2)").arg(c, unknown));
                ownRefused += QStringLiteral(" OR ") + unknown;
                // Every code is within the width.
                stored = QStringLiteral("ifnull(%1 COLLATE BINARY NOT IN ('', ' ', %2), %3)")
                             .arg(c, sqlList(codes), nullRefused);
            }
            break;
        }
        case Kind::Long:
        case Kind::Double: {
            add(Refusal::NotANumber, QStringLiteral("(%1 IS NOT NULL AND %2 IS NULL)").arg(c, n));
            add(Refusal::NotFinite, QStringLiteral("abs(%1) = 9e999").arg(n));
            if (kindOf(column) == Kind::Double) {
                add(Refusal::NotAnAmount, QStringLiteral("abs(%1) > %2").arg(n, largest));
                // An infinity is past it too.
                ownType = QStringLiteral("'real', 'integer'");
                ownRefused = QStringLiteral("abs(%1) > %2").arg(c, largest);
                // A text or a blob sorts after every number.
                stored = QStringLiteral("ifnull(NOT (%1 BETWEEN -%2 AND %2), %3)").arg(c, largest, nullRefused);
                break;
            }
            const ColumnLimits::Range range = ColumnLimits::numberRange(table, column.name);
            const auto outside = [&](const QString& v) {
                return v + QStringLiteral(" NOT BETWEEN %1 AND %2").arg(range.least).arg(range.most);
            };
            add(Refusal::OutOfRange, QStringLiteral("(%1 <> CAST(%1 AS INTEGER) OR %2)").arg(n, outside(n)));
            ownType = QStringLiteral("'integer'");
            ownRefused = outside(c);
            if (const QList<qint64> codes = ColumnLimits::numberCodes(table, column.name); !codes.isEmpty()) {
                QStringList listed;
                for (qint64 v : codes)
                    listed << QString::number(v);
                const QString known = QStringLiteral(" NOT IN (") + listed.join(QStringLiteral(", ")) + QLatin1Char(')');
                add(Refusal::NotACode, n + known);
                ownRefused += QStringLiteral(" OR ") + c + known;
            }
            stored = QStringLiteral("CASE WHEN %1 IS NULL THEN %2 ELSE typeof(%1) <> 'integer' OR %3 END")
                         .arg(c, nullRefused, ownRefused);
            break;
        }
        case Kind::Date: {
            // As the program writes a day: 'yyyy-mm-dd', which SQLite's calendar gives back unchanged.
            const QString notADay =
                QStringLiteral("CAST(%1 AS TEXT) < '0001' OR date(%1, '+0 days') IS NOT %1 COLLATE BINARY").arg(c);
            add(Refusal::NotADate,
                QStringLiteral("(%1 IS NOT NULL AND (typeof(%1) <> 'text' OR %2))").arg(c, notADay));
            ownType = QStringLiteral("'text'");
            ownRefused = notADay;
            // A number or a blob is no day of SQLite's calendar as it stands.
            stored = QStringLiteral("CASE WHEN %1 IS NULL THEN %2 ELSE %3 END").arg(c, nullRefused, notADay);
            break;
        }
        }
        QStringList all;
        for (qsizetype k = first; k < out.checks.size(); ++k)
            all << out.checks[k].condition;
        const bool asDeclared = declared.value(column.name.toLower()).compare(column.type, Qt::CaseInsensitive) == 0;
        if (asDeclared && kindOf(column) == Kind::Double && column.notNull)
            amounts << c;
        else if (asDeclared)
            scans << stored;
        else
            scans << QStringLiteral("CASE WHEN typeof(%1) IN (%2) THEN %3 ELSE %4 END")
                         .arg(c, ownType, ownRefused, all.join(QStringLiteral(" OR ")));
    }
    // The amounts of a row at once, in two steps: a text or a blob sorts after every number, and a
    // null makes both null.
    if (amounts.size() == 1)
        scans << QStringLiteral("ifnull(NOT (%1 BETWEEN -%2 AND %2), 1)").arg(amounts[0], largest);
    else if (amounts.size() > 1)
        scans << QStringLiteral("ifnull(NOT (min(%1) >= -%2 AND max(%1) <= %2), 1)")
                     .arg(amounts.join(QStringLiteral(", ")), largest);
    out.anyRefused = scans.isEmpty() ? QStringLiteral("0")
                                     : QLatin1Char('(') + scans.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return out;
}

using ColumnLimits::codesText;

// Why the row of table that where selects (from the schema named schemaName, named rowName to the
// collector) is refused: the first of checks it fails, in words that name the value; nothing when
// it fails none.
std::optional<QString> refusalOf(SqliteFile& file, const QString& schemaName, const QString& table,
                                 const QList<ValueCheck>& checks, const QString& where, const QString& rowName)
{
    const QString from = QStringLiteral(" FROM %1.%2 NOT INDEXED ").arg(schemaName, quotedName(table)) + where;
    QStringList cases;
    for (int i = 0; i < checks.size(); ++i)
        cases << QStringLiteral("WHEN %1 THEN %2").arg(checks[i].condition).arg(i);
    Statement which(file, QStringLiteral("SELECT CASE %1 END").arg(cases.join(QLatin1Char(' '))) + from);
    if (!which.step() || sqlite3_column_type(which.get(), 0) == SQLITE_NULL)
        return std::nullopt;
    const ValueCheck& check = checks[sqlite3_column_int(which.get(), 0)];
    // A copy: value() gives a list of its own, gone with the statement.
    const ProgramColumn column = programSchema().columnKinds.value(table).at(check.column);
    const QString c = quotedName(column.name);
    const QString name = column.name;

    // The value as the collector is shown it: a text or blob by its first characters, quoted, a
    // number as SQLite holds it, a long integer grouped.
    Statement value(file, QStringLiteral("SELECT typeof(%1), CASE WHEN typeof(%1) IN ('text', 'blob') THEN "
                                         "quote(substr(%1, 1, 40)) || iif(length(%1) > 40, '...', '') ELSE "
                                         "quote(%1) END, %1")
                              .arg(c)
                        + from);
    if (!value.step())
        throw DbError(QStringLiteral("The table %1 changed while it was read.").arg(table));
    const QString type = value.text(0);
    QString shown = value.text(1);
    if (type == QLatin1String("integer") && kindOf(column) == Kind::Long)
        shown = grouped(sqlite3_column_int64(value.get(), 2));
    const QString holds = QStringLiteral("The table %1 holds %2 of %3 in %4; the program's %5 ")
                              .arg(table, withArticle(name), shown, rowName, name);
    switch (check.refusal) {
    case Refusal::Null:
        return QStringLiteral("The table %1 holds no %2 in %3; the program's rows always have one.")
            .arg(table, name, rowName);
    case Refusal::TooLong: {
        const int bytes = sqlite3_column_bytes(value.get(), 2);
        QString size;
        if (type == QLatin1String("blob"))
            size = grouped(bytes) + QStringLiteral(" bytes");
        else
            size = grouped(utf8Characters(reinterpret_cast<const char*>(sqlite3_column_text(value.get(), 2)), bytes))
                   + QStringLiteral(" characters");
        return tooLong(table, name, size, rowName);
    }
    case Refusal::NotFinite:
        return QStringLiteral("The table %1 holds %2 that is not a finite number in %3; the program's numbers are "
                              "finite.")
            .arg(table, withArticle(name), rowName);
    case Refusal::NotANumber:
        return holds + QStringLiteral("holds a number.");
    case Refusal::OutOfRange:
        return holds + QStringLiteral("holds whole numbers from %1.")
                           .arg(ColumnLimits::rangeText(ColumnLimits::numberRange(table, name)));
    case Refusal::NotAnAmount:
        return holds + QStringLiteral("runs from %1.").arg(ColumnLimits::amountRangeText());
    case Refusal::NotACode: {
        const QStringList codes = ColumnLimits::codes(table, name);
        if (!codes.isEmpty())
            return holds + QStringLiteral("holds %1.").arg(codesText(codes));
        QStringList numbers;
        for (qint64 v : ColumnLimits::numberCodes(table, name))
            numbers << QString::number(v);
        return holds + QStringLiteral("holds %1.").arg(listed(numbers).replace(QStringLiteral(" and "),
                                                                               QStringLiteral(" or ")));
    }
    case Refusal::NotADate:
        return holds + QStringLiteral("holds a calendar day, as yyyy-mm-dd.");
    }
    return std::nullopt;
}

// What a read of the rows of a table found: a refusal, or, where its one condition refused a row
// that none of its checks refuses (a value a crafted file stored otherwise than its declared type
// stores it), that the table is to be read again with the full condition.
struct Scan
{
    std::optional<QString> refusal;
    bool again = false;
};

// The rows of the program's table in the schema named schemaName judged by judged, in one read of
// them (NOT INDEXED: never through an index of the backup's that claims to hold them). Only a
// refused row is read again, to word its refusal. A value longer than the connection's length
// limit, and the counters' one row, are found by reading the rows one by one.
Scan scanRows(SqliteFile& file, const QString& schemaName, const QString& table, const TableChecks& judged)
{
    const QStringList& columns = programSchema().columns.value(table);
    const bool rowid = hasRowid(file, schemaName, table);
    const QList<ValueCheck>& checks = judged.checks;
    const QString& refused = judged.anyRefused;
    const QString from = QStringLiteral(" FROM %1.%2 NOT INDEXED").arg(schemaName, quotedName(table));
    const RowNames names(columns);
    const Counter* counter = counterOf(table);
    const QString key = names.key() >= 0 ? quotedName(columns[names.key()]) : QStringLiteral("NULL");
    const auto refusal = [&](const QString& where, const std::optional<QString>& k, qint64 row) {
        const std::optional<QString> reason = refusalOf(file, schemaName, table, checks, where, names.name(k, row));
        return Scan{reason, !reason};
    };

    // The first refused row, when no value is too long to read.
    if (rowid && !counter) {
        Statement first(file, QStringLiteral("SELECT rowid, %1").arg(key) + from + QStringLiteral(" WHERE ") + refused
                                  + QStringLiteral(" LIMIT 1"));
        const int rc = sqlite3_step(first.get());
        if (rc == SQLITE_ROW) {
            const qint64 row = sqlite3_column_int64(first.get(), 0);
            const std::optional<QString> k = names.key() >= 0 ? std::optional<QString>(first.text(1)) : std::nullopt;
            return refusal(QStringLiteral("WHERE rowid = %1").arg(row), k, row);
        }
        if (rc == SQLITE_DONE)
            return {};
        if (rc != SQLITE_TOOBIG)
            first.fail();
    }

    // Row by row.
    const int counterColumn = counter ? indexOfName(columns, QString::fromLatin1(counter->column)) : -1;
    const QString counted = counter ? quotedName(columns[counterColumn]) : QStringLiteral("NULL");
    Statement stmt(file, QStringLiteral("SELECT %1, %2, %3, %4")
                                 .arg(rowid ? QStringLiteral("rowid") : QStringLiteral("NULL"), key, counted, refused)
                             + from);
    std::optional<QString> counterRefusal;
    qint64 read = 0, lastRowid = 0;
    sqlite3_stmt* s = stmt.get();
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE)
            break;
        if (rc == SQLITE_TOOBIG)
            return {tooLongToRead(file, schemaName, table, columns, rowid, read, lastRowid)};
        if (rc != SQLITE_ROW)
            stmt.fail();
        ++read;
        if (rowid)
            lastRowid = sqlite3_column_int64(s, 0);
        if (sqlite3_column_int(s, 3) != 0) {
            const std::optional<QString> k = names.key() >= 0 ? std::optional<QString>(stmt.text(1)) : std::nullopt;
            const QString where = rowid ? QStringLiteral("WHERE rowid = %1").arg(lastRowid)
                                        : QStringLiteral("LIMIT 1 OFFSET %1").arg(read - 1);
            return refusal(where, k, rowid ? lastRowid : read);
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
        return {QStringLiteral("The table %1 holds %2; the program's holds one, its counter.")
                    .arg(table, read == 0 ? QStringLiteral("no row") : grouped(read) + QStringLiteral(" rows"))};
    return {counterRefusal};
}

// Whether the rows of the program's table in the schema named schemaName hold only what the
// program itself writes there (valueChecks), and no two share a key: a reason naming table,
// column, row and value when they do not. A value is judged as the program's column would take it
// (a text that reads as a number becomes one in a column of numbers).
std::optional<QString> judgeRows(SqliteFile& file, const QString& schemaName, const QString& table)
{
    QHash<QString, QString> declared;
    for (const QStringList& c : rows(file, QString::fromLatin1(ColumnsSql).arg(schemaName), {table}))
        declared.insert(c[0].toLower(), c[3]);
    Scan scan = scanRows(file, schemaName, table, valueChecks(table, declared));
    if (scan.again)
        scan = scanRows(file, schemaName, table, valueChecks(table, {}));
    if (scan.refusal)
        return scan.refusal;
    if (scan.again)
        throw DbError(QStringLiteral("The table %1 changed while it was read.").arg(table));
    return judgeKeys(file, schemaName, table, hasRowid(file, schemaName, table));
}

std::optional<QString> judgeValues(SqliteFile& file, const QString& schemaName)
{
    for (const QString& t : programSchema().tables)
        if (std::optional<QString> reason = judgeRows(file, schemaName, t))
            return reason;
    // NOT INDEXED: the table's own rows, as the restore copies them, never an index that claims one.
    const QString countyRow =
        QStringLiteral("select count(*) from %1.Millfile NOT INDEXED where District || Ward = '000'").arg(schemaName);
    if (rows(file, countyRow).value(0).value(0).toInt() == 0)
        return QStringLiteral("The file has no county rate row.");
    return std::nullopt;
}

const QString Damaged = QStringLiteral("The file is damaged or is not a database.");
const QString OtherEncoding = QStringLiteral("The file's text is not in UTF-8, the encoding of the program's data files.");
const QString TooMuchWork = QStringLiteral("Reading the file took far more work than a data file of its size takes, "
                                           "and was stopped.");

// SQLite's check of the file's pages and b-trees, its NOT NULL columns and its column types, in
// the schema named schemaName: nothing when it is whole. Unlike the whole check it leaves the
// indexes' contents alone, whose expressions would be the file's own: the restore builds its
// indexes anew. Throws DbError when the check cannot run for a reason other than damage.
std::optional<QString> damage(SqliteFile& file, const QString& schemaName)
{
    try {
        const QString check = QStringLiteral("PRAGMA %1.quick_check(1)").arg(schemaName);
        const QString finding = rows(file, check).value(0).value(0);
        return finding == QLatin1String("ok") ? std::nullopt : std::optional<QString>(finding);
    } catch (const DbError&) {
        const int rc = sqlite3_errcode(file.handle());
        if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB)
            return Damaged;
        throw;
    }
}

// Why SQLite could not read the backup at path on file: damage, another program's unfinished write
// (a journal it left, which the file may not be read without), another text encoding, a file that
// asks more work than the guard allows.
QString unreadable(SqliteFile& file, const QString& path, const DbError& e)
{
    // A wait for the data file that the collector stopped says nothing of the backup.
    if (file.waitStopped())
        throw WaitStopped();
    const int code = sqlite3_extended_errcode(file.handle());
    if ((code & 0xff) == SQLITE_CANTOPEN)
        return refusalToRead(path, RefusedFile::Backup)
            .value_or(path + QStringLiteral(": ") + refusalInWords(e.sqliteText(), RefusedFile::Backup));
    if (code == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral("The file is not whole: a program was stopped while it was writing it, and its "
                              "journal %1 is still beside it.")
            .arg(path + QStringLiteral("-journal"));
    if (code == SQLITE_INTERRUPT)
        return TooMuchWork;
    if (e.sqliteText().contains(QLatin1String("text encoding")))
        return OtherEncoding;
    return Damaged;
}

QString walBeside(const QString& path)
{
    return QStringLiteral("The file is not whole: a program was writing it, and its log %1, which holds what it "
                          "wrote, is still beside it.")
        .arg(path + QStringLiteral("-wal"));
}

// ---- the connection that reads a file from outside

// The work the judgement of a file, and then its copy, may take: in steps of SQLite's virtual
// machine, per page of the file. The demo district takes about 2,900 a page for the judgement and
// 2,600 for the copy, a file of bills that hold nothing but their numbers 9,900 and 8,800; only a
// file made to cost more than its size is stopped.
constexpr qint64 StepsPerPage = 100000;
constexpr qint64 StepsAtLeast = 100000000;
// How often the guard counts.
constexpr int StepsPerCount = 1000;

// SQLite's own guards for a file from outside on the connection that reads it, for as long as the
// object lives: defensive (no write to its schema, to the shadow tables of a virtual table or to
// its pages), its schema trusted for nothing (no function of it that is not harmless runs), no
// string or row longer than LengthLimit, and the work bounded by the file's size once allow() has
// been told it.
class ReadingGuard
{
public:
    explicit ReadingGuard(SqliteFile& file) : m_db(file.handle())
    {
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, LengthLimit);
        sqlite3_progress_handler(m_db, StepsPerCount, &ReadingGuard::count, this);
    }
    ~ReadingGuard() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;

    // The work allowed from here on: that of a file of the pages of the file in schemaName.
    void allow(SqliteFile& file, const QString& schemaName)
    {
        const QString count = QStringLiteral("PRAGMA %1.page_count").arg(schemaName);
        const qint64 pages = rows(file, count).value(0).value(0).toLongLong();
        m_left = std::max(StepsAtLeast, pages * StepsPerPage) / StepsPerCount;
    }

private:
    // Stops the statement that uses the last of the work allowed, and counts no more after it, so
    // that the rollback that follows runs.
    static int count(void* self)
    {
        qint64& left = static_cast<ReadingGuard*>(self)->m_left;
        return left >= 0 && --left < 0;
    }
    sqlite3* m_db;
    qint64 m_left = -1;  // not counted yet
};

// The schema name the backup is attached under, to be judged and written into the data file.
const QLatin1String Backup("backup");

// Whether the first page of the database file at path says it is kept in write-ahead mode.
bool writeAheadHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && (header[18] == 2 || header[19] == 2);
}

// The file at path attached as Backup on file's connection, read-only: nothing of it can change,
// not even a journal that a killed program left beside it. Before any transaction, which refuses
// it. A file with its write-ahead log beside it is refused (the reason): its rows are not its own.
// One in write-ahead mode with no log, whole as it stands, is read as it is, alone: else SQLite
// would leave a log and its shared memory beside it. Throws DbError when SQLite cannot read it.
std::optional<QString> attachBackup(SqliteFile& file, const QString& path)
{
    const QFileInfo wal(path + QStringLiteral("-wal"));
    if (wal.size() > 0)
        return walBeside(path);
    const bool alone = wal.exists() || wal.isSymLink() || writeAheadHeader(path);
    const QByteArray uri = "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath()).toPercentEncoding("/")
                           + "?mode=ro" + (alone ? "&immutable=1" : "");
    rows(file, QStringLiteral("ATTACH DATABASE ? AS ") + Backup, {QString::fromUtf8(uri)});
    return std::nullopt;
}

// Whether the file attached as Backup is the database of file's connection itself: the name it was
// opened by leads to the data file, and still to the file opened.
bool backupIsTheDataFile(SqliteFile& file)
{
    int moved = 0;
    sqlite3_file_control(file.handle(), Backup.data(), SQLITE_FCNTL_HAS_MOVED, &moved);
    const char* opened = sqlite3_db_filename(file.handle(), Backup.data());
    const char* data = sqlite3_db_filename(file.handle(), "main");
    return !moved && opened && data && FileIdentity::same(QFile::decodeName(opened), QFile::decodeName(data));
}

// The attached backup judged as a whole, in the transaction the caller holds: its catalogue first,
// before anything of it is read that its schema's expressions would touch, then its pages, then
// its values. Nothing when it can replace the data file; otherwise the reason. The work allowed is
// counted afresh for it.
std::optional<QString> judgeAttached(SqliteFile& file, const QString& path, ReadingGuard& guard)
{
    try {
        guard.allow(file, Backup);
        // A log that came beside it after it was looked for, and that SQLite reads with it.
        if (rows(file, QStringLiteral("PRAGMA %1.journal_mode").arg(Backup)).value(0).value(0) == QLatin1String("wal"))
            return walBeside(path);
        if (std::optional<QString> reason = judgeSchema(file, Backup))
            return reason;
        if (damage(file, Backup))
            return Damaged;
        return judgeValues(file, Backup);
    } catch (const DbError& e) {
        return unreadable(file, path, e);
    }
}

qint64 dataVersion(SqliteFile& file)
{
    return rows(file, QStringLiteral("PRAGMA %1.data_version").arg(Backup)).value(0).value(0).toLongLong();
}

} // namespace

QString SafetyCopyName(const QDateTime& now)
{
    const QTime t = now.time();
    return QStringLiteral("Levyk %1 %2-%3-%4 %5.tmp")
        .arg(now.date().toString(QStringLiteral("yyyy-MM-dd")))
        .arg(twelveHour(t), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(meridiem(t));
}

QString GeneralDateText(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6 %7")
        .arg(d.month())
        .arg(d.day())
        .arg(d.year())
        .arg(twelveHour(t))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(meridiem(t));
}

std::optional<QString> judgeBackup(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name))
        return QStringLiteral("\"%1\" is not a file name of this folder.").arg(name);
    const QString path = folder + name;
    if (!QFileInfo(path).isFile())
        return QStringLiteral("There is no file %1.").arg(path);
    try {
        // Attached to a connection of its own, as the restore attaches it to the data file's.
        SqliteFile file(QStringLiteral(":memory:"), SqliteFile::Mode::ReadWriteAttachingUris);
        ReadingGuard guard(file);
        try {
            if (std::optional<QString> reason = attachBackup(file, path))
                return reason;
        } catch (const DbError& e) {
            return unreadable(file, path, e);
        }
        // One read of the file from the first look to the last.
        file.exec("BEGIN");
        const std::optional<QString> reason = judgeAttached(file, path, guard);
        sqlite3_exec(file.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return reason;
    } catch (const DbError&) {
        return Damaged;
    }
}

std::optional<QString> copyDatabase(const QString& from, const QString& to, int busyMs)
{
    try {
        // Read-write where the file allows it, so that a journal left by a killed writer is rolled back.
        SqliteFile source(from, SqliteFile::Mode::ReadWrite, RefusedFile::SafetyCopy);
        source.setBusyTimeout(busyMs);
        SqliteFile target(to, QFileInfo::exists(to) ? SqliteFile::Mode::ReadWrite : SqliteFile::Mode::Create);
        target.setBusyTimeout(busyMs);
        source.copyInto(target);
    } catch (const DbError& e) {
        return e.text();
    }
    return std::nullopt;
}

QDateTime lastModified(const QString& path)
{
    return QFileInfo(path).lastModified();
}

namespace {

// The backup's rows of the program's table in the data file's table, by column name and each with
// its rowid (a backup's table without rowid gives its rows new ones, in its order).
void copyRows(SqliteFile& data, const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quotedName(c);
    const QString list =
        (hasRowid(data, Backup, table) ? QStringLiteral("rowid, ") : QString()) + quoted.join(QStringLiteral(", "));
    // NOT INDEXED: the table's own rows, never an index of the backup's that claims to hold them.
    exec(data, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 NOT INDEXED")
                   .arg(quotedName(table), list, Backup));
}

// The attached backup's rows written into the data file's database, inside the transaction that
// holds it: its objects made anew from the program's schema. Nothing of the backup's schema runs;
// its tables that are not the program's stay behind, with their indexes, triggers and statistics.
void writeBackupInto(SqliteFile& data)
{
    // The data file's own objects go, whatever they are: triggers and views before the tables they
    // name, virtual tables before the rest, since each takes its shadow tables with it (which the
    // defensive connection may not drop alone), then every table left, with its indexes; then the
    // planner's statistics of those tables.
    const QString objects = QStringLiteral("select name from main.sqlite_master where type = ? and ") + NotInternal;
    for (const char* type : {"trigger", "view"})
        for (const QStringList& r : rows(data, objects, {QString::fromLatin1(type)}))
            exec(data, QStringLiteral("DROP %1 main.%2").arg(QString::fromLatin1(type).toUpper(), quotedName(r[0])));
    for (const QString& condition : {QStringLiteral(" and sql like 'create virtual %'"), QString()})
        for (const QStringList& r : rows(data, objects + condition, {QStringLiteral("table")}))
            exec(data, QStringLiteral("DROP TABLE IF EXISTS main.") + quotedName(r[0]));
    const QString statistics = QStringLiteral(
        R"(select name from main.sqlite_master where type = 'table' and name like 'sqlite\_stat%' escape '\')");
    for (const QStringList& r : rows(data, statistics))
        exec(data, QStringLiteral("DROP TABLE main.") + quotedName(r[0]));
    // SQLite keeps this one once made; the program's tables have no counters in it.
    if (!rows(data, QStringLiteral("select 1 from main.sqlite_master where name = 'sqlite_sequence'")).isEmpty())
        data.exec("DELETE FROM main.sqlite_sequence");

    // The program's schema, its tables before the rows and its indexes after them, which is faster
    // than an index kept up to date row by row. Unqualified, its statements make their objects in
    // the data file's own database.
    const Schema& schema = programSchema();
    for (const QString& sql : schema.tableTexts)
        exec(data, sql);
    for (const QString& t : schema.tables)
        copyRows(data, t, schema.columns.value(t));
    for (const QString& sql : schema.indexTexts)
        exec(data, sql);
}

// The data file's schema as the restore leaves it: the program's objects alone, and nothing the
// judgement of a backup refuses. Throws DbError.
void checkRestoredSchema(SqliteFile& data)
{
    const Schema& schema = programSchema();
    for (const QStringList& o : rows(data, QStringLiteral("select name, type from main.sqlite_master where ") + NotInternal))
        if (schema.objects.value(o[0].toLower()) != o[1])
            throw DbError(QStringLiteral("The restored file holds %1, which is not the program's.").arg(quotedName(o[0])));
    if (const std::optional<QString> reason = judgeSchema(data, QStringLiteral("main")))
        throw DbError(*reason);
}

// The made file takes the name to, by a rename that replaces nothing: a file that has the name by
// then stays. Throws DbError.
void renameOntoFreeName(QTemporaryFile& made, const QString& to)
{
    QString error;
    if (!renameToNewName(made.fileName(), to, &error)) {
        const QFileInfo taken(to);
        throw DbError(taken.exists() || taken.isSymLink() ? to + QStringLiteral(" exists already.") : error);
    }
    made.setAutoRemove(false);
}

} // namespace

std::optional<RestoreFailure> restoreDatabase(const QString& backup, const QString& dataFile, const QString& safetyCopy,
                                              int busyMs, const RestoreWatch& watch)
{
    using Step = RestoreFailure::Step;
    // A file that has the safety copy's name already (an earlier restore's of the same second, the
    // data file itself) is never written over or deleted.
    if (const QFileInfo taken(safetyCopy); taken.exists() || taken.isSymLink())
        return RestoreFailure{Step::SafetyCopy, safetyCopy + QStringLiteral(" exists already.")};
    Step step = Step::Restore;
    try {
        // Named by its whole path: a name of its own that begins "file:" is no URI.
        SqliteFile data(QFileInfo(dataFile).absoluteFilePath(), SqliteFile::Mode::ReadWriteAttachingUris);
        data.setBusyTimeout(busyMs);
        ReadingGuard guard(data);
        // The file judged is the file attached, and what is restored: it is read through this
        // connection alone, whatever takes its name meanwhile. It is judged before the write lock,
        // so that no other program's posting waits for that, and judged again under the lock only
        // when another program has written it meanwhile.
        qint64 judgedVersion = 0;
        try {
            if (std::optional<QString> reason = attachBackup(data, backup))
                return RestoreFailure{Step::Backup, *reason};
            // Its write lock would wait for the restore's own read of it.
            if (backupIsTheDataFile(data))
                return RestoreFailure{Step::Backup, QStringLiteral("The file to restore is the data file itself.")};
            data.exec("BEGIN");
            judgedVersion = dataVersion(data);
            const std::optional<QString> reason = judgeAttached(data, backup, guard);
            sqlite3_exec(data.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            if (reason)
                return RestoreFailure{Step::Backup, *reason};
        } catch (const DbError& e) {
            if (data.waitStopped())
                return RestoreFailure{Step::Stopped, WaitStoppedText};
            if (!QFileInfo(backup).isFile())
                return RestoreFailure{Step::Backup, QStringLiteral("There is no file %1.").arg(backup)};
            return RestoreFailure{Step::Backup, unreadable(data, backup, e)};
        }
        if (watch.judged)
            watch.judged();

        // The safety copy is written under a working name, locked while it is written, and takes
        // its own name only once whole: a kill leaves a file that the next restore or backup into
        // this folder removes, never a safety copy that holds nothing.
        step = Step::SafetyCopy;
        removeLeftSnapshots(dataFile, safetyCopy);
        const std::unique_ptr<QTemporaryFile> made = makeLockedFile(dataFile, safetyCopy, RefusedFile::SafetyCopy);
        const QString madeJournal = made->fileName() + QStringLiteral("-journal");
        bool saved = false;
        // Told once the lock is let go, however the restore ends.
        struct Released
        {
            const RestoreWatch& watch;
            bool held = false;
            ~Released()
            {
                if (held && watch.released)
                    watch.released();
            }
        } released{watch};
        try {
            // The write lock, waited for as any write waits, held until the restore has committed.
            step = Step::Restore;
            data.exec("BEGIN IMMEDIATE");
            released.held = true;
            if (watch.locked)
                watch.locked();
            try {
                step = Step::Backup;
                // Read under the lock from here on: its shared lock on the backup is held to the
                // commit too.
                if (dataVersion(data) != judgedVersion)
                    if (const std::optional<QString> reason = judgeAttached(data, backup, guard))
                        throw DbError(*reason);
                step = Step::SafetyCopy;
                {
                    // Read through a connection of its own: SQLite's backup interface refuses a
                    // source that holds a write transaction. It reads what the lock keeps: no other
                    // program can commit while it is held.
                    SqliteFile source(dataFile, SqliteFile::Mode::ReadOnly);
                    source.setBusyTimeout(busyMs);
                    SqliteFile copy(made->fileName(), SqliteFile::Mode::ReadWrite, RefusedFile::SafetyCopy);
                    copy.setBusyTimeout(busyMs);
                    source.copyInto(copy);
                }
                renameOntoFreeName(*made, safetyCopy);
                saved = true;
                step = Step::Restore;
                guard.allow(data, Backup);
                writeBackupInto(data);
                checkRestoredSchema(data);
                data.exec("COMMIT");
            } catch (const DbError& e) {
                const bool interrupted = sqlite3_errcode(data.handle()) == SQLITE_INTERRUPT;
                // A failed commit may keep its transaction: nothing of it is stored.
                sqlite3_exec(data.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                if (interrupted)
                    throw DbError(TooMuchWork);
                throw;
            }
        } catch (const DbError&) {
            // The working file goes with its journal (the made file removes itself when it has not
            // taken its name).
            if (!saved)
                QFile::remove(madeJournal);
            throw;
        }
    } catch (const WaitStopped& e) {
        return RestoreFailure{Step::Stopped, e.text()};
    } catch (const DbError& e) {
        return RestoreFailure{step, e.text()};
    }
    return std::nullopt;
}
