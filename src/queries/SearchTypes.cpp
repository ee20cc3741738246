/*
 * Ties each search option to its criteria frame and focus box, and runs a callback when an option
 * becomes marked. The entries are kept in the order of the add() calls, and that order decides
 * which type marked() without a list and enabled() return first.
 */
#include "queries/SearchTypes.h"

#include "platform/Handlers.h"

void SearchTypes::add(SearchType type, QRadioButton* option, QGroupBox* frame, QLineEdit* box,
                      const std::function<void(SearchType)>& onChosen)
{
    m_entries.push_back({type, option, frame, box});
    // The toggled signal also comes from the option that loses its mark, so only the checked one
    // runs the callback; otherwise one click would choose two types.
    QObject::connect(option, &QRadioButton::toggled, option, Trapped([type, onChosen](bool checked) {
        if (checked)
            onChosen(type);
    }));
}

const SearchTypes::Entry* SearchTypes::find(SearchType type) const
{
    for (const Entry& e : m_entries) {
        if (e.type == type)
            return &e;
    }
    return nullptr;
}

void SearchTypes::choose(SearchType type)
{
    // The frame has to be enabled before the focus is set, since a box in a disabled frame cannot
    // take it.
    enableOnlyFrameOf(type);
    emptyCriteria();
    if (const Entry* e = find(type))
        e->box->setFocus();
}

void SearchTypes::enableOnlyFrameOf(std::optional<SearchType> type)
{
    // With no type given, every frame ends up disabled.
    for (const Entry& e : m_entries)
        e.frame->setEnabled(type && e.type == *type);
}

void SearchTypes::disableFrameOf(SearchType type)
{
    if (const Entry* e = find(type))
        e->frame->setEnabled(false);
}

void SearchTypes::emptyCriteria()
{
    for (QLineEdit* box : m_boxes)
        box->clear();
}

void SearchTypes::setOptionsEnabled(bool enabled)
{
    for (const Entry& e : m_entries)
        e.option->setEnabled(enabled);
}

std::optional<SearchType> SearchTypes::marked(const QVector<SearchType>& order) const
{
    for (SearchType type : order) {
        if (const Entry* e = find(type); e && e->option->isChecked())
            return type;
    }
    return std::nullopt;
}

std::optional<SearchType> SearchTypes::marked() const
{
    for (const Entry& e : m_entries) {
        if (e.option->isChecked())
            return e.type;
    }
    return std::nullopt;
}

std::optional<SearchType> SearchTypes::enabled() const
{
    for (const Entry& e : m_entries) {
        if (e.frame->isEnabled())
            return e.type;
    }
    return std::nullopt;
}
