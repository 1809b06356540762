#pragma once
// The commission of a roster line: one formula for every member, applied to the line's sales
// strictly from left to right, then held between the lower and upper limits and brought to whole
// yen by the chosen rule.

#include <QString>
#include <array>
#include <cstdint>

#include "core/options.h"
#include "core/week_roster.h"

namespace hm::calc {

// Operator codes of the formula, in the order of the operator lists.
enum FormulaOp : std::int16_t {
    kOpPlus = 0,
    kOpMinus = 1,
    kOpTimes = 2,
    kOpDivide = 3,
    kOpNone = 4
};
inline constexpr int kFormulaPairs = 6;

// Treatment of amounts below one yen (`yen_rounding`).
enum BelowYen : std::int16_t { kRoundDown = 0, kRoundUp = 1, kRoundHalfUp = 2 };

// One evaluation with the flag of the update it belongs to. Once `zero_div` is set (by this or
// an earlier evaluation of the same update) the result is 0. Sales and formula values with at
// most two decimals are worked exactly, so 100 × 0.07 rounded up gives 7, not 8.
double evaluate_commission(double sales, const Options& options, bool& zero_div);
// evaluate_commission of every roster line's sales, in line order, sharing one flag.
std::array<double, kSlots> evaluate_commissions(const std::array<float, kSlots>& sales,
                                                const Options& options, bool& zero_div);

struct Commission {
    double value = 0;       // whole yen unless `yen_rounding` names no known rule
    bool zero_div = false;  // the formula divided by zero; value is then 0
    bool operator==(const Commission&) const = default;
};
// A single evaluation with a fresh flag (the options dialog's trial).
Commission commission_of(double sales, const Options& options);

// Shown once after an update in which the formula divided by zero.
inline const QString kSummaryZeroDivMessage =
    QStringLiteral("歩合の計算式の中に、ゼロでの割算がありました。歩合給は０となります。");
// Shown by the options dialog's trial when the formula divides by zero.
inline const QString kTrialZeroDivMessage =
    QStringLiteral("計算式の中に、ゼロでの割算がありました。結果は０となります。");

}  // namespace hm::calc
