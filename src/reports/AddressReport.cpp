/*
 * Reads the address changes of a period and sets each one beside the bill as it stood, as drawn
 * pages for real estate and as a fixed-width listing for per capita. One template reader serves
 * both kinds through a small struct of table names and a control line, and returns blocks of
 * before and after text. The draw functions print these blocks and begin a new page when the next
 * one does not fit. The heading reader fills only the municipality's part of the heading; the
 * dates, the order caption and the reportable flag must be set before drawing.
 */
#include "reports/AddressReport.h"

#include "db/InstallationRows.h"

#include "common/Format.h"
#include "reports/AdjustmentSections.h"
#include "reports/PCReceiptReport.h"

namespace {

using adjustment_sections::fixed;

// What readChanges needs to know of real estate. The null adds table switches off the test for
// added bills.
struct RealEstateChanges
{
    static constexpr const char* master = "LKMaster";
    static constexpr const char* address = "LKAddress";
    static constexpr const char* adds = nullptr;

    static QString controlLine(const BillRecord& master, const BillRecord& change)
    {
        // The control number comes from the master row but the map parts from the change row: 12,
        // 3 and 45 print as "Map #: 12.3.45".
        return QStringLiteral("Control #: ") + master.text(QStringLiteral("Control")) + QStringLiteral("  Map #: ") +
               change.text(QStringLiteral("Map3")) + QLatin1Char('.') + change.text(QStringLiteral("Map4")) +
               QLatin1Char('.') + change.text(QStringLiteral("Map5"));
    }
};

// The per capita counterpart, with the same member names because the template uses them. Its
// controlLine ignores the change row but keeps the parameter so that both kinds are called alike.
struct PerCapitaChanges
{
    static constexpr const char* master = "PCMaster";
    static constexpr const char* address = "PCAddress";
    static constexpr const char* adds = "PCAdds";

    static QString controlLine(const BillRecord& master, const BillRecord&)
    {
        return QStringLiteral("Control #: ") + master.text(QStringLiteral("Control"));
    }
};

// By AdjustmentOrder: Control, Map, Name, Bill.
QString changeOrder(AdjustmentOrder order)
{
    // The enum value is the index, so the clauses must stay in the enum's order. AddrID comes last
    // to put rows that tie on the main key in order of change number.
    static const char* const tails[] = {" order by Control, AddrID", " order by Map3, Map4, Map5, AddrID",
                                        " order by Name, AddrID", " order by BillNo, AddrID"};
    return QLatin1String(tails[int(order)]);
}

// True when the bill was added by the collector (by its bill number, not a control number that
// another bill may share).
bool isAddedBill(DatabaseConnection& db, const char* adds, const QString& billNo)
{
    // A placeholder cannot stand for a table name, so the name goes into the text while the bill
    // number is bound.
    return !db.open(QStringLiteral("Select BillNo from %1 where BillNo = ?").arg(QLatin1String(adds)), {billNo}).eof();
}

// Runs one query on the kind's address table, then fetches the master row for each change found.
// The rows keep the query's order, on which the grouping by control number depends.
template <class Kind>
QVector<AddressChangeBlock> readChanges(DatabaseConnection& db, const AddressChangeCriteria& c)
{
    AdjustmentCriteria period{c.start, c.end, c.order, false};
    // The arg call applies to the first literal alone, before the joining, so nothing in the
    // conditions is taken for a place marker.
    Recordset rs = db.open(QStringLiteral("Select * from %1 where ").arg(QLatin1String(Kind::address)) +
                           adjustment_sections::periodCondition(QStringLiteral("ADate"), period) +
                           (c.reportableOnly ? QStringLiteral(" and ") + ColumnCheck::codeSql(QStringLiteral("Reportable"), QStringLiteral("1"))
                                             : QString()) +
                           changeOrder(c.order));
    QVector<AddressChangeBlock> blocks;
    QString lastControl = blanks(6);
    for (; !rs.eof(); rs.moveNext()) {
        AddressChangeBlock b;
        b.change = BillRecord::fromCurrentRow(rs);
        const QString billNo = b.change.text(QStringLiteral("BillNo"));
        b.master = adjustment_sections::masterOf<Kind>(db, billNo, "address changes");
        const QString control = fixed(b.change.text(QStringLiteral("Control")), 6);
        // The bill as billed beside the first of consecutive changes of one control number.
        if (control != lastControl) {
            // With controls 101, 101, 205 the first and third blocks get a before side and the
            // second keeps it empty. Only neighbours are compared, so in name order a control
            // number that turns up again later is filled again.
            b.beforeControl = Kind::controlLine(b.master, b.change);
            b.beforeName = b.master.text(QStringLiteral("Name"));
            b.beforeAddr1 = b.master.text(QStringLiteral("Addr1"));
            b.beforeAddr2 = b.master.text(QStringLiteral("Addr2"));
            b.beforeCityLine = addressCityLine(b.master);
            lastControl = control;
        }
        // Change 1 of an added bill has its before name and address emptied, while the control
        // line stays. The order of the tests matters: a null adds table stops here before
        // isAddedBill could use it, and the lookup runs only for change 1. The city line needs
        // clearing as well, since addressCityLine returns punctuation even for empty columns.
        if (Kind::adds && b.change.number(QStringLiteral("AddrID")) == 1 && isAddedBill(db, Kind::adds, billNo)) {
            b.beforeName.clear();
            b.beforeAddr1.clear();
            b.beforeAddr2.clear();
            b.beforeCityLine.clear();
        }
        b.afterCityLine = addressCityLine(b.change);
        b.dateText = ShowDate(StoredDate(b.change.value(QStringLiteral("ADate"))));
        blocks.push_back(std::move(b));
    }
    return blocks;
}

} // namespace

