#include "tmediaplayer.h"

#include "soundprotocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <limits>
#include <stdexcept>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace std::chrono_literals;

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

QString serverSilent()
{
    return QCoreApplication::translate("TMediaPlayer", "the sound server does not answer");
}

QString processEndedText()
{
    return QCoreApplication::translate("TMediaPlayer", "the sound process ended");
}

// How long past kLate a play waits for the sound process to say itself that it came
// too late, before the process is taken for stuck (in a sound server that hangs).
constexpr qint64 kLateGraceMs = 250;

#ifdef Q_OS_WIN
// Every sound process goes into one job that the system closes, killing them, when
// this process ends however it ends.
void keepWithThisProcess(qint64 pid)
{
    static HANDLE job = [] {
        HANDLE h = CreateJobObjectW(nullptr, nullptr);
        if (h) {
            JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
            limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
            if (!SetInformationJobObject(h, JobObjectExtendedLimitInformation, &limits,
                                         sizeof limits)) {
                CloseHandle(h);
                h = nullptr;
            }
        }
        return h;
    }();
    if (!job || pid <= 0) return;
    HANDLE process = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, DWORD(pid));
    if (!process) return;
    AssignProcessToJobObject(job, process);
    CloseHandle(process);
}
#endif

} // namespace

TMediaPlayer::State TMediaPlayer::next(State state, Event event)
{
    const bool sound = state == State::Playing || state == State::Sounding;
    switch (event) {
    case Event::Start:
        return state == State::NoProcess ? State::Starting : state;
    case Event::Hello:
        return state == State::Starting ? State::Idle : state;
    case Event::Prepare:
        // A sound under way has its output ready already.
        return sound ? state : State::Preparing;
    case Event::Play:
        return State::Playing;
    case Event::Close:
        return sound ? State::Idle : state;
    case Event::Ready:
        return state == State::Preparing ? State::Idle : state;
    case Event::Flowing:
        return state == State::Playing ? State::Sounding : state;
    case Event::Ended:
        return state == State::Sounding ? State::Idle : state;
    case Event::Refused:
        return sound ? State::Idle : state;
    case Event::Broken:
    case Event::Retired:
        return State::NoProcess;
    }
    return state;
}

TMediaPlayer::TMediaPlayer(QObject *parent) : QObject(parent)
{
    m_answer.setSingleShot(true);
    // A coarse timer may fire a little early, before the deadline it stands for.
    m_answer.setTimerType(Qt::PreciseTimer);
    connect(&m_answer, &QTimer::timeout, this, &TMediaPlayer::timedOut);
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

void TMediaPlayer::setProgram(const QString &program, const QStringList &arguments)
{
    m_program = program;
    m_arguments = arguments;
}

void TMediaPlayer::setClock(std::function<Clock::time_point()> now)
{
    m_now = std::move(now);
    armTimer();
}

qint64 TMediaPlayer::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(m_now().time_since_epoch()).count();
}

bool TMediaPlayer::ensureProcess()
{
    if (m_process) return true;
    const QString program = m_program.isEmpty() ? soundProgram() : m_program;
    if (program.isEmpty()) return false;
    auto *process = new QProcess(this);
    process->setProgram(program);
    if (!m_keep) m_keep = std::make_unique<QTemporaryDir>();
    QStringList arguments = m_arguments;
    if (m_keep->isValid()) arguments << QStringLiteral("--keep") << m_keep->path();
    process->setArguments(arguments);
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
    enter(Event::Start);
    process->start(QIODevice::ReadWrite);
    if (m_process != process) return false;
#ifdef Q_OS_WIN
    keepWithThisProcess(process->processId());
#endif
    emit soundProcessStarted(process->processId());
    return true;
}

void TMediaPlayer::warmUp()
{
    ensureProcess();
}

void TMediaPlayer::send(const Message &m)
{
    if (m_process) m_process->write(SoundProtocol::encode(m));
}

