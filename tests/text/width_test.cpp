/*
 * Checks to_full_width and to_half_width, which swap ASCII and half-width katakana with their
 * full-width forms. A half-width kana followed by a voiced or semi-voiced mark is joined into one
 * character where such a character exists, and split back the other way. Characters with no other
 * form, such as kanji, hiragana, tabs and line ends, pass through unchanged.
 */
#include "text/width.h"

#include <gtest/gtest.h>

namespace hm::text {
namespace {

TEST(Width, ToFullWidth) {
    const struct {
        QString half;
        QString full;
    } cases[] = {
        {QStringLiteral("AZ az 09~-!"), QStringLiteral("ＡＺ　ａｚ　０９～－！")},
        {QStringLiteral("｡｢｣､･ｦｧｬｯｰｱﾝ"), QStringLiteral("。「」、・ヲァャッーアン")},
        {QStringLiteral("ｶﾞｻﾞﾀﾞﾂﾞﾄﾞﾊﾞﾎﾞｳﾞ"), QStringLiteral("ガザダヅドバボヴ")},
        {QStringLiteral("ﾊﾟﾋﾟﾎﾟ"), QStringLiteral("パピポ")},
        // Marks that no kana before them can take stay marks of their own.
        {QStringLiteral("ﾞﾟｱﾞﾏﾟｶﾟﾊﾞﾟﾜﾞ"), QStringLiteral("゛゜ア゛マ゜カ゜バ゜ワ゛")},
        {QStringLiteral("ｶ"), QStringLiteral("カ")},
        {QStringLiteral("山田―ガ\t\r\n"), QStringLiteral("山田―ガ\t\r\n")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_full_width(c.half), c.full) << c.half.toStdString();
    }
}

TEST(Width, ToHalfWidth) {
    const struct {
        QString full;
        QString half;
    } cases[] = {
        {QStringLiteral("ＡＺ　ａｚ０９～－！"), QStringLiteral("AZ az09~-!")},
        {QStringLiteral("。「」、・ー゛゜"), QStringLiteral("｡｢｣､･ｰﾞﾟ")},
        {QStringLiteral("ガヅパポヴッァ"), QStringLiteral("ｶﾞﾂﾞﾊﾟﾎﾟｳﾞｯｧ")},
        {QStringLiteral("ヮヰヱヵヶヷひらがな山―"), QStringLiteral("ヮヰヱヵヶヷひらがな山―")},
        {QStringLiteral("abc ｱ"), QStringLiteral("abc ｱ")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_half_width(c.full), c.half) << c.full.toStdString();
    }
}

// Every printable ASCII and half-width katakana character survives full width then half width.
// Among U+3000 to U+30FF, any character that half-width conversion changes must come back under
// full-width conversion.
TEST(Width, EveryConvertibleCharacterRoundTrips) {
    for (char16_t c = 0x20; c <= 0x7E; ++c) {
        EXPECT_EQ(to_half_width(to_full_width(QString(QChar(c)))), QString(QChar(c))) << int(c);
    }
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
        EXPECT_EQ(to_half_width(to_full_width(QString(QChar(c)))), QString(QChar(c))) << int(c);
    }
    for (char16_t c = 0x3000; c <= 0x30FF; ++c) {
        const QString full(QChar{c});
        const QString half = to_half_width(full);
        if (half != full) {
            EXPECT_EQ(to_full_width(half), full) << int(c);
        }
    }
}

}  // namespace
}  // namespace hm::text
