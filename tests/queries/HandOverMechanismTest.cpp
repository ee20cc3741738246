/*
 * Checks how a query window passes a bill or receipt number to a task window, using fakes that
 * note each call together with the state of the query flag at that moment. A hand-over raises the
 * flag, clears the target, writes the number and in some variants looks it up, then drops the
 * flag; a scan does only the writing and the look-up. The flags are program-wide and the windows
 * stay in the registry, so both are reset between tests. A test points watched at the flag it
 * expects to be used before it hands anything over.
 */
#include "FakeTargets.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "queries/HandOver.h"

#include <gtest/gtest.h>

const bool* FakeBillWindow::watched = nullptr;
const bool* FakeReceiptWindow::watched = nullptr;

namespace {

QString flagText(const bool* flag)
{
    // With no flag being watched the text is "off", so a fake can be used before watched is set.
    return flag && *flag ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

FakeBillWindow::FakeBillWindow()
    : txtBillNo(new QLineEdit(this)), cboAction(new QComboBox(this))
{
    cboAction->addItems({"Adjust An Existing Tax Bill", "Add A New Tax Bill To The Duplicate"});
    // Adding items to an empty combo box selects the first one. Without this reset a test could
    // not tell whether the hand-over chose an action.
    cboAction->setCurrentIndex(-1);
    // As the adjustment windows do: five characters look the bill up at once.
    connect(txtBillNo, &QLineEdit::textChanged, this, [this](const QString& t) {
        calls << QStringLiteral("write ") + t + QLatin1Char(' ') + flagText(watched);
    });
}

// A type of its own, so that the test for a throwing target accepts no other exception.
struct ClearFailed {};

void FakeBillWindow::cmdClearScreen_Click()
{
    // Thrown before anything is logged, as a target that fails at its first step.
    if (failOnClear)
        throw ClearFailed{};
    calls << QStringLiteral("clear ") + flagText(watched);
}

void FakeBillWindow::txtBillNo_LostFocus()
{
    calls << QStringLiteral("look up ") + flagText(watched);
}

FakeTaxBillWindow::FakeTaxBillWindow()
    : txtBillNo(new QLineEdit(this)), txtNumberOfMailers(new QLineEdit(this)), chkPrintHomestead(new QCheckBox(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this))
{
}

FakeReceiptWindow::FakeReceiptWindow() : txtRecnum(new QLineEdit(this)), txtReason(new QLineEdit(this))
{
    connect(txtRecnum, &QLineEdit::textChanged, this, [this](const QString& t) {
        calls << QStringLiteral("write ") + t + QLatin1Char(' ') + flagText(watched);
    });
}

void FakeReceiptWindow::cmdClearScreen_Click()
{
    calls << QStringLiteral("clear ") + flagText(watched);
}

void FakeReceiptWindow::txtRecnum_LostFocus()
{
    calls << QStringLiteral("look up ") + flagText(watched);
}

namespace {

class HandOverMechanism : public ::testing::Test
{
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override
    {
        // A fake left in the registry would be used again by the next test, with its old calls and
        // perhaps failOnClear still set.
        windows().closeAllExcept();
        ResetProgramState();
    }
};

TEST_F(HandOverMechanism, BillWithLookUpRunsItsStepsInOrderUnderTheFlag)
{
    FakeBillWindow::watched = &CalledFromREQuery;
    FakeBillWindow* w = handOverBill<FakeBillWindow>(CalledFromREQuery, "  101");
    ASSERT_NE(w, nullptr);
    // The number keeps its two leading blanks, so with the separating one there are three blanks
    // after "write". The flag must be on at each step and off once the call returns.
    EXPECT_EQ(w->calls, (QStringList{"clear on", "write   101 on", "look up on"}));
    EXPECT_FALSE(CalledFromREQuery);
    EXPECT_TRUE(windows().isLoaded<FakeBillWindow>());
    // The open window is used again, not a second one.
    w->calls.clear();
    EXPECT_EQ(handOverBill<FakeBillWindow>(CalledFromREQuery, "  102"), w);
    // Three calls again only because the number differs: the fake's clear leaves the box as it
    // was, and writing the same text would raise no textChanged.
    EXPECT_EQ(w->calls.size(), 3);
}

TEST_F(HandOverMechanism, AdjustmentVariantChoosesTheFirstActionOnlyWhenAsked)
{
    FakeBillWindow::watched = &CalledFromPCQuery;
    FakeBillWindow* w = handOverBillToAdjust<FakeBillWindow>(CalledFromPCQuery, "  101", false);
    // No look-up is expected in this variant; writing the number is the last step.
    EXPECT_EQ(w->calls, (QStringList{"clear on", "write   101 on"}));
    EXPECT_EQ(w->cboAction->currentIndex(), -1);
    handOverBillToAdjust<FakeBillWindow>(CalledFromPCQuery, "  102", true);
    EXPECT_EQ(w->cboAction->currentText(), "Adjust An Existing Tax Bill");
    EXPECT_FALSE(CalledFromPCQuery);
}

TEST_F(HandOverMechanism, TaxBillVariantSetsOneMailerAndTheCouponOption)
{
    FakeTaxBillWindow* w = handOverBillToTaxBills<FakeTaxBillWindow>("  101", true);
    EXPECT_EQ(w->txtBillNo->text(), "  101");
    EXPECT_EQ(w->txtNumberOfMailers->text(), "1");
    EXPECT_TRUE(w->chkPrintHomestead->isChecked());
    // The same window is used again with its box still checked, so false has to uncheck it and not
    // merely leave it alone.
    handOverBillToTaxBills<FakeTaxBillWindow>("  102", false);
    EXPECT_FALSE(w->chkPrintHomestead->isChecked());
    EXPECT_FALSE(CalledFromREQuery);
}

TEST_F(HandOverMechanism, ReceiptVariants)
{
    FakeReceiptWindow::watched = &CalledFromREQuery;
    FakeReceiptWindow* w = handOverReceipt<FakeReceiptWindow>(CalledFromREQuery, "201405150001");
    EXPECT_EQ(w->calls, (QStringList{"clear on", "write 201405150001 on", "look up on"}));
    // The next hand-over reuses this window, so the log is emptied to hold only its own calls.
    w->calls.clear();
    // The real estate void window looks the number up by itself; the list only writes it.
    handOverReceiptToVoid<FakeReceiptWindow>(CalledFromREQuery, "201405150002");
    EXPECT_EQ(w->calls, (QStringList{"clear on", "write 201405150002 on"}));
    EXPECT_FALSE(CalledFromREQuery);
}

// A scanned number arrives as if typed: no query flag, nothing cleared, the box written without
// its change handler (which would look a full number up a second time), the look-up called once.
TEST_F(HandOverMechanism, ScanVariantsSetNoFlagClearNothingAndLookUpOnce)
{
    // Watched although a scan takes no flag, so that the log can show it off during the look-up.
    FakeBillWindow::watched = &CalledFromREQuery;
    FakeBillWindow* w = scanBill<FakeBillWindow>("  101");
    ASSERT_NE(w, nullptr);
    // The single entry covers three things: no clear, no change signal from the box, and exactly
    // one look-up. The box's content is therefore checked separately.
    EXPECT_EQ(w->calls, QStringList{"look up off"});
    EXPECT_EQ(w->txtBillNo->text(), "  101");
    EXPECT_EQ(w->cboAction->currentIndex(), -1);

    w->calls.clear();
    FakeBillWindow::watched = &CalledFromPCQuery;
    EXPECT_EQ(scanBillToAdjust<FakeBillWindow>("  102"), w);
    EXPECT_EQ(w->calls, QStringList{"look up off"});
    // Unlike the plain scan above, this one also picks the first action.
    EXPECT_EQ(w->cboAction->currentText(), "Adjust An Existing Tax Bill");
    EXPECT_EQ(w->txtBillNo->text(), "  102");

    FakeReceiptWindow::watched = &CalledFromREQuery;
    FakeReceiptWindow* r = scanReceipt<FakeReceiptWindow>("201405150001");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->calls, QStringList{"look up off"});
    EXPECT_EQ(r->txtRecnum->text(), "201405150001");
    EXPECT_FALSE(CalledFromREQuery);
    EXPECT_FALSE(CalledFromPCQuery);
}

TEST_F(HandOverMechanism, FlagIsClearedWhenTheTargetThrows)
{
    FakeBillWindow::watched = &CalledFromREQuery;
    // Opened through the registry beforehand so that the failure can be armed; the hand-over then
    // finds this same window.
    windows().window<FakeBillWindow>().failOnClear = true;
    EXPECT_THROW(handOverBill<FakeBillWindow>(CalledFromREQuery, "  101"), ClearFailed);
    // The exception reaches the caller, yet the flag must not stay on, or later calls would be
    // taken as coming from the query.
    EXPECT_FALSE(CalledFromREQuery);
}

} // namespace
