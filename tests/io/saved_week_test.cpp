// Saved week files: the check behind 内容確認 and 開く, opening with its repairs and the
// all-or-none rewrite of the working files, and the names the dialog proposes and keeps.

#include "io/saved_week.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <functional>

#include "support/same_state.h"
#include "support/test_folder.h"
#include "text/number_form.h"
#include "text/text_codec.h"
#include "text/text_file.h"

namespace hm {
namespace {

using test::TestFolder;

using test::expect_same_state;
// Every working data file, so each round-trip test can compare all of them byte for byte.
constexpr const auto& kAll = test::kAllDataFiles;

// A loaded fixture folder.
struct Loaded {
    // Declared before the session so that it is built first and folder.root() already names a real
    // folder when the session is constructed.
    TestFolder folder;
    Session s{ProgramFolder(folder.root())};
    // An empty fixture name copies nothing, which leaves a fresh folder where loading falls back
    // to every default; load_all's reports are ignored here.
    explicit Loaded(const QString& fixture) {
        if (!fixture.isEmpty()) folder.copy_fixture(fixture);
        folder.make_data();
        load_all(s, [](const QString&) {});
    }
};

QStringList lines_of(const QByteArray& bytes) { return test::cp932_lines(bytes); }

// The inverse of lines_of: each line is encoded as CP932 and ends in CR LF, the last one included,
// as the saved files are laid out.
QByteArray bytes_of(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += text::encode_cp932(l) + "\r\n";
    return out;
}

// The base fixture's week (3 members, 1274 lines) as lines to edit.
QStringList base_week() {
    // The working files are written and read again each call, so every caller gets its own copy to
    // edit.
    Loaded base("base");
    return lines_of(saved_week_bytes(base.s));
}

// Both fixtures go through save, check and open into a fresh folder, so any item the layout drops
// or misplaces shows up as a changed state or file.
TEST(SavedWeek, SavedAndOpenedWeekGivesBackStateAndWorkingFiles) {
    for (const char* fixture : {"base", "full"}) {
        SCOPED_TRACE(fixture);
        Loaded from(fixture);
        const QByteArray week = saved_week_bytes(from.s);
        const int n = from.s.members.count;
        // The length grows with the member count only: two lines per member and 1268 fixed ones.
        EXPECT_EQ(lines_of(week).size(), 2 * n + 1268);

        Loaded into("");  // a fresh folder: every fallback
        const io::WeekCheck checked = io::check_week(week);
        ASSERT_TRUE(checked.ok) << checked.text.toStdString();
        const QDate d = from.s.roster.sun_day;
        EXPECT_EQ(checked.text, QString("%1年%2月%3日を日曜日とするデータです。開いて下さい。")
                                    .arg(d.year())
                                    .arg(d.month())
                                    .arg(d.day()));
        // No returned file means every working file was rewritten.
        ASSERT_EQ(io::open_week(checked, into.s), std::nullopt);
        expect_same_state(from.s, into.s);
        for (DataFile f : kAll) {
            EXPECT_EQ(into.folder.get(file_name(f)), from.folder.get(file_name(f)))
                << file_name(f).toStdString();
        }
    }
    // Base has 3 members: 2 × 3 + 1268 gives 1274.
    EXPECT_EQ(base_week().size(), 1274);

    // The layout is what files saved earlier hold: the base folder gives the stored bytes.
    Loaded base("base");
    // A week file kept with the test data pins the layout, so a change to the writer's order fails
    // here even when save and open stay consistent with each other.
    const text::ReadResult stored = text::read_file(QString(HM_TEST_DATA) + "/weeks/base.dat");
    ASSERT_EQ(stored.status, text::ReadStatus::Ok);
    EXPECT_EQ(saved_week_bytes(base.s), stored.bytes);
    EXPECT_EQ(io::check_week(stored.bytes).text,
              "2009年4月19日を日曜日とするデータです。開いて下さい。");
}

// Item totals and the two member counts are checked together; each case changes one thing and
// expects the message the check gives for it.
TEST(SavedWeek, CheckRefusesWrongCounts) {
    const QStringList week = base_week();
    struct Case {
        const char* what;
        std::function<QStringList(QStringList)> edit;
        QString text;
    };
    const Case cases[] = {
        {"1275 lines, both counts 3", [](QStringList l) { return l << " 0 "; },
         io::msg::kBadItemCount},
        {"second count 4",
         [](QStringList l) {
             // The second member count sits after the names and the six band values, at n + 7.
             l[3 + 7] = " 4 ";
             return l;
         },
         io::msg::kBadMemberCount},
        {"50 lines", [](QStringList l) { return l.mid(0, 50); }, io::msg::kBadItemCount},
        {"1020 items", [](QStringList l) { return l.mid(0, 1020); }, io::msg::kBadItemCount},
        {"1329 items", [](QStringList l) { return l + QStringList(55, " 0 "); },
         io::msg::kBadItemCount},
        {"far past the cap", [](QStringList l) { return l + QStringList(5000, " 0 "); },
         io::msg::kBadItemCount},
        {"first count 0",
         [](QStringList l) {
             l[0] = " 0 ";
             return l;
         },
         io::msg::kBadMemberCount},
        {"first count 31",
         [](QStringList l) {
             l[0] = " 31 ";
             return l;
         },
         io::msg::kBadMemberCount},
        {"first count not a number",
         [](QStringList l) {
             l[0] = "三";
             return l;
         },
         io::msg::kBadMemberCount},
        {"a slot name holding a comma is two items",
         [](QStringList l) {
             // The first slot name is at 2n + 11; a comma there splits it into one item too many.
             l[2 * 3 + 11] = "山田,花子";
             return l;
         },
         io::msg::kBadItemCount},
        {"a member name holding a comma moves the second count",
         [](QStringList l) {
             // An extra item among the names shifts the second count onto another line, so the
             // counts disagree before the total is looked at.
             l[1] = "山田,花子";
             return l;
         },
         io::msg::kBadMemberCount},
        {"counts 2 and 2 in a file laid out for 3",
         [](QStringList l) {
             // The counts agree with each other but not with the number of items, so the item
             // count is the message.
             l[0] = " 2 ";
             l[2 + 7] = " 2 ";
             return l;
         },
         io::msg::kBadItemCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const io::WeekCheck r = io::check_week(bytes_of(c.edit(week)));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.text, c.text);
    }
    // Empty bytes are a wrong item count, not an unreadable file.
    EXPECT_EQ(io::check_week(QByteArray()).text, io::msg::kBadItemCount);
    EXPECT_EQ(io::unreadable_week().text, io::msg::kUnreadableWeek);
    EXPECT_FALSE(io::unreadable_week().ok);
}

TEST(SavedWeek, CheckTextShowsTheDateItemsAsWritten) {
    QStringList week = base_week();
    // The year, month and day are the three items after the pay strings.
    week[2 * 3 + 8] = " 2009 ";
    week[2 * 3 + 9] = " 4 ";
    week[2 * 3 + 10] = " 12 ";
    const io::WeekCheck r = io::check_week(bytes_of(week));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text, "2009年4月12日を日曜日とするデータです。開いて下さい。");

