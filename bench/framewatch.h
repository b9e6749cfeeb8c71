#pragma once

#include "benchutil.h"

#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace Bench {

// Tells when a window has finished a frame. Widgets paint into the window's backing
// store while the window handles an UpdateRequest (the posted event that every
// update() leads to) or an Expose from the platform, and the backing store is
// flushed before that handling returns. So the frame ends when the UpdateRequest or
// Expose during which some widget of the window got a paint event has returned.
// Fed from HookedApp's hooks; also collects the painted area in window coordinates.
// Without a window it watches whichever window paints first.
class FrameWatch
{
public:
    explicit FrameWatch(QWidget *window = nullptr) : m_window(window) {}

    void arm()
    {
        m_armed = true;
        m_painted = false;
        m_done = false;
        m_region = QRegion();
    }
    void disarm() { m_armed = false; }

    bool done() const { return m_done; }
    Clock::time_point doneAt() const { return m_doneAt; }
    // What this frame repainted, in window coordinates.
    const QRegion &region() const { return m_region; }

    void before(QObject *receiver, QEvent *event)
    {
        if (!m_armed || m_done || event->type() != QEvent::Paint || !receiver->isWidgetType())
            return;
        auto *w = static_cast<QWidget *>(receiver);
        if (m_window && w->window() != m_window) return;
        if (!m_painted)
            m_paintedWindow = w->window();
        else if (w->window() != m_paintedWindow)
            return;
        m_painted = true;
        m_region += static_cast<QPaintEvent *>(event)->region().translated(
            w->mapTo(m_paintedWindow, QPoint()));
    }

    void after(QObject *receiver, QEvent::Type type)
    {
        if (!m_armed || m_done || !m_painted) return;
        if (type != QEvent::UpdateRequest && type != QEvent::Expose) return;
        // Only compared: the window is alive, it painted within this delivery.
        if (receiver != m_paintedWindow && receiver != m_paintedWindow->windowHandle()) return;
        m_doneAt = Clock::now();
        m_done = true;
    }

private:
    QWidget *m_window;
    QWidget *m_paintedWindow = nullptr;
    bool m_armed = false;
    bool m_painted = false;
    bool m_done = false;
    Clock::time_point m_doneAt;
    QRegion m_region;
};

} // namespace Bench
