#include "printing/Barcode.h"

#include <QHash>

namespace {

// Code 39: five bars and four spaces per character, three of them wide. The bars follow one of
// ten patterns; which space is wide picks the group of ten the character belongs to, and
// $ / + % have narrow bars and three wide spaces.
const char* const kBarPatterns[10] = {"WNNNW", "NWNNW", "WWNNN", "NNWNW", "WNWNN",
                                      "NWWNN", "NNNWW", "WNNWN", "NWNWN", "NNWWN"};
const char* const kGroups[4] = {"1234567890", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-. *"};
const int kWideSpace[4] = {1, 2, 3, 0};

// Elements of one character, bar first: true for wide.
const QHash<QChar, QVector<bool>>& code39Table()
{
    static const QHash<QChar, QVector<bool>> table = [] {
        QHash<QChar, QVector<bool>> t;
        for (int g = 0; g < 4; ++g) {
            for (int i = 0; i < 10; ++i) {
                QVector<bool> e(9, false);
                for (int b = 0; b < 5; ++b)
                    e[b * 2] = kBarPatterns[i][b] == 'W';
                e[kWideSpace[g] * 2 + 1] = true;
                t.insert(QChar::fromLatin1(kGroups[g][i]), e);
            }
        }
        const struct { char c; int spaces[3]; } special[] = {
            {'$', {0, 1, 2}}, {'/', {0, 1, 3}}, {'+', {0, 2, 3}}, {'%', {1, 2, 3}}};
        for (const auto& s : special) {
            QVector<bool> e(9, false);
            for (int sp : s.spaces)
                e[sp * 2 + 1] = true;
            t.insert(QChar::fromLatin1(s.c), e);
        }
        return t;
    }();
    return table;
}

// POSTNET bar groups, weights 7 4 2 1 0: true for a full bar.
const bool kPostnet[10][5] = {
    {1, 1, 0, 0, 0}, {0, 0, 0, 1, 1}, {0, 0, 1, 0, 1}, {0, 0, 1, 1, 0}, {0, 1, 0, 0, 1},
    {0, 1, 0, 1, 0}, {0, 1, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 0, 0, 1, 0}, {1, 0, 1, 0, 0}};

} // namespace

BarcodeFont barcodeFontOf(const QString& fontName)
{
    const QString name = fontName.trimmed();
    if (name.compare(QLatin1String("IDAutomationHC39M"), Qt::CaseInsensitive) == 0)
        return BarcodeFont::Code39;
    if (name.compare(QLatin1String("BARS12"), Qt::CaseInsensitive) == 0)
        return BarcodeFont::Postnet;
    return BarcodeFont::None;
}

QString code39Data(const QString& printed)
{
    const auto& table = code39Table();
    QString data;
    for (QChar c : printed.toUpper()) {
        if (c != QLatin1Char('*') && table.contains(c))
            data += c;
    }
    return QLatin1Char('*') + data + QLatin1Char('*');
}

BarcodeDrawing code39Drawing(const QString& printed, double sizePoints)
{
    // A 14-point code has 17-twip (0.012 inch) narrow elements, three times as wide ones and
    // bars a little taller than the font's line.
    const double narrow = sizePoints * 1.2;
    const double wide = narrow * 3;
    const double barHeight = sizePoints * 22;

    BarcodeDrawing d;
    const QString data = code39Data(printed);
    const auto& table = code39Table();
    double x = 0;
    for (int i = 0; i < data.size(); ++i) {
        const QVector<bool>& e = table.value(data[i]);
        for (int k = 0; k < 9; ++k) {
            const double w = e[k] ? wide : narrow;
            if (k % 2 == 0)
                d.bars.append(QRectF(x, 0, w, barHeight));
            x += w;
        }
        if (i + 1 < data.size())
            x += narrow;  // the gap between characters
    }
    d.width = x;
    d.readable = data;
    d.readableFont.name = QStringLiteral("Arial");
    d.readableFont.size = sizePoints / 2;
    d.readableTop = barHeight + sizePoints * 2;
    d.height = d.readableTop + d.readableFont.size * 24;
    return d;
}

BarcodeDrawing postnetDrawing(const QString& printed, double sizePoints)
{
    // The postal dimensions at 12 points: 22 bars to the inch, bars 0.02 inch wide, full bars
    // 0.125 and half bars 0.05 inch high.
    const double k = sizePoints / 12.0;
    const double pitch = 1440.0 / 22.0 * k;
    const double barWidth = 28.8 * k;
    const double full = 180 * k;
    const double half = 72 * k;
    const double bottom = 210 * k;

    BarcodeDrawing d;
    double x = 0;
    auto addBar = [&](bool isFull) {
        const double h = isFull ? full : half;
        d.bars.append(QRectF(x, bottom - h, barWidth, h));
        x += pitch;
    };
    for (QChar c : printed) {
        if (c == QLatin1Char('/'))
            addBar(true);
        else if (c.isDigit() && c.unicode() < 128) {
            for (bool isFull : kPostnet[c.unicode() - '0'])
                addBar(isFull);
        }
    }
    d.width = x;
    d.height = 240 * k;
    return d;
}

BarcodeDrawing barcodeDrawing(BarcodeFont kind, const QString& printed, double sizePoints)
{
    switch (kind) {
    case BarcodeFont::Code39:
        return code39Drawing(printed, sizePoints);
    case BarcodeFont::Postnet:
        return postnetDrawing(printed, sizePoints);
    case BarcodeFont::None:
        break;
    }
    return {};
}

int AccountBarcodeText(const QString& text, int mode)
{
    Q_UNUSED(mode);
    int sum = 0;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            sum += c.unicode() - '0';
    }
    return (10 - sum % 10) % 10;
}
