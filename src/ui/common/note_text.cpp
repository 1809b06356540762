#include "ui/common/note_text.h"

namespace hm::ui {

namespace {

bool blank(QChar c) { return c == u' ' || c == QChar(0x3000); }

}  // namespace

QString note_sentence(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size() && blank(text[i])) out += text[i++];
    while (i < text.size()) {
        if (!blank(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && blank(text[end])) ++end;
        // Blanks at the end are dropped as well: nothing follows them.
        i = end;
    }
    return out;
}

}  // namespace hm::ui
