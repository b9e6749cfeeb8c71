#include "soundsupervisor.h"

#include "keepfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <climits>
#include <limits>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using SoundProtocol::Cause;
using SoundProtocol::Message;

namespace {

// The operator's texts are the gong's (TMediaPlayer's) in the translations.
struct Said
{
    Q_DECLARE_TR_FUNCTIONS(TMediaPlayer)
};

QString notAnswering()
{
    return Said::tr("the sound system does not answer. Check the sound settings.");
}

QString noDevice()
{
    return Said::tr("no sound device. Check the speakers.");
}

QString serverSilent()
{
    return Said::tr("the sound server does not answer");
}

QString processEndedText()
{
    return Said::tr("the sound process ended");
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

SoundSupervisor::SoundSupervisor(QObject *parent) : QObject(parent)
{
    m_answer.setSingleShot(true);
    // A coarse timer may fire a little early, before the deadline it stands for.
    m_answer.setTimerType(Qt::PreciseTimer);
    connect(&m_answer, &QTimer::timeout, this, &SoundSupervisor::timedOut);
}

SoundSupervisor::~SoundSupervisor()
{
    // Ended at once: it cannot ignore the kill, and has nothing to keep. Only the
    // kernel's reaping of the ended process is waited for.
    killProcess();
    for (QProcess *process : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        process->kill();
        process->waitForFinished(1000);
    }
}

QString SoundSupervisor::programFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("%1.exe").arg(QLatin1String(SoundProtocol::kProgramName));
#else
    return QLatin1String(SoundProtocol::kProgramName);
#endif
}

QString SoundSupervisor::soundProgram()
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

QString SoundSupervisor::missingProgram()
{
    return Said::tr("the sound module %1 is missing. Reinstall the program.")
        .arg(programFileName());
}

void SoundSupervisor::setProgram(const QString &program, const QStringList &arguments)
{
    m_program = program;
    m_arguments = arguments;
}

void SoundSupervisor::setClock(std::function<Clock::time_point()> now)
{
    m_now = std::move(now);
    armTimer();
}

void SoundSupervisor::setLoudness(int percent)
{
    m_loudness = std::clamp(percent, 0, SoundProtocol::kFullLoudness);
}

qint64 SoundSupervisor::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(m_now().time_since_epoch()).count();
}

SoundSupervisor::Request *SoundSupervisor::find(quint64 id)
{
    for (Request &r : m_requests)
        if (r.id == id) return &r;
    return nullptr;
}

SoundSupervisor::Stage SoundSupervisor::stage(quint64 id) const
{
    for (const Request &r : m_requests)
        if (r.id == id) return r.stage;
    return Stage::None;
}

SoundSupervisor::Process SoundSupervisor::process() const
{
    if (!m_process) return Process::None;
    return m_hello ? Process::Running : Process::Starting;
}

qint64 SoundSupervisor::processId() const
{
    return m_process ? m_process->processId() : 0;
}

void SoundSupervisor::done(quint64 id, Outcome outcome, const QString &why)
{
    m_requests.removeIf([id](const Request &r) { return r.id == id; });
    emit finished(id, outcome, why);
}

bool SoundSupervisor::ensureProcess()
{
    if (m_process) return true;
    const QString program = m_program.isEmpty() ? soundProgram() : m_program;
    if (program.isEmpty()) return false;
    auto *process = new QProcess(this);
    process->setProgram(program);
    if (!m_keep) m_keep = std::make_unique<KeepFolder>();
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
    connect(process, &QProcess::readyReadStandardOutput, this, &SoundSupervisor::readAnswers);
    connect(process, &QProcess::finished, this, [this, process] { processEnded(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) processEnded(process);
    });
    m_process = process;
    m_answered = false;
    m_hello = false;
    process->start(QIODevice::ReadWrite);
    if (m_process != process) return false;
#ifdef Q_OS_WIN
    keepWithThisProcess(process->processId());
#endif
    emit processStarted(process->processId());
    return true;
}

void SoundSupervisor::send(const Request &r)
{
    if (!m_process) return;
    const Message m =
        r.play ? SoundProtocol::play(r.id, r.askedAt, r.sound.path, r.sound.loudness, r.sound.gong)
               : SoundProtocol::message(Message::Kind::Prepare, r.id, r.askedAt);
    m_process->write(SoundProtocol::encode(m));
    owe(r.id);
}

void SoundSupervisor::owe(quint64 id)
{
    m_owed.append({id, nowMs()});
    armTimer();
}

void SoundSupervisor::settle(quint64 id)
{
    m_owed.removeIf([id](const Owed &o) { return o.id <= id; });
}

