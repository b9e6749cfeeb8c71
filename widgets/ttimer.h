#pragma once

#include <QObject>
#include <QTimer>

// A repeating timer switched by Enabled. Switching it on starts a fresh interval;
// setting the state it already has changes nothing and never restarts a running
// interval. Ticks are scheduled from the previous deadline (precise timer).
class TTimer : public QObject
{
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);

    bool enabled() const { return m_timer.isActive(); }
    void setEnabled(bool on);
    int interval() const { return m_timer.interval(); }
    // Changes whenever a fresh interval starts.
    int timerId() const { return m_timer.timerId(); }
    void setInterval(int ms);

signals:
    void timer();

private:
    QTimer m_timer;
};
