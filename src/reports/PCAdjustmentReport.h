#pragma once

// The per capita adjustment report: the same three sections as the real estate report, read by
// the same machinery, laid out as a fixed-width listing of 146 columns in Courier New.

#include "reports/AdjustmentReport.h"

// One per capita bill version's taxes, or the running sums of a section.
struct PerCapitaAmounts
{
    Currency Tax;  // the sum of the six below
    Currency CPerCapita, COccupation, TPerCapita, TOccupation, SPerCapita, SOccupation;

    static PerCapitaAmounts of(const BillRecord& row);
    // The columns of read.
    static constexpr const char* columns = "CPerCapita, COccupation, TPerCapita, TOccupation, SPerCapita, SOccupation";
    void add(const PerCapitaAmounts& other);
    bool operator==(const PerCapitaAmounts&) const = default;
};

using PCAdjustmentEntry = AdjustmentEntryOf<PerCapitaAmounts>;
using PCAdjustmentSection = AdjustmentSectionOf<PerCapitaAmounts>;

// The sections over PCMaster, PCAdjust, PCAdds and PCAddress. Each entry carries the block's name
// and address (the bill's latest address change when its master row is flagged "A"); a bill so
// flagged without any change ends the section there (integrityStop). A version whose bill has no
// master row is a MissingRowError naming it.
PCAdjustmentSection readPCAddedBills(DatabaseConnection& db, const AdjustmentCriteria& c);
PCAdjustmentSection readPCAdjustedBills(DatabaseConnection& db, const AdjustmentCriteria& c);
PCAdjustmentSection readPCExoneratedBills(DatabaseConnection& db, const AdjustmentCriteria& c);

// ---- The pages

struct PCAdjustmentHeading
{
    QDate today;
    QString ward;
    QString district;
    QString twpBoro;  // 30 characters; "City Of " and the name for a city
    QString kind;     // "TOWNSHIP", "BOROUGH", "CITY", right-aligned in 8
    QString startText;
    QString endText;
    QString printOrder;    // 21 characters, right-aligned
    QString sectionTitle;  // 16 characters
};

// The installation's ward and district and its municipality row (a missing district or
// municipality row is a MissingRowError naming it).
PCAdjustmentHeading readPCAdjustmentHeading(DatabaseConnection& db);

inline constexpr double PCAdjustmentPageMargin = 1500;

// The lines, each 146 columns at most, as the listing prints them.
QStringList pcAdjustmentHeaderLines(const PCAdjustmentHeading& h, int pageNumber);
QStringList pcAdjustmentColumnHeads(const PCAdjustmentHeading& h);
QStringList pcAdjustmentDetailLines(const PCAdjustmentHeading& h, const PCAdjustmentEntry& e);
QStringList pcAdjustmentTotalsLines(const PCAdjustmentHeading& h, const PCAdjustmentSection& s);

// The page header and column heads, beginning a new page unless it is the first.
void printPCAdjustmentPageHeader(ReportPages& pages, const PCAdjustmentHeading& h);
// One section: nothing without entries; else its header, the blocks (a new page before one past
// the page-full line or that would pass the printable bottom) and, unless the section stopped at
// an incomplete address change, its totals. progress is called before each block.
void drawPCAdjustmentSection(ReportPages& pages, PCAdjustmentHeading& h, const PCAdjustmentSection& s,
                             const std::function<void(const PCAdjustmentEntry&)>& progress);
// The page of a run that found nothing: the header with the last section's texts and the line.
void drawPCNoAdjustmentsFound(ReportPages& pages, const PCAdjustmentHeading& h);
