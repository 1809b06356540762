#include "calc/formula_entry.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "text/number_form.h"

namespace hm::calc {

namespace {

constexpr double kValueLimit = 9999.99;
constexpr double kLimitRange = 9999;

// value × 100 rounded to a whole number with halves away from zero, worked on the shortest
// decimal form of the value (the digits the user typed), not on its binary approximation.
long long cents_of(double value) {
    if (!std::isfinite(value) || value == 0) return 0;
    char buf[64];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    if (ec != std::errc()) return 0;
    // d.ddddde±x: the digits as a whole number and the power of ten they are scaled by.
    unsigned long long digits = 0;
    int exponent = 0;
    const char* p = buf;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') continue;
        digits = digits * 10 + unsigned(*p - '0');
        --exponent;
    }
    ++exponent;     // one digit stands before the point
    if (p < end) {  // the exponent: a sign and digits, up to the end of the text
        int e = 0;
        bool negative = false;
        for (++p; p < end; ++p) {
            if (*p == '-') negative = true;
            if (*p >= '0' && *p <= '9') e = e * 10 + (*p - '0');
        }
        exponent += negative ? -e : e;
    }
    int shift = exponent + 2;  // to cents
    long long cents;
    if (shift >= 0) {
        if (shift > 6) return 0;  // far out of range; never reached after the range check
        cents = (long long)digits;
        while (shift-- > 0) cents *= 10;
    } else if (-shift > 18) {
        cents = 0;
    } else {
        unsigned long long scale = 1;
        for (int i = 0; i < -shift; ++i) scale *= 10;
        cents = (long long)(digits / scale);
        if ((digits % scale) * 2 >= scale) ++cents;
    }
    return value < 0 ? -cents : cents;
}

// A whole number rounded from g, halves away from zero, as a value and as shown.
double whole_away(double g) { return g >= 0 ? std::floor(g + 0.5) : std::ceil(g - 0.5); }
QString whole_text(double g) { return g == 0 ? QStringLiteral("0") : QString::number(g, 'f', 0); }

}  // namespace

QString formula_value_text(double value) {
    const long long cents = cents_of(value);
    const long long whole = std::llabs(cents) / 100, part = std::llabs(cents) % 100;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole, 4, 10, QChar('0'))
        .arg(part, 2, 10, QChar('0'));
}

FormulaCheck check_formula_entry(const FormulaEntry& entry) {
    FormulaCheck c;
    bool told = false;
    for (int i = 0; i < kFormulaPairs; ++i) {
        double x = text::typed_number(entry.values[i]);
        if (x > kValueLimit || x < -kValueLimit) {
            x = 0;
            if (!told) c.messages << kValueRangeMessage;
            told = true;
        }
        c.formula_texts[i] = formula_value_text(x);
        c.formula_values[i] = double(cents_of(x)) / 100.0;
    }

    double g = text::typed_number(entry.lower_limit);
    if (g < -kLimitRange || g > kLimitRange) {
        c.messages << kLowerLimitRangeMessage;
        g = 0;
    }
    c.lower_limit = whole_away(g) + 0.0;  // no negative zero
    c.lower_limit_text = whole_text(c.lower_limit);

    double h = text::typed_number(entry.upper_limit);
    if (h < 0 || h > kLimitRange) {
        c.messages << kUpperLimitRangeMessage;
        h = kLimitRange;
    }
    c.upper_limit = whole_away(h) + 0.0;
    c.upper_limit_text = whole_text(c.upper_limit);
    return c;
}

FormulaEnabled formula_enabled(const std::array<std::int16_t, kFormulaPairs>& ops) {
    int first_none = kFormulaPairs;
    for (int i = 0; i < kFormulaPairs; ++i) {
        if (ops[i] == kOpNone) {
            first_none = i;
            break;
        }
    }
    FormulaEnabled e;
    for (int i = 0; i < kFormulaPairs; ++i) {
        e.ops[i] = i <= first_none;
        e.values[i] = i < first_none;
    }
    e.rest = first_none > 0;
    e.result_caption = (ops[1] == kOpNone || ops[2] == kOpNone) ? QStringLiteral(" 歩合給 ＝　Ａ")
                                                                : QStringLiteral(" 歩合給 ＝　Ｂ");
    return e;
}

}  // namespace hm::calc
