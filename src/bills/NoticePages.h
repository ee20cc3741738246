#pragma once

// The second notices' pages, drawn on the letter printer the run has set up (its origin moved by
// the window's margins). Each prints on the current page and neither starts nor ends one.

#include "common/Currency.h"

class Canvas;
struct SecondNoticeState;

// The county's notice of delinquents, both kinds ("Courier New" 10); returns the notice's total.
Currency PrintCountySecondNotice(Canvas& c, const SecondNoticeState& s);
// The standard notices: real estate and per capita; each returns the total due.
Currency PrintSecondNoticeHeader(Canvas& c, const SecondNoticeState& s);
Currency PrintPCSecondNoticeHeader(Canvas& c, const SecondNoticeState& s);
// The mailing pages.
void PrintNoticeMailingPage(Canvas& c, const SecondNoticeState& s);
void PrintPCNoticeMailingPage(Canvas& c, const SecondNoticeState& s);
