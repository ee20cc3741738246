#pragma once

// The task windows the query windows, the bill windows and the scan window hand work to. The
// targets are windows of folders above the query windows, so each hand-over goes through an
// opener the program puts in place at start-up (InstallHandOvers, app/HandOvers.h); a hand-over
// with no opener in place is not carried out.

#include <QString>
#include <functional>

// Each hand-over of the query windows, in one place: true when it was carried out.
namespace HandOverTo {

bool REReceivePayment(const QString& billNo);
bool REAdjustTaxBill(const QString& billNo, bool chooseFirstAction);
bool REAddressChange(const QString& billNo);
bool REPrintTaxBills(const QString& billNo, bool coupons);
bool PCReceivePayment(const QString& billNo);
bool PCAdjustTaxBill(const QString& billNo);
bool PCAddressChange(const QString& billNo);
bool PCPrintTaxBills(const QString& billNo);
bool REReprintReceipt(const QString& recnum);
bool REVoidReceipt(const QString& recnum);
bool PCReprintReceipt(const QString& recnum);
bool PCVoidReceipt(const QString& recnum);

} // namespace HandOverTo

// The scan window's hand-overs: no query flag, no clearing, the target's look-up called.
namespace ScanTo {

bool REReceivePayment(const QString& billNo);
bool REAdjustTaxBill(const QString& billNo);
bool REAddressChange(const QString& billNo);
bool REPrintTaxBills(const QString& billNo, bool coupons);
bool PCReceivePayment(const QString& billNo);
bool PCAdjustTaxBill(const QString& billNo);
bool PCAddressChange(const QString& billNo);
bool PCPrintTaxBills(const QString& billNo);
bool REReprintReceipt(const QString& recnum);
bool REVoidReceipt(const QString& recnum);
bool PCReprintReceipt(const QString& recnum);
bool PCVoidReceipt(const QString& recnum);

} // namespace ScanTo

// The openers behind the functions above, one per target and kind of hand-over.
struct HandOverOpeners
{
    using Number = std::function<bool(const QString& number)>;
    using NumberAndOption = std::function<bool(const QString& number, bool option)>;

    Number REReceivePayment;
    NumberAndOption REAdjustTaxBill;  // the query's: whether the first action is chosen
    Number REAddressChange;
    NumberAndOption REPrintTaxBills;  // the "Print Coupons" option
    Number PCReceivePayment;
    Number PCAdjustTaxBill;
    Number PCAddressChange;
    Number PCPrintTaxBills;
    Number REReprintReceipt;
    Number REVoidReceipt;
    Number PCReprintReceipt;
    Number PCVoidReceipt;

    Number scanREReceivePayment;
    Number scanREAdjustTaxBill;
    Number scanREAddressChange;
    Number scanPCReceivePayment;
    Number scanPCAdjustTaxBill;
    Number scanPCAddressChange;
    Number scanREReprintReceipt;
    Number scanREVoidReceipt;
    Number scanPCReprintReceipt;
    Number scanPCVoidReceipt;
};

// Puts the openers in place (the program's start-up; an empty set takes them away).
void setHandOverOpeners(HandOverOpeners openers);
