#pragma once

#include "utilities/RateRows.h"
#include "utilities/RateWindowParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

// The school district's part of the installation's rate row: its rates, the dates of the billing
// it is billed on with the installment due dates, the ratio formula and the exclusions.
class frmMaintainMillagesSchool : public QWidget
{
    Q_OBJECT
public:
    explicit frmMaintainMillagesSchool(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void cmdAccept_Click();
    void cmdReset_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdCalcDates_Click();
    void cmdExit_Click();

    QLabel* lblSchoolDistCaption = nullptr;
    QLabel* lblSchoolDist = nullptr;
    QGroupBox* fraSchoolMillages = nullptr;
    QLineEdit* txtSMR = nullptr;
    QLineEdit* txtSD = nullptr;
    QLineEdit* txtSP = nullptr;
    QLineEdit* txtS1MR = nullptr;
    QLineEdit* txtS1TaxName = nullptr;
    QCheckBox* chkFormula = nullptr;
    QLineEdit* txtStebRatio = nullptr;
    QLineEdit* txtMarketRatio = nullptr;
    QLineEdit* txtSPC = nullptr;
    QLineEdit* txtPCSD = nullptr;
    QLineEdit* txtPCSP = nullptr;
    QLineEdit* txtSMO = nullptr;
    QGroupBox* fraBilling = nullptr;
    QLineEdit* txtMailDate = nullptr;
    QLineEdit* txtDiscDate = nullptr;
    QLineEdit* txtFaceDate1 = nullptr;
    QLineEdit* txtFaceDate2 = nullptr;
    QLineEdit* txtPenDate = nullptr;
    QLineEdit* txtLastDate = nullptr;
    QLineEdit* txtTaxDate = nullptr;
    QPushButton* cmdCalcDates = nullptr;
    QGroupBox* fraInstallmetDates = nullptr;
    QLineEdit* txtPayment1Date = nullptr;
    QLineEdit* txtPayment2Date = nullptr;
    QLineEdit* txtPayment3Date = nullptr;
    QGroupBox* fraSchoolBilling = nullptr;
    QRadioButton* optBillSchoolEarly = nullptr;
    QRadioButton* optBillSchoolLate = nullptr;
    QGroupBox* fraExclusion = nullptr;
    QLineEdit* txtHSExclusion = nullptr;
    QLineEdit* txtFSExclusion = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdPrintScreen = nullptr;

    // The row last loaded and the letters Accept takes from the screen.
    struct LoadedRow
    {
        QString TaxYear;
        QString BillSchool;
        QString SchoolFormula;
    };
    const LoadedRow& loadedRateRow() const { return LoadedRateRow; }

private:
    void createControls();
    QList<QLineEdit*> billingDateBoxes() const;
    // The columns Accept saves, from the boxes as they stand.
    RateColumns savedColumns() const;
    // The columns Accept saves, each with the control it is shown and saved from.
    QList<ColumnControl> columnControls() const;

    LoadedRow LoadedRateRow;
    RateRowShown m_shown;
    ValuesBeyondShown m_beyond;
    bool m_earlyDates = false;   // the boxes show the early set
    QString m_district;
    QString m_ward;
    bool ButtonHeld = false;
};
