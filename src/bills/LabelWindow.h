#pragma once

// The window both mailing-label windows are: all or unpaid taxpayers, a starting bill, a number
// of labels, a starting position, exempt bills or not, and the count printed. Each kind derives
// from it with its tables and its button places.

#include "db/CurrentBill.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <optional>

class LabelWindow : public QWidget
{
    Q_OBJECT
public:
    // printLeft, exitLeft: the buttons' x in twips.
    LabelWindow(TaxKind kind, int printLeft, int exitLeft, QWidget* parent);

    void Form_Load();
    // One run; the window stays open unless a bill stops it.
    void cmdPrint_Click();
    void cmdExit_Click();

    QRadioButton* optPrintAll = nullptr;
    QRadioButton* optPrintUnpaids = nullptr;
    QLabel* lblBill = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QLabel* lblNumberOfLabels = nullptr;
    QLineEdit* txtNumberOfLabels = nullptr;
    QLabel* lblStartLabelNumber = nullptr;
    QLineEdit* txtStartLabelNumber = nullptr;
    QCheckBox* chkPrintExempts = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblRecords = nullptr;
    QLineEdit* txtRecords = nullptr;

private:
    void createControls(int printLeft, int exitLeft);
    // The box's whole number, or nothing after its message (the focus then goes to it).
    std::optional<qint32> checkedNumber(QLineEdit* box, const QString& title);

    TaxKind m_kind;
};
