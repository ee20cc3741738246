/*
 * Tests the real estate receipt report at three levels. The first tests gather a run from seeded
 * receipts and voids and compare its lists and totals; the next ones lay out headings and figures
 * on a recording canvas without a window; the rest work the window, its checks, printing and
 * preview. Much of it rests on the fixture's July data: three receipts, the void of the third, and
 * a July void of a June receipt. The expected totals lines are shared, so a change to that data
 * has to be carried through the lists, the totals and the printed rows together.
 */
#include "FixedLines.h"
#include "ReceiptReportFixture.h"

#include "app/MenuTable.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "db/DatabaseConnection.h"
#include "reports/REReceiptReport.h"
#include "reports/frmREPrintReceiptReport.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

// Takes the same way as typed input: the texts are checked first and the criteria are built from
// the checked result. A refused range is reported with its message, but the test goes on, since
// EXPECT does not stop it.
ReceiptCriteria criteria(ReceiptCriterion criterion, const QString& start, const QString& end, const QString& order)
{
    const ReceiptCriteriaCheck check = checkReceiptCriteria({criterion, start, end});
    EXPECT_TRUE(check.ok) << check.message.toStdString();
    return receiptCriteria(check, criterion, order);
}

// Flattens the entries to receipt numbers in list order and marks a void with " V", so one string
// list shows both the order and which entries are voids.
QStringList recnums(const QVector<ReceiptEntry>& entries)
{
    QStringList out;
    for (const ReceiptEntry& e : entries)
        out << e.row.recnum + (e.kind == ReceiptEntry::Receipt ? "" : " V");
    return out;
}

// The control number of a receipt entry (the heading "Control #" stands there too).
bool isControl(const RecordingCanvas::Text& t)
{
    // On paper a void's control number stands at 800, so this picks out the receipts' own entries
    // and passes over the voids listed under them.
    return t.x == 700 && QRegularExpression("^C\\d+$").match(t.text).hasMatch();
}

Currency dollars(double d)
{
    return Currency::fromDouble(d);
}

// The label and fourteen amounts. County 150.00 and school 200.00 less the 2.00 discount make the
// total of 348.00; the overage of .50 comes in only after that, giving 348.50 received. The count
// is 4 because the third receipt's void is a transaction of its own.
const QStringList ReceiptsTotalsLine{"Number Of Transactions:  4", "150.00", ".00", ".00", ".00", ".00", ".00", ".00",
                                     "200.00", "-2.00", ".00", "348.00", ".50", ".00", "348.50"};
// The one void that stands apart, June's: its 40.00 is taken off the county column and carried
// into both totals.
const QStringList VoidsTotalsLine{"Number Of Transactions:  1", "-40.00", ".00", ".00", ".00", ".00", ".00", ".00",
                                  ".00", ".00", ".00", "-40.00", ".00", ".00", "-40.00"};
// The two lines above added column by column: 4 + 1 transactions, 150.00 - 40.00 = 110.00 for the
// county, 348.50 - 40.00 = 308.50 received.
const QStringList GrandTotalsLine{"Number Of Transactions:  5", "110.00", ".00", ".00", ".00", ".00", ".00", ".00",
                                  "200.00", "-2.00", ".00", "308.00", ".50", ".00", "308.50"};

} // namespace

class REReceiptReport : public ReceiptReportTest
{
protected:
    // Sets the order before the window is shown, since the window takes its order title from it on
    // opening. The window is also made the active one, because Qt reports hasFocus() as true only
    // inside the active window.
    frmREPrintReceiptReport& window(const char* order = "RECN")
    {
        ReceiptReportOrder = QString::fromLatin1(order);
        frmREPrintReceiptReport& w = ShowWindow<frmREPrintReceiptReport>();
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(w.window());
        return w;
    }
    // Fills the date entered boxes, which belong to the option chosen when the window opens, so no
    // option has to be clicked first.
    static void enterJuly(frmREPrintReceiptReport& w)
    {
        w.txtStartDateEntered->setText("07/01/2014");
        w.txtEndDateEntered->setText("07/31/2014");
    }
    bool isOpen() const { return windows().isLoaded<frmREPrintReceiptReport>(); }
};

// ---- The run as plain functions

TEST_F(REReceiptReport, JulyByDateEnteredListsTheReceiptsTheirVoidAndTheOtherVoids)
{
    seedJuly();
    const ReceiptReportRun run = gatherReceiptReport(
        database.db(), RealEstateReceiptReport(),
        criteria(ReceiptCriterion::DateEntered, "07/01/2014", "07/31/2014", "RECN"));
    // A void whose receipt is also in the range is listed straight after that receipt; a void
    // whose receipt lies outside goes to the separate list below.
    EXPECT_EQ(recnums(run.receipts),
              QStringList({"201407010001", "201407020002", "201407030003", "201407030003 V"}));
    EXPECT_EQ(recnums(run.voids), QStringList({"201406300009 V"}));
    EXPECT_TRUE(run.voidsSelected);

    using namespace REColumn;
    EXPECT_EQ(run.receiptTotals.count, 4);
    // Receipt 3 and its void cancel each other: 210.00 of county tax taken in, less 60.00 voided.
    EXPECT_EQ(run.receiptTotals[County], dollars(150));
    EXPECT_EQ(run.receiptTotals[School], dollars(200));
    // Discounts are held as negative amounts, so the sums simply add them.
    EXPECT_EQ(run.receiptTotals[DCounty], dollars(-2));
    EXPECT_EQ(reReceiptSums(run.receiptTotals.amounts).received, dollars(348.5));
    EXPECT_EQ(run.voidTotals.count, 1);
    EXPECT_EQ(run.voidTotals[County], dollars(-40));
    EXPECT_EQ(run.grandTotals.count, 5);
    EXPECT_EQ(run.grandTotals[County], dollars(110));
    const ReceiptSums grand = reReceiptSums(run.grandTotals.amounts);
    // Tax is 110 + 200 - 2 = 308. The overage of .50 is no tax and enters only the received sum.
    EXPECT_EQ(grand.tax, dollars(308));
    EXPECT_EQ(run.grandTotals[Overage], dollars(0.5));
    EXPECT_EQ(grand.received, dollars(308.5));
}

