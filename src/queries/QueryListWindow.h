#pragma once

#include "platform/ListRequery.h"
#include "queries/QueryGridModel.h"
#include "queries/QueryLists.h"
#include "queries/SearchTypes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <QWidget>

#include <memory>
#include <optional>

// What the four list windows share: the grid over the list, the wait text, Search Forward and
// Backward, the search type options with their criteria frames, and Query_ReQuery. Each window
// makes its own options, frames and buttons, with its own names and captions.
class QueryListWindow : public QWidget, public ListRequery
{
    Q_OBJECT
public:
    // Re-reads the list of the last Search in its order and stands on the first row that meets
    // the last criterion (the last row when none does). Nothing happens unless the list is open
    // and on a row.
    void Query_ReQuery() override;
    // The same after a window changed one bill: only that bill's rows are read again.
    void Query_ReQuery(const QString& billNo) override;
    void cmdForward_Click();
    void cmdBackward_Click();
    void cmdExit_Click();
    // Closing clears the window's open-list flag.
    virtual void Form_Unload() = 0;

    QTableView* dtgMasterList = nullptr;
    QLabel* txtSearching = nullptr;
    QPushButton* cmdSearch = nullptr;
    QToolButton* cmdBackward = nullptr;
    QToolButton* cmdForward = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdExit = nullptr;

    // The list of the last Search (null before the first), its current row (-1 when none) and
    // the text a cell of the current row shows.
    const ListRows* list() const { return m_list.get(); }
    int currentRow() const;
    QString currentCell(const QString& caption) const;
    bool listShown() const { return m_model->isBound(); }
    const FindCriteria& findCriteria() const { return m_search.find; }
    QueryGridModel& gridModel() { return *m_model; }

protected:
    QueryListWindow(QVector<GridColumn> columns, QWidget* parent);

    // click is the window's handler of the option (optName_Click), run when the option is marked.
    void addSearchType(SearchType type, QRadioButton* option, QGroupBox* frame, QLineEdit* box,
                       std::function<void()> click)
    {
        m_types.add(type, option, frame, box, [click = std::move(click)](SearchType) { click(); });
    }
    void setCriteriaBoxes(QVector<QLineEdit*> boxes) { m_types.setCriteriaBoxes(std::move(boxes)); }
    // Choosing a search type: its frame enabled, the others disabled, every criteria box
    // emptied, the focus in its box.
    void chooseSearchType(SearchType type) { m_types.choose(type); }
    void enableOnlyFrameOf(std::optional<SearchType> type) { m_types.enableOnlyFrameOf(type); }
    void emptyCriteria() { m_types.emptyCriteria(); }
    void setOptionsEnabled(bool enabled) { m_types.setOptionsEnabled(enabled); }
    std::optional<SearchType> markedType(const QVector<SearchType>& order) const { return m_types.marked(order); }
    std::optional<SearchType> enabledType() const { return m_types.enabled(); }

    // Reads the list anew (the grid lets go of the old one first); throws what the database
    // throws.
    void openList(const ListQuery& query);
    void position(const ListSearch& search);
    void bindList();
    void unbindList();
    void showSearching(bool shown);
    // The grid with its caption bar ("Search Master File") across its top, in the rectangle.
    void setGridGeometry(QRect rect);
    void showCurrentRow();

    // A search of the type: the wait text while the list is read and ordered, then the list
    // positioned and shown, the criteria frame, the options and Search disabled, the row buttons
    // enabled. False (and nothing shown) when acceptList refuses the list read.
    bool searchList(SearchType type, const ListQuery& query, const ListSearch& search,
                    const std::function<bool(const ListRows&)>& acceptList = nullptr);
    // Clear Screen: the grid unbound, the row buttons disabled, Search and the options enabled,
    // the marked type (first of order) chosen again.
    void clearList(const QVector<SearchType>& order);
    virtual void setRowButtonsEnabled(bool enabled) = 0;

    // The Print Screen of the lists: the letter printer, or its message.
    void printScreenOnLetterPrinter();

private:
    QLabel* m_gridCaption = nullptr;
    std::unique_ptr<QueryGridModel> m_model;
    std::unique_ptr<ListRows> m_list;
    ListSearch m_search;
    SearchTypes m_types;
};

// Typed characters in capitals, as the control and bill boxes take them.
void typeInCapitals(QLineEdit* box);
// The wait text of the query windows.
QLabel* makeSearchingBox(QWidget* parent);
// Search Backward and Forward at the two ends of span (pixels) with the "Search" box between
// them, wide enough to show its word whole: the arrows give up width when the span is narrow.
void placeSearchArrows(QToolButton* backward, QLineEdit* box, QToolButton* forward, QRect span);

// Names the missing rows under the window's caption; nothing when none is missing.
void reportMissingRows(const QString& caption, const QStringList& missing);

// The taxpayer lists' Payment Info: the text whole under "Payment Information", or the
// no-payment message with the information icon under emptyTitle.
void showListPaymentInfo(const QString& text, const QString& emptyTitle);
