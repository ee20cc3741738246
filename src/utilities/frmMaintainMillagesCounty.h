#pragma once

#include "utilities/RateRows.h"
#include "utilities/RateWindowParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// The county's rates of the year: the nine shared rate columns of the county rate row.
class frmMaintainMillagesCounty : public QWidget
{
    Q_OBJECT
public:
    explicit frmMaintainMillagesCounty(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void cmdAccept_Click();
    void cmdReset_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

    QLabel* lblCountyName = nullptr;
    QGroupBox* fraCountyMillages = nullptr;
    QLineEdit* txtCMR = nullptr;
    QLineEdit* txtCD = nullptr;
    QLineEdit* txtCP = nullptr;
    QLineEdit* txtC1MR = nullptr;
    QLineEdit* txtC1TaxName = nullptr;
    QLineEdit* txtCPC = nullptr;
    QLineEdit* txtCMO = nullptr;
    QLineEdit* txtPCCD = nullptr;
    QLineEdit* txtPCCP = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QPushButton* cmdExit = nullptr;

    const QString& loadedTaxYear() const { return LoadedTaxYear; }
    bool buttonHeld() const { return ButtonHeld; }

private:
    void createControls();
    // The columns Accept saves, from the boxes as they stand.
    RateColumns savedColumns() const;
    // The columns Accept saves, each with the control it is shown and saved from.
    QList<ColumnControl> columnControls() const;

    QString LoadedTaxYear;
    RateRowShown m_shown;
    ValuesBeyondShown m_beyond;
    bool ButtonHeld = false;
};
