#include "queries/frmPCQueryLK.h"

#include "app/platform/FocusEvents.h"
#include "app/platform/ProgramState.h"
#include "app/platform/Twips.h"
#include "payments/PaymentInfo.h"
#include "queries/HandOverTargets.h"

namespace {

const QString kCaption = QStringLiteral("Query Per Capita Tax Billing File");

QVector<GridColumn> columns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto centre = Qt::AlignCenter;
    return {
        {QStringLiteral("Control"), QStringLiteral("Control"), 788},
        {QStringLiteral("BillNo"), QStringLiteral("Bill #"), 651},
        {QStringLiteral("Name"), QStringLiteral("Name"), 3400},
        {QStringLiteral("Discount"), QStringLiteral("Discount"), 1100, right, GridAmount},
        {QStringLiteral("Face"), QStringLiteral("Face"), 1100, right, GridAmount},
        {QStringLiteral("Penalty"), QStringLiteral("Penalty"), 1100, right, GridAmount},
        {QStringLiteral("CPayFlag"), QStringLiteral("C Pd"), 469, centre},
        {QStringLiteral("TPayFlag"), QStringLiteral("T Pd"), 469, centre},
        {QStringLiteral("SPayFlag"), QStringLiteral("S Pd"), 469, centre},
        {QStringLiteral("AdjFlag"), QStringLiteral("Adj"), 450, centre},
        {QStringLiteral("CAddrFlag"), QStringLiteral("Addr"), 450, centre},
    };
}

} // namespace

frmPCQueryLK::frmPCQueryLK(QWidget* parent) : QueryListWindow(columns(), parent)
{
    setWindowTitle(kCaption);
    createControls();
}

frmPCQueryLK::~frmPCQueryLK()
{
    PCQueryOpen = false;
}

void frmPCQueryLK::createControls()
{
    setPerCapitaBackground(this);
    fraSearchType = new QGroupBox(QStringLiteral("Search &Type"), this);
    fraSearchType->setGeometry(twips(120, 60, 7200, 1900));
    optName = new QRadioButton(QStringLiteral("Search By &Name"), fraSearchType);
    optName->setGeometry(twips(240, 300, 2200, 300));
    optBillNo = new QRadioButton(QStringLiteral("Search By Bill #"), fraSearchType);
    optBillNo->setGeometry(twips(3600, 300, 1800, 300));
    optControl = new QRadioButton(QStringLiteral("Search By C&ontrol #"), fraSearchType);
    optControl->setGeometry(twips(5280, 300, 1850, 300));

    fraName = new QGroupBox(QStringLiteral("Name Criteria"), fraSearchType);
    fraName->setGeometry(twips(120, 700, 3360, 1000));
    makeLabel(QStringLiteral("Name:"), fraName, twips(120, 420, 600, 300));
    txtName = makeBox(fraName, 50, twips(720, 380, 2520, 330));
    fraBillNo = new QGroupBox(QStringLiteral("Bill # Criteria"), fraSearchType);
    fraBillNo->setGeometry(twips(3540, 700, 1620, 1000));
    makeLabel(QStringLiteral("Bill #:"), fraBillNo, twips(100, 420, 600, 300));
    txtBillNo = makeBox(fraBillNo, 5, twips(720, 380, 760, 330));
    fraControl = new QGroupBox(QStringLiteral("Control # Criteria"), fraSearchType);
    fraControl->setGeometry(twips(5220, 700, 1860, 1000));
    makeLabel(QStringLiteral("Control #:"), fraControl, twips(100, 420, 800, 300));
    txtControl = makeBox(fraControl, 6, twips(920, 380, 820, 330));
    for (QWidget* w : {static_cast<QWidget*>(fraSearchType), static_cast<QWidget*>(fraName),
                       static_cast<QWidget*>(fraBillNo), static_cast<QWidget*>(fraControl)})
        setPerCapitaBackground(w);

    cmdSearch->setGeometry(twips(7560, 150, 1500, 450));
    cmdBackward->setGeometry(twips(7560, 750, 420, 420));
    txtSearch->setGeometry(twips(8000, 780, 620, 360));
    cmdForward->setGeometry(twips(8640, 750, 420, 420));
    cmdClearScreen->setGeometry(twips(9300, 150, 1500, 450));
    cmdPrintScreen = new QPushButton(QStringLiteral("P&rint Screen"), this);
    cmdPrintScreen->setGeometry(twips(9300, 750, 1500, 450));

    dtgMasterList->setGeometry(twips(120, 2060, 10960, 5840));
    dtgMasterList->setToolTip(QStringLiteral("Search Master File"));
    txtSearching->setGeometry(twips(2600, 3900, 6000, 1300));

    const int y = 8060;
    cmdPayment = new QPushButton(QStringLiteral("&Receive Payment"), this);
    cmdPayment->setGeometry(twips(120, y, 1700, 500));
    cmdAdjust = new QPushButton(QStringLiteral("&Adjust Amount"), this);
    cmdAdjust->setGeometry(twips(1960, y, 1700, 500));
    cmdAddress = new QPushButton(QStringLiteral("A&ddress Change"), this);
    cmdAddress->setGeometry(twips(3800, y, 1700, 500));
    cmdPrintTaxBill = new QPushButton(QStringLiteral("Print &Tax Bill"), this);
    cmdPrintTaxBill->setGeometry(twips(5640, y, 1700, 500));
    cmdPaymentInfo = new QPushButton(QStringLiteral("Payment &Info"), this);
    cmdPaymentInfo->setGeometry(twips(7480, y, 1700, 500));
    cmdExit->setGeometry(twips(9380, y, 1700, 500));

    addSearchType(SearchType::Name, optName, fraName, txtName);
    addSearchType(SearchType::BillNo, optBillNo, fraBillNo, txtBillNo);
    addSearchType(SearchType::Control, optControl, fraControl, txtControl);
    setCriteriaBoxes({txtName, txtBillNo, txtControl});

    typeInCapitals(txtBillNo);
    typeInCapitals(txtControl);
    onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });
    onWindowActivated(this, [this] { Form_Activate(); });

    const auto trapped = [this](void (frmPCQueryLK::*handler)()) {
        return [this, handler] { runTrapped(kCaption, [this, handler] { (this->*handler)(); }); };
    };
    connect(cmdSearch, &QPushButton::clicked, this, trapped(&frmPCQueryLK::cmdSearch_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmPCQueryLK::cmdClearScreen_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, trapped(&frmPCQueryLK::cmdPrintScreen_Click));
    connect(cmdPaymentInfo, &QPushButton::clicked, this, trapped(&frmPCQueryLK::cmdPaymentInfo_Click));
    connect(dtgMasterList, &QTableView::doubleClicked, this, trapped(&frmPCQueryLK::dtgMasterList_DblClick));
    connect(cmdPayment, &QPushButton::clicked, this, trapped(&frmPCQueryLK::cmdPayment_Click));
    connect(cmdAdjust, &QPushButton::clicked, this, trapped(&frmPCQueryLK::cmdAdjust_Click));
    connect(cmdAddress, &QPushButton::clicked, this, trapped(&frmPCQueryLK::cmdAddress_Click));
    connect(cmdPrintTaxBill, &QPushButton::clicked, this, trapped(&frmPCQueryLK::cmdPrintTaxBill_Click));
}

