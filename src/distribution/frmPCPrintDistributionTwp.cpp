/*
 * Sets up the per capita report window for the municipality with a caption, its stamp and four
 * line functions, listed in the order heading, detail, section totals, grand totals.
 */
#include "distribution/frmPCPrintDistributionTwp.h"

frmPCPrintDistributionTwp::frmPCPrintDistributionTwp(QWidget* parent)
    : PerCapitaReportWindow(QStringLiteral("Print Twp/Boro/City Distribution Report"),
                            {MunicipalStamp, pcTwpHeaderLines, pcTwpDetailLine, pcTwpSectionTotalsLines,
                             pcTwpGrandTotalsAndSummaryLines},
                            parent)
{
}
