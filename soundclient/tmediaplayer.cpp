/*
 * Finds a sound file by its bare name and has the supervisor play it, whose answers come back as
 * signals and are matched by request id. open() must succeed before play(), which sends the path
 * that open() stored; after close(), play() does nothing until the next open(). state() is worked
 * out afresh from the ids in m_play and m_prepare, so there is no stored state to keep in step.
 */
#include "tmediaplayer.h"

#include "soundsupervisor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {

// Why a file that exists cannot be played; empty when it can. Asks the file system
// only, never opens it: opening a FIFO would wait for a writer.
QString unusable(const QFileInfo &f)
{
    // Folders go first: isFile() is false for them too, so the next test would give them the
    // vaguer reason.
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

} // namespace

// The supervisor is this object's QObject child: it is deleted with the player, and a pointer got
// from supervisor() must not be used after that.
TMediaPlayer::TMediaPlayer(QObject *parent)
    : QObject(parent), m_supervisor(new SoundSupervisor(this))
{
    connect(m_supervisor, &SoundSupervisor::flowing, this, [this](quint64 id, qint64 first) {
        // Other sounds share the supervisor, and a new play() overwrites m_play, so answers about
        // signals or an earlier gong are dropped here.
        if (id != m_play) return;
        // Stored before the signal, so that a slot calling firstSampleAt() reads this sound's
        // time.
        m_firstSampleAt = first;
        emit playbackStarted();
    });
    connect(m_supervisor, &SoundSupervisor::finished, this,
            [this](quint64 id, SoundSupervisor::Outcome outcome, const QString &why) {
                if (id != m_play) return;
                switch (outcome) {
                case SoundSupervisor::Outcome::Failed:
                    emit playbackFailed(why);
                    break;
                case SoundSupervisor::Outcome::Late:
                    emit playbackLate(why);
                    break;
                case SoundSupervisor::Outcome::Cut:
                    emit playbackCut(why);
                    break;
                default:
                    break;
                }
            });
    // These concern the shared process, not one request, so they pass on without an id check.
    connect(m_supervisor, &SoundSupervisor::processStarted, this,
            &TMediaPlayer::soundProcessStarted);
    connect(m_supervisor, &SoundSupervisor::processReady, this, &TMediaPlayer::soundProcessReady);
}

TMediaPlayer::~TMediaPlayer() = default;

QString TMediaPlayer::installedDataPath()
{
    // Installed: the program in <prefix>/bin, its data in <prefix>/share/<name>.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") +
                           QCoreApplication::applicationName());
}

QStringList TMediaPlayer::searchFolders()
{
    // The order is the priority: resolve() takes the first usable match.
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
        // An unusable match doesn't end the search: a folder of that name in the current directory
        // still lets the file beside the program be found.
        if (f.exists() && unusable(f).isEmpty()) return f.absoluteFilePath();
    }
    return {};
}

QString TMediaPlayer::whyNotFound(const QString &fileName)
{
    if (!resolve(fileName).isEmpty()) return {};
    for (const QFileInfo &f : candidates(fileName)) {
        // Since resolve() found nothing, a candidate that exists here is an unusable one; the
        // first in search order is reported.
        if (f.exists()) {
            return tr("the file %1 cannot be used: %2. Replace it.")
                .arg(QDir::toNativeSeparators(f.absoluteFilePath()), unusable(f));
        }
    }
    QStringList folders;
    for (const QString &folder : searchFolders())
        folders.append(QDir::toNativeSeparators(folder));
    // One folder where the program is started from its own (Windows' shortcuts).
    return (folders.size() == 1
                ? tr("the file %1 is not in the folder %2. Put it there.")
                : tr("the file %1 is in none of the folders %2. Put it in one of them."))
        .arg(fileName, folders.join(QStringLiteral(", ")));
}

QString TMediaPlayer::soundProgram()
{
    return SoundSupervisor::soundProgram();
}

qint64 TMediaPlayer::soundProcessId() const
{
    return m_supervisor->processId();
}

void TMediaPlayer::setLoudness(int percent)
{
    m_supervisor->setLoudness(percent);
}

int TMediaPlayer::loudness() const
{
    return m_supervisor->loudness();
}

TMediaPlayer::State TMediaPlayer::state() const
{
    // The gong's request outranks a prepare, and both outrank the process, which would show only
    // Idle while it runs.
    switch (m_supervisor->stage(m_play)) {
    case SoundSupervisor::Stage::Playing:
        return State::Playing;
    case SoundSupervisor::Stage::Sounding:
        return State::Sounding;
    default:
        break;
    }
    if (m_supervisor->stage(m_prepare) == SoundSupervisor::Stage::Preparing)
        return State::Preparing;
    switch (m_supervisor->process()) {
    case SoundSupervisor::Process::None:
        return State::NoProcess;
    case SoundSupervisor::Process::Starting:
        return State::Starting;
    case SoundSupervisor::Process::Running:
        break;
    }
    return State::Idle;
}

void TMediaPlayer::warmUp()
{
    m_supervisor->warmUp();
}

void TMediaPlayer::prepare()
{
    if (m_supervisor->stage(m_play) != SoundSupervisor::Stage::None) return;
    // An id of 0 leaves m_prepare at the last request that got one.
    if (const quint64 id = m_supervisor->prepare()) m_prepare = id;
}

void TMediaPlayer::close()
{
    if (!m_open) return;
    m_open = false;
    // If nothing was played since open(), this is the previous play's id, or 0 before the first.
    m_supervisor->stop(m_play);
}

void TMediaPlayer::open()
{
    const QString path = resolve(m_fileName);
    // Thrown before a member changes, so a failed open() leaves the earlier path and m_open as
    // they were.
    if (path.isEmpty()) throw std::runtime_error(whyNotFound(m_fileName).toStdString());
    m_openedPath = path;
    m_open = true;
    emit opened(path);
}

void TMediaPlayer::play()
{
    if (!m_open) return;
    m_play = m_supervisor->play({m_openedPath, m_supervisor->loudness(), true});
    // With id 0 no answer will follow, so the failure is emitted here, before play() returns.
    if (m_play == 0) emit playbackFailed(SoundSupervisor::missingProgram());
}
