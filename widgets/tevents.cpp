/*
 * Runs event handlers so that their exceptions stop here. guarded() passes a caught error to the
 * one stored failure handler, or logs a warning when none is set. onTimer() wraps its handler in
 * guarded().
 */
#include "tevents.h"

#include "ttimer.h"

#include <QDebug>

namespace {

Events::FailureHandler &failureHandler()
{
    // Built on first use and empty until setFailureHandler() fills it, hence the test before each
    // call.
    static Events::FailureHandler handler;
    return handler;
}

} // namespace

namespace Events {

void setFailureHandler(FailureHandler handler)
{
    failureHandler() = std::move(handler);
}

void guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        if (const FailureHandler &report = failureHandler()) {
            try {
                report(std::current_exception());
            } catch (...) {
                qWarning("An error escaped an event handler and could not be reported");
            }
        } else {
            qWarning("An error escaped an event handler");
        }
    }
}

QMetaObject::Connection onTimer(TTimer *timer, QObject *context, std::function<void()> handler)
{
    return QObject::connect(timer, &TTimer::timer, context,
                            [handler = std::move(handler)] { guarded(handler); });
}

} // namespace Events
