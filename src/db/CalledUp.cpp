/*
 * Takes a snapshot of the rows a write rests on and later compares it with the data file.
 * calledUpBill starts a CalledUp from the rows of the look-up, and the addCalledUp functions add
 * the receipt, the rate rows and the special taxes; the kind must be set before addCalledUpRates
 * picks its columns by it. At the write, expectCalledUp reads the same rows again and throws
 * ChangedElsewhere at the first difference. A receipt, bill, rate rows or special taxes left empty
 * in the snapshot are not checked. The column values seen are compared through sameAsSeen.
 */
#include "db/CalledUp.h"

#include "db/ColumnBlocks.h"
#include "db/Recordset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace {

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}


// Row is a BillRecord, a Recordset or a QSqlQuery, which all give a value by column name. Only the
// columns in seen count: further columns of the row are ignored, and an empty seen matches
// whatever the row holds.
template <class Row>
bool sameColumns(const Row& now, const SeenColumns& seen)
{
    for (const auto& [column, value] : seen)
        if (!sameAsSeen(now.value(column), value))
            return false;
    return true;
}

// With no columns to compare, the constant 1 keeps the Select valid, and the query then tells only
// whether the row is still there.
QString columnList(const SeenColumns& seen)
{
    QStringList names;
    for (const auto& column : seen)
        names << column.first;
    return names.isEmpty() ? QStringLiteral("1") : names.join(QStringLiteral(", "));
}

// The columns of the one rule (see the header), each where the kind's rows have it.
const QStringList& flagColumns()
{
    using namespace ColumnBlocks;
    static const QStringList columns = PayFlagBlock + InstallmentFlagBlock
                                       + QStringList{"StLtFlag", "TwpPaidFlag", "StLtPaidFlag", "PayFlag", "AdjFlag"};
    return columns;
}

const QStringList& amountColumns(TaxKind kind)
{
    using namespace ColumnBlocks;
    static const QStringList re = REAmountBlock + InstallmentBlock + QStringList{"ExcFace", "DExcFace", "PExcFace"};
    return kind == TaxKind::RealEstate ? re : PCAmountBlock;
}

// The rate columns a write is worked out from (see the header for why these): the county row's,
// then the district row's.
struct RateColumns
{
    QStringList county, district;
};

const RateColumns& rateColumns(TaxKind kind, RateUse use)
{
    // A payment: each body's billing and dates give its period; the tolerance bounds the overage;
    // the rates say which bodies levy (and the installments' dates their periods).
    static const QStringList periods{"BillCounty", "BillTwp", "BillSchool", "DiscDate", "PenDate", "LateDiscDate",
                                     "LatePenDate", "Tolerance"};
    static const RateColumns rePayment{{"SMR", "S1MR", "LMR"},
                                       periods
                                           + QStringList{"LatePayment1Date", "LatePayment2Date", "LatePayment3Date",
                                                         "TMR", "SMR", "S1TaxName"}};
    static const RateColumns pcPayment{{"SPC", "SMO"}, periods + QStringList{"TPC", "TMO", "SPC", "SMO"}};
    // An adjustment or an added bill: what it figures the amounts from.
    static const RateColumns reAdjustment{{"SMR", "S1MR", "LMR", "SD", "SP"},
                                          {"TMR", "TD", "TP", "SMR", "SD", "SP", "S1MR", "S1TaxName", "SchoolFormula",
                                           "School1Formula", "SchoolStebRatio", "SchoolMarketRatio",
                                           "School1StebRatio", "School1MarketRatio"}};
    static const RateColumns pcAdjustment{{"SPC", "SMO", "PCSD", "PCSP"},
                                          {"TPC", "TMO", "PCTD", "PCTP", "SPC", "SMO", "PCSD", "PCSP"}};
    if (kind == TaxKind::RealEstate)
        return use == RateUse::Payment ? rePayment : reAdjustment;
    return use == RateUse::Payment ? pcPayment : pcAdjustment;
}

// The key is taken from the row itself, so that the later read looks for the very row the window
// worked from.
SeenRateRow seenRateRow(const BillRecord& row, const QStringList& columns)
{
    return {seenColumns(row, {QStringLiteral("District"), QStringLiteral("Ward"), QStringLiteral("TaxYear")}),
            seenColumns(row, columns)};
}

// Unlike seenColumns, this leaves out a column the row lacks instead of recording a null. A list
// may therefore name columns that only some rows have, and what is left out here is not compared
// later.
SeenColumns presentColumns(const BillRecord& row, const QStringList& columns)
{
    SeenColumns seen;
    for (const QString& column : columns)
        if (row.has(column))
            seen.push_back({column, row.value(column)});
    return seen;
}

