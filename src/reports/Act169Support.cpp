/*
 * Turns the choices made for a run into calls on a table of print functions, indexed by tax kind
 * and body. One function fills the table with the program's report windows; the print loop knows
 * only the table, so another set of functions can be passed to it. The report type selects which
 * cells are used, and the first call that returns false ends the run.
 */
#include "reports/Act169Support.h"

#include "printing/ReportWindows.h"
#include "distribution/frmPCPrintDistributionCounty.h"
#include "distribution/frmPCPrintDistributionSchool.h"
#include "distribution/frmPCPrintDistributionTwp.h"
#include "distribution/frmREPrintDistributionCounty.h"
#include "distribution/frmREPrintDistributionSchool.h"
#include "distribution/frmREPrintDistributionTwp.h"
#include "reports/frmPCPrintAdjustmentReport.h"
#include "reports/frmREPrintAdjustmentReport.h"

Act169SupportPrinters Act169ReportWindows()
{
    // A cell left unassigned would be an empty std::function, which throws std::bad_function_call
    // when the print loop calls it.
    Act169SupportPrinters p;
    p.distribution[Act169::RealEstate][Act169::CountyBody] = PrintReportForDistribution<frmREPrintDistributionCounty>;
    p.distribution[Act169::RealEstate][Act169::TwpBody] = PrintReportForDistribution<frmREPrintDistributionTwp>;
    p.distribution[Act169::RealEstate][Act169::SchoolBody] = PrintReportForDistribution<frmREPrintDistributionSchool>;
    p.distribution[Act169::PerCapita][Act169::CountyBody] = PrintReportForDistribution<frmPCPrintDistributionCounty>;
    p.distribution[Act169::PerCapita][Act169::TwpBody] = PrintReportForDistribution<frmPCPrintDistributionTwp>;
    p.distribution[Act169::PerCapita][Act169::SchoolBody] = PrintReportForDistribution<frmPCPrintDistributionSchool>;
    p.adjustments[Act169::RealEstate] = PrintReportForPeriod<frmREPrintAdjustmentReport>;
    p.adjustments[Act169::PerCapita] = PrintReportForPeriod<frmPCPrintAdjustmentReport>;
    return p;
}

namespace {

// The kinds of distribution report that support a type, in print order, with their body.
QVector<std::pair<Act169::TaxKind, Act169::Body>> distributionBlocks(Act169ReportType type)
{
    switch (type) {
    case Act169ReportType::CountyRE:
        return {{Act169::RealEstate, Act169::CountyBody}, {Act169::PerCapita, Act169::CountyBody}};
    case Act169ReportType::TwpRE:
        return {{Act169::RealEstate, Act169::TwpBody}, {Act169::PerCapita, Act169::TwpBody}};
    case Act169ReportType::TwpPC:
        return {{Act169::PerCapita, Act169::TwpBody}};
    // School leaves the switch for the return below it, which also gives every path through the
    // function a list.
    case Act169ReportType::School:
        break;
    }
    return {{Act169::RealEstate, Act169::SchoolBody}, {Act169::PerCapita, Act169::SchoolBody}};
}

} // namespace

bool PrintSupportDocuments(const Act169SupportChoice& choice, const Act169Figures& f, const ReportPeriod& period,
                           const Act169SupportPrinters& printers)
{
    if (choice.distributionReports) {
        for (const auto& [kind, body] : distributionBlocks(choice.type)) {
            for (const Remittance& r : f.list(kind, body)) {
                // The amount is tested first, so a zero remittance is passed over and cannot end
                // the run: amounts of 120, 0 and 75 make two calls.
                if (!r.amount.isZero() && !printers.distribution[kind][body](r.number))
                    return false;
            }
        }
    }
    if (choice.adjustmentReports) {
        // Both kinds are printed whatever the type, even for TwpPC, whose distribution reports are
        // per capita alone.
        for (const Act169::TaxKind kind : {Act169::RealEstate, Act169::PerCapita}) {
            if (!printers.adjustments[kind](period.startText(), period.endText()))
                return false;
        }
    }
    return true;
}
