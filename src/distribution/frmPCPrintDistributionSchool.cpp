/*
 * Sets up the per capita report window for the school with a caption, its stamp and four line
 * functions, listed in the order heading, detail, section totals, grand totals.
 */
#include "distribution/frmPCPrintDistributionSchool.h"

frmPCPrintDistributionSchool::frmPCPrintDistributionSchool(QWidget* parent)
    : PerCapitaReportWindow(QStringLiteral("Print School Distribution Report"),
                            {SchoolStamp, pcSchoolHeaderLines, pcSchoolDetailLine, pcSchoolSectionTotalsLines,
                             pcSchoolGrandTotalsAndSummaryLines},
                            parent)
{
}
