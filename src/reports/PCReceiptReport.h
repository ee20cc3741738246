#pragma once

// The per capita receipts-for-deposit report's pages: fixed-width lines of 174 columns in
// Courier New (7 points on paper, 8 on the preview), built by the functions below and printed
// whole from the left edge, the same on both outputs.

#include "reports/ReceiptReport.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DatabaseConnection;

// What the page headers print besides the rows.
struct PCReceiptHeading
{
    QDate today;
    QString district;
    QString ward;
    QString municipalityName;  // 30 characters, blank-padded
    QString municipalityKind;  // 8 characters, right-aligned
    QString reportOrderText;   // 20 characters, right-aligned
    QString periodStart;       // the criterion's boxes as they stand
    QString periodEnd;
    bool receiptNumbers = false;  // the Receipt # criterion
};

// The installation's district and ward (tbl_District) and its own tbl_TwpBoro row's name and kind
// flag. Throws MissingRowError for a missing row.
struct InstallationMunicipality
{
    QString district, ward, twpBoro, btFlag;
};
InstallationMunicipality readInstallationMunicipality(DatabaseConnection& db);

// The municipality's name and kind of the installation. Throws MissingRowError for a missing row.
PCReceiptHeading readPCReceiptHeading(DatabaseConnection& db);
// "Township", " Borough" or "    City" for T, B and anything else.
QString pcMunicipalityKind(const QString& btFlag);
// The order text of the headers, right-aligned in 20 characters.
QString pcReportOrderText(const QString& order);

// The seven lines of a page header of one part of the report.
QStringList pcHeaderLines(const PCReceiptHeading& h, ReceiptReportPart part, int page);
// An entry's three lines: the detail line, the date line, an empty line.
QVector<FixedLine> pcEntryLines(const ReceiptRow& row, bool isVoid);
// The six lines closing a section, and the 21 lines of the grand totals and summary.
QVector<FixedLine> pcSectionTotalsLines(const ReceiptTotals& t);
QVector<FixedLine> pcGrandTotalsLines(const ReceiptTotals& t, const QString& municipalityKind);

// The whole report on the pages.
void printPCReceiptReport(ReportPages& pages, const ReceiptReportRun& run, const PCReceiptHeading& h,
                          const ReceiptReportOptions& o, const std::function<void(const ReceiptEntry&)>& progress);
