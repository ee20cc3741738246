/*
 * Draws the Act 169 report through ReportPages onto a recording printer or a preview surface, then
 * reads back the texts, boxes and lines that were placed there. The figures are chosen so that
 * every expected amount can be worked out by hand. A helper finds a row by its label and returns
 * the texts at the same height, so most checks compare whole printed rows. The three drawing
 * functions run in the order first page, payments page, addendum, on one Act169Figures object,
 * because the first page leaves its column totals in it.
 */
#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "common/Printers.h"

#include "printing/PreviewCanvas.h"
#include "printing/ReportFrame.h"
#include "reports/Act169Pages.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace Act169;

namespace {

// A text that does not parse fails the running test and names itself in the message. EXPECT does
// not stop the test, so the caller still gets c back and goes on with it.
Currency money(const char* text)
{
    Currency c;
    EXPECT_TRUE(parseAmount(QString::fromLatin1(text), &c)) << text;
    return c;
}

// Several names carry trailing blanks on purpose: the tests look for "ALPHA Taxing District",
// "BETA AREA" and "Act 13", so the padding has to be gone once the page is drawn. "Borough "
// likewise has to end up as "Borough RE Report" in the municipal titles.
Act169PageTexts texts()
{
    Act169PageTexts t;
    t.reportYear = "2015";
    t.monthName = "January";
    t.municipalityName = "ALPHA                         ";
    t.schoolDistrictName = "BETA AREA                     ";
    t.municipalityKind = "Borough ";
    t.countySpecialTaxLabel = "Act 13    ";
    t.specialTaxName[0] = "Cnty Spc";
    t.specialTaxName[1] = "Street Lt";
    t.specialTaxName[2] = "Spec. #2";
    t.specialTaxName[3] = "Spec. #3";
    return t;
}

// Figures of every component: line 1 from 1000.00 billed, 50.00 added and -20.00 adjusted before
// and 100.00 collected before (930.00); 2A 30.00; line 6 -12.50 except where zero; face 200.00,
// penalty 5.00, discount -3.10. The per capita credits of 2B are 1.00.
Act169Figures figures()
{
    Act169Figures f;
    for (int c = 0; c < ComponentCount; ++c) {
        f.DuplicateTotal[c] = money("1000");
        f.AddedBefore[c] = money("50");
        f.AdjustedBefore[c] = money("-20");
        f.CollectedBefore[c] = money("100");
        f.AdditionsInMonth[c] = money("30");
        f.CreditsInMonth[c] = c >= CPerCapita ? money("1") : Currency();
        // The two zero components put an exoneration of nothing into the third county column and
        // the school's "Other" column, where the page must print "-$0.00" instead of a blank.
        f.ExonerationsInMonth[c] = c == Library || c == Sch1Face ? Currency() : money("-12.50");
        f.FaceInMonth[c] = money("200");
        f.PenaltyInMonth[c] = money("5");
        f.DiscountInMonth[c] = money("-3.10");
    }
    return f;
}

// The texts of the line that holds the label, left to right.
QStringList lineOf(const RecordingCanvas& c, const QString& label)
{
    // The label fixes both the page and the height. Texts less than 1 unit apart in y count as one
    // row, which lets pieces of a row differ by a rounding. An unknown label gives an empty list,
    // so a comparison fails without a null pointer being read.
    const RecordingCanvas::Text* at = c.find(label);
    if (!at)
        return {};
    QVector<RecordingCanvas::Text> on;
    for (const RecordingCanvas::Text& t : c.texts()) {
        if (t.page == at->page && qAbs(t.y - at->y) < 1)
            on << t;
    }
    // The canvas keeps texts as they were drawn, which need not be left to right, so the row is
    // sorted by x before the texts are compared.
    std::sort(on.begin(), on.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    QStringList out;
    for (const auto& t : on)
        out << t.text;
    return out;
}

// Gives the x at which a text ends, which is how right-aligned amounts are checked. Width depends
// on the current font, so the text's own font is set for the measurement and the earlier one put
// back; that is why the canvas is not const.
double endOf(RecordingCanvas& c, const RecordingCanvas::Text& t)
{
    const CanvasFont kept = c.font();
    c.setFont(t.font);
    const double w = c.textWidth(t.text);
    c.setFont(kept);
    return t.x + w;
}

// One report type with the rows expected of it. The line lists hold only what follows the item
// number and caption, except that line12 keeps the column letters: a letter with no amount after
// it, such as "D." for the county, is a column this type does not use.
struct PageCase
{
    Act169ReportType type;
    const char* title;
    QStringList headings;
    QStringList line1, line2B, line6, line12, line13;
};

TEST(Act169FirstPage, EveryTypeOnPaper)
{
    const QString b1 = "1.", l1 = "Balance Collectable - Beginning Of Month";
    const QStringList pre1{b1, l1};
    const PageCase cases[] = {
        {Act169ReportType::CountyRE,
         "County RE Report",
         {"Real Estate", "Act 13", "Cnty Spc"},
         {"$930.00", "$930.00", "$930.00"},
         {"$0.00", "$0.00", "$0.00"},
         {"-$12.50", "-$12.50", "-$0.00"},
         {"A.", "$201.90", "B.", "$201.90", "C.", "$201.90", "D."},
         {"$605.70"}},
        {Act169ReportType::TwpRE,
         "Borough RE Report",
         {"Real Estate", "Street Lt", "Spec. #2", "Spec. #3"},
         {"$930.00", "$930.00", "$930.00", "$930.00"},
         {"$0.00", "$0.00", "$0.00", "$0.00"},
         {"-$12.50", "-$12.50", "-$12.50", "-$12.50"},
         {"A.", "$201.90", "B.", "$201.90", "C.", "$201.90", "D.", "$201.90"},
         {"$807.60"}},
        {Act169ReportType::TwpPC,
         "Borough PC Report",
         {"Per Capita", "Occupation"},
         {"$930.00", "$930.00"},
         {"$1.00", "$1.00"},
         {"-$12.50", "-$12.50"},
         {"A.", "$201.90", "B.", "$201.90", "C.", "D."},
         {"$403.80"}},
        {Act169ReportType::School,
         "School Report",
         {"Real Estate", "Other", "Per Capita", "Occupation"},
         {"$930.00", "$930.00", "$930.00", "$930.00"},
         {"$0.00", "$0.00", "$1.00", "$1.00"},
         {"-$12.50", "-$0.00", "-$12.50", "-$12.50"},
         {"A.", "$201.90", "B.", "$201.90", "C.", "$201.90", "D.", "$201.90"},
         {"$807.60"}},
    };
    for (const PageCase& pc : cases) {
        SCOPED_TRACE(pc.title);
        RecordingCanvas printer;
        printer.setOrientation(Orientation::Landscape);
        ReportPages pages = ReportPages::onPrinter(printer);
        pages.beginCopy();
        // A fresh copy for each type, because drawing the page writes the column totals into the
        // figures and the end of the loop reads them.
        Act169Figures f = figures();
        DrawAct169FirstPage(pages, pc.type, texts(), f);
        // Ends the print job so that the document and its page count can be checked below.
        printer.endDoc();

        ASSERT_NE(printer.find(pc.title), nullptr);
        EXPECT_EQ(printer.find(pc.title)->y, 0);
        EXPECT_EQ(printer.find("For The Month Of January, 2015") != nullptr, true);
        EXPECT_NE(printer.find("ALPHA Taxing District"), nullptr);
        // The school district is named on the school report alone; the municipality's name is
        // expected on all four types.
        EXPECT_EQ(printer.find("BETA AREA") != nullptr, pc.type == Act169ReportType::School);
        EXPECT_EQ(lineOf(printer, pc.headings.first()), pc.headings);
        EXPECT_EQ(lineOf(printer, l1), pre1 + pc.line1);
        // Rows 2B and 13 have three texts before their amounts, the others read here have two,
        // hence the different arguments to mid.
        EXPECT_EQ(lineOf(printer, "Deductions: Credits During The Month - ").mid(3), pc.line2B);
        EXPECT_EQ(lineOf(printer, "Less: Exonerations (*)").mid(2), pc.line6);
        // The figures set no deletions, so this row shows how a zero looks under the minus mask.
        EXPECT_EQ(lineOf(printer, "Less: Deletions from the List (*)").mid(2).first(), "-$0.00");
        EXPECT_EQ(lineOf(printer, "Total Cash Collected per Column").mid(2), pc.line12);
        EXPECT_EQ(lineOf(printer, "Total Cash Collected - ").mid(3), pc.line13);

        // Line 8: 930 + 30 (+ 1 per capita) - 200 - 12.50 (or 0); line 4 under the minus mask.
        const QStringList line8 = lineOf(printer, "Balance Collectable - End of Month");
        EXPECT_EQ(line8.value(2), pc.type == Act169ReportType::TwpPC ? "$748.50" : "$747.50");
        EXPECT_EQ(lineOf(printer, "Less: Face Collections for the Month").value(2), "-$200.00");
        EXPECT_EQ(lineOf(printer, "Less: Discounts").value(2), "-$3.10");

        // Amounts end 100 inside their column; the total 100 inside the page's right edge.
        const auto* total = printer.find(pc.line13.first());
        EXPECT_NEAR(endOf(printer, *total), 14400, 1);
        // The frame of the grid is 10 wide on paper, the other rules 1.
        const auto frame = std::find_if(printer.boxes().begin(), printer.boxes().end(),
                                        [](const auto& b) { return !b.filled && b.width == 10; });
        // Stops here if no such box was drawn, since the end iterator must not be read by the
        // checks that follow.
        ASSERT_NE(frame, printer.boxes().end());
        EXPECT_EQ(frame->rect.left(), 420);
        EXPECT_EQ(frame->rect.right(), 14500);
        EXPECT_EQ(printer.documents().size(), 1);
        EXPECT_EQ(printer.documents().first().pages, 1);
        // After the page each column holds its line 12.
        Currency expectedTotal;
        ASSERT_TRUE(parseAmount(pc.line13.first(), &expectedTotal));
        // All eight column fields are added up, whatever the type, so a column the type does not
        // use has to be zero. For the county, three times 201.90 must give 605.70 with nothing
        // from the other five.
        EXPECT_EQ(f.ColumnRealEstate + f.ColumnSpecial + f.ColumnLibrary + f.ColumnSpecial1 + f.ColumnSpecial2 +
                      f.ColumnSpecial3 + f.ColumnPerCapita + f.ColumnOccupation,
                  expectedTotal);
    }
}

// Collections are stored positive and printed behind a fixed minus, so a negative collection shows
// two: -12.50 becomes "--$12.50". The balance subtracts the stored value, 0 - (-12.50) = 12.50.
// All other figures stay at zero, which is why the exonerations read "-$0.00".
TEST(Act169FirstPage, NegativeCollectionsUnderTheMinusMask)
{
    RecordingCanvas printer;
    ReportPages pages = ReportPages::onPrinter(printer);
    pages.beginCopy();
    Act169Figures f;
    f.FaceInMonth[County] = money("-12.50");
    DrawAct169FirstPage(pages, Act169ReportType::CountyRE, texts(), f);
    EXPECT_EQ(lineOf(printer, "Less: Face Collections for the Month").value(2), "--$12.50");
    EXPECT_EQ(lineOf(printer, "Less: Exonerations (*)").value(2), "-$0.00");
    EXPECT_EQ(lineOf(printer, "Balance Collectable - End of Month").value(2), "$12.50");
}

// ---- Page 2 and the addendum

struct Entry
{
    int number;
    const char* date;
    const char* amount;
};

// Appends to what the list already holds, so calls can be combined for one body. An Entry is
// written number, date, amount, while the stored remittance takes amount, number, date. Dates are
// month first; Qt turns one that does not fit the pattern into an invalid date.
void remit(Act169Figures& f, TaxKind kind, Body body, std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries)
        f.Remittances[kind][body].append({money(e.amount), e.number, QDate::fromString(e.date, "MM/dd/yyyy")});
}

// n entries of one list, numbered from first, dated in March, each of 10.00 plus its number in cents.
void remitMany(Act169Figures& f, TaxKind kind, Body body, int first, int n)
{
    // Number 1 becomes 10.01 on 03/02/2014, since the day is 1 + 1 % 28 = 2. The remainder keeps
    // days between 1 and 28 however long the list is, and the differing cents let a misplaced or
    // repeated row show up.
    for (int i = 0; i < n; ++i)
        f.Remittances[kind][body].append(
            {Currency::fromCents(1000 + first + i), first + i, QDate(2014, 3, 1 + (first + i) % 28)});
}

// The rows of line 14 (or the addendum) on a sheet: date, transaction and amount of each.
QStringList rowsOn(const RecordingCanvas& c, int page)
{
    // Rows come in the order they were drawn. Each is looked up again by its transaction text, so
    // a text such as "RE - 01" should occur once in the whole run; otherwise the row of another
    // sheet could be returned.
    QStringList rows;
    for (const RecordingCanvas::Text& t : c.texts()) {
        if (t.page == page && (t.text.startsWith("RE - ") || t.text.startsWith("PC - ")))
            rows << lineOf(c, t.text).join(' ');
    }
    return rows;
}

// The last box outline drawn on a sheet.
const RecordingCanvas::Box* lastOutline(const RecordingCanvas& c, int page)
{
    // Each match replaces the one before, so the outline drawn last wins. A sheet without an
    // unfilled box gives nullptr, which callers assert on before use.
    const RecordingCanvas::Box* last = nullptr;
    for (const RecordingCanvas::Box& b : c.boxes()) {
        if (b.page == page && !b.filled)
            last = &b;
    }
    return last;
}

// Pages 1 and 2 and the addendum of a type on the recording printer, as the print run draws them.
void printReport(RecordingCanvas& printer, Act169ReportType type, Act169Figures& f)
{
    // Landscape is set before the pages are built on the printer and before anything is drawn. The
    // same figures object then passes through all three drawing calls.
    printer.setOrientation(Orientation::Landscape);
    ReportPages pages = ReportPages::onPrinter(printer);
    pages.beginCopy();
    DrawAct169FirstPage(pages, type, texts(), f);
    DrawAct169PaymentsPage(pages, type, f);
    DrawAct169Addendum(pages, type, f);
    // The run closes with a page break, yet the tests expect 2 sheets without an addendum and 3
    // with a short one, so this break must not add a sheet to the count.
    printer.newPage();
    printer.endDoc();
}

// The lists function adds remittances on top of the common figures. Since remittances do not alter
// the collected amounts, the expected total depends on the report type alone. Empty rows can mean
// either that nothing was remitted or that everything moved to the addendum; the note tells the
// two apart.
struct PaymentsCase
{
    const char* name;
    Act169ReportType type;
    std::function<void(Act169Figures&)> lists;
    QStringList rows;  // page 2's rows, in order
    bool note;         // the addendum note in slots 3 to 5
    const char* total;
    int sheets;
};

TEST(Act169PaymentsPage, RowsNoteAndTotal)
{
    // The cases sit on both sides of the limit of eight entries: 5 + 3 stay on page 2, while 5 + 4
    // move to the addendum and leave page 2 with the note. Eight amounts and a zero also move,
    // because zero entries count although they print no row. Numbers are padded to two digits, so
    // 3 prints as "03" and 123 is left as it is.
    const PaymentsCase cases[] = {
        {"county, one of three zero, numbers of 1 to 3 digits",
         Act169ReportType::CountyRE,
         [](Act169Figures& f) {
             remit(f, RealEstate, CountyBody,
                   {{3, "03/05/2014", "10.09"}, {12, "03/12/2014", "0"}, {123, "03/25/2014", "-5"}});
         },
         {"03/05/2014 RE - 03 $10.09", "03/25/2014 RE - 123 -$5.00"},
         false,
         "$605.70",
         2},
        {"school, 5 real estate and 3 per capita",
         Act169ReportType::School,
         [](Act169Figures& f) {
             remitMany(f, RealEstate, SchoolBody, 1, 5);
             remitMany(f, PerCapita, SchoolBody, 1, 3);
         },
         {"03/02/2014 RE - 01 $10.01", "03/03/2014 RE - 02 $10.02", "03/04/2014 RE - 03 $10.03",
          "03/05/2014 RE - 04 $10.04", "03/06/2014 RE - 05 $10.05", "03/02/2014 PC - 01 $10.01",
          "03/03/2014 PC - 02 $10.02", "03/04/2014 PC - 03 $10.03"},
         false,
         "$807.60",
         2},
        {"school, 5 and 4: the addendum",
         Act169ReportType::School,
         [](Act169Figures& f) {
             remitMany(f, RealEstate, SchoolBody, 1, 5);
             remitMany(f, PerCapita, SchoolBody, 1, 4);
         },
         {},
         true,
         "$807.60",
         3},
        {"county, nine of which one zero: the test is on the count",
         Act169ReportType::CountyRE,
         [](Act169Figures& f) {
             remitMany(f, RealEstate, CountyBody, 1, 8);
             remit(f, RealEstate, CountyBody, {{9, "03/30/2014", "0"}});
         },
         {},
         true,
         "$605.70",
         3},
        {"municipal per capita without remittances",
         Act169ReportType::TwpPC,
         [](Act169Figures&) {},
         {},
         false,
         "$403.80",
         2},
        {"municipal real estate reads the municipality's list alone",
         Act169ReportType::TwpRE,
         [](Act169Figures& f) {
             remit(f, RealEstate, TwpBody, {{7, "03/31/2014", "1234.5"}});
             remit(f, PerCapita, TwpBody, {{8, "03/31/2014", "1"}});
             remit(f, RealEstate, CountyBody, {{9, "03/31/2014", "2"}});
         },
         {"03/31/2014 RE - 07 $1,234.50"},
         false,
         "$807.60",
         2},
    };
    for (const PaymentsCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        Act169Figures f = figures();
        pc.lists(f);
        RecordingCanvas printer;
        printReport(printer, pc.type, f);

        ASSERT_EQ(printer.documents().size(), 1);
        EXPECT_EQ(printer.documents()[0].pages, pc.sheets);
        const RecordingCanvas::Text* title = printer.find("C. Payment of Taxes");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->page, 2);
        EXPECT_EQ(rowsOn(printer, 2), pc.rows);
        // The amounts end 250 inside column C.
        for (const RecordingCanvas::Text& t : printer.texts()) {
            if (t.page == 2 && t.text.startsWith("RE - ")) {
                // 10625 is the right edge of column C, 10875, less 250. The amount is found by its
                // text; where two rows share an amount, either will do because both must end at
                // the same x.
                EXPECT_NEAR(endOf(printer, *printer.find(lineOf(printer, t.text).last())), 10625, 1);
            }
        }
        const auto* note = printer.find("SEE ATTACHED ADDENDUM");
        EXPECT_EQ(note != nullptr, pc.note);
        if (note) {
            const auto* forText = printer.find("FOR");
            const auto* itemized = printer.find("ITEMIZED DISTRIBUTIONS");
            ASSERT_TRUE(forText && itemized);
            // Centred in column D, in consecutive slots.
            EXPECT_NEAR(note->x + (endOf(printer, *note) - note->x) / 2, 10875 + 3625 / 2.0, 1);
            EXPECT_NEAR(forText->y - note->y, itemized->y - forText->y, 0.5);
            EXPECT_GT(forText->y, note->y);
        }
        const QStringList total{"Total", pc.total};
        EXPECT_EQ(lineOf(printer, "Total"), total);
        EXPECT_EQ(lineOf(printer, "Total Remitted This Month"), (QStringList{"16.", "Total Remitted This Month", pc.total}));
        EXPECT_EQ(lineOf(printer, "Amount Paid with this Report Applicable to this Reporting Month").first(), "15.");
        for (const char* t : {"TAXING DISTRICT USE (OPTIONAL)", "Levykeep", "I acknowledge the receipt of this report.",
                              "Interest Earnings (If Applicable)          $ __________________"}) {
            ASSERT_NE(printer.find(t), nullptr) << t;
            EXPECT_EQ(printer.find(t)->page, 2) << t;
        }
        EXPECT_TRUE(printer.find("TAXING DISTRICT USE (OPTIONAL)")->font.underline);
        EXPECT_FALSE(printer.find("Ending Balance")->font.underline);
        // The page frame: 10 wide, 420 to 14500, down to 8293 on paper.
        const auto frame = std::find_if(printer.boxes().begin(), printer.boxes().end(), [](const auto& b) {
            return b.page == 2 && !b.filled && b.rect.left() == 420 && b.rect.right() == 14500;
        });
        ASSERT_NE(frame, printer.boxes().end());
        EXPECT_EQ(frame->width, 10);
        EXPECT_EQ(frame->rect.bottom(), 8293);
    }
}

