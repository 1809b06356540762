// Start-up reading of the working files: each case is the valid "base" folder with one change.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <functional>

#include "core/data_files.h"
#include "support/test_folder.h"
#include "text/text_file.h"

namespace hm {
namespace {

using test::TestFolder;

// One start-up scenario. The base fixture is copied first, then the optional overrides folder,
// then the listed files are deleted, then prepare runs; the warnings must arrive in exactly the
// listed order and check inspects the loaded Session. The defaults mean no overrides, nothing
// removed, no warnings and no-op hooks, so a case spells out only what it changes.
struct StartupCase {
    const char* name;
    // EveryCase prefixes "startup/" and copies this folder after base, so its files replace the
    // base copies of the same name.
    const char* overrides = nullptr;  // folder under tests/data/startup
    // Deleted after the overrides are copied and before prepare, so a prepare hook can put
    // something else under the same name, as the day.dat folder case does.
    QStringList missing = {};         // base files removed
    // Order matters because EveryCase compares the whole list. Entries made by unreadable() are
    // placeholders that expected_text expands once the case's folder exists.
    QStringList warnings = {};
    // Runs after load_all on the loaded session, and also after the warnings have been compared.
    std::function<void(const Session&)> check = [](const Session&) {};
    // Runs on the prepared folder before the Session is built, which lets a case swap in FIFOs,
    // links, oversized files or hand-written bytes.
    std::function<void(TestFolder&)> prepare = [](TestFolder&) {};
};

// The expected warning for a file that is there but cannot be read; the path is filled in
// once the case's folder exists.
QString unreadable(const QString& name) { return "unreadable:" + name; }
// Plain warnings pass through unchanged. For "unreadable:time.dat" the prefix is cut off, the name
// is resolved inside this case's folder, its separators are made native, and the result is filled
// into msg::kUnreadable. This has to run per case because every TestFolder has its own root path.
QString expected_text(const QString& warning, const TestFolder& folder) {
    if (!warning.startsWith("unreadable:")) return warning;
    return msg::kUnreadable.arg(
        QDir::toNativeSeparators(folder.data_file(warning.mid(int(qstrlen("unreadable:"))))));
}

// The base copy is removed first because mkfifo fails on an existing path. The mode 0600 gives the
// owner read and write.
void make_fifo(TestFolder& f, const QString& name) {
    QFile::remove(f.data_file(name));
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.data_file(name)).constData(), 0600), 0);
}

// The copied file is removed first because QFile::link returns false when the link name already
// exists.
void replace_with_link(TestFolder& f, const QString& name, const QString& target) {
    QFile::remove(f.data_file(name));
    ASSERT_TRUE(QFile::link(target, f.data_file(name)));
}

// The single warning text the cases expect from a file that ends early or holds garbage, counted
// once per such file.
const QString kShort = msg::kShortFile;

float start_of(const Session& s, int y, int n, int k) { return s.roster.start(y, n, k); }
float end_of(const Session& s, int y, int n, int k) { return s.roster.end(y, n, k); }

// True only when every entry of period_times is exactly 0.0. A lone -1 start or 25 end counts as a
// stored period, so this is the test for a cleared roster.
bool no_periods(const Session& s) {
    for (float t : s.roster.period_times) {
        if (t != 0.0f) return false;
    }
    return true;
}

