#pragma once

// The arithmetic of the real estate adjustment window, over the texts of its boxes: faces from the
// assessment and the millages, discount and penalty amounts, the homestead/farmstead exclusion,
// the school installments and the totals. No widgets, no dialogs, no database.

#include "common/Currency.h"
#include "db/CodeForms.h"
#include "db/ColumnBlocks.h"
#include "db/CurrentBill.h"

#include <QString>
#include <QtGlobal>

#include <array>

using Money = Currency;

// ---- reading and showing boxes

inline const QString AdjustAmountMask = QStringLiteral("$###,###,###.00");

// The window's numeric test: blanks around, an optional sign and currency sign, digits with
// optional thousands separators and decimals, at most the nine whole places of the money mask.
// Blank text is not numeric.
bool IsAdjustNumeric(const QString& text);
// A face or homestead amount the mask can show (maskedAmount): numeric, not below zero, at most
// nine whole places. The installments keep the numeric test: Accept gives one below zero a message
// of its own.
bool IsAdjustAmount(const QString& text);
// The number a numeric text reads as (not rounded); false when the text is not numeric.
bool readAdjustNumber(const QString& text, double* out);
// An amount box's value, rounded to cents; 0 for a blank or non-numeric text.
Money boxMoney(const QString& text);
// An amount shown through the money mask ($1,234.50, "$.00", -$5.00).
QString moneyText(Money amount);
// A box shown again through the mask; text that is not a number stays as it is.
QString remasked(const QString& text);

// Assessments and exclusions are whole numbers of the signed 32-bit range, taken to the nearest
// whole number with halves to the even one.
enum class WholeNumberCheck { Ok, NotNumeric, OutOfRange };
WholeNumberCheck readWholeNumber(const QString& text, qint32* out);

// ---- the number rules

double faceRule(double mills, double base);
double ratioRule(double base, double stebRatio, double marketRatio, double mills);

struct DiscountPenalty
{
    Money discount;
    Money penalty;
};
// The county and library rule: the per cent of the face is taken to money at four places, halves
// to the even one, before the difference and the sum are rounded to cents.
DiscountPenalty countyRule(Money face, qint32 discountPercent, qint32 penaltyPercent);
// Every other component: the face less and plus its per cents, rounded to cents.
DiscountPenalty rateRule(Money face, double discountPercent, double penaltyPercent);
// The school tax with the homestead option: the per cents of the homestead amount h.
DiscountPenalty homesteadRule(Money schoolFace, Money h, double discountPercent, double penaltyPercent);
// The county special tax: its face at penalty; at discount the county face when that is smaller.
DiscountPenalty countySpecialRule(Money countyFace, Money specialFace);

// ---- the window's held values and rates

// The components in the order of the bill's amount columns (County ... Sch1Face).
#define LK_RE_COMPONENT(X) X##Item,
enum REComponent { LK_RE_ITEMS(LK_RE_COMPONENT) };
#undef LK_RE_COMPONENT
inline constexpr int REComponentCount = Sch1FaceItem + 1;

// The discount and penalty amount of every component, the exclusion's and the installments' in
// the penalty period, each written to the column of its name.
struct HeldAmounts
{
    std::array<DiscountPenalty, REComponentCount> component{};
    Money DExcFace, PExcFace;
    std::array<Money, 3> PenPayment{};

    // The held value of a column name (DCounty, PS2Face, DExcFace, PenPayment2).
    Money column(const QString& name) const;
};

struct REAdjustRates
{
    double CountyMills = 0, CountySpecialMills = 0, LibraryMills = 0;
    qint32 CountyDiscountPercent = 0, CountyPenaltyPercent = 0;
    std::array<QString, 3> SpecialTaxName;  // trimmed; blank where the installation has none
    std::array<double, 3> SpecialTaxMill{};
    BillRecord rateRow;                     // the installation's Millfile row

    bool schoolFormulaN() const { return ColumnCheck::isCode(rateRow.text("SchoolFormula"), QLatin1StringView("N")); }
    bool school1FormulaN() const { return ColumnCheck::isCode(rateRow.text("School1Formula"), QLatin1StringView("N")); }
    double rate(const char* column) const { return rateRow.number(QLatin1String(column)); }
};

// The county row's millages and whole per cents; the special taxes beyond the third are not used.
REAdjustRates adjustRates(const BillRecord& countyRow, const BillRecord& districtRow,
                          const QVector<QPair<QString, double>>& specialTaxes);

// ---- the boxes the refigures read and write

struct REAdjustBoxes
{
    QString AssLand, AssImpr, AssTotal, HFace, HDiscount, HPenalty, HSExclusion, FSExclusion, ExcFace;
    std::array<QString, REComponentCount> face;
    QString CTotal, TTotal, STotal, Total;
    std::array<QString, 3> Payment;
};

struct REAdjustChoices
{
    bool county = false, twp = false, school = false;  // the taxing-body boxes
    bool hfFlag = false;                               // "Homestead/Farmstead"
    bool calcSchoolHomestead = false;
    bool installmentsNotApplicable = false;
};

// What a split keeps of the bill: which installments the bill as billed has paid and the amounts
// of the version on show. An added bill has none paid.
struct PaidInstallments
{
    std::array<bool, 3> paid{};
    std::array<Money, 3> shown{};
};

struct Installments
{
    std::array<Money, 3> payment{};
    std::array<Money, 3> penalty{};
};

// The installment rule: a paid installment keeps its amount; the unpaid ones share what is left,
// each cut down to whole cents (the last unpaid one alone takes the exact rest), and missing cents
// go one at a time to the unpaid installments in order. PenPayment1 is always 0.
Installments SplitSchoolInstallments(Money base, const PaidInstallments& carry, double schoolPenaltyPercent);

// The whole refigure from the assessment and the millages. False, with no amount figured, when an
// assessment or exclusion box (or the exclusion amount it would subtract) holds no number of its range.
bool RefigureREBillFromMillages(REAdjustBoxes& b, HeldAmounts& held, const REAdjustRates& rates,
                                const REAdjustChoices& choices, const PaidInstallments& carry);
// The discount and penalty amounts of every component from the faces shown, the totals and the
// masks; installments, their penalties and the exclusion's amounts stay.
void RefigureREDiscountPenalty(REAdjustBoxes& b, HeldAmounts& held, const REAdjustRates& rates, bool calcSchoolHomestead);
// Calculate: zeros when installments do not apply or the school is not adjusted, else the split
// of the school total.
void CalculateInstallments(REAdjustBoxes& b, HeldAmounts& held, const REAdjustRates& rates,
                           const REAdjustChoices& choices, const PaidInstallments& carry);

// The settled-body rule of the look-up: nothing of the body is left to adjust.
struct REBodiesShown
{
    bool county = true, twp = true, school = true;
};
struct SettledBodies
{
    bool county = false, twp = false, school = false;
    bool all() const { return county && twp && school; }
};
SettledBodies settledBodies(const BillRecord& master, const REBodiesShown& shown);
