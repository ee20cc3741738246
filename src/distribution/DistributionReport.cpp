#include "distribution/DistributionReport.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "common/Municipality.h"
#include "common/Rounding.h"
#include "common/Text.h"
#include "db/Amounts.h"
#include "db/InstallationRows.h"
#include "db/DatabaseConnection.h"

#include <algorithm>

// ---- The last distribution and the period

namespace {

QString disbDatesSql(const DistributionTables& t, const DistributionBody& b, std::optional<int> upTo)
{
    QString sql = QStringLiteral("Select DisbNum, DisbDate from tbl_DisbDates where %1 and %2")
                      .arg(ColumnCheck::codeSql(QStringLiteral("CTS"), QLatin1String(b.cts)),
                           ColumnCheck::codeSql(QStringLiteral("DisbType"), QLatin1String(t.disbType)));
    if (upTo)
        sql += QStringLiteral(" and DisbNum <= %1").arg(*upTo);
    return sql + QStringLiteral(" order by DisbNum");
}

} // namespace

LastDistribution readLastDistribution(DatabaseConnection& db, const DistributionTables& t, const DistributionBody& b)
{
    return readLastDistribution(db, QLatin1String(t.disbType), QLatin1String(b.cts));
}

DistributionPeriod periodBetween(const QDate& previous, const QDate& own, const QString& taxYear)
{
    DistributionPeriod p;
    p.to = ShowDate(own);
    p.from = previous.isValid() ? ShowDate(previous) : QStringLiteral("03/01/") + taxYear;
    return p;
}

DistributionPeriod readPeriod(DatabaseConnection& db, const DistributionTables& t, const DistributionBody& b, int n,
                              const QString& taxYear)
{
    Recordset rs = db.open(disbDatesSql(t, b, n));
    if (rs.eof())
        return periodBetween(QDate(), QDate(), taxYear);
    rs.moveLast();
    const QDate own = StoredDate(rs.value(QStringLiteral("DisbDate")));
    rs.movePrevious();
    const QDate previous = rs.bof() ? QDate() : StoredDate(rs.value(QStringLiteral("DisbDate")));
    return periodBetween(previous, own, taxYear);
}

// ---- The number to print

NumberCheck checkDistributionNumber(const QString& typed, int lastNumber)
{
    NumberCheck c;
    if (!IsNumericText(typed)) {
        c.message = QStringLiteral("Distribution Number Must Be Numeric");
        return c;
    }
    const double n = RoundHalfEven(typed.trimmed().toDouble(), 0);
    if (n < 1 || n > lastNumber) {
        c.message = QStringLiteral("Distribution Number Must Be A Valid Distribution Number between 1 and ")
                    + QString::number(lastNumber);
        return c;
    }
    c.ok = true;
    c.number = int(n);
    c.twoDigits = FormatByMask(qint64(c.number), QStringLiteral("00"));
    return c;
}

QString distributionKey(const QString& taxYear, const QString& twoDigits)
{
    return taxYear + twoDigits;
}

// ---- The installation

ReportInstallation readReportInstallation(DatabaseConnection& db)
{
    ReportInstallation inst;
    inst.rows = readInstallation(db);
    Recordset district = openDistrictRow(db);
    inst.intNo = district.eof() ? 0 : int(RoundHalfEven(district.number(QStringLiteral("IntNo")), 0));
    return inst;
}

QString wardDistrictLine(const ReportInstallation& inst)
{
    const QString name = inst.rows.twpBoro.text(QStringLiteral("TwpBoro"));
    return inst.rows.ward + inst.rows.district + QLatin1Char(' ') + name.left(30).leftJustified(30, QLatin1Char(' '));
}

QString municipalityKindOf(const QString& btFlag)
{
    // The distribution pages name no municipality for another flag.
    return municipalityWord(btFlag, QString());
}

// ---- The section walk

QString recnumKey(QString recnum)
{
    for (QChar& c : recnum) {
        if (c.unicode() < 128)
            c = c.toLower();
    }
    return recnum;
}

