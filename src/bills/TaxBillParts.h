#pragma once

// The pieces the tax bills and the second notices share: the collector's lines, the bar-code and
// POSTNET texts, the mailing page's return block and postage box, the rate lines, the bodies of a
// billing run, the number of mailers and the installation's rows.

#include "db/CurrentBill.h"
#include "db/SpecialTaxes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Canvas;
class DatabaseConnection;

// The collector's title of a bill copy: for a municipality whose name ends in the word township
// (in any case) its proper-cased name without that word and " Twp Levyk.", for any other its
// proper-cased name and " Levyk."; at most 40 characters.
QString CollectorTitle(const QString& municipalityName, const QString& twpBoro);
// The municipality's proper-cased name and " Levyk.", never shortened: the return address of the
// mailing pages and the late per capita copy.
QString MunicipalityLevykeepLine(const QString& twpBoro);

// "*", the kind ("20"/"30" real estate county/school bill, "21"/"31" per capita early/late), the
// two-digit year of the printing date, the district and the trimmed control number, "*".
QString BillBarcodeText(const QString& kind, QDate printed, const QString& district, const QString& control);

// "/", the ZIP code, the extension when it holds more than blanks, the POSTNET check digit, "/".
QString PostnetText(const QString& zipCode, const QString& zipCode2);

// City without trailing blanks, " ", state, "  ", ZIP code, " ", extension: the city and, what a
// mailing line keeps whole, its state and ZIP code.
QString BillCityLine(const BillRecord& address);
QString BillCity(const BillRecord& address);
QString BillStateAndZip(const BillRecord& address);

// The heading of a tax bill copy under its banner, from y copyTop + 1025: "Payable To:" with the
// four payee lines at 600 in "ARIAL" 9 bold, "Office Hours:" with the four hours lines 100 right
// of it in regular, and the county name, the bill number (12) and the bar code ("IDAutomationHC39M"
// 14) right-aligned to 11050. A configured line that would reach the column right of it is cut
// short of it. Returns the y below the bar code.
struct BillCopyHeading
{
    QString payee[4];  // the first configured line, the collector's title, the second and third
    QString hours[4];  // the fourth to seventh configured lines
    QString countyName;
    QString billNo;    // "BILL # " and the bill number as stored
    QString barcode;
    // Office hours 400 right of the widest payee line (at most at 4000), else at 4000.
    bool hoursFollowPayee = false;
};
double PrintBillCopyHeading(Canvas& c, double copyTop, const BillCopyHeading& h);

// The left edge of the mailing pages' stamp box, which the return-address lines beside it keep
// clear of.
inline constexpr double PostageBoxLeft = 9250;

// The key line, the four return-address lines, an empty line, a rule and the endorsement of a
// mailing page, in "ARIAL" 9 from (1250, 1000); the pen is left 3 pixels wide.
void PrintMailingReturnBlock(Canvas& c, const QString& keyLine, const QStringList& returnAddress,
                             const QString& endorsement);
// The stamp box at (9250, top), pen 5, with "Place U.S. Postage Here" in "ARIAL" 9.
void PrintPostageBox(Canvas& c, double top = 1000);

// One body's part of a discount or penalty line.
struct RateItem
{
    bool billed = false;
    QString first;   // when it starts the line ("Discount: County @ ")
    QString later;   // when it follows another body (", Twp @ ")
    double percent = 0;
};
// The items of the billed bodies in order, each with its percent through "#0.##%".
QString RateLine(const QVector<RateItem>& items);
// "City" for BTFlag "C", "Boro" for "B", else "Twp" (compared exactly).
QString MunicipalRateWord(const QString& btFlag);

// The bodies a run bills: a flag "E" on the early run, "L" on the late run.
struct BilledBodies
{
    bool county = false;
    bool municipality = false;
    bool school = false;
    bool any() const { return county || municipality || school; }
};
BilledBodies BodiesOfRun(const BillRecord& rateRow, bool early);

// The number of mailers typed: rounded to a whole number, halves to the even one. Empty when the
// text is no number, lies outside the 32-bit range or is below zero (a run would never reach the
// count and print every bill).
std::optional<qint32> MailerCount(const QString& text);

// A date column formatted, or the empty text for a null.
QString BillDate(const QVariant& value, const QString& format);

// Whether a bill prints on a late-billing run: an added bill always; otherwise one whose address
// changed and whose current name and address differ from the address it was first billed to
// (its late-bill address row). Real estate also passes over changes made on or before
// 06/15/2006 and changes of name. A bill without a late-bill address row prints.
bool LateBillPasses(DatabaseConnection& db, TaxKind kind, const CurrentBill& bill);

// The selections of the bill runs, each bill's master row: real estate in bill number or ZIP code
// order; per capita in bill number, name or ZIP code order (0, 1, 2), only bills with a share
// unpaid for a second notice.
QString REBillSelectionSql(bool zipOrder, bool ascending);
QString PCBillSelectionSql(int order, bool ascending, bool secondNotice);

// The installation's rows the bill windows read at load. The rate rows are those of the tax year,
// else the first rows of the district and ward; a missing row throws MissingRowError naming it.
struct BillInstallation
{
    QString district;  // two characters
    QString ward;      // one character
    BillRecord municipality;  // tbl_TwpBoro
    BillRecord countyRate;    // Millfile "000"
    BillRecord districtRate;  // Millfile of the district and ward
    QVector<SpecialTaxRow> specialTaxes;
};
BillInstallation readBillInstallation(DatabaseConnection& db, const QString& taxYear);
