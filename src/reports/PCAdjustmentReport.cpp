/*
 * Reads the per capita adjustment sections and lays them out as fixed-width text lines on report
 * pages. Shared section templates do the reading, steered by a small struct of table names, and
 * each bill version's six taxes become a PerCapitaAmounts. The line builders only return strings,
 * so a block can be measured before it is printed and moved whole to a new page. One table of the
 * six taxes drives the summing, the detail lines and the totals lines, which keeps their order the
 * same. The heading is filled in stages: the installation's part when read, the section's part
 * when each section is drawn.
 */
#include "reports/PCAdjustmentReport.h"

#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "common/Format.h"
#include "reports/AdjustmentSections.h"
#include "reports/PCReceiptReport.h"

namespace {

using adjustment_sections::fixed;

const QString AmountMask = QStringLiteral("$#,###,##0.00");
// The sum of a line's parts: 80 columns of label, a 13-character amount, 26 blanks, a second
// amount, one blank and the net change, so 80 + 13 + 26 + 13 + 1 + 13 = 146.
constexpr int LineWidth = 146;

// The compile-time settings that turn the shared section templates into the per capita report: its
// tables, its amounts type and the SQL expression for the late billing share, which takes in the
// county taxes alone.
struct PerCapitaAdjustments
{
    using Amounts = PerCapitaAmounts;
    static constexpr TaxKind kind = TaxKind::PerCapita;
    static constexpr const char* master = "PCMaster";
    static constexpr const char* adjust = "PCAdjust";
    static constexpr const char* adds = "PCAdds";
    static constexpr const char* address = "PCAddress";
    static constexpr const char* lateBillingShare = "CPerCapita + COccupation";
    static constexpr bool printsAddress = true;
};

Currency money(const BillRecord& row, const char* column)
{
    return amountIn(row, QLatin1String(column));
}

// Text longer than width loses its end, not its start, so the columns after it never shift. "CITY"
// in 8 becomes four blanks and the word.
QString rightAligned(const QString& text, int width)
{
    return text.left(width).rightJustified(width, QLatin1Char(' '));
}

// The six taxes in the order of their lines, with the label's fixed part.
struct Component
{
    // A pointer to member, so one loop can take the same tax from the previous amounts, the
    // adjusted amounts or a running total.
    Currency PerCapitaAmounts::*field;
    // The values 0, 1 and 2 also index the banners array in pcAdjustmentDetailLines, so the two
    // orders must agree.
    enum { County, Municipal, School } body;
    bool perCapita;  // the per capita line of its body carries the body's banner
};
// The order here is the order of the printed lines. A tax left out would drop from the lines and
// from add, while Tax would still include it.
constexpr Component Components[] = {
    {&PerCapitaAmounts::CPerCapita, Component::County, true},
    {&PerCapitaAmounts::COccupation, Component::County, false},
    {&PerCapitaAmounts::TPerCapita, Component::Municipal, true},
    {&PerCapitaAmounts::TOccupation, Component::Municipal, false},
    {&PerCapitaAmounts::SPerCapita, Component::School, true},
    {&PerCapitaAmounts::SOccupation, Component::School, false},
};

// The 80 columns before a component's amounts: a banner in 2-27 on a per capita line (blank in
// the totals), the label ending in column 54, 26 blanks.
QString componentLabel(const PCAdjustmentHeading& h, const Component& c, const QString& banner)
{
    const QString kind = c.perCapita ? QStringLiteral("PER CAPITA:") : QStringLiteral("OCCUPATION:");
    QString label;
    switch (c.body) {
    case Component::County:
        label = QStringLiteral("COUNTY ") + kind;
        break;
    case Component::Municipal:
        // h.kind comes already padded to 8 characters by readPCAdjustmentHeading.
        label = h.kind + QLatin1Char(' ') + kind;
        break;
    case Component::School:
        label = QStringLiteral("SCHOOL ") + kind;
        break;
    }
    // One blank and 26 banner columns make 27, which leaves 54 - 27 = 27 columns for the
    // right-aligned label; with the 26 blanks after it the amounts start after column 80.
    const QString start = QLatin1Char(' ') + fixed(c.perCapita ? banner : QString(), 26);
    return start + rightAligned(label, 54 - start.size()) + blanks(26);
}

QString amountColumns(Currency previous, Currency adjusted)
{
    return FormatRightAligned(previous, AmountMask) + blanks(26) + FormatRightAligned(adjusted, AmountMask) +
           QLatin1Char(' ') + FormatRightAligned(adjusted - previous, AmountMask);
}

// Any other flag gives an empty banner, which componentLabel pads to blanks so that the columns
// stay in place.
QString perCapitaBanner(const QString& body, const QString& flag)
{
    // Only the three periods; the school's installments are the real estate bill's.
    using ColumnCheck::isCode;
    const bool period = isCode(flag, QLatin1StringView("D")) || isCode(flag, QLatin1StringView("F"))
                        || isCode(flag, QLatin1StringView("P"));
    return period ? paidBanner(body, flag) : QString();
}

QString rule(QChar c)
{
    return QString(LineWidth, c);
}

} // namespace

