#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// The rows of a query list: every row read at once and ordered here, with a current row. Each
// row comes from the driver as one text holding all its columns, because the ODBC driver's cost
// is per value read: a list of 50,000 bills opens in a fraction of a second this way, where
// reading it value by value takes seconds. Values come back as texts (numbers and dates in the
// database's text form); a null reads as the empty text.
class ListRows
{
public:
    ListRows() = default;
    // columns: the names of the statement's result columns, in order; order: the columns the
    // rows are sorted by, texts without regard to case, rows with equal keys in the order the
    // database returned them.
    ListRows(QString sql, QStringList columns, QStringList order);

    // Reads the statement again and orders it; the current row goes back to the first.
    void requery();

    int recordCount() const { return int(m_rows.size()); }
    bool eof() const { return m_pos >= recordCount() || m_rows.isEmpty(); }
    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    int absolutePosition() const { return m_pos; }
    void setAbsolutePosition(int pos) { m_pos = pos; }
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = m_rows.isEmpty() ? 0 : recordCount() - 1; }
    void moveNext() { if (m_pos < recordCount()) ++m_pos; }
    void movePrevious() { if (m_pos >= 0) --m_pos; }
    // Moves forward from the current row to the first that passes the test; false at eof.
    bool find(const std::function<bool(const ListRows&)>& test);

    const QStringList& fieldNames() const { return m_columns; }
    int indexOf(const QString& field) const;
    // The current row's value; throws DbError for an unknown field or no current row.
    QVariant value(const QString& field) const;
    QVariant operator[](const QString& field) const { return value(field); }
    QString text(const QString& field) const { return value(field).toString(); }
    double number(const QString& field) const { return value(field).toDouble(); }
    QVariant cell(int row, int column) const;

private:
    struct Row
    {
        QString packed;
        QVector<int> starts;  // where each column's text begins; one more for the end
    };
    void load();
    void sort();
    QStringView view(int row, int column) const;

    QString m_sql;
    QStringList m_columns;
    QStringList m_order;
    QVector<Row> m_rows;
    int m_pos = 0;
};
