/*
 * Draws a returns proof of either kind: one loop reads the selection and asks the proof object
 * which bills to list, what text to print and how to total them. A row goes through the integrity
 * check and the listing test before it reaches the detail line and the running totals. The totals
 * block follows on its own page, and the real estate proof adds four boxes built from the same
 * totals.
 */
#include "reports/ReturnsProofPages.h"

#include "common/Format.h"
#include "printing/PreviewCanvas.h"
#include "printing/ReportFrame.h"
#include "db/Recordset.h"
#include "reports/LeftForCollection.h"

#include <optional>

QString REReturnsProof::selectionSql() const
{
    // The left-for-collection return selects the same bills.
    return leftForCollectionSql();
}

bool REReturnsProof::listed(const CurrentBill& bill) const
{
    // The street-light split of district "39" plays no part here: such a bill is listed by its
    // whole municipal face.
    return hasUnpaidPortion(bill.master, bill.amountRow());
}

void REReturnsProof::summary(ReportPages& pages) const
{
    drawREReturnsSummaryPage(pages, totals, heading);
}

namespace {

// The page is started first because the heading takes its number from pageNumber(), which must
// already be the new page's.
void drawHeader(ReportPages& pages, const ReturnsProof& proof, QDate today)
{
    pages.startPage();
    printFixedLines(pages.canvas(), proof.header(today, pages.pageNumber()));
}

} // namespace

// With an empty selection it still draws two pages, a bare heading and the totals. After an early
// return the proof holds the totals of the bills drawn so far only.
ProofEnd drawReturnsProof(DatabaseConnection& db, ReportPages& pages, ReturnsProof& proof, QDate today,
                          const std::function<void(const BillRecord&)>& progress)
{
    constexpr double PageMargin = 1000;
    // The proof object outlives a run, so without the reset a second run would add its bills to
    // the first one's totals.
    proof.reset();
    drawHeader(pages, proof, today);
    Recordset rs = db.open(proof.selectionSql());
    for (; !rs.eof(); rs.moveNext()) {
        const BillRecord master = BillRecord::fromCurrentRow(rs);
        // Tested before it is known whether the bill is listed, so a full page followed only by
        // unlisted bills still gets a further heading with no lines under it.
        if (proof.pageTestBeforeEveryBill() && pages.pageFull(PageMargin))
            drawHeader(pages, proof, today);
        if (progress)
            progress(master);
        // Every bill read is checked, listed or not, its address change first.
        const CurrentBill bill = currentBillOf(db, proof.kind(), master, BillCheckOrder::AddressFirst);
        if (bill.status == BillLookup::IncompleteAddressChange)
            return ProofEnd::IncompleteAddressChange;
        if (bill.status == BillLookup::IncompleteAdjustment)
            return ProofEnd::IncompleteAdjustment;
        if (!proof.listed(bill))
            continue;
        if (!proof.pageTestBeforeEveryBill() && pages.pageFull(PageMargin))
            drawHeader(pages, proof, today);
        // Reached only with a listed bill in hand, which is then neither drawn nor added. With a
        // limit of 9, pages 1 to 8 carry bills; if they hold every listed bill, the loop ends and
        // the totals are page 9.
        if (pages.isPreview() && proof.previewPageLimit() > 0 && pages.pageNumber() == proof.previewPageLimit())
            return ProofEnd::PageLimit;
        printFixedLines(pages.canvas(), {proof.line(bill)});
        proof.accumulate(bill);
    }
    // The totals always begin a page of their own.
    drawHeader(pages, proof, today);
    printFixedLines(pages.canvas(), proof.totalsBlock());
    proof.summary(pages);
    return ProofEnd::Completed;
}

// ---- The summary page

