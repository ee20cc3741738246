#include "queries/frmREQueryLK.h"

#include "app/platform/Dialogs.h"
#include "app/platform/FocusEvents.h"
#include "app/platform/ProgramState.h"
#include "app/platform/Twips.h"
#include "payments/PaymentInfo.h"
#include "queries/HandOverTargets.h"

namespace {

const QString kCaption = QStringLiteral("Query Levykeep Master File");

QVector<GridColumn> columns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto centre = Qt::AlignCenter;
    return {
        {QStringLiteral("Control"), QStringLiteral("Control"), 788},
        {QStringLiteral("BillNo"), QStringLiteral("Bill #"), 651},
        {QStringLiteral("Name"), QStringLiteral("Name"), 2756},
        {QStringLiteral("Map3"), QStringLiteral("Map3"), 742},
        {QStringLiteral("Map4"), QStringLiteral("Map4"), 621},
        {QStringLiteral("Map5"), QStringLiteral("Map5"), 969},
        {QStringLiteral("Discount"), QStringLiteral("Discount"), 1100, right, GridAmount},
        {QStringLiteral("Face"), QStringLiteral("Face"), 1100, right, GridAmount},
        {QStringLiteral("Penalty"), QStringLiteral("Penalty"), 1100, right, GridAmount},
        {QStringLiteral("CPayFlag"), QStringLiteral("C Pd"), 469, centre},
        {QStringLiteral("TPayFlag"), QStringLiteral("M Pd"), 469, centre},
        {QStringLiteral("SPayFlag"), QStringLiteral("S Pd"), 469, centre},
        {QStringLiteral("Pay1Flag"), QStringLiteral("P1"), 303, centre},
        {QStringLiteral("Pay2Flag"), QStringLiteral("P2"), 303, centre},
        {QStringLiteral("Pay3Flag"), QStringLiteral("P3"), 303, centre},
        {QStringLiteral("AdjFlag"), QStringLiteral("Adj"), 400, centre},
        {QStringLiteral("CAddrFlag"), QStringLiteral("Addr"), 450, centre},
        {QStringLiteral("HFFlag"), QStringLiteral("H/F"), 400, centre},
    };
}

} // namespace

frmREQueryLK::frmREQueryLK(QWidget* parent) : QueryListWindow(columns(), parent)
{
    setWindowTitle(kCaption);
    createControls();
}

frmREQueryLK::~frmREQueryLK()
{
    REQueryOpen = false;
}