// Each entry is {name, overrides, missing, warnings, check[, prepare]}. The base case pins the
// reference values that the other cases are measured against.
std::vector<StartupCase> cases() {
    return {
        {"base folder loads without a warning",
         nullptr,
         {},
         {},
         [](const Session& s) {
             // day(i) counts from sun_day, so day(6) is six days later: 2009-04-19 plus 6 gives
             // 2009-04-25.
             EXPECT_EQ(s.roster.sun_day, QDate(2009, 4, 19));
             EXPECT_EQ(s.roster.day(6), QDate(2009, 4, 25));
             // Names are kept exactly as read, wave dash and full-width marks included, and
             // half-width katakana is not widened.
             EXPECT_EQ(s.roster.line_names[0], "山田～花子");
             EXPECT_EQ(s.roster.line_names[111], "鈴木―一郎・二");
             EXPECT_EQ(s.members.count, 3);
             EXPECT_EQ(s.members.names[2], "ﾀﾅｶ");
             EXPECT_EQ(s.members.pay_strings[1], "佐藤１・・・日給　　008000　1250　0000　0000");
             // -1 and 25 are the out-of-day start and end values. They load unchanged here and
             // also survive the repair case below.
             EXPECT_EQ(start_of(s, 0, 8, 1), -1.0f);
             EXPECT_EQ(end_of(s, 0, 8, 2), 25.0f);
             EXPECT_EQ(start_of(s, 2, 3, 1), 10.0f);
             // A quarter-hour end of 10.25 loads exactly, so stored times are not rounded to whole
             // hours.
             EXPECT_EQ(end_of(s, 2, 3, 1), 10.25f);
             EXPECT_EQ(s.options.day_start, 6.0f);
             EXPECT_EQ(s.options.yen_rounding, 2);
             // Each formula is kept twice: the text stays as written, "-0002.25", and the parsed
             // value beside it is -2.25.
             EXPECT_EQ(s.options.formula_texts[2], "-0002.25");
             EXPECT_DOUBLE_EQ(s.options.formula_values[2], -2.25);
             EXPECT_DOUBLE_EQ(s.options.lower_limit, -100);
             EXPECT_EQ(s.roster.line_allowances[8], 0.5f);
             // 999999 is the largest sales value; the clamp case further down lands on the same
             // number.
             EXPECT_EQ(s.roster.line_sales[8], 999999.0f);
         }},
        {"day.dat missing gives the initial week",
         nullptr,
         {"day.dat"},
         {msg::kNoDay},
         [](const Session& s) {
             // With no day.dat the initial week runs from 2001-12-30 to 2002-01-05. The short,
             // unreadable and no-data-folder cases expect this same date.
             EXPECT_EQ(s.roster.sun_day, QDate(2001, 12, 30));
             EXPECT_EQ(s.roster.day(6), QDate(2002, 1, 5));
         }},
        {"day.dat of two lines is short and keeps the initial week",
         "day_short",
         {},
         {kShort},
         [](const Session& s) { EXPECT_EQ(s.roster.sun_day, QDate(2001, 12, 30)); }},
        {"month 13 rolls over into the next year",
         "day_rollover",
         {},
         {},
         [](const Session& s) { EXPECT_EQ(s.roster.sun_day, QDate(2010, 1, 3)); }},
        {"yobimem.dat missing empties every slot name",
         nullptr,
         {"yobimem.dat"},
         {msg::kNoYobimem},
         [](const Session& s) {
             // Every slot name is empty, not just the first one.
             for (const QString& n : s.roster.line_names) EXPECT_TRUE(n.isEmpty());
         }},
        {"short yobimem.dat keeps the names read",
         "yobimem_short",
         {},
         {kShort},
         [](const Session& s) {
             // A short yobimem.dat keeps the lines it has, with blank lines giving empty names,
             // rather than discarding the whole file.
             EXPECT_EQ(s.roster.line_names[0], "甲");
             EXPECT_EQ(s.roster.line_names[1], "");
             EXPECT_EQ(s.roster.line_names[2], "乙");
             EXPECT_EQ(s.roster.line_names[3], "");
         }},
        {"mem.dat missing gives the fallback registry",
         nullptr,
         {"mem.dat"},
         {msg::kNoMembers},
         [](const Session& s) {
             // The fallback registry has one member, but names[29] is also "エラー", so all 30 name
             // entries are filled and not only the first.
             EXPECT_EQ(s.members.count, 1);
             EXPECT_EQ(s.members.names[29], "エラー");
             EXPECT_EQ(s.members.pay_strings[0], kErrorPayString);
         }},
        {"jyoho.dat missing gives the fallback registry",
         nullptr,
         {"jyoho.dat"},
         {msg::kNoMembers},
         [](const Session& s) { EXPECT_EQ(s.members.names[0], "エラー"); }},
        {"empty mem.dat is short",
         "mem_empty",
         {},
         {kShort},
         [](const Session& s) {
             // An empty mem.dat gives the same fallback as a missing one, but the warning is
             // kShort rather than kNoMembers.
             EXPECT_EQ(s.members.count, 1);
             EXPECT_EQ(s.members.names[0], "エラー");
         }},
        {"a member count of 0 gives one member named ファイルエラー",
         "mem_zero",
         {},
         {},
         [](const Session& s) {
             // A count of 0 raises no warning and yields a different name from the fallback for a
             // missing or short file.
             EXPECT_EQ(s.members.count, 1);
             EXPECT_EQ(s.members.names[0], "ファイルエラー");
         }},
        {"a count of -5 is treated like 0",
         "mem_count_negative",
         {},
         {},
         [](const Session& s) {
             // A negative count takes the same path as 0: one member, no warning.
             EXPECT_EQ(s.members.count, 1);
             EXPECT_EQ(s.members.names[0], "ファイルエラー");
         }},
        {"fewer names than the count is short and skips jyoho.dat",
         "mem_names_short",
         {},
         {kShort},
         [](const Session& s) {
             // Names read before the file ran out are kept and the rest become "エラー". Pay strings
             // stay at kErrorPayString because jyoho.dat is not read after a short mem.dat.
             EXPECT_EQ(s.members.names[0], "山田～花子");
             EXPECT_EQ(s.members.names[1], "エラー");
             EXPECT_EQ(s.members.pay_strings[0], kErrorPayString);
         }},
        {"a count of 9999 never reaches past 30 members",
         "mem_count_huge",
         {},
         {kShort},
         [](const Session& s) {
             // The count is capped at 30 names, and kShort is still expected for this fixture.
             EXPECT_EQ(s.members.count, 30);
             EXPECT_EQ(s.members.names[29], "人29");
         }},
        {"40 members keep the first 30 names and pay strings",
         "mem_count_40",
         {},
         {},
         [](const Session& s) {
             // Forty entries load without a warning and only the first 30 are kept. Pay string 29
             // begins with name 29, which shows names and pay strings stay paired by index.
             EXPECT_EQ(s.members.count, 30);
             EXPECT_EQ(s.members.names[29], "人29");
             EXPECT_TRUE(s.members.pay_strings[29].startsWith("人29"));
         }},
        {"line 7 of jyoho.dat at 0 resets the bands",
         "jyoho_line7_zero",
         {},
         {},
         [](const Session& s) {
             EXPECT_EQ(s.members.bands, Bands{});
             EXPECT_EQ(s.members.pay_strings[0], kErrorPayString);
             EXPECT_EQ(s.members.names[0], "山田～花子");
         }},
        {"out-of-range bands are corrected silently",
         "jyoho_bands_bad",
         {},
         {},
         [](const Session& s) {
             const Bands& b = s.members.bands;
             // These are corrected values, not the fixture's own; no warning accompanies the
             // correction.
             EXPECT_EQ(b.overtime_threshold, 8.0f);
             EXPECT_EQ(b.overtime_premium, 1.25f);  // an old file's 30 is not a premium we pay
             EXPECT_EQ(b.early_start, 6.0f);        // 7 > 5: the pair is reset
             EXPECT_EQ(b.early_end, 8.0f);
             // The late band is allowed to wrap past midnight, from 22 to 6.
             EXPECT_EQ(b.late_start, 22.0f);
             EXPECT_EQ(b.late_end, 6.0f);
         }},
        {"quarter-hour bands the member dialog offers survive",
         "jyoho_quarter_bands",
         {},
         {},
         [](const Session& s) {
             // Quarter-hour bounds such as 12.25 and 10.75 load exactly and are not rounded or
             // reset.
             EXPECT_EQ(s.members.bands, (Bands{8.0f, 1.25f, 12.25f, 12.75f, 6.5f, 10.75f}));
         }},
        {"short jyoho.dat keeps the values read, checked",
         "jyoho_short",
         {},
         {kShort},
         [](const Session& s) {
             // A short jyoho.dat keeps the values it did read (7 and 2), still passes them through
             // the range checks, and leaves the pay strings at the error text.
             EXPECT_EQ(s.members.bands.overtime_threshold, 7.0f);
             EXPECT_EQ(s.members.bands.overtime_premium, 2.0f);
             EXPECT_EQ(s.members.bands.early_start, 6.0f);
             EXPECT_EQ(s.members.pay_strings[0], kErrorPayString);
         }},
        {"time.dat missing clears the roster",
         nullptr,
         {"time.dat"},
         {msg::kNoTime},
         [](const Session& s) { EXPECT_TRUE(no_periods(s)); }},
        {"time.dat of 895 lines is short and leaves no period",
         "time_895",
         {},
         {kShort},
         [](const Session& s) { EXPECT_TRUE(no_periods(s)); }},
        {"stored times are repaired",
         "time_repair",
         {},
         {},
         [](const Session& s) {
             // The out-of-day markers -1 and 25 survive the repair.
             EXPECT_EQ(start_of(s, 0, 0, 1), -1.0f);
             EXPECT_EQ(end_of(s, 0, 0, 1), 25.0f);
             EXPECT_EQ(start_of(s, 0, 0, 2), 0.0f);  // a start of 24
             EXPECT_EQ(end_of(s, 0, 0, 2), 24.0f);
             EXPECT_EQ(end_of(s, 0, 0, 3), 0.0f);  // 25.5, and then 0 < 3 empties the period
             EXPECT_EQ(start_of(s, 0, 0, 3), 0.0f);
             // A start after its end, 10..8, empties both times rather than swapping them.
             EXPECT_EQ(start_of(s, 0, 0, 4), 0.0f);  // 10..8
             EXPECT_EQ(end_of(s, 0, 0, 4), 0.0f);
             // A start of -1.5 is raised to 0, not to the -1 marker.
             EXPECT_EQ(start_of(s, 1, 0, 1), 0.0f);  // -1.5
             EXPECT_EQ(end_of(s, 1, 0, 1), 4.0f);
             EXPECT_EQ(end_of(s, 1, 0, 2), 24.0f);
         }},
        {"opt.dat missing keeps the defaults",
         nullptr,
         {"opt.dat"},
         {msg::kNoOpt},
         [](const Session& s) { EXPECT_EQ(s.options, Options{}); }},
        {"opt.dat of exactly 19 lines is short",
         "opt_19_lines",
         {},
         {kShort},
         [](const Session& s) {
             // A 19-line opt.dat is rejected as a whole. Every option stays at its default, e.g.
             // upper_limit 99999 and formula text "00000.00".
             EXPECT_EQ(s.options, Options{});
             EXPECT_EQ(s.options.upper_limit, 99999.0);
             EXPECT_EQ(s.options.formula_texts[0], "00000.00");
         }},
        {"teabua.dat missing gives zeros",
         nullptr,
         {"teabua.dat"},
         {msg::kNoTeabua},
         [](const Session& s) { EXPECT_EQ(s.roster.line_allowances[0], 0.0f); }},
        {"large allowance and sales are clamped",
         "teabua_clamped",
         {},
         {},
         [](const Session& s) {
             // Values over the limits are clamped to 99999 and 999999 without a warning.
             EXPECT_EQ(s.roster.line_allowances[0], 99999.0f);
             EXPECT_EQ(s.roster.line_sales[0], 999999.0f);
         }},
        {"short teabua.dat leaves every value at 0",
         "teabua_short",
         {},
         {kShort},
         [](const Session& s) {
             // A short teabua.dat applies none of its values, even ones that come before the point
             // where it ends.
             EXPECT_EQ(s.roster.line_allowances[0], 0.0f);
             EXPECT_EQ(s.roster.line_sales[5], 0.0f);
         }},
        {"binary garbage and invalid code-page bytes are survived",
         "garbage",
         {},
         {kShort, kShort},
         [](const Session& s) {
             // This fixture yields two kShort warnings. Periods are cleared while the member count
             // stays at the base value of 3.
             EXPECT_TRUE(no_periods(s));
             EXPECT_EQ(s.members.count, 3);
         }},
        {"a FIFO named time.dat is not waited on",
         nullptr,
         {},
         {unreadable("time.dat")},
         [](const Session& s) { EXPECT_TRUE(no_periods(s)); },
         [](TestFolder& f) { make_fifo(f, "time.dat"); }},
        {"a FIFO named mem.dat gives the fallback registry",
         nullptr,
         {},
         {unreadable("mem.dat")},
         [](const Session& s) { EXPECT_EQ(s.members.names[0], "エラー"); },
         [](TestFolder& f) { make_fifo(f, "mem.dat"); }},
        {"a link to /dev/zero is not read without end",
         nullptr,
         {},
         {unreadable("teabua.dat")},
         [](const Session& s) { EXPECT_EQ(s.roster.line_allowances[8], 0.0f); },
         [](TestFolder& f) { replace_with_link(f, "teabua.dat", "/dev/zero"); }},
        {"a file larger than any of ours is not read",
         nullptr,
         {},
         {unreadable("opt.dat")},
         [](const Session& s) { EXPECT_EQ(s.options, Options{}); },
         [](TestFolder& f) {
             // Opening ReadWrite keeps the base content, unlike WriteOnly, which would truncate
             // it; resize then extends the file one byte past the read limit.
             QFile file(f.data_file("opt.dat"));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.resize(text::kMaxReadSize + 1));  // sparse: no disk used
         }},
        {"a folder named day.dat is there but cannot be read",
         nullptr,
         {"day.dat"},
         {unreadable("day.dat")},
         [](const Session& s) { EXPECT_EQ(s.roster.sun_day, QDate(2001, 12, 30)); },
         [](TestFolder& f) { QDir().mkpath(f.data_file("day.dat")); }},
        {"a byte-order mark makes the file UTF-8",
         nullptr,
         {},
         {},
         [](const Session& s) {
             // The BOM case expects the same week and names as the base folder, read as UTF-8.
             EXPECT_EQ(s.roster.sun_day, QDate(2009, 4, 19));
             EXPECT_EQ(s.roster.line_names[0], "山田～花子");
             EXPECT_EQ(s.roster.line_names[1], "ﾀﾅｶ");
             EXPECT_EQ(s.roster.line_names[2], "");
         },
         [](TestFolder& f) {
             // The BOM bytes come before spaced numbers with CRLF endings, so both the BOM and the
             // surrounding spaces must be tolerated when the date is parsed.
             f.put("day.dat", "\xEF\xBB\xBF 2009 \r\n 4 \r\n 19 \r\n");
             QByteArray names = QStringLiteral("\uFEFF山田～花子\r\nﾀﾅｶ\r\n").toUtf8();
             // Pads the file to kSlots lines so it is not short; names[2] onwards are blank and
             // load as empty.
             for (int i = 2; i < kSlots; ++i) names += "\r\n";
             f.put("yobimem.dat", names);
         }},
        {"everything missing warns in start-up order",
         nullptr,
         {"day.dat", "yobimem.dat", "mem.dat", "jyoho.dat", "time.dat", "opt.dat", "teabua.dat"},
         {msg::kNoDay, msg::kNoYobimem, msg::kNoMembers, msg::kNoTime, msg::kNoOpt,
          msg::kNoTeabua}},
    };
}