QString addressOrderCaption(AdjustmentOrder order)
{
    // Indexed like the clauses in changeOrder, so a change to the enum must be carried into both
    // arrays.
    static const char* const captions[] = {"Control Nummber Order", "Map Number Order", "Name Order",
                                           "Bill Nummber Order"};
    return QLatin1String(captions[int(order)]);
}

QString addressCityLine(const BillRecord& row)
{
    QString line = row.text(QStringLiteral("City")).trimmed() + QStringLiteral(", ") + row.text(QStringLiteral("State")) +
                   QStringLiteral(".  ") + row.text(QStringLiteral("ZipCode"));
    const QString extension = row.text(QStringLiteral("ZipCode2"));
    // City "Milltown", state "PA", zip "17000" and extension "1234" give "Milltown, PA.
    // 17000-1234". The trim keeps padding after the zip code from standing before the dash;
    // without an extension the line is returned untrimmed.
    if (!extension.trimmed().isEmpty())
        line = line.trimmed() + QLatin1Char('-') + extension;
    return line;
}

QVector<AddressChangeBlock> readREAddressChanges(DatabaseConnection& db, const AddressChangeCriteria& c)
{
    return readChanges<RealEstateChanges>(db, c);
}

QVector<AddressChangeBlock> readPCAddressChanges(DatabaseConnection& db, const AddressChangeCriteria& c)
{
    return readChanges<PerCapitaChanges>(db, c);
}

AddressReportHeading readAddressReportHeading(DatabaseConnection& db)
{
    const InstallationMunicipality m = readInstallationMunicipality(db);
    AddressReportHeading h;
    h.district = m.district;
    h.ward = m.ward;
    Recordset district = openDistrictRow(db);
    // Without a district row the number is 0, which makes the real estate header leave out the
    // interim part.
    h.intNo = district.eof() ? 0 : int(district.number(QStringLiteral("IntNo")));
    h.twpBoro = fixed(m.twpBoro, 30);
    h.kind = fixed(adjustmentKindWord(m.btFlag, false), 8);
    return h;
}

// ---- The real estate pages

