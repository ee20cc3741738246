/*
 * Turns numbers of several types, and texts that read as numbers, into masked text, and tests
 * whether a mask can show a value. Each value first becomes a Decimal, a sign and two strings of
 * digits, so scaling, rounding and counting work on decimal digits and not on binary fractions.
 * format and fits both take their own copy, apply the hundredfold of a "%" and then round, in that
 * order, so the two agree on the digits. The right-aligned forms add padding and their own
 * treatment of zero on top of format.
 */
#include "common/Format.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A value as exact decimal digits: no leading zeros in the integer part ("" for 0).
struct Decimal
{
    // May be set on a zero (the text "-0", or a small value rounded away), so it counts only
    // together with isZero.
    bool negative = false;
    std::string integer;
    // Trailing zeros may remain here, so its length says nothing about the value.
    std::string fraction;
};

// fits counts the characters of integer as whole digits and isZero tests it for empty, so whatever
// changes integer has to end here.
void normalise(Decimal& d)
{
    const auto firstNonZero = d.integer.find_first_not_of('0');
    d.integer.erase(0, firstNonZero == std::string::npos ? d.integer.size() : firstNonZero);
}

// Zero, infinities and NaN all give the empty Decimal, which formats as zero.
Decimal fromDouble(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    // 15 significant digits, as the platform's number-to-text conversion gives them.
    char buf[64];
    // Scientific form has one digit, the point, 14 digits and the exponent, so the digits can be
    // cut out by position.
    const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string text(buf, written.ptr);
    const auto e = text.find('e');
    const std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    int exponent = 0;
    // from_chars reads a minus but no plus, so a plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // Where the point falls among the digits: 12.5 is 1.25e+01, so 2 digits stand before it; 0.05
    // is 5e-02, which gives -1 and puts one zero ahead of the digits in the fraction.
    const int beforePoint = exponent + 1;
    if (beforePoint <= 0) {
        d.fraction = std::string(-beforePoint, '0') + digits;
    } else if (beforePoint >= int(digits.size())) {
        d.integer = digits + std::string(beforePoint - digits.size(), '0');
    } else {
        d.integer = digits.substr(0, beforePoint);
        d.fraction = digits.substr(beforePoint);
    }
    normalise(d);
    return d;
}

// The value is a count of units of 10^-scale. Padding to scale + 1 digits keeps both cuts in
// range: 5 at scale 4 becomes "00005", an empty integer part and the fraction "0005".
Decimal fromUnits(qint64 value, int scale)
{
    Decimal d;
    d.negative = value < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart.
    const quint64 magnitude = d.negative ? quint64(0) - quint64(value) : quint64(value);
    std::string digits = std::to_string(magnitude);
    if (int(digits.size()) <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    d.integer = digits.substr(0, digits.size() - scale);
    d.fraction = digits.substr(digits.size() - scale);
    normalise(d);
    return d;
}

const QRegularExpression& numericPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^ *([+-])? *([0-9]*)(?:\\.([0-9]*))? *$"));
    return pattern;
}

bool fromText(const QString& text, Decimal& d)
{
    const auto match = numericPattern().match(text);
    // The pattern lets either side of the point be empty, so "5." and ".5" pass; a blank text or a
    // lone "." has no digit at all and is refused here.
    if (!match.hasMatch() || match.capturedLength(2) + match.capturedLength(3) == 0)
        return false;
    d.negative = match.captured(1) == QLatin1String("-");
    d.integer = match.captured(2).toStdString();
    d.fraction = match.captured(3).toStdString();
    normalise(d);
    return true;
}

bool isZero(const Decimal& d)
{
    return d.integer.empty() && d.fraction.find_first_not_of('0') == std::string::npos;
}

// Moves two digits across the point, after padding the fraction to at least two: "5" becomes "50",
// so 0.5 gives 50.
void timesHundred(Decimal& d)
{
    d.fraction.resize(std::max<size_t>(d.fraction.size(), 2), '0');
    d.integer += d.fraction.substr(0, 2);
    d.fraction.erase(0, 2);
    normalise(d);
}

