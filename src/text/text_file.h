#pragma once
// Whole-file reads and whole-file writes that never leave a file half-written.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace hm::text {

// No file the program keeps comes near this; anything larger is not one of ours.
inline constexpr qint64 kMaxReadSize = 64 * 1024 * 1024;

enum class ReadStatus {
    Ok,
    Missing,     // nothing at that path
    Unreadable,  // something is there, but not a regular file we may read whole
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;       // only for Ok
    bool over_cap = false;  // Unreadable because the file is larger than the cap
};

// Reads a regular file whole. A folder, FIFO, device, a file without read permission or larger
// than `cap` is Unreadable; opening never blocks and reading never goes past `cap`.
ReadResult read_file(const QString& path, qint64 cap = kMaxReadSize);
// The same for a path given as the file system's bytes, for names that are not UTF-8.
ReadResult read_native(const QByteArray& path, qint64 cap = kMaxReadSize);

// What is at a path, without reading it: Ok for a regular file that may be read.
ReadStatus probe(const QString& path);

// Contents of a file, or nothing when it is missing or cannot be read.
std::optional<QByteArray> read_whole(const QString& path);

// What a write may do to what is already at the path.
enum class Target {
    // Only a regular file is replaced (a link is followed); anything else is refused.
    RegularFile,
    // As above, but a FIFO, device or terminal is written into as it is (for exports to
    // /dev/stdout or a pipe); the node is never replaced.
    RegularOrStream,
};

struct FileWrite {
    QString path;
    QByteArray bytes;
    Target target = Target::RegularFile;
};

// Writes every file or none. Each is written to a temporary file beside it, flushed and synced;
// only when all are ready are they renamed over the old files, in order, and the folders synced.
// Any error before the renames removes the temporary files and leaves every old file byte for
// byte. Returns the path of the first file that failed, or nothing on success.
//
// A folder that refuses the temporary file while the file itself is writable (a read-only
// folder) gets the file rewritten in place: space is reserved first, so a full disk fails
// before any byte changes, and a failure while writing puts the old bytes back.
std::optional<QString> write_files(const std::vector<FileWrite>& files);

// One file; false when it could not be written, in which case the old file is as it was.
bool write_whole(const QString& path, const QByteArray& bytes, Target target = Target::RegularFile);

namespace testing {
// Makes writes fail as a full disk would. While it lives, writing to `path` (every path when
// empty) fails once `at_byte` bytes of that file are written; with `fail_sync` the sync of
// the written file fails instead.
class WriteFault {
public:
    explicit WriteFault(qint64 at_byte, QString path = {}, bool fail_sync = false);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
};
}  // namespace testing

// Builds a file of one value per line: CP932, each value followed by CR LF.
class LineWriter {
public:
    void add(const QString& value) { lines_ << value; }
    void add_number(int v);
    void add_number(float v);
    void add_number(double v);
    int line_count() const { return int(lines_.size()); }
    QByteArray bytes() const;

private:
    QStringList lines_;
};

}  // namespace hm::text
