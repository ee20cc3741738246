#pragma once

// The searches of the four list windows: their statements, orders and positioning. A search never
// narrows the list; it reads every row, orders it and makes the first row whose key is not less
// than the criterion the current row.

#include "common/Dates.h"
#include "queries/ListRows.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

enum class SearchType { Name, BillNo, Control, Map, RecNum, Date };

// What the collector typed into the criteria boxes.
struct SearchCriteria
{
    QString name, billNo, control, map3, map4, map5, recNum, date;
};

// The positioning criterion of a search ("Name >= 'SMITH'"), kept for Query_ReQuery. Texts
// compare without regard to case, as the record set's find does; dates as dates.
struct FindCriteria
{
    QString field;
    QString value;
    bool isDate = false;

    bool isSet() const { return !field.isEmpty(); }
    // For a list's or a record set's current row.
    template <class Row>
    bool meets(const Row& row) const
    {
        if (isDate) {
            const QDate d = StoredDate(row[field]);
            return d.isValid() && d >= ParseTypedDate(value);
        }
        return row.text(field).compare(value, Qt::CaseInsensitive) >= 0;
    }
    QString text() const;
};

// One search: the criterion, and the key a row is compared by (by character code) when the
// position moves forward from the found row. No row key: no forward move (date searches).
struct ListSearch
{
    FindCriteria find;
    std::function<QString(const ListRows&)> rowKey;
    QString typedKey;
    // Runs on the found row before the forward move (the receipt list's map check).
    std::function<void(const ListRows&)> onFound;
};

// A map part fitted to its width: cut, or padded with trailing blanks.
QString fitMapPart(const QString& typed, int width);
// The 12-character key of the three typed parts, fitted to 4, 3 and 5 characters.
QString fittedMapKey(const QString& map3, const QString& map4, const QString& map5);

// The search of a type over the criteria. The date criterion must be a typed date.
ListSearch makeListSearch(SearchType type, const SearchCriteria& criteria);

// Step (a) from the first row, the last row when no row meets the criterion; then step (b), never
// beyond the last row. True when a row met the criterion.
bool positionList(ListRows& list, const ListSearch& search);
// The first row that meets the criterion, searching from the first row; the last row when none
// does. True when one does.
bool findFromFirst(ListRows& list, const FindCriteria& find);
// Moves the current row by that many rows, stopping at the first or last row.
void moveListBy(ListRows& list, int rows);
inline constexpr int ListPageRows = 250;

// The statements: every row of the list with its columns, in the order of the search type.
struct ListQuery
{
    QString sql;
    QStringList columns;
    QStringList order;
    QStringList amounts;  // money columns, read with two decimals
    QVector<ListArm> arms;  // the selects sql joins, when the list reads them apart
};
// The rows of a list statement, read as its arms when it has them.
ListRows readListRows(const ListQuery& query);

ListQuery reTaxpayerList(SearchType type);
ListQuery pcTaxpayerList(SearchType type);
ListQuery reReceiptList(SearchType type);
ListQuery pcReceiptList(SearchType type);

// The taxpayer lists' bill box after Search: a number right-aligned in five characters (leading
// zeros dropped), any other text in capitals; a blank box left alone.
QString normaliseListBillNo(const QString& text);
// The per capita list's bill box when it loses the focus: a number trimmed and right-aligned in
// five characters with its digits unchanged; other text left alone.
QString alignPCListBillNo(const QString& text);

// The installation's district and ward and its municipality kind (BTFlag), read when a query
// window loads; blank when a row is missing.
struct InstallationRows
{
    QString district, ward, btFlag;
    QStringList missing;  // the rows not found, named for the collector
};
InstallationRows readInstallationRows();
