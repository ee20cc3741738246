/*
 * Connects a per capita report window to the printing of its copies, for whichever body's lines it
 * is given. prepareRun fills the shared state for one run, and drawCopy completes it and prints
 * from it, so prepareRun has to come first.
 */
#pragma once

#include "platform/Clock.h"
#include "db/DatabaseConnection.h"
#include "distribution/DistributionReportWindow.h"
#include "distribution/PerCapitaReport.h"

// The per capita county, municipal and school report windows: one body's lines over the same run,
// all copies in one print job.
class PerCapitaReportWindow : public DistributionReportWindow
{
public:
    // The layout is made from the lines parameter because the base class is built before m_lines
    // exists.
    PerCapitaReportWindow(const QString& caption, const PerCapitaReportLines& lines, QWidget* parent)
        : DistributionReportWindow(layout(caption, lines.body), parent), m_lines(lines)
    {
    }

protected:
    void prepareRun(const NumberCheck& n) override
    {
        PerCapitaReportState& s = m_state;
        // Starts from an empty state, so no period or municipality of an earlier run stays behind.
        s = PerCapitaReportState();
        s.inst = readReportInstallation(Connection());
        s.today = programClock().today();
        s.disbNum = n.twoDigits;
        s.key = distributionKey(s.inst.rows.districtRates.text(QStringLiteral("TaxYear")), n.twoDigits);
        m_number = n.number;
    }
    void drawCopy(ReportPages& pages) override
    {
        // The period and the municipality are set again for every copy.
        PerCapitaReportState& s = m_state;
        s.period = readPeriod(Connection(), PerCapitaDistribution, m_lines.body, m_number,
                              s.inst.rows.districtRates.text(QStringLiteral("TaxYear")));
        // Only the municipality's name and kind come from this new reading. Ward, district and tax
        // year stay as prepareRun read them, in step with the key.
        const ReportInstallation now = readReportInstallation(Connection());
        s.municipalityName = now.rows.twpBoro.text(QStringLiteral("TwpBoro"));
        setMunicipalityKind(s, now.rows.twpBoro.text(QStringLiteral("BTFlag")));
        printPerCapitaCopy(Connection(), pages, s, m_lines, rowDisplay());
    }
    CanvasFont reportFont() const override { return courierReportFont(); }

private:
    // Static, since it runs while the base class is still being constructed and may not touch
    // members.
    static DistributionReportLayout layout(const QString& caption, const DistributionBody& body)
    {
        DistributionReportLayout l;
        l.caption = caption;
        l.tables = PerCapitaDistribution;
        l.body = body;
        l.perCapita = true;
        l.toolTips = true;
        l.checkBoxes = false;
        l.mapBoxes = false;
        l.height = 3690;
        l.buttonTop = 1200;
        l.rowDisplayTop = 1800;
        return l;
    }

    PerCapitaReportLines m_lines;
    PerCapitaReportState m_state;
    int m_number = 0;
};
