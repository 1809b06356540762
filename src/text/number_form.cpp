#include "text/number_form.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "text/width.h"

namespace hm::text {

namespace {

// Shortest decimal form with at most `precision` significant digits, as "%.<precision>G" would
// write it, less the zero before the point, between a blank (or the minus sign) and a trailing
// blank. std::to_chars does not depend on the locale, which the decimal point of printf would.
QString real_form(double value, int precision) {
    // Negative zero prints as zero; NaN and infinity too, as reading them back would give 0.
    if (value == 0.0 || !std::isfinite(value)) return QStringLiteral(" 0 ");
    char buf[64];
    char* const first = buf + 1;  // room for the blank in front
    const auto [end, ec] =
        std::to_chars(first, buf + sizeof buf - 1, value, std::chars_format::general, precision);
    if (ec != std::errc()) return QStringLiteral(" 0 ");
    char* begin = first;
    for (char* c = first; c != end; ++c) {
        if (*c == 'e') *c = 'E';
    }
    // "0.25" -> ".25", "-0.25" -> "-.25"
    if (*first == '-') {
        if (first[1] == '0' && first[2] == '.') {
            first[1] = '-';
            ++begin;
        }
    } else {
        if (first[0] == '0' && first[1] == '.') ++begin;
        *--begin = ' ';
    }
    *end = ' ';
    return QString::fromLatin1(begin, qsizetype(end + 1 - begin));
}

bool is_blank(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000; }
bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QString print_form(int value) {
    char buf[16];
    char* const first = buf + 1;
    char* const end = std::to_chars(first, buf + sizeof buf - 1, value).ptr;
    char* begin = first;
    if (*first != '-') *--begin = ' ';
    *end = ' ';
    return QString::fromLatin1(begin, qsizetype(end + 1 - begin));
}

QString print_form(float value) { return real_form(double(value), 7); }

QString print_form(double value) { return real_form(value, 15); }

double leading_number(QStringView text) {
    const QChar* const chars = text.data();
    const qsizetype size = text.size();
    auto at = [&](qsizetype i) -> char16_t { return i < size ? chars[i].unicode() : 0; };

    qsizetype i = 0;
    while (i < size && is_blank(at(i))) ++i;

    // The number is copied in the plain form std::from_chars reads: no '+', a digit before the
    // point and 'e' for the exponent.
    std::string number;
    if (at(i) == u'+' || at(i) == u'-') {
        if (at(i) == u'-') number += '-';
        ++i;
    }
    const qsizetype int_start = i;
    while (is_digit(at(i))) number += char(at(i++));
    bool has_digits = i > int_start;
    if (!has_digits) number += '0';
    if (at(i) == u'.') {
        number += '.';
        const qsizetype frac_start = ++i;
        while (is_digit(at(i))) number += char(at(i++));
        has_digits = has_digits || i > frac_start;
    }
    if (!has_digits) return 0.0;

    const char16_t e = at(i);
    if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        qsizetype j = i + 1;
        const char16_t sign = at(j);
        if (sign == u'+' || sign == u'-') ++j;
        if (is_digit(at(j))) {
            number += 'e';
            if (sign == u'-') number += '-';
            while (is_digit(at(j))) number += char(at(j++));
        }
    }

    double value = 0.0;
    const std::from_chars_result read =
        std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value + 0.0;  // -0 reads as 0
}

double typed_number(const QString& text) { return leading_number(to_half_width(text).trimmed()); }

}  // namespace hm::text
