#pragma once
// Program-wide option values: start of the working day, print button, time unit, overtime mode
// and the commission formula.

#include <QString>
#include <array>
#include <cstdint>

namespace hm {

struct Options {
    float s_time = 0.0f;       // start hour of the working day, 0..23
    std::int16_t insatsu = 0;  // 0 normal, 1 smaller, 2 simple print
    std::int16_t tani = 0;     // time unit: 0 15 minutes, 1 30 minutes
    std::int16_t warikin = 0;  // overtime pay: 0 by premium rate, 1 by amount
    std::int16_t miman = 0;    // commission below one yen: 0 down, 1 up, 2 to nearest
    // a_shisoku1, a_shisoku2, b_shisoku1, b_shisoku2, c_shisoku1, c_shisoku2
    std::array<std::int16_t, 6> shisoku{};
    // atai_str1..atai_str6 as shown, and the same values as numbers
    // (a_atai1, a_atai2, b_atai1, b_atai2, c_atai1, c_atai2).
    std::array<QString, 6> atai_str = {"00000.00", "00000.00", "00000.00",
                                       "00000.00", "00000.00", "00000.00"};
    std::array<double, 6> atai{};
    double kagen = 0.0;       // commission lower limit
    double jyogen = 99999.0;  // commission upper limit

    bool operator==(const Options&) const = default;
};

// Caption of hour label i (0..24) of an hour scale: the clock hour i + s_time (less 24 above 24)
// after a blank when it has two digits, after an ideographic space when it has one.
QString hour_scale_label(int i, float s_time);
// The caption an hour label has before any options are applied: "  0" .. " 24".
QString design_hour_label(int i);

}  // namespace hm
