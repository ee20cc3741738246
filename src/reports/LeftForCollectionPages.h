#pragma once

// The pages of the real estate returns of unpaid taxes on the report frame: the page header with
// its fourteen-column grid, the bill line, the totals rows and the certification. One procedure
// per page for the printer and the preview; what differs is the ReturnStyle.

#include "reports/LeftForCollection.h"

#include <QDate>
#include <functional>

class Canvas;
class ReportPages;

struct ReturnStyle
{
    double leftMargin = 1900;  // twips added to every x
    double topMargin = 0;
    double boxHeight = 1000;   // a bill box; the preview's are taller
    bool setLineWidth = true;  // the preview draws with the surface's own width
    bool preview = false;
    // The street-light return heads the third special tax in every district; the real estate
    // return leaves it unheaded in the street-light district.
    bool headThirdSpecialTaxAlways = false;
    // The preview grows by one printer page at every page; else by the page's own height.
    bool previewGrowsByPrinterPage = false;
};
ReturnStyle realEstateReturnStyle(bool preview);
ReturnStyle streetLightReturnStyle(bool preview);

// The vertical positions the pages share, and the bills counted on the page.
struct ReturnLayout
{
    double lineY = 0;
    double nextLineY = 0;    // where the next bill begins
    double gridBottomY = 0;  // the bottom of the tenth bill box
    int billsOnPage = 0;
};

inline constexpr int BillsPerPage = 10;

// A new page (none for the first of the run), its header and the grid; billsOnPage 0. On the
// preview the page begins two lines below the drawing before it and the surface grows by the
// page's height.
void drawReturnPageHeader(ReportPages& pages, const ReturnStyle& s, const ReturnContext& ctx, QDate today,
                          ReturnLayout& l);
// The bill in the next box; the owner's lines are cut to the owner's column.
void drawReturnBillLine(const ReportPages& pages, const ReturnStyle& s, const CurrentBill& bill,
                        const BillAmounts& b, ReturnLayout& l);
// "Total Tax" and "Total Penalty" with their boxes under the grid.
void drawReturnTotals(const ReportPages& pages, const ReturnStyle& s, const ReturnTotals& t, ReturnLayout& l);
// The certification; on the preview it follows the totals rows on the same surface, which grows
// to hold it.
void drawCertification(ReportPages& pages, const ReturnStyle& s, const ReturnContext& ctx, const ReturnTotals& t,
                       ReturnLayout& l);

// Certification texts cut from the stored names.
QString countyFirstWord(const QString& county);
QString countyCutShort(const QString& county);
QString municipalityShortName(const QString& twpBoro);
QString nextYear(const QString& taxYear);

// What one return selects, draws, counts and totals.
struct ReturnRules
{
    QString (*selection)();
    // The run's own test, before the bill line.
    bool (*passes)(const BillRecord& master, const BillRecord& amounts);
    BillAmounts (*amounts)(const BillRecord& master, const BillRecord& amounts, bool streetLightDistrict);
    // A bill drawn is counted on its page.
    bool (*drawn)(const BillAmounts& bill);
    void (*addToTotals)(ReturnTotals& totals, const BillRecord& master, const BillRecord& amounts,
                        const BillAmounts& bill, bool streetLightDistrict);
    bool certification;
};
const ReturnRules& realEstateReturn();
const ReturnRules& streetLightReturn();

// One return: every selected bill in bill-number order, ten drawn bills a page, the totals rows
// on the last page, then (the real estate return) a new sheet on the printer and the
// certification. showBill is told each bill as the walk reaches it. Returns the integrity text of
// a bill that stopped the walk (nothing further drawn), else empty; the totals go to totals.
QString drawReturn(DatabaseConnection& db, ReportPages& pages, const ReturnRules& rules, const ReturnStyle& s,
                   const ReturnContext& ctx, QDate today, ReturnTotals& totals,
                   const std::function<void(const BillRecord&)>& showBill);
