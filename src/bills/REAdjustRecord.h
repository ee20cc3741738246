#pragma once

// What Accept of the real estate adjustment window writes: the next version of an adjusted bill
// (its LKAdjust row and the master's AdjFlag), or an added bill (the counter, its LKMaster row and
// its LKAdds row). Values are bound, never pasted into the statement.

#include "bills/AddedBills.h"
#include "bills/REAdjustAmounts.h"
#include "db/DatabaseConnection.h"
#include "db/InsertRow.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The texts of the property, owner and address boxes, as the boxes hold them.
struct REBillTexts
{
    QString Control, BillNo, Name, Map3, Map4, Map5, CoOwner, Addr1, Addr2, City, State, ZipCode, ZipCode2;
    QString Desc1, Desc2, Desc3, Acreage, LandUse, DeedBook, DeedPage, Reason;
};

// Everything one recording writes, read from the window once its checks have passed.
struct RERecording
{
    REBillTexts texts;
    QString LDesc;  // 50 characters, blanks included
    qint32 AssLand = 0, AssImpr = 0, HSExclusion = 0, FSExclusion = 0;
    std::array<Money, REComponentCount> face{};
    std::array<Money, 3> payment{};
    Money ExcFace;
    HeldAmounts held;
    QString HFFlag = QStringLiteral(" "), AAFlag = QStringLiteral(" ");
    QString HomesteadFlag = QStringLiteral(" "), FarmsteadFlag = QStringLiteral(" ");
    double MVLand = 0, MVImpr = 0;  // of the version on show; 0 for an added bill
    QDate today;
};

// The numbers of a recording as Accept reads them from the boxes: the assessments and exclusions
// as whole numbers, the faces, installments and exclusion amount as money, the held amounts.
void takeBoxAmounts(RERecording& r, const REAdjustBoxes& b, const HeldAmounts& held);

// The discount and penalty copies of the county special tax of every adjustment row become its
// face amount, where all three are amounts within the table; any other row is left as it is.
void RepairAdjustmentCountySpecialCopies(DatabaseConnection& db);

// The codes of tbl_LandUse, for the land-use box, in the table's order.
QStringList readLandUses(DatabaseConnection& db);

// The land-use description of a code as stored with the bill: Desc1 of its tbl_LandUse row, cut or
// padded to 50 characters (50 blanks when the code is not there).
QString landUseDescription(DatabaseConnection& db, const QString& landUse);

// An added bill's empty boxes become one blank and an empty acreage "0", as the bill rows hold them.
REBillTexts blankedForAddedBill(REBillTexts texts);

// The rows, in the order of the tables' insert lists.
ColumnValues adjustmentRow(const RERecording& r, int adjNo);
ColumnValues addedBillRow(const RERecording& r, const QString& district, const QString& ward, const QString& taxYear);
ColumnValues addsRow(const RERecording& r);

// The two recordings; each runs inside the caller's transaction (RecordBillAdjustment, which
// compares the bill called up and the rates the amounts were figured from).
void recordAdjustment(DatabaseConnection& db, const RERecording& r, int adjNo);
void recordAddedBill(DatabaseConnection& db, const RERecording& r, const AddedBillCounter& counter,
                     const QString& district, const QString& ward, const QString& taxYear);

