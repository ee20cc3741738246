/*
 * Lets the user choose a criterion for a receipt report, checks it, and runs the report to the
 * printer or the preview. The radio buttons are the only record of the chosen criterion, and
 * chosenCriterion, startBox and endBox read them afresh on each call. runPrint and runPreview both
 * go through checkCriteria, gather the rows once, and hand them to the draw routine in the
 * ReportRun together with showProgress. Layout values and null tests on the optional controls let
 * one window serve the real estate and per capita reports. The sort order is not chosen here but
 * read from ReceiptReportOrder, which restoreCriteria also writes.
 */
#include "reports/ReceiptReportWindow.h"
#include "printing/ReportWindows.h"

#include "db/ColumnCheck.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/ProgressRepaint.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "platform/ReportWindowControls.h"

#include <QShortcut>

ReceiptReportWindow::ReceiptReportWindow(const ReceiptReportLayout& layout, QWidget* parent)
    : QWidget(parent), m_layout(layout)
{
    setWindowTitle(QStringLiteral("Print Receipt Report"));
    if (layout.perCapita)
        setPerCapitaBackground(this);
    createControls();
    // Each activation runs Form_Activate, which enables the boxes of the chosen option again and
    // puts the focus in its start box.
    onTaskWindowActivated(this, [this] { Form_Activate(); });
}

