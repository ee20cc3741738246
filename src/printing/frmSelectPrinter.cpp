/*
 * Lets the user pick a letter printer and a receipt printer from the installed ones and stores
 * both names. Form_Load fills the two boxes and then shows the stored names; OK checks and saves
 * what the boxes show, and Cancel closes without saving. PrinterCombo catches the keys and the
 * opening of its list and passes them to the window through two callbacks, which lock or unlock
 * the box's text.
 */
#include "printing/frmSelectPrinter.h"

#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "platform/frmMessage.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <optional>

namespace {

const QString kTitle = QStringLiteral("Select Printers");

// A box that is not editable has no line edit, and is then left alone.
void setLocked(QComboBox* box, bool locked)
{
    if (QLineEdit* edit = box->lineEdit())
        edit->setReadOnly(locked);
}

} // namespace

PrinterCombo::PrinterCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The filter sits on both the line edit and the box itself, because a key press can arrive at
    // either.
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
}

void PrinterCombo::showPopup()
{
    // The callback runs before the list opens, so the box is already unlocked when a choice is
    // made.
    if (onDropDown)
        onDropDown();
    QComboBox::showPopup();
}

void PrinterCombo::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event is passed on to the parent, and the box keeps its printer.
    event->ignore();
}

// Returning false lets a key go on to its normal handling, and returning true swallows it. The
// keys let through move the focus, confirm, cancel or open the list.
bool PrinterCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F4:
        return false;
    case Qt::Key_Down:
        if (key->modifiers() & Qt::AltModifier)
            return false;  // opens the list
        // Down without Alt is swallowed like any other key, as it would otherwise step to the next
        // printer with the list closed.
        break;
    default:
        break;
    }
    // Only the first character counts: "A" gives 65, while a key such as Up has no text and gives
    // 0.
    int keyAscii = key->text().isEmpty() ? 0 : key->text().at(0).unicode();
    if (onKeyPress)
        onKeyPress(keyAscii);
    return true;  // a printer is chosen from the list, never typed
}

frmSelectPrinter::frmSelectPrinter(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Select Printer"));
    createControls();
}

void frmSelectPrinter::createControls()
{
    lblLetter = new QLabel(QStringLiteral("Letter Size Printer:"), this);
    lblLetter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLetter->setGeometry(twips(240, 360, 1455, 255));
    cboLetter = new PrinterCombo(this);
    cboLetter->setGeometry(twips(1800, 360, 2655, 315));
    lblReceipt = new QLabel(QStringLiteral("Receipt Printer:"), this);
    lblReceipt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblReceipt->setGeometry(twips(240, 840, 1455, 255));
    cboReceipt = new PrinterCombo(this);
    cboReceipt->setGeometry(twips(1800, 840, 2655, 315));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setGeometry(twips(1920, 1440, 975, 435));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setGeometry(twips(3360, 1440, 975, 435));

    // These callbacks are plain functions, not signals, and hold this; the boxes are children of
    // the window and go with it.
    cboLetter->onDropDown = [this] { cboLetter_DropDown(); };
    cboLetter->onKeyPress = [this](int& k) { cboLetter_KeyPress(k); };
    cboReceipt->onDropDown = [this] { cboReceipt_DropDown(); };
    cboReceipt->onKeyPress = [this](int& k) { cboReceipt_KeyPress(k); };
    connect(cmdOK, &QPushButton::clicked, this, Trapped(this, &frmSelectPrinter::cmdOK_Click));
    connect(cmdCancel, &QPushButton::clicked, this, Trapped(this, &frmSelectPrinter::cmdCancel_Click));
}

void frmSelectPrinter::Form_Load()
{
    resize(twips(4800, 2550));
    centreOnMainWindow(this);

    const StoredPrinters stored = readStoredPrinters(Connection());

    const QStringList installed = printers().deviceNames();
    for (PrinterCombo* box : {cboLetter, cboReceipt}) {
        // Emptied first, so that loading the window again does not list each printer twice.
        box->clear();
        box->addItems(installed);
        // Adding items to an empty box selects the first one. Without this reset, the first
        // installed printer would count as chosen.
        box->setCurrentIndex(-1);
    }
    // The stored names stay in the boxes even when that printer is no longer installed.
    cboLetter->setEditText(stored.letter);
    // Written after the list is filled and the selection cleared, since both of those steps change
    // the box's text.
    cboReceipt->setEditText(stored.receipt);
    setLocked(cboLetter, true);
    setLocked(cboReceipt, true);
}

void frmSelectPrinter::cboLetter_DropDown()
{
    // Opening the list unlocks the text; the next key that reaches cboLetter_KeyPress locks it
    // again.
    setLocked(cboLetter, false);
}

void frmSelectPrinter::cboLetter_KeyPress(int& keyAscii)
{
    setLocked(cboLetter, true);
    // Zero marks the key as used up, though PrinterCombo swallows it whatever value comes back.
    keyAscii = 0;
}

void frmSelectPrinter::cboReceipt_DropDown()
{
    setLocked(cboReceipt, false);
}

void frmSelectPrinter::cboReceipt_KeyPress(int& keyAscii)
{
    setLocked(cboReceipt, true);
    keyAscii = 0;
}

void frmSelectPrinter::cmdOK_Click()
{
    // Optional, so that each way out can take the wait window down before a message appears or the
    // window closes.
    std::optional<WaitMessage> wait(std::in_place, WaitText::SavingData);
    auto refuse = [&](const QString& text, QWidget* focus) {
        wait.reset();  // the wait window goes before the message, not to stand over the window
        dialogs().message(kTitle, text, DialogIcon::Exclamation, DialogButtons::Ok);
        focus->setFocus();
    };
    // Only an empty box is refused. A stored name whose printer is no longer installed passes and
    // is saved again.
    if (cboLetter->currentText().isEmpty())
        return refuse(QStringLiteral("Letter Printer Must Be Specified"), cboLetter);
    if (cboReceipt->currentText().isEmpty())
        return refuse(QStringLiteral("Receipt Printer Must Be Specified"), cboReceipt);

    try {
        saveStoredPrinters(Connection(), {cboLetter->currentText(), cboReceipt->currentText()});
    } catch (const DbError& e) {
        // After a database error the window stays open with both choices, so OK can be pressed
        // again.
        wait.reset();
        dialogs().message(kTitle, e.text(), DialogIcon::Critical, DialogButtons::Ok);
        return;
    }
    wait.reset();
    close();
}

void frmSelectPrinter::cmdCancel_Click()
{
    close();
}
