#pragma once

#include "platform/WindowRegistry.h"
#include "utilities/ScanData.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

// Reads a bill or receipt bar code and opens it in the window of the chosen action. Opened
// modally by a "*" typed into an empty number box (ScanOpener); while it is open every key typed
// anywhere in the program arrives in its scan box.
class frmScanData : public QWidget
{
    Q_OBJECT
public:
    static constexpr WindowPlacement placement = WindowPlacement::Separate;

    explicit frmScanData(QWidget* parent = nullptr);
    ~frmScanData() override;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    // key: the character typed; set to a null QChar it is not added to the box.
    void txtScanData_KeyPress(QChar& key);
    void cmdAccept_Click();
    void cmdClear_Click();
    void cmdExit_Click();

    QGroupBox* fraAction = nullptr;
    QRadioButton* optPayment = nullptr;
    QRadioButton* optAdjust = nullptr;
    QRadioButton* optAddress = nullptr;
    QRadioButton* optVoidReceipt = nullptr;
    QRadioButton* optReprintReceipt = nullptr;
    QRadioButton* optTaxBill = nullptr;
    QGroupBox* fraScannedData = nullptr;
    QLabel* imgScanner = nullptr;
    QLineEdit* txtScanData = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdAccept = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdExit = nullptr;

    ScanAction selectedAction() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void createControls();
    QRadioButton* option(ScanAction a) const;
    void ProcessScan();
    void refuse(const QString& text);
    bool handOver(const ScannedItem& item);

    class KeysToScanBox;
    KeysToScanBox* m_keys = nullptr;
    bool m_activated = false;
};

// Registers the scan window with ScanOpener: shown modally unless it is visible already.
void RegisterScanWindow();
