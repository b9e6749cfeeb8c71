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
#include "answers.h"
#include "gongplayer.h"
#include "soundprotocol.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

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

// The warming waits this long after the start for a request that may be on its way.
constexpr std::chrono::milliseconds kWarmUpAfter{300};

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
    auto *answers = new Answers(player, &say);
    QObject::connect(answers, &Answers::retired, [] { end(); });
    auto *input = new InputReader;
    QObject::connect(input, &InputReader::line, answers, &Answers::handle);
    input->start();
    // Ready for the first sound before it is asked for; a request already waiting (a gong
    // sent again to a fresh process, within its 1 s) is taken before the warming, which
    // holds this thread a while.
    QTimer::singleShot(0, player, [] { say(SoundProtocol::message(Message::Kind::Hello)); });
    QTimer::singleShot(kWarmUpAfter, player, [player] { player->warmUp(); });
    app.exec();
    end();
}

#include "main.moc"
