#pragma once

// The window every real estate and per capita distribution report shares: the last distribution
// of its body, the number to print, the two check boxes, Preview, Print and Exit, and the row
// display of a run. Each report window derives from it with its own caption, tool tips and run.

#include "distribution/DistributionReport.h"
#include "printing/ReportWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

struct DistributionReportLayout
{
    QString caption;
    DistributionTables tables = RealEstateDistribution;
    DistributionBody body = CountyStamp;
    bool perCapita = false;  // light cyan
    bool toolTips = false;   // the municipal report's tips ("Enter District" ...)
    bool checkBoxes = true;  // "Sunnary totals are calculated" and "Print only totals page"
    bool mapBoxes = true;    // the row display's map number (the per capita reports have none)
    int height = 4710;
    int buttonTop = 2040;
    int rowDisplayTop = 2640;
};

class DistributionReportWindow : public QWidget
{
    Q_OBJECT
public:
    DistributionReportWindow(const DistributionReportLayout& layout, QWidget* parent);

    void Form_Load();
    void Form_Activate();
    void cmdExit_Click();
    // The print run; true when it completed (the window has then closed).
    virtual bool cmdPrint_Click() = 0;
    virtual void cmdPrintPreview_Click() = 0;

    QLabel* lblDisbDate = nullptr;
    QLineEdit* txtDisbDate = nullptr;
    QLabel* lblDisbNum = nullptr;
    QLineEdit* txtDisbNum = nullptr;
    QLabel* lblPrintDisbNum = nullptr;
    QLineEdit* txtPrintDisbNum = nullptr;
    QCheckBox* chkCalculated = nullptr;
    QCheckBox* chkSummaryOnly = nullptr;
    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblRecnum = nullptr;
    QLineEdit* txtRecnum = nullptr;
    QLineEdit* txtVoid = nullptr;
    QLabel* lblControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QLabel* lblMap = nullptr;  // nullptr, as the other map controls, without map boxes
    QLineEdit* txtMap3 = nullptr;
    QLabel* lblMapDash1 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLabel* lblMapDash2 = nullptr;
    QLineEdit* txtMap5 = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;

    // What the load read: the last distribution (number 0 when there is none).
    const LastDistribution& lastDistribution() const { return m_last; }
    // The installation's rows, read at load.
    const ReportInstallation& installation() const { return m_inst; }

protected:
    // The number check of both runs with its messages; on success txtPrintDisbNum holds "00".
    NumberCheck checkNumberToPrint();
    // The row display made visible and the window repainted.
    void showRowDisplay();
    // One row in the row display, each box repainted; "V" in txtVoid on a void row (and left so).
    void showRow(const Recordset& row, bool voids);
    // The preview's Print button: this window (loaded again when closed) with the number back.
    template <class W>
    std::function<void()> printAgain()
    {
        const QString number = txtPrintDisbNum->text();
        return PrintAgainFromPreview<W>([number](W& w) { w.txtPrintDisbNum->setText(number); });
    }
    // The print run of the report: the number check, the job (copies, Letter printer, set-up in
    // the report's font, landscape Letter), prepareRun once the printer is chosen, drawCopy per
    // copy; a completed run closes the window.
    bool runPrint(bool copiesAsDocuments);
    // The preview run: the number check, prepareRun, the preview surface, one drawCopy.
    void runPreview(std::function<void()> printAgain);
    // The values of a run for the checked number (rate rows, period, names), read once.
    virtual void prepareRun(const NumberCheck& n) = 0;
    // One copy, on the printer or the preview.
    virtual void drawCopy(ReportPages& pages) = 0;
    // Arial 9 bold; the 149-column reports take courierReportFont().
    virtual CanvasFont reportFont() const;
    static CanvasFont courierReportFont();
    // The row display as the walk calls it.
    std::function<void(const Recordset&, bool)> rowDisplay()
    {
        return [this](const Recordset& row, bool voids) { showRow(row, voids); };
    }

    DistributionReportLayout m_layout;
    LastDistribution m_last;
    ReportInstallation m_inst;

private:
    void createControls();
    bool m_closing = false;
};
