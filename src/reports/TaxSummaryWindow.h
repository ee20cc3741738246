#pragma once

// The window both balance summaries share: no input, Preview, Print and Exit. A run reads the
// header values and then draws its pages through drawReport, on the printer or the preview; the
// real estate and per capita windows supply their pages.

#include "printing/ReportFrame.h"
#include "reports/TaxSummary.h"

#include <QPushButton>
#include <QWidget>
#include <functional>

class TaxSummaryWindow : public QWidget
{
    Q_OBJECT
public:
    void Form_Load();
    void cmdExit_Click();
    // The print run; true when it completed (the window has then closed).
    virtual bool cmdPrint_Click() = 0;
    virtual void cmdPrintPreview_Click() = 0;

    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // MunicipalityKind: a BTFlag outside T, B and C leaves it as the last run left it.
    QString MunicipalityKind;

protected:
    explicit TaxSummaryWindow(QWidget* parent);

    // The print run: Letter printer, landscape Letter in Courier New 9 bold, the pages, the end
    // of the document, "Printing Complete." and the window closed.
    bool runPrint();
    // The preview run: the surface one page high and 1.4 pages wide, the same pages.
    void runPreview(std::function<void()> printAgain);
    // The header values of a run (MissingRowError when a row is missing), then every page.
    virtual void drawReport(ReportPages& pages, const SummaryHeader& header) = 0;
    // One balance page: its start (new sheet or preview page), number, and lines.
    void drawPage(ReportPages& pages, BalancePage page, const QString& bodyName);

private:
    SummaryHeader readHeader();

    bool m_hasDistrictRow = false;
    QString m_district, m_ward;  // DistrictRow, read when the window loads
};

// The run's font, on paper and on the preview.
CanvasFont SummaryFont();