void TMediaPlayer::owe(quint64 id)
{
    m_owed.append({id, nowMs()});
    armTimer();
}

void TMediaPlayer::settle(quint64 id)
{
    m_owed.removeIf([id](const Owed &o) { return o.id <= id; });
}

// Due when the oldest unanswered request is kAnswerTime old, and a sound awaited when it
// is late: a later request neither restarts nor extends either.
void TMediaPlayer::armTimer()
{
    qint64 due = std::numeric_limits<qint64>::max();
    if (!m_owed.isEmpty()) due = m_owed.first().sentAt + SoundProtocol::kAnswerTime.count();
    if (m_state == State::Playing)
        due = std::min(due, m_request.askedAt + SoundProtocol::kLate.count() + kLateGraceMs);
    if (!m_process || due == std::numeric_limits<qint64>::max()) {
        m_answer.stop();
        return;
    }
    m_answer.start(int(std::clamp<qint64>(due - nowMs(), 0, INT_MAX)));
}

void TMediaPlayer::timedOut()
{
    const qint64 now = nowMs();
    const bool late = m_state == State::Playing &&
                      now >= m_request.askedAt + SoundProtocol::kLate.count() + kLateGraceMs;
    const bool silent =
        !m_owed.isEmpty() && now >= m_owed.first().sentAt + SoundProtocol::kAnswerTime.count();
    if (!late && !silent) {
        armTimer();
        return;
    }
    if (late)
        broken(Fault::Late, serverSilent());
    else
        broken(Fault::Silent, notAnswering());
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
    owe(m.id);
}

void TMediaPlayer::prepare()
{
    if (m_state == State::Playing) return;
    // Asked for now, however long a process takes to start.
    const qint64 asked = nowMs();
    // A missing sound program is said by the sound that follows.
    if (!ensureProcess()) return;
    m_request = {++m_lastId, asked, false, false, false};
    enter(Event::Prepare);
    sendRequest();
}

void TMediaPlayer::close()
{
    if (!m_open) return;
    m_open = false;
    enter(Event::Close);
    if (!m_process) return;
    // Answered too: a process that hangs is found by the stop as by any request.
    send(SoundProtocol::message(Message::Kind::Stop, m_request.id));
    owe(m_request.id);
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
    // The 1 s rule runs from now: starting a process may take a while on a busy machine.
    const qint64 asked = nowMs();
    if (!ensureProcess()) {
        emit playbackFailed(missingProgram());
        return;
    }
    m_request = {++m_lastId, asked, true, false, false};
    enter(Event::Play);
    sendRequest();
}

QString TMediaPlayer::missingProgram() const
{
    return tr("the sound module %1 is missing. Reinstall the program.").arg(programFileName());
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
    switch (m.kind) {
    case Message::Kind::Gone:
        broken(Fault::NoServer, noDevice());
        return;
    case Message::Kind::Hello:
        enter(Event::Hello);
        emit soundProcessReady();
        return;
    case Message::Kind::Retiring:
        retired();
        return;
    default:
        break;
    }
    settle(m.id);
    // Answers to an earlier request settle what was owed, and no more.
    if (m.id == m_request.id) {
        switch (m.kind) {
        case Message::Kind::Ready:
            enter(Event::Ready);
            break;
        case Message::Kind::Flowing:
            if (m_state != State::Playing) break;
            m_firstSampleAt = m.time;
            enter(Event::Flowing);
            emit playbackStarted();
            break;
        case Message::Kind::Ended:
            enter(Event::Ended);
            break;
        case Message::Kind::Failed:
            failed(m.cause);
            return;
        default:
            break;
        }
    }
    armTimer();
}