TEST_F(REReceiptReport, EachCriterionInEachOrder)
{
    seedJuly();
    struct Case
    {
        ReceiptCriterion criterion;
        QString start, end, order;
        QStringList receipts, voids;
    };
    const QString r1 = "201407010001", r2 = "201407020002", r3 = "201407030003", june = "201406300009";
    const auto V = [](const QString& r) { return r + " V"; };
    using C = ReceiptCriterion;
    // By bill the order is r2 (100), r3 (200), r1 (300); by date it is the credited date that
    // counts, r3, r1, r2, even where the range is on the date entered. A void moves along with its
    // receipt. In the range starting 07/02, receipt 3, credited 07/01, drops out while its void
    // stays in, so that void changes to the separate list.
    const Case cases[] = {
        // Bills 300, 100, 200; credited 07/02, 07/03, 07/01.
        {C::DateEntered, "07/01/2014", "07/31/2014", "RECN", {r1, r2, r3, V(r3)}, {V(june)}},
        {C::DateEntered, "07/01/2014", "07/31/2014", "BILL", {r2, r3, V(r3), r1}, {V(june)}},
        {C::DateEntered, "07/01/2014", "07/31/2014", "DATE", {r3, V(r3), r1, r2}, {V(june)}},
        // Credited: June's receipt lies outside, its void (typed 07/05) inside.
        {C::DateCredited, "07/01/2014", "07/31/2014", "RECN", {r1, r2, r3, V(r3)}, {V(june)}},
        {C::DateCredited, "07/01/2014", "07/31/2014", "BILL", {r2, r3, V(r3), r1}, {V(june)}},
        {C::DateCredited, "07/02/2014", "07/31/2014", "DATE", {r1, r2}, {V(june), V(r3)}},
        // By number: the void of receipt 3 is found by its receipt, June's lies outside.
        {C::ReceiptNumber, r1, r3, "RECN", {r1, r2, r3, V(r3)}, {}},
        {C::ReceiptNumber, r1, r3, "BILL", {r2, r3, V(r3), r1}, {}},
        {C::ReceiptNumber, june, r2, "DATE", {june, V(june), r1, r2}, {}},
    };
    for (const Case& c : cases) {
        // Names the order and the range in a failure, as the cases share the same two checks.
        SCOPED_TRACE((c.order + " " + c.start + " " + c.end).toStdString());
        const ReceiptReportRun run =
            gatherReceiptReport(database.db(), RealEstateReceiptReport(), criteria(c.criterion, c.start, c.end, c.order));
        EXPECT_EQ(recnums(run.receipts), c.receipts);
        EXPECT_EQ(recnums(run.voids), c.voids);
    }
}

TEST_F(REReceiptReport, AReceiptNumberRangeWhoseVoidsAreAllListedUnderTheirReceipts)
{
    seedJuly();
    const ReceiptReportRun run = gatherReceiptReport(
        database.db(), RealEstateReceiptReport(),
        criteria(ReceiptCriterion::ReceiptNumber, "201407010001", "201407030003", "RECN"));
    // The flag is true although the separate list is empty: the range's only void is already
    // printed under receipt 3. An empty list alone therefore does not mean that no void was found.
    EXPECT_TRUE(run.voidsSelected);
    EXPECT_TRUE(run.voids.isEmpty());
    EXPECT_EQ(run.voidTotals.count, 0);
}

TEST_F(REReceiptReport, DateCreditedWithTheVoidTypedAfterTheRange)
{
    seedJuly();
    // Moves the void of receipt 3 past the end of the range while the receipt itself stays inside.
    database.exec("Update LKVoidReceipt set VDate = '2014-08-02' where Recnum = '201407030003'");
    const ReceiptReportRun run = gatherReceiptReport(
        database.db(), RealEstateReceiptReport(),
        criteria(ReceiptCriterion::DateCredited, "07/01/2014", "07/31/2014", "RECN"));
    EXPECT_EQ(recnums(run.receipts), QStringList({"201407010001", "201407020002", "201407030003"}));
    // Without its void, receipt 3 counts in full: 150 + 60 = 210, less June's void of 40. The
    // count is three receipts and that one void.
    EXPECT_EQ(run.grandTotals[REColumn::County], dollars(210 - 40));
    EXPECT_EQ(run.grandTotals.count, 4);
}

TEST_F(REReceiptReport, TheVoidsSectionKeepsTheTypedVoidDateOrder)
{
    // Recorded in the order B, A; typed A before B.
    insertReceipt("201406100001", "  501", 0, {{"County", 10.0}});
    insertReceipt("201406110002", "  502", 0, {{"County", 20.0}});
    insertVoid("201406100001", "  501", {{"County", 10.0}}, QDate(2014, 7, 2), QDate(2014, 7, 20));
    // This void goes in last and has the higher receipt number, yet both its dates are the earlier
    // ones, so neither insertion nor receipt number order could pass for date order. Its first
    // date lies before July; the second is what brings it into the range.
    insertVoid("201406110002", "  502", {{"County", 20.0}}, QDate(2014, 6, 28), QDate(2014, 7, 6));
    const ReceiptReportRun run = gatherReceiptReport(
        database.db(), RealEstateReceiptReport(),
        criteria(ReceiptCriterion::DateEntered, "07/01/2014", "07/31/2014", "DATE"));
    EXPECT_EQ(recnums(run.voids), QStringList({"201406110002 V", "201406100001 V"}));
}

