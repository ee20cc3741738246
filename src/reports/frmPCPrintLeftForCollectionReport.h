#pragma once

#include "reports/LeftForCollectionPerCapita.h"
#include "reports/LeftForCollectionWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

// Print Left For Collection Report of the per capita menu: the unpaid per capita and occupation
// taxes of the chosen taxing bodies.
class frmPCPrintLeftForCollectionReport : public QWidget
{
    Q_OBJECT
public:
    explicit frmPCPrintLeftForCollectionReport(QWidget* parent = nullptr);

    void Form_Load();
    // The print run; true when it completed (the window has then closed).
    bool cmdPrint_Click();
    void cmdPrintPreview_Click();
    void cmdExit_Click();

    QGroupBox* fraBilling = nullptr;
    QRadioButton* optBoth = nullptr;
    QRadioButton* optBillEarly = nullptr;
    QRadioButton* optBillLate = nullptr;
    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;

    // The district totals of the last run.
    const LeftForCollectionTotals& districtTotals() const { return m_district; }

private:
    void createControls();
    PerCapitaPrintType printType() const;
    void showProgress();
    void showBill(const BillRecord& master);
    LeftForCollectionRun progressRun();
    DrawLeftForCollection reportDrawing();

    ReturnContext m_context;
    LeftForCollectionTotals m_district;
};