void frmPCQueryLK::Form_Load()
{
    resize(twips(11250, 8850));
    centreOnMainWindow(this);
    runTrapped(kCaption, [this] { m_installation = readInstallationRows(); });
    enableOnlyFrameOf(SearchType::Name);
    setRowButtonsEnabled(false);
    PCQueryOpen = true;
    m_firstActivation = true;
}

void frmPCQueryLK::Form_Activate()
{
    // Name comes first in the tab order: it takes the focus when the window is first shown,
    // which marks it.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    optName->setChecked(true);
}

void frmPCQueryLK::Form_Unload()
{
    PCQueryOpen = false;
}

void frmPCQueryLK::optName_Click() { chooseSearchType(SearchType::Name); }
void frmPCQueryLK::optBillNo_Click() { chooseSearchType(SearchType::BillNo); }
void frmPCQueryLK::optControl_Click() { chooseSearchType(SearchType::Control); }

void frmPCQueryLK::txtBillNo_LostFocus()
{
    txtBillNo->setText(alignPCListBillNo(txtBillNo->text()));
}

void frmPCQueryLK::cmdSearch_Click()
{
    if (!txtBillNo->text().trimmed().isEmpty())
        txtBillNo->setText(normaliseListBillNo(txtBillNo->text()));
    const auto type = enabledType();
    if (!type)
        return;
    SearchCriteria c;
    c.name = txtName->text();
    c.billNo = txtBillNo->text();
    c.control = txtControl->text();
    searchList(*type, pcTaxpayerList(*type), makeListSearch(*type, c));
}

void frmPCQueryLK::cmdClearScreen_Click()
{
    clearList({SearchType::BillNo, SearchType::Name, SearchType::Control});
}

void frmPCQueryLK::setRowButtonsEnabled(bool enabled)
{
    const bool rows = enabled && currentRow() >= 0;
    const auto& to = HandOverTo::available();
    cmdPayment->setEnabled(rows && to.PCReceivePayment);
    cmdAdjust->setEnabled(rows && to.PCAdjustTaxBill);
    cmdAddress->setEnabled(rows && to.PCAddressChange);
    cmdPrintTaxBill->setEnabled(rows && to.PCPrintTaxBills);
    cmdPaymentInfo->setEnabled(rows);
    cmdBackward->setEnabled(enabled);
    cmdForward->setEnabled(enabled);
}

void frmPCQueryLK::cmdPrintScreen_Click()
{
    printScreenOnLetterPrinter();
}

void frmPCQueryLK::cmdPaymentInfo_Click()
{
    if (currentRow() < 0)
        return;
    const ListRows& row = *list();
    PaymentInfoText = GetPCPaymentInfo(Connection(),
                                       {row.text(QStringLiteral("BillNo")), row.text(QStringLiteral("CPayFlag")),
                                        row.text(QStringLiteral("TPayFlag")), row.text(QStringLiteral("SPayFlag"))},
                                       m_installation.btFlag);
    showListPaymentInfo(PaymentInfoText, QStringLiteral("Receive Payments"));
}

void frmPCQueryLK::dtgMasterList_DblClick()
{
    if (listShown())
        cmdPaymentInfo_Click();
}

void frmPCQueryLK::cmdPayment_Click()
{
    if (currentRow() >= 0)
        HandOverTo::PCReceivePayment(currentCell(QStringLiteral("Bill #")));
}

void frmPCQueryLK::cmdAdjust_Click()
{
    if (currentRow() >= 0)
        HandOverTo::PCAdjustTaxBill(currentCell(QStringLiteral("Bill #")));
}

void frmPCQueryLK::cmdAddress_Click()
{
    if (currentRow() >= 0)
        HandOverTo::PCAddressChange(currentCell(QStringLiteral("Bill #")));
}

void frmPCQueryLK::cmdPrintTaxBill_Click()
{
    if (currentRow() >= 0)
        HandOverTo::PCPrintTaxBills(currentCell(QStringLiteral("Bill #")));
}