void printREAddressHeader(ReportPages& pages, const AddressReportHeading& h)
{
    Canvas& c = pages.canvas();
    const double w = pages.width();
    const QString title = h.reportableOnly ? QStringLiteral("Levykeep Reportable Address Change Report")
                                           : QStringLiteral("Levykeep Address Change Report");
    // A kind of "Borough" with interim number 3 gives "County/Borough Interim #3".
    QString bodies = QStringLiteral("County/") + h.kind.trimmed();
    if (h.intNo != 0)
        bodies += QStringLiteral(" Interim #") + QString::number(h.intNo);
    printHeaderCorners(pages, h.today, h.ward + h.district + QLatin1Char(' ') + fixed(h.twpBoro, 30), h.printOrder,
                       {title, bodies});
    c.setFontSize(12);
    c.setFontBold(true);
    printCentred(c, title);
    printCentred(c, bodies);
    printCentred(c, QStringLiteral("Transactions From ") + h.startText.trimmed() + QStringLiteral(" To ") +
                        h.endText.trimmed());
    c.printLine();
    rule(c);
    c.setCurrentY(c.currentY() + 25);
    printAt(c, 250, QStringLiteral("B E F O R E   C H A N G E"));
    printAt(c, w / 2 + 250, QStringLiteral("A F T E R    C H A N G E"), true);
    rule(c);
    c.setCurrentY(c.currentY() + 25);
    // This size stays in force for the blocks below, and drawREAddressReport measures their height
    // with it.
    c.setFontSize(9);
    c.printLine();
}

namespace {

void printREAddressBlock(ReportPages& pages, const AddressChangeBlock& b)
{
    Canvas& c = pages.canvas();
    // The right half starts at the same place as its heading in printREAddressHeader: a width of
    // 11520 gives 6010. The two must be moved together.
    const double right = pages.width() / 2 + 250;
    const BillRecord& a = b.change;
    // Each pair is one printed row, left and right. Empty texts keep their row, so a block has the
    // same height whatever it holds; the caller's page test counts on that, and a pair added here
    // needs one more line there.
    const std::pair<QString, QString> lines[] = {
        {b.beforeControl, QStringLiteral("Change #: ") + QString::number(qint64(a.number(QStringLiteral("AddrID"))))},
        {b.beforeName, a.text(QStringLiteral("Name"))},
        {b.beforeAddr1, a.text(QStringLiteral("Addr1"))},
        {b.beforeAddr2, a.text(QStringLiteral("Addr2"))},
        {b.beforeCityLine, b.afterCityLine},
        {QStringLiteral("Change Date: ") + b.dateText, QStringLiteral("Reason: ") + a.text(QStringLiteral("Reason"))},
    };
    // Each half gives way short of the other, or of the printable edge: set smaller, then cut.
    for (const auto& [left, after] : lines) {
        printFittedAt(c, 250, fitShortOf(pages, left, 250, right), false);
        printFittedAt(c, right, fitShortOf(pages, after, right, pages.printerWidth()));
    }
    c.printLine();
    rule(c);
    c.setCurrentY(c.currentY() + 10);
    c.printLine();
}

} // namespace

void drawREAddressReport(ReportPages& pages, const AddressReportHeading& h, const QVector<AddressChangeBlock>& blocks,
                         const std::function<void(const AddressChangeBlock&)>& progress)
{
    // The header comes before the loop, so an empty list still gives a headed page.
    printREAddressHeader(pages, h);
    Canvas& c = pages.canvas();
    for (const AddressChangeBlock& b : blocks) {
        // The header leaves bold on, so it is switched off before the height is measured. With a
        // text height of 210 a block needs 8 * 210 + 10 = 1690 twips.
        c.setFontBold(false);
        // Six lines, the empty lines around the rule and its 10 twips, in the block's own font.
        if (pages.pageFull(AddressPageMargin) || !pages.fits(8 * c.textHeight() + 10))
            printREAddressHeader(pages, h);
        if (progress)
            progress(b);
        // A header printed just above has turned bold on again.
        c.setFontBold(false);
        printREAddressBlock(pages, b);
    }
}