// Halves away from zero: the magnitude is rounded up at a 5 or more.
void roundTo(Decimal& d, int places)
{
    // A short fraction is not padded here; format does that.
    if (int(d.fraction.size()) <= places)
        return;
    const bool up = d.fraction[places] >= '5';
    d.fraction.resize(places);
    if (!up)
        return;
    // Joined so that a carry can cross the point: 9.995 to 2 places leaves "999", which turns to
    // "000", gains a "1" in front and splits again as 10.00.
    std::string all = d.integer + d.fraction;
    int i = int(all.size()) - 1;
    for (; i >= 0 && all[i] == '9'; --i)
        all[i] = '0';
    if (i >= 0)
        ++all[i];
    else
        all.insert(all.begin(), '1');
    d.integer = all.substr(0, all.size() - places);
    d.fraction = all.substr(all.size() - places);
    normalise(d);
}

bool isDigitPlace(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Splits the mask at its first point, rounds to the places after it, then builds the integer and
// fraction texts separately.
QString format(Decimal d, const QString& mask)
{
    // Before the rounding, so the mask's decimals count in percent: 0.02345 under "#0.##%" gives
    // 2.35%.
    if (mask.contains(QLatin1Char('%')))
        timesHundred(d);

    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QString intMask = point < 0 ? mask : mask.left(point);
    const QString fracMask = point < 0 ? QString() : mask.mid(point + 1);

    QString fracPlaces;   // the 0 and # places after the point, in order
    QString fracLiterals;
    // Literals among the decimal places are gathered and print after all the decimals.
    for (QChar c : fracMask)
        (isDigitPlace(c) ? fracPlaces : fracLiterals) += c;
    roundTo(d, int(fracPlaces.size()));

    // Integer part: literals before the first place, the places (with separators), literals after.
    qsizetype firstPlace = -1, lastPlace = -1, firstZero = -1;
    for (qsizetype i = 0; i < intMask.size(); ++i) {
        if (!isDigitPlace(intMask.at(i)))
            continue;
        if (firstPlace < 0)
            firstPlace = i;
        if (firstZero < 0 && intMask.at(i) == QLatin1Char('0'))
            firstZero = i;
        lastPlace = i;
    }
    QString prefix, suffix;
    int requiredDigits = 0;
    bool grouping = false;
    for (qsizetype i = 0; i < intMask.size(); ++i) {
        const QChar c = intMask.at(i);
        // A mask with no place before its point goes wholly into the prefix; a comma outside the
        // places is dropped.
        if (firstPlace < 0 || i < firstPlace) {
            if (c != QLatin1Char(','))
                prefix += c;
        } else if (i > lastPlace) {
            if (c != QLatin1Char(','))
                suffix += c;
        } else if (c == QLatin1Char(',')) {
            grouping = true;
        } else if (isDigitPlace(c) && firstZero >= 0 && i >= firstZero) {
            // From the first 0 on, a # counts as required too: "0##" shows 5 as 005.
            ++requiredDigits;
        }
    }

    std::string integer = d.integer;
    if (int(integer.size()) < requiredDigits)
        integer.insert(0, requiredDigits - integer.size(), '0');
    QString digits = QString::fromStdString(integer);
    // Runs after the zero padding, so added zeros are grouped as well: 5 under "0,000" gives
    // 0,005.
    if (grouping)
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, QLatin1Char(','));

    QString fraction = QString::fromStdString(d.fraction);
    // Filled to one digit per place, so the loop below can index both strings alike.
    fraction = fraction.leftJustified(fracPlaces.size(), QLatin1Char('0'));
    // Drops zeros from the right until a significant digit or a 0 place: 1.5 under "0.0##" goes
    // from "500" to "5".
    for (qsizetype i = fracPlaces.size() - 1; i >= 0 && fracPlaces.at(i) == QLatin1Char('#'); --i) {
        if (fraction.at(i) != QLatin1Char('0'))
            break;
        fraction.chop(1);
    }

    QString text = prefix + digits + suffix;
    if (point >= 0)
        text += QLatin1Char('.') + fraction + fracLiterals;
    // A value that rounds to zero shows no sign.
    if (d.negative && !isZero(d))
        text.prepend(QLatin1Char('-'));
    return text;
}

