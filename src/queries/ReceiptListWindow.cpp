/*
 * Lays out the window shared by the receipt lists and runs its searches. The constructor places
 * the controls, ties each search type to its option, frame and box, and connects the buttons;
 * loadReceiptList then sets the starting state, and the first activation selects the receipt
 * number search. A search goes from the enabled type through the typed criteria to a ListSearch,
 * which is passed to searchList together with the derived class's statement. The derived class
 * also supplies the void and reprint actions and can replace the map search and the criteria.
 */
#include "queries/ReceiptListWindow.h"

#include "common/Dates.h"
#include "platform/Controls.h"
#include "platform/Handlers.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Twips.h"

#include <QFont>

namespace {

QGroupBox* boldFrame(const QString& caption, QWidget* parent, QRect geometry)
{
    auto* f = new QGroupBox(caption, parent);
    QFont font = f->font();
    font.setBold(true);
    f->setFont(font);
    f->setGeometry(geometry);
    return f;
}

// The frame's own font is bold for its caption; its label and box keep the normal font.
template <class W>
W* plain(W* w)
{
    QFont font = w->font();
    font.setBold(false);
    w->setFont(font);
    return w;
}

} // namespace

ReceiptListWindow::ReceiptListWindow(const Kind& kind, QVector<GridColumn> columns, QWidget* parent)
    : QueryListWindow(std::move(columns), parent), m_kind(kind)
{
    setWindowTitle(kind.caption);
    const int frameTop = 700, frameHeight = 1000, labelTop = 280, boxTop = 560;
    // The control number frame ends at 8100 + 2040 = 10140 twips, so a width of 10260 leaves a
    // margin of 120. A kind with a map search gets 2700 twips more, which this constructor leaves
    // free.
    const int width = kind.hasMap ? 12960 : 10260;
    fraSearchType = new QGroupBox(QStringLiteral("Search &Type"), this);
    fraSearchType->setGeometry(twips(120, 60, width, 1900));

    optRecNum = new QRadioButton(QStringLiteral("Search By &Receipt #"), fraSearchType);
    optRecNum->setGeometry(twips(160, 300, 2300, 300));
    fraRecNum = boldFrame(QStringLiteral("Receipt Number"), fraSearchType, twips(120, frameTop, 2460, frameHeight));
    plain(newLabel(fraRecNum, QStringLiteral("Receipt #:"), twips(100, labelTop, 2200, 260)));
    txtRecNum = plain(newBox(fraRecNum, twips(100, boxTop, 1700, 330), MaxTyped{12}));

    optDate = new QRadioButton(QStringLiteral("Search By &Date"), fraSearchType);
    optDate->setGeometry(twips(2700, 300, 2200, 300));
    fraDate = boldFrame(QStringLiteral("Date Received"), fraSearchType, twips(2640, frameTop, 2460, frameHeight));
    plain(newLabel(fraDate, QStringLiteral("Date Received:"), twips(100, labelTop, 2200, 260)));
    txtDate = plain(newBox(fraDate, twips(100, boxTop, 1400, 330), MaxTyped{10}));

    optName = new QRadioButton(QStringLiteral("Search By &Name"), fraSearchType);
    optName->setGeometry(twips(5220, 300, 2600, 300));
    fraName = boldFrame(QStringLiteral("Name Criteria"), fraSearchType, twips(5160, frameTop, 2880, frameHeight));
    plain(newLabel(fraName, QStringLiteral("Name:"), twips(100, labelTop, 2600, 260)));
    txtName = plain(newBox(fraName, twips(100, boxTop, 2680, 330), MaxTyped{50}));

    optControl = new QRadioButton(QStringLiteral("Search By C&ontrol #"), fraSearchType);
    optControl->setGeometry(twips(8160, 300, 2000, 300));
    fraControl = boldFrame(QStringLiteral("Control # Criteria"), fraSearchType, twips(8100, frameTop, 2040, frameHeight));
    plain(newLabel(fraControl, QStringLiteral("Control #:"), twips(100, labelTop, 1800, 260)));
    txtControl = plain(newBox(fraControl, twips(100, boxTop, 1100, 330), MaxTyped{6}));

    const int right = width + 300;
    cmdSearch->setGeometry(twips(right, 150, 1900, 450));
    placeSearchArrows(cmdBackward, txtSearch, cmdForward, twips(right, 700, 1900, 420));
    cmdClearScreen->setGeometry(twips(right, 1250, 1900, 450));
    cmdPrintScreen = new QPushButton(QStringLiteral("&Print Screen"), this);
    cmdPrintScreen->setGeometry(twips(right, 1800, 1900, 450));
    cmdVoidReceipt = new QPushButton(QStringLiteral("V&oid Receipt"), this);
    cmdVoidReceipt->setGeometry(twips(right, 2600, 1900, 450));
    cmdReprintReceipt = new QPushButton(QStringLiteral("&Reprint Receipt"), this);
    cmdReprintReceipt->setGeometry(twips(right, 3150, 1900, 450));
    cmdExit->setGeometry(twips(right, kind.height - 1000, 1900, 450));

    // The grid starts at 2060 and ends 540 twips above the kind's height, since 2060 + height -
    // 2600 = height - 540. The height must therefore be well above 2600 for any rows to show.
    setGridGeometry(twips(120, 2060, width, kind.height - 2600));
    // The box is 6000 wide and its centre lies at half the width plus 100, close to the grid's
    // centre at half the width plus 120.
    txtSearching->setGeometry(twips(width / 2 - 2900, 3600, 6000, 1300));

    addSearchType(SearchType::RecNum, optRecNum, fraRecNum, txtRecNum, [this] { optRecNum_Click(); });
    addSearchType(SearchType::Date, optDate, fraDate, txtDate, [this] { optDate_Click(); });
    addSearchType(SearchType::Name, optName, fraName, txtName, [this] { optName_Click(); });
    addSearchType(SearchType::Control, optControl, fraControl, txtControl, [this] { optControl_Click(); });
    typeInCapitals(txtControl);
    onWindowActivated(this, [this] { Form_Activate(); });

    connect(cmdSearch, &QPushButton::clicked, this, Trapped(m_kind.caption, this, &ReceiptListWindow::cmdSearch_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, Trapped(this, &ReceiptListWindow::cmdClearScreen_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this,
            Trapped(m_kind.caption, this, &ReceiptListWindow::cmdPrintScreen_Click));
    connect(cmdVoidReceipt, &QPushButton::clicked, this,
            Trapped(m_kind.caption, this, &ReceiptListWindow::cmdVoidReceipt_Click));
    connect(cmdReprintReceipt, &QPushButton::clicked, this,
            Trapped(m_kind.caption, this, &ReceiptListWindow::cmdReprintReceipt_Click));
}

void ReceiptListWindow::loadReceiptList()
{
    resize(twips(m_kind.width, m_kind.height));
    centreOnMainWindow(this);
    enableOnlyFrameOf(SearchType::RecNum);
    setRowButtonsEnabled(false);
    // Set again at each load, so that the next activation starts with the receipt number search,
    // whose frame is the one enabled above.
    m_firstActivation = true;
}

void ReceiptListWindow::Form_Activate()
{
    // Displayed after loading: the receipt number search.
    if (!m_firstActivation)
        return;
    // Cleared before the option is checked, so an activation that arrives meanwhile returns at
    // once. Later activations leave the search type that the user has chosen.
    m_firstActivation = false;
    optRecNum->setChecked(true);
}

void ReceiptListWindow::optRecNum_Click() { chooseSearchType(SearchType::RecNum); }
void ReceiptListWindow::optDate_Click() { chooseSearchType(SearchType::Date); }
void ReceiptListWindow::optName_Click() { chooseSearchType(SearchType::Name); }
void ReceiptListWindow::optControl_Click() { chooseSearchType(SearchType::Control); }

// The texts are passed on as typed. The map parts stay empty here, so a list with a map search has
// to fill them in its own override.
SearchCriteria ReceiptListWindow::criteria() const
{
    SearchCriteria c;
    c.recNum = txtRecNum->text();
    c.date = txtDate->text();
    c.name = txtName->text();
    c.control = txtControl->text();
    return c;
}

// Map is added only for a kind that has the map search; clearing the screen passes this list of
// types to clearList.
QVector<SearchType> ReceiptListWindow::typeOrder() const
{
    QVector<SearchType> order{SearchType::RecNum, SearchType::Date, SearchType::Name, SearchType::Control};
    if (m_kind.hasMap)
        order << SearchType::Map;
    return order;
}

void ReceiptListWindow::cmdSearch_Click()
{
    const auto type = enabledType();
    if (!type)
        return;
    // The date is checked before the search is built, because makeListSearch parses it without a
    // test of its own. On a bad date the list is left as it is and the focus goes back to the box.
    if (*type == SearchType::Date && !IsTypedDate(txtDate->text())) {
        dialogs().message(QStringLiteral("Search By Date"), QStringLiteral("Invalid Date"), DialogIcon::Critical,
                          DialogButtons::Ok);
        txtDate->setFocus();
        return;
    }
    const SearchCriteria c = criteria();
    // The map search goes through the virtual mapSearch, so a derived list can attach its onFound
    // check; the other types are built directly.
    const ListSearch search = *type == SearchType::Map ? mapSearch(c) : makeListSearch(*type, c);
    // A search does not filter rows, so an empty list means that there are no receipts at all, not
    // that none matched. The check then shows the message and returns false; a criterion that no
    // row meets does not bring up this message.
    searchList(*type, listQuery(*type), search, [](const ListRows& list) {
        if (list.recordCount() > 0)
            return true;
        dialogs().message(QStringLiteral("Query Receipts"), QStringLiteral("There are no receipts in the receipts file."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        return false;
    });
}

void ReceiptListWindow::cmdClearScreen_Click()
{
    clearList(typeOrder());
}

void ReceiptListWindow::setRowButtonsEnabled(bool enabled)
{
    // Void and reprint act on one receipt and need a current row as well as the enabled state. The
    // arrows follow the enabled state alone, so with no current row they can be on while those two
    // are off.
    const bool rows = enabled && currentRow() >= 0;
    cmdVoidReceipt->setEnabled(rows);
    cmdReprintReceipt->setEnabled(rows);
    cmdBackward->setEnabled(enabled);
    cmdForward->setEnabled(enabled);
}

void ReceiptListWindow::cmdPrintScreen_Click()
{
    printScreenOnLetterPrinter();
}
