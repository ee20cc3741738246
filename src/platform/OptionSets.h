#pragma once

#include <QList>

class QButtonGroup;
class QRadioButton;
class QWidget;

// The option buttons that share one container (the window itself or one frame) are one set, of
// which one at most is chosen. Qt's own exclusiveness looks at every option below the container,
// frames included, so a pair placed on the window beside frames with options of their own was not
// a set: a click on its chosen option cleared it. Each set gets its own exclusive group instead.
// Options already in a group are left as they are; running it again groups options made since.
void GroupOptionSets(QWidget* window);

// The option sets of a window, each in the order its options were made.
QList<QList<QRadioButton*>> OptionSetsOf(const QWidget* window);

// Clears every option of the set the option belongs to, for a stored value none of them stands
// for; an exclusive set refuses that otherwise.
void ClearOptionSet(QRadioButton* option);
