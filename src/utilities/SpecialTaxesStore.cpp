/*
 * Keeps two tables and one set of bill columns in step: Spectax holds the taxes themselves,
 * Specpay the amount a control number owes of a tax, and LKMaster (with LKAdjust) the same amount
 * in a numbered slot. A change first passes one of the expect functions, which compare the stored
 * rows with what the window showed and throw when they differ; the row is written after that. For
 * a taxpayer's tax, the check also returns the slot, bill number and percentages that the slot
 * write then uses. Nothing here opens a transaction, so the caller must hold one around check and
 * writes. Typed and stored values are bound as parameters; only column names and the slot number
 * are put into statement text.
 */
#include "utilities/SpecialTaxesStore.h"

#include "common/Text.h"
#include "db/Amounts.h"
#include "db/CalledUp.h"
#include "db/ChangedElsewhere.h"
#include "db/CodeForms.h"
#include "db/DatabaseConnection.h"
#include "db/InsertRow.h"
#include "db/DbError.h"
#include "db/SpecialTaxes.h"
#include "db/StoredValue.h"
#include "utilities/LateBilling.h"
#include "utilities/RateRows.h"

// Only builds the statement with its bound values; without a connection here, nothing is read
// until the returned ListRows is used.
ListRows specialTaxListOfYear(const QString& district, const QString& ward, const QString& taxYear)
{
    return ListRows(ListStatement{QStringLiteral("Select TaxKey, Desc1, Mill, ExFlag, SpecFlag from Spectax where "
                                                 "District = ? and Ward = ? and TaxYear = ?"),
                                  {district, ward, taxYear}},
                    {"TaxKey", "Desc1", "Mill", "ExFlag", "SpecFlag"}, {QStringLiteral("TaxKey")});
}

// Does not look for an existing row of the same key; copySpecialTaxesOfYear counts first and picks
// this or updateSpecialTax.
void insertSpecialTax(DatabaseConnection& db, const SpecialTaxKey& key, const SpecialTaxValues& values)
{
    db.execute(QStringLiteral("Insert into Spectax (District, Ward, TaxYear, TaxKey, Desc1, Mill, ExFlag, SpecFlag) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?)"),
               {key.district, key.ward, key.taxYear, key.taxKey, values.desc1, values.mill, values.exFlag,
                values.specFlag});
}

// The four key columns stand only in the where clause, so a tax cannot be moved to another key or
// year through this call.
void updateSpecialTax(DatabaseConnection& db, const SpecialTaxKey& key, const SpecialTaxValues& values)
{
    // The bound list follows the placeholders: the four new values first, then the key. Both
    // orders must change together.
    db.execute(QStringLiteral("Update Spectax set Desc1 = ?, Mill = ?, ExFlag = ?, SpecFlag = ? "
                              "where District = ? and Ward = ? and TaxYear = ? and TaxKey = ?"),
               {values.desc1, values.mill, values.exFlag, values.specFlag, key.district, key.ward, key.taxYear,
                key.taxKey});
}

// Removes the Spectax row alone; Specpay rows with the same TaxKey and the amounts on the bills
// are not touched here.
void deleteSpecialTax(DatabaseConnection& db, const SpecialTaxKey& key)
{
    db.execute(QStringLiteral("Delete from Spectax where District = ? and Ward = ? and TaxYear = ? and TaxKey = ?"),
               {key.district, key.ward, key.taxYear, key.taxKey});
}

namespace {

// The columns updateSpecialTax sets, shared by the reading, the search for values beyond the table
// and the comparison. A column added to that update belongs here too, or a change to it at another
// workstation would go unnoticed.
const QStringList EditedColumns{QStringLiteral("Desc1"), QStringLiteral("Mill"), QStringLiteral("ExFlag"),
                                QStringLiteral("SpecFlag")};
// Its placeholders are filled by boundOf, which must give the key's parts in this same order.
const QString OneTax = QStringLiteral("District = ? and Ward = ? and TaxYear = ? and TaxKey = ?");

QVariantList boundOf(const SpecialTaxKey& key)
{
    return {key.district, key.ward, key.taxYear, key.taxKey};
}

} // namespace

