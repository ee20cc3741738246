#pragma once

// The pieces the void and reprint windows build their controls from, in twips.

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace ReceiptWindowParts {

QFont sansSerif(double points, bool bold);

// A caption right-aligned in front of its box.
QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width);
// A box that only shows what the look-up put in it.
QLineEdit* display(QWidget* parent, int x, int y, int width, bool rightAligned = false);
QPushButton* button(QWidget* parent, const QString& text, int x, int y, int width, int height = 450);

// Every character typed into the box is taken in upper case.
void typeInUpperCase(QLineEdit* box);

} // namespace ReceiptWindowParts
