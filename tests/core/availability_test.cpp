// The availability file (kibou.dat) and its CSV: cells read and refused, lines written back the
// same, a damaged file named by its line.

#include "core/availability.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"
#include "text/text_codec.h"

namespace hm {
namespace {

// Tests reading and writing the availability file kibou.dat and its CSV copy. parse_windows turns
// one day cell into windows in minutes from midnight, and windows_text writes them back.
// parse_availability and availability_bytes read and write the CP932 file, whose lines hold a
// name, seven day cells from Sunday and three numbers. availability_csv_bytes and
// parse_availability_csv do the same for a spreadsheet copy with a header row. A damaged file
// comes back as Damaged with the 1-based line and a problem text but no members, and
// load_availability leaves it on disk unchanged.
TEST(Availability, Cells) {
    struct Case {
        const char* cell;
        std::optional<std::vector<TimeWindow>> windows;
    } const cases[] = {
        {"", std::vector<TimeWindow>{}},
        {"09:00-17:00", std::vector<TimeWindow>{{540, 1020}}},
        {" 9:00-17:30 ", std::vector<TimeWindow>{{540, 1050}}},
        {"１８：００-２３：００", std::vector<TimeWindow>{{1080, 1380}}},  // full-width typed
        {"18:00-23:00/06:00-09:00", std::vector<TimeWindow>{{360, 540}, {1080, 1380}}},
        {"22:00-30:00", std::vector<TimeWindow>{{1320, 1800}}},
        {"22:00-30:15", std::nullopt},  // past the next morning's 06:00
        {"17:00-09:00", std::nullopt},  // ends before it starts
        {"24:00-26:00", std::nullopt},  // starts on the next day
        {"09:60-10:00", std::nullopt},
        {"9-17", std::nullopt},
        {"09:00-12:00/11:00-14:00", std::nullopt},  // overlapping
        {"09:00-10:00/11:00-12:00/13:00-14:00", std::nullopt},
    };
    // A cell is refused whole: a window past 30:00, an overlap or a third window gives nullopt
    // rather than the windows before it. Two windows come back sorted by start, 06:00 before
    // 18:00, whatever order they were typed in. 22:00-30:00 is 1320 to 1800 minutes.
    for (const Case& c : cases) {
        EXPECT_EQ(parse_windows(QString::fromUtf8(c.cell)), c.windows) << c.cell;
    }
    // Hours past 24 are written back as typed, so 1800 minutes reads 30:00.
    EXPECT_EQ(windows_text({{360, 540}, {1080, 1800}}), "06:00-09:00/18:00-30:00");
}

TEST(Availability, FileAndCsvRoundTrip) {
    const QByteArray file = text::encode_cp932(
        "山田～花子,09:00-17:00,,06:00-09:00/18:00-23:00,,,,22:00-30:00,10,30.5,5\r\n"
        "\"佐藤, 一\",,,,,,,,0,168,7\r\n");
    const AvailabilityRead r = parse_availability(file);
    ASSERT_EQ(r.status, AvailabilityRead::Status::Ok) << r.problem.toStdString();
    ASSERT_EQ(r.members.size(), 2u);
    EXPECT_EQ(r.members[0].name, "山田～花子");
    // days[2] is Tuesday's cell with its two windows; 30.5 shows that the hour numbers need not be
    // whole.
    EXPECT_EQ(r.members[0].days[2].size(), 2u);
    EXPECT_DOUBLE_EQ(r.members[0].most_hours, 30.5);
    EXPECT_EQ(r.members[1].name, "佐藤, 一");
    // Writing the parsed members back gives the file's exact bytes, with the comma name quoted
    // again.
    EXPECT_EQ(availability_bytes(r.members), file);

    const QByteArray csv = availability_csv_bytes(r.members);
    EXPECT_TRUE(csv.startsWith(
        text::encode_cp932("名前,日,月,火,水,木,金,土,最少時間,最多時間,最多日数\r\n")));
    const AvailabilityRead back = parse_availability_csv(csv);
    ASSERT_EQ(back.status, AvailabilityRead::Status::Ok);
    EXPECT_EQ(back.members, r.members);
    // A spreadsheet saving UTF-8 with a byte-order mark, LF line ends and empty numbers.
    const AvailabilityRead utf8 = parse_availability_csv(
        "\xEF\xBB\xBF名前,日,月,火,水,木,金,土,最少時間,最多時間,最多日数\n"
        "山田～花子,09:00-17:00,,,,,,,,,\n");
    // The byte-order mark and LF endings are accepted, and empty number cells read as 168 hours
    // and 7 days.
    ASSERT_EQ(utf8.status, AvailabilityRead::Status::Ok);
    EXPECT_DOUBLE_EQ(utf8.members[0].most_hours, 168);
    EXPECT_EQ(utf8.members[0].most_days, 7);
}

TEST(Availability, DamagedLinesAreNamed) {
    struct Case {
        const char* bytes;
        int line;
        const char* problem;
    } const cases[] = {
        {"a,09:00-17:00\r\nb,25:00-26:00\r\n", 2, "日曜の「25:00-26:00」"},
        {"a,,09:00-17:00,,,,,,20,10,5\r\n", 1, "時間「20」「10」"},
        {"a,,,,,,,,,,9\r\n", 1, "日数「9」"},
        {",09:00-10:00\r\n", 1, "名前がありません"},
        {"a,,,,,,,,,,,,\r\n", 1, "項目の数が 13 です"},
    };
    for (const Case& c : cases) {
        const AvailabilityRead r =
            parse_availability(text::encode_cp932(QString::fromUtf8(c.bytes)));
        EXPECT_EQ(r.status, AvailabilityRead::Status::Damaged) << c.bytes;
        EXPECT_EQ(r.line, c.line) << c.bytes;
        EXPECT_EQ(r.problem, QString::fromUtf8(c.problem)) << c.bytes;
        EXPECT_TRUE(r.members.empty());
    }
    test::TestFolder f;
    f.put("kibou.dat", "a,25:00-26:00\r\n");
    const QString path = f.data_file("kibou.dat");
    // Loading from disk gives a message that names the path, the line and the problem, and the
    // file keeps its bytes.
    const AvailabilityRead r = load_availability(path);
    EXPECT_EQ(availability_message(path, r),
              QString("希望シフトのファイル「%1」の 1 行目が読めません（日曜の「25:00-26:00」）。"
                      "ファイルはそのまま残します。")
                  .arg(path));
    EXPECT_EQ(f.get("kibou.dat"), "a,25:00-26:00\r\n");
    // A file that does not exist is Missing, not Damaged.
    EXPECT_EQ(load_availability(f.data_file("none.dat")).status, AvailabilityRead::Status::Missing);
}

}  // namespace
}  // namespace hm
