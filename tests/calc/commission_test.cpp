// The commission formula: left to right, the 無 rule, division by zero, limits and rounding.

#include "calc/commission.h"

#include <gtest/gtest.h>

namespace hm::calc {
namespace {

// Short aliases so each case's six operators fit on one line; the first N ends the formula.
constexpr std::int16_t P = kOpPlus, M = kOpMinus, T = kOpTimes, D = kOpDivide, N = kOpNone;

// Sets only the formula and the limits. An initialiser shorter than six zero-fills the rest, so
// {0.05} becomes {0.05, 0, 0, 0, 0, 0}. The defaults are a lower limit of 0, an upper limit of
// 9999 and cutting the fraction.
Options formula(std::array<std::int16_t, 6> ops, std::array<double, 6> vals, double lower_limit = 0,
                double upper_limit = 9999, std::int16_t yen_rounding = kRoundDown) {
    Options o;
    o.formula_ops = ops;
    o.formula_values = vals;
    o.lower_limit = lower_limit;
    o.upper_limit = upper_limit;
    o.yen_rounding = yen_rounding;
    return o;
}

// The sales figure is the starting value, and each operator then applies its paired value strictly
// left to right up to the first N. For "all six pairs" that is ((100 + 10) × 2 − 20) / 4 = 50,
// then (50 + 1) × 3 = 153. For "no operator precedence" it is (50 + 100) × 2 = 300.
TEST(Commission, WorkedExamplesAndEdgeCases) {
    // An unknown operator 9 replaces the running value with 0 and goes on, so 0 + 5 = 5. A lower
    // limit above the upper one yields the upper limit. With half up, negative results match
    // adding 0.5 and cutting toward zero: -2.5 and -2.7 both give -2.
    const struct {
        const char* what;
        Options options;
        double sales;
        double expected;
    } cases[] = {
        {"5% cut down", formula({T, N, P, P, P, P}, {0.05, 0, 0, 0, 0, 0}), 123456, 6172},
        {"5% up", formula({T, N, P, P, P, P}, {0.05}, 0, 9999, kRoundUp), 123456, 6173},
        {"5% half up", formula({T, N, P, P, P, P}, {0.05}, 0, 9999, kRoundHalfUp), 123456, 6173},
        {"unknown rule keeps the fraction", formula({T, N, P, P, P, P}, {0.05}, 0, 9999, 7), 123456,
         6172.8},
        {"minus then times, left to right", formula({M, T, N, P, P, P}, {10000, 0.10}), 50000,
         4000},
        {"negative raised to the lower limit", formula({M, T, N, P, P, P}, {10000, 0.10}), 5000, 0},
        {"no operator precedence", formula({P, T, N, P, P, P}, {100, 2}), 50, 300},
        {"op1 無 gives 0", formula({N, T, P, P, P, P}, {0, 0.5}), 50000, 0},
        {"op1 無 still meets the lower limit", formula({N, P, P, P, P, P}, {}, 100), 50000, 100},
        {"pairs after the first 無 are ignored", formula({T, N, T, P, T, P}, {0.1, 0, 100, 5, 9}),
         1000, 100},
        {"all six pairs", formula({P, T, M, D, P, T}, {10, 2, 20, 4, 1, 3}), 100, 153},
        {"an unknown operator zeroes and goes on", formula({9, P, N, P, P, P}, {0, 5}), 50000, 5},
        {"default upper limit keeps 12345", formula({P, N, P, P, P, P}, {}, 0, 99999), 12345,
         12345},
        {"upper limit 9999", formula({P, N, P, P, P, P}, {}, 0, 9999), 12345, 9999},
        {"lower limit above upper gives upper", formula({N, P, P, P, P, P}, {}, 500, 300), 0, 300},
        {"negative lower limit lets negatives through", formula({M, N, P, P, P, P}, {100}, -9999),
         0, -100},
        {"round up 2.1", formula({P, N, P, P, P, P}, {2.1}, -9999, 9999, kRoundUp), 0, 3},
        {"round up -2.5", formula({M, N, P, P, P, P}, {2.5}, -9999, 9999, kRoundUp), 0, -1},
        {"half up -2.5", formula({M, N, P, P, P, P}, {2.5}, -9999, 9999, kRoundHalfUp), 0, -2},
        {"half up -2.7", formula({M, N, P, P, P, P}, {2.7}, -9999, 9999, kRoundHalfUp), 0, -2},
        {"half up 2.5", formula({P, N, P, P, P, P}, {2.5}, -9999, 9999, kRoundHalfUp), 0, 3},
        {"cut -2.7 toward zero", formula({M, N, P, P, P, P}, {2.7}, -9999), 0, -2},
        // 100 × 0.07 is 7.000000000000001 in binary floating point.
        {"7% of 100 rounded up is 7", formula({T, N, P, P, P, P}, {0.07}, 0, 9999, kRoundUp), 100,
         7},
        {"0.1 + 0.2 - 0.3 rounded up is 0",
         formula({P, P, M, N, P, P}, {0.1, 0.2, 0.3}, -9999, 9999, kRoundUp), 0, 0},
        {"a third rounded up", formula({D, N, P, P, P, P}, {3}, 0, 9999, kRoundUp), 10, 4},
        {"a third half up", formula({D, N, P, P, P, P}, {3}, 0, 9999, kRoundHalfUp), 10, 3},
        {"huge chains stay finite",
         formula({T, T, T, T, T, T}, {9999.99, 9999.99, 9999.99, 9999.99, 9999.99, 9999.99}, 0,
                 1e300),
         999999, std::trunc(999999 * std::pow(9999.99, 6))},
    };
    for (const auto& c : cases) {
        const Commission got = commission_of(c.sales, c.options);
        // Results below 1e15 are whole numbers held exactly in a double, so they are compared
        // exactly. The six-fold 9999.99 chain reaches about 1e30 and is compared by relative error
        // instead.
        if (std::fabs(c.expected) < 1e15) {
            EXPECT_EQ(got.value, c.expected) << c.what;
        } else {
            EXPECT_NEAR(got.value / c.expected, 1.0, 1e-12) << c.what;
        }
        // None of these cases divides by zero, so the flag stays clear even when a formula is cut
        // short by N or meets an unknown operator.
        EXPECT_FALSE(got.zero_div) << c.what;
    }
}

TEST(Commission, DivisionByZeroGivesZeroWithoutLimits) {
    // The lower limit of 500 shows that a division by zero returns a plain 0 with the flag set,
    // and the limits are not applied to it.
    const Options o = formula({D, P, P, P, P, P}, {0, 5}, 500);
    EXPECT_EQ(commission_of(50000, o), (Commission{0, true}));
    EXPECT_EQ(commission_of(0, o), (Commission{0, true}));

    // A later 無 does not hide a division by zero before it; one after it is never reached.
    EXPECT_TRUE(commission_of(100, formula({P, D, N, P, P, P}, {1, 0})).zero_div);
    // Evaluation stops at the N before the division, so the zero divisor is never reached and no
    // flag is raised.
    EXPECT_FALSE(commission_of(100, formula({P, N, D, P, P, P}, {1, 0, 0})).zero_div);
}

TEST(Commission, FlagOfTheUpdateZeroesLaterEvaluations) {
    const Options fine = formula({T, N, P, P, P, P}, {0.5});
    // evaluate_commission takes the flag by reference and returns only the value.
    bool zero_div = false;
    EXPECT_EQ(evaluate_commission(1000, fine, zero_div), 500);
    EXPECT_FALSE(zero_div);
    // Once an earlier evaluation has set the flag, a valid formula also yields 0, and the flag is
    // left set rather than cleared.
    zero_div = true;
    EXPECT_EQ(evaluate_commission(1000, fine, zero_div), 0);
    EXPECT_TRUE(zero_div);
}

}  // namespace
}  // namespace hm::calc
