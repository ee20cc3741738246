#pragma once

#include "platform/Clock.h"

// A clock that stands still at a set moment; while it lives it is the program's clock.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime& moment = QDateTime(QDate(2014, 7, 1), QTime(10, 0)));
    explicit FixedClock(const QDate& day);
    ~FixedClock() override;
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void set(const QDateTime& moment) { m_now = moment; }
    void set(const QDate& day) { m_now = QDateTime(day, m_now.time()); }
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};
