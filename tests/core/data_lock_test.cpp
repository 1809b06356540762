// One running program per data folder: the lock file, who holds it, and which left-over locks
// are taken over.

#include "core/data_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <functional>

#include "support/test_folder.h"
#include "text/commit_journal.h"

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

TEST(DataFolderLock, NoLockWithoutAFolder) {
    test::TestFolder f;
    DataFolderLock lock{ProgramFolder(f.root())};
    EXPECT_EQ(lock.take(), Result::Unavailable);  // the data folder does not exist yet
    EXPECT_FALSE(QDir(f.data()).exists());
}

// Where no lock file can be made, the folder itself is locked: still one copy at a time, and
// the message names the holder.
TEST(DataFolderLock, ReadOnlyFolderIsLockedToo) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    test::TestFolder f;
    f.make_data();
    const ProgramFolder folder(f.root());
    ASSERT_TRUE(QFile::setPermissions(f.data(), QFile::ReadOwner | QFile::ExeOwner));
    {
        DataFolderLock first(folder);
        EXPECT_EQ(first.take(), Result::Taken);
        EXPECT_FALSE(QFile::exists(f.data_file("haremori5.lock")));
        DataFolderLock second(folder);
        EXPECT_EQ(second.take(), Result::InUse);
        EXPECT_TRUE(second.in_use_message().endsWith(
            QString("（使用中のハレモリ：プロセス番号 %1、コンピューター名 %2）")
                .arg(getpid())
                .arg(QSysInfo::machineHostName())))
            << second.in_use_message().toStdString();
    }
    DataFolderLock after(folder);
    EXPECT_EQ(after.take(), Result::Taken);
    QFile::setPermissions(f.data(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Whatever sits at the lock file's path, the start neither hangs nor mistakes it for a copy in
// use: it says what is there.
TEST(DataFolderLock, SomethingElseAtTheLockPath) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        QString kind;
    } const cases[] = {
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p), 0600), 0); },
         "名前付きパイプ"},
        {"a link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); },
         "リンク（リンク先：/dev/zero）"},
        {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, "フォルダ"},
        {"a link loop",
         [](const QString& p) { ASSERT_EQ(::symlink("haremori5.lock", QFile::encodeName(p)), 0); },
         "リンク（リンク先：haremori5.lock）"},
        {"a dangling link",
         [](const QString& p) { ASSERT_EQ(::symlink("gone/away", QFile::encodeName(p)), 0); },
         "リンク（リンク先：gone/away）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestFolder f;
        f.make_data();
        const QString at = f.data_file("haremori5.lock");
        c.make(at);
        DataFolderLock lock{ProgramFolder(f.root())};
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(lock.take(), Result::NotAFile);
        EXPECT_LT(timer.elapsed(), 1000);
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.in_use_message(),
                  QString("ハレモリのロックファイル「%1」の場所に、%2があります。\n"
                          "このままではハレモリを起動できません。%2を削除するか別の場所へ移して"
                          "から、もう一度起動して下さい。")
                      .arg(at, c.kind));
        // The folder is not left locked: once the path is cleared, a copy starts.
        QFileInfo(at).isDir() ? QDir().rmdir(at) : QFile::remove(at);
        EXPECT_EQ(lock.take(), Result::Taken);
    }
}

// The copy that takes the folder finishes a write that a crash cut short and removes what it
// left behind; files of other names stay.
TEST(DataFolderLock, TakingTheFolderTidiesIt) {
    test::TestFolder f;
    f.make_data();
    f.put("mem.dat", "old mem");
    f.put("jyoho.dat", "new jyoho");  // renamed before the crash
    f.put(".mem.dat.0000abcd.tmp", "new mem");
    f.put(".time.dat.12345678.tmp", "left by another kill");
    f.put(".notes.tmp", "not ours");
    const auto name = [&f](const QString& n) { return QFile::encodeName(f.data_file(n)); };
    ASSERT_TRUE(text::write_journal(
        f.data(),
        {{name(".mem.dat.0000abcd.tmp"), name("mem.dat"), text::content_hash("new mem")},
         {name(".jyoho.dat.0000beef.tmp"), name("jyoho.dat"), text::content_hash("new jyoho")}}));
    DataFolderLock lock{ProgramFolder(f.root())};
    EXPECT_EQ(lock.take(), Result::Taken);
    EXPECT_EQ(f.get("mem.dat"), "new mem");
    EXPECT_EQ(f.get("jyoho.dat"), "new jyoho");
    EXPECT_EQ(QDir(f.data()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({".notes.tmp", "haremori5.lock", "jyoho.dat", "mem.dat"}));
}

}  // namespace
}  // namespace hm
