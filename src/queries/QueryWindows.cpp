#include "queries/QueryWindows.h"

#include "app/platform/ProgramState.h"
#include "app/platform/WindowRegistry.h"
#include "queries/frmPCQueryLK.h"
#include "queries/frmPCQueryReceipts.h"
#include "queries/frmREQueryLK.h"
#include "queries/frmREQueryReceipts.h"

#if __has_include("payments/frmPCReceivePayment.h")
#include "payments/frmPCReceivePayment.h"
#define LK_PC_PAYMENT_NEIGHBOURS 1
#endif

namespace {

template <class W>
void requery(bool open)
{
    if (!open)
        return;
    if (W* w = windows().find<W>())
        w->Query_ReQuery();
}

} // namespace

void RequeryRETaxpayerList() { requery<frmREQueryLK>(REQueryOpen); }
void RequeryPCTaxpayerList() { requery<frmPCQueryLK>(PCQueryOpen); }
void RequeryREReceiptList() { requery<frmREQueryReceipts>(REReceiptQueryOpen); }
void RequeryPCReceiptList() { requery<frmPCQueryReceipts>(PCReceiptQueryOpen); }

void RegisterQueryWindows()
{
#ifdef LK_PC_PAYMENT_NEIGHBOURS
    pcPaymentNeighbours().showTaxpayerList = [] { windows().show<frmPCQueryLK>(); };
    pcPaymentNeighbours().requeryTaxpayerList = [] { RequeryPCTaxpayerList(); };
#endif
}
