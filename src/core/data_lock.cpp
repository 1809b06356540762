#include "core/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <cerrno>

#include "text/commit_journal.h"
#include "text/text_file.h"

namespace hm {

namespace {

// A copy that is starting writes its details into the lock file right after creating it; one
// that stays unreadable longer than this was cut short before it could.
constexpr int kUnreadableGraceMs = 200;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// The process holding the folder lock on the folder `fd` names, from the system's lock table;
// 0 when it cannot be told.
qint64 folder_lock_holder(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return 0;
    const text::ReadResult table = text::read_file(QStringLiteral("/proc/locks"), 1 << 22);
    if (table.status != text::ReadStatus::Ok) return 0;
    const QByteArray node = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(qulonglong(st.st_ino));
    for (const QByteArray& line : table.bytes.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // "1: FLOCK ADVISORY WRITE 4711 08:01:1234 0 EOF"
        if (f.size() >= 6 && f[1] == "FLOCK" && f[5] == node) return f[4].toLongLong();
    }
    return 0;
}

}  // namespace

DataFolderLock::DataFolderLock(const ProgramFolder& folder)
    : data_(folder.data()), path_(folder.data_file(kLockFileName)), lock_(path_) {
    // Only a holder that is gone makes a lock stale, never its age: the program runs for days.
    lock_.setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock() {
    if (lock_.isLocked()) lock_.unlock();
    release_folder();
}

void DataFolderLock::release_folder() {
    if (folder_fd_ >= 0) ::close(folder_fd_);  // closing drops the lock
    folder_fd_ = -1;
}

QString DataFolderLock::foreign_node() const {
    const QByteArray path = native(path_);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode)) {
        // The lock file is never a link: one there could lead into a device or round in a loop.
        QByteArray raw(4096, '\0');
        const ssize_t n = ::readlink(path.constData(), raw.data(), size_t(raw.size()));
        return msg::kKindLink.arg(n > 0 ? QFile::decodeName(raw.left(n)) : QStringLiteral("?"));
    }
    if (S_ISDIR(st.st_mode)) return msg::kKindFolder;
    if (S_ISFIFO(st.st_mode)) return msg::kKindFifo;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return msg::kKindDevice;
    if (S_ISSOCK(st.st_mode)) return msg::kKindSocket;
    return msg::kKindOther;
}

DataFolderLock::Result DataFolderLock::take() {
    if (held()) return Result::Taken;
    foreign_ = foreign_node();
    if (!foreign_.isEmpty()) return Result::NotAFile;

    // The folder lock first: it needs no write permission and never waits.
    const int fd = ::open(native(data_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        folder_fd_ = fd;
    } else {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::InUse;
        // A file system without such locks: the lock file alone keeps copies apart.
    }

    Result result = Result::Taken;
    if (!lock_.tryLock(0)) {
        if (lock_.error() != QLockFile::LockFailedError) {
            // No lock file can be made (a read-only folder): the folder lock holds it alone.
            result = folder_fd_ >= 0 ? Result::Taken : Result::Unavailable;
        } else {
            // Qt takes over a lock whose process is gone by itself; a lock file without its
            // details (emptied by a power cut, or cut short by a crash) names no holder, so it
            // is stale too.
            qint64 pid = 0;
            QString host, app;
            if (lock_.getLockInfo(&pid, &host, &app)) {
                result = Result::InUse;
            } else {
                QThread::msleep(kUnreadableGraceMs);
                if (lock_.getLockInfo(&pid, &host, &app)) {
                    result = Result::InUse;
                } else {
                    lock_.removeStaleLockFile();
                    result = lock_.tryLock(0) ? Result::Taken : Result::InUse;
                }
            }
        }
    }
    if (result != Result::Taken) {
        release_folder();
        return result;
    }
    // This copy owns the folder now: nothing half-done of an earlier one stays.
    text::finish_commit(data_);
    text::remove_stale_temporaries(data_);
    return Result::Taken;
}

QString DataFolderLock::in_use_message() const {
    if (!foreign_.isEmpty()) {
        return msg::kLockPathTaken.arg(QDir::toNativeSeparators(path_), foreign_);
    }
    QString text = msg::kFolderInUse.arg(QDir::toNativeSeparators(data_));
    qint64 pid = 0;
    QString host, app;
    if (text::probe(path_) == text::ReadStatus::Ok && lock_.getLockInfo(&pid, &host, &app) &&
        pid > 0) {
        text += '\n' + msg::kFolderInUseHolder.arg(pid).arg(host.isEmpty() ? "?" : host);
        return text;
    }
    // No lock file (a read-only folder): the system knows which process holds the folder.
    const int fd = ::open(native(data_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    pid = folder_lock_holder(fd);
    if (fd >= 0) ::close(fd);
    if (pid > 0) {
        text += '\n' + msg::kFolderInUseHolder.arg(pid).arg(QSysInfo::machineHostName());
    }
    return text;
}

}  // namespace hm
