#include "core/member_registry.h"

namespace hm {

MemberRegistry MemberRegistry::fallback() {
    MemberRegistry r;
    r.mem_count = 1;
    r.mem.fill(kErrorName);
    r.jyoho.fill(kErrorPayString);
    r.bands = Bands{};
    return r;
}

float checked_gai_time(float v) { return (v < 5 || v > 8) ? 8.0f : v; }

// Only the premiums the member dialog accepts pass; an old file's 30 or 60 would multiply
// overtime pay thirty- or sixtyfold.
float checked_gai_mashi(float v) { return (v < 1 || v > 3) ? 1.25f : v; }

// The member dialog offers quarter hours up to 12:45 (early), 06:45 (late start) and 10:45 (late
// end); the checks let those through so that a saved band survives the next start.
float checked_asa(float v, float fallback) { return (v < 0 || v > 12.75f) ? fallback : v; }

void check_asa_pair(Bands& b) {
    if (b.asa_st > b.asa_ed) {
        b.asa_st = 6.0f;
        b.asa_ed = 8.0f;
    }
}

float checked_yoru_st(float v) { return (v > 6.75f && v < 16) ? 22.0f : v; }

float checked_yoru_ed(float v) { return (v > 10.75f && v < 18) ? 6.0f : v; }

void check_yoru_pair(Bands& b) {
    // A band ending before 18 runs past midnight, so its start must be in the evening; one ending
    // at 18 or later lies within the day, so its start must not come after its end.
    const bool reset = b.yoru_ed < 18 ? (b.yoru_st <= 10.75f && b.yoru_st > b.yoru_ed)
                                      : (b.yoru_st >= 16 && b.yoru_st > b.yoru_ed);
    if (reset) {
        b.yoru_st = 22.0f;
        b.yoru_ed = 6.0f;
    }
}

void check_bands(Bands& b) {
    b.gai_time = checked_gai_time(b.gai_time);
    b.gai_mashi = checked_gai_mashi(b.gai_mashi);
    b.asa_st = checked_asa(b.asa_st, 6.0f);
    b.asa_ed = checked_asa(b.asa_ed, 8.0f);
    check_asa_pair(b);
    b.yoru_st = checked_yoru_st(b.yoru_st);
    b.yoru_ed = checked_yoru_ed(b.yoru_ed);
    check_yoru_pair(b);
}

}  // namespace hm
