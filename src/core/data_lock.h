#pragma once
// One running program per data folder, held for the whole run: a lock on the folder itself,
// which the system drops with the process and which also works on a read-only folder, and a lock
// file in the folder that names the holder. A lock file left behind by a copy that did not end
// normally (a crash, a kill, a power cut) is taken over: its process is gone, or it was written
// before the machine last started.
//
// The copy that takes the folder first tidies it: it finishes (or drops) a write of several
// files that a crash cut short and removes the temporary files such a crash left.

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
// %1: the lock file's path, %2: what is there instead (one of the kinds below).
inline const QString kLockPathTaken = QStringLiteral(
    "ハレモリのロックファイル「%1」の場所に、%2があります。\n"
    "このままではハレモリを起動できません。%2を削除するか別の場所へ移してから、もう一度起動して"
    "下さい。");
inline const QString kKindFolder = QStringLiteral("フォルダ");
inline const QString kKindFifo = QStringLiteral("名前付きパイプ");
inline const QString kKindDevice = QStringLiteral("デバイスファイル");
inline const QString kKindSocket = QStringLiteral("ソケット");
inline const QString kKindLink = QStringLiteral("リンク（リンク先：%1）");
inline const QString kKindOther = QStringLiteral("ファイル以外のもの");
}  // namespace msg

class DataFolderLock {
public:
    enum class Result {
        Taken,        // this copy holds the folder now
        InUse,        // another running copy holds it
        Unavailable,  // no lock can be taken here (a missing folder)
        NotAFile,     // something other than a lock file sits at the lock file's path
    };

    explicit DataFolderLock(const ProgramFolder& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries once, without waiting for the holder and without ever blocking on what sits at
    // the lock file's path.
    Result take();
    bool held() const { return folder_fd_ >= 0 || lock_.isLocked(); }
    QString path() const { return path_; }

    // The message for a refused start (InUse or NotAFile): the data folder and, when known,
    // the copy holding it; or what sits at the lock file's path.
    QString in_use_message() const;

private:
    // Empty when the lock file's path is free or holds a regular file; else what is there.
    QString foreign_node() const;
    void release_folder();

    QString data_;
    QString path_;
    QLockFile lock_;
    int folder_fd_ = -1;  // the folder, locked while open
    QString foreign_;     // set by take() for NotAFile
};

}  // namespace hm
