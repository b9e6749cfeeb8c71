#include "tmediaplayer.h"

#include "soundmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QThread>
#include <atomic>
#include <stdexcept>

using namespace std::chrono;

namespace {

qint64 monotonicMs()
{
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// An MP3 stream starts with an ID3 tag or with the sync word of an MPEG audio frame.
bool isMp3(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(3);
    if (head.startsWith("ID3")) return true;
    return head.size() >= 2 && uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0;
}

// Why a file that exists cannot be played; empty when it can. Asks the file system
// only, never opens it: opening a FIFO would wait for a writer.
QString unusable(const QFileInfo &f)
{
    if (f.isDir()) return QCoreApplication::translate("TMediaPlayer", "it is a folder");
    if (!f.isFile()) return QCoreApplication::translate("TMediaPlayer", "it is not a regular file");
    if (!f.isReadable())
        return QCoreApplication::translate("TMediaPlayer", "there is no permission to read it");
    return {};
}

QThread *&soundThreadSlot()
{
    static QThread *thread = nullptr;
    return thread;
}

// The one thread that talks to the sound system, started on first need and left
// running: a player is cheap to keep, a thread start is not.
QThread *soundThread()
{
    QThread *&thread = soundThreadSlot();
    if (!thread) {
        thread = new QThread;
        thread->setObjectName(QStringLiteral("sound"));
        thread->start();
        // Tests and other users that do not end the thread themselves.
        qAddPostRoutine([] { TMediaPlayer::shutdown(milliseconds(300)); });
    }
    return thread;
}

// The sound module, loaded once, on the sound thread, at the first sound: beside the
// program (Windows, the build tree), else where an installation puts it. Never from
// the current folder, which is the operator's, not the program's.
SoundModule *soundModule(QString &why)
{
    static SoundModule *module = nullptr;
    static QPluginLoader *loader = nullptr; // kept loaded for the life of the process
    static QString failure;
    if (module || !failure.isEmpty()) {
        why = failure;
        return module;
    }
    const QString file = QStringLiteral(SCOREBOARD_SOUND_MODULE);
    const QString dir = QCoreApplication::applicationDirPath();
    const QStringList places = {dir + u'/' + file,
                                dir + QStringLiteral("/" SCOREBOARD_SOUND_MODULE_DIR "/") + file};
    for (const QString &path : places) {
        if (!QFileInfo::exists(path)) continue;
        loader = new QPluginLoader(path);
        module = qobject_cast<SoundModule *>(loader->instance());
        if (module) return module;
        failure =
            QCoreApplication::translate(
                "TMediaPlayer", "the sound module %1 cannot be loaded (%2). Reinstall the program.")
                .arg(QDir::toNativeSeparators(path), loader->errorString());
        delete loader;
        loader = nullptr;
        why = failure;
        return nullptr;
    }
    failure = QCoreApplication::translate("TMediaPlayer",
                                          "the sound module %1 is missing. Reinstall the program.")
                  .arg(file);
    why = failure;
    return nullptr;
}

} // namespace

// What the caller and the sound thread share; outlives either of them.
struct SoundRequests
{
    // Since when the sound thread has been busy with a piece of work; 0 when idle.
    std::atomic<qint64> busySince{0};
};

// The player itself, living on the sound thread. Each piece of work carries the
// moment it was asked for, and work whose moment has passed is skipped.
class SoundWorker : public QObject, public SoundEvents
{
    Q_OBJECT
public:
    explicit SoundWorker(std::shared_ptr<SoundRequests> requests) : m_requests(std::move(requests))
    {
    }
    // The module's player goes first: its Qt objects, children of this one, report to it.
    ~SoundWorker() override { m_player.reset(); }

    void run(void (SoundWorker::*work)(const QString &), const QString &arg, qint64 askedAt,
             quint64 request)
    {
        m_request = request;
        m_askedAt = askedAt;
        m_requests->busySince = monotonicMs();
        (this->*work)(arg);
        m_requests->busySince = 0;
    }

    void prepare(const QString &)
    {
        // A failure here is said by the sound that follows.
        if (!late() && ensurePlayer(false)) m_player->prepare();
    }

    void close(const QString &)
    {
        if (m_player) m_player->close();
    }

    void open(const QString &path)
    {
        if (late()) return;
        // Refused here, as a device chosen by the file's type would: the decoder would
        // only say so later, and in its own words.
        if (path.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive) && !isMp3(path)) {
            emit answerFailed(m_request, tr("the file %1 holds no MP3 sound. Replace it.")
                                             .arg(QDir::toNativeSeparators(path)));
            return;
        }
        if (!ensurePlayer()) return;
        m_playing = m_request;
        m_player->open(path);
    }

    void play(const QString &)
    {
        if (late() || !m_player || m_playing != m_request) return;
        m_player->play();
        // The call itself may have waited on a stuck server: then it is too late.
        if (late()) m_player->close();
    }

    void started() override { emit answerStarted(m_playing); }
    void failed(Failure why) override
    {
        emit answerFailed(m_playing,
                          why == Failure::NoDevice
                              ? tr("no sound device. Check the speakers.")
                              : tr("the sound file cannot be played: it is damaged or of an "
                                   "unknown kind. Replace it."));
    }

signals:
    void answerFailed(quint64 request, const QString &why);
    void answerStarted(quint64 request);

private:
    bool late() const { return monotonicMs() - m_askedAt > TMediaPlayer::kLate.count(); }

