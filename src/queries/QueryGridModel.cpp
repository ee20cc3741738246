/*
 * Shows a ListRows as a table without copying or owning it. bind() and refresh() match the grid
 * columns to the list's columns by name, and data() then reads a cell by the position found and
 * formats it when the view asks. The model remembers the row count it last gave the view, which
 * lets rowsReread() choose between redrawing cells and a full reset.
 */
#include "queries/QueryGridModel.h"

#include "common/Dates.h"
#include "common/Format.h"

QString GridMoney(const QVariant& value)
{
    if (value.isNull())
        return {};
    return FormatByMask(value.toDouble(), QStringLiteral("$#,##0.00"));
}

QString GridAmount(const QVariant& value)
{
    if (value.isNull())
        return {};
    return FormatByMask(value.toDouble(), QStringLiteral("#,##0.00"));
}

QString GridDate(const QVariant& value)
{
    return ShowDate(StoredDate(value));
}

// m_columns is declared before m_fieldIndex, so it already holds the columns when its size is
// taken here.
QueryGridModel::QueryGridModel(QVector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_fieldIndex(m_columns.size(), -1)
{
}

void QueryGridModel::bind(const ListRows* list)
{
    beginResetModel();
    m_list = list;
    resolveFields();
    m_rows = m_list ? m_list->recordCount() : 0;
    endResetModel();
}

void QueryGridModel::unbind()
{
    beginResetModel();
    // The field positions can stay as they are: data() returns before using them while no list is
    // bound, and bind() resolves them anew.
    m_list = nullptr;
    m_rows = 0;
    endResetModel();
}

void QueryGridModel::rowsReread()
{
    // The view has to learn of a changed row count, so 500 rows that became 501 need a reset. An
    // empty list goes the same way, having no cell to name in dataChanged.
    if (!m_list || m_list->recordCount() != m_rows || m_rows == 0) {
        refresh();
        return;
    }
    emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

void QueryGridModel::refresh()
{
    beginResetModel();
    resolveFields();
    m_rows = m_list ? m_list->recordCount() : 0;
    endResetModel();
}

void QueryGridModel::resolveFields()
{
    for (int c = 0; c < m_columns.size(); ++c) {
        m_fieldIndex[c] = -1;
        if (!m_list)
            continue;
        const QStringList& names = m_list->fieldNames();
        for (int i = 0; i < names.size(); ++i) {
            if (names[i].compare(m_columns[c].field, Qt::CaseInsensitive) == 0) {
                m_fieldIndex[c] = i;
                break;
            }
        }
    }
}

int QueryGridModel::columnOf(const QString& header) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].header == header)
            return c;
    }
    return -1;
}

QString QueryGridModel::cellText(int row, const QString& header) const
{
    const int c = columnOf(header);
    if (c < 0)
        return {};
    return data(index(row, c)).toString();
}

int QueryGridModel::rowCount(const QModelIndex& parent) const
{
    // Cells of a table have no children, so a valid parent gets no rows.
    return parent.isValid() || !m_list ? 0 : m_list->recordCount();
}

int QueryGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant QueryGridModel::data(const QModelIndex& index, int role) const
{
    if (!m_list || !index.isValid() || index.row() >= m_list->recordCount())
        return {};
    const GridColumn& col = m_columns[index.column()];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(col.alignment);
    if (role != Qt::DisplayRole)
        return {};
    const int field = m_fieldIndex[index.column()];
    // A grid column whose field the list lacks shows blank and raises no error.
    if (field < 0)
        return {};
    const QVariant v = m_list->cell(index.row(), field);
    if (col.format)
        return col.format(v);
    return v.isNull() ? QString() : v.toString();
}

QVariant QueryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections out of range are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].header;
    return {};
}

Qt::ItemFlags QueryGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
