#pragma once

// The change-of-address reports: every address change of a period, the name and address as
// billed (BEFORE) beside the change (AFTER). The changes are read into blocks for both kinds by
// one reading; the real estate pages are drawn in Arial, the per capita ones as a fixed-width
// listing of 103 columns in Courier New, each the same on paper and on the preview.

#include "printing/ReportFrame.h"
#include "db/ColumnCheck.h"
#include "db/CurrentBill.h"
#include "reports/AdjustmentReport.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

class DatabaseConnection;

struct AddressChangeCriteria
{
    QDate start;
    QDate end;
    AdjustmentOrder order = AdjustmentOrder::Name;
    bool reportableOnly = false;
};

// "Control Nummber Order", "Map Number Order", "Name Order", "Bill Nummber Order".
QString addressOrderCaption(AdjustmentOrder order);

// One change: its row, the bill as billed, and the two sides as printed. The BEFORE side is
// blank (no control line either) when the change follows a change of the same control number.
struct AddressChangeBlock
{
    BillRecord change;
    BillRecord master;
    QString beforeControl;
    QString beforeName;
    QString beforeAddr1;
    QString beforeAddr2;
    QString beforeCityLine;
    QString afterCityLine;
    QString dateText;  // MM/dd/yyyy
};

// City, ", ", state, ".  ", ZIP code, and "-" and the extension when there is one.
QString addressCityLine(const BillRecord& row);

// The changes of the period in the chosen order. A change whose bill has no master row is a
// MissingRowError naming it. The per capita BEFORE side of change 1 of an added bill shows only
// its control number (the bill had no address as billed).
QVector<AddressChangeBlock> readREAddressChanges(DatabaseConnection& db, const AddressChangeCriteria& c);
QVector<AddressChangeBlock> readPCAddressChanges(DatabaseConnection& db, const AddressChangeCriteria& c);

struct AddressReportHeading
{
    QDate today;
    QString ward;
    QString district;
    int intNo = 0;
    QString twpBoro;     // 30 characters
    QString kind;        // "Township", "Borough", "City"
    QString printOrder;  // 21 characters
    QString startText;
    QString endText;
    bool reportableOnly = false;
};

// The installation's ward, district, interim number and municipality (a missing district or
// municipality row is a MissingRowError naming it).
AddressReportHeading readAddressReportHeading(DatabaseConnection& db);

inline constexpr double AddressPageMargin = 2000;

// The real estate pages (Arial): the header, then each block, a new page first when the page is
// full or the block would pass the printable bottom. progress is called before each block.
void printREAddressHeader(ReportPages& pages, const AddressReportHeading& h);
void drawREAddressReport(ReportPages& pages, const AddressReportHeading& h, const QVector<AddressChangeBlock>& blocks,
                         const std::function<void(const AddressChangeBlock&)>& progress);
// The preview's page for a period without changes.
void drawRENoAddressChanges(ReportPages& pages);

// The per capita listing's lines and pages.
QStringList pcAddressHeaderLines(const AddressReportHeading& h, int pageNumber);
QStringList pcAddressBlockLines(const AddressChangeBlock& b);
void drawPCAddressReport(ReportPages& pages, const AddressReportHeading& h, const QVector<AddressChangeBlock>& blocks,
                         const std::function<void(const AddressChangeBlock&)>& progress);
