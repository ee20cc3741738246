#pragma once

#include "bills/SecondNoticeWindow.h"

// "Print Second Notices" of the per capita Reports menu: the notices come in name order from the
// start bill's name on.
class frmPCPrintSecondNotices : public SecondNoticeWindow
{
    Q_OBJECT
public:
    explicit frmPCPrintSecondNotices(QWidget* parent = nullptr);

    QLabel* lblBillMessage;

protected:
    Currency printStandardNotice(Canvas& c, const SecondNoticeState& s) override;
    void printMailingPage(Canvas& c, const SecondNoticeState& s) override;
};
