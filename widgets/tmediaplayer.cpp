#include "tmediaplayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <stdexcept>

TMediaPlayer::TMediaPlayer(QObject *parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer() = default;

QString TMediaPlayer::resolve(const QString &fileName)
{
    const QFileInfo here(QDir::current(), fileName);
    if (here.isFile() && here.isReadable())
        return here.absoluteFilePath();
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()), fileName);
    if (beside.isFile() && beside.isReadable())
        return beside.absoluteFilePath();
    // Installed: the program in <prefix>/bin, its data in <prefix>/share/<name>.
    const QFileInfo installed(QDir(QCoreApplication::applicationDirPath()),
                              QStringLiteral("../share/%1/%2")
                                  .arg(QCoreApplication::applicationName(), fileName));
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
            [this](QMediaPlayer::Error, const QString &text) {
                emit playbackFailed(text.isEmpty() ? tr("the sound could not be decoded") : text);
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
            QStringLiteral("The sound file \"%1\" was found neither in %2 nor in %3")
                .arg(m_fileName, QDir::toNativeSeparators(QDir::currentPath()),
                     QDir::toNativeSeparators(QCoreApplication::applicationDirPath()))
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
    m_player->setPosition(0);
    m_player->play();
}
