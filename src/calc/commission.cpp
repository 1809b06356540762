#include "calc/commission.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace hm::calc {

namespace {

// A running value held as an exact fraction num/den (den > 0) while it can be, so that decimal
// constants do not pick up binary noise that a rounding up would turn into a yen. When a value
// is not a short decimal, or a fraction would overflow, it falls back to a double for the rest
// of the evaluation.
struct Amount {
    bool exact = true;
    long long num = 0;
    long long den = 1;
    double approx = 0;

    double value() const { return exact ? double(num) / double(den) : approx; }
    bool is_zero() const { return exact ? num == 0 : approx == 0; }
};

Amount inexact(double v) { return {false, 0, 1, v}; }

Amount reduced(long long num, long long den) {
    // LLONG_MIN has no positive counterpart; such a value leaves the exact form.
    if (num == LLONG_MIN || den == LLONG_MIN) return inexact(double(num) / double(den));
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const long long g = std::gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    return {true, num, den, 0};
}

// Whole numbers and numbers with at most two decimals (as typed into the formula) are exact.
Amount amount_of(double x) {
    if (!std::isfinite(x)) return inexact(0);
    constexpr double kExactLimit = 1e15;
    if (std::fabs(x) >= kExactLimit) return inexact(x);
    if (x == std::trunc(x)) return {true, (long long)x, 1, 0};
    const double cents = std::nearbyint(x * 100);
    if (double(cents) / 100.0 == x) return reduced((long long)cents, 100);
    return inexact(x);
}

Amount add(const Amount& a, const Amount& b) {
    if (a.exact && b.exact) {
        const long long g = std::gcd(a.den, b.den);
        long long l, r, num, den;
        if (!__builtin_mul_overflow(a.num, b.den / g, &l) &&
            !__builtin_mul_overflow(b.num, a.den / g, &r) && !__builtin_add_overflow(l, r, &num) &&
            !__builtin_mul_overflow(a.den, b.den / g, &den)) {
            return reduced(num, den);
        }
    }
    return inexact(a.value() + b.value());
}

Amount negated(const Amount& a) {
    if (a.exact) return {true, -a.num, a.den, 0};
    return inexact(-a.value());
}

Amount mul(const Amount& a, const Amount& b) {
    if (a.exact && b.exact) {
        // Cross-reduce first to keep the parts small.
        const long long g1 = std::gcd(a.num, b.den), g2 = std::gcd(b.num, a.den);
        const long long an = a.num / g1, bd = b.den / g1;
        const long long bn = b.num / g2, ad = a.den / g2;
        long long num, den;
        if (!__builtin_mul_overflow(an, bn, &num) && !__builtin_mul_overflow(ad, bd, &den)) {
            return reduced(num, den);
        }
    }
    return inexact(a.value() * b.value());
}

// b is not zero.
Amount div(const Amount& a, const Amount& b) {
    if (b.exact) return mul(a, reduced(b.den, b.num));
    return inexact(a.value() / b.value());
}

// a < b
bool less(const Amount& a, const Amount& b) {
    if (a.exact && b.exact) {
        long long l, r;
        if (!__builtin_mul_overflow(a.num, b.den, &l) &&
            !__builtin_mul_overflow(b.num, a.den, &r)) {
            return l < r;
        }
    }
    return a.value() < b.value();
}

double truncated(const Amount& a) { return a.exact ? double(a.num / a.den) : std::trunc(a.approx); }

bool has_fraction(const Amount& a) {
    return a.exact ? a.num % a.den != 0 : a.approx != std::trunc(a.approx);
}

double below_yen(const Amount& r, std::int16_t miman) {
    switch (miman) {
        case kRoundDown: return truncated(r);
        case kRoundUp: return has_fraction(r) ? truncated(r) + 1 : truncated(r);
        case kRoundHalfUp: return truncated(add(r, Amount{true, 1, 2, 0}));
        default: return r.value();
    }
}

}  // namespace

double buai_k_set(double sales, const Options& o, bool& zero_div) {
    Amount r = amount_of(sales);
    for (int i = 0; i < kFormulaPairs; ++i) {
        const std::int16_t op = o.shisoku[i];
        if (op == kOpNone) {
            if (i == 0) r = Amount{};
            break;
        }
        const Amount v = amount_of(o.atai[i]);
        if (op == kOpDivide && v.is_zero()) {
            zero_div = true;
            r = Amount{};
            break;
        }
        switch (op) {
            case kOpPlus: r = add(r, v); break;
            case kOpMinus: r = add(r, negated(v)); break;
            case kOpTimes: r = mul(r, v); break;
            case kOpDivide: r = div(r, v); break;
            default: r = Amount{}; break;
        }
    }
    const Amount kagen = amount_of(o.kagen);
    if (less(r, kagen)) r = kagen;
    if (zero_div) return 0;
    const Amount jyogen = amount_of(o.jyogen);
    if (less(jyogen, r)) r = jyogen;
    return below_yen(r, o.miman);
}

Commission commission_of(double sales, const Options& options) {
    Commission c;
    c.value = buai_k_set(sales, options, c.zero_div);
    return c;
}

}  // namespace hm::calc
