// A write of several files is one step also across a crash: a child process is killed at every
// point between the renames, and the next owner of the folder finds the old set or the new one.

#include "text/commit_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "text/text_file.h"

namespace hm::text {
namespace {

// Each test gets its own temporary directory; the helpers write sets whose contents are a tag
// ("old " or "new ") plus the file name, and classify what the folder holds afterwards.
class CommitJournal : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Hidden and system entries are listed too, so dot-prefixed temporaries and the journal show
    // up; sorting by name lets the result be compared with sorted lists.
    QStringList all_entries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    std::vector<FileWrite> set_of(const QStringList& names, const QByteArray& tag) const {
        std::vector<FileWrite> set;
        // For "mem.dat" tagged "new " the content is "new mem.dat\r\n".
        for (const QString& n : names) set.push_back({path(n), tag + n.toUtf8() + "\r\n"});
        return set;
    }
    void put(const std::vector<FileWrite>& set) const {
        ASSERT_FALSE(write_files(set).has_value());
    }
    // "old", "new" or "mixed"
    QString state(const QStringList& names) const {
        // A missing file or one holding anything else counts as neither old nor new, so it makes
        // the result "mixed".
        int old_count = 0, new_count = 0;
        for (const QString& n : names) {
            const std::optional<QByteArray> b = read_whole(path(n));
            if (b == "old " + n.toUtf8() + "\r\n") ++old_count;
            if (b == "new " + n.toUtf8() + "\r\n") ++new_count;
        }
        if (old_count == names.size()) return "old";
        if (new_count == names.size()) return "new";
        return "mixed";
    }
    QTemporaryDir dir_;
};

// Runs the write in a child that is killed before rename `n` (or after the last one).
int killed_write(const std::vector<FileWrite>& set, int n) {
    // The hook is installed only in the child, so the parent's own writes run without it; the
    // child kills itself when the hook reports rename n.
    const pid_t child = ::fork();
    if (child == 0) {
        testing::set_rename_hook([n](int renamed) {
            if (renamed == n) ::kill(::getpid(), SIGKILL);
        });
        write_files(set);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ran to its end reports -1, so the test can tell a kill from a normal exit.
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST_F(CommitJournal, KillAtEveryRenameLeavesAWholeSetAfterTheNextStart) {
    ASSERT_TRUE(dir_.isValid());
    const QStringList seven = {"day.dat",  "yobimem.dat", "mem.dat",   "jyoho.dat",
                               "time.dat", "opt.dat",     "teabua.dat"};
    const QStringList two = {"mem.dat", "jyoho.dat"};
    for (const QStringList* names : {&seven, &two}) {
        for (int n = 0; n <= names->size(); ++n) {
            SCOPED_TRACE(QString("%1 files, killed before rename %2")
                             .arg(names->size())
                             .arg(n)
                             .toStdString());
            // The full seven-file old set is rewritten before each round, so with the two-file set
            // the other five stay old and the folder always holds seven targets.
            put(set_of(seven, "old "));
            ASSERT_EQ(killed_write(set_of(*names, "new "), n), SIGKILL);
            // The journal is pending even when killed before the first rename, so it is written
            // before any target is replaced.
            EXPECT_TRUE(journal_pending(dir_.path()));
            // Only with some but not all renames done does the test expect a mix of old and new
            // files.
            if (n > 0 && n < names->size()) {
                EXPECT_EQ(state(*names), "mixed");
            }

            // Recovery completes the renames the journal lists, leaving no temporaries behind, so
            // the cleanup that follows finds nothing to remove.
            EXPECT_EQ(finish_commit(dir_.path()), Recovery::Finished);
            EXPECT_EQ(remove_stale_temporaries(dir_.path()), 0);
            EXPECT_EQ(state(*names), "new");
            EXPECT_FALSE(journal_pending(dir_.path()));
            EXPECT_EQ(all_entries().size(), seven.size());  // no journal, no temporary
        }
    }
    // The last round left no journal, so another recovery has nothing to do.
    EXPECT_EQ(finish_commit(dir_.path()), Recovery::Nothing);
}

TEST_F(CommitJournal, KilledBeforeTheJournalLeavesTheOldSetAndItsTemporaries) {
    ASSERT_TRUE(dir_.isValid());
    const QStringList names = {"mem.dat", "jyoho.dat"};
    put(set_of(names, "old "));
    // Killed while the journal is written: the temporaries are all there is.
    ASSERT_TRUE(write_whole(path(".mem.dat.0badc0de.tmp"), "new mem.dat\r\n"));
    ASSERT_TRUE(write_whole(path(".jyoho.dat.12345678.tmp"), "new jyoho.dat\r\n"));
    EXPECT_FALSE(journal_pending(dir_.path()));
    EXPECT_EQ(finish_commit(dir_.path()), Recovery::Nothing);
    EXPECT_EQ(remove_stale_temporaries(dir_.path()), 2);
    EXPECT_EQ(state(names), "old");
    EXPECT_EQ(all_entries(), QStringList({"jyoho.dat", "mem.dat"}));
}

TEST_F(CommitJournal, AJournalThatCannotBeCompletedIsDropped) {
    ASSERT_TRUE(dir_.isValid());
    const QStringList names = {"mem.dat", "jyoho.dat"};
    put(set_of(names, "old "));
    const QByteArray mem = QFile::encodeName(path("mem.dat"));
    const QByteArray jyoho = QFile::encodeName(path("jyoho.dat"));
    const QByteArray mem_tmp = QFile::encodeName(path(".mem.dat.00000001.tmp"));
    const QByteArray jyoho_tmp = QFile::encodeName(path(".jyoho.dat.00000002.tmp"));
    const QByteArray other = QFile::encodeName(path("notes.txt"));
    ASSERT_TRUE(write_whole(path("notes.txt"), "mine"));
    // Each case writes a journal that cannot be carried out; recovery must drop it, keep the
    // targets old and leave the unrelated notes.txt unchanged.
    struct Case {
        const char* what;
        std::vector<JournalEntry> entries;
        bool temporaries;  // both temporaries written beforehand
    } const cases[] = {
        {"a temporary is gone and its target is old",
         {{mem_tmp, mem, content_hash("new mem.dat\r\n")},
          {jyoho_tmp, jyoho, content_hash("new jyoho.dat\r\n")}},
         false},
        {"a temporary does not hold what the journal says",
         {{mem_tmp, mem, content_hash("other")},
          {jyoho_tmp, jyoho, content_hash("new jyoho.dat\r\n")}},
         true},
        {"an entry names a file that is not the target's temporary",
         {{other, mem, content_hash("mine")},
          {jyoho_tmp, jyoho, content_hash("new jyoho.dat\r\n")}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the first case the mem.dat temporary is never written, so its journal entry points at
        // a file that is gone.
        if (c.temporaries) {
            ASSERT_TRUE(write_whole(path(".mem.dat.00000001.tmp"), "new mem.dat\r\n"));
        }
        ASSERT_TRUE(write_whole(path(".jyoho.dat.00000002.tmp"), "new jyoho.dat\r\n"));
        ASSERT_TRUE(write_journal(dir_.path(), c.entries));
        EXPECT_EQ(finish_commit(dir_.path()), Recovery::Discarded);
        EXPECT_EQ(state(names), "old");
        EXPECT_EQ(read_whole(path("notes.txt")), QByteArray("mine"));
        // Leftover temporaries are cleared so the next case starts from the three files alone; the
        // count varies by case and is not checked.
        remove_stale_temporaries(dir_.path());
        EXPECT_EQ(all_entries(), QStringList({"jyoho.dat", "mem.dat", "notes.txt"}));
    }
    // A damaged journal (cut off) is dropped too.
    ASSERT_TRUE(write_whole(path(kJournalName), "haremori5 journal 1\nab"));
    EXPECT_EQ(finish_commit(dir_.path()), Recovery::Discarded);
    EXPECT_FALSE(journal_pending(dir_.path()));
}

TEST_F(CommitJournal, StaleTemporariesOfTheProgramOnlyAreRemoved) {
    ASSERT_TRUE(dir_.isValid());
    // Each kept name departs from the program's temporary naming in one way: no hex part, no
    // leading dot, non-hex letters, or upper-case hex; the rest are plain files and a folder.
    const QStringList kept = {".a.txt.tmp",
                              "a.txt.0123abcd.tmp",
                              ".notes.XYZWXYZW.tmp",
                              ".a.txt.0123ABCD.tmp",
                              "a.txt",
                              "b.txt",
                              "target"};
    for (const QString& n : kept) {
        if (n != "target") {
            ASSERT_TRUE(write_whole(path(n), "keep"));
        }
    }
    ASSERT_TRUE(QDir(dir_.path()).mkdir("target"));
    ASSERT_TRUE(write_whole(path("target/file"), "keep"));
    // Of the program's naming, but not regular files: a folder and a link are left alone.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(".b.txt.deadbeef.tmp"));
    // A symbolic link named like a temporary is kept even though it points at a regular file.
    ASSERT_TRUE(QFile::link(path("target/file"), path(".b.txt.0000beef.tmp")));
    const QStringList ours_a = {".a.txt.0123abcd.tmp", ".a.txt.ffffffff.tmp"};
    const QStringList ours_b = {".b.txt.00000000.tmp"};
    for (const QString& n : ours_a + ours_b) ASSERT_TRUE(write_whole(path(n), "stale"));

    // Writing a.txt removes a.txt's stale temporaries only.
    ASSERT_TRUE(write_whole(path("a.txt"), "new"));
    for (const QString& n : ours_a) EXPECT_FALSE(QFile::exists(path(n))) << n.toStdString();
    for (const QString& n : ours_b) EXPECT_TRUE(QFile::exists(path(n))) << n.toStdString();

    // A start removes every one of them.
    EXPECT_EQ(remove_stale_temporaries(dir_.path()), 1);
    QStringList expected = kept;
    expected << ".b.txt.0000beef.tmp"
             << ".b.txt.deadbeef.tmp";
    expected.sort();
    EXPECT_EQ(all_entries(), expected);
    // Keeping the link also leaves the file it points at untouched.
    EXPECT_EQ(read_whole(path("target/file")), QByteArray("keep"));
}

}  // namespace
}  // namespace hm::text
