#pragma once

#include "common/Currency.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

// Number masks: 0 a digit always shown; # a digit shown only when significant (no leading zeros,
// no trailing decimal zeros); . the point, always shown; , between integer places groups thousands;
// % multiplies by 100 and prints itself; other characters ($ ( )) print where they stand, before or
// after the digits. Rounding to the mask's decimals is half away from zero on the value's decimal
// form (15 significant digits for a double). A negative value gets "-" in front of the whole text.
QString FormatByMask(double value, const QString& mask);
QString FormatByMask(Currency value, const QString& mask);
QString FormatByMask(qint64 value, const QString& mask);

// Whether the mask can show the value: rounded to the mask's decimals (after the hundredfold of a
// "%"), it has no more whole digits than the mask has places before its point, and it is not
// below zero unless the mask writes a sign of its own ("-" or parentheses). A box that shows an
// amount, rate or millage in a mask refuses a typed value that fails this with its own message.
bool FitsMask(double value, const QString& mask);
bool FitsMask(Currency value, const QString& mask);

// True when the text reads as a number: blanks around, an optional sign, digits with an optional
// point. Bill numbers of added bills (A0007) do not.
bool IsNumericText(const QString& text);

// The value formatted by the mask and right-aligned in the mask's width (at most 20 leading blanks;
// a longer text is not cut). A non-zero value under a mask ending in ".##" shows ".00" instead; a
// lone "." becomes empty. A text that reads as a number formats as that number; any other text comes
// back unchanged, padded. A null variant gives blanks.
QString FormatRightAligned(double value, const QString& mask);
QString FormatRightAligned(Currency value, const QString& mask);
QString FormatRightAligned(qint64 value, const QString& mask);
QString FormatRightAligned(int value, const QString& mask);
QString FormatRightAligned(long value, const QString& mask);   // qsizetype counts
QString FormatRightAligned(const QString& value, const QString& mask);
QString FormatRightAligned(const char* value, const QString& mask);
QString FormatRightAligned(const QVariant& value, const QString& mask);

// A rate (percent / 100) by a mask such as "#0.##%"; a whole percentage loses its point (2%).
QString FormatPercentText(double value, const QString& mask);
