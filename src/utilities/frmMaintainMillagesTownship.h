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

// The municipality's part of the installation's rate row and both billings: its rates, the
// tolerance, the county and municipal billing choices, and for each billing its dates, bill lines,
// telephone and escrow notice. The county's and the school's rates are shown, never changed.
class frmMaintainMillagesTownship : public QWidget
{
    Q_OBJECT
public:
    explicit frmMaintainMillagesTownship(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void cmdAccept_Click();
    void cmdReset_Click();
    void cmdCalcDatesEarly_Click();
    void cmdCalcDatesLate_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

    QLabel* lblTwpBoro = nullptr;
    QGroupBox* fraTwpMillages = nullptr;
    QLineEdit* txtTMR = nullptr;
    QLineEdit* txtTD = nullptr;
    QLineEdit* txtTP = nullptr;
    QLineEdit* txtLMR = nullptr;
    QLineEdit* txtTPC = nullptr;
    QLineEdit* txtTMO = nullptr;
    QLineEdit* txtPCTD = nullptr;
    QLineEdit* txtPCTP = nullptr;
    QGroupBox* fraCountyMillages = nullptr;
    QLineEdit* txtCMR = nullptr;
    QLineEdit* txtCD = nullptr;
    QLineEdit* txtCP = nullptr;
    QLineEdit* txtC1MR = nullptr;
    QLineEdit* txtC1TaxName = nullptr;
    QLineEdit* txtCPC = nullptr;
    QLineEdit* txtCMO = nullptr;
    QLineEdit* txtPCCD = nullptr;
    QLineEdit* txtPCCP = nullptr;
    QGroupBox* fraSchoolMillages = nullptr;
    QLineEdit* txtSMR = nullptr;
    QLineEdit* txtSD = nullptr;
    QLineEdit* txtSP = nullptr;
    QLineEdit* txtS1MR = nullptr;
    QLineEdit* txtS1TaxName = nullptr;
    QLineEdit* txtSPC = nullptr;
    QLineEdit* txtSMO = nullptr;
    QLineEdit* txtPCSD = nullptr;
    QLineEdit* txtPCSP = nullptr;
    QLineEdit* txtTolerance = nullptr;
    QGroupBox* fraTwpBilling = nullptr;
    QRadioButton* optBillTwpEarly = nullptr;
    QRadioButton* optBillTwpLate = nullptr;
    QGroupBox* fraCountyBilling = nullptr;
    QRadioButton* optBillCountyEarly = nullptr;
    QRadioButton* optBillCountyLate = nullptr;
    QGroupBox* fraSchoolBilling = nullptr;
    QRadioButton* optBillSchoolEarly = nullptr;
    QRadioButton* optBillSchoolLate = nullptr;
    QGroupBox* fraEarlyBilling = nullptr;
    QGroupBox* fraLateBilling = nullptr;
    QLineEdit* txtLine1 = nullptr;
    QLineEdit* txtLine2 = nullptr;
    QLineEdit* txtLine3 = nullptr;
    QLineEdit* txtLine4 = nullptr;
    QLineEdit* txtLine5 = nullptr;
    QLineEdit* txtLine6 = nullptr;
    QLineEdit* txtLine7 = nullptr;
    QLineEdit* txtLKPhone = nullptr;
    QCheckBox* chkPrintEscrow = nullptr;
    QLineEdit* txtMailDate = nullptr;
    QLineEdit* txtDiscDate = nullptr;
    QLineEdit* txtFaceDate1 = nullptr;
    QLineEdit* txtFaceDate2 = nullptr;
    QLineEdit* txtPenDate = nullptr;
    QLineEdit* txtLastDate = nullptr;
    QLineEdit* txtTaxDate = nullptr;
    QPushButton* cmdCalcDatesEarly = nullptr;
    QLineEdit* txtLateLine1 = nullptr;
    QLineEdit* txtLateLine2 = nullptr;
    QLineEdit* txtLateLine3 = nullptr;
    QLineEdit* txtLateLine4 = nullptr;
    QLineEdit* txtLateLine5 = nullptr;
    QLineEdit* txtLateLine6 = nullptr;
    QLineEdit* txtLateLine7 = nullptr;
    QLineEdit* txtLateLKPhone = nullptr;
    QCheckBox* chkLatePrintEscrow = nullptr;
    QLineEdit* txtLateMailDate = nullptr;
    QLineEdit* txtLateDiscDate = nullptr;
    QLineEdit* txtLateFaceDate1 = nullptr;
    QLineEdit* txtLateFaceDate2 = nullptr;
    QLineEdit* txtLatePenDate = nullptr;
    QLineEdit* txtLateLastDate = nullptr;
    QLineEdit* txtLateTaxDate = nullptr;
    QPushButton* cmdCalcDatesLate = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QPushButton* cmdExit = nullptr;

    struct LoadedRow
    {
        QString TaxYear;
        QString BillTwp;
        QString BillCounty;
    };
    const LoadedRow& loadedRateRow() const { return LoadedRateRow; }

private:
    // One billing's boxes, in the order the row's columns and the checks take them.
    struct Billing
    {
        QList<QLineEdit*> lines;   // Line1-Line7
        QLineEdit* phone;
        QCheckBox* escrow;
        QList<QLineEdit*> dates;   // Mail, Discount, First Face, Last Face, Penalty, Last Day, Tax Claim
        QPushButton* calc;
    };
    void createControls();
    Billing buildBilling(QGroupBox* frame);
    Billing early() const;
    Billing late() const;
    void figureDates(const Billing& b, const QString& invalidMailMessage);
    // The columns Accept saves, from the boxes as they stand.
    RateColumns savedColumns() const;
    // The columns Accept saves, each with the control it is shown and saved from.
    QList<ColumnControl> columnControls() const;

    LoadedRow LoadedRateRow;
    RateRowShown m_shown;
    ValuesBeyondShown m_beyond;
    QString m_district;
    QString m_ward;
    bool ButtonHeld = false;
};
