/*
 * Runs the cycle of a list window: search, step through the rows, read again after a change,
 * clear. searchList() reads the list, positions it and then binds it to the grid. From there the
 * list's current row and the grid's selection follow each other, through showCurrentRow() one way
 * and the currentRowChanged handler the other. The grid model points at the list without owning
 * it, so the list is unbound before it is replaced. The last search is kept so that
 * Query_ReQuery() can find its row again.
 */
#include "queries/QueryListWindow.h"

#include "platform/Handlers.h"
#include "printing/PrintHelpers.h"
#include "printing/PrinterSettings.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "platform/Dialogs.h"
#include "db/DatabaseConnection.h"
#include "printing/WindowImage.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

QLabel* makeSearchingBox(QWidget* parent)
{
    auto* box = new QLabel(QStringLiteral("***  SEARCHING  ***\nPlease Wait"), parent);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(QFont(QStringLiteral("MS Sans Serif"), 24));
    box->setAutoFillBackground(true);
    box->setFrameShape(QFrame::Box);
    box->hide();
    return box;
}

void placeSearchArrows(QToolButton* backward, QLineEdit* box, QToolButton* forward, QRect span)
{
    const int gap = twips(20);
    const int boxHeight = twips(360);
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
    // The line edit keeps 2 pixels of margin on each side of its text, and a pixel for the cursor.
    const QMargins margins = box->textMargins();
    const int textWidth = box->fontMetrics().horizontalAdvance(box->text()) + 4 + 1 + margins.left() + margins.right();
    const int needed =
        box->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(textWidth, boxHeight), box).width();
    // The arrows are squares that share what the word leaves, between twips(300) and the span's
    // height, so the span must be at least twips(300) high. For a span of 200 by 24 pixels, a
    // needed width of 60 and a gap of 1, (200 - 60 - 2) / 2 = 69 is cut to 24, and the box gets
    // 200 - 2 * 25 = 150.
    const int side = std::clamp((span.width() - needed - 2 * gap) / 2, twips(300), span.height());
    const int boxWidth = std::max(needed, span.width() - 2 * (side + gap));
    const int middle = span.top() + span.height() / 2;
    backward->setGeometry(span.left(), middle - side / 2, side, side);
    box->setGeometry(span.left() + side + gap, middle - boxHeight / 2, boxWidth, boxHeight);
    // QRect::right() is the last pixel inside the box, hence the + 1.
    forward->setGeometry(box->geometry().right() + 1 + gap, middle - side / 2, side, side);
}

void typeInCapitals(QLineEdit* box)
{
    // textEdited is sent for the user's edits and not for setText(), so the handler does not set
    // itself off.
    QObject::connect(box, &QLineEdit::textEdited, box, Trapped([box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText() moves the cursor to the end, which would disturb typing in the middle of the
        // text.
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    }));
}

