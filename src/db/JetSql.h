#pragma once

#include <QString>

// SQLite reads left, right and isnull as keywords, so the Jet calls left(...), right(...) and
// isnull(...) would not parse; they are rewritten to call our extension's functions by quoted name.
// Text inside string literals is left alone.
QString translateJetSql(const QString& sql);
