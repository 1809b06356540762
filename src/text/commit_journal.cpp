/*
 * Lets several files be replaced together and recovered after a crash. write_journal records, for
 * each file, its temporary path, its target path and the SHA-256 of the new content. On a later
 * run, finish_commit rolls the commit forward or back. It renames every temporary that still holds
 * its recorded content onto its target when each entry is found either there or already in place.
 * Otherwise it deletes the temporaries and drops the journal. Leftover temporaries are removed by
 * name pattern, and only when they are regular files reached without following links.
 */
#include "text/commit_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include "text/text_file.h"

namespace hm::text {

namespace {

// First line of every journal; parse rejects any other first line.
const QByteArray kHeader("haremori5 journal 1");

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QByteArray journal_path(const QString& folder) { return native(folder + '/' + kJournalName); }

// Example: "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
QByteArray folder_of(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    if (slash == 0) return "/";
    return path.left(slash);
}

QByteArray name_of(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

bool is_lower_hex(const QByteArray& s) {
    for (const char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Makes renames and unlinks in the folder durable. Failures are ignored.
void sync_folder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool is_regular_no_follow(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entries of a journal, or nothing when it is not one.
std::optional<std::vector<JournalEntry>> parse(const QByteArray& bytes) {
    // A well-formed journal ends in '\n', so the split leaves an empty last element. Header, end
    // line and that empty element give at least 3 parts even with no entries.
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3 || lines.first() != kHeader || !lines.last().isEmpty()) return {};
    lines.removeLast();
    const QByteArray end = lines.takeLast();
    std::vector<JournalEntry> entries;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> parts = lines[i].split(' ');
        if (parts.size() != 3) return {};
        JournalEntry e{QByteArray::fromHex(parts[0]), QByteArray::fromHex(parts[1]), parts[2]};
        // 64 is the length of a hex SHA-256, which is what content_hash produces.
        if (e.temp.isEmpty() || e.target.isEmpty() || e.hash.size() != 64) return {};
        entries.push_back(std::move(e));
    }
    // The count on the end line must match the entries read. A journal with lines lost or added is
    // rejected as a whole.
    if (end != "end " + QByteArray::number(qsizetype(entries.size()))) return {};
    return entries;
}

// A journal only ever names a temporary of its own target in the target's folder; anything
// else is not followed.
bool plausible(const JournalEntry& e) {
    return folder_of(e.temp) == folder_of(e.target) &&
           is_temporary_of(name_of(e.temp), name_of(e.target));
}

bool holds(const QByteArray& path, const QByteArray& hash) {
    // Checked without following links, so a symlink at the path never counts as holding the
    // content.
    if (!is_regular_no_follow(path)) return false;
    const ReadResult r = read_native(path);
    return r.status == ReadStatus::Ok && content_hash(r.bytes) == hash;
}

std::function<void(int)>& rename_hook() {
    static std::function<void(int)> hook;
    return hook;
}

}  // namespace

QByteArray content_hash(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool is_program_temporary(const QByteArray& file_name) {
    // "." NAME "." 8 hex ".tmp"
    constexpr qsizetype kTail = 1 + 8 + 4;
    // The minimum length is the dot, one name character and the 13-character tail. Example:
    // ".x.0123abcd.tmp" is 15 long, dot = 2, and the eight characters after it are hex.
    if (file_name.size() < 1 + 1 + kTail || !file_name.startsWith('.') ||
        !file_name.endsWith(".tmp")) {
        return false;
    }
    const qsizetype dot = file_name.size() - kTail;
    return file_name[dot] == '.' && is_lower_hex(file_name.mid(dot + 1, 8));
}

bool is_temporary_of(const QByteArray& file_name, const QByteArray& target_name) {
    // The name must be exactly the dot, the target's name and the tail. Example: for target "x"
    // that is 15 characters with "x" at index 1.
    return is_program_temporary(file_name) && file_name.size() == 1 + target_name.size() + 13 &&
           file_name.mid(1, target_name.size()) == target_name;
}

bool write_journal(const QString& folder, const std::vector<JournalEntry>& entries) {
    QByteArray bytes = kHeader + '\n';
    for (const JournalEntry& e : entries) {
        bytes += e.temp.toHex() + ' ' + e.target.toHex() + ' ' + e.hash + '\n';
    }
    bytes += "end " + QByteArray::number(qsizetype(entries.size())) + '\n';
    // One file: written under a temporary name and renamed, so it is whole or absent.
    return write_whole(folder + '/' + kJournalName, bytes);
}

void remove_journal(const QString& folder) {
    ::unlink(journal_path(folder).constData());
    sync_folder(native(folder));
}

bool journal_pending(const QString& folder) {
    struct stat st {};
    // lstat alone, so a journal path of any file type, even a symlink, counts as pending.
    return ::lstat(journal_path(folder).constData(), &st) == 0;
}

Recovery finish_commit(const QString& folder) {
    const QByteArray path = journal_path(folder);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return Recovery::Nothing;
    if (!S_ISREG(st.st_mode)) return Recovery::Failed;  // not ours to remove

    // Read at most 1 MiB. A larger or unreadable journal leaves entries empty and is discarded
    // below.
    const ReadResult r = read_native(path, 1 << 20);
    std::optional<std::vector<JournalEntry>> entries;
    if (r.status == ReadStatus::Ok) entries = parse(r.bytes);
    bool complete = entries.has_value();
    std::vector<const JournalEntry*> to_rename;
    if (entries) {
        for (const JournalEntry& e : *entries) {
            if (!plausible(e)) {
                complete = false;
            } else if (holds(e.temp, e.hash)) {
                to_rename.push_back(&e);
            } else if (!holds(e.target, e.hash)) {
                complete = false;  // neither the new file nor its temporary is there
            }
        }
    }
    // Any unaccounted entry rolls the whole commit back. The temporaries are deleted and the
    // targets are left as they are.
    if (!complete) {
        if (entries) {
            for (const JournalEntry& e : *entries) {
                if (plausible(e) && is_regular_no_follow(e.temp)) ::unlink(e.temp.constData());
            }
        }
        remove_journal(folder);
        return Recovery::Discarded;
    }
    QSet<QByteArray> folders;
    for (const JournalEntry* e : to_rename) {
        // On a failed rename the journal stays, so a later call can try again. Entries renamed
        // before the failure then match at their targets.
        if (::rename(e->temp.constData(), e->target.constData()) != 0) return Recovery::Failed;
        folders.insert(folder_of(e->target));
    }
    // Each distinct target folder is synced once, before the journal goes, so a crash here still
    // finds the journal.
    for (const QByteArray& f : folders) sync_folder(f);
    remove_journal(folder);
    return Recovery::Finished;
}

int remove_stale_temporaries(const QString& folder) {
    const QByteArray dir_path = native(folder);
    DIR* dir = ::opendir(dir_path.constData());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!is_program_temporary(name)) continue;
        struct stat st {};
        // Checked without following links. Only regular files are unlinked, and the count is of
        // successful unlinks.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode)) continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

void remove_stale_temporaries_of(const QByteArray& target) {
    const QByteArray target_name = name_of(target);
    DIR* dir = ::opendir(folder_of(target).constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        // Only temporaries of this one target are touched. Other temporaries in the folder stay.
        if (!is_temporary_of(QByteArray(entry->d_name), target_name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

namespace testing {
void set_rename_hook(std::function<void(int)> hook) { rename_hook() = std::move(hook); }
}  // namespace testing

// Called with the number of files renamed so far. It does nothing unless a test has set a hook.
void run_rename_hook(int renamed) {
    if (rename_hook()) rename_hook()(renamed);
}

}  // namespace hm::text
