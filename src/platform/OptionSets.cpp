/*
 * Sorts a window's radio buttons into sets by their direct parent widget and sees that each set
 * has an exclusive QButtonGroup to hold it together. Clearing a set lifts that exclusiveness for a
 * moment, since Qt does not let the chosen button of an exclusive group be unchecked.
 */
#include "platform/OptionSets.h"

#include <QButtonGroup>
#include <QHash>
#include <QRadioButton>

QList<QList<QRadioButton*>> OptionSetsOf(const QWidget* window)
{
    QList<QList<QRadioButton*>> sets;
    QHash<QWidget*, qsizetype> setOfContainer;
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
        QWidget* container = option->parentWidget();
        const auto found = setOfContainer.constFind(container);
        if (found == setOfContainer.constEnd()) {
            // The index is taken before the append, so it is the place the new set is about to
            // get: 0 for the first container, 1 for the next.
            setOfContainer.insert(container, sets.size());
            sets.append({option});
        } else {
            sets[*found].append(option);
        }
    }
    return sets;
}

void GroupOptionSets(QWidget* window)
{
    for (const QList<QRadioButton*>& set : OptionSetsOf(window)) {
        QButtonGroup* group = nullptr;
        // A group that one option already has is reused for the ungrouped rest, so options made
        // later join it.
        for (QRadioButton* option : set)
            if (option->group())
                group = option->group();
        for (QRadioButton* option : set) {
            if (option->group())
                continue;
            if (!group) {
                // Owned by the container, so that it goes with the options.
                group = new QButtonGroup(option->parentWidget());
                group->setExclusive(true);
            }
            group->addButton(option);
        }
    }
}

void ClearOptionSet(QRadioButton* option)
{
    QButtonGroup* group = option->group();
    if (group)
        group->setExclusive(false);
    // Direct children only: options in a frame inside the container are another set and keep their
    // choice.
    for (QRadioButton* o : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        const bool autoExclusive = o->autoExclusive();
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(autoExclusive);
    }
    if (group)
        group->setExclusive(true);
}
