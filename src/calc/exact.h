#pragma once
// An amount kept as an exact fraction. Wages, allowances and commissions are computed, summed and
// cut to whole yen in this form, so that no yen depends on binary rounding: a daily wage of
// 5312.5 yen plus the half for rounding is 5313, never 5312.999....

#include <compare>
#include <iosfwd>

namespace hm::calc {

class Exact {
public:
    constexpr Exact() = default;
    // Whole numbers (yen, hours) convert implicitly; fractional binary values never do, they
    // are read through of_single or of_double.
    constexpr Exact(long long whole) : num_(whole) {}  // NOLINT(google-explicit-constructor)
    constexpr Exact(int whole) : num_(whole) {}        // NOLINT(google-explicit-constructor)
    Exact(double) = delete;
    Exact(float) = delete;

    // num / den; den must not be 0.
    static Exact ratio(long long num, long long den);
    // The decimal a single-precision value is shown and stored as (seven significant digits,
    // as the working files keep it): 7.3f is 73/10, 0.25f is 1/4.
    static Exact of_single(float value);
    // The shortest decimal that reads back as `value`.
    static Exact of_double(double value);

    Exact operator+(const Exact& b) const;
    Exact operator-(const Exact& b) const;
    Exact operator*(const Exact& b) const;
    // b must not be zero.
    Exact operator/(const Exact& b) const;
    Exact& operator+=(const Exact& b) { return *this = *this + b; }

    bool operator==(const Exact& b) const { return (*this <=> b) == 0; }
    std::strong_ordering operator<=>(const Exact& b) const;

    // The integer part, towards zero.
    long long whole() const;
    double value() const;
    bool is_exact() const { return exact_; }

private:
    __extension__ using Int = __int128;
    static Exact make(Int num, Int den);
    static Exact approx(long double v);
    static Exact of_text(const char* first, const char* last, long double fallback);
    long double approx_value() const;

    Int num_ = 0;
    Int den_ = 1;  // > 0, in lowest terms with num_
    // Only values far beyond any amount of a week (a fraction that no longer fits) lose
    // exactness; they carry on as an approximation.
    bool exact_ = true;
    long double approx_ = 0;
};

// The smaller of the two: an amount lowered to its field's cap.
inline Exact capped(const Exact& v, long long cap) { return v > Exact(cap) ? Exact(cap) : v; }

std::ostream& operator<<(std::ostream& out, const Exact& v);

}  // namespace hm::calc
