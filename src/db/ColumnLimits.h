#pragma once

#include "db/ProgramSchema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>
#include <QVariant>

#include <optional>

// What the program writes into the columns of its data file, at most: the widths of its texts, the
// range of its long integers and amounts, and the codes of its flag columns. Every write of the
// program is held to them where rows are written (db/WriteGate.h), and a file from outside is
// judged by them: what the program writes, its restore takes.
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

// In SQL, whether the value of the program's amount column named column is an amount the table
// holds: a number within LargestAmount. A text, a blob or a null is not (SQLite sorts a text and a
// blob after every number), nor a number past it, an infinity included.
QString amountWithinSql(const QString& column);

// The codes of a text column as its list in ColumnLimits.cpp gives them, one blank and the empty
// text besides: any other value is beyond the table, and the gate and the judgement of a file
// refuse it. Empty for a column given no list, whose values are judged by their width alone, and
// for a column of another kind.
QStringList codes(const QString& table, const QString& column);

// The same for a long integer column that holds a code: its values, or empty.
QList<qint64> numberCodes(const QString& table, const QString& column);

// The values a long integer column holds by its meaning: a version from 1, the version a receipt
// was taken against from 0 (the bill as billed), a counter within what its numbers can give, any
// other within 32 bits.
struct Range
{
    qint64 least;
    qint64 most;
};
Range numberRange(const QString& table, const QString& column);

// The kind of a column of the program's schema as the program reads it.
using Kind = ProgramSchema::Kind;
// The program's columns of the table, in the schema's order; empty for a table not the program's.
QStringList columnsOf(const QString& table);

// The limit of a text column as a refusal ends: "the program's Name holds 50 characters", "the
// program's AdjFlag holds 1 character", "the program's columns hold 255 characters".
QString widthText(const QString& table, const QString& column);
// A column's name as a refusal names it, its article by how the name is said: "a Name",
// "an Addr1", "a USPS", "an RDate".
QString withArticle(const QString& column);
// "D, F, P, X or a blank".
QString codesText(const QStringList& codes);
// "1 to 2,147,483,647".
QString rangeText(const Range& range);
// "-922,337,203,685,477.50 to 922,337,203,685,477.50".
QString amountRangeText();
// A whole number grouped by thousands, as the refusals show them.
QString grouped(qint64 n);

// Whether a value of the column beyond the table may be changed when a writer carries it over
// from the file or Verify Data Integrity mends it: true only for the columns written out by hand
// beside the table in ColumnLimits.cpp, the texts that describe (names, addresses, descriptions,
// reasons, the rate windows' lines, telephone numbers, the names of taxes and taxing bodies) and
// the codes AAFlag, Reportable, USPS and BTFlag, which every reader takes outside their list as it
// takes a blank. False for every other column of every table: its value is never changed, and it
// is judged wherever it is read (ColumnCheck::decidingColumnsOf), with no other list.
bool mendable(const QString& table, const QString& column);

// The value the file holds in the column of the table as a writer that carries it over writes it
// again. Where the column is mendable: a describing text past its width cut to it by whole
// letters, unless the cut would leave only blanks; a code outside the column's list, judged whole
// before any cut, written as a blank (the empty text), unless trimmed or in capitals it is one of
// the list. Any other value as it stands: where it is beyond the table, the gate names it.
QVariant carriedOver(const QString& table, const QString& column, const QVariant& value);

// The characters of a text as SQLite counts them: a pair of surrogates is one.
qsizetype characters(const QString& text);

// The text cut to at most width characters as SQLite counts them (a pair of surrogates is one).
QString cutToCharacters(const QString& text, int width);

// The ways a value is not one the program writes into its column, in the order they are told.
enum class Refusal { Null, TooLong, NotFinite, NotANumber, OutOfRange, NotAnAmount, NotACode, NotADate };

// The one sentence of a value refused in the column of the table: "The table LKMaster holds a
// TPayFlag of 'Q' in bill 26; the program's TPayFlag holds D, F, P, X or a blank." With no row, as
// the gate tells a value a statement would write: "The table LKMaster would hold a TPayFlag of
// 'Q'; ...". shown: the value as it is told; for TooLong its size ("40 characters").
QString refusalSentence(Refusal why, const QString& table, const QString& column, const QString& shown,
                        const QString& row = QString());

// Why the value is not one the program writes into the column of the table, in words naming the
// table, the column and its limit; nothing when it is, and for a column that is not the program's.
// A null is left to the column's own NOT NULL.
std::optional<QString> refusalOf(const QString& table, const QString& column, const QVariant& value);

// All the table says of one of the program's columns, worked out once, for a writer that judges
// many values of the same columns.
struct Column
{
    Kind kind;
    int width;                  // textWidth
    QStringList codes;          // codes
    QList<qint64> numberCodes;  // numberCodes
    Range range;                // numberRange
    bool mendable;              // mendable
};
// The program's column of the table, as the names are spelled in any case; nothing for a table or
// column that is not the program's. It lives as long as the program.
const Column* columnOf(const QString& table, const QString& column);
// refusalOf for a value of that column, the refusal naming the table and column as given.
std::optional<QString> refusalOf(const Column& limits, const QString& table, const QString& column,
                                 const QVariant& value);
// The same for a value as a tool holds it before binding it, judged as the value it binds: a text
// in UTF-8, a whole number, a double.
std::optional<QString> refusalOf(const Column& limits, const QString& table, const QString& column,
                                 QUtf8StringView text);
std::optional<QString> refusalOf(const Column& limits, const QString& table, const QString& column, qint64 n);
std::optional<QString> refusalOf(const Column& limits, const QString& table, const QString& column, double d);

} // namespace ColumnLimits
