/*
 * Packs each row of a list into one text, reads the texts from the database and takes single
 * columns out of them again. The constructors turn their input into arms, then start() resolves
 * the order's columns and makes the first read. A full read is ordered by the database, while
 * requeryWhere() reads a few rows and sorts them in among the kept ones with before(). All reading
 * of columns goes through view(), which counts separators.
 */
#include "queries/ListRows.h"

#include "common/Text.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/JetSql.h"
#include "db/RecordsetSource.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// A column's own text must not hold this character, since view() finds a column by counting
// separators.
const QChar kSeparator(0x1f);

} // namespace

ListRows::ListRows(QString sql, QStringList columns, QStringList order, QStringList amounts)
    : ListRows(ListStatement{std::move(sql), {}}, std::move(columns), std::move(order), std::move(amounts))
{
}

ListRows::ListRows(ListStatement statement, QStringList columns, QStringList order, QStringList amounts)
{
    // The caller's statement becomes a subquery named L, so its result columns can be named
    // whatever expressions lie behind them.
    ListArm whole{QStringLiteral("Select"), {}, QStringLiteral("from (") + statement.sql + QStringLiteral(") L")};
    for (const QString& c : columns)
        whole.expressions << QStringLiteral("L.") + c;
    // The values are kept before the first read, which binds them.
    m_values = std::move(statement.values);
    m_arms = {whole};
    m_columns = std::move(columns);
    m_order = std::move(order);
    m_amounts = std::move(amounts);
    // Comes last because the read uses the arms, columns, order, amounts and bound values set
    // above.
    start();
}

ListRows::ListRows(QVector<ListArm> arms, QStringList columns, QStringList order, QStringList amounts)
    : m_arms(std::move(arms)), m_columns(std::move(columns)), m_order(std::move(order)), m_amounts(std::move(amounts))
{
    start();
}

void ListRows::start()
{
    for (const QString& c : m_order) {
        const int i = indexOf(c);
        if (i < 0)
            throw DbError(QStringLiteral("Item cannot be found in the collection: ") + c);
        m_orderColumns.push_back(i);
    }
    requery();
}

void ListRows::requery()
{
    // If the read throws, the old rows and the position stay as they were.
    m_rows = read(-1, QString());
    m_pos = 0;
}

QVector<ListRows::Row> ListRows::read(int whereColumn, const QString& value) const
{
    // One printf per row: far cheaper for the database than joining the texts one by one. Each
    // arm carries the keys of the order (and of the filter) after its packed row.
    QStringList formats;
    for (const QString& c : m_columns)
        formats << (m_amounts.contains(c, Qt::CaseInsensitive) ? QStringLiteral("%.2f") : QStringLiteral("%s"));
    const QString format = SqlLiteral(formats.join(kSeparator));
    QStringList selects;
    for (const ListArm& arm : m_arms) {
        QStringList keys;
        // Keys are taken by position, so each arm must list its expressions in the order of
        // m_columns.
        for (int k = 0; k < m_orderColumns.size(); ++k)
            keys << arm.expressions.value(m_orderColumns[k]) + QStringLiteral(" as K%1").arg(k);
        if (whereColumn >= 0)
            keys << arm.expressions.value(whereColumn) + QStringLiteral(" as KWhere");
        // With columns BillNo and Amount ordered by BillNo, a whole statement gives: Select
        // printf(format, L.BillNo, L.Amount) as Packed, L.BillNo as K0 from (...) L.
        selects << QStringLiteral("%1 printf(%2, %3) as Packed%4 %5")
                       .arg(arm.head, format, arm.expressions.join(QStringLiteral(", ")),
                            keys.isEmpty() ? QString() : QStringLiteral(", ") + keys.join(QStringLiteral(", ")), arm.rest);
    }
    QString sql = selects.join(QStringLiteral(" Union All "));
    if (whereColumn >= 0) {
        // A few rows: their order is found here.
        sql = QStringLiteral("Select Packed from (") + sql + QStringLiteral(") L where L.KWhere = ") + SqlLiteral(value);
    } else if (!m_orderColumns.isEmpty()) {
        QStringList positions;
        // The packed text is result column 1 and K0 is column 2, so two order columns give "order
        // by 2, 3".
        for (int k = 0; k < m_orderColumns.size(); ++k)
            positions << QString::number(k + 2);
        sql += QStringLiteral(" order by ") + positions.join(QStringLiteral(", "));
    }

    DatabaseConnection& db = Connection();
    db.requireOpen();
    // Straight from the driver's statement into the packed rows, with no record set between.
    QSqlQuery q(db.database());
    q.setForwardOnly(true);
    // The arms' '?' come before the filter's quoted value, so the values bind in their order.
    if (!db.read(q, translateJetSql(sql), m_values))
        throw db.refused(q.lastError());
    QVector<Row> rows;
    while (q.next())
        rows.push_back(q.value(0).toString());
    return rows;
}

// The first order column that differs decides. Rows equal in all of them give false both ways, as
// std::upper_bound needs.
bool ListRows::before(const Row& l, const Row& r) const
{
    for (int k : m_orderColumns) {
        const int c = view(l, k).compare(view(r, k), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
    }
    return false;
}

int ListRows::requeryWhere(const QString& column, const QString& value)
{
    const int key = indexOf(column);
    if (key < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection: ") + column);
    // Read before anything is removed: if this throws, the old rows are still in place.
    QVector<Row> fresh = read(key, value);
    m_rows.removeIf([&](const Row& r) { return view(r, key) == value; });
    for (Row& row : fresh) {
        // After the rows it does not come before, as a stable order would put it.
        const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row,
                                         [this](const Row& a, const Row& b) { return before(a, b); });
        m_rows.insert(at, std::move(row));
    }
    m_pos = 0;
    return int(fresh.size());
}

// The test gets this list with the candidate as its current row, so it can call value() or text().
// Without a match the position ends at recordCount(), which is eof.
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
    return view(m_rows[row], column).toString();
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

// Skips one separator for each column before the wanted one, then takes the text up to the next
// separator or the end. In a row of a, b and c, column 1 moves start from 0 to 2 and finds the end
// at 3, giving b. Too few separators give an empty view. The view points into the row and must not
// outlive it.
QStringView ListRows::view(const Row& r, int column)
{
    const QStringView all(r);
    qsizetype start = 0;
    for (int c = 0; c < column; ++c) {
        const qsizetype at = all.indexOf(kSeparator, start);
        if (at < 0)
            return {};
        start = at + 1;
    }
    const qsizetype end = all.indexOf(kSeparator, start);
    return all.mid(start, (end < 0 ? all.size() : end) - start);
}
