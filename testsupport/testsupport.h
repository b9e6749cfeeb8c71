#pragma once

// Shared by the tests and the benchmarks: quieting the offscreen platform's notes,
// reading this process's resident memory, the text a caption draws, and typing into
// an edit as the operator does (where Qt Test is linked).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

// The offscreen platform says on every show and raise of the board what it cannot do;
// in a long run that buries the report. Installs a message handler that drops just those
// notes.
inline void quietOffscreenNotes()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.startsWith(u"This plugin does not support")) return;
            if (previous) previous(type, context, message);
        });
}

// A field of /proc/self/status (or of another status file) in its own unit, -1 if absent.
inline long long statusField(const char *field,
                             const QString &path = QStringLiteral("/proc/self/status"))
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// This process's resident set size in KiB, -1 where the system does not say.
inline long long residentKiB()
{
    return statusField("VmRSS");
}

// What a caption draws: with the mnemonic marker on, "&x" draws "x" and "&&" draws "&".
template <typename Control> QString drawnText(const Control *w)
{
    const QString caption = w->caption();
    if (!w->showAccelChar()) return caption;
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

// Only the programs that link Qt Test type: the reference programs of the start-up
// benchmark must load no more than Qt Widgets.
#if __has_include(<QTest>)
#include <QLineEdit>
#include <QTest>

// Replaces an edit's text as typed: select all, then one key per character, so the
// edit's own rules (length, case, validator) apply. An empty text leaves it empty.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const Qt::Key key = u < 0x80 ? Qt::Key(QChar(u).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, edit, key, QString(c), Qt::NoModifier);
    }
}
#endif