    // Saved again by a UTF-8 editor: same result.
    const QByteArray utf8 = "\xEF\xBB\xBF" + week.join("\r\n").toUtf8() + "\r\n";
    // A byte-order mark and UTF-8 are read as well as CP932, giving the same check text.
    EXPECT_EQ(io::check_week(utf8).text, r.text);
}

// The lines as a UTF-8 editor saves them again: a byte-order mark, then UTF-8.
QByteArray utf8_bytes(const QStringList& lines) {
    // The mark is the UTF-8 byte-order mark; lines are joined with CR LF and the last one is
    // terminated too.
    return "\xEF\xBB\xBF" + lines.join("\r\n").toUtf8() + "\r\n";
}

// Every text that opening would store in a working file is checked, in files of either
// encoding: what the files cannot hold refuses the file and names the character, so that
// nothing is stored as "?"; numbers are only numbers.
TEST(SavedWeek, TextsTheWorkingFilesCannotHoldRefuseTheFile) {
    constexpr int n = 3;
    const QStringList week = base_week();
    // The message names the first character that cannot be stored.
    const auto refusal = [](const QString& c) { return io::msg::kUnstorableInWeek.arg(c); };
    struct Case {
        const char* what;
        int line;  // 0-based
        QString text;
        // An empty refused_as means the check must pass.
        QString refused_as;  // empty: accepted
        // False encodes the file as CP932 through bytes_of instead of UTF-8.
        bool utf8 = true;
    };
    const Case cases[] = {
        {"member name", 1, "张伟", "张"},
        {"member name outside the basic plane", 2, "𠮷田", "𠮷"},
        {"pay string", n + 8, "Müller・時給　　001000　0000　0000　0000", "ü"},
        {"last slot name", 2 * n + 11 + kSlots - 1, "刘", "刘"},
        {"option text", 2 * n + 1035, "€100", "€"},
        {"quoted slot name with a comma", 2 * n + 11, "\"山田,花子\"", ",", false},
        {"quoted slot name with a line break", 2 * n + 11, "\"山田\r\n花子\"", "U+000D", false},
        {"a byte CP932 does not know", 1, "山田#", "\uFFFD", false},
        {"a time is a number", 2 * n + 123, "张", ""},
        {"a date is a number", 2 * n + 8, "张", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines = week;
        lines[c.line] = c.text;
        QByteArray bytes = c.utf8 ? utf8_bytes(lines) : bytes_of(lines);
        // Turns the '#' of one case into a CP932 lead byte with nothing after it, which decodes to
        // U+FFFD and is refused as that character.
        bytes.replace('#', "\x82");  // a lead byte without its trail
        const io::WeekCheck r = io::check_week(bytes);
        if (c.refused_as.isEmpty()) {
            // The time and date cases hold 张 in numeric items, which are not checked as text, so
            // the file still passes.
            EXPECT_TRUE(r.ok) << r.text.toStdString();
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.text, refusal(c.refused_as));
        }
    }

    // A file that fails its counts says so first.
    QStringList both = week;
    both[1] = "张伟";
    both << " 0 ";
    // With both a bad name and a wrong total, the count message comes first.
    EXPECT_EQ(io::check_week(utf8_bytes(both)).text, io::msg::kBadItemCount);
}

// A UTF-8 editor's wave dash and dashes are stored in the forms CP932 holds, as typed names are.
TEST(SavedWeek, OtherEncodingsDashesAreStoredInCp932Forms) {
    constexpr int n = 3;
    QStringList week = base_week();
    week[1] = "山田〜花子";
    week[n + 8] = "山田〜・・時給　　001000　0000　0000　0000";
    week[2 * n + 11] = "—太郎−";
    week[2 * n + 1030] = "〜";
    // The UTF-8 file holds 〜, — and −, none of which the check refuses.
    const io::WeekCheck r = io::check_week(utf8_bytes(week));
    ASSERT_TRUE(r.ok) << r.text.toStdString();
    Loaded into("full");
    ASSERT_EQ(io::open_week(r, into.s), std::nullopt);
    // Opening stores the forms CP932 can hold, ～, ― and －, in the session and in the files.
    EXPECT_EQ(into.s.members.names[0], "山田～花子");
    EXPECT_EQ(into.s.members.pay_strings[0], "山田～・・時給　　001000　0000　0000　0000");
    EXPECT_EQ(into.s.roster.line_names[0], "―太郎－");
    EXPECT_EQ(into.s.options.formula_texts[0], "～");
    EXPECT_EQ(lines_of(into.folder.get("mem.dat"))[1], "山田～花子");
    // mem.dat is checked at the byte level as well, so the wave dash must be written as these
    // CP932 bytes.
    EXPECT_TRUE(into.folder.get("mem.dat").contains("\x81\x60"));
    EXPECT_EQ(lines_of(into.folder.get("yobimem.dat"))[0], "―太郎－");
    for (DataFile f : kAll) {
        // No file may hold '?', which would mean a character was replaced on writing.
        EXPECT_FALSE(into.folder.get(file_name(f)).contains('?')) << file_name(f).toStdString();
    }
}

// The file is read by the bytes of its name; one too large to read has too many items.
TEST(SavedWeek, FileCheckReadsByTheNameAndCountsAHugeFileAsTooMany) {
    TestFolder folder;
    const QByteArray root = QFile::encodeName(folder.root());
    const auto make = [&](const QByteArray& name, const QByteArray& bytes, qint64 size) {
        const QByteArray path = root + '/' + name;
        // O_TRUNC lets make rewrite a name; the byte names reach the file system as they are,
        // without going through QString.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        // Extending past the written bytes leaves a hole, so a file one byte over kMaxReadSize
        // costs no disk space; a size of 0 keeps the written length.
        EXPECT_EQ(::ftruncate(fd, off_t(std::max<qint64>(size, bytes.size()))), 0);  // sparse
        ::close(fd);
        return path;
    };
    const QByteArray week = bytes_of(base_week());
    const QByteArray sjis = make("\x8f\x54\x95\x5c.dat", week, 0);  // 週表.dat in CP932
    // Too large to read: its status is Unreadable, yet the text counts it as having too many
    // items.
    const QByteArray huge = make("huge.dat", week, text::kMaxReadSize + 1);
    struct Case {
        QByteArray path;
        QString text;
        text::ReadStatus status;
    } const cases[] = {
        {sjis, "2009年4月19日を日曜日とするデータです。開いて下さい。", text::ReadStatus::Ok},
        {huge, io::msg::kBadItemCount, text::ReadStatus::Unreadable},
        {root + "/none.dat", io::msg::kUnreadableWeek, text::ReadStatus::Missing},
        {root, io::msg::kUnreadableWeek, text::ReadStatus::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        text::ReadStatus status{};
        const io::WeekCheck r = io::check_week_file(c.path, &status);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(status, c.status);
        // ok must follow the read status exactly: only a file read as Ok can pass.
        EXPECT_EQ(r.ok, c.status == text::ReadStatus::Ok);
    }
}

// Opens a base week with some lines changed into a fresh session.
Session opened_with(const std::function<void(QStringList&)>& edit) {
    QStringList week = base_week();
    edit(week);
    const io::WeekCheck r = io::check_week(bytes_of(week));
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(r.ok) << r.text.toStdString();
    // apply_week changes only the session, so a folder that does not exist is enough and nothing
    // is written.
    Session s{ProgramFolder("/nonexistent")};
    if (r.ok) io::apply_week(r, s);
    return s;
}

TEST(SavedWeek, OpenRepairsTimes) {
    constexpr int n = 3;
    // Starts begin at 2n + 123 and each end lies kStarts items after its start.
    const int times = 2 * n + 123;  // first start, 0-based line
    struct Case {
        float start, end, want_start, want_end;
    };
    // Per the cases, an end before its start, an end past 25 or a negative end clears both times;
    // a start of 24 or below -1 becomes 0 and keeps its end; -1 to 25 across midnight is kept.
    const Case cases[] = {
        {9, 7, 0, 0},    {22, 25, 22, 25},  {22, 25.25f, 0, 0}, {-1, 6, -1, 6},
        {24, 25, 0, 25}, {-1.25f, 6, 0, 6}, {8, -0.5f, 0, 0},   {7.5f, 16, 7.5f, 16},
    };
    const Session s = opened_with([&](QStringList& l) {
        for (int i = 0; i < int(std::size(cases)); ++i) {
            // Written with print_form, the form the file holds numbers in.
            l[times + i] = text::print_form(cases[i].start);
            l[times + kStarts + i] = text::print_form(cases[i].end);
        }
    });
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        // The first starts of the week are period_times[0] onward, and their ends start at
        // kStarts.
        EXPECT_EQ(s.roster.period_times[i], cases[i].want_start);
        EXPECT_EQ(s.roster.period_times[kStarts + i], cases[i].want_end);
    }
}

TEST(SavedWeek, OpenRepairsBandsAndDate) {
    constexpr int n = 3;
    const Session s = opened_with([&](QStringList& l) {
        // The six band values follow the member names, at n + 1 to n + 6.
        const QStringList bands = {" 9 ", " 3.5 ", " 13 ", " 5 ", " 12 ", " 14 "};
        for (int i = 0; i < 6; ++i) l[n + 1 + i] = bands[i];
        // Year 12000 gives no usable date, so the default Sunday is used.
        l[2 * n + 8] = " 12000 ";  // no calendar holds it
    });
    // 9 and 3.5 are out of range and fall back to 8 and 1.25; 12 and 14 for late night fall back
    // to 22 and 6.
    EXPECT_EQ(s.members.bands.overtime_threshold, 8.0f);
    EXPECT_EQ(s.members.bands.overtime_premium, 1.25f);
    // early_start out of range becomes 6; 6 > 5 then resets the pair to 6 and 8.
    EXPECT_EQ(s.members.bands.early_start, 6.0f);
    EXPECT_EQ(s.members.bands.early_end, 8.0f);
    EXPECT_EQ(s.members.bands.late_start, 22.0f);
    EXPECT_EQ(s.members.bands.late_end, 6.0f);
    EXPECT_EQ(s.roster.sun_day, default_sun_day());

    const Session rolled = opened_with([&](QStringList& l) {
        l[2 * n + 8] = " 2009 ";
        // Month 13 is not refused: it carries into January of the next year, giving 4 January
        // 2010.
        l[2 * n + 9] = " 13 ";
        l[2 * n + 10] = " 4 ";
    });
    EXPECT_EQ(rolled.roster.sun_day, QDate(2010, 1, 4));
}

TEST(SavedWeek, OpenKeepsRegistryEntriesPastTheFileCount) {
    // The full fixture's 30 names fill every entry, so an untouched last entry shows.
    Loaded target("full");  // 30 members
    const QString thirtieth = target.s.members.names[29];
    const QString pay = target.s.members.pay_strings[29];
    Loaded base("base");
    const io::WeekCheck r = io::check_week(saved_week_bytes(base.s));
    ASSERT_TRUE(r.ok);
    // Applying a 3-member week sets the count to 3 but leaves entries 3 to 29 as they were.
    io::apply_week(r, target.s);
    EXPECT_EQ(target.s.members.count, 3);
    EXPECT_EQ(target.s.members.names[0], base.s.members.names[0]);
    EXPECT_EQ(target.s.members.names[29], thirtieth);
    EXPECT_EQ(target.s.members.pay_strings[29], pay);
}

TEST(SavedWeek, OpenTakesOptionsAndAmounts) {
    constexpr int n = 3;
    const Session s = opened_with([&](QStringList& l) {
        // The options start at 2n + 1019, the first being day_start.
        const int opt = 2 * n + 1019;
        l[opt] = " 6 ";
        l[opt + 2] = " 1 ";            // time_unit
        // The formula text is stored as written, zeros included; its value is parsed to 120.5.
        l[opt + 11] = " 00120.50 ";    // the first formula value
        l[opt + 17] = " 100 ";         // lower_limit
        l[opt + 18] = " 5000 ";        // upper_limit
        // Allowances start at 2n + 1044 and sales at 2n + 1156, so this is line_sales[111].
        l[2 * n + 1044] = " 120000 ";  // first allowance: taken as it stands
        l[2 * n + 1156 + 111] = " 2000000 ";
    });
    EXPECT_EQ(s.options.day_start, 6.0f);
    EXPECT_EQ(s.options.time_unit, 1);
    EXPECT_EQ(s.options.formula_texts[0], "00120.50");
    EXPECT_DOUBLE_EQ(s.options.formula_values[0], 120.5);
    EXPECT_DOUBLE_EQ(s.options.lower_limit, 100);
    EXPECT_DOUBLE_EQ(s.options.upper_limit, 5000);
    EXPECT_EQ(s.roster.line_allowances[0], 120000.0f);
    EXPECT_EQ(s.roster.line_sales[111], 2000000.0f);
}

TEST(SavedWeek, FailedRewritePutsEverythingBack) {
    Loaded into("full");
    QHash<QString, QByteArray> before;
    for (DataFile f : kAll) before[file_name(f)] = into.folder.get(file_name(f));
    // A copy of the session before the failed open, for comparing after it.
    const Session kept = into.s;
    Loaded base("base");
    const io::WeekCheck r = io::check_week(saved_week_bytes(base.s));
    ASSERT_TRUE(r.ok);
    {
        // The fault is set on the path of the Teabua file; it is lifted when this block ends,
        // before the files are read back.
        text::testing::WriteFault fault(10, data_path(into.s, DataFile::Teabua));
        // open_week names the file it could not write.
        EXPECT_EQ(io::open_week(r, into.s), DataFile::Teabua);
    }
    // After the failure the session and every file must equal what they were before, not a mix of
    // old and new.
    expect_same_state(kept, into.s);
    for (DataFile f : kAll) EXPECT_EQ(into.folder.get(file_name(f)), before[file_name(f)]);
}

TEST(SavedWeek, Names) {
    EXPECT_EQ(io::proposed_name(QDate(2009, 4, 12)), "2009-04-12.dat");
    EXPECT_EQ(io::proposed_name(QDate(2001, 12, 30)), "2001-12-30.dat");

    // Everything from the first dot on becomes .bak, so "a.b.dat" gives "a.bak"; a name already
    // ending in .bak gets another .bak.
    const std::pair<const char*, const char*> backups[] = {
        {"2009-04-12.dat", "2009-04-12.bak"},
        {"a.b.dat", "a.bak"},
        {"week", "week.bak"},
        {"2009-04-12.bak", "2009-04-12.bak.bak"},
        {".dat", ".bak"},
        {"x.", "x.bak"},
        {"週報.txt", "週報.bak"},
    };
    for (const auto& [name, backup] : backups) EXPECT_EQ(io::backup_name(name), backup) << name;

    // Names are limited to 255 bytes in UTF-8: 85 × 週 is 255 bytes and passes, 86 is 258 and is
    // refused; a slash or backslash anywhere counts as a folder.
    const std::pair<QString, std::optional<QString>> typed[] = {
        {"", io::msg::kNoName},
        {"   ", io::msg::kNoName},
        {"sub/x.dat", io::msg::kNameWithFolder},
        {"/etc/x.dat", io::msg::kNameWithFolder},
        {"..\\x.dat", io::msg::kNameWithFolder},
        {"..", io::msg::kNotAFileName.arg("..")},
        {".", io::msg::kNotAFileName.arg(".")},
        {QString(86, QChar(u'週')), io::msg::kNameTooLong},  // 258 bytes in UTF-8
        {"2009-04-12.dat", std::nullopt},
        {"week", std::nullopt},
        {QString(85, QChar(u'週')), std::nullopt},
    };
    for (const auto& [name, why] : typed)
        EXPECT_EQ(io::unusable_name(name), why) << name.toStdString();
}

}  // namespace
}  // namespace hm
