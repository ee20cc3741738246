/*
 * Prints the real estate municipal distribution in two steps that share m_state and m_number.
 * prepareRun must come first, since drawCopy takes the tax year from the rates it read.
 */
#include "distribution/frmREPrintDistributionTwp.h"

#include "platform/Clock.h"
#include "db/DatabaseConnection.h"

frmREPrintDistributionTwp::frmREPrintDistributionTwp(QWidget* parent)
    : DistributionReportWindow({QStringLiteral("Print Twp/Boro/City Distribution Report"), RealEstateDistribution,
                                MunicipalStamp, false, true},
                               parent)
{
}

void frmREPrintDistributionTwp::prepareRun(const NumberCheck& n)
{
    TwpReportState& s = m_state;
    // Clears whatever an earlier run left in the state.
    s = TwpReportState();
    s.inst = readReportInstallation(Connection());
    s.today = programClock().today();
    s.disbNum = n.twoDigits;
    s.key = distributionKey(s.inst.rows.districtRates.text(QStringLiteral("TaxYear")), n.twoDigits);
    // The boxes are read once here, so a later click does not alter the copies of this run.
    s.calculated = chkCalculated->isChecked();
    s.summaryOnly = chkSummaryOnly->isChecked();
    m_number = n.number;
}

void frmREPrintDistributionTwp::drawCopy(ReportPages& pages)
{
    // The period and the names are figured afresh for every copy.
    TwpReportState& s = m_state;
    s.period = readPeriod(Connection(), RealEstateDistribution, MunicipalStamp, m_number,
                          s.inst.rows.districtRates.text(QStringLiteral("TaxYear")));
    // Has to run before printTwpCopy, which prints from the same state.
    fillMunicipalValues(s);
    printTwpCopy(Connection(), pages, s, rowDisplay());
}
