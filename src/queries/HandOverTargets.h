#pragma once

// The task windows the query windows hand work to, as far as they are built. A target whose
// folder or window (header and source) does not exist yet, or whose window lacks a member the hand-over uses, is not
// available: the query windows keep its button disabled.
// A compiler cache in direct mode does not notice a target's files appearing: when a target
// stays unavailable after it was built, rebuild this file without the cache (CCACHE_RECACHE=1).

#include "queries/HandOver.h"

#if defined(LK_HAVE_PAYMENTS) && __has_include("payments/frmREReceivePayment.h") && __has_include("payments/frmREReceivePayment.cpp")
#include "payments/frmREReceivePayment.h"
#define LK_TARGET_REReceivePayment 1
#endif
#if defined(LK_HAVE_PAYMENTS) && __has_include("payments/frmPCReceivePayment.h") && __has_include("payments/frmPCReceivePayment.cpp")
#include "payments/frmPCReceivePayment.h"
#define LK_TARGET_PCReceivePayment 1
#endif
#if defined(LK_HAVE_BILLS) && __has_include("bills/frmREAdjustTaxBill.h") && __has_include("bills/frmREAdjustTaxBill.cpp")
#include "bills/frmREAdjustTaxBill.h"
#define LK_TARGET_REAdjustTaxBill 1
#endif
#if defined(LK_HAVE_BILLS) && __has_include("bills/frmPCAdjustTaxBill.h") && __has_include("bills/frmPCAdjustTaxBill.cpp")
#include "bills/frmPCAdjustTaxBill.h"
#define LK_TARGET_PCAdjustTaxBill 1
#endif
#if defined(LK_HAVE_BILLS) && __has_include("bills/frmREPrintTaxBills.h") && __has_include("bills/frmREPrintTaxBills.cpp")
#include "bills/frmREPrintTaxBills.h"
#define LK_TARGET_REPrintTaxBills 1
#endif
#if defined(LK_HAVE_BILLS) && __has_include("bills/frmPCPrintTaxBills.h") && __has_include("bills/frmPCPrintTaxBills.cpp")
#include "bills/frmPCPrintTaxBills.h"
#define LK_TARGET_PCPrintTaxBills 1
#endif
#if defined(LK_HAVE_ADDRESSES) && __has_include("addresses/frmREAddressChange.h") && __has_include("addresses/frmREAddressChange.cpp")
#include "addresses/frmREAddressChange.h"
#define LK_TARGET_REAddressChange 1
#endif
#if defined(LK_HAVE_ADDRESSES) && __has_include("addresses/frmPCAddressChange.h") && __has_include("addresses/frmPCAddressChange.cpp")
#include "addresses/frmPCAddressChange.h"
#define LK_TARGET_PCAddressChange 1
#endif
#if defined(LK_HAVE_RECEIPTS) && __has_include("receipts/frmREVoidReceipt.h") && __has_include("receipts/frmREVoidReceipt.cpp")
#include "receipts/frmREVoidReceipt.h"
#define LK_TARGET_REVoidReceipt 1
#endif
#if defined(LK_HAVE_RECEIPTS) && __has_include("receipts/frmPCVoidReceipt.h") && __has_include("receipts/frmPCVoidReceipt.cpp")
#include "receipts/frmPCVoidReceipt.h"
#define LK_TARGET_PCVoidReceipt 1
#endif
#if defined(LK_HAVE_RECEIPTS) && __has_include("receipts/frmREReprintReceipt.h") && __has_include("receipts/frmREReprintReceipt.cpp")
#include "receipts/frmREReprintReceipt.h"
#define LK_TARGET_REReprintReceipt 1
#endif
#if defined(LK_HAVE_RECEIPTS) && __has_include("receipts/frmPCReprintReceipt.h") && __has_include("receipts/frmPCReprintReceipt.cpp")
#include "receipts/frmPCReprintReceipt.h"
#define LK_TARGET_PCReprintReceipt 1
#endif

// Each hand-over of the query windows (and, in ScanTo, of the scan window), in one place: true
// when it was carried out.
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

// Whether each target is built.
struct Available
{
    bool REReceivePayment, REAdjustTaxBill, REAddressChange, REPrintTaxBills;
    bool PCReceivePayment, PCAdjustTaxBill, PCAddressChange, PCPrintTaxBills;
    bool REReprintReceipt, REVoidReceipt, PCReprintReceipt, PCVoidReceipt;
};
const Available& available();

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

const HandOverTo::Available& available();

} // namespace ScanTo