// Due when the oldest unanswered request is kAnswerTime old, and when a sound waited for
// is late: a later request neither restarts nor extends either.
void SoundSupervisor::armTimer()
{
    qint64 due = std::numeric_limits<qint64>::max();
    if (!m_owed.isEmpty()) due = m_owed.first().sentAt + SoundProtocol::kAnswerTime.count();
    for (const Request &r : m_requests)
        if (r.stage == Stage::Playing)
            due = std::min(due, r.askedAt + SoundProtocol::kLate.count() + kLateGraceMs);
    if (!m_process || due == std::numeric_limits<qint64>::max()) {
        m_answer.stop();
        return;
    }
    m_answer.start(int(std::clamp<qint64>(due - nowMs(), 0, INT_MAX)));
}

void SoundSupervisor::timedOut()
{
    if (!m_process) return;
    const qint64 now = nowMs();
    const auto late = std::find_if(m_requests.begin(), m_requests.end(), [now](const Request &r) {
        return r.stage == Stage::Playing &&
               now >= r.askedAt + SoundProtocol::kLate.count() + kLateGraceMs;
    });
    if (late != m_requests.end()) {
        broken(Fault::Late, serverSilent(), late->id);
        return;
    }
    if (!m_owed.isEmpty() && now >= m_owed.first().sentAt + SoundProtocol::kAnswerTime.count()) {
        broken(Fault::Silent, notAnswering());
        return;
    }
    armTimer();
}

quint64 SoundSupervisor::prepare()
{
    for (const Request &r : m_requests)
        if (r.play) return 0;
    // Asked for now, however long a process takes to start.
    const qint64 asked = nowMs();
    // A missing sound program is said by the sound that follows.
    if (!ensureProcess()) return 0;
    // One prepare waits at a time.
    m_requests.removeIf([](const Request &r) { return !r.play; });
    Request r;
    r.id = ++m_lastId;
    r.askedAt = asked;
    r.stage = Stage::Preparing;
    m_requests.append(r);
    send(r);
    return r.id;
}

quint64 SoundSupervisor::play(const Sound &sound)
{
    // The 1 s rule runs from now: starting a process may take a while on a busy machine.
    const qint64 asked = nowMs();
    if (!ensureProcess()) return 0;
    Request r;
    r.id = ++m_lastId;
    r.play = true;
    r.sound = sound;
    r.sound.loudness = std::clamp(sound.loudness, 0, SoundProtocol::kFullLoudness);
    r.askedAt = asked;
    r.stage = Stage::Playing;
    m_requests.append(r);
    send(r);
    return r.id;
}

void SoundSupervisor::stop(quint64 id)
{
    if (!find(id)) return;
    m_requests.removeIf([id](const Request &r) { return r.id == id; });
    if (!m_process) return;
    // Answered too: a process that hangs is found by the stop as by any request.
    m_process->write(SoundProtocol::encode(SoundProtocol::message(Message::Kind::Stop, id)));
    owe(id);
}

void SoundSupervisor::readAnswers()
{
    // Answers of a process let go of are not read: its signals were cut.
    while (m_process && m_process->canReadLine()) {
        QByteArray line = m_process->readLine();
        line.chop(1);
        m_answered = true;
        if (const std::optional<Message> m = SoundProtocol::decode(line)) answer(*m);
    }
}

void SoundSupervisor::answer(const Message &m)
{
    switch (m.kind) {
    case Message::Kind::Gone:
        broken(Fault::NoServer, noDevice());
        return;
    case Message::Kind::Hello:
        m_hello = true;
        emit processReady();
        return;
    case Message::Kind::Retiring:
        retired();
        return;
    default:
        break;
    }
    settle(m.id);
    // Answers to a request called off, or done, settle what was owed, and no more.
    if (Request *r = find(m.id)) {
        switch (m.kind) {
        case Message::Kind::Ready:
            if (r->stage == Stage::Preparing) done(r->id, Outcome::Ready);
            break;
        case Message::Kind::Flowing:
            if (r->stage != Stage::Playing) break;
            r->stage = Stage::Sounding;
            emit flowing(r->id, m.time);
            break;
        case Message::Kind::Ended:
            if (r->stage == Stage::Sounding) done(r->id, Outcome::Ended);
            break;
        case Message::Kind::Failed:
            failed(*r, m.cause);
            return;
        default:
            break;
        }
    }
    armTimer();
}

