/*
 * Implements the program's Dialogs interface with Qt's modal boxes. A call translates the
 * program's icon and buttons to Qt's, runs the box over the window the user is in, and turns the
 * result back into a DialogAnswer or a text. The one object holds no state of its own and is
 * registered by address, so it has static lifetime.
 */
#include "platform/QtDialogs.h"

#include "platform/Dialogs.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon qtIcon(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::Exclamation: return QMessageBox::Warning;
    case DialogIcon::Critical: return QMessageBox::Critical;
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::None: break;
    }
    // Reached for None and for a value outside the enum: the box then has no icon.
    return QMessageBox::NoIcon;
}

// What a message box needs for one choice of buttons: those shown, the one Enter presses at first,
// and the one that Esc or closing the box stands for.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};

// Enter takes the affirming button. Esc takes Cancel where there is one, No for YesNo, and Ok when
// that is the only button, so each box can be closed without a click.
ButtonSet qtButtons(DialogButtons buttons)
{
    switch (buttons) {
    case DialogButtons::Ok: return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    case DialogButtons::OkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case DialogButtons::YesNo: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case DialogButtons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel};
    case DialogButtons::RetryCancel:
        return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

// A closed box arrives here as its escape button, so closing a YesNo box gives No. Ok and whatever
// else is not listed give Ok.
DialogAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes: return DialogAnswer::Yes;
    case QMessageBox::No: return DialogAnswer::No;
    case QMessageBox::Cancel: return DialogAnswer::Cancel;
    case QMessageBox::Retry: return DialogAnswer::Retry;
    default: return DialogAnswer::Ok;
    }
}

// The owner of a box: the window the user is in, else the main window, so the box stands over it.
QWidget* boxParent()
{
    // activeWindow() is null while no window of the program is active, for instance when the user
    // has switched to another program.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return windows().mainWindow();
}

class QtDialogs : public Dialogs
{
public:
    DialogAnswer message(const QString& title, const QString& text, DialogIcon icon,
                         DialogButtons buttons) override
    {
        const ButtonSet set = qtButtons(buttons);
        QMessageBox box(qtIcon(icon), title, text, set.buttons, boxParent());
        box.setDefaultButton(set.defaultButton);
        box.setEscapeButton(set.escapeButton);
        return answerOf(box.exec());
    }

    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText) override
    {
        QInputDialog box(boxParent());
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setTextValue(defaultText);
        box.setInputMode(QInputDialog::TextInput);
        // Cancel and Esc give nothing, while OK on an empty field gives an empty text, so a caller
        // can tell the two apart.
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return box.textValue();
    }

    std::optional<QString> password(const QString& title, const QString& prompt) override
    {
        QInputDialog box(boxParent());
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setInputMode(QInputDialog::TextInput);
        // Without this the typed password would be readable, as the input mode is the same as in
        // input().
        box.setTextEchoMode(QLineEdit::Password);
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return box.textValue();
    }
};

QtDialogs qtDialogs;

} // namespace

void useQtDialogs()
{
    setDefaultDialogs(&qtDialogs);
}
