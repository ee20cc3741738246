#pragma once

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// Report and bill windows with the members the late billing drives. Each print handler logs its
// class, the controls it was given and the late billing flag, then unloads itself as the real
// windows do, unless its class is named in stayOpen() (it stopped before printing).
struct DriveLog
{
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    static QStringList& stayOpen()
    {
        static QStringList l;
        return l;
    }
    static QString flag() { return LateBillingRun ? QStringLiteral(" flag=1") : QStringLiteral(" flag=0"); }
};

class frmStandInREAdjustmentReport : public QWidget
{
    Q_OBJECT
public:
    explicit frmStandInREAdjustmentReport(QWidget* parent = nullptr) : QWidget(parent)
    {
        txtStartDate = new QLineEdit(this);
        txtEndDate = new QLineEdit(this);
    }
    void Form_Load() { resize(200, 100); }
    bool cmdPrint_Click()
    {
        const QString name = QString::fromLatin1(metaObject()->className());
        DriveLog::lines() << name + " " + txtStartDate->text() + "-" + txtEndDate->text() + DriveLog::flag();
        if (DriveLog::stayOpen().contains(name))
            return false;
        windows().unload(this);
        return true;
    }
    QLineEdit* txtStartDate;
    QLineEdit* txtEndDate;
};

class frmStandInPCAdjustmentReport : public frmStandInREAdjustmentReport
{
    Q_OBJECT
public:
    using frmStandInREAdjustmentReport::frmStandInREAdjustmentReport;
};

// The bill windows' handler says nothing: the run reads completion from the window having gone.
class frmStandInPCTaxBills : public QWidget
{
    Q_OBJECT
public:
    explicit frmStandInPCTaxBills(QWidget* parent = nullptr) : QWidget(parent)
    {
        txtNumberOfMailers = new QLineEdit(this);
        chkPrintAddr = new QCheckBox(this);
    }
    void Form_Load() { resize(200, 100); }
    void cmdOK_Click()
    {
        const QString name = QString::fromLatin1(metaObject()->className());
        DriveLog::lines() << name + " " + txtNumberOfMailers->text() + " addr=" + (chkPrintAddr->isChecked() ? "1" : "0")
                                 + coupons() + DriveLog::flag();
        if (!DriveLog::stayOpen().contains(name))
            windows().unload(this);
    }
    virtual QString coupons() const { return QString(); }
    QLineEdit* txtNumberOfMailers;
    QCheckBox* chkPrintAddr;
};

class frmStandInRETaxBills : public frmStandInPCTaxBills
{
    Q_OBJECT
public:
    explicit frmStandInRETaxBills(QWidget* parent = nullptr) : frmStandInPCTaxBills(parent)
    {
        chkPrintHomestead = new QCheckBox(this);
    }
    QString coupons() const override
    {
        return chkPrintHomestead->isChecked() ? QStringLiteral(" coupons=1") : QStringLiteral(" coupons=0");
    }
    QCheckBox* chkPrintHomestead;
};
