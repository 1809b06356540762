#include "core/member_registry.h"

namespace hm {

MemberRegistry MemberRegistry::fallback() {
    MemberRegistry r;
    r.count = 1;
    r.names.fill(kErrorName);
    r.pay_strings.fill(kErrorPayString);
    r.bands = Bands{};
    return r;
}

float checked_overtime_threshold(float v) { return (v < 5 || v > 8) ? 8.0f : v; }

// Only the premiums the member dialog accepts pass; an old file's 30 or 60 would multiply
// overtime pay thirty- or sixtyfold.
float checked_overtime_premium(float v) { return (v < 1 || v > 3) ? 1.25f : v; }

// The member dialog offers quarter hours up to 12:45 (early), 06:45 (late start) and 10:45 (late
// end); the checks let those through so that a saved band survives the next start.
float checked_early(float v, float fallback) { return (v < 0 || v > 12.75f) ? fallback : v; }

void check_early_pair(Bands& b) {
    if (b.early_start > b.early_end) {
        b.early_start = 6.0f;
        b.early_end = 8.0f;
    }
}

float checked_late_start(float v) { return (v > 6.75f && v < 16) ? 22.0f : v; }

float checked_late_end(float v) { return (v > 10.75f && v < 18) ? 6.0f : v; }

void check_late_pair(Bands& b) {
    // A band ending before 18 runs past midnight, so its start must be in the evening; one ending
    // at 18 or later lies within the day, so its start must not come after its end.
    const bool reset = b.late_end < 18 ? (b.late_start <= 10.75f && b.late_start > b.late_end)
                                       : (b.late_start >= 16 && b.late_start > b.late_end);
    if (reset) {
        b.late_start = 22.0f;
        b.late_end = 6.0f;
    }
}

void check_bands(Bands& b) {
    b.overtime_threshold = checked_overtime_threshold(b.overtime_threshold);
    b.overtime_premium = checked_overtime_premium(b.overtime_premium);
    b.early_start = checked_early(b.early_start, 6.0f);
    b.early_end = checked_early(b.early_end, 8.0f);
    check_early_pair(b);
    b.late_start = checked_late_start(b.late_start);
    b.late_end = checked_late_end(b.late_end);
    check_late_pair(b);
}

}  // namespace hm
