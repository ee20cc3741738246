#pragma once

// Steps both payment windows and both refund windows take on their own controls. The windows keep
// their own classes; these templates only rely on the control names the twins share.

#include "payments/ReceivePayment.h"

#include "db/DatabaseConnection.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ListRequery.h"
#include "platform/ProgramState.h"
#include "platform/TypingLimit.h"
#include "platform/WindowRegistry.h"
#include "db/ChangedElsewhere.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <QComboBox>
#include <QLineEdit>

// The payor of the last payment a payment window posted, kept across clearing the window: each
// text cut or padded to its width, the check number as typed.
struct PreviousPayor
{
    FixedText<50> PrevPayor, PrevPAddr1, PrevPAddr2;
    FixedText<35> PrevPCity;
    FixedText<2> PrevPState;
    FixedText<5> PrevPZipCode;
    FixedText<4> PrevPZipCode2;
    QString PrevChecknum;
};

inline const QString PaymentAmountMask = QStringLiteral("$###,###,##0.00");

// The amount box's check: a number that fits the payment mask and is above zero, shown again in
// that mask. False after the
// warning, with the focus in the box.
inline bool checkPaymentAmount(QLineEdit* box)
{
    Money amount;
    const bool numeric = parseAmountForMask(box->text(), PaymentAmountMask, &amount);
    if (!numeric || amount <= Money()) {
        dialogs().message(QStringLiteral("Enter Payment Amount"),
                          numeric ? QStringLiteral("Payment Amount Must Be Greater Than Zero")
                                  : QStringLiteral("Invalid Payment Amount"),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        box->setFocus();
        return false;
    }
    box->setText(FormatByMask(amount, PaymentAmountMask));
    return true;
}

// A box Accept checks again: its text changed since its own check, or it is empty.
inline bool changedSinceChecked(const QString& text, const QString& accepted)
{
    return text.trimmed().isEmpty() || text.trimmed() != accepted.trimmed();
}

// Accept's checks of the payor, check number and amount boxes of a payment window, each box only
// when changedSinceChecked; the "O" and "C" shortcuts apply. False after a refusal, shown with the
// focus in the box at fault.
template <class Window>
bool checkPaymentEntries(Window& w, QString& acceptedPayor, QString& acceptedChecknum, const QString& acceptedAmount)
{
    auto refuse = [](const QString& title, const QString& text, QWidget* focus) {
        dialogs().message(title, text, DialogIcon::Exclamation, DialogButtons::Ok);
        focus->setFocus();
        return false;
    };
    if (changedSinceChecked(w.txtPayor->text(), acceptedPayor)) {
        if (w.txtPayor->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Enter Payor"), QStringLiteral("Payor Must Be Specified"), w.txtPayor);
        if (isOwnerShortcut(w.txtPayor->text()))
            SetCarriedOver(w.txtPayor, w.txtName->text().trimmed());
        acceptedPayor = w.txtPayor->text();
    }
    if (changedSinceChecked(w.txtChecknum->text(), acceptedChecknum)) {
        if (w.txtChecknum->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Enter Check Number"), QStringLiteral("Check Number/Cash Must Be Specified"),
                          w.txtChecknum);
        if (isCashShortcut(w.txtChecknum->text()))
            w.txtChecknum->setText(QStringLiteral("CASH"));
        acceptedChecknum = w.txtChecknum->text();
    }
    return !changedSinceChecked(w.txtAmount->text(), acceptedAmount) || checkPaymentAmount(w.txtAmount);
}

// The states list of a state box, from tbl_States.
inline void addStates(QComboBox* box)
{
    for (const QString& state : readStates(Connection()))
        box->addItem(state);
}

// The name and address boxes txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2:
// the owner of a payment window, the payee of a refund window.
template <class Window>
Payor addressBoxes(const Window& w)
{
    return {w.txtName->text(),          w.txtAddr1->text(),   w.txtAddr2->text(),   w.txtCity->text(),
            w.cboState->currentText(), w.txtZipCode->text(), w.txtZipCode2->text()};
}

template <class Window>
void setAddressBoxes(Window& w, const Payor& p)
{
    w.txtName->setText(p.name);
    w.txtAddr1->setText(p.addr1);
    w.txtAddr2->setText(p.addr2);
    w.txtCity->setText(p.city);
    w.cboState->setEditText(p.state);
    w.txtZipCode->setText(p.zipCode);
    w.txtZipCode2->setText(p.zipCode2);
}

// The payor boxes of a payment window.
template <class Window>
Payor payorBoxes(const Window& w)
{
    return {w.txtPayor->text(),         w.txtPAddr1->text(),   w.txtPAddr2->text(),   w.txtPCity->text(),
            w.cboPState->currentText(), w.txtPZipCode->text(), w.txtPZipCode2->text()};
}

// The payor boxes filled with the party's texts, trimmed.
template <class Window>
void setPayorBoxesTrimmed(Window& w, const Payor& p)
{
    // The owner's texts as the receipt will hold them.
    SetCarriedOver(w.txtPayor, p.name.trimmed());
    SetCarriedOver(w.txtPAddr1, p.addr1.trimmed());
    SetCarriedOver(w.txtPAddr2, p.addr2.trimmed());
    SetCarriedOver(w.txtPCity, p.city.trimmed());
    SetCarriedOver(w.cboPState, p.state.trimmed());
    SetCarriedOver(w.txtPZipCode, p.zipCode.trimmed());
    SetCarriedOver(w.txtPZipCode2, p.zipCode2.trimmed());
}

// The "O" shortcut of the payor box: the owner shown becomes the payor.
template <class Window>
void copyOwnerToPayor(Window& w)
{
    setPayorBoxesTrimmed(w, addressBoxes(w));
}

// The previous payor (the fixed texts PrevPayor to PrevPZipCode2 and PrevChecknum): Accept keeps
// the payor and check number shown; Previous Payor Info puts the payor back.
template <class Window>
void rememberPayor(Window& w)
{
    const Payor p = payorBoxes(w);
    w.PrevPayor = p.name;
    w.PrevPAddr1 = p.addr1;
    w.PrevPAddr2 = p.addr2;
    w.PrevPCity = p.city;
    w.PrevPState = p.state;
    w.PrevPZipCode = p.zipCode;
    w.PrevPZipCode2 = p.zipCode2;
    w.PrevChecknum = w.txtChecknum->text();
}

template <class Window>
void restorePreviousPayor(Window& w)
{
    setPayorBoxesTrimmed(w, {w.PrevPayor, w.PrevPAddr1, w.PrevPAddr2, w.PrevPCity, w.PrevPState, w.PrevPZipCode,
                             w.PrevPZipCode2});
}

// The refund of a payment about to be posted: the refund window is shown modally over the bill,
// payor and owner of the payment window, and the refunds it applied come back. Nothing is shown
// for no refund. The payment writes the refunds with its receipt.
template <class RefundWindow, class PaymentWindow>
QVector<RefundEntry> takeRefunds(const PaymentWindow& w, Money refund)
{
    RefundHandOver& h = refundHandOver();
    h = RefundHandOver{};
    if (refund <= Money())
        return {};
    RefundAmount = refund;
    h.control = w.txtControl->text();
    h.billNo = w.txtBillNo->text();
    h.adjNo = w.txtAdjNo->text();
    if constexpr (requires { w.txtMap3; }) {
        h.map3 = w.txtMap3->text();
        h.map4 = w.txtMap4->text();
        h.map5 = w.txtMap5->text();
    }
    h.payor = payorBoxes(w);
    h.owner = addressBoxes(w);
    windows().showModal<RefundWindow>();
    return h.applied;
}

// The posting of a payment window; its transaction waits for the data file while another copy's
// run holds it, with the wait window.
template <class Kind>
WriteOutcome postFromWindow(const QString& title, const PostingRows& rows, const QVector<RefundEntry>& refunds,
                           const QDate& entered, const QString& taxYear, PostedReceipt& posted)
{
    return RunWrite(title, QStringLiteral("The payment was not recorded: "),
                    [&] { posted = postPayment<Kind>(Connection(), rows, refunds, entered, taxYear); });
}

// Before the refund window: the collector types no payees for a bill that has changed meanwhile.
// The posting checks again under its lock.
inline WriteOutcome checkBeforeRefunds(const QString& title, const PostingRows& rows)
{
    if (rows.refund <= Money())
        return WriteOutcome::Written;
    return RunWrite(title, QStringLiteral("The payment was not recorded: "),
                    [&] { expectCalledUp(Connection(), rows.calledUp); });
}

// One refund of a refund window (txtRefund, txtDesc1 and the payee's address boxes): the entry
// checks against what is left, then the refund joins the hand-over. False after a refusal, shown
// with the focus on the box at fault.
template <class RefundWindow>
bool applyRefundEntry(RefundWindow& w, Money left, Money* amount)
{
    if (const auto refusal = checkRefundEntry(w.txtRefund->text(), left, w.txtDesc1->text(), amount)) {
        dialogs().message(refusal->title, refusal->text, DialogIcon::Exclamation, DialogButtons::Ok);
        (refusal->focus == RefundField::Reason ? w.txtDesc1 : w.txtRefund)->setFocus();
        return false;
    }
    refundHandOver().applied.push_back({addressBoxes(w), w.txtDesc1->text(), *amount});
    return true;
}

// After a refund that leaves some of the refund to distribute: the boxes of the entry are emptied
// for the next payee.
template <class RefundWindow>
void clearRefundEntry(RefundWindow& w)
{
    for (QLineEdit* e : {w.txtRefund, w.txtName, w.txtAddr1, w.txtAddr2, w.txtCity, w.txtZipCode, w.txtZipCode2, w.txtDesc1})
        e->clear();
    w.cboState->setEditText(QString());
    w.txtRefund->setFocus();
}

// The whole refund distributed: the refund window says so and closes.
template <class RefundWindow>
void finishRefunds(RefundWindow& w)
{
    dialogs().message(QStringLiteral("Apply Refund"), QStringLiteral("The total amount of the refund has been applied."),
                      DialogIcon::None, DialogButtons::Ok);
    w.close();
}

// Query_ReQuery on an open list window (named by its class), so it shows the payment (or void) just recorded. Only an
// open list is refreshed (a stale flag must not load the window); a failure is shown under the
// task's title, naming the list, what was recorded staying recorded.
// With a bill number only that bill's rows are read again (a posting changes no other row), at
// the cost of a few rows instead of the whole list.
inline void refreshOpenList(const QString& listClass, bool listOpen, const QString& title,
                            const QString& listName = QStringLiteral("taxpayer list"), const QString& billNo = QString())
{
    if (!listOpen)
        return;
    auto* list = dynamic_cast<ListRequery*>(windows().findByName(listClass));
    if (!list)
        return;
    RunTrapped(title, QStringLiteral("The ") + listName + QStringLiteral(" could not be refreshed: "), [&] {
        if (billNo.isEmpty())
            list->Query_ReQuery();
        else
            list->Query_ReQuery(billNo);
    });
}

// The same for a caller that knows the list's class.
template <class ListWindow>
void refreshOpenList(bool listOpen, const QString& title, const QString& listName = QStringLiteral("taxpayer list"),
                     const QString& billNo = QString())
{
    refreshOpenList(QString::fromLatin1(ListWindow::staticMetaObject.className()), listOpen, title, listName, billNo);
}
