// Times the real estate adjustment window's two database steps on a demo district through the
// data source: the look-up (the bill with its versions and address changes, its payment state
// and the settled bodies) and Accept of a reassessment (the refigure, the land-use description and
// the one-transaction recording of the next version). Prints the time per bill.
#include "BenchSupport.h"
#include "bills/BillAccept.h"
#include "bills/REAdjustRecord.h"
#include "db/Amounts.h"
#include "db/ColumnBlocks.h"
#include "makedb/Prng.h"
#include "payments/PaymentInfo.h"
#include "payments/ReceivePayment.h"
#include "common/TextRules.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::fail;
using bench::mean;
using bench::median;
using bench::msSince;

// Milliseconds for one bill. The recording is a part of accept, so the two must not be added
// together.
struct Timing
{
    double lookUp = 0;
    double accept = 0;
    double recording = 0;  // the transaction alone
};

// The boxes as the look-up leaves them: the version in force, plain and masked as shown.
REAdjustBoxes shownBoxes(const BillRecord& row)
{
    // FloatingPointShortest writes the fewest digits that read back as the same number, so passing
    // an amount through the text box does not round it.
    auto plain = [&](const char* c) { return QString::number(row.number(QLatin1String(c)), 'f', QLocale::FloatingPointShortest); };
    REAdjustBoxes b;
    b.AssLand = plain("AssLand");
    b.AssImpr = plain("AssImpr");
    b.HFace = plain("School");
    b.HSExclusion = plain("HSExclusion");
    b.FSExclusion = plain("FSExclusion");
    b.ExcFace = plain("ExcFace");
    for (int i = 0; i < REComponentCount; ++i)
        b.face[i] = moneyText(amountIn(row, ColumnBlocks::REItems[i]));
    for (int i = 0; i < 3; ++i)
        b.Payment[i] = moneyText(amountIn(row, QStringLiteral("Payment%1").arg(i + 1)));
    return b;
}

