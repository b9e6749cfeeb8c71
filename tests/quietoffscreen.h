#pragma once

#include <QString>
#include <QtGlobal>

// The offscreen platform says on every show of the board what it cannot do; in a long
// run that buries the report. Installs a message handler that drops just those notes.
inline void quietOffscreenNotes()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.startsWith(u"This plugin does not support"))
                return;
            previous(type, context, message);
        });
}
