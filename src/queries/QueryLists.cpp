/*
 * Builds the statements of the taxpayer and receipt lists and places the current row where a
 * search points. A list function sets the columns, sort order and money columns for a search type,
 * and readListRows turns them into rows. makeListSearch then turns the typed criteria into a find
 * and a forward move, which positionList carries out on those rows. Statement and search must
 * agree: the sort order has to follow the key searched for, because the position is the first row
 * that reaches the criterion. The remaining functions align typed bill numbers and read the
 * installation's district and municipality rows.
 */
#include "queries/QueryLists.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "common/Text.h"
#include "db/DatabaseConnection.h"
#include "db/InstallationRows.h"

namespace {

// Each sum serves both as a finished SQL expression and as a list that prefixed splits at the plus
// signs, so it may hold nothing but column names and plus signs, without blanks.
const QString kREDiscount = QStringLiteral("DCounty+DLibrary+DC1Face+DTwp+DS1Face+DS2Face+DS3Face+DSchool+DSch1Face");
const QString kREFace = QStringLiteral("County+Library+C1Face+Twp+S1Face+S2Face+S3Face+School+Sch1Face");
const QString kREPenalty = QStringLiteral("PCounty+PLibrary+PC1Face+PTwp+PS1Face+PS2Face+PS3Face+PSchool+PSch1Face");
const QString kPCDiscount = QStringLiteral("DCOccupation+DCPerCapita+DTOccupation+DTPerCapita+DSOccupation+DSPerCapita");
const QString kPCFace = QStringLiteral("COccupation+CPerCapita+TOccupation+TPerCapita+SOccupation+SPerCapita");
const QString kPCPenalty = QStringLiteral("PCOccupation+PCPerCapita+PTOccupation+PTPerCapita+PSOccupation+PSPerCapita");

// Each column of a sum prefixed by the table's alias.
QString prefixed(const QString& sum, const QString& alias)
{
    // With alias M, DCounty+DLibrary becomes M.DCounty+M.DLibrary. The loop variable is a
    // reference, so the parts change in place before they are joined again.
    QStringList parts = sum.split(QLatin1Char('+'));
    for (QString& p : parts)
        p = alias + QLatin1Char('.') + p;
    return parts.join(QLatin1Char('+'));
}

QString textKey(const ListRows& row, const char* field)
{
    return row.text(QString::fromLatin1(field));
}

} // namespace

QString FindCriteria::text() const
{
    return field + QStringLiteral(" >= '") + SqlQuote(value) + QLatin1Char('\'');
}

QString fitMapPart(const QString& typed, int width)
{
    // The cut comes first because leftJustified only pads: at width 4, 12345 becomes 1234, and 12
    // gets two trailing blanks.
    return typed.left(width).leftJustified(width, QLatin1Char(' '));
}

QString fittedMapKey(const QString& map3, const QString& map4, const QString& map5)
{
    // Fixed widths keep a short part from pulling the next one forward: 7, 12 and 3 give 7 with
    // three blanks, 12 with one blank and 3 with four blanks.
    return fitMapPart(map3, 4) + fitMapPart(map4, 3) + fitMapPart(map5, 5);
}

