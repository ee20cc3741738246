#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

// Task windows with the members the hand-overs use, recording each call and the flag it saw.
class FakeBillWindow : public QWidget
{
    Q_OBJECT
public:
    FakeBillWindow();
    void Form_Load() {}
    void cmdClearScreen_Click();
    void txtBillNo_LostFocus();
    QLineEdit* txtBillNo = nullptr;
    QComboBox* cboAction = nullptr;
    QStringList calls;
    bool failOnClear = false;
    // Static because a hand-over may create the window itself, so a test must choose the flag
    // before any instance exists.
    static const bool* watched;
};

class FakeTaxBillWindow : public QWidget
{
    Q_OBJECT
public:
    FakeTaxBillWindow();
    void Form_Load() {}
    QLineEdit* txtBillNo = nullptr;
    QLineEdit* txtNumberOfMailers = nullptr;
    QCheckBox* chkPrintHomestead = nullptr;
    QPushButton* cmdOK = nullptr;
};

class FakeReceiptWindow : public QWidget
{
    Q_OBJECT
public:
    FakeReceiptWindow();
    void Form_Load() {}
    void cmdClearScreen_Click();
    void txtRecnum_LostFocus();
    QLineEdit* txtRecnum = nullptr;
    QLineEdit* txtReason = nullptr;
    QStringList calls;
    static const bool* watched;
};
