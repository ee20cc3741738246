#pragma once

// Print Adjustment Report (real estate): the bills added, adjusted and exonerated in a period,
// printed on the Letter printer or previewed. The Act 169 report and the late billing drive its
// print run through txtStartDate, txtEndDate and cmdPrint_Click with their flag held.

#include "reports/AdjustmentReport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class frmREPrintAdjustmentReport : public QWidget
{
    Q_OBJECT
public:
    explicit frmREPrintAdjustmentReport(QWidget* parent = nullptr);

    void Form_Load();
    void txtStartDate_Change();
    void txtEndDate_Change();
    void cmdExit_Click();
    void cmdPrintPreview_Click();
    // The print run; true when it printed the report (the window has then closed).
    bool cmdPrint_Click();

    QGroupBox* fraPrintOrder = nullptr;
    QRadioButton* optControl = nullptr;
    QRadioButton* optMap = nullptr;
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
    QLabel* lblMap = nullptr;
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

private:
    void createControls();
    // Both dates valid, rewritten as MM/dd/yyyy; false (the message shown, the box focused) otherwise.
    bool checkDates(AdjustmentCriteria& c);
    void showProgressDisplay();
    void showBill(const AdjustmentEntry& e);
    // The sections the run prints, read before anything is drawn.
    QVector<AdjustmentSection> readSections(const AdjustmentCriteria& c, bool lateBillingOnly);
    void drawReport(ReportPages& pages, AdjustmentHeading& h, const QVector<AdjustmentSection>& sections);
};
