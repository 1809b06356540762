#pragma once
// Program-wide option values: start of the working day, print button, time unit, overtime mode
// and the commission formula.

#include <QString>
#include <array>
#include <cstdint>

namespace hm {

struct Options {
    float day_start = 0.0f;          // start hour of the working day, 0..23
    std::int16_t print_mode = 0;     // what the 印刷 button prints: 0 normal, 1 smaller, 2 simple
    std::int16_t time_unit = 0;      // time unit: 0 15 minutes, 1 30 minutes
    std::int16_t overtime_mode = 0;  // overtime pay: 0 by premium rate, 1 by amount
    std::int16_t yen_rounding = 0;   // commission below one yen: 0 down, 1 up, 2 to nearest
    // The commission formula: six operator codes (calc::FormulaOp), each with its value, the
    // values as shown and the same values as numbers.
    std::array<std::int16_t, 6> formula_ops{};
    std::array<QString, 6> formula_texts = {"00000.00", "00000.00", "00000.00",
                                            "00000.00", "00000.00", "00000.00"};
    std::array<double, 6> formula_values{};
    double lower_limit = 0.0;      // commission lower limit
    double upper_limit = 99999.0;  // commission upper limit

    bool operator==(const Options&) const = default;
};

// Caption of hour label i (0..24) of an hour scale: the clock hour i + day_start (less 24 above 24)
// after a blank when it has two digits, after an ideographic space when it has one.
QString hour_scale_label(int i, float day_start);
// The caption an hour label has before any options are applied: "  0" .. " 24".
QString design_hour_label(int i);

}  // namespace hm
