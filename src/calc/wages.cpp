#include "calc/wages.h"

#include <algorithm>
#include <cmath>

#include "calc/commission.h"

namespace hm::calc {

namespace {

constexpr int kKeyChars = 4;  // names match on their last four characters

// The registered names' matching keys, in list order.
struct MemberKeys {
    std::array<QStringView, kMaxMembers> keys{};
    int count = 0;
};

MemberKeys member_keys(const MemberRegistry& members) {
    MemberKeys k;
    k.count = std::clamp(members.count, 0, kMaxMembers);
    for (int i = 0; i < k.count; ++i) k.keys[i] = QStringView(members.names[i]).right(kKeyChars);
    return k;
}

bool same_text(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        if (a.utf16()[i] != b.utf16()[i]) return false;
    }
    return true;
}

int match_key(const QString& name, const MemberKeys& k) {
    if (name.isEmpty()) return kNoMember;
    const QStringView key = QStringView(name).right(kKeyChars);
    // The last match in list order wins.
    for (int i = k.count - 1; i >= 0; --i) {
        if (same_text(k.keys[i], key)) return i;
    }
    return kNoMember;
}

// Hours of the period inside the early band that no late-night band claims. The band check
// already moves the early band out of the earlier late-night part in the usual layouts; this
// also keeps late night winning where a late-night part lies wholly inside the early band, so
// that no hour is ever counted twice.
float early_band_hours(const Clipped& p, const DayBands& b) {
    float h = band_hours(p, b.early);
    if (h <= 0) return 0;
    const Clipped inside{std::max(p.s, b.early.lo), std::min(p.e, b.early.hi)};
    h -= band_hours(inside, b.late_night_tail) + band_hours(inside, b.late_night_head);
    return std::max(h, 0.0f);
}

}  // namespace

DayBands day_bands(const Bands& bands, float day_start) {
    const float d = day_start;
    DayBands b;

    float e1 = std::max(bands.early_start - d, 0.0f);
    float e2 = std::max(bands.early_end - d, 0.0f);
    bool early = e1 < e2;

    float n1 = bands.late_start - d;
    if (n1 >= 24) n1 -= 24;
    if (n1 < 0) n1 += 24;
    float n2 = bands.late_end - d;
    if (n2 > 24) n2 -= 24;
    if (n2 < 0) n2 += 24;
    if (n1 != n2) {
        if (n1 > n2) {
            b.late_night_tail = {n1, kDayEnd};
            b.late_night_head = {0, n2};
        } else if (n1 > 12) {
            b.late_night_tail = {n1, n2};
        } else {
            b.late_night_head = {n1, n2};
        }
    }

    // Late night wins where the bands overlap.
    if (early && b.late_night_head.exists()) {
        const float b1 = b.late_night_head.lo, b2 = b.late_night_head.hi;
        if (e1 >= b1 && e2 <= b2) {
            early = false;
        } else if (e2 > b2 && e1 < b2) {
            e1 = b2;
        } else if (e1 < b1 && e2 < b2 && e2 > b1) {
            e2 = b1;
        }
    }
    if (early && e1 < e2) b.early = {e1, e2};
    return b;
}

int match_member(const QString& name, const MemberRegistry& members) {
    return match_key(name, member_keys(members));
}

void classify_hours(LineTotals& line, const std::array<Clipped, kPeriods>& periods,
                    const DayBands& bands, float overtime_threshold) {
    float total = 0, early = 0, late_night = 0;
    for (const Clipped& p : periods) {
        if (!(p.e > p.s)) continue;  // an empty period lies in no band either
        total += p.length();
        early += early_band_hours(p, bands);
        late_night += band_hours(p, bands.late_night_tail) + band_hours(p, bands.late_night_head);
    }
    line.total_hours = total;
    line.early_hours = early;
    line.late_night_hours = late_night;
    line.normal_hours = total - early - late_night;
    line.overtime_hours = total > overtime_threshold ? total - overtime_threshold : 0.0f;
}

Exact line_wage(const PayAmounts& pay, const LineTotals& l, float overtime_threshold) {
    if (pay.type == kFixed || pay.type == kSeparate) return {};
    const Exact normal = Exact::of_single(l.normal_hours);
    const Exact early = Exact::of_single(l.early_hours);
    const Exact late_night = Exact::of_single(l.late_night_hours);
    const Exact threshold = Exact::of_single(overtime_threshold);
    // Overtime from the exact threshold: 9 h over 7.3 h is 1.7 h, not 1.6999998.
    const Exact total = Exact::of_single(l.total_hours);
    const Exact overtime = total > threshold ? total - threshold : Exact();
    const Exact base = Exact::of_double(pay.base_pay);
    const Exact overtime_rate = Exact::of_double(pay.overtime_rate);
    if (pay.type == kDaily) {
        if (l.normal_hours == 0 && l.early_hours == 0 && l.late_night_hours == 0) return {};
        if (!(threshold > 0)) return {};   // the threshold is checked to 5..8 on every load
        const Exact h = base / threshold;  // the hourly equivalent of a day's pay
        const Exact wage = h * (normal + early + late_night) + (overtime_rate - h) * overtime;
        return Exact((wage + Exact::ratio(1, 2)).whole());
    }
    return base * normal + Exact::of_double(pay.early_rate) * early +
           Exact::of_double(pay.late_night_rate) * late_night + (overtime_rate - base) * overtime;
}

WeekTotals compute_week(const WeekRoster& roster, const MemberRegistry& members,
                        const Options& options) {
    WeekTotals w;
    const DayBands bands = day_bands(members.bands, options.day_start);
    const float overtime_threshold = members.bands.overtime_threshold;
    const MemberKeys keys = member_keys(members);
    for (int i = 0; i < keys.count; ++i) w.pays[i] = pay_amounts(members.pay_strings[i]);

    // Every line's commission first, whatever its sales and member.
    const std::array<double, kSlots> commission =
        evaluate_commissions(roster.line_sales, options, w.zero_div);

    for (int y = 0; y < kDays; ++y) {
        for (int n = 0; n < kSlotsPerDay; ++n) {
            const int i = slot_index(y, n);
            LineTotals& line = w.lines[i];
            std::array<Clipped, kPeriods> periods;
            for (int k = 1; k <= kPeriods; ++k) {
                periods[k - 1] = clip_period(roster.start(y, n, k), roster.end(y, n, k));
            }
            classify_hours(line, periods, bands, overtime_threshold);
            line.member_index = match_key(roster.line_names[i], keys);
            if (line.member_index == kNoMember) continue;
            line.wage = line_wage(w.pays[line.member_index], line, overtime_threshold);
            line.allowance = Exact::of_single(roster.line_allowances[i]);
            line.commission = Exact::of_double(commission[i]);
        }
    }
    return w;
}

}  // namespace hm::calc
