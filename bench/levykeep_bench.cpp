// The benchmark of the collector's daily work on a demo district: looking bills up, posting real
// estate and per capita payments (with the taxpayer list open and without), and reading and
// searching the taxpayer list. Each is timed as the program does it (its own functions and windows
// over the ODBC data source), as the same statements straight through the SQLite C API (the limit)
// and through the sqlite3 shell, over several runs. Not a test: it prints a table. The write
// gate's judgement of a posting's writes is timed alone.
#include "BenchSupport.h"

#include "common/Keys.h"
#include "common/Text.h"
#include "db/WriteGate.h"
#include "platform/Dialogs.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/SystemPrinters.h"
#include "db/CurrentBill.h"
#include "makedb/Prng.h"
#include "payments/PCPosting.h"
#include "payments/PaymentWindows.h"
#include "payments/ReceivePayment.h"
#include "queries/QueryLists.h"
#include "queries/frmREQueryLK.h"
#include "platform/MainWindowCaption.h"
#include "common/TextRules.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <QHash>

#include <tuple>
#include <variant>

using namespace bench;

namespace {

// Any message box means the work went wrong; the benchmark stops instead of waiting for a click.
class NoDialogs : public Dialogs
{
public:
    // Neither override has a return statement, although both must give a value, so they rest on
    // fail not coming back.
    DialogAnswer message(const QString& title, const QString& text, DialogIcon, DialogButtons) override
    {
        fail("unexpected message \"" + title.toStdString() + "\": " + text.toStdString());
    }
    std::optional<QString> input(const QString& title, const QString&, const QString&) override
    {
        fail("unexpected input box \"" + title.toStdString() + "\"");
    }
};

// A NULL column gives a null QString. The characters belong to the statement and are gone at its
// next step or reset, so they are copied out here.
QString text(sqlite3_stmt* s, int column)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return t ? QString::fromUtf8(t) : QString();
}

// The caller owns the statement and must finalize it before closing the database. The tail pointer
// is null, so in a text holding several statements the first alone would be compiled.
sqlite3_stmt* prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        fail(sql.toStdString() + ": " + sqlite3_errmsg(db));
    return s;
}

// Steps a statement to its end, taking every value of every row as text; returns the rows.
int readAll(sqlite3_stmt* s)
{
    // Asking for the text makes SQLite convert the value, as a client showing it would; stepping
    // alone would leave that work out of the timing. The reset keeps the bindings and leaves the
    // statement ready for the next run.
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            sqlite3_column_text(s, c);
    }
    sqlite3_reset(s);
    return rows;
}

// Collects the first column of the result in row order; a NULL comes out as an empty entry.
QStringList column(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = prepare(db, QString::fromUtf8(sql));
    QStringList values;
    while (sqlite3_step(s) == SQLITE_ROW)
        values << text(s, 0);
    sqlite3_finalize(s);
    return values;
}

void shuffle(QStringList& list, std::uint64_t seed)
{
    // A Fisher-Yates shuffle: with four items it swaps positions 3, 2 and 1 in turn with one drawn
    // from those not yet fixed. The same seed gives the same order. The index is signed, so an
    // empty list starts at -1 and the loop is skipped.
    makedb::Prng rng(seed);
    for (qsizetype i = list.size() - 1; i > 0; --i)
        list.swapItemsAt(i, qsizetype(rng.below(std::uint64_t(i + 1))));
}

// A value as an SQL literal for the shell's script.
QString literal(const QVariant& v)
{
    // This test comes first because a null QVariant still has a type: a null double would
    // otherwise be written as 0.
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Double:
        // Seventeen significant digits are enough for a double to be read back as the same double.
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return QString::number(v.toLongLong());
    case QMetaType::QDate:
        return SqlLiteral(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    default:
        return SqlLiteral(v.toString());
    }
}