ListSearch makeListSearch(SearchType type, const SearchCriteria& c)
{
    ListSearch s;
    switch (type) {
    case SearchType::Name:
        // The name in capitals against the row's name without regard to case: the same test as
        // against the name in capitals, without the database upper-casing every row.
        s.find = {QStringLiteral("Name"), c.name.toUpper()};
        s.rowKey = [](const ListRows& r) { return textKey(r, "Name").toUpper(); };
        s.typedKey = c.name.toUpper();
        break;
    case SearchType::BillNo:
        s.find = {QStringLiteral("BillNo"), c.billNo};
        s.rowKey = [](const ListRows& r) { return textKey(r, "BillNo"); };
        s.typedKey = c.billNo;
        break;
    case SearchType::Control:
        s.find = {QStringLiteral("Control"), c.control};
        s.rowKey = [](const ListRows& r) { return textKey(r, "Control"); };
        s.typedKey = c.control;
        break;
    case SearchType::Map:
        // The find needs a column named Map, which the list statements carry only when built for
        // SearchType::Map. The row's parts are joined as stored, without fitting, so they line up
        // with the typed key only where they fill 4, 3 and 5 characters.
        s.typedKey = fittedMapKey(c.map3, c.map4, c.map5);
        s.find = {QStringLiteral("Map"), s.typedKey};
        s.rowKey = [](const ListRows& r) {
            return textKey(r, "Map3") + textKey(r, "Map4") + textKey(r, "Map5");
        };
        break;
    case SearchType::RecNum:
        s.find = {QStringLiteral("RecNum"), c.recNum};
        s.rowKey = [](const ListRows& r) { return textKey(r, "RecNum"); };
        s.typedKey = c.recNum;
        break;
    case SearchType::Date:
        // ParseTypedDate and ShowDate bring the typed date into one written form, which meets
        // parses again when it compares a row. Rows whose stored date is not valid do not meet the
        // criterion.
        s.find = {QStringLiteral("RDate"), ShowDate(ParseTypedDate(c.date)), true};
        break;
    }
    return s;
}

bool findFromFirst(ListRows& list, const FindCriteria& find)
{
    if (list.recordCount() == 0)
        return false;
    list.moveFirst();
    if (list.find([&](const ListRows& r) { return find.meets(r); }))
        return true;
    list.moveLast();
    return false;
}

bool positionList(ListRows& list, const ListSearch& search)
{
    if (!findFromFirst(list, search.find))
        return false;
    if (search.onFound)
        search.onFound(list);
    if (!search.rowKey)
        return true;
    const int last = list.recordCount() - 1;
    // The find ignores case while this loop compares by character code, and the two can order
    // characters differently. With the name A_ typed, row AB meets the find, since a small b
    // follows the underscore, but a capital B precedes it, so the position moves on. The position
    // test ends the loop at the last row even if its key is still lower.
    while (list.absolutePosition() < last && search.rowKey(list) < search.typedKey)
        list.moveNext();
    return true;
}

void moveListBy(ListRows& list, int rows)
{
    if (list.recordCount() == 0)
        return;
    // With 10 rows and the position at 3, a move of 250 gives 253 and is held at 9; a move of -250
    // is held at 0. An empty list has to return earlier, because clamp needs an upper bound that
    // is not below the lower one.
    const int pos = std::clamp(list.absolutePosition() + rows, 0, list.recordCount() - 1);
    list.setAbsolutePosition(pos);
}