std::optional<BillRecord> specialTaxAsStored(DatabaseConnection& db, const SpecialTaxKey& key)
{
    const QVector<BillRecord> rows = rowsAsStored(db, QStringLiteral("Spectax"), EditedColumns, OneTax, boundOf(key));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QList<ValueBeyond> specialTaxValuesBeyond(DatabaseConnection& db, const SpecialTaxKey& key)
{
    // How a finding names the row: TaxKey " 3" of 2024 reads "the special tax 3 of 2024".
    const StoredRow named{QStringLiteral("Spectax"),
                          QStringLiteral("the special tax %1 of %2").arg(key.taxKey.trimmed(), key.taxYear)};
    return storedValuesBeyond(db, named, EditedColumns, OneTax, boundOf(key));
}

// Reads the row again and compares it with the window's copy, column by column, before the caller
// writes anything.
void expectSpecialTaxAsSeen(DatabaseConnection& db, const SpecialTaxKey& key, const std::optional<BillRecord>& seen)
{
    const std::optional<BillRecord> now = specialTaxAsStored(db, key);
    // Row missing both times: same stays true, the loop stops at once and nothing is thrown. Row
    // present only once: same is false and the throw follows. Present both times: the columns
    // decide.
    bool same = now.has_value() == seen.has_value();
    // Exactly as stored: a flag 'y' is not a 'Y', a text '1' not the number.
    for (const QString& column : EditedColumns) {
        // Also guards the dereferences below: past this line now holds a row, and same being true
        // means seen holds one as well.
        if (!same || !now)
            break;
        const QVariant a = now->value(column), b = seen->value(column);
        // The types are compared first because QVariant's == converts between numeric types: an
        // integer 2 and a double 2.0 would pass as equal.
        same = a.typeId() == b.typeId() && a == b;
    }
    if (!same)
        throw ChangedElsewhere::told(
            QStringLiteral("Tax Name %1 was changed at another workstation after it was shown. Nothing was changed; "
                           "the special taxes are shown again as they are now.")
                .arg(key.taxKey.trimmed()));
}

// Goes through the rows of fromYear one by one and decides for each whether toYear gets a new row
// or an overwritten one. Taxes that only toYear has are left as they are.
void copySpecialTaxesOfYear(DatabaseConnection& db, const QString& district, const QString& ward,
                            const QString& fromYear, const QString& toYear)
{
    Recordset rows = db.open(QStringLiteral("Select * from Spectax where District = ? and Ward = ? and TaxYear = ? "
                                            "order by TaxKey"),
                             {district, ward, fromYear});
    for (; !rows.eof(); rows.moveNext()) {
        // What an earlier version or another tool left beyond the table comes within it; the key,
        // the mill and the flag that decides the tax are never changed, only named. Trimmed both
        // ways, so a second copy leaves the rows as the first left them.
        const ColumnValues row = CarriedOverRow(
            QStringLiteral("Spectax"),
            {{QStringLiteral("TaxKey"), rows.text("TaxKey")}, {QStringLiteral("Desc1"), rows.text("Desc1").trimmed()},
             {QStringLiteral("Mill"), rows.number("Mill")}, {QStringLiteral("ExFlag"), rows.text("ExFlag")},
             {QStringLiteral("SpecFlag"), rows.text("SpecFlag")}},
            {QStringLiteral("Spectax"),
             QStringLiteral("the special tax %1 of %2").arg(rows.text("TaxKey").trimmed(), fromYear)});
        // The indexes follow the order of the list given to CarriedOverRow: 0 TaxKey, 1 Desc1, 2
        // Mill, 3 ExFlag, 4 SpecFlag. A column inserted in that list shifts them.
        const SpecialTaxKey key{district, ward, toYear, row[0].second.toString()};
        const SpecialTaxValues values{row[1].second.toString(), row[2].second.toDouble(), row[3].second.toString(),
                                      row[4].second.toString()};
        // Asked with the key as it will be written, so the count and the write that follows
        // concern the same row.
        const QVariant exists = db.scalar(QStringLiteral("Select count(*) from Spectax where District = ? and "
                                                         "Ward = ? and TaxKey = ? and TaxYear = ?"),
                                          {district, ward, key.taxKey, toYear});
        if (exists.toInt() == 0)
            insertSpecialTax(db, key, values);
        else
            updateSpecialTax(db, key, values);
    }
}

// The flag is tested here and not in the statement; the list is empty when no row carries it.
QVector<SpecialTaxChoice> specialTaxpayerTaxes(DatabaseConnection& db, const QString& district, const QString& ward)
{
    QVector<SpecialTaxChoice> choices;
    Recordset spec = db.open(QStringLiteral("Select TaxKey, Desc1, SpecFlag from Spectax where District = ? and "
                                            "Ward = ? order by TaxKey"),
                             {district, ward});
    for (; !spec.eof(); spec.moveNext()) {
        // The flag exactly: the database's collation would take "y" for "Y".
        if (ColumnCheck::isCode(spec.text("SpecFlag"), QLatin1StringView("Y")))
            choices.push_back({spec.text("TaxKey"), spec.text("Desc1")});
    }
    return choices;
}

std::optional<SpecialTaxpayerBill> findSpecialTaxpayerBill(DatabaseConnection& db, const QString& district,
                                                           const QString& ward, bool byBillNo, const QString& number)
{
    // The column name is one of two constants chosen by byBillNo; the typed number itself is
    // bound. If several rows match, the first is taken.
    Recordset bill = db.open(QStringLiteral("Select * from LKMaster where District = ? and Ward = ? and %1 = ?")
                                 .arg(byBillNo ? QStringLiteral("BillNo") : QStringLiteral("Control")),
                             {district, ward, number});
    if (bill.eof())
        return std::nullopt;
    // The whole row is kept, hence the "Select *": hasVersions and calledUpBill both work from it.
    const BillRecord master = BillRecord::fromCurrentRow(bill);
    // The last version is read only when the bill has versions; otherwise calledUpBill gets a null
    // pointer. The pointer refers to this local variable, so it holds only until the function
    // returns.
    const std::optional<BillRecord> lastVersion =
        hasVersions(master) ? readLastVersion(db, TaxKind::RealEstate, master.text("BillNo")) : std::nullopt;
    return SpecialTaxpayerBill{bill.text("BillNo"), bill.text("Control"), bill.text("Map"),  bill.text("Map3"),
                               bill.text("Map4"),   bill.text("Map5"),    bill.text("Name"), bill.text("AdjFlag"),
                               calledUpBill(TaxKind::RealEstate, master, lastVersion ? &*lastVersion : nullptr)};
}

namespace {

// The slot is the tax's place in the year's list, counted from 1, with keys compared trimmed. With
// keys "1", "3", "5", the tax "5 " gives 3 and "4" gives 0. The result can be above 3, so a caller
// that writes columns must check the range.
int slotOfYear(DatabaseConnection& db, const QString& district, const QString& ward, const QString& taxYear,
               const QString& taxKey)
{
    const QVector<SpecialTaxRow> taxes = readSpecialTaxes(db, district, ward, taxYear);
    for (int i = 0; i < taxes.size(); ++i) {
        if (taxes[i].taxKey.trimmed() == taxKey.trimmed())
            return i + 1;
    }
    return 0;
}

} // namespace

// Not limited to the three slots a bill has: a fourth tax gives 4.
int specialTaxSlotOf(DatabaseConnection& db, const QString& district, const QString& ward, const QString& taxKey)
{
    return slotOfYear(db, district, ward, readRateRowOf(db, district, ward).text("TaxYear"), taxKey);
}

// A Specpay row is found without a tax year, so the description comes from the Spectax row with
// the highest TaxYear. When the tax has no Spectax row left, coalesce gives an empty description
// and the amount is still listed.
ListRows specialTaxpayerRows(const QString& district, const QString& ward, const QString& control)
{
    return ListRows(
        ListStatement{QStringLiteral("Select p.TaxKey as TaxKey, coalesce((Select s.Desc1 from Spectax s where "
                                     "s.District = p.District and s.Ward = p.Ward and s.TaxKey = p.TaxKey order by "
                                     "s.TaxYear desc limit 1), '') as Desc1, p.Amount as Amount from Specpay p where "
                                     "p.District = ? and p.Ward = ? and p.Control = ?"),
                      {district, ward, control}},
        {QStringLiteral("TaxKey"), QStringLiteral("Desc1"), QStringLiteral("Amount")}, {QStringLiteral("TaxKey")});
}

namespace {

// The bill's map and name as the special taxpayer row copies them, within the table: a name an
// earlier version left past its width does not stop the tax being recorded.
SpecialTaxpayerValues carriedOver(const SpecialTaxpayerKey& key, const SpecialTaxpayerValues& v)
{
    // The values are fitted to Specpay's columns, but a finding names the LKMaster bill, where
    // they came from.
    const ColumnValues row = CarriedOverRow(
        QStringLiteral("Specpay"),
        {{QStringLiteral("Map"), v.map}, {QStringLiteral("Map3"), v.map3}, {QStringLiteral("Map4"), v.map4},
         {QStringLiteral("Map5"), v.map5}, {QStringLiteral("Name"), v.name}},
        {QStringLiteral("LKMaster"), QStringLiteral("the bill of control %1").arg(key.control.trimmed())});
    // Starts from a full copy so that the amount passes through unchanged; only the five texts are
    // replaced, by their position in the list above.
    SpecialTaxpayerValues out = v;
    out.map = row[0].second.toString();
    out.map3 = row[1].second.toString();
    out.map4 = row[2].second.toString();
    out.map5 = row[3].second.toString();
    out.name = row[4].second.toString();
    return out;
}

} // namespace

// Writes the Specpay row only; the bill's slot needs its own call of recordSpecialTaxSlot.
void insertSpecialTaxpayer(DatabaseConnection& db, const SpecialTaxpayerKey& key, const SpecialTaxpayerValues& given)
{
    const SpecialTaxpayerValues values = carriedOver(key, given);
    db.execute(QStringLiteral("Insert into Specpay (District, Ward, Control, TaxKey, Map, Map3, Map4, Map5, Name, "
                              "Amount) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {key.district, key.ward, key.control, key.taxKey, values.map, values.map3, values.map4, values.map5,
                values.name, values.amount});
}

// Besides the amount, the map and name columns are rewritten from the given values, so the row
// follows the bill as the caller has it now.
void updateSpecialTaxpayer(DatabaseConnection& db, const SpecialTaxpayerKey& key, const SpecialTaxpayerValues& given)
{
    const SpecialTaxpayerValues values = carriedOver(key, given);
    db.execute(QStringLiteral("Update Specpay set Map = ?, Map3 = ?, Map4 = ?, Map5 = ?, Name = ?, Amount = ? "
                              "where District = ? and Ward = ? and Control = ? and TaxKey = ?"),
               {values.map, values.map3, values.map4, values.map5, values.name, values.amount, key.district, key.ward,
                key.control, key.taxKey});
}

// The amount in the bill's slot stays as it is until recordSpecialTaxSlot writes it.
void deleteSpecialTaxpayer(DatabaseConnection& db, const SpecialTaxpayerKey& key)
{
    db.execute(QStringLiteral("Delete from Specpay where District = ? and Ward = ? and Control = ? and TaxKey = ?"),
               {key.district, key.ward, key.control, key.taxKey});
}

// The slot must be 1 to 3, as it becomes part of the column names; recordSpecialTaxSlot turns 0
// away beforehand. The master row is found by district, ward and control, the version by bill
// number and its highest AdjNo.
void writeSpecialTaxSlot(DatabaseConnection& db, int slot, const SpecialTaxSlotAmounts& amounts,
                         const QString& district, const QString& ward, const QString& control,
                         const QString& billNo, bool adjusted)
{
    // One text serves both updates. Slot 2 gives S2Face, DS2Face and PS2Face, in the order of the
    // values bound below.
    const QString set = QStringLiteral("S%1Face = ?, DS%1Face = ?, PS%1Face = ?").arg(slot);
    const QVariantList values{amounts.face, amounts.discount, amounts.penalty};
    db.execute(QStringLiteral("Update LKMaster set %1 where District = ? and Ward = ? and Control = ?").arg(set),
               values + QVariantList{district, ward, control});
    // The version in force is what the windows bill and collect from.
    if (adjusted)
        db.execute(QStringLiteral("Update LKAdjust set %1 where BillNo = ? and AdjNo = (Select max(AdjNo) from LKAdjust "
                                  "where BillNo = ?)").arg(set),
                   values + QVariantList{billNo, billNo});
}

// Checks the Specpay row first, then works out the slot, and compares the bill only when the tax
// has a slot on it.
SpecialTaxSlotNow expectSpecialTaxpayerAsSeen(DatabaseConnection& db, const SpecialTaxpayerKey& key,
                                              const std::optional<Currency>& amountShown, const CalledUp& bill)
{
    Recordset row = db.open(QStringLiteral("Select Amount from Specpay where District = ? and Ward = ? and Control = ? "
                                           "and TaxKey = ?"),
                            {key.district, key.ward, key.control, key.taxKey});
    // No row and a row of 0.00 are kept apart: an empty optional does not equal one that holds
    // zero, so a row added or deleted meanwhile is noticed even at a zero amount.
    const std::optional<Currency> amount =
        row.eof() ? std::nullopt : std::optional<Currency>(amountIn(row, "Amount"));
    if (amount != amountShown)
        throw ChangedElsewhere(billCalled(bill.billNo));
    // This one reading gives both the tax year for the slot and the TD and TP percentages, so they
    // belong to the same rate row.
    Recordset rate = readRateRowOf(db, key.district, key.ward);
    SpecialTaxSlotNow found;
    found.slot = slotOfYear(db, key.district, key.ward, rate.text("TaxYear"), key.taxKey);
    // Covers a tax not in the year's list (0) and one past the third (4 and up). Both come back as
    // slot 0 with the other fields at their defaults, and the bill's amounts are not compared.
    if (found.slot < 1 || found.slot > 3) {
        found.slot = 0;
        return found;
    }
    // Whether the version in force takes the tax too is decided from the bill's AdjFlag.
    const QString billName = QStringLiteral("bill ") + bill.billNo.trimmed();
    expectStoredRowsWithinTable(db, QStringLiteral("LKMaster"), QStringLiteral("BillNo = ?"), {bill.billNo},
                                [&](const BillRecord&) { return billName; });
    // For slot 1 these are S1Face, DS1Face and PS1Face, exactly the columns writeSpecialTaxSlot
    // will overwrite.
    const QString face = QStringLiteral("S%1Face").arg(found.slot);
    const BillRecord master =
        expectAmountsAsCalledUp(db, bill, {face, QLatin1Char('D') + face, QLatin1Char('P') + face});
    // From here the result is filled from the row just read, not from the caller's copy, so the
    // write follows the bill's present state.
    found.billNo = master.text("BillNo");
    found.adjusted = hasVersions(master);
    found.discountPercent = rate.number("TD");
    found.penaltyPercent = rate.number("TP");
    return found;
}

void recordSpecialTaxSlot(DatabaseConnection& db, const SpecialTaxpayerKey& key, const SpecialTaxSlotNow& now,
                          Currency face)
{
    if (now.slot == 0)
        return;   // a tax past the third has no column on the bill
    // The amounts are worked out as Currency and become doubles only to be bound to the statement.
    const LateTaxAmounts a = SpecialTaxpayerAmounts(face, now.discountPercent, now.penaltyPercent);
    writeSpecialTaxSlot(db, now.slot, {a.face.toDouble(), a.discount.toDouble(), a.penalty.toDouble()}, key.district,
                        key.ward, key.control, now.billNo, now.adjusted);
}