TEST_F(REReceiptReport, RangeKeysAndCriteriaDates)
{
    // One-digit months and days and two-digit years are accepted and written out in full: 14
    // becomes 2014, but 99 becomes 1999.
    const ReceiptCriteriaCheck entered = checkReceiptCriteria({ReceiptCriterion::DateEntered, "7/5/14", "12/31/99"});
    ASSERT_TRUE(entered.ok);
    EXPECT_EQ(entered.startText, "07/05/2014");
    EXPECT_EQ(entered.endText, "12/31/1999");
    // A start after the end passes.
    const ReceiptRangeKeys keys = receiptRangeKeys(entered, ReceiptCriterion::DateEntered);
    // A date becomes a twelve-character key: year, month, day and four more places. Blanks sort
    // before digits, so the start key comes before 201407050001, the first number of that day.
    EXPECT_EQ(keys.start, "20140705    ");
    // The nines close the day from above, up to its last possible four-digit number.
    EXPECT_EQ(keys.end, "199912319999");
    const ReceiptCriteriaCheck numbers =
        checkReceiptCriteria({ReceiptCriterion::ReceiptNumber, " 201407010001 ", "201407319999"});
    ASSERT_TRUE(numbers.ok);
    // The blanks typed around the number are gone, and unlike a date it is used as the key without
    // any filling.
    EXPECT_EQ(receiptRangeKeys(numbers, ReceiptCriterion::ReceiptNumber).start, "201407010001");
    // A typed key is quoted, never part of the statement.
    ReceiptCriteria c = receiptCriteria(numbers, ReceiptCriterion::ReceiptNumber, "RECN");
    // Set after the check, so that building the statement has to deal with the quotes alone. Each
    // quote inside the key is doubled, which keeps the whole text one SQL string.
    c.keys.start = "2014' or '1'='1";
    EXPECT_TRUE(receiptSelectionSql(RealEstateReceiptReport(), c).contains("'2014'' or ''1''=''1'"));
}

TEST_F(REReceiptReport, TheTotalsPageByTaxingBody)
{
    seedJuly();
    const ReceiptReportRun run = gatherReceiptReport(
        database.db(), RealEstateReceiptReport(),
        criteria(ReceiptCriterion::DateEntered, "07/01/2014", "07/31/2014", "RECN"));
    const REReceiptHeading h = readREReceiptHeading(database.db());
    EXPECT_EQ(h.countySpecialTaxName, "Act 1");
    // Slot 0 is the library's, and the slots after it follow the numbers of the special taxes:
    // slot 2 reads "Spec. #2".
    EXPECT_EQ(h.specialTaxNames[0], "Library");
    EXPECT_EQ(h.specialTaxNames[1], "Hydrant");
    EXPECT_EQ(h.specialTaxNames[2], "Spec. #2");
    const QStringList lines = textsOf(reSummaryLines(run.grandTotals, h));
    // The columns are discount, face, penalty and total: -2.00 + 110.00 + .00 = 108.00. value()
    // returns an empty string past the end of the list, so a page that is too short fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(lines.value(5), "          County:        -2.00       110.00          .00       108.00");
    EXPECT_EQ(lines.value(6), "           Act 1:          .00          .00          .00          .00");
    EXPECT_EQ(lines.value(11), "        Township:          .00          .00          .00          .00");
    EXPECT_EQ(lines.value(12), "         Hydrant:          .00          .00          .00          .00");
    EXPECT_EQ(lines.value(13), "                  ------------ ------------ ------------ ------------");
    EXPECT_EQ(lines.value(14), "  Total Township:          .00          .00          .00          .00");
    EXPECT_EQ(lines.value(16), "          School:          .00       200.00          .00       200.00");
    // The faces of county and school, 110 + 200, less the discount of 2. The overage is not part
    // of this table, so it ends at 308.00 and not at the 308.50 received.
    EXPECT_EQ(lines.value(20), "     Grand Total:        -2.00       310.00          .00       308.00");
    EXPECT_EQ(lines.size(), 21);
}

TEST_F(REReceiptReport, TheBillTextNeverCutsAnAdjustment)
{
    ReceiptRow r;
    r.billNo = "  123";
    // The bill number is stored padded on the left and printed without its blanks; with no
    // adjustment number set, nothing follows it.
    EXPECT_EQ(reBillText(r), "123");
    r.adjNo = 2;
    // An adjustment number is filled up to two digits. Two is a minimum and not a width: 104 below
    // keeps its three digits, even after a five-digit bill number.
    EXPECT_EQ(reBillText(r), "123-02");
    r.adjNo = 104;
    r.billNo = "12345";
    EXPECT_EQ(reBillText(r), "12345-104");
}

