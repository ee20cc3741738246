#pragma once

#include <functional>

class QLineEdit;
class QWidget;

// A bar-code scanner types "*" first. A "*" typed into an empty bill or receipt box (or a list that
// starts a scan) is swallowed and opens the scan window, which registers itself here; until it is
// registered the "*" is only swallowed.
namespace ScanOpener {

// The scan window's way of being opened (modally); an empty function unregisters it.
void setOpener(std::function<void()> open);
bool available();

// Opens the scan window when one is registered.
void open();

// Watches the box: a "*" typed while it holds nothing but blanks opens the scan window.
void watch(QLineEdit* box);
// The same for any control, with its own test of being empty (a list with nothing chosen).
void watch(QWidget* control, std::function<bool()> isEmpty);

} // namespace ScanOpener
