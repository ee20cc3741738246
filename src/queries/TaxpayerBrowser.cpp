/*
 * Turns a search type and the typed criteria into the browse statement and the matching row test,
 * and picks the period whose amount columns are read. The same "D", "F" or "P" runs from
 * choosePayPeriod() through periodColumn() to periodAmount().
 */
#include "queries/TaxpayerBrowser.h"

#include "db/Amounts.h"
#include "common/Format.h"
#include "common/Text.h"

QString browseSql(const BrowserKind& kind, SearchType type, const SearchCriteria& c)
{
    const QString table = QString::fromLatin1(kind.master);
    switch (type) {
    case SearchType::Name:
        // The table and the typed text go into one arg() call, so a typed "%1" is not taken for a
        // place marker.
        return QStringLiteral("Select * from %1 where UCase(Name) >= '%2' Order by UCase(Name), BillNo")
            .arg(table, SqlQuote(c.name).toUpper());
    case SearchType::BillNo:
        return QStringLiteral("Select * from %1 where BillNo >= %2 Order by Billno").arg(table, SqlLiteral(c.billNo));
    case SearchType::Control:
        return QStringLiteral("Select * from %1 where Control >= %2 Order by Control").arg(table, SqlLiteral(c.control));
    case SearchType::Map:
        // The three parts are joined in the same order on both sides of the comparison, and the
        // joined column is named Map because browseFind() looks for that name.
        return QStringLiteral("Select Map3 || Map4 || Map5 as Map,* from %1 where Map3 || Map4 || Map5 >= '%2' "
                              "Order by Map3, Map4, Map5, BillNo")
            .arg(table, SqlQuote(c.map3) + SqlQuote(c.map4) + SqlQuote(c.map5));
    default:
        return {};
    }
}

FindCriteria browseFind(SearchType type, const SearchCriteria& c)
{
    switch (type) {
    case SearchType::Name: return {QStringLiteral("Name"), c.name};
    case SearchType::BillNo: return {QStringLiteral("BillNo"), c.billNo};
    case SearchType::Control: return {QStringLiteral("Control"), c.control};
    case SearchType::Map: return {QStringLiteral("Map"), c.map3 + c.map4 + c.map5};
    default: return {};
    }
}

QString adjustSql(const BrowserKind& kind, const QString& billNo)
{
    return QStringLiteral("Select * from %1 where Billno = %2 order by BillNo, AdjNo")
        .arg(QString::fromLatin1(kind.adjust), SqlLiteral(billNo));
}

QString choosePayPeriod(QDate today, QDate discDate, QDate faceDate2)
{
    // With a discount day of 30 April and a FaceDate2 of 30 June, 30 April gives "D", 1 May "F"
    // and 1 July "P". An invalid date skips its period.
    if (discDate.isValid() && today <= discDate)
        return QStringLiteral("D");
    if (faceDate2.isValid() && today <= faceDate2)
        return QStringLiteral("F");
    return QStringLiteral("P");
}

QString periodColumn(const QString& item, const QString& payPeriod)
{
    if (payPeriod == QLatin1String("D"))
        return QLatin1Char('D') + item;
    if (payPeriod == QLatin1String("F"))
        return item;
    // Whatever is neither "D" nor "F", an empty period included, reads the penalty column.
    return QLatin1Char('P') + item;
}

Currency periodAmount(const Recordset& row, const QString& item, const QString& payPeriod)
{
    return amountIn(row, periodColumn(item, payPeriod));
}

QString BrowserMoney(Currency amount)
{
    return FormatByMask(amount, QStringLiteral("$###,###,###.00"));
}
