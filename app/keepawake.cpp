#include "keepawake.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#if defined(SCOREBOARD_SCREENSAVER_DBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {

#if defined(SCOREBOARD_SCREENSAVER_DBUS)
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
#endif

} // namespace

#if defined(Q_OS_WIN)
KeepAwake::ExecutionStateCall KeepAwake::executionState = [](quint32 flags) -> quint32 {
    return SetThreadExecutionState(EXECUTION_STATE(flags));
};
#else
KeepAwake::ExecutionStateCall KeepAwake::executionState = nullptr;
#endif

KeepAwake::KeepAwake(QWidget *watched, const QString &reason, QObject *parent)
    : QObject(parent), m_watched(watched), m_reason(reason)
{
    watched->installEventFilter(this);
    if (watched->isVisible()) acquire();
}

KeepAwake::~KeepAwake()
{
    // An Inhibit still unanswered here is dropped by the service when the program
    // leaves the bus; waiting for it would hold up the exit.
    release();
}

QString KeepAwake::unavailableMessage()
{
    return tr("The display may go dark during a bout: the screensaver cannot be switched off. "
              "Switch the screensaver and display sleep off in the system settings.");
}

bool KeepAwake::isHeld() const
{
    return m_cookie.has_value() || m_held;
}

bool KeepAwake::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched) {
        if (event->type() == QEvent::Show)
            acquire();
        else if (event->type() == QEvent::Hide)
            release();
    }
    return QObject::eventFilter(watched, event);
}

void KeepAwake::tellUnavailable(const QString &why)
{
    if (m_told) return;
    m_told = true;
    emit unavailable(why);
}

#if defined(SCOREBOARD_SCREENSAVER_DBUS)

void KeepAwake::acquire()
{
    m_wanted = true;
    if (m_pending || m_cookie) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        tellUnavailable(bus.lastError().message());
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << m_reason;
    // Never waited for: a service that hangs must not hold up the round clock.
    m_pending = true;
    auto *answer = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_pending = false;
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            tellUnavailable(reply.error().message());
            return;
        }
        m_cookie = reply.value();
        // Hidden again while the answer was on its way.
        if (!m_wanted) release();
    });
}

void KeepAwake::release()
{
    m_wanted = false;
    if (!m_cookie) return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << *m_cookie;
    m_cookie.reset();
    QDBusConnection::sessionBus().send(call);
}

#elif defined(Q_OS_WIN)

void KeepAwake::acquire()
{
    m_wanted = true;
    if (m_held) return;
    if (executionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) == 0) {
        tellUnavailable(QStringLiteral("SetThreadExecutionState failed"));
        return;
    }
    m_held = true;
}

void KeepAwake::release()
{
    m_wanted = false;
    if (!m_held) return;
    m_held = false;
    executionState(ES_CONTINUOUS);
}

#else

void KeepAwake::acquire()
{
    m_wanted = true;
    tellUnavailable(QStringLiteral("no screensaver control on this system"));
}

void KeepAwake::release()
{
    m_wanted = false;
}

#endif