// A tax's name heads its column whole: at 8 points bold where it ends a blank short of the heading
// before it (the edges stand 900 twips apart), else a point or two smaller, and cut only at 6 points.
// Arial bold in thousandths of the em, 20 twips to the point: "Recreation" 5168, "Open Space" 5780,
// "RECREATION" 6611, "OPEN SPACE" 6557, M 833, the blank 278.
TEST(REReceiptReportHeadings, TaxNamesPrintWholeAndTouchNothing)
{
    // The figures in a case's name are the width of the printed text and of one blank, in twips,
    // which together must stay below 900. For "Recreation" at 8 points the em is 160 twips: 5168 x
    // 160 / 1000 = 827, and the blank adds 44. In the last case a ninth M would make 900 + 33 at 6
    // points, so eight are kept.
    const struct
    {
        const char* name;
        QString taxName;
        QString printed;
        double size;
    } cases[] = {
        {"fits at 8 points (827 + 44)", "Recreation", "Recreation", 8},
        {"8 points would reach County (925), 7 fit (809 + 39)", "Open Space", "Open Space", 7},
        {"ten capitals: 7 points reach (925), 6 fit (793 + 33)", "RECREATION", "RECREATION", 6},
        {"ten capitals with a blank (787 + 33 at 6)", "OPEN SPACE", "OPEN SPACE", 6},
        {"too wide at 6 points: eight M (800 + 33) of ten", "MMMMMMMMMM", "MMMMMMMM", 6},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        RecordingCanvas c;
        c.setOrientation(Orientation::Landscape);
        c.setFontName("ARIAL");
        c.setFontSize(8);
        c.setFontBold(true);
        ReportPages pages = ReportPages::onPrinter(c);
        pages.beginCopy();
        REReceiptHeading h;
        h.municipalityName = "Millbrook";
        h.municipalityKind = "Township";
        h.countySpecialTaxName = t.taxName;
        // The same name goes into four slots and the county's, so each of these columns is tried
        // at once. The empty fifth slot must add no heading.
        h.specialTaxNames = {t.taxName, t.taxName, t.taxName, t.taxName, QString()};
        h.periodStart = h.periodEnd = "07/01/2014";
        printREReceiptHeader(pages, h, false);
        c.endDoc();

        const RecordingCanvas::Text* county = c.find("County");
        ASSERT_NE(county, nullptr);
        // Gathers the headings level with "County" by their bottom edges, since texts of 6 and 8
        // points on one line do not share a top. Half a twip allows for rounding; what stands left
        // of "County" is left out.
        QVector<const RecordingCanvas::Text*> line1;
        for (const RecordingCanvas::Text& text : c.texts())
            if (qAbs(c.extentOf(text).bottom() - c.extentOf(*county).bottom()) < 0.5 && text.x >= county->x)
                line1 << &text;
        int names = 0;
        for (const RecordingCanvas::Text* text : line1)
            if (text->text == t.printed) {
                ++names;
                EXPECT_EQ(text->font.size, t.size);
            }
        // The county's special tax and the four special taxes, standing on the line of the others.
        EXPECT_EQ(names, 5);
        // One heading for each of the fourteen amounts in a totals line. The exact count also
        // keeps the loop below from passing because too few headings were found.
        ASSERT_EQ(line1.size(), 14);
        // Compares neighbours in the order they were recorded, so it relies on the headings being
        // drawn from left to right.
        for (int i = 1; i < line1.size(); ++i) {
            const QRectF before = c.extentOf(*line1[i - 1]);
            const QRectF heading = c.extentOf(*line1[i]);
            EXPECT_LT(before.right(), heading.left()) << line1[i - 1]->text.toStdString() << " touches "
                                                      << line1[i]->text.toStdString();
        }
        EXPECT_EQ(c.overprinted(), QStringList());
    }
}

