#include "queries/ListRows.h"

#include "db/DatabaseConnection.h"
#include "db/DbError.h"

#include <algorithm>

namespace {

const QChar kSeparator(0x1f);

} // namespace

ListRows::ListRows(QString sql, QStringList columns, QStringList order)
    : m_sql(std::move(sql)), m_columns(std::move(columns)), m_order(std::move(order))
{
    load();
}

void ListRows::requery()
{
    load();
}

void ListRows::load()
{
    m_rows.clear();
    m_pos = 0;
    // One printf per row: far cheaper for the database than joining the texts one by one.
    QStringList formats, values;
    for (const QString& c : m_columns) {
        formats << QStringLiteral("'%s'");
        values << QStringLiteral("L.") + c;
    }
    const QString sql = QStringLiteral("Select printf(") + formats.join(QStringLiteral(" || char(31) || ")) +
                        QStringLiteral(", ") + values.join(QStringLiteral(", ")) + QStringLiteral(") as Packed from (") +
                        m_sql + QStringLiteral(") L");
    Recordset rs = Connection().open(sql);
    m_rows.reserve(rs.recordCount());
    const int n = m_columns.size();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Row row;
        row.packed = rs.value(0).toString();
        row.starts.reserve(n + 1);
        row.starts.push_back(0);
        for (int i = 0; i < row.packed.size() && row.starts.size() < n; ++i) {
            if (row.packed.at(i) == kSeparator)
                row.starts.push_back(i + 1);
        }
        while (row.starts.size() < n)
            row.starts.push_back(row.packed.size() + 1);
        row.starts.push_back(row.packed.size() + 1);
        m_rows.push_back(std::move(row));
    }
    sort();
}

void ListRows::sort()
{
    QVector<int> keys;
    for (const QString& c : m_order) {
        const int i = indexOf(c);
        if (i < 0)
            throw DbError(QStringLiteral("Item cannot be found in the collection: ") + c);
        keys.push_back(i);
    }
    if (keys.isEmpty())
        return;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& l, const Row& r) {
        for (int k : keys) {
            const QStringView a = QStringView(l.packed).mid(l.starts[k], l.starts[k + 1] - 1 - l.starts[k]);
            const QStringView b = QStringView(r.packed).mid(r.starts[k], r.starts[k + 1] - 1 - r.starts[k]);
            const int c = a.compare(b, Qt::CaseInsensitive);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

bool ListRows::find(const std::function<bool(const ListRows&)>& test)
{
    if (m_pos < 0)
        m_pos = 0;
    for (; m_pos < recordCount(); ++m_pos) {
        if (test(*this))
            return true;
    }
    return false;
}

int ListRows::indexOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ListRows::cell(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_columns.size())
        return {};
    return view(row, column).toString();
}

QVariant ListRows::value(const QString& field) const
{
    const int column = indexOf(field);
    if (column < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection: ") + field);
    if (eof() || bof())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return cell(m_pos, column);
}

QStringView ListRows::view(int row, int column) const
{
    const Row& r = m_rows[row];
    const int start = r.starts[column];
    return QStringView(r.packed).mid(start, std::max(0, r.starts[column + 1] - 1 - start));
}
