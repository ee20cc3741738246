/*
 * Connects the query windows with the task windows by filling one table of openers, so that a bill
 * or receipt number can be passed on without the caller naming the window's class. Each opener
 * picks the template helper that suits its window and reports as a bool whether a window came
 * back. A second set does the same for scanned numbers. The table is handed over complete, and the
 * query lists are registered after it.
 */
#include "app/HandOvers.h"

#include "addresses/frmPCAddressChange.h"
#include "addresses/frmREAddressChange.h"
#include "bills/frmPCAdjustTaxBill.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREAdjustTaxBill.h"
#include "bills/frmREPrintTaxBills.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/frmREReceivePayment.h"
#include "queries/HandOver.h"
#include "queries/HandOverTargets.h"
#include "queries/frmPCQueryLK.h"
#include "queries/frmPCQueryReceipts.h"
#include "queries/frmREQueryLK.h"
#include "queries/frmREQueryReceipts.h"
#include "receipts/frmPCReprintReceipt.h"
#include "receipts/frmPCVoidReceipt.h"
#include "receipts/frmREReprintReceipt.h"
#include "receipts/frmREVoidReceipt.h"

void InstallHandOvers()
{
    HandOverOpeners o;
    // The marker tells the window which query it was called from, so the real estate and PC
    // openers must not swap theirs. A null result from the helper becomes false for the caller.
    o.REReceivePayment = [](const QString& billNo) {
        return handOverBill<frmREReceivePayment>(CalledFromREQuery, billNo) != nullptr;
    };
    // Here the caller decides about the first action; the PC counterpart below has no such
    // parameter and passes false.
    o.REAdjustTaxBill = [](const QString& billNo, bool chooseFirstAction) {
        return handOverBillToAdjust<frmREAdjustTaxBill>(CalledFromREQuery, billNo, chooseFirstAction) != nullptr;
    };
    o.REAddressChange = [](const QString& billNo) {
        return handOverBill<frmREAddressChange>(CalledFromREQuery, billNo) != nullptr;
    };
    o.REPrintTaxBills = [](const QString& billNo, bool coupons) {
        return handOverBillToTaxBills<frmREPrintTaxBills>(billNo, coupons) != nullptr;
    };
    o.PCReceivePayment = [](const QString& billNo) {
        return handOverBill<frmPCReceivePayment>(CalledFromPCQuery, billNo) != nullptr;
    };
    o.PCAdjustTaxBill = [](const QString& billNo) {
        return handOverBillToAdjust<frmPCAdjustTaxBill>(CalledFromPCQuery, billNo, false) != nullptr;
    };
    o.PCAddressChange = [](const QString& billNo) {
        return handOverBill<frmPCAddressChange>(CalledFromPCQuery, billNo) != nullptr;
    };
    // There is no coupon choice for PC bills: nullopt says that none was made, which is different
    // from passing false.
    o.PCPrintTaxBills = [](const QString& billNo) {
        return handOverBillToTaxBills<frmPCPrintTaxBills>(billNo, std::nullopt) != nullptr;
    };
    o.REReprintReceipt = [](const QString& recnum) {
        return handOverReceipt<frmREReprintReceipt>(CalledFromREQuery, recnum) != nullptr;
    };
    // Voiding goes through a helper of its own, while reprinting uses the general receipt one.
    o.REVoidReceipt = [](const QString& recnum) {
        return handOverReceiptToVoid<frmREVoidReceipt>(CalledFromREQuery, recnum) != nullptr;
    };
    o.PCReprintReceipt = [](const QString& recnum) {
        return handOverReceipt<frmPCReprintReceipt>(CalledFromPCQuery, recnum) != nullptr;
    };
    o.PCVoidReceipt = [](const QString& recnum) {
        return handOverReceipt<frmPCVoidReceipt>(CalledFromPCQuery, recnum) != nullptr;
    };

    // The scan openers take just the number: no query is involved, so no marker is passed.
    o.scanREReceivePayment = [](const QString& billNo) { return scanBill<frmREReceivePayment>(billNo) != nullptr; };
    o.scanREAdjustTaxBill = [](const QString& billNo) { return scanBillToAdjust<frmREAdjustTaxBill>(billNo) != nullptr; };
    o.scanREAddressChange = [](const QString& billNo) { return scanBill<frmREAddressChange>(billNo) != nullptr; };
    o.scanPCReceivePayment = [](const QString& billNo) { return scanBill<frmPCReceivePayment>(billNo) != nullptr; };
    o.scanPCAdjustTaxBill = [](const QString& billNo) { return scanBillToAdjust<frmPCAdjustTaxBill>(billNo) != nullptr; };
    o.scanPCAddressChange = [](const QString& billNo) { return scanBill<frmPCAddressChange>(billNo) != nullptr; };
    o.scanREReprintReceipt = [](const QString& recnum) { return scanReceipt<frmREReprintReceipt>(recnum) != nullptr; };
    o.scanREVoidReceipt = [](const QString& recnum) { return scanReceipt<frmREVoidReceipt>(recnum) != nullptr; };
    o.scanPCReprintReceipt = [](const QString& recnum) { return scanReceipt<frmPCReprintReceipt>(recnum) != nullptr; };
    o.scanPCVoidReceipt = [](const QString& recnum) { return scanReceipt<frmPCVoidReceipt>(recnum) != nullptr; };
    // The table is moved away, so openers have to be assigned above this line.
    setHandOverOpeners(std::move(o));

    // The lists the task windows' Query buttons open.
    windows().nameOpener<frmREQueryLK>();
    // Registered by window type alone, as these lists are opened without a bill or receipt number.
    windows().nameOpener<frmPCQueryLK>();
    windows().nameOpener<frmREQueryReceipts>();
    windows().nameOpener<frmPCQueryReceipts>();
}
