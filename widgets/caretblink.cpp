#include "caretblink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CaretBlink::CaretBlink(std::chrono::milliseconds quiet, QObject *parent)
    : QObject(parent), m_flashTime(QGuiApplication::styleHints()->cursorFlashTime())
{
    // A flash time below 2 ms already means a steady caret.
    if (m_flashTime < 2) return;
    m_quiet.setSingleShot(true);
    // A coarse timer may fire 5 % late, into the time that should be quiet.
    m_quiet.setTimerType(Qt::PreciseTimer);
    m_quiet.setInterval(quiet);
    connect(&m_quiet, &QTimer::timeout, this, &CaretBlink::rest);
    QCoreApplication::instance()->installEventFilter(this);
    m_quiet.start();
}

CaretBlink::~CaretBlink()
{
    // Owned by the application, it goes after it, with the style hints.
    if (m_resting && QCoreApplication::instance())
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}

bool CaretBlink::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
        wake();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CaretBlink::rest()
{
    m_resting = true;
    // Edits listen for the change: each kills its blink timer and shows its caret.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void CaretBlink::wake()
{
    m_quiet.start();
    if (!m_resting) return;
    m_resting = false;
    QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}
