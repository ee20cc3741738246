/*
 * Lists real estate tax receipts and hands the current one over to be voided or reprinted.
 * ReceiptListWindow brings the common searches; the constructor adds the one by map number, and
 * the protected overrides supply the real estate query, the three map parts and the check of a map
 * number found. REReceiptQueryOpen is shared program state, raised once the list has loaded and
 * lowered on unloading or destruction.
 */
#include "queries/frmREQueryReceipts.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "queries/HandOverTargets.h"

#include <QFont>

namespace {

// The field name comes first, then the heading. Map3, Map4 and Map5 are also read by name in
// mapSearch, so renaming one here or in the query affects the check there.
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
        {QStringLiteral("RecNum"), QStringLiteral("Receipt Number"), 1499},
        {QStringLiteral("Total"), QStringLiteral("Payment"), 1181, right, GridMoney},
        {QStringLiteral("RDate"), QStringLiteral("Date"), 954, centre, GridDate},
        {QStringLiteral("VDate"), QStringLiteral("Voided"), 954, centre, GridDate},
        {QStringLiteral("CPayFlag"), QStringLiteral("C Pd"), 469, centre},
        {QStringLiteral("TPayFlag"), QStringLiteral("M Pd"), 469, centre},
        {QStringLiteral("SPayFlag"), QStringLiteral("S Pd"), 469, centre},
        {QStringLiteral("Pay1Flag"), QStringLiteral("P1"), 303, centre},
        {QStringLiteral("Pay2Flag"), QStringLiteral("P2"), 303, centre},
        {QStringLiteral("Pay3Flag"), QStringLiteral("P3"), 303, centre},
    };
}

} // namespace

frmREQueryReceipts::frmREQueryReceipts(QWidget* parent)
    : ReceiptListWindow({QStringLiteral("Query Real Estate Tax Receipts"), 16000, 8070, true}, columns(), parent)
{
    optMap = new QRadioButton(QStringLiteral("Search By &Map #"), fraSearchType);
    optMap->setGeometry(twips(10260, 300, 2400, 300));
    fraMap = new QGroupBox(QStringLiteral("Map # Criteria"), fraSearchType);
    // A group box passes its font on to the controls inside it. Making the frame bold for its
    // title would make them bold as well, so each label and box gets the normal weight back
    // explicitly.
    QFont bold = fraMap->font();
    bold.setBold(true);
    fraMap->setFont(bold);
    fraMap->setGeometry(twips(10200, 700, 2640, 1000));
    QFont normal = bold;
    normal.setBold(false);
    newLabel(fraMap, QStringLiteral("Map #:"), twips(100, 280, 1000, 260))->setFont(normal);
    txtMap3 = newBox(fraMap, twips(100, 560, 700, 330), MaxTyped{8});
    newLabel(fraMap, QStringLiteral("-"), twips(810, 600, 80, 300))->setFont(normal);
    txtMap4 = newBox(fraMap, twips(900, 560, 600, 330), MaxTyped{6});
    newLabel(fraMap, QStringLiteral("-"), twips(1510, 600, 80, 300))->setFont(normal);
    txtMap5 = newBox(fraMap, twips(1600, 560, 900, 330), MaxTyped{9});
    for (QLineEdit* b : {txtMap3, txtMap4, txtMap5})
        b->setFont(normal);
    addSearchType(SearchType::Map, optMap, fraMap, txtMap3, [this] { optMap_Click(); });
    setCriteriaBoxes({txtRecNum, txtDate, txtName, txtControl, txtMap3, txtMap4, txtMap5});

    // A full part moves on to the next.
    connect(txtMap3, &QLineEdit::textChanged, this, Trapped([this](const QString& t) {
        // The test is for exactly 4 characters although the box takes 8: the fourth one jumps
        // ahead, and a longer part needs the focus put back in this box. Deleting from 5 back to 4
        // jumps too, and so does text set by code, since textChanged fires for both.
        if (t.size() == 4)
            txtMap4->setFocus();
    }));
    connect(txtMap4, &QLineEdit::textChanged, this, Trapped([this](const QString& t) {
        // The same with 3 characters out of a possible 6.
        if (t.size() == 3)
            txtMap5->setFocus();
    }));
}

frmREQueryReceipts::~frmREQueryReceipts()
{
    REReceiptQueryOpen = false;
}

// The flag is raised after loading, so a load that throws does not mark the window as open.
void frmREQueryReceipts::Form_Load()
{
    loadReceiptList();
    REReceiptQueryOpen = true;
}

void frmREQueryReceipts::Form_Unload()
{
    REReceiptQueryOpen = false;
}

void frmREQueryReceipts::optMap_Click()
{
    chooseSearchType(SearchType::Map);
}

ListQuery frmREQueryReceipts::listQuery(SearchType type) const
{
    return reReceiptList(type);
}

// Extends the base criteria instead of building new ones, so the receipt number, date, name and
// control searches keep working.
SearchCriteria frmREQueryReceipts::criteria() const
{
    SearchCriteria c = ReceiptListWindow::criteria();
    c.map3 = txtMap3->text();
    c.map4 = txtMap4->text();
    c.map5 = txtMap5->text();
    return c;
}

// Adds to the usual map search a check that runs on the row found. The row's three parts are
// joined and compared with the typed key as a whole, so both must be in the same fitted form.
ListSearch frmREQueryReceipts::mapSearch(const SearchCriteria& criteria)
{
    ListSearch search = makeListSearch(SearchType::Map, criteria);
    const QString fitted5 = fitMapPart(criteria.map5, 5);
    const QString key = search.typedKey;
    // The strings are captured by value because the handler is kept in the returned search and
    // runs after this method has ended.
    search.onFound = [fitted5, key](const ListRows& row) {
        const QString found = row.text(QStringLiteral("Map3")) + row.text(QStringLiteral("Map4")) +
                              row.text(QStringLiteral("Map5"));
        // With the last part left blank the user asked for a partial match, so a differing row is
        // no surprise and no message comes. With it filled in, a difference in any of the three
        // parts brings the message.
        if (!fitted5.trimmed().isEmpty() && key != found)
            dialogs().message(QStringLiteral("Query By Map Number"),
                              QStringLiteral("This map number is NOT an exact match of what you have entered in the "
                                             "map number criteria field."),
                              DialogIcon::Exclamation, DialogButtons::Ok);
    };
    return search;
}

// A negative row means that no receipt is current, and the click then does nothing.
void frmREQueryReceipts::cmdVoidReceipt_Click()
{
    if (currentRow() >= 0)
        HandOverTo::REVoidReceipt(currentReceiptNumber());
}

void frmREQueryReceipts::cmdReprintReceipt_Click()
{
    if (currentRow() >= 0)
        HandOverTo::REReprintReceipt(currentReceiptNumber());
}
