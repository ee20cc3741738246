/*
 * Builds the part the taxpayer list windows share and carries out its row buttons, with
 * m_kind.realEstate choosing between the real estate and per capita calls. The constructor makes
 * and connects the controls; a derived window then positions them, creates its own bill number box
 * and gives it to wireBillBox. Loading goes through loadTaxpayerList, which reads the installation
 * rows, enables the name frame and arms the one-time work of Form_Activate. A row button first
 * requires a current row, then passes its bill number to a HandOverTo function or, for Payment
 * Info, shows text fetched for that bill.
 */
#include "queries/TaxpayerListWindow.h"

#include "platform/Controls.h"
#include "platform/Handlers.h"
#include "platform/FocusEvents.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "db/CodeForms.h"
#include "db/DatabaseConnection.h"
#include "payments/PaymentInfo.h"
#include "queries/HandOverTargets.h"

// The radio buttons, frames and push buttons made here get no position; the derived constructor
// must place them. txtBillNo stays null until wireBillBox is called.
TaxpayerListWindow::TaxpayerListWindow(const Kind& kind, QVector<GridColumn> columns, QWidget* parent)
    : QueryListWindow(std::move(columns), parent), m_kind(kind)
{
    setWindowTitle(kind.caption);
    fraSearchType = new QGroupBox(QStringLiteral("Search &Type"), this);
    optName = new QRadioButton(kind.nameOption, fraSearchType);
    optControl = new QRadioButton(kind.controlOption, fraSearchType);
    fraName = new QGroupBox(QStringLiteral("Name Criteria"), fraSearchType);
    newLabel(fraName, QStringLiteral("Name:"), twips(120, 420, 600, 300));
    txtName = newBox(fraName, twips(720, 380, 2520, 330), MaxTyped{50});
    fraControl = new QGroupBox(QStringLiteral("Control # Criteria"), fraSearchType);
    newLabel(fraControl, QStringLiteral("Control #:"), twips(100, 420, 900, 300));
    txtControl = newBox(fraControl, twips(1000, 380, 700, 330), MaxTyped{6});
    cmdPrintScreen = new QPushButton(kind.printScreen, this);
    cmdPayment = new QPushButton(QStringLiteral("&Receive Payment"), this);
    cmdAdjust = new QPushButton(QStringLiteral("&Adjust Amount"), this);
    cmdAddress = new QPushButton(QStringLiteral("A&ddress Change"), this);
    cmdPrintTaxBill = new QPushButton(QStringLiteral("Print &Tax Bill"), this);
    cmdPaymentInfo = new QPushButton(QStringLiteral("Payment &Info"), this);

    typeInCapitals(txtControl);
    onWindowActivated(this, [this] { Form_Activate(); });
    // The pointer names a pure virtual method, so a click reaches the derived window's own search
    // through virtual dispatch.
    connect(cmdSearch, &QPushButton::clicked, this,
            Trapped(m_kind.caption, this, &TaxpayerListWindow::cmdSearch_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, Trapped(this, &TaxpayerListWindow::cmdClearScreen_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this,
            Trapped(m_kind.caption, this, &TaxpayerListWindow::cmdPrintScreen_Click));
    connect(cmdPaymentInfo, &QPushButton::clicked, this,
            Trapped(m_kind.caption, this, &TaxpayerListWindow::cmdPaymentInfo_Click));
    connect(dtgMasterList, &QTableView::doubleClicked, this,
            Trapped(m_kind.caption, this, &TaxpayerListWindow::dtgMasterList_DblClick));
    connect(cmdPayment, &QPushButton::clicked, this,
            Trapped(m_kind.caption, this, &TaxpayerListWindow::cmdPayment_Click));
    connect(cmdAdjust, &QPushButton::clicked, this,
            Trapped(m_kind.caption, this, &TaxpayerListWindow::cmdAdjust_Click));
    connect(cmdAddress, &QPushButton::clicked, this,
            Trapped(m_kind.caption, this, &TaxpayerListWindow::cmdAddress_Click));
    connect(cmdPrintTaxBill, &QPushButton::clicked, this,
            Trapped(m_kind.caption, this, &TaxpayerListWindow::cmdPrintTaxBill_Click));
}

void TaxpayerListWindow::wireBillBox(QLineEdit* box)
{
    // The member is set first because the calls below use it. A derived window must call this
    // before it passes txtBillNo on, since the pointer is null until then.
    txtBillNo = box;
    typeInCapitals(txtBillNo);
    onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });
}

// Sets six buttons side by side from x = 120, each starting width + gap after the one before. With
// width 1700 and gap 140 they start at 120, 1960, 3800, 5640, 7480 and 9320, and the last ends at
// 11020.
void TaxpayerListWindow::placeRowButtons(int top, int width, int gap)
{
    int x = 120;
    for (QPushButton* b : {cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBill, cmdPaymentInfo, cmdExit}) {
        b->setGeometry(twips(x, top, width, 500));
        x += width + gap;
    }
}

