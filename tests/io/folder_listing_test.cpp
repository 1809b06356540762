// Listing a folder by the bytes of its names: names in CP932, as archives made on Windows
// unpack them, are listed under their CP932 reading and keep the bytes that open them.

#include "io/folder_listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "support/test_folder.h"
#include "text/text_file.h"

namespace hm {
namespace {

TEST(FolderListing, NamesInCp932AreListedAndKeepTheirBytes) {
    test::TestFolder folder;
    const QByteArray root = QFile::encodeName(folder.root());
    const auto make = [&](const QByteArray& name, const QByteArray& bytes) {
        const int fd = ::open((root + '/' + name).constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0) << name.toStdString();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    };
    make("\x8f\x54\x95\x5c.dat", "sjis");  // 週表.dat: its second character ends in a '\' byte
    make("\xe9\x80\xb1.DAT", "utf8");      // 週.DAT
    make("b.bak", "b");
    make("a.dat", "a");
    make("A.dat", "A");
    make(".hidden.dat", "h");
    make("x.txt", "x");
    ASSERT_EQ(::mkdir((root + "/dir.dat").constData(), 0755), 0);
    ASSERT_EQ(::symlink("a.dat", (root + "/link.dat").constData()), 0);
    ASSERT_EQ(::symlink("none", (root + "/dangling.dat").constData()), 0);

    const std::vector<io::ListedFile> files = io::list_files(folder.root(), {"*.dat", "*.bak"});
    QStringList names;
    for (const io::ListedFile& f : files) names << f.name;
    EXPECT_EQ(names, (QStringList{"A.dat", "a.dat", "b.bak", "link.dat", "週.DAT", "週表.dat"}));
    ASSERT_EQ(files.size(), 6u);
    EXPECT_EQ(files[5].native, QByteArray("\x8f\x54\x95\x5c.dat"));
    EXPECT_EQ(files[4].native, QByteArray("\xe9\x80\xb1.DAT"));

    // Each is read, and removed, by its own bytes.
    const QByteArray sjis = io::native_path(folder.root(), files[5].native);
    EXPECT_EQ(text::read_native(sjis).bytes, QByteArray("sjis"));
    EXPECT_EQ(text::read_native(io::native_path(folder.root() + '/', files[4].native)).bytes,
              QByteArray("utf8"));
    EXPECT_TRUE(io::is_regular_file(sjis));
    EXPECT_FALSE(io::is_regular_file(root + "/dir.dat"));
    EXPECT_FALSE(io::is_regular_file(root + "/dangling.dat"));
    EXPECT_TRUE(io::remove_file(sjis));
    EXPECT_FALSE(io::is_regular_file(sjis));
    EXPECT_FALSE(io::remove_file(sjis));
    EXPECT_EQ(io::list_files(folder.root(), {"*.dat"}).size(), 4u);

    EXPECT_TRUE(io::list_files(folder.root() + "/none", {"*.dat"}).empty());
    EXPECT_EQ(io::shown_name("2009-04-12.dat"), "2009-04-12.dat");
    EXPECT_EQ(io::shown_name("\x8f\x54"), "週");
    EXPECT_EQ(io::shown_name("\xe9\x80\xb1"), "週");
}

}  // namespace
}  // namespace hm
