#include "text/text_codec.h"

#include <cstdint>
#include <utility>

namespace hm::text {

namespace {

constexpr char16_t kInvalid = 0xFFFD;
// No character below 0x80 goes through the code table, so 0 can mean "no code".
constexpr quint16 kNoCode = 0;

bool is_lead(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool is_trail(uchar b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// CP932 as lookup tables, read from Qt's converter when the program was built (make_cp932_tables).
// Decoding character by character through the converter would be slow, building the tables at
// each start would cost more than the rest of a batch command, and the tables let us settle
// invalid bytes ourselves: a broken character never swallows the comma or line end after it.
// kSingle: byte -> character; kPair: lead << 8 | trail -> character; kCode: character -> one-byte
// (< 0x100) or two-byte code.
#include "cp932_tables.inc"

struct Tables {
    const std::uint16_t* single = kSingle;
    const std::uint16_t* pair = kPair;
    const std::uint16_t* code = kCode;
};

const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

QString decode_cp932(const QByteArray& bytes) {
    const Tables& t = tables();
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString out(size, Qt::Uninitialized);  // never more characters than bytes
    QChar* dst = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < size;) {
        const uchar b = p[i];
        if (!is_lead(b)) {
            dst[n++] = QChar(t.single[b]);
            ++i;
        } else if (i + 1 < size && is_trail(p[i + 1])) {
            dst[n++] = QChar(t.pair[b << 8 | p[i + 1]]);
            i += 2;
        } else {
            // A lead byte without its trail: only the lead byte is lost.
            dst[n++] = QChar(kInvalid);
            ++i;
        }
    }
    out.truncate(n);
    return out;
}

void append_cp932(QStringView text, QByteArray& out) {
    const Tables& t = tables();
    const QChar* const chars = text.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && chars[i + 1].isLowSurrogate()) {
            ++i;  // one '?' for the whole character
            out.append('?');
            continue;
        }
        const quint16 code = t.code[c];
        if (code == kNoCode) {
            out.append('?');
        } else if (code < 0x100) {
            out.append(char(code));
        } else {
            out.append(char(code >> 8));
            out.append(char(code & 0xFF));
        }
    }
}

QByteArray encode_cp932(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    append_cp932(text, out);
    return out;
}

QString to_cp932_forms(const QString& text) {
    static constexpr std::pair<char16_t, char16_t> kForms[] = {
        {u'\u301C', u'\uFF5E'},  // 〜 -> ～
        {u'\u2014', u'\u2015'},  // — -> ―
        {u'\u2016', u'\u2225'},  // ‖ -> ∥
        {u'\u2212', u'\uFF0D'},  // − -> －
        {u'\u00A2', u'\uFFE0'},  // ¢ -> ￠
        {u'\u00A3', u'\uFFE1'},  // £ -> ￡
        {u'\u00AC', u'\uFFE2'},  // ¬ -> ￢
        {u'\u00A5', u'\uFFE5'},  // ¥ -> ￥
        {u'\u203E', u'\uFFE3'},  // ‾ -> ￣
    };
    QString out = text;
    for (QChar& ch : out) {
        for (const auto& [from, to] : kForms) {
            if (ch.unicode() == from) ch = QChar(to);
        }
    }
    return out;
}

bool fits_cp932(const QString& text) { return first_unfit_cp932(text) < 0; }

qsizetype first_unfit_cp932(const QString& text) {
    const Tables& t = tables();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Surrogates never have a code, so a character outside the basic plane stops here.
        if (c >= 0x80 && t.code[c] == kNoCode) return i;
    }
    return -1;
}

}  // namespace hm::text
