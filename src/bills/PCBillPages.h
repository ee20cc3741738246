#pragma once

// The pages of one per capita tax bill, drawn on a Canvas: the mailing page and the two copies of
// the bill with the tear line between them.

#include "common/Currency.h"
#include "bills/TaxBillParts.h"
#include "db/CurrentBill.h"

#include <QDate>
#include <QString>

class Canvas;

// What the window reads at load.
struct PCBillSetup
{
    BillRecord municipality;  // tbl_TwpBoro
    BillRecord districtRate;  // Millfile of the district and ward
    double countyOccupationRate = 0;
    double countyPerCapitaRate = 0;
    double countyDiscountPercent = 0;
    double countyPenaltyPercent = 0;
};
PCBillSetup makePCBillSetup(const BillInstallation& inst);

// The bodies a second notice leaves out: those already paid or exonerated.
struct PaidBodies
{
    bool county = false;
    bool municipality = false;
    bool school = false;
};

struct PCBillSheet
{
    const PCBillSetup* setup = nullptr;
    const BillRecord* master = nullptr;
    const BillRecord* amounts = nullptr;
    const BillRecord* address = nullptr;
    BilledBodies bodies;
    PaidBodies paid;
    bool early = true;          // "Early Billing", else "Late Billing"
    bool secondNotice = false;  // "Print 2nd Notice Disregard If Paid"
    bool billNoOrder = false;   // "Bill #" order: the mailing page shows no sequence
    bool printAddress = false;
    QString countyName;         // 30 characters
    QString municipalityName;   // 30 characters
    QString assessmentOfficeContact;  // line 5 of the rights notice
    QDate printed;
    qint32 mailerSequence = 0;
};

// The full name in capitals from the name parts, as a 50-character text.
QString BuildPCBillName(const BillRecord& address);

struct PCTaxRow
{
    QString label;
    Currency discount, face, penalty;
};
QVector<PCTaxRow> PCTaxRows(const PCBillSheet& s);
// What the bill owes on the run: per capita and occupation of the billed bodies not left out.
Currency PCBillTotalDue(const BillRecord& amounts, const BilledBodies& bodies, const PaidBodies& paid);
// On a second notice: whether a billed body is unpaid on the master and owes more than 0; the
// paid bodies are the others.
bool PCSecondNoticeDue(const BillRecord& master, const BillRecord& amounts, const BilledBodies& bodies, PaidBodies& paid);
QString PCDiscountLine(const PCBillSheet& s);
QString PCPenaltyLine(const PCBillSheet& s);

void PrintPCBillCopy(Canvas& c, const PCBillSheet& s, double copyTop);
void PrintPCBillAddressPage(Canvas& c, const PCBillSheet& s);
void PrintPCBillPages(Canvas& c, const PCBillSheet& s);

inline const QString PCTearLine = QStringLiteral(
    ">>>>>>>>>>>>>>>> TEAR ALONG THIS LINE >>>>>>>>>><<<<<<<<<< TEAR ALONG THIS LINE <<<<<<<<<<<<<<<");