void TMediaPlayer::failed(SoundProtocol::Cause cause)
{
    switch (cause) {
    case SoundProtocol::Cause::NoDevice:
        // Also what a process says whose server has gone: it cannot reach another.
        broken(Fault::NoServer, noDevice());
        return;
    case SoundProtocol::Cause::Late:
        if (m_state == State::Preparing) enter(Event::Ready);
        if (m_state != State::Playing) break;
        enter(Event::Refused);
        if (m_request.heard)
            emit playbackCut(processEndedText());
        else
            emit playbackLate(serverSilent());
        break;
    case SoundProtocol::Cause::NotMp3:
    case SoundProtocol::Cause::Undecodable:
        if (m_state == State::Sounding) {
            // It flowed, and could not be decoded to its end.
            enter(Event::Refused);
            emit playbackCut(tr("the sound could not be decoded to its end"));
            break;
        }
        if (m_state != State::Playing) break;
        enter(Event::Refused);
        emit playbackFailed(cause == SoundProtocol::Cause::NotMp3
                                ? tr("the file %1 holds no MP3 sound. Replace it.")
                                      .arg(QDir::toNativeSeparators(m_openedPath))
                                : tr("the sound file cannot be played: it is damaged or of an "
                                     "unknown kind. Replace it."));
        break;
    }
    armTimer();
}

void TMediaPlayer::processEnded(QProcess *process)
{
    // Its last words first: it may have said that it retires.
    if (process == m_process) readAnswers();
    if (process != m_process) return;
    // One that never said a word did not get going at all.
    const QString why =
        m_answered ? notAnswering()
                   : tr("the sound module %1 cannot be loaded (%2). Reinstall the program.")
                         .arg(QDir::toNativeSeparators(process->program()),
                              process->error() == QProcess::FailedToStart
                                  ? process->errorString()
                                  : tr("exit status %1").arg(process->exitCode()));
    broken(Fault::Ended, why);
}

// The sound process is not to be trusted any more: it goes. What was waited for is
// tried once more in a fresh one while its request is under kLate old (the old one may
// only have lost a server that is back, or have been killed): a sound cut short is heard
// again whole, once. Otherwise the operator is told; a hung process is replaced at once.
void TMediaPlayer::broken(Fault fault, const QString &why)
{
    m_answer.stop();
    killProcess();
    m_owed.clear();
    const State was = m_state;
    enter(Event::Broken);
    const bool waiting = was == State::Preparing || was == State::Playing;
    const bool cut = was == State::Sounding || (was == State::Playing && m_request.heard);
    const bool inTime = nowMs() - m_request.askedAt < SoundProtocol::kLate.count();
    if ((waiting || cut) && fault != Fault::Late && !m_request.retried && inTime &&
        ensureProcess()) {
        m_request.retried = true;
        m_request.heard = cut;
        enter(m_request.play ? Event::Play : Event::Prepare);
        sendRequest();
        return;
    }
    if (cut)
        emit playbackCut(fault == Fault::NoServer ? why : processEndedText());
    else if (was == State::Playing && fault == Fault::Late)
        emit playbackLate(why);
    else if (was == State::Playing)
        emit playbackFailed(why);
    if (fault == Fault::Silent || fault == Fault::Late) ensureProcess();
}

// The process retires: it stopped its output, answered all it had read, and ends by
// itself. No fault: a fresh one is started at once, so that the next gong finds it warm.
// What this one was sent after it retired was never read: the fresh one is sent it, as
// a first try (it is no retry), and says itself if it has come too late.
void TMediaPlayer::retired()
{
    m_answer.stop();
    killProcess(false);
    m_owed.clear();
    const State was = m_state;
    enter(Event::Retired);
    if (!ensureProcess()) {
        if (was == State::Playing) emit playbackFailed(missingProgram());
        return;
    }
    if (was == State::Preparing || was == State::Playing) {
        enter(m_request.play ? Event::Play : Event::Prepare);
        sendRequest();
    }
}

void TMediaPlayer::killProcess(bool kill)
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
    if (kill) {
        process->kill();
        return;
    }
    // Its input ends too; one that lingers all the same is killed.
    process->closeWriteChannel();
    QTimer::singleShot(SoundProtocol::kAnswerTime, process, [process] { process->kill(); });
}
