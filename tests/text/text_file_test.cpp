/*
 * Checks the file layer. read_whole and read_file read only regular files up to a size cap.
 * write_whole replaces one file, and write_files replaces a set all or nothing. LineWriter builds
 * CP932 lines ending in CR LF. A failed write must leave the old bytes, the old length and no
 * stray file. The failure may come from a WriteFault, a file size limit, a folder that cannot take
 * new files, or a path that is not a regular file. Links are followed and permissions are kept.
 */
#include "text/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "text/item_reader.h"
#include "text/text_codec.h"

namespace hm::text {
namespace {

class TextFile : public ::testing::Test {
protected:
    // Joins a name onto the fixture's own temporary folder, which goes away with the fixture, so
    // tests never share files.
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(TextFile, WritesAndReadsWholeFiles) {
    ASSERT_TRUE(dir_.isValid());
    const QString file = path(QStringLiteral("a.txt"));
    // A missing file reads as nullopt, while an empty file reads as empty bytes; the end of this
    // test checks the second.
    EXPECT_EQ(read_whole(file), std::nullopt);

    const QByteArray first("one\r\n\x81\x60\r\n", 9);
    ASSERT_TRUE(write_whole(file, first));
    EXPECT_EQ(read_whole(file), first);

    ASSERT_TRUE(write_whole(file, QByteArray("2")));
    EXPECT_EQ(read_whole(file), QByteArray("2"));

    ASSERT_TRUE(write_whole(file, QByteArray()));
    EXPECT_EQ(read_whole(file), QByteArray());
    // After three overwrites only a.txt is in the folder, so no temporary or backup file outlives
    // a successful write.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"a.txt"}));
}

TEST_F(TextFile, FailsWhereNoFileCanBe) {
    ASSERT_TRUE(dir_.isValid());
    // A path under a missing folder, the folder itself and an empty path all fail; the folder and
    // the empty path also fail for reading.
    EXPECT_FALSE(write_whole(path(QStringLiteral("missing/a.txt")), QByteArray("x")));
    EXPECT_FALSE(write_whole(dir_.path(), QByteArray("x")));
    EXPECT_FALSE(write_whole(QString(), QByteArray("x")));
    EXPECT_EQ(read_whole(dir_.path()), std::nullopt);
    EXPECT_EQ(read_whole(QString()), std::nullopt);
}

// Root may write anywhere; permission cases then run in tests/app/batch_mode.sh as nobody.
bool permissions_enforced() { return ::geteuid() != 0; }

// With the folder read-only, a.txt can still be rewritten in place, but no new file can be made
// beside it.
TEST_F(TextFile, ReadOnlyFolderWritesTheExistingFileInPlace) {
    ASSERT_TRUE(dir_.isValid());
    if (!permissions_enforced()) GTEST_SKIP() << "root ignores folder permissions";
    const QString file = path(QStringLiteral("a.txt"));
    ASSERT_TRUE(write_whole(file, QByteArray("old contents")));
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));

