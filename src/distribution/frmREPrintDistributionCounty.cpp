#include "distribution/frmREPrintDistributionCounty.h"

#include "app/platform/Clock.h"
#include "db/DatabaseConnection.h"

frmREPrintDistributionCounty::frmREPrintDistributionCounty(QWidget* parent)
    : DistributionReportWindow({QStringLiteral("Print County Distribution Report"), RealEstateDistribution, CountyStamp,
                                false, false},
                               parent)
{
}

void frmREPrintDistributionCounty::prepareRun(const NumberCheck& n)
{
    DatabaseConnection& db = Connection();
    CountyReportState& s = m_state;
    s = CountyReportState();
    s.inst = readReportInstallation(db);
    const CountyRunValues v = readCountyRunValues(db, s.inst);
    s.today = programClock().today();
    s.disbNum = n.twoDigits;
    s.key = distributionKey(v.taxYear, n.twoDigits);
    s.countyS1TaxName = v.countyS1TaxName;
    s.countySpecTaxDesc = v.countySpecTaxDesc;
    s.countyDiscountRate = v.countyDiscountRate;
    s.countyPenaltyRate = v.countyPenaltyRate;
    s.calculated = chkCalculated->isChecked();
    s.summaryOnly = chkSummaryOnly->isChecked();
    // The last distribution keeps the period figured at load (from the installation's tax year).
    if (n.number == m_last.number)
        s.period = periodBetween(m_last.previousDate, m_last.date,
                                 m_inst.rows.districtRates.text(QStringLiteral("TaxYear")));
    else
        s.period = readPeriod(db, RealEstateDistribution, CountyStamp, n.number, v.taxYear);
}

void frmREPrintDistributionCounty::drawCopy(ReportPages& pages)
{
    printCountyCopy(Connection(), pages, m_state, rowDisplay());
}
