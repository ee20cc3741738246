#pragma once

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QWidget;

// The focus events of the original window system, on Qt. Each handler runs through RunTrapped.
//
// A box's lost-focus handler runs when the focus moves from it to another control of the same
// window: by Tab, by the mouse, by an access key or from code. It does not run when the whole
// window loses the focus (another window, a message box, a menu), as the original's did not.
//
// A command button's mouse-down handler runs when a mouse button goes down on it and, as on the
// original, before the lost-focus handler of the box being left. Qt moves the focus before the
// button sees the press; the helper therefore runs the button's mouse-down handler from the focus
// change itself, once, and skips it when the press then arrives. A button pressed through its
// access key raises no mouse-down, so the box's own check runs first.
void onLostFocus(QWidget* control, std::function<void()> handler);
void onGotFocus(QWidget* control, std::function<void()> handler);
void onMouseDown(QAbstractButton* button, std::function<void()> handler);
// The same for a grid: a press on one of its cells.
void onMouseDown(QAbstractItemView* grid, std::function<void()> handler);

// Window-level focus: the window (a child of the main window or a window of its own) becomes
// the active window, or stops being it.
void onWindowActivated(QWidget* window, std::function<void()> handler);
void onWindowDeactivated(QWidget* window, std::function<void()> handler);

// A task window becoming the main window's active child: when it is first shown and each time the
// collector turns to it from another task window. Unlike onWindowActivated it does not fire when
// the program gets the focus back from its own message box or wait window, so a window that
// reloads on activation keeps what a check message was about. A window without the main window
// (shown alone) fires when the window system activates it.
void onTaskWindowActivated(QWidget* window, std::function<void()> handler);
