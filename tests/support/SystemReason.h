#pragma once

#include <QString>

#include <cstring>

// The system's reason for a failure (strerror) as this machine says it: in its language, which the
// program passes on as it stands. A test judges the program by the words it adds around it.
inline QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