// Positions are in twips, and the criteria are laid out relative to criteriaTop. Qt's default tab
// order follows the order of creation, so moving a control's creation line also moves it in the
// tab sequence.
void ReceiptReportWindow::createControls()
{
    const auto label = [this](const QString& text, int l, int t, int w, Qt::Alignment a = Qt::AlignRight) {
        return reportLabel(this, text, l, t, w, a);
    };
    const auto box = [this](int l, int t, int w, int limit) { return reportBox(this, l, t, w, limit); };
    // The buttons share this window as parent, which is what makes Qt treat them as one exclusive
    // group.
    const auto option = [this](const QString& text, int t, int w) {
        auto* o = new QRadioButton(text, this);
        o->setGeometry(twips(600, t, w, 255));
        return o;
    };
    const int top = m_layout.criteriaTop;
    lblPrintBy = label(QStringLiteral("Print By:"), 240, top - 480, 735, Qt::AlignLeft);
    QFont underlined = lblPrintBy->font();
    underlined.setUnderline(true);
    lblPrintBy->setFont(underlined);
    // Four rules 840 twips apart frame the three option groups: they lie at top - 120, + 720, +
    // 1560 and + 2400, while the groups start at top, + 840 and + 1680.
    for (int i = 0; i < 4; ++i) {
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setGeometry(twips(600, top - 120 + 840 * i, 4320, 15));
    }

    optDateCredited = option(QStringLiteral("Date Credited"), top, 1335);
    lblStartDateCredited = label(QStringLiteral("Start Date:"), 2880, top, 975);
    txtStartDateCredited = box(3960, top, 975, 10);
    lblEndDateCredited = label(QStringLiteral("End Date:"), 2880, top + 360, 975);
    txtEndDateCredited = box(3960, top + 360, 975, 10);
    optDateEntered = option(QStringLiteral("Date Entered"), top + 840, 1335);
    lblStatrDateEntered = label(QStringLiteral("Start Date:"), 2880, top + 840, 975);
    txtStartDateEntered = box(3960, top + 840, 975, 10);
    lblEndDateEntered = label(QStringLiteral("End Date:"), 2880, top + 1200, 975);
    txtEndDateEntered = box(3960, top + 1200, 975, 10);
    optRecNum = option(QStringLiteral("Receipt #"), top + 1680, 1095);
    lblStartRecNum = label(QStringLiteral("Start Receipt #:"), 2160, top + 1680, 1215);
    txtStartRecNum = box(3480, top + 1680, 1455, 12);
    lblEndRecNum = label(QStringLiteral("End Receipt #:"), 2160, top + 2040, 1215);
    txtEndRecNum = box(3480, top + 2040, 1455, 12);
    txtStartRecNum->setToolTip(QStringLiteral("Enter Payment Date"));
    txtEndRecNum->setToolTip(QStringLiteral("Enter Payment Date"));
    // setChecked does not emit clicked, so optDateEntered_Click would not run even if it were
    // already connected. The boxes of the other two options are therefore disabled by hand below,
    // to match this starting choice.
    optDateEntered->setChecked(true);
    for (QLineEdit* e : {txtStartDateCredited, txtEndDateCredited, txtStartRecNum, txtEndRecNum})
        e->setEnabled(false);

    chkPrintVoidPage = new QCheckBox(QStringLiteral("Do NOT print the \"No Voided Receipts Found\" page."), this);
    chkPrintVoidPage->setGeometry(twips(600, top + 2520, 4335, 315));
    chkPrintVoidPage->setChecked(true);
    // The per capita window has no such box, so options, criteriaSnapshot and restoreCriteria test
    // the pointer before using it.
    if (!m_layout.perCapita) {
        chkSummaryOnly = new QCheckBox(QStringLiteral("Print only totals page"), this);
        chkSummaryOnly->setGeometry(twips(600, top + 2880, 2655, 255));
    }

    cmdPrintPreview = reportButton(this, QStringLiteral("Pre&view"), m_layout.buttonsLeft, m_layout.buttonsTop, 1140);
    // Qt gives a default button its Enter key only inside a QDialog. This window is a plain
    // QWidget, so the shortcuts below supply that behaviour.
    cmdPrintPreview->setDefault(true);
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrint = reportButton(this, QStringLiteral("&Print"), m_layout.buttonsLeft + 1440, m_layout.buttonsTop, 1140);
    cmdExit = reportButton(this, QStringLiteral("E&xit"), m_layout.buttonsLeft + 2880, m_layout.buttonsTop, 1140);
    cancelOnEscape(this, [this] { cmdExit_Click(); });
    // Enter presses the button that has the focus, else the default button, Preview.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        // Return and the keypad's Enter are different keys in Qt, hence one shortcut for each. The
        // context covers the child widgets, so the key also works while the cursor is in a box:
        // there it starts the preview, but with the focus on Exit it presses Exit.
        auto* enter = new QShortcut(QKeySequence(key), this);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, this, Trapped([this] {
            if (auto* b = qobject_cast<QPushButton*>(focusWidget()))
                b->click();
            else
                cmdPrintPreview->click();
        }));
    }

    // The progress display, hidden until a run starts.
    const int p = m_layout.progressTop;
    lblRecnum = label(QStringLiteral("Receipt #:"), 1560, p, 855);
    txtRecnum = box(2520, p, 1455, 12);
    txtVoid = box(4080, p, 255, 1);
    lblControl = label(QStringLiteral("Control #:"), 2040, p + 360, 735);
    txtControl = box(2880, p + 360, 735, 6);
    QList<QWidget*> hidden{lblRecnum, txtRecnum, txtVoid, lblControl, txtControl};
    QList<QLineEdit*> shown{txtRecnum, txtVoid, txtControl};
    int nameTop = p + 720;
    if (!m_layout.perCapita) {
        lblMap = label(QStringLiteral("Map #:"), 1080, p + 720, 615, Qt::AlignLeft);
        txtMap3 = box(1680, p + 720, 855, 8);
        lblMapDash1 = label(QStringLiteral("-"), 2520, p + 720, 135, Qt::AlignHCenter);
        txtMap4 = box(2640, p + 720, 735, 6);
        lblMapDash2 = label(QStringLiteral("-"), 3360, p + 720, 135, Qt::AlignHCenter);
        txtMap5 = box(3480, p + 720, 1095, 9);
        hidden << lblMap;
        shown << txtMap3 << txtMap4 << txtMap5;
        // The name row moves down 360 twips to clear the map row, which only the real estate
        // window has.
        nameTop = p + 1080;
    }
    lblName = label(QStringLiteral("Name:"), 840, nameTop, 495);
    txtName = box(1440, nameTop, 3255, 30);
    hidden << lblName << txtName;
    shown << txtName;
    for (QLineEdit* e : shown)
        makeDisplayBoxes({e});
    for (QWidget* w : hidden)
        w->setVisible(false);
    if (m_layout.perCapita) {
        txtRecnum->setToolTip(QStringLiteral("Enter Payment Date"));
        txtControl->setToolTip(QStringLiteral("Enter Control #"));
        txtName->setToolTip(QStringLiteral("Enter Name"));
    }

    // Connected to clicked and not to toggled: the handlers call setChecked themselves, and
    // clicked is not emitted for that.
    connect(optDateCredited, &QRadioButton::clicked, this, Trapped(this, &ReceiptReportWindow::optDateCredited_Click));
    connect(optDateEntered, &QRadioButton::clicked, this, Trapped(this, &ReceiptReportWindow::optDateEntered_Click));
    connect(optRecNum, &QRadioButton::clicked, this, Trapped(this, &ReceiptReportWindow::optRecNum_Click));
    // Ten characters make a full MM/dd/yyyy date and twelve a full receipt number. A full start
    // box leads to its end box, and a full end box to the Print button.
    advanceWhenFull(txtStartDateCredited, 10, txtEndDateCredited);
    advanceWhenFull(txtEndDateCredited, 10, cmdPrint);
    advanceWhenFull(txtStartDateEntered, 10, txtEndDateEntered);
    advanceWhenFull(txtEndDateEntered, 10, cmdPrint);
    advanceWhenFull(txtStartRecNum, 12, txtEndRecNum);
    advanceWhenFull(txtEndRecNum, 12, cmdPrint);
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &ReceiptReportWindow::cmdExit_Click));
    connect(cmdPrint, &QPushButton::clicked, this, Trapped([this] { cmdPrint_Click(); }));
    connect(cmdPrintPreview, &QPushButton::clicked, this, Trapped([this] { cmdPrintPreview_Click(); }));
}

