/*
 * Pays part of the demo district's real estate and per capita bills and writes the receipts,
 * refunds, voids and receipt counters that result. For each kind of bill, a list of planned
 * payments is drawn first, then worked through in date order: amounts due, money tendered, receipt
 * draft, tolerance, posting and sometimes a void. The amounts and drafts come from the program's
 * own payment functions, and the code here supplies their input and runs the SQL. Each bill is
 * held in memory as well as in the table, and both are updated together so that a later payment
 * sees the flags left by an earlier one. A single random stream feeds every step, so adding or
 * moving a draw changes all the data after it.
 */
#include "makedb/DemoReceipts.h"

#include "makedb/Prng.h"

#include "app/common/Keys.h"
#include "payments/PCPosting.h"
#include "payments/ReceivePayment.h"
#include "receipts/VoidReceipt.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace makedb {

namespace {

using Columns = QVector<QPair<QString, QVariant>>;

// Reads the row the statement stands on, so it is valid only after a step that returned
// SQLITE_ROW. The type is taken from each stored value and not from the column's declaration, so
// one column may give an integer in one row and text in the next.
BillRecord rowOf(sqlite3_stmt* s)
{
    BillRecord r;
    for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(s, i));
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER: r.set(name, qint64(sqlite3_column_int64(s, i))); break;
        case SQLITE_FLOAT: r.set(name, sqlite3_column_double(s, i)); break;
        case SQLITE_NULL: r.set(name, QVariant()); break;
        default: r.set(name, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)))); break;
        }
    }
    return r;
}