// ---- Amounts

PerCapitaAmounts PerCapitaAmounts::of(const BillRecord& row)
{
    PerCapitaAmounts a;
    a.CPerCapita = money(row, "CPerCapita");
    a.COccupation = money(row, "COccupation");
    a.TPerCapita = money(row, "TPerCapita");
    a.TOccupation = money(row, "TOccupation");
    a.SPerCapita = money(row, "SPerCapita");
    a.SOccupation = money(row, "SOccupation");
    // The total is summed from the six taxes rather than read from the row, so it always agrees
    // with the lines printed under it.
    a.Tax = a.CPerCapita + a.COccupation + a.TPerCapita + a.TOccupation + a.SPerCapita + a.SOccupation;
    return a;
}

void PerCapitaAmounts::add(const PerCapitaAmounts& o)
{
    for (const Component& c : Components)
        this->*c.field += o.*c.field;
    // Components holds only the six taxes, so the total is added on its own; without this line Tax
    // would no longer be their sum.
    Tax += o.Tax;
}

// ---- The sections

PCAdjustmentSection readPCAddedBills(DatabaseConnection& db, const AdjustmentCriteria& c)
{
    return adjustment_sections::readAdded<PerCapitaAdjustments>(db, c);
}

PCAdjustmentSection readPCAdjustedBills(DatabaseConnection& db, const AdjustmentCriteria& c)
{
    return adjustment_sections::readAdjusted<PerCapitaAdjustments>(db, c);
}

PCAdjustmentSection readPCExoneratedBills(DatabaseConnection& db, const AdjustmentCriteria& c)
{
    return adjustment_sections::readExonerated<PerCapitaAdjustments>(db, c);
}

// ---- The installation

PCAdjustmentHeading readPCAdjustmentHeading(DatabaseConnection& db)
{
    // The installation's own municipality, not the table's first row.
    const InstallationMunicipality m = readInstallationMunicipality(db);
    // today, startText and endText are not set here and must be filled by the caller before a page
    // is printed; printOrder and sectionTitle are set by drawPCAdjustmentSection.
    PCAdjustmentHeading h;
    h.district = m.district;
    h.ward = m.ward;
    const bool city = ColumnCheck::isCode(m.btFlag, QLatin1StringView("C"));
    // The prefix takes 8 of the 30 characters, so a city's name is cut after 22.
    h.twpBoro = fixed(city ? QStringLiteral("City Of ") + m.twpBoro.trimmed() : m.twpBoro, 30);
    h.kind = rightAligned(adjustmentKindWord(m.btFlag, true), 8);
    return h;
}

// ---- The lines

QStringList pcAdjustmentHeaderLines(const PCAdjustmentHeading& h, int pageNumber)
{
    return {
        QStringLiteral("Date: ") + ShowDate(h.today) + blanks(36) + QStringLiteral("Levykeep") + blanks(6) +
            QStringLiteral("Per Capita Adjustment Report") + blanks(42) + QStringLiteral("Page: ") +
            FormatRightAligned(pageNumber, QStringLiteral("###0")),
        h.ward + h.district + QLatin1Char(' ') + fixed(h.twpBoro, 30) + blanks(19) +
            QStringLiteral("Transactions From ") + h.startText.trimmed() + QStringLiteral(" To ") +
            h.endText.trimmed() + blanks(30) + rightAligned(h.printOrder.trimmed(), 21),
        QString(),
    };
}

QStringList pcAdjustmentColumnHeads(const PCAdjustmentHeading& h)
{
    return {
        rule(QLatin1Char('=')),
        fixed(h.sectionTitle, 16) + blanks(70) + QStringLiteral("Previous") + blanks(31) + QStringLiteral("Adjusted") +
            blanks(9) + QStringLiteral("Net"),
        FixedLine()
            .at(1, QStringLiteral("Control #"))
            .at(25, QStringLiteral("Name"))
            .at(46, QStringLiteral("Bill # Adj"))
            .at(91, QStringLiteral("Tax"))
            .at(130, QStringLiteral("Tax"))
            .at(141, QStringLiteral("Change")),
        rule(QLatin1Char('=')),
    };
}

