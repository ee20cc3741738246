#pragma once

#include "bills/PCBillPages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

// "Print Per Capita Tax Bills": the duplicate, a run from a start bill, or one bill handed over,
// for the early or the late billing, optionally as second notices; the late billing drives it to
// reprint added bills and changed addresses.
class frmPCPrintTaxBills : public QWidget
{
    Q_OBJECT
public:
    explicit frmPCPrintTaxBills(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdExit_Click();
    void optBillNo_Click();
    void optZipCode_Click();

    QLabel *lblSBillNo, *lblNumberOfMailers;
    QLineEdit *txtBillNo, *txtNumberOfMailers;
    QRadioButton *optBillNo, *optName, *optZipCode;
    QCheckBox *chkPlainPaperCopy, *chkSecondNotice, *chkPrintAddr;
    QGroupBox* fraBilling;
    QRadioButton *optBillEarly, *optBillLate;
    QPushButton *cmdOK, *cmdExit;
    QLabel *lblControl, *lblName;
    QLineEdit *txtControl, *txtName;

    // Counts on from run to run while the window is open.
    qint32 MailerSequence = 0;

private:
    void createControls();
    void warn(const QString& title, const QString& text);

    PCBillSetup m_setup;
    QString m_missingRow;  // what the load found missing, shown on OK
};
