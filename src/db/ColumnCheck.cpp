#include "db/ColumnCheck.h"

#include "common/Keys.h"
#include "common/Text.h"
#include "db/ColumnLimits.h"
#include "db/CurrentBill.h"
#include "db/DataFileWait.h"
#include "db/DatabaseConnection.h"
#include "db/ReadJudgement.h"
#include "db/Recordset.h"
#include "db/SqliteStatement.h"

#include <QSet>

using ProgramSchema::Kind;
using ProgramSchema::programSchema;

namespace {

// Texts in an SQL text.
QString sqlList(const QStringList& values)
{
    QStringList quoted;
    for (const QString& v : values)
        quoted << SqlLiteral(v);
    return quoted.join(QStringLiteral(", "));
}

// The program's columns of the table (as the schema spells it) that are not written out as
// describing, in the schema's order.
QList<const ProgramSchema::Column*> decidingOf(const QString& table)
{
    QList<const ProgramSchema::Column*> out;
    const ProgramSchema::Schema& schema = programSchema();
    const auto kinds = schema.columnKinds.constFind(table);
    if (kinds == schema.columnKinds.cend())
        return out;
    for (const ProgramSchema::Column& c : *kinds)
        if (!ColumnLimits::mendable(table, c.name))
            out << &c;
    return out;
}

} // namespace

QString ColumnCheck::Conditions::any() const
{
    QStringList all;
    for (const Check& c : checks)
        all << c.condition;
    if (all.isEmpty())
        return QStringLiteral("0");
    if (ownType.isEmpty())
        return QLatin1Char('(') + all.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return QStringLiteral("(CASE WHEN typeof(%1) IN (%2) THEN %3 ELSE %4 END)")
        .arg(column, ownType, ownRefused, all.join(QStringLiteral(" OR ")));
}

QString ColumnCheck::numberOf(const QString& c)
{
    return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN %1 WHEN 'real' THEN %1 WHEN 'text' THEN "
                          "iif(CAST(%1 AS NUMERIC) = CAST(%1 AS TEXT), CAST(%1 AS NUMERIC), NULL) END)")
        .arg(c);
}

