#pragma once

// The machinery both "Change Taxpayer Address" windows share: the look-up by bill or control
// number with its walk through the address history, the checks of the new address, the USPS box,
// Accept, Clear Screen and the commands. Each window creates and places its own controls (the
// shared ones under the same names) and supplies what differs through the hooks below.

#include "addresses/AddressChange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class AddressChangeWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AddressChangeWindow(QWidget* parent = nullptr);

    void cmdClearScreen_Click();
    void optBillNo_Click();
    void optControl_Click();
    void txtBillNo_LostFocus();
    void txtControl_LostFocus();
    void txtBillNo_Change();
    void txtControl_Change();
    void cboNewState_LostFocus();
    void cboNewState_Change();
    void txtNewZipCode_LostFocus();
    void txtNewZipCode2_LostFocus();
    void chkUSPS_Click();
    void cmdAccept_Click();
    void cmdClearAddress_Click();
    void cmdQuery_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

    QRadioButton *optBillNo = nullptr, *optControl = nullptr;
    QLineEdit *txtBillNo = nullptr, *txtControl = nullptr;
    QGroupBox *fraAddress = nullptr, *fraNewAddress = nullptr;
    QLineEdit *txtName = nullptr, *txtAddr1 = nullptr, *txtAddr2 = nullptr, *txtZipCode = nullptr, *txtZipCode2 = nullptr;
    QComboBox* cboState = nullptr;
    QLineEdit *txtOldReason = nullptr, *txtADate = nullptr;
    QLineEdit *txtNewName = nullptr, *txtNewAddr1 = nullptr, *txtNewAddr2 = nullptr;
    QComboBox* cboNewState = nullptr;
    QLineEdit *txtNewZipCode = nullptr, *txtNewZipCode2 = nullptr, *txtReason = nullptr;
    QCheckBox *chkReportable = nullptr, *chkUSPS = nullptr, *chkPrintBill = nullptr;
    QPushButton *cmdClearAddress = nullptr, *cmdAccept = nullptr, *cmdQuery = nullptr, *cmdClearScreen = nullptr;
    QPushButton *cmdPrintScreen = nullptr, *cmdExit = nullptr;

    // Set while a button's mouse press or handler runs: the boxes' look-ups and checks then do nothing.
    bool ButtonPressed = false;
    // The AddrID the next history row of the bill shown receives.
    int NextAddrID = 1;

    // The bill shown, as its last look-up read it.
    const CurrentBill& billShown() const { return m_bill; }

protected:
    // The tax kind and its hand-over flag.
    virtual TaxKind kind() const = 0;
    virtual bool& queryFlag() const = 0;
    // The history walk: the bill as billed, then each change in turn.
    virtual void showMasterAddress(const BillRecord& master) = 0;
    virtual void showAddressChangeRow(const BillRecord& row) = 0;
    virtual void copyOldToNew() = 0;
    // The boxes of the new side that are enabled while a bill is shown (beside the state list,
    // the reason, the check boxes and Accept), and the one that gets the focus then.
    virtual QList<QWidget*> newEntryBoxes() const = 0;
    virtual QWidget* firstNewBox() const = 0;
    // What Clear Address empties beside the state list and the ZIP boxes.
    virtual void clearNewAddressLines() = 0;
    // Accept's name check; false after its message.
    virtual bool acceptNameCheck() = 0;
    // The new city box and its text.
    virtual QWidget* newCityBox() const = 0;
    virtual QString newCityText() const = 0;
    // The history row Accept writes, and what both kinds write alike in it.
    virtual HistoryColumns historyRow(const QDate& today) const = 0;
    HistoryCommon historyCommon(const QDate& today) const;
    // The hand-over of one bill to the tax-bill window of the kind.
    virtual void printNewTaxBill(const BillRecord& master) = 0;
    virtual void showQueryList() = 0;

    // Wires the shared controls once the window has made them.
    void wireSharedControls();
    // The window's state when it loads: the states listed, look-up by bill number, no bill shown.
    void loadEmpty();
    // Mouse presses on the window's buttons set ButtonPressed before the box being left is checked.
    void watchMouseDown(QAbstractButton* button);
    // A field check's message; false with the focus back in the box when it failed.
    bool passes(const std::optional<FieldRefusal>& refusal, QWidget* box);
    bool checksSilenced() const { return ButtonPressed || queryFlag(); }
    // City, state, ZIP code and extension as Accept checks them again.
    bool acceptAddressChecks();
    // The new city's check when its box loses the focus.
    void checkCity();

private:
    void lookedUp(CurrentBill bill);
    void setBillShown(bool shown);
    QStringList stateEntries() const;

    CurrentBill m_bill;
    bool m_shown = false;
    bool m_lookingUp = false;
};
