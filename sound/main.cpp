// karate-scoreboard-sound: the program's sound, in a process of its own. It reads
// requests on its standard input and answers on its standard output, one line each
// (soundprotocol.h). It has no window and no display connection. It ends as soon as
// its standard input closes: the program has ended, or has let it go. On Linux the
// kernel also kills it when the program dies, whatever either of them is blocked in.
//
// The sound system is the least reliable part of the machine (a server that hangs,
// dies or comes back; a decoder that crashes as it is torn down), so this process is
// disposable: the program kills it whenever it stops answering and starts another. It
// also retires by itself, between rounds, once its output has been started
// kOutputStartsPerProcess times, since the sound system keeps some memory of each start.
#include "gongplayer.h"
#include "soundprotocol.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <utility>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

using SoundProtocol::Message;

namespace {

void say(const Message &m)
{
    const QByteArray line = SoundProtocol::encode(m);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

// Nothing here is worth a teardown, which is where sound libraries fault or hang.
[[noreturn]] void end()
{
    // Not fflush(nullptr): that locks stdin too, which the input thread holds while it
    // waits for a line, so it would wait for the program's next request.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

// Reads the standard input on a thread of its own, so that the event loop stays free
// for the sound, on every platform (a pipe cannot be watched by the loop on Windows).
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
        QByteArray pending;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, stdin)) {
            pending += buffer;
            if (!pending.endsWith('\n')) continue;
            pending.chop(1);
            emit line(pending);
            pending.clear();
        }
        // Here, not on the main thread, which may be held in a sound server that hangs.
        std::_Exit(0);
    }
};

// Answers each request; an answer names the request it answers.
class Requests : public QObject
{
public:
    explicit Requests(GongPlayer *player) : m_player(player)
    {
        connect(player, &GongPlayer::flowing, this, [this](qint64 firstSampleNs) {
            m_sounding = m_playing;
            answer(SoundProtocol::message(Message::Kind::Flowing, m_playing, firstSampleNs));
        });
        connect(player, &GongPlayer::failed, this, [this](SoundProtocol::Cause cause) {
            answer(SoundProtocol::failure(m_playing, cause));
        });
        connect(player, &GongPlayer::readied, this, [this] {
            if (m_preparing != 0)
                say(SoundProtocol::message(Message::Kind::Ready, std::exchange(m_preparing, 0)));
        });
        connect(player, &GongPlayer::ended, this, [this] {
            if (m_sounding != 0)
                say(SoundProtocol::message(Message::Kind::Ended, std::exchange(m_sounding, 0)));
        });
        connect(player, &GongPlayer::lost, this, [this] {
            // A sound waited for hears why; otherwise the program learns it unasked.
            if (m_preparing != 0)
                say(SoundProtocol::failure(std::exchange(m_preparing, 0),
                                           SoundProtocol::Cause::NoDevice));
            if (m_playing != 0)
                answer(SoundProtocol::failure(m_playing, SoundProtocol::Cause::NoDevice));
            else
                say(SoundProtocol::message(Message::Kind::Gone));
        });
        connect(player, &GongPlayer::retiring, this, [] {
            // The program starts a fresh process, and sends it again whatever this one
            // was sent and did not answer.
            say(SoundProtocol::message(Message::Kind::Retiring));
            end();
        });
    }

    void handle(const QByteArray &line)
    {
        const std::optional<Message> m = SoundProtocol::decode(line);
        if (!m) {
            std::fprintf(stderr, "karate-scoreboard-sound: not understood: %s\n",
                         line.left(200).constData());
            return;
        }
        // Asked for too long ago (this process was held up): it would only come late.
        const bool late = SoundProtocol::monotonicMs() - m->time > SoundProtocol::kLate.count();
        switch (m->kind) {
        case Message::Kind::Prepare:
            if (late)
                say(SoundProtocol::failure(m->id, SoundProtocol::Cause::Late));
            else if (m_preparing = m->id; !m_player->prepare())
                say(SoundProtocol::failure(std::exchange(m_preparing, 0),
                                           SoundProtocol::Cause::NoDevice));
            break;
        case Message::Kind::Play:
            m_playing = m->id;
            m_sounding = 0;
            if (late)
                answer(SoundProtocol::failure(m->id, SoundProtocol::Cause::Late));
            else
                m_player->play(m->path, m->time);
            break;
        case Message::Kind::Stop:
            m_playing = 0;
            m_sounding = 0;
            m_player->stop();
            say(SoundProtocol::message(Message::Kind::Stopped, m->id));
            break;
        default:
            break;
        }
    }

private:
    // Each sound gets one answer: a back end may fail it twice.
    void answer(const Message &m)
    {
        if (m.id == 0) return;
        m_playing = 0;
        say(m);
    }

    GongPlayer *m_player;
    quint64 m_preparing = 0; // the prepare waiting for the output to flow
    quint64 m_playing = 0;   // the play request waiting for its answer
    quint64 m_sounding = 0;  // the play whose sound flows, until it has been played whole
};

} // namespace

int main(int argc, char **argv)
{
#ifdef Q_OS_LINUX
    // Killed by the kernel when the program dies. Had it died already, the input has
    // ended, and the input thread ends this process.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
#ifdef Q_OS_WIN
    // Lines end in '\n' both ways.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QCoreApplication app(argc, argv);
    // The back ends' own chatter is for their developers.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=false"));
    auto *player = new GongPlayer;
    // Where the program keeps a sound decoded by an earlier process of its own, so that
    // a fresh one need not decode it again.
    if (const QStringList args = app.arguments(); args.size() == 3 && args.at(1) == "--keep")
        player->setKeepFolder(args.at(2));
    auto *requests = new Requests(player);
    auto *input = new InputReader;
    QObject::connect(input, &InputReader::line, requests, &Requests::handle);
    input->start();
    // Ready for the first sound before it is asked for.
    QTimer::singleShot(0, player, [player] {
        say(SoundProtocol::message(Message::Kind::Hello));
        player->warmUp();
    });
    app.exec();
    end();
}

#include "main.moc"