// Nine entries, two of them zero, bring out the addendum, which then lists seven rows: real estate
// first, then per capita. The zero entries count toward the limit but leave no gap in the list.
TEST(Act169Addendum, ListsTheNonZeroEntriesUnderTheTotal)
{
    Act169Figures f = figures();
    remitMany(f, RealEstate, SchoolBody, 1, 5);
    remit(f, RealEstate, SchoolBody, {{6, "03/20/2014", "0"}});
    remitMany(f, PerCapita, SchoolBody, 1, 2);
    remit(f, PerCapita, SchoolBody, {{3, "03/21/2014", "0"}});
    RecordingCanvas printer;
    printReport(printer, Act169ReportType::School, f);

    EXPECT_EQ(printer.documents()[0].pages, 3);
    ASSERT_NE(printer.find("C. Payment of Taxes (ADDENDUM)"), nullptr);
    EXPECT_EQ(printer.find("C. Payment of Taxes (ADDENDUM)")->page, 3);
    EXPECT_EQ(rowsOn(printer, 2), QStringList());
    EXPECT_EQ(rowsOn(printer, 3),
              (QStringList{"03/02/2014 RE - 01 $10.01", "03/03/2014 RE - 02 $10.02", "03/04/2014 RE - 03 $10.03",
                           "03/05/2014 RE - 04 $10.04", "03/06/2014 RE - 05 $10.05", "03/02/2014 PC - 01 $10.01",
                           "03/03/2014 PC - 02 $10.02"}));
    // The Total row: the report total, not the rows' 70.18.
    const auto totalCaption = std::find_if(printer.texts().begin(), printer.texts().end(),
                                           [](const auto& t) { return t.page == 3 && t.text == "Total"; });
    ASSERT_NE(totalCaption, printer.texts().end());
    QStringList total;
    for (const auto& t : printer.texts())
        if (t.page == 3 && t.y == totalCaption->y)
            total << t.text;
    EXPECT_EQ(total, (QStringList{"Total", "$807.60"}));
    EXPECT_NEAR(endOf(printer, *totalCaption), 10625, 1);
    // The grid: outline 10 wide from the caption's rule to the Total row's rule; the rule at
    // 3635 stops at the Total row.
    const RecordingCanvas::Box* grid = lastOutline(printer, 3);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->width, 10);
    // The vertical rule is recognised by its x alone. It has to start at the top of the grid and
    // end 100 above the Total caption, which is where the rule over the Total row lies.
    const auto split = std::find_if(printer.lines().begin(), printer.lines().end(),
                                    [](const auto& l) { return l.page == 3 && l.from.x() == 3635; });
    ASSERT_NE(split, printer.lines().end());
    EXPECT_EQ(split->from.y(), grid->rect.top());
    EXPECT_NEAR(split->to.y(), totalCaption->y - 100, 1);
    EXPECT_GT(grid->rect.bottom(), totalCaption->y);
}

