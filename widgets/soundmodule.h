#pragma once

#include <QString>
#include <QtPlugin>

class QObject;

// The sound system is reached through a module of our own, loaded the first time a
// sound is needed, so that the program neither links nor loads the multimedia
// libraries before then. Every call is made on the one sound thread.

// What a player tells its user.
class SoundEvents
{
public:
    virtual ~SoundEvents() = default;
    // The sound is flowing: the output has taken its first samples.
    virtual void started() = 0;
    enum class Failure
    {
        NoDevice,
        Undecodable
    };
    // It could not be played, and why (the program words it for the operator).
    virtual void failed(Failure why) = 0;
};

// One sound at a time: opened by path, played from its start, closed again.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Gets the output device ready, so that the next play() starts sooner; opens no file.
    virtual void prepare() = 0;
    virtual void open(const QString &path) = 0;
    virtual void play() = 0;
    virtual void close() = 0;
};

class SoundModule
{
public:
    virtual ~SoundModule() = default;
    // A player whose Qt objects are children of `parent`, reporting to `events`.
    virtual SoundPlayer *createPlayer(SoundEvents *events, QObject *parent) = 0;
};

#define SoundModule_iid "org.karate-scoreboard.SoundModule/1"
Q_DECLARE_INTERFACE(SoundModule, SoundModule_iid)
