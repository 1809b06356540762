/*
 * Lists a folder through POSIX calls so each entry keeps its raw name bytes. The decoded name is
 * only for display, and files are addressed by native_path built from the bytes. list_files skips
 * dot entries, keeps regular files, matches the shown names and sorts them. is_regular_file and
 * remove_file then act on those byte paths.
 */
#include "io/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>

#include "text/text_codec.h"

namespace hm::io {

QString shown_name(const QByteArray& native) {
    const QString name = QFile::decodeName(native);
    // The round trip decides the encoding: bytes that decode and encode back unchanged are taken
    // as the file system's, and anything else is decoded as CP932.
    if (QFile::encodeName(name) == native) return name;
    return text::decode_cp932(native);
}

std::vector<ListedFile> list_files(const QString& folder, const QStringList& patterns) {
    std::vector<ListedFile> files;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return files;
    // The descriptor lets fstatat check each entry relative to the open folder without building a
    // path.
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray native(entry->d_name);
        if (native.startsWith('.')) continue;  // hidden, and the folder itself and its parent
        struct stat st {};
        // Flags 0 follow links, so a link to a regular file is listed; an entry that cannot be
        // examined is skipped.
        if (::fstatat(fd, entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        QString name = shown_name(native);
        if (!QDir::match(patterns, name)) continue;
        files.push_back({std::move(name), native});
    }
    ::closedir(dir);
    // Case-insensitive first, then case-sensitive, then raw bytes, so the order is total even for
    // two files whose names show alike.
    std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        if (c != 0) return c < 0;
        // Names that differ in case only, or that show alike (two encodings of one name).
        if (a.name != b.name) return a.name < b.name;
        return a.native < b.native;
    });
    return files;
}

QByteArray native_path(const QString& folder, const QByteArray& native) {
    QByteArray path = QFile::encodeName(folder);
    // A folder given with a trailing slash gets no second one.
    if (!path.endsWith('/')) path += '/';
    return path + native;
}

bool is_regular_file(const QByteArray& path) {
    struct stat st {};
    // An empty path is refused before stat is called.
    return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool remove_file(const QByteArray& path) { return ::unlink(path.constData()) == 0; }

}  // namespace hm::io
