/*
 * Builds the label window, checks what was typed into it, and hands one LabelRequest to
 * PrintLabels. A run goes through fixed stages: the two numbers, the printer, the judgement of the
 * file, the page setup, then the labels with their running count. Each stage can end the run
 * before the next begins. The Printed box is more than a display, since the closing message reads
 * its count from there.
 */
#include "bills/LabelWindow.h"
#include "db/ReadJudgement.h"

#include "db/ColumnCheck.h"
#include "db/DatabaseConnection.h"
#include "common/WholeNumber.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ProgressRepaint.h"
#include "platform/ReportWindowControls.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/Canvas.h"
#include "printing/PrinterCanvas.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "bills/MailingLabels.h"
#include "db/DbError.h"

namespace {

const QString RunTitle = QStringLiteral("Print Labels");

QLineEdit* inputBox(QWidget* parent, const QString& text, int top)
{
    QLineEdit* e = reportBox(parent, 2760, top, 615, 5);
    e->setText(text);
    e->setToolTip(QStringLiteral("Enter Control #"));
    return e;
}

} // namespace

LabelWindow::LabelWindow(TaxKind kind, int printLeft, int exitLeft, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setWindowTitle(QStringLiteral("Print 3 Up Labels"));
    createControls(printLeft, exitLeft);
}

void LabelWindow::createControls(int printLeft, int exitLeft)
{
    optPrintAll = new QRadioButton(QStringLiteral("Print All Taxpayers"), this);
    optPrintAll->setGeometry(twips(1440, 480, 1695, 255));
    optPrintAll->setChecked(true);
    optPrintUnpaids = new QRadioButton(QStringLiteral("Print Unpaid Taxpayers"), this);
    optPrintUnpaids->setGeometry(twips(1440, 840, 2055, 255));

    lblBill = reportLabel(this, QStringLiteral("Starting Bill #:"), 1200, 1440, 1335);
    txtBillNo = inputBox(this, QStringLiteral("1"), 1440);
    lblNumberOfLabels = reportLabel(this, QStringLiteral("Number Of Labels:"), 1080, 1800, 1455);
    txtNumberOfLabels = inputBox(this, QStringLiteral("99999"), 1800);
    lblStartLabelNumber = reportLabel(this, QStringLiteral("Starting Label #:"), 1200, 2160, 1335);
    txtStartLabelNumber = inputBox(this, QStringLiteral("1"), 2160);

    chkPrintExempts = new QCheckBox(QStringLiteral("Print Exempt Bills"), this);
    chkPrintExempts->setGeometry(twips(1560, 2760, 1695, 255));
    chkPrintExempts->setLayoutDirection(Qt::RightToLeft);  // the box to the right of its text

    cmdPrint = new QPushButton(QStringLiteral("Print Labels"), this);
    cmdPrint->setGeometry(twips(printLeft, 3480, 2055, 615));
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    cmdPrint->setFont(bold);
    cmdPrint->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setGeometry(twips(exitLeft, 3480, 1020, 615));
    cmdExit->setAutoDefault(false);
    cancelOnEscape(this, [this] { cmdExit_Click(); });

    lblRecords = reportLabel(this, QStringLiteral("Printed:"), 1560, 4560, 855);
    txtRecords = new QLineEdit(this);
    txtRecords->setGeometry(twips(2520, 4560, 855, 285));

    connect(cmdPrint, &QPushButton::clicked, this, Trapped(this, &LabelWindow::cmdPrint_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &LabelWindow::cmdExit_Click));
}

void LabelWindow::Form_Load()
{
    resize(twips(5300, 5670));
    centreOnMainWindow(this);
}

void LabelWindow::cmdExit_Click()
{
    windows().unload(this);
}

