#pragma once

// The county distribution report: the county's taxes (county, the county special tax, library)
// of one real estate county distribution, its header, columns, summary and calculated view.

#include "distribution/DistributionReport.h"

inline constexpr std::array<TaxColumns, 3> CountyTaxColumns{{
    {"County", "DCounty", "PCounty"},
    {"C1Face", "DC1Face", "PC1Face"},
    {"Library", "DLibrary", "PLibrary"},
}};
using CountyTotals = DistributionTotals<3>;

// What the county report prints from, besides the rows.
struct CountyReportState
{
    ReportInstallation inst;
    QDate today;
    DistributionPeriod period;
    QString disbNum;             // two digits
    QString key;                 // the county rate row's tax year and the two digits
    QString countyS1TaxName;     // S1TaxName of the county rate row
    QString countySpecTaxDesc;   // Desc1 of the first county Spectax row, or "Spec. 1"
    int countyDiscountRate = 0;  // SD and SP as whole numbers
    int countyPenaltyRate = 0;
    bool calculated = true;
    bool summaryOnly = false;
};

// The county rate row's values of a run: the tax year of the key, the special tax's name and
// description, the rates.
struct CountyRunValues
{
    QString taxYear;
    QString countyS1TaxName;
    QString countySpecTaxDesc;
    int countyDiscountRate = 0;
    int countyPenaltyRate = 0;
};
CountyRunValues readCountyRunValues(DatabaseConnection& db, const ReportInstallation& inst);

// The state of a run for the checked number: the installation, the county rate row's values, the
// period (the last distribution keeps the one figured from the installation's tax year at load).
CountyReportState readCountyReportState(DatabaseConnection& db, const NumberCheck& n, const LastDistribution& last,
                                        const QDate& today, bool calculated, bool summaryOnly);

// The header of a section ("R" or "V") with the county's columns.
DistributionHeading countyHeading(const CountyReportState& s, const QString& section);
// The calculated view: county and library discount and penalty at the county's rates, none on
// the county special tax.
void calculateCountySummary(CountyTotals& t, int discountRate, int penaltyRate);
// The 58 lines of the summary block.
QVector<FixedLine> countySummaryLines(const CountyTotals& t, bool calculated);

// One copy (or the preview) of the report.
void printCountyCopy(DatabaseConnection& db, ReportPages& pages, const CountyReportState& s,
                     const std::function<void(const Recordset&, bool voids)>& progress, CountyTotals* totalsOut = nullptr);
