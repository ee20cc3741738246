/*
 * Builds and runs the window that distributes receipts to as many as three bodies in one go. The
 * controls are created in a loop over tables indexed by body, and controls() later gives the
 * handlers the same access body by body. Form_Load has to follow construction, since it loads the
 * installation and the proposals that the distribute click relies on. That click checks each
 * ticked body, packs the entries into one run, passes it to DistributeReceipts and reports the
 * outcome. The Loading flag keeps text set by the program from being taken for typing.
 */
#include "distribution/DistributeReceiptsWindow.h"
#include "db/ReadJudgement.h"

#include "db/ColumnCheck.h"
#include "platform/Controls.h"
#include "db/DatabaseConnection.h"
#include "common/MdlPublicFunctions.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ProgressRepaint.h"
#include "platform/Twips.h"
#include "platform/WrappingCheckBox.h"
#include "db/DbError.h"
#include "distribution/DistributionWindows.h"

#include <QShortcut>

namespace {

const QString Title = QStringLiteral("Distribute Receipts");

} // namespace

DistributeReceiptsWindow::DistributeReceiptsWindow(TaxKind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setWindowTitle(Title);
    createControls();
    if (kind == TaxKind::PerCapita)
        setPerCapitaBackground(this);
}

void DistributeReceiptsWindow::createControls()
{
    resize(twips(6225, 6015));
    // All the tables below are indexed by the Body value, so their entries must stay in the order
    // county, municipal, school.
    const QString checkCaptions[3] = {"Distribute  County", "Distribute  Township", "Distribute  School"};
    const QString frameCaptions[3] = {"County Distribution", "Twp/Boro/City Distribution", "School Distribution"};
    // These hold the addresses of the member pointers, so that assigning through them in the loop
    // fills the named members.
    QCheckBox** checks[3] = {&chkCounty, &chkTwp, &chkSchool};
    QGroupBox** frames[3] = {&fraCounty, &fraTwp, &fraSchool};
    QLineEdit** dates[3] = {&txtCDisbDate, &txtTDisbDate, &txtSDisbDate};
    QLineEdit** numbers[3] = {&txtCDisbNum, &txtTDisbNum, &txtSDisbNum};
    QLineEdit** prevDates[3] = {&txtCPrevDisbDate, &txtTPrevDisbDate, &txtSPrevDisbDate};
    QLineEdit** prevNumbers[3] = {&txtCPrevDisbNum, &txtTPrevDisbNum, &txtSPrevDisbNum};
    // The frames repeat every 1440 twips and are 1335 high, which leaves a gap of 105. Each check
    // box starts 120 below the top of its frame.
    const int tops[3] = {120, 1560, 3000};
    const int checkTops[3] = {240, 1680, 3120};
    using Handler = void (DistributeReceiptsWindow::*)();
    const Handler clicks[3] = {&DistributeReceiptsWindow::chkCounty_Click, &DistributeReceiptsWindow::chkTwp_Click,
                               &DistributeReceiptsWindow::chkSchool_Click};
    const Handler changes[3] = {&DistributeReceiptsWindow::txtCDisbDate_Change,
                                &DistributeReceiptsWindow::txtTDisbDate_Change,
                                &DistributeReceiptsWindow::txtSDisbDate_Change};
    for (Body b : AllBodies) {
        // "Distribute" over the body's name: one line would leave only "Distribute" to see.
        auto* chk = new WrappingCheckBox(checkCaptions[b], this);
        chk->setGeometry(twips(240, checkTops[b], 1215, 480));
        *checks[b] = chk;
        auto* fra = framedBox(this, frameCaptions[b], twips(1560, tops[b], 4335, 1335));
        // Disabling a group box disables everything inside it, so one call governs the date and
        // number together. The last distribution's boxes are also disabled by themselves and
        // therefore stay read-only when the frame is enabled.
        fra->setEnabled(false);
        *frames[b] = fra;
        label(fra, QStringLiteral("Distribute To:"), twips(480, 360, 975, 255), Qt::AlignRight);
        *dates[b] = textBox(fra, twips(1560, 360, 975, 285), 10);
        label(fra, QStringLiteral("Dist. #:"), twips(2880, 360, 615, 255), Qt::AlignRight);
        *numbers[b] = textBox(fra, twips(3600, 360, 375, 285), 2);
        label(fra, QStringLiteral("Last Distribution:"), twips(120, 840, 1335, 255), Qt::AlignRight);
        *prevDates[b] = textBox(fra, twips(1560, 840, 975, 285), 10);
        (*prevDates[b])->setEnabled(false);
        label(fra, QStringLiteral("Dist. #:"), twips(2880, 840, 615, 255), Qt::AlignRight);
        *prevNumbers[b] = textBox(fra, twips(3600, 840, 375, 285), 2);
        (*prevNumbers[b])->setEnabled(false);
        // The clicked signal comes from the user only, not from setChecked, while textChanged also
        // fires on setText. That is why the date handlers need the Loading flag and the check box
        // handlers do not.
        connect(chk, &QCheckBox::clicked, this, Trapped(this, clicks[b]));
        connect(*dates[b], &QLineEdit::textChanged, this, Trapped(this, changes[b]));
    }
    cmdDistribute = new QPushButton(QStringLiteral("&Distribute"), this);
    cmdDistribute->setGeometry(twips(1680, 4440, 1140, 390));
    cmdDistribute->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setGeometry(twips(3360, 4440, 1140, 390));
    lblRecnum = label(this, QStringLiteral("Receipt #:"), twips(1800, 5040, 855, 255), Qt::AlignRight);
    txtRecnum = textBox(this, twips(2760, 5040, 1335, 285), 12);
    txtRecnum->setEnabled(false);
    txtVoid = textBox(this, twips(4200, 5040, 255, 285), 1);
    QFont bold = txtVoid->font();
    bold.setBold(true);
    txtVoid->setFont(bold);
    txtVoid->setEnabled(false);
    connect(cmdDistribute, &QPushButton::clicked, this, Trapped(this, &DistributeReceiptsWindow::cmdDistribute_Click));
    connect(cmdCancel, &QPushButton::clicked, this, Trapped(this, &DistributeReceiptsWindow::cmdCancel_Click));
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            Trapped(this, &DistributeReceiptsWindow::cmdCancel_Click));
}

