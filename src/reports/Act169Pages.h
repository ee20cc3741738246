#pragma once

// The pages of the Act 169 report, one routine per page for the four report types and both
// surfaces: what differs by type comes from a table, what differs by surface from ReportPages.

#include "reports/Act169Figures.h"

#include <QString>

class ReportPages;

// The report types in the order of the window's list.
enum class Act169ReportType { CountyRE = 0, TwpRE = 1, TwpPC = 2, School = 3 };

// The names and labels the pages print, read when the window loads (trimmed when printed).
struct Act169PageTexts
{
    QString reportYear;
    QString monthName;
    QString municipalityName;
    QString schoolDistrictName;
    QString municipalityKind;       // "Township", "Borough" or "City"
    QString countySpecialTaxLabel;  // the county rate row's special tax, in proper case
    QString specialTaxName[5];      // 0 the county's special tax, 1 to 3 the district's, 4 spare
};

// Page 1, "A. Collections" and "B. Reconciliation of Cash Collected", from the figures; leaves
// each page column of the type at line 12 of its column.
void DrawAct169FirstPage(ReportPages& pages, Act169ReportType type, const Act169PageTexts& texts, Act169Figures& f);

// Page 2, "C. Payment of Taxes": the type's remittances of the month in eight slots, or the
// addendum note when the type has nine or more (entries of zero amount counted, never listed);
// the report total is the sum of the page columns page 1 left.
void DrawAct169PaymentsPage(ReportPages& pages, Act169ReportType type, const Act169Figures& f);
// True when the type's remittances go to the addendum.
bool Act169NeedsAddendum(Act169ReportType type, const Act169Figures& f);
// The addendum, drawn only when Act169NeedsAddendum: every remittance of non-zero amount on as
// many sheets as they take, each under the title, the caption of line 14 and its headings; the
// Total row closes the last.
void DrawAct169Addendum(ReportPages& pages, Act169ReportType type, const Act169Figures& f);
