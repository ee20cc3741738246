/*
 * Runs an address change from the typed number to the recorded history row, for the windows
 * derived from this class. Leaving a number box looks the bill up; lookedUp then walks through its
 * address history, fills the new side and opens it for entry, and Accept repeats the checks and
 * records the change. Moving the focus or disabling a box can set off the focus handlers, so
 * ButtonPressed, the query flag and m_lookingUp hold them back. NextAddrID links the walk to the
 * write. A derived window must create its controls before it calls wireSharedControls or
 * loadEmpty.
 */
#include "addresses/AddressChangeWindow.h"

#include "common/Format.h"
#include "db/StoredValue.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/KeyPress.h"
#include "platform/ScanOpener.h"
#include "printing/PrintHelpers.h"
#include "payments/PaymentWindows.h"
#include "printing/WindowImage.h"

namespace {

const QString Title = QStringLiteral("Change Address");
const QString WalkTitle = QStringLiteral("Address Change");

} // namespace

AddressChangeWindow::AddressChangeWindow(QWidget* parent) : QWidget(parent)
{
}

void AddressChangeWindow::watchMouseDown(QAbstractButton* button)
{
    // The flag has to go up on the press: clicked comes only with the release, when the box has
    // already lost the focus and its check would have run.
    onMouseDown(button, [this] { ButtonPressed = true; });
}

