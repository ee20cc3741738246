#pragma once

#include "distribution/Distribution.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// "Distribute Receipts" of either kind: the three bodies' frames with the date, number and last
// distribution, the checks, one run over the ticked bodies and its messages. The real estate and
// per capita windows only name their kind (and the per capita one its colour).
class DistributeReceiptsWindow : public QWidget
{
    Q_OBJECT
public:
    void Form_Load();
    void chkCounty_Click();
    void chkTwp_Click();
    void chkSchool_Click();
    void txtCDisbDate_Change();
    void txtTDisbDate_Change();
    void txtSDisbDate_Change();
    void cmdDistribute_Click();
    void cmdCancel_Click();

    QCheckBox* chkCounty = nullptr;
    QCheckBox* chkTwp = nullptr;
    QCheckBox* chkSchool = nullptr;
    QGroupBox* fraCounty = nullptr;
    QGroupBox* fraTwp = nullptr;
    QGroupBox* fraSchool = nullptr;
    QLineEdit* txtCDisbDate = nullptr;
    QLineEdit* txtTDisbDate = nullptr;
    QLineEdit* txtSDisbDate = nullptr;
    QLineEdit* txtCDisbNum = nullptr;
    QLineEdit* txtTDisbNum = nullptr;
    QLineEdit* txtSDisbNum = nullptr;
    QLineEdit* txtCPrevDisbDate = nullptr;
    QLineEdit* txtTPrevDisbDate = nullptr;
    QLineEdit* txtSPrevDisbDate = nullptr;
    QLineEdit* txtCPrevDisbNum = nullptr;
    QLineEdit* txtTPrevDisbNum = nullptr;
    QLineEdit* txtSPrevDisbNum = nullptr;
    QPushButton* cmdDistribute = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblRecnum = nullptr;
    QLineEdit* txtRecnum = nullptr;
    QLineEdit* txtVoid = nullptr;

    // True while the boxes fill at load, and again once Cancel was pressed.
    bool Loading = false;

protected:
    DistributeReceiptsWindow(TaxKind kind, QWidget* parent);

private:
    struct BodyControls
    {
        QCheckBox* chk;
        QGroupBox* fra;
        QLineEdit* date;
        QLineEdit* number;
        QLineEdit* prevDate;
        QLineEdit* prevNumber;
    };
    void createControls();
    BodyControls controls(Body body) const;
    void checkClicked(Body body);
    void dateChanged(Body body);
    // After another workstation distributed meanwhile: the last distributions as they are now.
    void showLastDistributionsAnew();

    TaxKind m_kind;
    Installation m_inst;
};
