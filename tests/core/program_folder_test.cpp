// Where the program keeps its folders: beside a portable copy or a build, in the per-user data
// folder for an installed copy or a folder that may not be written.

#include "core/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace hm {
namespace {

TEST(ProgramFolder, InstalledOrReadOnlyCopiesUseThePerUserFolder) {
    QTemporaryDir tmp;
    const QString user = tmp.path() + "/user";
    const QString portable = tmp.path() + "/portable";
    const QString prefix = tmp.path() + "/usr";
    ASSERT_TRUE(QDir().mkpath(portable + "/help"));
    ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
    ASSERT_TRUE(QDir().mkpath(prefix + "/share/haremori5/help"));

    EXPECT_EQ(ProgramFolder::root_for(portable, user), portable);
    // A writable bin folder of an installed copy (root, or a prefix in the home folder).
    EXPECT_EQ(ProgramFolder::root_for(prefix + "/bin", user), user);

    const QString locked = tmp.path() + "/locked";
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    if (geteuid() != 0) {
        EXPECT_EQ(ProgramFolder::root_for(locked, user), user);
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
}  // namespace hm
