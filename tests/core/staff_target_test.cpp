// The staffing target's own file: its exact bytes, the round trip, what reads as damaged, and
// a failed write that leaves the old file.

#include "core/staff_target.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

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

// A file with bad lines keeps its good ones: each case names the bad lines (the text shown
// for each, nothing for a missing line) and the weekdays that keep their target.
TEST(StaffTarget, BadLinesAreNamedAndTheGoodOnesKept) {
    const QByteArray good = target_bytes(sample());
    const QList<QByteArray> lines = good.split('\n');  // seven lines with their CR, then ""
    const auto with_line = [&](int y, const QByteArray& line) {
        QList<QByteArray> l = lines;
        l[y] = line + "\r";
        return l.join('\n');
    };
    QByteArray six_lines = good;
    six_lines.chop(26);  // the last line, 23 commas, "0" and CR LF
    QByteArray five_lines = six_lines;
    five_lines.chop(25);
    const QByteArray monday = ",,,,,,,,,3,3,3,%,3,3,3,3,,,,,,,";
    const auto monday_with = [&](const char* v) { return QByteArray(monday).replace("%", v); };
    const QByteArray long_line = "1" + QByteArray(60, ',');
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<BadTargetLine> bad;
    };
    const auto line = [](int n, const QString& text) { return BadTargetLine{n, text}; };
    const auto missing = [](int n) { return BadTargetLine{n, std::nullopt}; };
    const Case cases[] = {
        {"six lines", six_lines, {missing(7)}},
        {"five lines", five_lines, {missing(6), missing(7)}},
        {"a field too many",
         with_line(0, "1," + lines[0].chopped(1)),
         {line(1, "1,1" + QString(23, ','))}},
        {"6", with_line(1, monday_with("6")), {line(2, monday_with("6"))}},
        {"-1", with_line(1, monday_with("-1")), {line(2, monday_with("-1"))}},
        {"a letter", with_line(1, monday_with("x")), {line(2, monday_with("x"))}},
        {"two digits", with_line(1, monday_with("05")), {line(2, monday_with("05"))}},
        {"a line past Saturday", good + "\r\n1,2\r\n \r\n", {line(9, "1,2")}},
        {"twice over",
         good + good,
         {line(8, lines[0].chopped(1)), line(9, lines[1].chopped(1)), line(10, lines[2].chopped(1)),
          line(11, lines[3].chopped(1)), line(12, lines[4].chopped(1)),
          line(13, lines[5].chopped(1)), line(14, lines[6].chopped(1))}},
        {"not CP932 text",
         QByteArray("\x82\xa0\x01") + good,
         {line(1, QStringLiteral("あ?1") + QString(23, ','))}},
        {"long", with_line(3, long_line), {line(4, "1" + QString(39, ',') + "…")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedTarget r = parse_target(c.bytes);
        EXPECT_EQ(r.status, TargetRead::Mended);
        EXPECT_EQ(r.bad, c.bad);
        for (int y = 0; y < kDays; ++y) {
            const bool bad_line =
                std::any_of(c.bad.begin(), c.bad.end(),
                            [y](const BadTargetLine& b) { return b.number == y + 1; });
            EXPECT_EQ(r.target.wanted[y], bad_line ? StaffTarget().wanted[y] : sample().wanted[y])
                << "weekday " << y;
        }
    }
}

TEST(StaffTarget, DamagedFiles) {
    // Nothing good in it: no target at all.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("1,2,3\r\n"), QByteArray(7, '\n'),
                                    QByteArray("x\r\n").repeated(7)}) {
        const LoadedTarget r = parse_target(bytes);
        EXPECT_EQ(r.status, TargetRead::Damaged) << bytes.left(60).toStdString();
        EXPECT_TRUE(r.target.empty());
        EXPECT_TRUE(r.bad.empty());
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