QueryListWindow::QueryListWindow(QVector<GridColumn> columns, QWidget* parent)
    : QWidget(parent), m_model(std::make_unique<QueryGridModel>(std::move(columns)))
{
    dtgMasterList = new QTableView(this);
    dtgMasterList->setModel(m_model.get());
    dtgMasterList->setSelectionBehavior(QAbstractItemView::SelectRows);
    dtgMasterList->setSelectionMode(QAbstractItemView::SingleSelection);
    dtgMasterList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dtgMasterList->setWordWrap(false);
    // Fixed row heights: a long list scrolls without measuring its rows.
    dtgMasterList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dtgMasterList->verticalHeader()->setDefaultSectionSize(dtgMasterList->fontMetrics().height() + 4);
    dtgMasterList->verticalHeader()->hide();
    const auto& cols = m_model->columns();
    for (int c = 0; c < cols.size(); ++c)
        dtgMasterList->setColumnWidth(c, twips(cols[c].widthTwips));
    // setModel() made this selection model, so the connection has to come after it. A row picked
    // in the grid becomes the list's current row, which currentRow() and the paging then start
    // from.
    connect(dtgMasterList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Trapped([this](const QModelIndex& current) {
                if (m_list && current.isValid() && listShown())
                    m_list->setAbsolutePosition(current.row());
            }));

    m_gridCaption = new QLabel(QStringLiteral("Search Master File"), this);
    m_gridCaption->setAlignment(Qt::AlignCenter);
    m_gridCaption->setFrameShape(QFrame::Panel);
    m_gridCaption->setAutoFillBackground(true);

    txtSearching = makeSearchingBox(this);
    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearch->setDefault(true);
    cmdBackward = new QToolButton(this);
    cmdBackward->setArrowType(Qt::LeftArrow);
    cmdBackward->setToolTip(QStringLiteral("Search Backward"));
    cmdForward = new QToolButton(this);
    cmdForward->setArrowType(Qt::RightArrow);
    cmdForward->setToolTip(QStringLiteral("Search Forward"));
    txtSearch = new QLineEdit(QStringLiteral("Search"), this);
    txtSearch->setReadOnly(true);
    txtSearch->setAlignment(Qt::AlignCenter);
    txtSearch->setFocusPolicy(Qt::NoFocus);
    cmdClearScreen = new QPushButton(QStringLiteral("&Clear Screen"), this);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);

    connect(cmdForward, &QToolButton::clicked, this, Trapped(this, &QueryListWindow::cmdForward_Click));
    connect(cmdBackward, &QToolButton::clicked, this, Trapped(this, &QueryListWindow::cmdBackward_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &QueryListWindow::cmdExit_Click));
}

int QueryListWindow::currentRow() const
{
    // The answer is also -1 for a list that is still held but no longer shown, as after
    // clearList().
    if (!m_list || !listShown() || m_list->eof() || m_list->bof())
        return -1;
    return m_list->absolutePosition();
}

QString QueryListWindow::currentCell(const QString& caption) const
{
    const int row = currentRow();
    // This is the text as the grid writes it, with the column's format applied, and not the list's
    // own value.
    return row < 0 ? QString() : m_model->cellText(row, caption);
}

void QueryListWindow::setGridGeometry(QRect rect)
{
    const int caption = m_gridCaption->sizeHint().height() + 2;
    m_gridCaption->setGeometry(rect.left(), rect.top(), rect.width(), caption);
    dtgMasterList->setGeometry(rect.adjusted(0, caption, 0, 0));
}

void QueryListWindow::showSearching(bool shown)
{
    txtSearching->setVisible(shown);
    if (shown) {
        txtSearching->raise();
        // Painted at once, because the read that follows in searchList() keeps the event loop from
        // doing it.
        txtSearching->repaint();
    }
}

void QueryListWindow::openList(const ListQuery& query)
{
    // The grid lets go of the old list before it is replaced.
    unbindList();
    // If the read throws, m_list still holds the previous list, now unbound from the grid.
    m_list = std::make_unique<ListRows>(readListRows(query));
}

void QueryListWindow::position(const ListSearch& search)
{
    // Kept for Query_ReQuery(), which looks for the same criterion after reading again.
    m_search = search;
    if (m_list)
        positionList(*m_list, search);
}

void QueryListWindow::bindList()
{
    m_model->bind(m_list.get());
    showCurrentRow();
}

void QueryListWindow::unbindList()
{
    m_model->unbind();
}

