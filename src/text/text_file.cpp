#include "text/text_file.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>

#include "text/commit_journal.h"
#include "text/number_form.h"
#include "text/text_codec.h"

namespace hm::text {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& o) noexcept : fd_(o.release()) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            reset();
            fd_ = o.release();
        }
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// The test seam: one active fault at a time.
struct Fault {
    bool active = false;
    qint64 at_byte = 0;
    QString path;
    bool fail_sync = false;
};
Fault& fault() {
    static Fault f;
    return f;
}
bool fault_hits(const QString& given, const QString& real) {
    const Fault& f = fault();
    return f.active && (f.path.isEmpty() || f.path == given || f.path == real);
}

// Writes everything from `offset` on, retrying short writes; false with errno set on failure.
bool write_fully(int fd, const QByteArray& bytes, qint64 offset, bool positioned, bool faulty) {
    qint64 done = 0;
    const qint64 size = bytes.size();
    const qint64 limit = faulty && !fault().fail_sync ? std::min(size, fault().at_byte) : size;
    while (done < limit) {
        const qint64 chunk = std::min<qint64>(limit - done, 1 << 20);
        const ssize_t n =
            positioned ? ::pwrite(fd, bytes.constData() + done, size_t(chunk), off_t(offset + done))
                       : ::write(fd, bytes.constData() + done, size_t(chunk));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    if (limit < size) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

bool sync(int fd, bool faulty) {
    if (faulty && fault().fail_sync) {
        errno = EIO;
        return false;
    }
    return ::fsync(fd) == 0;
}

void sync_folder(const QString& folder) {
    // The rename is only durable once the folder is; a folder that cannot be synced (some file
    // systems refuse) still holds the new file, so this cannot fail the write.
    Fd dir(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

// One file on its way to disk.
struct Pending {
    enum class Kind { Temporary, InPlace, Stream };
    const FileWrite* file = nullptr;
    Kind kind = Kind::Temporary;
    QString final_path;  // links resolved
    QString temp_path;   // Temporary only
    Fd fd;
    bool faulty = false;
    std::optional<QByteArray> old_bytes;  // InPlace: what to put back when the write fails
    bool touched = false;                 // InPlace: the file may differ from old_bytes
    bool kept = false;                    // the write of the whole set went through

    Pending() = default;
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    // Whatever way the set fails, nothing of it stays: temporaries go, and a file written in
    // place gets its old length and bytes back.
    ~Pending();
};

QString folder_of(const QString& path) { return QFileInfo(path).absolutePath(); }

Fd create_temporary(const QString& final_path, QString& temp_path) {
    const QFileInfo info(final_path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            QStringLiteral("%1/.%2.%3.tmp")
                .arg(info.absolutePath(), info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        Fd fd(::open(native(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.valid()) {
            temp_path = candidate;
            return fd;
        }
        if (errno != EEXIST) return Fd();
    }
    errno = EEXIST;
    return Fd();
}

// Nothing when reading fails or the file holds more than `cap` bytes (then `over_cap` is set).
std::optional<QByteArray> read_descriptor(int fd, qint64 cap, bool* over_cap = nullptr) {
    QByteArray bytes;
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) return bytes;
        if (bytes.size() + n > cap) {
            if (over_cap) *over_cap = true;
            return std::nullopt;
        }
        bytes.append(buf, qsizetype(n));
    }
}

// Opens the existing regular file for writing over it, keeping its bytes to put back; a file
// whose bytes cannot be kept is not written in place.
bool prepare_in_place(Pending& p) {
    const QByteArray path = native(p.final_path);
    p.fd = Fd(::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!p.fd.valid()) return false;
    struct stat st {};
    if (::fstat(p.fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    p.old_bytes = read_descriptor(p.fd.get(), kMaxReadSize);
    if (!p.old_bytes) return false;
    // Reserve the space now, without changing the file's length: on a full disk this fails
    // before any old byte is touched. A file system that cannot reserve is written without.
    const qint64 size = p.file->bytes.size();
    if (size > p.old_bytes->size()) {
        if (::fallocate(p.fd.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(size)) != 0 &&
            errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
            return false;
        }
    }
    return true;
}

bool prepare(Pending& p) {
    const FileWrite& f = *p.file;
    if (f.path.isEmpty()) return false;
    const QByteArray path = native(f.path);
    struct stat lst {};
    struct stat st {};
    p.final_path = f.path;
    bool exists = false;
    if (::lstat(path.constData(), &lst) == 0) {
        exists = true;
        // Follow a link to what it names; a link to nothing is not ours to replace.
        if (::stat(path.constData(), &st) != 0) return false;
        if (S_ISDIR(st.st_mode)) return false;
        if (!S_ISREG(st.st_mode)) {
            if (f.target != Target::RegularOrStream) return false;
            // A FIFO, device or terminal takes the bytes as they are; the node stays.
            p.kind = Pending::Kind::Stream;
            p.fd = Fd(::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
            return p.fd.valid();
        }
        // A file that start-up could not read (no permission, too large to be ours) is never
        // replaced behind the user's back; the failed write tells them.
        if (::access(path.constData(), R_OK | W_OK) != 0) return false;
        if (f.target == Target::RegularFile && st.st_size > kMaxReadSize) return false;
        if (S_ISLNK(lst.st_mode)) p.final_path = QFileInfo(f.path).canonicalFilePath();
        if (p.final_path.isEmpty()) return false;
    } else if (errno != ENOENT) {
        return false;
    }
    p.faulty = fault_hits(f.path, p.final_path);

    // What a write killed earlier left beside this target.
    remove_stale_temporaries_of(native(p.final_path));
    p.fd = create_temporary(p.final_path, p.temp_path);
    if (!p.fd.valid()) {
        // A folder that refuses new files while the file itself may be written.
        if (exists && (errno == EACCES || errno == EPERM)) {
            p.kind = Pending::Kind::InPlace;
            return prepare_in_place(p);
        }
        return false;
    }
    p.kind = Pending::Kind::Temporary;
    if (exists) ::fchmod(p.fd.get(), st.st_mode & 07777);  // keep the old file's permissions
    if (!write_fully(p.fd.get(), f.bytes, 0, false, p.faulty)) return false;
    if (!sync(p.fd.get(), p.faulty)) return false;
    return ::close(p.fd.release()) == 0;
}

bool write_in_place(Pending& p, const QByteArray& bytes, bool faulty) {
    const int fd = p.fd.get();
    p.touched = true;
    return write_fully(fd, bytes, 0, true, faulty) && ::ftruncate(fd, off_t(bytes.size())) == 0 &&
           sync(fd, faulty);
}

Pending::~Pending() {
    if (kind == Kind::InPlace && touched && !kept && old_bytes && fd.valid()) {
        write_in_place(*this, *old_bytes, false);
    }
    if (!temp_path.isEmpty()) {
        fd.reset();
        ::unlink(native(temp_path).constData());
    }
}

bool write_stream(Pending& p) {
    if (!write_fully(p.fd.get(), p.file->bytes, 0, false, p.faulty)) return false;
    // Pipes and terminals cannot be synced; a device that can is synced.
    if (::fsync(p.fd.get()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        return false;
    }
    return ::close(p.fd.release()) == 0;
}

}  // namespace

ReadStatus probe(const QString& path) {
    if (path.isEmpty()) return ReadStatus::Missing;
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxReadSize) return ReadStatus::Unreadable;
    return ::access(native(path).constData(), R_OK) == 0 ? ReadStatus::Ok : ReadStatus::Unreadable;
}

ReadResult read_file(const QString& path, qint64 cap) {
    if (path.isEmpty()) return {};
    return read_native(native(path), cap);
}

ReadResult read_native(const QByteArray& name, qint64 cap) {
    if (name.isEmpty()) return {};
    // Look before opening: opening a FIFO or a device can block or have effects of its own.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable,
                {}};
    }
    if (!S_ISREG(st.st_mode)) return {ReadStatus::Unreadable, {}};
    if (st.st_size > cap) return {ReadStatus::Unreadable, {}, true};
    // Non-blocking in case the path was swapped for a FIFO since the look.
    Fd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) {
        return {errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable, {}};
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {ReadStatus::Unreadable, {}};
    bool over_cap = false;
    std::optional<QByteArray> bytes = read_descriptor(fd.get(), cap, &over_cap);
    if (!bytes) return {ReadStatus::Unreadable, {}, over_cap};
    return {ReadStatus::Ok, std::move(*bytes)};
}

std::optional<QByteArray> read_whole(const QString& path) {
    ReadResult r = read_file(path);
    if (r.status != ReadStatus::Ok) return std::nullopt;
    return std::move(r.bytes);
}

std::optional<QString> write_files(const std::vector<FileWrite>& files) {
    if (files.empty()) return std::nullopt;
    std::vector<Pending> pending(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        pending[i].file = &files[i];
        if (!prepare(pending[i])) return files[i].path;  // the temporaries go with `pending`
    }

    // In-place writes and streams first: they are the ones that can still fail, and a failed
    // in-place write is undone from the bytes kept (by each Pending as it goes).
    for (Pending& p : pending) {
        bool ok = true;
        if (p.kind == Pending::Kind::InPlace) {
            ok = write_in_place(p, p.file->bytes, p.faulty);
        } else if (p.kind == Pending::Kind::Stream) {
            ok = write_stream(p);
        }
        if (!ok) return p.file->path;
    }

    // Two or more renames are one step only with a journal: a crash between them is finished
    // (or dropped) at the next start instead of leaving a mixed set.
    std::vector<JournalEntry> journal;
    for (const Pending& p : pending) {
        if (p.kind != Pending::Kind::Temporary) continue;
        journal.push_back(
            JournalEntry{native(p.temp_path), native(p.final_path), content_hash(p.file->bytes)});
    }
    const QString journal_folder = folder_of(files.front().path);
    const bool journalled = journal.size() > 1;
    if (journalled && !write_journal(journal_folder, journal)) return files.front().path;

    for (Pending& p : pending) p.kept = true;
    QSet<QString> folders;
    int renamed = 0;
    for (Pending& p : pending) {
        if (p.kind != Pending::Kind::Temporary) continue;
        if (journalled) run_rename_hook(renamed);
        if (::rename(native(p.temp_path).constData(), native(p.final_path).constData()) != 0) {
            // Not one file could be renamed: the old set stands. Later on, the journal lets the
            // next start complete the set.
            if (journalled && renamed == 0) {
                remove_journal(journal_folder);
                return p.file->path;
            }
            // Some are in place: the rest stay for the journal, so that the next start can
            // complete the set.
            if (journalled) {
                for (Pending& q : pending) q.temp_path.clear();
            }
            return p.file->path;
        }
        ++renamed;
        p.temp_path.clear();
        folders.insert(folder_of(p.final_path));
    }
    for (const QString& folder : folders) sync_folder(folder);
    if (journalled) {
        run_rename_hook(renamed);
        remove_journal(journal_folder);
    }
    return std::nullopt;
}

bool write_whole(const QString& path, const QByteArray& bytes, Target target) {
    return !write_files({FileWrite{path, bytes, target}});
}

namespace testing {
WriteFault::WriteFault(qint64 at_byte, QString path, bool fail_sync) {
    fault() = Fault{true, at_byte, std::move(path), fail_sync};
}
WriteFault::~WriteFault() { fault() = Fault{}; }
}  // namespace testing

void LineWriter::add_number(int v) { add(print_form(v)); }
void LineWriter::add_number(float v) { add(print_form(v)); }
void LineWriter::add_number(double v) { add(print_form(v)); }

QByteArray LineWriter::bytes() const {
    QByteArray out;
    for (const QString& line : lines_) {
        out += encode_cp932(line);
        out += "\r\n";
    }
    return out;
}

}  // namespace hm::text
