/*
 * Rethrows a caught exception to learn its type and shows its text in a critical dialog, printer
 * failures under their own title and the rest under the program's.
 */
#include "app/TrappedFailures.h"

#include "app/platform/Dialogs.h"
#include "app/printing/PrinterCanvas.h"
#include "db/DbError.h"

void ShowUntrappedFailure(std::exception_ptr failure)
{
    const QString programTitle = QStringLiteral("Ostrey County Levykeep System");
    try {
        // The pointer must not be null. Handlers are tried in order, so the specific types stay
        // above std::exception.
        std::rethrow_exception(failure);
    } catch (const DbError& e) {
        dialogs().message(programTitle, e.text(), DialogIcon::Critical, DialogButtons::Ok);
    } catch (const PrintError& e) {
        dialogs().message(QStringLiteral("Printer Error"), e.text(), DialogIcon::Critical, DialogButtons::Ok);
    } catch (const std::exception& e) {
        dialogs().message(programTitle, QString::fromLocal8Bit(e.what()), DialogIcon::Critical, DialogButtons::Ok);
    } catch (...) {
        dialogs().message(programTitle, QStringLiteral("An unexpected error occurred."), DialogIcon::Critical,
                          DialogButtons::Ok);
    }
}