bool fits(Decimal d, const QString& mask)
{
    const bool maskHasSign = mask.contains(QLatin1Char('-')) || mask.contains(QLatin1Char('('));
    // Below zero before any rounding: -0.0001 is no millage either, though it would show as .000.
    if (d.negative && !isZero(d) && !maskHasSign)
        return false;
    if (mask.contains(QLatin1Char('%')))
        timesHundred(d);
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    int wholePlaces = 0, decimalPlaces = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (isDigitPlace(mask.at(i)))
            ++(point >= 0 && i > point ? decimalPlaces : wholePlaces);
    }
    // Rounding can add a whole digit: 99.996 under "#0.00" becomes 100.00, three digits for two
    // places, and does not fit.
    roundTo(d, decimalPlaces);
    return int(d.integer.size()) <= wholePlaces;
}

QString rightAligned(const QString& text, const QString& mask)
{
    const qsizetype blanks = std::min<qsizetype>(20, mask.size() - text.size());
    return blanks > 0 ? QString(blanks, QLatin1Char(' ')) + text : text;
}

// The replacement is as long as what it replaces, so the mask's width stays the same.
QString maskFor(bool nonZero, const QString& mask)
{
    if (nonZero && mask.endsWith(QLatin1String(".##")))
        return mask.left(mask.size() - 3) + QLatin1String(".00");
    return mask;
}

QString rightAlignedNumber(const Decimal& d, const QString& mask)
{
    // Zero is judged before rounding: under "#.##" 0.001 shows ".00", while an exact 0 leaves only
    // the point and becomes blank.
    QString text = format(d, maskFor(!isZero(d), mask));
    if (text == QLatin1String("."))
        text.clear();
    return rightAligned(text, mask);
}

} // namespace

QString FormatByMask(double value, const QString& mask)
{
    return format(fromDouble(value), mask);
}

QString FormatByMask(Currency value, const QString& mask)
{
    return format(fromUnits(value.units(), 4), mask);
}

QString FormatByMask(qint64 value, const QString& mask)
{
    return format(fromUnits(value, 0), mask);
}

// Non-finite values are refused first, since fromDouble would turn them into a zero that fits.
bool FitsMask(double value, const QString& mask)
{
    return std::isfinite(value) && fits(fromDouble(value), mask);
}

bool FitsMask(Currency value, const QString& mask)
{
    return fits(fromUnits(value.units(), 4), mask);
}

bool IsNumericText(const QString& text)
{
    Decimal d;
    return fromText(text, d);
}

QString FormatRightAligned(double value, const QString& mask)
{
    return rightAlignedNumber(fromDouble(value), mask);
}

QString FormatRightAligned(Currency value, const QString& mask)
{
    return rightAlignedNumber(fromUnits(value.units(), 4), mask);
}

QString FormatRightAligned(qint64 value, const QString& mask)
{
    return rightAlignedNumber(fromUnits(value, 0), mask);
}

// Without this overload an int would convert equally well to double and to qint64, and the call
// would be ambiguous.
QString FormatRightAligned(int value, const QString& mask)
{
    return FormatRightAligned(qint64(value), mask);
}

QString FormatRightAligned(long value, const QString& mask)
{
    return FormatRightAligned(qint64(value), mask);
}

// The digits are taken straight from the text, never through a double, so a long number keeps them
// all.
QString FormatRightAligned(const QString& value, const QString& mask)
{
    Decimal d;
    if (!fromText(value, d))
        return rightAligned(value, mask);
    return rightAlignedNumber(d, mask);
}

QString FormatRightAligned(const char* value, const QString& mask)
{
    return FormatRightAligned(QString::fromUtf8(value), mask);
}

QString FormatRightAligned(const QVariant& value, const QString& mask)
{
    if (value.isNull())
        return rightAligned(QString(), mask);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatRightAligned(value.toDouble(), mask);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return FormatRightAligned(value.toLongLong(), mask);
    // These can exceed the qint64 range, so they go through double and keep 15 significant digits.
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return FormatRightAligned(value.toDouble(), mask);
    default:
        return FormatRightAligned(value.toString(), mask);
    }
}

// format prints the point even when no decimals are left: 0.02 under "#0.##%" gives "2.%", and the
// point before the sign is removed here.
QString FormatPercentText(double value, const QString& mask)
{
    QString text = FormatByMask(value, mask);
    if (text.endsWith(QLatin1String(".%")))
        text.remove(text.size() - 2, 1);
    return text;
}
