#include "tmediaplayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <stdexcept>

namespace {

// An MP3 stream starts with an ID3 tag or with the sync word of an MPEG audio frame.
bool isMp3(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(3);
    if (head.startsWith("ID3"))
        return true;
    return head.size() >= 2 && uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0;
}

} // namespace

TMediaPlayer::TMediaPlayer(QObject *parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer() = default;

QString TMediaPlayer::installedDataPath()
{
    // Installed: the program in <prefix>/bin, its data in <prefix>/share/<name>.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/")
                           + QCoreApplication::applicationName());
}

QString TMediaPlayer::resolve(const QString &fileName)
{
    const QFileInfo here(QDir::current(), fileName);
    if (here.isFile() && here.isReadable())
        return here.absoluteFilePath();
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()), fileName);
    if (beside.isFile() && beside.isReadable())
        return beside.absoluteFilePath();
    const QFileInfo installed(QDir(installedDataPath()), fileName);
    if (installed.isFile() && installed.isReadable())
        return installed.absoluteFilePath();
    return {};
}

void TMediaPlayer::ensurePlayer()
{
    if (m_player)
        return;
    // Created on first use: nothing touches the sound system at start-up.
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &) {
                // The back end's own text is technical and English; the operator needs the cause.
                emit playbackFailed(tr("the sound file cannot be played: it is damaged or of an "
                                       "unknown kind. Replace it."));
            });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState s) {
                if (s == QMediaPlayer::PlayingState)
                    emit playbackStarted();
            });
}

void TMediaPlayer::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_player) {
        m_player->stop();
        m_player->setSource(QUrl());
    }
}

void TMediaPlayer::open()
{
    const QString path = resolve(m_fileName);
    if (path.isEmpty()) {
        throw std::runtime_error(
            tr("the file %1 is in none of the folders %2, %3, %4. Put it in one of them.")
                .arg(m_fileName, QDir::toNativeSeparators(QDir::currentPath()),
                     QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
                     QDir::toNativeSeparators(installedDataPath()))
                .toStdString());
    }
    // Refused here, as a device chosen by the file's type would: the decoder would
    // only say so later, and in its own words.
    if (path.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive) && !isMp3(path)) {
        throw std::runtime_error(tr("the file %1 holds no MP3 sound. Replace it.")
                                     .arg(QDir::toNativeSeparators(path))
                                     .toStdString());
    }
    ensurePlayer();
    m_player->setSource(QUrl::fromLocalFile(path));
    m_openedPath = path;
    m_open = true;
    emit opened(path);
}

void TMediaPlayer::play()
{
    if (!m_open || !m_player)
        return;
    // Without an output the sound system plays into nothing and says nothing.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        emit playbackFailed(tr("no sound device. Check the speakers."));
        return;
    }
    m_player->setPosition(0);
    m_player->play();
}