// The enabled test keeps text written into the boxes of an option that is not chosen from pulling
// the focus away. Because setText also raises textChanged, code that writes to an enabled box must
// set the focus it wants afterwards, as checkCriteria does.
void ReceiptReportWindow::advanceWhenFull(QLineEdit* box, int length, QWidget* next)
{
    // Whether typed or written by a run; nothing is checked here.
    connect(box, &QLineEdit::textChanged, this, Trapped([box, length, next](const QString& text) {
        if (box->isEnabled() && text.size() >= length)
            next->setFocus();
    }));
}

void ReceiptReportWindow::Form_Load()
{
    // The size is set before centring, so that the position is worked out for the final size.
    resize(twips(m_layout.width, m_layout.height));
    centreOnMainWindow(this);
}

// Receipt # is the fallback: it is returned whenever neither date option is checked.
ReceiptCriterion ReceiptReportWindow::chosenCriterion() const
{
    if (optDateCredited->isChecked())
        return ReceiptCriterion::DateCredited;
    if (optDateEntered->isChecked())
        return ReceiptCriterion::DateEntered;
    return ReceiptCriterion::ReceiptNumber;
}

QLineEdit* ReceiptReportWindow::startBox() const
{
    switch (chosenCriterion()) {
    case ReceiptCriterion::DateCredited:
        return txtStartDateCredited;
    case ReceiptCriterion::DateEntered:
        return txtStartDateEntered;
    case ReceiptCriterion::ReceiptNumber:
        break;
    }
    return txtStartRecNum;
}

QLineEdit* ReceiptReportWindow::endBox() const
{
    switch (chosenCriterion()) {
    case ReceiptCriterion::DateCredited:
        return txtEndDateCredited;
    case ReceiptCriterion::DateEntered:
        return txtEndDateEntered;
    case ReceiptCriterion::ReceiptNumber:
        break;
    }
    return txtEndRecNum;
}

// Enables the two boxes of one criterion and disables the other four. The enabling comes before
// the focus because a disabled widget cannot take it. startBox looks at the radio buttons and not
// at the argument, so the matching button must be checked before this is called.
void ReceiptReportWindow::choose(ReceiptCriterion criterion)
{
    const auto enable = [](QLineEdit* a, QLineEdit* b, bool on) {
        a->setEnabled(on);
        b->setEnabled(on);
    };
    enable(txtStartDateCredited, txtEndDateCredited, criterion == ReceiptCriterion::DateCredited);
    enable(txtStartDateEntered, txtEndDateEntered, criterion == ReceiptCriterion::DateEntered);
    enable(txtStartRecNum, txtEndRecNum, criterion == ReceiptCriterion::ReceiptNumber);
    startBox()->setFocus();
}

