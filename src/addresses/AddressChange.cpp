/*
 * Looks up bills for an address change, judges the fields of the new address and writes the change
 * to the database, without touching a widget. The field checks return nothing for an accepted
 * value and a FieldRefusal for a refused one, which leaves the showing of the message to the
 * caller. For the write, the caller fills one of the two row structs, historyColumns turns it into
 * pairs of column name and value, and recordAddressChange builds its insert from them. That last
 * step also needs the flag and AddrID the look-up saw, because it compares them with the database
 * before it writes.
 */
#include "addresses/AddressChange.h"

#include "common/Format.h"
#include "common/Text.h"
#include "db/ChangedElsewhere.h"
#include "db/CodeForms.h"
#include "db/ColumnLimits.h"
#include "db/InsertRow.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

#include <QRegularExpression>

namespace {

FieldRefusal refusal(const char* title, const char* text, bool emptiesBox = false)
{
    return {QString::fromLatin1(title), QString::fromLatin1(text), emptiesBox};
}

// Each of the first `count` positions holds a digit; a position past the end counts as blank.
bool digitsAt(const QString& text, int count)
{
    if (text.size() < count)
        return false;
    for (int i = 0; i < count; ++i) {
        // isDigit also takes the decimal digits of other scripts; the limit of 127 narrows it to 0
        // to 9.
        if (!text.at(i).isDigit() || text.at(i).unicode() > 127)
            return false;
    }
    return true;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool hasAddressChanges(const QString& cAddrFlag)
{
    return ColumnCheck::isCode(cAddrFlag, QLatin1StringView("A"));
}

CurrentBill findAddressBill(DatabaseConnection& db, TaxKind kind, const QString& typedBillNo)
{
    return readCurrentBill(db, kind, FormatRightAligned(typedBillNo, QStringLiteral("####0")));
}

CurrentBill findAddressBillByControl(DatabaseConnection& db, TaxKind kind, const QString& control)
{
    // This query fetches just the bill number; the bill itself comes from readCurrentBill, as in
    // the look-up by number, so the window can treat both results alike. The table name has to
    // stand in the SQL text, while the typed control is bound as a parameter.
    Recordset rs =
        db.open(QStringLiteral("Select BillNo from %1 where Control = ?").arg(QLatin1String(billTables(kind).master)),
                {control});
    if (rs.eof())
        return {};
    return readCurrentBill(db, kind, rs.text("BillNo"));
}

std::optional<FieldRefusal> checkNewName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return refusal("Enter Name", "Name Must Be Specified");
    return std::nullopt;
}

std::optional<FieldRefusal> checkNewCity(const QString& city)
{
    if (city.trimmed().isEmpty())
        return refusal("Enter City", "City Must Be Specified");
    return std::nullopt;
}

std::optional<FieldRefusal> checkNewState(const QString& state, const QStringList& states)
{
    // The text is neither trimmed nor changed in case: with PA in the list, "pa" is refused, and
    // so is "PA" with a blank behind it. Of the checks here, this one alone asks for its box to be
    // emptied.
    if (!states.contains(state, Qt::CaseSensitive))
        return refusal("Enter State", "Invalid State", true);
    return std::nullopt;
}

std::optional<FieldRefusal> checkNewZipCode(const QString& zipCode)
{
    // Blank text would fail the numeric test too, so it is caught first to get a message of its
    // own.
    if (zipCode.trimmed().isEmpty())
        return refusal("Enter Zip Code", "Zip Code Must Be Specified");
    if (!readsAsNumber(zipCode))
        return refusal("Enter Zip Code", "Zip Code Must Be Numeric");
    // A text can read as a number and still fail here: 1234 is too short, and -1234 has a sign in
    // its first position.
    if (!digitsAt(zipCode, 5))
        return refusal("Enter Zip Code", "Invalid Zip Code");
    return std::nullopt;
}

std::optional<FieldRefusal> checkNewZipCode2(const QString& zipCode2)
{
    // Unlike the ZIP code, the extension may be left blank.
    if (zipCode2.trimmed().isEmpty())
        return std::nullopt;
    if (!readsAsNumber(zipCode2))
        return refusal("Enter Zip Code Extension", "Zip Code Extension Must Be Numeric");
    if (!digitsAt(zipCode2, 4))
        return refusal("Enter Zip Code Extension", "Invalid Zip Code Extension");
    return std::nullopt;
}

std::optional<FieldRefusal> checkReason(const QString& reason)
{
    if (reason.trimmed().isEmpty())
        return refusal("Enter Reason", "Reason must be specified");
    return std::nullopt;
}

bool readsAsNumber(const QString& text)
{
    // Static, so the pattern is compiled once. It takes "5.", ".5" and "+1e3", but not a lone
    // point, an empty text or digits with a blank between them.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

QString uspsReason(const QString& reason)
{
    static const QString words = QStringLiteral("USPS Address Change");
    const QString typed = reason.trimmed();
    // A second tick would append the words again, past the column's width.
    if (typed.endsWith(words, Qt::CaseInsensitive))
        return typed;
    // Both history tables' reasons are as wide.
    const int width = ColumnLimits::textWidth(QStringLiteral("LKAddress"), QStringLiteral("Reason"));
    // The words take 19 characters and the blank before them one, so a column 50 wide would keep
    // the first 30 typed characters. The inner trim avoids two blanks when the cut falls just
    // after a word; the outer one drops the leading blank when nothing was typed.
    return (typed.left(width - words.size() - 1).trimmed() + QLatin1Char(' ') + words).trimmed();
}

namespace {

HistoryColumns historyColumns(const HistoryCommon& c, const HistoryColumns& lines)
{
    HistoryColumns columns{{"Control", c.control}, {"BillNo", c.billNo}, {"AddrID", c.addrId}};
    columns << lines;
    // The date goes in as text, year first, and the two booleans as "1" or "0".
    columns << HistoryColumns{{"State", c.state},
                              {"ZipCode", c.zipCode},
                              {"ZipCode2", c.zipCode2},
                              {"ADate", c.changed.toString(QStringLiteral("yyyy-MM-dd"))},
                              {"Reason", c.reason},
                              {"Reportable", flag(c.reportable)},
                              {"USPS", flag(c.usps)}};
    return columns;
}

} // namespace

HistoryColumns historyColumns(const REAddressChangeRow& r)
{
    return historyColumns(r.common, {{"Name", r.name},
                                     {"Map3", r.map3},
                                     {"Map4", r.map4},
                                     {"Map5", r.map5},
                                     {"CoOwner", r.coOwner},
                                     {"Addr1", r.addr1},
                                     {"Addr2", r.addr2},
                                     {"City", r.city}});
}

HistoryColumns historyColumns(const PCAddressChangeRow& r)
{
    return historyColumns(r.common, {{"Name", r.name},
                                     {"Prefix", r.prefix},
                                     {"LName", r.lName},
                                     {"FName", r.fName},
                                     {"MName", r.mName},
                                     {"Suffix", r.suffix},
                                     {"Relationship", r.relationship},
                                     {"Addr1", r.addr1},
                                     {"Addr2", r.addr2},
                                     {"StreetNumber", r.streetNumber},
                                     {"StreetName", r.streetName},
                                     {"City", r.city}});
}

void recordAddressChange(DatabaseConnection& db, TaxKind kind, const QString& billNo, const AddressHistorySeen& seen,
                         const HistoryColumns& columns)
{
    const BillTables& t = billTables(kind);
    // The three lists grow together, one entry per column, so that each mark meets its own value
    // in the insert.
    QStringList names, marks;
    QVariantList values;
    // The new address starts from the bill's: what an earlier version left beyond the table in a
    // line the collector kept comes within it.
    for (const auto& [name, value] :
         CarriedOverRow(QLatin1String(t.address), columns, {QLatin1String(t.master), QStringLiteral("bill ") + billNo.trimmed()})) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    inTransaction(db, [&](DatabaseConnection& c) {
        Recordset bill = c.open(QStringLiteral("Select CAddrFlag from %1 where BillNo = ?").arg(QLatin1String(t.master)),
                                {billNo});
        // Inside this block the local flag hides the helper function of the same name. A bill that
        // is no longer there counts as changed, not as unflagged.
        const QString flag = bill.eof() ? QString() : bill.text("CAddrFlag");
        bool same = !bill.eof() && ColumnCheck::isSameCode(flag, seen.cAddrFlag);
        // For an unflagged bill the flag comparison is enough, since a first change made elsewhere
        // would have set it to "A". A bill that was flagged already keeps its "A" through further
        // changes, so only its last AddrID can show a new one.
        if (same && hasAddressChanges(flag)) {
            const QVariant last = c.scalar(
                QStringLiteral("Select max(AddrID) from %1 where BillNo = ?").arg(QLatin1String(t.address)), {billNo});
            // max over no rows is null and counts as 0. If the look-up saw 2 and another
            // workstation has since added row 3, then 3 differs from 2 and the write is refused.
            same = (last.isNull() ? 0 : last.toInt()) == seen.lastAddrId;
        }
        if (!same)
            throw ChangedElsewhere::told(
                QStringLiteral("The address of bill %1 was changed at another workstation after it was called up. "
                               "Nothing was recorded: call the bill up again to see its new address.")
                    .arg(billNo.trimmed()));
        // The flag first, as the readers expect; the transaction keeps a failed insert from
        // leaving a flagged bill without its row.
        c.execute(QStringLiteral("Update %1 Set CAddrFlag = 'A' where Billno = ?").arg(QLatin1String(t.master)),
                  {billNo});
        // Column names become part of the SQL text, so they must be real column names and not
        // typed input; the values are bound.
        c.execute(QStringLiteral("Insert into %1 (%2) Values (%3)")
                      .arg(QLatin1String(t.address), names.join(QStringLiteral(", ")), marks.join(QLatin1Char(','))),
                  values);
    });
}
