#include "utilities/LateBillingRun.h"
#include "db/ReadJudgement.h"

#include "db/DbError.h"
#include "db/InsideStatements.h"
#include "db/Transaction.h"
#include "platform/KeepAnswering.h"

#include <optional>

namespace {

QString mmddyyyy(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// A driven window's run; a database failure inside it is that step not done.
bool driven(const std::function<bool()>& run)
{
    try {
        return run();
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

LateBillingOutcome RunLateBillingSteps(DatabaseConnection& db, const LateBillingTicks& ticked,
                                       const LateBillingDrivers& drivers, const QDate& today,
                                       const LateBillingProgress& progress)
{
    // Every statement of the run answers the window system from inside the driver: the written
    // steps', and those of the windows it drives, whose check of the file before they print reads
    // whole tables before their print job's own scope is open.
    LateBillingOutcome outcome;
    std::optional<AnswerInsideStatements> answering;
    try {
        answering.emplace(db, keepAnswering);
    } catch (const DbError& e) {
        outcome.failure = e.text();
        return outcome;
    }
    auto drive = [&](LateBillingStep step, const std::function<bool()>& run) {
        if (ticked[step] && !driven(run))
            outcome.notDone << step;
    };
    const QString yearStart = QStringLiteral("01/01/") + QString::number(today.year());
    const QString todayText = mmddyyyy(today);

    drive(REYearReport, [&] { return drivers.reAdjustmentReport(yearStart, todayText); });
    drive(PCYearReport, [&] { return drivers.pcAdjustmentReport(yearStart, todayText); });

    // One transaction: a failure in any written step leaves the data file as it was.
    try {
        const WholeFileRun wholeFile(db);
        Transaction t(db);
        const LateBillingState state = readLateBillingState(db);
        if (ticked[REAddedTaxes])
            UpdateRealEstateAdds(db, state, progress);
        if (ticked[PCAddedTaxes])
            UpdatePerCapitaAdds(db, state, progress);
        if (ticked[REExonerations])
            ExonerateLateBilledRealEstate(db, state, today, progress);
        if (ticked[PCExonerations])
            ExonerateLateBilledPerCapita(db, state, today, progress);
        t.commit();
    } catch (const DbError& e) {
        outcome.failure = e.text();
        return outcome;
    }

    drive(RETodayReport, [&] { return drivers.reAdjustmentReport(todayText, todayText); });
    drive(PCTodayReport, [&] { return drivers.pcAdjustmentReport(todayText, todayText); });
    drive(RETaxBills, [&] {
        // Both passes print the same bills; the second adds the coupons' payment instructions.
        const bool first = drivers.reTaxBills(false);
        const bool second = drivers.reTaxBills(true);
        return first && second;
    });
    drive(PCTaxBills, [&] { return drivers.pcTaxBills(); });
    return outcome;
}