// Takes finished SQL with no parameters and loads the whole result into memory. No matching rows
// gives an empty vector, which callers test for.
std::vector<BillRecord> readRows(SqliteFile& file, const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(file.handle(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        file.fail("cannot read: " + sql);
    std::vector<BillRecord> rows;
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.push_back(rowOf(s));
    sqlite3_finalize(s);
    return rows;
}

// One statement with its values bound, as the program's connection binds them.
void run(SqliteFile& file, const QString& sql, const QVariantList& values)
{
    // When preparing fails, SQLite leaves the statement null, so there is nothing to finalize on
    // that path.
    sqlite3_stmt* s = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(file.handle(), text.constData(), -1, &s, nullptr) != SQLITE_OK)
        file.fail("cannot prepare: " + text.toStdString());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // SQLite numbers its parameters from 1, the list from 0.
        const int at = i + 1;
        // A variant that holds a default-constructed QString is not itself null, so an empty
        // address line is stored as empty text and not as NULL. Types not named in the branches,
        // bool included, are bound as their toString() text. SQLITE_TRANSIENT is needed there
        // because the temporary byte array is gone once the call ends.
        if (v.isNull())
            sqlite3_bind_null(s, at);
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(s, at, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(s, at, v.toLongLong());
        else
            sqlite3_bind_text(s, at, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    // Only SQLITE_DONE counts as success, so a statement that returns rows would be reported as a
    // failure. The statement is finalized before fail() is called, and the message uses the local
    // copy of the text.
    if (sqlite3_step(s) != SQLITE_DONE) {
        sqlite3_finalize(s);
        file.fail("cannot write: " + text.toStdString());
    }
    sqlite3_finalize(s);
}

// Two columns A and B give "Insert into T (A, B) Values (?,?)", with the values bound in the same
// order. Table and column names go into the text as they are, so they must come from code and not
// from data. The column list must not be empty.
void insert(SqliteFile& file, const char* table, const Columns& columns)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    run(file, QStringLiteral("Insert into %1 (%2) Values (%3)").arg(QLatin1String(table), names.join(", "), marks.join(",")),
        values);
}

// Year first with padded month and day, so dates compared as text sort in calendar order.
QString sqlDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

BillRecord recordOf(const Columns& columns)
{
    BillRecord r;
    for (const auto& [name, value] : columns)
        r.set(name, value);
    return r;
}

const char* const VoidReasons[] = {"ENTERED ON THE WRONG BILL", "CHECK RETURNED NSF", "DUPLICATE ENTRY",
                                   "PAYMENT AMOUNT KEYED IN ERROR"};
const char* const MortgagePayors[] = {"FIRST COUNTY BANK", "KEYSTONE MORTGAGE CO", "VALLEY SAVINGS & LOAN"};

// What posting writes for one payment: the bill's flags, the next receipt number, the receipt row
// and its refunds; then, when asked, what voiding writes for it.
struct Posted
{
    // This number links the receipt to its refund rows. The records hold the values as they were
    // inserted, so a void can be drafted without reading them back.
    QString recnum;
    BillRecord receipt;
    QVector<BillRecord> refunds;
};

// Kind supplies the table names and the compile-time switches. Use one Poster for all payments of
// a kind, because the numbering starts at 0 with each new object, and call writeCounter() after
// the last post(). The file is held by reference and must outlive the Poster.
template <class Kind>
class Poster
{
public:
    Poster(SqliteFile& file, const QString& taxYear) : m_file(file), m_taxYear(taxYear) {}

    // Takes rows by value because it completes them, and changes master along with its table row.
    // The refund is made out to payee, which need not be the one who paid: payBills passes the
    // bill's owner even when a mortgage company sent the money.
    Posted post(PostingRows rows, BillRecord& master, const Payor& payee, const QDate& entered)
    {
        setBillFlags(rows.billFlags, rows.billNo, master);
        const QString recnum = MakeReceiptNumber(entered, m_counter++);
        // The receipt number exists only now, and payBills applies the tolerance after the draft
        // is made, so these three values are filled in just before the insert. Only columns
        // already in the draft are changed; none are added.
        for (auto& [column, value] : rows.receiptColumns) {
            if (column.compare(QLatin1String("Recnum"), Qt::CaseInsensitive) == 0)
                value = recnum;
            else if (column.compare(QLatin1String("Overage"), Qt::CaseInsensitive) == 0)
                value = rows.overage.toDouble();
            else if (column.compare(QLatin1String("Refund"), Qt::CaseInsensitive) == 0)
                value = rows.refund.toDouble();
        }
        insert(m_file, Kind::receipts, rows.receiptColumns);
        // Copied after the loop above, so that a later void sees the final number and amounts.
        Posted posted{recnum, recordOf(rows.receiptColumns), {}};
        // Strictly more than zero: a payment without a refund leaves no refund row.
        if (rows.refund > Money()) {
            Columns refund = {{"Control", rows.control}, {"BillNo", rows.billNo}, {"AdjNo", rows.adjNo},
                              {"RecNum", recnum}, {"RecNumID", 1}};
            // A kind without refundHasMap leaves the three map columns out of the statement
            // altogether, which is different from setting them to null.
            if constexpr (Kind::refundHasMap)
                refund << qMakePair(QStringLiteral("Map3"), QVariant(rows.map3)) << qMakePair(QStringLiteral("Map4"), QVariant(rows.map4))
                       << qMakePair(QStringLiteral("Map5"), QVariant(rows.map5));
            refund << qMakePair(QStringLiteral("Name"), QVariant(payee.name)) << qMakePair(QStringLiteral("Addr1"), QVariant(payee.addr1))
                   << qMakePair(QStringLiteral("Addr2"), QVariant(payee.addr2)) << qMakePair(QStringLiteral("City"), QVariant(payee.city))
                   << qMakePair(QStringLiteral("State"), QVariant(payee.state))
                   << qMakePair(QStringLiteral("ZipCode"), QVariant(payee.zipCode))
                   << qMakePair(QStringLiteral("ZipCode2"), QVariant(payee.zipCode2))
                   << qMakePair(QStringLiteral("Desc1"), QVariant(QStringLiteral("OVERPAYMENT")))
                   << qMakePair(QStringLiteral("Refund"), QVariant(rows.refund.toDouble()))
                   << qMakePair(QStringLiteral("DisbNum"), QVariant(UndistributedRefundKey(m_taxYear)))
                   << qMakePair(QStringLiteral("RDate"), QVariant(sqlDate(entered)));
            insert(m_file, Kind::refunds, refund);
            posted.refunds << recordOf(refund);
        }
        return posted;
    }

    // Rebuilds from memory what draftVoid needs, so posted must come from post() on this same bill
    // and master must hold its current flags. The statements run in the order in which
    // voidStatements returns them.
    void voidReceipt(const Posted& posted, BillRecord& master, const VoidEntry& entry)
    {
        ReceiptToVoid found;
        found.recnum = posted.recnum;
        found.receipt = posted.receipt;
        found.bill = master;
        found.refunds = posted.refunds;
        const VoidRows rows = draftVoid<Kind>(found, entry);
        // The statements below change the tables; this keeps the in-memory bill in step.
        for (const auto& [column, flag] : rows.billFlags)
            master.set(column, flag);
        for (const BoundStatement& s : voidStatements(Kind::master, Kind::receipts, Kind::voids, Kind::refunds, rows))
            run(m_file, s.sql, s.values);
    }

    // Stores the next free number: after three receipts made with 0, 1 and 2 it writes 3. There is
    // no where clause, so every row of the counter table is set, and an empty table stays empty.
    void writeCounter()
    {
        run(m_file, QStringLiteral("Update %1 set ReceiptNum = ?").arg(QLatin1String(Kind::counter)), {m_counter});
    }

private:
    void setBillFlags(const QVector<QPair<QString, QString>>& flags, const QString& billNo, BillRecord& master)
    {
        // Without flags the statement would have nothing after "set" and would not parse.
        if (flags.isEmpty())
            return;
        QStringList sets;
        QVariantList values;
        for (const auto& [column, flag] : flags) {
            sets << column + QStringLiteral(" = ?");
            values << flag;
            master.set(column, flag);
        }
        // The bill number goes last to match the final "?": two flags make three values.
        values << billNo;
        run(m_file, QStringLiteral("Update %1 set %2 where BillNo = ?").arg(QLatin1String(Kind::master), sets.join(", ")), values);
    }

    SqliteFile& m_file;
    QString m_taxYear;
    int m_counter = 0;
};

Payor ownerOf(const BillRecord& bill)
{
    // Filled by position, so this order must follow the fields of Payor.
    return {bill.text("Name"),  bill.text("Addr1"),   bill.text("Addr2"),   bill.text("City"),
            bill.text("State"), bill.text("ZipCode"), bill.text("ZipCode2")};
}

QDate dayBetween(Prng& rng, const QDate& from, const QDate& to)
{
    // The offset is drawn from 0 to the distance in days; 5 March to 30 June gives 0 to 117. The
    // second date must not lie before the first.
    return from.addDays(rng.between(0, from.daysTo(to)));
}

// The amount tendered: mostly what is due, now and then more (a refund or an overage) or a little
// less (an underage within the tolerance).
Money tendered(Prng& rng, Money due)
{
    // One roll picks the case. Below 3 adds 2.00 to 40.00, 3 and 4 add 0.01 to 1.00, 5 and 6 take
    // off 0.01 to 1.00, and the rest pay exactly what is due. Only the first seven rolls use a
    // second draw.
    const auto roll = rng.below(100);
    if (roll < 3)
        return due + Money::fromCents(rng.between(200, 4000));
    if (roll < 5)
        return due + Money::fromCents(rng.between(1, 100));
    if (roll < 7)
        return due - Money::fromCents(rng.between(1, 100));
    return due;
}

struct Payment
{
    QDate received;
    // Index into the bills vector given to payBills, so that vector must keep its order after
    // planning.
    int bill = 0;
    // Slot 0 is the county and slot 2 the school. The defaults pay all three at once.
    std::array<bool, 3> bodies{true, true, true};
    // Read only for kinds with installments; all false means that none is chosen.
    std::array<bool, 3> installments{false, false, false};
    // Set only on plans that settle the bill in a single payment, so no later payment follows a
    // void.
    bool mayVoid = false;
};

template <class Kind>
void payBills(Prng& rng, Poster<Kind>& poster, std::vector<BillRecord>& bills, std::vector<Payment> payments,
              const BillRecord& rates)
{
    // Receipt numbers are handed out in loop order, so sorting makes the counter rise with the
    // date. The stable sort keeps payments of the same day in planned order, which a plain sort
    // would leave open.
    std::stable_sort(payments.begin(), payments.end(), [](const Payment& a, const Payment& b) { return a.received < b.received; });
    const Money tolerance = Money::fromDouble(rates.number("Tolerance"));
    for (const Payment& p : payments) {
        // A reference, so the flags set by post() are there when a later payment of the same bill
        // comes up.
        BillRecord& master = bills[p.bill];
        CurrentBill bill;
        bill.status = BillLookup::Found;
        // Bill and master are the same record here, because only bills without a version or
        // address change are selected.
        bill.bill = master;
        bill.master = master;
        const Payor owner = ownerOf(master);
        Payor payor = owner;
        QString checknum = QStringLiteral("CASH");
        // Of the rolls 0 to 9, 0 is a mortgage company's check, 1 to 6 the owner's check, 7 a
        // money order, and 8 and 9 stay CASH.
        const auto how = rng.below(10);
        if (how < 1) {
            payor = {QString::fromLatin1(rng.pick(MortgagePayors)), QStringLiteral("PO BOX 4400"), QString(),
                     QStringLiteral("HARRISBURG"), QStringLiteral("PA"), QStringLiteral("17105"), QString()};
            checknum = QStringLiteral("CHECK # ") + QString::number(rng.between(10000, 99999));
        } else if (how < 7) {
            checknum = QStringLiteral("CHECK # ") + QString::number(rng.between(100, 9999));
        } else if (how < 8) {
            checknum = QStringLiteral("MONEY ORDER ") + QString::number(rng.between(1000000, 9999999));
        }

        PostingRows rows;
        Money remainder;
        if constexpr (Kind::hasInstallments) {
            REPaymentChoice choice;
            choice.bodies = p.bodies;
            choice.installments = p.installments;
            const REAmountsDue due = reAmountsDue(bill, rates, p.received, choice);
            REReceiptInput in;
            // The input keeps pointers to these locals, so both must live until the draft has been
            // made.
            in.bill = &bill;
            in.due = &due;
            in.choice = choice;
            in.received = p.received;
            in.amountReceived = tendered(rng, due.payment);
            in.payor = payor;
            in.checknum = checknum;
            in.name = master.text("Name");
            in.map3 = master.text("Map3");
            in.map4 = master.text("Map4");
            in.map5 = master.text("Map5");
            REReceiptDraft d = draftREReceipt(in);
            rows = d.rows;
            remainder = d.remainder;
        } else {
            const AmountsAtPeriods due = amountsAtPeriods<PerCapita>(master, periodsFor(rates, p.received));
            PCReceiptInput in;
            in.control = master.text("Control");
            in.billNo = master.text("BillNo");
            in.name = master.text("Name");
            in.received = p.received;
            in.due = &due;
            in.ticked = p.bodies;
            // Adds up only the ticked bodies: with slots 1 and 2 ticked and totals of 5.00 and
            // 10.00, 15.00 is owed.
            Money owed;
            for (int b = 0; b < 3; ++b)
                owed += p.bodies[b] ? due.bodyTotals[b] : Money();
            in.amountReceived = tendered(rng, owed);
            in.payor = payor;
            in.checknum = checknum;
            PCReceiptDraft d = draftPCReceipt(in);
            rows = d.rows;
            remainder = d.remainder;
        }
        // Must come between the draft, which gives the remainder, and post(), which reads the
        // refund and overage from rows.
        applyTolerance(rows, toleranceCase(remainder, tolerance), remainder);
        const Posted posted = poster.post(rows, master, owner, p.received);

        // The chance is drawn only when a void is allowed, so turning mayVoid on or off for a
        // payment shifts every later draw.
        if (p.mayVoid && rng.percent(6)) {
            const QDate entered = p.received.addDays(rng.between(1, 6));
            // Entry is at least one day after payment, so a void dated one day back still falls no
            // earlier than the receipt: received on 5 March, entered on the 6th, voided as of the
            // 5th.
            const QDate voidDate = rng.percent(25) ? entered.addDays(-1) : entered;
            poster.voidReceipt(posted, master, {voidDate, QString::fromLatin1(rng.pick(VoidReasons)), entered});
        }
    }
    poster.writeCounter();
}

} // namespace

// Run it once the district, rate and bill rows are in the file. If there is no district row or no
// matching rate row it returns without writing anything, counters included. The first row found of
// each serves for all bills.
void writeDemoReceipts(SqliteFile& file, std::uint64_t seed, int taxYear)
{
    // Mixing in a constant gives a stream different from one started with the plain seed, while
    // the same seed still repeats the same payments.
    Prng rng(seed ^ 0x5245434549505453ull);
    const QString year = QString::number(taxYear);
    const std::vector<BillRecord> district = readRows(file, "select * from tbl_District");
    if (district.empty())
        return;
    const std::string where = " where District = '" + district[0].text("District").toStdString() + "' and Ward = '"
                              + district[0].text("Ward").toStdString() + "'";
    const std::vector<BillRecord> rateRows = readRows(file, "select * from Millfile" + where);
    if (rateRows.empty())
        return;
    const BillRecord& rates = rateRows[0];
    // The spring and fall windows do not overlap, so the first part of a split bill is always paid
    // before the second.
    const QDate spring(taxYear, 3, 5), springEnd(taxYear, 6, 30), fall(taxYear, 8, 5), lastDay(taxYear, 11, 20);

    // Real estate: bills as billed (no version, no address change), taxable, not yet paid.
    std::vector<BillRecord> re = readRows(file, "select * from LKMaster where AdjFlag = ' ' and CAddrFlag = ' ' and "
                                                "CPayFlag = ' ' and substr(BillNo, 1, 1) <> 'X' order by rowid");
    std::vector<Payment> rePayments;
    for (int i = 0; i < int(re.size()); ++i) {
        if (!rng.percent(40))
            continue;
        // Below 70 pays everything at once, 70 to 84 splits spring and fall, and 85 and up pays
        // the school by installments. A bill with no Payment1 amount falls back to the split.
        const auto plan = rng.below(100);
        const bool installments = re[i].number("Payment1") > 0;
        if (plan < 70) {
            Payment all{dayBetween(rng, spring, lastDay), i};
            all.mayVoid = true;
            rePayments.push_back(all);
        } else if (plan < 85 || !installments) {
            rePayments.push_back({dayBetween(rng, spring, springEnd), i, {true, true, false}});
            rePayments.push_back({dayBetween(rng, fall, lastDay), i, {false, false, true}});
        } else {
            // The school by installments, each on or before its due date; the later ones now and then not yet.
            rePayments.push_back({dayBetween(rng, spring, springEnd), i, {true, true, false}});
            // First installment by 30 September, second within October for most of these bills.
            // The third slot is never ticked.
            rePayments.push_back({dayBetween(rng, fall, QDate(taxYear, 9, 30)), i, {false, false, true}, {true, false, false}});
            if (rng.percent(80))
                rePayments.push_back({dayBetween(rng, QDate(taxYear, 10, 1), QDate(taxYear, 10, 31)), i, {false, false, true},
                                      {false, true, false}});
        }
    }
    Poster<RealEstate> rePoster(file, year);
    payBills(rng, rePoster, re, rePayments, rates);

    // Per capita: the county levies none, so its box stays unticked as the payment window leaves it.
    std::vector<BillRecord> pc = readRows(file, "select * from PCMaster where AdjFlag = ' ' and CAddrFlag = ' ' and "
                                                "Exempt = ' ' and CPayFlag = ' ' order by rowid");
    std::vector<Payment> pcPayments;
    for (int i = 0; i < int(pc.size()); ++i) {
        if (!rng.percent(35))
            continue;
        if (rng.percent(80)) {
            Payment both{dayBetween(rng, spring, lastDay), i, {false, true, true}};
            both.mayVoid = true;
            pcPayments.push_back(both);
        } else {
            pcPayments.push_back({dayBetween(rng, spring, springEnd), i, {false, true, false}});
            pcPayments.push_back({dayBetween(rng, fall, lastDay), i, {false, false, true}});
        }
    }
    // A new Poster, so per capita receipts count from 0 on their own.
    Poster<PerCapita> pcPoster(file, year);
    // The rate row used for real estate also supplies the tolerance and periods here.
    payBills(rng, pcPoster, pc, pcPayments, rates);
}

} // namespace makedb
