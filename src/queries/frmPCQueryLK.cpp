/*
 * Lays out the per capita list and runs its searches by name, bill number and control number. The
 * constructor places the inherited controls, adds the bill number criteria and registers each
 * search type with its option, frame and box. A search rewrites the bill number, takes the type
 * from the enabled frame and gives the query and criteria to searchList. PCQueryOpen is true from
 * the end of loading until the window is unloaded or destroyed.
 */
#include "queries/frmPCQueryLK.h"

#include "platform/Controls.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"

namespace {

// Each entry holds a field name, a heading and a width, then optionally alignment and format. The
// base class looks up BillNo and the three pay flags by field and Bill # by heading, so those
// texts must stay. The widths add up to 10446, against the 10960 given to the grid.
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

// The false in the braces makes this the per capita kind, which selects the PC calls in the base
// class and lets it switch the paging buttons.
frmPCQueryLK::frmPCQueryLK(QWidget* parent)
    : TaxpayerListWindow({QStringLiteral("Query Per Capita Tax Billing File"), false, QStringLiteral("Search By &Name"),
                          QStringLiteral("Search By C&ontrol #"), QStringLiteral("P&rint Screen")},
                         columns(), parent)
{
    fraSearchType->setGeometry(twips(120, 60, 7200, 1900));
    optName->setGeometry(twips(240, 300, 2200, 300));
    optBillNo = new QRadioButton(QStringLiteral("Search By Bill #"), fraSearchType);
    optBillNo->setGeometry(twips(3600, 300, 1800, 300));
    optControl->setGeometry(twips(5280, 300, 1850, 300));
    fraName->setGeometry(twips(120, 700, 3360, 1000));
    fraBillNo = new QGroupBox(QStringLiteral("Bill # Criteria"), fraSearchType);
    fraBillNo->setGeometry(twips(3540, 700, 1620, 1000));
    newLabel(fraBillNo, QStringLiteral("Bill #:"), twips(100, 420, 600, 300));
    // Has to come before addSearchType and setCriteriaBoxes below, which are given txtBillNo and
    // would otherwise get a null pointer.
    wireBillBox(newBox(fraBillNo, twips(720, 380, 760, 330), MaxTyped{5}));
    fraControl->setGeometry(twips(5220, 700, 1860, 1000));
    for (QWidget* w : std::initializer_list<QWidget*>{this, fraSearchType, fraName, fraBillNo, fraControl})
        setPerCapitaBackground(w);

    cmdSearch->setGeometry(twips(7560, 150, 1500, 450));
    placeSearchArrows(cmdBackward, txtSearch, cmdForward, twips(7560, 750, 1500, 420));
    cmdClearScreen->setGeometry(twips(9300, 150, 1500, 450));
    cmdPrintScreen->setGeometry(twips(9300, 750, 1500, 450));
    setGridGeometry(twips(120, 2060, 10960, 5840));
    // Lies over the grid: it covers 3900 to 5200 from the top, while the grid runs from 2060 to
    // 7900.
    txtSearching->setGeometry(twips(2600, 3900, 6000, 1300));
    placeRowButtons(8060, 1700, 140);

    addSearchType(SearchType::Name, optName, fraName, txtName, [this] { optName_Click(); });
    addSearchType(SearchType::BillNo, optBillNo, fraBillNo, txtBillNo, [this] { optBillNo_Click(); });
    addSearchType(SearchType::Control, optControl, fraControl, txtControl, [this] { optControl_Click(); });
    setCriteriaBoxes({txtName, txtBillNo, txtControl});
}

// Clears the flag even when the window is deleted without Form_Unload; after an unload the second
// clearing changes nothing.
frmPCQueryLK::~frmPCQueryLK()
{
    PCQueryOpen = false;
}

void frmPCQueryLK::Form_Load()
{
    loadTaxpayerList(11250, 8850);
    // Set after loading, so the flag is not raised if loadTaxpayerList throws.
    PCQueryOpen = true;
}

void frmPCQueryLK::Form_Unload()
{
    PCQueryOpen = false;
}

void frmPCQueryLK::optName_Click() { chooseSearchType(SearchType::Name); }
void frmPCQueryLK::optBillNo_Click() { chooseSearchType(SearchType::BillNo); }
void frmPCQueryLK::optControl_Click() { chooseSearchType(SearchType::Control); }

// Rewrites the typed number as the focus leaves the box. cmdSearch_Click has its own rewriting
// step, so a search does not depend on this one having run.
void frmPCQueryLK::txtBillNo_LostFocus()
{
    txtBillNo->setText(alignPCListBillNo(txtBillNo->text()));
}

void frmPCQueryLK::cmdSearch_Click()
{
    // The type is the criteria frame enabled, not the option marked.
    if (!txtBillNo->text().trimmed().isEmpty())
        txtBillNo->setText(normaliseListBillNo(txtBillNo->text()));
    // With no frame enabled there is nothing to search by, and the click ends here with the list
    // unchanged.
    const auto type = enabledType();
    if (!type)
        return;
    // All three boxes are copied whatever the type; the type travels with them to makeListSearch.
    SearchCriteria c;
    c.name = txtName->text();
    c.billNo = txtBillNo->text();
    c.control = txtControl->text();
    searchList(*type, pcTaxpayerList(*type), makeListSearch(*type, c));
}

void frmPCQueryLK::cmdClearScreen_Click()
{
    // Names the same three types the constructor registers, so keep the two in step.
    clearList({SearchType::BillNo, SearchType::Name, SearchType::Control});
}
