#pragma once

// The returns proofs: the year-end check lists of the real estate and per capita bills still
// unpaid for some taxing body. What a proof reads of the installation, which bills it lists, the
// totals it keeps and its fixed-pitch blocks (page heading, detail line, totals) as text. No
// widgets, no canvas.

#include "common/Currency.h"
#include "db/CurrentBill.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DatabaseConnection;

// What both proofs read of the installation for their headings.
struct ReturnsProofHeading
{
    QString district;          // tbl_District
    QString ward;
    QString municipalityName;  // TwpBoro, left-aligned in 30 (cut or filled)
    QString municipalityKind;  // "Township", " Borough" or "    City"
    QString specialTaxName;    // Desc1 of the first special tax right-aligned in 10, else blanks
    QString specialTaxFaceWord;// "Face" under a first special tax, else 4 blanks
    QString schoolSpecialTaxName; // S1TaxName of the installation's rate row, as stored
};

// The district and ward of the district row; throws MissingRowError.
void ReadProofDistrict(DatabaseConnection& db, ReturnsProofHeading& heading);
// The municipality, rate and special-tax rows of heading's district and ward; throws
// MissingRowError naming a missing municipality or rate row. Special taxes beyond the first
// change nothing.
void ReadProofRows(DatabaseConnection& db, ReturnsProofHeading& heading);

// ---- Real estate

// The returns state of the real estate proof: counts and totals of the bills listed.
struct REReturnTotals
{
    int ReturnCount = 0;
    int CountyReturnCount = 0;
    int TwpReturnCount = 0;
    int SchoolFullReturnCount = 0;
    int SchoolInstallmentReturnCount = 0;
    Currency TotCounty, TotPCounty, TotLibrary, TotPLibrary, TotC1Face, TotPC1Face;
    Currency TotTwp, TotPTwp, TotS1Face, TotPS1Face, TotS2Face, TotPS2Face, TotS3Face, TotPS3Face;
    Currency TotSchool, TotPSchool, TotSch1Face, TotPSch1Face, TotSchoolFull, TotPSchoolFull;
    Currency TotPayment1, TotPenPayment1, TotPayment2, TotPenPayment2, TotPayment3, TotPenPayment3;

    Currency TotalFaceAmount() const;
    Currency TotalPenaltyAmount() const;
    bool operator==(const REReturnTotals&) const = default;
};

// Adds a listed bill: its flags from the bill as billed, its amounts from the version in force.
void AccumulateREReturnTotals(REReturnTotals& totals, const QString& district, const CurrentBill& bill);

// The detail line of a listed bill (134 columns; a value too wide pushes the rest right).
QString REReturnLine(const QString& district, const CurrentBill& bill);
// The page heading's seven lines.
QStringList REReturnsHeader(const ReturnsProofHeading& heading, QDate today, int page);
// The totals block's eight lines.
QStringList REReturnsTotals(const REReturnTotals& totals);

// ---- Per capita

struct PCReturnTotals
{
    int ReturnCount = 0;
    Currency TotCPerCapita, TotPCPerCapita, TotCOccupation, TotPCOccupation;
    Currency TotTPerCapita, TotPTPerCapita, TotTOccupation, TotPTOccupation;
    Currency TotSPerCapita, TotPSPerCapita, TotSOccupation, TotPSOccupation;

    Currency TotalFaceAmount() const;
    Currency TotalPenaltyAmount() const;
    bool operator==(const PCReturnTotals&) const = default;
};

// The selection: every bill with a blank pay flag, by name, then bill number.
QString pcReturnsProofSql();
// Some body with a blank flag and a positive per capita plus occupation face.
bool PCReturnListed(const CurrentBill& bill);
// Adds a listed bill: every body whose flag is blank, whatever its amounts.
void AccumulatePCReturnTotals(PCReturnTotals& totals, const CurrentBill& bill);
// The detail line (115 columns).
QString PCReturnLine(const CurrentBill& bill);
// The page heading's six lines.
QStringList PCReturnsHeader(const ReturnsProofHeading& heading, QDate today, int page);
// The totals block's seven lines.
QStringList PCReturnsTotals(const PCReturnTotals& totals);
