#include "utilities/VerifyData.h"

#include "common/Currency.h"
#include "common/Municipality.h"
#include "common/Text.h"
#include "common/Keys.h"
#include "db/CodeForms.h"
#include "db/ColumnCheck.h"
#include "db/ColumnLimits.h"
#include "db/DbError.h"
#include "printing/Canvas.h"
#include "db/InsideStatements.h"
#include "db/ProgramSchema.h"
#include "db/Recordset.h"
#include "db/RecordsetPacked.h"
#include "db/Transaction.h"
#include "platform/KeepAnswering.h"
#include "utilities/FileJudgement.h"
#include "utilities/RateRows.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// What the two kinds' checks differ in: tables, the face columns of each taxing body, texts.
struct KindTexts
{
    VerifyKind kind;
    const char* master;
    const char* adjust;
    const char* address;
    const char* receipts;
    const char* voids;
    const char* distribution;
    std::array<QStringList, 3> faces;  // county, municipality, school
    QString billFinding;               // "Real Estate Bill # " / "Per Capita Bill # "
    QString receiptsMismatch;          // the county receipts check
    QString amountsPrefix;             // the adjustment and distribution checks
    QString missingDistribution;
    QString distributionTitle;         // of the disagreement box
    DialogIcon distributionIcon;
};

const KindTexts& textsOf(VerifyKind kind)
{
    static const KindTexts re{VerifyKind::RealEstate,
                              "LKMaster",
                              "LKAdjust",
                              "LKAddress",
                              "LKReceipt",
                              "LKVoidReceipt",
                              "LKDistribution",
                              {QStringList{"County", "Library", "C1Face"}, QStringList{"Twp", "S1Face", "S2Face", "S3Face"},
                               QStringList{"School", "Sch1Face"}},
                              QStringLiteral("Real Estate Bill # "),
                              QStringLiteral("Receipts for Bill # "),
                              QStringLiteral("RE Receipts for Bill # "),
                              QStringLiteral("Real Estate Distribution Record for Receipt # "),
                              QStringLiteral("Verify Data"),
                              DialogIcon::Exclamation};
    static const KindTexts pc{VerifyKind::PerCapita,
                              "PCMaster",
                              "PCAdjust",
                              "PCAddress",
                              "PCReceipt",
                              "PCVoidReceipt",
                              "PCDistribution",
                              {QStringList{"CPerCapita"}, QStringList{"TPerCapita"}, QStringList{"SPerCapita"}},
                              QStringLiteral("Per Capita Bill # "),
                              QStringLiteral("PC Receipts for Bill # "),
                              QStringLiteral("PC Receipts for Bill # "),
                              QStringLiteral("Per Capita Distribution Record for Receipt # "),
                              VerifyApplicationTitle,
                              DialogIcon::None};
    return kind == VerifyKind::RealEstate ? re : pc;
}

const QStringList PayFlags = {QStringLiteral("CPayFlag"), QStringLiteral("TPayFlag"), QStringLiteral("SPayFlag")};
const QStringList Stamps = {QStringLiteral("CDisbNum"), QStringLiteral("TDisbNum"), QStringLiteral("SDisbNum")};
const QString Bodies = QStringLiteral("CTS");
const QString CallSupport = QStringLiteral(" Call Support.");

// Keys compare as the text columns do (without regard to case).
QString keyOf(const QString& number)
{
    return number.toUpper();
}

QString T(const char* name)
{
    return QString::fromLatin1(name);
}

// Whether a key of the table is beyond it (a bill number past its width): read exactly it belongs
// to no row, though it may have been meant for one.
bool keyBeyond(const char* table, const QString& column, const QVariant& value)
{
    return ColumnLimits::refusalOf(T(table), column, value).has_value();
}

// Whether the number column of the table is beyond it, in SQL, as <column>Beyond: the driver reads
// a text or a number past 32 bits in it as another number.
QString beyondColumn(const char* table, const QString& column)
{
    for (const ProgramSchema::Column& c : ProgramSchema::programSchema().columnKinds.value(T(table)))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return QStringLiteral("(%1) as %2Beyond").arg(ColumnCheck::conditionsOf(T(table), c).any(), column);
    return QStringLiteral("0 as %1Beyond").arg(column);
}

// The rows a pass could not match, by their keys as they may have been meant: trimmed and in
// capitals, so that '    3 ' stands for bill 3 too. Whatever such a row might support or
// contradict, a pass leaves as it is; the judgement of the file names the row.
class Unmatched
{
public:
    void note(const QString& key) { m_keys.insert(key.trimmed().toUpper()); }
    // Notes the key when it is beyond the table of the column, and says so.
    bool noteBeyond(const char* table, const QString& column, const QVariant& key)
    {
        if (!keyBeyond(table, column, key))
            return false;
        note(key.toString());
        return true;
    }
    // Whether an unmatched row has this key as it may have been meant.
    bool hasKeyAsMeant(const QString& key) const { return m_keys.contains(key.trimmed().toUpper()); }

private:
    QSet<QString> m_keys;
};

