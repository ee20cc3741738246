#include "AnsweredInsideDriver.h"
#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "platform/ProgramState.h"
#include "printing/PreviewCanvas.h"
#include "printing/ReportFrame.h"
#include "printing/ReportWindows.h"
#include "printing/frmPrintPreview.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class ReportWindow : public QWidget
{
public:
    ReportWindow() { setWindowTitle(QStringLiteral("Print Report")); }
};

class ReportFrame : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (auto* w = windows().find<frmPrintPreview>())
            w->cmdClose_Click();
        QApplication::processEvents();
        ResetProgramState();
    }
    FakePrinters printers;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ReportFrame, PageStartAndPageFullOnThePrinter)
{
    RecordingCanvas& c = printers.recorder(QStringLiteral("Office Laser"));
    c.setOrientation(Orientation::Landscape);
    ReportPages pages = ReportPages::onPrinter(c);
    pages.beginCopy();
    EXPECT_TRUE(pages.firstPage());
    pages.startPage();  // the first page is the sheet begun
    EXPECT_FALSE(pages.firstPage());
    EXPECT_EQ(ReportPageNumber, 1);
    c.printLine(QStringLiteral("one"));
    // The sheet's height less the margin: y at the limit still fits.
    c.setCurrentY(12240 - 1500);
    EXPECT_FALSE(pages.pageFull(1500));
    c.setCurrentY(12240 - 1500 + 1);
    EXPECT_TRUE(pages.pageFull(1500));
    pages.startPage();
    EXPECT_EQ(ReportPageNumber, 2);
    EXPECT_EQ(c.currentY(), 0);
    c.printLine(QStringLiteral("two"));
    EXPECT_EQ(c.pageCount(), 2);
    // A block fits when it ends above the printable bottom (11520 on this printer).
    c.setCurrentY(11520 - 1000);
    EXPECT_TRUE(pages.fits(1000));
    EXPECT_FALSE(pages.fits(1001));
    // The device counter for the lists that print the printer's own page number.
    ReportPages device = ReportPages::onPrinter(c, PageCounter::Device);
    ReportPageNumber = 7;
    EXPECT_EQ(device.pageNumber(), 2);
    EXPECT_EQ(pages.pageNumber(), 7);
}

TEST_F(ReportFrame, PageStartAndPageFullOnThePreview)
{
    ReportWindow report;
    CanvasFont font;
    font.name = QStringLiteral("ARIAL");
    font.size = 9;
    font.bold = true;
    ReportPages pages = StartReportPreview(&report, [] {}, Orientation::Landscape, PaperSize::Letter, font);
    Canvas& s = pages.canvas();
    EXPECT_TRUE(pages.isPreview());
    EXPECT_EQ(ReportPageNumber, 1);
    EXPECT_EQ(s.fontName(), "ARIAL");
    EXPECT_TRUE(s.fontBold());
    EXPECT_EQ(Printer().orientation(), Orientation::Landscape);
    pages.startPage();
    s.printLine(QStringLiteral("one"));
    s.setCurrentY(12240 - 1500);
    EXPECT_FALSE(pages.pageFull(1500));
    s.setCurrentY(12240 - 1499);
    EXPECT_TRUE(pages.pageFull(1500));
    pages.startPage();
    // Page 2 begins one page height down; the surface is two pages high.
    EXPECT_EQ(s.currentY(), 12240);
    EXPECT_EQ(ReportPageNumber, 2);
    EXPECT_EQ(previewSurface().surfaceHeight(), 2 * 12240);
    EXPECT_EQ(pages.pageBottom(), 2 * 12240);
    s.setCurrentY(2 * 12240 - 1500);
    EXPECT_FALSE(pages.pageFull(1500));
    // The printable bottom sits as far above the surface's bottom as the printer's unprintable strip.
    EXPECT_EQ(pages.printableBottom(), 2 * 12240 - (12240 - 11520));
    // Widths by the printer's measures in the surface's font; the printer's own font stays.
    Printer().setFontName(QStringLiteral("Courier New"));
    EXPECT_GT(pages.printerTextWidth(QStringLiteral("WWWW")), 0);
    EXPECT_EQ(Printer().fontName(), "Courier New");
}

