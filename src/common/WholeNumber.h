#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A typed number taken as a signed 32-bit whole number, a fraction going to the even neighbour
// (150.5 -> 150, 151.5 -> 152): the occupation value, the number of mailers. Nothing when the
// text is no plain number (IsNumericText) or the result lies outside the 32-bit range.
std::optional<qint32> WholeNumberHalfEven(const QString& text);