// Hands out copies of the member pointers, so it is of use only after createControls has set them.
// Any value besides county and municipal falls to the school's controls.
DistributeReceiptsWindow::BodyControls DistributeReceiptsWindow::controls(Body body) const
{
    switch (body) {
    case CountyBody:
        return {chkCounty, fraCounty, txtCDisbDate, txtCDisbNum, txtCPrevDisbDate, txtCPrevDisbNum};
    case MunicipalBody:
        return {chkTwp, fraTwp, txtTDisbDate, txtTDisbNum, txtTPrevDisbDate, txtTPrevDisbNum};
    default:
        return {chkSchool, fraSchool, txtSDisbDate, txtSDisbNum, txtSPrevDisbDate, txtSPrevDisbNum};
    }
}

void DistributeReceiptsWindow::Form_Load()
{
    centreOnMainWindow(this);
    if (!loadInstallation(Title, this, &m_inst))
        return;
    // Bodies that are not offered are hidden as well as disabled. Their boxes are still filled
    // below, but an unticked body never enters a run.
    const std::array<bool, 3> offered = offeredBodies(m_kind, m_inst);
    for (Body b : AllBodies) {
        const BodyControls c = controls(b);
        c.chk->setVisible(offered[b]);
        c.chk->setEnabled(offered[b]);
        c.fra->setVisible(offered[b]);
        c.fra->setEnabled(offered[b]);
    }
    // Without the flag, each ten-character date set below would move the focus to that body's
    // number box.
    Loading = true;
    const auto proposals = readProposals(Connection(), m_kind);
    const QString today = ShowDate(programClock().today());
    for (Body b : AllBodies) {
        const BodyControls c = controls(b);
        c.prevDate->setText(proposals[b].lastDate);
        c.prevNumber->setText(proposals[b].lastNumber);
        c.number->setText(proposals[b].number);
        c.date->setText(today);
    }
    Loading = false;
}

// Reads the proposals again and compares both date and number of the last distribution with what
// is displayed. The date to distribute to is not touched even for a changed body, so no date
// handler fires and Loading can stay as it is.
void DistributeReceiptsWindow::showLastDistributionsAnew()
{
    RunTrapped(Title, [&] {
        const auto proposals = readProposals(Connection(), m_kind);
        for (Body b : AllBodies) {
            const BodyControls c = controls(b);
            if (c.prevDate->text() == proposals[b].lastDate && c.prevNumber->text() == proposals[b].lastNumber)
                continue;
            // Only a body whose last distribution changed gets a new proposal; the others keep
            // what the collector typed.
            c.prevDate->setText(proposals[b].lastDate);
            c.prevNumber->setText(proposals[b].lastNumber);
            c.number->setText(proposals[b].number);
        }
    });
}

void DistributeReceiptsWindow::checkClicked(Body body)
{
    const BodyControls c = controls(body);
    c.fra->setEnabled(c.chk->isChecked());
}

void DistributeReceiptsWindow::chkCounty_Click() { checkClicked(CountyBody); }
void DistributeReceiptsWindow::chkTwp_Click() { checkClicked(MunicipalBody); }
void DistributeReceiptsWindow::chkSchool_Click() { checkClicked(SchoolBody); }

