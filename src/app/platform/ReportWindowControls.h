#pragma once

// The controls both kinds of report window are made of, placed in twips.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

QLabel* reportLabel(QWidget* parent, const QString& text, int left, int top, int width,
                    Qt::Alignment alignment = Qt::AlignRight);
// A box that takes at most limit typed characters.
QLineEdit* reportBox(QWidget* parent, int limit, int left, int top, int width);
QPushButton* reportButton(QWidget* parent, const QString& caption, int left, int top, int width);
// The row display's boxes: MS Sans Serif 8.25 bold, display only.
void makeDisplayBoxes(std::initializer_list<QLineEdit*> boxes);
// Esc presses the window's cancel button.
void cancelOnEscape(QWidget* window, std::function<void()> handler);
// The light cyan of the per capita windows.
void usePerCapitaBackground(QWidget* window);
