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
