/*
 * Implements Exact's arithmetic on 128-bit fractions kept in lowest terms with a positive
 * denominator. Values enter as whole numbers or ratios, or through of_single and of_double, which
 * print the binary value as decimal text and read that text back as the fraction it names. Each
 * operation first works exactly, checking every product and sum for overflow. When one overflows,
 * or an operand is already approximate, the result falls back to a long double approximation.
 * whole and value then give its integer part or a double.
 */
#include "calc/exact.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <system_error>

namespace hm::calc {

namespace {

__extension__ using Int = __int128;

// Euclid on the absolute values, so gcd(0, d) is |d|, and make of 0/d becomes 0/1.
Int gcd(Int a, Int b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const Int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// 10^30 and a 36-digit mantissa still leave room in 128 bits for the products of a week.
constexpr int kMaxExponent = 30;
constexpr int kMaxDigits = 36;

Int pow10(int n) {
    Int p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// True when the result fits in Int; callers read out only then and otherwise fall back to an
// approximation.
bool mul(Int a, Int b, Int& out) { return !__builtin_mul_overflow(a, b, &out); }
bool add(Int a, Int b, Int& out) { return !__builtin_add_overflow(a, b, &out); }

}  // namespace

// Moves the sign to the numerator and divides both parts by their gcd, which keeps den_ positive
// and in lowest terms: make(6, -4) gives -6/4, then -3/2.
Exact Exact::make(Int num, Int den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Int g = gcd(num, den);
    Exact x;
    x.num_ = g > 1 ? num / g : num;
    x.den_ = g > 1 ? den / g : den;
    return x;
}

Exact Exact::approx(long double v) {
    Exact x;
    x.exact_ = false;
    // A non-finite value, or one beyond double range, is kept as 0.
    x.approx_ = std::isfinite(double(v)) ? v : 0;
    return x;
}

long double Exact::approx_value() const {
    return exact_ ? (long double)num_ / (long double)den_ : approx_;
}

Exact Exact::ratio(long long num, long long den) { return make(num, den); }

// A decimal text ("-12.5", "7.3", "1e+07", "2.5e-05") as the fraction it says.
Exact Exact::of_text(const char* p, const char* last, long double fallback) {
    bool negative = false;
    if (p < last && (*p == '-' || *p == '+')) negative = *p++ == '-';
    Int mantissa = 0;
    int exponent = 0, digits = 0;
    bool point = false;
    for (; p < last; ++p) {
        if (*p == '.' && !point) {
            point = true;
        } else if (*p >= '0' && *p <= '9') {
            if (++digits > kMaxDigits) return approx(fallback);
            mantissa = mantissa * 10 + (*p - '0');
            // Each digit after the point lowers the power of ten: "7.3" gives mantissa 73 and
            // exponent −1.
            if (point) --exponent;
        } else {
            break;
        }
    }
    if (digits == 0) return approx(fallback);
    if (p < last) {
        if (*p != 'e' && *p != 'E') return approx(fallback);
        ++p;
        if (p < last && *p == '+') ++p;
        int e = 0;
        const auto r = std::from_chars(p, last, e);
        if (r.ec != std::errc() || r.ptr != last) return approx(fallback);
        exponent += e;
    }
    if (exponent > kMaxExponent || exponent < -kMaxExponent) return approx(fallback);
    if (negative) mantissa = -mantissa;
    Int num = mantissa, den = 1;
    if (exponent >= 0) {
        if (!mul(mantissa, pow10(exponent), num)) return approx(fallback);
    } else {
        // "2.5e-05" gives mantissa 25 and exponent −1 − 5 = −6, so 25/10^6, which make reduces to
        // 1/40000.
        den = pow10(-exponent);
    }
    return make(num, den);
}

Exact Exact::of_single(float value) {
    if (!std::isfinite(value)) return {};
    // Seven significant digits: the form the working files write a single-precision value in.
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    return of_text(text, r.ptr, value);
}

Exact Exact::of_double(double value) {
    if (!std::isfinite(value)) return {};
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, value);
    return of_text(text, r.ptr, value);
}

// Equal denominators add their numerators directly. Otherwise both sides are scaled to
// den_·b.den_/g: for 1/6 + 1/4, g is 2, so 1·2 + 1·3 = 5 over 6·2 = 12.
Exact Exact::operator+(const Exact& b) const {
    if (exact_ && b.exact_) {
        Int l, r, n, d;
        if (den_ == b.den_) {
            if (add(num_, b.num_, n)) return make(n, den_);
        } else {
            const Int g = gcd(den_, b.den_);
            if (mul(num_, b.den_ / g, l) && mul(b.num_, den_ / g, r) && add(l, r, n) &&
                mul(den_, b.den_ / g, d)) {
                return make(n, d);
            }
        }
    }
    return approx(approx_value() + b.approx_value());
}

Exact Exact::operator-(const Exact& b) const {
    Exact negated = b;
    negated.num_ = -b.num_;
    negated.approx_ = -b.approx_;
    return *this + negated;
}

Exact Exact::operator*(const Exact& b) const {
    if (exact_ && b.exact_) {
        // Cross-reduced first, so the parts stay as small as they can.
        const Int g1 = gcd(num_, b.den_), g2 = gcd(b.num_, den_);
        // For (3/4)·(2/9): g1 = gcd(3, 9) = 3 and g2 = gcd(2, 4) = 2, so this becomes (1/2)·(1/3)
        // = 1/6.
        const Int a_num = g1 > 1 ? num_ / g1 : num_, b_den = g1 > 1 ? b.den_ / g1 : b.den_;
        const Int b_num = g2 > 1 ? b.num_ / g2 : b.num_, a_den = g2 > 1 ? den_ / g2 : den_;
        Int n, d;
        if (mul(a_num, b_num, n) && mul(a_den, b_den, d)) return make(n, d);
    }
    return approx(approx_value() * b.approx_value());
}

Exact Exact::operator/(const Exact& b) const {
    if (b.exact_) {
        // A zero divisor gives an approximate 0 instead of a fault, for an exact b and an
        // approximate b alike.
        if (b.num_ == 0) return approx(0);
        Exact inverse;
        // The sign moves onto the inverse's numerator so its denominator stays positive. It is
        // already in lowest terms because b was.
        inverse.num_ = b.num_ < 0 ? -b.den_ : b.den_;
        inverse.den_ = b.num_ < 0 ? -b.num_ : b.num_;
        return *this * inverse;
    }
    return approx(b.approx_ == 0 ? 0 : approx_value() / b.approx_);
}

std::strong_ordering Exact::operator<=>(const Exact& b) const {
    if (exact_ && b.exact_) {
        Int l, r;
        // Cross-multiplication compares exactly while both products fit; otherwise the
        // approximations are compared.
        if (mul(num_, b.den_, l) && mul(b.num_, den_, r)) return l <=> r;
    }
    const long double l = approx_value(), r = b.approx_value();
    return l < r ? std::strong_ordering::less
                 : (l > r ? std::strong_ordering::greater : std::strong_ordering::equal);
}

long long Exact::whole() const {
    constexpr long double kLimit = 9.2e18L;
    if (exact_) {
        // Int division truncates towards zero, so -7/2 gives -3. The ±9.2e18 clamp keeps the cast
        // to long long in range.
        const Int q = num_ / den_;  // towards zero
        if (q > Int(kLimit)) return (long long)kLimit;
        if (q < -Int(kLimit)) return -(long long)kLimit;
        return (long long)q;
    }
    const long double t = std::trunc(approx_);
    if (t > kLimit) return (long long)kLimit;
    if (t < -kLimit) return -(long long)kLimit;
    return (long long)t;
}

double Exact::value() const { return double(approx_value()); }

std::ostream& operator<<(std::ostream& out, const Exact& v) {
    if (!v.is_exact()) return out << "~" << v.value();
    return out << v.value();
}

}  // namespace hm::calc
