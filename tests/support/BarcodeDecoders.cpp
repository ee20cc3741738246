/*
 * Turns drawn bar rectangles back into text, so that a test can compare what a canvas drew with
 * what was meant. Both decoders take the bars from left to right and scale their threshold from
 * the bars themselves, so the drawing's units do not matter. Input whose shape does not fit comes
 * back as a text in angle brackets, and an unknown character as "?", so a mismatch shows in the
 * compared string.
 */
#include "BarcodeDecoders.h"

#include <QHash>

#include <algorithm>

// Reads Code 39 bars back the way a scanner does: wide or narrow bars and spaces, nine elements
// a character, one gap between characters. The table is the published one, written out.
QString decodeCode39(const QVector<QRectF>& bars)
{
    // Each pattern alternates bar and space, beginning and ending with a bar: "A" has the bars w n
    // n n w and the spaces n n w n.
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
    // Only bars set the scale; spaces are measured against the narrowest bar too.
    double narrowest = 1e9;
    for (const QRectF& b : bars)
        narrowest = std::min(narrowest, b.width());
    // With a narrowest bar of 1.0, a width of 2.5 is wide and one of 2.0 is still narrow.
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
        // The "*" at either end is an ordinary table entry and stays in the text.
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
    // The size test comes first, so front() and back() are not reached without bars.
    if (bits.size() < 2 || (bits.size() - 2) % 5 != 0 || bits.front() != '1' || bits.back() != '1')
        return QStringLiteral("<frame>");
    QString text = QStringLiteral("/");
    // Starts after the opening frame bar and stops before the closing one: 7 bars give one digit,
    // from i = 1.
    for (int i = 1; i + 5 < bits.size(); i += 5) {
        const QString group = bits.mid(i, 5);
        int d = 0;
        while (d < 10 && group != QLatin1String(digits[d]))
            ++d;
        text += d < 10 ? QChar(u'0' + d) : QLatin1Char('?');
    }
    return text + QLatin1Char('/');
}

