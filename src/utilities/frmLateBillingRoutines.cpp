/*
 * Lets the user tick late billing steps and runs the ticked ones in one go. Form_Load reads the
 * late billing state and, when that succeeds, hooks up Form_Activate, which warns the user or
 * closes the window if nothing is late. cmdRunRoutines_Click hands the ticks, the drivers and two
 * progress callbacks to RunLateBillingSteps, then reports a failure, a full success or the steps
 * left undone. A step is known by its position throughout, so StepBoxes, both lists of check boxes
 * and the ticks must keep the same order.
 */
#include "utilities/frmLateBillingRoutines.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/ProgressRepaint.h"
#include "platform/Twips.h"
#include "platform/WrappingCheckBox.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREPrintTaxBills.h"
#include "reports/frmPCPrintAdjustmentReport.h"
#include "reports/frmREPrintAdjustmentReport.h"
#include "utilities/RateWindowParts.h"

#include <QFrame>
#include <QTimer>

namespace {

const QString Caption = QStringLiteral("Update Late Billing Exonerations");
const QString RunTitle = QStringLiteral("Exonerate Late Bills");

// The boxes' captions in run order, with their places (twips); a long caption wraps onto a second line.
struct StepBox
{
    // Plain Latin-1 text: both places that use it convert it with QString::fromLatin1, so a
    // character outside Latin-1 would come out wrong.
    const char* caption;
    int left, top;
    bool twoLines;
};
const StepBox StepBoxes[LateBillingStepCount] = {
    {"Print Real Estate Exonerations For The Year", 360, 120, false},
    {"Print Per Capita Exonerations For The Year", 360, 480, false},
    {"Calculate Real Estate Taxes For Added Bills", 360, 960, false},
    {"Calculate Per Capita Taxes For Added Bills", 360, 1320, false},
    {"Exonerate Real Estate Bills That Already Have County Amounts Exonerated", 360, 1800, true},
    {"Exonerate Per Capita Bills That Already Have County Amounts Exonerated", 360, 2640, true},
    {"Print These Real Estate Exonerations", 600, 2280, false},
    {"Print These Per Capita Exonerations", 600, 3120, false},
    {"Print Real Estate Tax Bills With Address Changes", 360, 3600, false},
    {"Print Per Capita Tax Bills With Address Changes", 360, 3960, false},
};

const QString WarningText = QStringLiteral(
    "WARNING!  The automated batch process you are initiating may cause some parcels/accounts to overwrite "
    "(Assessed Values or Tax Bill values) in your database that you did not intend to change.  "
    "\u201CWE RECOMMEND THAT YOU BACKUP YOUR DATABASE IMMEDIATELY PRIOR TO RUNNING THIS PROCESS!\u201D  "
    "Then verify the output (bills, lists etc..) and verify that they are correct.  If they are incorrect, use "
    "the utilities menu and restore your backup and perform this process manually!  This process is provided as "
    "an optional choice to automate your work.  If you choose to run this process neither the County nor Vorlane "
    "is responsible for any errors that occur as a result of running it!");

// Binds the run to the program's own report and bill windows. The window type is the template
// argument, so real estate and per capita share the same driving code.
LateBillingDrivers realWindows()
{
    LateBillingDrivers d;
    d.reAdjustmentReport = [](const QString& s, const QString& e) {
        return DriveAdjustmentReport<frmREPrintAdjustmentReport>(s, e);
    };
    d.pcAdjustmentReport = [](const QString& s, const QString& e) {
        return DriveAdjustmentReport<frmPCPrintAdjustmentReport>(s, e);
    };
    d.reTaxBills = [](bool coupons) { return DriveTaxBills<frmREPrintTaxBills>(coupons); };
    // This driver takes no coupon choice, so std::nullopt is passed where the real estate one
    // passes true or false.
    d.pcTaxBills = [] { return DriveTaxBills<frmPCPrintTaxBills>(std::nullopt); };
    return d;
}

} // namespace

frmLateBillingRoutines::frmLateBillingRoutines(QWidget* parent) : QWidget(parent), drivers(realWindows())
{
    setObjectName(QStringLiteral("frmLateBillingRoutines"));
    setWindowTitle(Caption);
    createControls();
}

void frmLateBillingRoutines::createControls()
{
    // Holds the addresses of the members, so the loop can set each pointer as it makes the box. An
    // entry out of order would put one step's caption on another step's box.
    QCheckBox** boxes[LateBillingStepCount] = {
        &chkREPrintExonerations, &chkPCPrintExonerations, &chkREUpdateAdds,         &chkPCUpdateAdds,
        &chkREExonerations,      &chkPCExonerations,      &chkREPrintExonerations2, &chkPCPrintExonerations2,
        &chkREPrintTaxBills,     &chkPCPrintTaxBills};
    for (int k = 0; k < LateBillingStepCount; ++k) {
        const StepBox& b = StepBoxes[k];
        auto* box = new WrappingCheckBox(QString::fromLatin1(b.caption), this);
        // The width is taken from the left edge so that the boxes end together at 4440: one at 360
        // is 4080 wide, an indented one at 600 is 3840.
        box->setGeometry(twips(b.left, b.top, 4440 - b.left, b.twoLines ? 495 : 255));
        *boxes[k] = box;
    }
    // The lines fall in the gaps between groups of steps: 840 lies between the boxes at 480 and
    // 960, 1680 between 1320 and 1800, 3480 between 3120 and 3600. Taking off 15 centres the 30
    // high frame on that height.
    for (int y : {840, 1680, 3480}) {
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        rule->setGeometry(twips(360, y - 15, 3840, 30));
    }
    cmdRunRoutines = new QPushButton(QStringLiteral("&Run Routines"), this);
    cmdRunRoutines->setGeometry(twips(1560, 4560, 1455, 375));
    connect(cmdRunRoutines, &QPushButton::clicked, this, Trapped(this, &frmLateBillingRoutines::cmdRunRoutines_Click));

    // The boxes made here are disabled because they display progress and take no typing.
    auto progressBox = [this](int left, int top, int width, Qt::Alignment align) {
        auto* box = new QLineEdit(this);
        box->setGeometry(twips(left, top, width, 285));
        box->setEnabled(false);
        box->setAlignment(align);
        QFont f = box->font();
        f.setBold(true);
        f.setPointSizeF(8.25);
        box->setFont(f);
        return box;
    };
    txtFileName = progressBox(480, 5040, 3735, Qt::AlignCenter);
    txtCount = progressBox(1680, 5400, 1215, Qt::AlignRight | Qt::AlignVCenter);
}

