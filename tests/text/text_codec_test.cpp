/*
 * Checks the CP932 conversions. encode_cp932 and decode_cp932 turn text into bytes and back.
 * fits_cp932 and first_unfit_cp932 tell whether text holds a character the encoding lacks, and
 * where. to_cp932_forms swaps look-alike characters for ones the encoding holds. Decoding turns
 * bad bytes and unassigned pairs into U+FFFD, and encoding turns each character it cannot hold
 * into one question mark.
 */
#include "text/text_codec.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

namespace hm::text {
namespace {

// Each int is cast to char, so values from 0x80 to 0xFF land as single raw bytes.
QByteArray bytes_of(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}

TEST(TextCodec, ConverterIsAvailable) { EXPECT_TRUE(QStringDecoder("Windows-31J").isValid()); }

TEST(TextCodec, KnownCharactersMapToTheirWindowsCodes) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("～"), bytes_of({0x81, 0x60})},
        {QStringLiteral("―"), bytes_of({0x81, 0x5C})},
        {QStringLiteral("・"), bytes_of({0x81, 0x45})},
        {QStringLiteral("ｱﾟ"), bytes_of({0xB1, 0xDF})},
        {QStringLiteral("１"), bytes_of({0x82, 0x50})},
        {QStringLiteral("山田"), bytes_of({0x8E, 0x52, 0x93, 0x63})},
        {QStringLiteral("\\~"), bytes_of({0x5C, 0x7E})},
        // Windows keeps the ASCII control codes in place.
        {QStringLiteral("\x1A\x1C\x7F"), bytes_of({0x1A, 0x1C, 0x7F})},
        // Characters with two codes are written with the one Windows chooses.
        {QStringLiteral("￢"), bytes_of({0x81, 0xCA})},
        {QStringLiteral("Ⅰ"), bytes_of({0x87, 0x54})},
        {QStringLiteral("ⅰ"), bytes_of({0xFA, 0x40})},
    };
    // Each pair is checked both ways, traced with its text so a failure names the character.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(encode_cp932(c.text), c.bytes);
        EXPECT_EQ(decode_cp932(c.bytes), c.text);
    }
    // The second codes of duplicated characters still read as the same character.
    EXPECT_EQ(decode_cp932(bytes_of({0xEE, 0xF9})), QStringLiteral("￢"));
    EXPECT_EQ(decode_cp932(bytes_of({0xFA, 0x4A})), QStringLiteral("Ⅰ"));
}

TEST(TextCodec, JapaneseTextRoundTrips) {
    const QString text = QStringLiteral("～―・ｱｲｳｶﾞﾊﾟ１２３山田, \"a\"\r\n");
    EXPECT_TRUE(fits_cp932(text));
    EXPECT_EQ(decode_cp932(encode_cp932(text)), text);
}

// Walks every two-byte sequence whose lead byte is 0x80 or above. Results longer than one
// character or equal to U+FFFD are skipped. Every other decoded character must fit and must
// survive encoding and decoding again. ASSERT stops at the first failure, so one bad entry does
// not flood the log with 32768 messages.
TEST(TextCodec, EveryDecodedCharacterEncodesBackToItself) {
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const QString c = decode_cp932(bytes_of({lead, trail}));
            // Even a bad pair decodes to at least one character.
            ASSERT_GE(c.size(), 1);
            if (c.size() != 1 || c[0] == QChar::ReplacementCharacter) continue;
            ASSERT_TRUE(fits_cp932(c)) << std::hex << lead << ' ' << trail;
            ASSERT_EQ(decode_cp932(encode_cp932(c)), c) << std::hex << lead << ' ' << trail;
        }
    }
}

