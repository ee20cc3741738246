#pragma once

// The rate table's rows as the three rate windows read and save them, and the checks and date
// figuring those windows share. Plain functions over texts and the connection; no widgets.

#include "db/DatabaseConnection.h"
#include "db/InsertRow.h"
#include "db/StoredValue.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

// The installation's district and ward: the first row of tbl_District. Throws MissingRowError.
struct InstallationKey
{
    QString district;
    QString ward;
};
InstallationKey readInstallationKey(DatabaseConnection& db);

// The installation's municipality row of tbl_TwpBoro (its district and ward). Throws
// MissingRowError naming the row when there is none.
Recordset readMunicipalityRow(DatabaseConnection& db, const InstallationKey& key);

// The first Millfile row of a district and ward, whatever its tax year (the rate windows show and
// save that row; the first in the table's own order, as every other reader takes it). Throws
// MissingRowError naming the row when there is none.
Recordset readRateRowOf(DatabaseConnection& db, const QString& district, const QString& ward);
inline constexpr const char* CountyDistrict = "00";
inline constexpr const char* CountyWard = "0";

// The rate row of a district and ward as a refusal names it: "the rate row of district 14 ward 1".
StoredRow rateRowNamed(const QString& district, const QString& ward);
// Each value of the rate row (as read) beyond the table, in the columns given that are not
// describing, as stored (storedValuesBeyond): what the window that keeps the row names.
QList<ValueBeyond> rateValuesBeyond(DatabaseConnection& db, const Recordset& row, const QString& district,
                                    const QString& ward, const QStringList& columns);

// A rate window's box as it shows a stored value: trimmed text, null as blank; a date as
// MM/dd/yyyy.
QString RateBoxText(const QVariant& value);
QString RateDateBoxText(const QVariant& value);

// What a rate box holds as a number, when it is one (blanks around, a sign, digits, a point).
std::optional<double> RateNumber(const QString& text);

// The masks the rates are printed in: a box refuses a number its mask cannot show (FitsMask), such
// as a negative millage or one of four whole digits, with its own message. A percent box holds the
// percent; its mask shows the rate, the percent / 100, as the bills print 2 as "2%".
inline const QString MillageMask = QStringLiteral("###.000");           // the receipts' mills
inline const QString PercentMask = QStringLiteral("#0.##%");            // the bills' discount and penalty
inline const QString FlatTaxMask = QStringLiteral("$###,###,###.00");   // per capita adjustment's rates
inline const QString ToleranceMask = QStringLiteral("###.##");          // the overages it bounds
// The number of a box shown in the mask, when it holds one the mask can show; an empty mask bounds
// nothing.
std::optional<double> RateNumberForMask(const QString& text, const QString& mask);

// A date box: empty for blanks; a valid date for M/d/yyyy or MM/dd/yyyy; nullopt when it is neither.
std::optional<QDate> RateDate(const QString& text);

// The first of a set of date boxes that fails: -1 when every box is blank (the set is not
// tested) or every box holds a valid date.
int FirstInvalidDateOfSet(const QStringList& texts);

// Figure Dates On Mail Date: the billing's dates from its mail date, every one written m/d/yyyy.
// Months are added keeping the day, or the last day of a shorter month.
struct BillingDateTexts
{
    QString mailDate, discDate, faceDate1, faceDate2, penDate, lastDate, taxDate;
};
std::optional<BillingDateTexts> FigureDatesOnMailDate(const QString& mailDateText);
QString ShortDateText(QDate date);   // m/d/yyyy

// One update of the row of (district, ward, tax year): the columns in the order given, each with
// its value bound (a number, a text, or a null date). One statement in one transaction; throws
// DbError when the database refuses it or when no row has that key.
using RateColumns = std::vector<std::pair<QString, QVariant>>;
void UpdateRateRow(DatabaseConnection& db, const QString& district, const QString& ward, const QString& taxYear,
                   const RateColumns& columns);

// What a rate window showed of its row: every column as read, and the value each column it saves
// would have been given from its boxes as they were filled.
struct RateRowShown
{
    QString district, ward, taxYear;
    QVariantMap stored;  // by column name in lower case
    QVariantMap boxes;   // likewise
};
RateRowShown RateRowAsShown(const Recordset& row, const QString& district, const QString& ward,
                            const RateColumns& boxesAsFilled);

// A rate window's save of the row it showed, in one transaction that reads the row again first. A
// column that another workstation changed since it was shown is kept as that one left it when
// this window's box still holds what it showed (the window writes only what it changed of it);
// when the collector changed that box too, nothing is saved and ChangedElsewhere says so. Without
// a change elsewhere every column is written as given. Once saved, shown holds what the window's
// next save rests on: the columns written as saved, the boxes as they stand (a column kept stays
// one changed elsewhere). The row is read again unjudged, as the window read it: compared, not
// judged. Throws DbError as UpdateRateRow does.
void SaveRateRow(DatabaseConnection& db, RateRowShown& shown, const RateColumns& columns);

// What a rate window shows after SaveRateRow refused its save.
inline const QString RatesChangedElsewhereText = QStringLiteral(
    "The rates were changed at another workstation after this window showed them. Nothing was saved; the rates "
    "are shown again as they are now.");

// A date box's value for the update: the date, or a null date for a blank box.
QVariant RateDateValue(const QString& text);
