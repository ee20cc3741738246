#pragma once

#include "bills/AddedBills.h"
#include "bills/PCAdjustAmounts.h"
#include "bills/PCAdjustRecording.h"

#include "platform/Dialogs.h"
#include "db/CurrentBill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <optional>

// Adjust Tax Bill for per capita and occupation bills: a bill's next version, or a bill added to
// the duplicate.
class frmPCAdjustTaxBill : public QWidget
{
    Q_OBJECT
public:
    explicit frmPCAdjustTaxBill(QWidget* parent = nullptr);

    void Form_Load();

    // The action list and the bill box; the query and scan windows hand a bill over through these.
    void cboAction_Click();
    void txtBillNo_KeyPress(QChar& key);
    void txtBillNo_Change();
    void txtBillNo_LostFocus();

    // Showing the bill as billed, each version and each address change.
    void ShowPCAdjustBillFields();
    void ShowPCAdjustAddressChange();
    void ShowPCAdjustAmounts();

    // Amounts.
    void RefigurePCBillFromRates();
    void RefigurePCDiscountPenalty();
    void TotalPCAdjustAmounts();
    void chkCounty_Click();
    void chkTwp_Click();
    void chkSchool_Click();
    void txtCPerCapita_LostFocus();
    void txtCOccupation_LostFocus();
    void txtTPerCapita_LostFocus();
    void txtTOccupation_LostFocus();
    void txtSPerCapita_LostFocus();
    void txtSOccupation_LostFocus();
    void txtOccuValue_LostFocus();

    // Name and address.
    void BuildPCPrintName();
    void BuildPCPrintAddress();
    void txtZipCode_Change();
    void txtZipCode_LostFocus();

    // Commands.
    void cmdAccept_Click();
    void cmdClearScreen_Click();
    void cmdExit_Click();
    void cmdPaymentInfo_Click();
    void cmdPrintScreen_Click();
    void cmdQuery_Click();
    void cmdAccept_MouseDown();
    void cmdClearScreen_MouseDown();
    void cmdExit_MouseDown();
    void cmdPaymentInfo_MouseDown();
    void cmdPrintScreen_MouseDown();
    void cmdQuery_MouseDown();

    // Window-level values.
    bool IgnoreEvents = false;
    bool AcceptPressed = false;
    bool BillWindowShown = false;
    int NextAdjNo = 1;
    QString BirthDateText;
    QString PrintNameText;
    // AdjDCPerCapita to AdjPSOccupation: the discount and penalty amounts of the six components.
    PCHeldAmounts AdjAmounts;

    QComboBox* cboAction = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QLineEdit* txtAdjNo = nullptr;

    QGroupBox* fraAdjustCTS = nullptr;
    QCheckBox* chkCounty = nullptr;
    QCheckBox* chkTwp = nullptr;
    QCheckBox* chkSchool = nullptr;

    QGroupBox* fraAddress = nullptr;
    QLineEdit* txtControl = nullptr;
    QLineEdit* txtPrefix = nullptr;
    QLineEdit* txtFName = nullptr;
    QLineEdit* txtMName = nullptr;
    QLineEdit* txtLName = nullptr;
    QLineEdit* txtSuffix = nullptr;
    QLineEdit* txtRelationship = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtPrintName = nullptr;
    QLineEdit* txtAddr1 = nullptr;
    QLineEdit* txtStreetNumber = nullptr;
    QLineEdit* txtStreetName = nullptr;
    QLineEdit* txtAddr2 = nullptr;
    QLineEdit* txtZipCode = nullptr;
    QLineEdit* txtZipCode2 = nullptr;
    QComboBox* cboCity = nullptr;
    QComboBox* cboState = nullptr;
    QComboBox* cboOccuCode = nullptr;
    QLineEdit* txtOccuDesc = nullptr;
    QLineEdit* txtOccuValue = nullptr;
    QLineEdit* txtBirthdate = nullptr;
    QLineEdit* txtReason = nullptr;
    QCheckBox* chkPrintBill = nullptr;

    QGroupBox* fraAmounts = nullptr;
    QLabel* lblCounty = nullptr;
    QLabel* lblTwp = nullptr;
    QLabel* lblSchool = nullptr;
    QLabel* lblCPerCapita = nullptr;
    QLabel* lblCOccuPation = nullptr;
    QLabel* lblCTotal = nullptr;
    QLabel* lblTPerCapita = nullptr;
    QLabel* lblTOccupation = nullptr;
    QLabel* lblTTotal = nullptr;
    QLabel* lblSPerCapita = nullptr;
    QLabel* lblSOccupation = nullptr;
    QLabel* lblSTotal = nullptr;
    QLabel* lblTotal = nullptr;
    QLineEdit* txtCPerCapita = nullptr;
    QLineEdit* txtCOccupation = nullptr;
    QLineEdit* txtCTotal = nullptr;
    QLineEdit* txtTPerCapita = nullptr;
    QLineEdit* txtTOccupation = nullptr;
    QLineEdit* txtTTotal = nullptr;
    QLineEdit* txtSPerCapita = nullptr;
    QLineEdit* txtSOccupation = nullptr;
    QLineEdit* txtSTotal = nullptr;
    QLineEdit* txtTotal = nullptr;

    QPushButton* cmdQuery = nullptr;
    QPushButton* cmdPaymentInfo = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QPushButton* cmdAccept = nullptr;

    // What the window read: the installation and its rates, the bill looked up, the counter row.
    const PCAdjustSetup& setup() const { return m_setup; }
    const std::optional<CurrentBill>& bill() const { return m_bill; }
    const std::optional<AddedBillCounter>& billNumber() const { return m_counter; }

private:
    enum class State { Idle, AwaitingBill, Adjusting, Adding };

    void createControls();
    void wireControls();
    void setState(State s);
    void showRates();
    // After a write refused as changed elsewhere: rate rows no longer as the write saw them are
    // read again, so that the bill called up again is figured from them.
    void readRatesAgainIfChanged(const CalledUp& seen);
    void prepareAdd();
    void lookUpBill();
    void showPerson(const BillRecord& row, bool buildPrintName);
    void stop(const QString& title, const QString& text);
    // Sets IgnoreEvents for the call and puts it back as it was.
    template <class F>
    void quietly(F&& f);

    std::array<QCheckBox*, 3> ticks() const { return {chkCounty, chkTwp, chkSchool}; }
    std::array<bool, 3> ticked() const;
    std::array<QLineEdit*, PCComponentCount> amountBoxes() const;
    std::array<QLineEdit*, 3> totalBoxes() const { return {txtCTotal, txtTTotal, txtSTotal}; }
    PCFaces facesShown() const;
    void showFaces(const PCFaces& faces);
    void showTotals(const PCTotals& totals);
    void tickClicked(int body);
    void amountLeft(int component);
    void setBodyBoxesEnabled(int body, bool enabled);
    bool addAction() const { return cboAction->currentIndex() == 1; }

    bool refuse(const QString& title, const QString& text, QWidget* focus, DialogIcon icon);
    bool checkAccept();
    bool checkAddedBill();
    PCBillVersion versionShown() const;
    void endAccept(const QString& billNo);

    PCAdjustSetup m_setup;
    bool m_loaded = false;
    std::array<bool, 3> m_bodyVisible{};
    std::optional<CurrentBill> m_bill;
    const BillRecord* m_shown = nullptr;  // ShownBillRecordset: the master row or a version
    const BillRecord* m_address = nullptr;  // the address change shown
    std::optional<AddedBillCounter> m_counter;
};
