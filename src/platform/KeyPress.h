#pragma once

#include <QChar>

#include <functional>

class QLineEdit;

// A box's key-press handler: every printable character typed is handed to it first; it may change
// the character (upper case) or swallow it (set it to a null QChar). The box then inserts what is left.
// Install it before the box's other key filters (a typing limit, the scan start), which then see
// the key first.
void onKeyPress(QLineEdit* box, std::function<void(QChar&)> handler);
