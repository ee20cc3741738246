#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Screen twips: 1440 to the inch at the screen's logical resolution. Windows and controls are
// placed at the twip positions their layouts give; everything converts through here.
int twips(int value);
QSize twips(int width, int height);
QRect twips(int left, int top, int width, int height);
// Pixels back to twips (a window's client size, for the splash picture).
int pixelsToTwips(int pixels);

// Centres a window on the main window, as task windows do when they load (on the screen when
// there is no main window, as in a test of the window alone).
// raiseTwips lifts the window that far above the centre (the payment windows sit 390 twips high).
void centreOnMainWindow(QWidget* window, int raiseTwips = 0);

// The windows' faces on the installed metric-compatible ones (MS Sans Serif and Arial on
// Liberation Sans), and MS Sans Serif 8 point as every window's font, so the controls' twip
// sizes hold their captions as they did.
void useProgramFonts();
