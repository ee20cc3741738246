/*
 * Builds the face shared by the distribution report windows and drives their print and preview
 * runs. The constructor creates the controls from the layout; Form_Load then fills m_last, which
 * both the activation and the number check judge by. A run starts with checkNumberToPrint and,
 * once the number passes, goes through prepareRun to drawCopy, both supplied by the derived
 * window. While drawing, that window can report its rows through showRow, which writes them into
 * the row display.
 */
#include "distribution/DistributionReportWindow.h"
#include "printing/ReportWindows.h"

#include "platform/Controls.h"
#include "common/Dates.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/ProgressRepaint.h"
#include "platform/Twips.h"
#include "platform/ReportWindowControls.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"

#include <QTimer>

// Form_Load is not called here and has to run before the window is first activated: until then
// m_last.number is 0, which Form_Activate takes as no distributions and answers by closing the
// window.
DistributionReportWindow::DistributionReportWindow(const DistributionReportLayout& layout, QWidget* parent)
    : QWidget(parent), m_layout(layout)
{
    setWindowTitle(layout.caption);
    if (layout.perCapita) {
        setPerCapitaBackground(this);
    }
    createControls();
    onWindowActivated(this, [this] { Form_Activate(); });
}

void DistributionReportWindow::createControls()
{
    lblDisbDate = reportLabel(this, QStringLiteral("Last Distribution:"), 120, 120, 1335);
    txtDisbDate = reportBox(this, 1560, 120, 975, 10);
    txtDisbDate->setEnabled(false);
    lblDisbNum = reportLabel(this, QStringLiteral("Last Dist. #:"), 2640, 120, 1095);
    txtDisbNum = reportBox(this, 3840, 120, 375, 2);
    txtDisbNum->setEnabled(false);
    lblPrintDisbNum = reportLabel(this, QStringLiteral("Print Dist. #:"), 1440, 600, 1095);
    txtPrintDisbNum = reportBox(this, 2640, 600, 375, 2);
    // Without this option both check boxes stay nullptr, so a derived window has to know its
    // layout before it reads them.
    if (m_layout.checkBoxes) {
        chkCalculated = new QCheckBox(QStringLiteral("Sunnary totals are calculated (not actual)"), this);
        chkCalculated->setGeometry(twips(720, 1080, 3615, 255));
        chkCalculated->setChecked(true);
        chkSummaryOnly = new QCheckBox(QStringLiteral("Print only totals page"), this);
        chkSummaryOnly->setGeometry(twips(720, 1440, 2655, 255));
    }
    const int buttons = m_layout.buttonTop;
    cmdPrintPreview = reportButton(this, QStringLiteral("Pre&view"), 360, buttons, 1140);
    cmdPrintPreview->setDefault(true);
    cmdPrint = reportButton(this, QStringLiteral("&Print"), 1800, buttons, 1140);
    cmdExit = reportButton(this, QStringLiteral("E&xit"), 3240, buttons, 1140);
    cancelOnEscape(this, [this] { cmdExit_Click(); });

    // The rows of the display are placed relative to rowDisplayTop. With the default 2640 the
    // receipt line is at 2640, the control line at 3000, the map line at 3360 and the name at
    // 3720; without map boxes the name moves up to 3360.
    const int top = m_layout.rowDisplayTop;
    lblRecnum = reportLabel(this, QStringLiteral("Receipt #:"), 1080, top, 855);
    txtRecnum = reportBox(this, 2040, top, 1455, 12);
    txtVoid = reportBox(this, 3600, top, 255, 1);
    lblControl = reportLabel(this, QStringLiteral("Control #:"), 1560, top + 360, 735);
    txtControl = reportBox(this, 2400, top + 360, 735, 6);
    int nameTop = top + 720;
    if (m_layout.mapBoxes) {
        lblMap = reportLabel(this, QStringLiteral("Map #:"), 600, top + 720, 615, Qt::AlignLeft);
        txtMap3 = reportBox(this, 1200, top + 720, 855, 8);
        lblMapDash1 = reportLabel(this, QStringLiteral("-"), 2040, top + 720, 135, Qt::AlignHCenter);
        txtMap4 = reportBox(this, 2160, top + 720, 735, 6);
        lblMapDash2 = reportLabel(this, QStringLiteral("-"), 2880, top + 720, 135, Qt::AlignHCenter);
        txtMap5 = reportBox(this, 3000, top + 720, 1095, 9);
        makeDisplayBoxes({txtMap3, txtMap4, txtMap5});
        lblMap->setVisible(false);
        nameTop = top + 1080;
    }
    lblName = reportLabel(this, QStringLiteral("Name:"), 360, nameTop, 495);
    txtName = reportBox(this, 960, nameTop, 3255, 30);
    makeDisplayBoxes({txtRecnum, txtVoid, txtControl, txtName});
    // Hidden until a run starts; the map boxes and their dashes show, empty.
    for (QWidget* w : std::initializer_list<QWidget*>{lblRecnum, txtRecnum, txtVoid, lblControl, txtControl, lblName,
                                                     txtName})
        w->setVisible(false);

    if (m_layout.toolTips) {
        txtPrintDisbNum->setToolTip(QStringLiteral("Enter District"));
        txtDisbNum->setToolTip(QStringLiteral("Enter District"));
        cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
        if (!m_layout.perCapita) {
            cmdPrint->setToolTip(QStringLiteral("Print Report"));
            cmdExit->setToolTip(QStringLiteral("Exit"));
        }
        txtRecnum->setToolTip(QStringLiteral("Enter Payment Date"));
        txtControl->setToolTip(QStringLiteral("Enter Control #"));
        if (m_layout.mapBoxes) {
            txtMap3->setToolTip(QStringLiteral("Enter Map #3"));
            txtMap4->setToolTip(QStringLiteral("Enter Map #4"));
            txtMap5->setToolTip(QStringLiteral("Enter Map #5"));
        }
        txtName->setToolTip(QStringLiteral("Enter Name"));
    }

    // Print and Preview go through lambdas that call the virtual methods, so the derived window's
    // run is started; the bool of cmdPrint_Click is dropped here and serves direct callers only.
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &DistributionReportWindow::cmdExit_Click));
    connect(cmdPrint, &QPushButton::clicked, this, Trapped([this] { cmdPrint_Click(); }));
    connect(cmdPrintPreview, &QPushButton::clicked, this, Trapped([this] { cmdPrintPreview_Click(); }));
}