void frmREQueryLK::createControls()
{
    fraSearchType = new QGroupBox(QStringLiteral("Search &Type"), this);
    fraSearchType->setGeometry(twips(120, 60, 9000, 1900));
    optName = new QRadioButton(QStringLiteral("&Name"), fraSearchType);
    optName->setGeometry(twips(240, 300, 1500, 300));
    optControl = new QRadioButton(QStringLiteral("C&ontrol #"), fraSearchType);
    optControl->setGeometry(twips(3600, 300, 1500, 300));
    optMap = new QRadioButton(QStringLiteral(" &Map #"), fraSearchType);
    optMap->setGeometry(twips(5400, 300, 1500, 300));
    optBill = new QRadioButton(QStringLiteral("&Bill #"), fraSearchType);
    optBill->setGeometry(twips(7500, 300, 1300, 300));

    fraName = new QGroupBox(QStringLiteral("Name Criteria"), fraSearchType);
    fraName->setGeometry(twips(120, 700, 3360, 1000));
    makeLabel(QStringLiteral("Name:"), fraName, twips(120, 420, 600, 300));
    txtName = makeBox(fraName, 50, twips(720, 380, 2520, 330));
    fraControl = new QGroupBox(QStringLiteral("Control # Criteria"), fraSearchType);
    fraControl->setGeometry(twips(3540, 700, 1800, 1000));
    makeLabel(QStringLiteral("Control #:"), fraControl, twips(100, 420, 800, 300));
    txtControl = makeBox(fraControl, 6, twips(920, 380, 780, 330));
    fraMap = new QGroupBox(QStringLiteral("Map # Criteria"), fraSearchType);
    fraMap->setGeometry(twips(5400, 700, 2040, 1000));
    makeLabel(QStringLiteral("Map #:"), fraMap, twips(80, 420, 560, 300));
    txtMap3 = makeBox(fraMap, 8, twips(620, 380, 480, 330));
    makeLabel(QStringLiteral("-"), fraMap, twips(1110, 420, 80, 300));
    txtMap4 = makeBox(fraMap, 6, twips(1190, 380, 360, 330));
    makeLabel(QStringLiteral("-"), fraMap, twips(1560, 420, 80, 300));
    txtMap5 = makeBox(fraMap, 9, twips(1640, 380, 340, 330));
    fraBill = new QGroupBox(QStringLiteral("Bill # Criteria"), fraSearchType);
    fraBill->setGeometry(twips(7500, 700, 1400, 1000));
    makeLabel(QStringLiteral("Bill #:"), fraBill, twips(80, 420, 520, 300));
    txtBillNo = makeBox(fraBill, 6, twips(620, 380, 700, 330));

    cmdSearch->setGeometry(twips(9360, 150, 1400, 450));
    cmdBackward->setGeometry(twips(9360, 750, 420, 420));
    txtSearch->setGeometry(twips(9800, 780, 520, 360));
    cmdForward->setGeometry(twips(10340, 750, 420, 420));
    cmdClearScreen->setGeometry(twips(11000, 150, 1400, 450));
    cmdPrintScreen = new QPushButton(QStringLiteral("&Print Screen"), this);
    cmdPrintScreen->setGeometry(twips(11000, 750, 1400, 450));

    dtgMasterList->setGeometry(twips(120, 2060, 13560, 5640));
    dtgMasterList->setToolTip(QStringLiteral("Search Master File"));
    txtSearching->setGeometry(twips(3900, 3900, 6000, 1300));

    const int y = 7840;
    cmdPayment = new QPushButton(QStringLiteral("&Receive Payment"), this);
    cmdPayment->setGeometry(twips(120, y, 2100, 500));
    cmdAdjust = new QPushButton(QStringLiteral("&Adjust Amount"), this);
    cmdAdjust->setGeometry(twips(2380, y, 2100, 500));
    cmdAddress = new QPushButton(QStringLiteral("A&ddress Change"), this);
    cmdAddress->setGeometry(twips(4640, y, 2100, 500));
    cmdPrintTaxBill = new QPushButton(QStringLiteral("Print &Tax Bill"), this);
    cmdPrintTaxBill->setGeometry(twips(6900, y, 2100, 500));
    cmdPaymentInfo = new QPushButton(QStringLiteral("Payment &Info"), this);
    cmdPaymentInfo->setGeometry(twips(9160, y, 2100, 500));
    cmdExit->setGeometry(twips(11580, y, 2100, 500));

    addSearchType(SearchType::Name, optName, fraName, txtName);
    addSearchType(SearchType::Control, optControl, fraControl, txtControl);
    addSearchType(SearchType::Map, optMap, fraMap, txtMap3);
    addSearchType(SearchType::BillNo, optBill, fraBill, txtBillNo);
    setCriteriaBoxes({txtName, txtBillNo, txtControl, txtMap3, txtMap4, txtMap5});

    typeInCapitals(txtBillNo);
    typeInCapitals(txtControl);
    onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });
    onWindowActivated(this, [this] { Form_Activate(); });

    const auto trapped = [this](void (frmREQueryLK::*handler)()) {
        return [this, handler] { runTrapped(kCaption, [this, handler] { (this->*handler)(); }); };
    };
    connect(cmdSearch, &QPushButton::clicked, this, trapped(&frmREQueryLK::cmdSearch_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREQueryLK::cmdClearScreen_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, trapped(&frmREQueryLK::cmdPrintScreen_Click));
    connect(cmdPaymentInfo, &QPushButton::clicked, this, trapped(&frmREQueryLK::cmdPaymentInfo_Click));
    connect(dtgMasterList, &QTableView::doubleClicked, this, trapped(&frmREQueryLK::dtgMasterList_DblClick));
    connect(cmdPayment, &QPushButton::clicked, this, trapped(&frmREQueryLK::cmdPayment_Click));
    connect(cmdAdjust, &QPushButton::clicked, this, trapped(&frmREQueryLK::cmdAdjust_Click));
    connect(cmdAddress, &QPushButton::clicked, this, trapped(&frmREQueryLK::cmdAddress_Click));
    connect(cmdPrintTaxBill, &QPushButton::clicked, this, trapped(&frmREQueryLK::cmdPrintTaxBill_Click));
}