ColumnCheck::Conditions ColumnCheck::conditionsOf(const QString& table, const ProgramSchema::Column& column)
{
    Conditions out;
    const QString c = sqliteQuotedName(column.name);
    out.column = c;
    const QString largest = QString::number(ColumnLimits::LargestAmount, 'f', 1);
    const auto add = [&](Refusal r, const QString& condition) { out.checks << Check{r, condition}; };
    if (column.notNull)
        add(Refusal::Null, c + QStringLiteral(" IS NULL"));
    const QString n = numberOf(c);
    const QString nullRefused = column.notNull ? QStringLiteral("1") : QStringLiteral("0");
    switch (column.kind) {
    case Kind::Text: {
        const QString tooLong = QStringLiteral("length(%1) > %2").arg(c).arg(ColumnLimits::textWidth(table, column.name));
        const QStringList codes = ColumnLimits::codes(table, column.name);
        // A code past its width is outside its list, and named by its value, as the gate names it.
        if (codes.isEmpty())
            add(Refusal::TooLong, tooLong);
        out.ownType = QStringLiteral("'text'");
        out.ownRefused = tooLong;
        out.stored = QStringLiteral("ifnull(%1, %2)").arg(tooLong, nullRefused);
        if (!codes.isEmpty()) {
            const QString unknown =
                QStringLiteral("CAST(%1 AS TEXT) COLLATE BINARY NOT IN (%2)").arg(c, sqlList(blankCodes() + codes));
            add(Refusal::NotACode, QStringLiteral("(typeof(%1) = 'blob' OR %2)").arg(c, unknown));
            out.ownRefused += QStringLiteral(" OR ") + unknown;
            // Every code is within the width. A CASE of the codes costs SQLite about half what
            // NOT IN does; a null matches none of them.
            QString cases;
            for (const QString& code : blankCodes() + codes)
                cases += QStringLiteral(" WHEN %1 THEN 0").arg(SqlLiteral(code));
            const QString unlisted = QStringLiteral("CASE %1 COLLATE BINARY%2 ELSE 1 END").arg(c, cases);
            out.stored = column.notNull ? unlisted : QStringLiteral("(%1 IS NOT NULL AND %2)").arg(c, unlisted);
        }
        break;
    }
    case Kind::Long:
    case Kind::Double: {
        add(Refusal::NotANumber, QStringLiteral("(%1 IS NOT NULL AND %2 IS NULL)").arg(c, n));
        add(Refusal::NotFinite, QStringLiteral("abs(%1) = 9e999").arg(n));
        if (column.kind == Kind::Double) {
            add(Refusal::NotAnAmount, QStringLiteral("abs(%1) > %2").arg(n, largest));
            // An infinity is past it too.
            out.ownType = QStringLiteral("'real', 'integer'");
            out.ownRefused = QStringLiteral("abs(%1) > %2").arg(c, largest);
            // A text or a blob sorts after every number.
            out.stored = QStringLiteral("ifnull(NOT (%1 BETWEEN -%2 AND %2), %3)").arg(c, largest, nullRefused);
            break;
        }
        const ColumnLimits::Range range = ColumnLimits::numberRange(table, column.name);
        const auto outside = [&](const QString& v) {
            return v + QStringLiteral(" NOT BETWEEN %1 AND %2").arg(range.least).arg(range.most);
        };
        add(Refusal::OutOfRange, QStringLiteral("(%1 <> CAST(%1 AS INTEGER) OR %2)").arg(n, outside(n)));
        out.ownType = QStringLiteral("'integer'");
        out.ownRefused = outside(c);
        if (const QList<qint64> codes = ColumnLimits::numberCodes(table, column.name); !codes.isEmpty()) {
            QStringList listed;
            for (qint64 v : codes)
                listed << QString::number(v);
            const QString known = QStringLiteral(" NOT IN (") + listed.join(QStringLiteral(", ")) + QLatin1Char(')');
            add(Refusal::NotACode, n + known);
            out.ownRefused += QStringLiteral(" OR ") + c + known;
        }
        out.stored = QStringLiteral("CASE WHEN %1 IS NULL THEN %2 ELSE typeof(%1) <> 'integer' OR %3 END")
                         .arg(c, nullRefused, out.ownRefused);
        break;
    }
    case Kind::Date: {
        // As the program writes a day: 'yyyy-mm-dd', which SQLite's calendar gives back unchanged.
        const QString notADay =
            QStringLiteral("CAST(%1 AS TEXT) < '0001' OR date(%1, '+0 days') IS NOT %1 COLLATE BINARY").arg(c);
        add(Refusal::NotADate, QStringLiteral("(%1 IS NOT NULL AND (typeof(%1) <> 'text' OR %2))").arg(c, notADay));
        out.ownType = QStringLiteral("'text'");
        out.ownRefused = notADay;
        // A number or a blob is no day of SQLite's calendar as it stands.
        out.stored = QStringLiteral("CASE WHEN %1 IS NULL THEN %2 ELSE %3 END").arg(c, nullRefused, notADay);
        break;
    }
    }
    return out;
}

QString ColumnCheck::anyRefused(const QString& table, const QList<ProgramSchema::Column>& columns,
                                const QHash<QString, QString>& declared)
{
    QStringList scans, amounts;
    for (const ProgramSchema::Column& column : columns) {
        const bool asDeclared = declared.value(column.name.toLower()).compare(column.type, Qt::CaseInsensitive) == 0;
        if (asDeclared && column.kind == Kind::Double && column.notNull)
            amounts << sqliteQuotedName(column.name);
        else if (asDeclared)
            scans << conditionsOf(table, column).stored;
        else
            scans << conditionsOf(table, column).any();
    }
    // The amounts of a row at once, in two steps: a text or a blob sorts after every number, and a
    // null makes both null.
    const QString largest = QString::number(ColumnLimits::LargestAmount, 'f', 1);
    if (amounts.size() == 1)
        scans << QStringLiteral("ifnull(NOT (%1 BETWEEN -%2 AND %2), 1)").arg(amounts[0], largest);
    else if (amounts.size() > 1)
        scans << QStringLiteral("ifnull(NOT (min(%1) >= -%2 AND max(%1) <= %2), 1)")
                     .arg(amounts.join(QStringLiteral(", ")), largest);
    return scans.isEmpty() ? QStringLiteral("0")
                           : QLatin1Char('(') + scans.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString ColumnCheck::shownSql(const QString& c)
{
    return QStringLiteral("CASE WHEN typeof(%1) IN ('text', 'blob') THEN quote(substr(%1, 1, 40)) || "
                          "iif(length(%1) > 40, '...', '') ELSE quote(%1) END")
        .arg(c);
}

ColumnCheck::RowNames::RowNames(const QStringList& columns)
{
    for (const char* key : {"Recnum", "BillNo"}) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                m_key = i;
        if (m_key >= 0) {
            m_receipt = qstrcmp(key, "Recnum") == 0;
            break;
        }
    }
}