namespace {

// One box of the summary: a heading tab, the count, and up to two columns of face and
// penalty-period totals with their sum in the third.
struct SummaryBox
{
    QString heading;
    int count = 0;
    QString column1;
    QString column2;  // empty: the box has no second column
    Currency face1, face2, penalty1, penalty2;
    // The installment box shows column 1 again as the total; the others add column 2, shown or not.
    std::optional<Currency> faceTotal, penaltyTotal;
};

const QString SummaryMoneyMask = QStringLiteral("#,###,###.00");

// Right-aligned on the edge, the width rounded to whole twips.
void printRightAt(Canvas& c, double edge, const QString& text, bool endLine = false)
{
    // The width is measured in the font set at this moment, so size and bold must be chosen before
    // the call. With an edge of 5000, a text 812.4 wide starts at 4188.
    printAt(c, edge - qRound(c.textWidth(text)), text, endLine);
}

// Leaves the canvas in 9 point regular, one line below the last figures and not at the box's
// bottom; the caller spaces the next row of boxes from there.
void drawBox(const ReportPages& pages, double left, double top, const SummaryBox& b)
{
    Canvas& c = pages.canvas();
    c.setDrawWidth(3);
    c.setPosition(left, top);
    c.box(left, top, left + 7000, top + 2500);

    c.setPosition(left, top);
    c.setFontSize(12);
    c.setFontBold(true);
    const double tab = qRound(c.textWidth(b.heading));
    c.box(left, top, left + tab + 200, top + 350);
    c.setPosition(left + 100, top + 50);
    c.printLine(b.heading);

    c.setFontSize(9);
    c.setFontBold(false);
    c.printLine();
    c.printLine();
    // The longest label sets the edge on which the labels end. If it is 1700 wide in a box at left
    // 0, the edge is 1800 and the columns end at 3300, 4800 and 6300, inside the box's 7000.
    const double edge = left + 100 + qRound(c.textWidth(QStringLiteral("Total Penalty Amount:")));
    const double col1 = edge + 1500, col2 = edge + 3000, col3 = edge + 4500;

    printRightAt(c, edge, QStringLiteral("Number Of Returns:"));
    printRightAt(c, col1, FormatByMask(qint64(b.count), QStringLiteral("###,##0")), true);
    c.printLine();
    c.printLine();

    c.setFontBold(true);
    c.setFontUnderline(true);
    printRightAt(c, col1, b.column1);
    // A special tax's name gives way short of the first column's heading: set smaller, then cut.
    if (!b.column2.isEmpty())
        printEndingWithin(pages, col2, col1, b.column2, false, true);
    printRightAt(c, col3, QStringLiteral("Total"), true);
    c.setFontBold(false);
    c.setFontUnderline(false);
    c.printLine();

    const auto values = [&](const QString& label, Currency v1, Currency v2, Currency sum) {
        printRightAt(c, edge, label);
        printRightAt(c, col1, FormatByMask(v1, SummaryMoneyMask));
        // Leaving out the column does not take its amount out of the sum: 100.00 with a hidden
        // 5.00 prints a total of 105.00.
        if (!b.column2.isEmpty())
            printRightAt(c, col2, FormatByMask(v2, SummaryMoneyMask));
        printRightAt(c, col3, FormatByMask(sum, SummaryMoneyMask), true);
    };
    values(QStringLiteral("Total Face Amount:"), b.face1, b.face2, b.faceTotal.value_or(b.face1 + b.face2));
    values(QStringLiteral("Total Penalty Amount:"), b.penalty1, b.penalty2,
           b.penaltyTotal.value_or(b.penalty1 + b.penalty2));
}

} // namespace

void drawREReturnsSummaryPage(ReportPages& pages, const REReturnTotals& t, const ReturnsProofHeading& h)
{
    Canvas& c = pages.canvas();
    const QString kind = h.municipalityKind.trimmed();
    // Without a special tax the name is all blanks; trimming makes it empty, which is what tells
    // drawBox to leave out the second column.
    const QString special = h.specialTaxName.trimmed();
    const QString schoolSpecial = h.schoolSpecialTaxName.trimmed();
    const Currency installments = t.TotPayment1 + t.TotPayment2 + t.TotPayment3;
    const Currency installmentPenalties = t.TotPenPayment1 + t.TotPenPayment2 + t.TotPenPayment3;

    const SummaryBox county{QStringLiteral("County"), t.CountyReturnCount, QStringLiteral("County"),
                            QStringLiteral("Library"), t.TotCounty, t.TotLibrary, t.TotPCounty, t.TotPLibrary, {}, {}};
    const SummaryBox municipal{kind, t.TwpReturnCount, kind, special, t.TotTwp, t.TotS1Face, t.TotPTwp, t.TotPS1Face,
                               {}, {}};
    const SummaryBox schoolFull{QStringLiteral("School - Full Payments"), t.SchoolFullReturnCount,
                                QStringLiteral("School"), schoolSpecial, t.TotSchoolFull, t.TotSch1Face,
                                t.TotPSchoolFull, t.TotPSch1Face, {}, {}};
    const SummaryBox schoolInstallments{QStringLiteral("School - Installments"), t.SchoolInstallmentReturnCount,
                                        QStringLiteral("School"), QString(), installments, Currency(),
                                        installmentPenalties, Currency(), installments, installmentPenalties};

    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(9);
    for (int i = 0; i < 4; ++i)
        c.printLine();
    double top = c.currentY();
    drawBox(pages, 0, top, county);
    c.setCurrentY(top);
    drawBox(pages, 7472, top, municipal);
    for (int i = 0; i < 4; ++i)
        c.printLine();
    top = c.currentY();
    drawBox(pages, 0, top, schoolFull);
    c.setCurrentY(top);
    drawBox(pages, 7472, top, schoolInstallments);

    if (pages.isPreview()) {
        auto& surface = dynamic_cast<PreviewCanvas&>(c);
        // Read before the surface grows and set again afterwards, so that the new height leaves
        // the step as it was.
        const double step = surface.pageStep();
        surface.setSurfaceSize(surface.surfaceWidth(), surface.surfaceHeight() + pages.printer().pageHeight());
        surface.setPageStep(step);
    }
}
