#include "core/data_lock.h"

#include <QDir>
#include <QThread>

namespace hm {

namespace {

// A copy that is starting writes its details into the lock file right after creating it; one
// that stays unreadable longer than this was cut short before it could.
constexpr int kUnreadableGraceMs = 200;

}  // namespace

DataFolderLock::DataFolderLock(const ProgramFolder& folder)
    : data_(folder.data()), path_(folder.data_file(kLockFileName)), lock_(path_) {
    // Only a holder that is gone makes a lock stale, never its age: the program runs for days.
    lock_.setStaleLockTime(0);
}

DataFolderLock::Result DataFolderLock::take() {
    if (lock_.isLocked()) return Result::Taken;
    if (lock_.tryLock(0)) return Result::Taken;
    if (lock_.error() != QLockFile::LockFailedError) return Result::Unavailable;
    // Qt takes over a lock whose process is gone by itself; a lock file without its details
    // (emptied by a power cut, or cut short by a crash) names no holder, so it is stale too.
    qint64 pid = 0;
    QString host, app;
    if (lock_.getLockInfo(&pid, &host, &app)) return Result::InUse;
    QThread::msleep(kUnreadableGraceMs);
    if (lock_.getLockInfo(&pid, &host, &app)) return Result::InUse;
    lock_.removeStaleLockFile();
    return lock_.tryLock(0) ? Result::Taken : Result::InUse;
}

QString DataFolderLock::in_use_message() const {
    QString text = msg::kFolderInUse.arg(QDir::toNativeSeparators(data_));
    qint64 pid = 0;
    QString host, app;
    if (lock_.getLockInfo(&pid, &host, &app) && pid > 0) {
        text += '\n' + msg::kFolderInUseHolder.arg(pid).arg(host.isEmpty() ? "?" : host);
    }
    return text;
}

}  // namespace hm
