#pragma once

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QSize>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

// The offscreen platform's displays, set by its configuration: one display of that
// size in device pixels at the origin. A desktop scale comes from QT_SCALE_FACTOR.
inline void setDisplay(QSize size)
{
    const QJsonObject screen{{"name", "display"},
                             {"x", 0},
                             {"y", 0},
                             {"width", size.width()},
                             {"height", size.height()}};
    QPlatformNativeInterface *platform = QGuiApplication::platformNativeInterface();
    using Set = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    auto set = reinterpret_cast<Set>(platform->nativeResourceForIntegration("setConfiguration"));
    if (!set) qFatal("The platform cannot change its displays: run on the offscreen platform");
    set(QJsonObject{{"screens", QJsonArray{screen}}}, platform);
    // A display that stays is changed through a queued event.
    QWindowSystemInterface::flushWindowSystemEvents();
}
