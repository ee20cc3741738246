#pragma once

#include "bills/SecondNoticeWindow.h"

// "Print Second Notices" of the real estate Reports menu: a notice of delinquent real estate
// taxes for every bill that still owes a body of the billing time frame.
class frmREPrintSecondNotices : public SecondNoticeWindow
{
    Q_OBJECT
public:
    explicit frmREPrintSecondNotices(QWidget* parent = nullptr);

protected:
    Currency printStandardNotice(Canvas& c, const SecondNoticeState& s) override;
    void printMailingPage(Canvas& c, const SecondNoticeState& s) override;
};
