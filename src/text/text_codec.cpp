#include "text/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <memory>
#include <utility>

namespace hm::text {

namespace {

constexpr char kCodecName[] = "Windows-31J";
constexpr char16_t kInvalid = 0xFFFD;
// No character below 0x80 goes through the code table, so 0 can mean "no code".
constexpr quint16 kNoCode = 0;

bool is_lead(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool is_trail(uchar b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// CP932 as lookup tables, filled once from the converter. Decoding a large file character by
// character through the converter would be slow, and the tables let us settle invalid bytes
// ourselves: a broken character never swallows the comma or line end after it.
struct Tables {
    std::array<char16_t, 0x100> single;  // byte -> character
    std::array<char16_t, 0x10000> pair;  // lead << 8 | trail -> character
    std::array<quint16, 0x10000> code;   // character -> one-byte (< 0x100) or two-byte code
};

std::unique_ptr<Tables> build_tables() {
    auto t = std::make_unique<Tables>();
    t->single.fill(kInvalid);
    t->pair.fill(kInvalid);
    t->code.fill(kNoCode);
    // ASCII is taken as it is: the converter behind this name swaps the control codes 0x1A, 0x1C
    // and 0x7F the IBM way, which Windows does not.
    for (int b = 0; b < 0x80; ++b) t->single[b] = char16_t(b);

    QStringDecoder decoder(kCodecName, QStringDecoder::Flag::Stateless);
    QStringEncoder encoder(kCodecName, QStringEncoder::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid()) return t;

    // The converter reports bytes it cannot map as U+001A or U+FFFD.
    auto decode_one = [&decoder](const char* bytes, qsizetype n) -> char16_t {
        const QString s = decoder.decode(QByteArrayView(bytes, n));
        if (s.size() != 1) return kInvalid;
        const char16_t c = s.front().unicode();
        if (c < 0x80 || c == kInvalid || QChar::isSurrogate(c)) return kInvalid;
        return c;
    };
    auto decode_code = [&t](quint16 code) {
        return code < 0x100 ? t->single[code] : t->pair[code];
    };
    // Characters with more than one code (NEC and IBM extensions) take the one the converter
    // writes, as Windows does; the lowest code stands in if the converter's choice does not
    // read back as the same character.
    auto assign_code = [&](char16_t c, quint16 fallback) {
        if (t->code[c] != kNoCode) return;
        const QChar ch(c);
        const QByteArray b = encoder.encode(QStringView(&ch, 1));
        quint16 code = kNoCode;
        if (b.size() == 1) {
            code = uchar(b[0]);
        } else if (b.size() == 2) {
            code = quint16(uchar(b[0]) << 8 | uchar(b[1]));
        }
        t->code[c] = (code != kNoCode && decode_code(code) == c) ? code : fallback;
    };

    for (int b = 0x80; b < 0x100; ++b) {
        if (is_lead(uchar(b))) continue;
        const char byte = char(b);
        t->single[b] = decode_one(&byte, 1);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!is_lead(uchar(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!is_trail(uchar(trail))) continue;
            const char bytes[2] = {char(lead), char(trail)};
            t->pair[lead << 8 | trail] = decode_one(bytes, 2);
        }
    }
    for (int b = 0x80; b < 0x100; ++b) {
        if (t->single[b] != kInvalid) assign_code(t->single[b], quint16(b));
    }
    for (int code = 0x8100; code < 0x10000; ++code) {
        if (t->pair[code] != kInvalid) assign_code(t->pair[code], quint16(code));
    }
    return t;
}

const Tables& tables() {
    static const std::unique_ptr<Tables> t = build_tables();
    return *t;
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
