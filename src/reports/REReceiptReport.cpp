#include "reports/REReceiptReport.h"

#include "common/Format.h"
#include "common/Municipality.h"
#include "common/Text.h"
#include "db/InstallationRows.h"
#include "db/DatabaseConnection.h"
#include "db/SpecialTaxes.h"
#include "payments/ReceivePayment.h"

#include <iterator>

namespace {

const QString AmountMask = QStringLiteral("#,###,###.00");
const QString CountMask = QStringLiteral("###,##0");

// Fixed-width texts are cut at their width when stored.
QString fixed(const QString& text, int width)
{
    return text.left(width);
}

// The amount as the Arial lines print it: formatted, without the mask's padding.
QString money(Currency v)
{
    return FormatByMask(v, AmountMask);
}

// An amount column of the report: its two heading lines, its right edge (from the right edge W)
// and the figure that an entry or a totals line prints in it.
struct AmountColumn
{
    QString (*heading)(const REReceiptHeading& h);
    const char* under;
    double edge;
    Currency (*figure)(const QVector<Currency>& amounts, const ReceiptSums& sums);
    // On paper the second heading stands this much further left than in the preview.
    double underOnPaper = 0;
};

template <int Column>
Currency amount(const QVector<Currency>& a, const ReceiptSums&)
{
    return a.value(Column);
}

QString literal(const char* text)
{
    return QString::fromLatin1(text);
}

// The face amounts under the eight "Face" headings: the county rate row's tax name heads C1Face,
// the county's special tax Library.
const AmountColumn AmountColumns[] = {
    {[](const REReceiptHeading&) { return literal("County"); }, "Face", 11300, amount<REColumn::County>},
    {[](const REReceiptHeading& h) { return h.countySpecialTaxName.trimmed(); }, "Face", 10400,
     amount<REColumn::C1Face>},
    {[](const REReceiptHeading& h) { return h.specialTaxNames[0].trimmed(); }, "Face", 9500, amount<REColumn::Library>},
    {[](const REReceiptHeading& h) { return h.municipalityKind.trimmed(); }, "Face", 8600, amount<REColumn::Twp>},
    {[](const REReceiptHeading& h) { return h.specialTaxNames[1].trimmed(); }, "Face", 7700, amount<REColumn::S1Face>},
    {[](const REReceiptHeading& h) { return h.specialTaxNames[2].trimmed(); }, "Face", 6800, amount<REColumn::S2Face>},
    {[](const REReceiptHeading& h) { return h.specialTaxNames[3].trimmed(); }, "Face", 5900, amount<REColumn::S3Face>},
    {[](const REReceiptHeading&) { return literal("School"); }, "Face", 5000, amount<REColumn::School>},
    {[](const REReceiptHeading&) { return literal("Discounts"); }, "Applied", 4100,
     [](const QVector<Currency>&, const ReceiptSums& s) { return s.discount; }},
    {[](const REReceiptHeading&) { return literal("Penalties"); }, "Applied", 3200,
     [](const QVector<Currency>&, const ReceiptSums& s) { return s.penalty; }, 100},
    {[](const REReceiptHeading&) { return literal("Total"); }, "Received", 2300,
     [](const QVector<Currency>&, const ReceiptSums& s) { return s.tax; }},
    {[](const REReceiptHeading&) { return literal("Ov/"); }, "Un", 1800, amount<REColumn::Overage>},
    {[](const REReceiptHeading&) { return literal("Refund"); }, "Amount", 1000, amount<REColumn::Refund>},
    {[](const REReceiptHeading&) { return literal("Total"); }, "Received", 0,
     [](const QVector<Currency>&, const ReceiptSums& s) { return s.received; }},
};
constexpr int ColumnCount = int(std::size(AmountColumns));

// The figures of an entry or totals line, one per amount column.
QVector<Currency> lineFigures(const QVector<Currency>& a)
{
    const ReceiptSums s = reReceiptSums(a);
    QVector<Currency> out;
    for (const AmountColumn& column : AmountColumns)
        out << column.figure(a, s);
    return out;
}

// Each figure ends at its column's edge and keeps a blank clear of the edge before it (the first
// of what stands left of the columns, ending at left), set smaller where a year's figure would
// reach it.
void printFigures(ReportPages& pages, const QVector<Currency>& figures, double left)
{
    Canvas& c = pages.canvas();
    const double w = c.scaleWidth();
    for (int i = 0; i < ColumnCount; ++i) {
        const double before = i == 0 ? left : w - AmountColumns[i - 1].edge;
        printFigureEndingAt(pages, w - AmountColumns[i].edge, money(figures[i]), before, i == ColumnCount - 1);
    }
}

} // namespace

