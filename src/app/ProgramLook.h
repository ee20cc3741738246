#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>

// The program's own icon, for the main window, every window under it and the desktop.
QIcon programIcon();

// How much lighter the lighter of two colours is, as (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances: 1 for equal colours, 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);

// The palette with one colour for the text of every disabled control, readable on the disabled
// boxes and on the window: the style's own disabled grey is hardly darker than the boxes.
QPalette withReadableDisabledText(QPalette palette);

// The application's palette and icon, set once before the first window is made.
void useProgramLook();