ChangedElsewhere amountsChanged(const QString& billNo)
{
    return ChangedElsewhere::told(
        QStringLiteral("The amounts of %1 were changed at another workstation after it was called up. Call it up again.")
            .arg(billCalled(billNo)));
}

ChangedElsewhere refundsChanged(const QString& recnum)
{
    return ChangedElsewhere::told(QStringLiteral("A refund of %1 was distributed or removed at another workstation "
                                                 "after it was called up. Call it up again.")
                                      .arg(receiptCalled(recnum)));
}

// what: "The tax rates", "The special taxes".
ChangedElsewhere readRowsChanged(const QString& what, const QString& billNo)
{
    const QString changed =
        QStringLiteral("%1 were changed at another workstation after this window read them. ").arg(what);
    // Without a bill number there is nothing to call up again, so the message asks for the bill to
    // be entered again.
    if (billNo.isEmpty())
        return ChangedElsewhere::told(changed + QStringLiteral("Nothing was recorded: enter the bill again."));
    return ChangedElsewhere::told(changed + QStringLiteral("Call %1 up again.").arg(billCalled(billNo)));
}

void expectRates(DatabaseConnection& db, const CalledUp& c)
{
    if (c.rates.isEmpty())
        return;
    const ChangedElsewhere changed = readRowsChanged(QStringLiteral("The tax rates"), c.billNo);
    for (const SeenRateRow& row : c.rates)
        expectUnchanged(db, QStringLiteral("Millfile"), row.key, row.columns, changed);
}

// A Spectax row's key as the reader gave it.
SeenColumns specialTaxKey(const QString& district, const QString& ward, const SpecialTaxRow& tax)
{
    // Builds the key both when the taxes are called up and when they are read again, so the two
    // have their columns in the same order and can be compared whole.
    return {{QStringLiteral("District"), district},
            {QStringLiteral("Ward"), ward},
            {QStringLiteral("TaxYear"), tax.taxYear},
            {QStringLiteral("TaxKey"), tax.taxKey}};
}

// The bills have three special tax slots: the taxes after the third are not billed.
constexpr qsizetype SpecialTaxSlots = 3;

void expectSpecialTaxes(DatabaseConnection& db, const CalledUp& c)
{
    if (!c.specialTaxes)
        return;
    const SeenSpecialTaxes& seen = *c.specialTaxes;
    const ChangedElsewhere changed = readRowsChanged(QStringLiteral("The special taxes"), c.billNo);
    // A tax added or deleted moves the others into other slots: the same rows must fill them.
    const QVector<SpecialTaxRow> now = readSpecialTaxes(db, seen.district, seen.ward, seen.taxYear);
    // Only billed slots count. With two taxes seen and a third added, 3 differs from 2 and the
    // write is refused; with three seen and a fourth added after them, both sides are 3 and the
    // check goes on. This test also keeps now[k] below within range.
    if (std::min(now.size(), SpecialTaxSlots) != seen.billed.size())
        throw changed;
    for (qsizetype k = 0; k < seen.billed.size(); ++k) {
        const SeenRateRow& slot = seen.billed[k];
        // Finds a row that moved though the count is unchanged: with A, B, C seen and X added
        // ahead of them, slot 0 now holds X instead of A.
        if (slot.key != specialTaxKey(seen.district, seen.ward, now[k]))
            throw changed;
        // The slot holds the same row, so what is left to compare is its name and its millage.
        expectUnchanged(db, QStringLiteral("Spectax"), slot.key, slot.columns, changed);
    }
}

// The bill part of the one rule: its flags, the number of its last version, its amounts.
void expectBill(DatabaseConnection& db, const CalledUp& c)
{
    if (c.billNo.isEmpty())
        return;

    // The master row whole, through the statement prepared once that the runs read bills with:
    // without versions it holds the amounts too.
    const std::optional<BillRecord> master = readBillMaster(db, c.kind, c.billNo);
    // The flags go before the amounts, so a bill with both changed is reported as changed as a
    // whole, not as a change of its amounts.
    if (!master || !sameColumns(*master, c.flags))
        throw ChangedElsewhere(billCalled(c.billNo));
    if (!c.lastAdjNo) {
        if (!sameColumns(*master, c.amounts))
            throw amountsChanged(c.billNo);
        return;
    }
    // The last version, in one read: its number, then its amounts.
    const std::optional<BillRecord> version = readLastVersion(db, c.kind, c.billNo);
    // A version added since the look-up stops here whatever its amounts: with 2 seen and 3 read
    // now, the bill is refused before any amount is compared.
    if (!version || version->value("AdjNo").toInt() != *c.lastAdjNo)
        throw ChangedElsewhere(billCalled(c.billNo));
    if (!sameColumns(*version, c.amounts))
        throw amountsChanged(c.billNo);
}

} // namespace

