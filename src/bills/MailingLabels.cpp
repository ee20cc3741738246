/*
 * Chooses the bills that get a mailing label, works out where each label stands, and prints them
 * three across. PrintLabels drives it: it uses up the skipped positions first, then reads each
 * selected bill afresh, drops those that owe nothing when only unpaid ones are wanted, and places
 * the rest. One LabelCursor runs through both loops, so skipped and printed positions follow the
 * same grid. The SQL selection looks at the pay flags alone; the amounts are weighed bill by bill
 * afterwards.
 */
#include "bills/MailingLabels.h"
#include "db/CodeForms.h"

#include "printing/Canvas.h"
#include "bills/BillCanvas.h"
#include "bills/TaxBillParts.h"
#include "db/Amounts.h"
#include "db/DatabaseConnection.h"
#include "payments/TaxKinds.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// The label columns' x in twips, left to right.
constexpr double ColumnX[] = {100, 4050, 8000};
// Row tops run 600, 2050, 3500 and so on to 13650 for the tenth row, all in twips.
constexpr int FirstRowTop = 600;
constexpr int RowHeight = 1450;
// Must stay equal to the number of lines labelTexts gives, since a skipped position is filled with
// this many empty lines.
constexpr int LinesPerLabel = 6;

bool isBlankFlag(const BillRecord& row, const char* column)
{
    return ColumnCheck::isBlankCode(row.text(QLatin1String(column)));
}

Currency amountOf(const BillRecord& row, const QString& column)
{
    return amountIn(row, column);
}

Currency sumOf(const BillRecord& row, const QStringList& columns)
{
    Currency sum;
    for (const QString& c : columns)
        sum += amountOf(row, c);
    return sum;
}

// A body counts its items when its flag is blank and they add up to more than zero.
Currency owedByBody(const BillRecord& flags, const char* flag, const BillRecord& amounts, const QStringList& items)
{
    // A flag that is not blank takes the body out whatever its items add up to.
    if (!isBlankFlag(flags, flag))
        return {};
    const Currency sum = sumOf(amounts, items);
    return sum > Currency() ? sum : Currency();
}

// Adds up the three bodies and, for a kind with installments, the school installments still open.
// The two never overlap: the installments count only when SPayFlag is I, and then the school body
// has already given zero because its flag is not blank. With three payments of 100.00 and only
// Pay1Flag set, 200.00 is added.
template <class Kind>
Currency unpaidOf(const BillRecord& flags, const BillRecord& amounts)
{
    const auto& items = Kind::bodyItems();
    Currency total = owedByBody(flags, "CPayFlag", amounts, items[CountyBody])
                     + owedByBody(flags, "TPayFlag", amounts, items[MunicipalBody])
                     + owedByBody(flags, "SPayFlag", amounts, items[SchoolBody]);
    if constexpr (Kind::hasInstallments) {
        const QStringList installments{QStringLiteral("Payment1"), QStringLiteral("Payment2"), QStringLiteral("Payment3")};
        // Both sums have to be above zero: installment amounts without a school tax behind them,
        // or a school tax without installment amounts, add nothing.
        if (ColumnCheck::isCode(flags.text("SPayFlag"), QLatin1StringView("I"))
            && sumOf(amounts, installments) > Currency() && sumOf(amounts, items[SchoolBody]) > Currency()) {
            const char* installmentFlags[] = {"Pay1Flag", "Pay2Flag", "Pay3Flag"};
            for (int k = 0; k < 3; ++k)
                if (isBlankFlag(flags, installmentFlags[k]))
                    total += amountOf(amounts, installments[k]);
        }
    }
    return total;
}

// A label's line: what may give way and what it keeps whole after it (the city line's state and
// ZIP code).
struct LabelLine
{
    QString text;
    QString kept;
};

QVector<LabelLine> labelTexts(TaxKind kind, const BillRecord& address)
{
    // Real estate: one empty line and the co-owner; per capita: two empty lines and none.
    QVector<LabelLine> lines(1);
    // The optional fields are the ones closed up when blank. Real estate has one empty line, the
    // name, three optional lines and the city; per capita has two, the name, two and the city, so
    // both come to six.
    QStringList optional{QStringLiteral("Addr1"), QStringLiteral("Addr2")};
    if (kind == TaxKind::RealEstate)
        optional.prepend(QStringLiteral("CoOwner"));
    else
        lines.append(LabelLine{});
    lines.append({address.text("Name"), {}});
    int leftOut = 0;
    for (const QString& field : optional) {
        const QString text = address.text(field);
        if (text.trimmed().isEmpty())
            ++leftOut;
        else
            lines.append({text, {}});
    }
    lines.append({BillCity(address), QStringLiteral(", ") + address.text("State") + QStringLiteral(".  ")
                                         + address.text("ZipCode") + QLatin1Char(' ') + address.text("ZipCode2")});
    // Gives back a line for each field left out. A real estate bill without co-owner and Addr2
    // prints an empty line, name, Addr1 and city, then two empty lines, and the label keeps its
    // height.
    for (int i = 0; i < leftOut; ++i)
        lines.append(LabelLine{});
    return lines;
}

// The bill numbers of the selection, in its order; the starting bill is a bound value.
QStringList selectedBills(const LabelRequest& r)
{
    // mid(1) drops the apostrophe that opens the tail: it closes a quoted bill number, and here
    // the number is a bound value without quotes.
    const QString sql = QStringLiteral("Select BillNo from %1 where BillNo >= ?%2")
                            .arg(QLatin1String(billTables(r.kind).master), labelSelectionTail(r.kind, r.choice).mid(1));
    QSqlQuery& q = Connection().prepared(sql, {r.startBill});
    QStringList bills;
    while (q.next())
        bills << q.value(0).toString();
    // The numbers are all in the list before the statement is finished, so the run can read each
    // bill on the same connection with no open result set.
    q.finish();
    return bills;
}

