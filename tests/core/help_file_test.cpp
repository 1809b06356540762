// Reading help files, and the help texts shipped with the program.

#include "core/help_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "text/text_codec.h"

namespace hm {
namespace {

TEST(HelpFile, ItemsLoseTheirFirstCharacter) {
    const struct {
        QByteArray bytes;
        int limit;
        QStringList lines;
    } cases[] = {
        {text::encode_cp932("・入力します\r\n"), 200, {"入力します"}},
        {text::encode_cp932("・一行目\r\n\r\n・三行目\r\n"), 200, {"一行目", "", "三行目"}},
        {text::encode_cp932("  ・a, ・b\r\n・c"), 200, {"a", "b", "c"}},
        {text::encode_cp932("・1\r\n・2\r\n・3\r\n"), 2, {"1", "2"}},
        {QByteArray(), 200, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(help_lines(c.bytes, c.limit), c.lines) << c.bytes.data();
}

TEST(HelpFile, LimitsAndStepping) {
    for (int no = 0; no < kHelpTopics; ++no) {
        const bool longer = no == 2 || no == 12 || no == 13;
        EXPECT_EQ(help_item_limit(no, HelpOpen::Menu), longer ? 250 : 200) << no;
        EXPECT_EQ(help_item_limit(no, HelpOpen::Step), 300) << no;
    }
    EXPECT_EQ(next_help(13), 0);
    EXPECT_EQ(previous_help(0), 13);
    EXPECT_EQ(next_help(1), 2);
    // The later topics follow one another and lead into the round of the fourteen.
    EXPECT_EQ(next_help(14), 15);
    EXPECT_EQ(next_help(16), 0);
    EXPECT_EQ(previous_help(14), 13);
    EXPECT_EQ(previous_help(16), 15);
}

// Every topic ships a text that decodes cleanly, ends its lines with CR LF and fits the limit
// of its menu item.
TEST(HelpFile, ShippedTextsAreComplete) {
    const QString folder = QStringLiteral(HM_TEST_DATA "/../../help");
    for (int no = 0; no < kHelpTopics; ++no) {
        const QString name = QString::fromUtf8(kHelpTopicTable[no].file);
        QFile f(folder + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name.toStdString();
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << name.toStdString();
        EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n")) << name.toStdString();
        const QString text = text::decode_cp932(bytes);
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << name.toStdString();
        EXPECT_EQ(text::encode_cp932(text), bytes) << name.toStdString();
        // One item per line: no comma or quote splits a line.
        EXPECT_FALSE(text.contains(',') || text.contains('"')) << name.toStdString();
        const qsizetype lines = bytes.count("\r\n");
        EXPECT_LE(lines, help_item_limit(no, HelpOpen::Menu)) << name.toStdString();
        // Every line carries the margin character that the viewer takes away, and it is not a
        // blank that the item reader would skip in its place.
        for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            EXPECT_TRUE(line.startsWith(QChar(0x3000))) << name.toStdString();
        }
    }
}

// The texts say what the program does now.
TEST(HelpFile, ShippedTextsTellWhatTheProgramDoes) {
    const QString folder = QStringLiteral(HM_TEST_DATA "/../../help");
    const auto read = [&](const char* name) {
        QFile f(folder + '/' + QString::fromUtf8(name));
        return f.open(QIODevice::ReadOnly) ? text::decode_cp932(f.readAll()) : QString();
    };
    const struct {
        const char* file;
        const char* says;
        const char* no_longer;
    } cases[] = {
        {"print.txt", "印刷プレビュー", "「files」フォルダに保存され"},
        {"clr.txt", "「編集」→「元に戻す」で戻せます", "消したデータは元に戻せません"},
        {"caren.txt", "下線付きの太字", "色が付いています"},
        {"wariate.txt", "目標人数", nullptr},
        {"check.txt", "勤務チェック", nullptr},
        {"undo.txt", "元に戻す", nullptr},
        {"target.txt", "目標人数", nullptr},
    };
    for (const auto& c : cases) {
        const QString text = read(c.file);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.file;
        if (c.no_longer) {
            EXPECT_FALSE(text.contains(QString::fromUtf8(c.no_longer))) << c.file;
        }
    }
}

}  // namespace
}  // namespace hm
