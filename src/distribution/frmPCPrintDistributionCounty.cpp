/*
 * Sets up the per capita report window for the county with a caption, its stamp and four line
 * functions, listed in the order heading, detail, section totals, grand totals.
 */
#include "distribution/frmPCPrintDistributionCounty.h"

frmPCPrintDistributionCounty::frmPCPrintDistributionCounty(QWidget* parent)
    : PerCapitaReportWindow(QStringLiteral("Print County Distribution Report"),
                            {CountyStamp, pcCountyHeaderLines, pcCountyDetailLine, pcCountySectionTotalsLines,
                             pcCountyGrandTotalsAndSummaryLines},
                            parent)
{
}
