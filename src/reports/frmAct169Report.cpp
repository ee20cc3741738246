/*
 * Collects a month and a report type, works out the Act 169 figures and sends them to the preview
 * or the printer. Form_Load reads the rates, names and tax year into m_inputs and m_texts;
 * checkMonth adds the chosen period to both. computeFigures then turns m_inputs into m_figures,
 * and drawPages lays out three parts from m_texts and m_figures. Both runs keep that order:
 * checks, figures, pages. A printed run goes on to the support documents and closes the window
 * only after they succeed.
 */
#include "reports/frmAct169Report.h"

#include "db/ColumnCheck.h"
#include "common/Municipality.h"
#include "common/Rounding.h"
#include "common/Text.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/ReportWindows.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/InstallationRows.h"
#include "db/Recordset.h"
#include "db/SpecialTaxes.h"
#include "reports/Act169Support.h"

#include <QShortcut>

namespace {

const QString Caption = QStringLiteral("Print Act 169 Report");

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height, Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, height));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setWordWrap(true);
    return l;
}

QPushButton* button(QWidget* parent, const QString& text, int left)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(twips(left, 2640, 1140, 390));
    return b;
}

CanvasFont reportFont()
{
    CanvasFont f;
    f.name = QStringLiteral("ARIAL");
    f.size = 10;
    return f;
}

// The value is rounded before the conversion to int, because the conversion alone cuts off the
// fraction: 9.7 would become 9 instead of 10.
int wholePercent(double stored)
{
    return int(RoundHalfEven(stored, 0));
}

} // namespace

frmAct169Report::frmAct169Report(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(Caption);
    lblMonth = label(this, QStringLiteral("Month:"), 720, 240, 855, 255, Qt::AlignRight);
    cboMonth = newCombo(this, twips(1680, 240, 2055, 315), ComboEntry::Chosen);
    cboMonth->addItems({QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                        QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"),
                        QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("October"),
                        QStringLiteral("November"), QStringLiteral("December")});
    // Qt selects the first entry when items are added to an empty combo box. Resetting to -1
    // leaves the month blank, so the user has to choose one and January is not taken by accident.
    cboMonth->setCurrentIndex(-1);
    lblReportType = label(this, QStringLiteral("Report For:"), 720, 720, 855, 255, Qt::AlignRight);
    cboReportType = newCombo(this, twips(1680, 720, 2055, 315), ComboEntry::Chosen);
    Label1 = label(this,
                   QStringLiteral("The following support documentation will be printed to the printer only when checked:"),
                   840, 1200, 3255, 495, Qt::AlignHCenter);
    chkPrintDistributionReports = new QCheckBox(QStringLiteral("Print Distribution Reports"), this);
    chkPrintDistributionReports->setGeometry(twips(1440, 1680, 2175, 255));
    chkPrintAdjustmentReports = new QCheckBox(QStringLiteral("Print Adjustment Reports"), this);
    chkPrintAdjustmentReports->setGeometry(twips(1440, 2040, 2175, 255));
    cmdPrintPreview = button(this, QStringLiteral("Pre&view"), 360);
    cmdPrintPreview->setDefault(true);
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrint = button(this, QStringLiteral("&Print"), 1800);
    cmdExit = button(this, QStringLiteral("E&xit"), 3240);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With this context Escape works while the focus is on the window itself or on any control
    // inside it, but not from other windows.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, Trapped(this, &frmAct169Report::cmdExit_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmAct169Report::cmdExit_Click));
    connect(cmdPrint, &QPushButton::clicked, this, Trapped([this] { cmdPrint_Click(); }));
    connect(cmdPrintPreview, &QPushButton::clicked, this, Trapped(this, &frmAct169Report::cmdPrintPreview_Click));
}