// Each case gets a fresh TestFolder, so no case sees files left behind by another. The setup order
// is base, overrides, removals, prepare.
TEST(StartupLoad, EveryCase) {
    for (const StartupCase& c : cases()) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        folder.copy_fixture("base");
        if (c.overrides) folder.copy_fixture(QString("startup/") + c.overrides);
        for (const QString& name : c.missing) QFile::remove(folder.data_file(name));
        c.prepare(folder);
        // The session is built on the folder root; load_all then reports each warning through the
        // lambda, in the order it raises them.
        Session s{ProgramFolder(folder.root())};
        QStringList warnings;
        QElapsedTimer timer;
        timer.start();
        load_all(s, [&](const QString& t) { warnings << t; });
        // The 1000 ms bound is what catches the FIFO, /dev/zero and oversized-file cases if a read
        // ever blocks or runs without end.
        EXPECT_LT(timer.elapsed(), 1000);
        QStringList expected;
        // Expected texts are built after prepare, because unreadable paths depend on this case's
        // folder.
        for (const QString& w : c.warnings) expected << expected_text(w, folder);
        EXPECT_EQ(warnings, expected);
        c.check(s);
    }
}

// The folder starts empty with no base copy. The first callback checks the data folder does not
// exist yet, showing it is created only after kNoDataFolder is reported; it exists once loading
// ends.
TEST(StartupLoad, NoDataFolderIsCreatedAfterItsMessage) {
    TestFolder folder;
    Session s{ProgramFolder(folder.root())};
    QStringList warnings;
    load_all(s, [&](const QString& t) {
        warnings << t;
        if (warnings.size() == 1) {
            EXPECT_FALSE(QDir(folder.data()).exists());
        }
    });
    // One warning per file follows the folder message. mem.dat and jyoho.dat share kNoMembers,
    // which gives six warnings for seven files.
    EXPECT_EQ(warnings, (QStringList{msg::kNoDataFolder, msg::kNoDay, msg::kNoYobimem,
                                     msg::kNoMembers, msg::kNoTime, msg::kNoOpt, msg::kNoTeabua}));
    EXPECT_TRUE(QDir(folder.data()).exists());
    EXPECT_EQ(s.roster.sun_day, QDate(2001, 12, 30));
}

