/*
 * Converts between half-width and full-width forms of ASCII, the space and katakana. to_full_width
 * walks the text once, folding a half-width kana followed by a voiced or semi-voiced mark into one
 * full-width code point. to_half_width looks each full-width katakana up in a 256-entry table and
 * emits a half-width kana plus an optional mark. That table is built once, on the first call, from
 * the same kana list. Every other character passes through unchanged.
 */
#include "text/width.h"

#include <array>
#include <string_view>

namespace hm::text {

namespace {

constexpr char16_t kHalfFirst = 0xFF61;  // ｡
constexpr char16_t kHalfLast = 0xFF9F;   // ﾟ
// The half-width semi-voiced mark is the same code point as kHalfLast, the last entry of the
// half-width range.
constexpr char16_t kHalfVoiced = 0xFF9E;
constexpr char16_t kHalfSemiVoiced = 0xFF9F;
constexpr char16_t kFullVoiced = 0x309B;
constexpr char16_t kFullSemiVoiced = 0x309C;
constexpr char16_t kVu = 0x30F4;  // ヴ
constexpr char16_t kU = 0x30A6;   // ウ

// Full-width forms of U+FF61..U+FF9F, in order.
constexpr std::u16string_view kFullOfHalf =
    u"。「」、・ヲァィゥェォャュョッー"
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
    u"゛゜";
// Each half-width code point indexes this string by its offset from kHalfFirst, so the string must
// cover the range exactly.
static_assert(kFullOfHalf.size() == kHalfLast - kHalfFirst + 1);

// Kana that take the voiced mark as the next code point (カ -> ガ); ウ -> ヴ is separate.
constexpr std::u16string_view kVoiceable = u"カキクケコサシスセソタチツテトハヒフヘホ";
// Kana that take the semi-voiced mark as the code point after next (ハ -> パ).
constexpr std::u16string_view kSemiVoiceable = u"ハヒフヘホ";

bool contains(std::u16string_view set, char16_t c) {
    return set.find(c) != std::u16string_view::npos;
}

// Full-width katakana and marks (U+3000..U+30FF) -> half-width kana plus an optional mark.
struct HalfForm {
    char16_t kana = 0;
    char16_t mark = 0;
};

// Indexed by code point minus 0x3000; an entry whose kana is 0 has no half-width form. For カ
// (U+30AB, half U+FF76) it sets U+30AB to {U+FF76, none} and ガ U+30AC to {U+FF76, voiced mark}.
std::array<HalfForm, 0x100> build_half_forms() {
    std::array<HalfForm, 0x100> forms{};
    for (std::size_t i = 0; i < kFullOfHalf.size(); ++i) {
        const char16_t full = kFullOfHalf[i];
        const char16_t half = char16_t(kHalfFirst + i);
        forms[full - 0x3000].kana = half;
        if (contains(kVoiceable, full)) forms[full + 1 - 0x3000] = {half, kHalfVoiced};
        if (contains(kSemiVoiceable, full)) forms[full + 2 - 0x3000] = {half, kHalfSemiVoiced};
    }
    // ヴ is not one past ウ, so it gets its own entry: half-width ウ followed by the voiced mark.
    forms[kVu - 0x3000] = {char16_t(kHalfFirst + kFullOfHalf.find(kU)), kHalfVoiced};
    return forms;
}

}  // namespace

QString to_full_width(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        // 0xFEE0 is the fixed distance between printable ASCII and the full-width forms block: 'A'
        // U+0041 becomes U+FF21.
        if (c >= 0x21 && c <= 0x7E) {
            out.append(QChar(char16_t(c + 0xFEE0)));
        } else if (c == u' ') {
            out.append(QChar(char16_t(0x3000)));
        } else if (c >= kHalfFirst && c <= kHalfLast) {
            const char16_t full = kFullOfHalf[c - kHalfFirst];
            // A mark is looked at only when a following character exists; ｶﾞ (U+FF76 U+FF9E)
            // becomes ガ and the index skips the mark.
            const char16_t next = i + 1 < size ? text[i + 1].unicode() : 0;
            if (next == kHalfVoiced && contains(kVoiceable, full)) {
                out.append(QChar(char16_t(full + 1)));
                ++i;
            } else if (next == kHalfVoiced && full == kU) {
                out.append(QChar(kVu));
                ++i;
            } else if (next == kHalfSemiVoiced && contains(kSemiVoiceable, full)) {
                out.append(QChar(char16_t(full + 2)));
                ++i;
            } else {
                out.append(QChar(full));
            }
        } else {
            out.append(QChar(c));
        }
    }
    return out;
}

QString to_half_width(const QString& text) {
    static const std::array<HalfForm, 0x100> half_forms = build_half_forms();
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0xFF01 && c <= 0xFF5E) {
            out.append(QChar(char16_t(c - 0xFEE0)));
        } else if (c == 0x3000) {
            out.append(QLatin1Char(' '));
        } else if (c > 0x3000 && c <= 0x30FF && half_forms[c - 0x3000].kana != 0) {
            const HalfForm& form = half_forms[c - 0x3000];
            out.append(QChar(form.kana));
            if (form.mark != 0) out.append(QChar(form.mark));
        } else {
            out.append(ch);
        }
    }
    return out;
}

}  // namespace hm::text
