/*
 * Types into boxes and lists through QTest and reads back what arrives, to check the key helpers
 * alone, together and as the windows install them. The first tests put the helpers on bare
 * controls, where capitals, a typing limit and the scan start have to share the same keys. The
 * last one builds each listed window, takes one control out of it through a member pointer and
 * types two small letters. The windows are built but neither loaded nor shown.
 */
#include "platform/KeyPress.h"
#include "addresses/frmPCAddressChange.h"
#include "addresses/frmREAddressChange.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREAdjustTaxBill.h"
#include "bills/frmREPrintTaxBills.h"
#include "distribution/frmREPrintDistributionSchool.h"
#include "payments/frmPCRefund.h"
#include "payments/frmREReceivePayment.h"
#include "payments/frmRERefund.h"
#include "receipts/frmPCReprintReceipt.h"
#include "receipts/frmPCVoidReceipt.h"
#include "receipts/frmREReprintReceipt.h"
#include "receipts/frmREVoidReceipt.h"
#include "platform/ScanOpener.h"
#include "platform/TypingLimit.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// Capitals typed into a box go through its typing limit and its scan start, whichever was
// installed first; what is pasted keeps its case.
TEST(CapitalsTyped, GoThroughTheBoxsOtherKeyFilters)
{
    // Qt runs the event filter installed last before the others, so both orders are tried.
    for (const bool capitalsFirst : {true, false}) {
        SCOPED_TRACE(capitalsFirst ? "capitals first" : "capitals last");
        QLineEdit box;
        if (capitalsFirst)
            capitalsTyped(&box);
        LimitTyping(&box, 4);
        ScanOpener::watch(&box);
        if (!capitalsFirst)
            capitalsTyped(&box);
        int opened = 0;
        ScanOpener::setOpener([&] { ++opened; });
        // A star typed into the empty box calls the opener and is not left in the text.
        QTest::keyClicks(&box, "*");
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(box.text().toStdString(), "");
        // Six keys against a limit of four: "AB1-" fills the box, and the c and d are dropped.
        QTest::keyClicks(&box, "ab1-cd");
        EXPECT_EQ(box.text().toStdString(), "AB1-");
        // Selects "B1". The x replaces both characters and leaves "AX-", the y makes "AXY-", and
        // the z finds the box full again. The limit thus has to count the text that remains after
        // the selection is replaced.
        box.setSelection(1, 2);
        QTest::keyClicks(&box, "xyz");
        EXPECT_EQ(box.text().toStdString(), "AXY-");
        box.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("pa"));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text().toStdString(), "pa");
        // The opener holds a reference to opened, which ends with this pass of the loop, so it
        // must be taken out first.
        ScanOpener::setOpener({});
    }
}

TEST(CapitalsTyped, InAnEditableList)
{
    QComboBox list;
    // A list has a line edit to type into only once it is editable, so this comes before
    // capitalsTyped.
    list.setEditable(true);
    capitalsTyped(&list);
    QTest::keyClicks(&list, "pa");
    EXPECT_EQ(list.currentText().toStdString(), "PA");
}

// A window's key handler: a changed character is typed as changed, through the box's limit; a
// swallowed one is not typed at all.
TEST(OnKeyTyped, ChangesOrSwallowsWhatIsTyped)
{
    QLineEdit box;
    LimitTyping(&box, 3);
    // Setting the character to a null QChar swallows the key. Of "a1b2cd" the digits vanish
    // without using up the limit, A, B and C fill the three places, and the d is refused.
    onKeyTyped(&box, [](QChar& c) { c = c.isDigit() ? QChar() : c.toUpper(); });
    QTest::keyClicks(&box, "a1b2cd");
    EXPECT_EQ(box.text().toStdString(), "ABC");
}