namespace {

// Bills and address changes, without repeats: a bill's row, and a row for each address change
// whose control number, name or map differs from the bill's and from the bill's other changes
// (the amounts and flags of both come from the bill, so no other column can differ). Written
// this way the database keeps no temporary index of every row to drop the repeats.
QVector<ListArm> taxpayerUnion(const QString& master, const QString& address, const QStringList& ownColumns,
                               const QStringList& billColumns, const QString& discount, const QString& face,
                               const QString& penalty, bool withMap)
{
    // Both arms follow the order of columnNames: own columns, the three sums, bill columns, then
    // the map. A union matches columns by position, so a change of order here must be made in all
    // three places.
    QStringList bill = ownColumns;
    bill << discount << face << penalty << billColumns;
    if (withMap)
        bill << QStringLiteral("Map3 || Map4 || Map5");
    QStringList change;
    QStringList differs;
    for (const QString& c : ownColumns) {
        change << QStringLiteral("A.") + c;
        if (c != QLatin1String("BillNo"))  // the join's
            differs << QStringLiteral("A.%1 <> M.%1").arg(c);
    }
    change << prefixed(discount, QStringLiteral("M")) << prefixed(face, QStringLiteral("M"))
           << prefixed(penalty, QStringLiteral("M"));
    for (const QString& c : billColumns)
        change << QStringLiteral("M.") + c;
    if (withMap)
        change << QStringLiteral("A.Map3 || A.Map4 || A.Map5");
    return {{QStringLiteral("Select"), bill, QStringLiteral("from ") + master},
            {QStringLiteral("Select Distinct"), change,
             QStringLiteral("from %1 A inner join %2 M on A.BillNo = M.BillNo where %3")
                 .arg(address, master, differs.join(QStringLiteral(" or ")))}};
}

// The statement of the arms: the first names its columns, the others follow its order.
QString unionSql(const QVector<ListArm>& arms, const QStringList& columns)
{
    QStringList selects;
    for (const ListArm& arm : arms) {
        QStringList exprs = arm.expressions;
        // The list of selects is empty only for the first arm, whose names become those of the
        // union. Control equals its column name and stays bare, while the discount sum is followed
        // by "as Discount".
        if (selects.isEmpty()) {
            for (int i = 0; i < exprs.size(); ++i) {
                if (exprs[i] != columns.value(i))
                    exprs[i] += QStringLiteral(" as ") + columns.value(i);
            }
        }
        selects << arm.head + QLatin1Char(' ') + exprs.join(QStringLiteral(", ")) + QLatin1Char(' ') + arm.rest;
    }
    return selects.join(QStringLiteral(" Union All "));
}

ListQuery taxpayerList(QVector<ListArm> arms, QStringList columns, QStringList order)
{
    ListQuery q;
    // The statement must be built before the moves below, which take the contents of columns and
    // arms.
    q.sql = unionSql(arms, columns);
    q.columns = std::move(columns);
    q.order = std::move(order);
    q.amounts = QStringList{"Discount", "Face", "Penalty"};
    q.arms = std::move(arms);
    return q;
}

QStringList columnNames(const QStringList& own, const QStringList& bill, bool withMap)
{
    QStringList names = own;
    names << QStringLiteral("Discount") << QStringLiteral("Face") << QStringLiteral("Penalty") << bill;
    if (withMap)
        names << QStringLiteral("Map");
    return names;
}

// The own columns are read from the master row in one arm and from the address row in the other;
// the bill columns come from the master table in both. A name added to an own list is also
// compared for differences.
const QStringList kREOwn{"Control", "BillNo", "Name", "Map3", "Map4", "Map5"};
const QStringList kREBill{"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag",
                          "Pay3Flag", "AdjFlag",  "CAddrFlag", "HFFlag"};
const QStringList kPCOwn{"Control", "BillNo", "Name"};
const QStringList kPCBill{"CPayFlag", "TPayFlag", "SPayFlag", "AdjFlag", "CAddrFlag"};

// The column searched for comes first, and the others settle ties. RecNum and Date have no case
// here and give an empty order.
QStringList taxpayerOrder(SearchType type)
{
    switch (type) {
    case SearchType::Name: return {"Name", "BillNo"};
    case SearchType::BillNo: return {"BillNo"};
    case SearchType::Control: return {"Control"};
    case SearchType::Map: return {"Map", "Name", "BillNo"};
    default: return {};
    }
}

QStringList receiptOrder(SearchType type)
{
    switch (type) {
    case SearchType::RecNum: return {"Recnum"};
    case SearchType::Date: return {"RDate", "Recnum"};
    case SearchType::Name: return {"Name", "Control"};
    case SearchType::Control: return {"Control"};
    case SearchType::Map: return {"Map3", "Map4", "Map5"};
    default: return {};
    }
}

} // namespace

ListRows readListRows(const ListQuery& query)
{
    // The receipt lists leave arms empty and are read through their single statement. The taxpayer
    // lists fill two arms, so their rows are read from the arms and not from sql.
    return query.arms.isEmpty() ? ListRows(query.sql, query.columns, query.order, query.amounts)
                                : ListRows(query.arms, query.columns, query.order, query.amounts);
}

ListQuery reTaxpayerList(SearchType type)
{
    // The joined map number only where the map search orders and finds by it: a shorter row for
    // the other searches.
    const bool withMap = type == SearchType::Map;
    return taxpayerList(taxpayerUnion(QStringLiteral("LKMaster"), QStringLiteral("LKAddress"), kREOwn, kREBill,
                                      kREDiscount, kREFace, kREPenalty, withMap),
                        columnNames(kREOwn, kREBill, withMap), taxpayerOrder(type));
}

