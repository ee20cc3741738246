#include "RecordingCanvas.h"
#include "app/printing/Barcode.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// Reads Code 39 bars back the way a scanner does: wide or narrow bars and spaces, nine elements
// a character, one gap between characters. The table is the published one, written out.
QString decodeCode39(const QVector<QRectF>& bars)
{
    static const QHash<QString, QChar> table = [] {
        const char* rows[][2] = {
            {"0", "nnnwwnwnn"}, {"1", "wnnwnnnnw"}, {"2", "nnwwnnnnw"}, {"3", "wnwwnnnnn"}, {"4", "nnnwwnnnw"},
            {"5", "wnnwwnnnn"}, {"6", "nnwwwnnnn"}, {"7", "nnnwnnwnw"}, {"8", "wnnwnnwnn"}, {"9", "nnwwnnwnn"},
            {"A", "wnnnnwnnw"}, {"B", "nnwnnwnnw"}, {"C", "wnwnnwnnn"}, {"D", "nnnnwwnnw"}, {"E", "wnnnwwnnn"},
            {"F", "nnwnwwnnn"}, {"G", "nnnnnwwnw"}, {"H", "wnnnnwwnn"}, {"I", "nnwnnwwnn"}, {"J", "nnnnwwwnn"},
            {"K", "wnnnnnnww"}, {"L", "nnwnnnnww"}, {"M", "wnwnnnnwn"}, {"N", "nnnnwnnww"}, {"O", "wnnnwnnwn"},
            {"P", "nnwnwnnwn"}, {"Q", "nnnnnnwww"}, {"R", "wnnnnnwwn"}, {"S", "nnwnnnwwn"}, {"T", "nnnnwnwwn"},
            {"U", "wwnnnnnnw"}, {"V", "nwwnnnnnw"}, {"W", "wwwnnnnnn"}, {"X", "nwnnwnnnw"}, {"Y", "wwnnwnnnn"},
            {"Z", "nwwnwnnnn"}, {"-", "nwnnnnwnw"}, {".", "wwnnnnwnn"}, {" ", "nwwnnnwnn"}, {"*", "nwnnwnwnn"},
            {"$", "nwnwnwnnn"}, {"/", "nwnwnnnwn"}, {"+", "nwnnnwnwn"}, {"%", "nnnwnwnwn"}};
        QHash<QString, QChar> t;
        for (const auto& r : rows)
            t.insert(QString::fromLatin1(r[1]), QLatin1Char(r[0][0]));
        return t;
    }();
    if (bars.size() % 5 != 0 || bars.isEmpty())
        return QStringLiteral("<%1 bars>").arg(bars.size());
    double narrowest = 1e9;
    for (const QRectF& b : bars)
        narrowest = std::min(narrowest, b.width());
    auto kind = [&](double w) { return w > narrowest * 2 ? QLatin1Char('w') : QLatin1Char('n'); };
    QString text;
    for (int c = 0; c < bars.size() / 5; ++c) {
        QString pattern;
        for (int k = 0; k < 5; ++k) {
            const QRectF& b = bars[c * 5 + k];
            pattern += kind(b.width());
            if (k < 4)
                pattern += kind(bars[c * 5 + k + 1].left() - b.right());
        }
        if (c + 1 < bars.size() / 5 && kind(bars[c * 5 + 5].left() - bars[c * 5 + 4].right()) != QLatin1Char('n'))
            return QStringLiteral("<wide gap>");
        text += table.value(pattern, QLatin1Char('?'));
    }
    return text;
}

// POSTNET back from bar heights: a tall bar is 1; "/" frames, five bars a digit.
QString decodePostnet(const QVector<QRectF>& bars)
{
    static const char* digits[10] = {"11000", "00011", "00101", "00110", "01001",
                                     "01010", "01100", "10001", "10010", "10100"};
    double tallest = 0;
    for (const QRectF& b : bars)
        tallest = std::max(tallest, b.height());
    QString bits;
    for (const QRectF& b : bars)
        bits += b.height() > tallest * 0.75 ? QLatin1Char('1') : QLatin1Char('0');
    if (bits.size() < 2 || (bits.size() - 2) % 5 != 0 || bits.front() != '1' || bits.back() != '1')
        return QStringLiteral("<frame>");
    QString text = QStringLiteral("/");
    for (int i = 1; i + 5 < bits.size(); i += 5) {
        const QString group = bits.mid(i, 5);
        int d = 0;
        while (d < 10 && group != QLatin1String(digits[d]))
            ++d;
        text += d < 10 ? QChar(u'0' + d) : QLatin1Char('?');
    }
    return text + QLatin1Char('/');
}

} // namespace

TEST(Barcode, PostnetCheckDigit)
{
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