// A year's totals at a district's size, worked out by hand: faces from 11,111,111.11 to 58,888,888.88
// (99,999,999.96 in all), a discount of -1,234,567.89 on the county and a penalty of 1,234,567.89 on
// the school (99,999,999.96 of tax), an overage of 12,345.70 and a refund of -12,345.67: 99,999,999.99
// received in 23,233 transactions. Every figure of the totals lines prints whole, on its line, clear
// of its neighbours and the rules, in the report and in its totals-only print.
TEST(REReceiptReportFigures, AYearsTotalsPrintWholeAndApart)
{
    using namespace REColumn;
    // Taken from the report's own column list, so that the amount vectors stay long enough for the
    // REColumn indexes used below.
    const int columns = int(RealEstateReceiptReport().amountColumns.size());
    ReceiptTotals year(columns);
    year.count = 23233;
    // Signs are part of the amounts. Overage and refund nearly cancel, 12,345.70 - 12,345.67 =
    // .03, which lifts the tax of 99,999,999.96 to the 99,999,999.99 received.
    const auto set = [&](QVector<Currency>& a, int column, double v) { a[column] = Currency::fromDouble(v); };
    set(year.amounts, County, 11111111.11);
    set(year.amounts, Library, 2222222.22);
    set(year.amounts, C1Face, 3333333.33);
    set(year.amounts, Twp, 4444444.44);
    set(year.amounts, S1Face, 5555555.55);
    set(year.amounts, S2Face, 6666666.66);
    set(year.amounts, S3Face, 7777777.77);
    set(year.amounts, School, 58888888.88);
    set(year.amounts, DCounty, -1234567.89);
    set(year.amounts, PSchool, 1234567.89);
    set(year.amounts, Overage, 12345.70);
    set(year.amounts, Refund, -12345.67);
    // A single receipt of 1,000.00 gives the receipts section something to print. It does not add
    // up to the totals: the printing takes the totals from the run as they are and does not work
    // them out from the entries.
    ReceiptEntry receipt;
    receipt.row.recnum = "201407010001";
    receipt.row.billNo = "300";
    receipt.row.control = "C300";
    receipt.row.name = "HOLLOWAY ESTATE";
    receipt.row.amounts = QVector<Currency>(columns);
    set(receipt.row.amounts, County, 1000);
    ReceiptReportRun run;
    run.receipts = {receipt};
    // The receipts' totals and the grand totals are the same and the voids' are zero, so one
    // expected line serves both places.
    run.receiptTotals = run.grandTotals = year;
    run.voidTotals = ReceiptTotals(columns);
    REReceiptHeading h;
    h.municipalityName = "Brookfield";
    h.municipalityKind = "Township";
    h.countySpecialTaxName = "Act 1";
    h.specialTaxNames = {"Library", "Spec. #1", "Spec. #2", "Spec. #3", QString()};
    h.periodStart = "03/01/2014";
    h.periodEnd = "12/31/2014";

    // County, Act 1, Library, Township, the three specials, School, Discounts, Penalties, Total,
    // Ov/Un, Refund, Total Received.
    const QStringList totalsLine{"Number Of Transactions:  23,233", "11,111,111.11", "3,333,333.33", "2,222,222.22",
                                 "4,444,444.44", "5,555,555.55", "6,666,666.66", "7,777,777.77", "58,888,888.88",
                                 "-1,234,567.89", "1,234,567.89", "99,999,999.96", "12,345.70", "-12,345.67",
                                 "99,999,999.99"};
    for (const bool summaryOnly : {false, true}) {
        SCOPED_TRACE(summaryOnly ? "totals only" : "the report");
        RecordingCanvas c;
        c.setOrientation(Orientation::Landscape);
        c.setFontName("ARIAL");
        c.setFontSize(8);
        ReportPages pages = ReportPages::onPrinter(c);
        pages.beginCopy();
        ReceiptReportOptions o;
        // With this set only the closing page is printed, so the totals line is looked for once
        // instead of twice.
        o.summaryOnly = summaryOnly;
        printREReceiptReport(pages, run, h, o, {});
        c.endDoc();

        // The receipts' totals line, then the closing page's.
        for (int occurrence = 0; occurrence < (summaryOnly ? 1 : 2); ++occurrence)
            EXPECT_EQ(lineWith(c, "Number Of Transactions:  23,233", occurrence).join(" | ").toStdString(),
                      totalsLine.join(" | ").toStdString());
        // The totals page's Courier row: cells wider than their twelve columns print on their own in them.
        EXPECT_EQ(lineWith(c, "     Grand Total: ").join(" | ").toStdString(),
                  "     Grand Total:  | -1,234,567.89 | 99,999,999.96 |  1,234,567.89  | 99,999,999.96");
        // The lists are joined and compared with an empty string, so a failure shows the very
        // texts that collide or run off the paper.
        EXPECT_EQ(c.runTogether().join('\n').toStdString(), "");
        EXPECT_EQ(c.pastPrintableEdge().join('\n').toStdString(), "");
    }
}

// ---- The window

TEST_F(REReceiptReport, TheWindowAsItOpens)
{
    frmREPrintReceiptReport& w = window("BILL");
    EXPECT_EQ(w.windowTitle(), "Print Receipt Report");
    EXPECT_EQ(w.OrderTitle, "Bill Number Order");
    EXPECT_TRUE(w.optDateEntered->isChecked());
    EXPECT_TRUE(w.txtStartDateEntered->isEnabled());
    EXPECT_FALSE(w.txtStartDateCredited->isEnabled());
    EXPECT_FALSE(w.txtStartRecNum->isEnabled());
    // Ticked means the page is left out, as the caption says, so by default a report without voids
    // has no page for them.
    EXPECT_TRUE(w.chkPrintVoidPage->isChecked());
    EXPECT_EQ(w.chkPrintVoidPage->text(), "Do NOT print the \"No Voided Receipts Found\" page.");
    EXPECT_FALSE(w.chkSummaryOnly->isChecked());
    EXPECT_EQ(w.txtStartRecNum->toolTip(), "Enter Payment Date");
    EXPECT_EQ(w.lblStatrDateEntered->text(), "Start Date:");
    EXPECT_FALSE(w.txtRecnum->isVisible());

    // Full boxes move the focus on; the end box to Print.
    w.optRecNum_Click();
    EXPECT_TRUE(w.txtStartRecNum->hasFocus());
    // Twelve characters make the box full. The move follows from the text itself, so setText()
    // sets it off just as typing does.
    w.txtStartRecNum->setText("201407010001");
    EXPECT_TRUE(w.txtEndRecNum->hasFocus());
    w.txtEndRecNum->setText("201407319999");
    EXPECT_TRUE(w.cmdPrint->hasFocus());
    // A disabled box moves nothing; the entry dates stay as typed.
    w.txtStartDateEntered->setText("07/01/2014");
    EXPECT_TRUE(w.cmdPrint->hasFocus());
    // Going back to the date option puts the focus in its start box and leaves the text set while
    // it was disabled.
    w.optDateEntered_Click();
    EXPECT_EQ(w.txtStartDateEntered->text(), "07/01/2014");
    EXPECT_TRUE(w.txtStartDateEntered->hasFocus());
}

