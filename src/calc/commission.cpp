#include "calc/commission.h"

#include <array>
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

// num/den with the sign moved to the numerator; not reduced.
Amount fraction(long long num, long long den) {
    // LLONG_MIN has no positive counterpart; such a value leaves the exact form.
    if (num == LLONG_MIN || den == LLONG_MIN) return inexact(double(num) / double(den));
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return {true, num, den, 0};
}

// The same fraction in lowest terms.
Amount lowest(const Amount& a) {
    if (!a.exact || a.den == 1) return a;
    const long long g = std::gcd(a.num, a.den);
    return g > 1 ? Amount{true, a.num / g, a.den / g, 0} : a;
}

// Whole numbers and numbers with at most two decimals (as typed into the formula) are exact.
Amount amount_of(double x) {
    if (!std::isfinite(x)) return inexact(0);
    constexpr double kExactLimit = 1e15;
    if (std::fabs(x) >= kExactLimit) return inexact(x);
    if (x == std::trunc(x)) return {true, (long long)x, 1, 0};
    const double cents = std::nearbyint(x * 100);
    if (double(cents) / 100.0 == x) return lowest(fraction((long long)cents, 100));
    return inexact(x);
}

// a + b, exact when the result fits; fractions are reduced only when they would not.
Amount add(const Amount& a, const Amount& b) {
    if (a.exact && b.exact) {
        long long l, r, num, den;
        if (a.den == b.den) {
            if (!__builtin_add_overflow(a.num, b.num, &num)) return fraction(num, a.den);
        } else if (!__builtin_mul_overflow(a.num, b.den, &l) &&
                   !__builtin_mul_overflow(b.num, a.den, &r) &&
                   !__builtin_add_overflow(l, r, &num) &&
                   !__builtin_mul_overflow(a.den, b.den, &den)) {
            return fraction(num, den);
        }
        const Amount x = lowest(a), y = lowest(b);
        const long long g = std::gcd(x.den, y.den);
        if (!__builtin_mul_overflow(x.num, y.den / g, &l) &&
            !__builtin_mul_overflow(y.num, x.den / g, &r) && !__builtin_add_overflow(l, r, &num) &&
            !__builtin_mul_overflow(x.den, y.den / g, &den)) {
            return lowest(fraction(num, den));
        }
    }
    return inexact(a.value() + b.value());
}

Amount negated(const Amount& a) {
    if (a.exact) return {true, -a.num, a.den, 0};
    return inexact(-a.value());
}

// a × b, exact when the result fits.
Amount mul(const Amount& a, const Amount& b) {
    if (a.exact && b.exact) {
        long long num, den;
        if (!__builtin_mul_overflow(a.num, b.num, &num) &&
            !__builtin_mul_overflow(a.den, b.den, &den)) {
            return fraction(num, den);
        }
        // Cross-reduce to keep the parts small.
        const Amount x = lowest(a), y = lowest(b);
        const long long g1 = std::gcd(x.num, y.den), g2 = std::gcd(y.num, x.den);
        if (!__builtin_mul_overflow(x.num / g1, y.num / g2, &num) &&
            !__builtin_mul_overflow(x.den / g2, y.den / g1, &den)) {
            return lowest(fraction(num, den));
        }
    }
    return inexact(a.value() * b.value());
}

// b is not zero.
Amount div(const Amount& a, const Amount& b) {
    if (b.exact) return mul(a, fraction(b.den, b.num));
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

double to_whole_yen(const Amount& r, std::int16_t rounding) {
    switch (rounding) {
        case kRoundDown: return truncated(r);
        case kRoundUp: return has_fraction(r) ? truncated(r) + 1 : truncated(r);
        case kRoundHalfUp: return truncated(add(r, Amount{true, 1, 2, 0}));
        default: return r.value();
    }
}

// The formula with its values read once, for evaluating many sales figures.
class Formula {
public:
    explicit Formula(const Options& o)
        : ops_(o.formula_ops),
          lower_(amount_of(o.lower_limit)),
          upper_(amount_of(o.upper_limit)),
          rounding_(o.yen_rounding) {
        for (int i = 0; i < kFormulaPairs; ++i) vals_[i] = amount_of(o.formula_values[i]);
    }

    double evaluate(double sales, bool& zero_div) const {
        Amount r = amount_of(sales);
        for (int i = 0; i < kFormulaPairs; ++i) {
            const std::int16_t op = ops_[i];
            if (op == kOpNone) {
                if (i == 0) r = Amount{};
                break;
            }
            const Amount& v = vals_[i];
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
        if (less(r, lower_)) r = lower_;
        if (zero_div) return 0;
        if (less(upper_, r)) r = upper_;
        return to_whole_yen(r, rounding_);
    }

private:
    std::array<std::int16_t, kFormulaPairs> ops_;
    std::array<Amount, kFormulaPairs> vals_{};
    Amount lower_, upper_;
    std::int16_t rounding_;
};

}  // namespace

double evaluate_commission(double sales, const Options& o, bool& zero_div) {
    return Formula(o).evaluate(sales, zero_div);
}

std::array<double, kSlots> evaluate_commissions(const std::array<float, kSlots>& sales,
                                                const Options& o, bool& zero_div) {
    const Formula f(o);
    std::array<double, kSlots> out{};
    for (int i = 0; i < kSlots; ++i) out[i] = f.evaluate(sales[i], zero_div);
    return out;
}

Commission commission_of(double sales, const Options& options) {
    Commission c;
    c.value = evaluate_commission(sales, options, c.zero_div);
    return c;
}

}  // namespace hm::calc