// A section is a look-up of its distribution's rows: those it reads, its counterparts and the
// bills it joins are judged before it reads them; another distribution's are left to its own report.
void judgeSection(DatabaseConnection& db, const SectionSpec& s)
{
    const QString distributed = QStringLiteral("%1 and %2 = %3")
                                    .arg(ColumnCheck::codeSql(QStringLiteral("CTS"), QLatin1String(s.body.cts)),
                                         QLatin1String(s.body.stamp), SqlLiteral(s.key));
    ColumnCheck::ColumnsRead rows(s.rowsTable);
    ColumnCheck::ColumnsRead counterparts(s.counterpartTable);
    rows.rows = counterparts.rows = distributed;
    QList<ColumnCheck::ColumnsRead> reads{rows, counterparts};
    if (!s.joinedBills.isEmpty()) {
        ColumnCheck::ColumnsRead bills(s.joinedBills);
        bills.rows = QStringLiteral("Control in (Select Control from %1 where %2)").arg(s.rowsTable, distributed);
        reads << bills;
    }
    ColumnCheck::checkBeforeRun(db, reads);
}

QSet<QString> counterpartsOf(DatabaseConnection& db, const SectionSpec& s)
{
    QSet<QString> recnums;
    const QString sql = QStringLiteral("Select Recnum from %1 where %2 and %3 = %4")
                            .arg(s.counterpartTable, ColumnCheck::codeSql(QStringLiteral("CTS"), QLatin1String(s.body.cts)),
                                 QLatin1String(s.body.stamp), SqlLiteral(s.key));
    for (Recordset rs = db.walk(sql); !rs.eof(); rs.moveNext())
        recnums.insert(recnumKey(rs.text(QStringLiteral("Recnum"))));
    return recnums;
}

void walkSection(DatabaseConnection& db, ReportPages& pages, const SectionSpec& s, bool summaryOnly,
                 const SectionSteps& steps)
{
    const QString sql = QStringLiteral("Select D.*%1 from %2 D%3 where %4 and D.%5 = %6 order by %7")
                            .arg(s.joinedColumns, s.rowsTable, s.join,
                                 ColumnCheck::codeSql(QStringLiteral("D.CTS"), QLatin1String(s.body.cts)),
                                 QLatin1String(s.body.stamp), SqlLiteral(s.key), s.orderBy);
    judgeSection(db, s);
    Recordset rows = db.open(sql);
    const QSet<QString> counterparts = counterpartsOf(db, s);
    if (!summaryOnly)
        steps.header();
    if (rows.eof()) {
        if (!summaryOnly)
            steps.emptyText(s.emptyText);
        return;
    }
    for (; !rows.eof(); rows.moveNext()) {
        // A receipt voided within the same distribution: neither it nor its void is reported.
        if (counterparts.contains(recnumKey(rows.text(QStringLiteral("Recnum")))))
            continue;
        if (!summaryOnly && pages.pageFull(DistributionPageMargin))
            steps.header();
        if (steps.progress)
            steps.progress(rows);
        if (!summaryOnly)
            steps.line(rows);
        steps.accumulate(rows);
    }
    if (!summaryOnly)
        steps.sectionTotals();
}

// ---- Totals

PeriodAmounts readPeriodAmounts(const Recordset& row, const TaxColumns& columns)
{
    return {amountIn(row, QLatin1String(columns.face)),
            amountIn(row, QLatin1String(columns.discount)),
            amountIn(row, QLatin1String(columns.penalty))};
}

// ---- Arial page parts

QString amountText(Currency value)
{
    return FormatByMask(value, AmountMask);
}

QString distributionLine(const QString& twoDigits, const DistributionPeriod& period)
{
    return QStringLiteral("Distribution #") + twoDigits + QStringLiteral(" from ") + period.from
           + QStringLiteral(" To ") + period.to;
}

