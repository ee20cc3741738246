#pragma once

#include <Qt>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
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
// What a list takes from the keyboard: a typed text that is never added to its entries (states,
// cities, land uses), a typed text that Enter adds to them (QComboBox's own way, where a window
// always had it), or a choice of its entries only.
enum class ComboEntry { Typed, TypedAdded, Chosen };
QComboBox* newCombo(QWidget* parent, const QRect& at, ComboEntry entry = ComboEntry::Typed);
QCheckBox* newCheck(QWidget* parent, const QString& caption, const QRect& at);
// A button that Enter presses only when it is the window's default (setDefault): none becomes the
// default by taking the focus. The windows are no dialogs, where one would.
QPushButton* newButton(QWidget* parent, const QString& caption, const QRect& at);

// A caption standing against the box to its right.
inline constexpr Qt::Alignment RightAligned = Qt::AlignRight | Qt::AlignVCenter;

// The light cyan of the per capita windows.
void setPerCapitaBackground(QWidget* w);
