#pragma once

// What the real estate and per capita void windows share: the top row, the account and payment
// frames, the buttons, the look-up with its messages, the void date check, Accept and Clear
// Screen. Each window adds its amounts frame and its own texts through the hooks.

#include "receipts/VoidReceipt.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <optional>
#include <variant>

class VoidReceiptWindow : public QWidget
{
    Q_OBJECT
public:
    void Form_Load();

    void txtRecnum_Change();
    void txtRecnum_LostFocus();
    void txtVDate_LostFocus();
    void cmdAccept_Click();
    virtual void cmdQuery_Click() = 0;
    void cmdPrintScreen_Click();
    void cmdClearScreen_Click();
    void cmdExit_Click();
    void cmdAccept_MouseDown();
    void cmdClearScreen_MouseDown();
    void cmdExit_MouseDown();
    void cmdPrintScreen_MouseDown();

    bool ButtonPressed = false;
    bool DistributedRefundFound = false;

    QLineEdit* txtRecnum = nullptr;
    QLineEdit* txtReason = nullptr;
    QLineEdit* txtVDate = nullptr;

    QGroupBox* fraAccountInfo = nullptr;
    QLineEdit* txtControl = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QLineEdit* txtAdjNo = nullptr;
    QLineEdit* txtName = nullptr;

    QGroupBox* fraPaymentInfo = nullptr;
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLabel* lblTendered = nullptr;
    QLineEdit* txtChecknum = nullptr;
    QLineEdit* txtPayor = nullptr;
    QLineEdit* txtCDisbnum = nullptr;
    QLabel* lblTDisbnum = nullptr;
    QLineEdit* txtTDisbnum = nullptr;
    QLineEdit* txtSDisbnum = nullptr;

    QGroupBox* fraAmounts = nullptr;
    QLineEdit* txtCTotal = nullptr;
    QLineEdit* txtTTotal = nullptr;
    QLineEdit* txtSTotal = nullptr;
    QLineEdit* txtTotal = nullptr;

    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdQuery = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdExit = nullptr;

    // The receipt of the last successful look-up; Accept voids only it.
    const std::optional<ReceiptToVoid>& found() const { return m_found; }

protected:
    VoidReceiptWindow(int widthTwips, int heightTwips, QWidget* parent);

    // The amounts frame's boxes, placed by the window; the totals are made here.
    void placeTotals(int countyX, int twpX, int schoolX, int y, const QString& twpTotalCaption);
    const Installation& installation() const { return m_inst; }

    virtual void loadAmountLabels(const Installation& inst) = 0;
    virtual std::variant<ReceiptToVoid, Refusal> lookUp(const QString& typed) = 0;
    // The component boxes from the receipt; returns the three body totals.
    virtual std::array<Money, 3> showAmounts(const BillRecord& receipt) = 0;
    virtual void showAccount(const BillRecord&) {}
    virtual QList<QLineEdit*> kindBoxes() const = 0;
    virtual Money amountTendered(const BillRecord& receipt) const = 0;
    virtual void recordVoid(const ReceiptToVoid& found, const VoidEntry& entry) = 0;
    virtual void refreshReceiptList() = 0;
    // The real estate window leaves the focus to the list that hands a receipt over.
    virtual bool leaveFocusAlone() const { return false; }

private:
    void createControls(int width, int height);
    void wireControls();
    bool lookedUpReceiptShown() const;

    Installation m_inst;
    std::optional<ReceiptToVoid> m_found;
};

// The amount boxes' mask.
inline const QString VoidAmountMask = QStringLiteral("$###,###,##0.00");
