/*
 * Counts, for each weekday and quarter-hour step, the periods of every slot of that day that start
 * at or before the step and end at least a quarter hour after it. Each cell is capped at
 * kCountCap.
 */
#include "calc/head_count.h"

#include <algorithm>

namespace hm::calc {

HeadCounts head_counts(const std::array<float, kTimes>& period_times) {
    HeadCounts counts{};
    for (int y = 0; y < kDays; ++y) {
        for (int g = 0; g < kSteps; ++g) {
            // Step g in hours: g = 37 gives 9 + 0.25·1 = 9.25.
            const float t = float(g / 4) + kStep * float(g % 4);
            int& cell = counts[y][g];
            for (int n = 0; n < kSlotsPerDay; ++n) {
                for (int k = 1; k <= kPeriods; ++k) {
                    const float start = period_times[start_index(y, n, k)];
                    const float end = period_times[end_index(y, n, k)];
                    // An empty period (0 to 0) never covers a step.
                    if (start <= t && end >= t + kStep) cell = std::min(cell + 1, kCountCap);
                }
            }
        }
    }
    return counts;
}

}  // namespace hm::calc
