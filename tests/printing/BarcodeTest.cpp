/*
 * Prints codes on a RecordingCanvas with a bar code font set, then decodes the recorded rectangles
 * back to text, so the bars themselves are tested and not just the string sent. The postal check
 * digit is tested apart, as plain arithmetic. Font name and size must be set before a code is
 * measured or printed, since both depend on them.
 */
#include "BarcodeDecoders.h"
#include "RecordingCanvas.h"
#include "printing/Barcode.h"

#include <QHash>
#include <gtest/gtest.h>


TEST(Barcode, PostnetCheckDigit)
{
    // The digit brings the sum of the digits to a multiple of ten: 12345 sums to 15 and gives 5,
    // 19000 sums to 10 and gives 0. The dash adds nothing, and a text without digits gives 0.
    const struct { const char* zip; int expected; } cases[] = {
        {"12345", 5}, {"100000001", 8}, {"10000", 9}, {"55555", 5}, {"19000", 0},
        {"10000-0001", 8}, {"123456789", 5}, {"", 0}, {"AB", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zip);
        EXPECT_EQ(AccountBarcodeText(QString::fromLatin1(c.zip), 2), c.expected);
    }
}

TEST(Barcode, ReceiptCodeScansAsTheScanWindowExpects)
{
    RecordingCanvas c;
    c.setFontName(QStringLiteral("IDAutomationHC39M"));
    c.setFontSize(14);
    c.setPosition(6150, 2000);
    c.printLine(QStringLiteral("*(40201403150042*"));
    // printLine put x back to 0, so it is set again for the second code.
    c.setCurrentX(6150);
    c.printLine(QStringLiteral("*(41201403150042*"));
    c.endDoc();

    // The scanner sends the frames; between them the 14 characters of a receipt code, no "(".
    EXPECT_EQ(decodeCode39(c.barsOf(0)), QStringLiteral("*40201403150042*"));
    EXPECT_EQ(decodeCode39(c.barsOf(1)), QStringLiteral("*41201403150042*"));
    // The report's own text is recorded as printed, the readable line shows what the bars hold.
    ASSERT_NE(c.find(QStringLiteral("*(40201403150042*")), nullptr);
    EXPECT_TRUE(c.find(QStringLiteral("*(40201403150042*"))->barcode);
    bool readableShown = false;
    for (const auto& t : c.texts())
        readableShown |= t.readable && t.text == QLatin1String("*40201403150042*");
    EXPECT_TRUE(readableShown);
}

TEST(Barcode, BillCodeRightAlignedByItsWidth)
{
    RecordingCanvas c;
    c.setFontName(QStringLiteral("IDAutomationHC39M"));
    c.setFontSize(14);
    const QString code = QStringLiteral("*201439012345*");
    const double width = c.textWidth(code);
    // Right alignment rests on textWidth counting exactly the width the bars take.
    c.setPosition(11050 - width, 1000);
    const double y0 = c.currentY();
    c.printLine(code);
    const QVector<QRectF> bars = c.barsOf(0);
    EXPECT_EQ(decodeCode39(bars), code);
    EXPECT_NEAR(bars.last().right(), 11050, 0.01);
    EXPECT_NEAR(bars.first().left(), 11050 - width, 0.01);
    // The next line starts below the bars and the readable line.
    EXPECT_DOUBLE_EQ(c.currentY() - y0, c.textHeight());
    EXPECT_GT(c.textHeight(), bars.first().height());
}

TEST(Barcode, PostnetBarsDecodeToTheText)
{
    // Slashes frame the digits, and the last digit is the check digit: 12345 sums to 15, hence the
    // closing 5.
    const char* texts[] = {"/123455/", "/1234567895/", "/0/"};
    RecordingCanvas c;
    c.setFontName(QStringLiteral("BARS12"));
    c.setFontSize(12);
    for (const char* t : texts) {
        c.setCurrentX(2500);
        c.printLine(QString::fromLatin1(t));
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(texts[i]);
        const QVector<QRectF> bars = c.barsOf(i);
        EXPECT_EQ(decodePostnet(bars), QString::fromLatin1(texts[i]));
        // Bars stand on one base line, 22 to the inch.
        for (const QRectF& b : bars)
            EXPECT_NEAR(b.bottom(), bars.first().bottom(), 0.01);
        EXPECT_NEAR(bars[1].left() - bars[0].left(), 1440.0 / 22, 0.01);
    }
}
