#include "text/text_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "text/item_reader.h"
#include "text/text_codec.h"

namespace hm::text {
namespace {

class TextFile : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(TextFile, WritesAndReadsWholeFiles) {
    ASSERT_TRUE(dir_.isValid());
    const QString file = path(QStringLiteral("a.txt"));
    EXPECT_EQ(read_whole(file), std::nullopt);

    const QByteArray first("one\r\n\x81\x60\r\n", 9);
    ASSERT_TRUE(write_whole(file, first));
    EXPECT_EQ(read_whole(file), first);

    ASSERT_TRUE(write_whole(file, QByteArray("2")));
    EXPECT_EQ(read_whole(file), QByteArray("2"));

    ASSERT_TRUE(write_whole(file, QByteArray()));
    EXPECT_EQ(read_whole(file), QByteArray());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"a.txt"}));
}

TEST_F(TextFile, FailsWhereNoFileCanBe) {
    ASSERT_TRUE(dir_.isValid());
    EXPECT_FALSE(write_whole(path(QStringLiteral("missing/a.txt")), QByteArray("x")));
    EXPECT_FALSE(write_whole(dir_.path(), QByteArray("x")));
    EXPECT_FALSE(write_whole(QString(), QByteArray("x")));
    EXPECT_EQ(read_whole(dir_.path()), std::nullopt);
    EXPECT_EQ(read_whole(QString()), std::nullopt);
}

TEST_F(TextFile, ReadOnlyFolderKeepsTheOldFile) {
    ASSERT_TRUE(dir_.isValid());
    const QString file = path(QStringLiteral("a.txt"));
    ASSERT_TRUE(write_whole(file, QByteArray("old")));
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));

    QFile probe(path(QStringLiteral("probe")));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        QFile::setPermissions(dir_.path(), writable);
        GTEST_SKIP() << "folder permissions are not enforced for this user";
    }
    EXPECT_FALSE(write_whole(file, QByteArray("new")));
    EXPECT_FALSE(write_whole(path(QStringLiteral("b.txt")), QByteArray("new")));
    EXPECT_EQ(read_whole(file), QByteArray("old"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt"}));
    QFile::setPermissions(dir_.path(), writable);
}

TEST(LineWriter, EveryLineEndsWithCrLf) {
    LineWriter writer;
    writer.add(QStringLiteral("山田"));
    writer.add_number(8);
    writer.add_number(0.25f);
    writer.add_number(-12.5);
    writer.add(QString());
    writer.add(QStringLiteral("€"));
    EXPECT_EQ(writer.line_count(), 6);
    EXPECT_EQ(writer.bytes(),
              QByteArray("\x8E\x52\x93\x63\r\n 8 \r\n .25 \r\n-12.5 \r\n\r\n?\r\n"));
    EXPECT_EQ(LineWriter().bytes(), QByteArray());

    ItemReader reader(decode_cp932(writer.bytes()));
    EXPECT_EQ(reader.read_item(), QStringLiteral("山田"));
    EXPECT_EQ(reader.read_number(), 8);
    EXPECT_EQ(reader.read_number(), 0.25);
    EXPECT_EQ(reader.read_number(), -12.5);
    EXPECT_EQ(reader.read_item(), QString());
    EXPECT_EQ(reader.read_item(), QStringLiteral("?"));
    EXPECT_TRUE(reader.at_end());
}

}  // namespace
}  // namespace hm::text
