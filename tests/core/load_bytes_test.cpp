// Start-up's reading from bytes in memory, and inputs the fuzz targets found whose state did not
// come back the same after a write and a read.

#include "core/load_bytes.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/test_folder.h"

namespace hm {
namespace {

using test::TestFolder;

FileContents bytes_of(const TestFolder& folder, DataFile f) {
    QFile file(folder.data_file(file_name(f)));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

DataBytes folder_bytes(const TestFolder& folder) {
    return {bytes_of(folder, DataFile::Day),   bytes_of(folder, DataFile::Yobimem),
            bytes_of(folder, DataFile::Mem),   bytes_of(folder, DataFile::Jyoho),
            bytes_of(folder, DataFile::Time),  bytes_of(folder, DataFile::Opt),
            bytes_of(folder, DataFile::Teabua)};
}

void expect_same_state(const Session& a, const Session& b) {
    EXPECT_EQ(a.roster.sun_day, b.roster.sun_day);
    EXPECT_EQ(a.roster.line_names, b.roster.line_names);
    EXPECT_EQ(a.roster.period_times, b.roster.period_times);
    EXPECT_EQ(a.roster.line_allowances, b.roster.line_allowances);
    EXPECT_EQ(a.roster.line_sales, b.roster.line_sales);
    EXPECT_EQ(a.members.count, b.members.count);
    EXPECT_EQ(a.members.names, b.members.names);
    EXPECT_EQ(a.members.pay_strings, b.members.pay_strings);
    EXPECT_EQ(a.members.bands, b.members.bands);
    EXPECT_EQ(a.options, b.options);
}

// The byte reader is the folder load without the disk: same state, same warnings, same order.
TEST(LoadBytes, ReadsAsStartUpLoadsTheFolder) {
    struct Case {
        const char* fixture;
        QStringList missing;
        bool round_trips = true;  // false: names the code page cannot hold come back as "?"
    };
    const Case cases[] = {
        {"full", {}},
        {"startup/garbage", {}, false},
        {"startup/mem_names_short", {"jyoho.dat", "opt.dat"}},
        {"startup/time_895", {"day.dat", "teabua.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TestFolder folder;
        folder.copy_fixture("base");
        folder.copy_fixture(c.fixture);
        for (const QString& name : c.missing) QFile::remove(folder.data_file(name));

        Session from_folder{ProgramFolder(folder.root())};
        QStringList folder_warnings;
        const bool folder_opt =
            load_all(from_folder, [&](const QString& t) { folder_warnings << t; });

        Session from_bytes{ProgramFolder(folder.root())};
        QStringList byte_warnings;
        const bool bytes_opt = read_all(folder_bytes(folder), from_bytes,
                                        [&](const QString& t) { byte_warnings << t; });

        EXPECT_EQ(byte_warnings, folder_warnings);
        EXPECT_EQ(bytes_opt, folder_opt);
        expect_same_state(from_bytes, from_folder);
        if (!c.round_trips) continue;
        // What was read writes back to bytes that read again without a warning to the same state.
        Session again{ProgramFolder(folder.root())};
        read_all(all_file_bytes(from_bytes), again,
                 [](const QString& t) { ADD_FAILURE() << "warning: " << t.toStdString(); });
        expect_same_state(again, from_bytes);
    }
}

DataBytes members_only(const QByteArray& mem, const QByteArray& jyoho) {
    DataBytes files;
    files.mem = mem;
    files.jyoho = jyoho;
    return files;
}

Session read_bytes(const DataBytes& files, QStringList* warnings = nullptr) {
    Session s{ProgramFolder(QString())};
    read_all(files, s, [&](const QString& t) {
        if (warnings) *warnings << t;
    });
    return s;
}

TEST(LoadBytes, ShortJyohoLeavesNoBandPairTheNextStartWouldReset) {
    // The file ends after the early-morning start: 12 against the default end 8 is reset as soon
    // as it is read, as a complete file holding 12 and 8 would be.
    const QByteArray mem = " 1 \r\n山田\r\n";
    const QByteArray short_jyoho = " 8 \r\n 1.25 \r\n 12 \r\n";
    QStringList warnings;
    const Session s = read_bytes(members_only(mem, short_jyoho), &warnings);
    EXPECT_TRUE(warnings.contains(msg::kShortFile));
    EXPECT_EQ(s.members.bands.early_start, 6.0f);
    EXPECT_EQ(s.members.bands.early_end, 8.0f);

    // The late-night start alone: 6.5 after a default end of 6 is reset the same way.
    const Session late = read_bytes(members_only(mem, " 8 \r\n 1.25 \r\n 6 \r\n 8 \r\n 6.5 \r\n"));
    EXPECT_EQ(late.members.bands.late_start, 22.0f);
    EXPECT_EQ(late.members.bands.late_end, 6.0f);

    // Values that are fine on their own stay as read.
    const Session fine = read_bytes(members_only(mem, " 7 \r\n 1.5 \r\n 5 \r\n 7.5 \r\n"));
    EXPECT_EQ(fine.members.bands.overtime_threshold, 7.0f);
    EXPECT_EQ(fine.members.bands.early_start, 5.0f);
    EXPECT_EQ(fine.members.bands.early_end, 7.5f);
}

TEST(LoadBytes, OptionValueTextsKeepWhatOnlyTheReaderTreatsAsBlank) {
    // Lines 12..17 hold the formula values. Blanks around them go; other white space stays, so
    // that the text matches its number and never begins with a quote that would swallow the
    // following lines once the file is written again.
    QByteArray opt;
    for (int i = 0; i < 11; ++i) opt += " 0 \r\n";
    opt += "  0001.50 \t\r\n";  // 12: blanks only
    opt += "\v5\r\n";           // 13: a vertical tab before the number
    opt += "\f\"1\r\n";         // 14: a form feed, then a quote
    opt += "\"  2.5 \"\r\n";    // 15: quoted, blanks inside the quotes
    opt += " 0 \r\n 0 \r\n -100 \r\n 5000 \r\n";
    for (int i = 0; i < 6; ++i) opt += " 0 \r\n";

    DataBytes files;
    files.opt = opt;
    QStringList warnings;
    const Session s = read_bytes(files, &warnings);
    ASSERT_FALSE(warnings.contains(msg::kShortFile));
    EXPECT_EQ(s.options.formula_texts[0], "0001.50");
    EXPECT_DOUBLE_EQ(s.options.formula_values[0], 1.5);
    EXPECT_EQ(s.options.formula_texts[1], "\v5");
    EXPECT_DOUBLE_EQ(s.options.formula_values[1], 0.0);  // the number reader stops at the tab
    EXPECT_EQ(s.options.formula_texts[2], "\f\"1");
    EXPECT_EQ(s.options.formula_texts[3], "2.5");
    EXPECT_DOUBLE_EQ(s.options.formula_values[3], 2.5);
    EXPECT_DOUBLE_EQ(s.options.lower_limit, -100);
    EXPECT_DOUBLE_EQ(s.options.upper_limit, 5000);

    // Written and read again: the same options, the odd texts included.
    DataBytes written;
    written.opt = file_bytes(s, DataFile::Opt);
    const Session again = read_bytes(written);
    EXPECT_EQ(again.options, s.options);
}

}  // namespace
}  // namespace hm
