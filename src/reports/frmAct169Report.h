#pragma once

// The monthly Act 169 report to a taxing district: a month and a report type, then the
// report's pages on the preview or the letter printer.

#include "reports/Act169Figures.h"
#include "reports/Act169Pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class ReportPages;

class frmAct169Report : public QWidget
{
    Q_OBJECT
public:
    explicit frmAct169Report(QWidget* parent = nullptr);

    void Form_Load();
    void cmdPrintPreview_Click();
    // The print run; true when it completed (the window has then closed).
    bool cmdPrint_Click();
    void cmdExit_Click();

    QLabel* lblMonth = nullptr;
    QComboBox* cboMonth = nullptr;
    QLabel* lblReportType = nullptr;
    QComboBox* cboReportType = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* chkPrintDistributionReports = nullptr;
    QCheckBox* chkPrintAdjustmentReports = nullptr;
    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // What the last run computed, and what the pages print besides.
    const Act169Figures& figures() const { return m_figures; }
    const ReportPeriod& period() const { return m_period; }
    const Act169PageTexts& pageTexts() const { return m_texts; }
    const Act169Inputs& inputs() const { return m_inputs; }

private:
    // The month check (with its message); fills the period.
    bool checkMonth();
    // The report type check (with its message).
    bool checkReportType();
    void computeFigures();
    void drawPages(ReportPages& pages);

    Act169Inputs m_inputs;
    Act169PageTexts m_texts;
    QString m_taxYear;
    ReportPeriod m_period;
    Act169Figures m_figures;
};
