#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// A repeating timer switched by Enabled. Switching it on starts a fresh interval;
// setting the state it already has changes nothing and never restarts a running
// interval.
//
// Ticks keep to the monotonic clock: the n-th tick is due n intervals after the
// start, however late the one before it was. When the thread was stalled past one
// or more deadlines, each missed interval is still delivered as a tick of its own,
// one after another, so a stall never lengthens what the ticks count. A tick that
// switches the timer off (or on afresh) ends such a catch-up.
class TTimer : public QObject
{
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    explicit TTimer(QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Switches it on with a first interval of its own (0 or more); the intervals after it
    // are whole. Changes nothing while it is on.
    void switchOn(std::chrono::nanoseconds first);
    // What is left of the current interval; once off, what was left when it was switched
    // off (less than nothing when ticks were due and not yet delivered).
    std::chrono::nanoseconds left() const;
    int interval() const { return int(m_interval.count()); }
    // Changes whenever a fresh interval starts; 0 while off.
    int timerId() const { return m_enabled ? m_run : 0; }
    void setInterval(int ms);

    // The clock the deadlines are kept on; Clock::now unless replaced. A test puts in a
    // clock of its own, which it moves, to see what a stall does without stalling.
    void setClock(std::function<Clock::time_point()> now) { m_now = std::move(now); }
    Clock::time_point now() const { return m_now(); }
    // Delivers at once the ticks that are due by that clock, for a clock moved by hand.
    void deliverDue() { fire(); }

signals:
    void timer();

private:
    void start(std::chrono::nanoseconds first);
    void arm();
    void fire();

    QTimer m_timer;
    std::function<Clock::time_point()> m_now = &Clock::now;
    std::chrono::milliseconds m_interval{1000};
    Clock::time_point m_due;
    std::chrono::nanoseconds m_leftAtOff{0};
    bool m_enabled = false;
    int m_run = 0;
};
