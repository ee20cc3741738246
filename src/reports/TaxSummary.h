#pragma once

// The balance summaries of real estate and per capita: the figures a run gathers (aggregate
// queries and the two walks over the adjustment versions) and the balance page built from them
// as fixed-width lines. No widgets, no device: the report windows draw the lines.

#include "common/Currency.h"

#include <QDate>
#include "db/ColumnCheck.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class DatabaseConnection;

using Money = Currency;

// What differs between the two summaries' data: the tables and the amount columns.
struct SummaryTables
{
    const char* master;
    const char* adjust;
    const char* receipts;
    const char* voids;
    const char* distribution;
    const char* voidDistribution;
    QStringList columns;      // every amount column, in the order of the select lists
    QStringList walkColumns;  // the columns the adjustment and exoneration walks total
};
const SummaryTables& RealEstateSummary();
const SummaryTables& PerCapitaSummary();

// A body group of the collection figures: its pay-flag column and the components whose sum 0
// marks a receipt paid at zero value.
struct BodyGroup
{
    const char* payFlag;
    QStringList zeroValueComponents;
};

// The one row of an aggregate query: TBills and the sums by alias ("TCounty", "TDCounty",
// "TPCounty"). A sum is read only when TBills > 0; a null sum is 0.
struct FigureRow
{
    int bills = 0;
    QHash<QString, Money> sums;

    Money face(const QString& column) const { return sums.value(QLatin1Char('T') + column); }
    Money discount(const QString& column) const { return sums.value(QStringLiteral("TD") + column); }
    Money penalty(const QString& column) const { return sums.value(QStringLiteral("TP") + column); }
};
FigureRow readFigure(DatabaseConnection& db, const QString& sql);

struct DuplicateFigures
{
    FigureRow taxable;     // DuplicateTaxable
    FigureRow nonTaxable;  // DuplicateNonTaxable
    FigureRow added;       // DuplicateAdded
};
DuplicateFigures openDuplicateFigures(DatabaseConnection& db, const SummaryTables& t);

// The walk totals by column: AdjustmentTotals with AdjustmentCount, and ExonerationTotals.
struct WalkTotals
{
    int adjustmentCount = 0;
    QHash<QString, Money> adjustment;
    QHash<QString, int> exoneratedBills;
    QHash<QString, Money> exoneratedAmount;
};
// Both walks in one pass over the versions joined with their master rows, bill by bill in AdjNo
// order. Every version counts, exoneration ("X") versions too, so an adjusted bill adds its last
// version less its master and an exonerated bill leaves the net duplicate. Throws MissingRowError
// naming a bill whose versions have no master row.
WalkTotals walkAdjustments(DatabaseConnection& db, const SummaryTables& t);

// The fourteen collection members of one body group; F, D, P in that order.
struct CollectionFigures
{
    FigureRow receipts[3];
    FigureRow voids[3];
    FigureRow zeroValueReceipts;
    FigureRow zeroValueVoids;
    FigureRow distributed[3];
    FigureRow voidDistributed[3];

    int zeroValueCount() const { return zeroValueReceipts.bills - zeroValueVoids.bills; }
};
enum SummaryPeriod { AtFace = 0, AtDiscount = 1, AtPenalty = 2 };
CollectionFigures openCollectionFigures(DatabaseConnection& db, const SummaryTables& t, const BodyGroup& g);

// The real estate school installments: [installment 0..2] at face and at penalty for receipts,
// voids, distributed receipts and distributed voids, with InstallmentBillsPaidInFull and
// ZeroValueSchoolBills.
struct InstallmentFigures
{
    FigureRow receiptsAtFace[3], receiptsAtPenalty[3];
    FigureRow voidsAtFace[3], voidsAtPenalty[3];
    FigureRow distributedAtFace[3], distributedAtPenalty[3];
    FigureRow voidDistributedAtFace[3], voidDistributedAtPenalty[3];
    FigureRow paidInFull;
    FigureRow zeroValueSchoolBills;
};
InstallmentFigures openInstallmentFigures(DatabaseConnection& db);

// ---- The balance page

// BalancePageTotals: the ten running totals of one page.
struct BalancePageTotals
{
    int NetDuplicateBills = 0;
    Money NetDuplicateAmount;
    int NetReceiptBills = 0;
    Money NetReceiptFace, NetReceiptDiscount, NetReceiptPenalty;
    int NetDisbursedBills = 0;
    Money NetDisbursedFace, NetDisbursedDiscount, NetDisbursedPenalty;
};

struct BalancePage
{
    QString lead;        // line 1 before the body name: ward, district, name and title
    QString columnHeading;  // the start of the second heading line ("Per Capita")
    QString bodyName;    // PageBodyName, 10 characters as stored
    int pageNumber = 1;
    QDate today;
    QString column;      // the page column ("County", "Twp", "SPerCapita")
    const DuplicateFigures* duplicate = nullptr;
    const WalkTotals* walk = nullptr;
    const CollectionFigures* collection = nullptr;
    // The school page: its installment lines and counts (51 lines).
    const InstallmentFigures* installments = nullptr;
    // The school preview draws two empty lines after the net receipts where paper has one.
    bool previewSpacing = false;
};

// The page's lines: 49, the school page 51 (52 with previewSpacing). The totals are the page's
// running totals when it ends.
QStringList balancePageLines(const BalancePage& page, BalancePageTotals* totals = nullptr);

// A text cut or blank-filled to width.
QString fixedWidth(const QString& text, int width);
// Line 1 before the body name on paper: ward, district, one blank, the name in 30, the title.
QString paperLead(const QString& ward, const QString& district, const QString& name, const QString& title);

// The same on the preview, per capita: district, "-", ward, two blanks, the name, the title.
QString previewLead(const QString& ward, const QString& district, const QString& name, const QString& title);

inline const QString RealEstateSummaryTitle = QStringLiteral("     Levykeep      Real Estate Balance Summary Report For ");
inline const QString PerCapitaSummaryTitle = QStringLiteral("      Levykeep      Per Capita Balance Summary Report For ");
inline const QString PerCapitaPreviewTitle = QStringLiteral("    Levykeep      Per Capita Balance Summary Report For ");

// ---- The header values of a run

struct SummaryHeader
{
    QString district, ward;
    QString municipalityName;   // TwpBoro, 30 characters
    QString btFlag;             // decides MunicipalityKind (T, B, C; anything else leaves it)
};
// Throws MissingRowError naming a missing municipality row.
SummaryHeader readSummaryHeader(DatabaseConnection& db, const QString& district, const QString& ward);

// The names of the real estate special taxes, 10 characters each, blank when there is none.
struct SpecialTaxNames
{
    QString county;        // S1TaxName of the county rate row
    QString school;        // S1TaxName of the district's rate row
    QString municipal[3];  // Desc1 of the first three special-tax rows
};
// Throws MissingRowError naming a missing rate row.
SpecialTaxNames readSpecialTaxNames(DatabaseConnection& db, const QString& district, const QString& ward);
// "TOWNSHIP", "BOROUGH", "CITY" for T, B, C (exact); otherwise the kind as it was.
QString municipalityKindFor(const QString& btFlag, const QString& previous);
// True when a name gives a page: not blank after trimming.
inline bool named(const QString& name) { return !name.trimmed().isEmpty(); }
