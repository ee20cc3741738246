#pragma once

// The waits for another program's lock on the data file, as a test drives them.


#include "WriterProcess.h"

#include "db/DataFileWait.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// A waiter in place of the wait window for as long as it lives: counts its pauses and the waits
// they belong to, runs meanwhile at each pause (a second program letting go), and stops waiting at
// the pause stopAt (when 0, at the pause MostPauses only, as a failure: a lock nobody lets go
// fails the test instead of hanging it).
class ScriptedWaiter : public DataFileWaiter
{
public:
    ScriptedWaiter() : m_before(setDataFileWaiter(this)) {}
    ~ScriptedWaiter() override { setDataFileWaiter(m_before); }
    ScriptedWaiter(const ScriptedWaiter&) = delete;
    ScriptedWaiter& operator=(const ScriptedWaiter&) = delete;

    bool pause() override
    {
        ++pauses;
        if (meanwhile)
            meanwhile(pauses);
        if (pauses == stopAt)
            return false;
        if (pauses >= MostPauses) {
            ADD_FAILURE() << "still waiting for the data file after " << pauses << " pauses";
            return false;
        }
        QThread::msleep(20);
        return true;
    }
    void done() override { ++waits; }

    // Well past any wait these tests script: a minute of the pauses' own sleep alone.
    static constexpr int MostPauses = 3000;

    std::function<void(int pause)> meanwhile;
    int stopAt = 0;
    int pauses = 0;
    int waits = 0;

private:
    DataFileWaiter* m_before;
};

// No waiter for as long as it lives, as in the tools: a statement that meets another program's
// hold tries again for a few seconds, with no window, and then fails.
class NoWaiter
{
public:
    NoWaiter() : m_before(setDataFileWaiter(nullptr)) {}
    ~NoWaiter() { setDataFileWaiter(m_before); }
    NoWaiter(const NoWaiter&) = delete;
    NoWaiter& operator=(const NoWaiter&) = delete;

private:
    DataFileWaiter* m_before;
};

// The wait window as the program shows it while it waits for another program's lock: loaded,
// saying so, its button to stop waiting shown.
inline frmMessage* shownDataFileWait()
{
    frmMessage* w = windows().find<frmMessage>();
    if (!w || !w->isVisible() || !w->cmdStopWaiting->isVisible() || w->lblMessage->text() != WaitText::DataFileBusy)
        return nullptr;
    return w;
}

// Runs act once the wait window has been up for at least ms (0: as soon as it is up), from the
// events that the waiting program runs between its tries. Checked every few milliseconds for as
// long as the object lives.
class WhenWaitShown
{
public:
    WhenWaitShown(int ms, std::function<void(frmMessage&)> act) : m_ms(ms), m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            frmMessage* w = shownDataFileWait();
            if (!w)
                return;
            if (!m_since.isValid())
                m_since.start();
            if (m_since.elapsed() < m_ms)
                return;
            m_timer.stop();
            ++m_acted;
            m_act(*w);
        });
        m_timer.start(20);
    }
    // How often act ran (once at most).
    int acted() const { return m_acted; }

private:
    int m_ms;
    std::function<void(frmMessage&)> m_act;
    QTimer m_timer;
    QElapsedTimer m_since;
    int m_acted = 0;
};

// How often the wait window came up, each time it was not up before, seen from the events the
// program runs, for as long as the object lives.
class WaitWindowShowings
{
public:
    WaitWindowShowings()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const bool up = shownDataFileWait() != nullptr;
            if (up && !m_up)
                ++m_count;
            m_up = up;
        });
        m_timer.start(5);
    }
    int count() const { return m_count; }

private:
    QTimer m_timer;
    bool m_up = false;
    int m_count = 0;
};

// The waiter in place (the wait window), its pauses counted, for as long as the object lives: how
// many pauses have begun in all, and at which pause of the wait under way its window was first
// seen up (0: before the wait's first pause; -1: not yet), counted anew for each wait.
class PausesCounted : public DataFileWaiter
{
public:
    PausesCounted() : m_inPlace(setDataFileWaiter(this)) {}
    ~PausesCounted() override { setDataFileWaiter(m_inPlace); }
    PausesCounted(const PausesCounted&) = delete;
    PausesCounted& operator=(const PausesCounted&) = delete;

    bool pause() override
    {
        if (m_ofThisWait == 0 && shownDataFileWait())
            m_upAt = 0;
        ++m_begun;
        ++m_ofThisWait;
        const bool goOn = m_inPlace->pause();
        if (m_upAt < 0 && shownDataFileWait())
            m_upAt = m_ofThisWait;
        return goOn;
    }
    void done() override
    {
        m_inPlace->done();
        m_ofThisWait = 0;
        m_upAt = -1;
    }
    int begun() const { return m_begun; }
    int upAt() const { return m_upAt; }

private:
    DataFileWaiter* m_inPlace;
    int m_begun = 0;
    int m_ofThisWait = 0;
    int m_upAt = -1;
};

// What the collector saw of an action whose wait window had Stop Waiting clicked as soon as it
// was up: how many waits were stopped, how often the window came up, and how many pauses began
// after the click, of that wait or of a later one (-1 without a click): none when the stop ends
// the action at once.
struct StoppedAtOnce
{
    int stops = 0;
    int shown = 0;
    int pausesAfterTheStop = -1;
};

inline StoppedAtOnce stopAtTheFirstWait(const std::function<void()>& action)
{
    StoppedAtOnce seen;
    WaitWindowShowings showings;
    PausesCounted pauses;
    int atTheStop = -1;
    {
        WhenWaitShown stop(0, [&](frmMessage& m) {
            atTheStop = pauses.begun();
            QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton);
        });
        action();
        seen.stops = stop.acted();
    }
    seen.shown = showings.count();
    seen.pausesAfterTheStop = atTheStop < 0 ? -1 : pauses.begun() - atTheStop;
    return seen;
}

// What the collector saw of an action run while another program kept readers out of the data
// file as well as writers (ExclusiveHold).
struct UnderHold
{
    // The wait window was up, offering Stop Waiting, while the other program still held the file.
    bool shownWhileHeld = false;
    // The action had ended while the other program still held the file.
    bool endedWhileHeld = false;
};

// Runs action while another program holds the data file exclusively. Without atWait the hold
// ends by itself after a few seconds; with it, atWait runs once the wait window is up (the
// collector clicks Stop Waiting) and the hold lasts until the action has ended. The bounds are on
// events, not on time: the window must come up before the hold ends, and a stopped action must
// end before it does.
inline UnderHold underExclusiveHold(const QString& dataFile, const QString& folder, const std::function<void()>& action,
                                    const std::function<void(frmMessage&)>& atWait = {})
{
    UnderHold seen;
    ExclusiveHold hold(dataFile, folder, atWait ? 60000 : 4000);
    EXPECT_EQ(hold.said(), "held");
    WhenWaitShown shown(0, [&](frmMessage& m) {
        seen.shownWhileHeld = hold.holding() && m.cmdStopWaiting->isEnabled()
                              && m.cmdStopWaiting->text() == QLatin1String("Stop Waiting");
        if (atWait)
            atWait(m);
    });
    action();
    seen.endedWhileHeld = hold.holding();
    EXPECT_EQ(shown.acted(), 1) << "no wait window";
    hold.finish();
    return seen;
}
