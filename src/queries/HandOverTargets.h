#pragma once

// The task windows the query windows and the scan window hand work to.

#include "addresses/frmPCAddressChange.h"
#include "addresses/frmREAddressChange.h"
#include "bills/frmPCAdjustTaxBill.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREAdjustTaxBill.h"
#include "bills/frmREPrintTaxBills.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/frmREReceivePayment.h"
#include "queries/HandOver.h"
#include "receipts/frmPCReprintReceipt.h"
#include "receipts/frmPCVoidReceipt.h"
#include "receipts/frmREReprintReceipt.h"
#include "receipts/frmREVoidReceipt.h"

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