bool sameAsSeen(const QVariant& now, const QVariant& seen)
{
    // Nulls are settled first, because the conversions below would turn a null into 0 or an empty
    // text and make it equal to a real value.
    if (now.isNull() || seen.isNull())
        return now.isNull() && seen.isNull();
    // One number is enough to compare both as numbers: 12.5 equals the text "12.50", and a text
    // that is no number equals none. At fifteen digits 0.30000000000000004 and 0.3 both give
    // "0.3", while 100.10 and 100.11 stay different.
    if (isNumber(now) || isNumber(seen)) {
        // A bill read whole has its doubles exact, a record set as the driver's fifteen digits: the
        // same stored amount either way.
        bool nowIsNumber = false, seenIsNumber = false;
        const double a = now.toDouble(&nowIsNumber), b = seen.toDouble(&seenIsNumber);
        return nowIsNumber && seenIsNumber && QString::number(a, 'g', 15) == QString::number(b, 'g', 15);
    }
    // Blanks at either end do not count, so "A " equals "A" here, and an empty text equals a
    // single space.
    if (isText(now) || isText(seen))
        return now.toString().trimmed() == seen.toString().trimmed();
    return now == seen;
}

void expectUnchanged(DatabaseConnection& db, const QString& table, const QString& keyColumn, const QVariant& key,
                     const SeenColumns& seen, const QString& what)
{
    expectUnchanged(db, table, SeenColumns{{keyColumn, key}}, seen, ChangedElsewhere(what));
}

void expectUnchanged(DatabaseConnection& db, const QString& table, const SeenColumns& key, const SeenColumns& seen,
                     const ChangedElsewhere& changed)
{
    QStringList conditions;
    for (const auto& column : key)
        conditions << column.first + QStringLiteral(" = ?");
    // Prepared once per text: a posting reads its rate rows again every time.
    QVariantList values;
    // The placeholders are filled by position, so the values must follow the same order as the
    // conditions above.
    for (const auto& column : key)
        values << column.second;
    QSqlQuery& q = db.prepared(QStringLiteral("Select %1 from %2 where %3")
                                   .arg(columnList(seen), table, conditions.join(QStringLiteral(" and "))),
                               values);
    // A row that is gone counts as changed. The values are read from the open result, so the
    // comparison must come before finish; finish comes before the throw, so that the statement
    // kept for the next call is released in either case.
    const bool same = q.next() && sameColumns(q, seen);
    q.finish();
    if (!same)
        throw changed;
}

SeenColumns seenColumns(const BillRecord& row, const QStringList& columns)
{
    SeenColumns seen;
    for (const QString& column : columns)
        seen.push_back({column, row.value(column)});
    return seen;
}

// A null lastVersion means the bill has no versions. The pointer is used during this call alone
// and is not kept.
CalledUp calledUpBill(TaxKind kind, const BillRecord& master, const BillRecord* lastVersion)
{
    CalledUp c;
    c.kind = kind;
    c.billNo = master.text("BillNo");
    c.flags = presentColumns(master, flagColumns());
    c.amounts = presentColumns(lastVersion ? *lastVersion : master, amountColumns(kind));
    // lastAdjNo is set only here, and the later checks take its presence to mean that amounts came
    // from a version. Without versions billedAmounts stays empty, since amounts already holds the
    // master row's.
    if (lastVersion) {
        c.billedAmounts = presentColumns(master, amountColumns(kind));
        c.lastAdjNo = lastVersion->value("AdjNo").toInt();
    }
    return c;
}

CalledUp calledUpBill(TaxKind kind, const CurrentBill& bill)
{
    // The last element is taken as the version in force, so bill.versions must be in the order of
    // the versions.
    return calledUpBill(kind, bill.master, bill.versions.isEmpty() ? nullptr : &bill.versions.last());
}

