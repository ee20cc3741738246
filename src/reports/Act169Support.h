#pragma once

// The support documents of an Act 169 print run: the month's distribution reports of the
// report type's body and the period's adjustment reports, printed by their own windows.

#include "reports/Act169Figures.h"
#include "reports/Act169Pages.h"

#include <functional>

// Who prints each document; each returns whether its run completed.
struct Act169SupportPrinters
{
    // A distribution report of a kind and body, by the distribution's number.
    std::function<bool(int number)> distribution[2][Act169::BodyCount];
    // The adjustment report of a kind over the period ("mm/dd/yyyy").
    std::function<bool(const QString& start, const QString& end)> adjustments[2];
};

// The report windows of the program, driven under PrintingForAct169.
Act169SupportPrinters Act169ReportWindows();

struct Act169SupportChoice
{
    Act169ReportType type = Act169ReportType::CountyRE;
    bool distributionReports = false;
    bool adjustmentReports = false;
};

// The chosen documents in order: the real estate distribution reports of the type's body, then
// its per capita ones (one per distribution of the month of non-zero amount, in the figures'
// order), then the real estate and the per capita adjustment reports. The municipal per capita
// type is supported by the municipal per capita distribution reports. False as soon as one did
// not complete (that window has shown why); nothing after it is printed.
bool PrintSupportDocuments(const Act169SupportChoice& choice, const Act169Figures& f, const ReportPeriod& period,
                           const Act169SupportPrinters& printers);
