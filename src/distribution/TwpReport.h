#pragma once

// The municipal (Twp/Boro/City) distribution report: the municipal tax and its three special
// taxes of one real estate municipal distribution, its header, columns, summary and calculated view.

#include "distribution/DistributionReport.h"

inline constexpr std::array<TaxColumns, 4> MunicipalTaxColumns{{
    {"Twp", "DTwp", "PTwp"},
    {"S1Face", "DS1Face", "PS1Face"},
    {"S2Face", "DS2Face", "PS2Face"},
    {"S3Face", "DS3Face", "PS3Face"},
}};
using MunicipalTotals = DistributionTotals<4>;

struct TwpReportState
{
    ReportInstallation inst;
    QDate today;
    DistributionPeriod period;
    QString disbNum;                  // two digits
    QString key;                      // the installation's tax year and the two digits
    QString municipalityKind;         // "Township", "Borough", "City" (blank for another flag)
    std::array<QString, 3> specialTaxNames;  // "Spec. #k" when the district has no k-th special tax
    double discountRate = 0;          // TD and TP of the installation's rate row
    double penaltyRate = 0;
    bool calculated = true;
    bool summaryOnly = false;
};

// The kind, the special-tax names and the rates of the installation; the tax year of the key.
void fillMunicipalValues(TwpReportState& s);

DistributionHeading twpHeading(const TwpReportState& s, const QString& section);
void calculateMunicipalSummary(MunicipalTotals& t, double discountRate, double penaltyRate);
// The summary block: 46 lines and 4 per tax shown (the municipal tax and each named special tax).
QVector<FixedLine> municipalSummaryLines(const MunicipalTotals& t, const TwpReportState& s);

void printTwpCopy(DatabaseConnection& db, ReportPages& pages, const TwpReportState& s,
                  const std::function<void(const Recordset&, bool voids)>& progress,
                  MunicipalTotals* totalsOut = nullptr);