REReceiptHeading readREReceiptHeading(DatabaseConnection& db)
{
    const Installation inst = readInstallation(db);
    REReceiptHeading h;
    h.district = inst.district;
    h.ward = inst.ward;
    h.intNo = int(openDistrictRow(db).number(QStringLiteral("IntNo")));
    h.municipalityName = fixed(inst.twpBoro.text(QStringLiteral("TwpBoro")), 30);
    h.municipalityKind = municipalityWord(inst.twpBoro.text(QStringLiteral("BTFlag")));
    h.countySpecialTaxName = fixed(ProperCase(inst.countyRates.text(QStringLiteral("S1TaxName"))), 10);

    const QVector<SpecialTaxRow> county = readSpecialTaxes(db, QStringLiteral("00"), QStringLiteral("0"),
                                                           inst.countyRates.text(QStringLiteral("TaxYear")));
    h.specialTaxNames[0] = county.isEmpty() ? QStringLiteral("Cnty Spc") : fixed(ProperCase(county.first().name), 10);
    for (int n = 1; n <= 3; ++n)
        h.specialTaxNames[n] = QStringLiteral("Spec. #") + QString::number(n);
    const QVector<SpecialTaxRow> own =
        readSpecialTaxes(db, inst.district, inst.ward, inst.districtRates.text(QStringLiteral("TaxYear")));
    // Four municipal slots; rows beyond them have no column on the receipts.
    for (int n = 1; n <= 4 && n <= own.size(); ++n)
        h.specialTaxNames[n] = fixed(ProperCase(own[n - 1].name), 10);
    return h;
}

QString reBillText(const ReceiptRow& row)
{
    QString text = row.billNo;
    if (row.adjNo > 0)
        text += QLatin1Char('-') + FormatRightAligned(row.adjNo, QStringLiteral("00")).trimmed();
    return text.trimmed();
}

namespace {

QString reportTitle(const REReceiptHeading& h, bool voidsSection, bool preview)
{
    if (h.intNo == 0)
        return !voidsSection ? QStringLiteral("Levykeep Real Estate Receipt Report")
               : preview     ? QStringLiteral("Levykeep Real Estate Voided Receipt Report")
                             : QStringLiteral("Levykeep Voided Receipt Report");
    return (!voidsSection ? QStringLiteral("Levykeep Real Estate Receipt Report - Interim #")
                          : QStringLiteral("Levykeep Real Estate Voided Receipt Report - Interim #")) +
           QString::number(h.intNo);
}

QString periodLine(const REReceiptHeading& h)
{
    return QStringLiteral("Transactions From ") + h.periodStart.trimmed() + QStringLiteral(" To ") + h.periodEnd.trimmed();
}

} // namespace

