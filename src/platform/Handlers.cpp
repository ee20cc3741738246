#include "platform/Handlers.h"

#include "platform/Dialogs.h"
#include "platform/PrintError.h"
#include "platform/ProgramState.h"
#include "db/DbError.h"

void ShowFailure(std::exception_ptr failure)
{
    ShowFailure(programTitle(), std::move(failure));
}

void ShowFailure(const QString& title, std::exception_ptr failure)
{
    ShowFailure(title, QString(), std::move(failure));
}

void ShowFailure(const QString& title, const QString& before, std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DbError& e) {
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

void ShowChangedElsewhere(const QString& title, const QString& text)
{
    dialogs().message(title, text, DialogIcon::Exclamation, DialogButtons::Ok);
}