TEST(TextCodec, InvalidBytesBecomeReplacementCharacters) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {bytes_of({0x81, 0x20}), QStringLiteral("\uFFFD ")},
        {bytes_of({0xFF, 0xFE}), QStringLiteral("\uFFFD\uFFFD")},
        {bytes_of({0x80, 0xA0, 0xFD}), QStringLiteral("\uFFFD\uFFFD\uFFFD")},
        {bytes_of({'a', 0x81}), QStringLiteral("a\uFFFD")},
        {bytes_of({0xE0}), QStringLiteral("\uFFFD")},
        // An unassigned pair is one bad character.
        {bytes_of({'a', 0x85, 0x40, 'b'}), QStringLiteral("a\uFFFDb")},
        // A broken lead byte leaves the separator after it alone.
        {bytes_of({0x81, ',', 0x9F, '\r', '\n'}), QStringLiteral("\uFFFD,\uFFFD\r\n")},
        // Trail bytes on their own are ordinary one-byte characters.
        {bytes_of({0x40, 0x5C, 0xA1}), QStringLiteral("@\\｡")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(decode_cp932(c.bytes), c.text);
    }
}

// A fixed-seed linear congruential step gives the same 200000 bytes on each run, taking bits 16 to
// 23 of the state for each byte. Decoding must finish and yield no more UTF-16 units than there
// are bytes.
TEST(TextCodec, ArbitraryBytesDecodeSafely) {
    QByteArray bytes;
    unsigned state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.append(char(state >> 16));
    }
    const QString text = decode_cp932(bytes);
    EXPECT_LE(text.size(), bytes.size());
}

TEST(TextCodec, UnencodableCharactersBecomeQuestionMarks) {
    // The euro sign, an emoji's surrogate pair and U+00A5 each become a single '?', so a surrogate
    // pair counts as one character.
    EXPECT_EQ(encode_cp932(QStringLiteral("a€b😀c¥")), QByteArray("a?b?c?"));
    // A lone high surrogate also becomes one '?'.
    EXPECT_EQ(encode_cp932(QStringLiteral("x") + QChar(u'\xD800') + QStringLiteral("y")),
              QByteArray("x?y"));
}

// '?' fits while U+FFFD and lone surrogates do not, so text that held replacement characters after
// decoding is reported as unfit.
TEST(TextCodec, FitsCp932) {
    const struct {
        QString text;
        bool fits;
    } cases[] = {
        {QStringLiteral(""), true},
        {QStringLiteral("?"), true},
        {QStringLiteral("山田～ｱ①"), true},
        {QStringLiteral("€"), false},
        {QStringLiteral("😀"), false},
        {QStringLiteral("\uFFFD"), false},
        {QString(QChar(u'\xDC00')), false},
        {QStringLiteral("ab〜"), false},  // U+301C: CP932 has only U+FF5E
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fits_cp932(c.text), c.fits) << c.text.toStdString();
    }
}

// first_unfit_cp932 gives the index of the first character that does not fit, or -1 when all of
// them fit.
TEST(TextCodec, FirstUnfitCharacterAndCp932Forms) {
    EXPECT_EQ(first_unfit_cp932(QStringLiteral("山田")), -1);
    EXPECT_EQ(first_unfit_cp932(QStringLiteral("ab〜c€")), 2);
    EXPECT_EQ(first_unfit_cp932(QStringLiteral("山😀")), 1);
    // Each variant an input method may give becomes a character CP932 holds.
    const QString variants = QStringLiteral("〜—‖−¢£¬¥‾");
    // Every variant maps to its CP932 form, and the result fits.
    const QString forms = to_cp932_forms(variants);
    EXPECT_EQ(forms, QStringLiteral("～―∥－￠￡￢￥￣"));
    EXPECT_TRUE(fits_cp932(forms));
    EXPECT_EQ(first_unfit_cp932(variants), 0);
    // Text already in CP932 forms passes through unchanged.
    EXPECT_EQ(to_cp932_forms(QStringLiteral("山田～ｱ")), QStringLiteral("山田～ｱ"));
}

}  // namespace
}  // namespace hm::text
