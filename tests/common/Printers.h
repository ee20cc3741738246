#pragma once

#include "common/Currency.h"

#include <QString>

#include <ostream>

// Readable failure output for Qt and money values.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const Currency& c, std::ostream* os)
{
    *os << c.toSqlText().toStdString();
}
