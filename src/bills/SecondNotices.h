#pragma once

// What both second-notice windows compute: the billing time frame's bodies, the selection of the
// unpaid bills, the district values reloaded per district and ward, a bill's unpaid total, and the
// rows of the county notice and the lines of the standard notices. No widgets, no dialogs.

#include "common/Currency.h"
#include "bills/TaxBillParts.h"
#include "db/CurrentBill.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

class DatabaseConnection;

enum class BillingFrame { Early, Late, Both };

// The installation's texts the county notice prints inside its fixed paragraphs ([General] of
// levykeep.ini).
struct NoticeSettings
{
    QString ClaimBureauAddress;
    QString ClaimBureauPhone;
    QString AgingAgencyPhones;
    QString CollectionAgencyContact;
};
NoticeSettings readNoticeSettings();

// The run's state for the bill being printed; the notice pages read it and nothing else.
struct SecondNoticeState
{
    TaxKind kind = TaxKind::RealEstate;
    BillingFrame frame = BillingFrame::Early;
    bool noPersonalChecks = true;  // "I DO NOT accept personal checks after this date."
    QDate today;
    NoticeSettings settings;

    // The selection's current bill: its master row, version in force and address change in force.
    CurrentBill bill;
    const BillRecord& SelectedBills() const { return bill.master; }
    const BillRecord& BillAmounts() const { return bill.amountRow(); }
    const BillRecord& BillAddress() const { return bill.addressRow(); }

    BillRecord RateRow;          // Millfile of the bill's district and ward for the tax year
    BillRecord MunicipalityRow;  // tbl_Twpboro of the bill's district and ward
    QString CountyName;          // 35 characters
    QString MunicipalityName;    // 30 characters
    QString SchoolDistrictName;
    QString LastDistrictWard;
    // Of the county rate row: real estate millages, per capita rates, percentages.
    double CountyMillage = 0;
    double CountySpecialMillage = 0;
    double CountyOccupationRate = 0;
    double CountyPerCapitaRate = 0;
    double CountyDiscountPercent = 0;
    double CountyPenaltyPercent = 0;
    QString CountySpecialTaxName;  // 10 characters
    // Slots 1 to 3 in use: the district's special taxes in TaxKey order (real estate only).
    std::array<double, 5> SpecialTaxMill{};
    std::array<QString, 5> SpecialTaxKey;
    std::array<QString, 5> SpecialTaxName;
    bool CountyInFrame = false;
    bool MunicipalInFrame = false;
    bool SchoolInFrame = false;
    Currency BillUnpaidTotal;
    qint32 NoticeCount = 0;
};

// The bodies a rate row bills in the frame: "E" counts on the early frame, "L" on the late one,
// either on both.
BilledBodies NoticeBodiesInFrame(const BillRecord& rateRow, BillingFrame frame);

// The unpaid condition of the bodies in the frame, county, municipality, school: a blank pay flag
// (real estate school also a bill paid by installments with one open). Empty when no body counts.
QString NoticeUnpaidCondition(TaxKind kind, const BilledBodies& bodies);
// The selection, from the formatted start bill on, below "N": real estate in bill-number order;
// per capita in name order from the start bill's name (from bill "    1" on by number instead).
QString RENoticeSelectionSql(const BilledBodies& bodies, const QString& startBill);
QString PCNoticeStartBillSql(const BilledBodies& bodies, const QString& startBill);
QString PCNoticeSelectionSql(const BilledBodies& bodies, const QString& startBill, const QString& startName);
// Per capita bill 1 starts by number, every other start bill by its name.
bool PCStartsByNumber(const QString& startBill);

// The county rate row's values of the tax year into the state; false when there is none.
bool LoadNoticeCounty(DatabaseConnection& db, SecondNoticeState& s, const QString& taxYear);
// The district values of a district and ward: municipality row and name, rate row of the tax
// year, the frame flags, real estate special taxes; LastDistrictWard becomes district + ward.
// The text naming a missing municipality or rate row, else nothing.
std::optional<QString> LoadNoticeDistrict(DatabaseConnection& db, SecondNoticeState& s, const QString& district,
                                          const QString& ward, const QString& taxYear);

// The bill's unpaid face total over the bodies in the frame (district "39" street-light split,
// real estate installments).
Currency NoticeUnpaidTotal(const SecondNoticeState& s);

// One amount row of the county notice: its label and the penalty-period amount printed.
struct CountyNoticeRow
{
    QString label;
    Currency amount;
    bool operator==(const CountyNoticeRow&) const = default;
};
QVector<CountyNoticeRow> CountyNoticeRows(const SecondNoticeState& s);

// One line of the standard notice: label, face, the penalty added, and the total due.
struct NoticeTaxLine
{
    QString label;
    Currency face;
    Currency penalty;
    Currency total;
    bool operator==(const NoticeTaxLine&) const = default;
};
QVector<NoticeTaxLine> SecondNoticeTaxLines(const SecondNoticeState& s);

// "CITY", "BOROUGH" or "TOWNSHIP" by the municipality's BTFlag.
QString MunicipalNoticeLabel(const QString& btFlag);
// The six-character frame marker of a mailing page's key line (" E RE ", " L PC ", "   RE ").
QString NoticeFrameMarker(TaxKind kind, BillingFrame frame);