TEST_F(REReceiptReport, EachCheckItsMessageTitleAndFocus)
{
    struct Case
    {
        int option;  // 0 credited, 1 entered, 2 receipt #
        QString start, end;
        QString message, title;
        int focus;  // 0 start, 1 end
        QString startAfter;
    };
    // The start is checked before the end. A start that fails stays as typed, such as 13/01/2014,
    // while one that passes is rewritten in full, 7/1/14 to 07/01/2014, even if the end is then
    // refused. The receipt numbers fail on their length, ten characters, and on a letter in the
    // last place.
    const Case cases[] = {
        {0, "13/01/2014", "07/31/2014", "Start Date Must Be A Valid Date", "Enter Start Date", 0, "13/01/2014"},
        {0, "7/1/2014", "", "End Date Must Be A Valid Date", "Enter End Date", 1, "07/01/2014"},
        {1, "", "07/31/2014", "Start Date Must Be A Valid Date", "Enter Start Date", 0, ""},
        {1, "7/1/14", "2/30/2014", "End Date Must Be A Valid Date", "Enter End Date", 1, "07/01/2014"},
        {2, "2014070100", "201407319999", "Start Receipt Number Must Be A Valid Receipt Number",
         "Enter Start Receipt Number", 0, "2014070100"},
        {2, "201407010001", "20140731999A", "End Receipt Number Must Be A Valid Receipt Number",
         "Enter End Receipt Number", 1, "201407010001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        frmREPrintReceiptReport& w = window();
        // The first index is the case's option and the second 0 for start or 1 for end, the same
        // numbers as in Case, so one body serves the three pairs of boxes.
        QLineEdit* boxes[3][2] = {{w.txtStartDateCredited, w.txtEndDateCredited},
                                  {w.txtStartDateEntered, w.txtEndDateEntered},
                                  {w.txtStartRecNum, w.txtEndRecNum}};
        (c.option == 0 ? w.optDateCredited_Click() : c.option == 1 ? w.optDateEntered_Click() : w.optRecNum_Click());
        boxes[c.option][1]->setText(c.end);
        boxes[c.option][0]->setText(c.start);
        // Leaves only the message of the print attempt to be counted.
        dialogs.clear();
        EXPECT_FALSE(w.cmdPrint_Click());
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.message);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        EXPECT_TRUE(boxes[c.option][c.focus]->hasFocus());
        EXPECT_EQ(boxes[c.option][0]->text(), c.startAfter);
        // The check comes before the printer is used: not even an empty document may be started.
        EXPECT_TRUE(letterPrinter().documents().isEmpty());
        // Closes the window, so the next case opens a new one without this case's texts and
        // option.
        w.cmdExit_Click();
    }
}

TEST_F(REReceiptReport, PrintsJulyOnTheLetterPrinter)
{
    seedJuly();
    frmREPrintReceiptReport& w = window();
    // The short form is typed on purpose; the heading checked below shows it written out in full.
    w.txtStartDateEntered->setText("7/1/14");
    w.txtEndDateEntered->setText("07/31/2014");
    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(dialogs.texts().last(), "Printing Complete.");
    EXPECT_EQ(dialogs.shown().back().title, "Print Receipt Report");

    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Landscape);
    // Receipts, voids, the closing page; no blank sheet after it.
    ASSERT_EQ(c.pageCount(), 3);

    const QStringList page1 = textsOnPage(c, 1);
    EXPECT_TRUE(page1.contains("Levykeep Real Estate Receipt Report"));
    EXPECT_TRUE(page1.contains("Transactions From 07/01/2014 To 07/31/2014"));
    EXPECT_TRUE(page1.contains("Date: 08/01/2014"));
    EXPECT_TRUE(page1.contains("Page:    1"));
    EXPECT_TRUE(page1.contains("Receipt Number Order"));
    EXPECT_TRUE(page1.contains("Act 1"));
    EXPECT_TRUE(page1.contains("Library"));
    EXPECT_TRUE(page1.contains("Hydrant"));
    EXPECT_TRUE(page1.contains("Spec. #2"));
    // Once for the receipt and once for its void, which carries the same receipt number.
    EXPECT_EQ(page1.count("201407030003 / CASH"), 2);
    EXPECT_EQ(lineWith(c, "Number Of Transactions:  4"), ReceiptsTotalsLine);

    // The receipt's entry, and its void 100 twips to the right on paper.
    EXPECT_EQ(lineWith(c, "C300"), QStringList({"300", "C300", "12.3.45", "100.00", ".00", ".00", ".00", ".00", ".00",
                                                 ".00", ".00", "-2.00", ".00", "98.00", ".00", ".00", "98.00"}));
    QVector<double> controlX;
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.text == "C200")
            controlX << t.x;
    EXPECT_EQ(controlX, QVector<double>({700, 800}));
    // Occurrence 1 is the second line with C200, the void's. Its first three texts are bill,
    // control number and map, so index 3 is the county amount, printed with a minus.
    EXPECT_EQ(lineWith(c, "C200", 1).value(3), "-60.00");

    // Amounts end at their columns.
    RecordingCanvas measure;
    const RecordingCanvas::Text* county = c.find("150.00");
    ASSERT_NE(county, nullptr);
    measure.setFont(county->font);
    // Amounts are set flush right: the left edge plus the measured width must meet the column's
    // edge, 11300 twips in from the right margin for the county. The received column ends at the
    // margin itself. The width is measured on a second canvas in the same font, as the recorded
    // one is only read.
    EXPECT_NEAR(county->x + measure.textWidth("150.00"), c.scaleWidth() - 11300, 0.5);
    const RecordingCanvas::Text* received = c.find("348.50");
    ASSERT_NE(received, nullptr);
    EXPECT_NEAR(received->x + measure.textWidth("348.50"), c.scaleWidth(), 0.5);

    const QStringList page2 = textsOnPage(c, 2);
    EXPECT_TRUE(page2.contains("Levykeep Voided Receipt Report"));
    EXPECT_TRUE(page2.contains("Page:    2"));
    EXPECT_TRUE(page2.contains("201406300009 / CASH"));
    // The void already printed under its receipt on page 1 must not appear a second time here.
    EXPECT_FALSE(page2.contains("201407030003 / CASH"));
    EXPECT_EQ(lineWith(c, "Number Of Transactions:  1"), VoidsTotalsLine);

    const QStringList page3 = textsOnPage(c, 3);
    EXPECT_TRUE(page3.contains("Levykeep Real Estate Receipt Report"));
    EXPECT_EQ(lineWith(c, "Number Of Transactions:  5"), GrandTotalsLine);
    // The whole row is one string lined up with blanks, which works only in a font of fixed width;
    // hence the check on Courier below.
    EXPECT_TRUE(page3.contains("     Grand Total:        -2.00       310.00          .00       308.00"));
    const RecordingCanvas::Text* grand = c.find("     Grand Total:        -2.00       310.00          .00       308.00");
    EXPECT_EQ(grand->font.name, "Courier");
}

