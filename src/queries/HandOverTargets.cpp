#include "queries/HandOverTargets.h"

namespace {

// Each kind of hand-over, carried out only when the target offers its members.
template <class T>
bool bill(bool& flag, const QString& billNo)
{
    if constexpr (BillLookUpTarget<T>)
        return handOverBill<T>(flag, billNo) != nullptr;
    else
        return false;
}

template <class T>
bool adjust(bool& flag, const QString& billNo, bool chooseFirstAction)
{
    if constexpr (AdjustTarget<T>)
        return handOverBillToAdjust<T>(flag, billNo, chooseFirstAction) != nullptr;
    else
        return false;
}

template <class T>
bool taxBills(const QString& billNo, std::optional<bool> coupons)
{
    if constexpr (TaxBillTarget<T>)
        return handOverBillToTaxBills<T>(billNo, coupons) != nullptr;
    else
        return false;
}

template <class T>
bool receipt(bool& flag, const QString& recnum)
{
    if constexpr (ReceiptLookUpTarget<T>)
        return handOverReceipt<T>(flag, recnum) != nullptr;
    else
        return false;
}

template <class T>
bool voidReceipt(bool& flag, const QString& recnum)
{
    if constexpr (ReceiptVoidTarget<T>)
        return handOverReceiptToVoid<T>(flag, recnum) != nullptr;
    else
        return false;
}

template <class T>
bool scanToBill(const QString& billNo)
{
    if constexpr (ScanBillTarget<T>)
        return scanBill<T>(billNo) != nullptr;
    else
        return false;
}

template <class T>
bool scanToAdjust(const QString& billNo)
{
    if constexpr (ScanAdjustTarget<T>)
        return scanBillToAdjust<T>(billNo) != nullptr;
    else
        return false;
}

template <class T>
bool scanToReceipt(const QString& recnum)
{
    if constexpr (ScanReceiptTarget<T>)
        return scanReceipt<T>(recnum) != nullptr;
    else
        return false;
}

} // namespace

