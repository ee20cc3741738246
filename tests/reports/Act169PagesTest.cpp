#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "common/Printers.h"

#include "app/printing/PreviewCanvas.h"
#include "app/printing/ReportFrame.h"
#include "reports/Act169Pages.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace Act169;

namespace {

Currency money(const char* text)
{
    Currency c;
    EXPECT_TRUE(parseAmount(QString::fromLatin1(text), &c)) << text;
    return c;
}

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
    const RecordingCanvas::Text* at = c.find(label);
    if (!at)
        return {};
    QVector<RecordingCanvas::Text> on;
    for (const RecordingCanvas::Text& t : c.texts()) {
        if (t.page == at->page && qAbs(t.y - at->y) < 1)
            on << t;
    }
    std::sort(on.begin(), on.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    QStringList out;
    for (const auto& t : on)
        out << t.text;
    return out;
}

double endOf(RecordingCanvas& c, const RecordingCanvas::Text& t)
{
    const CanvasFont kept = c.font();
    c.setFont(t.font);
    const double w = c.textWidth(t.text);
    c.setFont(kept);
    return t.x + w;
}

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
        Act169Figures f = figures();
        DrawAct169FirstPage(pages, pc.type, texts(), f);
        printer.endDoc();

        ASSERT_NE(printer.find(pc.title), nullptr);
        EXPECT_EQ(printer.find(pc.title)->y, 0);
        EXPECT_EQ(printer.find("For The Month Of January, 2015") != nullptr, true);
        EXPECT_NE(printer.find("ALPHA Taxing District"), nullptr);
        EXPECT_EQ(printer.find("BETA AREA") != nullptr, pc.type == Act169ReportType::School);
        EXPECT_EQ(lineOf(printer, pc.headings.first()), pc.headings);
        EXPECT_EQ(lineOf(printer, l1), pre1 + pc.line1);
        EXPECT_EQ(lineOf(printer, "Deductions: Credits During The Month - ").mid(3), pc.line2B);
        EXPECT_EQ(lineOf(printer, "Less: Exonerations (*)").mid(2), pc.line6);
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
        ASSERT_NE(frame, printer.boxes().end());
        EXPECT_EQ(frame->rect.left(), 420);
        EXPECT_EQ(frame->rect.right(), 14500);
        EXPECT_EQ(printer.documents().size(), 1);
        EXPECT_EQ(printer.documents().first().pages, 1);
        // After the page each column holds its line 12.
        Currency expectedTotal;
        ASSERT_TRUE(parseAmount(pc.line13.first(), &expectedTotal));
        EXPECT_EQ(f.ColumnRealEstate + f.ColumnSpecial + f.ColumnLibrary + f.ColumnSpecial1 + f.ColumnSpecial2 +
                      f.ColumnSpecial3 + f.ColumnPerCapita + f.ColumnOccupation,
                  expectedTotal);
    }
}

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

} // namespace