// Nine zero entries still exceed the limit of eight, so the addendum is drawn although it has no
// rows to list.
TEST(Act169Addendum, NineEntriesAllZero)
{
    Act169Figures f = figures();
    for (int n = 1; n <= 9; ++n)
        remit(f, RealEstate, CountyBody, {{n, "03/31/2014", "0"}});
    RecordingCanvas printer;
    printReport(printer, Act169ReportType::CountyRE, f);
    EXPECT_EQ(printer.documents()[0].pages, 3);
    ASSERT_NE(printer.find("C. Payment of Taxes (ADDENDUM)"), nullptr);
    EXPECT_TRUE(rowsOn(printer, 3).isEmpty());
    // The closing rule falls on the headings' rule: the Total row starts right there.
    const RecordingCanvas::Text* headings = nullptr;
    const RecordingCanvas::Text* total = nullptr;
    for (const auto& t : printer.texts()) {
        if (t.page == 3 && t.text == "TOTAL ALL TAXES")
            headings = &t;
        if (t.page == 3 && t.text == "Total")
            total = &t;
    }
    ASSERT_TRUE(headings && total);
    // From heading to Total there is one text height, 100 down to the rule and 100 more to the
    // caption. Any space left for a missing row would make the distance larger.
    EXPECT_NEAR(total->y - headings->y, printer.textHeight() + 100 + 100, 1);
}

