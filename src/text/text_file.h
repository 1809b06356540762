#pragma once
// Whole-file reads and atomic whole-file writes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace hm::text {

// Contents of a file, or nothing when it does not exist or cannot be read.
std::optional<QByteArray> read_whole(const QString& path);

// Writes the file through a temporary file and a rename, so it is never left half-written.
// Returns false when the file could not be written; the old file then stays as it was.
bool write_whole(const QString& path, const QByteArray& bytes);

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
