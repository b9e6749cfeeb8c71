#include "keepfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Where a folder is made in `parent`, which is swept first.
QString templateIn(const QString &parent)
{
    const QString in = parent.isEmpty() ? QDir::tempPath() : parent;
    KeepFolder::sweep(in);
    return QDir(in).filePath(QLatin1String(KeepFolder::kPrefix) + QStringLiteral("XXXXXX"));
}

} // namespace

KeepFolder::KeepFolder(const QString &parent) : m_dir(templateIn(parent))
{
    if (!m_dir.isValid()) return;
    auto lock = std::make_unique<QLockFile>(QDir(m_dir.path()).filePath(QLatin1String(kLockName)));
    // Held as long as the program runs: never stale by its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) m_lock = std::move(lock);
}

KeepFolder::~KeepFolder() = default;

void KeepFolder::sweep(const QString &parent)
{
    const QFileInfoList folders = QDir(parent).entryInfoList({QLatin1String(kPrefix) + u'*'},
                                                             QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : folders) {
        const QString lockPath = QDir(folder.filePath()).filePath(QLatin1String(kLockName));
        if (!QFileInfo::exists(lockPath) &&
            folder.lastModified().msecsTo(QDateTime::currentDateTime()) <
                std::chrono::milliseconds(kUnlockedFor).count())
            continue;
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        // Taken only when its program has ended: the lock is stale, or was never made.
        if (!lock.tryLock(0)) continue;
        lock.unlock();
        QDir(folder.filePath()).removeRecursively();
    }
}