namespace {

// The amounts and the total of a line, each ending at its column's edge and keeping a blank clear of
// the edge before it (the first of what ends at left), set smaller where a year's figure would reach it.
void printAmounts(const ReportPages& pages, const QVector<AmountColumn>& amounts, Currency total, double left)
{
    const double w = pages.width();
    double before = left;
    for (const AmountColumn& a : amounts) {
        printFigureEndingAt(pages, w - a.offset, amountText(a.amount), before);
        before = w - a.offset;
    }
    printFigureEndingAt(pages, w, amountText(total), before, true);
}

// A heading ending at its column's edge (a tax's name among them) keeps a blank clear of the nearest
// heading before it on its row: set smaller, then cut.
void printHeadingRow(const ReportPages& pages, const QVector<HeadingColumn>& columns, bool top)
{
    Canvas& c = pages.canvas();
    const double w = c.scaleWidth();
    QVector<double> ends;
    for (int i = 0; i < columns.size(); ++i) {
        const HeadingColumn& col = columns[i];
        const QString text = top ? col.top : col.bottom;
        const bool last = i == columns.size() - 1;
        const double x = col.fromRight ? w - col.x : col.x;
        switch (col.place) {
        case HeadingColumn::At:
            printAt(c, x, text, last);
            break;
        case HeadingColumn::EndingAt: {
            double before = 0;
            for (double end : ends) {
                if (end <= x)
                    before = std::max(before, end);
            }
            printEndingWithin(pages, x, before, text, last);
            break;
        }
        case HeadingColumn::CentredOn:
            printCentredOn(c, x, text, last);
            break;
        }
        if (!text.isEmpty() && !last)
            ends << c.currentX();
    }
}

} // namespace

void printReportHeading(ReportPages& pages, const QDate& today, const QString& wardDistrictLine, const QString& title,
                        const QString& secondLine)
{
    pages.startPage();
    Canvas& c = pages.canvas();
    // The header sets its own face: a block in Courier may be what starts the new page.
    c.setFontName(QStringLiteral("ARIAL"));
    c.setFontSize(9);
    c.setFontBold(false);
    const double top = double(qint64(c.currentY()));
    c.setCurrentX(0);
    c.printLine(QStringLiteral("Date: ") + ShowDate(today));
    printWithin(pages, 0, centredLeft(c, {title, secondLine}, 12, true), wardDistrictLine, true);
    c.setCurrentY(top);
    printEndingAt(c, pages.width(),
                  QStringLiteral("Page: ") + FormatRightAligned(qint64(pages.pageNumber()), QStringLiteral("###0")), true);
    c.setCurrentY(top);
    c.setFontSize(12);
    c.setFontBold(true);
    printCentred(c, title);
    printCentred(c, secondLine);
    c.printLine();
}

void printDistributionHeader(ReportPages& pages, const DistributionHeading& h)
{
    printReportHeading(pages, h.today, h.wardDistrictLine, h.title, h.distributionLine);
    Canvas& c = pages.canvas();
    c.setFontSize(8);
    rule(c);
    c.setCurrentY(c.currentY() + 25);
    printHeadingRow(pages, h.columns, true);
    printHeadingRow(pages, h.columns, false);
    c.setCurrentY(c.currentY() + 25);
    rule(c);
    c.setCurrentX(0);
    c.printLine();
}

QString detailBillText(const QString& billNo, int adjNo)
{
    QString text = billNo;
    if (adjNo > 0)
        text += QLatin1Char('-') + FormatRightAligned(qint64(adjNo), QStringLiteral("00"));
    return text.left(11).leftJustified(11, QLatin1Char(' '));
}

void printDetailLine(ReportPages& pages, const DetailLine& line)
{
    Canvas& c = pages.canvas();
    c.setFontBold(false);
    printAt(c, 100, line.billText);
    printAt(c, 900, line.control);
    // A map number of full-width parts would reach the receipt number: it keeps a blank clear of it,
    // set smaller, then cut.
    printFittedAt(c, 1800, fitShortOf(pages, line.map, 1800, 3800), false);
    printAt(c, 3800, line.recnum);
    // The name ends 100 twips before the first amount, as the printed line measures it: the report's
    // own measure, wider than the blank that other cut texts keep.
    const QString firstAmount = line.amounts.isEmpty() ? QString() : amountText(line.amounts.first().amount);
    const double firstOffset = line.amounts.isEmpty() ? 0 : line.amounts.first().offset;
    const double limit = pages.printerWidth() - firstOffset - pages.printerTextWidth(firstAmount) - 100;
    printAt(c, line.nameX, cutToWidth(pages, line.name, line.nameX, limit));
    printAmounts(pages, line.amounts, line.total, line.nameX);
}

