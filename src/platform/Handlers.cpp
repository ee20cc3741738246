/*
 * Turns a captured exception into a message box, its title and text chosen by the exception's
 * type. The shorter ShowFailure forms fill in defaults and end in the three-argument one;
 * ShowFailureIn handles out-of-range amounts itself and passes the rest there.
 */
#include "platform/Handlers.h"

#include "platform/Dialogs.h"
#include "platform/PrintError.h"
#include "platform/ProgramState.h"
#include "db/Amounts.h"
#include "db/DbError.h"

#include <QObject>
#include <QVariant>

void ShowFailure(std::exception_ptr failure)
{
    ShowFailure(programTitle(), std::move(failure));
}

void ShowFailure(const QString& title, std::exception_ptr failure)
{
    ShowFailure(title, QString(), std::move(failure));
}

// failure must hold an exception: rethrowing a null pointer is undefined. title and before reach
// the box only for a DbError; the other kinds use fixed titles and drop before.
void ShowFailure(const QString& title, const QString& before, std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DbError& e) {
        // Joined with no separator, so before must bring its own trailing space or line break.
        dialogs().message(title, before + e.text(), DialogIcon::Critical, DialogButtons::Ok);
    } catch (const PrintError& e) {
        dialogs().message(QStringLiteral("Printer Error"), e.text(), DialogIcon::Critical, DialogButtons::Ok);
    } catch (const std::exception& e) {
        dialogs().message(programTitle(), QString::fromLocal8Bit(e.what()), DialogIcon::Critical, DialogButtons::Ok);
    } catch (...) {
        dialogs().message(programTitle(), QStringLiteral("An unexpected error occurred."), DialogIcon::Critical,
                          DialogButtons::Ok);
    }
}

void ShowFailureIn(const QObject* window, std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AmountOutOfRange& e) {
        // The caption read as a property: this library links no widgets.
        const QString caption = window ? window->property("windowTitle").toString() : QString();
        // A null window or an empty caption falls back to the program's title.
        dialogs().message(caption.isEmpty() ? programTitle() : caption, e.text(), DialogIcon::Critical,
                          DialogButtons::Ok);
    } catch (...) {
        ShowFailure(std::current_exception());
    }
}

void ShowChangedElsewhere(const QString& title, const QString& text)
{
    dialogs().message(title, text, DialogIcon::Exclamation, DialogButtons::Ok);
}
