/*
 * Draws the per capita tax summary as one balance page each for county, municipality and school.
 * The duplicate figures and the adjustment walk are read once and shared by the three pages, while
 * the collection figures are read again for each body.
 */
#include "reports/frmPCPrintSummaryReport.h"

#include "platform/Controls.h"
#include "platform/ReportWindowControls.h"
#include "db/DatabaseConnection.h"

frmPCPrintSummaryReport::frmPCPrintSummaryReport(QWidget* parent)
    : TaxSummaryWindow(parent)
{
    setPerCapitaBackground(this);
}

void frmPCPrintSummaryReport::drawReport(ReportPages& pages, const SummaryHeader& h)
{
    DatabaseConnection& db = Connection();
    const SummaryTables& pc = PerCapitaSummary();
    const DuplicateFigures duplicate = openDuplicateFigures(db, pc);
    const WalkTotals walk = walkAdjustments(db, pc);

    BalancePage page;
    // The preview's first line has a layout of its own; the title still begins in column 41.
    page.lead = pages.isPreview() ? previewLead(h.ward, h.district, h.municipalityName, PerCapitaPreviewTitle)
                                  : paperLead(h.ward, h.district, h.municipalityName, PerCapitaSummaryTitle);
    page.columnHeading = QStringLiteral("Per Capita");
    page.duplicate = &duplicate;
    page.walk = &walk;
    // The page holds a pointer to this one object, so assigning to it in the loop is enough to
    // change what the next drawPage reads. Like duplicate and walk, it must live until the last
    // page is drawn.
    CollectionFigures collection;
    page.collection = &collection;
    // A row pairs the pay flag and columns to collect with the column its page shows and the
    // body's printed name.
    const struct
    {
        BodyGroup group;
        const char* column;
        QString bodyName;
    } bodies[] = {
        {{"CPayFlag", {"CPerCapita", "COccupation"}}, "CPerCapita", QStringLiteral("COUNTY")},
        {{"TPayFlag", {"TPerCapita", "TOccupation"}}, "TPerCapita", MunicipalityKind},
        {{"SPayFlag", {"SPerCapita", "SOccupation"}}, "SPerCapita", QStringLiteral("SCHOOL")},
    };
    for (const auto& b : bodies) {
        collection = openCollectionFigures(db, pc, b.group);
        page.column = QLatin1String(b.column);
        drawPage(pages, page, b.bodyName);
    }
}
