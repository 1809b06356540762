#pragma once
// The drives the file dialog offers. The first always stands for the program's own files folder
// (listed as "c:", where saved weeks live by default); the others are the mounted volumes a user
// may browse, each opened at its root.

#include <QString>
#include <vector>

namespace hm::io {

struct Drive {
    QString label;  // as the drive list shows it
    QString root;   // the folder the folder list opens at
};

// The files folder first, then the browsable volumes in mount order: the root file system,
// home folders and removable or other data volumes; system mounts (/proc, /sys, /dev, /run,
// /boot, single-file bind mounts, pseudo file systems) are left out.
std::vector<Drive> browsable_drives(const QString& files_folder);

// Whether a drive can be listed now (a volume unplugged since the list was made cannot).
bool drive_ready(const Drive& drive);

}  // namespace hm::io
