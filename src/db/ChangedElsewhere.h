#pragma once

// A window works out what it writes from what it read when the bill or receipt was called up,
// which can be minutes before Accept. When another workstation has changed that meanwhile, the
// write is refused with this, inside its transaction, so that nothing is written; its text is the
// collector's message. What a write to a bill or a receipt compares (a bill's flags, the amounts
// of the bill in force and the number of its last version; a receipt and its refunds; the rate
// rows' and special taxes' columns a payment or an adjustment is worked out from) is listed in
// db/CalledUp.h. A write that rests on other rows compares them itself: an address change the
// bill's address flag and its last address change, the rate windows and Edit Special Taxes the
// row they showed, Edit Special Taxpayers the taxpayer's amount, a distribution its number, an
// added bill its counter and its control number.

#include "db/DbError.h"

#include <QString>

class ChangedElsewhere : public DbError
{
public:
    // what: "Bill 16", "Receipt 052914000012"; the message asks to call it up again.
    explicit ChangedElsewhere(const QString& what);

    // A message of the write's own, where "call it up again" is not what the collector does next.
    static ChangedElsewhere told(const QString& text);

private:
    struct Told {};
    ChangedElsewhere(Told, const QString& text);
};

// "Bill 16" for a bill number as the data file holds it (right-aligned in blanks).
QString billCalled(const QString& billNo);
// "Receipt 052914000012".
QString receiptCalled(const QString& recnum);