void printTotalsLine(ReportPages& pages, const QString& label, const QVector<AmountColumn>& amounts, Currency total)
{
    Canvas& c = pages.canvas();
    c.setFontBold(false);
    c.printLine();
    rule(c);
    c.setCurrentY(c.currentY() + 25);
    printAt(c, 1500, label);
    printAmounts(pages, amounts, total, 1500 + pages.printerTextWidth(label));
    c.setCurrentY(c.currentY() + 25);
    rule(c);
    c.setCurrentX(0);
}

void printEmptySectionText(ReportPages& pages, const QString& text)
{
    printAt(pages.canvas(), (pages.printerWidth() - pages.printerTextWidth(text)) / 2, text);
}

namespace {

// The block with its empty lines closed up one at a time, from the longest run of them (the first
// of equal runs), until it has at most room lines or no empty line is left.
QVector<FixedLine> closedUp(QVector<FixedLine> lines, int room)
{
    while (lines.size() > room) {
        qsizetype widest = -1;
        qsizetype widestLength = 0;
        for (qsizetype i = 0; i < lines.size();) {
            qsizetype end = i;
            while (end < lines.size() && lines[end].text().trimmed().isEmpty())
                ++end;
            if (end - i > widestLength)
                widest = i, widestLength = end - i;
            i = end > i ? end : i + 1;
        }
        if (widest < 0)
            break;
        lines.removeAt(widest);
    }
    return lines;
}

} // namespace

void printBlockKeptTogether(ReportPages& pages, const QVector<FixedLine>& lines, const std::function<void()>& newPage)
{
    Canvas& c = pages.canvas();
    const CanvasFont blockFont = c.font();
    const double lineHeight = c.textHeight();
    QVector<FixedLine> block = lines;
    const auto nextPage = [&] {
        // Under the report's header, in the block's own font again.
        newPage();
        c.setFont(blockFont);
        c.setCurrentX(0);
    };
    if (!pages.fits(block.size() * lineHeight)) {
        nextPage();
        // Taller than the room under the header: its gaps close up, the widest first, so that the
        // block stays on one page and nothing is drawn past the printable bottom.
        const double room = (pages.printableBottom() - c.currentY()) / lineHeight;
        block = closedUp(block, int(room - 1e-6));
    }
    c.setCurrentX(0);
    for (const FixedLine& l : block) {
        // A block that does not fit even so goes on on the next page at a line boundary.
        if (!pages.fits(lineHeight))
            nextPage();
        printFixedLine(pages, l);
    }
}

QString transactionsLabel(int count)
{
    return QStringLiteral("Number Of Transactions:  ") + FormatByMask(qint64(count), CountMask);
}

DetailLine distributionDetailLine(const Recordset& row, const QVector<AmountColumn>& amounts, Currency total,
                                  double nameX)
{
    DetailLine line;
    line.billText = detailBillText(row.text(QStringLiteral("BillNo")),
                                   int(RoundHalfEven(row.number(QStringLiteral("AdjNo")), 0)));
    line.control = row.text(QStringLiteral("Control"));
    line.map = row.text(QStringLiteral("Map3")) + QLatin1Char('.') + row.text(QStringLiteral("Map4")) + QLatin1Char('.')
               + row.text(QStringLiteral("Map5"));
    line.recnum = row.text(QStringLiteral("Recnum")).trimmed();
    line.name = row.text(QStringLiteral("Name")).trimmed();
    line.nameX = nameX;
    line.amounts = amounts;
    line.total = total;
    return line;
}

FixedLine summaryFields(const QString& start, std::initializer_list<Currency> values)
{
    // A figure wider than its field is set apart when printed instead of pushing the rest of the row
    // out of its columns.
    return FixedRow(start).amounts(values, SummaryAmountMask);
}

FixedLine summaryCountLine(const QString& label, int count)
{
    return FixedRow(label).count(count, CountMask).text(QStringLiteral(" Transactions"));
}