// Loads everything a run needs apart from the user's choices. The order matters: the district row
// gives the keys for the rate, special tax and municipality rows, and the rate row gives the tax
// year that the special taxes and checkMonth depend on.
void frmAct169Report::Form_Load()
{
    resize(twips(4800, 3600));
    centreOnMainWindow(this);
    DatabaseConnection& db = Connection();

    const Recordset district = districtRow(db);
    const QString d = district.text(QStringLiteral("District"));
    const QString w = district.text(QStringLiteral("Ward"));

    const Recordset county = countyRateRow(db);
    m_texts.countySpecialTaxLabel = ProperCase(county.text(QStringLiteral("S1TaxName"))).left(10);
    // The county percentages are rounded to whole numbers, while the municipality's below are kept
    // as stored, fractions included.
    m_inputs.countyDiscountPercent = wholePercent(county.number(QStringLiteral("SD")));
    m_inputs.countyPenaltyPercent = wholePercent(county.number(QStringLiteral("SP")));

    const Recordset rates = rateRows(db, d, w);
    // Only the first four characters count as the year; this shortened form selects the district's
    // special taxes and builds the report period.
    m_taxYear = rates.text(QStringLiteral("TaxYear")).left(4);
    m_inputs.taxYear = m_taxYear;
    m_inputs.twpDiscountPercent = rates.number(QStringLiteral("TD"));
    m_inputs.twpPenaltyPercent = rates.number(QStringLiteral("TP"));

    // The county's special taxes are looked up under the fixed keys 00 and 0 with the county row's
    // own tax year, uncut, and not with m_taxYear.
    const QVector<SpecialTaxRow> countyTaxes =
        readSpecialTaxes(db, QStringLiteral("00"), QStringLiteral("0"), county.text(QStringLiteral("TaxYear")));
    // Slot 0 belongs to the county. Only the first county row supplies a name, cut to ten
    // characters, and a fixed label stands in when there is none.
    m_texts.specialTaxName[0] =
        countyTaxes.isEmpty() ? QStringLiteral("Cnty Spc") : ProperCase(countyTaxes.first().name).left(10);
    // Slots 1 to 3 get numbered labels first, and the rows read next overwrite them. With two
    // rows, slots 1 and 2 carry real names and slot 3 stays "Spec. #3".
    for (int n = 1; n <= 3; ++n)
        m_texts.specialTaxName[n] = QStringLiteral("Spec. #%1").arg(n);
    const QVector<SpecialTaxRow> taxes = readSpecialTaxes(db, d, w, m_taxYear);
    // Slots 1 to 4; rows beyond them have no label.
    for (int n = 1; n <= taxes.size() && n <= 4; ++n)
        m_texts.specialTaxName[n] = ProperCase(taxes[n - 1].name).left(10);

    const Recordset twp = municipalityRow(db, d, w);
    m_texts.municipalityName = twp.text(QStringLiteral("TwpBoro")).left(30);
    m_texts.schoolDistrictName = twp.text(QStringLiteral("SchoolName")).left(30);
    m_texts.municipalityKind = municipalityWord(twp.text(QStringLiteral("BTFlag")));

    // Clearing first keeps the entries from doubling if the form is loaded again.
    cboReportType->clear();
    // The position of each entry is its meaning: drawPages and cmdPrint_Click cast the index
    // straight to Act169ReportType. Reordering or inserting an entry here needs the same change in
    // that enumeration.
    cboReportType->addItems({QStringLiteral("County RE"), m_texts.municipalityKind + QStringLiteral(" RE"),
                             m_texts.municipalityKind + QStringLiteral(" PC"), QStringLiteral("School RE/PC")});
    // As with the month, nothing is preselected, so checkReportType can tell that no choice was
    // made.
    cboReportType->setCurrentIndex(-1);
}

