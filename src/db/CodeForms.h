#pragma once

#include <QString>

// One blank and exact codes, as the table holds them (db/ColumnLimits): the forms every reader of
// a code column uses, in C++ and in SQL. The code columns compare without regard to case, so a
// code compared with "=" alone takes a lower-case letter for its own.
namespace ColumnCheck {

// A code column's blank as the table holds it: the empty text or one space.
bool isBlankCode(const QString& value);
// The same in SQL, of the column (or expression) c.
QString blankSql(const QString& c);
// Whether the code column c holds code, compared exactly (the columns themselves compare without
// regard to case), in SQL.
QString codeSql(const QString& c, const QString& code);

} // namespace ColumnCheck