ListQuery pcTaxpayerList(SearchType type)
{
    return taxpayerList(taxpayerUnion(QStringLiteral("PCMaster"), QStringLiteral("PCAddress"), kPCOwn, kPCBill,
                                      kPCDiscount, kPCFace, kPCPenalty, false),
                        columnNames(kPCOwn, kPCBill, false), taxpayerOrder(type));
}

ListQuery reReceiptList(SearchType type)
{
    ListQuery q;
    // The names repeat the order of the select list, and Map is appended last to both when the map
    // search asks for it. Total adds 27 columns, nine each of discount, face and penalty.
    q.columns = QStringList{"Control", "BillNo", "Name", "Map3", "Map4", "Map5", "RecNum", "RDate", "Total",
                            "VDate", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag"};
    q.sql = QStringLiteral(
        "Select Control, BillNo, Name, Map3, Map4, Map5, RecNum, RDate, "
        "DCounty+DC1Face+DLibrary+DTwp+DS1Face+DS2Face+DS3Face+DSchool+DSch1Face+County+C1Face+Library+Twp+"
        "S1Face+S2Face+S3Face+School+Sch1Face+PCounty+PC1Face+PLibrary+PTwp+PS1Face+PS2Face+PS3Face+PSchool+"
        "PSch1Face as Total, VDate, CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag");
    if (type == SearchType::Map) {
        q.sql += QStringLiteral(", Map3 || Map4 || Map5 as Map");
        q.columns << QStringLiteral("Map");
    }
    q.sql += QStringLiteral(" from LKReceipt");
    q.order = receiptOrder(type);
    q.amounts = QStringList{"Total"};
    return q;
}

ListQuery pcReceiptList(SearchType type)
{
    // The search type changes only the order here; the columns and the statement stay the same.
    // Total adds 18 columns, six of each kind.
    ListQuery q;
    q.columns = QStringList{"Control", "BillNo", "Name", "RecNum", "RDate", "Total", "VDate",
                            "CPayFlag", "TPayFlag", "SPayFlag"};
    q.sql = QStringLiteral(
        "Select Control, BillNo, Name, RecNum, RDate, "
        "DCPerCapita+DCOccupation+DTPerCapita+DTOccupation+DSPerCapita+DSOccupation+CPerCapita+COccupation+"
        "TPerCapita+TOccupation+SPerCapita+SOccupation+PCPerCapita+PCOccupation+PTPerCapita+PTOccupation+"
        "PSPerCapita+PSOccupation as Total, VDate, CPayFlag, TPayFlag, SPayFlag");
    q.sql += QStringLiteral(" from PCReceipt");
    q.order = receiptOrder(type);
    q.amounts = QStringList{"Total"};
    return q;
}

QString normaliseListBillNo(const QString& text)
{
    if (text.trimmed().isEmpty())
        return text;
    // Bill numbers compare as text, so the alignment decides their order: a bare 42 would follow
    // 100, but 42 behind three blanks comes before 100 behind two.
    if (IsNumericText(text))
        return FormatRightAligned(text, QStringLiteral("####0"));
    return text.toUpper();
}

QString alignPCListBillNo(const QString& text)
{
    // 0042 gets one leading blank and keeps its zeros. rightJustified does not cut here, so a
    // six-digit number stays whole.
    if (text.trimmed().isEmpty() || !IsNumericText(text))
        return text;
    return text.trimmed().rightJustified(5, QLatin1Char(' '));
}

InstallationRows readInstallationRows()
{
    InstallationRows rows;
    Recordset district = openDistrictRow(Connection());
    // The municipality is looked up by district and ward, so without the district row the reading
    // ends and only that row is named missing. If just the municipality row is absent, district
    // and ward stay filled and btFlag is blank.
    if (district.eof()) {
        rows.missing << QStringLiteral("the district row (tbl_District)");
        return rows;
    }
    rows.district = district.text(QStringLiteral("District"));
    rows.ward = district.text(QStringLiteral("Ward"));
    Recordset twp = openMunicipalityRow(Connection(), rows.district, rows.ward);
    if (!twp.eof())
        rows.btFlag = twp.text(QStringLiteral("BTFlag"));
    else
        rows.missing << QStringLiteral("the municipality row (tbl_TwpBoro)");
    return rows;
}
