/*
 * Lets other windows refresh a query window: each function hands its window type and open flag to
 * one template, which calls Query_ReQuery on the window it finds.
 */
#include "queries/QueryWindows.h"

#include "app/platform/ProgramState.h"
#include "app/platform/WindowRegistry.h"
#include "queries/frmPCQueryLK.h"
#include "queries/frmPCQueryReceipts.h"
#include "queries/frmREQueryLK.h"
#include "queries/frmREQueryReceipts.h"

namespace {

template <class W>
void requery(bool open)
{
    // A false flag ends the call before the window is looked up.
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
