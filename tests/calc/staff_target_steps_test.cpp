// The staffing target on the chart's quarter hours: clock hours of the calendar weekday, so a
// working day that starts late takes its night hours from the next weekday.

#include "calc/staff_target_steps.h"

#include <gtest/gtest.h>

namespace hm::calc {
namespace {

TEST(TargetSteps, ClockHoursOfTheWorkingDay) {
    StaffTarget t;
    for (int h = 0; h < 24; ++h) {
        t.wanted[1][h] = h % 6;        // Monday
        t.wanted[2][h] = (h + 1) % 6;  // Tuesday
    }
    t.wanted[0][3] = 4;  // Sunday 3:00
    t.wanted[1][5] = kNoTarget;

    // Day from 0:00: step g is hour g / 4 of the same weekday.
    const TargetSteps monday = target_steps(t, 1, 0);
    for (int g = 0; g < kSteps; ++g) {
        EXPECT_EQ(monday[g], g / 4 == 5 ? kNoTarget : (g / 4) % 6) << g;
    }
    // Day from 6:00: Monday 6:00..23:45, then Tuesday 0:00..5:45.
    const TargetSteps late = target_steps(t, 1, 6);
    EXPECT_EQ(late[0], 0);   // Monday 6:00
    EXPECT_EQ(late[71], 5);  // Monday 23:45
    EXPECT_EQ(late[72], 1);  // Tuesday 0:00
    EXPECT_EQ(late[95], 0);  // Tuesday 5:45
    // Saturday's night is Sunday's early hours: the target is the same every week.
    const TargetSteps saturday = target_steps(t, 6, 22);
    EXPECT_EQ(saturday[0], kNoTarget);
    EXPECT_EQ(saturday[8 + 12], 4);  // Sunday 3:00 is step (24 + 3 - 22) * 4
    EXPECT_EQ(saturday[8 + 11], kNoTarget);
    // A start of day out of range reads as the hour labels read it.
    EXPECT_EQ(target_steps(t, 1, 30), late);
    EXPECT_EQ(target_steps(t, 1, 6.5f), late);
    EXPECT_TRUE(no_target(target_steps(StaffTarget(), 3, 0)));
    EXPECT_TRUE(no_target(target_steps(t, 7, 0)));
}

TEST(TargetSteps, ShortOnlyWhereATargetIsSet) {
    std::array<int, kSteps> day{};
    TargetSteps target;
    target.fill(kNoTarget);
    day[0] = 2, target[0] = 3;  // short
    day[1] = 3, target[1] = 3;  // met
    day[2] = 5, target[2] = 5;  // five or more meets five
    day[3] = 0, target[3] = 0;  // nobody wanted
    day[4] = 0;                 // no target
    const auto s = short_steps(day, target);
    EXPECT_TRUE(s[0]);
    EXPECT_FALSE(s[1] || s[2] || s[3] || s[4]);
}

}  // namespace
}  // namespace hm::calc
