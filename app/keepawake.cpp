/*
 * Turns the show and hide events of one watched window into requests to keep the displays awake
 * and to let them sleep again. acquire() and release() note whether wakefulness is wanted, then go
 * either through the execution-state call copied at construction or through the screensaver
 * service. The service answers later, so a request passes through a pending state before its
 * cookie arrives, and only the cookie can end it. A failure on either way is reported through one
 * signal, once per object.
 */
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

// The execution state's flags, as Windows defines them.
constexpr quint32 kContinuous = 0x80000000;      // ES_CONTINUOUS
constexpr quint32 kSystemRequired = 0x00000001;  // ES_SYSTEM_REQUIRED
constexpr quint32 kDisplayRequired = 0x00000002; // ES_DISPLAY_REQUIRED

} // namespace

#if defined(Q_OS_WIN)
// The flags are spelled out above because acquire() and release() are compiled on every system;
// here they are checked against the Windows headers.
static_assert(kContinuous == ES_CONTINUOUS && kSystemRequired == ES_SYSTEM_REQUIRED &&
              kDisplayRequired == ES_DISPLAY_REQUIRED);
KeepAwake::ExecutionStateCall KeepAwake::executionState = [](quint32 flags) -> quint32 {
    return SetThreadExecutionState(EXECUTION_STATE(flags));
};
#else
KeepAwake::ExecutionStateCall KeepAwake::executionState = nullptr;
#endif

KeepAwake::KeepAwake(QWidget *watched, const QString &reason, QObject *parent)
    : QObject(parent), m_watched(watched), m_reason(reason), m_executionState(executionState)
{
    watched->installEventFilter(this);
    // A window already on display sends no Show event to start from.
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

void KeepAwake::acquire()
{
    m_wanted = true;
    if (!m_executionState) {
        acquireService();
        return;
    }
    if (m_held) return;
    // The three flags together are 0x80000003. On a 0 answer m_held stays false, so the next show
    // asks again.
    if (m_executionState(kContinuous | kDisplayRequired | kSystemRequired) == 0) {
        tellUnavailable(QStringLiteral("SetThreadExecutionState failed"));
        return;
    }
    m_held = true;
}

void KeepAwake::release()
{
    m_wanted = false;
    if (!m_executionState) {
        releaseService();
        return;
    }
    if (!m_held) return;
    m_held = false;
    // ES_CONTINUOUS alone clears the display and system requirements set earlier; without this
    // call they would last as long as the thread.
    m_executionState(kContinuous);
}

#if defined(SCOREBOARD_SCREENSAVER_DBUS)

void KeepAwake::acquireService()
{
    // One request at a time: if the window is shown, hidden and shown again before the answer, the
    // first Inhibit serves, and its cookie is kept because m_wanted is true again by then.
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
        // Stored before the check below, since releaseService() does nothing without a cookie.
        m_cookie = reply.value();
        // Hidden again while the answer was on its way.
        if (!m_wanted) release();
    });
}

void KeepAwake::releaseService()
{
    // With the answer still awaited there is no cookie to give back; the answer's handler releases
    // it instead, seeing m_wanted false.
    if (!m_cookie) return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << *m_cookie;
    // The message already carries its copy; emptied here, a second hide sends nothing and the next
    // show may ask anew.
    m_cookie.reset();
    QDBusConnection::sessionBus().send(call);
}

#else

void KeepAwake::acquireService()
{
    tellUnavailable(QStringLiteral("no screensaver control on this system"));
}

void KeepAwake::releaseService() {}

#endif
