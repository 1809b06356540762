// The staffing target's own file: its exact bytes, the round trip, what reads as damaged, and
// a failed write that leaves the old file.

#include "core/staff_target.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/test_folder.h"
#include "text/text_file.h"

namespace hm {
namespace {

using test::TestFolder;

StaffTarget sample() {
    StaffTarget t;
    for (int h = 9; h < 17; ++h) t.wanted[1][h] = 3;  // Monday 9:00 to 17:00
    t.wanted[1][12] = 5;
    t.wanted[6][23] = 0;  // Saturday 23:00: nobody needed, but a target
    t.wanted[0][0] = 1;
    return t;
}

TEST(StaffTarget, FileBytes) {
    const QByteArray none = QByteArray(23, ',') + "\r\n";
    EXPECT_EQ(target_bytes(StaffTarget()), none.repeated(7));
    const QByteArray bytes = target_bytes(sample());
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "1" + QByteArray(23, ',') + "\r");
    EXPECT_EQ(lines[1], ",,,,,,,,,3,3,3,5,3,3,3,3,,,,,,,\r");
    EXPECT_EQ(lines[6], QByteArray(23, ',') + "0\r");
    EXPECT_TRUE(lines[7].isEmpty());
    EXPECT_TRUE(StaffTarget().empty());
    EXPECT_FALSE(sample().empty());
}

TEST(StaffTarget, RoundTripAndTolerantReading) {
    TestFolder folder;
    folder.make_data();
    const QString path = folder.data_file("target.dat");
    EXPECT_EQ(load_target(path).status, TargetRead::Missing);
    EXPECT_TRUE(load_target(path).target.empty());
    ASSERT_TRUE(store_target(path, sample()));
    const LoadedTarget back = load_target(path);
    EXPECT_EQ(back.status, TargetRead::Ok);
    EXPECT_EQ(back.target, sample());

    // LF line ends, blanks around values and a last line without its end read the same.
    QByteArray loose = target_bytes(sample());
    loose.replace("\r\n", "\n");
    loose.replace(",3,", ", 3 ,");
    loose.chop(1);
    EXPECT_EQ(parse_target(loose).status, TargetRead::Ok);
    EXPECT_EQ(parse_target(loose).target, sample());
}

TEST(StaffTarget, DamagedFiles) {
    const QByteArray good = target_bytes(sample());
    QByteArray six_lines = good;
    six_lines.chop(26);  // the last line, 23 commas, "0" and CR LF
    QByteArray extra_field = good;
    extra_field.replace(0, 1, "1,");
    QByteArray too_big = good;
    too_big.replace(",5,", ",6,");
    QByteArray minus = good;
    minus.replace(",5,", ",-1,");
    QByteArray letter = good;
    letter.replace(",5,", ",x,");
    QByteArray two_digits = good;
    two_digits.replace(",5,", ",05,");
    const QByteArray cases[] = {
        QByteArray(), six_lines,  extra_field,      too_big,     minus,
        letter,       two_digits, good + "\r\n1,2", good + good, QByteArray("\x82\xa0") + good};
    for (const QByteArray& bytes : cases) {
        const LoadedTarget r = parse_target(bytes);
        EXPECT_EQ(r.status, TargetRead::Damaged) << bytes.left(60).toStdString();
        EXPECT_TRUE(r.target.empty());
    }

    // Far too large, or a folder in its place: damaged as well, and left as it is.
    TestFolder folder;
    folder.make_data();
    folder.put("target.dat", QByteArray(100000, ','));
    EXPECT_EQ(load_target(folder.data_file("target.dat")).status, TargetRead::Damaged);
    EXPECT_EQ(folder.get("target.dat").size(), 100000);
}

TEST(StaffTarget, FailedWriteKeepsTheOldFile) {
    TestFolder folder;
    folder.make_data();
    const QString path = folder.data_file("target.dat");
    ASSERT_TRUE(store_target(path, sample()));
    const QByteArray before = folder.get("target.dat");
    StaffTarget other;
    other.wanted[3][3] = 2;
    {
        text::testing::WriteFault fault(10, path);
        EXPECT_FALSE(store_target(path, other));
    }
    EXPECT_EQ(folder.get("target.dat"), before);
    EXPECT_EQ(load_target(path).target, sample());
}

}  // namespace
}  // namespace hm
