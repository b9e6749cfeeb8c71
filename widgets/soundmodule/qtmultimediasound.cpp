// The sound module: plays a file through Qt Multimedia. Loaded by TMediaPlayer at the
// first sound, on its sound thread.
#include "soundmodule.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>
#include <QUrl>

namespace {

class QtPlayer : public SoundPlayer
{
public:
    QtPlayer(SoundEvents *events, QObject *parent) : m_events(events), m_parent(parent) {}
    ~QtPlayer() override
    {
        // Before this object goes: their signals reach it.
        delete m_player;
        delete m_output;
    }

    void prepare() override { ensurePlayer(); }

    void open(const QString &path) override
    {
        ensurePlayer();
        m_player->setSource(QUrl::fromLocalFile(path));
    }

    void play() override
    {
        if (!m_player)
            return;
        // Without an output the sound system plays into nothing and says nothing.
        if (QMediaDevices::audioOutputs().isEmpty()) {
            m_events->failed(SoundEvents::Failure::NoDevice);
            return;
        }
        m_player->setPosition(0);
        m_player->play();
    }

    void close() override
    {
        if (m_player) {
            m_player->stop();
            m_player->setSource(QUrl());
        }
    }

private:
    void ensurePlayer()
    {
        if (m_player)
            return;
        m_player = new QMediaPlayer(m_parent);
        m_output = new QAudioOutput(m_parent);
        m_player->setAudioOutput(m_output);
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_parent,
                         [this](QMediaPlayer::Error, const QString &) {
                             // The back end's own text is technical and English.
                             m_events->failed(SoundEvents::Failure::Undecodable);
                         });
        QObject::connect(m_player, &QMediaPlayer::playbackStateChanged, m_parent,
                         [this](QMediaPlayer::PlaybackState s) {
                             if (s == QMediaPlayer::PlayingState)
                                 m_events->started();
                         });
    }

    SoundEvents *m_events;
    QObject *m_parent;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};

} // namespace

class QtMultimediaSound : public QObject, public SoundModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundModule_iid)
    Q_INTERFACES(SoundModule)
public:
    SoundPlayer *createPlayer(SoundEvents *events, QObject *parent) override
    {
        return new QtPlayer(events, parent);
    }
};

#include "qtmultimediasound.moc"