// A plain file at the data folder's path blocks mkdir.
TEST(StartupLoad, DataFolderThatCannotBeCreatedIsSaidOnce) {
    TestFolder folder;
    // A file where the folder should be stops its creation, for root too.
    {
        // The scope closes the QFile straight after creating it, leaving an empty file in place.
        QFile blocker(folder.data());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    Session s{ProgramFolder(folder.root())};
    QStringList warnings;
    load_all(s, [&](const QString& t) { warnings << t; });
    // The not-created warning carries the native path and comes right after kNoDataFolder; the
    // missing-file warnings follow in start-up order.
    EXPECT_EQ(warnings,
              (QStringList{msg::kNoDataFolder,
                           msg::kDataFolderNotCreated.arg(QDir::toNativeSeparators(folder.data())),
                           msg::kNoDay, msg::kNoYobimem, msg::kNoMembers, msg::kNoTime, msg::kNoOpt,
                           msg::kNoTeabua}));
    // Writes then fail instead of pretending.
    EXPECT_TRUE(missing_files(s).empty());
    // store reports failure for day.dat instead of claiming a write into the blocked folder.
    EXPECT_FALSE(store(s, DataFile::Day));
}

// Expects two kShort warnings: one for the unbroken time.dat and one for yobimem.dat, which holds
// a single name line.
TEST(StartupLoad, HugeFilesAndLinesAreSurvived) {
    TestFolder folder;
    folder.copy_fixture("base");
    // 10 MB of one character without a line end, and a 100 000-character name line.
    folder.put("time.dat", QByteArray(10 * 1024 * 1024, '7'));
    folder.put("yobimem.dat", QByteArray(100000, 'A') + "\r\n");
    Session s{ProgramFolder(folder.root())};
    QStringList warnings;
    load_all(s, [&](const QString& t) { warnings << t; });
    EXPECT_EQ(warnings, (QStringList{kShort, kShort}));
    // The 100000-character name is kept whole, not cut to some line length.
    EXPECT_EQ(s.roster.line_names[0].size(), 100000);
    EXPECT_TRUE(no_periods(s));
}

// Garbage in a working file (random bytes, NULs, bytes that are not Shift_JIS) gets the
// file-error message, once for that file; what is read from it never puts a control character
// into a name.
TEST(StartupLoad, GarbageWorkingFilesSaySo) {
    // Deterministic linear congruential bytes from seed 12345; the char cast keeps bits 16 to 23
    // of each state, so every run writes the same 4000 bytes.
    QByteArray random;
    quint32 x = 12345;
    for (int i = 0; i < 4000; ++i) {
        x = x * 1103515245u + 12345u;
        random += char(x >> 16);
    }
    // The explicit length of 16 keeps the embedded NULs. The literal is split after \x01 because
    // "\x01D" would otherwise be read as a single hex escape. The contents are a count of 3, then
    // "A\0B", "C\x01D" and "E".
    const QByteArray nul_names = QByteArray(
        "3\r\nA\0B\r\nC\x01"
        "D\r\nE\r\n",
        16);
    struct Case {
        const char* file;
        QByteArray bytes;
    } const cases[] = {
        {"mem.dat", random},
        {"mem.dat", nul_names},
        {"day.dat", random},
        {"day.dat", QByteArray("2009\r\n4\r\n19\r\n\0\0", 14)},
        {"yobimem.dat", random},
        {"yobimem.dat", "\x81\r\n\x82\x20\r\n"},  // lead bytes without their second half
        {"jyoho.dat", random},
        {"time.dat", random},
        {"opt.dat", random},
        {"teabua.dat", random},
    };
    // Each case overwrites one base file, so exactly one kShort, from that file, is expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestFolder folder;
        folder.copy_fixture("base");
        folder.put(c.file, c.bytes);
        Session s{ProgramFolder(folder.root())};
        QStringList warnings;
        load_all(s, [&](const QString& t) { warnings << t; });
        EXPECT_EQ(warnings, QStringList{kShort});
        // A name passes when it contains no character in the Other_Control category, which covers
        // NUL and \x01.
        const auto clean = [](const QString& name) {
            return std::none_of(name.begin(), name.end(),
                                [](QChar ch) { return ch.category() == QChar::Other_Control; });
        };
        // Only entries within the loaded count are checked, since later slots may hold fallback
        // text.
        for (int i = 0; i < s.members.count; ++i) {
            EXPECT_TRUE(clean(s.members.names[i])) << i;
            EXPECT_TRUE(clean(s.members.pay_strings[i])) << i;
        }
        for (const QString& name : s.roster.line_names) EXPECT_TRUE(clean(name));
    }
    // The name around the NUL is kept as it reads.
    TestFolder folder;
    folder.copy_fixture("base");
    folder.put("mem.dat", nul_names);
    Session s{ProgramFolder(folder.root())};
    load_all(s, [](const QString&) {});
    // The NUL is dropped and the text around it joined, so "A\0B" loads as "AB".
    EXPECT_EQ(s.members.names[0], "AB");
}

}  // namespace
}  // namespace hm
