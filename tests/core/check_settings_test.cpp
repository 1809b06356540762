// The limits of the working-time check and their file check.dat.

#include "core/check_settings.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/test_folder.h"
#include "text/text_file.h"

namespace hm {
namespace {

using test::TestFolder;

// Tests check.dat, which holds the eight whole-number limits of the working-time check.
// store_check_settings writes one value per line as " n " with CRLF. load_check_settings and
// read_check_settings read it back as Ok, Missing, Damaged or Unreadable, falling back to the
// defaults when it is not Ok. check_file_message words each state. Loading never rewrites a
// damaged or unreadable file, and a failed store leaves the old file in place. changed builds
// non-default limits through check_settings_of, whose eight values follow the file's line order.
CheckSettings changed() { return check_settings_of({5, 30, 9, 90, 12, 7, 38, 2}); }

TEST(CheckSettings, RoundTripThroughTheFile) {
    TestFolder t;
    t.make_data();
    const ProgramFolder folder(t.root());
    // Without a file the state is Missing and the defaults apply.
    EXPECT_EQ(load_check_settings(folder).state, CheckFileState::Missing);
    EXPECT_EQ(load_check_settings(folder).settings, CheckSettings{});

    ASSERT_TRUE(store_check_settings(folder, changed()));
    EXPECT_EQ(t.get(kCheckFileName), QByteArray(" 5 \r\n 30 \r\n 9 \r\n 90 \r\n 12 \r\n 7 \r\n"
                                                " 38 \r\n 2 \r\n"));
    const CheckLoad back = load_check_settings(folder);
    EXPECT_EQ(back.state, CheckFileState::Ok);
    EXPECT_EQ(back.settings, changed());

    // The defaults as the file holds them.
    EXPECT_EQ(check_settings_bytes(CheckSettings{}),
              QByteArray(" 6 \r\n 45 \r\n 8 \r\n 60 \r\n 11 \r\n 8 \r\n 40 \r\n 1 \r\n"));
}

// LF endings, a UTF-8 mark and lines past the eighth are accepted. A missing, non-integer,
// negative or out-of-range value, or text after a number, damages the whole file.
TEST(CheckSettings, ReadTolerantly) {
    const struct {
        const char* what;
        QByteArray bytes;
        CheckFileState state;
    } cases[] = {
        {"line feeds only and no blanks", "6\n45\n8\n60\n11\n8\n40\n1\n", CheckFileState::Ok},
        {"a UTF-8 mark", "\xEF\xBB\xBF 6 \r\n 45 \r\n 8 \r\n 60 \r\n 11 \r\n 8 \r\n 40 \r\n 1 \r\n",
         CheckFileState::Ok},
        {"values after the eighth", "6\r\n45\r\n8\r\n60\r\n11\r\n8\r\n40\r\n1\r\n99\r\n",
         CheckFileState::Ok},
        {"empty", "", CheckFileState::Damaged},
        {"short", "6\r\n45\r\n8\r\n60\r\n11\r\n8\r\n40\r\n", CheckFileState::Damaged},
        {"not a number", "6\r\n45\r\nabc\r\n60\r\n11\r\n8\r\n40\r\n1\r\n", CheckFileState::Damaged},
        {"a number with text after it", "6\r\n45x\r\n8\r\n60\r\n11\r\n8\r\n40\r\n1\r\n",
         CheckFileState::Damaged},
        {"not whole", "6.5\r\n45\r\n8\r\n60\r\n11\r\n8\r\n40\r\n1\r\n", CheckFileState::Damaged},
        {"above its range", "6\r\n45\r\n8\r\n60\r\n11\r\n25\r\n40\r\n1\r\n",
         CheckFileState::Damaged},
        {"below its range", "0\r\n45\r\n8\r\n60\r\n11\r\n8\r\n40\r\n1\r\n",
         CheckFileState::Damaged},
        {"negative", "6\r\n-45\r\n8\r\n60\r\n11\r\n8\r\n40\r\n1\r\n", CheckFileState::Damaged},
    };
    for (const auto& c : cases) {
        const CheckLoad r = read_check_settings(c.bytes);
        EXPECT_EQ(r.state, c.state) << c.what;
        // Whatever was wrong, the check runs with the defaults.
        if (c.state == CheckFileState::Damaged) {
            EXPECT_EQ(r.settings, CheckSettings{}) << c.what;
        }
    }
}

TEST(CheckSettings, DamagedOrUnreadableFileIsToldAndLeftAlone) {
    TestFolder t;
    t.make_data();
    const ProgramFolder folder(t.root());
    // Two values out of eight make the file damaged.
    t.put(kCheckFileName, "6\r\n45\r\n");
    const CheckLoad r = load_check_settings(folder);
    EXPECT_EQ(r.state, CheckFileState::Damaged);
    EXPECT_EQ(
        check_file_message(r.state, check_file_path(folder)),
        QStringLiteral("勤務チェックの設定ファイル「%1」が壊れています。既定の設定で調べます。"
                       "このファイルは、設定画面で決定するまで書き換えません。")
            .arg(QDir::toNativeSeparators(check_file_path(folder))));
    EXPECT_EQ(t.get(kCheckFileName), QByteArray("6\r\n45\r\n"));

    QDir(t.data()).remove(kCheckFileName);
    // A folder with the file's name exists yet cannot be read as a file, which gives Unreadable
    // rather than Missing.
    QDir(t.data()).mkdir(kCheckFileName);
    EXPECT_EQ(load_check_settings(folder).state, CheckFileState::Unreadable);
    EXPECT_TRUE(check_file_message(CheckFileState::Unreadable, "x").contains("読み込めません"));
    // Missing gives no message at all.
    EXPECT_TRUE(check_file_message(CheckFileState::Missing, "x").isEmpty());
    // A folder in the file's place is never replaced.
    EXPECT_FALSE(store_check_settings(folder, changed()));
    EXPECT_TRUE(QFileInfo(check_file_path(folder)).isDir());
}

TEST(CheckSettings, FailedWriteLeavesTheOldFile) {
    TestFolder t;
    t.make_data();
    const ProgramFolder folder(t.root());
    ASSERT_TRUE(store_check_settings(folder, changed()));
    const QByteArray before = t.get(kCheckFileName);
    // WriteFault makes writing check_file_path fail at byte 0 and then at byte 10, and each store
    // must report the failure.
    for (qint64 at : {0, 10}) {
        text::testing::WriteFault fault(at, check_file_path(folder));
        EXPECT_FALSE(store_check_settings(folder, CheckSettings{}));
    }
    EXPECT_EQ(t.get(kCheckFileName), before);
    // Hidden files are listed too, so a temporary file left behind would show up beside the
    // settings file.
    EXPECT_EQ(QDir(t.data()).entryList(QDir::Files | QDir::Hidden), QStringList{kCheckFileName});
}

}  // namespace
}  // namespace hm