void printREReceiptHeader(ReportPages& pages, const REReceiptHeading& h, bool voidsSection)
{
    pages.startPage();
    Canvas& c = pages.canvas();
    const double w = pages.width();
    c.setFontSize(9);
    c.setFontBold(false);
    const double top = c.currentY();
    c.setCurrentX(0);
    c.printLine(QStringLiteral("Date: ") + h.today.toString(QStringLiteral("MM/dd/yyyy")));
    printWithin(pages, 0, centredLeft(c, {reportTitle(h, voidsSection, pages.isPreview()), periodLine(h)}, 12, true),
                h.ward + h.district + QLatin1Char(' ') + h.municipalityName, true);

    c.setCurrentY(top);
    printEndingAt(c, w, QStringLiteral("Page: ") + FormatRightAligned(pages.pageNumber(), QStringLiteral("###0")), true);
    printEndingAt(c, w, h.orderTitle.trimmed(), true);

    c.setCurrentY(top);
    c.setFontSize(12);
    c.setFontBold(true);
    printCentred(c, reportTitle(h, voidsSection, pages.isPreview()));
    printCentred(c, periodLine(h));
    c.printLine();

    c.setFontSize(8);
    rule(c);
    c.setCurrentY(c.currentY() + 25);
    c.setCurrentX(0);
    printAt(c, 0, QStringLiteral("Bill #"));
    printAt(c, 700, QStringLiteral("Control #"));
    printCentredOn(c, 2350, QStringLiteral("Map"));
    // A tax's name of ten characters can be wider than its column: it keeps a blank clear of the
    // heading before it, set smaller where it would reach it, and cut only where that is not enough.
    for (int i = 0; i < ColumnCount; ++i) {
        const AmountColumn& column = AmountColumns[i];
        const double room = i == 0 ? w : AmountColumns[i - 1].edge - column.edge;
        printEndingAt(c, w - column.edge, fitShortOf(pages, column.heading(h), 0, room), i == ColumnCount - 1);
    }
    printAt(c, 0, QStringLiteral("Name"));
    printAt(c, 700, QStringLiteral("Rec#/Chk#"));
    printCentredOn(c, 2350, QStringLiteral("Number"));
    for (int i = 0; i < ColumnCount; ++i) {
        const AmountColumn& column = AmountColumns[i];
        const double shift = pages.isPreview() ? 0 : column.underOnPaper;
        printEndingAt(c, w - column.edge - shift, literal(column.under), i == ColumnCount - 1);
    }
    rule(c);
    c.setCurrentY(c.currentY() + 25);
    c.setCurrentX(0);
    c.printLine();
}

void printREReceiptEntry(ReportPages& pages, const ReceiptRow& row, bool isVoid)
{
    Canvas& c = pages.canvas();
    c.setFontSize(8);
    c.setFontBold(false);
    // On paper a void entry stands 100 twips right of the receipts; the preview lines them up.
    const double shift = isVoid && !pages.isPreview() ? 100 : 0;
    // An adjusted bill's number wider than the room left of its edge starts at the printable edge instead.
    const QString bill = reBillText(row);
    printAt(c, qMax(0.0, 500 + shift - c.textWidth(bill)), bill);
    printAt(c, 700 + shift, row.control.trimmed());
    // The map number keeps a blank clear of the county amount rather than run into it: set smaller,
    // then cut.
    const QVector<Currency> figures = lineFigures(row.amounts);
    const double countyX = pages.printerWidth() - AmountColumns[0].edge - pages.printerTextWidth(money(figures[0]));
    printFittedAt(c, 1600 + shift,
                  fitShortOf(pages, (row.map3 + QLatin1Char('.') + row.map4 + QLatin1Char('.') + row.map5).trimmed(),
                             1600 + shift, countyX),
                  false);
    printFigures(pages, figures, 1600 + shift);
    printAt(c, 0, row.name, true);
    printAt(c, 0, row.recnum + QStringLiteral(" / ") + row.checknum, true);
}

void printREReceiptTotals(ReportPages& pages, const ReceiptTotals& t)
{
    Canvas& c = pages.canvas();
    c.setFontBold(false);
    c.printLine();
    c.printLine();
    rule(c);
    c.setCurrentX(0);
    c.printLine();
    c.printLine();
    const QString count = QStringLiteral("Number Of Transactions:  ") + FormatByMask(qint64(t.count), CountMask);
    printAt(c, 500, count);
    printFigures(pages, lineFigures(t.amounts), 500 + pages.printerTextWidth(count));
}

