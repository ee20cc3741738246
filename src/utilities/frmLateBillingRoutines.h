#pragma once

#include "utilities/LateBillingRun.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <optional>

// "Update Late Billing Exonerations": the steps of the late billing ticked and run in one go, with
// the rate state read once when the window opens.
class frmLateBillingRoutines : public QWidget
{
    Q_OBJECT
public:
    explicit frmLateBillingRoutines(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void cmdRunRoutines_Click();

    QCheckBox* chkREPrintExonerations = nullptr;
    QCheckBox* chkPCPrintExonerations = nullptr;
    QCheckBox* chkREUpdateAdds = nullptr;
    QCheckBox* chkPCUpdateAdds = nullptr;
    QCheckBox* chkREExonerations = nullptr;
    QCheckBox* chkPCExonerations = nullptr;
    QCheckBox* chkREPrintExonerations2 = nullptr;
    QCheckBox* chkPCPrintExonerations2 = nullptr;
    QCheckBox* chkREPrintTaxBills = nullptr;
    QCheckBox* chkPCPrintTaxBills = nullptr;
    QPushButton* cmdRunRoutines = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLineEdit* txtCount = nullptr;

    // The boxes in run order.
    std::array<QCheckBox*, LateBillingStepCount> stepBoxes() const;
    // The windows the run drives; tests put stand-ins here.
    LateBillingDrivers drivers;
    const std::optional<LateBillingState>& state() const { return m_state; }

private:
    void createControls();
    void showTitle(const QString& title);
    void showCount(int count);

    std::optional<LateBillingState> m_state;
    bool m_running = false;
};
