#pragma once

// The real estate adjustment report: the bills added, adjusted and exonerated in a period, each
// beside the version it replaced, with the totals of each section by taxing body. The sections
// are read into plain values first (tested without a canvas); the page parts then draw them on
// the report frame, the same routines for the print run and the preview.

#include "common/Currency.h"
#include "printing/ReportFrame.h"
#include "db/CurrentBill.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <functional>

class DatabaseConnection;

// One bill version's assessment and tax, or the running sums of a section.
struct AdjustmentAmounts
{
    qint32 AssLand = 0;
    qint32 AssImpr = 0;
    Currency Tax;  // the sum of the nine face amounts
    Currency County, Library, C1Face, Twp, S1Face, S2Face, S3Face, School, Sch1Face;

    // The assessments and the nine face amounts of a master or version row, its columns.
    static AdjustmentAmounts of(const BillRecord& row);
    static constexpr const char* columns =
        "AssLand, AssImpr, County, Library, C1Face, Twp, S1Face, S2Face, S3Face, School, Sch1Face";
    void add(const AdjustmentAmounts& other);
    bool operator==(const AdjustmentAmounts&) const = default;
};

enum class AdjustmentOrder { Control, Map, Name, Bill };
// "Control Number Order", "Map Number Order", "Name Order", "Bill Number Order".
QString adjustmentOrderText(AdjustmentOrder order);

// What a run selects by: the period (both ends included), the order, and whether it prints the
// late billing's exonerations (the adjusted section then takes the versions whose county shares
// are all zero, in any order).
struct AdjustmentCriteria
{
    QDate start;
    QDate end;
    AdjustmentOrder order = AdjustmentOrder::Name;
    bool lateBilling = false;
};

// One bill block: the bill's master row (what the block prints as the bill), the section's row
// (what the progress display shows), the name and address the block prints (the latest address
// change, else the master row), the two versions and the change's number, reason and date.
template <class Amounts>
struct AdjustmentEntryOf
{
    BillRecord master;
    BillRecord row;
    BillRecord address;
    Amounts previous;
    Amounts adjusted;
    int adjNo = 0;
    QString reason;    // 30 characters, blank-padded
    QString dateText;  // MM/dd/yyyy, 10 characters
};

// A section's blocks and totals. integrityStop: the bill after the last entry has an incomplete
// address change; the run ends there, without this section's totals or any later section.
template <class Amounts>
struct AdjustmentSectionOf
{
    QString title;      // "ADDED BILLS", 16 characters
    QString orderText;  // 21 characters
    QVector<AdjustmentEntryOf<Amounts>> entries;
    Amounts previousTotals;
    Amounts adjustedTotals;
    bool integrityStop = false;
};

using AdjustmentEntry = AdjustmentEntryOf<AdjustmentAmounts>;
using AdjustmentSection = AdjustmentSectionOf<AdjustmentAmounts>;

inline const QString AddedBillsTitle = QStringLiteral("ADDED BILLS");
inline const QString AdjustedBillsTitle = QStringLiteral("ADJUSTED BILLS");
inline const QString ExoneratedBillsTitle = QStringLiteral("EXONERATED BILLS");

// The sections. A version or added bill whose bill has no master row is a MissingRowError naming it.
AdjustmentSection readAddedBills(DatabaseConnection& db, const AdjustmentCriteria& c);
AdjustmentSection readAdjustedBills(DatabaseConnection& db, const AdjustmentCriteria& c);
AdjustmentSection readExoneratedBills(DatabaseConnection& db, const AdjustmentCriteria& c);

// ---- The pages

// What every page and block prints besides the bills.
struct AdjustmentHeading
{
    QDate today;
    QString ward;
    QString district;
    int intNo = 0;
    QString twpBoro;  // 30 characters
    QString kind;     // "Township" on paper, "TOWNSHIP" on the preview
    QString startText;
    QString endText;
    QString countySpecialTaxName;   // trimmed, empty when none
    QString schoolSpecialTaxName;
    std::array<QString, 3> specialTaxNames;  // the municipal special taxes of S1Face..S3Face
    QString printOrder;    // of the section being drawn
    QString sectionTitle;
};

// The installation's texts: ward, district, interim number, the municipality (a missing district,
// rate or municipality row is a MissingRowError naming it) and the special-tax names.
AdjustmentHeading readAdjustmentHeading(DatabaseConnection& db, bool preview);
// "Township", "Borough", otherwise "City"; in capitals on the preview.
QString adjustmentKindWord(const QString& btFlag, bool preview);

// The page-full margin of the report.
inline constexpr double AdjustmentPageMargin = 2000;

// The page start and the header's corners in Arial 9: the date and the installation's line at the
// left, the page number and the print order at the right; y is back at the header's top after it.
// The installation's line gives way short of the first two lines centred in 12 bold beside it.
double printHeaderCorners(ReportPages& pages, QDate today, const QString& installation, const QString& printOrder,
                          const QStringList& centred);

void printAdjustmentPageHeader(ReportPages& pages, const AdjustmentHeading& h);
void printAdjustmentDetail(ReportPages& pages, const AdjustmentHeading& h, const AdjustmentEntry& e);
void printAdjustmentTotals(ReportPages& pages, const AdjustmentHeading& h, const AdjustmentSection& s);
// Heights in the canvas's 8-point font, for keeping a block or the totals whole on a page.
double adjustmentDetailHeight(const Canvas& c, const AdjustmentHeading& h, const AdjustmentEntry& e);
double adjustmentTotalsHeight(const Canvas& c, const AdjustmentHeading& h);

// The paid-at banner of a body ("County", "Township", "School") for its pay flag D, F, P (and the
// school's I); empty for any other flag. The municipal banner says Township for every kind.
QString paidBanner(const QString& body, const QString& flag);

// One section on the pages: its first page header, a new page before a block past the page-full
// line or that would pass the printable bottom, the blocks and the totals (kept whole likewise).
// progress is called before each block. Nothing is drawn for a section without entries.
void drawAdjustmentSection(ReportPages& pages, AdjustmentHeading& h, const AdjustmentSection& s,
                           const std::function<void(const AdjustmentEntry&)>& progress);
// The page of a run that found nothing: the header (with the last section's texts) and the line,
// after 67 blanks on paper, centred on the preview.
void drawNoAdjustmentsFound(ReportPages& pages, const AdjustmentHeading& h);
