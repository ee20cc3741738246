#pragma once

// The per capita distribution reports: 149-column lines in Courier New 8 bold over a body's per
// capita and occupation columns, one totals type for the county, municipal and school reports.

#include "distribution/DistributionReport.h"

// One per capita distribution row as a report reads it, for one body (its C, T or S columns).
struct PerCapitaRow
{
    QString BillNo;
    int AdjNo = 0;
    QString Control, RecNum, Name;
    Currency PerCapita, DPerCapita, PPerCapita;
    Currency Occupation, DOccupation, POccupation;
    QString PayFlag;
};
// body: "C", "T" or "S".
PerCapitaRow perCapitaRow(const Recordset& rs, const QString& body);

// The totals every per capita distribution report keeps, under the same names.
struct PerCapitaTotals
{
    int SectionTransactionCount = 0;
    Currency SectionPerCapitaFace, SectionPerCapitaDiscount, SectionPerCapitaPenalty;
    Currency SectionOccupationFace, SectionOccupationDiscount, SectionOccupationPenalty;
    int GrandTransactionCount = 0;
    Currency GrandPerCapitaFace, GrandPerCapitaDiscount, GrandPerCapitaPenalty;
    Currency GrandOccupationFace, GrandOccupationDiscount, GrandOccupationPenalty;
    int FaceOnlyCount = 0;
    Currency FaceOnlyPerCapita, FaceOnlyOccupation;
    int DiscountOnlyCount = 0;
    Currency DiscountOnlyPerCapita, DiscountOnlyOccupation;
    int PenaltyOnlyCount = 0;
    Currency PenaltyOnlyPerCapita, PenaltyOnlyOccupation;

    void ResetSectionTotals();
    void ResetGrandTotals();
    // A void counts one transaction with its negated amounts.
    void AccumulateDistributionTotals(const PerCapitaRow& row);
    // The same values as the real estate reports' totals over two taxes (per capita, occupation),
    // for the shared summary block.
    DistributionTotals<2> bodyTotals() const;
};

enum class PerCapitaPage { Receipts, Voids, GrandTotals };

struct PerCapitaReportState
{
    ReportInstallation inst;
    QDate today;
    DistributionPeriod period;
    QString disbNum;
    QString key;
    QString municipalityName;
    QString MunicipalityKindHeading;  // 8, right-aligned
    QString MunicipalityKindTitle;    // 8, left-aligned
};
// The kind words of a BTFlag; blanks for another flag.
void setMunicipalityKind(PerCapitaReportState& s, const QString& btFlag);

// The municipal report's lines.
QStringList pcTwpHeaderLines(const PerCapitaReportState& s, PerCapitaPage page, int pageNumber);
FixedLine pcTwpDetailLine(const PerCapitaRow& r);
QVector<FixedLine> pcTwpSectionTotalsLines(const PerCapitaTotals& t);
// The 56 lines of the grand totals and summary.
QVector<FixedLine> pcTwpGrandTotalsAndSummaryLines(const PerCapitaTotals& t, const PerCapitaReportState& s);


// What one body's report draws; the run of a copy is the same for the three bodies.
struct PerCapitaReportLines
{
    DistributionBody body;
    QStringList (*header)(const PerCapitaReportState&, PerCapitaPage, int pageNumber);
    FixedLine (*detail)(const PerCapitaRow&);
    QVector<FixedLine> (*sectionTotals)(const PerCapitaTotals&);
    QVector<FixedLine> (*grandTotalsAndSummary)(const PerCapitaTotals&, const PerCapitaReportState&);
};
void printPerCapitaCopy(DatabaseConnection& db, ReportPages& pages, const PerCapitaReportState& s,
                        const PerCapitaReportLines& lines,
                        const std::function<void(const Recordset&, bool voids)>& progress);

// The county report's lines: per capita columns only, occupation inside every total.
QStringList pcCountyHeaderLines(const PerCapitaReportState& s, PerCapitaPage page, int pageNumber);
FixedLine pcCountyDetailLine(const PerCapitaRow& r);
QVector<FixedLine> pcCountySectionTotalsLines(const PerCapitaTotals& t);
// The grand totals and summary (the run's page-fit rule keeps them on one sheet).
QVector<FixedLine> pcCountyGrandTotalsAndSummaryLines(const PerCapitaTotals& t, const PerCapitaReportState& s);


// The school report's lines: per capita and occupation columns side by side.
QStringList pcSchoolHeaderLines(const PerCapitaReportState& s, PerCapitaPage page, int pageNumber);
FixedLine pcSchoolDetailLine(const PerCapitaRow& r);
QVector<FixedLine> pcSchoolSectionTotalsLines(const PerCapitaTotals& t);
QVector<FixedLine> pcSchoolGrandTotalsAndSummaryLines(const PerCapitaTotals& t, const PerCapitaReportState& s);

