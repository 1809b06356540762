#pragma once
// The files of a folder as the file system names them. A saved week unpacked from an archive
// made on Windows has a name in CP932 bytes, which Qt cannot turn into a QString and back; each
// file listed here keeps its real bytes beside the name shown, and is opened, checked and
// removed by those bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace hm::io {

struct ListedFile {
    QString name;       // as the list shows it
    QByteArray native;  // the name's bytes in the folder
};

// The name shown for a file name's bytes: the file system's own encoding (UTF-8) when the bytes
// are that, else CP932.
QString shown_name(const QByteArray& native);

// The regular files of `folder` (links followed, hidden files left out) whose shown names match
// one of the wildcard `patterns` ("*.dat"), case ignored, in the order of their shown names with
// case ignored. A folder that cannot be read lists nothing.
std::vector<ListedFile> list_files(const QString& folder, const QStringList& patterns);

// The path of the file named `native` in `folder`, as bytes to open.
QByteArray native_path(const QString& folder, const QByteArray& native);

// True for a regular file (a link to one included).
bool is_regular_file(const QByteArray& path);

// Removes the file (a link, not what it names); false when it could not be removed.
bool remove_file(const QByteArray& path);

}  // namespace hm::io