namespace HandOverTo {

bool REReceivePayment([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_REReceivePayment
    return bill<frmREReceivePayment>(CalledFromREQuery, billNo);
#else
    return false;
#endif
}

bool REAdjustTaxBill([[maybe_unused]] const QString& billNo, [[maybe_unused]] bool chooseFirstAction)
{
#ifdef LK_TARGET_REAdjustTaxBill
    return adjust<frmREAdjustTaxBill>(CalledFromREQuery, billNo, chooseFirstAction);
#else
    return false;
#endif
}

bool REAddressChange([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_REAddressChange
    return bill<frmREAddressChange>(CalledFromREQuery, billNo);
#else
    return false;
#endif
}

bool REPrintTaxBills([[maybe_unused]] const QString& billNo, [[maybe_unused]] bool coupons)
{
#ifdef LK_TARGET_REPrintTaxBills
    return taxBills<frmREPrintTaxBills>(billNo, coupons);
#else
    return false;
#endif
}

bool PCReceivePayment([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_PCReceivePayment
    return bill<frmPCReceivePayment>(CalledFromPCQuery, billNo);
#else
    return false;
#endif
}

bool PCAdjustTaxBill([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_PCAdjustTaxBill
    return adjust<frmPCAdjustTaxBill>(CalledFromPCQuery, billNo, false);
#else
    return false;
#endif
}

bool PCAddressChange([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_PCAddressChange
    return bill<frmPCAddressChange>(CalledFromPCQuery, billNo);
#else
    return false;
#endif
}

bool PCPrintTaxBills([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_PCPrintTaxBills
    return taxBills<frmPCPrintTaxBills>(billNo, std::nullopt);
#else
    return false;
#endif
}

bool REReprintReceipt([[maybe_unused]] const QString& recnum)
{
#ifdef LK_TARGET_REReprintReceipt
    return receipt<frmREReprintReceipt>(CalledFromREQuery, recnum);
#else
    return false;
#endif
}

bool REVoidReceipt([[maybe_unused]] const QString& recnum)
{
#ifdef LK_TARGET_REVoidReceipt
    return voidReceipt<frmREVoidReceipt>(CalledFromREQuery, recnum);
#else
    return false;
#endif
}

bool PCReprintReceipt([[maybe_unused]] const QString& recnum)
{
#ifdef LK_TARGET_PCReprintReceipt
    return receipt<frmPCReprintReceipt>(CalledFromPCQuery, recnum);
#else
    return false;
#endif
}

bool PCVoidReceipt([[maybe_unused]] const QString& recnum)
{
#ifdef LK_TARGET_PCVoidReceipt
    return receipt<frmPCVoidReceipt>(CalledFromPCQuery, recnum);
#else
    return false;
#endif
}

const Available& available()
{
    static const Available a = {
#ifdef LK_TARGET_REReceivePayment
        BillLookUpTarget<frmREReceivePayment>,
#else
        false,
#endif
#ifdef LK_TARGET_REAdjustTaxBill
        AdjustTarget<frmREAdjustTaxBill>,
#else
        false,
#endif
#ifdef LK_TARGET_REAddressChange
        BillLookUpTarget<frmREAddressChange>,
#else
        false,
#endif
#ifdef LK_TARGET_REPrintTaxBills
        TaxBillTarget<frmREPrintTaxBills>,
#else
        false,
#endif
#ifdef LK_TARGET_PCReceivePayment
        BillLookUpTarget<frmPCReceivePayment>,
#else
        false,
#endif
#ifdef LK_TARGET_PCAdjustTaxBill
        AdjustTarget<frmPCAdjustTaxBill>,
#else
        false,
#endif
#ifdef LK_TARGET_PCAddressChange
        BillLookUpTarget<frmPCAddressChange>,
#else
        false,
#endif
#ifdef LK_TARGET_PCPrintTaxBills
        TaxBillTarget<frmPCPrintTaxBills>,
#else
        false,
#endif
#ifdef LK_TARGET_REReprintReceipt
        ReceiptLookUpTarget<frmREReprintReceipt>,
#else
        false,
#endif
#ifdef LK_TARGET_REVoidReceipt
        ReceiptVoidTarget<frmREVoidReceipt>,
#else
        false,
#endif
#ifdef LK_TARGET_PCReprintReceipt
        ReceiptLookUpTarget<frmPCReprintReceipt>,
#else
        false,
#endif
#ifdef LK_TARGET_PCVoidReceipt
        ReceiptLookUpTarget<frmPCVoidReceipt>,
#else
        false,
#endif
    };
    return a;
}

} // namespace HandOverTo

namespace ScanTo {

bool REReceivePayment([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_REReceivePayment
    return scanToBill<frmREReceivePayment>(billNo);
#else
    return false;
#endif
}

bool REAdjustTaxBill([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_REAdjustTaxBill
    return scanToAdjust<frmREAdjustTaxBill>(billNo);
#else
    return false;
#endif
}

bool REAddressChange([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_REAddressChange
    return scanToBill<frmREAddressChange>(billNo);
#else
    return false;
#endif
}

bool REPrintTaxBills(const QString& billNo, bool coupons)
{
    return HandOverTo::REPrintTaxBills(billNo, coupons);  // the tax-bill hand-over sets no flag anyway
}

bool PCReceivePayment([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_PCReceivePayment
    return scanToBill<frmPCReceivePayment>(billNo);
#else
    return false;
#endif
}

bool PCAdjustTaxBill([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_PCAdjustTaxBill
    return scanToAdjust<frmPCAdjustTaxBill>(billNo);
#else
    return false;
#endif
}

bool PCAddressChange([[maybe_unused]] const QString& billNo)
{
#ifdef LK_TARGET_PCAddressChange
    return scanToBill<frmPCAddressChange>(billNo);
#else
    return false;
#endif
}

bool PCPrintTaxBills(const QString& billNo)
{
    return HandOverTo::PCPrintTaxBills(billNo);
}

bool REReprintReceipt([[maybe_unused]] const QString& recnum)
{
#ifdef LK_TARGET_REReprintReceipt
    return scanToReceipt<frmREReprintReceipt>(recnum);
#else
    return false;
#endif
}

bool REVoidReceipt([[maybe_unused]] const QString& recnum)
{
#ifdef LK_TARGET_REVoidReceipt
    return scanToReceipt<frmREVoidReceipt>(recnum);
#else
    return false;
#endif
}

bool PCReprintReceipt([[maybe_unused]] const QString& recnum)
{
#ifdef LK_TARGET_PCReprintReceipt
    return scanToReceipt<frmPCReprintReceipt>(recnum);
#else
    return false;
#endif
}

bool PCVoidReceipt([[maybe_unused]] const QString& recnum)
{
#ifdef LK_TARGET_PCVoidReceipt
    return scanToReceipt<frmPCVoidReceipt>(recnum);
#else
    return false;
#endif
}

const HandOverTo::Available& available()
{
    static const HandOverTo::Available a = {
#ifdef LK_TARGET_REReceivePayment
        ScanBillTarget<frmREReceivePayment>,
#else
        false,
#endif
#ifdef LK_TARGET_REAdjustTaxBill
        ScanAdjustTarget<frmREAdjustTaxBill>,
#else
        false,
#endif
#ifdef LK_TARGET_REAddressChange
        ScanBillTarget<frmREAddressChange>,
#else
        false,
#endif
        HandOverTo::available().REPrintTaxBills,
#ifdef LK_TARGET_PCReceivePayment
        ScanBillTarget<frmPCReceivePayment>,
#else
        false,
#endif
#ifdef LK_TARGET_PCAdjustTaxBill
        ScanAdjustTarget<frmPCAdjustTaxBill>,
#else
        false,
#endif
#ifdef LK_TARGET_PCAddressChange
        ScanBillTarget<frmPCAddressChange>,
#else
        false,
#endif
        HandOverTo::available().PCPrintTaxBills,
#ifdef LK_TARGET_REReprintReceipt
        ScanReceiptTarget<frmREReprintReceipt>,
#else
        false,
#endif
#ifdef LK_TARGET_REVoidReceipt
        ScanReceiptTarget<frmREVoidReceipt>,
#else
        false,
#endif
#ifdef LK_TARGET_PCReprintReceipt
        ScanReceiptTarget<frmPCReprintReceipt>,
#else
        false,
#endif
#ifdef LK_TARGET_PCVoidReceipt
        ScanReceiptTarget<frmPCVoidReceipt>,
#else
        false,
#endif
    };
    return a;
}

} // namespace ScanTo
