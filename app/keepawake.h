#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QWidget;

// Keeps the displays awake while a window is visible: the screensaver and display
// sleep are held off from its show to its hide, and released when this object goes.
// On Linux through the desktop's org.freedesktop.ScreenSaver service on the session
// bus, on Windows through the thread's execution state (executionState). Where neither
// is to be had, unavailable() says so once and the window carries on as it is.
class KeepAwake : public QObject
{
    Q_OBJECT
public:
    KeepAwake(QWidget *watched, const QString &reason, QObject *parent = nullptr);
    ~KeepAwake() override;

    // The displays are being kept awake (the service has granted it).
    bool isHeld() const;

    // What the operator is told when unavailable() comes: what may happen and what to do.
    static QString unavailableMessage();

    // The call that sets the thread's execution state (SetThreadExecutionState: flags in,
    // the previous state or 0 on failure out). Set on Windows, where the displays are kept
    // awake through it; null elsewhere. Tests put in one that records what is asked, on
    // any system: a KeepAwake made while it is set uses it.
    using ExecutionStateCall = quint32 (*)(quint32 flags);
    static ExecutionStateCall executionState;

signals:
    void unavailable(const QString &why);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void acquire();
    void release();
    void acquireService();
    void releaseService();
    void tellUnavailable(const QString &why);

    QWidget *m_watched;
    QString m_reason;
    // The execution state's call, when that is the way; else the screensaver service.
    ExecutionStateCall m_executionState;
    bool m_wanted = false;
    bool m_told = false;
    // D-Bus: the answer to Inhibit is awaited, and the cookie it gave.
    bool m_pending = false;
    std::optional<uint> m_cookie;
    // The execution state is set.
    bool m_held = false;
};
