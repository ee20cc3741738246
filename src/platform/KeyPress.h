#pragma once

#include <QChar>

#include <functional>

class QLineEdit;
class QWidget;

// A box's key-press handler: every printable character typed is handed to it first; it may change
// the character (upper case) or swallow it (set it to a null QChar). The box then inserts what is left.
// Install it before the box's other key filters (a typing limit, the scan start), which then see
// the key first.
void onKeyPress(QLineEdit* box, std::function<void(QChar&)> handler);

// The same for any control (a box, an editable list), leaving the typing to the control: a
// character the handler changes goes on as the key press of the changed character, through the
// control's filters (its typing limit, the scan start) and its own key handling; an unchanged
// one goes on as it came.
void onKeyTyped(QWidget* control, std::function<void(QChar&)> handler);

// Each letter typed into the control goes on as its capital (onKeyTyped). What the window sets
// or the collector pastes keeps its case; for that too, UpperCaseTyping (TypingLimit.h).
void capitalsTyped(QWidget* control);
