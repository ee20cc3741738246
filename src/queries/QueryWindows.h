#pragma once

// The query windows as other windows reach them.

// After a posting or an adjustment: the open taxpayer list of the kind re-reads its rows.
void RequeryRETaxpayerList();
void RequeryPCTaxpayerList();
// After a void: the open receipt list of the kind re-reads its rows.
void RequeryREReceiptList();
void RequeryPCReceiptList();
