#pragma once

// The per capita left-for-collection report: in name order, every per capita and occupation bill
// with unpaid tax of the chosen taxing bodies, page totals at the foot of each page and the
// district totals with a summary by taxing body on a page of their own.

#include "reports/LeftForCollection.h"

#include <QDate>
#include <QVector>
#include <array>
#include <functional>

class ReportPages;

enum class PerCapitaPrintType { AllTaxes, TownshipOnly, SchoolOnly };

// The six taxes in the order of the report's lines.
enum PerCapitaTax { CountyPerCapita, CountyOccupation, TwpPerCapita, TwpOccupation, SchoolPerCapita,
                    SchoolOccupation, PerCapitaTaxCount };

// A bill count and the unpaid face and penalty addition of each tax.
struct LeftForCollectionTotals
{
    int BillCount = 0;
    std::array<Currency, PerCapitaTaxCount> face{};
    std::array<Currency, PerCapitaTaxCount> penalty{};
    bool operator==(const LeftForCollectionTotals&) const = default;
};

// The bills of a print type, in name order. Print and preview select alike.
QString perCapitaSelectionSql(PerCapitaPrintType type);
// The body of a tax (0 county, 1 municipality, 2 school) and whether the print type prints it.
bool printTypeIncludes(PerCapitaPrintType type, int body);
// A body's flag blank and its per capita plus occupation face positive; a null fails.
bool perCapitaBodyUnpaid(const BillRecord& master, const BillRecord& amounts, int body);
// Listed: some body of the print type passes its test.
bool perCapitaListed(const BillRecord& master, const BillRecord& amounts, PerCapitaPrintType type);
// Every unpaid body of the bill, whatever the print type.
void AddBillToTotals(LeftForCollectionTotals& totals, const BillRecord& master, const BillRecord& amounts);

struct PerCapitaTaxLine
{
    QString label;
    Currency face;
    Currency penalty;
};
// The bill's tax lines: each tax of an unpaid body of the print type with a positive face.
QVector<PerCapitaTaxLine> perCapitaTaxLines(const BillRecord& master, const BillRecord& amounts,
                                            PerCapitaPrintType type, const QString& btFlag);
QString perCapitaTaxLabel(PerCapitaTax tax, const QString& btFlag);

// The whole report on the pages. Returns the integrity text of a bill that stopped it (nothing
// further drawn), else empty.
QString drawPerCapitaReport(DatabaseConnection& db, ReportPages& pages, const ReturnContext& ctx,
                            PerCapitaPrintType type, QDate today, LeftForCollectionTotals& district,
                            const std::function<void(const BillRecord&)>& showBill);
// The preview's own text for a bill whose adjustment rows are missing.
inline constexpr const char* IncompleteAdjustmentChangeText =
    "The system has detected an incomplete adjustment change transaction. Please got to the UTILITIES menu and run "
    "the VERIFY DATA INTEGRITY option to correct this issue.";
