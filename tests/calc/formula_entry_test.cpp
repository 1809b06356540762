// The options dialog's handling of the commission formula: values, limits and enabled controls.

#include "calc/formula_entry.h"

#include <gtest/gtest.h>

namespace hm::calc {
namespace {

// Values are shown with four zero-padded integer digits and two decimals, with the sign ahead of
// the padding. 0.285 and 1.005 round up to .29 and .01 even though their binary values lie just
// below. -0.001 rounds to zero and drops its sign.
TEST(FormulaEntry, ValueText) {
    const struct {
        double value;
        QString expected;
    } cases[] = {
        {12.3, "0012.30"},  {-5, "-0005.00"},       {0, "0000.00"},      {9999.994, "9999.99"},
        {0.285, "0000.29"}, {-0.285, "-0000.29"},   {1.005, "0001.01"},  {-0.001, "0000.00"},
        {0.004, "0000.00"}, {1234.5678, "1234.57"}, {1e-300, "0000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(formula_value_text(c.value), c.expected) << c.value;
}

TEST(FormulaEntry, OutOfRangeValuesBecomeZeroWithOneMessage) {
    FormulaEntry e;
    // An empty entry, 10000, -20000 and a non-numeric entry all become 0. Full-width digits behind
    // an ideographic space are read as 12.345.
    e.values = {"1.5", "", "10000", "abc", "-20000", "　１２．３４５"};
    e.lower_limit = "0";
    e.upper_limit = "9999";
    const FormulaCheck c = check_formula_entry(e);
    // However many entries are bad, only one range message is produced.
    EXPECT_EQ(c.messages, QStringList{kValueRangeMessage});
    const std::array<QString, 6> shown = {"0001.50", "0000.00", "0000.00",
                                          "0000.00", "0000.00", "0012.35"};
    EXPECT_EQ(c.formula_texts, shown);
    const std::array<double, 6> values = {1.5, 0, 0, 0, 0, 12.35};
    // The stored values are the rounded ones shown, so 12.345 is kept as 12.35.
    EXPECT_EQ(c.formula_values, values);
}

TEST(FormulaEntry, Limits) {
    const struct {
        QString lower_limit, upper_limit;
        double expected_lower_limit, expected_upper_limit;
        QString lower_limit_text, upper_limit_text;
        QStringList messages;
    } cases[] = {
        {"12.5", "100", 13, 100, "13", "100", {}},
        {"-12.5", "9999.4", -13, 9999, "-13", "9999", {kUpperLimitRangeMessage}},  // checked before
                                                                                   // rounding
        {"-0.4", "0.4", 0, 0, "0", "0", {}},
        {"10000", "-1", 0, 9999, "0", "9999", {kLowerLimitRangeMessage, kUpperLimitRangeMessage}},
        {"-9999", "10000", -9999, 9999, "-9999", "9999", {kUpperLimitRangeMessage}},
        {"ａｂｃ", "", 0, 0, "0", "0", {}},
    };
    for (const auto& c : cases) {
        FormulaEntry e;
        e.lower_limit = c.lower_limit;
        e.upper_limit = c.upper_limit;
        const FormulaCheck got = check_formula_entry(e);
        EXPECT_EQ(got.lower_limit, c.expected_lower_limit) << c.lower_limit.toStdString();
        EXPECT_EQ(got.upper_limit, c.expected_upper_limit) << c.upper_limit.toStdString();
        EXPECT_EQ(got.lower_limit_text, c.lower_limit_text);
        EXPECT_EQ(got.upper_limit_text, c.upper_limit_text);
        // When both limits are rejected, the lower limit's message comes first.
        EXPECT_EQ(got.messages, c.messages) << c.lower_limit.toStdString();
    }
}

TEST(FormulaEntry, EnabledControlsFollowTheFirstNone) {
    constexpr std::int16_t N = kOpNone, P = kOpPlus;
    // Turns a list of 0s and 1s into six flags, leaving the rest false.
    const auto b = [](std::initializer_list<int> v) {
        std::array<bool, 6> a{};
        int i = 0;
        for (int x : v) a[i++] = x != 0;
        return a;
    };
    const QString A = " 歩合給 ＝　Ａ", B = " 歩合給 ＝　Ｂ";
    const struct {
        std::array<std::int16_t, 6> ops;
        FormulaEnabled expected;
    } cases[] = {
        {{N, P, P, P, P, P}, {b({1, 0, 0, 0, 0, 0}), b({0, 0, 0, 0, 0, 0}), false, B}},
        {{P, N, P, P, P, P}, {b({1, 1, 0, 0, 0, 0}), b({1, 0, 0, 0, 0, 0}), true, A}},
        {{P, P, N, P, P, P}, {b({1, 1, 1, 0, 0, 0}), b({1, 1, 0, 0, 0, 0}), true, A}},
        {{P, P, P, N, P, P}, {b({1, 1, 1, 1, 0, 0}), b({1, 1, 1, 0, 0, 0}), true, B}},
        {{P, P, P, P, P, N}, {b({1, 1, 1, 1, 1, 1}), b({1, 1, 1, 1, 1, 0}), true, B}},
        {{P, P, P, P, P, P}, {b({1, 1, 1, 1, 1, 1}), b({1, 1, 1, 1, 1, 1}), true, B}},
    };
    for (const auto& c : cases) EXPECT_EQ(formula_enabled(c.ops), c.expected);
}

}  // namespace
}  // namespace hm::calc