    EXPECT_TRUE(write_whole(file, QByteArray("new")));
    EXPECT_EQ(read_whole(file), QByteArray("new"));
    {
        // A failure half-way puts the old bytes back.
        testing::WriteFault fault(2);
        EXPECT_FALSE(write_whole(file, QByteArray("longer than before")));
    }
    EXPECT_EQ(read_whole(file), QByteArray("new"));
    // No new file can be made there.
    EXPECT_FALSE(write_whole(path(QStringLiteral("b.txt")), QByteArray("new")));
    // Hidden files are listed too, so a left-over temporary would show.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt"}));
    // Owner write permission is given back so QTemporaryDir can remove the folder's files.
    QFile::setPermissions(dir_.path(), writable);
}

// Whichever file of a set fails, every file written in place gets its old length and bytes back
// (no space reserved past the old end, no NUL padding).
TEST_F(TextFile, ReadOnlyFolderSetThatFailsLeavesEveryFileAsItWas) {
    ASSERT_TRUE(dir_.isValid());
    if (!permissions_enforced()) GTEST_SKIP() << "root ignores folder permissions";
    const QByteArray old_a("old a\r\n"), old_b("old bb\r\n");
    ASSERT_TRUE(write_whole(path("a.txt"), old_a));
    ASSERT_TRUE(write_whole(path("b.txt"), old_b));
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Each new content is 3000 bytes, longer than either old file, so a restore must also cut the
    // file back to its old length.
    const std::vector<FileWrite> set = {{path("a.txt"), QByteArray(3000, 'a')},
                                        {path("b.txt"), QByteArray(3000, 'b')}};
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // SIGXFSZ is ignored so that passing the size limit fails the write with an error instead of
    // ending the process.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct Case {
        const char* what;
        std::function<std::optional<QString>()> write;
    } const cases[] = {
        {"a later file cannot be made",
         [&] {
             std::vector<FileWrite> more = set;
             // c.txt does not exist and the read-only folder cannot take it, so the set fails on
             // its third file, after the first two can have been written in place.
             more.push_back({path("c.txt"), "new"});
             return write_files(more);
         }},
        {"the disk fills in the second file",
         [&] {
             // Fails 100 bytes into b.txt only; a.txt is written in full.
             testing::WriteFault fault(100, path("b.txt"));
             return write_files(set);
         }},
        {"the second file's sync fails",
         [&] {
             // The bytes of b.txt all go out, but its sync fails.
             testing::WriteFault fault(0, path("b.txt"), true);
             return write_files(set);
         }},
        {"the file size limit",
         [&] {
             rlimit small = before;
             // A 2000-byte limit stops each 3000-byte write part-way through.
             small.rlim_cur = 2000;
             ::setrlimit(RLIMIT_FSIZE, &small);
             std::optional<QString> failed = write_files(set);
             ::setrlimit(RLIMIT_FSIZE, &before);
             return failed;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case must report a failed path and leave both files with their old bytes and
        // length.
        EXPECT_TRUE(c.write().has_value());
        EXPECT_EQ(read_whole(path("a.txt")), old_a);
        EXPECT_EQ(read_whole(path("b.txt")), old_b);
        EXPECT_EQ(QFileInfo(path("a.txt")).size(), old_a.size());
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"a.txt", "b.txt"}));
    }
    std::signal(SIGXFSZ, old_handler);
    // With the handler restored and no fault left, the same set succeeds. This shows the failures
    // above came from the faults and not from the read-only folder alone.
    EXPECT_FALSE(write_files(set).has_value());
    EXPECT_EQ(read_whole(path("b.txt")), QByteArray(3000, 'b'));
    QFile::setPermissions(dir_.path(), writable);
}

TEST_F(TextFile, FileThatMayNotBeReadIsNotReplaced) {
    ASSERT_TRUE(dir_.isValid());
    if (!permissions_enforced()) GTEST_SKIP() << "root reads any file";
    const QString file = path(QStringLiteral("a.txt"));
    ASSERT_TRUE(write_whole(file, QByteArray("kept")));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::WriteOwner));
    // A write-only file reads as Unreadable, and write_whole then refuses it; once read permission
    // is back, the file still holds "kept".
    EXPECT_EQ(read_file(file).status, ReadStatus::Unreadable);
    EXPECT_FALSE(write_whole(file, QByteArray("new")));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(read_whole(file), QByteArray("kept"));
}

TEST_F(TextFile, FailedWriteKeepsTheOldBytesAndLeavesNoTemporary) {
    ASSERT_TRUE(dir_.isValid());
    const QString file = path(QStringLiteral("a.txt"));
    const QString fresh = path(QStringLiteral("new.txt"));
    const QByteArray old("old\r\nbytes\r\n");
    const QByteArray next(5000, 'n');
    struct Case {
        const char* name;
        // Byte offset into the 5000 new bytes at which writing fails.
        qint64 at_byte;
        bool fail_sync;
    } cases[] = {{"at the first byte", 0, false},
                 {"in the middle", 2500, false},
                 {"at the last byte (the final flush)", 4999, false},
                 {"at the sync", 0, true}};
    // Each fault is tried on an existing file and on a new one. The existing file keeps its old
    // bytes, the new one is never created, and no hidden temporary is left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_whole(file, old));
        {
            testing::WriteFault fault(c.at_byte, QString(), c.fail_sync);
            EXPECT_FALSE(write_whole(file, next));
            EXPECT_FALSE(write_whole(fresh, next));
        }
        EXPECT_EQ(read_whole(file), old);
        EXPECT_FALSE(QFile::exists(fresh));
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt"}));
    }
    EXPECT_TRUE(write_whole(file, next));  // the fault is gone with its scope
    EXPECT_EQ(read_whole(file), next);
}

