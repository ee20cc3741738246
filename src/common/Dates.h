#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// A date typed in a box: MM/dd/yyyy, also M/d/yyyy, always with a four-digit year. An invalid
// QDate when the text is no such calendar date.
QDate ParseTypedDate(const QString& text);
bool IsTypedDate(const QString& text);

// A date typed as a criterion (a distribution date, a report's date range): M/d/yyyy as above, or
// M/d/yy with a two-digit year taken as 2000-2029 for 00-29 and 1930-1999 for 30-99, as the
// collector's old program read them. The caller shows the result again with ShowDate (MM/dd/yyyy).
// An invalid QDate when the text is no such calendar date.
QDate ParseCriteriaDate(const QString& text);

// A date as boxes and lists show it: MM/dd/yyyy (empty for a null date).
QString ShowDate(QDate date);

// A date written by an insert or update: the stored literal 'yyyy-mm-dd', or Null for no date.
QString SqlDate(QDate date);

// A date in a condition: cdate('mm/dd/yyyy'), compared through the database's cdate.
QString CDateSql(QDate date);

// A date column as read back: a QDate, or 'yyyy-mm-dd' / 'mm/dd/yyyy' text; null or unreadable
// values give an invalid QDate.
QDate StoredDate(const QVariant& value);

// A date by a mask of the collector's old program: "mmmm" the month's name, "mmm" its first three
// letters, "mm"/"m" its number with/without a leading zero, "dd"/"d" the day alike, "yyyy"/"yy" the
// year; other characters print as they stand ("mmmm d, yyyy" gives "December 5, 2014"). Month
// names are English whatever the locale. Empty for an invalid date.
QString FormatDateMask(QDate date, const QString& mask);
