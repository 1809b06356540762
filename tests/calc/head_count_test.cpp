// Head counts per quarter hour: which steps a period covers, the cap at five, and that every
// covering period counts.

#include "calc/head_count.h"

#include <gtest/gtest.h>

#include <vector>

namespace hm::calc {
namespace {

struct Period {
    int weekday;
    int slot;
    int k;
    float start;
    float end;
};

std::array<float, kTimes> table(const std::vector<Period>& periods) {
    std::array<float, kTimes> t{};
    for (const Period& p : periods) {
        t[start_index(p.weekday, p.slot, p.k)] = p.start;
        t[end_index(p.weekday, p.slot, p.k)] = p.end;
    }
    return t;
}

// Steps (by start time) holding `expected` on one weekday; every other step holds 0.
struct Case {
    const char* name;
    std::vector<Period> periods;
    int weekday;
    float from;  // first step time counted
    float to;    // step time after the last counted
    int expected;
};

TEST(HeadCounts, StepsCoveredByAPeriod) {
    const Case cases[] = {
        {"7.5 to 9.0", {{1, 0, 1, 7.5f, 9.0f}}, 1, 7.5f, 9.0f, 1},
        {"whole day", {{2, 3, 2, 0.0f, 24.0f}}, 2, 0.0f, 24.0f, 1},
        {"begun the day before", {{3, 8, 4, -1.0f, 6.0f}}, 3, 0.0f, 6.0f, 1},
        {"into the next day", {{4, 15, 1, 20.0f, 25.0f}}, 4, 20.0f, 24.0f, 1},
        {"six periods capped",
         {{5, 0, 1, 8, 9},
          {5, 1, 1, 8, 9},
          {5, 2, 1, 8, 9},
          {5, 8, 1, 8, 9},
          {5, 9, 1, 8, 9},
          {5, 10, 1, 8, 9}},
         5,
         8.0f,
         9.0f,
         5},
        {"two periods of one slot", {{6, 4, 1, 10, 12}, {6, 4, 2, 10, 12}}, 6, 10.0f, 12.0f, 2},
        {"quarter hour not fully covered", {{0, 0, 1, 7.5f, 7.75f}}, 0, 7.5f, 7.75f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadCounts counts = head_counts(table(c.periods));
        for (int y = 0; y < kDays; ++y) {
            for (int g = 0; g < kSteps; ++g) {
                const float t = g * 0.25f;
                const bool inside = y == c.weekday && t >= c.from && t < c.to;
                EXPECT_EQ(counts[y][g], inside ? c.expected : 0) << "weekday " << y << " t " << t;
            }
        }
    }
}

TEST(HeadCounts, EmptyRosterAndEmptyPeriodsCountNothing) {
    std::array<float, kTimes> t{};
    // A period whose start is after its end covers nothing either.
    t[start_index(0, 0, 1)] = 9.0f;
    t[end_index(0, 0, 1)] = 8.0f;
    const HeadCounts counts = head_counts(t);
    for (const auto& day : counts)
        for (int c : day) EXPECT_EQ(c, 0);
}

TEST(HeadCounts, OverlappingSlotsAddUp) {
    const HeadCounts counts =
        head_counts(table({{0, 0, 1, 8, 12}, {0, 8, 1, 10, 14}, {0, 1, 3, 11, 11.5f}}));
    EXPECT_EQ(counts[0][8 * 4], 1);       // 8:00
    EXPECT_EQ(counts[0][10 * 4], 2);      // 10:00
    EXPECT_EQ(counts[0][11 * 4 + 1], 3);  // 11:15
    EXPECT_EQ(counts[0][12 * 4], 1);      // 12:00
    EXPECT_EQ(counts[0][14 * 4], 0);      // 14:00
}

}  // namespace
}  // namespace hm::calc
