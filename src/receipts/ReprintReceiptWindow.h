#pragma once

// What the real estate and per capita reprint windows share: the receipt box and pay flags, the
// owner and payor boxes, the distribution numbers, the buttons, the look-up, PRINT with its copies
// prompt, Print Screen and Clear Screen. Each window adds its own boxes and printing routine.

#include "receipts/ReprintReceipt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <optional>

class ReprintReceiptWindow : public QWidget
{
    Q_OBJECT
public:
    void Form_Load();

    void txtRecnum_Change();
    void txtRecnum_LostFocus();
    void cmdPrint_Click();
    void cmdPrintScreen_Click();
    void cmdClearScreen_Click();
    void cmdExit_Click();
    virtual void cmdQuery_Click() = 0;
    // Each of the five buttons: a press sets ButtonPressed, its action clears it.
    void cmdButton_MouseDown() { ButtonPressed = true; }

    bool ButtonPressed = false;

    QLineEdit* txtRecnum = nullptr;
    QLineEdit* txtCPayFlag = nullptr;
    QLineEdit* txtTPayFlag = nullptr;
    QLineEdit* txtSPayFlag = nullptr;

    QGroupBox* fraAccountInfo = nullptr;
    QLineEdit* txtControl = nullptr;
    QLabel* lblTwpBoro = nullptr;

    QGroupBox* fraPropertyDescription = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAddr1 = nullptr;
    QLineEdit* txtAddr2 = nullptr;
    QLineEdit* txtCity = nullptr;
    QComboBox* cboState = nullptr;
    QLineEdit* txtZipCode = nullptr;
    QLineEdit* txtZipCode2 = nullptr;

    QGroupBox* fraPaymentInfo = nullptr;
    QLineEdit* txtPayor = nullptr;
    QLineEdit* txtPAddr1 = nullptr;
    QLineEdit* txtPAddr2 = nullptr;
    QLineEdit* txtPCity = nullptr;
    QComboBox* cboPState = nullptr;
    QLineEdit* txtPZipCode = nullptr;
    QLineEdit* txtPZipCode2 = nullptr;
    QLineEdit* txtChecknum = nullptr;
    QLabel* lblTDisbNum = nullptr;
    QLineEdit* txtCDisbnum = nullptr;
    QLineEdit* txtTDisbnum = nullptr;
    QLineEdit* txtSDisbnum = nullptr;
    QLineEdit* txtAmount = nullptr;

    QGroupBox* fraAmounts = nullptr;
    QLabel* lblTwp = nullptr;
    QLineEdit* txtCTotal = nullptr;
    QLineEdit* txtTTotal = nullptr;
    QLineEdit* txtSTotal = nullptr;
    QLineEdit* txtTotal = nullptr;

    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdQuery = nullptr;

    // The receipt shown, as PRINT prints it.
    const std::optional<ReceiptToReprint>& shown() const { return m_shown; }

protected:
    ReprintReceiptWindow(int widthTwips, int heightTwips, int propertyHeightTwips, QWidget* parent);

    // The amounts frame's totals at the columns and row given.
    void placeTotals(const std::array<int, 3>& columns, int y, const QString& twpTotalCaption);
    void showTotals(const std::array<Money, 3>& bodies);
    const Installation& installation() const { return m_inst; }

    virtual void loadKind(const Installation& inst) = 0;
    virtual std::optional<ReceiptToReprint> lookUp(const QString& typed) = 0;
    // The boxes of the kind (amounts and body totals included) from the receipt and its bill.
    virtual void showKind(const ReceiptToReprint& r) = 0;
    virtual QList<QLineEdit*> kindBoxes() const = 0;
    // The receipt routine with this window's boxes; true when it printed.
    virtual bool printReceipt(const ReceiptToReprint& r) = 0;
    virtual QString noLetterPrinterText() const = 0;

private:
    void createControls(int width, int height, int propertyHeight);
    void wireControls();
    bool activeElsewhere() const;

    Installation m_inst;
    std::optional<ReceiptToReprint> m_shown;
};
