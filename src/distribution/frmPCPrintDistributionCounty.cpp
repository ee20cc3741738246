#include "distribution/frmPCPrintDistributionCounty.h"

#include "app/platform/Clock.h"
#include "db/DatabaseConnection.h"

namespace {

DistributionReportLayout countyLayout()
{
    DistributionReportLayout l;
    l.caption = QStringLiteral("Print County Distribution Report");
    l.tables = PerCapitaDistribution;
    l.body = CountyStamp;
    l.perCapita = true;
    l.toolTips = true;
    l.checkBoxes = false;
    l.mapBoxes = false;
    l.height = 3690;
    l.buttonTop = 1200;
    l.rowDisplayTop = 1800;
    return l;
}

} // namespace

frmPCPrintDistributionCounty::frmPCPrintDistributionCounty(QWidget* parent)
    : DistributionReportWindow(countyLayout(), parent)
{
}

void frmPCPrintDistributionCounty::prepareRun(const NumberCheck& n)
{
    PerCapitaReportState& s = m_state;
    s = PerCapitaReportState();
    s.inst = readReportInstallation(Connection());
    s.today = programClock().today();
    s.disbNum = n.twoDigits;
    s.key = distributionKey(s.inst.rows.districtRates.text(QStringLiteral("TaxYear")), n.twoDigits);
    m_number = n.number;
}

void frmPCPrintDistributionCounty::drawCopy(ReportPages& pages)
{
    // The period and the municipality are set again for every copy.
    PerCapitaReportState& s = m_state;
    s.period = readPeriod(Connection(), PerCapitaDistribution, CountyStamp, m_number,
                          s.inst.rows.districtRates.text(QStringLiteral("TaxYear")));
    s.municipalityName = readReportInstallation(Connection()).rows.twpBoro.text(QStringLiteral("TwpBoro"));
    printPCCountyCopy(Connection(), pages, s, rowDisplay());
}
