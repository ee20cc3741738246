/*
 * Plays a tax year of payments into a file whose bills and rates are already written.
 * writeCollections draws a payment list from seeded generators, sorts it by day and walks the
 * calendar, writing a day's receipts, then its voids, its distributions and its refund stamps. A
 * Collector carries state between days: the next receipt numbers, voids still to come, each body's
 * last distribution and one inserter per table. Reads and updates share the statements held by
 * Statements, which must exist before the first of them. Steps meet through the rows: a
 * distribution takes receipts whose body is paid and not yet stamped.
 */
#include "makedb/DemoCollections.h"

#include "common/CommaSeparated.h"
#include "common/Keys.h"
#include "db/WriteGate.h"
#include "distribution/Distribution.h"
#include "makedb/Prng.h"
#include "payments/PCPosting.h"
#include "payments/ReceivePayment.h"
#include "receipts/VoidReceipt.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

// The demo's year of collecting, written day by day through the program's own builders: each
// payment's receipt row and bill flags as the payment windows draft them, some voids and refunds,
// and at each month's end a distribution of every body with its rows, stamps, date and file, as
// the distribution writes them. What was received after the last distribution stays waiting.
namespace makedb {

namespace {

// The statements of the collections, each prepared once while they are written: a few kinds of
// statement run for every receipt.
class Statements
{
public:
    // The newest object becomes the one that of() uses, so a single Statements should live at a
    // time, created before the first read or update.
    Statements() { s_current = this; }
    ~Statements()
    {
        // Finalizing needs the connection still open, so the object must be destroyed before the
        // SqliteFile it was used with.
        for (const auto& [sql, st] : m_prepared)
            sqlite3_finalize(st);
        s_current = nullptr;
    }
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;

