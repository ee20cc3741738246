/*
 * Prints the real estate school distribution in two steps that share m_state and m_number.
 * prepareRun collects what stays the same for the whole run, and drawCopy adds the period and the
 * municipality before it prints. drawCopy relies on the rates read by prepareRun, so it cannot go
 * first.
 */
#include "distribution/frmREPrintDistributionSchool.h"

#include "platform/Clock.h"
#include "platform/KeyPress.h"
#include "db/DatabaseConnection.h"

namespace {

DistributionReportLayout schoolLayout()
{
    DistributionReportLayout l;
    l.caption = QStringLiteral("Print School Distribution Report");
    l.tables = RealEstateDistribution;
    l.body = SchoolStamp;
    // Without check boxes there are no options for prepareRun to read.
    l.checkBoxes = false;
    l.height = 3690;
    l.buttonTop = 1080;
    l.rowDisplayTop = 1680;
    return l;
}

} // namespace

frmREPrintDistributionSchool::frmREPrintDistributionSchool(QWidget* parent)
    : DistributionReportWindow(schoolLayout(), parent)
{
    // The handler receives the character by reference, so its capital replaces what was typed.
    onKeyTyped(txtPrintDisbNum, [this](QChar& c) { txtPrintDisbNum_KeyPress(c); });
}

void frmREPrintDistributionSchool::prepareRun(const NumberCheck& n)
{
    SchoolReportState& s = m_state;
    // Starts from an empty state so that nothing of an earlier run survives.
    s = SchoolReportState();
    s.inst = readReportInstallation(Connection());
    const BillRecord& rates = s.inst.rows.districtRates;
    s.today = programClock().today();
    s.disbNum = n.twoDigits;
    s.key = distributionKey(rates.text(QStringLiteral("TaxYear")), n.twoDigits);
    // A rate other than zero turns the special tax on.
    s.special = rates.number(QStringLiteral("S1MR")) != 0;
    s.SchoolSpecialHeading = schoolSpecialHeading(rates.text(QStringLiteral("S1TaxName")));
    s.SchoolSpecialLabel = schoolSpecialLabel(rates.text(QStringLiteral("S1TaxName")));
    // Kept beside the state because readPeriod takes this form of the number, while the key uses
    // the two-digit one.
    m_number = n.number;
}

void frmREPrintDistributionSchool::drawCopy(ReportPages& pages)
{
    // Every copy figures its period and reads the municipality again.
    SchoolReportState& s = m_state;
    s.period = readPeriod(Connection(), RealEstateDistribution, SchoolStamp, m_number,
                          s.inst.rows.districtRates.text(QStringLiteral("TaxYear")));
    s.municipalityName = readReportInstallation(Connection()).rows.twpBoro.text(QStringLiteral("TwpBoro"));
    printSchoolCopy(Connection(), pages, s, rowDisplay());
}