QString ColumnCheck::RowNames::name(const std::optional<QString>& key, qint64 row) const
{
    const QString k = key.value_or(QString()).trimmed();
    if (m_key < 0 || k.isEmpty() || k.size() > ColumnLimits::TextLimit)
        return QStringLiteral("row %1").arg(row);
    return m_receipt ? QStringLiteral("receipt ") + ReceiptNumberPrintForm(k) : QStringLiteral("bill ") + k;
}

QStringList ColumnCheck::decidingColumnsOf(const QString& table)
{
    QStringList out;
    for (const ProgramSchema::Column* c : decidingOf(programSchema().tableNames.value(table.toLower(), table)))
        out << c->name;
    return out;
}

namespace {

// Where the file stands: another connection's commit moves SQLite's data version, this one's own
// writes its count of changes, a change of any table's columns the schema's version, and an
// opening of the connection begins anew.
struct FileStamp
{
    const DatabaseConnection* connection = nullptr;
    quint64 openings = 0;
    qint64 dataVersion = -1;
    qint64 changes = -1;
    qint64 schemaVersion = -1;
    bool operator==(const FileStamp&) const = default;
};

FileStamp fileStamp(DatabaseConnection& db)
{
    Recordset r = db.open(QStringLiteral("SELECT (SELECT data_version FROM pragma_data_version), total_changes(), "
                                         "(SELECT schema_version FROM pragma_schema_version)"));
    return {&db, db.openings(), r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong()};
}

// The reads found within the table, by table, rows and columns, while the file stands as stamped.
struct CleanReads
{
    FileStamp stamp;
    QSet<QString> reads;
};

CleanReads& cleanReads()
{
    static CleanReads clean;
    return clean;
}

} // namespace

