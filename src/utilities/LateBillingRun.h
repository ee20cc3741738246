#pragma once

// The late billing run: its ten steps in their fixed order, the four steps that write (one
// transaction), and the report and bill windows it drives through their controls and print
// handlers. The driving is one template per kind of window, so any window offering the members
// (the real ones, or stand-ins) can be driven.

#include "db/ColumnCheck.h"
#include "platform/WindowRegistry.h"
#include "utilities/LateBilling.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <type_traits>

enum LateBillingStep {
    REYearReport,
    PCYearReport,
    REAddedTaxes,
    PCAddedTaxes,
    REExonerations,
    PCExonerations,
    RETodayReport,
    PCTodayReport,
    RETaxBills,
    PCTaxBills,
    LateBillingStepCount
};

using LateBillingTicks = std::array<bool, LateBillingStepCount>;

// The driven windows' runs; each says whether its run completed (it printed and unloaded itself).
struct LateBillingDrivers
{
    std::function<bool(const QString& start, const QString& end)> reAdjustmentReport;
    std::function<bool(const QString& start, const QString& end)> pcAdjustmentReport;
    std::function<bool(bool coupons)> reTaxBills;
    std::function<bool()> pcTaxBills;
};

struct LateBillingOutcome
{
    QString failure;                  // the database's text when steps 3 to 6 were rolled back
    QVector<LateBillingStep> notDone; // ticked steps that did not complete
    bool failed() const { return !failure.isEmpty(); }
};


// Runs the ticked steps in order: the year's reports, the added bills' taxes and the exonerations
// in one transaction, today's reports and the bills (real estate in two passes, without and with
// the coupons). A database failure rolls the written steps back and skips the rest. The written
// steps figure from the rates, the municipality and the special taxes as read inside their
// transaction, not as the window read them when it opened: a rate saved at another workstation
// meanwhile is billed, never undone.
LateBillingOutcome RunLateBillingSteps(DatabaseConnection& db, const LateBillingTicks& ticked,
                                       const LateBillingDrivers& drivers, const QDate& today,
                                       const LateBillingProgress& progress);

namespace latebilling_detail {

// A print handler that says whether its run completed is believed; one that says nothing has
// completed when its window unloaded itself (it stays open only when it stopped before printing).
template <class W, class Handler>
bool completedRun(QPointer<W> w, Handler&& handler)
{
    if constexpr (std::is_same_v<std::invoke_result_t<Handler>, bool>) {
        return handler();
    } else {
        handler();
        return !w || !windows().isLoaded(w.data());
    }
}

template <class W>
QPointer<W> shown()
{
    QPointer<W> w = &windows().show<W>();
    if (!w || !windows().isLoaded(w.data()))
        return nullptr;
    w->repaint();
    return w;
}

} // namespace latebilling_detail

template <class Report>
bool DriveAdjustmentReport(const QString& start, const QString& end)
{
    QPointer<Report> w = latebilling_detail::shown<Report>();
    if (!w)
        return false;
    w->txtStartDate->setText(start);
    w->txtEndDate->setText(end);
    return latebilling_detail::completedRun(w, [&] { return w->cmdPrint_Click(); });
}

// coupons: the real estate window's "Print Coupons"; the per capita window has none.
template <class Bills>
bool DriveTaxBills(std::optional<bool> coupons)
{
    QPointer<Bills> w = latebilling_detail::shown<Bills>();
    if (!w)
        return false;
    w->txtNumberOfMailers->setText(QStringLiteral("99999"));
    w->chkPrintAddr->setChecked(true);
    if constexpr (requires { w->chkPrintHomestead; }) {
        if (coupons)
            w->chkPrintHomestead->setChecked(*coupons);
    }
    return latebilling_detail::completedRun(w, [&] { return w->cmdOK_Click(); });
}
