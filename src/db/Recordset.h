#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class DatabaseConnection;

// A client-side record set: every row of a query, read at once, with a current row.
// Fields are found by name without regard to case. A null stays a null QVariant; read
// through NullToText / NullToZero.
class Recordset
{
public:
    Recordset() = default;
    Recordset(DatabaseConnection* db, QString sqlText);

    QVariant operator[](const QString& field) const { return value(field); }
    QVariant value(const QString& field) const;
    QVariant value(int column) const;
    QString text(const QString& field) const;   // NullToText, as text
    double number(const QString& field) const;  // NullToZero, as a double
    bool hasField(const QString& field) const;
    int fieldCount() const { return m_fields.size(); }
    const QStringList& fieldNames() const { return m_fields; }

    bool eof() const { return m_pos >= m_visible.size() || m_visible.isEmpty(); }
    bool bof() const { return m_pos < 0 || m_visible.isEmpty(); }
    void moveNext() { if (m_pos < m_visible.size()) ++m_pos; }
    void movePrevious() { if (m_pos >= 0) --m_pos; }
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = m_visible.isEmpty() ? 0 : m_visible.size() - 1; }
    int recordCount() const { return m_visible.size(); }
    // Zero-based position of the current row among the visible rows; -1 before the first.
    int absolutePosition() const { return m_pos; }
    void setAbsolutePosition(int pos) { m_pos = pos; }

    // Reads the query again; the current row goes back to the first.
    void requery();

    // Shows only rows where the field, trimmed, compares to the value with op ("=", "<>").
    // An empty field name removes the filter.
    void setFilter(const QString& field, const QString& op, const QVariant& value);
    void setFilter(std::function<bool(const Recordset&)> keep);
    void clearFilter();

    // Moves to the first row at or after the current one (or before it, backwards) whose field
    // satisfies the test; returns false and leaves eof/bof when none does.
    bool find(const std::function<bool(const Recordset&)>& test, bool forward = true);
    // Sorts the rows by fields ("Name", "Billno DESC"), texts without regard to case.
    void sort(const QStringList& fields);

    const QString& sql() const { return m_sql; }
    // Raw access for grid models.
    QVariant cell(int row, int column) const;

private:
    void load();
    int indexOf(const QString& field) const;

    DatabaseConnection* m_db = nullptr;
    QString m_sql;
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    QVector<int> m_visible;  // indexes into m_rows after the filter
    std::function<bool(const Recordset&)> m_filter;
    int m_pos = 0;
};