std::optional<QString> ColumnCheck::firstBeyondTheTable(DatabaseConnection& db, const QList<ColumnsRead>& reads)
{
    // Its own statements read the values to judge them.
    const ReadsUnjudged judging(db);
    const ProgramSchema::Schema& schema = programSchema();
    // A read found within the table is not read again until the file has changed. Inside a
    // transaction a read remembered before it still holds while the file stands as it was (no
    // other program's commit, none of the action's own writes), but nothing new is remembered: a
    // rollback takes the action's writes back, and the stamp would not move back with them.
    CleanReads& clean = cleanReads();
    const FileStamp now = fileStamp(db);
    const bool remember = !db.inTransaction();
    const bool standing = now == clean.stamp;
    if (remember && !standing)
        clean = {now, {}};
    for (const ColumnsRead& read : reads) {
        const auto spelled = schema.tableNames.constFind(read.table.toLower());
        if (spelled == schema.tableNames.cend())
            throw DbError(QStringLiteral("%1 is not a table of the program's data file.").arg(read.table));
        const QString table = *spelled;
        // The columns judged are the table's: the table and its rows name the read.
        const QString readName = table + QLatin1Char('\n') + read.rows;
        if ((remember || standing) && clean.reads.contains(readName))
            continue;
        const QList<const ProgramSchema::Column*> columns = decidingOf(table);
        if (columns.isEmpty())
            continue;
        QList<ProgramSchema::Column> asked;
        QList<Conditions> conditions;
        for (const ProgramSchema::Column* column : columns) {
            asked << *column;
            conditions << conditionsOf(table, *column);
        }
        QHash<QString, QString> declared;
        for (Recordset types = db.open(QStringLiteral("SELECT name, type FROM pragma_table_info(%1)").arg(SqlLiteral(table)));
             !types.eof(); types.moveNext())
            declared.insert(types.value(0).toString().toLower(), types.value(1).toString());
        const RowNames names(schema.columns.value(table));
        const QString key =
            names.key() >= 0 ? sqliteQuotedName(schema.columns.value(table).at(names.key())) : QStringLiteral("NULL");
        // For each column, which of its checks the row fails first: worked out for the one row found.
        QStringList which;
        for (const Conditions& c : conditions) {
            QStringList cases;
            for (int i = 0; i < c.checks.size(); ++i)
                cases << QStringLiteral("WHEN %1 THEN %2").arg(c.checks[i].condition).arg(i);
            which << QStringLiteral("CASE %1 END").arg(cases.join(QLatin1Char(' ')));
        }
        // NOT INDEXED: the table's own rows, never an index that claims to hold them.
        const QString refused = anyRefused(table, asked, declared);
        Recordset found = db.open(QStringLiteral("SELECT rowid, %1, %2 FROM %3 NOT INDEXED WHERE %4 LIMIT 1")
                                      .arg(key, which.join(QStringLiteral(", ")), sqliteQuotedName(table),
                                           read.rows.isEmpty() ? refused
                                                               : QStringLiteral("(%1) AND %2").arg(read.rows, refused)));
        if (found.eof()) {
            if (remember)
                clean.reads.insert(readName);
            continue;
        }
        const qint64 rowid = found.value(0).toLongLong();
        const QVariant k = found.value(1);
        const QString rowName = names.name(k.isNull() ? std::nullopt : std::optional<QString>(k.toString()), rowid);
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant failed = found.value(2 + i);
            if (failed.isNull())
                continue;
            const Check& check = conditions[i].checks.at(failed.toInt());
            const ProgramSchema::Column& column = *columns[i];
            const QString c = sqliteQuotedName(column.name);
            Recordset value =
                db.open(QStringLiteral("SELECT typeof(%1), %2, CAST(%1 AS TEXT), length(%1) FROM %3 NOT INDEXED WHERE rowid = %4")
                            .arg(c, shownSql(c), sqliteQuotedName(table))
                            .arg(rowid));
            const QString type = value.value(0).toString();
            QString shown = value.value(1).toString();
            if (type == QLatin1String("integer") && column.kind == Kind::Long)
                // As text: the driver reads a long integer as 32 bits, and the value is shown as stored.
                shown = ColumnLimits::grouped(value.value(2).toString().toLongLong());
            const QString size = ColumnLimits::grouped(value.value(3).toLongLong())
                                 + (type == QLatin1String("blob") ? QStringLiteral(" bytes") : QStringLiteral(" characters"));
            return ColumnLimits::refusalSentence(check.refusal, table, column.name,
                                                 check.refusal == Refusal::TooLong ? size : shown, rowName);
        }
    }
    return std::nullopt;
}

void ColumnCheck::checkBeforeRun(DatabaseConnection& db, const QList<ColumnsRead>& reads)
{
    if (const std::optional<QString> beyond = firstBeyondTheTable(db, reads))
        throw BeyondTheTable(*beyond);
}

namespace {

// Gives up at the first pause: the check ahead never shows the wait for the data file. In place
// for its scope, whatever leaves it.
class GiveUpAtOnce : public DataFileWaiter
{
public:
    GiveUpAtOnce() : m_was(setDataFileWaiter(this)) {}
    ~GiveUpAtOnce() override { setDataFileWaiter(m_was); }
    GiveUpAtOnce(const GiveUpAtOnce&) = delete;
    GiveUpAtOnce& operator=(const GiveUpAtOnce&) = delete;
    bool pause() override { return false; }
    void done() override {}

private:
    DataFileWaiter* m_was;
};

} // namespace

void ColumnCheck::checkAhead(DatabaseConnection& db, const QList<ColumnsRead>& reads)
{
    const GiveUpAtOnce giveUp;
    try {
        (void)firstBeyondTheTable(db, reads);
    } catch (const DbError&) {
        // The run asks again and tells what it finds.
    }
}

const QStringList& ColumnCheck::blankCodes()
{
    static const QStringList blanks{QString(), QStringLiteral(" ")};
    return blanks;
}

QString ColumnCheck::blankSql(const QString& c)
{
    return QStringLiteral("(%1 IN (%2))").arg(c, sqlList(blankCodes()));
}

QString ColumnCheck::codeSql(const QString& c, const QString& code)
{
    return QStringLiteral("(%1 = %2 COLLATE BINARY)").arg(c, SqlLiteral(code));
}