TEST_F(REReceiptReport, SummaryOnlyPrintsTheClosingPageWithTheSameTotals)
{
    seedJuly();
    frmREPrintReceiptReport& w = window();
    enterJuly(w);
    // Only the printing is cut down. The totals still come from the whole of July, voids included,
    // so the line equals the one of the full report.
    w.chkSummaryOnly->setChecked(true);
    EXPECT_TRUE(w.cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.pageCount(), 1);
    EXPECT_EQ(lineWith(c, "Number Of Transactions:  5"), GrandTotalsLine);
    EXPECT_EQ(c.find("201407010001 / CASH"), nullptr);
    // The receipts section has its own totals line, counting 4; finding it would mean that the
    // section was printed after all.
    EXPECT_EQ(c.find("Number Of Transactions:  4"), nullptr);
}

TEST_F(REReceiptReport, EmptySectionsAndTheNoVoidsPage)
{
    frmREPrintReceiptReport& w = window();
    // Start after end: accepted, nothing found.
    w.txtStartDateEntered->setText("07/31/2014");
    w.txtEndDateEntered->setText("07/01/2014");
    // Unticked, the report says on a page of its own that there are no voids. That gives three
    // pages: empty receipts, empty voids and the closing page.
    w.chkPrintVoidPage->setChecked(false);
    EXPECT_TRUE(w.cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.pageCount(), 3);
    EXPECT_TRUE(textsOnPage(c, 1).contains("***  NO RECEIPTS FOUND  ***"));
    EXPECT_TRUE(textsOnPage(c, 2).contains("***  NO VOIDED RECEIPTS FOUND  ***"));
    EXPECT_TRUE(textsOnPage(c, 2).contains("Levykeep Voided Receipt Report"));
    // Even with nothing found, the line keeps its label and fourteen amounts.
    EXPECT_EQ(lineWith(c, "Number Of Transactions:  0").size(), 15);
    const RecordingCanvas::Text* none = c.find("***  NO RECEIPTS FOUND  ***");
    RecordingCanvas measure;
    measure.setFont(none->font);
    // Centred text starts at half of what its own width leaves free on the line.
    EXPECT_NEAR(none->x, (c.scaleWidth() - measure.textWidth(none->text)) / 2, 0.5);

    // Ticked (the default): the closing page follows the receipts directly.
    frmREPrintReceiptReport& again = window();
    again.txtStartDateEntered->setText("07/31/2014");
    again.txtEndDateEntered->setText("07/01/2014");
    // Drops the first run's recording, so that the page count and the search below see the second
    // run alone.
    printers.recorder("Office Laser").clearRecording();
    EXPECT_TRUE(again.cmdPrint_Click());
    EXPECT_EQ(letterPrinter().pageCount(), 2);
    EXPECT_EQ(letterPrinter().find("***  NO VOIDED RECEIPTS FOUND  ***"), nullptr);
}

TEST_F(REReceiptReport, TheOrderTitleFollowsTheLastMenuEntry)
{
    seedJuly();
    frmREPrintReceiptReport& w = window("RECN");
    enterJuly(w);
    // Clicks the menu entry while the window is already open with the other order. Should no entry
    // have this name, nothing is clicked and the title check below fails.
    for (const MenuEntry& e : menuTable())
        if (QLatin1String(e.name) == QLatin1String("mnuREReportsPrintReceiptsBill"))
            e.click();
    // The same address shows that the open window was used again and no second one was made.
    EXPECT_EQ(&ShowWindow<frmREPrintReceiptReport>(), &w);
    EXPECT_TRUE(w.cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    EXPECT_TRUE(textsOnPage(c, 1).contains("Bill Number Order"));
    EXPECT_FALSE(textsOnPage(c, 1).contains("Receipt Number Order"));
    // Rows by bill: 100 first.
    QStringList bills;
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.page == 1 && isControl(t))
            bills << t.text;
    // C200 comes once, although its void is printed too, because the void's control number stands
    // further right and is passed over.
    EXPECT_EQ(bills, QStringList({"C100", "C200", "C300"}));
}

TEST_F(REReceiptReport, PrinterChoices)
{
    seedJuly();
    // No Letter printer: the message, the window open, nothing printed.
    database.exec("Delete from tbl_Printers");
    frmREPrintReceiptReport& w = window();
    enterJuly(w);
    EXPECT_FALSE(w.cmdPrint_Click());
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(dialogs.shown().back().title, "Printer Error");
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Critical);
    // The failed print leaves the window open with its dates, and the second half of the test
    // prints from it without entering them again.
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(letterPrinter().documents().isEmpty());

    // A Letter printer that is not installed: the printer in use, no message.
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Gone Printer"}});
    // Drops the printer error, so the list below must hold the closing message and nothing else.
    dialogs.clear();
    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete."}));
    EXPECT_EQ(letterPrinter().documents().size(), 1);
}

