#pragma once

#include "distribution/Distribution.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <optional>

// The four transfer windows (real estate and per capita, desktop and e-mail): the three bodies'
// check boxes and numbers, then four phases over the ticked bodies: the entries, the files, the
// transfer, the confirmations. A window supplies only its transfer and its words.
class TransferFilesWindow : public QWidget
{
    Q_OBJECT
public:
    void Form_Load();
    void cmdTransfer_Click();

    QGroupBox* fraCounty = nullptr;
    QGroupBox* fraTwp = nullptr;
    QGroupBox* fraSchool = nullptr;
    QCheckBox* chkCounty = nullptr;
    QCheckBox* chkTownship = nullptr;
    QCheckBox* chkSchool = nullptr;
    QLabel* lblCDisbNum = nullptr;
    QLabel* lblTDisbNum = nullptr;
    QLabel* lblSDisbNum = nullptr;
    QLineEdit* txtCDisbNum = nullptr;
    QLineEdit* txtTDisbNum = nullptr;
    QLineEdit* txtSDisbNum = nullptr;
    QPushButton* cmdTransfer = nullptr;

protected:
    enum class Transfer { Desktop, EMail };
    TransferFilesWindow(TaxKind kind, Transfer transfer, QWidget* parent);

private:
    void createControls();
    QLineEdit* numberBox(Body body) const;
    QCheckBox* checkBox(Body body) const;
    // The body's file sent on its way; the text of the failure when it failed.
    std::optional<QString> transfer(Body body, const QString& path, const QString& name, const QString& number);
    QString resultPrefix(Body body) const;
    // What of the click's mail went out before a failure and what did not.
    QString partlySentText(const QVector<Body>& ticked, qsizetype failed) const;

    TaxKind m_kind;
    Transfer m_transfer;
    QString m_district;
    QString m_ward;
    QString m_taxYear;
};
