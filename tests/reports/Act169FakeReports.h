#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <stdexcept>

// Stand-ins for the report windows the Act 169 report drives: each records what it was given
// and whether PrintingForAct169 was set when its print handler ran, then closes itself.
struct FakeReportScript
{
    QStringList calls;
    int failAt = 0;   // the call (1 first) that does not complete
    int throwAt = 0;  // the call that throws
    int count = 0;

    bool next(const QString& call);
};
FakeReportScript& fakeReportScript();

class FakeDistributionReport : public QWidget
{
    Q_OBJECT
public:
    FakeDistributionReport() : txtPrintDisbNum(new QLineEdit(this)) {}
    void Form_Load() {}
    bool cmdPrint_Click();
    QLineEdit* txtPrintDisbNum;
};

class FakePeriodReport : public QWidget
{
    Q_OBJECT
public:
    FakePeriodReport() : txtStartDate(new QLineEdit(this)), txtEndDate(new QLineEdit(this)) {}
    void Form_Load() {}
    bool cmdPrint_Click();
    QLineEdit* txtStartDate;
    QLineEdit* txtEndDate;
};
