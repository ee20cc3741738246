#pragma once

#include <Qt>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRect;
class QString;
class QWidget;

// The window-building helpers. One argument order for all of them: the parent, what the control
// shows, where it sits (a twips(left, top, width, height) rectangle), then its options.

// The most characters the collector may type into a box. It binds typing only: a text the window
// sets itself (a stored name or address, a built print name, a copied payor) is shown whole, as the
// boxes of the original showed it. No limit when zero.
struct MaxTyped
{
    int characters = 0;
};

// A caption; alignment as QLabel's own unless given.
QLabel* newLabel(QWidget* parent, const QString& text, const QRect& at, Qt::Alignment alignment = {});
QLineEdit* newBox(QWidget* parent, const QRect& at, MaxTyped limit = {});
// An editable list whose typed text is never added to it (states, cities, land uses).
QComboBox* newCombo(QWidget* parent, const QRect& at);
QCheckBox* newCheck(QWidget* parent, const QString& caption, const QRect& at);

// A caption standing against the box to its right.
inline constexpr Qt::Alignment RightAligned = Qt::AlignRight | Qt::AlignVCenter;

// The light cyan of the per capita windows.
void setPerCapitaBackground(QWidget* w);
