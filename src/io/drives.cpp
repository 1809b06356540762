/*
 * Builds the drive list for the file dialog: a fixed first entry for the program's files folder,
 * then each mounted volume that passes the browsable filter, skipping any root already listed. The
 * filter drops invalid or unready volumes, roots that are not folders, roots under system folders,
 * non-media /run mounts and pseudo file system types. drive_ready is asked separately, when a
 * drive is used.
 */
#include "io/drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace hm::io {

namespace {

// The added "/" keeps "/procfs" from counting as under "/proc".
bool under(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + '/');
}

bool browsable(const QStorageInfo& v) {
    if (!v.isValid() || !v.isReady()) return false;
    const QString root = v.rootPath();
    // The root file system is accepted here, before the file system type is looked at.
    if (root == QStringLiteral("/")) return true;
    // A root that is no folder, such as a single-file bind mount, is left out.
    if (!QFileInfo(root).isDir()) return false;
    for (const char* system :
         {"/proc", "/sys", "/dev", "/boot", "/etc", "/usr", "/var", "/snap", "/tmp", "/opt"}) {
        if (under(root, QString::fromLatin1(system))) return false;
    }
    // /run holds only system state, apart from the removable media mounted for a user.
    if (under(root, QStringLiteral("/run")) && !under(root, QStringLiteral("/run/media"))) {
        return false;
    }
    const QByteArray type = v.fileSystemType();
    for (const char* pseudo : {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "mqueue",
                               "debugfs", "tracefs", "securityfs", "pstore", "bpf", "configfs",
                               "fusectl", "hugetlbfs", "autofs", "binfmt_misc"}) {
        if (type == pseudo) return false;
    }
    return true;
}

}  // namespace

std::vector<Drive> browsable_drives(const QString& files_folder) {
    std::vector<Drive> drives{{QStringLiteral("c: [files]"), files_folder}};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!browsable(v)) continue;
        const QString root = v.rootPath();
        bool seen = false;
        // Every entry is compared, the files folder included, so a volume mounted at the files
        // folder or mounted twice appears once.
        for (const Drive& d : drives) seen = seen || d.root == root;
        if (seen) continue;
        const QString name = v.displayName();
        // Root "/media/usb" named "USB" shows as "/media/usb [USB]"; an empty name, or one equal
        // to the root, shows the root alone.
        drives.push_back({name.isEmpty() || name == root ? root : root + " [" + name + "]", root});
    }
    return drives;
}

bool drive_ready(const Drive& drive) {
    const QFileInfo info(drive.root);
    // True only while the root is still a readable folder that can be entered.
    return info.isDir() && info.isReadable() && info.isExecutable() && QDir(drive.root).exists();
}

}  // namespace hm::io
