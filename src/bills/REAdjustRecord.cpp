/*
 * Turns one filled RERecording into database rows and writes them. takeBoxAmounts fills the
 * recording's numbers from the window's boxes. adjustmentRow, addedBillRow and addsRow then build
 * the column lists through shared helpers, so a version and an added bill store owner, property
 * and amount columns alike. recordAdjustment and recordAddedBill do the writing, and both issue
 * more than one statement, so they count on the caller's transaction. Beside them stand two reads
 * of the land-use table and a repair that brings the county special tax's copies in LKAdjust back
 * to its face.
 */
#include "bills/REAdjustRecord.h"

#include "bills/BillAccept.h"

#include "common/Text.h"
#include "db/ColumnBlocks.h"
#include "db/ColumnLimits.h"
#include "db/InsertRow.h"
#include "db/Recordset.h"

#include <QStringList>

namespace {

QVariant money(Money m)
{
    return m.toDouble();
}

void add(ColumnValues& row, const char* column, const QVariant& value)
{
    row.append({QLatin1String(column), value});
}

// The texts go in as they are given. For an added bill, empties become blanks only if the caller
// has passed the texts through blankedForAddedBill first.
void addOwnerTexts(ColumnValues& row, const REBillTexts& t)
{
    add(row, "Name", t.Name);
    add(row, "Map3", t.Map3);
    add(row, "Map4", t.Map4);
    add(row, "Map5", t.Map5);
    add(row, "CoOwner", t.CoOwner);
    add(row, "Addr1", t.Addr1);
    add(row, "Addr2", t.Addr2);
    add(row, "City", t.City);
    add(row, "State", t.State);
    add(row, "ZipCode", t.ZipCode);
    add(row, "ZipCode2", t.ZipCode2);
}

void addPropertyTexts(ColumnValues& row, const RERecording& r)
{
    add(row, "Desc1", r.texts.Desc1);
    add(row, "Desc2", r.texts.Desc2);
    add(row, "Desc3", r.texts.Desc3);
    add(row, "Acreage", r.texts.Acreage);
    add(row, "LandUse", r.texts.LandUse);
    add(row, "LDesc", r.LDesc);
    add(row, "AssLand", r.AssLand);
    add(row, "AssImpr", r.AssImpr);
}

// Column names are built from ColumnBlocks::REItems, so that list has to keep the order of
// REComponent, which indexes the face and held arrays. The item S2Face, for example, fills S2Face,
// DS2Face and PS2Face. The installments follow as Payment1 to Payment3, then PenPayment1 to
// PenPayment3.
void addAmounts(ColumnValues& row, const RERecording& r)
{
    for (int i = 0; i < REComponentCount; ++i) {
        const QString& item = ColumnBlocks::REItems[i];
        row.append({item, money(r.face[i])});
        row.append({QLatin1Char('D') + item, money(r.held.component[i].discount)});
        row.append({QLatin1Char('P') + item, money(r.held.component[i].penalty)});
    }
    for (int i = 0; i < 3; ++i)
        row.append({QStringLiteral("Payment%1").arg(i + 1), money(r.payment[i])});
    for (int i = 0; i < 3; ++i)
        row.append({QStringLiteral("PenPayment%1").arg(i + 1), money(r.held.PenPayment[i])});
}

// The exclusion's face comes from the recording itself, its discount and penalty from the held
// amounts; both are set together by takeBoxAmounts.
void addExclusionAmounts(ColumnValues& row, const RERecording& r)
{
    add(row, "HSExclusion", r.HSExclusion);
    add(row, "FSExclusion", r.FSExclusion);
    add(row, "ExcFace", money(r.ExcFace));
    add(row, "DExcFace", money(r.held.DExcFace));
    add(row, "PExcFace", money(r.held.PExcFace));
}

void insert(DatabaseConnection& db, const char* table, const ColumnValues& row)
{
    InsertRow(db, QLatin1String(table), row);
}

const QString Blank = QStringLiteral(" ");

// A date as the date columns store it.
QString storedDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// The results of readWholeNumber are not tested, so the boxes must have passed the window's checks
// before this runs. A blank face or installment box counts as 0.
void takeBoxAmounts(RERecording& r, const REAdjustBoxes& b, const HeldAmounts& held)
{
    readWholeNumber(b.AssLand, &r.AssLand);
    readWholeNumber(b.AssImpr, &r.AssImpr);
    readWholeNumber(b.HSExclusion, &r.HSExclusion);
    readWholeNumber(b.FSExclusion, &r.FSExclusion);
    for (int i = 0; i < REComponentCount; ++i)
        r.face[i] = boxMoney(b.face[i]);
    for (int i = 0; i < 3; ++i)
        r.payment[i] = boxMoney(b.Payment[i]);
    r.ExcFace = boxMoney(b.ExcFace);
    r.held = held;
}

void RepairAdjustmentCountySpecialCopies(DatabaseConnection& db)
{
    // A row whose amounts are not all within the table is left as it is, for Verify to name: no
    // amount is copied from, or over, a value beyond it.
    QStringList within;
    for (const char* column : {"C1Face", "DC1Face", "PC1Face"})
        within << ColumnLimits::amountWithinSql(QLatin1String(column));
    // The brackets keep the range tests applied to both differences. A row with C1Face 10.00,
    // DC1Face 9.80 and PC1Face 11.00 ends with 10.00 in all three; after that neither difference
    // holds, so a second run leaves it untouched.
    db.execute(QStringLiteral("Update LKAdjust set DC1Face=C1Face, PC1face=C1Face where (DC1face<>C1Face or "
                              "Pc1Face<>C1Face) and ")
               + within.join(QStringLiteral(" and ")));
}

QStringList readLandUses(DatabaseConnection& db)
{
    return textsOf(db.open(QStringLiteral("Select LandUse from tbl_LandUse")), QStringLiteral("LandUse"));
}

// An unknown code is no error: the empty text is padded to a full width of blanks. Where several
// rows share the code, the first one returned is used. Cutting before padding gives the same
// length for long and short descriptions.
QString landUseDescription(DatabaseConnection& db, const QString& landUse)
{
    Recordset rows = db.open(QStringLiteral("Select * from tbl_LandUse where LandUse = ?"), {landUse});
    const QString desc = rows.eof() ? QString() : rows.text("Desc1");
    const int width = ColumnLimits::textWidth(QStringLiteral("tbl_LandUse"), QStringLiteral("Desc1"));
    return ColumnLimits::cutToCharacters(desc, width).leftJustified(width, QLatin1Char(' '));
}

// Works on its own copy of the texts. Control, BillNo and Reason are not in the list and stay as
// they are, even when empty; a text that already holds blanks is not empty and stays too.
REBillTexts blankedForAddedBill(REBillTexts t)
{
    for (QString* s : {&t.Map3, &t.Map4, &t.Map5, &t.Name, &t.CoOwner, &t.Addr1, &t.Addr2, &t.City, &t.State,
                       &t.ZipCode, &t.ZipCode2, &t.Desc1, &t.Desc2, &t.Desc3, &t.DeedBook, &t.DeedPage, &t.LandUse}) {
        if (s->isEmpty())
            *s = Blank;
    }
    if (t.Acreage.isEmpty())
        t.Acreage = QStringLiteral("0");
    return t;
}

ColumnValues adjustmentRow(const RERecording& r, int adjNo)
{
    ColumnValues row;
    add(row, "Control", r.texts.Control);
    add(row, "BillNo", r.texts.BillNo);
    add(row, "AdjNo", adjNo);
    addOwnerTexts(row, r.texts);
    addPropertyTexts(row, r);
    add(row, "DeedBook", r.texts.DeedBook);
    add(row, "DeedPage", r.texts.DeedPage);
    addAmounts(row, r);
    add(row, "AdjDate", storedDate(r.today));
    add(row, "Reason", r.texts.Reason);
    // The version row carries the same mark that recordAdjustment sets on the master row.
    add(row, "AdjFlag", QStringLiteral("A"));
    add(row, "MapRef", QString());
    add(row, "Lot1", QString());
    // The box's mark is kept: a blank here would drop it from the next look-up.
    add(row, "AAFlag", r.AAFlag);
    add(row, "HFFlag", r.HFFlag);
    add(row, "HomesteadFlag", r.HomesteadFlag);
    add(row, "FarmsteadFlag", r.FarmsteadFlag);
    addExclusionAmounts(row, r);
    // The market values go on with the version (the returns file reads them).
    add(row, "MVLand", r.MVLand);
    add(row, "MVImpr", r.MVImpr);
    return row;
}

// Differs from adjustmentRow in what a new bill cannot have yet: the market values are a fixed 0,
// whatever the recording holds, and the flags listed below start as one blank. The homestead,
// farmstead, HFFlag and AAFlag marks still come from the recording.
ColumnValues addedBillRow(const RERecording& r, const QString& district, const QString& ward, const QString& taxYear)
{
    ColumnValues row;
    add(row, "District", district);
    add(row, "Ward", ward);
    add(row, "Control", r.texts.Control);
    add(row, "BillNo", r.texts.BillNo);
    addOwnerTexts(row, r.texts);
    addPropertyTexts(row, r);
    add(row, "MVLand", 0);
    add(row, "MVImpr", 0);
    add(row, "DeedBook", r.texts.DeedBook);
    add(row, "DeedPage", r.texts.DeedPage);
    addAmounts(row, r);
    for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                             "CAddrFlag", "BankFlag", "SecondNotice", "Exempt"})
        add(row, flag, Blank);
    add(row, "TaxYear", taxYear);
    add(row, "MapRef", QString());
    add(row, "Lot1", QString());
    add(row, "AAFlag", r.AAFlag);
    add(row, "HFFlag", r.HFFlag);
    add(row, "Defaulted", Blank);
    add(row, "TaxClaimFlag", Blank);
    add(row, "HomesteadFlag", r.HomesteadFlag);
    add(row, "FarmsteadFlag", r.FarmsteadFlag);
    addExclusionAmounts(row, r);
    add(row, "CleanAndGreen", Blank);
    for (const char* empty : {"WebSite", "WebControl", "WebPassword", "Zip"})
        add(row, empty, QString());
    return row;
}