// A distribution stamp is a number, not a code: six blanks, or none, until a distribution takes it.
bool isStamped(const QString& stamp)
{
    return !stamp.trimmed().isEmpty();
}

// A flag as the table reads it: one of its column's codes, the empty text for a blank ('' and ' '
// alike), and nothing for any other value. Such a value is not counted as set by any pass, nor
// cleared: the judgement of the file names it, and it is left as it is.
std::optional<QString> codeOf(const char* table, const QString& column, const QString& value)
{
    if (ColumnCheck::isBlankCode(value))
        return QString(QLatin1String(""));
    if (ColumnLimits::codes(QString::fromLatin1(table), column).contains(value))
        return value;
    return std::nullopt;
}

// Whether a flag holds one of its column's codes, not a blank.
bool isSetCode(const std::optional<QString>& code)
{
    return code && !code->isEmpty();
}

// An exonerated share ("X") has no receipt behind it by design.
bool isExonerated(const std::optional<QString>& code)
{
    return code == QLatin1String("X");
}

// The amount column as a comparison reads it: the amount, or a null where the value is beyond the
// table (text, or past what a Currency holds), which the judgement of the file names and no
// comparison counts as agreeing or disagreeing.
QString amountWithin(const QString& column)
{
    return QStringLiteral("iif(%1, %2, NULL)").arg(ColumnLimits::amountWithinSql(column), column);
}

QString amountColumns(const QStringList& names)
{
    QStringList out;
    for (const QString& name : names)
        out << amountWithin(name) + QStringLiteral(" as ") + name;
    return out.join(QStringLiteral(", "));
}

