#pragma once

#include "BillFixture.h"

// The tax bills' installation (district 12, ward 0: county and township early, school late) with
// a second district and ward, 39-1 RIVER BEND BOROUGH (county and borough early, school late; its
// third special tax the street lights), and bills that owe in one frame, the other, or none.
// Faces as in BillFixture: county 100, library 5, county debt 10, township 60, school 400, the
// penalty amounts 10 % over them. Real estate bills:
//     1  plain                                   7  school by installments, the first one paid
//     2  county paid (D)                         8  school by installments, all paid
//     3  county and township paid (F, P)         9  zero-value bill, flags blank
//     4  every body paid (X, X, P)              11  39-1, street lights owed alone (T), S3 12.00
//     5  two versions, county 150 then 200      12  39-1, township part owed alone (S)
//     6  two address changes                 A0001  added bill
//  X0001  non-taxable, unpaid (never selected)
class NoticeFixture : public BillFixture
{
protected:
    void SetUp() override;
    void insertNoticeBills();
    void insertNoticePCBills();

    // The bill numbers read off the "Bill #: " lines of the standard notices, trimmed.
    QStringList billsNoticed() const;
    // The text run equal to the text on one page of the last document (1 first), or nullptr.
    const RecordingCanvas::Text* textOn(int page, const QString& text) const;
};
