/*
 * Draws on a RecordingCanvas and reads back what it kept: texts, lines, boxes and documents, with
 * the state in force when each was drawn. Positions are in twips, 1440 to the inch, and the cursor
 * that one call leaves is where the next one starts. The fitting, wrapping and cutting helpers are
 * mostly tested without a canvas, through a width function passed in, so their expected results
 * can be worked out by hand. The font tests measure real faces and need the Liberation fonts
 * installed.
 */
#include "RecordingCanvas.h"
#include "printing/PrinterFonts.h"

#include <QFontInfo>
#include <gtest/gtest.h>

// printInline leaves the cursor at the end of its text on the same line, while printLine goes back
// to x 0 and down one line height, whatever x the line began at.
TEST(Canvas, PrintAndEndLineVersusPrintAndStay)
{
    RecordingCanvas c;
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(12);
    c.setPosition(600, 1000);
    c.printInline(QStringLiteral("Bill #: "));
    EXPECT_DOUBLE_EQ(c.currentX(), 600 + c.textWidth(QStringLiteral("Bill #: ")));
    EXPECT_DOUBLE_EQ(c.currentY(), 1000);
    c.printLine(QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(c.currentX(), 0);
    EXPECT_DOUBLE_EQ(c.currentY(), 1000 + c.textHeight());
    c.printLine();  // an empty line only moves down
    EXPECT_DOUBLE_EQ(c.currentY(), 1000 + 2 * c.textHeight());

    // The empty printLine left no record, so the two texts are the label and the number.
    ASSERT_EQ(c.texts().size(), 2);
    EXPECT_DOUBLE_EQ(c.texts()[1].x, 600 + c.textWidth(QStringLiteral("Bill #: ")));
    EXPECT_DOUBLE_EQ(c.texts()[1].y, 1000);
    // A 12-point line is somewhat more than 12 points (240 twips).
    EXPECT_GT(c.textHeight(), 240);
    EXPECT_LT(c.textHeight(), 320);
}

// Font, transparency and draw width are set once, before the first text, and must still hold after
// newPage and after endDoc. Callers may therefore set them once, but must also reset what they
// don't want carried over.
TEST(Canvas, DrawingStatePersistsAcrossPagesAndDocuments)
{
    RecordingCanvas c;
    c.setFontName(QStringLiteral("ARIAL NARROW"));
    c.setFontSize(8);
    c.setFontBold(true);
    c.setFontTransparent(false);
    c.setDrawWidth(5);
    c.printLine(QStringLiteral("first"));
    c.newPage();
    c.printLine(QStringLiteral("second"));
    c.line(0, 500, 1000, 500);
    c.endDoc();
    c.printLine(QStringLiteral("third"));
    c.endDoc();

    ASSERT_EQ(c.texts().size(), 3);
    for (const auto& t : c.texts()) {
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_EQ(t.font.name, QStringLiteral("ARIAL NARROW"));
        EXPECT_EQ(t.font.size, 8);
        EXPECT_TRUE(t.font.bold);
        EXPECT_FALSE(t.transparent);
    }
    // Pages count from 1 and documents from 0: "second" is on page 2 of the first document,
    // "third" in the second document.
    EXPECT_EQ(c.texts()[1].page, 2);
    EXPECT_EQ(c.texts()[2].document, 1);
    ASSERT_EQ(c.lines().size(), 1);
    EXPECT_EQ(c.lines()[0].width, 5);
}

TEST(Canvas, NoBlankSheetAfterFinalNewPage)
{
    RecordingCanvas c;
    // Each copy ends with a page break, the last one too. The counter then stands at 4, but the
    // fourth page has nothing drawn on it and must not be counted among the document's pages.
    for (int copy = 0; copy < 3; ++copy) {
        c.printLine(QStringLiteral("receipt"));
        c.newPage();
    }
    EXPECT_EQ(c.page(), 4);
    c.endDoc();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_EQ(c.documents()[0].pages, 3);
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_EQ(c.page(), 1);  // the count starts again with the next document

    // A document with nothing drawn prints nothing at all.
    c.newPage();
    // The page break alone doesn't start a document, so the list still holds just the earlier one.
    c.endDoc();
    EXPECT_EQ(c.documents().size(), 1);
}

TEST(Canvas, KillDocAbandonsTheDocument)
{
    RecordingCanvas c;
    c.printLine(QStringLiteral("half a report"));
    c.killDoc();
    // An abandoned document stays in the record, marked killed and not finished, so a test can
    // tell it from one that was never begun.
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_TRUE(c.documents()[0].killed);
    EXPECT_FALSE(c.documents()[0].finished);
}

// A box leaves the cursor at its second corner, and lineRelative draws from the cursor and moves
// it along. From (9250, 1000) the first line ends at (10250, 1000), where the second starts and
// runs down to (10250, 2150).
TEST(Canvas, BoxesLinesAndPositions)
{
    RecordingCanvas c;
    c.box(500, 250, 11050, 1000);
    EXPECT_DOUBLE_EQ(c.currentX(), 11050);
    EXPECT_DOUBLE_EQ(c.currentY(), 1000);
    c.setForeColor(Qt::black);
    c.fillBox(500, 650, 11050, 1000);
    c.setPosition(9250, 1000);
    c.lineRelative(1000, 0);
    c.lineRelative(0, 1150);
    EXPECT_DOUBLE_EQ(c.currentX(), 10250);
    EXPECT_DOUBLE_EQ(c.currentY(), 2150);

    ASSERT_EQ(c.boxes().size(), 2);
    EXPECT_FALSE(c.boxes()[0].filled);
    EXPECT_TRUE(c.boxes()[1].filled);
    // The four arguments of box are two corners, not a corner and a size.
    EXPECT_EQ(c.boxes()[0].rect, QRectF(QPointF(500, 250), QPointF(11050, 1000)));
    ASSERT_EQ(c.lines().size(), 2);
    EXPECT_EQ(c.lines()[1].from, QPointF(10250, 1000));
}

// Colour is taken at the moment of drawing: the banner is filled before the fore colour turns
// white and stays black, while the text printed afterwards is white. Setting the colour before the
// fill would break this order.
TEST(Canvas, WhiteTextOnBlackBanner)
{
    RecordingCanvas c;
    c.fillBox(500, 650, 11050, 950);
    c.setForeColor(Qt::white);
    c.setPosition(2000, 650);
    c.printLine(QStringLiteral("REAL ESTATE TAX NOTICE"));
    ASSERT_EQ(c.texts().size(), 1);
    EXPECT_EQ(c.boxes()[0].color, QColor(Qt::black));
    EXPECT_EQ(c.texts()[0].color, QColor(Qt::white));
}

TEST(Canvas, RotatedTextIsInDevicePixelsAndLeavesTheFont)
{
    RecordingCanvas c;  // 600 dots: 2.4 twips a pixel
    c.setFontName(QStringLiteral("ARIAL"));
    c.setFontSize(10);
    c.setFontBold(true);
    c.rotatedText(12, QStringLiteral("ARIAL BLACK"), 180, 3400, 5100, QStringLiteral("NOTICE OF PROPERTY TAX RELIEF"));
    ASSERT_EQ(c.texts().size(), 1);
    const auto& t = c.texts()[0];
    EXPECT_TRUE(t.rotated);
    EXPECT_EQ(t.angle, 180);
    // Unlike other items, rotated text is given in device pixels. At 600 dots to the inch a pixel
    // is 1440 / 600 = 2.4 twips, so 3400 pixels are 8160 twips and 5100 pixels are 12240.
    EXPECT_DOUBLE_EQ(t.x * c.twipsPerPixelX(), 8160);
    EXPECT_DOUBLE_EQ(t.y * c.twipsPerPixelY(), 12240);
    EXPECT_EQ(t.font.name, QStringLiteral("ARIAL BLACK"));
    // The face and size passed to rotatedText serve that one text; the current font is as it was
    // set before the call.
    EXPECT_EQ(c.fontName(), QStringLiteral("ARIAL"));
    EXPECT_EQ(c.fontSize(), 10);
}

TEST(Canvas, PageSizesFollowPaperAndOrientation)
{
    RecordingCanvas c;
    // Letter paper is 8.5 by 11 inches, which is 12240 by 15840 twips, and is what a new canvas
    // starts with, upright.
    EXPECT_EQ(c.pageWidth(), 12240);
    EXPECT_EQ(c.pageHeight(), 15840);
    c.setOrientation(Orientation::Landscape);
    c.setPaperSize(PaperSize::Legal);
    // Legal paper is 8.5 by 14 inches; turned on its side its width is 14 * 1440 = 20160. The
    // orientation set first survives the later change of paper. The scale is 720 twips, half an
    // inch, narrower than the sheet.
    EXPECT_EQ(c.pageWidth(), 20160);
    EXPECT_EQ(c.pageHeight(), 12240);
    EXPECT_EQ(c.scaleWidth(), 20160 - 720);
}

// Face names match whatever their case. "ARIAL BLACK" has no face of its own here and is stood for
// by the bold of Liberation Sans, so the bold flag comes from the face name although the
// CanvasFont didn't ask for it.
TEST(PrinterFonts, DocumentFacesUseInstalledMetricCompatibleFaces)
{
    const struct { const char* face; const char* installed; bool bold; } cases[] = {
        {"Arial", "Liberation Sans", false},
        {"ARIAL", "Liberation Sans", false},
        {"MS Sans Serif", "Liberation Sans", false},
        {"ARIAL NARROW", "Liberation Sans Narrow", false},
        {"ARIAL BLACK", "Liberation Sans", true},
        {"Courier New", "Liberation Mono", false},
        {"Courier", "Liberation Mono", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        CanvasFont f;
        f.name = QString::fromLatin1(c.face);
        const QFont q = qtFont(f);
        // QFontInfo tells which family the system really resolved, where QFont would just repeat
        // the one requested. The test fails on a machine that lacks these fonts.
        EXPECT_EQ(QFontInfo(q).family(), QString::fromLatin1(c.installed));
        EXPECT_EQ(q.bold(), c.bold);
    }

    // Measured on the device: the narrow face is narrower, the fixed face fixed.
    RecordingCanvas canvas;
    canvas.setFontSize(10);
    canvas.setFontName(QStringLiteral("Arial"));
    const double arial = canvas.textWidth(QStringLiteral("Levykeep Distribution Report"));
    canvas.setFontName(QStringLiteral("ARIAL NARROW"));
    EXPECT_LT(canvas.textWidth(QStringLiteral("Levykeep Distribution Report")), arial * 0.9);
    canvas.setFontName(QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(canvas.textWidth(QStringLiteral("iiii")), canvas.textWidth(QStringLiteral("MMMM")));
    // 10-point Courier is 6 points (120 twips) a character.
    EXPECT_NEAR(canvas.textWidth(QStringLiteral("0123456789")), 1200, 1);
}

TEST(PrinterFonts, AnAmountMeasuresAsTheWholeTextShaped)
{
    // Amounts are measured from their characters' advances, never shaped: the sum must be the
    // width the printer gives the text it draws, in every face, weight and size the reports use.
    const QStringList amounts = {"1,234.56", "$ 12,345.67", "(1,000.00)", "-0.01", "100 %", "12/31/2014",
                                 "***1,234,567.89", "  7", "0", "98765 43210"};
    for (const char* face : {"Arial", "ARIAL NARROW", "ARIAL BLACK", "Courier New", "MS Sans Serif"}) {
        for (int dpi : {96, 600, 1440}) {
            // One pixel is enough, as the image serves only to carry a resolution. Qt takes it in
            // whole dots per metre, so the value is rounded: 96 dpi is 3779.53 and becomes 3780.
            QImage device(1, 1, QImage::Format_RGB32);
            device.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
            device.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
            for (double size : {6.0, 7.5, 8.0, 9.0, 10.0, 12.0, 14.0}) {
                for (bool bold : {false, true}) {
                    CanvasFont f;
                    f.name = QString::fromLatin1(face);
                    f.size = size;
                    f.bold = bold;
                    DeviceFont& font = deviceFont(f, &device);
                    for (const QString& a : amounts) {
                        SCOPED_TRACE(QStringLiteral("%1 %2 dpi %3 pt%4: '%5'")
                                         .arg(face).arg(dpi).arg(size).arg(bold ? " bold" : "").arg(a).toStdString());
                        // Equality is exact on purpose: a tolerance would hide kerning or rounding
                        // that makes the summed advances differ from the shaped text, and
                        // right-aligned amounts would then end off their column.
                        EXPECT_EQ(font.advance(a), font.shapedAdvance(a));
                    }
                }
            }
        }
    }
}

TEST(Canvas, ScaleOriginMovesEveryItemUntilPutBack)
{
    RecordingCanvas c;
    // The origin is subtracted from each position on its way to the record: x 1250 becomes 1250 +
    // 200 = 1450, and y 1000 becomes 1300. Bars, lines and boxes must shift by the same amount as
    // texts, or a form would come apart.
    c.setScaleOrigin(-200, -300);
    c.setPosition(1250, 1000);
    c.printLine(QStringLiteral("key"));
    EXPECT_DOUBLE_EQ(c.currentX(), 0);  // positions stay in the scale's own twips
    c.setFontName(QStringLiteral("BARS12"));
    c.setPosition(2500, 2000);
    c.printLine(QStringLiteral("/123455/"));
    c.line(2000, 3000, 9000, 3000);
    c.box(100, 100, 200, 200);
    // Putting the origin back affects later items only: the same line call is recorded at (2200,
    // 3300) before this and at (2000, 3000) after it.
    c.setScaleOrigin(0, 0);
    c.line(2000, 3000, 9000, 3000);
    ASSERT_EQ(c.texts().size(), 2);
    EXPECT_EQ(c.texts()[0].x, 1450);
    EXPECT_EQ(c.texts()[0].y, 1300);
    EXPECT_EQ(c.texts()[1].x, 2700);
    EXPECT_EQ(c.barsOf(0).first().left(), 2700);
    ASSERT_EQ(c.lines().size(), 2);
    EXPECT_EQ(c.lines()[0].from, QPointF(2200, 3300));
    EXPECT_EQ(c.lines()[1].from, QPointF(2000, 3000));
    EXPECT_EQ(c.boxes().last().rect, QRectF(300, 400, 100, 100));
}

TEST(Canvas, AFigureEndingAtXShrinksAWholePointAtATimeAndIsNeverCut)
{
    // Ten twips to a character and a blank at 10 points, one less per point smaller.
    const auto width = [](const QString& t, double size) { return t.size() * size; };
    const QString figure = QStringLiteral("99,999,999.99");  // 13 characters
    // The figure ends at 1000 and needs its 13 characters and one blank clear of left. That is 14
    // * 10 = 140 twips at 10 points, 14 * 9 = 126 at 9 and 14 * 5 = 70 at the floor of 5. With
    // just 20 twips it is still returned whole at 5 points, since a figure with digits cut off
    // would read as another amount. Leading blanks take no room in the reckoning but stay in the
    // text.
    const struct { const char* name; QString figure; double left; double size; } cases[] = {
        {"room for it and a blank", figure, 1000 - 140, 10},
        {"a mask's padding not measured", QStringLiteral("   ") + figure, 1000 - 140, 10},
        {"a point smaller", figure, 1000 - 126, 9},
        {"two points smaller", figure, 1000 - 112, 8},
        {"shrinks on past two points", figure, 1000 - 84, 6},
        {"down to the floor", figure, 1000 - 70, 5},
        {"whole at the floor though it touches", figure, 1000 - 20, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedText fitted = fitEndingAt(c.figure, 1000, c.left, 10, width);
        EXPECT_EQ(fitted.text, c.figure);
        EXPECT_EQ(fitted.fontSize, c.size);
    }
}

TEST(Canvas, AMailingLineSetSmallerThenCutInItsHeadKeepsItsEndWhole)
{
    // Ten twips to a character and a blank at 10 points, one less per point smaller.
    const auto width = [](const QString& t, double size) { return t.size() * size; };
    const QString city = QStringLiteral("NORTHUMBERLAND");      // 14 characters
    const QString tail = QStringLiteral(", PA.  12345 6789");   // 17
    const QString spaced = QStringLiteral("NORT HUMBERLAND");
    // Head and tail make 31 characters, 32 with the blank kept before the neighbour, so 320, 288
    // and 256 twips hold them at 10, 9 and 8 points. Below that the size stays at 8 and the head
    // is cut: 240 twips hold 30 characters, less the blank and the 17 of the tail leaves 12. For
    // 184 twips it leaves 5, "NORT ", whose blank is dropped. The tail is kept even where it is
    // wider than the room.
    const struct { const char* name; QString head; double neighbour; QString text; double size; } cases[] = {
        {"whole with a blank to spare", city, 1000 + 320, city + tail, 10},
        {"a point smaller", city, 1000 + 288, city + tail, 9},
        {"two points smaller", city, 1000 + 256, city + tail, 8},
        {"the city cut at the smallest", city, 1000 + 240, QStringLiteral("NORTHUMBERLA") + tail, 8},
        {"blanks left at the cut dropped", spaced, 1000 + 184, QStringLiteral("NORT") + tail, 8},
        {"the end whole though nothing of the city is left", city, 1000 + 100, tail, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedText fitted = fitKeepingEnd(c.head, tail, 1000, c.neighbour, 10, width);
        EXPECT_EQ(fitted.text, c.text);
        EXPECT_EQ(fitted.fontSize, c.size);
    }
}

TEST(Canvas, ATextWiderThanItsRoomWrapsAtBlanksElseBetweenLetters)
{
    // Ten twips to a character as the text holds it (a pair of surrogates is two).
    const auto width = [](const QString& t) { return t.size() * 10.0; };
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // one letter, two halves
    const QString accented = QString::fromUtf8("e\xCC\x81");     // a letter and its mark
    // Blanks at a line's end don't count against the room: "ONE TWO " is 80 twips wide but its
    // words take 70. A word is broken only when it is wider than a whole line. With "AB", a
    // surrogate pair and "CD" at 30 twips, a third unit would split the pair, so the line ends
    // after "AB". A letter wider than the room is still placed, or wrapping would never get on.
    const struct { const char* name; QString text; double room; QStringList lines; } cases[] = {
        {"a text that fits is its one line", "ONE TWO", 70, {"ONE TWO"}},
        {"blanks past the room at its end still fit", "ONE TWO   ", 70, {"ONE TWO   "}},
        {"the empty text one empty line", "", 70, {""}},
        {"at the last blank that lets the words fit", "ONE TWO THREE", 70, {"ONE TWO ", "THREE"}},
        {"the blanks of a break kept at the line's end", "ONE   TWO", 40, {"ONE   ", "TWO"}},
        {"a word wider than the room between its letters", "ABCDEFGHIJ", 40, {"ABCD", "EFGH", "IJ"}},
        {"a long word begins on a line of its own", "AB CDEFGHIJ", 40, {"AB ", "CDEF", "GHIJ"}},
        {"a pair of surrogates never parted", "AB" + face + "CD", 30, {"AB", face + "C", "D"}},
        {"a letter kept with its mark", "AB" + accented, 30, {"AB", accented}},
        {"a letter wider than the room alone on its line", face + face, 10, {face, face}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = wrapToWidth(c.text, c.room, width);
        EXPECT_EQ(lines, c.lines);
        // The lines joined again give the text back exactly, so no blank is lost and none added at
        // a break.
        EXPECT_EQ(lines.join(QString()), c.text);
    }
}

// A long text is measured word by word along each line, never again from its end for each line.
TEST(Canvas, ALongTextWrapsMeasuringEachWordOfALineOnce)
{
    // The width function counts its own calls, which makes the cost of wrapping testable without a
    // clock.
    int calls = 0;
    const auto width = [&calls](const QString& t) {
        ++calls;
        return t.size() * 10.0;
    };
    const QString text = QString("AB ").repeated(6666) + "AB";  // 20,000 characters, 6,667 words
    const QStringList lines = wrapToWidth(text, 1000, width);
    // 33 words of 3 characters to a line of 100: 202 lines, the last of 1 word.
    ASSERT_EQ(lines.size(), 203);
    // A line holds 33 words because a 34th would bring it to 101 characters, 1010 twips against a
    // room of 1000. 6,667 words are then 202 full lines and one line with the last word.
    EXPECT_EQ(lines.front(), QString("AB ").repeated(33));
    EXPECT_EQ(lines.join(QString()), text);
    // Each word measured once, and one more measure for each line: the word that does not fit.
    EXPECT_LE(calls, 6667 + 203);
}

TEST(Canvas, ATextCutToItsRoomLosesWholeLetters)
{
    const auto width = [](const QString& t) { return t.size() * 10.0; };
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString accented = QString::fromUtf8("e\xCC\x81");
    // The room runs from 0 to right. At 30 twips "AB" and a surrogate pair have space for one half
    // of the pair, so the cut goes back to "AB". Where not even the first letter fits the result
    // is empty, unlike wrapping, which must place it.
    const struct { const char* name; QString text; double right; QString cut; } cases[] = {
        {"a text that fits stays whole", "ABC", 30, "ABC"},
        {"cut at its end", "ABCDE", 30, "ABC"},
        {"a pair of surrogates goes whole", "AB" + face, 30, "AB"},
        {"a letter goes with its mark", "AB" + accented, 30, "AB"},
        {"nothing left where nothing fits", face, 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cutToWidth(c.text, 0, c.right, width), c.cut);
    }
}

TEST(Canvas, AFittedTextSetSmallerKeepsItsLine)
{
    RecordingCanvas c;
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(10);
    // Taken at 10 points, before anything is printed: this height is the step expected for the
    // smaller text too.
    const double line = c.textHeight();
    c.setPosition(500, 1000);
    // The x passed in takes the place of the cursor's 500, while y comes from the cursor.
    printFittedAt(c, 750, {QStringLiteral("WHOLE"), 10});
    EXPECT_DOUBLE_EQ(c.currentX(), 0);
    EXPECT_DOUBLE_EQ(c.currentY(), 1000 + line);
    printFittedAt(c, 750, {QStringLiteral("SMALLER"), 8});
    // The 8-point text still moves down by a full 10-point line, so rows keep their spacing
    // whichever of their texts had to shrink. The canvas font is back at 10 points afterwards.
    EXPECT_DOUBLE_EQ(c.currentY(), 1000 + 2 * line);
    EXPECT_EQ(c.fontSize(), 10);
    ASSERT_EQ(c.texts().size(), 2);
    EXPECT_DOUBLE_EQ(c.texts()[0].x, 750);
    EXPECT_DOUBLE_EQ(c.texts()[0].y, 1000);
    EXPECT_EQ(c.texts()[0].font.size, 10);
    // Its foot on the foot of the line it takes.
    const RecordingCanvas::Text& small = c.texts()[1];
    EXPECT_EQ(small.font.size, 8);
    EXPECT_DOUBLE_EQ(small.x, 750);
    EXPECT_NEAR(c.extentOf(small).bottom(), 1000 + 2 * line, 0.01);
    // Staying on the line, x moves past the smaller text.
    c.setPosition(750, 2000);
    printFittedAt(c, 750, {QStringLiteral("ON"), 8}, false);
    EXPECT_DOUBLE_EQ(c.currentY(), 2000);
    // The canvas is at 10 points again, so the width has to be asked for at 8 points explicitly.
    EXPECT_DOUBLE_EQ(c.currentX(), 750 + c.textWidthAt(QStringLiteral("ON"), 8));
}

TEST(RecordingCanvas, TextsThatRunTogetherOrIntoARule)
{
    RecordingCanvas c;
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(8);
    // Places a text so that its right end falls on x, as columns of amounts are printed, and
    // leaves the cursor there.
    const auto endingAt = [&](double x, const QString& t) {
        c.setCurrentX(x - c.textWidth(t));
        c.printInline(t);
    };
    c.setCurrentY(0);
    endingAt(2000, QStringLiteral("2,570.50"));
    // Starts at 1990, ten twips before the end of the amount on its left, which must be reported.
    endingAt(1990 + c.textWidth(QStringLiteral("3,705,845.88")), QStringLiteral("3,705,845.88"));
    c.printInline(QStringLiteral(", and on"));  // printed on from its end: one run
    c.setPosition(0, 2000);
    c.printInline(QStringLiteral("-"));
    c.printInline(QStringLiteral("-"));  // a rule of dashes
    c.setCurrentY(400);
    endingAt(2000, QStringLiteral("23,233"));
    // Touching is enough: the left figure ends at 2000 and the right one is placed at 2000, with
    // no gap between them.
    c.setCurrentX(2000);
    c.printInline(QStringLiteral("9,316,058.96"));
    c.setCurrentY(800);
    endingAt(2000, QStringLiteral("58,203.14"));
    endingAt(3000, QStringLiteral("4,368,832.94"));  // apart
    endingAt(4000, QStringLiteral("        $0.00"));   // a mask's padding inks nothing
    c.setCurrentY(1200);
    c.setCurrentX(1000);
    c.printInline(QStringLiteral("16,156,491.42"));
    c.line(1010, 1100, 1010, 1500);  // a cell line through the first digit
    c.line(0, 1600, 3000, 1600);     // a rule under the line, clear of it
    // Lies at y 700, above the row printed at 800, so it crosses none of the texts.
    c.line(c.textWidth(QStringLiteral("58,203.14")) + 3000, 700, 3000 + 1000, 700);
    // The whole report is compared, so a false alarm from the continued text, the dashes, the
    // amounts set apart or the clear rules would fail the test just as a missed collision would.
    EXPECT_EQ(c.runTogether().join(QLatin1Char('\n')).toStdString(),
              "page 1: '2,570.50' against '3,705,845.88'\n"
              "page 1: '23,233' against '9,316,058.96'\n"
              "page 1: '16,156,491.42' against rule (1010, 1100)-(1010, 1500)");
    // Overprinting is judged separately: neither touching nor an overlap of ten twips counts as
    // one text printed over another.
    EXPECT_TRUE(c.overprinted().isEmpty());
}
