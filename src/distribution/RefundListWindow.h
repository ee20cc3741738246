#pragma once

// The window both lists of distributed refunds share: the number box, Preview, Print and Exit,
// the progress display, and the run over the refunds of one refund distribution (page break before
// a block once the page is 1000 twips from its bottom, a block never split, the totals kept whole).
// Each list derives with its own table, layout and page procedures.

#include "distribution/RefundLists.h"
#include "printing/ReportWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

struct RefundListLayout
{
    QString refundTable;          // "LKRefund", "PCRefund"
    bool perCapita = false;       // light cyan, no map boxes, the progress display higher
    Orientation printOrientation = Orientation::Portrait;
    CanvasFont font;
};

class RefundListWindow : public QWidget
{
    Q_OBJECT
public:
    RefundListWindow(const RefundListLayout& layout, QWidget* parent);

    void Form_Load();
    void cmdExit_Click();
    // The print run; true when it printed the list (the window has then closed).
    virtual bool cmdPrint_Click() = 0;
    virtual void cmdPrintPreview_Click() = 0;

    QLabel* lblDisbNum = nullptr;
    QLineEdit* txtDisbNum = nullptr;
    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblRecnum = nullptr;
    QLineEdit* txtRecnum = nullptr;
    QLineEdit* txtRecNumID = nullptr;
    QLabel* lblControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QLabel* lblMap = nullptr;         // the real estate list only
    QLineEdit* txtMap3 = nullptr;
    QLabel* lblMapDash1 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLabel* lblMapDash2 = nullptr;
    QLineEdit* txtMap5 = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;

protected:
    bool runPrint();
    void runPreview(std::function<void()> printAgain);
    template <class W>
    std::function<void()> printAgain()
    {
        const QString number = txtDisbNum->text();
        return PrintAgainFromPreview<W>([number](W& w) { w.txtDisbNum->setText(number); });
    }

    virtual void printHeader(ReportPages& pages, const RefundListState& s) = 0;
    virtual void printBlock(ReportPages& pages, const RefundRow& r) = 0;
    virtual void printTotals(ReportPages& pages, const RefundListState& s) = 0;
    virtual double blockHeight(const Canvas& c) const = 0;
    virtual double totalsHeight(const Canvas& c) const = 0;

private:
    void createControls();
    // The municipality and the refunds of the typed number; false (the message shown) when none.
    bool readRun(RefundListState& s, Recordset& rows);
    void drawList(ReportPages& pages, RefundListState& s, Recordset& rows);
    void showProgressDisplay();
    void showRefund(const Recordset& row);
    void showNoRefunds();

    RefundListLayout m_layout;
    QString m_district;
    QString m_ward;
    int m_intNo = 0;
};