QVector<FixedLine> reSummaryLines(const ReceiptTotals& t, const REReceiptHeading& h)
{
    using namespace REColumn;
    // A row: its 18-character label and the Discount, Face, Penalty and Total cells; a cell wider
    // than its column is set apart when printed.
    const auto row = [&](const QString& label, std::initializer_list<int> faces) -> FixedLine {
        Currency d, f, p;
        for (int face : faces) {
            f += t[face];
            d += t[face + 1];
            p += t[face + 2];
        }
        return FixedRow(label).amounts({d, f, p, d + f + p}, AmountMask);
    };
    const auto label = [](const QString& text) {
        return QStringLiteral("  ") + text.rightJustified(14, QLatin1Char(' ')) + QStringLiteral(": ");
    };
    const auto line = [](const QString& text) { return FixedLine(text); };
    const FixedLine dashes =
        line(QStringLiteral("                  ------------ ------------ ------------ ------------"));
    const QString kind = h.municipalityKind.trimmed();

    QVector<FixedLine> lines{line(QString()), line(QString()), line(QString())};
    lines << line(QStringLiteral("                      Discount         Face      Penalty        Total"))
          << line(QStringLiteral("                      ========         ====      =======        ====="));
    lines << row(QStringLiteral("          County: "), {County}) << row(QStringLiteral("           Act 1: "), {C1Face})
          << row(QStringLiteral("         Library: "), {Library}) << dashes
          << row(QStringLiteral("    Total County: "), {County, C1Face, Library}) << line(QString())
          << row(label(kind), {Twp});
    const int specialFaces[3] = {S1Face, S2Face, S3Face};
    for (int n = 1; n <= 3; ++n) {
        // The default names are compared with case: only a named special tax gets its row.
        const QString name = h.specialTaxNames[n].trimmed();
        if (name != QStringLiteral("Spec. #") + QString::number(n))
            lines << row(label(name), {specialFaces[n - 1]});
    }
    lines << dashes << row(label(QStringLiteral("Total ") + kind), {Twp, S1Face, S2Face, S3Face}) << line(QString())
          << row(QStringLiteral("          School: "), {School}) << line(QString()) << line(QString())
          << line(QStringLiteral("                  ============ ============ ============ ============"))
          << row(QStringLiteral("     Grand Total: "),
                 {County, Library, C1Face, Twp, S1Face, S2Face, S3Face, School, Sch1Face});
    return lines;
}

void printRESummaryTotals(ReportPages& pages, const ReceiptTotals& t, const REReceiptHeading& h)
{
    Canvas& c = pages.canvas();
    c.setFontName(QStringLiteral("Courier"));
    c.setFontBold(true);
    printFixedLines(pages, reSummaryLines(t, h));
    c.setFontBold(false);
    c.setFontName(QStringLiteral("Arial"));
}

void printREReceiptReport(ReportPages& pages, const ReceiptReportRun& run, const REReceiptHeading& h,
                          const ReceiptReportOptions& o, const std::function<void(const ReceiptEntry&)>& progress)
{
    ReceiptReportSteps steps;
    // The closing page carries the receipts' title.
    steps.header = [&](ReceiptReportPart part) { printREReceiptHeader(pages, h, part == ReceiptReportPart::Voids); };
    steps.progress = progress;
    steps.entry = [&](const ReceiptEntry& e) { printREReceiptEntry(pages, e.row, e.kind != ReceiptEntry::Receipt); };
    steps.sectionTotals = [&](const ReceiptTotals& t) { printREReceiptTotals(pages, t); };
    steps.emptyText = [&](const QString& text) { printCentred(pages.canvas(), text); };
    steps.closing = [&](const ReceiptTotals& t) {
        printREReceiptTotals(pages, t);
        printRESummaryTotals(pages, t, h);
    };
    walkReceiptReport(pages, run, o, steps);
}
