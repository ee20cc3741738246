/*
 * Runs the real estate county report in two steps that share m_state. prepareRun fills it from the
 * checked number, today's date and the two check boxes. drawCopy prints from it and reads nothing
 * afresh itself, so prepareRun has to come first.
 */
#include "distribution/frmREPrintDistributionCounty.h"

#include "platform/Clock.h"
#include "db/DatabaseConnection.h"

frmREPrintDistributionCounty::frmREPrintDistributionCounty(QWidget* parent)
    : DistributionReportWindow({QStringLiteral("Print County Distribution Report"), RealEstateDistribution, CountyStamp,
                                false, false},
                               parent)
{
}

void frmREPrintDistributionCounty::prepareRun(const NumberCheck& n)
{
    m_state = readCountyReportState(Connection(), n, m_last, programClock().today(), chkCalculated->isChecked(),
                                    chkSummaryOnly->isChecked());
}

void frmREPrintDistributionCounty::drawCopy(ReportPages& pages)
{
    printCountyCopy(Connection(), pages, m_state, rowDisplay());
}
