#include "tmediaplayer.h"

#include "soundprotocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using SoundProtocol::Message;

namespace {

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

QList<QFileInfo> candidates(const QString &fileName)
{
    QList<QFileInfo> files;
    for (const QString &folder : TMediaPlayer::searchFolders())
        files.append(QFileInfo(QDir(folder), fileName));
    return files;
}

QString programFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("%1.exe").arg(QLatin1String(SoundProtocol::kProgramName));
#else
    return QLatin1String(SoundProtocol::kProgramName);
#endif
}

QString notAnswering()
{
    return QCoreApplication::translate(
        "TMediaPlayer", "the sound system does not answer. Check the sound settings.");
}

QString noDevice()
{
    return QCoreApplication::translate("TMediaPlayer", "no sound device. Check the speakers.");
}

} // namespace

TMediaPlayer::State TMediaPlayer::next(State state, Event event)
{
    switch (event) {
    case Event::Prepare:
        // A sound under way has its output ready already.
        return state == State::Playing ? State::Playing : State::Preparing;
    case Event::Play:
        return State::Playing;
    case Event::Close:
        return state == State::Playing ? State::Idle : state;
    case Event::Ready:
        return state == State::Preparing ? State::Idle : state;
    case Event::Flowing:
    case Event::Refused:
        return state == State::Playing ? State::Idle : state;
    case Event::Broken:
        return State::NoProcess;
    }
    return state;
}

TMediaPlayer::TMediaPlayer(QObject *parent) : QObject(parent)
{
    m_answer.setSingleShot(true);
    connect(&m_answer, &QTimer::timeout, this, [this] { broken(notAnswering()); });
}

TMediaPlayer::~TMediaPlayer()
{
    // Ended at once: it cannot ignore the kill, and has nothing to keep. Only the
    // kernel's reaping of the ended process is waited for.
    killProcess();
    for (QProcess *process : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        process->kill();
        process->waitForFinished(1000);
    }
}

QString TMediaPlayer::installedDataPath()
{
    // Installed: the program in <prefix>/bin, its data in <prefix>/share/<name>.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") +
                           QCoreApplication::applicationName());
}

QStringList TMediaPlayer::searchFolders()
{
    QStringList folders{QDir::currentPath(), QCoreApplication::applicationDirPath()};
#ifndef Q_OS_WIN
    // On Windows the data lies beside the program: there is no share folder.
    folders.append(installedDataPath());
#endif
    // Started from a shortcut, the current folder is the program's: named once.
    folders.removeDuplicates();
    return folders;
}

QString TMediaPlayer::resolve(const QString &fileName)
{
    for (const QFileInfo &f : candidates(fileName)) {
        if (f.exists() && unusable(f).isEmpty()) return f.absoluteFilePath();
    }
    return {};
}

QString TMediaPlayer::soundProgram()
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString file = programFileName();
    for (const QString &path :
         {dir + u'/' + file, dir + QStringLiteral("/" SCOREBOARD_SOUND_DIR "/") + file}) {
        const QFileInfo f(path);
        if (f.isFile() && f.isExecutable()) return QDir::cleanPath(f.absoluteFilePath());
    }
    return {};
}

qint64 TMediaPlayer::soundProcessId() const
{
    return m_process ? m_process->processId() : 0;
}

void TMediaPlayer::enter(Event event)
{
    m_state = next(m_state, event);
}

bool TMediaPlayer::ensureProcess()
{
    if (m_process) return true;
    const QString program = soundProgram();
    if (program.isEmpty()) return false;
    auto *process = new QProcess(this);
    process->setProgram(program);
    // Its warnings are the program's.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_WIN
    // No console window; and ahead of ordinary programs for the processor, so that a
    // busy PC does not break the gong.
    process->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *args) {
        args->flags |= CREATE_NO_WINDOW | ABOVE_NORMAL_PRIORITY_CLASS;
    });
#endif
    connect(process, &QProcess::readyReadStandardOutput, this, &TMediaPlayer::readAnswers);
    connect(process, &QProcess::finished, this, [this, process] { processEnded(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) processEnded(process);
    });
    m_process = process;
    m_answered = false;
    process->start(QIODevice::ReadWrite);
    if (m_process == process) emit soundProcessStarted(process->processId());
    return m_process != nullptr;
}

void TMediaPlayer::send(const Message &m)
{
    if (m_process) m_process->write(SoundProtocol::encode(m));
}

void TMediaPlayer::sendRequest()
{
    Message m;
    m.id = m_request.id;
    m.time = m_request.askedAt;
    if (m_request.play) {
        m.kind = Message::Kind::Play;
        m.path = m_openedPath;
    } else {
        m.kind = Message::Kind::Prepare;
    }
    send(m);
    // Due when the request is kAnswerTime old: a second try has what is left of that,
    // but at least time enough to start a process.
    const qint64 left =
        m_request.askedAt + SoundProtocol::kAnswerTime.count() - SoundProtocol::monotonicMs();
    m_answer.start(int(std::max<qint64>(left, SoundProtocol::kLate.count())));
}

