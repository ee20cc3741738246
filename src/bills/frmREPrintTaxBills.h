#pragma once

#include "bills/REBillPages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

// "Print Real Estate Tax Bills": the duplicate, a run from a start bill, or one bill handed over,
// for the county or the school billing; the late billing drives it to reprint added bills and
// changed addresses.
class frmREPrintTaxBills : public QWidget
{
    Q_OBJECT
public:
    explicit frmREPrintTaxBills(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdExit_Click();
    void optBillNo_Click();
    void optZipCode_Click();

    QLabel *lblSBillNo, *lblNumberOfMailers;
    QLineEdit *txtBillNo, *txtNumberOfMailers;
    QRadioButton *optBillNo, *optZipCode;
    QCheckBox *chkPlainPaperCopy, *chkPrintAddr, *chkPrintHomestead;
    QGroupBox* fraBilling;
    QRadioButton *optBillEarly, *optBillLate;
    QPushButton *cmdOK, *cmdExit;
    QLabel *lblControl, *lblMap, *lblMapDash1, *lblMapDash2, *lblName;
    QLineEdit *txtControl, *txtMap3, *txtMap4, *txtMap5, *txtName;

    // Counts on from run to run while the window is open.
    qint32 MailerSequence = 0;

    const REBillSetup& setup() const { return m_setup; }

private:
    void createControls();
    void warn(const QString& title, const QString& text);

    REBillSetup m_setup;
    QString m_missingRow;  // what the load found missing, shown on OK
};