// Moves on to the number once the date box holds ten characters, such as 01/15/2024. Only the
// length counts here; whether it is a date is left to the checks at the distribute click.
void DistributeReceiptsWindow::dateChanged(Body body)
{
    const BodyControls c = controls(body);
    if (!Loading && c.date->text().size() == 10)
        c.number->setFocus();
}

void DistributeReceiptsWindow::txtCDisbDate_Change() { dateChanged(CountyBody); }
void DistributeReceiptsWindow::txtTDisbDate_Change() { dateChanged(MunicipalBody); }
void DistributeReceiptsWindow::txtSDisbDate_Change() { dateChanged(SchoolBody); }

// Nothing is distributed until every ticked body has passed its check: the first refusal shows its
// message, puts the focus on the box at fault and ends the click.
void DistributeReceiptsWindow::cmdDistribute_Click()
{
    DistributionRun run;
    run.district = m_inst.district;
    run.ward = m_inst.ward;
    run.taxYear = m_inst.districtRates.text(QStringLiteral("TaxYear"));
    for (Body b : AllBodies) {
        const BodyControls c = controls(b);
        if (!c.chk->isChecked())
            continue;
        // The check may rewrite the entry, so everything after it reads the entry and not the text
        // first typed.
        BodyEntry entry{c.date->text(), c.number->text(), c.prevDate->text(), c.prevNumber->text()};
        const auto refusal = checkBodyEntry(b, entry);
        // The boxes keep what the checks rewrote, also when a later check stops the click.
        c.date->setText(entry.date);
        c.number->setText(entry.number);
        if (refusal) {
            dialogs().message(refusal->title, refusal->text, DialogIcon::Exclamation, DialogButtons::Ok);
            (refusal->focus == EntryBox::Date ? c.date : c.number)->setFocus();
            return;
        }
        BodyRun body;
        body.body = b;
        body.number = entry.number.toInt();
        body.date = ParseCriteriaDate(entry.date);
        // Compared as numbers, so a last number of "03" and an entered "3" count as the same
        // distribution. The test for blank comes first because toInt gives 0 for empty text, which
        // would otherwise equal an entered 0.
        body.addsToLast = !entry.lastNumber.trimmed().isEmpty() && entry.lastNumber.trimmed().toInt() == body.number;
        body.shownLast = lastDistributionShown(entry.lastDate, entry.lastNumber);
        run.bodies << body;
    }

    DistributionProgress progress;
    // The run takes place inside this click, so the event loop cannot paint until it ends; the two
    // boxes are therefore repainted at each row.
    progress.row = [this](const QString& recnum, bool isVoid) {
        txtRecnum->setText(recnum);
        if (isVoid)
            txtVoid->setText(QStringLiteral("V"));  // never cleared during the run
        repaintProgress({txtRecnum, txtVoid});
    };
    // Declared outside the try block because the messages after it still need the results.
    QVector<BodyDistributed> done;
    try {
        // Lives only to the end of the try block. It is destroyed before a handler or the messages
        // below open a dialog, so it is not held while the collector reads.
        const WholeFileRun wholeFile(Connection());
        // The run begins by taking the write lock; while another copy holds it the collector sees why.
        done = DistributeReceipts(Connection(), m_kind, run, progress);
    } catch (const ChangedElsewhere& e) {
        // The window stays open with its ticks, so the collector can look at the refreshed numbers
        // and distribute again.
        ShowChangedElsewhere(Title, e.text());
        showLastDistributionsAnew();
        return;
    } catch (const DistributionFailure& failure) {
        dialogs().message(Title, distributionFailureText(failure), DialogIcon::Critical, DialogButtons::Ok);
        // A run that was recorded is over: the proposals are no longer true.
        if (failure.recorded())
            close();
        return;
    } catch (const DbError& e) {
        dialogs().message(Title, e.text(), DialogIcon::Critical, DialogButtons::Ok);
        return;
    }
    // Told once the run has let go of the data file, in the order the bodies ran.
    for (int i = 0; i < done.size(); ++i) {
        // Results and run entries are paired by position, so both must keep the same order. A body
        // with no receipts but two voids did distribute something and gets no message.
        if (done[i].receipts == 0 && done[i].voids == 0)
            dialogs().message(QStringLiteral("Distribute Receiepts"),
                              nothingToDistributeText(done[i].body, ShowDate(run.bodies[i].date)),
                              DialogIcon::Information, DialogButtons::Ok);
    }
    // Also shown after the messages above: two ticked bodies, one of them with nothing to
    // distribute, give two dialogs.
    dialogs().message(Title, QStringLiteral("Distibution Complete."), DialogIcon::None, DialogButtons::Ok);
    close();
}

void DistributeReceiptsWindow::cmdCancel_Click()
{
    // With the flag raised, a date change during closing no longer moves the focus.
    Loading = true;
    close();
}
