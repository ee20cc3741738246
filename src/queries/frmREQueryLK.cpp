/*
 * Lists real estate bills and lets the user search them by name, control number, map number or
 * bill number. The constructor rearranges the controls that TaxpayerListWindow made, adds the map
 * and bill groups, and registers each search type with its button, frame, first box and click
 * handler. Choosing a button ends in chooseSearchType; Search gathers the boxes into a
 * SearchCriteria and passes it on with the query for the marked type. REQueryOpen is shared
 * program state that follows the window from loading to closing.
 */
#include "queries/frmREQueryLK.h"

#include "platform/Controls.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"

namespace {

// Search and Clear Screen both go by this list, so a new search type has to be added here as well
// as registered in the constructor.
const QVector<SearchType> kTypeOrder{SearchType::Name, SearchType::BillNo, SearchType::Control, SearchType::Map};

// The first string is the field a column shows and the second its heading, which can differ:
// TPayFlag appears as M Pd. The widths add up to 13393, against the 13560 the constructor gives
// the grid, so wider columns have 167 to use up.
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

frmREQueryLK::frmREQueryLK(QWidget* parent)
    : TaxpayerListWindow({QStringLiteral("Query Levykeep Master File"), true, QStringLiteral("&Name"),
                          QStringLiteral("C&ontrol #"), QStringLiteral("&Print Screen")},
                         columns(), parent)
{
    fraSearchType->setGeometry(twips(120, 60, 9000, 1900));
    optName->setGeometry(twips(240, 300, 1500, 300));
    optControl->setGeometry(twips(3600, 300, 1500, 300));
    optMap = new QRadioButton(QStringLiteral(" &Map #"), fraSearchType);
    optMap->setGeometry(twips(5400, 300, 1500, 300));
    optBill = new QRadioButton(QStringLiteral("&Bill #"), fraSearchType);
    optBill->setGeometry(twips(7500, 300, 1300, 300));
    fraName->setGeometry(twips(120, 700, 3360, 1000));
    fraControl->setGeometry(twips(3540, 700, 1800, 1000));
    fraMap = new QGroupBox(QStringLiteral("Map # Criteria"), fraSearchType);
    fraMap->setGeometry(twips(5400, 700, 2040, 1000));
    // The three boxes and their dashes share the 2040 twips of the frame: the last box ends at
    // 1640 + 340 = 1980. The typing limits are separate from these widths, so a long part scrolls
    // inside its box.
    newLabel(fraMap, QStringLiteral("Map #:"), twips(80, 420, 560, 300));
    txtMap3 = newBox(fraMap, twips(620, 380, 480, 330), MaxTyped{8});
    newLabel(fraMap, QStringLiteral("-"), twips(1110, 420, 80, 300));
    txtMap4 = newBox(fraMap, twips(1190, 380, 360, 330), MaxTyped{6});
    newLabel(fraMap, QStringLiteral("-"), twips(1560, 420, 80, 300));
    txtMap5 = newBox(fraMap, twips(1640, 380, 340, 330), MaxTyped{9});
    fraBill = new QGroupBox(QStringLiteral("Bill # Criteria"), fraSearchType);
    fraBill->setGeometry(twips(7500, 700, 1400, 1000));
    newLabel(fraBill, QStringLiteral("Bill #:"), twips(80, 420, 520, 300));
    // The new box is handed to wireBillBox and not kept in a member of this class; the code below
    // reaches the bill box as the inherited txtBillNo.
    wireBillBox(newBox(fraBill, twips(620, 380, 700, 330), MaxTyped{6}));

    cmdSearch->setGeometry(twips(9360, 150, 1400, 450));
    placeSearchArrows(cmdBackward, txtSearch, cmdForward, twips(9360, 750, 1400, 420));
    cmdClearScreen->setGeometry(twips(11000, 150, 1400, 450));
    cmdPrintScreen->setGeometry(twips(11000, 750, 1400, 450));
    setGridGeometry(twips(120, 2060, 13560, 5640));
    txtSearching->setGeometry(twips(3900, 3900, 6000, 1300));
    placeRowButtons(7840, 2100, 160);

    // Registration takes the pointers as they are now, so it has to follow the creation of the map
    // and bill controls.
    addSearchType(SearchType::Name, optName, fraName, txtName, [this] { optName_Click(); });
    addSearchType(SearchType::Control, optControl, fraControl, txtControl, [this] { optControl_Click(); });
    addSearchType(SearchType::Map, optMap, fraMap, txtMap3, [this] { optMap_Click(); });
    addSearchType(SearchType::BillNo, optBill, fraBill, txtBillNo, [this] { optBill_Click(); });
    setCriteriaBoxes({txtName, txtBillNo, txtControl, txtMap3, txtMap4, txtMap5});
}

// Lowers the flag here too, for a window destroyed without Form_Unload having run.
frmREQueryLK::~frmREQueryLK()
{
    REQueryOpen = false;
}

// The open flag goes up last, so it is not raised when loading the list throws.
void frmREQueryLK::Form_Load()
{
    CalledFromREQuery = false;
    loadTaxpayerList(13850, 8640);
    REQueryOpen = true;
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

// Normalises a typed bill number itself, because a search can start while the box still has the
// focus and its lost-focus handler has not run. This must come before the criteria are read. With
// no search type marked, nothing is searched.
void frmREQueryLK::cmdSearch_Click()
{
    if (!txtBillNo->text().trimmed().isEmpty())
        txtBillNo_LostFocus();
    const auto type = markedType(kTypeOrder);
    if (!type)
        return;
    // The six boxes are copied whatever the type is; the same type then goes to both the query and
    // the search, so the two stay matched.
    SearchCriteria c;
    c.name = txtName->text();
    c.billNo = txtBillNo->text();
    c.control = txtControl->text();
    c.map3 = txtMap3->text();
    c.map4 = txtMap4->text();
    c.map5 = txtMap5->text();
    searchList(*type, reTaxpayerList(*type), makeListSearch(*type, c));
}

void frmREQueryLK::cmdClearScreen_Click()
{
    clearList(kTypeOrder);
}
