#pragma once
// The staffing target on the chart's quarter hours: which clock hour and weekday each quarter
// hour of a working day falls on, the target there, and where the head count falls short.

#include <array>

#include "calc/head_count.h"
#include "core/staff_target.h"

namespace hm::calc {

// The target of each quarter hour of a working day; kNoTarget where none is set.
using TargetSteps = std::array<int, kSteps>;

// For the working day of `weekday` starting at `day_start`: step g is the clock time day_start + g
// / 4; past midnight it belongs to the next weekday (Saturday's night to Sunday, the target being
// the same every week).
TargetSteps target_steps(const StaffTarget& target, int weekday, float day_start);

// The steps whose count is below the target.
std::array<bool, kSteps> short_steps(const std::array<int, kSteps>& day, const TargetSteps& target);

// True when no step has a target.
bool no_target(const TargetSteps& target);

}  // namespace hm::calc
