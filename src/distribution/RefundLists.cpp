/*
 * Reads the refunds of one distribution and lays out the two lists made from them. The typed
 * number becomes a key, the rows under that key are checked and opened, and refundRow turns the
 * current row into a RefundRow that both layouts take. The real estate functions draw straight on
 * the canvas and depend on its current position and font, while the per capita functions return
 * finished text lines and leave printing to the caller. Counts and sums come in through
 * RefundListState; nothing here adds them up.
 */
#include "distribution/RefundLists.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "common/Rounding.h"
#include "common/Text.h"
#include "db/Amounts.h"
#include "db/ColumnCheck.h"
#include "db/DatabaseConnection.h"
#include "distribution/DistributionReport.h"

namespace {

// Shared by the blocks and totals of both lists.
const QString RefundMask = QStringLiteral("$###,###,###.00");

// The typed number under a mask; a text that is no number as typed.
QString typedAs(const QString& typed, const QString& mask)
{
    // Returned untouched, surrounding blanks included; only the numeric path trims.
    if (!IsNumericText(typed))
        return typed;
    // Halves go to the even neighbour, so "2.5" becomes 2 and "3.5" becomes 4 before the mask is
    // applied.
    return FormatByMask(qint64(RoundHalfEven(typed.trimmed().toDouble(), 0)), mask);
}

} // namespace

QString refundDistributionKey(const QString& taxYear, const QString& typed)
{
    // Tax year "2024" and typed "7" give "202407". The padding matters because DisbNum is compared
    // with this text as a whole.
    return taxYear + typedAs(typed, QStringLiteral("00"));
}

void judgeRefunds(DatabaseConnection& db, const QString& table, const QString& key)
{
    // A look-up of one distribution's refunds: those it reads are judged, another distribution's
    // are left to their own list.
    ColumnCheck::ColumnsRead read(table);
    read.rows = QStringLiteral("DisbNum = ") + SqlLiteral(key);
    ColumnCheck::checkBeforeRun(db, {read});
}

Recordset readRefunds(DatabaseConnection& db, const QString& table, const QString& key)
{
    // Comes before the open, so a row that fails the check stops the run by exception and no list
    // is started.
    judgeRefunds(db, table, key);
    // The two-argument arg() fills both places in one pass, so a percent sign in the key is not
    // taken for another placeholder. The table name goes in as it stands and has to be a plain
    // identifier.
    return db.open(QStringLiteral("Select * from %1 where DisbNum = %2 order by RecNum, RecNumID")
                       .arg(table, SqlLiteral(key)));
}

// Copies the current row without moving the cursor; the caller advances it.
RefundRow refundRow(const Recordset& rs)
{
    RefundRow r;
    r.recnum = rs.text(QStringLiteral("RecNum"));
    r.recnumId = int(RoundHalfEven(rs.number(QStringLiteral("RecNumID")), 0));
    r.control = rs.text(QStringLiteral("Control"));
    r.billNo = rs.text(QStringLiteral("BillNo"));
    r.adjNo = int(RoundHalfEven(rs.number(QStringLiteral("AdjNo")), 0));
    r.name = rs.text(QStringLiteral("Name"));
    r.addr1 = rs.text(QStringLiteral("Addr1"));
    r.addr2 = rs.text(QStringLiteral("Addr2"));
    r.city = rs.text(QStringLiteral("City"));
    r.state = rs.text(QStringLiteral("State"));
    r.zipCode = rs.text(QStringLiteral("ZipCode"));
    r.zipCode2 = rs.text(QStringLiteral("ZipCode2"));
    r.desc1 = rs.text(QStringLiteral("Desc1"));
    r.refund = amountIn(rs, QStringLiteral("Refund"));
    r.rdate = StoredDate(rs.value(QStringLiteral("RDate")));
    return r;
}

// ---- The real estate list

void printRERefundHeader(ReportPages& pages, const RefundListState& s)
{
    // Interim number 0 means no interim and leaves the title short; 2 adds " Interim #2".
    QString title = QStringLiteral("Levykeep Distributed Refunds - County / ") + s.municipalityKind.trimmed();
    if (s.intNo != 0)
        title += QStringLiteral(" Interim #") + QString::number(s.intNo);
    printReportHeading(pages, s.today,
                       s.ward + s.district + QLatin1Char(' ') + s.municipalityName.left(30).leftJustified(30, QLatin1Char(' ')),
                       title, QStringLiteral("Distribution # ") + typedAs(s.typedNumber, QStringLiteral("##0")));
    Canvas& c = pages.canvas();
    // Size 9 stays set after the header, and reRefundBlockHeight and reRefundTotalsHeight measure
    // in the canvas's current font.
    c.setFontSize(9);
    rule(c);
    c.setCurrentX(0);
    c.setCurrentY(c.currentY() + 25);
}

QString reRefundBillText(const QString& billNo, int adjNo)
{
    // Bill 123 with adjustment 2 gives "  123-2"; an adjustment of 0 or less adds nothing. Nine
    // characters hold five digits, the dash and three more, and a longer text loses its right end.
    QString text = FormatRightAligned(billNo, QStringLiteral("####0"));
    if (adjNo > 0)
        text += QLatin1Char('-') + FormatByMask(qint64(adjNo), QStringLiteral("#0"));
    return text.left(9);
}

