#pragma once

// The query windows as other windows reach them.

// Lets the per capita payment window open the per capita taxpayer list and refresh it after a
// posting. Runs when the program starts (wherever the per capita list is linked in).
void RegisterQueryWindows();

// After a posting or an adjustment: the open taxpayer list of the kind re-reads its rows.
void RequeryRETaxpayerList();
void RequeryPCTaxpayerList();
// After a void: the open receipt list of the kind re-reads its rows.
void RequeryREReceiptList();
void RequeryPCReceiptList();
