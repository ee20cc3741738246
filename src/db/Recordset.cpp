/*
 * Runs a translated query and gives its rows out through a cursor, reading from the driver as far
 * as callers ask. load() executes the statement and puts it in a RecordsetSource, which copies of
 * the record set share; hasRow() pulls rows from it through fetchUpTo(). With neither filter nor
 * sort, a visible row number is the fetched row number. Otherwise m_visible maps one to the other,
 * and the query has been read to its end first. In a Walk, moveNext() also lets go of the rows
 * behind the cursor.
 */
#include "db/Recordset.h"

#include "db/DatabaseConnection.h"
#include "db/InsideStatements.h"
#include "db/JetSql.h"
#include "db/RecordsetPacked.h"
#include "db/RecordsetSource.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>

void bindReadValues(QSqlQuery& query, const QVariantList& values)
{
    for (const QVariant& v : values) {
        // A null QString would reach SQLite as NULL, and a comparison with = NULL matches no row.
        // Nulls of other types are bound as they are.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(v);
    }
}

bool execRead(QSqlQuery& query, const QString& sqlText, const QVariantList& values)
{
    if (values.isEmpty())
        return query.exec(sqlText);
    // exec() is skipped after a failed prepare, so the error the caller reads is the one from
    // preparing.
    const bool prepared = query.prepare(sqlText);
    bindReadValues(query, values);
    return prepared && query.exec();
}

void RecordsetSource::fetchUpTo(qsizetype n)
{
    // n is a count from the query's first row, rows let go included: with first = 6 and 4 rows
    // held, read() is 10, and fetchUpTo(11) takes one more.
    while (!complete && read() < n) {
        if (!query || !query->next()) {
            // A row that could not be read is a failure, not the end of the rows.
            const QSqlError failed = query ? query->lastError() : QSqlError();
            // The error was copied above because the reset destroys the query. Setting complete
            // before the throw keeps a later call from stepping the failed statement again; the
            // rows already read stay.
            query.reset();
            complete = true;
            if (failed.isValid())
                throw connection ? connection->refused(failed) : DbError(dbErrorText(failed));
            break;
        }
        AnswerInsideStatements::rowTaken();
        if (!packed.isEmpty()) {
            rows.push_back(PackedRows::unpack(query->value(0).toString(), packed));
            continue;
        }
        const int count = fields.size();
        QVector<QVariant> row(count);
        for (int i = 0; i < count; ++i)
            row[i] = query->value(i);
        rows.push_back(std::move(row));
    }
}

void RecordsetSource::releaseBefore(qsizetype n)
{
    // upTo is an index into rows, not a row number. It stops at what has been read, and is
    // negative or small when row n is already gone, so the loop then does nothing.
    const qsizetype upTo = std::min(n, read()) - first;
    for (; cleared < upTo; ++cleared)
        rows[cleared] = QVector<QVariant>();
    // Removing from the front moves the rest down, so it waits until half are empty: 10 rows held
    // and 5 cleared gives first + 5, cleared 0 and 5 rows left.
    if (cleared > 0 && cleared * 2 >= rows.size()) {
        rows.remove(0, cleared);
        first += cleared;
        cleared = 0;
    }
}

Recordset::Recordset(DatabaseConnection* db, QString sqlText, Reading reading)
    : m_db(db), m_sql(std::move(sqlText)), m_reading(reading)
{
    load();
}

Recordset::Recordset(DatabaseConnection* db, QString sqlText, QVariantList values, Reading reading)
    : m_db(db), m_sql(std::move(sqlText)), m_values(std::move(values)), m_reading(reading)
{
    load();
}

