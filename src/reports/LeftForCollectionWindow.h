#pragma once

// The window the left-for-collection returns share: Preview, Print and Exit over the progress
// display of a run (control, map and name of the bill being read). Each return derives from it
// with its own caption and runs.

#include "platform/ReportWindowControls.h"
#include "db/ColumnCheck.h"
#include "printing/Canvas.h"
#include "reports/LeftForCollectionPages.h"

#include <functional>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// A box of the progress display (display only, MS Sans Serif 8.25 bold) with its tool tip.
QLineEdit* progressBox(QWidget* parent, int left, int top, int width, int limit, const QString& tip);

struct PrintJob;
class ReportPages;

// What a left-for-collection run draws from its context: the integrity stop's text, empty when
// every bill went through.
using DrawLeftForCollection = std::function<QString(ReportPages& pages, const ReturnContext& context)>;

// A left-for-collection window as its runs need it: the window, where the run's context is kept,
// its progress display and whether the report's text is transparent.
struct LeftForCollectionRun
{
    QWidget* window;
    ReturnContext* context;
    std::function<void()> showProgress;
    bool transparent;
};

// The print run of job; a completed run or an integrity stop closes the window.
bool printLeftForCollection(const LeftForCollectionRun& run, const PrintJob& job, const DrawLeftForCollection& draw);
// The preview on letter paper, the surface 1.4 pages wide; printAgain is the preview's Print, a
// failure reading the data file is shown under title.
void previewLeftForCollection(const LeftForCollectionRun& run, const QString& title, std::function<void()> printAgain,
                              Orientation orientation, const CanvasFont& font, const DrawLeftForCollection& draw);

class LeftForCollectionWindow : public QWidget, public BillProgressControls
{
    Q_OBJECT
public:
    // width: the window's width in twips.
    LeftForCollectionWindow(const QString& caption, int width, QWidget* parent);

    void Form_Load();
    void cmdExit_Click();
    // The print run; true when it completed (the window has then closed).
    virtual bool cmdPrint_Click() = 0;
    virtual void cmdPrintPreview_Click() = 0;

    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // The totals of the last run.
    const ReturnTotals& totals() const { return m_totals; }

protected:
    // What a real estate return window prints: its rules, its page style, opaque or transparent text.
    struct ReturnRun
    {
        const ReturnRules* rules;
        ReturnStyle (*style)(bool preview);
        bool transparent;
    };
    // The print run on legal paper; a completed run or an integrity stop closes the window.
    bool runReturnPrint(const ReturnRun& run);
    // The preview on letter paper, the surface 1.4 pages wide; printAgain is the preview's Print.
    void runReturnPreview(const ReturnRun& run, std::function<void()> printAgain);

    // The progress display made visible and the window repainted.
    void showProgress();
    // The bill being read, from its master row; each box repainted.
    void showBill(const BillRecord& master);
    // The report's font: Arial 8 point bold.
    static CanvasFont returnFont();

    ReturnContext m_context;
    ReturnTotals m_totals;

private:
    void createControls();
    LeftForCollectionRun progressRun(const ReturnRun& run);
    DrawLeftForCollection returnDrawing(const ReturnRun& run, bool preview);
    int m_width;
};