void TMediaPlayer::prepare()
{
    if (m_state == State::Playing) return;
    // A missing sound program is said by the sound that follows.
    if (!ensureProcess()) return;
    m_request = {++m_lastId, SoundProtocol::monotonicMs(), false, false};
    enter(Event::Prepare);
    sendRequest();
}

void TMediaPlayer::close()
{
    if (!m_open) return;
    m_open = false;
    if (m_state == State::Playing) {
        m_answer.stop();
        enter(Event::Close);
    }
    send(SoundProtocol::message(Message::Kind::Stop, m_request.id));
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
        QStringList folders;
        for (const QString &folder : searchFolders())
            folders.append(QDir::toNativeSeparators(folder));
        throw std::runtime_error(
            tr("the file %1 is in none of the folders %2. Put it in one of them.")
                .arg(m_fileName, folders.join(QStringLiteral(", ")))
                .toStdString());
    }
    m_openedPath = path;
    m_open = true;
    emit opened(path);
}

void TMediaPlayer::play()
{
    if (!m_open) return;
    if (!ensureProcess()) {
        emit playbackFailed(
            tr("the sound module %1 is missing. Reinstall the program.").arg(programFileName()));
        return;
    }
    m_request = {++m_lastId, SoundProtocol::monotonicMs(), true, false};
    enter(Event::Play);
    sendRequest();
}

void TMediaPlayer::readAnswers()
{
    // Answers of a process let go of are not read: its signals were cut.
    while (m_process && m_process->canReadLine()) {
        QByteArray line = m_process->readLine();
        line.chop(1);
        m_answered = true;
        if (const std::optional<Message> m = SoundProtocol::decode(line)) answer(*m);
    }
}

void TMediaPlayer::answer(const Message &m)
{
    if (m.kind == Message::Kind::Gone) {
        broken(noDevice());
        return;
    }
    if (m.kind == Message::Kind::Hello) {
        emit soundProcessReady();
        return;
    }
    // An answer to an earlier request, or one no longer waited for.
    const bool waited =
        m.id == m_request.id && (m_state == State::Preparing || m_state == State::Playing);
    if (!waited) return;
    switch (m.kind) {
    case Message::Kind::Ready:
        m_answer.stop();
        enter(Event::Ready);
        break;
    case Message::Kind::Flowing:
        if (m_state != State::Playing) break;
        m_answer.stop();
        m_firstSampleAt = m.time;
        enter(Event::Flowing);
        emit playbackStarted();
        break;
    case Message::Kind::Failed:
        switch (m.cause) {
        case SoundProtocol::Cause::NoDevice:
            // Also what a process says whose server has gone: it cannot reach another.
            broken(noDevice());
            break;
        case SoundProtocol::Cause::NotMp3:
        case SoundProtocol::Cause::Undecodable:
            if (m_state != State::Playing) break;
            m_answer.stop();
            enter(Event::Refused);
            emit playbackFailed(
                m.cause == SoundProtocol::Cause::NotMp3
                    ? tr("the file %1 holds no MP3 sound. Replace it.")
                          .arg(QDir::toNativeSeparators(m_openedPath))
                    : tr("the sound file cannot be played: it is damaged or of an unknown kind. "
                         "Replace it."));
            break;
        }
        break;
    default:
        break;
    }
}

void TMediaPlayer::processEnded(QProcess *process)
{
    if (process != m_process) return;
    // One that never said a word did not get going at all.
    const QString why =
        m_answered ? notAnswering()
                   : tr("the sound module %1 cannot be loaded (%2). Reinstall the program.")
                         .arg(QDir::toNativeSeparators(process->program()),
                              process->error() == QProcess::FailedToStart
                                  ? process->errorString()
                                  : tr("exit status %1").arg(process->exitCode()));
    broken(why);
}

// The sound process is not to be trusted any more: it goes, and what was waited for is
// tried once more in a fresh one if there is still time (the old one may only have lost
// a server that is back); else the operator is told.
void TMediaPlayer::broken(const QString &why)
{
    m_answer.stop();
    killProcess();
    const bool waiting = m_state == State::Preparing || m_state == State::Playing;
    const bool wasPlay = m_state == State::Playing;
    enter(Event::Broken);
    if (!waiting) return;
    const bool inTime =
        SoundProtocol::monotonicMs() - m_request.askedAt < SoundProtocol::kLate.count();
    if (!m_request.retried && inTime && ensureProcess()) {
        m_request.retried = true;
        enter(wasPlay ? Event::Play : Event::Prepare);
        sendRequest();
        return;
    }
    if (wasPlay) emit playbackFailed(why);
}

void TMediaPlayer::killProcess()
{
    QProcess *process = std::exchange(m_process, nullptr);
    if (!process) return;
    // Its answers and its end no longer count.
    disconnect(process, nullptr, this, nullptr);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}
