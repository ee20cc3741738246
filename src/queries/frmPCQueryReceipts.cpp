/*
 * Lists per capita receipts and hands the current one over for voiding or reprinting. The base
 * class builds the window and its searches; this class supplies the columns, the colours and the
 * query for a search type. PCReceiptQueryOpen is true from the end of loading until unload or
 * destruction.
 */
#include "queries/frmPCQueryReceipts.h"

#include "platform/Controls.h"
#include "platform/ProgramState.h"
#include "queries/HandOverTargets.h"

namespace {

// The fields named first must be delivered by the query from listQuery. The optional last entry
// picks the display format, money for the payment and date for RDate and VDate.
QVector<GridColumn> columns()
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto centre = Qt::AlignCenter;
    return {
        {QStringLiteral("Control"), QStringLiteral("Control"), 788},
        {QStringLiteral("BillNo"), QStringLiteral("Bill #"), 651},
        {QStringLiteral("Name"), QStringLiteral("Name"), 2756},
        {QStringLiteral("RecNum"), QStringLiteral("Receipt Number"), 1499},
        {QStringLiteral("Total"), QStringLiteral("Payment"), 1181, right, GridMoney},
        {QStringLiteral("RDate"), QStringLiteral("Date"), 954, centre, GridDate},
        {QStringLiteral("VDate"), QStringLiteral("Voided"), 954, centre, GridDate},
        {QStringLiteral("CPayFlag"), QStringLiteral("C Pd"), 469, centre},
        {QStringLiteral("TPayFlag"), QStringLiteral("M Pd"), 469, centre},
        {QStringLiteral("SPayFlag"), QStringLiteral("S Pd"), 469, centre},
    };
}

} // namespace

frmPCQueryReceipts::frmPCQueryReceipts(QWidget* parent)
    : ReceiptListWindow({QStringLiteral("Query Per Capita Tax Receipts"), 13350, 8070, false}, columns(), parent)
{
    setCriteriaBoxes({txtRecNum, txtDate, txtName, txtControl});
    // The casts give all the elements one type, which the loop needs to deduce its list.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(fraSearchType),
                       static_cast<QWidget*>(fraRecNum), static_cast<QWidget*>(fraDate),
                       static_cast<QWidget*>(fraName), static_cast<QWidget*>(fraControl)})
        setPerCapitaBackground(w);
}

// Covers a window destroyed without Form_Unload having run.
frmPCQueryReceipts::~frmPCQueryReceipts()
{
    PCReceiptQueryOpen = false;
}

void frmPCQueryReceipts::Form_Load()
{
    loadReceiptList();
    PCReceiptQueryOpen = true;
}

void frmPCQueryReceipts::Form_Unload()
{
    PCReceiptQueryOpen = false;
}

ListQuery frmPCQueryReceipts::listQuery(SearchType type) const
{
    return pcReceiptList(type);
}

// The receipt number is read only when there is a current row; without one the click does nothing.
// Reprinting follows the same rule.
void frmPCQueryReceipts::cmdVoidReceipt_Click()
{
    if (currentRow() >= 0)
        HandOverTo::PCVoidReceipt(currentReceiptNumber());
}

void frmPCQueryReceipts::cmdReprintReceipt_Click()
{
    if (currentRow() >= 0)
        HandOverTo::PCReprintReceipt(currentReceiptNumber());
}