// The new source stays local until its statement has run, so a requery that throws keeps the
// earlier source, with the cursor already at 0. Copies made before a requery go on reading the old
// source.
void Recordset::load()
{
    m_pos = 0;
    if (!m_db)
        throw DbError(QStringLiteral("The database connection is not open."));
    m_db->requireOpen();
    const QString sql = translateJetSql(m_sql);
    std::optional<PackedRows::Selection> packed;
    if (m_reading == Reading::Walk)
        packed = PackedRows::packedSelection(*m_db, sql);
    auto source = std::make_shared<RecordsetSource>();
    source->query = std::make_unique<QSqlQuery>(m_db->database());
    source->query->setForwardOnly(true);
    const QString& text = packed ? packed->sql : sql;
    if (!m_db->read(*source->query, text, m_values))
        throw m_db->refused(source->query->lastError());
    source->connection = m_db;
    if (packed) {
        source->fields = std::move(packed->fields);
        source->packed = std::move(packed->columns);
    } else {
        const QSqlRecord rec = source->query->record();
        for (int i = 0; i < rec.count(); ++i) {
            QString name = rec.fieldName(i);
            // A joined column may come back as table.column; the readers use the column alone.
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0)
                name = name.mid(dot + 1);
            source->fields << name;
        }
    }
    m_source = std::move(source);
    m_db->track(m_source);
    rebuildVisible();
}

void Recordset::rebuildVisible()
{
    m_visible.clear();
    // Must be settled before the filter runs below: the filter reads through the cursor, and
    // rowIndex() uses m_visible only when m_identity is false.
    m_identity = !m_filter && m_sort.isEmpty();
    if (m_identity || !m_source)
        return;
    m_source->fetchAll();
    // Rows a walk has let go cannot be tested or shown, so numbering starts at the first row still
    // held.
    const int from = int(m_source->first + m_source->cleared);
    QVector<int> all(int(m_source->read()) - from);
    for (int i = 0; i < all.size(); ++i)
        all[i] = from + i;
    if (m_filter) {
        // Test each row as the current one, with every row visible.
        m_visible = all;
        QVector<int> kept;
        // The cursor itself is the loop variable, as the filter sees the current row. If rows 1
        // and 3 of 0 to 3 pass, m_visible becomes {1, 3}, and position 1 then means fetched row 3.
        for (m_pos = 0; m_pos < m_visible.size(); ++m_pos) {
            if (m_filter(*this))
                kept.push_back(m_visible[m_pos]);
        }
        m_visible = std::move(kept);
    } else {
        m_visible = std::move(all);
    }
    m_pos = 0;
    if (!m_sort.isEmpty())
        sort(m_sort);
}

const QStringList& Recordset::fieldNames() const
{
    static const QStringList none;
    return m_source ? m_source->fields : none;
}

