/*
 * Finds a taxpayer's bill and steps through the bills from there. A search opens the rows into
 * m_browse, and showTaxpayer() shows the current one, taking the latest adjustment in m_adjust for
 * an adjusted bill; the arrows move m_browse and call showTaxpayer() again. PayPeriod is shared by
 * the search, the period options and showAmount(). loadBrowser() belongs between construction and
 * the first search, since it reads the rate rows from which the period is picked. Once a bill is
 * shown the Search button stays disabled until Clear Screen. The derived window supplies the
 * amounts, its own boxes and the hand-over handlers.
 */
#include "queries/TaxpayerBrowserWindow.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "common/Municipality.h"
#include "platform/Controls.h"
#include "platform/Handlers.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/PrintHelpers.h"
#include "db/CodeForms.h"
#include "db/DatabaseConnection.h"
#include "db/StoredValue.h"
#include "db/InstallationRows.h"
#include "queries/HandOverTargets.h"
#include "queries/QueryListWindow.h"
#include "printing/WindowImage.h"

#include <QFont>

TaxpayerBrowserWindow::TaxpayerBrowserWindow(const BrowserKind& kind, const Layout& layout, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_caption(layout.caption), m_amountsTop(layout.amountsTop)
{
    setWindowTitle(layout.caption);
    createControls(layout);
}

QLineEdit* TaxpayerBrowserWindow::displayBox(QWidget* parent, QRect geometry, bool bold)
{
    auto* box = new QLineEdit(parent);
    box->setGeometry(geometry);
    box->setEnabled(false);
    // Shown boxes are enabled, as the rate rows say; still nothing is typed into them.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (bold) {
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    return box;
}

void TaxpayerBrowserWindow::placeAmount(QLabel* label, QLineEdit* box, int column, int line)
{
    const int left = 120 + column * 3360, top = m_amountsTop + line * 420;
    label->setGeometry(twips(left, top + 40, 1400, 300));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setGeometry(twips(left + 1460, top, 1600, 330));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Label and box are handed back through the pointers, so a derived window can fill its own
// members. The box starts with an empty rectangle because placeAmount() sets the real one.
void TaxpayerBrowserWindow::makeAmount(QLabel** label, const QString& caption, QLineEdit** box, int column, int line)
{
    *label = new QLabel(caption, fraAmounts);
    *box = displayBox(fraAmounts, {});
    placeAmount(*label, *box, column, line);
}

Currency TaxpayerBrowserWindow::showAmount(const Recordset& bill, QLineEdit* box, const char* item)
{
    // The item is the bare column name: "County" is read from DCounty, County or PCounty as
    // PayPeriod says. PayPeriod must therefore be set before the amounts are shown.
    const Currency amount = periodAmount(bill, QString::fromLatin1(item), PayPeriod);
    box->setText(BrowserMoney(amount));
    return amount;
}

void TaxpayerBrowserWindow::showTotals(Currency county, Currency twp, Currency school)
{
    txtCTotal->setText(BrowserMoney(county));
    txtTTotal->setText(BrowserMoney(twp));
    txtSTotal->setText(BrowserMoney(school));
    txtTotal->setText(BrowserMoney(county + twp + school));
}

void TaxpayerBrowserWindow::showPair(QLabel* label, QLineEdit* box, bool shown)
{
    label->setVisible(shown);
    label->setEnabled(shown);
    box->setVisible(shown);
    box->setEnabled(shown);
}

void TaxpayerBrowserWindow::createControls(const Layout& layout)
{
    fraSearchType = new QGroupBox(QStringLiteral("Search &Type"), this);
    // The bill frame starts at criteriaRight and is 1100 wide, so this width leaves 80 twips after
    // it. The frame ends at criteriaRight + 1300, which is 200 short of the buttons placed at
    // criteriaRight + 1500.
    fraSearchType->setGeometry(twips(120, 60, layout.criteriaRight + 1180, 1900));
    optName = new QRadioButton(QStringLiteral("&Name"), fraSearchType);
    optName->setGeometry(twips(200, 300, 1300, 300));
    optControl = new QRadioButton(QStringLiteral("C&ontrol #"), fraSearchType);
    optControl->setGeometry(twips(2640, 300, 1300, 300));
    optBill = new QRadioButton(QStringLiteral("&Bill #"), fraSearchType);
    optBill->setGeometry(twips(layout.criteriaRight + 60, 300, 1000, 300));

    fraName = new QGroupBox(QStringLiteral("Name Criteria"), fraSearchType);
    fraName->setGeometry(twips(120, 700, 2400, 1000));
    newLabel(fraName, QStringLiteral("Name:"), twips(100, 280, 1000, 260));
    txtName = newBox(fraName, twips(100, 560, 2200, 330), MaxTyped{50});
    fraControl = new QGroupBox(QStringLiteral("Control # Criteria"), fraSearchType);
    fraControl->setGeometry(twips(2580, 700, 1500, 1000));
    newLabel(fraControl, QStringLiteral("Control #:"), twips(100, 280, 1200, 260));
    txtControl = newBox(fraControl, twips(100, 560, 1000, 330), MaxTyped{6});
    fraBill = new QGroupBox(QStringLiteral("Bill # Criteria"), fraSearchType);
    fraBill->setGeometry(twips(layout.criteriaRight, 700, 1100, 1000));
    newLabel(fraBill, QStringLiteral("Bill #:"), twips(100, 280, 900, 260));
    txtBillNo = newBox(fraBill, twips(100, 560, 800, 330), MaxTyped{6});

    const int right = layout.criteriaRight + 1500;
    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearch->setDefault(true);
    cmdSearch->setGeometry(twips(right, 150, 1500, 450));
    cmdBackward = new QToolButton(this);
    cmdBackward->setArrowType(Qt::LeftArrow);
    cmdBackward->setToolTip(QStringLiteral("Search Backward"));
    txtSearch = new QLineEdit(QStringLiteral("Search"), this);
    txtSearch->setReadOnly(true);
    txtSearch->setAlignment(Qt::AlignCenter);
    txtSearch->setFocusPolicy(Qt::NoFocus);
    cmdForward = new QToolButton(this);
    cmdForward->setArrowType(Qt::RightArrow);
    cmdForward->setToolTip(QStringLiteral("Search Forward"));
    placeSearchArrows(cmdBackward, txtSearch, cmdForward, twips(right, 700, 1500, 420));
    cmdClearScreen = new QPushButton(QStringLiteral("&Clear Screen"), this);
    cmdClearScreen->setGeometry(twips(right, 1250, 1500, 450));
    cmdPrintScreen = new QPushButton(QStringLiteral("&Print Screen"), this);
    cmdPrintScreen->setGeometry(twips(right + 1600, 1250, 1500, 450));

    fraPropertyDescription = new QGroupBox(QStringLiteral("Property &Description"), this);
    fraPropertyDescription->setGeometry(twips(120, 2060, layout.width - 360, 1900));
    newLabel(fraPropertyDescription, QStringLiteral("Control #:"), twips(120, 340, 900, 300));
    txtPControl = displayBox(fraPropertyDescription, twips(1020, 300, 1000, 330));
    newLabel(fraPropertyDescription, QStringLiteral("Name:"), twips(2160, 340, 600, 300));
    txtPName = displayBox(fraPropertyDescription, twips(2760, 300, 4000, 330));
    newLabel(fraPropertyDescription, QStringLiteral("Bill #:"), twips(6900, 340, 600, 300));
    txtPBillNo = displayBox(fraPropertyDescription, twips(7500, 300, 900, 330));
    // The table holds the addresses of the members, so the loop below creates each box straight
    // into its field. A step of 1560 covers the 1060 label, the 360 box and a gap of 140.
    const struct { const char* caption; QLineEdit** box; } flags[] = {
        {"County Pd:", &txtCPayFlag}, {"T/B/C Pd:", &txtTPayFlag}, {"School Pd:", &txtSPayFlag},
        {"Adjusted:", &txtAdjFlag}, {"Address:", &txtCAddrFlag}};
    int x = 120;
    for (const auto& f : flags) {
        newLabel(fraPropertyDescription, QString::fromLatin1(f.caption), twips(x, 1440, 1060, 300));
        *f.box = displayBox(fraPropertyDescription, twips(x + 1060, 1400, 360, 330));
        x += 1560;
    }

    // Radio buttons with the same parent exclude one another, so the period options need a frame
    // of their own: marking a period must not unmark the search type.
    frmPayPeriod = new QGroupBox(this);
    frmPayPeriod->setGeometry(twips(120, 4020, layout.width - 360, 500));
    optDiscount = new QRadioButton(QStringLiteral("Discount"), frmPayPeriod);
    optDiscount->setGeometry(twips(1200, 120, 1400, 300));
    optFace = new QRadioButton(QStringLiteral("Face"), frmPayPeriod);
    optFace->setGeometry(twips(4200, 120, 1400, 300));
    optPenalty = new QRadioButton(QStringLiteral("Penalty"), frmPayPeriod);
    optPenalty->setGeometry(twips(7200, 120, 1400, 300));

    fraAmounts = new QGroupBox(this);
    fraAmounts->setGeometry(twips(120, 4580, layout.width - 360, layout.amountsHeight));
    // The label has no text yet, because the municipality word depends on a flag that
    // loadBrowser() reads. The total boxes get an empty rectangle here; createControls() does not
    // place them.
    lblTwp = new QLabel(fraAmounts);
    lblCTotal = new QLabel(QStringLiteral("Tot County:"), fraAmounts);
    txtCTotal = displayBox(fraAmounts, {});
    lblTTotal = new QLabel(QStringLiteral("Tot T/B/C:"), fraAmounts);
    txtTTotal = displayBox(fraAmounts, {});
    lblSTotal = new QLabel(QStringLiteral("Tot School:"), fraAmounts);
    txtSTotal = displayBox(fraAmounts, {});
    lblTotal = new QLabel(QStringLiteral("Grand Total:"), fraAmounts);
    txtTotal = displayBox(fraAmounts, {});
    for (QLineEdit* b : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    txtSearching = makeSearchingBox(this);
    txtSearching->setGeometry(twips(layout.width / 2 - 3000, 2600, 6000, 1300));

    const int y = layout.height - 700;
    // Six equal buttons share the width left after two margins of 120 and five gaps of 100. A
    // width of 9740 gives (9740 - 240 - 500) / 6 = 1500 for each.
    const int w = (layout.width - 240 - 5 * 100) / 6;
    const struct { const char* caption; QPushButton** button; } buttons[] = {
        {"&Receive Payment", &cmdPayment}, {"&Adjust Amount", &cmdAdjust}, {"A&ddress Change", &cmdAddress},
        {"Print &Tax Bill", &cmdPrintTaxBill}, {"Payment &Info", &cmdPaymentInfo}, {"E&xit", &cmdExit}};
    x = 120;
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromLatin1(b.caption), this);
        (*b.button)->setGeometry(twips(x, y, w, 500));
        x += w + 100;
    }

    // The types have to be registered here, before loadBrowser() enables the name frame, because
    // SearchTypes reaches only the frames it has been given.
    m_types.add(SearchType::Name, optName, fraName, txtName, [this](SearchType) { optName_Click(); });
    m_types.add(SearchType::Control, optControl, fraControl, txtControl, [this](SearchType) { optControl_Click(); });
    m_types.add(SearchType::BillNo, optBill, fraBill, txtBillNo, [this](SearchType) { optBill_Click(); });

    typeInCapitals(txtBillNo);
    typeInCapitals(txtControl);
    onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });
    onWindowActivated(this, [this] { Form_Activate(); });
    // A change of period signals twice, once from the option unmarked and once from the one
    // marked. Only the latter may set PayPeriod, or the old period could be the last one written.
    connect(optDiscount, &QRadioButton::toggled, this, Trapped([this](bool on) { if (on) optDiscount_Click(); }));
    connect(optFace, &QRadioButton::toggled, this, Trapped([this](bool on) { if (on) optFace_Click(); }));
    connect(optPenalty, &QRadioButton::toggled, this, Trapped([this](bool on) { if (on) optPenalty_Click(); }));

    connect(cmdSearch, &QPushButton::clicked, this, Trapped(m_caption, this, &TaxpayerBrowserWindow::cmdSearch_Click));
    connect(cmdForward, &QToolButton::clicked, this,
            Trapped(m_caption, this, &TaxpayerBrowserWindow::cmdForward_Click));
    connect(cmdBackward, &QToolButton::clicked, this,
            Trapped(m_caption, this, &TaxpayerBrowserWindow::cmdBackward_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, Trapped(this, &TaxpayerBrowserWindow::cmdClearScreen_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this, Trapped(this, &TaxpayerBrowserWindow::cmdPrintScreen_Click));
    connect(cmdPaymentInfo, &QPushButton::clicked, this,
            Trapped(m_caption, this, &TaxpayerBrowserWindow::cmdPaymentInfo_Click));
    // The payment, adjustment, address and tax bill handlers are pure virtual here. A call through
    // the member pointer is dispatched at the click, so it reaches the derived window's version.
    connect(cmdPayment, &QPushButton::clicked, this,
            Trapped(m_caption, this, &TaxpayerBrowserWindow::cmdPayment_Click));
    connect(cmdAdjust, &QPushButton::clicked, this, Trapped(m_caption, this, &TaxpayerBrowserWindow::cmdAdjust_Click));
    connect(cmdAddress, &QPushButton::clicked, this,
            Trapped(m_caption, this, &TaxpayerBrowserWindow::cmdAddress_Click));
    connect(cmdPrintTaxBill, &QPushButton::clicked, this,
            Trapped(m_caption, this, &TaxpayerBrowserWindow::cmdPrintTaxBill_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &TaxpayerBrowserWindow::cmdExit_Click));
}

void TaxpayerBrowserWindow::loadBrowser()
{
    centreOnMainWindow(this);
    RunTrapped(m_caption, [this] {
        InstallationRows rows = readInstallationRows();
        m_district = rows.district;
        m_ward = rows.ward;
        m_btFlag = rows.btFlag;
        m_countyRates = openCountyRateRow(Connection());
        // The rate rows are looked up by the district followed by the ward, so both fields must be
        // filled from the installation rows before this line.
        m_installationRates = openRateRows(Connection(), m_district + m_ward);
        if (m_countyRates.eof())
            rows.missing << QStringLiteral("the county rate row (Millfile)");
        if (m_installationRates.eof())
            rows.missing << QStringLiteral("the district rate row (Millfile)");
        // Without them the amounts are shown as far as the rows allow.
        reportMissingRows(m_caption, rows.missing);
    });
    lblTwp->setText(municipalityWord(m_btFlag) + QLatin1Char(':'));
    // This opens the name frame without marking an option, so marked() still finds none;
    // Form_Activate() does the marking when the window becomes active.
    m_types.enableOnlyFrameOf(SearchType::Name);
    setBillButtonsEnabled(false);
    cmdForward->setEnabled(false);
    cmdBackward->setEnabled(false);
}

// If Name is already marked, nothing is signalled and typed criteria stay. Coming from another
// option, the change runs optName_Click(), which empties the criteria boxes and moves the focus to
// the name.
void TaxpayerBrowserWindow::Form_Activate()
{
    // Coming back to the window always starts from a name search; the bill shown stays.
    optName->setChecked(true);
}

void TaxpayerBrowserWindow::optName_Click() { m_types.choose(SearchType::Name); }
void TaxpayerBrowserWindow::optControl_Click() { m_types.choose(SearchType::Control); }
void TaxpayerBrowserWindow::optBill_Click() { m_types.choose(SearchType::BillNo); }

void TaxpayerBrowserWindow::txtBillNo_LostFocus()
{
    txtBillNo->setText(FormatRightAligned(txtBillNo->text(), QStringLiteral("####0")));
}

// The map parts are not filled here, so a window that offers the map search has to override this
// and add them.
SearchCriteria TaxpayerBrowserWindow::criteria() const
{
    SearchCriteria c;
    c.name = txtName->text();
    c.billNo = txtBillNo->text();
    c.control = txtControl->text();
    return c;
}

// Exit is left out of the list on purpose of use: these five act on a bill, while leaving the
// window must work without one.
void TaxpayerBrowserWindow::setBillButtonsEnabled(bool enabled)
{
    for (QPushButton* b : {cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBill, cmdPaymentInfo})
        b->setEnabled(enabled);
}

void TaxpayerBrowserWindow::cmdSearch_Click()
{
    // A period the user has marked is kept. Only when none is marked is one picked from today's
    // date, and since Clear Screen does not unmark the options here, that choice also holds for
    // later searches.
    const bool noPeriod = !optDiscount->isChecked() && !optFace->isChecked() && !optPenalty->isChecked();
    QString period;
    if (noPeriod) {
        const Recordset& rates = installationRates();
        const auto date = [&](const char* field) {
            // A missing rate row gives an invalid date for both days, and choosePayPeriod() then
            // falls through to "P".
            return rates.eof() ? QDate() : StoredDate(rates[QString::fromLatin1(field)]);
        };
        period = choosePayPeriod(programClock().today(), date("DiscDate"), date("FaceDate2"));
        // PayPeriod is set before the bill is shown because showAmount() reads it. The option
        // itself is marked only after showTaxpayer(), when there is a bill whose amounts can be
        // shown again.
        PayPeriod = period;
    }
    // The search can be started while the bill box still has the focus, so its text is formatted
    // here before criteria() reads it.
    txtBillNo_LostFocus();
    const auto type = m_types.marked();
    if (!type)
        return;
    txtSearching->show();
    txtSearching->raise();
    // The query runs on this same thread, so a normal update would wait until it is over;
    // repaint() draws the notice at once.
    txtSearching->repaint();
    // The destructor hides the notice on every way out, including the early return below and an
    // exception from opening the rows.
    struct Hide
    {
        QLabel* box;
        ~Hide() { box->hide(); }
    } hide{txtSearching};
    const SearchCriteria c = criteria();
    SqlText = browseSql(m_kind, *type, c);
    m_browse = std::make_unique<Recordset>(Connection().open(SqlText));
    // showTaxpayer() returns at an end before it resets m_adjust. Without this line, a search that
    // finds no row would leave currentBillRow() giving the adjustment of the previous search.
    m_adjust.reset();
    const FindCriteria find = browseFind(*type, c);
    m_browse->find([&](const Recordset& r) { return find.meets(r); });
    // False means the window has closed itself, so nothing more is done with it. Beyond an end the
    // result is still true, and the arrows are enabled so that the user can step back to a bill.
    if (!showTaxpayer())
        return;
    if (noPeriod)
        choosePeriod(period);
    cmdForward->setEnabled(true);
    cmdBackward->setEnabled(true);
}

// Marking the option runs its click handler through the toggled signal, which sets PayPeriod to
// the same value and shows the amounts again.
void TaxpayerBrowserWindow::choosePeriod(const QString& period)
{
    if (period == QLatin1String("D"))
        optDiscount->setChecked(true);
    else if (period == QLatin1String("F"))
        optFace->setChecked(true);
    else
        optPenalty->setChecked(true);
}

// Null before the first search and while the browse stands beyond either end, so callers have to
// test it before reading a column.
const Recordset* TaxpayerBrowserWindow::masterRow() const
{
    if (!m_browse || m_browse->eof() || m_browse->bof())
        return nullptr;
    return m_browse.get();
}

const Recordset* TaxpayerBrowserWindow::currentBillRow() const
{
    // An adjustment takes precedence over the bill it belongs to. m_adjust must therefore be
    // replaced or reset whenever another bill is shown.
    if (m_adjust && !m_adjust->eof() && !m_adjust->bof())
        return &*m_adjust;
    return masterRow();
}

bool TaxpayerBrowserWindow::showTaxpayer()
{
    Recordset& rs = *m_browse;
    // At an end the boxes keep the bill last shown. Say there are three bills and Forward is
    // pressed on the third: with backFromEnds the browse returns to bill 3, so Backward then shows
    // bill 2; without it the browse stays beyond the end and Backward shows bill 3.
    if (rs.bof() || rs.eof()) {
        txtSearching->hide();
        if (rs.bof()) {
            dialogs().message(BrowserText::Title, BrowserText::Beginning, DialogIcon::Exclamation, DialogButtons::Ok);
            // An empty result has no first row to return to, hence the count.
            if (m_kind.backFromEnds && rs.recordCount() > 0)
                rs.moveFirst();
        } else {
            dialogs().message(BrowserText::Title, BrowserText::End, DialogIcon::Exclamation, DialogButtons::Ok);
            if (m_kind.backFromEnds)
                rs.moveLast();
        }
        return true;
    }
    m_adjust.reset();
    // The flag on the bill promises adjustment rows. If none are found, the data is incomplete,
    // and the window closes after the message instead of showing the unadjusted bill.
    if (ColumnCheck::isCode(rs.text(QStringLiteral("AdjFlag")), QLatin1StringView("A"))) {
        Recordset adjust = Connection().open(adjustSql(m_kind, rs.text(QStringLiteral("BillNo"))));
        if (adjust.eof()) {
            dialogs().message(BrowserText::IntegrityTitle, BrowserText::Integrity, DialogIcon::Critical,
                              DialogButtons::Ok);
            if (windows().isLoaded(this))
                windows().unload(this);
            else
                close();
            return false;
        }
        // The rows come ordered by AdjNo, so the last is the latest adjustment. It is stored
        // before showAmounts() runs, so that currentBillRow() already gives it.
        adjust.moveLast();
        m_adjust = std::move(adjust);
    }
    showAmounts();
    // The frame of the search just made is closed along with the options and the Search button
    // below. When stepping with the arrows it is normally closed already, and enabled() then gives
    // nothing.
    if (const auto type = m_types.enabled())
        m_types.disableFrameOf(*type);
    const Recordset& bill = *currentBillRow();
    txtPControl->setText(bill.text(QStringLiteral("Control")));
    txtPName->setText(bill.text(QStringLiteral("Name")));
    txtPBillNo->setText(bill.text(QStringLiteral("BillNo")));
    // The flags come from the bill itself even when an adjustment supplies the control number,
    // name and bill number above.
    txtCPayFlag->setText(rs.text(QStringLiteral("CPayFlag")));
    txtTPayFlag->setText(rs.text(QStringLiteral("TPayFlag")));
    txtSPayFlag->setText(rs.text(QStringLiteral("SPayFlag")));
    txtAdjFlag->setText(rs.text(QStringLiteral("AdjFlag")));
    txtCAddrFlag->setText(rs.text(QStringLiteral("CAddrFlag")));
    fillBill(bill, rs);
    m_types.setOptionsEnabled(false);
    setBillButtonsEnabled(true);
    cmdSearch->setEnabled(false);
    txtSearching->hide();
    return true;
}

void TaxpayerBrowserWindow::optDiscount_Click()
{
    // The period is kept even with no bill on show, and the next search then uses it because an
    // option is marked.
    PayPeriod = QStringLiteral("D");
    if (currentBillRow())
        showAmounts();
}

void TaxpayerBrowserWindow::optFace_Click()
{
    PayPeriod = QStringLiteral("F");
    if (currentBillRow())
        showAmounts();
}

void TaxpayerBrowserWindow::optPenalty_Click()
{
    PayPeriod = QStringLiteral("P");
    if (currentBillRow())
        showAmounts();
}

void TaxpayerBrowserWindow::cmdForward_Click()
{
    if (!m_browse)
        return;
    // Beyond the end there is nothing further to move to, so pressing again only repeats the
    // message from showTaxpayer().
    if (!m_browse->eof())
        m_browse->moveNext();
    showTaxpayer();
}

void TaxpayerBrowserWindow::cmdBackward_Click()
{
    if (!m_browse)
        return;
    if (!m_browse->bof())
        m_browse->movePrevious();
    showTaxpayer();
}

QVector<SearchType> TaxpayerBrowserWindow::clearOrder() const
{
    // Types that were never registered, such as Map in a window without a map option, are passed
    // over by marked().
    return {SearchType::Name, SearchType::BillNo, SearchType::Control, SearchType::Map};
}

void TaxpayerBrowserWindow::cmdClearScreen_Click()
{
    cmdForward->setEnabled(false);
    cmdBackward->setEnabled(false);
    setBillButtonsEnabled(false);
    cmdSearch->setEnabled(true);
    m_types.setOptionsEnabled(true);
    // The marked option has not changed, so no signal would come; choose() is called directly to
    // reopen the frame that showTaxpayer() disabled and to set the focus.
    if (const auto type = m_types.marked(clearOrder()))
        m_types.choose(*type);
    // Needed for the case where no option is marked and choose() has not run.
    m_types.emptyCriteria();
    for (QLineEdit* b : {txtPControl, txtPName, txtPBillNo, txtCTotal, txtTTotal, txtTotal})
        b->clear();
    clearBill();
}

void TaxpayerBrowserWindow::cmdPaymentInfo_Click()
{
    const Recordset* master = masterRow();
    // The pay flags as stored, each a code or the one blank: a value beyond the table is told, never
    // taken for a blank (no payment) or for a payment.
    bool paid = false;
    // One flag that is not blank is enough to count as paid, but a refused value ends the whole
    // request, even if an earlier flag showed a payment. With no current bill the loop stops at
    // once and the no-payment message follows.
    for (const QString& flag : payFlagColumns(m_kind.realEstate ? TaxKind::RealEstate : TaxKind::PerCapita)) {
        if (!master)
            break;
        const QVariant stored = master->value(flag);
        const StoredRow row{QString::fromLatin1(m_kind.master),
                            QStringLiteral("bill ") + master->text(QStringLiteral("BillNo")).trimmed()};
        if (const std::optional<QString> beyond = storedValueRefusal(row, flag, stored)) {
            dialogs().message(BrowserText::Title, *beyond, DialogIcon::Critical, DialogButtons::Ok);
            return;
        }
        paid = paid || !ColumnCheck::isBlankCode(stored.toString());
    }
    if (!paid) {
        dialogs().message(BrowserText::Title, BrowserText::NoPayment, DialogIcon::Exclamation, DialogButtons::Ok);
        return;
    }
    // paid becomes true only inside the loop with a current bill, so master is not null here.
    PaymentInfoText = paymentInfo(*master);
    if (!PaymentInfoText.trimmed().isEmpty())
        dialogs().message(QStringLiteral("Payment Information"), PaymentInfoText, DialogIcon::None, DialogButtons::Ok);
}

void TaxpayerBrowserWindow::cmdPrintScreen_Click()
{
    PrintWindowImage(this);
}

void TaxpayerBrowserWindow::cmdExit_Click()
{
    // A window known to the registry is unloaded through it; one that is not is simply closed.
    if (windows().isLoaded(this))
        windows().unload(this);
    else
        close();
}
