#pragma once

#include "platform/WindowRegistry.h"
#include "bills/SchoolBillPages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class QCloseEvent;

// "Print Real Estate Tax Bills - Vennick": the school district's own school-only bill, one page a
// bill with school tax, from a start bill in bill-number order.
class frmSchoolRETaxBillVennick : public QWidget
{
    Q_OBJECT
public:
    static constexpr auto placement = WindowPlacement::Separate;
    explicit frmSchoolRETaxBillVennick(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel *lblSBillNo, *lblNumberOfMailers, *lblControl, *lblName;
    QLineEdit *txtSBillNo, *txtNumberOfMailers, *txtControl, *txtName;
    QPushButton *cmdOK, *cmdCancel;

    bool running() const { return m_running; }

protected:
    // The run yields to the window after each bill; the window stays while it prints.
    void closeEvent(QCloseEvent* e) override;

private:
    void createControls();
    void printBills();

    bool m_running = false;
};
