#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>

// A drop-down combo box whose printer can only be chosen from its list: it reports its list
// dropping down and every key typed into it, and the window decides.
class PrinterCombo : public QComboBox
{
public:
    explicit PrinterCombo(QWidget* parent);
    void showPopup() override;

    std::function<void()> onDropDown;
    // Gets the typed character (0 for a key without one); a key left non-zero is still refused.
    std::function<void(int& keyAscii)> onKeyPress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The wheel would turn a closed box to another printer without its list.
    void wheelEvent(QWheelEvent* event) override;
};

class frmSelectPrinter : public QWidget
{
    Q_OBJECT
public:
    explicit frmSelectPrinter(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cboLetter_DropDown();
    void cboLetter_KeyPress(int& keyAscii);
    void cboReceipt_DropDown();
    void cboReceipt_KeyPress(int& keyAscii);

    QLabel* lblLetter = nullptr;
    PrinterCombo* cboLetter = nullptr;
    QLabel* lblReceipt = nullptr;
    PrinterCombo* cboReceipt = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void createControls();
};
