#pragma once

#include "queries/ListRows.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>
#include <functional>

// One column of a query grid: the list column it shows, its caption, its width in twips, its
// alignment and how a value is written (nullptr: as the text it holds).
struct GridColumn
{
    GridColumn(QString field_, QString header_, int width = 1000,
               Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
               std::function<QString(const QVariant&)> formatter = nullptr)
        : field(std::move(field_)), header(std::move(header_)), widthTwips(width), alignment(align),
          format(std::move(formatter))
    {
    }

    QString field;
    QString header;
    int widthTwips = 1000;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::function<QString(const QVariant&)> format;
};

// Money in the grid: dollar sign, thousands separators, two decimals.
QString GridMoney(const QVariant& value);
// Amounts without the dollar sign.
QString GridAmount(const QVariant& value);
// A stored date as MM/dd/yyyy; blank for none.
QString GridDate(const QVariant& value);

// A read-only table over a client-side record set. The rows stay in the record set: scrolling
// reads its cells and never runs the query again. bind() and unbind() reset the view.
class QueryGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit QueryGridModel(QVector<GridColumn> columns, QObject* parent = nullptr);

    // The record set must outlive the binding (or be unbound first).
    void bind(const ListRows* list);
    void unbind();
    bool isBound() const { return m_list != nullptr; }
    // The record set was re-read or re-ordered in place.
    void refresh();
    // A few of its rows were read again: with as many rows as before only the cells are redrawn,
    // without resetting the view over every row.
    void rowsReread();

    const QVector<GridColumn>& columns() const { return m_columns; }
    int columnOf(const QString& header) const;
    // The text a cell shows, by row and caption.
    QString cellText(int row, const QString& header) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void resolveFields();

    QVector<GridColumn> m_columns;
    QVector<int> m_fieldIndex;  // record set column of each grid column, -1 when missing
    const ListRows* m_list = nullptr;
    int m_rows = 0;  // the rows the view was last told of
};
