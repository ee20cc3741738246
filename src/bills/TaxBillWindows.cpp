/*
 * Builds the small controls of the tax-bill windows and carries the steps around a run that need
 * dialogs. A window checks the number of mailers and the billed bodies, opens the selection on its
 * start bill, and then hands its walk to PrintBillRun, which ends the document and reports how it
 * went. Each check shows its own message and answers false or empty, so the caller just stops.
 */
#include "bills/TaxBillWindows.h"

#include "common/Dates.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/KeyPress.h"
#include "platform/ProgramState.h"
#include "platform/ScanOpener.h"
#include "printing/Canvas.h"
#include "printing/PrinterCanvas.h"
#include "printing/ReportFrame.h"
#include "platform/Twips.h"
#include "db/ColumnCheck.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

#include <QLabel>
#include <QLineEdit>

void WatchBillNumberBox(QLineEdit* box)
{
    ScanOpener::watch(box);
    capitalsTyped(box);
    QObject::connect(box, &QLineEdit::textChanged, box, Trapped([box](const QString& text) {
        // clear() sends textChanged again with the empty text, which fails this test, so the
        // handler repeats just once.
        if (text.trimmed() == QLatin1String("*"))
            box->clear();
    }));
}

QFont BillWindowBoldFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

QLabel* BillLabel(QWidget* parent, const QString& text, int left, int top, int width, int height, Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, height));
    l->setAlignment(align);
    return l;
}

QLineEdit* BillBox(QWidget* parent, int left, int top, int width, int height, int maxLength, const QString& toolTip)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(twips(left, top, width, height));
    // A maxLength of 0 or less leaves the box at Qt's default limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setToolTip(toolTip);
    return e;
}

BillRunEnding FinishBillRun(Canvas& printer, const BillWalkResult& result, const QString& title, const QString& startBill)
{
    // The document is ended before a message box can hold things up, so bills already drawn come
    // out however the walk ended.
    printer.endDoc();
    switch (result.end) {
    case BillWalkEnd::IntegrityStop:
        dialogs().message(QLatin1String(IntegrityErrorTitle), result.integrityText, DialogIcon::Critical, DialogButtons::Ok);
        // The window closes after an integrity stop whether or not late billing drives it, so its
        // boxes need no emptying.
        return {false, true};
    case BillWalkEnd::NothingDueOnBill:
        dialogs().message(title, QStringLiteral("Bill # %1 owes nothing on this billing; no bill was printed.").arg(startBill.trimmed()),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        return {true, LateBillingRun};
    case BillWalkEnd::Completed:
        break;
    }
    if (!LateBillingRun)
        dialogs().message(title, QStringLiteral("Printing Complete."), DialogIcon::None, DialogButtons::Ok);
    return {true, LateBillingRun};
}

std::optional<BillRunEnding> PrintBillRun(Canvas& printer, const std::function<BillWalkResult()>& walk,
                                          const QString& title, const QString& startBill)
{
    try {
        // FinishBillRun is inside the try as well, so an error raised while the document is being
        // ended is handled like one raised during the walk.
        return FinishBillRun(printer, walk(), title, startBill);
    } catch (const PrintError& e) {
        ShowPrintFailure(printer, e);
        return std::nullopt;
    } catch (const ColumnCheck::BeyondTheTable& e) {
        ShowRefusedRun(printer, title, e.text());
        return std::nullopt;
    }
}

std::optional<qint32> CheckedMailerCount(QLineEdit* box)
{
    const QString title = QStringLiteral("Select Number Of Mailers");
    std::optional<qint32> count;
    // The text is not trimmed here: a box of blanks gets the numeric message, not this one.
    if (box->text().isEmpty())
        dialogs().message(title, QStringLiteral("Number Of Mailers Must Be Specified"), DialogIcon::Exclamation, DialogButtons::Ok);
    else if (!(count = MailerCount(box->text())))
        dialogs().message(title, QStringLiteral("Number Of Mailers Must Be Numeric"), DialogIcon::Exclamation, DialogButtons::Ok);
    if (!count)
        box->setFocus();
    return count;
}

bool OpenBillSelection(Recordset& rows, const QString& selection, QLineEdit* startBox, const QString& title,
                       qint32& mailerSequence)
{
    try {
        rows = Connection().open(BillNumbersOf(selection));
    } catch (const ColumnCheck::BeyondTheTable& e) {
        // Judged as the run starts to read the bills: nothing is printed.
        dialogs().message(title, e.text(), DialogIcon::Critical, DialogButtons::Ok);
        return false;
    }
    // Has to come before the seek: SeekStartBill answers true for an empty start box even without
    // rows, and the run would then report itself complete with nothing printed.
    if (rows.eof()) {
        dialogs().message(title, QStringLiteral("There are no tax bills for the selected districts and billing time frame. "
                                                "Make sure that you have created the tax billing files for the selected districts."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        return false;
    }
    // When the start bill is missing, the seek has read to the end and counted each row into
    // mailerSequence, so another try needs the rows opened again.
    if (!SeekStartBill(rows, startBox->text(), mailerSequence)) {
        dialogs().message(QStringLiteral("Enter Start Bill Number"), QStringLiteral("Start Bill Number does not exist"),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        startBox->clear();
        startBox->setFocus();
        return false;
    }
    return true;
}

bool RunBillsABody(const BilledBodies& bodies, bool early, const QString& title)
{
    if (bodies.any())
        return true;
    dialogs().message(title, early ? QStringLiteral("There are no Early Billing municipalities for this district and tax year.")
                                   : QStringLiteral("There are no Late Billing municipalities for this district and tax year."),
                      DialogIcon::Exclamation, DialogButtons::Ok);
    return false;
}
