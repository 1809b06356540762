/*
 * Splits decoded text into values, with pos_ as the one cursor every read moves forward. next_item
 * finds each value's span as a view into text_: it skips leading blanks, reads a quoted value or
 * runs to the next separator, trims trailing blanks, then consumes one separator. read_item copies
 * that span. read_number and read_number_token parse a leading number from it.
 */
#include "text/item_reader.h"

#include <utility>

#include "text/number_form.h"

namespace hm::text {

namespace {

bool is_blank(QChar c) { return c == u' ' || c == u'\t'; }
bool is_separator(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

}  // namespace

QString trim_blanks(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && is_blank(text[start])) ++start;
    while (end > start && is_blank(text[end - 1])) --end;
    return text.sliced(start, end - start).toString();
}

ItemReader::ItemReader(QString text) : text_(std::move(text)) {}

bool ItemReader::at_end() const { return pos_ >= text_.size(); }

// Numbers are read from a view of the text, so that reading a file of numbers allocates nothing
// per value.
QStringView ItemReader::next_item() {
    const QChar* const text = text_.constData();
    const qsizetype size = text_.size();
    skip_blanks();
    if (pos_ < size && text[pos_] == u'"') {
        const qsizetype start = pos_ + 1;
        qsizetype end = text_.indexOf(u'"', start);
        // A quote that is never closed runs to the end of the text.
        if (end < 0) end = size;
        const QStringView value(text + start, end - start);
        pos_ = end < size ? end + 1 : size;
        // Whatever follows the closing quote on the same value is dropped.
        while (pos_ < size && !is_separator(text[pos_])) ++pos_;
        skip_separator();
        return value;
    }
    const qsizetype start = pos_;
    while (pos_ < size && !is_separator(text[pos_])) ++pos_;
    qsizetype end = pos_;
    while (end > start && is_blank(text[end - 1])) --end;
    skip_separator();
    return QStringView(text + start, end - start);
}

QString ItemReader::read_item() { return next_item().toString(); }

double ItemReader::read_number() { return leading_number(next_item()); }

double ItemReader::read_number_token() {
    const QChar* const text = text_.constData();
    const qsizetype size = text_.size();
    skip_blanks();
    // A quoted value is read whole, as read_number reads it, not cut at its first blank.
    if (pos_ < size && text[pos_] == u'"') return read_number();
    const qsizetype start = pos_;
    while (pos_ < size && !is_blank(text[pos_]) && !is_separator(text[pos_])) ++pos_;
    const qsizetype end = pos_;
    // Example: for " 1000  5000 ", the blanks after 1000 are skipped, so pos_ lands on '5' and the
    // next call reads 5000.
    skip_blanks();
    skip_separator();
    return leading_number(QStringView(text + start, end - start));
}

void ItemReader::skip_blanks() {
    const QChar* const text = text_.constData();
    while (pos_ < text_.size() && is_blank(text[pos_])) ++pos_;
}

// Consumes one comma or one line end (CR LF, LF or CR) when one is next.
void ItemReader::skip_separator() {
    const QChar* const text = text_.constData();
    if (pos_ >= text_.size()) return;
    const QChar c = text[pos_];
    if (c == u',' || c == u'\n') {
        ++pos_;
    } else if (c == u'\r') {
        ++pos_;
        // A CR LF pair counts as one separator, so it never yields an empty value between CR and
        // LF.
        if (pos_ < text_.size() && text[pos_] == u'\n') ++pos_;
    }
}

}  // namespace hm::text
