/*
 * Holds the clock the program reads: the system's, until setClock points to another, which must
 * outlive its use.
 */
#include "platform/Clock.h"

namespace {

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock* current = &systemClock;

} // namespace

Clock& programClock()
{
    return *current;
}

void setClock(Clock* replacement)
{
    current = replacement ? replacement : &systemClock;
}