// The number of lines varies with the address and the taxes that changed, from which
// printKeptWhole works out the height. The first line puts 80 columns before its amounts, as
// componentLabel does, so that all the amounts line up.
QStringList pcAdjustmentDetailLines(const PCAdjustmentHeading& h, const PCAdjustmentEntry& e)
{
    const BillRecord& m = e.master;
    const BillRecord& a = e.address;
    QStringList lines;
    lines << QLatin1Char(' ') + fixed(m.text(QStringLiteral("Control")), 6) + blanks(5) +
                 fixed(a.text(QStringLiteral("Name")), 30) + blanks(4) + fixed(m.text(QStringLiteral("BillNo")), 5) +
                 blanks(2) + FormatRightAligned(e.adjNo, QStringLiteral("##")) +
                 QStringLiteral("         Total Tax:      ") + amountColumns(e.previous.Tax, e.adjusted.Tax);
    for (const char* column : {"Addr1", "Addr2"}) {
        const QString text = a.text(QLatin1String(column));
        if (!text.trimmed().isEmpty())
            lines << blanks(12) + text;
    }
    lines << blanks(12) + a.text(QStringLiteral("City")).trimmed() + QStringLiteral(", ") +
                 a.text(QStringLiteral("State")) + QStringLiteral(".  ") + a.text(QStringLiteral("ZipCode"));
    lines << QStringLiteral(" Reason:    ") + fixed(e.reason, 30) + blanks(3) + fixed(e.dateText, 10);

    // In the order of Component's body values, which index this array below.
    const QString banners[] = {
        perCapitaBanner(QStringLiteral("County"), m.text(QStringLiteral("CPayFlag"))),
        perCapitaBanner(QStringLiteral("Township"), m.text(QStringLiteral("TPayFlag"))),
        perCapitaBanner(QStringLiteral("School"), m.text(QStringLiteral("SPayFlag"))),
    };
    // Each tax is compared on its own, not through the total. If one rises by 5.00 and another
    // falls by 5.00, the total is unchanged but both lines print.
    for (const Component& c : Components)
        if (e.previous.*c.field != e.adjusted.*c.field)
            lines << componentLabel(h, c, banners[c.body]) + amountColumns(e.previous.*c.field, e.adjusted.*c.field);
    lines << rule(QLatin1Char('-'));
    return lines;
}

QStringList pcAdjustmentTotalsLines(const PCAdjustmentHeading& h, const PCAdjustmentSection& s)
{
    const PerCapitaAmounts& p = s.previousTotals;
    const PerCapitaAmounts& a = s.adjustedTotals;
    QStringList lines{QString()};
    lines << QStringLiteral("            Total Transactions: ") +
                 FormatRightAligned(qint64(s.entries.size()), QStringLiteral("###,##0")) + blanks(25) +
                 QStringLiteral("Total Tax:      ") + amountColumns(p.Tax, a.Tax);
    lines << QString();
    // The test is on the section's sums, so changes that cancel out across bills print no line
    // here: one bill up 10.00 and another down 10.00 in the same tax leave its two totals equal.
    for (const Component& c : Components)
        if (p.*c.field != a.*c.field)
            lines << componentLabel(h, c, QString()) + amountColumns(p.*c.field, a.*c.field);
    lines << rule(QLatin1Char('-'));
    return lines;
}

// ---- The pages

void printPCAdjustmentPageHeader(ReportPages& pages, const PCAdjustmentHeading& h)
{
    // Must come before the header lines are built, because they print the number of the page just
    // started.
    pages.startPage();
    printFixedLines(pages.canvas(), pcAdjustmentHeaderLines(h, pages.pageNumber()) + pcAdjustmentColumnHeads(h));
}

namespace {

// A block of lines kept whole: a new page first when the page is full or the block would pass
// the printable bottom.
void printKeptWhole(ReportPages& pages, const PCAdjustmentHeading& h, const QStringList& lines)
{
    Canvas& c = pages.canvas();
    // The height is the line count times the height of one text line, so every entry in lines must
    // be a single printed line. The test is made once; after a new header the block is printed
    // without measuring again.
    if (pages.pageFull(PCAdjustmentPageMargin) || !pages.fits(lines.size() * c.textHeight()))
        printPCAdjustmentPageHeader(pages, h);
    printFixedLines(c, lines);
}

} // namespace

void drawPCAdjustmentSection(ReportPages& pages, PCAdjustmentHeading& h, const PCAdjustmentSection& s,
                             const std::function<void(const PCAdjustmentEntry&)>& progress)
{
    // Set before the early return, so that a section without entries still leaves its texts in h
    // for drawPCNoAdjustmentsFound.
    h.printOrder = s.orderText;
    h.sectionTitle = s.title;
    // A section stopped at its very first bill has no entries but still gets its page header.
    if (s.entries.isEmpty() && !s.integrityStop)
        return;
    printPCAdjustmentPageHeader(pages, h);
    for (const PCAdjustmentEntry& e : s.entries) {
        // progress may be empty; calling an empty std::function would throw.
        if (progress)
            progress(e);
        printKeptWhole(pages, h, pcAdjustmentDetailLines(h, e));
    }
    // After an integrity stop the sums cover only part of the section, so no totals are printed.
    if (!s.integrityStop)
        printKeptWhole(pages, h, pcAdjustmentTotalsLines(h, s));
}

void drawPCNoAdjustmentsFound(ReportPages& pages, const PCAdjustmentHeading& h)
{
    printPCAdjustmentPageHeader(pages, h);
    printFixedLines(pages.canvas(), {QString(), blanks(67) + QStringLiteral("***  NO ADJUSTMENTS FOUND  ***")});
}
