#pragma once

// Handing a chosen bill or receipt from a query window to the task window that works on it.
// One mechanism for every source and target: the tax kind's flag is set for the whole hand-over
// (and cleared however it ends), the target is shown through the registry, cleared, given the
// number, and its look-up runs as when the collector leaves its box.
//
// A target is handed to only when its window offers the members the steps use; the query
// windows disable the button of a target that does not. The program puts these steps behind
// the hand-overs of HandOverTargets.h at start-up (app/HandOvers.cpp).

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QString>

#include <concepts>
#include <optional>

template <class T>
concept TaskWindow = requires(T& t) {
    t.Form_Load();
    T::staticMetaObject;
};

template <class T>
concept BillLookUpTarget = TaskWindow<T> && requires(T& t) {
    t.cmdClearScreen_Click();
    t.txtBillNo->setText(QString());
    t.txtBillNo_LostFocus();
};

template <class T>
concept AdjustTarget = TaskWindow<T> && requires(T& t) {
    t.cmdClearScreen_Click();
    t.txtBillNo->setText(QString());
    t.cboAction->setCurrentIndex(0);
};

template <class T>
concept TaxBillTarget = TaskWindow<T> && requires(T& t) {
    t.txtBillNo->setText(QString());
    t.txtNumberOfMailers->setText(QString());
    t.cmdOK->setFocus();
};

template <class T>
concept HomesteadTaxBillTarget = TaxBillTarget<T> && requires(T& t) { t.chkPrintHomestead->setChecked(true); };

template <class T>
concept ReceiptLookUpTarget = TaskWindow<T> && requires(T& t) {
    t.cmdClearScreen_Click();
    t.txtRecnum->setText(QString());
    t.txtRecnum_LostFocus();
};

template <class T>
concept ReceiptVoidTarget = TaskWindow<T> && requires(T& t) {
    t.cmdClearScreen_Click();
    t.txtRecnum->setText(QString());
    t.txtReason->setFocus();
};

// What the scan window's hand-overs use: the number box and its look-up, nothing of the query's.
template <class T>
concept ScanBillTarget = TaskWindow<T> && requires(T& t) {
    t.txtBillNo->setText(QString());
    t.txtBillNo_LostFocus();
};

template <class T>
concept ScanAdjustTarget = ScanBillTarget<T> && requires(T& t) { t.cboAction->setCurrentIndex(0); };

template <class T>
concept ScanReceiptTarget = TaskWindow<T> && requires(T& t) {
    t.txtRecnum->setText(QString());
    t.txtRecnum_LostFocus();
};

namespace handover_detail {

// The steps every hand-over shares. flag may be null (the tax-bill windows read no flag).
template <class Target, class Steps>
Target* run(bool* flag, Steps&& steps)
{
    std::optional<HandOverFlag> guard;
    if (flag)
        guard.emplace(*flag);
    QPointer<Target> target = &windows().show<Target>();
    if (!target || !windows().isLoaded(target.data()))
        return nullptr;  // the window closed itself while loading
    steps(*target);
    return target.data();
}

} // namespace handover_detail

// Payment and address-change windows: cleared, the bill number written, its look-up run.
template <BillLookUpTarget Target>
Target* handOverBill(bool& flag, const QString& billNo)
{
    return handover_detail::run<Target>(&flag, [&](Target& t) {
        t.cmdClearScreen_Click();
        t.txtBillNo->setText(billNo);
        t.txtBillNo_LostFocus();
    });
}

// Adjustment windows: their bill box looks a five-character number up by itself, while the flag
// is still set. The real estate list also chooses the first action.
template <AdjustTarget Target>
Target* handOverBillToAdjust(bool& flag, const QString& billNo, bool chooseFirstAction)
{
    return handover_detail::run<Target>(&flag, [&](Target& t) {
        t.cmdClearScreen_Click();
        if (chooseFirstAction)
            t.cboAction->setCurrentIndex(0);
        t.txtBillNo->setText(billNo);
    });
}

// Tax-bill windows: no flag and no clearing; this one bill, the focus on OK. coupons: the real
// estate window's "Print Coupons" option.
template <TaxBillTarget Target>
Target* handOverBillToTaxBills(const QString& billNo, std::optional<bool> coupons = std::nullopt)
{
    return handover_detail::run<Target>(nullptr, [&](Target& t) {
        t.txtBillNo->setText(billNo);
        t.txtNumberOfMailers->setText(QStringLiteral("1"));
        if constexpr (HomesteadTaxBillTarget<Target>) {
            if (coupons)
                t.chkPrintHomestead->setChecked(*coupons);
        }
        t.cmdOK->setFocus();
    });
}

// Reprint windows and the per capita void window: cleared, the receipt number written, its
// look-up run.
template <ReceiptLookUpTarget Target>
Target* handOverReceipt(bool& flag, const QString& recnum)
{
    return handover_detail::run<Target>(&flag, [&](Target& t) {
        t.cmdClearScreen_Click();
        t.txtRecnum->setText(recnum);
        t.txtRecnum_LostFocus();
    });
}

// The real estate void window looks a twelve-character number up by itself; the list then puts
// the focus in its reason box.
template <ReceiptVoidTarget Target>
Target* handOverReceiptToVoid(bool& flag, const QString& recnum)
{
    return handover_detail::run<Target>(&flag, [&](Target& t) {
        t.cmdClearScreen_Click();
        t.txtRecnum->setText(recnum);
        t.txtReason->setFocus();
    });
}

// The scan window's hand-overs: no flag and no clearing, so that the number arrives as if typed,
// and the target's look-up is called. The number is written with the box's change handler quiet:
// the windows that look a full number up as it is typed would otherwise look it up twice.
namespace handover_detail {

template <class Box>
void writeQuietly(Box* box, const QString& text)
{
    const QSignalBlocker quiet(box);
    box->setText(text);
}

} // namespace handover_detail

template <ScanBillTarget Target>
Target* scanBill(const QString& billNo)
{
    return handover_detail::run<Target>(nullptr, [&](Target& t) {
        handover_detail::writeQuietly(t.txtBillNo, billNo);
        t.txtBillNo_LostFocus();
    });
}

// Adjustment windows: "Adjust An Existing Tax Bill" is chosen first.
template <ScanAdjustTarget Target>
Target* scanBillToAdjust(const QString& billNo)
{
    return handover_detail::run<Target>(nullptr, [&](Target& t) {
        t.cboAction->setCurrentIndex(0);
        handover_detail::writeQuietly(t.txtBillNo, billNo);
        t.txtBillNo_LostFocus();
    });
}

template <ScanReceiptTarget Target>
Target* scanReceipt(const QString& recnum)
{
    return handover_detail::run<Target>(nullptr, [&](Target& t) {
        handover_detail::writeQuietly(t.txtRecnum, recnum);
        t.txtRecnum_LostFocus();
    });
}
