#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class DatabaseConnection;
struct RecordsetSource;

// A client-side record set over the rows of one query, with a current row. Rows are read from the
// driver as they are first reached, so a long list opens at once; counting, moving to the last row,
// filtering and sorting read the rest. Fields are found by name without regard to case. A null
// stays a null QVariant; read through NullToText or text() / number().
class Recordset
{
public:
    // How the rows are held: every row read stays, or a walk over a whole duplicate, read forward
    // once, holds only the rows from the current one on (a row behind it is gone) and reads a plain
    // selection of one table a row at a time rather than a value at a time.
    enum class Reading { Kept, Walk };

    Recordset() = default;
    Recordset(DatabaseConnection* db, QString sqlText, Reading reading = Reading::Kept);
    // The same with values bound to the statement's '?' in order; a requery binds them again.
    Recordset(DatabaseConnection* db, QString sqlText, QVariantList values, Reading reading = Reading::Kept);

    QVariant operator[](const QString& field) const { return value(field); }
    QVariant value(const QString& field) const;
    QVariant value(int column) const;
    QString text(const QString& field) const;   // a null as the empty text
    double number(const QString& field) const;  // a null as 0
    bool hasField(const QString& field) const { return indexOf(field) >= 0; }
    int indexOf(const QString& field) const;
    int fieldCount() const { return fieldNames().size(); }
    const QStringList& fieldNames() const;

    bool eof() const;
    bool bof() const;
    void moveNext();
    void movePrevious();
    void moveFirst() { m_pos = 0; }
    void moveLast();
    int recordCount() const;
    // Zero-based position of the current row among the visible rows; -1 before the first.
    int absolutePosition() const { return m_pos; }
    void setAbsolutePosition(int pos) { m_pos = pos; }

    // Reads the query again; the current row goes back to the first, a filter stays.
    void requery();

    // Shows only rows where the field, trimmed, compares to the value with op ("=", "<>"),
    // texts without regard to case. An empty field name removes the filter.
    void setFilter(const QString& field, const QString& op, const QVariant& value);
    void setFilter(std::function<bool(const Recordset&)> keep);
    void clearFilter();

    // Moves to the first row from the current one on (or back, when not forward) that passes the
    // test; false, at eof or bof, when none does.
    bool find(const std::function<bool(const Recordset&)>& test, bool forward = true);
    // Sorts the rows by fields ("Name", "Billno DESC"), texts without regard to case.
    void sort(const QStringList& fields);

    const QString& sql() const { return m_sql; }

    // Whether every row of the query is read; a value of any visible row, as a grid asks.
    bool fetchedAll() const;
    QVariant cell(int row, int column) const;

private:
    void load();
    bool hasRow(int visibleRow) const;
    const QVector<QVariant>& heldRow(int visibleRow) const;
    int rowIndex(int visibleRow) const { return m_identity ? visibleRow : m_visible[visibleRow]; }
    void rebuildVisible();

    DatabaseConnection* m_db = nullptr;
    QString m_sql;
    QVariantList m_values;
    Reading m_reading = Reading::Kept;
    std::shared_ptr<RecordsetSource> m_source;
    bool m_identity = true;   // no filter and no sort: visible rows are the fetched rows
    QVector<int> m_visible;   // indexes into the fetched rows otherwise
    std::function<bool(const Recordset&)> m_filter;
    QStringList m_sort;
    int m_pos = 0;
};

// The field's text of every row from the current one on, in the order read.
QStringList textsOf(Recordset rows, const QString& field);