void TaxpayerListWindow::loadTaxpayerList(int width, int height)
{
    resize(twips(width, height));
    centreOnMainWindow(this);
    RunTrapped(m_kind.caption, [this] {
        m_installation = readInstallationRows();
        // Payment Info names the municipality kind from it; without it the list still works.
        reportMissingRows(m_kind.caption, m_installation.missing);
    });
    // Only the frame is enabled here; the matching option is marked later, by Form_Activate.
    enableOnlyFrameOf(SearchType::Name);
    setRowButtonsEnabled(false);
    // Armed as the last step of loading. The flag starts false, so an activation that comes before
    // loading does nothing.
    m_firstActivation = true;
}

void TaxpayerListWindow::Form_Activate()
{
    // The name search on the first activation only (for the per capita list: Name comes first
    // in the tab order, and taking the focus marks it).
    if (!m_firstActivation)
        return;
    // Cleared before the option is marked, so an activation raised by that step returns at the
    // check above.
    m_firstActivation = false;
    optName->setChecked(true);
}

// The row buttons need both the request and a current row, while the paging buttons follow the
// request alone. With enabled true and currentRow() at -1, a per capita list gets its paging
// buttons but no row buttons.
void TaxpayerListWindow::setRowButtonsEnabled(bool enabled)
{
    // A list without rows has no bill to hand over.
    const bool rows = enabled && currentRow() >= 0;
    // cmdExit is placed in the same line of buttons but is left out here, so its state does not
    // depend on the rows.
    for (QPushButton* b : {cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBill, cmdPaymentInfo})
        b->setEnabled(rows);
    // The real estate list's paging buttons are always enabled.
    if (!m_kind.realEstate) {
        cmdBackward->setEnabled(enabled);
        cmdForward->setEnabled(enabled);
    }
}

void TaxpayerListWindow::cmdPrintScreen_Click()
{
    printScreenOnLetterPrinter();
}

// Needs a current row before list() is dereferenced. The values are read by field name, such as
// BillNo, whereas the hand-over buttons read the grid cell by its heading, Bill #.
void TaxpayerListWindow::cmdPaymentInfo_Click()
{
    if (currentRow() < 0)
        return;
    const ListRows& row = *list();
    const PaymentInfoBill bill{row.text(QStringLiteral("BillNo")), row.text(QStringLiteral("CPayFlag")),
                               row.text(QStringLiteral("TPayFlag")), row.text(QStringLiteral("SPayFlag"))};
    if (m_kind.realEstate) {
        PaymentInfoText = GetREPaymentInfo(Connection(), bill, m_installation.btFlag);
        showListPaymentInfo(PaymentInfoText, QStringLiteral("Payment Information"));
    } else {
        PaymentInfoText = GetPCPaymentInfo(Connection(), bill, m_installation.btFlag);
        showListPaymentInfo(PaymentInfoText, QStringLiteral("Receive Payments"));
    }
}

// A double click counts only while the list is shown; the handler it calls then checks for a
// current row itself.
void TaxpayerListWindow::dtgMasterList_DblClick()
{
    if (listShown())
        cmdPaymentInfo_Click();
}

void TaxpayerListWindow::cmdPayment_Click()
{
    if (currentRow() < 0)
        return;
    // The text must equal the heading in the derived window's column table. Renaming that heading
    // means changing it in each hand-over handler too.
    const QString bill = currentCell(QStringLiteral("Bill #"));
    m_kind.realEstate ? HandOverTo::REReceivePayment(bill) : HandOverTo::PCReceivePayment(bill);
}

void TaxpayerListWindow::cmdAdjust_Click()
{
    if (currentRow() < 0)
        return;
    // The real estate list also chooses the adjustment window's first action.
    const QString bill = currentCell(QStringLiteral("Bill #"));
    // This list passes true as the second argument, while the individual real estate window passes
    // false for the same call.
    m_kind.realEstate ? HandOverTo::REAdjustTaxBill(bill, true) : HandOverTo::PCAdjustTaxBill(bill);
}

void TaxpayerListWindow::cmdAddress_Click()
{
    if (currentRow() < 0)
        return;
    const QString bill = currentCell(QStringLiteral("Bill #"));
    m_kind.realEstate ? HandOverTo::REAddressChange(bill) : HandOverTo::PCAddressChange(bill);
}

// Real estate also passes whether the H/F cell holds the code A. That cell is read only in the
// real estate branch, so a per capita list needs no such column.
void TaxpayerListWindow::cmdPrintTaxBill_Click()
{
    if (currentRow() < 0)
        return;
    const QString bill = currentCell(QStringLiteral("Bill #"));
    if (m_kind.realEstate)
        HandOverTo::REPrintTaxBills(bill,
                                    ColumnCheck::isCode(currentCell(QStringLiteral("H/F")), QLatin1StringView("A")));
    else
        HandOverTo::PCPrintTaxBills(bill);
}
