// Writing the working files and reading them back.

#include "core/data_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/same_state.h"
#include "support/test_folder.h"
#include "text/text_codec.h"
#include "text/text_file.h"

namespace hm {
namespace {

using test::TestFolder;

using test::expect_same_state;
// Tests the working data files of a Session. store writes one file and store_all writes several as
// a group. load_all reads them all and passes any warnings to a callback, and file_bytes gives the
// exact bytes a file would hold. tricky_state fills a session with values that stress the text
// layout. The tests require that writing and reading back gives the same state and bytes, that
// fixed line layouts hold, that failed writes leave old files, and that missing_files reports only
// absent files. kAll lists every data file for the loops.
constexpr const auto& kAll = test::kAllDataFiles;

// Names mix full-width signs, half-width kana and full-width digits. Times include a negative
// start, quarter hours and an end past 24, money includes a fraction and large values, and the
// formula texts keep their own padding and sign beside their values.
Session tricky_state(const QString& root) {
    Session s{ProgramFolder(root)};
    s.roster.sun_day = QDate(2009, 4, 19);
    s.roster.line_names[0] = "山田～花子";
    s.roster.line_names[5] = "鈴木―一郎";
    s.roster.line_names[9] = "ﾔﾏﾀﾞ･ﾊﾟﾝ";
    s.roster.line_names[111] = "佐藤１２３";
    s.roster.period_times[start_index(1, 2, 1)] = 7.5f;
    s.roster.period_times[end_index(1, 2, 1)] = 16.0f;
    s.roster.period_times[start_index(2, 9, 1)] = -1.0f;
    s.roster.period_times[end_index(2, 9, 1)] = 0.25f;
    s.roster.period_times[start_index(6, 15, 4)] = 23.75f;
    s.roster.period_times[end_index(6, 15, 4)] = 25.0f;
    s.roster.line_allowances[3] = 9999;
    s.roster.line_sales[3] = 999999;
    s.roster.line_allowances[4] = 0.5f;
    s.members.count = 2;
    s.members.names[0] = "山田～花子";
    s.members.names[1] = "ﾀﾅｶ";
    s.members.pay_strings[0] = "山田～花・・時給　　001000　1250　1100　1300";
    s.members.pay_strings[1] = "ﾀﾅｶ・・・日給　　008000　1250　0000　0000";
    s.members.bands = {7.5f, 1.3f, 5.0f, 7.0f, 21.0f, 5.0f};
    s.options.day_start = 6;
    s.options.time_unit = 1;
    s.options.formula_ops = {2, 0, 4, 4, 4, 4};
    s.options.formula_texts = {"0001.50", "-0002.25", "0000.00", "0000.00", "0000.00", "0000.00"};
    s.options.formula_values = {1.5, -2.25, 0, 0, 0, 0};
    s.options.lower_limit = -13;
    s.options.upper_limit = 9999;
    return s;
}

TEST(DataFiles, WrittenStateReadsBackIdenticallyAndRewritesTheSameBytes) {
    TestFolder folder;
    folder.make_data();
    const Session written = tricky_state(folder.root());
    // Every file is stored before loading, so load_all finds a complete set and may raise no
    // warning.
    for (DataFile f : kAll) ASSERT_TRUE(store(written, f)) << file_name(f).toStdString();

    Session read{ProgramFolder(folder.root())};
    QStringList warnings;
    load_all(read, [&](const QString& t) { warnings << t; });
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    // Each file rewritten from the state read back must then equal its bytes on disk, so no value
    // drifts over a round trip.
    expect_same_state(written, read);
    for (DataFile f : kAll) {
        EXPECT_EQ(file_bytes(read, f), folder.get(file_name(f))) << file_name(f).toStdString();
    }
}

TEST(DataFiles, FixtureFilesRewriteToTheirOwnBytes) {
    TestFolder folder;
    folder.copy_fixture("base");
    Session s{ProgramFolder(folder.root())};
    // Any warning while loading the fixture fails the test.
    load_all(s, [](const QString& t) { ADD_FAILURE() << t.toStdString(); });
    for (DataFile f : kAll) {
        EXPECT_EQ(file_bytes(s, f), folder.get(file_name(f))) << file_name(f).toStdString();
    }
}

TEST(DataFiles, LineLayouts) {
    TestFolder folder;
    const Session s = tricky_state(folder.root());
    // day.dat holds year, month and day, each between spaces, one per CRLF line.
    EXPECT_EQ(file_bytes(s, DataFile::Day), " 2009 \r\n 4 \r\n 19 \r\n");
    const QStringList teabua = test::cp932_lines(file_bytes(s, DataFile::Teabua));
    ASSERT_EQ(teabua.size(), 112);
    // Each teabua.dat line holds a slot's allowance and sales; 0.5 is written .5 without a leading
    // zero.
    EXPECT_EQ(teabua[3], " 9999  999999 ");
    EXPECT_EQ(teabua[4], " .5  0 ");
    const QStringList time = test::cp932_lines(file_bytes(s, DataFile::Time));
    // 896 lines are 112 slots times four periods times a start and an end. A negative value takes
    // the place of the leading space, so -1 is written "-1 " but 0.25 is " .25 ".
    ASSERT_EQ(time.size(), 896);
    EXPECT_EQ(time[start_index(2, 9, 1)], "-1 ");
    EXPECT_EQ(time[end_index(2, 9, 1)], " .25 ");
    const QStringList opt = test::cp932_lines(file_bytes(s, DataFile::Opt));
    ASSERT_EQ(opt.size(), 25);
    EXPECT_EQ(opt[0], " 6 ");
    // The second formula text is stored exactly as typed, and the lower limit -13 follows five
    // lines later.
    EXPECT_EQ(opt[12], "-0002.25");
    EXPECT_EQ(opt[17], "-13 ");
    EXPECT_EQ(opt[24], " 0 ");
    EXPECT_EQ(test::cp932_lines(file_bytes(s, DataFile::Jyoho)).size(), 6 + 1 + 2);
}

TEST(DataFiles, SavedWeekLayoutHas2nPlus1268Lines) {
    TestFolder folder;
    Session s = tricky_state(folder.root());
    for (int n : {1, 2, 30}) {
        s.members.count = n;
        const QStringList lines = test::cp932_lines(saved_week_bytes(s));
        ASSERT_EQ(lines.size(), 2 * n + 1268);
        EXPECT_EQ(lines[0], QString(" %1 ").arg(n));
        EXPECT_EQ(lines[n + 7], QString(" %1 ").arg(n));
        EXPECT_EQ(lines[n + 1], " 7.5 ");  // overtime_threshold follows the names
        EXPECT_EQ(lines[2 * n + 8], " 2009 ");
        EXPECT_EQ(lines[2 * n + 11], "山田～花子");
        EXPECT_EQ(lines[2 * n + 123 + start_index(1, 2, 1)], " 7.5 ");
        EXPECT_EQ(lines[2 * n + 1019], " 6 ");           // day_start
        EXPECT_EQ(lines[2 * n + 1044 + 3], " 9999 ");    // allowances
        EXPECT_EQ(lines[2 * n + 1156 + 3], " 999999 ");  // sales
    }
}

TEST(DataFiles, FailedWriteLeavesTheOldFileAndSaysSo) {
    TestFolder folder;
    folder.copy_fixture("base");
    const QByteArray before = folder.get("time.dat");
    Session s = tricky_state(folder.root());
    // Read-only file in a read-only folder: neither a new file nor a write in place.
    QFile::setPermissions(folder.data_file("time.dat"), QFileDevice::ReadOwner);
    QFile::setPermissions(folder.data(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Where the folder stays writable anyway, write permission is put back and the test is
    // skipped.
    if (QFileInfo(folder.data()).isWritable()) {
        QFile::setPermissions(folder.data(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        GTEST_SKIP() << "running as a user that may write anywhere";
    }
    EXPECT_FALSE(store(s, DataFile::Time));
    // The safety copy fails as well, and ten1.dat is never created.
    EXPECT_FALSE(store_safety_copy(s));
    // Write permission comes back before the checks that read the folder.
    QFile::setPermissions(folder.data(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(folder.get("time.dat"), before);
    EXPECT_FALSE(QFile::exists(folder.data_file("ten1.dat")));
}

TEST(DataFiles, UnwritableTargetsFailTheWrite) {
    TestFolder folder;  // no data folder at all
    const Session s = tricky_state(folder.root());
    // Without a data folder even day.dat cannot be stored.
    EXPECT_FALSE(store(s, DataFile::Day));

    // A folder standing where the file should be defeats the write even for root; the other
    // files of the folder stay as they were.
    folder.copy_fixture("base");
    const QByteArray before = folder.get("mem.dat");
    QFile::remove(folder.data_file("time.dat"));
    QDir().mkpath(folder.data_file("time.dat") + "/x");
    EXPECT_FALSE(store(s, DataFile::Time));
    EXPECT_EQ(folder.get("mem.dat"), before);
    // Six plain files remain: the fixture's files without time.dat, with no temporary file left
    // behind.
    EXPECT_EQ(QDir(folder.data()).entryList(QDir::Files).size(), 6);
}

TEST(DataFiles, SeveralFilesAreStoredAllOrNone) {
    TestFolder folder;
    folder.copy_fixture("base");
    const Session s = tricky_state(folder.root());
    QHash<QString, QByteArray> before;
    for (DataFile f : kAll) before[file_name(f)] = folder.get(file_name(f));
    {
        // The fault hits jyoho.dat at byte 100 while three files are stored. store_all names
        // jyoho.dat as the failure, and no file of the group changes, not even mem.dat listed
        // before it.
        text::testing::WriteFault fault(100, data_path(s, DataFile::Jyoho));
        EXPECT_EQ(store_all(s, {DataFile::Mem, DataFile::Jyoho, DataFile::Time}), DataFile::Jyoho);
    }
    for (DataFile f : kAll) EXPECT_EQ(folder.get(file_name(f)), before[file_name(f)]);
    // Seven files, hidden ones included, show that no temporary copy was left.
    EXPECT_EQ(QDir(folder.data()).entryList(QDir::Files | QDir::Hidden).size(), 7);

    // Without the fault the group is written and nullopt returned, while day.dat outside the group
    // keeps its bytes.
    EXPECT_EQ(store_all(s, {DataFile::Mem, DataFile::Jyoho, DataFile::Time}), std::nullopt);
    for (DataFile f : {DataFile::Mem, DataFile::Jyoho, DataFile::Time}) {
        EXPECT_EQ(folder.get(file_name(f)), file_bytes(s, f));
    }
    EXPECT_EQ(folder.get("day.dat"), before["day.dat"]);
}

TEST(DataFiles, OnlyFilesNotThereAtAllAreMissing) {
    TestFolder folder;
    const Session s{ProgramFolder(folder.root())};
    // With no data folder nothing can be written, so nothing is reported missing.
    EXPECT_TRUE(missing_files(s).empty());  // no data folder: nothing can be written
    folder.copy_fixture("base");
    QFile::remove(folder.data_file("teabua.dat"));
    QFile::remove(folder.data_file("day.dat"));
    QFile::remove(folder.data_file("mem.dat"));
    QFile::remove(folder.data_file("time.dat"));
    QDir().mkpath(folder.data_file("time.dat"));  // there, but no file: not missing
    // A short opt.dat is present, so it is not missing, however damaged.
    folder.put("opt.dat", "short");
    // mem.dat alone: jyoho.dat is there and must not be paired with fallback members.
    EXPECT_EQ(missing_files(s), (std::vector<DataFile>{DataFile::Day, DataFile::Teabua}));
    // Once jyoho.dat is gone as well, mem.dat and jyoho.dat are both reported, in the order day,
    // mem, jyoho, teabua.
    QFile::remove(folder.data_file("jyoho.dat"));
    EXPECT_EQ(missing_files(s), (std::vector<DataFile>{DataFile::Day, DataFile::Mem,
                                                       DataFile::Jyoho, DataFile::Teabua}));
}

}  // namespace
}  // namespace hm
