#include "queries/QueryLists.h"

#include "app/common/Dates.h"
#include "app/common/Format.h"
#include "app/common/Text.h"

namespace {

const QString kREDiscount = QStringLiteral("DCounty+DLibrary+DC1Face+DTwp+DS1Face+DS2Face+DS3Face+DSchool+DSch1Face");
const QString kREFace = QStringLiteral("County+Library+C1Face+Twp+S1Face+S2Face+S3Face+School+Sch1Face");
const QString kREPenalty = QStringLiteral("PCounty+PLibrary+PC1Face+PTwp+PS1Face+PS2Face+PS3Face+PSchool+PSch1Face");
const QString kPCDiscount = QStringLiteral("DCOccupation+DCPerCapita+DTOccupation+DTPerCapita+DSOccupation+DSPerCapita");
const QString kPCFace = QStringLiteral("COccupation+CPerCapita+TOccupation+TPerCapita+SOccupation+SPerCapita");
const QString kPCPenalty = QStringLiteral("PCOccupation+PCPerCapita+PTOccupation+PTPerCapita+PSOccupation+PSPerCapita");

// Each column of a sum prefixed by the table's alias.
QString prefixed(const QString& sum, const QString& alias)
{
    QStringList parts = sum.split(QLatin1Char('+'));
    for (QString& p : parts)
        p = alias + QLatin1Char('.') + p;
    return parts.join(QLatin1Char('+'));
}

QString textKey(const Recordset& row, const char* field)
{
    return row.text(QString::fromLatin1(field));
}

} // namespace

bool FindCriteria::meets(const Recordset& row) const
{
    if (isDate) {
        const QDate d = StoredDate(row[field]);
        return d.isValid() && d >= ParseTypedDate(value);
    }
    return row.text(field).compare(value, Qt::CaseInsensitive) >= 0;
}

QString FindCriteria::text() const
{
    return field + QStringLiteral(" >= '") + SqlQuote(value) + QLatin1Char('\'');
}

QString fitMapPart(const QString& typed, int width)
{
    return typed.left(width).leftJustified(width, QLatin1Char(' '));
}

QString fittedMapKey(const QString& map3, const QString& map4, const QString& map5)
{
    return fitMapPart(map3, 4) + fitMapPart(map4, 3) + fitMapPart(map5, 5);
}

ListSearch makeListSearch(SearchType type, const SearchCriteria& c)
{
    ListSearch s;
    switch (type) {
    case SearchType::Name:
        s.find = {QStringLiteral("UName"), c.name.toUpper()};
        s.rowKey = [](const Recordset& r) { return textKey(r, "Name").toUpper(); };
        s.typedKey = c.name.toUpper();
        break;
    case SearchType::BillNo:
        s.find = {QStringLiteral("BillNo"), c.billNo};
        s.rowKey = [](const Recordset& r) { return textKey(r, "BillNo"); };
        s.typedKey = c.billNo;
        break;
    case SearchType::Control:
        s.find = {QStringLiteral("Control"), c.control};
        s.rowKey = [](const Recordset& r) { return textKey(r, "Control"); };
        s.typedKey = c.control;
        break;
    case SearchType::Map:
        s.typedKey = fittedMapKey(c.map3, c.map4, c.map5);
        s.find = {QStringLiteral("Map"), s.typedKey};
        s.rowKey = [](const Recordset& r) {
            return textKey(r, "Map3") + textKey(r, "Map4") + textKey(r, "Map5");
        };
        break;
    case SearchType::RecNum:
        s.find = {QStringLiteral("RecNum"), c.recNum};
        s.rowKey = [](const Recordset& r) { return textKey(r, "RecNum"); };
        s.typedKey = c.recNum;
        break;
    case SearchType::Date:
        s.find = {QStringLiteral("RDate"), ShowDate(ParseTypedDate(c.date)), true};
        break;
    }
    return s;
}

bool findFromFirst(Recordset& list, const FindCriteria& find)
{
    if (list.recordCount() == 0)
        return false;
    list.moveFirst();
    if (list.find([&](const Recordset& r) { return find.meets(r); }))
        return true;
    list.moveLast();
    return false;
}

bool positionList(Recordset& list, const ListSearch& search)
{
    if (!findFromFirst(list, search.find))
        return false;
    if (search.onFound)
        search.onFound(list);
    if (!search.rowKey)
        return true;
    const int last = list.recordCount() - 1;
    while (list.absolutePosition() < last && search.rowKey(list) < search.typedKey)
        list.moveNext();
    return true;
}

void moveListBy(Recordset& list, int rows)
{
    if (list.recordCount() == 0)
        return;
    const int pos = std::clamp(list.absolutePosition() + rows, 0, list.recordCount() - 1);
    list.setAbsolutePosition(pos);
}

