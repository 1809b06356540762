#pragma once
// One running program per data folder: a lock file in the data folder, held for the whole run.
// A lock left behind by a copy that did not end normally (a crash, a kill, a power cut) is taken
// over: its process is gone, or it was written before the machine last started.

#include <QLockFile>
#include <QString>

#include "core/program_folder.h"

namespace hm {

inline const QString kLockFileName = QStringLiteral("haremori5.lock");

namespace msg {
// %1: the data folder. The holder's process number and computer follow on a line of their own
// when the lock file names them.
inline const QString kFolderInUse = QStringLiteral(
    "データのフォルダ「%1」は、別に起動しているハレモリが使用中です。\n"
    "同じデータを二つのハレモリで同時に使うことは出来ません。先に起動したハレモリを使って下さい。");
inline const QString kFolderInUseHolder =
    QStringLiteral("（使用中のハレモリ：プロセス番号 %1、コンピューター名 %2）");
}  // namespace msg

class DataFolderLock {
public:
    enum class Result {
        Taken,        // this copy holds the folder now
        InUse,        // another running copy holds it
        Unavailable,  // no lock file can be made here (a missing or read-only folder)
    };

    explicit DataFolderLock(const ProgramFolder& folder);

    // Tries once, without waiting for the holder.
    Result take();
    bool held() const { return lock_.isLocked(); }
    QString path() const { return path_; }

    // The message for a refused start: the data folder and, when known, the copy holding it.
    QString in_use_message() const;

private:
    QString data_;
    QString path_;
    QLockFile lock_;
};

}  // namespace hm