// Index k must mean the same step here as in StepBoxes, because cmdRunRoutines_Click turns these
// boxes into ticks by position.
std::array<QCheckBox*, LateBillingStepCount> frmLateBillingRoutines::stepBoxes() const
{
    return {chkREPrintExonerations, chkPCPrintExonerations, chkREUpdateAdds,         chkPCUpdateAdds,
            chkREExonerations,      chkPCExonerations,      chkREPrintExonerations2, chkPCPrintExonerations2,
            chkREPrintTaxBills,     chkPCPrintTaxBills};
}

void frmLateBillingRoutines::Form_Load()
{
    setFixedSize(twips(4800, 6285));
    centreOnMainWindow(this);
    if (!RunTrapped(Caption, [&] {
        m_state = readLateBillingState(Connection());
    })) {
        // Without the installation's rows there is nothing the run could figure.
        QTimer::singleShot(0, this, &QWidget::close);
        // Leaving here skips the hook-up of Form_Activate below, so a window about to close puts
        // up no warning.
        return;
    }
    onTaskWindowActivated(this, [this] { Form_Activate(); });
}

void frmLateBillingRoutines::Form_Activate()
{
    // The run's own windows come and go; the collector was warned before pressing Run.
    if (m_running || !m_state)
        return;
    if (!m_state->anythingLate()) {
        dialogs().message(QStringLiteral("Install Levykeep Late Billing Data Files"),
                          QStringLiteral("There are no Late Billing Records for this taxing district"),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        // The zero timer closes the window once control is back in the event loop, not in the
        // middle of its own activation.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    dialogs().message(QStringLiteral("WARNING!!!"), WarningText, DialogIcon::Critical, DialogButtons::Ok);
}

void frmLateBillingRoutines::showTitle(const QString& title)
{
    // setText alone only schedules a paint for the event loop, which may not get a turn while a
    // step is working; repaint() draws the title at once.
    txtFileName->setText(title);
    txtFileName->repaint();
}

void frmLateBillingRoutines::showCount(int count)
{
    txtCount->setText(QString::number(count));
    repaintProgress({txtCount});
}

void frmLateBillingRoutines::cmdRunRoutines_Click()
{
    if (m_running || !m_state)
        return;
    // Both objects last until the handler returns, by whichever path, so they span the closing
    // messages as well as the steps. m_running is also what makes Form_Activate stay quiet when
    // the run's windows give the focus back.
    ButtonRun running(m_running);
    HandOverFlag lateBilling(LateBillingRun);
    // The ticks are copied before the run starts, so a box changed while it works does not alter
    // the steps it was given.
    LateBillingTicks ticked{};
    const auto boxes = stepBoxes();
    for (int k = 0; k < LateBillingStepCount; ++k)
        ticked[k] = boxes[k]->isChecked();

    // The run is given no widget of this window: titles and counts come back through the two
    // callbacks, and the date is taken from programClock() once for the whole run.
    const LateBillingOutcome outcome =
        RunLateBillingSteps(Connection(), ticked, drivers, programClock().today(),
                            {[this](const QString& t) { showTitle(t); }, [this](int n) { showCount(n); }});
    if (outcome.failed()) {
        // Nothing of the written steps is kept; the window stays for another try.
        dialogs().message(RunTitle, QStringLiteral("The late billing was not recorded: ") + outcome.failure,
                          DialogIcon::Critical, DialogButtons::Ok);
        return;
    }
    // A run that did not fail may still have left steps undone, so success is announced only when
    // this list is empty.
    if (outcome.notDone.isEmpty()) {
        showTitle(QStringLiteral("UPDATE COMPLETED"));
        dialogs().message(RunTitle, QStringLiteral("Late Billing Routines have been completed SUCCESSFULLY!"),
                          DialogIcon::Information, DialogButtons::Ok);
    } else {
        QStringList steps;
        // The step value is the index into StepBoxes, so the message repeats the captions the user
        // ticked. Steps 0 and 8, for instance, give the two lines "Print Real Estate Exonerations
        // For The Year" and "Print Real Estate Tax Bills With Address Changes".
        for (LateBillingStep s : outcome.notDone)
            steps << QString::fromLatin1(StepBoxes[s].caption);
        dialogs().message(RunTitle,
                          QStringLiteral("These Late Billing Routines were not completed:\n") + steps.join(QLatin1Char('\n')),
                          DialogIcon::Exclamation, DialogButtons::Ok);
    }
    // Reached after a complete run and after one with steps undone; a failed run has already
    // returned above.
    windows().unload(this);
}