int Recordset::indexOf(const QString& field) const
{
    const QStringList& fields = fieldNames();
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Recordset::hasRow(int visibleRow) const
{
    if (!m_source || visibleRow < 0)
        return false;
    if (!m_identity)
        return visibleRow < m_visible.size();
    m_source->fetchUpTo(qsizetype(visibleRow) + 1);
    return visibleRow < m_source->read();
}

const QVector<QVariant>& Recordset::heldRow(int visibleRow) const
{
    const int row = rowIndex(visibleRow);
    if (!m_source->holds(row))
        throw DbError(QStringLiteral("The record set is read forward once: the row asked for is behind the current one."));
    return m_source->row(row);
}

bool Recordset::eof() const
{
    return m_pos < 0 ? !hasRow(0) : !hasRow(m_pos);
}

bool Recordset::bof() const
{
    // Row 0 still counts as present after a walk has let it go, since read() includes such rows;
    // an empty set is both bof and eof.
    return m_pos < 0 || !hasRow(0);
}

void Recordset::moveNext()
{
    if (hasRow(m_pos))
        ++m_pos;
    // With a filter or sort, m_visible refers to fetched rows by number, so nothing is let go.
    // Copies share the source: a row one copy lets go is gone for the others too.
    if (m_reading == Reading::Walk && m_identity)
        m_source->releaseBefore(m_pos);
}

void Recordset::movePrevious()
{
    if (m_pos >= 0)
        --m_pos;
}

void Recordset::moveLast()
{
    const int n = recordCount();
    m_pos = n == 0 ? 0 : n - 1;
}

int Recordset::recordCount() const
{
    if (!m_source)
        return 0;
    if (!m_identity)
        return m_visible.size();
    m_source->fetchAll();
    return int(m_source->read());
}

bool Recordset::fetchedAll() const
{
    // complete is set by the read that finds no further row, so this can still be false just after
    // the last row was fetched.
    return !m_source || !m_identity || m_source->complete;
}

QVariant Recordset::value(const QString& field) const
{
    const int i = indexOf(field);
    if (i < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection: ") + field);
    return value(i);
}

QVariant Recordset::value(int column) const
{
    if (m_pos < 0 || !hasRow(m_pos))
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return heldRow(m_pos).value(column);
}

QString Recordset::text(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

double Recordset::number(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? 0.0 : v.toDouble();
}

QVariant Recordset::cell(int row, int column) const
{
    // Unlike value(), a row outside the set or already let go gives an invalid QVariant instead of
    // a throw, and the cursor stays where it is.
    if (!hasRow(row) || !m_source->holds(rowIndex(row)))
        return {};
    return m_source->row(rowIndex(row)).value(column);
}

void Recordset::requery()
{
    load();
}

void Recordset::setFilter(const QString& field, const QString& op, const QVariant& value)
{
    if (field.isEmpty()) {
        clearFilter();
        return;
    }
    const QString wanted = value.toString().trimmed();
    const bool notEqual = op.trimmed() == QLatin1String("<>");
    // The texts are captured by copy because the filter outlives this call and runs again at each
    // requery. A null reads as the empty text, so "=" with an empty value keeps nulls and blanks
    // alike.
    setFilter([field, wanted, notEqual](const Recordset& rs) {
        const bool same = rs.text(field).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        return notEqual ? !same : same;
    });
}

void Recordset::setFilter(std::function<bool(const Recordset&)> keep)
{
    m_filter = std::move(keep);
    rebuildVisible();
}

void Recordset::clearFilter()
{
    m_filter = nullptr;
    rebuildVisible();
}

bool Recordset::find(const std::function<bool(const Recordset&)>& test, bool forward)
{
    if (forward) {
        if (m_pos < 0)
            m_pos = 0;
        for (; hasRow(m_pos); ++m_pos) {
            if (test(*this))
                return true;
        }
        return false;
    }
    const int n = recordCount();
    // From eof the search back starts at the last row. With no rows m_pos becomes -1 and the loop
    // is passed over.
    if (m_pos >= n)
        m_pos = n - 1;
    for (; m_pos >= 0; --m_pos) {
        if (test(*this))
            return true;
    }
    return false;
}

void Recordset::sort(const QStringList& fields)
{
    struct Key { int column; bool descending; };
    QVector<Key> keys;
    // Every field is resolved before the order changes, so an unknown name throws with the rows as
    // they were.
    for (const QString& f : fields) {
        const QStringList parts = f.simplified().split(QLatin1Char(' '));
        const int column = indexOf(parts.value(0));
        if (column < 0)
            throw DbError(QStringLiteral("Item cannot be found in the collection: ") + parts.value(0));
        keys.push_back({column, parts.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    if (m_identity) {
        m_sort = fields;
        m_source->fetchAll();
        m_identity = false;
        const int from = int(m_source->first + m_source->cleared);
        m_visible.resize(int(m_source->read()) - from);
        for (int i = 0; i < m_visible.size(); ++i)
            m_visible[i] = from + i;
    }
    // Kept so that rebuildVisible() can sort again after a requery or a change of filter.
    m_sort = fields;
    // Nulls come before values, and after them under DESC, where the result is negated. If either
    // side is text both compare as text, so "10" comes before "9"; as numbers 9 comes first.
    auto compare = [](const QVariant& a, const QVariant& b) -> int {
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
        const int ta = a.typeId();
        if (ta == QMetaType::QString || b.typeId() == QMetaType::QString)
            return a.toString().compare(b.toString(), Qt::CaseInsensitive);
        if (ta == QMetaType::QDate || ta == QMetaType::QDateTime)
            return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    };
    const RecordsetSource& rows = *m_source;
    // Being stable, the sort leaves rows with equal keys in the order they had before it.
    std::stable_sort(m_visible.begin(), m_visible.end(), [&](int l, int r) {
        for (const Key& k : keys) {
            int c = compare(rows.row(l).value(k.column), rows.row(r).value(k.column));
            if (k.descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    m_pos = 0;
}

// The record set is taken by value, so the caller's cursor does not move, though the rows read
// land in the source both share.
QStringList textsOf(Recordset rows, const QString& field)
{
    QStringList texts;
    for (; !rows.eof(); rows.moveNext())
        texts << rows.text(field);
    return texts;
}
