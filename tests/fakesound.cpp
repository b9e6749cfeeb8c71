// A sound process of the tests' own: it speaks the sound protocol (soundprotocol.h) as
// its script says, and plays nothing.
//
//   fakesound <log> <script>[,<script>...] [--keep <folder>]
//   fakesound --lock <folder>     holds a keep folder's lock, as a program does, till killed
//
// The n-th process started with the same log plays the n-th script; any after the last
// plays the last. The log gets "start <n>" as each starts, then "< <line>" for every line
// read and "> <line>" for every line said.
//
//   normal[:ms]   hello; a prepare is ready at once; a play flows at once and ends ms
//                 later (200); a stop is stopped. The gong first: a signal asked for during
//                 the gong fails busy, any other play during a sound replaces it.
//   silent        hello, then not a word
//   gone          as normal, but the first play is answered by gone
//   retiring      as normal, but at the first play it retires, unanswered, and ends
//   failing       as normal, but a play fails undecodable once it has flowed
//   dying[:ms]    as normal, but it ends ms (0) after a play has flowed
#include "keepfolder.h"
#include "soundprotocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using SoundProtocol::Cause;
using SoundProtocol::Message;

namespace {

QFile *g_log = nullptr;

void log(const QByteArray &line)
{
    g_log->write(line + '\n');
    g_log->flush();
}

void say(const Message &m)
{
    const QByteArray line = SoundProtocol::encode(m);
    log("> " + line.chopped(1));
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

class InputReader : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;

signals:
    void line(const QByteArray &line);

protected:
    void run() override
    {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, stdin))
            emit line(QByteArray(buffer).chopped(1));
        std::fflush(stdout);
        std::_Exit(0);
    }
};

class Script : public QObject
{
public:
    Script(const QByteArray &step)
    {
        const QList<QByteArray> words = step.split(':');
        m_kind = words.first();
        if (words.size() > 1)
            m_ms = words.at(1).toInt();
        else if (m_kind == "normal")
            m_ms = 200;
    }

    void handle(const QByteArray &line)
    {
        log("< " + line);
        const std::optional<Message> m = SoundProtocol::decode(line);
        if (!m || m_kind == "silent") return;
        switch (m->kind) {
        case Message::Kind::Prepare:
            say(SoundProtocol::message(Message::Kind::Ready, m->id));
            break;
        case Message::Kind::Play:
            play(*m);
            break;
        case Message::Kind::Stop:
            if (m->id == m_sound) m_sound = 0;
            say(SoundProtocol::message(Message::Kind::Stopped, m->id));
            break;
        default:
            break;
        }
    }

private:
    void play(const Message &m)
    {
        if (m_kind == "gone") {
            say(SoundProtocol::message(Message::Kind::Gone));
            return;
        }
        if (m_kind == "retiring") {
            say(SoundProtocol::message(Message::Kind::Retiring));
            std::_Exit(0);
        }
        if (m_sound != 0) {
            if (m_gong && !m.gong) {
                say(SoundProtocol::failure(m.id, Cause::Busy));
                return;
            }
            say(SoundProtocol::failure(std::exchange(m_sound, 0), Cause::Replaced));
        }
        m_sound = m.id;
        m_gong = m.gong;
        say(SoundProtocol::message(Message::Kind::Flowing, m.id, SoundProtocol::monotonicNs()));
        if (m_kind == "failing") {
            m_sound = 0;
            say(SoundProtocol::failure(m.id, Cause::Undecodable));
            return;
        }
        const quint64 id = m.id;
        QTimer::singleShot(m_ms, this, [this, id] {
            if (m_kind == "dying") std::_Exit(3);
            if (m_sound != id) return;
            m_sound = 0;
            say(SoundProtocol::message(Message::Kind::Ended, id));
        });
    }

    QByteArray m_kind;
    int m_ms = 0;
    quint64 m_sound = 0; // the play whose sound is under way
    bool m_gong = false;
};

} // namespace

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == u"--lock") {
        QLockFile lock(QDir(args.at(2)).filePath(QLatin1String(KeepFolder::kLockName)));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) return 1;
        std::puts("locked");
        std::fflush(stdout);
        std::getchar();
        return 0;
    }
    if (args.size() < 3) return 2;
    QFile logFile(args.at(1));
    if (!logFile.open(QIODevice::ReadWrite | QIODevice::Append)) return 2;
    logFile.seek(0);
    const int started = int(logFile.readAll().count("start "));
    g_log = &logFile;
    log("start " + QByteArray::number(started + 1));
    const QList<QByteArray> steps = args.at(2).toUtf8().split(',');
    Script script(steps.at(std::min<qsizetype>(started, steps.size() - 1)));
    auto *input = new InputReader;
    QObject::connect(input, &InputReader::line, &script, &Script::handle);
    input->start();
    say(SoundProtocol::message(Message::Kind::Hello));
    return app.exec();
}

#include "fakesound.moc"