TEST_F(TextFile, FileSizeLimitFailsTheWriteForReal) {
    // The kernel refuses the bytes past the limit (EFBIG once SIGXFSZ is ignored), as a full
    // disk refuses them: the write must not report success with a cut-off file.
    ASSERT_TRUE(dir_.isValid());
    const QString file = path(QStringLiteral("a.txt"));
    ASSERT_TRUE(write_whole(file, QByteArray("old")));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // A 100-byte limit cuts the 1000-byte write short.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and the limit and handler are put back before the checks, so the reads
    // below run without them.
    const bool written = write_whole(file, QByteArray(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(read_whole(file), QByteArray("old"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt"}));
}

// write_files gives the path of the file that failed, or nullopt when every file was written.
TEST_F(TextFile, SeveralFilesAreAllWrittenOrNone) {
    ASSERT_TRUE(dir_.isValid());
    const QString a = path(QStringLiteral("a.txt")), b = path(QStringLiteral("b.txt")),
                  c = path(QStringLiteral("c.txt"));
    ASSERT_TRUE(write_whole(a, "a0"));
    ASSERT_TRUE(write_whole(b, "b0"));
    {
        testing::WriteFault fault(1, b);
        // The fault hits b.txt at its second byte, and b.txt is the path returned.
        EXPECT_EQ(write_files({{a, "a1"}, {b, "b1"}, {c, "c1"}}), b);
    }
    // A folder where the last file should be.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("c.txt"));
    // c.txt is now a folder, so the last file fails, and a.txt and b.txt must still hold a0 and
    // b0.
    EXPECT_EQ(write_files({{a, "a1"}, {b, "b1"}, {c, "c1"}}), c);
    EXPECT_EQ(read_whole(a), QByteArray("a0"));
    EXPECT_EQ(read_whole(b), QByteArray("b0"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"a.txt", "b.txt"}));

    ASSERT_TRUE(QDir(dir_.path()).rmdir("c.txt"));
    // With the folder gone, all three are written, including the new c.txt.
    EXPECT_EQ(write_files({{a, "a1"}, {b, "b1"}, {c, "c1"}}), std::nullopt);
    EXPECT_EQ(read_whole(a), QByteArray("a1"));
    EXPECT_EQ(read_whole(b), QByteArray("b1"));
    EXPECT_EQ(read_whole(c), QByteArray("c1"));
}

TEST_F(TextFile, KeepsPermissionsAndFollowsLinks) {
    ASSERT_TRUE(dir_.isValid());
    const QString real = path(QStringLiteral("real.txt"));
    const QString link = path(QStringLiteral("link.txt"));
    ASSERT_TRUE(write_whole(real, "old"));
    ASSERT_TRUE(QFile::setPermissions(
        real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::link(real, link));
    // Writing through the link changes the target's bytes, while the link stays a link.
    ASSERT_TRUE(write_whole(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read_whole(real), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    // Masking with 07777 compares only the permission and special bits, which must still be 0644.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// write_whole's default target takes only regular files. Target::RegularOrStream also writes into
// a FIFO or a device, but never into a folder.
TEST_F(TextFile, NodesThatAreNotRegularFilesAreNeverReplaced) {
    ASSERT_TRUE(dir_.isValid());
    const QString fifo = path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto is_fifo = [&] {
        struct stat st {};
        return ::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    };
    // A working file must be a regular file.
    EXPECT_FALSE(write_whole(fifo, "x"));
    EXPECT_TRUE(is_fifo());

    // An export goes into the FIFO as it is.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(write_whole(fifo, "through", Target::RegularOrStream));
    char buf[16] = {};
    // "through" is seven bytes; the zeroed buffer ends the string for QByteArray.
    EXPECT_EQ(::read(reader, buf, sizeof buf), 7);
    EXPECT_EQ(QByteArray(buf), QByteArray("through"));
    ::close(reader);
    EXPECT_TRUE(is_fifo());

    EXPECT_TRUE(write_whole("/dev/null", "x", Target::RegularOrStream));
    EXPECT_FALSE(write_whole("/dev/null", "x"));
    EXPECT_TRUE(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
    EXPECT_FALSE(write_whole(dir_.path(), "x", Target::RegularOrStream));
    // System entries are listed so the FIFO shows; nothing else may appear.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"fifo"}));
}

TEST_F(TextFile, ReadsOnlyRegularFilesUpToTheCap) {
    ASSERT_TRUE(dir_.isValid());
    const QString file = path(QStringLiteral("a.txt"));
    // An 11-byte file reads under a cap of 11, but under a cap of 10 it is Unreadable and marked
    // over_cap, so a file exactly at the cap is allowed.
    ASSERT_TRUE(write_whole(file, QByteArray(11, 'x')));
    EXPECT_EQ(read_file(file, 11).status, ReadStatus::Ok);
    EXPECT_EQ(read_file(file, 10).status, ReadStatus::Unreadable);
    EXPECT_TRUE(read_file(file, 10).over_cap);

    const QString fifo = path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = path(QStringLiteral("zero"));
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString dangling = path(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(path("nowhere"), dangling));
    // Sparse: as large as the cap says no file of ours can be, without using the disk.
    const QString huge = path(QStringLiteral("huge"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxReadSize + 1));
    }
    const struct {
        QString path;
        ReadStatus status;
    } cases[] = {{file, ReadStatus::Ok},
                 {path("none"), ReadStatus::Missing},
                 {path("none/a.txt"), ReadStatus::Missing},
                 {dangling, ReadStatus::Missing},
                 {QString(), ReadStatus::Missing},
                 {dir_.path(), ReadStatus::Unreadable},
                 {fifo, ReadStatus::Unreadable},
                 {zero, ReadStatus::Unreadable},
                 {huge, ReadStatus::Unreadable}};
    // The timer bounds the whole table to one second, so no case may read /dev/zero without end or
    // block on the FIFO that has no writer.
    QElapsedTimer timer;
    timer.start();
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        EXPECT_EQ(read_file(c.path).status, c.status);
        // probe must give the same status as read_file for each path.
        EXPECT_EQ(probe(c.path), c.status);
    }
    EXPECT_LT(timer.elapsed(), 1000);
    // Only a file too large is over the cap: a caller may tell it from one it cannot read.
    EXPECT_TRUE(read_file(huge).over_cap);
    // A file, folder, FIFO, device link and missing path are never marked over the cap.
    for (const QString& p : {file, dir_.path(), fifo, zero, path("none")}) {
        EXPECT_FALSE(read_file(p).over_cap) << qPrintable(p);
    }
    EXPECT_EQ(read_whole(file), QByteArray(11, 'x'));
    EXPECT_EQ(read_whole(fifo), std::nullopt);
}

// Every added line ends in CR LF, and numbers take their print form. Text goes through CP932, so €
// becomes '?', and an empty string still makes a line of its own. An empty writer yields no bytes.
// The output then reads back item by item through ItemReader.
TEST(LineWriter, EveryLineEndsWithCrLf) {
    LineWriter writer;
    writer.add(QStringLiteral("山田"));
    writer.add_number(8);
    writer.add_number(0.25f);
    writer.add_number(-12.5);
    writer.add(QString());
    writer.add(QStringLiteral("€"));
    EXPECT_EQ(writer.line_count(), 6);
    EXPECT_EQ(writer.bytes(),
              QByteArray("\x8E\x52\x93\x63\r\n 8 \r\n .25 \r\n-12.5 \r\n\r\n?\r\n"));
    EXPECT_EQ(LineWriter().bytes(), QByteArray());

    ItemReader reader(decode_cp932(writer.bytes()));
    EXPECT_EQ(reader.read_item(), QStringLiteral("山田"));
    EXPECT_EQ(reader.read_number(), 8);
    EXPECT_EQ(reader.read_number(), 0.25);
    EXPECT_EQ(reader.read_number(), -12.5);
    EXPECT_EQ(reader.read_item(), QString());
    EXPECT_EQ(reader.read_item(), QStringLiteral("?"));
    EXPECT_TRUE(reader.at_end());
}

}  // namespace
}  // namespace hm::text
