// Times posting real estate payments on a demo district through the data source, as Accept does
// once the collector has confirmed: the bill's look-up and amounts due, then the one-transaction
// posting (pay flags, receipt counter, receipt row). Prints the time per posting.
#include "BenchSupport.h"
#include "db/DatabaseConnection.h"
#include "makedb/Prng.h"
#include "payments/ReceivePayment.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <variant>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Gives milliseconds with their fraction, so a posting shorter than a millisecond does not read as
// 0.
double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using bench::fail;
using bench::mean;
using bench::median;

// Distinct bills on which nothing has been paid yet, picked at random.
std::vector<QString> pickUnpaidBills(const QString& file, int count, std::uint64_t seed)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        fail("cannot open " + file.toStdString());
    sqlite3_stmt* stmt = nullptr;
    // A pay flag counts as unpaid when it is empty or holds only spaces. A null flag fails the
    // comparison in SQL, so such a bill is left out.
    sqlite3_prepare_v2(db,
                       "select BillNo from LKMaster where trim(CPayFlag) = '' and trim(TPayFlag) = '' and "
                       "trim(SPayFlag) = '' order by rowid",
                       -1, &stmt, nullptr);
    std::vector<QString> all;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        all.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // The shuffle below needs at least count bills, or it would run past the end of the list.
    if (static_cast<int>(all.size()) < count)
        fail("fewer unpaid bills than postings in " + file.toStdString());
    makedb::Prng rng(seed);
    // Each step swaps a random bill from the part not yet fixed into place i. With 10 bills and 3
    // postings the draws come from places 0-9, 1-9 and 2-9, and the first three places are kept.
    // No bill can come twice, so no posting meets a bill that an earlier one has already paid.
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)  // a partial shuffle
        std::swap(all[i], all[i + rng.below(all.size() - i)]);
    all.resize(static_cast<std::size_t>(count));
    return all;
}

// Both times end at the same point, after the posting, so posting is a part of whole and the two
// must not be added.
struct Timing
{
    double whole = 0;    // look-up, amounts and posting
    double posting = 0;  // the posting transaction alone
};

// One payment of everything the bill owes, in cash by its owner, as the window builds it.
Timing postOne(DatabaseConnection& db, const Installation& inst, const QString& billNo, const QDate& today)
{
    const auto start = Clock::now();
    auto found = findBill(db, TaxKind::RealEstate, billNo);
    if (!std::holds_alternative<CurrentBill>(found))
        fail("bill " + billNo.toStdString() + " refused: " + std::get<Refusal>(found).text.toStdString());
    // A reference into found, not a copy. The receipt input below keeps a pointer to it, so found
    // has to live until the draft is made.
    const CurrentBill& bill = std::get<CurrentBill>(found);

    REPaymentChoice choice;
    // Chooses each of the three bodies that is not settled on the master row, so the payment
    // covers everything still open.
    for (int b = 0; b < 3; ++b)
        choice.bodies[b] = !bodySettled(bill.master, static_cast<Body>(b));
    const REAmountsDue due = reAmountsDue(bill, inst.districtRates, today, choice);

    REReceiptInput in;
    // The input holds the addresses of bill and due, so both must outlive the call to
    // draftREReceipt.
    in.bill = &bill;
    in.due = &due;
    in.choice = choice;
    in.streetLightDistrict = inst.streetLightDistrict();
    in.received = today;
    // What is received equals what was worked out as due, which is why a rejection by the
    // tolerance further down is treated as a failed run and not as an ordinary outcome.
    in.amountReceived = due.payment;
    const BillRecord& row = bill.bill;
    in.payor = {row.text("Name").trimmed(), row.text("Addr1").trimmed(), row.text("Addr2").trimmed(),
                row.text("City").trimmed(), row.text("State").trimmed(), row.text("ZipCode").trimmed(),
                row.text("ZipCode2").trimmed()};
    in.checknum = QStringLiteral("CASH");
    in.name = row.text("Name").trimmed();
    in.map3 = row.text("Map3").trimmed();
    in.map4 = row.text("Map4").trimmed();
    in.map5 = row.text("Map5").trimmed();
    REReceiptDraft draft = draftREReceipt(in);
    // These keys are put on the rows after drafting and must be in place before posting. The bill
    // number comes from the master row, the control from the current bill's own row.
    draft.rows.billNo = bill.master.text("BillNo");
    draft.rows.control = row.text("Control");
    draft.rows.adjNo = bill.adjNo;
    const ToleranceCase tc = toleranceCase(draft.remainder, inst.tolerance());
    if (tc == ToleranceCase::Rejected)
        fail("bill " + billNo.toStdString() + ": the payment of what is due was rejected");
    applyTolerance(draft.rows, tc, draft.remainder);

    // The second clock starts only once the rows are complete, so the look-up, the amounts and the
    // draft count in whole but not in posting.
    const auto posting = Clock::now();
    postPayment<RealEstate>(db, draft.rows, {}, today, inst.countyRates.text("TaxYear").left(4));
    return {msSince(start), msSince(posting)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments());
    const int parcels = options.parcels, postings = options.postings;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    bench::makeDemoDistrict(options, file);
    const std::vector<QString> bills = pickUnpaidBills(file, postings, options.seed);

    // Declared before the connection so that the folder is removed only after the connection is
    // gone.
    QTemporaryDir odbc;
    DatabaseConnection db(QStringLiteral("bench-posting"));
    QString error;
    if (!bench::openDataSource(db, odbc.path(), QStringLiteral("LkBenchPosting"), file, options.loadExt, error))
        fail("cannot open the data source: " + error.toStdString());

    std::vector<double> whole, posting;
    try {
        // Read once for all postings and outside their clocks; the time per posting therefore
        // leaves out reading the rates and settings.
        const Installation inst = readInstallation(db);
        const QString count = QStringLiteral("Select count(*) from LKReceipt");
        // The receipts already on file are counted first, so the check after the loop sees just
        // the new ones: 200 before and 250 after means 50 written.
        const int before = db.scalar(count).toInt();
        // One date serves the whole run, so a run that passes midnight still works out every
        // amount for the same day.
        const QDate today = QDate::currentDate();
        for (const QString& billNo : bills) {
            const Timing t = postOne(db, inst, billNo, today);
            whole.push_back(t.whole);
            posting.push_back(t.posting);
        }
        const int written = db.scalar(count).toInt() - before;
        // Catches postings that returned normally without leaving exactly one receipt row each;
        // their times would otherwise be printed as if the work had been done.
        if (written != postings)
            fail(std::to_string(written) + " receipts were written for " + std::to_string(postings) + " postings");
    } catch (const std::exception& e) {
        fail(std::string("posting failed: ") + e.what());
    }
    db.close();

    std::printf("posting a real estate payment on %d parcels through the data source (%d postings):\n", parcels,
                postings);
    // The median shows the usual posting, while the mean and the maximum bring out a few slow ones
    // that the median hides.
    std::printf("  per posting, look-up to receipt row: %7.2f ms median, %7.2f ms mean, %7.2f ms max\n",
                median(whole), mean(whole), *std::max_element(whole.begin(), whole.end()));
    std::printf("  of which the posting transaction:    %7.2f ms median, %7.2f ms mean\n", median(posting),
                mean(posting));
    return 0;
}