ColumnValues addsRow(const RERecording& r)
{
    return {{QStringLiteral("Control"), r.texts.Control},
            {QStringLiteral("BillNo"), r.texts.BillNo},
            {QStringLiteral("AdjDate"), storedDate(r.today)},
            {QStringLiteral("Reason"), r.texts.Reason}};
}

void recordAdjustment(DatabaseConnection& db, const RERecording& r, int adjNo)
{
    // The boxes were filled from the bill in force: what an earlier version left beyond the table
    // comes within it.
    const ColumnValues row = CarriedOverRow(QStringLiteral("LKAdjust"), adjustmentRow(r, adjNo),
                                            adjustedFrom(TaxKind::RealEstate, r.texts.BillNo, adjNo));
    // Two statements that belong together: if the insert failed without a rollback, the master
    // would be marked as adjusted with no such version in LKAdjust. The row is built before either
    // of them runs.
    db.execute(QStringLiteral("Update LKMaster set AdjFlag = 'A' where Billno = ?"), {r.texts.BillNo});
    InsertRow(db, QStringLiteral("LKAdjust"), row);
}

void recordAddedBill(DatabaseConnection& db, const RERecording& r, const AddedBillCounter& counter,
                     const QString& district, const QString& ward, const QString& taxYear)
{
    // The counter first, as the bill number shown was made from it; the transaction keeps the
    // three together.
    takeAddedBillNumber(db, TaxKind::RealEstate, counter);
    // Nothing is tested on return, so a refusal can keep the two inserts from running only by an
    // exception, which must also undo the counter through the caller's transaction.
    expectControlStillFree(db, TaxKind::RealEstate, r.texts.Control);
    insert(db, "LKMaster", addedBillRow(r, district, ward, taxYear));
    insert(db, "LKAdds", addsRow(r));
}