TEST_F(REReceiptReport, PagesBreakPastTheLimit)
{
    // Sixty receipts of one day, numbered 0001 to 0060, with the bill number padded to five
    // places, enough to run over a page.
    for (int i = 1; i <= 60; ++i)
        insertReceipt(QString("20140701%1").arg(i, 4, 10, QChar('0')), QString("%1").arg(i, 5), 0,
                      {{"County", 10.0}});
    frmREPrintReceiptReport& w = window();
    enterJuly(w);
    EXPECT_TRUE(w.cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    // An entry may start no lower than 1500 twips above the bottom of the page; one that starts
    // right at that line is still allowed.
    const double limit = c.pageHeight() - 1500;
    QMap<int, double> lastEntryTop;
    int entries = 0;
    for (const RecordingCanvas::Text& t : c.texts())
        if (isControl(t)) {
            ++entries;
            EXPECT_LE(t.y, limit) << t.text.toStdString();
            // Each later entry of a page overwrites the one before it, which leaves the top of the
            // page's last entry.
            lastEntryTop[t.page] = t.y;
        }
    EXPECT_EQ(entries, 60);
    // At least two pages of receipts and then the closing page.
    ASSERT_GT(c.pageCount(), 2);
    // Page 1 was left only once the next entry's top had passed the limit.
    RecordingCanvas measure;
    CanvasFont f = c.find("C1")->font;
    measure.setFont(f);
    // The other side of the limit: three text heights below the top of the page's last entry must
    // be past it. If not, another entry would have fitted and the page was broken too early.
    EXPECT_GT(lastEntryTop[1] + 3 * measure.textHeight(), limit);
    EXPECT_TRUE(textsOnPage(c, 2).contains("Page:    2"));
}

TEST_F(REReceiptReport, PreviewDrawsOnTheGrowingSurfaceAndPrintsWhatItShowedAfterTheWindowClosed)
{
    for (int i = 1; i <= 60; ++i)
        insertReceipt(QString("20140701%1").arg(i, 4, 10, QChar('0')), QString("%1").arg(i, 5), 0,
                      {{"County", 10.0}});
    // One receipt with its void, to see where a void stands on the preview.
    insertReceipt("201407020099", "  777", 0, {{"County", 5.0}});
    insertVoid("201407020099", "  777", {{"County", 5.0}}, QDate(2014, 7, 3), QDate(2014, 7, 3));
    // No Letter printer: the preview does not need one.
    database.exec("Delete from tbl_Printers");
    frmREPrintReceiptReport& w = window();
    enterJuly(w);
    w.cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(isOpen());
    const PreviewCanvas& s = previewSurface();
    const Canvas& printer = printers.recorder("Office Laser");
    // The surface is a tenth wider than the printer's page. Its pages lie one below the other: the
    // second begins at 1.1 times the page's printable height, and the third one full page height
    // further down.
    EXPECT_NEAR(s.surfaceWidth(), 1.1 * printer.scaleWidth(), 0.5);
    ASSERT_GE(s.pageCount(), 3);
    EXPECT_NEAR(s.pageTop(1), 1.1 * printer.scaleHeight(), 0.5);
    EXPECT_NEAR(s.pageTop(2) - s.pageTop(1), printer.pageHeight(), 0.5);
    QStringList page2, all;
    QVector<double> voidControlX;
    // Pages count from 0 here, so p == 1 is the sheet headed "Page:    2". Items are of several
    // kinds, and get_if picks out the texts and gives null for the rest.
    for (int p = 0; p < s.pageCount(); ++p)
        for (const PreviewCanvas::Item& item : s.items(p))
            if (const auto* t = std::get_if<CanvasText>(&item)) {
                all << t->text;
                if (p == 1)
                    page2 << t->text;
                if (t->text == "C777")
                    voidControlX << t->x;
            }
    EXPECT_TRUE(page2.contains("Page:    2"));
    EXPECT_TRUE(all.contains("Levykeep Real Estate Receipt Report"));
    // On the preview the void lines up with its receipt.
    EXPECT_EQ(voidControlX, QVector<double>({700, 700}));

    // The window closes; the preview's Print brings it back with what the preview was drawn from.
    w.cmdExit_Click();
    ASSERT_FALSE(isOpen());
    // Drawing the preview needed no Letter printer, but printing from it does, so the row removed
    // above is put back.
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    // Changes the order after the preview was drawn. The print must still read "Receipt Number
    // Order", that is, keep to what was shown and not to the setting of the moment.
    ReceiptReportOrder = "BILL";
    PreviewCallerPrint();
    // The window brought back for the print is closed again once it is done.
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(dialogs.texts().last(), "Printing Complete.");
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_TRUE(c.find("Transactions From 07/01/2014 To 07/31/2014") != nullptr);
    EXPECT_TRUE(c.find("Receipt Number Order") != nullptr);
    EXPECT_TRUE(c.find("Levykeep Real Estate Receipt Report") != nullptr);
}

TEST_F(REReceiptReport, AMissingMunicipalityRowIsShownAndNothingPrinted)
{
    seedJuly();
    database.exec("Delete from tbl_TwpBoro");
    frmREPrintReceiptReport& w = window();
    enterJuly(w);
    EXPECT_FALSE(w.cmdPrint_Click());
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().text, "The municipality row of district 39, ward 0 is missing from tbl_TwpBoro.");
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Critical);
    EXPECT_TRUE(isOpen());
    // A document may have been started before the missing row was noticed, but none may be
    // finished.
    for (const RecordingCanvas::Document& d : letterPrinter().documents())
        EXPECT_FALSE(d.finished);
    // The preview shows it too and opens no preview of a half report.
    dialogs.clear();
    // The dialogs were cleared first, so the single message counted below is the preview's own.
    w.cmdPrintPreview_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Receipt Report");
}