void QueryListWindow::showCurrentRow()
{
    if (!listShown() || !m_list || m_list->recordCount() == 0)
        return;
    const int row = m_list->absolutePosition();
    const QModelIndex index = m_model->index(row, 0);
    // This also runs the currentRowChanged handler, which writes the same row back to the list.
    dtgMasterList->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The rows just bound bring the vertical scroll bar, which narrows the grid so that the
    // horizontal one appears too: lay both out first, or the found row is scrolled to a lower
    // edge that the horizontal bar then covers half. The view shows or hides its bars in a
    // queued call after their ranges change; deliver those now.
    dtgMasterList->doItemsLayout();
    QCoreApplication::sendPostedEvents(dtgMasterList, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(dtgMasterList, QEvent::LayoutRequest);
    dtgMasterList->scrollTo(index);
    dtgMasterList->viewport()->update();
}

void QueryListWindow::cmdForward_Click()
{
    if (!m_list)
        return;
    // The list is moved even while the grid is unbound; showCurrentRow() then does nothing.
    moveListBy(*m_list, ListPageRows);
    showCurrentRow();
}

void QueryListWindow::cmdBackward_Click()
{
    if (!m_list)
        return;
    moveListBy(*m_list, -ListPageRows);
    showCurrentRow();
}

void QueryListWindow::Query_ReQuery()
{
    if (!m_list || m_list->eof() || m_list->bof())
        return;
    const bool shown = listShown();
    m_list->requery();
    // Reading again put the position back on the first row, so the row of the last search has to
    // be found anew.
    findFromFirst(*m_list, m_search.find);
    // A list that was cleared from the grid is read again too, but the grid is left alone.
    if (shown) {
        m_model->refresh();
        showCurrentRow();
    }
}

void QueryListWindow::Query_ReQuery(const QString& billNo)
{
    if (!m_list || m_list->eof() || m_list->bof())
        return;
    const bool shown = listShown();
    // The bill's rows alone: a posting changes nothing else, and reading all 50,000 rows again
    // made every posting with the list open cost four times as much.
    m_list->requeryWhere(QStringLiteral("BillNo"), billNo);
    findFromFirst(*m_list, m_search.find);
    if (shown) {
        // The bill may have gained or lost rows; the model compares the counts and resets the view
        // if they differ.
        m_model->rowsReread();
        showCurrentRow();
    }
}

bool QueryListWindow::searchList(SearchType type, const ListQuery& query, const ListSearch& search,
                                 const std::function<bool(const ListRows&)>& acceptList)
{
    showSearching(true);
    // Hides the wait text on every way out, including a refused list and an exception from the
    // read.
    struct Hide
    {
        QLabel* box;
        ~Hide() { box->hide(); }
    } hide{txtSearching};
    openList(query);
    // A refused list stays in m_list, unbound, while m_search still holds the search before it.
    if (acceptList && !acceptList(*m_list))
        return false;
    position(search);
    m_types.disableFrameOf(type);
    showSearching(false);
    // Bound after the positioning, so that the grid opens on the row found.
    bindList();
    setOptionsEnabled(false);
    setRowButtonsEnabled(true);
    cmdSearch->setEnabled(false);
    return true;
}

void QueryListWindow::clearList(const QVector<SearchType>& order)
{
    // Only the grid lets go here; m_list keeps its rows until the next search replaces them.
    unbindList();
    setRowButtonsEnabled(false);
    cmdSearch->setEnabled(true);
    setOptionsEnabled(true);
    // With no option marked there is no type to choose again, so only the criteria boxes are
    // emptied.
    if (const auto type = markedType(order))
        chooseSearchType(*type);
    else
        emptyCriteria();
}

void QueryListWindow::printScreenOnLetterPrinter()
{
    if (!SelectPrinterForJob(PrinterRole::Letter, PrinterMessages::NoLetterSizePrinter))
        return;
    PrintWindowImage(this);
}

void QueryListWindow::cmdExit_Click()
{
    // A window the registry holds is closed through it, and nothing here touches the window
    // afterwards. One it does not hold runs Form_Unload() directly before it closes, so that this
    // step is not left out.
    if (windows().isLoaded(this)) {
        windows().unload(this);
        return;
    }
    Form_Unload();
    close();
}

void reportMissingRows(const QString& caption, const QStringList& missing)
{
    if (missing.isEmpty())
        return;
    dialogs().message(caption, QStringLiteral("The data file is missing ") + missing.join(QStringLiteral(", ")) +
                                   QLatin1Char('.'),
                      DialogIcon::Exclamation, DialogButtons::Ok);
}

void showListPaymentInfo(const QString& text, const QString& emptyTitle)
{
    // A text of blanks alone counts as no payments; any other is shown as it came, untrimmed.
    if (!text.trimmed().isEmpty())
        dialogs().message(QStringLiteral("Payment Information"), text, DialogIcon::None, DialogButtons::Ok);
    else
        dialogs().message(emptyTitle, QStringLiteral("There have been no payments made on this account"),
                          DialogIcon::Information, DialogButtons::Ok);
}
