#include "distribution/frmPCPrintDistributionTwp.h"

#include "app/platform/Clock.h"
#include "db/DatabaseConnection.h"

namespace {

DistributionReportLayout twpLayout()
{
    DistributionReportLayout l;
    l.caption = QStringLiteral("Print Twp/Boro/City Distribution Report");
    l.tables = PerCapitaDistribution;
    l.body = MunicipalStamp;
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

frmPCPrintDistributionTwp::frmPCPrintDistributionTwp(QWidget* parent) : DistributionReportWindow(twpLayout(), parent)
{
}

void frmPCPrintDistributionTwp::prepareRun(const NumberCheck& n)
{
    PerCapitaReportState& s = m_state;
    s = PerCapitaReportState();
    s.inst = readReportInstallation(Connection());
    s.today = programClock().today();
    s.disbNum = n.twoDigits;
    s.key = distributionKey(s.inst.rows.districtRates.text(QStringLiteral("TaxYear")), n.twoDigits);
    m_number = n.number;
}

void frmPCPrintDistributionTwp::drawCopy(ReportPages& pages)
{
    // The period and the municipality are set again for every copy.
    PerCapitaReportState& s = m_state;
    s.period = readPeriod(Connection(), PerCapitaDistribution, MunicipalStamp, m_number,
                          s.inst.rows.districtRates.text(QStringLiteral("TaxYear")));
    const ReportInstallation now = readReportInstallation(Connection());
    s.municipalityName = now.rows.twpBoro.text(QStringLiteral("TwpBoro"));
    setMunicipalityKind(s, now.rows.twpBoro.text(QStringLiteral("BTFlag")));
    printPCTwpCopy(Connection(), pages, s, rowDisplay());
}
