#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// The rows of a query list: every row read at once in the list's order, with a current row. Each
// row comes from the driver as one text holding all its columns, because the ODBC driver's cost
// is per value read: a list of 50,000 bills opens in a fraction of a second this way, where
// reading it value by value takes seconds. The database orders the rows (texts without regard to
// case, as the columns are declared), which costs it less than ordering them here. Values come
// back as texts (numbers and dates in the database's text form); a null reads as the empty text.
// One select of a list's statement: its head ("Select" or "Select Distinct"), the expression of
// each list column in order, and the rest (from, joins, where).
struct ListArm
{
    QString head;
    QStringList expressions;
    QString rest;
};

// A list's whole statement with the values bound to its '?' in order.
struct ListStatement
{
    QString sql;
    QVariantList values;
};

class ListRows
{
public:
    ListRows() = default;
    // A list whose statement is the arms joined by Union All: each arm packs its own rows, so that
    // the database merges arms it reads in order (a table's index) instead of sorting every row.
    ListRows(QVector<ListArm> arms, QStringList columns, QStringList order, QStringList amounts = {});
    // columns: the names of the statement's result columns, in order; order: the columns the
    // rows are sorted by; amounts: the columns that come back with two decimals ("587.00"),
    // which the database writes faster than a number's own text.
    ListRows(QString sql, QStringList columns, QStringList order, QStringList amounts = {});
    // The same with values bound to the statement; every read binds them again.
    ListRows(ListStatement statement, QStringList columns, QStringList order, QStringList amounts = {});

    // Reads the statement again; the current row goes back to the first.
    void requery();
    // Reads again only the rows whose column holds the value (a posted bill's rows), put back
    // where the order puts them; the other rows stay as they were read. The current row goes
    // back to the first. Returns the number of rows read.
    int requeryWhere(const QString& column, const QString& value);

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
    // A row is its columns' texts joined by a separator; a column is found by counting them.
    using Row = QString;
    // Every row in the list's order, or (whereColumn not -1) the rows whose column holds the value.
    QVector<Row> read(int whereColumn, const QString& value) const;
    // Finds the order's columns and reads the rows.
    void start();
    bool before(const Row& l, const Row& r) const;
    static QStringView view(const Row& row, int column);

    QVector<ListArm> m_arms;
    QVariantList m_values;  // bound to the arms' '?' in order
    QStringList m_columns;
    QStringList m_order;
    QStringList m_amounts;
    QVector<int> m_orderColumns;
    QVector<Row> m_rows;
    int m_pos = 0;
};
