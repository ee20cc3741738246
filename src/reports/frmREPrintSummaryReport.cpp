/*
 * Draws the real estate tax summary, one balance page per tax, in three groups: county, municipal
 * and school. A single BalancePage is reused throughout, and its pointers lead to locals of
 * drawReport, so the order of the statements decides what each page shows.
 */
#include "reports/frmREPrintSummaryReport.h"

#include "db/DatabaseConnection.h"

void frmREPrintSummaryReport::drawReport(ReportPages& pages, const SummaryHeader& h)
{
    DatabaseConnection& db = Connection();
    const SummaryTables& re = RealEstateSummary();
    const SpecialTaxNames names = readSpecialTaxNames(db, h.district, h.ward);
    const DuplicateFigures duplicate = openDuplicateFigures(db, re);
    const WalkTotals walk = walkAdjustments(db, re);

    BalancePage page;
    page.lead = paperLead(h.ward, h.district, h.municipalityName, RealEstateSummaryTitle);
    page.duplicate = &duplicate;
    page.walk = &walk;
    // Captures by reference, so each call uses whatever page holds at that moment.
    const auto draw = [&](const QString& column, const QString& bodyName) {
        page.column = column;
        drawPage(pages, page, bodyName);
    };

    // Each group's pages are drawn from that group's collection figures.
    CollectionFigures collection = openCollectionFigures(db, re, {"CPayFlag", {"County", "Library", "C1Face"}});
    page.collection = &collection;
    draw(QStringLiteral("County"), QStringLiteral("COUNTY"));
    draw(QStringLiteral("Library"), QStringLiteral("LIBRARY"));
    if (named(names.county))
        draw(QStringLiteral("C1Face"), names.county);

    // Assigned into the same object page.collection points to, so the pointer need not be set
    // again. The county pages must all be drawn before this line.
    collection = openCollectionFigures(db, re, {"TPayFlag", {"Twp", "S1Face", "S2Face", "S3Face"}});
    draw(QStringLiteral("Twp"), MunicipalityKind);
    const char* const specialColumns[3] = {"S1Face", "S2Face", "S3Face"};
    // Column and name share an index: if only names.municipal[1] is set, a single page is drawn,
    // from S2Face.
    for (int k = 0; k < 3; ++k)
        if (named(names.municipal[k]))
            draw(QLatin1String(specialColumns[k]), names.municipal[k]);

    collection = openCollectionFigures(db, re, {"SPayFlag", {"School", "Sch1Face"}});
    const InstallmentFigures installments = openInstallmentFigures(db);
    page.installments = &installments;
    page.previewSpacing = pages.isPreview();
    draw(QStringLiteral("School"), QStringLiteral("SCHOOL"));
    // Installments and the preview spacing belong to the School page alone; they are cleared so
    // that the special school tax page does not show them.
    page.installments = nullptr;
    page.previewSpacing = false;
    if (named(names.school))
        draw(QStringLiteral("Sch1Face"), names.school);
}
