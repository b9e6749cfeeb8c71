#include "ttimer.h"

#include <algorithm>
#include <limits>

using namespace std::chrono;

TTimer::TTimer(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TTimer::fire);
}

void TTimer::setEnabled(bool on)
{
    if (on == m_enabled) return;
    if (on) {
        start(m_interval);
    } else {
        m_leftAtOff = left();
        m_enabled = false;
        m_timer.stop();
    }
}

void TTimer::switchOn(nanoseconds first)
{
    if (!m_enabled) start(std::max(first, nanoseconds(0)));
}

nanoseconds TTimer::left() const
{
    if (!m_enabled) return m_leftAtOff;
    return duration_cast<nanoseconds>(m_due - m_now());
}

void TTimer::setInterval(int ms)
{
    if (ms == interval()) return;
    m_interval = milliseconds(ms);
    if (m_enabled) start(m_interval); // a running timer restarts with the new interval
}

void TTimer::start(nanoseconds first)
{
    m_enabled = true;
    // Never 0, so that a fresh interval is told apart from "off".
    m_run = m_run == std::numeric_limits<int>::max() ? 1 : m_run + 1;
    m_due = m_now() + duration_cast<Clock::duration>(first);
    arm();
}

void TTimer::arm()
{
    // Rounded up: the timer may wake a little late, never early.
    const auto left = ceil<milliseconds>(m_due - m_now());
    m_timer.start(int(std::max<milliseconds::rep>(0, left.count())));
}

void TTimer::fire()
{
    if (!m_enabled) return;
    const auto now = m_now();
    int due = 0;
    if (m_interval <= milliseconds(0)) { // no interval: one tick a pass of the loop
        m_due = now;
        due = 1;
    }
    while (m_due <= now && m_interval > milliseconds(0)) {
        m_due += m_interval;
        ++due;
    }
    if (due == 0) { // woke early: wait for the deadline itself
        arm();
        return;
    }
    // Armed before the ticks run, so that a tick that opens a modal box does not
    // hold up the ticks after it.
    arm();
    const int run = m_run;
    for (int i = 0; i < due && m_enabled && m_run == run; ++i)
        emit timer();
}
