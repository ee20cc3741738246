#include "queries/HandOverTargets.h"

namespace HandOverTo {

bool REReceivePayment(const QString& billNo)
{
    return handOverBill<frmREReceivePayment>(CalledFromREQuery, billNo) != nullptr;
}

bool REAdjustTaxBill(const QString& billNo, bool chooseFirstAction)
{
    return handOverBillToAdjust<frmREAdjustTaxBill>(CalledFromREQuery, billNo, chooseFirstAction) != nullptr;
}

bool REAddressChange(const QString& billNo)
{
    return handOverBill<frmREAddressChange>(CalledFromREQuery, billNo) != nullptr;
}

bool REPrintTaxBills(const QString& billNo, bool coupons)
{
    return handOverBillToTaxBills<frmREPrintTaxBills>(billNo, coupons) != nullptr;
}

bool PCReceivePayment(const QString& billNo)
{
    return handOverBill<frmPCReceivePayment>(CalledFromPCQuery, billNo) != nullptr;
}

bool PCAdjustTaxBill(const QString& billNo)
{
    return handOverBillToAdjust<frmPCAdjustTaxBill>(CalledFromPCQuery, billNo, false) != nullptr;
}

bool PCAddressChange(const QString& billNo)
{
    return handOverBill<frmPCAddressChange>(CalledFromPCQuery, billNo) != nullptr;
}

bool PCPrintTaxBills(const QString& billNo)
{
    return handOverBillToTaxBills<frmPCPrintTaxBills>(billNo, std::nullopt) != nullptr;
}

bool REReprintReceipt(const QString& recnum)
{
    return handOverReceipt<frmREReprintReceipt>(CalledFromREQuery, recnum) != nullptr;
}

bool REVoidReceipt(const QString& recnum)
{
    return handOverReceiptToVoid<frmREVoidReceipt>(CalledFromREQuery, recnum) != nullptr;
}

bool PCReprintReceipt(const QString& recnum)
{
    return handOverReceipt<frmPCReprintReceipt>(CalledFromPCQuery, recnum) != nullptr;
}

bool PCVoidReceipt(const QString& recnum)
{
    return handOverReceipt<frmPCVoidReceipt>(CalledFromPCQuery, recnum) != nullptr;
}

} // namespace HandOverTo

namespace ScanTo {

bool REReceivePayment(const QString& billNo)
{
    return scanBill<frmREReceivePayment>(billNo) != nullptr;
}

bool REAdjustTaxBill(const QString& billNo)
{
    return scanBillToAdjust<frmREAdjustTaxBill>(billNo) != nullptr;
}

bool REAddressChange(const QString& billNo)
{
    return scanBill<frmREAddressChange>(billNo) != nullptr;
}

bool REPrintTaxBills(const QString& billNo, bool coupons)
{
    return HandOverTo::REPrintTaxBills(billNo, coupons);  // the tax-bill hand-over sets no flag anyway
}

bool PCReceivePayment(const QString& billNo)
{
    return scanBill<frmPCReceivePayment>(billNo) != nullptr;
}

bool PCAdjustTaxBill(const QString& billNo)
{
    return scanBillToAdjust<frmPCAdjustTaxBill>(billNo) != nullptr;
}

bool PCAddressChange(const QString& billNo)
{
    return scanBill<frmPCAddressChange>(billNo) != nullptr;
}

bool PCPrintTaxBills(const QString& billNo)
{
    return HandOverTo::PCPrintTaxBills(billNo);
}

bool REReprintReceipt(const QString& recnum)
{
    return scanReceipt<frmREReprintReceipt>(recnum) != nullptr;
}

bool REVoidReceipt(const QString& recnum)
{
    return scanReceipt<frmREVoidReceipt>(recnum) != nullptr;
}

bool PCReprintReceipt(const QString& recnum)
{
    return scanReceipt<frmPCReprintReceipt>(recnum) != nullptr;
}

bool PCVoidReceipt(const QString& recnum)
{
    return scanReceipt<frmPCVoidReceipt>(recnum) != nullptr;
}

} // namespace ScanTo
