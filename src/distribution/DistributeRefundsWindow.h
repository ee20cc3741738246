#pragma once

#include "distribution/Distribution.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// "Distribute Refunds" of either kind: shows each refund waiting in the tax year and asks whether
// to give it this run's refund distribution number. The real estate window also shows the map.
class DistributeRefundsWindow : public QWidget
{
    Q_OBJECT
public:
    void Form_Load();
    void cmDistributeRefunds_Click();
    void cmdCancel_Click();

    QLineEdit* txtControl = nullptr;
    QLineEdit* txtMap3 = nullptr;  // real estate only
    QLineEdit* txtMap4 = nullptr;
    QLineEdit* txtMap5 = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QLineEdit* txtAdjNo = nullptr;
    QLineEdit* txtRecnum = nullptr;
    QLineEdit* txtRecNumID = nullptr;
    QGroupBox* fraRefundInfo = nullptr;
    QLineEdit* txtRefund = nullptr;
    QLineEdit* txtDisbNum = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAddr1 = nullptr;
    QLineEdit* txtAddr2 = nullptr;
    QLineEdit* txtCity = nullptr;
    QComboBox* cboState = nullptr;
    QLineEdit* txtZipCode = nullptr;
    QLineEdit* txtZipCode2 = nullptr;
    QLineEdit* txtDesc1 = nullptr;
    QPushButton* cmDistributeRefunds = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The key of this run, fixed at load.
    const QString& refundKey() const { return m_key; }

protected:
    DistributeRefundsWindow(TaxKind kind, QWidget* parent);

private:
    void createControls();
    void showRefund(const Recordset& refund);

    TaxKind m_kind;
    QString m_key;
    int m_underKey = 0;  // the refunds the key holds as this window knows: at load, then its own Yes
};
