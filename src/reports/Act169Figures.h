#pragma once

// The figures of one month of the Act 169 report: the balance collectable, its changes, the
// collections with their penalties and discounts, and the remittance of every distribution of the
// month, per tax component. Plain functions over the connection; the report window and its pages
// read the record they fill.

#include "common/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

class DatabaseConnection;

// The report month: "January" reports on the year after the tax year, every other month on it.
struct ReportPeriod
{
    QString month;  // "01" to "12"
    QString year;   // four digits
    QDate start;    // first day of the month
    QDate end;      // last day of the month
    QString startText() const { return start.toString(QStringLiteral("MM/dd/yyyy")); }
    QString endText() const { return end.toString(QStringLiteral("MM/dd/yyyy")); }
};

// Nothing when the text is not one of the twelve month names.
std::optional<ReportPeriod> MakeReportPeriod(const QString& monthName, const QString& taxYear);

namespace Act169 {

// The tax components in storage order: nine real estate, six per capita.
enum Component {
    County, Library, C1Face, Twp, S1Face, S2Face, S3Face, School, Sch1Face,
    CPerCapita, COccupation, TPerCapita, TOccupation, SPerCapita, SOccupation,
    ComponentCount
};
enum Body { CountyBody, TwpBody, SchoolBody, BodyCount };
enum TaxKind { RealEstate, PerCapita };

} // namespace Act169

// The column name of a component ("County", "Sch1Face", "TPerCapita").
QString ComponentName(Act169::Component c);

using Figures = std::array<Currency, Act169::ComponentCount>;

// One distribution of the month to one body: what it remitted, its number and date.
struct Remittance
{
    Currency amount;
    int number = 0;
    QDate date;
};
using RemittanceList = QVector<Remittance>;

struct Act169Figures
{
    Figures DuplicateTotal{};        // the duplicate as billed, added and "X" bills left out
    qint64 DuplicateBills[2] = {0, 0};  // bills of the real estate and the per capita duplicate
    Figures AddedBefore{};
    Figures AdjustedBefore{};
    Figures CollectedBefore{};
    Figures AdditionsInMonth{};
    Figures CreditsInMonth{};
    Figures ExonerationsInMonth{};
    Figures FaceInMonth{};
    Figures PenaltyInMonth{};
    Figures DiscountInMonth{};
    // The remittances of the month, by kind and body, in distribution date and number order.
    RemittanceList Remittances[2][Act169::BodyCount];
    // Page 1's running column values; after it each holds line 12 of its column, which the
    // later pages add up for their total.
    Currency ColumnRealEstate, ColumnLibrary, ColumnSpecial, ColumnSpecial1, ColumnSpecial2, ColumnSpecial3,
        ColumnPerCapita, ColumnOccupation;

    const RemittanceList& list(Act169::TaxKind kind, Act169::Body body) const { return Remittances[kind][body]; }

    // Page 1 lines of a component.
    Currency line1(Act169::Component c) const
    {
        return DuplicateTotal[c] + AddedBefore[c] + AdjustedBefore[c] - CollectedBefore[c];
    }
    Currency line3(Act169::Component c) const { return line1(c) + AdditionsInMonth[c] + CreditsInMonth[c]; }
    Currency line8(Act169::Component c) const { return line3(c) - FaceInMonth[c] + ExonerationsInMonth[c]; }
    Currency line12(Act169::Component c) const { return FaceInMonth[c] + PenaltyInMonth[c] + DiscountInMonth[c]; }
};

// What the figures read of the window: the period, the rate row's tax year (every distribution
// key carries it, January included) and the rates.
struct Act169Inputs
{
    QDate start;
    QDate end;
    QString taxYear;
    int countyDiscountPercent = 0;   // whole numbers, as the bills take them
    int countyPenaltyPercent = 0;
    double twpDiscountPercent = 0;   // as stored
    double twpPenaltyPercent = 0;
};

// Every figure, list and count back to zero.
void ClearAct169Totals(Act169Figures& f);
// The real estate figures of the month (every body, whatever the report type).
void CalcRealEstateFigures(DatabaseConnection& db, const Act169Inputs& in, Act169Figures& f);
// The per capita figures of the month.
void CalcPerCapitaFigures(DatabaseConnection& db, const Act169Inputs& in, Act169Figures& f);
