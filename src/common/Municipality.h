#pragma once

// What the installation's municipality is called, by the BTFlag of its tbl_TwpBoro row.

#include <QString>

// "Township" for T, "Borough" for B, "City" for C. Another flag (or none) gives otherwise: City
// unless the caller's text reads it as something else, which the caller says beside the call.
QString municipalityWord(const QString& btFlag, const QString& otherwise = QStringLiteral("City"));

// "Twp" for T, "Boro" for B, "City" for C; another flag gives otherwise.
QString municipalityAbbreviation(const QString& btFlag, const QString& otherwise = QStringLiteral("City"));