QString reTaxpayerListSql()
{
    return QStringLiteral(
               "Select Control, BillNo, Name, Map3, Map4, Map5, %1 as Discount, %2 as Face, %3 as Penalty, "
               "CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag, AdjFlag, CAddrFlag, HFFlag, "
               "Map3 || Map4 || Map5 as Map, UCase(Name) as UName from LKMaster "
               "Union "
               "Select A.Control, A.BillNo, A.Name, A.Map3, A.Map4, A.Map5, %4, %5, %6, "
               "M.CPayFlag, M.TPayFlag, M.SPayFlag, M.Pay1Flag, M.Pay2Flag, M.Pay3Flag, M.AdjFlag, M.CAddrFlag, "
               "M.HFFlag, A.Map3 || A.Map4 || A.Map5, UCase(A.Name) "
               "from LKAddress A inner join LKMaster M on A.BillNo = M.BillNo")
        .arg(kREDiscount, kREFace, kREPenalty, prefixed(kREDiscount, QStringLiteral("M")),
             prefixed(kREFace, QStringLiteral("M")), prefixed(kREPenalty, QStringLiteral("M")));
}

QStringList reTaxpayerListOrder(SearchType type)
{
    switch (type) {
    case SearchType::Name: return {QStringLiteral("UName"), QStringLiteral("BillNo")};
    case SearchType::BillNo: return {QStringLiteral("Billno")};
    case SearchType::Control: return {QStringLiteral("Control")};
    case SearchType::Map: return {QStringLiteral("Map"), QStringLiteral("UName"), QStringLiteral("BillNo")};
    default: return {};
    }
}

QString pcTaxpayerListSql(SearchType type)
{
    QString sql = QStringLiteral(
                      "Select Control, BillNo, Name, %1 as Discount, %2 as Face, %3 as Penalty, "
                      "CPayFlag, TPayFlag, SPayFlag, AdjFlag, CAddrFlag, UCase(Name) as UName from PCMaster "
                      "Union "
                      "Select A.Control, A.BillNo, A.Name, %4, %5, %6, "
                      "M.CPayFlag, M.TPayFlag, M.SPayFlag, M.AdjFlag, M.CAddrFlag, UCase(A.Name) "
                      "from PCAddress A inner join PCMaster M on A.BillNo = M.BillNo")
                      .arg(kPCDiscount, kPCFace, kPCPenalty, prefixed(kPCDiscount, QStringLiteral("M")),
                           prefixed(kPCFace, QStringLiteral("M")), prefixed(kPCPenalty, QStringLiteral("M")));
    if (type == SearchType::BillNo)
        sql += QStringLiteral(" order by BillNo");
    else if (type == SearchType::Control)
        sql += QStringLiteral(" order by Control");
    return sql;
}

QStringList pcTaxpayerListOrder(SearchType type)
{
    if (type == SearchType::Name)
        return {QStringLiteral("UName"), QStringLiteral("BillNo")};
    return {};
}

namespace {

QString receiptOrder(SearchType type)
{
    switch (type) {
    case SearchType::RecNum: return QStringLiteral(" order by Recnum");
    case SearchType::Date: return QStringLiteral(" order by RDate, Recnum");
    case SearchType::Name: return QStringLiteral(" order by Name, Control");
    case SearchType::Control: return QStringLiteral(" order by Control");
    case SearchType::Map: return QStringLiteral(" order by Map3, Map4, Map5");
    default: return {};
    }
}

} // namespace

QString reReceiptListSql(SearchType type)
{
    QString sql = QStringLiteral(
        "Select Control, BillNo, Name, Map3, Map4, Map5, RecNum, RDate, "
        "DCounty+DC1Face+DLibrary+DTwp+DS1Face+DS2Face+DS3Face+DSchool+DSch1Face+County+C1Face+Library+Twp+"
        "S1Face+S2Face+S3Face+School+Sch1Face+PCounty+PC1Face+PLibrary+PTwp+PS1Face+PS2Face+PS3Face+PSchool+"
        "PSch1Face as Total, VDate, CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag");
    if (type == SearchType::Name)
        sql += QStringLiteral(", UCase(Name) as UName");
    if (type == SearchType::Map)
        sql += QStringLiteral(", Map3 || Map4 || Map5 as Map");
    return sql + QStringLiteral(" from LKReceipt") + receiptOrder(type);
}

QString pcReceiptListSql(SearchType type)
{
    QString sql = QStringLiteral(
        "Select Control, BillNo, Name, RecNum, RDate, "
        "DCPerCapita+DCOccupation+DTPerCapita+DTOccupation+DSPerCapita+DSOccupation+CPerCapita+COccupation+"
        "TPerCapita+TOccupation+SPerCapita+SOccupation+PCPerCapita+PCOccupation+PTPerCapita+PTOccupation+"
        "PSPerCapita+PSOccupation as Total, VDate, CPayFlag, TPayFlag, SPayFlag");
    if (type == SearchType::Name)
        sql += QStringLiteral(", UCase(Name) as UName");
    return sql + QStringLiteral(" from PCReceipt") + receiptOrder(type);
}

QString normaliseListBillNo(const QString& text)
{
    if (text.trimmed().isEmpty())
        return text;
    if (IsNumericText(text))
        return FormatRightAligned(text, QStringLiteral("####0"));
    return text.toUpper();
}

QString alignPCListBillNo(const QString& text)
{
    if (text.trimmed().isEmpty() || !IsNumericText(text))
        return text;
    return text.trimmed().rightJustified(5, QLatin1Char(' '));
}