namespace {

// A window as its constructor builds it, and one of its controls.
using Built = std::pair<std::unique_ptr<QWidget>, QWidget*>;

// Base is separate from W because a pointer to an inherited member has the type of the class that
// declares it. W cannot be deduced and is named in each call.
template <class W, class Base, class C>
Built built(C* Base::*member)
{
    auto w = std::make_unique<W>();
    // Read before the window is moved into the pair. The move hands over ownership only; the
    // window stays where it is, so the pointer remains good.
    QWidget* control = (*w).*member;
    return {std::move(w), control};
}

} // namespace

// Every box and list of the windows that takes typed letters as capitals, as the window builds it.
TEST(CapitalsTyped, InEveryWindowThatTakesThem)
{
    // Each entry is a function, so a window is built only when its turn comes.
    const std::pair<const char*, std::function<Built()>> cases[] = {
        {"frmREReceivePayment txtBillNo", [] { return built<frmREReceivePayment>(&frmREReceivePayment::txtBillNo); }},
        {"frmRERefund cboState", [] { return built<frmRERefund>(&frmRERefund::cboState); }},
        {"frmPCRefund cboState", [] { return built<frmPCRefund>(&frmPCRefund::cboState); }},
        {"frmREPrintDistributionSchool txtPrintDisbNum",
         [] { return built<frmREPrintDistributionSchool>(&frmREPrintDistributionSchool::txtPrintDisbNum); }},
        {"frmREVoidReceipt txtRecnum", [] { return built<frmREVoidReceipt>(&frmREVoidReceipt::txtRecnum); }},
        {"frmPCVoidReceipt txtRecnum", [] { return built<frmPCVoidReceipt>(&frmPCVoidReceipt::txtRecnum); }},
        {"frmREReprintReceipt txtRecnum", [] { return built<frmREReprintReceipt>(&frmREReprintReceipt::txtRecnum); }},
        {"frmPCReprintReceipt txtRecnum", [] { return built<frmPCReprintReceipt>(&frmPCReprintReceipt::txtRecnum); }},
        {"frmREAddressChange txtBillNo", [] { return built<frmREAddressChange>(&frmREAddressChange::txtBillNo); }},
        {"frmREAddressChange txtControl", [] { return built<frmREAddressChange>(&frmREAddressChange::txtControl); }},
        {"frmREAddressChange cboNewState", [] { return built<frmREAddressChange>(&frmREAddressChange::cboNewState); }},
        {"frmPCAddressChange txtBillNo", [] { return built<frmPCAddressChange>(&frmPCAddressChange::txtBillNo); }},
        {"frmPCAddressChange txtControl", [] { return built<frmPCAddressChange>(&frmPCAddressChange::txtControl); }},
        {"frmPCAddressChange cboNewState", [] { return built<frmPCAddressChange>(&frmPCAddressChange::cboNewState); }},
        {"frmREAdjustTaxBill txtBillNo", [] { return built<frmREAdjustTaxBill>(&frmREAdjustTaxBill::txtBillNo); }},
        {"frmREAdjustTaxBill txtControl", [] { return built<frmREAdjustTaxBill>(&frmREAdjustTaxBill::txtControl); }},
        {"frmREAdjustTaxBill cboState", [] { return built<frmREAdjustTaxBill>(&frmREAdjustTaxBill::cboState); }},
        {"frmREPrintTaxBills txtBillNo", [] { return built<frmREPrintTaxBills>(&frmREPrintTaxBills::txtBillNo); }},
        {"frmPCPrintTaxBills txtBillNo", [] { return built<frmPCPrintTaxBills>(&frmPCPrintTaxBills::txtBillNo); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // window owns the control and must live to the end of the pass.
        auto [window, control] = make();
        // A disabled widget takes no keys, so the result must not hang on how the window leaves
        // its control at first.
        control->setEnabled(true);
        QTest::keyClicks(control, "ab");
        auto* list = qobject_cast<QComboBox*>(control);
        // A control that is no list is taken to be a QLineEdit without a check, so a new entry
        // must be one or the other.
        const QString typed = list ? list->currentText() : qobject_cast<QLineEdit*>(control)->text();
        EXPECT_EQ(typed.toStdString(), "AB");
    }
}
