/*
 * Forwards requests to open a task window for a bill or receipt to functions installed at run
 * time, so callers need no knowledge of the window classes. Every call looks up its opener in one
 * shared set and returns the opener's answer, or false while that opener is empty. The set
 * therefore has to be installed before a hand-over can succeed.
 */
#include "queries/HandOverTargets.h"

namespace {

HandOverOpeners& openers()
{
    // Built on first use, so it exists whichever caller comes first, setHandOverOpeners or a
    // hand-over.
    static HandOverOpeners set;
    return set;
}

template <class Opener, class... Args>
bool open(const Opener& opener, const Args&... args)
{
    // An empty opener is tested for, not called: calling an empty std::function would throw.
    return opener ? opener(args...) : false;
}

} // namespace

void setHandOverOpeners(HandOverOpeners set)
{
    // Replaces the whole set, so an opener left empty in the new set is empty afterwards, even if
    // it was filled before.
    openers() = std::move(set);
}

namespace HandOverTo {

bool REReceivePayment(const QString& billNo) { return open(openers().REReceivePayment, billNo); }
bool REAdjustTaxBill(const QString& billNo, bool chooseFirstAction)
{
    // The choice of the first action is passed through unchanged; acting on it is up to the
    // opener.
    return open(openers().REAdjustTaxBill, billNo, chooseFirstAction);
}
bool REAddressChange(const QString& billNo) { return open(openers().REAddressChange, billNo); }
bool REPrintTaxBills(const QString& billNo, bool coupons) { return open(openers().REPrintTaxBills, billNo, coupons); }
bool PCReceivePayment(const QString& billNo) { return open(openers().PCReceivePayment, billNo); }
bool PCAdjustTaxBill(const QString& billNo) { return open(openers().PCAdjustTaxBill, billNo); }
bool PCAddressChange(const QString& billNo) { return open(openers().PCAddressChange, billNo); }
bool PCPrintTaxBills(const QString& billNo) { return open(openers().PCPrintTaxBills, billNo); }
bool REReprintReceipt(const QString& recnum) { return open(openers().REReprintReceipt, recnum); }
bool REVoidReceipt(const QString& recnum) { return open(openers().REVoidReceipt, recnum); }
bool PCReprintReceipt(const QString& recnum) { return open(openers().PCReprintReceipt, recnum); }
bool PCVoidReceipt(const QString& recnum) { return open(openers().PCVoidReceipt, recnum); }

} // namespace HandOverTo

namespace ScanTo {

// Scans use openers of their own, so filling REReceivePayment alone leaves this one returning
// false.
bool REReceivePayment(const QString& billNo) { return open(openers().scanREReceivePayment, billNo); }
bool REAdjustTaxBill(const QString& billNo) { return open(openers().scanREAdjustTaxBill, billNo); }
bool REAddressChange(const QString& billNo) { return open(openers().scanREAddressChange, billNo); }
// The tax-bill hand-over sets no flag and clears nothing anyway.
bool REPrintTaxBills(const QString& billNo, bool coupons) { return HandOverTo::REPrintTaxBills(billNo, coupons); }
bool PCReceivePayment(const QString& billNo) { return open(openers().scanPCReceivePayment, billNo); }
bool PCAdjustTaxBill(const QString& billNo) { return open(openers().scanPCAdjustTaxBill, billNo); }
bool PCAddressChange(const QString& billNo) { return open(openers().scanPCAddressChange, billNo); }
// Shares the opener of the ordinary hand-over, so replacing PCPrintTaxBills changes both routes.
bool PCPrintTaxBills(const QString& billNo) { return HandOverTo::PCPrintTaxBills(billNo); }
// The receipt openers are all called with a single string, so mixing up two of them would still
// compile.
bool REReprintReceipt(const QString& recnum) { return open(openers().scanREReprintReceipt, recnum); }
bool REVoidReceipt(const QString& recnum) { return open(openers().scanREVoidReceipt, recnum); }
bool PCReprintReceipt(const QString& recnum) { return open(openers().scanPCReprintReceipt, recnum); }
bool PCVoidReceipt(const QString& recnum) { return open(openers().scanPCVoidReceipt, recnum); }

} // namespace ScanTo
