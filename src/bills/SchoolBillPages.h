#pragma once

// The district school tax bill: one page a bill in three sections, three plain statements for a
// bill without an approved homestead exclusion, or a payment record, a statement with the
// exclusion credit and three installment coupons for a bill with one.

#include "db/CurrentBill.h"

#include <QString>

class Canvas;

struct SchoolBillSheet
{
    const BillRecord* bill = nullptr;  // the LKMaster row
    const BillRecord* rate = nullptr;  // the Millfile row of its district, ward and calendar year
    QString schoolName;                // SchoolName of its tbl_TwpBoro row
    QString twpBoroName;               // 30 characters, after the "110" rule
};

// The municipality's name as the school bill prints it: in district 11, ward 0 without its last
// character; always 30 characters.
QString SchoolBillTwpBoroName(const QString& twpBoro, const QString& districtWard);
// The school district's name in capitals: with " School District" when that fits the room in the
// canvas's current font, else with " SCH DIST", else alone.
QString SchoolDistrictHeading(const Canvas& c, const QString& schoolName, double room);

void PrintSchoolStatement(Canvas& c, const SchoolBillSheet& s, double sectionOffset);
void PrintSchoolStatementHomestead(Canvas& c, const SchoolBillSheet& s, double sectionOffset);
void PrintSchoolInstallmentCoupon(Canvas& c, const SchoolBillSheet& s, double offset, double sectionOffset, int couponIndex);
// The three sections of the bill's layout (none for an HFFlag other than "A" or blank); ends the page.
void PrintSchoolBillSections(Canvas& c, const SchoolBillSheet& s);

inline constexpr double SchoolSectionHeight = 5280;
inline constexpr double SchoolLastSectionOffset = 10560;
