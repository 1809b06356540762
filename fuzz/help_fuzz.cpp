// Help files: any bytes read without a crash, never more lines than the limit, and the same
// lines as one margin character is added back to each line.

#include <cstdint>
#include <cstdlib>

#include "core/help_file.h"
#include "text/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const int limit = size > 0 ? 1 + data[0] % 300 : 200;
    const QStringList lines = hm::help_lines(bytes, limit);
    if (lines.size() > limit) std::abort();
    // Lines shown are plain text: reading them back, each behind a margin, gives them again
    // when they hold nothing the reader treats as a separator or a quote or a leading blank.
    QString again;
    bool plain = true;
    for (const QString& l : lines) {
        if (l.contains(u',') || l.contains(u'"') || l.contains(u'\r') || l.contains(u'\n') ||
            l.endsWith(u' ') || l.endsWith(u'\t') || !hm::text::fits_cp932(l)) {
            plain = false;
        }
        again += QChar(0x30FB) + l + QStringLiteral("\r\n");
    }
    if (plain && hm::help_lines(hm::text::encode_cp932(again), limit) != lines) std::abort();
    return 0;
}