void printRERefundBlock(ReportPages& pages, const RefundRow& r)
{
    Canvas& c = pages.canvas();
    // The payee's lines share their heights with the right column: payee prints with a last
    // argument of false and stays on the line, and the right column's call then ends it. Swapping
    // a pair would put the two halves on different lines.
    c.setFontBold(false);
    const double m = pages.width() / 2;
    // The payee's lines give way short of the right column: set smaller, then cut.
    const auto payee = [&](const QString& text) { printFittedAt(c, 100, fitShortOf(pages, text, 100, m + 100), false); };
    payee(r.name.trimmed());
    printAt(c, m + 100, QStringLiteral("Bill #: ") + reRefundBillText(r.billNo, r.adjNo));
    printAt(c, m + 1600, QStringLiteral("Control #: ") + r.control, true);
    payee(r.addr1.trimmed());
    printAt(c, m + 100, QStringLiteral("Receipt #: ") + r.recnum, true);
    payee(r.addr2.trimmed());
    printAt(c, m + 100, QStringLiteral("Refund: ") + FormatByMask(r.refund, RefundMask), true);
    payee(r.city.trimmed() + QStringLiteral(", ") + r.state + QStringLiteral(".  ") + r.zipCode + QLatin1Char(' ')
          + r.zipCode2);
    // The last column: a long reason is set smaller, then cut, at the page's printable edge rather
    // than run off it.
    printFittedAt(c, m + 100,
                  fitShortOf(pages, QStringLiteral("Reason: ") + r.desc1.trimmed(), pages.printerWidth() / 2 + 100,
                             pages.printerWidth()));
    printAt(c, 100, QStringLiteral("Refund Date: ") + ShowDate(r.rdate), true);
    // The 25 before the rule and the 25 after it are the 50 in reRefundBlockHeight.
    c.setCurrentY(c.currentY() + 25);
    rule(c);
    c.setCurrentX(0);
    c.setCurrentY(c.currentY() + 25);
}

void printRERefundTotals(ReportPages& pages, const RefundListState& s)
{
    // Two empty lines and two printed ones, the four that reRefundTotalsHeight counts.
    Canvas& c = pages.canvas();
    c.printLine();
    printAt(c, 100, QStringLiteral("Total Refunds Printed: ") + QString::number(s.refundCount), true);
    c.printLine();
    printAt(c, 100, QStringLiteral("Total Refund Amount: ") + FormatByMask(s.refundTotal, RefundMask), true);
}

double reRefundBlockHeight(const Canvas& c)
{
    // Has to follow printRERefundBlock: a line added there without a change here lets a block run
    // past the room that was tested.
    return 5 * c.textHeight() + 50;
}

double reRefundTotalsHeight(const Canvas& c)
{
    return 4 * c.textHeight();
}

// ---- The per capita list

QStringList pcRefundHeaderLines(const RefundListState& s, int page)
{
    // Columns count from 1 and the line fits the 100-dash rule below: "Page: " fills 89 to 94 and
    // the four-place number 95 to 98.
    FixedLine first;
    first.at(1, QStringLiteral("Date: "))
        .at(7, ShowDate(s.today))
        .field(29, 44, QStringLiteral("Levykeep Per Capita Distributed Refunds"))
        .at(89, QStringLiteral("Page: "))
        .count(95, page, QStringLiteral("###0"));
    // The municipality's 30 columns end at 34, and the 22-character distribution text fills 35 to
    // 56, so the number follows at 57.
    FixedLine second;
    second.at(1, s.ward)
        .at(2, s.district)
        .field(5, 30, s.municipalityName)
        .at(35, QStringLiteral("       Distribution # "))
        .at(57, typedAs(s.typedNumber, QStringLiteral("00")));
    return {first, second, QString(100, QLatin1Char('-')), QString()};
}

QStringList pcRefundBlockLines(const RefundRow& r)
{
    // Cut and padded to nine below, so "Control #:" keeps its place whether or not the bill has an
    // adjustment.
    QString bill = FormatRightAligned(r.billNo, QStringLiteral("####0"));
    if (r.adjNo > 0)
        bill += QLatin1Char('-') + FormatByMask(qint64(r.adjNo), QStringLiteral("##0"));
    const auto left = [](const QString& text) { return FixedLine().field(1, 50, text); };
    return {
        left(r.name) << "Bill #: " << bill.left(9).leftJustified(9, QLatin1Char(' ')) << "     Control #: " << r.control,
        left(r.addr1) << "Receipt #: " << r.recnum,
        left(r.addr2) << "Refund: " << FormatByMask(r.refund, RefundMask),
        left(r.city + QLatin1Char(' ') + r.state + QLatin1Char(' ') + r.zipCode + QLatin1Char(' ') + r.zipCode2)
            << "Reason: " << r.desc1,
        QStringLiteral("Refund Date: ") + ShowDate(r.rdate),
        QString(100, QLatin1Char('-')),
    };
}

QStringList pcRefundTotalsLines(const RefundListState& s)
{
    // Both labels are 23 characters and both masks 15, so the count and the amount end in the same
    // column.
    return {
        QString(),
        QStringLiteral("Total Refunds Printed: ") + FormatRightAligned(qint64(s.refundCount), QStringLiteral("###,###,###,##0")),
        QStringLiteral("  Total Refund Amount: ") + FormatRightAligned(s.refundTotal, RefundMask),
    };
}
