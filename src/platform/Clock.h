#pragma once

#include <QDate>
#include <QDateTime>

// Today's date and the time of day, as the program sees them; tests fix them.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

// Named programClock, not clock: the C library's clock() is declared wherever <ctime> is.
Clock& programClock();
// Replaces the clock (nullptr puts the system clock back); the caller keeps ownership.
void setClock(Clock* replacement);
