#pragma once

// What the distribution windows of both kinds build their faces and loads from.

#include "payments/ReceivePayment.h"

#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// The light cyan of the per capita windows.
// A frame whose caption is "MS Sans Serif" 8.25 bold; what it holds keeps the plain face.
QGroupBox* framedBox(QWidget* parent, const QString& caption, const QRect& place);
QLabel* label(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align = Qt::AlignLeft);
// maxLength binds typing only (MaxTyped).
QLineEdit* textBox(QWidget* parent, const QRect& place, int maxLength = 0);

// Reads the installation's rows; a missing row is shown under the title and closes the window.
bool loadInstallation(const QString& title, QWidget* window, Installation* inst);