void addCalledUpReceipt(CalledUp& c, const BillRecord& receipt, const QVector<BillRecord>& refunds)
{
    c.recnum = receipt.text("Recnum");
    c.receipt = seenColumns(receipt, receipt.fieldNames());
    // Clearing first lets a second call replace the refunds instead of adding to them. Their order
    // matters, because expectCalledUp pairs them with the rows read again by position.
    c.refunds.clear();
    for (const BillRecord& refund : refunds)
        c.refunds.push_back(seenColumns(refund, refund.fieldNames()));
}

void addCalledUpRates(CalledUp& c, RateUse use, const BillRecord& countyRates, const BillRecord& districtRates)
{
    const RateColumns& columns = rateColumns(c.kind, use);
    c.rates = {seenRateRow(countyRates, columns.county), seenRateRow(districtRates, columns.district)};
}

void addCalledUpSpecialTaxes(CalledUp& c, const QString& district, const QString& ward, const QString& taxYear,
                             const QVector<SpecialTaxRow>& taxes)
{
    SeenSpecialTaxes seen{district, ward, taxYear, {}};
    // Taxes after the third are not recorded, so a change to them refuses nothing. An empty list
    // is still recorded as a snapshot with no slots, so that a first tax added later is noticed.
    for (qsizetype k = 0; k < std::min(taxes.size(), SpecialTaxSlots); ++k)
        seen.billed.push_back({specialTaxKey(district, ward, taxes[k]),
                               {{QStringLiteral("Desc1"), taxes[k].name}, {QStringLiteral("Mill"), taxes[k].mill}}});
    c.specialTaxes = seen;
}

BillRecord expectAmountsAsCalledUp(DatabaseConnection& db, const CalledUp& c, const QStringList& columns)
{
    const ChangedElsewhere changed(billCalled(c.billNo));
    const std::optional<BillRecord> master = readBillMaster(db, c.kind, c.billNo);
    if (!master)
        throw changed;
    // Whether there are versions is asked of the master row as it is now, not of the snapshot. For
    // a bill that had none when called up and has one now, that new version is compared with the
    // amounts seen on the master row.
    const std::optional<BillRecord> version =
        hasVersions(*master) ? readLastVersion(db, c.kind, c.billNo) : std::nullopt;
    const BillRecord& inForce = version ? *version : *master;
    // Without versions when called up, the bill as billed was the bill in force.
    const SeenColumns& billed = c.lastAdjNo ? c.billedAmounts : c.amounts;
    // Column names match without regard to case. A column that was not recorded gives a null,
    // which sameAsSeen accepts only beside another null, so a value in such a column refuses the
    // write.
    auto seenIn = [](const SeenColumns& seen, const QString& column) {
        for (const auto& [name, value] : seen)
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                return value;
        return QVariant();
    };
    // Each column must hold in both places, since the write changes both: the bill as billed, and
    // the bill in force.
    for (const QString& column : columns)
        if (!sameAsSeen(master->value(column), seenIn(billed, column))
            || !sameAsSeen(inForce.value(column), seenIn(c.amounts, column)))
            throw changed;
    return *master;
}

bool ratesAsCalledUp(DatabaseConnection& db, const CalledUp& c)
{
    // Only a difference becomes false; an error of another type, such as a failed read, still
    // reaches the caller.
    try {
        expectRates(db, c);
        expectSpecialTaxes(db, c);
        return true;
    } catch (const ChangedElsewhere&) {
        return false;
    }
}

void expectCalledUp(DatabaseConnection& db, const CalledUp& c)
{
    if (!c.recnum.isEmpty()) {
        expectUnchanged(db, QLatin1String(billTables(c.kind).receipt), QStringLiteral("Recnum"), c.recnum, c.receipt,
                        receiptCalled(c.recnum));
        // Sorted by RecNumID as the snapshot is, so that row n here belongs to c.refunds[n].
        Recordset refunds = db.open(
            QStringLiteral("Select * from %1 where Recnum = ? order by RecNumID").arg(QLatin1String(billTables(c.kind).refund)),
            {c.recnum});
        // With two refunds seen, a third row now stops at n = 2, where the size test also keeps
        // the index in range. If only one is left, the loop ends with n = 1 and the count after it
        // refuses the write.
        qsizetype n = 0;
        for (; !refunds.eof(); refunds.moveNext(), ++n)
            if (n >= c.refunds.size() || !sameColumns(refunds, c.refunds[n]))
                throw refundsChanged(c.recnum);
        if (n != c.refunds.size())
            throw refundsChanged(c.recnum);
    }
    expectBill(db, c);
    expectRates(db, c);
    expectSpecialTaxes(db, c);
}
