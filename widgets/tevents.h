#pragma once

#include "tcheckbox.h"

#include <QAbstractButton>
#include <utility>

// Binds a control's click event to its handler, by the rule of the control's kind.
// Every handler is connected through these, so none can pick the wrong Qt signal.
namespace Events {

// A button: clicked while enabled (Qt emits clicked() for nothing else).
template <typename Handler>
QMetaObject::Connection onClick(QAbstractButton *button, QObject *context, Handler handler)
{
    return QObject::connect(button, &QAbstractButton::clicked, context,
                            [handler = std::move(handler)] { handler(); });
}

// A check box: every real change of state, by the operator or by code, at once and
// nested inside the code that changed it. toggled() is emitted for exactly that, and
// not when the value set is the one the box has.
template <typename Handler>
QMetaObject::Connection onClick(TCheckBox *box, QObject *context, Handler handler)
{
    return QObject::connect(box, &QAbstractButton::toggled, context,
                            [handler = std::move(handler)] { handler(); });
}

// A radio button: only when it becomes selected. The button that loses the selection
// also emits toggled(), with false; that runs nothing.
template <typename Handler>
QMetaObject::Connection onClick(TRadioButton *radio, QObject *context, Handler handler)
{
    return QObject::connect(radio, &QAbstractButton::toggled, context,
                            [handler = std::move(handler)](bool on) {
                                if (on)
                                    handler();
                            });
}

} // namespace Events
