#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program writes into the columns of its data file, at most: the widths of its texts, the
// range of its long integers and amounts, and the codes of its flag columns. A file from outside is
// judged by them.
namespace ColumnLimits {

// What a text column holds at most, in characters, where no narrower width binds it: the
// VARCHAR(255) of the schema.
constexpr int TextLimit = 255;

// The characters the program writes into the text column of the table at most: the width of its
// box or of its fixed value, or more where a window builds or copies a longer text into it.
// TextLimit where nothing narrower bounds it (the land-use code typed into its list box,
// descriptions, texts that come with the data file).
int textWidth(const QString& table, const QString& column);

// A long integer as the data source reads it: 32 bits.
constexpr qint64 LongMin = -2147483648LL;
constexpr qint64 LongMax = 2147483647LL;

// The largest number of dollars, either way, that a Currency holds once rounded to cents.
constexpr double LargestAmount = 922337203685477.5;

// The values of a code column that the program's readers know, one blank and the empty text
// besides: a value outside them the readers would take, without a word, for one of these. Empty
// for a column whose readers take any value (a code that comes with the data file, where anything
// else has a meaning of its own, or that no reader tests) and for any other column.
QStringList codes(const QString& table, const QString& column);

// The same for a long integer column that holds a code: its values, or empty.
QList<qint64> numberCodes(const QString& table, const QString& column);

} // namespace ColumnLimits
