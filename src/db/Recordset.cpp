#include "db/Recordset.h"

#include "db/DatabaseConnection.h"
#include "db/JetSql.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

Recordset::Recordset(DatabaseConnection* db, QString sqlText)
    : m_db(db), m_sql(std::move(sqlText))
{
    load();
}

void Recordset::load()
{
    m_fields.clear();
    m_rows.clear();
    m_visible.clear();
    m_pos = 0;
    if (!m_db || !m_db->isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    QSqlQuery q(m_db->database());
    q.setForwardOnly(true);
    if (!q.exec(translateJetSql(m_sql))) {
        const QSqlError e = q.lastError();
        throw DbError(e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i) {
        QString name = rec.fieldName(i);
        // A joined column may come back as table.column; the readers use the column alone.
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name = name.mid(dot + 1);
        m_fields << name;
    }
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        m_rows.push_back(std::move(row));
    }
    m_visible.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        m_visible.push_back(i);
    if (m_filter)
        setFilter(m_filter);
}

int Recordset::indexOf(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Recordset::hasField(const QString& field) const
{
    return indexOf(field) >= 0;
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
    if (eof() || bof())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_rows[m_visible[m_pos]].value(column);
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
    if (row < 0 || row >= m_visible.size())
        return {};
    return m_rows[m_visible[row]].value(column);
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
    setFilter([field, wanted, notEqual](const Recordset& rs) {
        const bool same = rs.text(field).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        return notEqual ? !same : same;
    });
}

void Recordset::setFilter(std::function<bool(const Recordset&)> keep)
{
    m_filter = std::move(keep);
    m_visible.clear();
    // Walk every row with the filter off, keeping those it accepts.
    QVector<int> all(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        all[i] = i;
    std::swap(m_visible, all);
    QVector<int> kept;
    for (m_pos = 0; m_pos < m_visible.size(); ++m_pos) {
        if (!m_filter || m_filter(*this))
            kept.push_back(m_visible[m_pos]);
    }
    m_visible = std::move(kept);
    m_pos = 0;
}

void Recordset::clearFilter()
{
    m_filter = nullptr;
    m_visible.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        m_visible.push_back(i);
    m_pos = 0;
}

bool Recordset::find(const std::function<bool(const Recordset&)>& test, bool forward)
{
    if (m_visible.isEmpty())
        return false;
    if (forward) {
        if (m_pos < 0)
            m_pos = 0;
        for (; m_pos < m_visible.size(); ++m_pos) {
            if (test(*this))
                return true;
        }
        return false;
    }
    if (m_pos >= m_visible.size())
        m_pos = m_visible.size() - 1;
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
    for (const QString& f : fields) {
        const QStringList parts = f.simplified().split(QLatin1Char(' '));
        const int column = indexOf(parts.value(0));
        if (column < 0)
            throw DbError(QStringLiteral("Item cannot be found in the collection: ") + parts.value(0));
        keys.push_back({column, parts.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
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
    std::stable_sort(m_visible.begin(), m_visible.end(), [&](int l, int r) {
        for (const Key& k : keys) {
            int c = compare(m_rows[l].value(k.column), m_rows[r].value(k.column));
            if (k.descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    m_pos = 0;
}