TEST(Act169Addendum, LongerThanASheetOnPaperAndOnThePreview)
{
    Act169Figures f = figures();
    remitMany(f, RealEstate, CountyBody, 1, 70);
    QStringList all;
    // Two digits, padded with zeros, to match the printed form: 1 gives "RE - 01" and 70 gives "RE
    // - 70".
    for (int i = 1; i <= 70; ++i)
        all << QStringLiteral("RE - %1").arg(i, 2, 10, QLatin1Char('0'));

    RecordingCanvas printer;
    printReport(printer, Act169ReportType::CountyRE, f);
    const int sheets = printer.documents()[0].pages;
    // Pages 1 and 2 plus at least two addendum sheets, so the list is certain to cross a page
    // break.
    EXPECT_GE(sheets, 4);
    QStringList listed;
    for (const auto& t : printer.texts()) {
        if (t.text.startsWith("RE - "))
            listed << t.text;
        if (t.page >= 3) {
            // A text's y is its top, so its height is added before it is compared with the
            // printable height.
            EXPECT_LE(t.y + printer.textHeight(), printer.scaleHeight()) << t.text.toStdString() << " on " << t.page;
        }
    }
    // Comparing the full sequence catches a row that is lost, repeated or out of order at a page
    // break.
    EXPECT_EQ(listed, all);
    for (int sheet = 3; sheet <= sheets; ++sheet) {
        SCOPED_TRACE(sheet);
        QStringList heading;
        bool total = false;
        for (const auto& t : printer.texts()) {
            if (t.page != sheet)
                continue;
            if (t.text == "C. Payment of Taxes (ADDENDUM)" || t.text == "Amount Remitted During the Month (*)" ||
                t.text == "TOTAL ALL TAXES")
                heading << t.text;
            total = total || t.text == "Total";
        }
        // The title and both column headings are repeated on each addendum sheet, whereas the
        // Total row belongs to the last sheet only.
        EXPECT_EQ(heading.size(), 3);
        EXPECT_EQ(total, sheet == sheets);
        EXPECT_FALSE(rowsOn(printer, sheet).isEmpty());
        // Each sheet's grid closes it, below its last row.
        const RecordingCanvas::Box* grid = lastOutline(printer, sheet);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rect.left(), 420);
        EXPECT_EQ(grid->rect.right(), 14500);
        double lastRow = 0;
        for (const auto& t : printer.texts())
            if (t.page == sheet && t.text.startsWith("RE - "))
                lastRow = t.y;
        EXPECT_GT(grid->rect.bottom(), lastRow);
    }

    // The preview holds every row inside the surface, page after page.
    RecordingCanvas measures;
    // This canvas is not drawn on; it supplies the page size and the measurements for the preview,
    // so it needs the same orientation as the printed run.
    measures.setOrientation(Orientation::Landscape);
    PreviewCanvas surface;
    surface.setSurfaceSize(measures.pageWidth(), measures.pageHeight());
    ReportPages preview = ReportPages::onPreview(surface, measures);
    preview.beginCopy();
    // New figures are built because the printed run has already written its totals into the first
    // set.
    Act169Figures again = figures();
    remitMany(again, RealEstate, CountyBody, 1, 70);
    DrawAct169FirstPage(preview, Act169ReportType::CountyRE, texts(), again);
    DrawAct169PaymentsPage(preview, Act169ReportType::CountyRE, again);
    DrawAct169Addendum(preview, Act169ReportType::CountyRE, again);
    EXPECT_GE(surface.pageCount(), 4);
    QStringList previewed;
    // Preview pages count from 0, while the sheets recorded on the printer count from 1.
    for (int page = 0; page < surface.pageCount(); ++page) {
        for (const PreviewCanvas::Item& item : surface.items(page)) {
            // An item holds one of several kinds, and get_if gives nullptr for the kinds it does
            // not hold, so items that are neither text nor rectangle are passed over.
            if (const auto* t = std::get_if<CanvasText>(&item)) {
                if (t->text.startsWith("RE - "))
                    previewed << t->text;
                EXPECT_LE(t->y + 300, surface.surfaceHeight()) << t->text.toStdString();
            } else if (const auto* r = std::get_if<PreviewCanvas::Rect>(&item)) {
                EXPECT_LE(r->rect.bottom(), surface.surfaceHeight());
            }
        }
    }
    EXPECT_EQ(previewed, all);
}

