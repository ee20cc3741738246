#pragma once

#include <QString>

class QWidget;

// What a child on the tests' X server says of a widget it has shown, before its work blocks:
//   "shown X Y W H FILE"
// the place on the screen of the widget's visible part (clipped by the widgets around it) and a
// picture of that part as drawn, saved to pictureFile.
void sayShown(QWidget& w, const QString& pictureFile);

// Stands for the work: the event loop is not served until the parent says so. True when it said
// "next", false at the end of its input.
bool workBlocksUntilToldToGoOn();
