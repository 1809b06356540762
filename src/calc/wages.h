#pragma once
// Hours and pay of every roster line of the week: the hours split into early-morning,
// late-night, normal and overtime time, the registered member the line belongs to, and the
// line's wage, allowance and commission. Recomputed whole for every summary update.

#include <QString>
#include <array>

#include "calc/exact.h"
#include "core/member_registry.h"
#include "core/options.h"
#include "core/pay_info.h"
#include "core/week_roster.h"

namespace hm::calc {

// member_index of a line whose name matches no registered member.
inline constexpr int kNoMember = 255;

// The totals of one roster line. The hours are quarter hours, exact in single precision;
// the amounts are exact fractions, so that sums and whole yen never depend on binary rounding.
struct LineTotals {
    int member_index = kNoMember;
    float total_hours = 0;       // hours worked on the line that day
    float early_hours = 0;       // inside the early-morning band
    float late_night_hours = 0;  // inside the late-night band
    float normal_hours = 0;      // the rest
    float overtime_hours = 0;    // hours beyond the daily threshold, also counted above
    Exact wage{};                // wage in yen
    Exact allowance{};           // allowance, when a member matched
    Exact commission{};          // commission, when a member matched
    bool operator==(const LineTotals&) const = default;
};

// Index y × 16 + n: weekday y (0 = Sunday), in-day slot n.
using LineTotalsTable = std::array<LineTotals, kSlots>;

// A band in hours since the start of the working day; lo == hi means none.
struct Band {
    float lo = 0;
    float hi = 0;
    bool exists() const { return lo != hi; }
    bool operator==(const Band&) const = default;
};

struct DayBands {
    Band early;            // early morning
    Band late_night_tail;  // late night, the part in the later part of the day
    Band late_night_head;  // late night, the part in the earlier part of the day
    bool operator==(const DayBands&) const = default;
};

// The bands of a working day that starts at `day_start`. The early band is never wrapped: what lies
// before the start of the day is not early-morning time. Where the early band overlaps the
// late-night band, late night wins.
DayBands day_bands(const Bands& bands, float day_start);

// A period clipped to the working day: a start carried in from the day before counts from 0, an
// end running into the next day counts up to 24.
struct Clipped {
    float s = 0;
    float e = 0;
    // Hours of the period on this day; a period that ends before it starts has none.
    float length() const { return e > s ? e - s : 0.0f; }
};
inline Clipped clip_period(float start, float end) {
    return {start < 0 ? 0.0f : start, end > kDayEnd ? kDayEnd : end};
}

// Hours of [s, e] inside the band.
inline float band_hours(const Clipped& p, const Band& band) {
    if (!band.exists()) return 0;
    const float lo = p.s > band.lo ? p.s : band.lo;
    const float hi = p.e < band.hi ? p.e : band.hi;
    return hi > lo ? hi - lo : 0.0f;
}

// The registered member whose name's last four characters equal the last four characters of
// `name`; the last match in list order wins. kNoMember for none and for an empty name.
int match_member(const QString& name, const MemberRegistry& members);

// Hours of one line from its four periods, with the normal and overtime hours derived
// (`overtime_threshold` is the daily overtime threshold). member_index and the amounts are left as
// they are.
void classify_hours(LineTotals& line, const std::array<Clipped, kPeriods>& periods,
                    const DayBands& bands, float overtime_threshold);

// Wage of a line whose hours are classified, for a member with these rates. Computed exactly:
// the threshold and the rates count as the decimals they are stored as, and the daily wage is
// rounded half up from its exact value.
Exact line_wage(const PayAmounts& pay, const LineTotals& line, float overtime_threshold);

struct WeekTotals {
    LineTotalsTable lines{};
    std::array<PayAmounts, kMaxMembers> pays{};  // each registered member's pay string read
    bool zero_div = false;                       // the commission formula divided by zero
};

// The whole computation: every line's hours, member, wage, allowance and commission.
WeekTotals compute_week(const WeekRoster& roster, const MemberRegistry& members,
                        const Options& options);

}  // namespace hm::calc