void ReceiptReportWindow::Form_Activate()
{
    choose(chosenCriterion());
}

// On a real click the button is already checked. Setting it here matters when restoreCriteria
// calls the handler directly, since choose then finds the right start box. The other two handlers
// work the same way.
void ReceiptReportWindow::optDateCredited_Click()
{
    optDateCredited->setChecked(true);
    choose(ReceiptCriterion::DateCredited);
}

void ReceiptReportWindow::optDateEntered_Click()
{
    optDateEntered->setChecked(true);
    choose(ReceiptCriterion::DateEntered);
}

void ReceiptReportWindow::optRecNum_Click()
{
    optRecNum->setChecked(true);
    choose(ReceiptCriterion::ReceiptNumber);
}

void ReceiptReportWindow::cmdExit_Click()
{
    windows().unload(this);
}

// Returns the criteria for a run, or nothing after telling the user which box was refused. Callers
// stop silently on an empty result because the message has already been shown.
std::optional<ReceiptCriteria> ReceiptReportWindow::checkCriteria()
{
    const ReceiptCriterion criterion = chosenCriterion();
    QLineEdit* start = startBox();
    QLineEdit* end = endBox();
    const ReceiptCriteriaCheck check = checkReceiptCriteria({criterion, start->text(), end->text()});
    // Receipt numbers stay in their boxes as typed; only dates are rewritten.
    if (criterion != ReceiptCriterion::ReceiptNumber) {
        // A date that passed shows in its box as read, the start before the end is tested.
        if (check.ok || check.failedBox == 1)
            start->setText(check.startText);
        if (check.ok)
            end->setText(check.endText);
    }
    // This has to follow the rewriting above. A start date typed in fewer than ten characters
    // becomes ten when rewritten, which sends the focus to the end box through advanceWhenFull;
    // the setFocus below then has the last word.
    if (!check.ok) {
        dialogs().message(check.title, check.message, DialogIcon::Exclamation, DialogButtons::Ok);
        (check.failedBox == 0 ? start : end)->setFocus();
        return std::nullopt;
    }
    return receiptCriteria(check, criterion, QString(ReceiptReportOrder));
}

// The two checkboxes come from the window, while the margin and the page test under a receipt come
// from the report's own ReportRun.
ReceiptReportOptions ReceiptReportWindow::options(const ReportRun& r) const
{
    ReceiptReportOptions o;
    o.summaryOnly = chkSummaryOnly && chkSummaryOnly->isChecked();
    o.skipNoVoidsPage = chkPrintVoidPage->isChecked();
    o.pageMargin = r.pageMargin;
    o.pageTestUnderReceipt = r.pageTestUnderReceipt;
    return o;
}

// Returns true only when the job completed, and only then is the window unloaded. Refused criteria
// or any other end of the job leave it open with the boxes as they are.
bool ReceiptReportWindow::runPrint(const ReportRun& r)
{
    const std::optional<ReceiptCriteria> c = checkCriteria();
    if (!c)
        return false;
    PrintJob job;
    job.title = windowTitle();
    job.orientation = Orientation::Landscape;
    job.paper = PaperSize::Letter;
    job.lineWidth = 5;
    job.font = r.printFont;
    job.counter = PageCounter::Device;
    job.wholeFile = true;
    // Lives outside both lambdas because the first fills it and the second draws from it.
    ReceiptReportRun run;
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            showProgressDisplay();
            // The names are read for the checked criteria before the rows, so the heading is ready
            // by the time draw is called.
            r.readNames(*c);
            run = gatherReceiptReport(Connection(), *r.kind, *c);
            return true;
        },
        [&](ReportPages& pages, int) {
            r.draw(pages, run, options(r), [this](const ReceiptEntry& e) { showProgress(e); });
        });
    if (end != RunEnd::Completed)
        return false;
    windows().unload(this);
    return true;
}

