// One running program per data folder: the lock file, who holds it, and which left-over locks
// are taken over.

#include "core/data_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include "support/test_folder.h"

namespace hm {
namespace {

using Result = DataFolderLock::Result;

// A lock file as Qt writes it: process number, program name, computer name.
QByteArray lock_text(qint64 pid, const QString& host, const QString& program) {
    return QByteArray::number(pid) + "\n" + program.toUtf8() + "\n" + host.toUtf8() + "\n";
}

qint64 pid_of_ended_process() {
    QProcess p;
    p.start("true");
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

TEST(DataFolderLock, OneHolderAtATime) {
    test::TestFolder f;
    f.make_data();
    const ProgramFolder folder(f.root());
    auto first = std::make_unique<DataFolderLock>(folder);
    EXPECT_EQ(first->take(), Result::Taken);
    EXPECT_TRUE(first->held());
    EXPECT_EQ(first->path(), f.data_file("haremori5.lock"));
    EXPECT_TRUE(f.get("haremori5.lock").startsWith(QByteArray::number(getpid()) + "\n"));

    DataFolderLock second(folder);
    EXPECT_EQ(second.take(), Result::InUse);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.in_use_message(),
              QString("データのフォルダ「%1」は、別に起動しているハレモリが使用中です。\n"
                      "同じデータを二つのハレモリで同時に使うことは出来ません。先に起動したハレ"
                      "モリを使って下さい。\n"
                      "（使用中のハレモリ：プロセス番号 %2、コンピューター名 %3）")
                  .arg(f.data())
                  .arg(getpid())
                  .arg(QSysInfo::machineHostName()));

    first.reset();  // a normal end removes the lock
    EXPECT_FALSE(QFile::exists(f.data_file("haremori5.lock")));
    EXPECT_EQ(second.take(), Result::Taken);
}

// What a crash, a kill or a power cut leaves behind is taken over; a lock that may belong to a
// running copy is not.
TEST(DataFolderLock, LeftOverLocks) {
    const QString host = QSysInfo::machineHostName();
    const QString me = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QProcess other;  // a running program of another name
    other.start("sleep", {"30"});
    ASSERT_TRUE(other.waitForStarted());
    struct Case {
        const char* what;
        QByteArray content;
        Result expected;
    } const cases[] = {
        {"holder's process is gone", lock_text(pid_of_ended_process(), host, me), Result::Taken},
        {"the process number now runs another program", lock_text(other.processId(), host, me),
         Result::Taken},
        {"emptied by a power cut", "", Result::Taken},
        {"cut short", "12", Result::Taken},
        {"held by this running process", lock_text(getpid(), host, me), Result::InUse},
        {"written before the machine last started",
         lock_text(getpid(), host, me) + QSysInfo::machineUniqueId() +
             "\n00000000-0000-0000-0000-000000000000\n",
         Result::Taken},
        {"held on another computer", lock_text(pid_of_ended_process(), "elsewhere", me),
         Result::InUse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestFolder f;
        f.put("haremori5.lock", c.content);
        DataFolderLock lock{ProgramFolder(f.root())};
        EXPECT_EQ(lock.take(), c.expected);
        if (c.expected == Result::Taken) {
            EXPECT_TRUE(f.get("haremori5.lock").startsWith(QByteArray::number(getpid()) + "\n"));
        } else {
            EXPECT_EQ(f.get("haremori5.lock"), c.content);
        }
    }
    other.kill();
    other.waitForFinished();
}

TEST(DataFolderLock, NoLockWhereNoneCanBeMade) {
    test::TestFolder f;
    DataFolderLock lock{ProgramFolder(f.root())};
    EXPECT_EQ(lock.take(), Result::Unavailable);  // the data folder does not exist yet
    EXPECT_FALSE(QDir(f.data()).exists());
    if (geteuid() != 0) {  // root writes anywhere
        f.make_data();
        QFile::setPermissions(f.data(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(lock.take(), Result::Unavailable);
        QFile::setPermissions(f.data(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

}  // namespace
}  // namespace hm
