// The drive list of the file dialog: the files folder first, then volumes a user may browse.

#include "io/drives.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace hm {
namespace {

TEST(Drives, FilesFolderFirstThenBrowsableVolumes) {
    const std::vector<io::Drive> drives = io::browsable_drives("/somewhere/files");
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives[0].label, "c: [files]");
    EXPECT_EQ(drives[0].root, "/somewhere/files");
    bool root = false;
    for (const io::Drive& d : drives) {
        root = root || d.root == "/";
        for (const char* system : {"/proc", "/sys", "/dev", "/run/user"}) {
            EXPECT_FALSE(d.root == system || d.root.startsWith(QString(system) + '/'))
                << d.root.toStdString();
        }
    }
    EXPECT_TRUE(root);
}

TEST(Drives, ReadyOnlyWhileTheRootCanBeListed) {
    QTemporaryDir dir;
    EXPECT_TRUE(io::drive_ready({"x", dir.path()}));
    EXPECT_FALSE(io::drive_ready({"x", dir.path() + "/unplugged"}));
}

}  // namespace
}  // namespace hm
