#include "distribution/frmREPrintDistributionSchool.h"

#include "platform/Clock.h"
#include "db/DatabaseConnection.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

DistributionReportLayout schoolLayout()
{
    DistributionReportLayout l;
    l.caption = QStringLiteral("Print School Distribution Report");
    l.tables = RealEstateDistribution;
    l.body = SchoolStamp;
    l.checkBoxes = false;
    l.height = 3690;
    l.buttonTop = 1080;
    l.rowDisplayTop = 1680;
    return l;
}

// A typed letter goes through the window's key handler before the box sees it.
class KeyPressFilter : public QObject
{
public:
    KeyPressFilter(QWidget* box, std::function<void(QChar&)> handler) : QObject(box), m_handler(std::move(handler))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->text().size() != 1)
            return false;
        QChar c = key->text().at(0);
        m_handler(c);
        if (c == key->text().at(0))
            return false;
        QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(c));
        QCoreApplication::sendEvent(watched, &changed);
        return true;
    }

private:
    std::function<void(QChar&)> m_handler;
};

} // namespace

frmREPrintDistributionSchool::frmREPrintDistributionSchool(QWidget* parent)
    : DistributionReportWindow(schoolLayout(), parent)
{
    new KeyPressFilter(txtPrintDisbNum, [this](QChar& c) { txtPrintDisbNum_KeyPress(c); });
}

void frmREPrintDistributionSchool::prepareRun(const NumberCheck& n)
{
    SchoolReportState& s = m_state;
    s = SchoolReportState();
    s.inst = readReportInstallation(Connection());
    const BillRecord& rates = s.inst.rows.districtRates;
    s.today = programClock().today();
    s.disbNum = n.twoDigits;
    s.key = distributionKey(rates.text(QStringLiteral("TaxYear")), n.twoDigits);
    s.special = rates.number(QStringLiteral("S1MR")) != 0;
    s.SchoolSpecialHeading = schoolSpecialHeading(rates.text(QStringLiteral("S1TaxName")));
    s.SchoolSpecialLabel = schoolSpecialLabel(rates.text(QStringLiteral("S1TaxName")));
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