// Both failures leave n empty, which is what sends the focus back to the box. The empty text is
// tested first so that it gets its own message instead of the one for a text that is not numeric.
// The wording is the same for both boxes that come through here; only the title tells the
// collector which one is meant.
std::optional<qint32> LabelWindow::checkedNumber(QLineEdit* box, const QString& title)
{
    std::optional<qint32> n;
    if (box->text().isEmpty())
        dialogs().message(title, QStringLiteral("Number Of Bills Must Be Specified"), DialogIcon::Exclamation,
                          DialogButtons::Ok);
    // A text that reads as a number but does not fit 32 bits is refused as not numeric.
    else if (!(n = WholeNumberHalfEven(box->text())))
        dialogs().message(title, QStringLiteral("Number Of Bills Must Be Numeric"), DialogIcon::Exclamation,
                          DialogButtons::Ok);
    if (!n)
        box->setFocus();
    return n;
}

void LabelWindow::cmdPrint_Click()
{
    // The number of labels is asked about before the starting position, so with both boxes wrong
    // only the first is reported, and the second comes up on the next press.
    const std::optional<qint32> limit = checkedNumber(txtNumberOfLabels, QStringLiteral("Select Number Of Labels"));
    if (!limit)
        return;
    const std::optional<qint32> start = checkedNumber(txtStartLabelNumber, QStringLiteral("Select Starting Label Number"));
    if (!start)
        return;
    // Pads on the left to the five characters LabelRequest expects: "12" becomes three blanks and
    // 12. The padded text also stays visible in the box. It goes on to the selection as text and
    // is not checked as a number here.
    txtBillNo->setText(txtBillNo->text().rightJustified(5, QLatin1Char(' ')));
    if (!SelectPrinterForJob(PrinterRole::Letter, PrinterMessages::NoLetterPrinter))
        return;
    // After the questions and the printer: everything the run reads is judged first.
    const WholeFileRun wholeFile(Connection());

    // Letter portrait always: a queue may default to A4. Of the font only face and size are set.
    Canvas& printer = Printer();
    printer.setOrientation(Orientation::Portrait);
    printer.setPaperSize(PaperSize::Letter);
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(9);

    LabelRequest request;
    request.kind = m_kind;
    request.choice.unpaidOnly = optPrintUnpaids->isChecked();
    request.choice.printExempts = chkPrintExempts->isChecked();
    request.startBill = txtBillNo->text();
    request.limit = *limit;
    request.startPosition = *start;

    // Set back before the run because the progress callback is called only for a label: a
    // selection without any bill would otherwise close with the count of the run before.
    txtRecords->setText(QStringLiteral("0"));
    // repaint() paints at once, whereas update() would wait for the event loop, which does not
    // turn while this handler runs.
    txtRecords->repaint();
    LabelRunResult result;
    try {
        result = PrintLabels(printer, request, [this](qint32 printed) {
            txtRecords->setText(QString::number(printed));
            repaintProgress({txtRecords});
        });
        // The labels placed before a broken bill come out of the printer too.
        printer.endDoc();
    } catch (const std::exception& e) {
        // The document is dropped before the message box opens, so no half-built job stays open
        // while the collector reads it.
        printer.killDoc();
        // A printer fault is shown under the printer title, a database fault under the run's title
        // with its own text, and any other exception with its what() text.
        const auto* printerFault = dynamic_cast<const PrintError*>(&e);
        const auto* dbFault = dynamic_cast<const DbError*>(&e);
        dialogs().message(printerFault ? PrinterMessages::Title : RunTitle,
                          printerFault ? printerFault->text()
                                       : dbFault ? dbFault->text() : QString::fromLocal8Bit(e.what()),
                          DialogIcon::Critical, DialogButtons::Ok);
        return;
    }
    // Reached only after endDoc(), so the job is already closed when the broken bill is named. The
    // window is then unloaded, and the return must follow directly, because nothing of the window
    // may be touched after that.
    if (!result.integrityText.isEmpty()) {
        dialogs().message(QLatin1String(IntegrityErrorTitle), result.integrityText, DialogIcon::Critical,
                          DialogButtons::Ok);
        windows().unload(this);
        return;
    }
    dialogs().message(RunTitle, txtRecords->text() + QStringLiteral(" Labels Printed."), DialogIcon::None,
                      DialogButtons::Ok);
}
