#pragma once

class QWidget;

// The Print Screen buttons: the window's image as shown, on one page of the current printer,
// with italic, strike-through and underline off. The image keeps its screen size in twips,
// shrunk to the printable width when it is wider. A printer failure is shown ("Printer Error").
void PrintWindowImage(QWidget* window);