void frmREQueryLK::Form_Load()
{
    resize(twips(13850, 8640));
    centreOnMainWindow(this);
    CalledFromREQuery = false;
    runTrapped(kCaption, [this] { m_installation = readInstallationRows(); });
    enableOnlyFrameOf(SearchType::Name);
    setRowButtonsEnabled(false);
    REQueryOpen = true;
    m_firstActivation = true;
}

void frmREQueryLK::Form_Activate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    optName->setChecked(true);
}

void frmREQueryLK::Form_Unload()
{
    REQueryOpen = false;
}

void frmREQueryLK::optName_Click() { chooseSearchType(SearchType::Name); }
void frmREQueryLK::optControl_Click() { chooseSearchType(SearchType::Control); }
void frmREQueryLK::optMap_Click() { chooseSearchType(SearchType::Map); }
void frmREQueryLK::optBill_Click() { chooseSearchType(SearchType::BillNo); }

void frmREQueryLK::txtBillNo_LostFocus()
{
    txtBillNo->setText(normaliseListBillNo(txtBillNo->text()));
}

SearchCriteria frmREQueryLK::criteria() const
{
    SearchCriteria c;
    c.name = txtName->text();
    c.billNo = txtBillNo->text();
    c.control = txtControl->text();
    c.map3 = txtMap3->text();
    c.map4 = txtMap4->text();
    c.map5 = txtMap5->text();
    return c;
}

void frmREQueryLK::cmdSearch_Click()
{
    if (!txtBillNo->text().trimmed().isEmpty())
        txtBillNo_LostFocus();
    const auto type = markedType({SearchType::Name, SearchType::BillNo, SearchType::Control, SearchType::Map});
    if (!type)
        return;
    searchList(*type, reTaxpayerList(*type), makeListSearch(*type, criteria()));
}

void frmREQueryLK::cmdClearScreen_Click()
{
    clearList({SearchType::Name, SearchType::BillNo, SearchType::Control, SearchType::Map});
}

void frmREQueryLK::setRowButtonsEnabled(bool enabled)
{
    // A list without rows has no bill to hand over.
    const bool rows = enabled && currentRow() >= 0;
    const auto& to = HandOverTo::available();
    cmdPayment->setEnabled(rows && to.REReceivePayment);
    cmdAdjust->setEnabled(rows && to.REAdjustTaxBill);
    cmdAddress->setEnabled(rows && to.REAddressChange);
    cmdPrintTaxBill->setEnabled(rows && to.REPrintTaxBills);
    cmdPaymentInfo->setEnabled(rows);
}

void frmREQueryLK::cmdPrintScreen_Click()
{
    printScreenOnLetterPrinter();
}

void frmREQueryLK::cmdPaymentInfo_Click()
{
    if (currentRow() < 0)
        return;
    const ListRows& row = *list();
    PaymentInfoText = GetREPaymentInfo(Connection(),
                                       {row.text(QStringLiteral("BillNo")), row.text(QStringLiteral("CPayFlag")),
                                        row.text(QStringLiteral("TPayFlag")), row.text(QStringLiteral("SPayFlag"))},
                                       m_installation.btFlag);
    showListPaymentInfo(PaymentInfoText, QStringLiteral("Payment Information"));
}

void frmREQueryLK::dtgMasterList_DblClick()
{
    if (listShown())
        cmdPaymentInfo_Click();
}

void frmREQueryLK::cmdPayment_Click()
{
    if (currentRow() >= 0)
        HandOverTo::REReceivePayment(currentCell(QStringLiteral("Bill #")));
}

void frmREQueryLK::cmdAdjust_Click()
{
    if (currentRow() >= 0)
        HandOverTo::REAdjustTaxBill(currentCell(QStringLiteral("Bill #")), true);
}

void frmREQueryLK::cmdAddress_Click()
{
    if (currentRow() >= 0)
        HandOverTo::REAddressChange(currentCell(QStringLiteral("Bill #")));
}

void frmREQueryLK::cmdPrintTaxBill_Click()
{
    if (currentRow() >= 0)
        HandOverTo::REPrintTaxBills(currentCell(QStringLiteral("Bill #")),
                                    currentCell(QStringLiteral("H/F")) == QLatin1String("A"));
}
