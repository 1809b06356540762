#pragma once
// What the options dialog does with the commission formula it is given: the six values and the
// two limits checked, rounded and put in their shown form, and which formula controls are open
// for input given the operators.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "calc/commission.h"

namespace hm::calc {

// A formula value as shown: an optional "-", four integer digits, the point and two decimals,
// rounded to two decimals with halves away from zero (12.3 → "0012.30", −5 → "-0005.00"). The
// rounding works on the decimal digits of the value, so 0.285 gives "0000.29".
QString formula_value_text(double value);

// What the formula boxes hold when 決定 is pressed: the six values and the two limits, as typed.
struct FormulaEntry {
    std::array<QString, kFormulaPairs> values;
    QString lower_limit;
    QString upper_limit;
};

struct FormulaCheck {
    std::array<QString, kFormulaPairs> formula_texts;  // shown back in the value boxes and stored
    std::array<double, kFormulaPairs> formula_values{};
    double lower_limit = 0;
    double upper_limit = 0;
    QString lower_limit_text;  // shown back in the limit boxes
    QString upper_limit_text;
    QStringList messages;  // warnings to show, in order (each at most once)
    bool operator==(const FormulaCheck&) const = default;
};

// Values outside −9999.99..9999.99 become 0, the lower limit outside −9999..9999 becomes 0 and
// the upper limit outside 0..9999 becomes 9999, each with its message; limits are rounded to
// whole yen, halves away from zero.
FormulaCheck check_formula_entry(const FormulaEntry& entry);

inline const QString kValueRangeMessage =
    QStringLiteral("計算式の値は、-9999.99～9999.99の間で設定して下さい。外れた値は、０にします。");
inline const QString kLowerLimitRangeMessage =
    QStringLiteral("下限値は、-9999～9999の間で設定して下さい。外れた値は、０にします。");
inline const QString kUpperLimitRangeMessage =
    QStringLiteral("上限値は、0～9999の間で設定して下さい。外れた値は、9999にします。");

// Which formula controls take input: an operator list stays open up to and including the first
// 無, a value box only before it; the limits, the rounding choice and the trial need a first
// operator other than 無.
struct FormulaEnabled {
    std::array<bool, kFormulaPairs> ops{};     // the operator lists
    std::array<bool, kFormulaPairs> values{};  // the value boxes
    // The limits, the trial's sales and result, the rounding choices and the trial button.
    bool rest = false;
    QString result_caption;  // the last row: " 歩合給 ＝　Ａ" or " 歩合給 ＝　Ｂ"
    bool operator==(const FormulaEnabled&) const = default;
};
FormulaEnabled formula_enabled(const std::array<std::int16_t, kFormulaPairs>& ops);

}  // namespace hm::calc
