#pragma once

// The real estate receipts-for-deposit report's pages: the Arial page header, the three-line
// receipt and void entries, the section and grand totals lines and the Courier totals page by
// taxing body. One procedure per page part serves the printer and the preview; what differs
// between the two (a void entry 100 twips right on paper, "Applied" at W - 3300 against W - 3200,
// the final void title) follows from ReportPages::isPreview.

#include "db/ColumnBlocks.h"
#include "reports/ReceiptReport.h"

#include <QDate>
#include <QString>
#include <array>

class DatabaseConnection;

// Column indexes of the real estate amounts (RealEstateReceiptReport's order): each item's face,
// discount and penalty, then Overage and Refund.
namespace REColumn {
#define LK_RE_ITEM_COLUMNS(X) X, D##X, P##X,
enum : int { LK_RE_ITEMS(LK_RE_ITEM_COLUMNS) Overage, Refund };
#undef LK_RE_ITEM_COLUMNS
}

// What the page headers and the totals page print besides the rows.
struct REReceiptHeading
{
    QDate today;
    QString district;
    QString ward;
    int intNo = 0;
    QString municipalityName;       // TwpBoro, 30 characters
    QString municipalityKind;       // "Township", "Borough", "City"
    QString countySpecialTaxName;   // ProperCase of the county S1TaxName, 10 characters
    std::array<QString, 5> specialTaxNames;  // 0 the county's, 1 to 3 the municipal ones, 4 never shown
    QString orderTitle;
    QString periodStart;            // the criterion's boxes as they stand
    QString periodEnd;
};

// The names of a run: the municipality, the county special tax and the special-tax names
// through the shared Spectax reader. Throws MissingRowError for a missing installation row.
REReceiptHeading readREReceiptHeading(DatabaseConnection& db);

// The sums of one row or totals record, as the lines print them (nine taxes).
inline ReceiptSums reReceiptSums(const QVector<Currency>& amounts)
{
    return receiptSums(amounts, 9);
}

// The bill text: BillNo, and "-" and the two-digit AdjNo when there is one; never cut, so an
// adjustment past 99 prints whole.
QString reBillText(const ReceiptRow& row);

// The page parts.
void printREReceiptHeader(ReportPages& pages, const REReceiptHeading& h, bool voidsSection);
void printREReceiptEntry(ReportPages& pages, const ReceiptRow& row, bool isVoid);
void printREReceiptTotals(ReportPages& pages, const ReceiptTotals& t);
// The 23 lines of the totals page by taxing body (fixed-width, Courier).
QVector<FixedLine> reSummaryLines(const ReceiptTotals& t, const REReceiptHeading& h);
void printRESummaryTotals(ReportPages& pages, const ReceiptTotals& t, const REReceiptHeading& h);

// The whole report on the pages.
void printREReceiptReport(ReportPages& pages, const ReceiptReportRun& run, const REReceiptHeading& h,
                          const ReceiptReportOptions& o, const std::function<void(const ReceiptEntry&)>& progress);
