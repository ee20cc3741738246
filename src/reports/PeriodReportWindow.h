#pragma once

// What the period report windows (adjustments and address changes, both kinds) share: the print
// order frame, the two date boxes with their focus moves, Preview, Print and Exit, and the
// progress display of the row being printed. Each window places them by its own layout and keeps
// its own caption, texts and runs.

#include "platform/Clock.h"
#include "reports/AdjustmentReport.h"
#include "reports/ReportRuns.h"
#include "printing/ReportWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class BillRecord;

class PeriodReportWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PeriodReportWindow(QWidget* parent = nullptr);

    void txtStartDate_Change();
    void txtEndDate_Change();
    void cmdExit_Click();
    virtual void cmdPrintPreview_Click() = 0;
    // The print run; true when it printed the report (the window has then closed).
    virtual bool cmdPrint_Click() = 0;

    QGroupBox* fraPrintOrder = nullptr;
    QRadioButton* optControl = nullptr;
    QRadioButton* optMap = nullptr;  // real estate only
    QRadioButton* optName = nullptr;
    QRadioButton* optBill = nullptr;
    QLabel* lblStartDate = nullptr;
    QLineEdit* txtStartDate = nullptr;
    QLabel* lblEndDate = nullptr;
    QLineEdit* txtEndDate = nullptr;
    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QLabel* lblMap = nullptr;  // the map row: real estate only
    QLineEdit* txtMap3 = nullptr;
    QLabel* lblMapDash1 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLabel* lblMapDash2 = nullptr;
    QLineEdit* txtMap5 = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblBillNo = nullptr;
    QLineEdit* txtBillNo = nullptr;

    // The order of the option set first (Control #, Map #, Name, Bill #).
    AdjustmentOrder printOrder() const;
    void setPrintOrder(AdjustmentOrder order);

protected:
    // Positions in twips.
    struct Layout
    {
        QRect frame;
        int firstOption = 360;  // the options' tops, 240 apart, within the frame
        bool mapOrder = false;
        int buttonTop = 2040;
        int printWidth = 1140;
        int controlTop = 2760;
        int mapTop = 0;  // 0: no map row
        int nameTop = 3120;
        int billTop = 3480;
        bool mapRowHidden = true;  // hidden until a run like the other rows
    };
    void createControls(const Layout& layout);
    // Both dates valid, rewritten as MM/dd/yyyy, and the order; false (the message shown, the box
    // focused) otherwise.
    bool checkPeriod(AdjustmentCriteria& c);
    void showProgressDisplay();
    // The preview's Print button: the window (loaded again if it closed meanwhile) gets back the
    // dates and order the preview was drawn from, and what more restores, then prints.
    template <class W>
    std::function<void()> printAgainLater(std::function<void(W&)> more = {}) const
    {
        const QString start = txtStartDate->text();
        const QString end = txtEndDate->text();
        const AdjustmentOrder order = printOrder();
        return PrintAgainFromPreview<W>([start, end, order, more](W& w) {
            w.txtStartDate->setText(start);
            w.txtEndDate->setText(end);
            w.setPrintOrder(order);
            if (more)
                more(w);
        });
    }
    // Today and the period as the run's boxes stood, into a heading.
    template <class Heading>
    static void stampPeriod(Heading& h, const QString& start, const QString& end)
    {
        h.today = programClock().today();
        h.startText = start;
        h.endText = end;
    }
    // The row's Control, Map3-5 (where shown), Name and BillNo in the progress boxes, each repainted.
    void showProgress(const BillRecord& row);
};
