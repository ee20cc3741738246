#pragma once

#include "bills/AddedBills.h"
#include "bills/REAdjustAmounts.h"
#include "db/CurrentBill.h"
#include "payments/ReceivePayment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <array>

// "Adjust Tax Bill": a real estate bill of the duplicate changed as its next version, or a new
// bill added to the duplicate under the next added-bill number.
class frmREAdjustTaxBill : public QWidget
{
    Q_OBJECT
public:
    explicit frmREAdjustTaxBill(QWidget* parent = nullptr);

    void Form_Load();
    void cboAction_Click();
    void cmdClearScreen_Click();
    void cmdExit_Click();
    void cmdPaymentInfo_Click();
    void cmdPrintScreen_Click();
    void cmdQuery_Click();
    void cmdAccept_Click();
    void cmdCalculate_Click();
    void cmdAccept_MouseDown();
    void cmdButton_MouseDown() { SuppressEvents = true; }  // the other five buttons

    void txtBillNo_Change();
    void txtBillNo_LostFocus();

    void chkCounty_Click();
    void chkTwp_Click();
    void chkSchool_Click();
    void chkHFFlag_Click();
    void chkInstallments_Click();
    void txtAssLand_LostFocus() { wholeNumberLostFocus(0); }
    void txtAssImpr_LostFocus() { wholeNumberLostFocus(1); }
    void txtHSExclusion_LostFocus() { wholeNumberLostFocus(2); }
    void txtFSExclusion_LostFocus() { wholeNumberLostFocus(3); }
    void txtHFace_LostFocus();
    void txtZipCode_Change();
    void txtZipCode_LostFocus();
    // The face boxes: one handler for the seven (the special taxes by their index 1 to 3).
    void txtCounty_LostFocus() { faceLostFocus(txtCounty, false); }
    void txtLibrary_LostFocus() { faceLostFocus(txtLibrary, false); }
    void txtC1Face_LostFocus() { faceLostFocus(txtC1Face, false); }
    void txtTwp_LostFocus() { faceLostFocus(txtTwp, false); }
    void txtSpecFace_LostFocus(int index) { faceLostFocus(txtSpecFace[index], false); }
    void txtSchool_LostFocus() { faceLostFocus(txtSchool, true); }
    void txtSch1Face_LostFocus() { faceLostFocus(txtSch1Face, false); }
    void txtPayment1_Change() { paymentChanged(0); }
    void txtPayment2_Change() { paymentChanged(1); }
    void txtPayment3_Change() { paymentChanged(2); }

    void RefigureREBillFromMillages();
    void RefigureREDiscountPenalty();
    void ShowREAdjustBillFields();
    void ShowREAdjustAddressChange(const BillRecord& change);
    void ShowREAdjustAmounts();

    // Top of the window
    QGroupBox* fraAdjustCTS;
    QCheckBox *chkCounty, *chkTwp, *chkSchool;
    QComboBox* cboAction;
    QLineEdit *txtBillNo, *txtAdjNo;
    QPushButton *CmdQuery, *cmdClearScreen, *cmdExit, *cmdPaymentInfo, *cmdPrintScreen, *cmdAccept;
    // Property description
    QGroupBox* fraAddress;
    QLineEdit *txtControl, *txtMap3, *txtMap4, *txtMap5, *txtName, *txtDesc1, *txtCoOwner, *txtDesc2, *txtAddr1,
        *txtDesc3, *txtAddr2, *txtDeedBook, *txtDeedPage, *txtZipCode, *txtZipCode2, *txtAcreage;
    QCheckBox *chkHFFlag, *chkAAFlag, *chkReportable, *chkUSPS, *chkPrintBill;
    QComboBox *cboState, *cboLandUse, *cboCity;
    QLineEdit *txtAssLand, *txtAssImpr, *txtAssTotal, *txtReason;
    // Homestead and exclusion
    QGroupBox* Frame1;
    QCheckBox* chkCalcSchoolHomestead;
    QLineEdit *txtHFace, *txtHDiscount, *txtHPenalty;
    QGroupBox* fraExclusion;
    QLineEdit *txtHSExclusion, *txtFSExclusion, *txtExcFace;
    // Amounts
    QGroupBox* fraAmounts;
    QLabel *lblCounty, *lblLibrary, *lblC1Face, *lblCTotal, *lblTwp, *lblTTotal, *lblSchool, *lblSch1Face, *lblSTotal;
    std::array<QLabel*, 4> lblSpecFace{};  // 1 to 3
    QLineEdit *txtCounty, *txtLibrary, *txtC1Face, *txtCTotal, *txtTwp, *txtTTotal, *txtTotal, *txtSchool,
        *txtSch1Face, *txtSTotal;
    std::array<QLineEdit*, 4> txtSpecFace{};  // 1 to 3
    QCheckBox* chkInstallments;
    QGroupBox* fraInstallments;
    QLineEdit *txtPayment1, *txtPayment2, *txtPayment3;
    QPushButton* cmdCalculate;

    // Window state shared by the handlers.
    bool SuppressEvents = false;
    bool AcceptPending = false;
    int NextAdjNo = 1;
    QString LandUseDesc;
    HeldAmounts heldAmounts;
    bool NewBillRequested = false;

    const REAdjustRates& rates() const { return m_rates; }
    const CurrentBill& bill() const { return m_bill; }

private:
    void createControls();
    void setIdle();
    void showRates();
    // After a write refused as changed elsewhere: rate rows or special taxes no longer as the write
    // saw them are read again, so that the bill called up again is figured from them.
    void readRatesAgainIfChanged(const CalledUp& seen);
    void openForAdjusting();
    void showOwner(const BillRecord& row);
    void faceLostFocus(QLineEdit* box, bool splitsInstallments);
    void paymentChanged(int index);
    struct WholeNumberBox
    {
        QLineEdit* box;
        QString noun, notNumericText;
        bool refiguresWhenBlank;
        QString refusal(WholeNumberCheck check) const;
    };
    std::array<WholeNumberBox, 4> wholeNumberBoxes() const;
    void wholeNumberLostFocus(int index);
    REAdjustBoxes boxes() const;
    void setBoxes(const REAdjustBoxes& b);
    REAdjustChoices choices() const;
    PaidInstallments paidInstallments() const;
    bool acceptChecks();
    bool refuse(const QString& title, const QString& text, DialogIcon icon, QWidget* focus);
    void endAccept();

    Installation m_inst;
    REAdjustRates m_rates;
    REBodiesShown m_bodiesShown;
    CurrentBill m_bill;
    BillRecord m_shown;            // the row on show: the master, or the version last shown
    bool m_adjustingVersion = false;
    AddedBillCounter m_counter;    // read when the add action was chosen
    bool m_boxRefusedAccept = false;  // a box left by the press on Accept refused its text
};