// Rows and names are gathered before the preview is started, so a gathering that fails ends here
// without opening one. Unlike runPrint, this leaves the window loaded, and the caller's printAgain
// is handed on to the preview.
void ReceiptReportWindow::runPreview(const ReportRun& r, std::function<void()> printAgain)
{
    const std::optional<ReceiptCriteria> c = checkCriteria();
    if (!c)
        return;
    ReceiptReportRun run;
    if (!RunReportPreview(windowTitle(), [&] {
        r.readNames(*c);
        run = gatherReceiptReport(Connection(), *r.kind, *c);
    }))
        return;
    ReportPages pages =
        StartReportPreview(this, std::move(printAgain), Orientation::Landscape, PaperSize::Letter, r.previewFont);
    // The surface gets its size before anything is drawn on it.
    r.sizePreview(pages.printer());
    showProgressDisplay();
    r.draw(pages, run, options(r), [this](const ReceiptEntry& e) { showProgress(e); });
}

// The map controls are null in the per capita window, hence the test in the loop. repaint draws at
// once, whereas update would wait for the event loop, which does not get its turn while the run is
// working.
void ReceiptReportWindow::showProgressDisplay()
{
    repaint();
    for (QWidget* w : std::initializer_list<QWidget*>{lblRecnum, txtRecnum, txtVoid, lblControl, txtControl, lblMap,
                                                     txtMap3, lblMapDash1, txtMap4, lblMapDash2, txtMap5, lblName,
                                                     txtName})
        if (w)
            w->setVisible(true);
    repaint();
}

// Handed to the draw routine as its progress callback. The small set helper passes over the map
// boxes when the window has none.
void ReceiptReportWindow::showProgress(const ReceiptEntry& e)
{
    const auto set = [](QLineEdit* box, const QString& text) {
        if (!box)
            return;
        box->setText(text);
    };
    set(txtRecnum, e.row.recnum);
    set(txtControl, e.row.control);
    set(txtMap3, e.row.map3);
    set(txtMap4, e.row.map4);
    set(txtMap5, e.row.map5);
    set(txtName, e.row.name);
    // The voids section is walked last, so the V, once shown, stays for the rest of that run. A
    // void listed under its receipt does not set it.
    if (e.kind == ReceiptEntry::Void)
        set(txtVoid, QStringLiteral("V"));
    repaintProgress({txtRecnum, txtControl, txtMap3, txtMap4, txtMap5, txtName, txtVoid});
}

// Takes the texts of all six boxes, not just those of the chosen option, so switching options
// after a restore still finds the earlier entries.
ReceiptReportCriteriaSnapshot ReceiptReportWindow::criteriaSnapshot() const
{
    ReceiptReportCriteriaSnapshot s;
    s.criterion = chosenCriterion();
    s.startDateCredited = txtStartDateCredited->text();
    s.endDateCredited = txtEndDateCredited->text();
    s.startDateEntered = txtStartDateEntered->text();
    s.endDateEntered = txtEndDateEntered->text();
    s.startRecNum = txtStartRecNum->text();
    s.endRecNum = txtEndRecNum->text();
    s.printVoidPage = chkPrintVoidPage->isChecked();
    s.summaryOnly = chkSummaryOnly && chkSummaryOnly->isChecked();
    s.order = QString(ReceiptReportOrder);
    return s;
}

void ReceiptReportWindow::restoreCriteria(const ReceiptReportCriteriaSnapshot& s)
{
    // The boxes are filled before the option enables them, so no focus moves on the way.
    txtStartDateCredited->setText(s.startDateCredited);
    txtEndDateCredited->setText(s.endDateCredited);
    txtStartDateEntered->setText(s.startDateEntered);
    txtEndDateEntered->setText(s.endDateEntered);
    txtStartRecNum->setText(s.startRecNum);
    txtEndRecNum->setText(s.endRecNum);
    // Going through the click handlers checks the button, enables the right pair of boxes and
    // disables the others in one step.
    switch (s.criterion) {
    case ReceiptCriterion::DateCredited:
        optDateCredited_Click();
        break;
    case ReceiptCriterion::DateEntered:
        optDateEntered_Click();
        break;
    case ReceiptCriterion::ReceiptNumber:
        optRecNum_Click();
        break;
    }
    chkPrintVoidPage->setChecked(s.printVoidPage);
    if (chkSummaryOnly)
        chkSummaryOnly->setChecked(s.summaryOnly);
    // Puts the order back where checkCriteria reads it, so the next run from this window sorts as
    // the saved one did.
    ReceiptReportOrder = s.order;
}
