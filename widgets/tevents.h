#pragma once

#include "tcheckbox.h"

#include <QAbstractButton>
#include <exception>
#include <functional>
#include <utility>

class TTimer;

// Binds a control's click event to its handler, by the rule of the control's kind.
// Every handler is connected through these, so none can pick the wrong Qt signal.
//
// Each binding is a handler boundary: an error that escapes the handler is handed to
// the failure handler (the program's error box) and goes no further, so it never
// travels through Qt's signal machinery, and the next event runs as usual.
namespace Events {

using FailureHandler = std::function<void(std::exception_ptr)>;
// Where errors escaping a handler go; without one they are written to the log.
void setFailureHandler(FailureHandler handler);
// Runs a handler at a boundary.
void guarded(const std::function<void()> &handler);

// A button: clicked while enabled (Qt emits clicked() for nothing else).
template <typename Handler>
QMetaObject::Connection onClick(QAbstractButton *button, QObject *context, Handler handler)
{
    return QObject::connect(button, &QAbstractButton::clicked, context,
                            [handler = std::move(handler)] { guarded(handler); });
}

// A check box: every real change of state, by the operator or by code, at once and
// nested inside the code that changed it. toggled() is emitted for exactly that, and
// not when the value set is the one the box has.
template <typename Handler>
QMetaObject::Connection onClick(TCheckBox *box, QObject *context, Handler handler)
{
    return QObject::connect(box, &QAbstractButton::toggled, context,
                            [handler = std::move(handler)] { guarded(handler); });
}

// A radio button: only when it becomes selected. The button that loses the selection
// also emits toggled(), with false; that runs nothing.
template <typename Handler>
QMetaObject::Connection onClick(TRadioButton *radio, QObject *context, Handler handler)
{
    return QObject::connect(radio, &QAbstractButton::toggled, context,
                            [handler = std::move(handler)](bool on) {
                                if (on) guarded(handler);
                            });
}

// A timer: every tick.
QMetaObject::Connection onTimer(TTimer *timer, QObject *context, std::function<void()> handler);

} // namespace Events