void moveTo(Canvas& c, const LabelPosition& p)
{
    // The page comes first, because the y set after it belongs to the new sheet.
    if (p.newSheet)
        c.newPage();
    c.setCurrentY(p.y);
}

} // namespace

// Relies on the caller raising placed after each position; while placed stays 0 the row top would
// stay at the first row. The fifth position comes with placed at 4: column 2, x 4050, y 2050. The
// 31st comes with placed at 30: a new sheet, column 1, y 600.
LabelPosition nextLabelPosition(LabelCursor& cursor)
{
    LabelPosition p;
    cursor.column = cursor.column == 3 ? 1 : cursor.column + 1;
    if (cursor.placed % LabelsPerSheet == 0) {
        // The very first position also begins a row of 600 but asks for no new sheet, since the
        // canvas already has its first.
        p.newSheet = cursor.placed != 0;
        cursor.rowTop = FirstRowTop;
    } else if (cursor.column == 1) {
        cursor.rowTop += RowHeight;
    }
    p.x = ColumnX[cursor.column - 1];
    p.y = cursor.rowTop;
    return p;
}

QString labelSelectionTail(TaxKind kind, const LabelChoice& choice)
{
    using ColumnCheck::blankSql;
    using ColumnCheck::codeSql;
    // The parentheses hold the alternatives together: "and" binds tighter than "or", so without
    // them a blank TPayFlag would let in bills below the starting number. This text carries its
    // own Order by, which is why the returns that end with it add none.
    const QString unpaid =
        kind == TaxKind::RealEstate
            ? QStringLiteral("(%1 or %2 or %3 or (%4 and (%5 or %6 or %7))) Order by BillNo")
                  .arg(blankSql(QStringLiteral("CPayFlag")), blankSql(QStringLiteral("TPayFlag")),
                       blankSql(QStringLiteral("SPayFlag")), codeSql(QStringLiteral("SPayFlag"), QStringLiteral("I")),
                       blankSql(QStringLiteral("Pay1Flag")), blankSql(QStringLiteral("Pay2Flag")),
                       blankSql(QStringLiteral("Pay3Flag")))
            : QStringLiteral("(%1 or %2 or %3) Order by BillNo")
                  .arg(blankSql(QStringLiteral("CPayFlag")), blankSql(QStringLiteral("TPayFlag")),
                       blankSql(QStringLiteral("SPayFlag")));
    const QString notExempt = QStringLiteral("not %1 and not %2")
                                  .arg(codeSql(QStringLiteral("Exempt"), QStringLiteral("E")),
                                       codeSql(QStringLiteral("Exempt"), QStringLiteral("N")));
    if (!choice.unpaidOnly)
        return choice.printExempts ? QStringLiteral("' order by BillNo")
                                   : QStringLiteral("' and ") + notExempt + QStringLiteral(" order by BillNo");
    return choice.printExempts ? QStringLiteral("' and ") + unpaid
                               : QStringLiteral("'  and ") + notExempt + QStringLiteral(" and ") + unpaid;
}

Currency unpaidTotal(TaxKind kind, const BillRecord& flags, const BillRecord& amounts)
{
    return kind == TaxKind::RealEstate ? unpaidOf<RealEstate>(flags, amounts) : unpaidOf<PerCapita>(flags, amounts);
}

QStringList labelLines(TaxKind kind, const BillRecord& address)
{
    QStringList lines;
    for (const LabelLine& l : labelTexts(kind, address))
        lines << l.text + l.kept;
    return lines;
}

LabelRunResult PrintLabels(Canvas& c, const LabelRequest& r, const std::function<void(qint32)>& progress)
{
    LabelRunResult result;
    LabelCursor cursor;
    // A starting position of 5 uses up four positions, so the first label stands in the second
    // column of the second row. A value of 1 or less skips none.
    for (qint32 p = 1; p < r.startPosition; ++p) {
        moveTo(c, nextLabelPosition(cursor));
        for (int line = 0; line < LinesPerLabel; ++line)
            c.printLine();
        ++cursor.placed;
    }
    for (const QString& billNo : selectedBills(r)) {
        const CurrentBill bill = readCurrentBill(Connection(), r.kind, billNo, BillCheckOrder::AddressFirst);
        // A number from the list that no longer finds its bill is passed over without using a
        // position; any other bill not found stops the run with its text.
        if (bill.status == BillLookup::NotOnFile)
            continue;
        if (!bill.found()) {
            result.integrityText = bill.integrityText();
            return result;
        }
        // The selection lets in a bill with a blank flag even when that body's items are zero.
        // Such a bill owes nothing and is left out here, before it is counted or takes a position.
        if (r.choice.unpaidOnly && unpaidTotal(r.kind, bill.master, bill.amountRow()).isZero())
            continue;
        ++result.printed;
        if (progress)
            progress(result.printed);
        const LabelPosition at = nextLabelPosition(cursor);
        moveTo(c, at);
        // A line wider than its label is set smaller, then loses its last characters rather than
        // reach the next label's lines or run off the sheet; the city line keeps its state and ZIP
        // code whole and gives way in its city.
        const double edge = std::min(at.x + (ColumnX[1] - ColumnX[0]), c.scaleWidth());
        for (const LabelLine& line : labelTexts(r.kind, bill.addressRow())) {
            c.setCurrentX(at.x);
            printWithin(c, at.x, edge, line.text, line.kept);
        }
        ++cursor.placed;
        // Tested after the label is placed, so a limit of 0 behaves like a limit of 1.
        if (result.printed >= r.limit)
            break;
    }
    return result;
}