TEST(Act169PaymentsPage, PreviewFrameRunsFromItsOwnTop)
{
    RecordingCanvas measures;
    measures.setOrientation(Orientation::Landscape);
    PreviewCanvas surface;
    surface.setSurfaceSize(measures.pageWidth(), measures.pageHeight());
    ReportPages preview = ReportPages::onPreview(surface, measures);
    preview.beginCopy();
    Act169Figures f = figures();
    DrawAct169FirstPage(preview, Act169ReportType::TwpPC, texts(), f);
    DrawAct169PaymentsPage(preview, Act169ReportType::TwpPC, f);
    DrawAct169Addendum(preview, Act169ReportType::TwpPC, f);
    // No remittances are set, so the addendum call adds nothing and the preview ends at two pages.
    ASSERT_EQ(surface.pageCount(), 2);
    // Page index 1 is the second page. Its top lies one page height down the surface, so the
    // frame's position has to be counted from there and not from zero.
    const double top = surface.pageTop(1);
    EXPECT_EQ(top, measures.pageHeight());
    // Two empty lines, in 6 and 14 point, above the frame; the frame 8293 tall and 1 wide.
    CanvasFont six{"ARIAL", 6}, fourteen{"ARIAL", 14};
    measures.setFont(six);
    double frameTop = top + measures.textHeight();
    measures.setFont(fourteen);
    // The heights of both empty lines are added first and the sum is rounded once.
    frameTop = std::round(frameTop + measures.textHeight());
    bool found = false;
    for (const PreviewCanvas::Item& item : surface.items(1)) {
        // Only the first outline with these edges is checked; found keeps later ones out.
        if (const auto* r = std::get_if<PreviewCanvas::Rect>(&item); r && !r->filled && r->rect.left() == 420 &&
                                                                       r->rect.right() == 14500 && !found) {
            found = true;
            EXPECT_NEAR(r->rect.top(), frameTop, 30);  // the surface measures on the screen
            EXPECT_EQ(r->rect.bottom() - r->rect.top(), 8293);
            // On the preview the frame is 1 wide, against 10 on paper.
            EXPECT_EQ(r->width, 1);
        }
    }
    // Without this check the test would pass when no rectangle matched, as the loop would then
    // have compared nothing.
    EXPECT_TRUE(found);
}

} // namespace
