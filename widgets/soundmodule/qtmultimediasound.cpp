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
        if (!m_player) return;
        // Without an output the sound system plays into nothing and says nothing.
        if (QMediaDevices::audioOutputs().isEmpty()) {
            m_events->failed(SoundEvents::Failure::NoDevice);
            return;
        }
        m_player->setPosition(0);
        m_flowing = false;
        m_retried = false;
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
        if (m_player) return;
        m_player = new QMediaPlayer(m_parent);
        m_output = new QAudioOutput(m_parent);
        m_player->setAudioOutput(m_output);
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_parent,
                         [this](QMediaPlayer::Error, const QString &) {
                             // The back end's own text is technical and English.
                             m_events->failed(SoundEvents::Failure::Undecodable);
                         });
        // Now and then the back end reaches the end of a file at once, its clock never
        // moving, and nothing is heard: such a sound is started once more.
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, m_parent,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia && !m_flowing && !m_retried) {
                                 m_retried = true;
                                 m_player->setPosition(0);
                                 m_player->play();
                             }
                         });
        // The playing state is set at once, also for an output that takes nothing (a
        // hung sound server); a position that moves means the samples flow.
        QObject::connect(m_player, &QMediaPlayer::positionChanged, m_parent, [this](qint64 pos) {
            if (pos > 0 && !m_flowing && m_player->playbackState() == QMediaPlayer::PlayingState) {
                m_flowing = true;
                m_events->started();
            }
        });
    }

    SoundEvents *m_events;
    QObject *m_parent;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    bool m_flowing = false;
    bool m_retried = false;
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