    // Ready to bind and step; reset when done with it.
    static sqlite3_stmt* of(SqliteFile& file, const std::string& sql)
    {
        // The key is the SQL text alone, without the file. The cache therefore serves one file,
        // and two users of the same text share one statement and its cursor.
        auto& prepared = s_current->m_prepared;
        const auto known = prepared.find(sql);
        if (known != prepared.end()) {
            // Clearing the bindings keeps a value of the previous run from staying in a parameter
            // that is not bound this time. The statement has to be reset already, which forEachRow
            // and execBound do after stepping.
            sqlite3_clear_bindings(known->second);
            return known->second;
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(file.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            file.fail("cannot prepare: " + sql);
        prepared.emplace(sql, st);
        return st;
    }

private:
    static inline Statements* s_current = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_prepared;
};

// Each row of the statement in turn, its names shared by all of them: a whole duplicate is never
// held at once.
void forEachRow(SqliteFile& file, const std::string& sql, const QVariantList& bound,
                const std::function<void(const BillRecord&)>& take)
{
    // The cursor stays open while take runs. A callback must not run the same SQL text through
    // Statements, because it would get this very statement and disturb the loop.
    sqlite3_stmt* st = Statements::of(file, sql);
    for (int i = 0; i < bound.size(); ++i) {
        const QByteArray text = bound[i].toString().toUtf8();
        // SQLite parameters count from 1, hence i + 1. SQLITE_TRANSIENT makes SQLite copy the
        // bytes, which is needed because text is destroyed at the end of this pass.
        sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    const int count = sqlite3_column_count(st);
    QStringList names;
    for (int c = 0; c < count; ++c)
        names << QString::fromUtf8(sqlite3_column_name(st, c));
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVector<QVariant> values(count);
        for (int c = 0; c < count; ++c) {
            // The type is asked for each value, since SQLite columns may hold a different type
            // from row to row. A NULL leaves the QVariant invalid, which is how it differs from an
            // empty text.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: values[c] = qint64(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: values[c] = sqlite3_column_double(st, c); break;
            case SQLITE_NULL: break;
            default: values[c] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            }
        }
        take(BillRecord::fromValues(names, std::move(values)));
    }
    // The reset ends the read, so the cached statement can be bound again and no longer holds its
    // cursor on the table.
    sqlite3_reset(st);
}

std::vector<BillRecord> readRows(SqliteFile& file, const std::string& sql, const QVariantList& bound = {})
{
    // Collecting the rows finishes the read before the caller changes anything. distribute relies
    // on this: it updates the stamp column that its own SELECT filters on. Callers that need
    // exactly one row use at(0), which throws when nothing was found.
    std::vector<BillRecord> rows;
    forEachRow(file, sql, bound, [&](const BillRecord& r) { rows.push_back(r); });
    return rows;
}

void execBound(SqliteFile& file, const QString& sql, const QVariantList& bound)
{
    // The refusal check sees the SQL together with its values and comes before any binding or
    // stepping, so a refused write leaves the table untouched.
    if (const std::optional<QString> refused = refusalOfWrite(sql, bound))
        throw MakeDbError(refused->toStdString());
    sqlite3_stmt* st = Statements::of(file, sql.toStdString());
    for (int i = 0; i < bound.size(); ++i) {
        const QVariant& v = bound[i];
        // The QVariant's type picks the SQLite type: double, 64-bit integer, or text for the rest.
        // Numbers must therefore arrive as numbers; a QString holding digits is bound as text.
        if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    const int rc = sqlite3_step(st);
    // The result is kept in rc and the statement reset before the failure is reported, so the
    // cached statement is not left in the middle of a run.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        file.fail("cannot run: " + sql.toStdString());
}

void insertRow(RowInserter& row, const QVector<QPair<QString, QVariant>>& columns)
{
    // A null value is not passed on, which leaves its column to the inserter's own rule for
    // columns not set.
    for (const auto& [column, v] : columns) {
        const std::string name = column.toStdString();
        if (v.typeId() == QMetaType::Double)
            row.setDouble(name.c_str(), v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            row.setInt(name.c_str(), v.toLongLong());
        else if (!v.isNull())
            row.set(name.c_str(), v.toString());
    }
    row.insert();
}

void updateFlags(SqliteFile& file, const char* table, const QVector<QPair<QString, QString>>& flags, const QString& billNo)
{
    // Without flags the SET list would be empty and the UPDATE would not parse.
    if (flags.isEmpty())
        return;
    QStringList sets;
    QVariantList bound;
    // Columns go into the SQL text and values into parameters, in the same order, with BillNo
    // bound last. Two flags give "SET A = ?, B = ? WHERE BillNo = ?" and three bound values. Each
    // distinct set of columns becomes one cached statement.
    for (const auto& [column, flag] : flags) {
        sets << column + QStringLiteral(" = ?");
        bound << flag;
    }
    bound << billNo;
    execBound(file, QStringLiteral("UPDATE %1 SET %2 WHERE BillNo = ?").arg(QLatin1String(table), sets.join(", ")), bound);
}

struct Payment
{
    // All three installments false means the receipt pays the bill in full. The amounts are not
    // stored here, since they depend on the day and on what earlier receipts left.
    QDate day;
    TaxKind kind;
    QString billNo;  // the bill is read as it stands when the receipt is written
    bool refund = false;
    int voidAfterDays = -1;  // voided so many days later; -1: kept
    std::array<bool, 3> installments{false, false, false};  // the school installments this receipt pays
};

struct Collector
{
    // writeCollections fills this struct by position, so a field that is added or moved must be
    // matched in that initializer.
    SqliteFile& file;
    const DemoOptions& options;
    QString district, ward, taxYear;
    BillRecord rates;
    // The next receipt number of each kind, starting at 1. What stands here at the end of the year
    // is written to the receipt number tables.
    std::map<TaxKind, int> counters;
    // The number of the last distribution by kind and body. A missing entry is created as zeros,
    // so a body's first distribution gets number 0 + 1 = 1.
    std::map<TaxKind, std::array<int, 3>> lastNumbers;
    // The day of that distribution. It is an invalid date until the body has had one, and it
    // decides whether a later run adds to it.
    std::map<TaxKind, std::array<QDate, 3>> lastDays;
    std::multimap<QDate, std::pair<TaxKind, QString>> voids;  // day -> receipt to void
    int refunds = 0;
    std::map<std::string, std::unique_ptr<RowInserter>> inserters;

    RowInserter& inserter(const std::string& table)
    {
        // operator[] creates an empty pointer for a new table, and the inserter is built on first
        // use. Later rows for that table reuse it, so its columns are looked up once.
        std::unique_ptr<RowInserter>& row = inserters[table];
        if (!row)
            row = std::make_unique<RowInserter>(file, table);
        return *row;
    }
};

Payor ownerPayor(const BillRecord& bill)
{
    Payor p;
    p.name = bill.text("Name");
    p.addr1 = bill.text("Addr1");
    p.addr2 = bill.text("Addr2");
    p.city = bill.text("City");
    p.state = bill.text("State");
    p.zipCode = bill.text("ZipCode");
    p.zipCode2 = bill.text("ZipCode2");
    return p;
}

void writeReceipt(Collector& c, const Payment& pay)
{
    // The kind decides the table names and the drafting branch. Both branches end in the same two
    // things, rows and remainder, from which the rest of the function works.
    const bool re = pay.kind == TaxKind::RealEstate;
    const bool installment = pay.installments[0] || pay.installments[1] || pay.installments[2];
    // The bill as the earlier receipts left it (a later installment after the first).
    const BillRecord billRow =
        readRows(c.file, std::string("SELECT * FROM ") + (re ? "LKMaster" : "PCMaster") + " WHERE BillNo = ?", {pay.billNo}).at(0);
    const std::array<Period, 3> periods = periodsFor(c.rates, pay.day);
    PostingRows rows;
    Money remainder;
    CurrentBill bill;
    bill.status = BillLookup::Found;
    bill.bill = bill.master = billRow;
    // A payment marked for refund is made 5.00 above the amount due. applyTolerance is then told
    // to treat the difference as a refund, and the refund row further down follows from it.
    const Money extra = pay.refund ? Money::fromCents(500) : Money();
    if (re) {
        REPaymentChoice choice;
        // A body is ticked when its face amount is above zero, so a share that was billed at 0
        // gets no payment.
        for (Body b : AllBodies)
            choice.bodies[b] = bodyFace<RealEstate>(billRow, b) > Money();
        if (installment) {
            // The first installment comes with the county and township taxes, the others alone.
            choice.installments = pay.installments;
            if (!pay.installments[0])
                choice.bodies[CountyBody] = choice.bodies[MunicipalBody] = false;
        }
        const REAmountsDue due = reAmountsDue(bill, c.rates, pay.day, choice);
        REReceiptInput in;
        in.bill = &bill;
        in.due = &due;
        in.choice = choice;
        in.received = pay.day;
        in.amountReceived = due.payment + extra;
        in.payor = ownerPayor(billRow);
        in.checknum = pay.refund ? QStringLiteral("CHECK # 1001") : QStringLiteral("CASH");
        in.name = billRow.text("Name");
        in.map3 = billRow.text("Map3");
        in.map4 = billRow.text("Map4");
        in.map5 = billRow.text("Map5");
        REReceiptDraft d = draftREReceipt(in);
        rows = d.rows;
        remainder = d.remainder;
    } else {
        std::array<bool, 3> ticked{};
        for (Body b : AllBodies)
            ticked[b] = bodyFace<PerCapita>(billRow, b) > Money();
        // The period the payment falls in is worked out from the rates and the day, so the same
        // bill costs a different amount in the discount, face and penalty periods.
        const AmountsAtPeriods due = amountsAtPeriods<PerCapita>(billRow, periods);
        PCReceiptInput in;
        in.control = billRow.text("Control");
        in.billNo = billRow.text("BillNo");
        in.name = billRow.text("Name");
        in.received = pay.day;
        in.due = &due;
        in.ticked = ticked;
        in.amountReceived = paymentOfTicked(due, billRow, ticked) + extra;
        in.payor = ownerPayor(billRow);
        in.checknum = QStringLiteral("CASH");
        PCReceiptDraft d = draftPCReceipt(in);
        rows = d.rows;
        remainder = d.remainder;
    }
    // This settles what becomes of the remainder and must come before the columns are copied,
    // because rows.overage and rows.refund are read after it.
    applyTolerance(rows, pay.refund ? ToleranceCase::Refund : ToleranceCase::Exact, remainder);

    // The counter is raised after use: the first receipt of a kind takes 1 and leaves 2 as the
    // next number.
    const QString recnum = MakeReceiptNumber(pay.day, c.counters[pay.kind]++);
    QVector<QPair<QString, QVariant>> columns;
    // The drafted columns are taken over except three. Recnum is known only now, and Overage and
    // Refund come from the rows as applyTolerance left them.
    for (const auto& [column, value] : rows.receiptColumns) {
        if (column == QLatin1String("Recnum"))
            columns << qMakePair(column, QVariant(recnum));
        else if (column == QLatin1String("Overage"))
            columns << qMakePair(column, QVariant(rows.overage.toDouble()));
        else if (column == QLatin1String("Refund"))
            columns << qMakePair(column, QVariant(rows.refund.toDouble()));
        else
            columns << qMakePair(column, value);
    }
    insertRow(c.inserter(re ? "LKReceipt" : "PCReceipt"), columns);
    updateFlags(c.file, re ? "LKMaster" : "PCMaster", rows.billFlags, rows.billNo);

    // The refund row carries the undistributed key as its DisbNum. distributeRefunds later looks
    // for exactly that key, and writeVoidOf uses it to tell whether a refund has already gone out.
    if (rows.refund > Money()) {
        const Payor p = ownerPayor(billRow);
        QVector<QPair<QString, QVariant>> r{{"Control", rows.control}, {"BillNo", rows.billNo}, {"AdjNo", rows.adjNo},
                                            {"RecNum", recnum}, {"RecNumID", 1}};
        if (re)
            r << qMakePair(QStringLiteral("Map3"), QVariant(rows.map3)) << qMakePair(QStringLiteral("Map4"), QVariant(rows.map4))
              << qMakePair(QStringLiteral("Map5"), QVariant(rows.map5));
        r << qMakePair(QStringLiteral("Name"), QVariant(p.name)) << qMakePair(QStringLiteral("Addr1"), QVariant(p.addr1))
          << qMakePair(QStringLiteral("Addr2"), QVariant(p.addr2)) << qMakePair(QStringLiteral("City"), QVariant(p.city))
          << qMakePair(QStringLiteral("State"), QVariant(p.state)) << qMakePair(QStringLiteral("ZipCode"), QVariant(p.zipCode))
          << qMakePair(QStringLiteral("ZipCode2"), QVariant(p.zipCode2))
          << qMakePair(QStringLiteral("Desc1"), QVariant(QStringLiteral("OVERPAYMENT")))
          << qMakePair(QStringLiteral("Refund"), QVariant(rows.refund.toDouble()))
          << qMakePair(QStringLiteral("DisbNum"), QVariant(UndistributedRefundKey(c.taxYear)))
          << qMakePair(QStringLiteral("RDate"), QVariant(pay.day.toString("yyyy-MM-dd")));
        insertRow(c.inserter(re ? "LKRefund" : "PCRefund"), r);
    }
    // The void is only scheduled here. A delay of 0 puts it on the current day, where it is still
    // found because voids are looked up after the day's receipts are written.
    if (pay.voidAfterDays >= 0)
        c.voids.emplace(pay.day.addDays(pay.voidAfterDays), std::make_pair(pay.kind, recnum));
}

// The void as the void window writes it, through its own builder: the receipt's row negated under
// its own number with the receipt's stamps kept aside, the bill given back what the receipt paid
// (installments included), the receipt marked, its undistributed refunds removed.
template <class Kind>
void writeVoidOf(Collector& c, const QString& recnum, const QDate& day)
{
    ReceiptToVoid found;
    found.recnum = recnum;
    found.receipt = readRows(c.file, std::string("SELECT * FROM ") + Kind::receipts + " WHERE Recnum = ?", {recnum}).at(0);
    found.bill = readRows(c.file, std::string("SELECT * FROM ") + Kind::master + " WHERE BillNo = ?",
                          {found.receipt.text("BillNo")}).at(0);
    for (const BillRecord& r : readRows(c.file, std::string("SELECT * FROM ") + Kind::refunds + " WHERE RecNum = ? ORDER BY RecNumID",
                                        {recnum})) {
        found.refunds << r;
        // One refund whose DisbNum differs from the undistributed key is enough to set the flag,
        // and later refunds cannot clear it again.
        found.distributedRefundFound = found.distributedRefundFound || r.text("DisbNum").trimmed() != UndistributedRefundKey(c.taxYear);
    }
    const VoidRows rows = draftVoid<Kind>(found, {day, QStringLiteral("ENTERED IN ERROR"), day});
    // draftVoid only works out the rows. The statements that store them run in the order
    // voidStatements gives, each through the check in execBound.
    for (const BoundStatement& s : voidStatements(Kind::master, Kind::receipts, Kind::voids, Kind::refunds, rows))
        execBound(c.file, s.sql, s.values);
}

void writeVoid(Collector& c, TaxKind kind, const QString& recnum, const QDate& day)
{
    if (kind == TaxKind::RealEstate)
        writeVoidOf<RealEstate>(c, recnum, day);
    else
        writeVoidOf<PerCapita>(c, recnum, day);
}

// One body's distribution as the distribution pass writes it.
void distribute(Collector& c, TaxKind kind, Body body, int number, const QDate& date, bool addsToLast)
{
    const DistributionKind& k = distributionKind(kind);
    const QString key = MakeDistributionKey(c.taxYear, number);
    // A row qualifies when its number is not past the day's last one, the body's pay flag is
    // filled and the body's stamp is blank. The stamp written below removes it from later runs, so
    // no receipt is distributed twice for the same body.
    const std::string tail = " WHERE Recnum <= ? AND trim(" + payFlagColumn(body).toStdString() + ") <> '' AND trim("
        + stampColumn(body).toStdString() + ") = '' ORDER BY Recnum";
    const QString cutOff = ReceiptNumberDayEnd(date);
    QStringList lines;
    // Receipts and voids go through the same steps into their own target tables, and their lines
    // end up in one list, receipts first.
    for (const auto& [source, target] : {std::pair{k.receipts, k.rows}, {k.voids, k.voidRows}}) {
        RowInserter& row = c.inserter(target);
        for (const BillRecord& r : readRows(c.file, std::string("SELECT * FROM ") + source + tail, {cutOff})) {
            insertRow(row, DistributionRowValues(kind, body, r, key));
            execBound(c.file, QStringLiteral("UPDATE %1 SET %2 = ? WHERE Recnum = ?").arg(QLatin1String(source), stampColumn(body)),
                      {key, r.text("Recnum")});
            lines << DistributionFileLine(kind, body, c.district, c.ward, r, key);
        }
    }
    // With nothing to distribute, neither a date row nor a number is used up. If a body's last
    // number is 3 and this month is empty, the next month with receipts becomes 4.
    if (lines.isEmpty())
        return;
    // Adding to the last distribution keeps its number and moves its date; otherwise a new date
    // row is inserted for the number.
    if (addsToLast)
        execBound(c.file, "UPDATE tbl_DisbDates SET DisbDate = ? WHERE DisbNum = ? AND CTS = ? AND DisbType = ?",
                  {date.toString("yyyy-MM-dd"), number, bodyLetter(body), QLatin1String(k.prefix)});
    else
        execBound(c.file, "INSERT INTO tbl_DisbDates (DisbNum, DisbDate, CTS, DisbType) VALUES (?, ?, ?, ?)",
                  {number, date.toString("yyyy-MM-dd"), bodyLetter(body), QLatin1String(k.prefix)});
    // These are recorded only after rows were found, so the caller's choice of the next number
    // rests on distributions that exist.
    c.lastNumbers[kind][body] = number;
    c.lastDays[kind][body] = date;
    if (!c.options.distributionsFolder.isEmpty()) {
        QFile out(QDir(c.options.distributionsFolder).filePath(DistributionFileName(kind, body, c.district, key)));
        if (!out.open(QIODevice::WriteOnly) || out.write(CommaFileBytes(lines)) < 0)
            throw MakeDbError("cannot write " + out.fileName().toStdString());
    }
}

void distributeRefunds(Collector& c, const QDate& upTo, int number)
{
    // Rows that still hold the undistributed key and are dated up to the given day get the new
    // key. Dates are stored as yyyy-MM-dd, so comparing them as text follows the calendar.
    for (const char* table : {"LKRefund", "PCRefund"})
        execBound(c.file, QStringLiteral("UPDATE %1 SET DisbNum = ? WHERE DisbNum = ? AND RDate <= ?").arg(QLatin1String(table)),
                  {MakeDistributionKey(c.taxYear, number), UndistributedRefundKey(c.taxYear), upTo.toString("yyyy-MM-dd")});
}

// A working day from the first day given, up to so many days later.
QDate workingDayFrom(Prng& rng, const QDate& from, int span)
{
    // The span is inclusive, hence the + 1. A Saturday or Sunday moves on to Monday, so the result
    // can lie up to two days past the span, and callers leave room for that.
    QDate d = from.addDays(qint64(rng.below(std::uint64_t(span) + 1)));
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

// Some owners who pay no bill in full pay their school tax by installments, due on the late
// billing's three dates: most in time, some after the ten days of grace (at penalty), some
// only the first one, so the late payer report has bills to list.
void addInstallmentPayers(SqliteFile& file, const DemoOptions& options, int taxYear, std::vector<Payment>& payments)
{
    // Bills already chosen for full payment are left out, since an installment receipt on them
    // would pay the school tax twice. This is why the function runs after the full payments are
    // drawn.
    std::set<QString> payingInFull;
    for (const Payment& p : payments)
        if (p.kind == TaxKind::RealEstate)
            payingInFull.insert(p.billNo);
    // A generator of its own keeps the draws made here from shifting those of the full payments.
    Prng rng(options.seed ^ 0x494E5354414C4Cull);
    const auto pay = [&](const BillRecord& bill, int k, const QDate& day) {
        Payment p;
        p.kind = TaxKind::RealEstate;
        p.billNo = bill.text("BillNo");
        p.day = day;
        p.installments[k] = true;
        payments.push_back(p);
    };
    // Payment1 is above 0 only on bills that offer installments. The blank pay flags also keep out
    // the non-taxable parcels, whose flags are X from the start.
    const std::string sql = "SELECT * FROM LKMaster WHERE AdjFlag <> 'A' AND CPayFlag = ' ' AND SPayFlag = ' ' AND "
                            "Exempt <> 'E' AND Payment1 > 0 ORDER BY BillNo";
    forEachRow(file, sql, {}, [&](const BillRecord& bill) {
        // About one remaining bill in twelve is taken. The draw is skipped for bills paid in full,
        // so a change in that list changes the draws after it.
        if (payingInFull.count(bill.text("BillNo")) || rng.below(12) != 0)
            return;
        // Due 09/30, 10/31 and 11/30; penalty after each, late for the report after the 10th of the next month.
        pay(bill, 0, workingDayFrom(rng, QDate(taxYear, 8, 4), 53));
        // Of ten plans, 0 to 4 pay the other two installments in time, 5 and 6 pay both after the
        // grace days, 7 pays the second within them and the third after, and 8 and 9 pay nothing
        // more.
        const auto plan = rng.below(10);
        if (plan < 5) {
            // October 1 plus 26 days is October 27, and a weekend can push it to the 29th, still
            // before October 31.
            pay(bill, 1, workingDayFrom(rng, QDate(taxYear, 10, 1), 26));
            pay(bill, 2, workingDayFrom(rng, QDate(taxYear, 11, 3), 23));
        } else if (plan < 7) {
            pay(bill, 1, workingDayFrom(rng, QDate(taxYear, 11, 11), 14));
            pay(bill, 2, workingDayFrom(rng, QDate(taxYear, 12, 11), 13));
        } else if (plan < 8) {
            // November 3 plus 4 days is November 7, or the 9th after a weekend: past the due date
            // of October 31 but within the days up to November 10.
            pay(bill, 1, workingDayFrom(rng, QDate(taxYear, 11, 3), 4));
            pay(bill, 2, workingDayFrom(rng, QDate(taxYear, 12, 11), 13));
        }
    });
}

} // namespace

void writeCollections(SqliteFile& file, const DemoOptions& options, int taxYear)
{
    // Declared first, so it is destroyed last, after the Collector and its inserters.
    const Statements statements;
    Collector c{file, options, {}, {}, QString::number(taxYear), {}, {}, {}, {}, {}, 0, {}};
    const BillRecord district = readRows(file, "SELECT * FROM tbl_District").at(0);
    c.district = district.text("District");
    c.ward = district.text("Ward");
    // When a second district rate row exists for another calendar year, at(0) takes the first one
    // returned. The receipts need the tax year's rates, so the order in which the rate rows were
    // written matters.
    c.rates = readRows(file, "SELECT * FROM Millfile WHERE District = ? AND Ward = ?", {c.district, c.ward}).at(0);
    c.counters[TaxKind::RealEstate] = 1;
    c.counters[TaxKind::PerCapita] = 1;

    // Who pays when: a third of the bills as billed, on a working day from March to mid-December.
    Prng rng(options.seed ^ 0x434F4C4C454354ull);
    const QDate first(taxYear, 3, 3), last(taxYear, 12, 12);
    // From March 3 to December 12 is 284 days, so the draw below is from 0 to 284.
    const int span = int(first.daysTo(last));
    std::vector<Payment> payments;
    // The queries run before any receipt is written and pick bills without adjustments and with a
    // blank county flag. What is drawn thus depends on the bills alone.
    for (const auto& [kind, sql] : {std::pair{TaxKind::RealEstate, "SELECT * FROM LKMaster WHERE AdjFlag <> 'A' AND "
                                                                   "CPayFlag = ' ' ORDER BY BillNo"},
                                    {TaxKind::PerCapita, "SELECT * FROM PCMaster WHERE AdjFlag <> 'A' AND CPayFlag = ' ' "
                                                         "AND Exempt <> 'E' ORDER BY BillNo"}}) {
        forEachRow(file, sql, {}, [&](const BillRecord& bill) {
            if (rng.below(3) != 0)
                return;
            Payment p;
            p.kind = kind;
            p.billNo = bill.text("BillNo");
            p.day = first.addDays(qint64(rng.below(std::uint64_t(span) + 1)));
            while (p.day.dayOfWeek() > 5)
                p.day = p.day.addDays(1);
            // About one payment in forty is overpaid, and about one in thirty of the others is
            // voided 0 to 4 days later. A receipt with a refund is not chosen for voiding.
            p.refund = rng.below(40) == 0;
            if (!p.refund && rng.below(30) == 0)
                p.voidAfterDays = int(rng.below(5));
            payments.push_back(p);
        });
    }
    addInstallmentPayers(file, options, taxYear, payments);
    // The day loop needs ascending days. A stable sort keeps payments of one day in the order they
    // were drawn, so receipt numbers come out the same for the same seed.
    std::stable_sort(payments.begin(), payments.end(), [](const Payment& a, const Payment& b) { return a.day < b.day; });

    // Month-end distributions March to October; July's is made on the 15th and added to at its end.
    std::map<QDate, QDate> distributionDays;  // day -> the day whose distribution it adds to
    // An invalid date as the value means a new distribution. July 31 is first entered that way and
    // then overwritten below with July 15 as the day it adds to.
    for (int month = 3; month <= 10; ++month)
        distributionDays[QDate(taxYear, month, QDate(taxYear, month, 1).daysInMonth())] = QDate();
    distributionDays[QDate(taxYear, 7, 15)] = QDate();
    distributionDays[QDate(taxYear, 7, 31)] = QDate(taxYear, 7, 15);

    auto next = payments.begin();
    // A single iterator moves through the payments along with the days, so a payment dated before
    // the first day would stop it for good. Running to December 31 leaves room for late
    // installments and for voids that fall after the last payment.
    for (QDate day = first; day <= QDate(taxYear, 12, 31); day = day.addDays(1)) {
        for (; next != payments.end() && next->day == day; ++next)
            writeReceipt(c, *next);
        for (auto [v, end] = c.voids.equal_range(day); v != end; ++v)
            writeVoid(c, v->second.first, v->second.second, day);
        if (const auto d = distributionDays.find(day); d != distributionDays.end()) {
            for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
                for (Body body : AllBodies) {
                    // Adding needs a distribution that this body really had on July 15. If it had
                    // none, its last day is an earlier one and July 31 gets a new number. With
                    // number 5 on the 15th, July 31 reuses 5 and August takes 6.
                    const bool adds = d->second.isValid() && c.lastDays[kind][body] == d->second;
                    const int last = c.lastNumbers[kind][body];
                    distribute(c, kind, body, adds ? last : last + 1, day, adds);
                }
            }
        }
        // Refunds are stamped twice in the year, as numbers 1 and 2. Those dated after September
        // 30 keep the undistributed key.
        if (day == QDate(taxYear, 6, 30))
            distributeRefunds(c, day, 1);
        if (day == QDate(taxYear, 9, 30))
            distributeRefunds(c, day, 2);
    }
    // The counters are stored once at the end. After 200 receipts of a kind the value is 201, the
    // next number to give out.
    for (const auto& [kind, table] : {std::pair{TaxKind::RealEstate, "LKReceiptNum"}, {TaxKind::PerCapita, "PCReceiptNum"}})
        execBound(file, QStringLiteral("UPDATE %1 SET ReceiptNum = ?").arg(QLatin1String(table)), {c.counters[kind]});
}

} // namespace makedb