// A walk over a table's rows in the order given, its amounts read as the comparisons read them
// (amountWithin) and its rows read by name as a record set's are. Each row comes from the driver
// as one packed text, as a plain walk's rows do: the driver's cost is per value read, and these
// rows have up to thirty values.
class AmountWalk
{
public:
    AmountWalk(DatabaseConnection& db, const char* table, const QStringList& plain, const QStringList& amounts,
               const QString& order)
    {
        const QVector<DatabaseConnection::Column>& own = db.columnsOf(T(table));
        // Each value typed as the driver types its column; a column the table lacks is named all
        // the same, and refused by SQLite as a plain read would be.
        const auto add = [&](const QString& name, const QString& read) {
            const auto c = std::find_if(own.begin(), own.end(), [&](const DatabaseConnection::Column& o) {
                return o.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            m_index.insert(name, int(m_columns.size()));
            m_columns.push_back({read, c != own.end() ? c->type : QMetaType::fromType<QString>()});
        };
        for (const QString& name : plain)
            add(name, name);
        for (const QString& name : amounts)
            add(name, amountWithin(name));
        m_rows = db.walk(QStringLiteral("Select %1 from %2 order by %3")
                             .arg(PackedRows::packedExpression(m_columns, PackedRows::Numbers::AsTheDriverReads),
                                  T(table), order));
        unpack();
    }
    bool eof() const { return m_rows.eof(); }
    void moveNext()
    {
        m_rows.moveNext();
        unpack();
    }
    bool hasField(const QString& name) const { return m_index.contains(name); }
    QVariant value(const QString& name) const
    {
        const auto i = m_index.constFind(name);
        if (i == m_index.constEnd())
            throw DbError(QStringLiteral("Item cannot be found in the collection: ") + name);
        return m_values.value(*i);
    }
    QString text(const QString& name) const
    {
        const QVariant v = value(name);
        return v.isNull() ? QString() : v.toString();
    }

private:
    void unpack()
    {
        m_values = m_rows.eof() ? QVector<QVariant>() : PackedRows::unpack(m_rows.value(0).toString(), m_columns);
    }

    QVector<DatabaseConnection::Column> m_columns;
    QHash<QString, int> m_index;
    Recordset m_rows;
    QVector<QVariant> m_values;
};

const QString BillNo = QStringLiteral("BillNo");
const QString Recnum = QStringLiteral("Recnum");

// The bills some row of the table belongs to; those whose bill number is beyond the table are
// noted as unmatched instead.
QSet<QString> billsHaving(DatabaseConnection& db, const char* table, Unmatched& unmatched)
{
    QSet<QString> bills;
    for (Recordset rs = db.walk(QStringLiteral("Select distinct BillNo from %1").arg(T(table))); !rs.eof(); rs.moveNext()) {
        if (!unmatched.noteBeyond(table, BillNo, rs.value(BillNo)))
            bills.insert(keyOf(rs.text(BillNo)));
        keepAnswering();
    }
    return bills;
}

// The same of the void rows, by receipt number.
QSet<QString> voidedReceipts(DatabaseConnection& db, const KindTexts& k, Unmatched& unmatched)
{
    QSet<QString> voided;
    for (Recordset rs = db.walk(QStringLiteral("Select RecNum from %1").arg(T(k.voids))); !rs.eof(); rs.moveNext()) {
        if (!unmatched.noteBeyond(k.voids, Recnum, rs.value("RecNum")))
            voided.insert(keyOf(rs.text("RecNum")));
        keepAnswering();
    }
    return voided;
}

// The face amounts and pay flags of one row, as the comparisons read them: a flag by codeOf, an
// amount beyond the table as a null.
struct AmountRow
{
    std::array<std::optional<QString>, 3> flags;
    QHash<QString, QVariant> faces;
};

QStringList allFaces(const KindTexts& k)
{
    return k.faces[0] + k.faces[1] + k.faces[2];
}

template <typename Rows>
AmountRow amountsOf(const Rows& rs, const KindTexts& k, const char* table)
{
    AmountRow row;
    if (rs.hasField(PayFlags[0]))
        for (int b = 0; b < 3; ++b)
            row.flags[b] = codeOf(table, PayFlags[b], rs.text(PayFlags[b]));
    for (const QString& face : allFaces(k))
        row.faces.insert(face, rs.value(face));
    return row;
}

// A value that is null on either row counts as equal, and so does one beyond the table, read as a
// null; amounts compare to the cent.
bool sameAmount(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return true;
    const std::optional<Currency> x = Currency::tryFromDouble(a.toDouble());
    const std::optional<Currency> y = Currency::tryFromDouble(b.toDouble());
    return !x || !y || *x == *y;
}

bool bodyDiffers(const KindTexts& k, int body, const AmountRow& a, const AmountRow& b)
{
    for (const QString& face : k.faces[body])
        if (!sameAmount(a.faces.value(face), b.faces.value(face)))
            return true;
    return false;
}

QString columns(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

} // namespace

QString ReadMunicipalityKind(DatabaseConnection& db)
{
    return municipalityWord(readMunicipalityRow(db, readInstallationKey(db)).text("BTFlag"));
}

VerifyOutcome VerifyFlags(DatabaseConnection& db, VerifyKind kind, const QString& municipalityKind,
                          const VerifyCounter& count)
{
    const AnswerInsideStatements answering(db, keepAnswering);
    const KindTexts& k = textsOf(kind);
    VerifyOutcome out;
    Unmatched unadjusted, unreaddressed, unpaid;
    const QSet<QString> adjusted = billsHaving(db, k.adjust, unadjusted);
    const QSet<QString> readdressed = billsHaving(db, k.address, unreaddressed);
    // Which shares some receipt of the bill pays; voided receipts count. A receipt's flag outside
    // its list says neither: that share of the bill is left as it is. A receipt whose bill number
    // is beyond the table may be the bill's: none of its shares is cleared.
    enum Support { None, Paid, Unknown };
    QHash<QString, std::array<Support, 3>> supported;
    for (Recordset rs = db.walk(QStringLiteral("Select BillNo, %1 from %2").arg(columns(PayFlags), T(k.receipts)));
         !rs.eof(); rs.moveNext()) {
        keepAnswering();
        if (unpaid.noteBeyond(k.receipts, BillNo, rs.value(BillNo)))
            continue;
        auto& s = supported[keyOf(rs.text("BillNo"))];
        for (int b = 0; b < 3; ++b) {
            const std::optional<QString> flag = codeOf(k.receipts, PayFlags[b], rs.text(PayFlags[b]));
            if (!flag)
                s[b] = Unknown;
            else if (!flag->isEmpty() && s[b] == None)
                s[b] = Paid;
        }
    }

    const QString municipal = kind == VerifyKind::RealEstate ? municipalityKind.toUpper() : municipalityKind;
    const QString bodyNames[3] = {QStringLiteral("COUNTY"), municipal, QStringLiteral("SCHOOL")};
    const QString bodyActions[3] = {QStringLiteral("county"), municipalityKind.toLower(), QStringLiteral("school")};

    auto clear = [&](const QString& billNo, const QString& column) {
        db.execute(QStringLiteral("Update %1 set %2 = ' ' where BillNo = %3")
                       .arg(T(k.master), column, SqlLiteral(billNo)));
    };

    // The repairs of the pass stand or fall together, so the log never misses one that was made.
    Transaction repairs(db);
    Recordset bills = db.open(QStringLiteral("Select BillNo, AdjFlag, CAddrFlag, %1 from %2 order by BillNo")
                                  .arg(columns(PayFlags), T(k.master)));
    bills.recordCount();  // read whole before the first update
    keepAnswering();
    for (; !bills.eof(); bills.moveNext()) {
        const QString billNo = bills.text("BillNo");
        const QString key = keyOf(billNo);
        count(kind, VerifyBox::Bills);
        // A bill whose own number is beyond the table matches no row exactly: its flags are kept.
        const bool unmatched = keyBeyond(k.master, BillNo, bills.value(BillNo));

        // The flags are compared exactly: only "A" says the rows exist.
        if (bills.text("AdjFlag") == QLatin1String("A")) {
            count(kind, VerifyBox::Adjustments);
            if (!adjusted.contains(key) && !unmatched && !unadjusted.hasKeyAsMeant(billNo)) {
                clear(billNo, QStringLiteral("AdjFlag"));
                count(kind, VerifyBox::AdjCorrected);
                out.repairs.push_back({QStringLiteral("Bill # ") + billNo + QStringLiteral(" has an incomplete ADJUSTMENT."),
                                       QStringLiteral("Action required by user: Re-enter the adjustment.")});
            }
        }
        if (bills.text("CAddrFlag") == QLatin1String("A")) {
            count(kind, VerifyBox::Addresses);
            if (!readdressed.contains(key) && !unmatched && !unreaddressed.hasKeyAsMeant(billNo)) {
                clear(billNo, QStringLiteral("CAddrFlag"));
                count(kind, VerifyBox::AddrCorrected);
                out.repairs.push_back({k.billFinding + billNo + QStringLiteral(" has an incomplete ADDRESS CHANGE."),
                                       QStringLiteral("Action required by user: Re-enter the address change.")});
            }
        }

        // An exonerated share is passed over: clearing its flag would un-exonerate the bill. A flag
        // outside its list is not set.
        std::array<bool, 3> paid{};
        for (int b = 0; b < 3; ++b) {
            const std::optional<QString> flag = codeOf(k.master, PayFlags[b], bills.text(PayFlags[b]));
            paid[b] = isSetCode(flag) && !isExonerated(flag);
        }
        if (!(paid[0] || paid[1] || paid[2]))
            continue;
        count(kind, VerifyBox::Receipts);
        const std::array<Support, 3> receipts = supported.value(key, {None, None, None});
        for (int b = 0; b < 3; ++b) {
            if (!paid[b] || receipts[b] != None || unmatched || unpaid.hasKeyAsMeant(billNo))
                continue;
            clear(billNo, PayFlags[b]);
            count(kind, VerifyBox::RecCorrected);
            out.repairs.push_back({k.billFinding + billNo + QStringLiteral(" has an incomplete ") + bodyNames[b]
                                       + QStringLiteral(" RECEIPT."),
                                   QStringLiteral("Action required by user: Re-enter the ") + bodyActions[b]
                                       + QStringLiteral(" receipt.")});
        }
    }
    repairs.commit();
    return out;
}

VerifyOutcome VerifyReceipts(DatabaseConnection& db, VerifyKind kind, const VerifyCounter& count)
{
    const AnswerInsideStatements answering(db, keepAnswering);
    const KindTexts& k = textsOf(kind);
    VerifyOutcome out;
    // A receipt, a void or a bill whose number is beyond the table may be meant for another row:
    // the receipts of a bill it may concern are not said to disagree with it.
    Unmatched unvoided, unbilled, unreceipted;
    const QSet<QString> voided = voidedReceipts(db, k, unvoided);
    struct Bill
    {
        QString billNo;
        std::optional<QString> countyFlag;
    };
    QHash<QString, Bill> bills;
    for (Recordset rs = db.walk(QStringLiteral("Select BillNo, CPayFlag from %1").arg(T(k.master))); !rs.eof();
         rs.moveNext()) {
        unbilled.noteBeyond(k.master, BillNo, rs.value(BillNo));
        bills.insert(keyOf(rs.text("BillNo")),
                     {rs.text("BillNo"), codeOf(k.master, QStringLiteral("CPayFlag"), rs.text("CPayFlag"))});
        keepAnswering();
    }

    // The county receipts of one bill together, in receipt-number order.
    Recordset receipts = db.walk(QStringLiteral("Select BillNo, Recnum, CPayFlag from %1 order by BillNo, Recnum")
                                     .arg(T(k.receipts)));
    QString currentKey, currentBillNo;
    int live = 0;
    bool any = false, unknown = false;
    // The bills found not to match, told once every receipt is read: a receipt whose bill number
    // is beyond the table may concern a bill whose receipts sort before it.
    std::vector<std::pair<QString, VerifyFinding>> mismatched;
    auto judge = [&] {
        if (!any)
            return;
        const auto bill = bills.constFind(currentKey);
        bool mismatch;
        QString billNo = currentBillNo;
        if (unknown || unbilled.hasKeyAsMeant(currentKey)) {
            mismatch = false;  // a row beyond the table may be the bill's, or its receipt's
        } else if (bill == bills.constEnd()) {
            mismatch = true;  // a receipt without its bill
        } else if (!bill->countyFlag) {
            mismatch = false;  // a flag outside its list says nothing of the receipts: the judgement names it
        } else {
            billNo = bill->billNo;
            // One live county receipt stands behind a paid county share; none behind an unpaid
            // or exonerated one.
            if (bill->countyFlag->isEmpty() || isExonerated(bill->countyFlag))
                mismatch = live > 0;
            else
                mismatch = live != 1;
        }
        if (mismatch)
            mismatched.push_back({currentKey,
                                  {VerifyApplicationTitle,
                                   k.receiptsMismatch + billNo + QStringLiteral(" do not match.") + CallSupport,
                                   DialogIcon::None}});
    };
    for (; !receipts.eof(); receipts.moveNext()) {
        // Its count moves only for the receipts it judges.
        keepAnswering();
        const bool beyond = unreceipted.noteBeyond(k.receipts, BillNo, receipts.value(BillNo));
        const std::optional<QString> flag = codeOf(k.receipts, QStringLiteral("CPayFlag"), receipts.text("CPayFlag"));
        if ((flag && flag->isEmpty()) || beyond)
            continue;
        const QString billNo = receipts.text("BillNo");
        if (!any || keyOf(billNo) != currentKey) {
            judge();
            currentKey = keyOf(billNo);
            currentBillNo = billNo;
            live = 0;
            any = true;
            unknown = false;
        }
        const QVariant recnum = receipts.value("Recnum");
        if (!flag || keyBeyond(k.receipts, Recnum, recnum) || unvoided.hasKeyAsMeant(recnum.toString())) {
            unknown = true;
            continue;
        }
        count(kind, VerifyBox::Receipts2);
        if (!voided.contains(keyOf(receipts.text("Recnum"))))
            ++live;
    }
    judge();
    for (const auto& [key, finding] : mismatched)
        if (!unreceipted.hasKeyAsMeant(key))
            out.findings.push_back(finding);
    return out;
}

namespace {

// The adjustment flag of each bill, by its key; the bills whose number is beyond the table are
// noted as unmatched besides.
QHash<QString, std::optional<QString>> adjustmentFlags(DatabaseConnection& db, const KindTexts& k, Unmatched& unbilled)
{
    QHash<QString, std::optional<QString>> flags;
    for (Recordset rs = db.walk(QStringLiteral("Select BillNo, AdjFlag from %1").arg(T(k.master))); !rs.eof();
         rs.moveNext()) {
        unbilled.noteBeyond(k.master, BillNo, rs.value(BillNo));
        flags.insert(keyOf(rs.text("BillNo")), codeOf(k.master, QStringLiteral("AdjFlag"), rs.text("AdjFlag")));
        keepAnswering();
    }
    return flags;
}

// The last receipt of each bill that has no void row. Where a receipt number is beyond the table,
// which receipt is the last, or live, cannot be told: its bill is noted as unreceipted.
QHash<QString, AmountRow> lastLiveReceipts(DatabaseConnection& db, const KindTexts& k, Unmatched& unreceipted)
{
    Unmatched unvoided;
    const QSet<QString> voided = voidedReceipts(db, k, unvoided);
    QHash<QString, AmountRow> lastLive;
    for (AmountWalk rs(db, k.receipts, QStringList{BillNo, Recnum} + PayFlags, allFaces(k), Recnum); !rs.eof();
         rs.moveNext()) {
        keepAnswering();
        if (unreceipted.noteBeyond(k.receipts, BillNo, rs.value(BillNo)))
            continue;
        const QVariant recnum = rs.value(Recnum);
        if (keyBeyond(k.receipts, Recnum, recnum) || unvoided.hasKeyAsMeant(recnum.toString()))
            unreceipted.note(rs.text(BillNo));
        else if (!voided.contains(keyOf(recnum.toString())))
            lastLive.insert(keyOf(rs.text(BillNo)), amountsOf(rs, k, k.receipts));
    }
    return lastLive;
}

// The first value beyond the table in the deciding columns of one bill's adjustment rows, in the
// judgement's words; nothing when every one is within.
std::optional<QString> beyondInAdjustmentsOf(DatabaseConnection& db, const KindTexts& k, const QString& billNo)
{
    ColumnCheck::ColumnsRead read(T(k.adjust));
    read.rows = QStringLiteral("BillNo = %1").arg(SqlLiteral(billNo));
    return ColumnCheck::firstBeyondTheTable(db, {read});
}

// One bill's adjustment rows as the pass found them: how many, the last (the version in force),
// and whether an AdjNo beyond the table leaves which row that is untold.
struct AdjustedBill
{
    QString billNo;
    int rowCount = 0;
    AmountRow last;
    bool unordered = false;
};

// The rows of the bill of the current row, read up to the next bill's.
AdjustedBill readAdjustedBill(Recordset& rows, const KindTexts& k, const VerifyCounter& count)
{
    AdjustedBill bill;
    bill.billNo = rows.text("BillNo");
    const QString key = keyOf(bill.billNo);
    for (; !rows.eof() && keyOf(rows.text("BillNo")) == key; rows.moveNext()) {
        count(k.kind, VerifyBox::Adjustments2);
        ++bill.rowCount;
        bill.last = amountsOf(rows, k, k.adjust);
        bill.unordered = bill.unordered || rows.value("AdjNoBeyond").toBool();
    }
    return bill;
}

// Deletes the rows of a bill with no flag behind them, unless a row holds a value the program
// never changes: the judgement of the file names that value as left as it is, and a deletion
// would make its words untrue. The rows are then kept whole and the finding told.
void deleteOrphanedRows(DatabaseConnection& db, const KindTexts& k, const AdjustedBill& bill,
                        const VerifyCounter& count, VerifyOutcome& out)
{
    if (const std::optional<QString> beyond = beyondInAdjustmentsOf(db, k, bill.billNo)) {
        out.findings.push_back({VerifyApplicationTitle,
                                k.billFinding + bill.billNo
                                    + QStringLiteral(" has an incomplete ADJUSTMENT. Its rows were not deleted: ")
                                    + *beyond + CallSupport,
                                DialogIcon::None});
        return;
    }
    db.execute(QStringLiteral("Delete from %1 where BillNo = %2").arg(T(k.adjust), SqlLiteral(bill.billNo)));
    for (int i = 0; i < bill.rowCount; ++i)
        count(k.kind, VerifyBox::AdjCorrected2);
    out.repairs.push_back({k.billFinding + bill.billNo + QStringLiteral(" has an incomplete ADJUSTMENT."),
                           QStringLiteral("Action required by user: Re-enter the adjustment.")});
}

// Whether the version in force disagrees with the last live receipt in a body the receipt pays.
bool differsFromReceipt(const KindTexts& k, const AdjustedBill& bill, const AmountRow& receipt)
{
    for (int b = 0; b < 3; ++b)
        if (isSetCode(receipt.flags[b]) && bodyDiffers(k, b, bill.last, receipt))
            return true;
    return false;
}

} // namespace

VerifyOutcome VerifyAdjustments(DatabaseConnection& db, VerifyKind kind, const VerifyCounter& count)
{
    const AnswerInsideStatements answering(db, keepAnswering);
    const KindTexts& k = textsOf(kind);
    VerifyOutcome out;

    // The bills a row beyond the table may concern: their adjustment rows are neither deleted nor
    // compared, and not said to lack their bill.
    Unmatched unbilled, unadjusted, unreceipted;
    const QHash<QString, std::optional<QString>> adjFlags = adjustmentFlags(db, k, unbilled);
    billsHaving(db, k.adjust, unadjusted);
    const QHash<QString, AmountRow> lastLive = lastLiveReceipts(db, k, unreceipted);

    Transaction repairs(db);
    Recordset rows = db.open(QStringLiteral("Select BillNo, AdjNo, %1, %2 from %3 order by BillNo, AdjNo")
                                 .arg(amountColumns(allFaces(k)), beyondColumn(k.adjust, QStringLiteral("AdjNo")),
                                      T(k.adjust)));
    rows.recordCount();  // a snapshot: the deletions below do not disturb the walk
    keepAnswering();
    while (!rows.eof()) {
        const AdjustedBill bill = readAdjustedBill(rows, k, count);
        const QString key = keyOf(bill.billNo);
        if (keyBeyond(k.adjust, BillNo, bill.billNo) || unbilled.hasKeyAsMeant(bill.billNo))
            continue;
        const auto flag = adjFlags.constFind(key);
        if (flag == adjFlags.constEnd()) {
            // Without the bill row nothing says the rows are orphaned: reported, kept.
            out.findings.push_back(
                {VerifyApplicationTitle,
                 k.billFinding + bill.billNo + QStringLiteral(" has adjustments but no bill on file.") + CallSupport,
                 DialogIcon::None});
            continue;
        }
        // A flag outside its list says neither that the rows are orphaned nor which is in force.
        if (!*flag)
            continue;
        if (flag->value().isEmpty()) {
            deleteOrphanedRows(db, k, bill, count, out);
            continue;
        }
        const auto receipt = lastLive.constFind(key);
        if (receipt == lastLive.constEnd() || bill.unordered || unadjusted.hasKeyAsMeant(bill.billNo)
            || unreceipted.hasKeyAsMeant(bill.billNo))
            continue;
        if (differsFromReceipt(k, bill, *receipt))
            out.findings.push_back({VerifyApplicationTitle,
                                    k.amountsPrefix + bill.billNo + QStringLiteral(" do not match adjusted amounts.")
                                        + CallSupport,
                                    DialogIcon::None});
    }
    repairs.commit();
    return out;
}

VerifyOutcome VerifyDistributions(DatabaseConnection& db, VerifyKind kind, const VerifyCounter& count)
{
    const AnswerInsideStatements answering(db, keepAnswering);
    const KindTexts& k = textsOf(kind);
    VerifyOutcome out;

    // The first distribution row of each receipt and taxing body, by its CTS exactly. A row whose
    // CTS is outside its list belongs to no body the pass can tell: its receipt is not said to lack
    // any body's row (the judgement names that CTS).
    // A row whose receipt number is beyond the table may be any receipt's of that number: the
    // receipt is neither said to lack a row nor compared.
    QHash<QString, AmountRow> rows;
    QSet<QString> bodyUnknown;
    Unmatched undistributed;
    const QStringList keys = QStringList{Recnum, Bodies} + PayFlags;
    for (AmountWalk rs(db, k.distribution, keys, allFaces(k), QStringLiteral("rowid")); !rs.eof(); rs.moveNext()) {
        keepAnswering();
        if (undistributed.noteBeyond(k.distribution, Recnum, rs.value(Recnum)))
            continue;
        if (!codeOf(k.distribution, Bodies, rs.text(Bodies)))
            bodyUnknown.insert(keyOf(rs.text("Recnum")));
        const QString key = keyOf(rs.text("Recnum")) + QLatin1Char('|') + rs.text(Bodies);
        if (!rows.contains(key))
            rows.insert(key, amountsOf(rs, k, k.distribution));
    }

    const QString bodyLetters[3] = {QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("S")};
    for (AmountWalk receipts(db, k.receipts, QStringList{Recnum, BillNo} + Stamps + PayFlags, allFaces(k), Recnum);
         !receipts.eof(); receipts.moveNext()) {
        count(kind, VerifyBox::Distributions);
        const QString recnum = receipts.text("Recnum");
        if (keyBeyond(k.receipts, Recnum, recnum) || undistributed.hasKeyAsMeant(recnum))
            continue;
        const AmountRow receipt = amountsOf(receipts, k, k.receipts);
        bool missing = false, differs = false;
        // Each stamped body is compared with its own distribution row; a stamp beyond the table
        // says neither that the body was distributed nor that it was not.
        for (int b = 0; b < 3; ++b) {
            if (!isStamped(receipts.text(Stamps[b])) || keyBeyond(k.receipts, Stamps[b], receipts.value(Stamps[b])))
                continue;
            const auto row = rows.constFind(keyOf(recnum) + QLatin1Char('|') + bodyLetters[b]);
            if (row == rows.constEnd()) {
                missing = missing || !bodyUnknown.contains(keyOf(recnum));
                continue;
            }
            // A flag outside its list on either row is not compared: the judgement names it.
            if (!isSetCode(receipt.flags[b]) || !row->flags[b])
                continue;
            // Flags compare exactly: "d" is not "D".
            if (receipt.flags[b] != row->flags[b] || bodyDiffers(k, b, receipt, *row))
                differs = true;
        }
        if (missing)
            out.findings.push_back({QStringLiteral("Verify Data"),
                                    k.missingDistribution + recnum
                                        + QStringLiteral(" can not be found in the Distribution File.") + CallSupport,
                                    DialogIcon::Exclamation});
        if (differs)
            out.findings.push_back({k.distributionTitle,
                                    k.amountsPrefix + receipts.text("BillNo")
                                        + QStringLiteral(" do not match distribution amounts.") + CallSupport,
                                    k.distributionIcon});
    }
    return out;
}

void PrintRepairEntry(Canvas& c, const RepairEntry& entry)
{
    // A line wider than the page (a mend names its old value and its new) goes on below it.
    for (const QString& text : {entry.finding, QStringLiteral("Status: REPAIRED"), entry.action, QString()}) {
        for (const QString& line : wrapToWidth(c, text, c.scaleWidth())) {
            if (c.currentY() + c.textHeight() > c.scaleHeight())
                c.newPage();
            c.setCurrentX(0);
            c.printLine(line);
        }
    }
}

namespace {

// A text as the verification shows a value: between apostrophes, an apostrophe in it doubled.
QString quotedValue(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// "City of bill 14 in LKMaster" + changed + " from '...' to '...'": the old value as the finding
// shows it (a long one by its first characters), the new one within its column's width already;
// a number column's null filled with 0.
QString changeText(const FileFinding& f, const QString& changed)
{
    const bool number = ColumnLimits::columnOf(f.table, f.column)
                        && ColumnLimits::columnOf(f.table, f.column)->kind != ColumnLimits::Kind::Text;
    return QStringLiteral("%1 of %2 in %3%4 from %5 to %6")
        .arg(f.column, f.row, f.table, changed, f.shown,
             number ? f.mended : f.mended.isEmpty() ? QStringLiteral("a blank") : quotedValue(f.mended));
}

// A box stays readable: the first of a long list, and how many more there are.
QString listedInABox(const QStringList& lines)
{
    constexpr int Shown = 20;
    QString out = lines.mid(0, Shown).join(QLatin1Char('\n'));
    if (lines.size() > Shown)
        out += QStringLiteral("\n... and %1 more.").arg(lines.size() - Shown);
    return out;
}

// The values left as they are, in one box however many: a file holding thousands would otherwise
// stop the collector with a box for each.
VerifyFinding leftAsTheyAreBox(const QStringList& findings)
{
    const QString text = findings.size() == 1
                             ? findings.front() + QStringLiteral(" It was not changed.") + CallSupport
                             : listedInABox(findings) + QStringLiteral("\n\nNone of them was changed.") + CallSupport;
    return {QStringLiteral("Verify Data"), text, DialogIcon::Exclamation};
}

} // namespace

ValuesBeyondTheTable mendValuesBeyondTheTable(DatabaseConnection& db, const QString& dataFile, int busyMs)
{
    ValuesBeyondTheTable out;
    QStringList notChanged;
    for (const FileFinding& f : judgeDataFile(dataFile, busyMs)) {
        if (f.mendable) {
            // An empty text, never a null: the column is NOT NULL. A number column's 0 as a number.
            const ColumnLimits::Column* limits = ColumnLimits::columnOf(f.table, f.column);
            const QVariant mended = limits && limits->kind != ColumnLimits::Kind::Text ? QVariant(qint64(0))
                                    : f.mended.isEmpty()                               ? QVariant(QStringLiteral(""))
                                                                                       : QVariant(f.mended);
            db.execute(QStringLiteral("Update %1 set %2 = ? where rowid = %3").arg(f.table, f.column).arg(f.rowid),
                       {mended});
            out.repairs.push_back({f.text, QStringLiteral("Action required by user: Check the ")
                                               + changeText(f, QStringLiteral(", changed")) + QLatin1Char('.')});
            out.mended << QStringLiteral("The ") + changeText(f, QStringLiteral(" was changed")) + QLatin1Char('.');
            continue;
        }
        notChanged << f.text;
        out.leftAsTheyAre << (f.column.isEmpty() ? f.text
                                                 : QStringLiteral("The %1 of %2 in %3, %4, was not changed.")
                                                       .arg(f.column, f.row, f.table, f.shown));
    }
    if (!notChanged.isEmpty())
        out.findings.push_back(leftAsTheyAreBox(notChanged));
    return out;
}

namespace {

QString filledRows(const NullsFilled& f)
{
    return f.rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(ColumnLimits::grouped(f.rows));
}

QString filledWith(const NullsFilled& f)
{
    return f.text ? QStringLiteral("a blank") : QStringLiteral("0");
}

} // namespace

RepairEntry nullsFilledEntry(const NullsFilled& f)
{
    return {QStringLiteral("The table %1 held no %2 in %3.").arg(f.table, f.column, filledRows(f)),
            QStringLiteral("Action required by user: Check the %1 of %2 in %3, changed from NULL to %4.")
                .arg(f.column, filledRows(f), f.table, filledWith(f))};
}

QString nullsFilledText(const NullsFilled& f)
{
    return QStringLiteral("The %1 of %2 in %3 was changed from NULL to %4.")
        .arg(f.column, filledRows(f), f.table, filledWith(f));
}

QString repairedText(const std::vector<RepairEntry>& repaired)
{
    QStringList findings;
    for (const RepairEntry& r : repaired)
        findings << r.finding;
    return findings.isEmpty() ? QString() : QStringLiteral("Repaired, as the log shows:\n") + listedInABox(findings);
}

QString verifyCompletionText(const ValuesBeyondTheTable& values, const std::vector<RepairEntry>& repaired)
{
    const QString repairs = repaired.empty() ? QString() : QStringLiteral("\n\n") + repairedText(repaired);
    if (!values.any())
        return QStringLiteral("Data Integrity Check Completed Succesfully!") + repairs;
    QString text = QStringLiteral("Data Integrity Check Completed. The data file held values beyond what the program "
                                  "writes in their columns.");
    if (!values.mended.isEmpty())
        text += QStringLiteral("\n\nMended, as the log shows:\n") + listedInABox(values.mended);
    text += repairs;
    if (!values.leftAsTheyAre.isEmpty())
        text += QStringLiteral("\n\nLeft as they are:\n") + listedInABox(values.leftAsTheyAre)
                + QStringLiteral("\n\nA backup of this file will not restore until they are corrected.")
                + CallSupport;
    return text;
}
