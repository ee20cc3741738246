#include "distribution/frmREPrintDistributionCounty.h"

#include "app/platform/Clock.h"
#include "app/printing/Printers.h"
#include "db/DatabaseConnection.h"

namespace {

CanvasFont reportFont()
{
    CanvasFont f;
    f.name = QStringLiteral("ARIAL");
    f.size = 9;
    f.bold = true;
    return f;
}

} // namespace

frmREPrintDistributionCounty::frmREPrintDistributionCounty(QWidget* parent)
    : DistributionReportWindow({QStringLiteral("Print County Distribution Report"), RealEstateDistribution, CountyStamp,
                                false, false},
                               parent)
{
}

CountyReportState frmREPrintDistributionCounty::runState(const NumberCheck& n)
{
    DatabaseConnection& db = Connection();
    CountyReportState s;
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
    return s;
}

bool frmREPrintDistributionCounty::cmdPrint_Click()
{
    const NumberCheck n = checkNumberToPrint();
    if (!n.ok)
        return false;
    PrintJob job;
    job.title = QStringLiteral("Print Distribution Report");
    job.copies = &DistributionReportCopies();
    job.unattended = PrintingForAct169;
    job.orientation = Orientation::Landscape;
    job.paper = PaperSize::Letter;
    job.lineWidth = 5;
    job.font = reportFont();
    job.copiesAsDocuments = false;  // one print job, each copy from a new page
    CountyReportState s;
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            showRowDisplay();
            s = runState(n);
            return true;
        },
        [&](ReportPages& pages, int) {
            printCountyCopy(Connection(), pages, s, [this](const Recordset& row, bool voids) { showRow(row, voids); });
        });
    return finishRun(end);
}

void frmREPrintDistributionCounty::cmdPrintPreview_Click()
{
    const NumberCheck n = checkNumberToPrint();
    if (!n.ok)
        return;
    const CountyReportState s = runState(n);
    ReportPages pages = StartReportPreview(this, printAgain<frmREPrintDistributionCounty>(), Orientation::Landscape,
                                           PaperSize::Letter, reportFont());
    showRowDisplay();
    printCountyCopy(Connection(), pages, s, [this](const Recordset& row, bool voids) { showRow(row, voids); });
}
