/*
 * Installs itself as the program's clock when made and withdraws when destroyed.
 */
#include "FixedClock.h"

FixedClock::FixedClock(const QDateTime& moment) : m_now(moment)
{
    setClock(this);
}

FixedClock::FixedClock(const QDate& day) : FixedClock(QDateTime(day, QTime(10, 0)))
{
}

FixedClock::~FixedClock()
{
    setClock(nullptr);
}
