// The calendar files: the exact text of a week with a night across midnight, a member without
// work, UIDs kept over a re-export with changed times, folding, escaping, file names, and the
// all-or-none write.

#include "io/calendar_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "text/text_file.h"

namespace hm::io {
namespace {

const QString A = QStringLiteral("青木");
const QString B = QStringLiteral("馬場");
const QDateTime kStamp(QDate(2026, 4, 10), QTime(1, 2, 3), Qt::UTC);

MemberRegistry registry_of(const QStringList& names) {
    MemberRegistry m = MemberRegistry::fallback();
    m.count = int(names.size());
    for (int i = 0; i < names.size(); ++i) m.names[i] = names[i];
    return m;
}

void put(WeekRoster& r, int day, int n, const QString& name,
         std::vector<std::pair<float, float>> periods) {
    r.line_names[slot_index(day, n)] = name;
    for (size_t k = 0; k < periods.size(); ++k) {
        r.period_times[start_index(day, n, int(k) + 1)] = periods[k].first;
        r.period_times[end_index(day, n, int(k) + 1)] = periods[k].second;
    }
}

// The week of 2026-04-12 with the working day from 06:00: 青木 on Monday 09:00-17:00 with a
// break, a night from Tuesday 22:00 to Wednesday 06:30, Saturday 20:00 to midnight; 馬場 free.
WeekRoster sample_week() {
    WeekRoster r;
    r.sun_day = QDate(2026, 4, 12);
    put(r, 1, 0, A, {{3, 6}, {7, 11}});
    put(r, 2, 8, A, {{16, kNextDay}});
    put(r, 3, 8, QString(), {{kPrevDay, 0.5f}});
    put(r, 6, 1, A, {{14, 18}});
    return r;
}

Options sample_options() {
    Options o;
    o.day_start = 6;
    return o;
}

std::vector<calc::StaffWeek> weeks_of(const WeekRoster& r) {
    return calc::staff_weeks(r, registry_of({A, B}), sample_options());
}

QStringList lines_with(const QStringList& lines, const QString& prefix) {
    QStringList out;
    for (const QString& l : lines) {
        if (l.startsWith(prefix)) out << l;
    }
    return out;
}

TEST(CalendarFile, AWeekAsCalendarText) {
    const WeekRoster r = sample_week();
    const std::vector<calc::StaffWeek> weeks = weeks_of(r);
    const QStringList expected = {
        "BEGIN:VCALENDAR",
        "VERSION:2.0",
        "PRODID:-//haremori5//Shift roster//JA",
        "CALSCALE:GREGORIAN",
        "BEGIN:VTIMEZONE",
        "TZID:Asia/Tokyo",
        "X-LIC-LOCATION:Asia/Tokyo",
        "BEGIN:STANDARD",
        "DTSTART:19700101T000000",
        "TZOFFSETFROM:+0900",
        "TZOFFSETTO:+0900",
        "TZNAME:JST",
        "END:STANDARD",
        "END:VTIMEZONE",
        "BEGIN:VEVENT",
        "UID:33a64ff22105104959cffd95c2d815d82e61e016@haremori5",
        "DTSTAMP:20260410T010203Z",
        "SEQUENCE:197946123",
        "DTSTART;TZID=Asia/Tokyo:20260413T090000",
        "DTEND;TZID=Asia/Tokyo:20260413T170000",
        "SUMMARY:勤務 青木",
        "DESCRIPTION:休憩 12:00～13:00 / 7時間",
        "END:VEVENT",
        "BEGIN:VEVENT",
        "UID:7c3102f70c45228f250054063630a108a14224f9@haremori5",
        "DTSTAMP:20260410T010203Z",
        "SEQUENCE:197946123",
        "DTSTART;TZID=Asia/Tokyo:20260414T220000",
        "DTEND;TZID=Asia/Tokyo:20260415T063000",  // one event across midnight
        "SUMMARY:勤務 青木",
        "DESCRIPTION:8時間30分",
        "END:VEVENT",
        "BEGIN:VEVENT",
        "UID:206e61d231148bf2a7ee09442e679acfd878a403@haremori5",
        "DTSTAMP:20260410T010203Z",
        "SEQUENCE:197946123",
        "DTSTART;TZID=Asia/Tokyo:20260418T200000",
        "DTEND;TZID=Asia/Tokyo:20260419T000000",  // up to midnight: 0:00 of the next date
        "SUMMARY:勤務 青木",
        "DESCRIPTION:4時間",
        "END:VEVENT",
        "END:VCALENDAR",
    };
    EXPECT_EQ(calendar_lines({weeks[0]}, r, kStamp), expected);

    const QByteArray bytes = calendar_bytes({weeks[0]}, r, kStamp);
    EXPECT_TRUE(bytes.endsWith("END:VCALENDAR\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), expected.size());
    EXPECT_EQ(bytes.count('\n'), expected.size());  // no bare LF
    EXPECT_TRUE(bytes.contains(QStringLiteral("SUMMARY:勤務 青木\r\n").toUtf8()));
}

TEST(CalendarFile, AMemberWithoutWork) {
    const WeekRoster r = sample_week();
    const std::vector<calc::StaffWeek> weeks = weeks_of(r);
    ASSERT_EQ(weeks[1].name, B);
    const QStringList lines = calendar_lines({weeks[1]}, r, kStamp);
    EXPECT_TRUE(lines_with(lines, "BEGIN:VEVENT").isEmpty());
    EXPECT_EQ(lines_with(lines, "BEGIN:VTIMEZONE").size(), 1);  // still a valid calendar

    // One file each, the free member's without events; or one file with everyone's shifts.
    const std::vector<CalendarFile> each = calendar_files(weeks, r, kStamp, true);
    ASSERT_EQ(each.size(), 2u);
    EXPECT_EQ(each[0].name, QStringLiteral("青木.ics"));
    EXPECT_EQ(each[0].bytes.count("BEGIN:VEVENT"), 3);
    EXPECT_EQ(each[1].name, QStringLiteral("馬場.ics"));
    EXPECT_EQ(each[1].bytes.count("BEGIN:VEVENT"), 0);
    const std::vector<CalendarFile> all = calendar_files(weeks, r, kStamp, false);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, kAllMembersCalendar);
    EXPECT_EQ(all[0].bytes, each[0].bytes);
}

TEST(CalendarFile, AReExportKeepsTheUids) {
    const WeekRoster before = sample_week();
    const QStringList first = calendar_lines(weeks_of(before), before, kStamp);

    // Monday's times changed and the line moved to red row 3; the night starts an hour later.
    WeekRoster after = sample_week();
    put(after, 1, 0, QString(), {{0, 0}, {0, 0}});
    put(after, 1, slot_no(kRed, 3), A, {{4, 12}});
    put(after, 2, 8, A, {{17, kNextDay}});
    const QStringList second =
        calendar_lines(weeks_of(after), after, kStamp.addSecs(3600 * 24 * 3));

    EXPECT_EQ(lines_with(second, "UID:"), lines_with(first, "UID:"));
    EXPECT_EQ(lines_with(second, "DTSTART;").mid(0, 2),
              QStringList({"DTSTART;TZID=Asia/Tokyo:20260413T100000",
                           "DTSTART;TZID=Asia/Tokyo:20260414T230000"}));
    // The later export is the newer version of each event.
    const int seq1 = lines_with(first, "SEQUENCE:")[0].mid(9).toInt();
    const int seq2 = lines_with(second, "SEQUENCE:")[0].mid(9).toInt();
    EXPECT_GT(seq2, seq1);

    // A second shift on a day, another member or another date is another event.
    const QStringList uids = {
        shift_uid(A, QDate(2026, 4, 13), 0), shift_uid(A, QDate(2026, 4, 13), 1),
        shift_uid(B, QDate(2026, 4, 13), 0), shift_uid(A, QDate(2026, 4, 20), 0)};
    EXPECT_EQ(QSet<QString>(uids.begin(), uids.end()).size(), 4);
}

TEST(CalendarFile, LinesFoldAt75OctetsBetweenCharacters) {
    const QString ascii80(80, 'x');
    const QString kana = QStringLiteral("SUMMARY:") + QString(60, QChar(0x52E4));  // 勤 × 60
    const struct {
        QString line;
        QList<int> octets;  // each physical line, without CR LF
    } cases[] = {
        {QString(75, 'x'), {75}},
        {ascii80, {75, 6}},
        {QString(160, 'y'), {75, 75, 12}},
        // 8 + 180 octets: a cut at 75 would fall inside the 23rd 勤, so the line breaks before
        // it (74); a continuation holds 24 of them (72 octets and the space), then 14 are left.
        {kana, {74, 73, 43}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.left(20).toStdString());
        const QByteArray folded = folded_line(c.line);
        ASSERT_TRUE(folded.endsWith("\r\n"));
        const QList<QByteArray> parts = folded.chopped(2).split('\n');
        QList<int> octets;
        QByteArray unfolded;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QByteArray p = parts[i];
            if (i + 1 < parts.size()) {
                ASSERT_TRUE(p.endsWith('\r'));
                p.chop(1);
            }
            octets << int(p.size());
            EXPECT_LE(p.size(), 75);
            EXPECT_TRUE(QString::fromUtf8(p).toUtf8() == p) << "a character was split";
            if (i > 0) {
                ASSERT_TRUE(p.startsWith(' '));
                p.remove(0, 1);
            }
            unfolded += p;
        }
        EXPECT_EQ(octets, c.octets);
        EXPECT_EQ(QString::fromUtf8(unfolded), c.line);
    }
}

TEST(CalendarFile, TextEscaping) {
    const struct {
        QString in, out;
    } cases[] = {
        {"勤務 青木", "勤務 青木"},
        {"a,b;c\\d", "a\\,b\\;c\\\\d"},
        {"one\r\ntwo\nthree\rfour", "one\\ntwo\\nthree\\nfour"},
        {QStringLiteral("tab\tbell\x07 del\x7f"), "tab\tbell del"},
    };
    for (const auto& c : cases) EXPECT_EQ(calendar_text(c.in), c.out) << c.in.toStdString();

    // A name with a comma is escaped in SUMMARY.
    WeekRoster r;
    r.sun_day = QDate(2026, 4, 12);
    put(r, 0, 0, "ﾀﾅｶ,ｼﾞﾛｳ", {{3, 5}});
    const auto weeks = calc::staff_weeks(r, registry_of({"ﾀﾅｶ,ｼﾞﾛｳ"}), Options{});
    EXPECT_EQ(lines_with(calendar_lines(weeks, r, kStamp), "SUMMARY:"),
              QStringList({"SUMMARY:勤務 ﾀﾅｶ\\,ｼﾞﾛｳ"}));
}

TEST(CalendarFile, FileNamesSafeEverywhereAndDistinct) {
    const struct {
        QStringList names, files;
    } cases[] = {
        {{"山田～花子", "ﾀﾅｶ"}, {"山田～花子.ics", "ﾀﾅｶ.ics"}},
        {{"a/b\\c:d*e?f\"g<h>i|j", "tab\tname"}, {"a_b_c_d_e_f_g_h_i_j.ics", "tab_name.ics"}},
        // The same after the replacement, or only in case: numbered in list order.
        {{"a:b", "a*b", "a_b_2", "Smith", "SMITH"},
         {"a_b.ics", "a_b_2.ics", "a_b_2_2.ics", "Smith.ics", "SMITH_2.ics"}},
        // What Windows refuses or hides.
        {{"CON", "com1", "end. ", ".hidden", ""},
         {"_CON.ics", "_com1.ics", "end.ics", "_hidden.ics", "_.ics"}},
    };
    for (const auto& c : cases) EXPECT_EQ(calendar_file_names(c.names), c.files);
    const QString longest = calendar_file_names({QString(300, QChar(0x52E4))})[0];
    EXPECT_LE(longest.toUtf8().size(), 255);
}

TEST(CalendarFile, WritesAllOrNone) {
    QTemporaryDir dir;
    const std::vector<CalendarFile> files = {{"青木.ics", "new A"}, {"馬場.ics", "new B"}};
    const QString a = dir.filePath("青木.ics"), b = dir.filePath("馬場.ics");
    ASSERT_TRUE(text::write_whole(a, "old A"));
    {
        text::testing::WriteFault fault(2, b);
        EXPECT_EQ(write_calendars(dir.path(), files), b);
    }
    EXPECT_EQ(text::read_whole(a), QByteArray("old A"));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"青木.ics"}));

    EXPECT_FALSE(write_calendars(dir.path(), files).has_value());
    EXPECT_EQ(text::read_whole(b), QByteArray("new B"));
    const QString missing = dir.filePath("none");
    EXPECT_EQ(write_calendars(missing, files), missing);
    EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
}  // namespace hm::io