void SoundSupervisor::failed(Request &r, Cause cause)
{
    const quint64 id = r.id;
    switch (cause) {
    case Cause::NoDevice:
        // Also what a process says whose server has gone: it cannot reach another.
        broken(Fault::NoServer, noDevice());
        return;
    case Cause::Late:
        if (r.stage == Stage::Preparing)
            done(id, Outcome::Ready);
        else if (r.heard)
            done(id, Outcome::Cut, processEndedText());
        else
            done(id, Outcome::Late, serverSilent());
        break;
    case Cause::SlowFile:
        if (r.heard) {
            done(id, Outcome::Cut, processEndedText());
            break;
        }
        done(id, Outcome::Late,
             Said::tr("the file %1 took more than a second to read from its disk")
                 .arg(QDir::toNativeSeparators(r.sound.path)));
        break;
    case Cause::Busy:
    case Cause::Replaced:
        done(id, Outcome::Dropped);
        break;
    case Cause::NotMp3:
    case Cause::Undecodable:
    case Cause::Unreadable: {
        // It flowed, and could not be played to its end.
        if (r.stage == Stage::Sounding) {
            done(id, Outcome::Cut, Said::tr("the sound could not be decoded to its end"));
            break;
        }
        const QString file = QDir::toNativeSeparators(r.sound.path);
        done(id, Outcome::Failed,
             cause == Cause::NotMp3
                 ? Said::tr("the file %1 holds no MP3 sound. Replace it.").arg(file)
             : cause == Cause::Unreadable
                 ? Said::tr("the file %1 could not be read. Replace it, or check the disk it is "
                            "on.")
                       .arg(file)
                 : Said::tr("the sound file cannot be played: it is damaged or of an unknown kind. "
                            "Replace it."));
        break;
    }
    }
    armTimer();
}

void SoundSupervisor::processEnded(QProcess *process)
{
    // Its last words first: it may have said that it retires.
    if (process == m_process) readAnswers();
    if (process != m_process) return;
    // One that never said a word did not get going at all.
    const QString why =
        m_answered ? notAnswering()
                   : Said::tr("the sound module %1 cannot be loaded (%2). Reinstall the program.")
                         .arg(QDir::toNativeSeparators(process->program()),
                              process->error() == QProcess::FailedToStart
                                  ? process->errorString()
                                  : Said::tr("exit status %1").arg(process->exitCode()));
    broken(Fault::Ended, why);
}

// The sound process is not to be trusted any more: it goes. What was waited for is
// tried once more in a fresh one while its request is under kLate old (the old one may
// only have lost a server that is back, or have been killed): a sound cut short is heard
// again whole, once. Otherwise it is told; a hung process is replaced at once. The
// request found late (lateId) is told so, and not tried again.
void SoundSupervisor::broken(Fault fault, const QString &why, quint64 lateId)
{
    m_answer.stop();
    killProcess();
    m_owed.clear();
    const qint64 now = nowMs();
    const QList<Request> was = std::exchange(m_requests, {});
    for (Request r : was) {
        const bool waiting = r.stage == Stage::Preparing || r.stage == Stage::Playing;
        const bool cut = r.stage == Stage::Sounding || (r.stage == Stage::Playing && r.heard);
        const bool inTime = now - r.askedAt < SoundProtocol::kLate.count();
        if ((waiting || cut) && r.id != lateId && !r.retried && inTime && ensureProcess()) {
            r.retried = true;
            r.heard = cut;
            r.stage = r.play ? Stage::Playing : Stage::Preparing;
            m_requests.append(r);
            send(r);
            continue;
        }
        if (cut)
            emit finished(r.id, Outcome::Cut, fault == Fault::NoServer ? why : processEndedText());
        else if (r.id == lateId)
            emit finished(r.id, Outcome::Late, why);
        else
            emit finished(r.id, Outcome::Failed, why);
    }
    if (fault == Fault::Silent || fault == Fault::Late) ensureProcess();
    armTimer();
}

// The process retires: it stopped its output, answered all it had read, and ends by
// itself. No fault: a fresh one is started at once, so that the next gong finds it warm.
// What this one was sent after it retired was never read: the fresh one is sent it, as
// a first try (it is no retry), and says itself if it has come too late.
void SoundSupervisor::retired()
{
    m_answer.stop();
    killProcess(false);
    m_owed.clear();
    if (!ensureProcess()) {
        for (const Request &r : std::exchange(m_requests, {}))
            emit finished(r.id, Outcome::Failed, missingProgram());
        return;
    }
    for (Request &r : m_requests) {
        // A sound under way is never left by a process that retires; were it, it is
        // heard again from its start.
        r.heard = r.heard || r.stage == Stage::Sounding;
        r.stage = r.play ? Stage::Playing : Stage::Preparing;
        send(r);
    }
    armTimer();
}

void SoundSupervisor::killProcess(bool kill)
{
    QProcess *process = std::exchange(m_process, nullptr);
    m_hello = false;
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
