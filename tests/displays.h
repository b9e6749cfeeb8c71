#pragma once

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QSize>
#include <qpa/qplatformnativeinterface.h>

// The offscreen platform's displays, set by its configuration: one display of that
// size at the origin, at a desktop scale given as its logical DPI over 96.
inline void setDisplay(QSize size, qreal desktopScale = 1)
{
    const QJsonObject screen{{"name", "display"}, {"x", 0}, {"y", 0},
                             {"width", size.width()}, {"height", size.height()},
                             {"logicalDpi", 96 * desktopScale}, {"logicalBaseDpi", 96}};
    QPlatformNativeInterface *platform = QGuiApplication::platformNativeInterface();
    using Set = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    auto set = reinterpret_cast<Set>(platform->nativeResourceForIntegration("setConfiguration"));
    if (!set)
        qFatal("The platform cannot change its displays: run on the offscreen platform");
    set(QJsonObject{{"screens", QJsonArray{screen}}}, platform);
}
