#pragma once

// The program's own folder where its sound processes keep the sounds they decoded whole,
// for the processes after them (each retires after a few rounds): a sound is decoded once
// a day, not once a process. It goes with the program; one left by a program that was
// killed (a logout's SIGTERM, SIGKILL, a crash) goes at the next start of one: its lock,
// held while its program lives, is then stale.

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

class KeepFolder
{
public:
    // In the system's temporary folder, or in `parent`; the folders that programs killed
    // left there are removed first.
    explicit KeepFolder(const QString &parent = {});
    ~KeepFolder();
    KeepFolder(const KeepFolder &) = delete;
    KeepFolder &operator=(const KeepFolder &) = delete;

    bool isValid() const { return m_lock != nullptr; }
    QString path() const { return m_dir.path(); }

    // Removes the folders in `parent` whose program has ended without removing them.
    // One without a lock is left for a while: its program may be making it just now.
    static void sweep(const QString &parent);

    static constexpr char kPrefix[] = "karate-scoreboard-sound-";
    static constexpr char kLockName[] = "lock";
    static constexpr std::chrono::minutes kUnlockedFor{1};

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QLockFile> m_lock; // after m_dir: unlocked before it is removed
};