// Builds the period from the month's name and the tax year found by Form_Load. On failure the
// period, texts and inputs of the previous run stay untouched; on success all of them are set
// together, so the printed month and the dates used for the figures agree.
bool frmAct169Report::checkMonth()
{
    const std::optional<ReportPeriod> p = MakeReportPeriod(cboMonth->currentText(), m_taxYear);
    if (!p) {
        dialogs().message(QStringLiteral("Select Month"), QStringLiteral("Invalid Month Selected."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        cboMonth->setFocus();
        return false;
    }
    m_period = *p;
    m_texts.reportYear = p->year;
    m_texts.monthName = cboMonth->currentText();
    m_inputs.start = p->start;
    m_inputs.end = p->end;
    return true;
}

// An index of -1 shows as empty text, which is what this test catches. It has to pass before
// drawPages runs, since -1 is not the position of any entry in the list.
bool frmAct169Report::checkReportType()
{
    if (!cboReportType->currentText().trimmed().isEmpty())
        return true;
    dialogs().message(QStringLiteral("Select Reporting District"), QStringLiteral("Reporting District Must Be Specified."),
                      DialogIcon::Exclamation, DialogButtons::Ok);
    cboReportType->setFocus();
    return false;
}

// The totals are cleared first so that a second run from the same window does not start with the
// figures of the first. Real estate and per capita are both calculated whatever the report type;
// the type only matters when the pages are drawn.
void frmAct169Report::computeFigures()
{
    ClearAct169Totals(m_figures);
    CalcRealEstateFigures(Connection(), m_inputs, m_figures);
    CalcPerCapitaFigures(Connection(), m_inputs, m_figures);
}

void frmAct169Report::drawPages(ReportPages& pages)
{
    const auto type = Act169ReportType(cboReportType->currentIndex());
    DrawAct169FirstPage(pages, type, m_texts, m_figures);
    DrawAct169PaymentsPage(pages, type, m_figures);
    DrawAct169Addendum(pages, type, m_figures);
}

// Validates, calculates, and only then opens the preview. If the calculation step reports failure,
// no preview is started.
void frmAct169Report::cmdPrintPreview_Click()
{
    if (!checkMonth() || !checkReportType())
        return;
    // The figures are worked out from the whole file before the preview opens.
    if (!RunReportPreview(Caption, [this] { computeFigures(); }))
        return;
    // The choices are copied into plain values because printing from the preview happens later and
    // sets them on the window it is handed. Capturing them by value means the later print repeats
    // what was previewed, even if the controls here have changed since.
    const int month = cboMonth->currentIndex();
    const int type = cboReportType->currentIndex();
    const bool distributions = chkPrintDistributionReports->isChecked();
    const bool adjustments = chkPrintAdjustmentReports->isChecked();
    ReportPages pages = StartReportPreview(
        this, PrintAgainFromPreview<frmAct169Report>([=](frmAct169Report& w) {
            w.cboMonth->setCurrentIndex(month);
            w.cboReportType->setCurrentIndex(type);
            w.chkPrintDistributionReports->setChecked(distributions);
            w.chkPrintAdjustmentReports->setChecked(adjustments);
        }),
        Orientation::Landscape, PaperSize::Letter, reportFont());
    drawPages(pages);
}

bool frmAct169Report::cmdPrint_Click()
{
    PrintJob job;
    job.title = Caption;
    // "Printing Complete." follows the support documents, shown below.
    job.unattended = true;
    job.orientation = Orientation::Landscape;
    job.paper = PaperSize::Letter;
    job.lineWidth = 1;
    job.font = reportFont();
    job.wholeFile = true;
    // The first callback prepares the run: a failed check returns false, so no figures are
    // calculated and the result is not Completed. The second draws the pages from the figures the
    // first one left in m_figures.
    const RunEnd end = RunPrintJob(
        job,
        [this] {
            if (!checkMonth() || !checkReportType())
                return false;
            computeFigures();
            return true;
        },
        [this](ReportPages& pages, int) { drawPages(pages); });
    if (end != RunEnd::Completed)
        return false;

    // The support documents use the same figures and period as the pages just printed, so nothing
    // is recalculated between the two.
    Act169SupportChoice choice;
    choice.type = Act169ReportType(cboReportType->currentIndex());
    choice.distributionReports = chkPrintDistributionReports->isChecked();
    choice.adjustmentReports = chkPrintAdjustmentReports->isChecked();
    // The report itself is already printed at this point. A support document that fails, by
    // returning false or by throwing, still makes the whole run return false and keeps the window
    // open.
    try {
        // A document that did not print has said why; the run ends there, the window stays.
        if (!PrintSupportDocuments(choice, m_figures, m_period, Act169ReportWindows()))
            return false;
    } catch (const std::exception& e) {
        dialogs().message(Caption, failureText(e), DialogIcon::Critical, DialogButtons::Ok);
        return false;
    }
    dialogs().message(Caption, QStringLiteral("Printing Complete."), DialogIcon::None, DialogButtons::Ok);
    windows().unload(this);
    return true;
}

void frmAct169Report::cmdExit_Click()
{
    windows().unload(this);
}
