#pragma once

#include "queries/QueryLists.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QVector>

#include <functional>
#include <optional>

// The search type options of a query window, each with its criteria frame and the box that takes
// the focus, and the criteria boxes that choosing a type empties.
class SearchTypes
{
public:
    // Marking an option, by the user or from code, runs onChosen for its type.
    void add(SearchType type, QRadioButton* option, QGroupBox* frame, QLineEdit* box,
             const std::function<void(SearchType)>& onChosen);
    void setCriteriaBoxes(QVector<QLineEdit*> boxes) { m_boxes = std::move(boxes); }

    // Its frame enabled, the others disabled, every criteria box emptied, the focus in its box.
    void choose(SearchType type);
    void enableOnlyFrameOf(std::optional<SearchType> type);
    void disableFrameOf(SearchType type);
    void emptyCriteria();
    void setOptionsEnabled(bool enabled);
    // The first of order whose option is marked; the type whose frame is enabled.
    std::optional<SearchType> marked(const QVector<SearchType>& order) const;
    std::optional<SearchType> marked() const;
    std::optional<SearchType> enabled() const;

private:
    struct Entry
    {
        SearchType type;
        QRadioButton* option;
        QGroupBox* frame;
        QLineEdit* box;
    };
    const Entry* find(SearchType type) const;

    QVector<Entry> m_entries;
    QVector<QLineEdit*> m_boxes;
};
