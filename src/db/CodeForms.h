#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

// One blank and exact codes, as the table holds them (db/ColumnLimits). Every comparison of a value
// read from a code column of the data file goes through these forms, in C++ and in SQL: a code is
// compared exactly ("a" and "A " are not "A"), '' and ' ' are the one blank, and nothing is trimmed.
// The code columns compare without regard to case, so a code compared with "=" alone in SQL takes a
// lower-case letter for its own. The program's own values (the collector's choice in a window, a
// window's mode, a period or a letter the program works out, a shortcut typed in a box) are not
// stored codes and are compared as they are.
namespace ColumnCheck {

// A code column's blank as the table holds it: the empty text or one space.
inline bool isBlankCode(QStringView value)
{
    return value.isEmpty() || value == QLatin1StringView(" ");
}
inline bool isBlankCode(QLatin1StringView value)
{
    return value.isEmpty() || value == QLatin1StringView(" ");
}
inline bool isBlankCode(const QString& value)
{
    return isBlankCode(QStringView(value));
}
// The same as a list of texts, for a list of a column's codes.
const QStringList& blankCodes();
// Whether a code column's value is code, exactly: "a" and "A " are not "A".
inline bool isCode(QStringView value, QLatin1StringView code)
{
    return value == code;
}
// Whether two values of a code column hold the same code: exactly, or both the one blank.
inline bool isSameCode(QStringView a, QStringView b)
{
    return a == b || (isBlankCode(a) && isBlankCode(b));
}
// The blank in SQL, of the column (or expression) c.
QString blankSql(const QString& c);
// Whether the code column c holds code, compared exactly (the columns themselves compare without
// regard to case), in SQL.
QString codeSql(const QString& c, const QString& code);

} // namespace ColumnCheck
