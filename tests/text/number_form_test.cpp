/*
 * Checks the number forms the text layer writes and reads. print_form writes a sign column (a
 * blank for non-negative values and for negative zero), then the digits with no zero before the
 * point, then one blank. A float keeps seven significant digits and a double fifteen; values such
 * as 1E+07 and 1.5E-08 switch to an E form with a signed exponent of at least two digits.
 * leading_number reads the number at the start of a text, and typed_number also takes full-width
 * forms. Both give 0 where no number can be read or the value is out of range.
 */
#include "text/number_form.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace hm::text {
namespace {

TEST(PrintForm, Integers) {
    const struct {
        int value;
        const char* form;
    } cases[] = {{8, " 8 "}, {-1, "-1 "}, {0, " 0 "}, {2009, " 2009 "}, {INT_MIN, "-2147483648 "}};
    for (const auto& c : cases) EXPECT_EQ(print_form(c.value), QLatin1String(c.form)) << c.value;
}

// Trailing zeros are dropped, so 0.1f prints as " .1 ". 1/3 rounds to .3333333, and 16777216
// rounds to 1.677722 with E+07 because it needs eight digits.
TEST(PrintForm, SinglePrecisionKeepsSevenDigits) {
    const struct {
        float value;
        const char* form;
    } cases[] = {
        {0.25f, " .25 "},
        {-0.5f, "-.5 "},
        {1.25f, " 1.25 "},
        {2009.0f, " 2009 "},
        {999999.0f, " 999999 "},
        {0.1f, " .1 "},
        {7.5f, " 7.5 "},
        {-0.0f, " 0 "},
        {1.0f / 3.0f, " .3333333 "},
        {-2.0f / 3.0f, "-.6666667 "},
        {123456.7f, " 123456.7 "},
        {9999999.0f, " 9999999 "},
        {1e7f, " 1E+07 "},
        {16777216.0f, " 1.677722E+07 "},
        {1.5e-8f, " 1.5E-08 "},
        {0.0001f, " .0001 "},
    };
    for (const auto& c : cases) EXPECT_EQ(print_form(c.value), QLatin1String(c.form)) << c.form;
}

// 0.1+0.2 rounds to .3 at fifteen digits, while double(0.1f) shows the float's stored error as
// .100000001490116. 1e15 would need sixteen digits, so it goes to the E form.
TEST(PrintForm, DoublePrecisionKeepsFifteenDigits) {
    const struct {
        double value;
        const char* form;
    } cases[] = {
        {99999.0, " 99999 "},
        {-12.5, "-12.5 "},
        {0.1 + 0.2, " .3 "},
        {1.0 / 3.0, " .333333333333333 "},
        {-0.0, " 0 "},
        {123456789012345.0, " 123456789012345 "},
        {1e15, " 1E+15 "},
        {-2.5e-300, "-2.5E-300 "},
        {double(0.1f), " .100000001490116 "},
    };
    for (const auto& c : cases) EXPECT_EQ(print_form(c.value), QLatin1String(c.form)) << c.form;
}

// Reading each float's form back and narrowing it to float gives the same value, so seven digits
// are enough for these values.
TEST(PrintForm, ReadsBackAsTheSameValue) {
    for (float v : {0.25f, -0.5f, 7.5f, 2009.0f, 1e7f, 1.5e-8f, 0.1f}) {
        EXPECT_EQ(float(leading_number(print_form(v))), v) << v;
    }
}

// A number needs a digit before or after the point. E or D counts only with digits after it;
// otherwise the mantissa stands alone, as "1e+" gives 1. Leading tabs, blanks and the ideographic
// space are skipped, but a line end is not. Doubled signs, a sign then a blank, hex and full-width
// digits all read as 0, and so does any overflow or underflow.
TEST(LeadingNumber, Table) {
    const struct {
        QString text;
        double value;
    } cases[] = {
        {QStringLiteral("abc"), 0},       {QStringLiteral(""), 0},
        {QStringLiteral(" 2009 "), 2009}, {QStringLiteral("12abc"), 12},
        {QStringLiteral("-.25"), -0.25},  {QStringLiteral("1e3x"), 1000},
        {QStringLiteral("1e"), 1},        {QStringLiteral("1e+"), 1},
        {QStringLiteral("1E-2"), 0.01},   {QStringLiteral("2.5D2"), 250},
        {QStringLiteral("4d+1"), 40},     {QStringLiteral("--5"), 0},
        {QStringLiteral("+7"), 7},        {QStringLiteral("- 5"), 0},
        {QStringLiteral("1,000"), 1},     {QStringLiteral(".5"), 0.5},
        {QStringLiteral("5."), 5},        {QStringLiteral("5.e2"), 500},
        {QStringLiteral("."), 0},         {QStringLiteral("-.e5"), 0},
        {QStringLiteral("1.2.3"), 1.2},   {QStringLiteral("\t\u3000 3 4"), 3},
        {QStringLiteral("\r\n3"), 0},     {QStringLiteral("0x10"), 0},
        {QStringLiteral("１２"), 0},      {QStringLiteral("1e999"), 0},
        {QStringLiteral("-1e999"), 0},    {QStringLiteral("1e-999"), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leading_number(c.text), c.value) << c.text.toStdString();
    }
    // "-0" reads as plain zero, not a negative zero.
    EXPECT_FALSE(std::signbit(leading_number(QStringLiteral("-0"))));
}

// Long runs of letters, blanks, leading zeros or exponent zeros are read to their end. 100000
// nines overflow and give 0, and a 1 after 100000 zeros past the point underflows to 0.
TEST(LeadingNumber, LongTexts) {
    const qsizetype n = 100000;
    EXPECT_EQ(leading_number(QString(n, u'a')), 0);
    EXPECT_EQ(leading_number(QString(n, u' ') + QStringLiteral("42")), 42);
    EXPECT_EQ(leading_number(QString(n, u'0') + QStringLiteral("42")), 42);
    EXPECT_EQ(leading_number(QString(n, u'9')), 0);  // too large to hold
    EXPECT_EQ(leading_number(QStringLiteral("0.") + QString(n, u'0') + QStringLiteral("1")), 0);
    EXPECT_EQ(leading_number(QStringLiteral("1e") + QString(n, u'0') + QStringLiteral("2")), 100);
}

// typed_number takes full-width digits, signs, point and E, and skips ideographic and ASCII
// blanks. It stops at the first other character, so "１２時間" gives 12.
TEST(TypedNumber, FullWidthAndBlanks) {
    const struct {
        QString text;
        double value;
    } cases[] = {
        {QStringLiteral("１２３"), 123},   {QStringLiteral("　－５．５"), -5.5},
        {QStringLiteral(" ３ "), 3},       {QStringLiteral("１２時間"), 12},
        {QStringLiteral("＋１Ｅ２"), 100}, {QStringLiteral("ｘ"), 0},
        {QStringLiteral(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed_number(c.text), c.value) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace hm::text
