#include "distribution/frmPCPrintDistributionSchool.h"

#include "app/platform/Clock.h"
#include "db/DatabaseConnection.h"

namespace {

DistributionReportLayout schoolLayout()
{
    DistributionReportLayout l;
    l.caption = QStringLiteral("Print School Distribution Report");
    l.tables = PerCapitaDistribution;
    l.body = SchoolStamp;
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

frmPCPrintDistributionSchool::frmPCPrintDistributionSchool(QWidget* parent)
    : DistributionReportWindow(schoolLayout(), parent)
{
}

void frmPCPrintDistributionSchool::prepareRun(const NumberCheck& n)
{
    PerCapitaReportState& s = m_state;
    s = PerCapitaReportState();
    s.inst = readReportInstallation(Connection());
    s.today = programClock().today();
    s.disbNum = n.twoDigits;
    s.key = distributionKey(s.inst.rows.districtRates.text(QStringLiteral("TaxYear")), n.twoDigits);
    m_number = n.number;
}

void frmPCPrintDistributionSchool::drawCopy(ReportPages& pages)
{
    // The period and the municipality are set again for every copy.
    PerCapitaReportState& s = m_state;
    s.period = readPeriod(Connection(), PerCapitaDistribution, SchoolStamp, m_number,
                          s.inst.rows.districtRates.text(QStringLiteral("TaxYear")));
    s.municipalityName = readReportInstallation(Connection()).rows.twpBoro.text(QStringLiteral("TwpBoro"));
    printPCSchoolCopy(Connection(), pages, s, rowDisplay());
}
