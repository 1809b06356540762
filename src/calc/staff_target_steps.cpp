#include "calc/staff_target_steps.h"

#include <algorithm>
#include <cmath>

namespace hm::calc {

TargetSteps target_steps(const StaffTarget& target, int weekday, float day_start) {
    TargetSteps steps;
    steps.fill(kNoTarget);
    if (weekday < 0 || weekday >= kDays) return steps;
    // The working day starts on a whole hour 0..23; a value out of that range read from a file
    // is taken as the hour labels take it (its whole part, around the clock).
    const int start = std::isfinite(day_start) && std::fabs(day_start) < 1e6f
                          ? (int(day_start) % kTargetHours + kTargetHours) % kTargetHours
                          : 0;
    for (int g = 0; g < kSteps; ++g) {
        const int clock = start + g / 4;
        const int day = (weekday + clock / kTargetHours) % kDays;
        steps[g] = target.wanted[day][clock % kTargetHours];
    }
    return steps;
}

std::array<bool, kSteps> short_steps(const std::array<int, kSteps>& day,
                                     const TargetSteps& target) {
    std::array<bool, kSteps> out{};
    for (int g = 0; g < kSteps; ++g) out[g] = target[g] != kNoTarget && day[g] < target[g];
    return out;
}

bool no_target(const TargetSteps& target) {
    return std::all_of(target.begin(), target.end(), [](int v) { return v == kNoTarget; });
}

}  // namespace hm::calc