void drawRENoAddressChanges(ReportPages& pages)
{
    Canvas& c = pages.canvas();
    // The message goes to the top of the page, so it is meant to be drawn in place of the header
    // and blocks, not after them.
    c.setCurrentY(0);
    printCentred(c, QStringLiteral("***  NO ADDRESS CHANGES FOUND  ***"));
}

// ---- The per capita listing

QStringList pcAddressHeaderLines(const AddressReportHeading& h, int pageNumber)
{
    const QString rule(103, QLatin1Char('-'));
    // The after heading starts at column 56, counted from 0 (4 + 25 + 27), where the block lines
    // place their right half. The order caption is cut to 21 characters and padded on the left, so
    // its right edge stays put.
    return {
        QStringLiteral("Date: ") + ShowDate(h.today) + blanks(16) + QStringLiteral("Levykeep") + blanks(6) +
            QStringLiteral("Per Capita Address Change Report") + blanks(14) + QStringLiteral("Page: ") +
            FormatRightAligned(pageNumber, QStringLiteral("###0")),
        h.ward + h.district + QLatin1Char(' ') + fixed(h.twpBoro, 30) + QStringLiteral("  Transactions From ") +
            h.startText.trimmed() + QStringLiteral(" To ") + h.endText.trimmed() + blanks(4) +
            h.printOrder.trimmed().left(21).rightJustified(21, QLatin1Char(' ')),
        rule,
        blanks(4) + QStringLiteral("B E F O R E   C H A N G E") + blanks(27) + QStringLiteral("A F T E R    C H A N G E"),
        rule,
        QString(),
    };
}

QStringList pcAddressBlockLines(const AddressChangeBlock& b)
{
    const BillRecord& a = b.change;
    QStringList lines;
    // The right half begins at column 56 here too: 4 + 30 + 22, and 4 + 50 + 2 in the lines below.
    // A width changed in one line must be made up in its gap.
    lines << blanks(4) + fixed(b.beforeControl, 30) + blanks(22) + QStringLiteral("Change #: ") +
                 QString::number(qint64(a.number(QStringLiteral("AddrID"))));
    lines << blanks(4) + fixed(b.beforeName, 50) + blanks(2) + a.text(QStringLiteral("Name"));
    const std::pair<const QString*, const char*> addresses[] = {{&b.beforeAddr1, "Addr1"}, {&b.beforeAddr2, "Addr2"}};
    for (const auto& [before, column] : addresses) {
        const QString after = a.text(QLatin1String(column));
        // An address line is dropped only when both sides are blank, so a block takes 7 to 9
        // lines.
        if (!before->trimmed().isEmpty() || !after.trimmed().isEmpty())
            lines << blanks(4) + fixed(*before, 50) + blanks(2) + after;
    }
    lines << blanks(4) + fixed(b.beforeCityLine, 50) + blanks(2) + fixed(b.afterCityLine, 50);
    lines << QStringLiteral("    Change Date: ") + b.dateText + blanks(29) + QStringLiteral("Reason: ") +
                 a.text(QStringLiteral("Reason"));
    lines << QString() << QString(103, QLatin1Char('-')) << QString();
    return lines;
}

void drawPCAddressReport(ReportPages& pages, const AddressReportHeading& h, const QVector<AddressChangeBlock>& blocks,
                         const std::function<void(const AddressChangeBlock&)>& progress)
{
    Canvas& c = pages.canvas();
    // The page is started first, so that the number read for the header is the new page's.
    const auto header = [&] {
        pages.startPage();
        printFixedLines(c, pcAddressHeaderLines(h, pages.pageNumber()));
    };
    header();
    for (const AddressChangeBlock& b : blocks) {
        // The lines are built before the page test because their count, which varies, gives the
        // height to test.
        const QStringList lines = pcAddressBlockLines(b);
        if (pages.pageFull(AddressPageMargin) || !pages.fits(lines.size() * c.textHeight()))
            header();
        if (progress)
            progress(b);
        printFixedLines(c, lines);
    }
}
