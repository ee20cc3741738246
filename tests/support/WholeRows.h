#pragma once

#include <QVariantMap>

// The row holds exactly the expected columns (names compared without regard to case) with their
// values: a null as an invalid or null QVariant, a number compared as a double, anything else as text.
void expectWholeRow(const QVariantMap& actual, const QVariantMap& expected);
