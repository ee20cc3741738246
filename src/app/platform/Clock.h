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

Clock& clock();
// Replaces the clock (nullptr puts the system clock back); the caller keeps ownership.
void setClock(Clock* replacement);
