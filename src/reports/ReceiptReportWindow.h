#pragma once

// The window both receipts-for-deposit reports share: the three criteria with their boxes, the
// check boxes, Preview, Print and Exit, the progress display, the enabling and focus of the chosen
// option, the automatic advance of the focus, and the checks of a run. Each kind derives with its
// own layout, page parts and texts.

#include "reports/ReceiptReport.h"
#include "printing/ReportWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

struct ReceiptReportLayout
{
    bool perCapita = false;     // light cyan, no map boxes, no summary-only box
    int criteriaTop = 720;      // the top of "Date Credited"
    int buttonsLeft = 720;
    int buttonsTop = 4080;
    int progressTop = 4680;
    int width = 5685;
    int height = 6735;
};

// What a preview was drawn from, given back to a window that has closed since.
struct ReceiptReportCriteriaSnapshot
{
    ReceiptCriterion criterion = ReceiptCriterion::DateEntered;
    QString startDateCredited, endDateCredited, startDateEntered, endDateEntered, startRecNum, endRecNum;
    bool printVoidPage = true;
    bool summaryOnly = false;
    QString order;
};

class ReceiptReportWindow : public QWidget
{
    Q_OBJECT
public:
    ReceiptReportWindow(const ReceiptReportLayout& layout, QWidget* parent);

    void Form_Load();
    void Form_Activate();
    void optDateCredited_Click();
    void optDateEntered_Click();
    void optRecNum_Click();
    void cmdExit_Click();
    // The printed run; true when it printed (the window has then closed).
    virtual bool cmdPrint_Click() = 0;
    virtual void cmdPrintPreview_Click() = 0;

    ReceiptReportCriteriaSnapshot criteriaSnapshot() const;
    void restoreCriteria(const ReceiptReportCriteriaSnapshot& s);

    QLabel* lblPrintBy = nullptr;
    QRadioButton* optDateCredited = nullptr;
    QLabel* lblStartDateCredited = nullptr;
    QLineEdit* txtStartDateCredited = nullptr;
    QLabel* lblEndDateCredited = nullptr;
    QLineEdit* txtEndDateCredited = nullptr;
    QRadioButton* optDateEntered = nullptr;
    QLabel* lblStatrDateEntered = nullptr;
    QLineEdit* txtStartDateEntered = nullptr;
    QLabel* lblEndDateEntered = nullptr;
    QLineEdit* txtEndDateEntered = nullptr;
    QRadioButton* optRecNum = nullptr;
    QLabel* lblStartRecNum = nullptr;
    QLineEdit* txtStartRecNum = nullptr;
    QLabel* lblEndRecNum = nullptr;
    QLineEdit* txtEndRecNum = nullptr;
    QCheckBox* chkPrintVoidPage = nullptr;
    QCheckBox* chkSummaryOnly = nullptr;  // real estate only
    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblRecnum = nullptr;
    QLineEdit* txtRecnum = nullptr;
    QLineEdit* txtVoid = nullptr;
    QLabel* lblControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QLabel* lblMap = nullptr;  // real estate only
    QLineEdit* txtMap3 = nullptr;
    QLabel* lblMapDash1 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLabel* lblMapDash2 = nullptr;
    QLineEdit* txtMap5 = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;

protected:
    // The chosen option and its boxes.
    ReceiptCriterion chosenCriterion() const;
    QLineEdit* startBox() const;
    QLineEdit* endBox() const;
    // The checks of a run: the message and focus of the first that fails, a passing date box
    // rewritten MM/dd/yyyy. Empty when a check failed.
    std::optional<ReceiptCriteria> checkCriteria();
    void showProgressDisplay();
    void showProgress(const ReceiptEntry& e);

    // What a kind's runs are made of.
    struct ReportRun
    {
        const ReceiptReportKind* kind = nullptr;
        CanvasFont printFont;
        CanvasFont previewFont;
        double pageMargin = 1500;
        bool pageTestUnderReceipt = true;
        // The names of the run's page headers, read at each run.
        std::function<void(const ReceiptCriteria&)> readNames;
        std::function<void(ReportPages&, const ReceiptReportRun&, const ReceiptReportOptions&,
                           const std::function<void(const ReceiptEntry&)>& progress)>
            draw;
        // The preview surface from the printer's measures.
        std::function<void(const Canvas& printer)> sizePreview;
    };
    // The printed run: the checks, the Letter printer, one copy, "Printing Complete.", the window
    // closed. True when it printed.
    bool runPrint(const ReportRun& r);
    // The preview run: the checks, the surface, the report; the window stays open.
    void runPreview(const ReportRun& r, std::function<void()> printAgain);

    // The preview's Print: the window as it stands, or, when it has closed since, loaded again
    // with the criteria the preview was drawn from.
    template <class W>
    std::function<void()> printAgain()
    {
        const ReceiptReportCriteriaSnapshot snapshot = criteriaSnapshot();
        QPointer<QWidget> self(this);
        return PrintAgainFromPreview<W>([snapshot, self](W& w) {
            if (self.data() != &w)
                w.restoreCriteria(snapshot);
        });
    }

private:
    void createControls();
    void choose(ReceiptCriterion criterion);
    void advanceWhenFull(QLineEdit* box, int length, QWidget* next);
    ReceiptReportOptions options(const ReportRun& r) const;

    ReceiptReportLayout m_layout;
};