TEST_F(ReportFrame, CopiesPrompt)
{
    const CopiesPrompt& p = DistributionReportCopies();
    const struct { const char* name; std::vector<std::optional<QString>> typed; std::vector<DialogAnswer> answers;
                   int copies; int boxes; } cases[] = {
        {"zero", {"0"}, {}, 0, 1},
        {"a half to even", {"2.5"}, {}, 2, 1},
        {"three and a half to even", {"3.5"}, {}, 4, 1},
        {"nine", {"9"}, {}, 9, 1},
        {"ten, then one", {"10", "1"}, {}, 1, 3},
        {"negative, then one", {"-1", "1"}, {}, 1, 3},
        {"letters, then one", {"x", "1"}, {}, 1, 3},
        {"a blank is not numeric here", {" ", "1"}, {}, 1, 3},
        {"cancel, no, then one", {std::nullopt, "1"}, {DialogAnswer::No}, 1, 3},
        {"cancel, yes", {std::nullopt}, {DialogAnswer::Yes}, CopiesCancelled, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        for (const auto& t : k.typed)
            dialogs.type(t);
        for (DialogAnswer a : k.answers)
            dialogs.answer(a);
        EXPECT_EQ(AskCopies(p), k.copies);
        EXPECT_EQ(int(dialogs.shown().size()), k.boxes);
        dialogs.clear();
    }
    // The receipts' form: blanks are an empty answer.
    CopiesPrompt receipts = p;
    receipts.blanksAreEmpty = true;
    dialogs.type(QStringLiteral("  ")).answer(DialogAnswer::Yes);
    EXPECT_EQ(AskCopies(receipts), CopiesCancelled);
    EXPECT_EQ(dialogs.shown()[1].text, "Are you sure you want to cancel the printing of this report?");
}

// A figure wider than its field: whole in the line's text as before; printed, its field is left
// blank and the figure stands on its own, ending where the field ends, set smaller so that a blank
// (at its size) stays between it and the column before the field. Courier New at 8 points is 96
// twips a character, at 7 points 84: 13 characters and a blank (1176) fit the field and the blank
// before it (13 columns, 1248).
TEST(FixedLine, AFigureWiderThanItsFieldIsSetApart)
{
    FixedLine l(QStringLiteral("Total: "));
    l.amount(8, Currency::fromDouble(99999999.99), QStringLiteral("#,###,###.00"))
        .amount(21, Currency::fromDouble(1234567.89), QStringLiteral("#,###,###.00"));
    EXPECT_EQ(l.text(), "Total: 99,999,999.991,234,567.89");
    EXPECT_EQ(l.printedText(), "Total:              1,234,567.89");
    ASSERT_EQ(l.wideFigures().size(), 1);

    RecordingCanvas c;
    c.setFont({QStringLiteral("Courier New"), 8, true});
    ReportPages pages = ReportPages::onPrinter(c);
    pages.beginCopy();
    printFixedLines(pages, {l, FixedLine(QStringLiteral("next"))});
    c.endDoc();
    ASSERT_EQ(c.texts().size(), 4);
    EXPECT_EQ(c.texts()[0].text, "Total: ");
    const RecordingCanvas::Text& wide = c.texts()[1];
    EXPECT_EQ(wide.text, "99,999,999.99");
    EXPECT_EQ(wide.font.size, 7);
    EXPECT_NEAR(wide.x, 19 * 96 - 13 * 84, 1);
    EXPECT_EQ(c.texts()[2].text, " 1,234,567.89");
    EXPECT_NEAR(c.texts()[2].x, 19 * 96, 1);
    EXPECT_EQ(c.texts()[3].text, "next");
    EXPECT_NEAR(c.texts()[3].y, c.texts()[0].y + c.textHeight(), 1);
    EXPECT_TRUE(c.runTogether().isEmpty()) << c.runTogether().join('\n').toStdString();
}

TEST(FixedLine, ColumnsAndFields)
{
    FixedLine l;
    l.at(1, QStringLiteral("Date: ")).at(7, QStringLiteral("07/01/2014")).at(89, QStringLiteral("Page: "));
    l.count(95, 12, QStringLiteral("###0"));
    EXPECT_EQ(l.length(), 98);
    EXPECT_EQ(l.text().mid(88), "Page:   12");
    EXPECT_EQ(l.text().mid(16, 72), QString(72, QLatin1Char(' ')));
    FixedLine f;
    f.field(1, 5, QStringLiteral("ABCDEFG")).field(6, 4, QStringLiteral("x"));
    EXPECT_EQ(f.text(), "ABCDEx   ");
    FixedLine m(QStringLiteral("Refund: "));
    m.amount(9, Currency::fromCents(50), QStringLiteral("$###,###,###.00"));
    EXPECT_EQ(m.text(), "Refund:            $.50");
    // Writing over earlier text replaces it.
    f.at(2, QStringLiteral("zz"));
    EXPECT_EQ(f.text(), "AzzDEx   ");
}

// Texts of the data file placed by their neighbours, in Courier New: 120 twips a character at 10
// points, 108 at 9 and 96 at 8, a blank as wide. The ten letters are 1200 wide at 10 points.
namespace {

const QString TenLetters = QStringLiteral("ABCDEFGHIJ");

struct Placed
{
    QString text;
    double x;
    double size;
};

template <class Print>
Placed placedBy(Print print)
{
    RecordingCanvas c;
    c.setFont({QStringLiteral("Courier New"), 10, false});
    ReportPages pages = ReportPages::onPrinter(c);
    pages.beginCopy();
    c.setCurrentY(1000);
    print(pages);
    EXPECT_EQ(c.fontSize(), 10);
    c.endDoc();
    EXPECT_EQ(c.texts().size(), 1);
    if (c.texts().isEmpty())
        return {};
    const RecordingCanvas::Text& t = c.texts().first();
    return {t.text, t.x, t.font.size};
}

} // namespace

TEST(ReportTexts, ADataTextFromXOrEndingAtXGivesWayShortOfItsNeighbour)
{
    const QString padded = QStringLiteral("ABCDE     ");
    const struct
    {
        const char* name;
        QString text;
        double room;  // from the text's start (x 1000) or from left to its end (5000)
        Placed from, ending;
    } cases[] = {
        {"whole with a blank to spare", TenLetters, 1330, {TenLetters, 1000, 10}, {TenLetters, 3800, 10}},
        {"a point smaller", TenLetters, 1250, {TenLetters, 1000, 9}, {TenLetters, 3920, 9}},
        {"cut at two points smaller", TenLetters, 1000, {QStringLiteral("ABCDEFGHI"), 1000, 8},
         {QStringLiteral("ABCDEFGHI"), 4136, 8}},
        // The blanks that pad a field need no room of their own.
        {"padding given up, the letters whole", padded, 730, {QStringLiteral("ABCDE"), 1000, 10},
         {padded, 3800, 10}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Placed from = placedBy([&](ReportPages& p) { printWithin(p, 1000, 1000 + k.room, k.text); });
        EXPECT_EQ(from.text, k.from.text);
        EXPECT_NEAR(from.x, k.from.x, 1);
        EXPECT_EQ(from.size, k.from.size);
        if (k.text == padded)
            continue;
        const Placed ending = placedBy([&](ReportPages& p) { printEndingWithin(p, 5000, 5000 - k.room, k.text); });
        EXPECT_EQ(ending.text, k.ending.text);
        EXPECT_NEAR(ending.x, k.ending.x, 1);
        EXPECT_EQ(ending.size, k.ending.size);
    }
}

TEST(ReportTexts, ACentredDataTextTakesTheRoomTheNearerNeighbourLeavesOnBothSides)
{
    // Centred on 5000: the room on either side is the nearer neighbour's, less a blank at each end.
    const struct
    {
        const char* name;
        double left, right;
        FittedText fitted;
    } cases[] = {
        {"whole", 4000, 7000, {TenLetters, 10}},
        {"the left the nearer: a point smaller", 4300, 9000, {TenLetters, 9}},
        {"the right the nearer: cut two points smaller", 1000, 5550, {QStringLiteral("ABCDEFGHI"), 8}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        FittedText fitted;
        placedBy([&](ReportPages& p) {
            fitted = fitCentredOn(p, TenLetters, 5000, k.left, k.right);
            p.canvas().printInline(fitted.text);
        });
        EXPECT_EQ(fitted.text, k.fitted.text);
        EXPECT_EQ(fitted.fontSize, k.fitted.fontSize);
    }
}

// What a report reads before and while it draws (its prepare, its rows) answers the window system
// from inside the driver's statements.
TEST_F(ReportFrame, APrintJobsStatementsAnswerFromInsideTheDriver)
{
    TestDatabase database;
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    const AnsweredInsideDriver answered(Connection());
    PrintJob job;
    job.title = QStringLiteral("Print Report");
    job.unattended = true;
    bool read = false;
    // As the report's button runs it.
    const RunningHandler running;
    const RunEnd end = RunPrintJob(
        job, [&] { return read = Connection().scalar(AnsweredInsideDriver::statement()).toInt() == 5000; },
        [](ReportPages& pages, int) { pages.canvas().printLine(QStringLiteral("one line")); });
    EXPECT_EQ(end, RunEnd::Completed);
    EXPECT_TRUE(read);
    EXPECT_GT(answered.inside(), 0);
}
