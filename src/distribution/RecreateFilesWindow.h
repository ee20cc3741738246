#pragma once

#include "distribution/Distribution.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// "Create Distribution File" of either kind: writes the files of one distribution number again
// from the stored rows, for the ticked bodies. The real estate window closes after its message;
// the per capita one says "Finished" and stays open.
class RecreateFilesWindow : public QWidget
{
    Q_OBJECT
public:
    void Form_Load();
    void cmdCreate_Click();

    QGroupBox* fraCreateCTS = nullptr;
    QCheckBox* chkCounty = nullptr;
    QCheckBox* chkTwp = nullptr;
    QCheckBox* chkSchool = nullptr;
    QLabel* lblDisbNum = nullptr;
    QLineEdit* txtDisbNum = nullptr;
    QPushButton* cmdCreate = nullptr;

protected:
    RecreateFilesWindow(TaxKind kind, QWidget* parent);

private:
    void createControls();
    TaxKind m_kind;
    Installation m_inst;
};
