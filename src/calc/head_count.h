#pragma once
// How many roster periods are on duty in each quarter hour of each weekday: a period counts in
// a step only when it covers the whole quarter hour, and five or more read as five.

#include <array>

#include "core/week_roster.h"

namespace hm::calc {

inline constexpr int kSteps = 96;      // quarter hours of the working day
inline constexpr int kCountCap = 5;    // "5人以上"
inline constexpr float kStep = 0.25f;  // hours

// Head counts by weekday (0 = Sunday) and step (hour * 4 + quarter).
using HeadCounts = std::array<std::array<int, kSteps>, kDays>;

// Counts for all seven weekdays from the roster's period times.
HeadCounts head_counts(const std::array<float, kTimes>& period_times);

}  // namespace hm::calc
