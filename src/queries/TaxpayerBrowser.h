#pragma once

// The one-taxpayer browsers: their statements, the period shown and the amounts of a bill row.

#include "common/Currency.h"
#include "db/Recordset.h"
#include "queries/QueryLists.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct BrowserKind
{
    const char* master;   // LKMaster, PCMaster
    const char* adjust;   // LKAdjust, PCAdjust
    bool realEstate;
    // After the message at an end, the real estate browser stands on the first or last bill
    // again; the per capita one stays beyond the end until the other arrow is pressed.
    bool backFromEnds;
};
inline constexpr BrowserKind REBrowser{"LKMaster", "LKAdjust", true, true};
inline constexpr BrowserKind PCBrowser{"PCMaster", "PCAdjust", false, false};

// Every bill from the criterion on, in the order of the key; every typed text quoted.
QString browseSql(const BrowserKind& kind, SearchType type, const SearchCriteria& criteria);
// Where the browse stands after the search: the first row whose key is not less than the
// criterion (names as typed, compared without regard to case).
FindCriteria browseFind(SearchType type, const SearchCriteria& criteria);
// The adjustment rows of a bill, the latest last.
QString adjustSql(const BrowserKind& kind, const QString& billNo);

// "D" when today is on or before the last discount day, "F" on or before FaceDate2, else "P".
QString choosePayPeriod(QDate today, QDate discDate, QDate faceDate2);
// The column of an amount item for a period: DCounty, County or PCounty.
QString periodColumn(const QString& item, const QString& payPeriod);
// An amount of the row for the period, in cents as the box shows it.
Currency periodAmount(const Recordset& row, const QString& item, const QString& payPeriod);
// How the browsers show amounts: "$###,###,###.00" (zero as $.00).
QString BrowserMoney(Currency amount);

// The browsers' message texts.
namespace BrowserText {
inline const QString Title = QStringLiteral("Query Taxpayers");
inline const QString Beginning = QStringLiteral("You have reached the beginning of the file");
inline const QString End = QStringLiteral("You have reached the end of the file");
inline const QString NoPayment = QStringLiteral("There Has Been No Payment Made On This Account.");
inline const QString IntegrityTitle = QStringLiteral("Database Integrity Error");
inline const QString Integrity = QStringLiteral(
    "The system has detected an incomplete adjustment transaction. Please got to the UTILITIES menu and run the "
    "VERIFY DATA INTEGRITY option to correct this issue.");
} // namespace BrowserText