void DistributionReportWindow::Form_Load()
{
    resize(twips(4800, m_layout.height));
    centreOnMainWindow(this);
    m_inst = readReportInstallation(Connection());
    m_last = readLastDistribution(Connection(), m_layout.tables, m_layout.body);
    // With no row read, all three boxes are left as they are. A row numbered 0 that has a valid
    // date is still shown here, although Form_Activate goes by the number alone and closes the
    // window for it.
    if (m_last.number != 0 || m_last.date.isValid()) {
        txtDisbDate->setText(ShowDate(m_last.date));
        txtDisbNum->setText(QString::number(m_last.number));
        txtPrintDisbNum->setText(QString::number(m_last.number));
    }
}

void DistributionReportWindow::Form_Activate()
{
    if (m_last.number != 0 || m_closing)
        return;
    // Set before the message is shown: closing a message box can activate this window again, and
    // without the flag that would bring a second message and a second unload.
    m_closing = true;
    dialogs().message(QStringLiteral("Print Distribution Report"), QStringLiteral("There are no distributions to print."),
                      DialogIcon::Exclamation, DialogButtons::Ok);
    // Closed once the activation is over, not from inside it.
    QTimer::singleShot(0, this, [this] { windows().unload(this); });
}

void DistributionReportWindow::cmdExit_Click()
{
    windows().unload(this);
}

// The typed text is checked against the last distribution's number. On failure the text stays as
// typed and the focus returns to it, so callers only have to stop when ok is false.
NumberCheck DistributionReportWindow::checkNumberToPrint()
{
    NumberCheck n = checkDistributionNumber(txtPrintDisbNum->text(), m_last.number);
    if (!n.ok) {
        dialogs().message(EnterDistributionNumberTitle, n.message, DialogIcon::Exclamation, DialogButtons::Ok);
        txtPrintDisbNum->setFocus();
        return n;
    }
    txtPrintDisbNum->setText(n.twoDigits);
    return n;
}