// Must sort the types as literal does, so that the C API and the shell write the same values:
// whole numbers and booleans as integers, dates as yyyy-MM-dd text, other types as text.
void bind(sqlite3_stmt* s, int i, const QVariant& v)
{
    if (v.isNull()) {
        sqlite3_bind_null(s, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
        sqlite3_bind_double(s, i, v.toDouble());
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(s, i, v.toLongLong());
        return;
    case QMetaType::QDate:
        // The UTF-8 bytes are a temporary that dies with this statement, so SQLite has to take its
        // own copy; SQLITE_STATIC would leave it a dangling pointer.
        sqlite3_bind_text(s, i, v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8().constData(), -1,
                          SQLITE_TRANSIENT);
        return;
    default:
        sqlite3_bind_text(s, i, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
}

// ---- the bill look-up

Row lookUps(const Options& o, const QString& file, Shell& shell)
{
    sqlite3* direct = openDirect(file, true);
    const QStringList all = column(direct, "select BillNo from LKMaster order by rowid");
    struct Bill { QString no; bool adjusted, changed; };
    // The two flags of a bill, read ahead: whether it has rows in LKAdjust and in LKAddress to
    // fetch. The direct and shell ways then know which statements to run without looking into the
    // master row themselves.
    QHash<QString, std::pair<bool, bool>> flags;
    {
        sqlite3_stmt* s = prepare(direct, QStringLiteral("select BillNo, AdjFlag, CAddrFlag from LKMaster"));
        while (sqlite3_step(s) == SQLITE_ROW)
            flags.insert(text(s, 0), {text(s, 1).trimmed() == QLatin1String("A"), text(s, 2).trimmed() == QLatin1String("A")});
        sqlite3_finalize(s);
    }
    // Draws the bills of one run. The generator starts from the seed plus the run number, so run 2
    // looks up the same bills in the same order in all three ways, while run 3 gets others. Draws
    // are with replacement: a bill can come up twice in a run.
    auto billsOf = [&](int run) {
        makedb::Prng rng(o.seed + std::uint64_t(run));
        std::vector<Bill> picked;
        for (int i = 0; i < o.lookups; ++i) {
            const QString& no = all[qsizetype(rng.below(std::uint64_t(all.size())))];
            picked.push_back({no, flags[no].first, flags[no].second});
        }
        return picked;
    };

    Row row{"look-up of " + std::to_string(o.lookups) + " bills", {}, {}, {}};
    row.program = timeRuns(o.runs, [&](int run) {
        for (const Bill& b : billsOf(run)) {
            if (!readCurrentBill(Connection(), TaxKind::RealEstate, b.no).found())
                fail("bill " + b.no.toStdString() + " not found by the program's reader");
        }
    });

    // The statements the program's reader runs, prepared once.
    sqlite3_stmt* master = prepare(direct, QStringLiteral("Select * from LKMaster where BillNo = ?"));
    sqlite3_stmt* versions = prepare(direct, QStringLiteral("Select * from LKAdjust where Billno = ? order by BillNo, AdjNo"));
    sqlite3_stmt* changes = prepare(direct, QStringLiteral("Select * from LKAddress where Billno = ? order by BillNo, AddrID"));
    row.capi = timeRuns(o.runs, [&](int run) {
        for (const Bill& b : billsOf(run)) {
            const QByteArray no = b.no.toUtf8();
            // A null stands for a statement this bill doesn't need, so a bill with neither flag
            // costs one query and a bill with both costs three.
            for (sqlite3_stmt* s : {master, b.adjusted ? versions : nullptr, b.changed ? changes : nullptr}) {
                if (!s)
                    continue;
                // No copy is made: the bytes must last until readAll is through, and they do,
                // since no lives to the end of the loop body. The pointer stays bound afterwards,
                // so a statement must be bound afresh before it is stepped again.
                sqlite3_bind_text(s, 1, no.constData(), -1, SQLITE_STATIC);
                readAll(s);
            }
        }
    });
    // Statements go before the connection, because sqlite3_close refuses with SQLITE_BUSY while
    // any is left.
    for (sqlite3_stmt* s : {master, versions, changes})
        sqlite3_finalize(s);
    sqlite3_close(direct);

    // The shell has no prepared statements to reuse here, so the bill number is written into each
    // query as a literal.
    row.shell = shell.time(QStringLiteral("lookups"), [&](int run) {
        QString script;
        for (const Bill& b : billsOf(run)) {
            const QString no = SqlLiteral(b.no);
            script += QStringLiteral("Select * from LKMaster where BillNo = %1;\n").arg(no);
            if (b.adjusted)
                script += QStringLiteral("Select * from LKAdjust where Billno = %1 order by BillNo, AdjNo;\n").arg(no);
            if (b.changed)
                script += QStringLiteral("Select * from LKAddress where Billno = %1 order by BillNo, AddrID;\n").arg(no);
        }
        return script;
    }, o.runs);
    return row;
}

// ---- postings

// What one posting writes, as the window has it ready when the collector says Yes: every bill
// paid in full in cash by its owner.
PostingRows draftRE(const Installation& inst, const QString& billNo, const QDate& today)
{
    // The look-up gives either the bill or a refusal with its reason. The variant has to outlive
    // the draft: bill is a reference into it, and the receipt input below holds a pointer to that
    // bill and another to due.
    auto found = findBill(Connection(), TaxKind::RealEstate, billNo);
    if (!std::holds_alternative<CurrentBill>(found))
        fail("bill " + billNo.toStdString() + " refused: " + std::get<Refusal>(found).text.toStdString());
    const CurrentBill& bill = std::get<CurrentBill>(found);
    REPaymentChoice choice;
    // Ticks the bodies not yet settled. The amounts due depend on this choice, so it must be
    // complete before they are worked out.
    for (int b = 0; b < 3; ++b)
        choice.bodies[b] = !bodySettled(bill.master, static_cast<Body>(b));
    const REAmountsDue due = reAmountsDue(bill, inst.districtRates, today, choice);
    REReceiptInput in;
    in.bill = &bill;
    in.installation = &inst;
    in.due = &due;
    in.choice = choice;
    in.streetLightDistrict = inst.streetLightDistrict();
    in.received = today;
    // The collector is taken to receive exactly what is due for the chosen bodies.
    in.amountReceived = due.payment;
    const BillRecord& r = bill.bill;
    in.payor = {r.text("Name").trimmed(), r.text("Addr1").trimmed(), r.text("Addr2").trimmed(), r.text("City").trimmed(),
                r.text("State").trimmed(), r.text("ZipCode").trimmed(), r.text("ZipCode2").trimmed()};
    in.checknum = QStringLiteral("CASH");
    in.name = r.text("Name").trimmed();
    in.map3 = r.text("Map3").trimmed();
    in.map4 = r.text("Map4").trimmed();
    in.map5 = r.text("Map5").trimmed();
    REReceiptDraft draft = draftREReceipt(in);
    // The bill number comes from the master row, the control number from the bill record in force.
    // Unlike the per capita input, the real estate one is given none of these keys, so they are
    // set on the rows afterwards.
    draft.rows.billNo = bill.master.text("BillNo");
    draft.rows.control = r.text("Control");
    draft.rows.adjNo = bill.adjNo;
    applyTolerance(draft.rows, toleranceCase(draft.remainder, inst.tolerance()), draft.remainder);
    return draft.rows;
}

PostingRows draftPC(const Installation& inst, const QString& billNo, const QDate& today)
{
    auto found = findBill(Connection(), TaxKind::PerCapita, billNo);
    if (!std::holds_alternative<CurrentBill>(found))
        fail("per capita bill " + billNo.toStdString() + " refused: " + std::get<Refusal>(found).text.toStdString());
    const CurrentBill& bill = std::get<CurrentBill>(found);
    const AmountsAtPeriods due = amountsAtPeriods<PerCapita>(bill.bill, periodsFor(inst.districtRates, today));
    PCReceiptInput in;
    in.bill = &bill;
    in.installation = &inst;
    in.control = bill.bill.text("Control");
    in.billNo = bill.master.text("BillNo");
    in.adjNo = bill.adjNo;
    in.name = bill.bill.text("Name").trimmed();
    in.received = today;
    in.due = &due;
    // A body is ticked when its payment flag on the master row is not set. The ticks must stand
    // before the next step, which adds up the amount received from them.
    for (int b = 0; b < 3; ++b)
        in.ticked[b] = !flagSet(bill.master.text(QLatin1String(PayFlagColumns[b])));
    in.amountReceived = paymentOfTicked(due, bill.master, in.ticked);
    in.payor = {in.name, bill.bill.text("Addr1").trimmed(), bill.bill.text("Addr2").trimmed(),
                bill.bill.text("City").trimmed(), bill.bill.text("State").trimmed(),
                bill.bill.text("ZipCode").trimmed(), bill.bill.text("ZipCode2").trimmed()};
    in.checknum = QStringLiteral("CASH");
    PCReceiptDraft draft = draftPCReceipt(in);
    applyTolerance(draft.rows, toleranceCase(draft.remainder, inst.tolerance()), draft.remainder);
    return draft.rows;
}

// What differs between the two taxes, so that one body of code can time both. The table names are
// put into the SQL as they are, without quoting, and the two pointers lead to the drafting
// function and to the program's own posting for that tax.
struct Kind
{
    const char* name;
    const char* master;
    const char* receipts;
    const char* counter;
    PostingRows (*draft)(const Installation&, const QString&, const QDate&);
    PostedReceipt (*post)(DatabaseConnection&, const PostingRows&, const QVector<RefundEntry>&, const QDate&,
                          const QString&);
};

const Kind REKind{"real estate", "LKMaster", "LKReceipt", "LKReceiptNum", draftRE, postPayment<RealEstate>};
const Kind PCKind{"per capita", "PCMaster", "PCReceipt", "PCReceiptNum", draftPC, postPayment<PerCapita>};

// Unpaid bills of a kind, shuffled, handed out a run's worth at a time.
class UnpaidBills
{
public:
    UnpaidBills(const QString& file, const Kind& kind, std::uint64_t seed)
    {
        sqlite3* db = openDirect(file, true);
        // All four flags must be blank: no body paid, and no version of the bill, which
        // expectCalledUpDirect insists on. A row with a NULL flag is left out too, because
        // trim(NULL) = '' is not true in SQL. The temporary text lives until column has returned.
        m_bills = column(db, QStringLiteral("select BillNo from %1 where trim(CPayFlag) = '' and trim(TPayFlag) = '' "
                                            "and trim(SPayFlag) = '' and trim(AdjFlag) = '' order by rowid")
                                 .arg(QLatin1String(kind.master))
                                 .toUtf8()
                                 .constData());
        sqlite3_close(db);
        shuffle(m_bills, seed);
    }
    // Hands out the next n bills and moves on, so none is given twice by the same object. Three
    // ways of 5 runs with 100 postings need 1,500 bills; a request that would go past the end
    // stops the benchmark rather than giving a short run.
    QStringList take(int n)
    {
        if (m_next + n > m_bills.size())
            fail("too few unpaid bills for the postings");
        const QStringList some = m_bills.mid(m_next, n);
        m_next += n;
        return some;
    }

private:
    QStringList m_bills;
    qsizetype m_next = 0;
};

std::vector<std::vector<PostingRows>> drafts(const Kind& kind, const Installation& inst, UnpaidBills& bills,
                                             const Options& o, const QDate& today)
{
    // Drafting is done for all the runs at once, before the timing starts, so that finding the
    // bill and working out its amounts don't count as posting. A draft carries the values it saw;
    // its bill must not change before it is posted. It has no receipt number yet.
    std::vector<std::vector<PostingRows>> runs(std::size_t(o.runs));
    for (auto& run : runs) {
        for (const QString& no : bills.take(o.postings))
            run.push_back(kind.draft(inst, no, today));
    }
    return runs;
}

QString flagsUpdate(const Kind& kind, const PostingRows& rows, bool literals)
{
    // Builds the update of the payment flags. With placeholders, the flags come in the order of
    // billFlags and the bill number last, and callers must bind them so. Two flags X and Y give
    // "set X = ?, Y = ? where Billno = ?"; the entries bring their own leading space.
    QStringList sets;
    for (const auto& [column, flag] : rows.billFlags)
        sets << QStringLiteral(" %1 = %2").arg(column, literals ? SqlLiteral(flag) : QStringLiteral("?"));
    // The three texts go in through one call, which replaces the markers in a single pass. Chained
    // calls would also replace a %2 or %3 that happened to stand in a literal already inserted.
    return QStringLiteral("Update %1 set%2 where Billno = %3")
        .arg(QLatin1String(kind.master), sets.join(QLatin1Char(',')), literals ? SqlLiteral(rows.billNo) : QStringLiteral("?"));
}

QVariant receiptValue(const QString& column, const QVariant& value, const QString& recnum, const PostingRows& rows)
{
    // The receipt number is known once the counter has been read inside the transaction, so it
    // takes the place of whatever the draft holds. Overage and refund come from the fields of the
    // rows. Column names are compared without regard to case; other columns keep their drafted
    // value.
    if (column.compare(QLatin1String("Recnum"), Qt::CaseInsensitive) == 0)
        return recnum;
    if (column.compare(QLatin1String("Overage"), Qt::CaseInsensitive) == 0)
        return rows.overage.toDouble();
    if (column.compare(QLatin1String("Refund"), Qt::CaseInsensitive) == 0)
        return rows.refund.toDouble();
    return value;
}

QString receiptInsert(const Kind& kind, const PostingRows& rows, const QString& recnum, bool literals)
{
    // With placeholders the receipt number doesn't show in the text, so receipts with the same
    // columns share one text and thus one prepared statement. The values must be bound in the
    // order of receiptColumns.
    QStringList columns, values;
    for (const auto& [column, value] : rows.receiptColumns) {
        columns << column;
        values << (literals ? literal(receiptValue(column, value, recnum, rows)) : QStringLiteral("?"));
    }
    return QStringLiteral("Insert into %1 (%2) Values (%3)")
        .arg(QLatin1String(kind.receipts), columns.join(QStringLiteral(", ")), values.join(QLatin1Char(',')));
}

// The statement the posting reads its bill again with, under its lock: the columns it rests on.
QString calledUpRead(const Kind& kind, const CalledUp& c)
{
    // Flags first, then amounts: expectCalledUpDirect matches the values by position and must go
    // through them in the same order.
    QStringList columns;
    for (const auto& seen : c.flags + c.amounts)
        columns << seen.first;
    return QStringLiteral("Select %1 from %2 where BillNo = ?").arg(columns.join(QStringLiteral(", ")), QLatin1String(kind.master));
}

// The statement a rate row is read again with, under the same lock: the columns the posting rests
// on, by the row's key.
QString rateRead(const SeenRateRow& row, bool literals)
{
    // The placeholders follow the order of row.key, and the result columns that of row.columns;
    // expectRateRowDirect relies on both.
    QStringList columns, keys;
    for (const auto& seen : row.columns)
        columns << seen.first;
    for (const auto& [column, value] : row.key)
        keys << column + QStringLiteral(" = ") + (literals ? SqlLiteral(value.toString()) : QStringLiteral("?"));
    return QStringLiteral("Select %1 from Millfile where %2")
        .arg(columns.join(QStringLiteral(", ")), keys.join(QStringLiteral(" and ")));
}

// Column i of the current row as the posting saw it: numbers to fifteen digits, texts trimmed, a
// null only as a null.
bool sameDirect(sqlite3_stmt* s, int i, const QVariant& value)
{
    // The stored type decides how to compare. 0.1 + 0.2 is held as 0.30000000000000004, yet to
    // fifteen digits it prints as 0.3 and so equals a plain 0.3, where comparing the doubles
    // themselves would report a change.
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL:
        return value.isNull();
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_double(s, i), 'g', 15) == QString::number(value.toDouble(), 'g', 15);
    default:
        return !value.isNull() && text(s, i).trimmed() == value.toString().trimmed();
    }
}

// The same comparison through the C API, on a bill without versions as the benchmark's are.
void expectCalledUpDirect(sqlite3* db, sqlite3_stmt* s, const CalledUp& c)
{
    // Only the master row is read again here, so a bill with versions would be checked
    // incompletely; it stops the run.
    if (c.lastAdjNo)
        fail("a bill with versions among the postings");
    const QByteArray billNo = c.billNo.toUtf8();
    sqlite3_bind_text(s, 1, billNo.constData(), -1, SQLITE_STATIC);
    if (sqlite3_step(s) != SQLITE_ROW)
        fail("bill " + c.billNo.toStdString() + " is gone: " + sqlite3_errmsg(db));
    int i = 0;
    for (const auto& [column, value] : c.flags + c.amounts) {
        if (!sameDirect(s, i, value))
            fail("bill " + c.billNo.toStdString() + " changed in its " + column.toStdString());
        ++i;
    }
    // Must come before the statement's next use: binding to one that has been stepped and not
    // reset fails with SQLITE_MISUSE.
    sqlite3_reset(s);
}

void expectRateRowDirect(sqlite3* db, sqlite3_stmt* s, const SeenRateRow& row)
{
    // Parameters are counted from 1 and result columns from 0, which is why i starts over after
    // the step.
    int i = 1;
    for (const auto& key : row.key)
        bind(s, i++, key.second);
    if (sqlite3_step(s) != SQLITE_ROW)
        fail(std::string("a rate row is gone: ") + sqlite3_errmsg(db));
    i = 0;
    for (const auto& [column, value] : row.columns) {
        if (!sameDirect(s, i++, value))
            fail("a rate row changed in its " + column.toStdString());
    }
    sqlite3_reset(s);
}

std::vector<Row> postings(const Kind& kind, const Installation& inst, const Options& o, const QString& file,
                          Shell& shell, const QDate& today, std::vector<std::string>& notes)
{
    // One supply serves all three ways, so no bill is posted twice and each way finds its bills
    // still unpaid.
    UnpaidBills bills(file, kind, o.seed);
    const QString taxYear = inst.countyRates.text("TaxYear").left(4);
    // A run times all its postings together; this factor brings it down to one. With 50 postings
    // it is 0.02.
    const double perPosting = 1.0 / o.postings;
    Row row{std::string(kind.name) + " posting (one transaction)", {}, {}, {}};

    const auto programDrafts = drafts(kind, inst, bills, o, today);
    row.program = timeRuns(o.runs, [&](int run) {
        for (const PostingRows& rows : programDrafts[std::size_t(run)])
            kind.post(Connection(), rows, {}, today, taxYear);
    });
    row.program.scale(perPosting);

    // The same statements through the C API, each text prepared once and reused.
    const auto apiDrafts = drafts(kind, inst, bills, o, today);
    sqlite3* direct = openDirect(file, false);
    // The text is the key, so statements that differ in their columns are kept apart. They stay in
    // use until the shell's scripts have been built, and are finalized at the end of the function.
    QHash<QString, sqlite3_stmt*> prepared;
    auto statement = [&](const QString& sql) {
        // The reference into the hash holds until the next insertion; the pointer itself is
        // returned, so later growth of the hash does no harm to callers.
        sqlite3_stmt*& s = prepared[sql];
        if (!s)
            s = prepare(direct, sql);
        return s;
    };
    row.capi = timeRuns(o.runs, [&](int run) {
        for (const PostingRows& rows : apiDrafts[std::size_t(run)]) {
            // Takes the write lock at once. From here to COMMIT no other connection can write, so
            // neither the values compared below nor the counter can change before the posting
            // rests on them.
            execDirect(direct, "BEGIN IMMEDIATE");
            expectCalledUpDirect(direct, statement(calledUpRead(kind, rows.calledUp)), rows.calledUp);
            for (const SeenRateRow& rates : rows.calledUp.rates)
                expectRateRowDirect(direct, statement(rateRead(rates, false)), rates);
            sqlite3_stmt* flags = statement(flagsUpdate(kind, rows, false));
            int i = 1;
            for (const auto& f : rows.billFlags)
                bind(flags, i++, f.second);
            bind(flags, i, rows.billNo);
            if (sqlite3_step(flags) != SQLITE_DONE)
                fail(sqlite3_errmsg(direct));
            sqlite3_reset(flags);
            sqlite3_stmt* counter = statement(QStringLiteral("Select * from %1").arg(QLatin1String(kind.counter)));
            if (sqlite3_step(counter) != SQLITE_ROW)
                fail("no receipt counter");
            // The number must be taken before readAll, which steps past the row and resets the
            // statement.
            const qint64 number = sqlite3_column_int64(counter, 0);
            readAll(counter);
            sqlite3_stmt* next = statement(QStringLiteral("Update %1 set ReceiptNum=?").arg(QLatin1String(kind.counter)));
            // The receipt gets the number as read, and the counter moves on to the next: with 500
            // in the table this receipt is 500 and 501 is stored.
            sqlite3_bind_int64(next, 1, number + 1);
            sqlite3_step(next);
            sqlite3_reset(next);
            const QString recnum = MakeReceiptNumber(today, number);
            sqlite3_stmt* insert = statement(receiptInsert(kind, rows, recnum, false));
            i = 1;
            for (const auto& [column, value] : rows.receiptColumns)
                bind(insert, i++, receiptValue(column, value, recnum, rows));
            if (sqlite3_step(insert) != SQLITE_DONE)
                fail(sqlite3_errmsg(direct));
            sqlite3_reset(insert);
            execDirect(direct, "COMMIT");
        }
    });
    row.capi.scale(perPosting);

    // The gate's own part of a posting, free of the noise of the writes: its judgement of the
    // transaction's writes, as the C API gives them, timed alone over many postings.
    struct Write
    {
        QString sql;
        QVariantList values;
    };
    // Three writes for each posting: flags, counter and receipt, with their values in binding
    // order. The texts and values are made up here once, so that the timing below covers no
    // building of SQL. Nothing is executed; the receipt number 1 merely fills its place.
    std::vector<Write> writes;
    for (const auto& run : apiDrafts)
        for (const PostingRows& rows : run) {
            QVariantList flags;
            for (const auto& f : rows.billFlags)
                flags << f.second;
            flags << rows.billNo;
            writes.push_back({flagsUpdate(kind, rows, false), flags});
            writes.push_back(
                {QStringLiteral("Update %1 set ReceiptNum=?").arg(QLatin1String(kind.counter)), {qint64(1)}});
            const QString recnum = MakeReceiptNumber(today, 1);
            QVariantList receipt;
            for (const auto& [column, value] : rows.receiptColumns)
                receipt << receiptValue(column, value, recnum, rows);
            writes.push_back({receiptInsert(kind, rows, recnum, false), receipt});
        }
    constexpr int Rounds = 20;
    // A refusal comes back as a text, and none means the write may pass. A refused write stops the
    // benchmark, since the figure is meant for postings that go through.
    Runs judged = timeRuns(o.runs, [&](int) {
        for (int k = 0; k < Rounds; ++k)
            for (const Write& w : writes)
                if (const std::optional<QString> refused = refusalOfWrite(w.sql, w.values))
                    fail("the write gate refused a posting: " + refused->toStdString());
    });
    // One run judges the drafts of all runs, twenty times over. With 5 runs of 100 postings that
    // is 20 * 5 * 100 = 10,000 postings, or 30,000 writes, and the result is the time for one
    // posting.
    judged.scale(1.0 / (Rounds * double(o.runs) * o.postings));
    char judgedText[96];
    std::snprintf(judgedText, sizeof judgedText, "%.4f ms (%.4f-%.4f)", judged.median(), judged.min(), judged.max());
    notes.push_back(std::string(kind.name) + " posting: the write gate's judgement of its writes alone: " + judgedText);

    const auto shellDrafts = drafts(kind, inst, bills, o, today);
    row.shell = shell.time(QStringLiteral("postings"), [&](int run) {
        // The script holds ready-made literals, so the receipt numbers have to be fixed before the
        // shell starts. Each script begins from the counter as it then stands: at 500, three
        // postings get 500, 501 and 502 and leave 503.
        sqlite3_stmt* counter = statement(QStringLiteral("Select ReceiptNum from %1").arg(QLatin1String(kind.counter)));
        sqlite3_step(counter);
        qint64 number = sqlite3_column_int64(counter, 0);
        // Ends the read, so that this connection holds no read lock while the shell writes to the
        // same file.
        sqlite3_reset(counter);
        QString script;
        for (const PostingRows& rows : shellDrafts[std::size_t(run)]) {
            // The text has a single question mark, the bill number's, so replacing them all is
            // exact as long as no column name contains one.
            script += QStringLiteral("BEGIN IMMEDIATE;\n")
                      + QString(calledUpRead(kind, rows.calledUp)).replace(QLatin1Char('?'), SqlLiteral(rows.billNo))
                      + QStringLiteral(";\n");
            for (const SeenRateRow& rates : rows.calledUp.rates)
                script += rateRead(rates, true) + QStringLiteral(";\n");
            script += flagsUpdate(kind, rows, true) + QStringLiteral(";\n");
            script += QStringLiteral("Select * from %1;\n").arg(QLatin1String(kind.counter));
            script += QStringLiteral("Update %1 set ReceiptNum=%2;\n").arg(QLatin1String(kind.counter)).arg(number + 1);
            script += receiptInsert(kind, rows, MakeReceiptNumber(today, number), true) + QStringLiteral(";\nCOMMIT;\n");
            ++number;
        }
        return script;
    }, o.runs, false);
    row.shell.scale(perPosting);
    for (sqlite3_stmt* s : prepared)
        sqlite3_finalize(s);
    sqlite3_close(direct);
    return {row};
}

// The posting as Accept finishes it after the collector's Yes: the transaction, then the open
// taxpayer list brought up to date.
std::vector<Row> postingsWithList(const Installation& inst, const Options& o, const QString& file, const QDate& today)
{
    // Reads the file anew, so bills whose flags the earlier postings filled in are no longer
    // offered.
    UnpaidBills bills(file, REKind, o.seed + 7);
    const QString taxYear = inst.countyRates.text("TaxYear").left(4);
    // The refresh follows the posting, so that the list reads what has been committed. Both rows
    // below go through this same function; the state of the list is what sets them apart.
    auto accept = [&](const PostingRows& rows) {
        postPayment<RealEstate>(Connection(), rows, {}, today, taxYear);
        refreshOpenList<frmREQueryLK>(REQueryOpen, QStringLiteral("Receive Payment"), QStringLiteral("taxpayer list"), rows.billNo);
    };
    Row closed{"real estate Accept, taxpayer list closed", {}, {}, {}};
    const auto closedDrafts = drafts(REKind, inst, bills, o, today);
    closed.program = timeRuns(o.runs, [&](int run) {
        for (const PostingRows& rows : closedDrafts[std::size_t(run)])
            accept(rows);
    });
    closed.program.scale(1.0 / o.postings);

    // Opened after the closed case has been timed, and filled by a search on M, so that the
    // refresh has a loaded list to work on.
    frmREQueryLK& list = windows().window<frmREQueryLK>();
    list.optName->setChecked(true);
    list.txtName->setText(QStringLiteral("M"));
    list.cmdSearch_Click();
    Row open{"real estate Accept, taxpayer list open", {}, {}, {}};
    const auto openDrafts = drafts(REKind, inst, bills, o, today);
    open.program = timeRuns(o.runs, [&](int run) {
        for (const PostingRows& rows : openDrafts[std::size_t(run)])
            accept(rows);
    });
    open.program.scale(1.0 / o.postings);
    windows().unload(&list);
    return {closed, open};
}

// ---- the taxpayer list

QString orderedStatement(const ListQuery& q)
{
    // Needs at least one order column; an empty list would leave a bare "order by", which is a
    // syntax error.
    return q.sql + QStringLiteral(" order by ") + q.order.join(QStringLiteral(", "));
}

std::vector<Row> lists(const Options& o, const QString& file, Shell& shell)
{
    sqlite3* direct = openDirect(file, true);
    // Prepares outside the timing, so a run covers stepping and reading alone.
    auto viaApi = [&](const ListQuery& q) {
        sqlite3_stmt* s = prepare(direct, orderedStatement(q));
        Runs r = timeRuns(o.runs, [&](int) { readAll(s); });
        sqlite3_finalize(s);
        return r;
    };

    const ListQuery byBill = reTaxpayerList(SearchType::BillNo);
    Row full{"taxpayer list, full read in bill order", {}, {}, {}};
    full.program = timeRuns(o.runs, [&](int) { readListRows(byBill); });
    full.capi = viaApi(byBill);
    full.shell = shell.time(QStringLiteral("fullread"), [&](int) { return orderedStatement(byBill) + QStringLiteral(";\n"); },
                            o.runs);

    // The search letter is no part of this query: the C API and the shell read the list ordered
    // for a name search, while the window also clears, fills and finds its row.
    const ListQuery byName = reTaxpayerList(SearchType::Name);
    Row search{"taxpayer list, name search (window)", {}, {}, {}};
    frmREQueryLK& list = windows().window<frmREQueryLK>();
    search.program = timeRuns(o.runs, [&](int) {
        // Clearing first makes each run start from the same state instead of from the result of
        // the one before.
        list.cmdClearScreen_Click();
        list.optName->setChecked(true);
        list.txtName->setText(QStringLiteral("M"));
        list.cmdSearch_Click();
        if (list.currentRow() < 0)
            fail("the name search found no row");
    });
    windows().unload(&list);
    search.capi = viaApi(byName);
    search.shell = shell.time(QStringLiteral("namesearch"), [&](int) { return orderedStatement(byName) + QStringLiteral(";\n"); },
                              o.runs);
    sqlite3_close(direct);
    return {full, search};
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is constructed, so this must come first. A platform
    // set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    useSystemPrinters();
    const Options o = parseOptions(app.arguments());
    if (o.shell.isEmpty())
        fail("the sqlite3 shell is not installed (or give --shell)");
    // In place before the program's own functions run, so that a message box from any of them ends
    // the benchmark instead of blocking it.
    NoDialogs noDialogs;
    setDialogs(&noDialogs);

    // The directory and the database in it are deleted when this object goes out of scope at the
    // end of main.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    const auto made = Clock::now();
    makeDemoDistrict(o, file);
    std::printf("levykeep-makedb --demo: %.2f s\n", msSince(made) / 1000);
    openProgramConnection(dir.filePath(QStringLiteral("odbc")), QStringLiteral("LkBench"), file, o.loadExt);
    Shell shell(o.shell, file, dir);

    std::vector<Row> rows;
    std::vector<std::string> notes;
    try {
        RereadTaxYearAndCaption();
        // The installation and the date are read once, so that all the ways post with the same
        // rates and the same day, even if a run goes past midnight.
        const Installation inst = readInstallation(Connection());
        const QDate today = QDate::currentDate();
        // The look-ups come before the postings and so see the demo district as it was made; the
        // lists come last and read it with the payments in it.
        rows.push_back(lookUps(o, file, shell));
        for (const Row& r : postings(REKind, inst, o, file, shell, today, notes))
            rows.push_back(r);
        for (const Row& r : postings(PCKind, inst, o, file, shell, today, notes))
            rows.push_back(r);
        for (const Row& r : postingsWithList(inst, o, file, today))
            rows.push_back(r);
        for (const Row& r : lists(o, file, shell))
            rows.push_back(r);
    } catch (const std::exception& e) {
        fail(std::string("failed: ") + e.what());
    }
    // Taken out before noDialogs is destroyed, so that no pointer to it is left behind.
    setDialogs(nullptr);
    Connection().close();
    printTable(rows, o);
    for (const std::string& note : notes)
        std::printf("%s\n", note.c_str());
    return 0;
}
