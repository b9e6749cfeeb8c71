#pragma once

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

// The offscreen platform's displays, set by its configuration: each by its name and its
// rectangle in device pixels. Displays no longer named go, new names come; a desktop
// scale comes from QT_SCALE_FACTOR.
struct OffscreenDisplay
{
    QString name;
    QRect geometry;
};

inline void setDisplays(const QList<OffscreenDisplay> &displays)
{
    QJsonArray screens;
    for (const OffscreenDisplay &d : displays) {
        screens.append(QJsonObject{{"name", d.name},
                                   {"x", d.geometry.x()},
                                   {"y", d.geometry.y()},
                                   {"width", d.geometry.width()},
                                   {"height", d.geometry.height()}});
    }
    QPlatformNativeInterface *platform = QGuiApplication::platformNativeInterface();
    using Set = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    auto set = reinterpret_cast<Set>(platform->nativeResourceForIntegration("setConfiguration"));
    if (!set) qFatal("The platform cannot change its displays: run on the offscreen platform");
    set(QJsonObject{{"screens", screens}}, platform);
    // A display that stays is changed through a queued event.
    QWindowSystemInterface::flushWindowSystemEvents();
}

// One display of that size at the origin.
inline void setDisplay(QSize size)
{
    setDisplays({{QStringLiteral("display"), QRect(QPoint(), size)}});
}