void DistributionReportWindow::showRowDisplay()
{
    // repaint() draws at once instead of waiting for the event loop, so the window is up to date
    // before the controls appear and again after it.
    repaint();
    for (QWidget* w : std::initializer_list<QWidget*>{lblRecnum, txtRecnum, txtVoid, lblControl, txtControl, lblMap,
                                                     txtMap3, lblMapDash1, txtMap4, lblMapDash2, txtMap5, lblName,
                                                     txtName})
        if (w)
            w->setVisible(true);
    repaint();
}

void DistributionReportWindow::showRow(const Recordset& row, bool voids)
{
    const auto set = [](QLineEdit* box, const QString& text) {
        if (!box)
            return;
        box->setText(text);
    };
    set(txtRecnum, row.text(QStringLiteral("Recnum")));
    // Nothing here empties the box again, so rows shown after a void one keep the "V" even when
    // voids is false.
    if (voids)
        set(txtVoid, QStringLiteral("V"));
    set(txtControl, row.text(QStringLiteral("Control")));
    // The helper above would skip the missing boxes anyway; this test also avoids asking the row
    // for Map3 to Map5 in a report whose layout has no map number.
    if (m_layout.mapBoxes) {
        set(txtMap3, row.text(QStringLiteral("Map3")));
        set(txtMap4, row.text(QStringLiteral("Map4")));
        set(txtMap5, row.text(QStringLiteral("Map5")));
    }
    set(txtName, row.text(QStringLiteral("Name")));
    repaintProgress({txtRecnum, txtVoid, txtControl, txtMap3, txtMap4, txtMap5, txtName});
}

// Both runPrint and runPreview take their font from here, so an override changes paper and preview
// together.
CanvasFont DistributionReportWindow::reportFont() const
{
    CanvasFont f;
    f.name = QStringLiteral("ARIAL");
    f.size = 9;
    f.bold = true;
    return f;
}

CanvasFont DistributionReportWindow::courierReportFont()
{
    CanvasFont f;
    f.name = QStringLiteral("Courier New");
    f.size = 8;
    f.bold = true;
    return f;
}

// Returns false both when the number is refused and when the job ends in any way but Completed; in
// either case the window stays open with its number for another try.
bool DistributionReportWindow::runPrint(bool copiesAsDocuments)
{
    const NumberCheck n = checkNumberToPrint();
    if (!n.ok)
        return false;
    PrintJob job;
    job.title = QStringLiteral("Print Distribution Report");
    // The job points at the value DistributionReportCopies() refers to rather than holding one of
    // its own.
    job.copies = &DistributionReportCopies();
    job.unattended = PrintingForAct169;
    job.orientation = Orientation::Landscape;
    job.paper = PaperSize::Letter;
    job.lineWidth = 5;
    job.font = reportFont();
    job.copiesAsDocuments = copiesAsDocuments;
    // The callbacks capture the local n by reference, which works because the job reports its end
    // before this method returns. The copy index is ignored: prepareRun sets the values up
    // beforehand and drawCopy is called anew per copy, so drawCopy must not leave state behind
    // that would alter the next one.
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            showRowDisplay();
            prepareRun(n);
            return true;
        },
        [&](ReportPages& pages, int) { drawCopy(pages); });
    if (end != RunEnd::Completed)
        return false;
    windows().unload(this);
    return true;
}

void DistributionReportWindow::runPreview(std::function<void()> printAgain)
{
    const NumberCheck n = checkNumberToPrint();
    if (!n.ok)
        return;
    // One distribution's rows: judged as the look-ups read them.
    RunReportPreview(QStringLiteral("Print Distribution Report"), [&] {
        // The values are read before the preview is started, so an exception from prepareRun
        // leaves no preview begun. printAgain is moved out in the next step, so this body can hand
        // it over only once.
        prepareRun(n);
        ReportPages pages =
            StartReportPreview(this, std::move(printAgain), Orientation::Landscape, PaperSize::Letter, reportFont());
        showRowDisplay();
        drawCopy(pages);
    }, false);
}