// Goes the window's way for one bill: reads it, changes the building assessment, refigures and
// records the next version. It changes the file, so a second call for the same bill would start
// from the version the first one wrote. A bill that is missing, settled or not recorded ends the
// benchmark, so each Timing returned stands for a complete adjustment.
Timing adjustOne(DatabaseConnection& db, const Installation& inst, const REAdjustRates& rates, const QString& billNo,
                 const QDate& today)
{
    const auto start = Clock::now();
    const CurrentBill bill = readCurrentBill(db, TaxKind::RealEstate, billNo);
    if (!bill.found())
        fail("bill " + billNo.toStdString() + " not found whole");
    const BillRecord& m = bill.master;
    // Read for its cost alone, as part of the look-up time; the text is not used afterwards.
    const QString paymentInfo = GetREPaymentInfo(
        db, {m.text("BillNo"), m.text("CPayFlag"), m.text("TPayFlag"), m.text("SPayFlag")}, inst.twpBoro.text("BTFlag"));
    if (settledBodies(m, {}).all())
        fail("bill " + billNo.toStdString() + " is settled");
    const double lookUp = msSince(start);

    const auto accepting = Clock::now();
    const BillRecord& shown = bill.amountRow();
    REAdjustBoxes b = shownBoxes(shown);
    // The cast drops any fraction before 1000 is added, so 45200 becomes "46200". The raised
    // assessment gives the refiguring a real change to work on.
    b.AssImpr = QString::number(qint64(shown.number("AssImpr")) + 1000);
    REAdjustChoices choices;
    choices.county = choices.twp = choices.school = true;
    choices.hfFlag = shown.text("HFFlag") == QLatin1String("A");
    PaidInstallments carry;
    for (int i = 0; i < 3; ++i) {
        // An installment counts as paid when its flag is not blank. The amounts in force go along
        // with the flags, so the refiguring knows both what was paid and what was shown.
        carry.paid[i] = !m.text(QStringLiteral("Pay%1Flag").arg(i + 1)).trimmed().isEmpty();
        carry.shown[i] = amountIn(shown, QStringLiteral("Payment%1").arg(i + 1));
    }
    HeldAmounts held;
    // The order matters: the face amounts are figured from the millages first, and the discounts
    // and penalties then work on the same boxes and held amounts. takeBoxAmounts below reads both,
    // so it has to come after these two calls.
    RefigureREBillFromMillages(b, held, rates, choices, carry);
    RefigureREDiscountPenalty(b, held, rates, false);

    RERecording r;
    auto t = [&](const char* c) { return bill.bill.text(QLatin1String(c)); };
    // The values are matched to the fields by position alone, so an entry added, dropped or moved
    // here shifts the texts after it into the wrong fields. Control and BillNo are passed as
    // stored, without trimming.
    r.texts = {t("Control"), t("BillNo"), t("Name").trimmed(), t("Map3").trimmed(), t("Map4").trimmed(),
               t("Map5").trimmed(), t("CoOwner").trimmed(), t("Addr1").trimmed(), t("Addr2").trimmed(),
               t("City").trimmed(), t("State").trimmed(), t("ZipCode").trimmed(), t("ZipCode2").trimmed(),
               t("Desc1").trimmed(), t("Desc2").trimmed(), t("Desc3").trimmed(), t("Acreage").trimmed(),
               t("LandUse").trimmed(), t("DeedBook").trimmed(), t("DeedPage").trimmed(),
               QStringLiteral("REASSESSED")};
    r.LDesc = landUseDescription(db, r.texts.LandUse);
    takeBoxAmounts(r, b, held);
    r.HFFlag = choices.hfFlag ? QStringLiteral("A") : QStringLiteral(" ");
    r.MVLand = shown.number("MVLand");
    r.MVImpr = shown.number("MVImpr");
    r.today = today;
    // A bill without versions gets number 1; one whose last version is 2 gets 3. This relies on
    // the versions being listed with the highest number last.
    const int adjNo = bill.versions.isEmpty() ? 1 : int(bill.versions.last().number("AdjNo")) + 1;
    const auto recording = Clock::now();
    // Gets the bill as it was called up along with the function that writes the new version. Any
    // outcome other than Written ends the benchmark, so an adjustment that was turned down does
    // not count as a fast one.
    if (RecordBillAdjustment(db, QStringLiteral("Adjust Tax Bill"), calledUpBill(TaxKind::RealEstate, bill),
                             [&](DatabaseConnection& d) { recordAdjustment(d, r, adjNo); })
        != WriteOutcome::Written)
        fail("bill " + billNo.toStdString() + " was not recorded");
    Q_UNUSED(paymentInfo);
    return {lookUp, msSince(accepting), msSince(recording)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());
    const int count = options.postings;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    bench::makeDemoDistrict(options, file);
    // Picked before the data source is opened, over a separate read-only connection that is closed
    // again. Only bills with a blank county payment flag qualify, and the order by rowid lets the
    // same seed choose the same bills.
    const std::vector<QString> bills = bench::pickDistinct(
        file, "select BillNo from LKMaster where trim(CPayFlag) = '' order by rowid", count, options.seed,
        "open bills than adjustments");

    QTemporaryDir odbc;
    DatabaseConnection db(QStringLiteral("bench-adjust"));
    QString error;
    if (!bench::openDataSource(db, odbc.path(), QStringLiteral("LkBenchAdjust"), file, options.loadExt, error))
        fail("cannot open the data source: " + error.toStdString());

    // One entry per bill in each list, in the order of the bills. The options demand at least one
    // posting, so the medians, means and maxima printed below have values to work on.
    std::vector<double> lookUps, accepts, recordings;
    try {
        const Installation inst = readInstallation(db);
        // The rates and special taxes are read once, outside the timings, and used for all bills.
        QVector<QPair<QString, double>> specials;
        for (const SpecialTax& s : inst.specialTaxes)
            specials.append({s.name, s.mills});
        const REAdjustRates rates = adjustRates(inst.countyRates, inst.districtRates, specials);
        const QString versions = QStringLiteral("Select count(*) from LKAdjust");
        // Counted before and after as a cross-check on the outcomes reported: 50 adjustments must
        // leave exactly 50 more rows in LKAdjust, or the timings are not printed.
        const int before = db.scalar(versions).toInt();
        for (const QString& billNo : bills) {
            const Timing t = adjustOne(db, inst, rates, billNo, QDate::currentDate());
            lookUps.push_back(t.lookUp);
            accepts.push_back(t.accept);
            recordings.push_back(t.recording);
        }
        const int written = db.scalar(versions).toInt() - before;
        if (written != count)
            fail(std::to_string(written) + " versions were written for " + std::to_string(count) + " adjustments");
    } catch (const std::exception& e) {
        fail(std::string("adjusting failed: ") + e.what());
    }
    db.close();

    std::printf("adjusting a real estate bill on %d parcels through the data source (%d bills):\n", options.parcels,
                count);
    std::printf("  look-up (versions, addresses, payment state): %7.2f ms median, %7.2f ms mean, %7.2f ms max\n",
                median(lookUps), mean(lookUps), *std::max_element(lookUps.begin(), lookUps.end()));
    std::printf("  Accept (refigure and recording):              %7.2f ms median, %7.2f ms mean, %7.2f ms max\n",
                median(accepts), mean(accepts), *std::max_element(accepts.begin(), accepts.end()));
    std::printf("  of which the recording transaction:           %7.2f ms median, %7.2f ms mean\n", median(recordings),
                mean(recordings));
    return 0;
}