void AddressChangeWindow::wireSharedControls()
{
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             cmdAccept, cmdQuery, cmdClearScreen, cmdClearAddress, cmdPrintScreen, cmdExit, optBillNo, optControl})
        watchMouseDown(b);
    for (QPushButton* b : {cmdAccept, cmdQuery, cmdClearScreen, cmdClearAddress, cmdPrintScreen, cmdExit})
        b->setAutoDefault(false);

    capitalsTyped(txtBillNo);
    capitalsTyped(txtControl);
    capitalsTyped(cboNewState);
    ScanOpener::watch(txtBillNo);
    ScanOpener::watch(txtControl);

    // A number box loses the focus also when the look-up disables it; only a box the collector
    // leaves looks its number up.
    onLostFocus(txtBillNo, [this] {
        if (txtBillNo->isEnabled() && !m_lookingUp)
            txtBillNo_LostFocus();
    });
    // The look-up's own move to the new name leaves the control box too: that runs no second walk.
    onLostFocus(txtControl, [this] {
        if (txtControl->isEnabled() && !m_lookingUp)
            txtControl_LostFocus();
    });
    onLostFocus(cboNewState, [this] { cboNewState_LostFocus(); });
    onLostFocus(txtNewZipCode, [this] { txtNewZipCode_LostFocus(); });
    onLostFocus(txtNewZipCode2, [this] { txtNewZipCode2_LostFocus(); });

    connect(txtBillNo, &QLineEdit::textChanged, this, Trapped(this, &AddressChangeWindow::txtBillNo_Change));
    connect(txtControl, &QLineEdit::textChanged, this, Trapped(this, &AddressChangeWindow::txtControl_Change));
    connect(cboNewState, &QComboBox::editTextChanged, this, Trapped(this, &AddressChangeWindow::cboNewState_Change));
    // The option buttons use clicked, which setChecked does not emit, so switching them in code
    // runs no handler.
    connect(optBillNo, &QRadioButton::clicked, this, Trapped(this, &AddressChangeWindow::optBillNo_Click));
    connect(optControl, &QRadioButton::clicked, this, Trapped(this, &AddressChangeWindow::optControl_Click));
    // toggled also fires when code changes the box, so Clear Screen's unticking runs chkUSPS_Click
    // as well.
    connect(chkUSPS, &QCheckBox::toggled, this, Trapped(this, &AddressChangeWindow::chkUSPS_Click));
    connect(cmdAccept, &QPushButton::clicked, this, Trapped(this, &AddressChangeWindow::cmdAccept_Click));
    connect(cmdQuery, &QPushButton::clicked, this, Trapped(this, &AddressChangeWindow::cmdQuery_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, Trapped(this, &AddressChangeWindow::cmdClearScreen_Click));
    connect(cmdClearAddress, &QPushButton::clicked, this, Trapped(this, &AddressChangeWindow::cmdClearAddress_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this, Trapped(this, &AddressChangeWindow::cmdPrintScreen_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &AddressChangeWindow::cmdExit_Click));
}

void AddressChangeWindow::loadEmpty()
{
    ButtonPressed = false;
    addStates(cboNewState);
    // Filling an empty combo box can make its first entry current, so the text is emptied to start
    // without a state.
    cboNewState->setEditText(QString());
    optBillNo->setChecked(true);
    txtBillNo->setEnabled(true);
    txtControl->setEnabled(false);
    setBillShown(false);
    chkPrintBill->setEnabled(false);
    // The window opens with the cursor in the bill number box, the first of its tab order.
    txtBillNo->setFocus();
}

// The entries of the box itself are the list that checkNewState compares with, so whatever is
// listed is accepted.
QStringList AddressChangeWindow::stateEntries() const
{
    QStringList states;
    for (int i = 0; i < cboNewState->count(); ++i)
        states << cboNewState->itemText(i);
    return states;
}

bool AddressChangeWindow::passes(const std::optional<FieldRefusal>& refusal, QWidget* box)
{
    if (!refusal)
        return true;
    dialogs().message(refusal->title, refusal->text, DialogIcon::Exclamation, DialogButtons::Ok);
    // Emptying the state box runs cboNewState_Change, which does nothing for a text that is not
    // two characters long.
    if (refusal->emptiesBox) {
        if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->setEditText(QString());
        else if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->clear();
    }
    box->setFocus();
    return false;
}

// ---- looking a bill up

void AddressChangeWindow::txtBillNo_LostFocus()
{
    if (ButtonPressed || txtBillNo->text().trimmed().isEmpty())
        return;
    // The aligned number is put back into the box, so the collector sees the form that is looked
    // up.
    txtBillNo->setText(FormatRightAligned(txtBillNo->text(), QStringLiteral("####0")));
    CurrentBill bill = findAddressBill(Connection(), kind(), txtBillNo->text());
    if (bill.status == BillLookup::NotOnFile) {
        dialogs().message(Title, QStringLiteral("Bill Number Not On File"), DialogIcon::Exclamation, DialogButtons::Ok);
        // Clearing also empties the rejected number and opens the number box for another try.
        cmdClearScreen_Click();
        return;
    }
    lookedUp(std::move(bill));
}

void AddressChangeWindow::txtControl_LostFocus()
{
    if (ButtonPressed || txtControl->text().trimmed().isEmpty())
        return;
    // The control number is looked up just as typed, without the alignment a bill number gets.
    CurrentBill bill = findAddressBillByControl(Connection(), kind(), txtControl->text());
    if (bill.status == BillLookup::NotOnFile) {
        dialogs().message(Title, QStringLiteral("Control Number Not On File"), DialogIcon::Exclamation,
                          DialogButtons::Ok);
        cmdClearScreen_Click();
        return;
    }
    lookedUp(std::move(bill));
}

void AddressChangeWindow::lookedUp(CurrentBill bill)
{
    // An integrity stop closes the whole window after its message, while the other refusals only
    // clear the screen.
    auto integrityStop = [this](const CurrentBill& b) {
        dialogs().message(QLatin1String(IntegrityErrorTitle), b.integrityText(), DialogIcon::Critical,
                          DialogButtons::Ok);
        close();
    };
    // The bill walk reads the versions first; an incomplete one stops every reader of the bill.
    if (bill.status == BillLookup::IncompleteAdjustment)
        return integrityStop(bill);
    // Which address is in force, and whether changes follow it, is read from these flags: a value
    // beyond the table is refused before anything of the bill is shown or written.
    if (const std::optional<QString> beyond =
            currentBillRefusal(Connection(), kind(), bill.master.text("BillNo"))) {
        dialogs().message(Title, *beyond, DialogIcon::Exclamation, DialogButtons::Ok);
        cmdClearScreen_Click();
        return;
    }

    // The bill is kept only after the refusals above, so a refused one never becomes the bill
    // shown.
    m_bill = std::move(bill);
    showMasterAddress(m_bill.master);
    // A bill without history gets 1 for its first row. With rows 1 and 2 the walk below leaves 3,
    // and Accept then passes 2 as the last AddrID seen.
    NextAddrID = 1;
    if (hasAddressChanges(m_bill.master.text("CAddrFlag"))) {
        dialogs().message(WalkTitle, QStringLiteral("Original Bill Before Address Change"), DialogIcon::None,
                          DialogButtons::Ok);
        if (m_bill.status == BillLookup::IncompleteAddressChange)
            return integrityStop(m_bill);
        // The last row walked must be the one with the highest AddrID: recordAddressChange
        // compares the number taken from it with max(AddrID) and would otherwise refuse the
        // change.
        for (const BillRecord& row : m_bill.addresses) {
            showAddressChangeRow(row);
            NextAddrID = row.value("AddrID").toInt() + 1;
            dialogs().message(WalkTitle, QStringLiteral("Address Change Encountered"), DialogIcon::None,
                              DialogButtons::Ok);
        }
    }
    // This comes after the walk, when the last change has been shown, and before the new boxes are
    // enabled for a first look-up, so filling in the state does not make cboNewState_Change jump
    // to the ZIP code.
    copyOldToNew();
    m_lookingUp = true;
    setBillShown(true);
    firstNewBox()->setFocus();
    // Left up, this flag would stop every later look-up from the number boxes.
    m_lookingUp = false;
}

void AddressChangeWindow::setBillShown(bool shown)
{
    m_shown = shown;
    // The box is disabled here but not enabled again when shown is false. Which number box opens
    // depends on the option buttons, so loadEmpty and Clear Screen set that themselves before they
    // call this.
    if (shown)
        txtBillNo->setEnabled(false);
    for (QWidget* w : newEntryBoxes())
        w->setEnabled(shown);
    for (QWidget* w : std::initializer_list<QWidget*>{cboNewState, txtReason, chkReportable, chkUSPS, cmdAccept})
        w->setEnabled(shown);
    chkPrintBill->setEnabled(shown);
    cmdQuery->setEnabled(!shown);
}

// ---- checks of the new address

void AddressChangeWindow::checkCity()
{
    // wireSharedControls does not connect the city box, which is known here only through a hook; a
    // derived window has to call this check when that box loses the focus.
    if (!checksSilenced())
        passes(checkNewCity(newCityText()), newCityBox());
}

void AddressChangeWindow::cboNewState_LostFocus()
{
    if (!checksSilenced())
        passes(checkNewState(cboNewState->currentText(), stateEntries()), cboNewState);
}

void AddressChangeWindow::cboNewState_Change()
{
    // The isEnabled test keeps a state filled in by code from moving the focus while no bill is
    // open for entry.
    if (checksSilenced() || !cboNewState->isEnabled() || cboNewState->currentText().size() != 2)
        return;
    // Leaving the box sets off its own check, so two letters that are not in the list are refused,
    // emptied and the focus is brought back.
    txtNewZipCode->setFocus();
}

void AddressChangeWindow::txtNewZipCode_LostFocus()
{
    if (!checksSilenced())
        passes(checkNewZipCode(txtNewZipCode->text()), txtNewZipCode);
}

void AddressChangeWindow::txtNewZipCode2_LostFocus()
{
    if (!checksSilenced())
        passes(checkNewZipCode2(txtNewZipCode2->text()), txtNewZipCode2);
}

bool AddressChangeWindow::acceptAddressChecks()
{
    // The chain ends at the first refusal, so the collector gets one message and the focus stays
    // in that box. It does not ask checksSilenced, because ButtonPressed is up while Accept runs.
    return passes(checkNewCity(newCityText()), newCityBox())
           && passes(checkNewState(cboNewState->currentText(), stateEntries()), cboNewState)
           && passes(checkNewZipCode(txtNewZipCode->text()), txtNewZipCode)
           && passes(checkNewZipCode2(txtNewZipCode2->text()), txtNewZipCode2);
}

void AddressChangeWindow::chkUSPS_Click()
{
    if (chkUSPS->isChecked()) {
        chkReportable->setChecked(true);
        // A disabled check box still reports its tick, so historyCommon records the change as
        // reportable.
        chkReportable->setEnabled(false);
        txtReason->setText(uspsReason(txtReason->text()));
    } else {
        // Unticking releases the reportable box but leaves the words in the reason; uspsReason
        // keeps a later tick from adding them twice.
        chkReportable->setChecked(false);
        chkReportable->setEnabled(true);
    }
}

// ---- the number boxes

void AddressChangeWindow::txtBillNo_Change()
{
    if (txtBillNo->text().trimmed() == QLatin1String("*"))
        txtBillNo->clear();
}

void AddressChangeWindow::txtControl_Change()
{
    if (txtControl->text().trimmed() == QLatin1String("*"))
        txtControl->clear();
}

void AddressChangeWindow::optBillNo_Click()
{
    // Disabling the other box can take the focus from it; with the flag up, a number half typed
    // there is not looked up.
    ButtonPressed = true;
    optBillNo->setChecked(true);
    optControl->setChecked(false);
    txtBillNo->setEnabled(true);
    txtControl->setEnabled(false);
    txtBillNo->setFocus();
    ButtonPressed = false;
}

void AddressChangeWindow::optControl_Click()
{
    ButtonPressed = true;
    optControl->setChecked(true);
    optBillNo->setChecked(false);
    txtControl->setEnabled(true);
    txtBillNo->setEnabled(false);
    // The box must be enabled before this line, as a disabled widget does not take the focus.
    txtControl->setFocus();
    ButtonPressed = false;
}

HistoryCommon AddressChangeWindow::historyCommon(const QDate& today) const
{
    HistoryCommon c;
    // Control and bill number come from the record looked up, not from the boxes, which may have
    // been edited since.
    c.control = m_bill.master.text("Control");
    c.billNo = m_bill.master.text("BillNo");
    c.addrId = NextAddrID;
    c.state = cboNewState->currentText();
    c.zipCode = txtNewZipCode->text();
    c.zipCode2 = txtNewZipCode2->text();
    c.changed = today;
    c.reason = txtReason->text();
    c.reportable = chkReportable->isChecked();
    c.usps = chkUSPS->isChecked();
    return c;
}

// ---- commands

void AddressChangeWindow::cmdAccept_Click()
{
    // Accept pressed from the keyboard sends no mouse press, so the flag is raised here as well.
    ButtonPressed = true;
    // The boxes' own checks do not run when Accept is clicked from one of them: they run again
    // here, so nothing unchecked is written.
    if (!m_shown || !acceptNameCheck() || !acceptAddressChecks() || !passes(checkReason(txtReason->text()), txtReason)) {
        ButtonPressed = false;
        return;
    }
    // The bill shown, whatever the number box holds by now.
    const BillRecord master = m_bill.master;
    const QString billNo = master.text("BillNo");
    // NextAddrID is one past the last row walked, so this gives 0 for a bill without history.
    const AddressHistorySeen seen{master.text("CAddrFlag"), NextAddrID - 1};
    const WriteOutcome outcome = RunWrite(Title, QStringLiteral("The address change was not recorded: "), [&] {
        recordAddressChange(Connection(), kind(), billNo, seen, historyRow(programClock().today()));
    });
    // After any other failure the entries stay on the screen, so Accept can be tried again without
    // retyping.
    if (outcome != WriteOutcome::Written) {
        // Changed elsewhere, the bill is called up again to show its address as it is now.
        if (outcome == WriteOutcome::ChangedElsewhere)
            cmdClearScreen_Click();
        ButtonPressed = false;
        return;
    }
    dialogs().message(Title, QStringLiteral("Address Changed."), DialogIcon::None, DialogButtons::Ok);
    // This is read before Clear Screen, which unticks and disables the box.
    const bool printBill = chkPrintBill->isEnabled() && chkPrintBill->isChecked();
    cmdClearScreen_Click();
    ButtonPressed = false;
    // The bill window comes last, so the focus ends on its OK.
    if (printBill)
        printNewTaxBill(master);
}

void AddressChangeWindow::cmdClearScreen_Click()
{
    ButtonPressed = true;
    // findChildren also reaches boxes nested in the group boxes, so the old address is emptied
    // along with the new one.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    for (QComboBox* c : findChildren<QComboBox*>())
        c->setEditText(QString());
    // Unticking chkUSPS makes its handler enable chkReportable; setBillShown(false) must therefore
    // come later to disable it again.
    for (QCheckBox* c : {chkReportable, chkUSPS, chkPrintBill})
        c->setChecked(false);
    txtBillNo->setEnabled(optBillNo->isChecked());
    txtControl->setEnabled(!optBillNo->isChecked());
    setBillShown(false);
    m_bill = CurrentBill();
    optBillNo->setEnabled(true);
    optControl->setEnabled(true);
    // While the query flag is set, the focus is left where it is.
    if (!queryFlag())
        (optBillNo->isChecked() ? txtBillNo : txtControl)->setFocus();
    // The flag drops only after the focus has moved, and it drops for the caller too: a handler
    // that still needs it must raise it again.
    ButtonPressed = false;
}

void AddressChangeWindow::cmdClearAddress_Click()
{
    ButtonPressed = true;
    // The reason and the check boxes keep their contents, and the bill stays open for a new entry.
    clearNewAddressLines();
    cboNewState->setEditText(QString());
    txtNewZipCode->clear();
    txtNewZipCode2->clear();
    ButtonPressed = false;
}

void AddressChangeWindow::cmdQuery_Click()
{
    showQueryList();
    // The mouse press on the button raised the flag, so it is dropped once the list call returns.
    ButtonPressed = false;
}

void AddressChangeWindow::cmdPrintScreen_Click()
{
    ButtonPressed = true;
    PrintWindowImage(this);  // on the current printer: no printer role is looked up here
    ButtonPressed = false;
}

void AddressChangeWindow::cmdExit_Click()
{
    // The flag stays up from here on, so a box that loses the focus as the window closes starts no
    // look-up or check.
    ButtonPressed = true;
    close();
}