    bool ensurePlayer(bool report = true)
    {
        if (m_player) return true;
        QString why;
        SoundModule *module = soundModule(why);
        if (!module) {
            if (report) emit answerFailed(m_request, why);
            return false;
        }
        m_player.reset(module->createPlayer(this, this));
        return true;
    }

    std::shared_ptr<SoundRequests> m_requests;
    std::unique_ptr<SoundPlayer> m_player;
    quint64 m_request = 0;
    quint64 m_playing = 0;
    qint64 m_askedAt = 0;
};

TMediaPlayer::TMediaPlayer(QObject *parent)
    : QObject(parent), m_requests(std::make_shared<SoundRequests>())
{
    m_answer.setSingleShot(true);
    m_answer.setInterval(kAnswerTime);
    connect(&m_answer, &QTimer::timeout, this, [this] {
        emit playbackFailed(tr("the sound system does not answer. Check the sound settings."));
    });
}

TMediaPlayer::~TMediaPlayer()
{
    // Deleted on its own thread, whenever that gets to it.
    if (m_worker) m_worker->deleteLater();
}

QString TMediaPlayer::installedDataPath()
{
    // Installed: the program in <prefix>/bin, its data in <prefix>/share/<name>.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") +
                           QCoreApplication::applicationName());
}

namespace {

QList<QFileInfo> candidates(const QString &fileName)
{
    return {QFileInfo(QDir::current(), fileName),
            QFileInfo(QDir(QCoreApplication::applicationDirPath()), fileName),
            QFileInfo(QDir(TMediaPlayer::installedDataPath()), fileName)};
}

} // namespace

QString TMediaPlayer::resolve(const QString &fileName)
{
    for (const QFileInfo &f : candidates(fileName)) {
        if (f.exists() && unusable(f).isEmpty()) return f.absoluteFilePath();
    }
    return {};
}

bool TMediaPlayer::post(void (SoundWorker::*work)(const QString &), const QString &arg)
{
    const qint64 since = m_requests->busySince;
    if (since != 0 && monotonicMs() - since > kLate.count())
        return false; // stuck: this would only play late
    if (!m_worker) {
        m_worker = new SoundWorker(m_requests);
        m_worker->moveToThread(soundThread());
        connect(m_worker, &SoundWorker::answerFailed, this,
                [this](quint64 request, const QString &why) {
                    // One sound, one answer: a back end may fail it twice (no device
                    // at play(), and its decoder's own error).
                    if (request != m_request || request == m_answered) return;
                    answered(request);
                    emit playbackFailed(why);
                });
        connect(m_worker, &SoundWorker::answerStarted, this, [this](quint64 request) {
            if (request != m_request || request == m_answered) return;
            answered(request);
            emit playbackStarted();
        });
    }
    const qint64 askedAt = monotonicMs();
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, work, arg, askedAt, request = m_request] {
            worker->run(work, arg, askedAt, request);
        },
        Qt::QueuedConnection);
    return true;
}

void TMediaPlayer::answered(quint64 request)
{
    m_answer.stop();
    m_answered = request;
}

void TMediaPlayer::prepare()
{
    post(&SoundWorker::prepare);
}

void TMediaPlayer::close()
{
    if (!m_open) return;
    m_open = false;
    post(&SoundWorker::close);
}

void TMediaPlayer::open()
{
    QString path = resolve(m_fileName);
    if (path.isEmpty()) {
        for (const QFileInfo &f : candidates(m_fileName)) {
            if (f.exists()) {
                throw std::runtime_error(
                    tr("the file %1 cannot be used: %2. Replace it.")
                        .arg(QDir::toNativeSeparators(f.absoluteFilePath()), unusable(f))
                        .toStdString());
            }
        }
        throw std::runtime_error(
            tr("the file %1 is in none of the folders %2, %3, %4. Put it in one of them.")
                .arg(m_fileName, QDir::toNativeSeparators(QDir::currentPath()),
                     QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
                     QDir::toNativeSeparators(installedDataPath()))
                .toStdString());
    }
    ++m_request;
    m_answer.stop();
    m_openedPath = path;
    m_open = true;
    emit opened(path);
    if (!post(&SoundWorker::open, path)) {
        m_open = false;
        emit playbackFailed(tr("the sound system does not answer. Check the sound settings."));
    }
}

void TMediaPlayer::play()
{
    if (!m_open) return;
    if (post(&SoundWorker::play)) m_answer.start();
}

QObject *TMediaPlayer::soundObject() const
{
    return m_worker;
}

bool TMediaPlayer::shutdown(milliseconds wait)
{
    QThread *&thread = soundThreadSlot();
    if (!thread) return true;
    thread->quit();
    if (!thread->wait(QDeadlineTimer(wait.count()))) {
        thread = nullptr; // abandoned: it may never come back
        return false;
    }
    delete thread;
    thread = nullptr;
    return true;
}

#include "tmediaplayer.moc"
