/*
 * Builds each registered member's shifts for one week from the roster. For every line holding the
 * member's name, the line's periods become minutes counted from Sunday 0:00. When the line runs
 * past the day's end, the next day's 前日 pieces on the same line are added to it. A line whose
 * night was already taken by the line the day before drops the piece that starts at its own first
 * minute. The sorted pieces make one StaffShift: its breaks are the gaps and its work is the
 * minutes covered. date_of, clock_of and shift_span_text turn those minute counts back into dates
 * and text.
 */
#include "calc/staff_week.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "calc/wages.h"

namespace hm::calc {

namespace {

constexpr int kDayMinutes = 24 * 60;

// Rounds to the nearest minute; a day start of 8.25 hours becomes 495.
int minutes_of(double hours) { return int(std::lround(hours * 60.0)); }

// True when any non-empty period of line (day, n) ends past kDayEnd, so the line's night runs on
// into the next day.
bool ends_next_day(const WeekRoster& r, int day, int n) {
    for (int k = 1; k <= kPeriods; ++k) {
        const float s = r.start(day, n, k), e = r.end(day, n, k);
        if (!period_empty(s, e) && e > kDayEnd) return true;
    }
    return false;
}

// The line's periods as clock minutes of the week, in time order; only its 前日 pieces when
// `carried_only`.
std::vector<std::pair<int, int>> pieces(const WeekRoster& r, int day, int n, int day_start,
                                        bool carried_only) {
    std::vector<std::pair<int, int>> out;
    for (int k = 1; k <= kPeriods; ++k) {
        const float s = r.start(day, n, k), e = r.end(day, n, k);
        if (period_empty(s, e)) continue;
        // 前日 pieces are the periods with a negative start; in carried mode every other period is
        // skipped.
        if (carried_only && !(s < 0)) continue;
        // Clipped times are hours from the working day's start, so each piece is offset by that
        // day's first minute. With day_start 540, Monday's clipped 0..8 becomes 1980..2460.
        const Clipped c = clip_period(s, e);
        if (!(c.length() > 0)) continue;
        const int base = day * kDayMinutes + day_start;
        out.push_back({base + minutes_of(double(c.s)), base + minutes_of(double(c.e))});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The 前日 pieces of line (day, n) continue the night of the same line the day before.
bool continues_night(const WeekRoster& r, int day, int n, const QString& name) {
    // Both tests are needed: the line the day before must carry its night past the day's end and
    // hold the same name; otherwise this line's morning piece starts a shift of its own.
    return day > 0 && ends_next_day(r, day - 1, n) && r.line_names[slot_index(day - 1, n)] == name;
}

}  // namespace

std::vector<StaffWeek> staff_weeks(const WeekRoster& roster, const MemberRegistry& members,
                                   const Options& options) {
    // Added to every piece, so pieces are clock minutes of the week and not offsets from the
    // working day.
    const int day_start = minutes_of(double(options.day_start));
    std::vector<StaffWeek> weeks;
    const int count = std::clamp(members.count, 0, kMaxMembers);
    for (int m = 0; m < count; ++m) {
        const QString& name = members.names[m];
        // A name that is already listed keeps only its first entry, so a member registered twice
        // gets one week.
        if (name.isEmpty() || std::any_of(weeks.begin(), weeks.end(),
                                          [&](const StaffWeek& w) { return w.name == name; })) {
            continue;
        }
        StaffWeek week{name, {}, 0};
        for (int d = 0; d < kDays; ++d) {
            for (int n = 0; n < kSlotsPerDay; ++n) {
                if (roster.line_names[slot_index(d, n)] != name) continue;
                std::vector<std::pair<int, int>> ps = pieces(roster, d, n, day_start, false);
                // A night's morning piece belongs to the shift of the line before.
                if (continues_night(roster, d, n, name)) {
                    // A carried 前日 piece clips to the working day's start, so it is the piece
                    // starting exactly at this day's first minute. The day before already added it
                    // to its own shift.
                    ps.erase(std::remove_if(ps.begin(), ps.end(),
                                            [&](const auto& p) {
                                                return p.first == d * kDayMinutes + day_start;
                                            }),
                             ps.end());
                }
                if (ps.empty()) continue;
                // On the last weekday there is no next line in this roster, so such a night keeps
                // only its own pieces.
                if (ends_next_day(roster, d, n) && d + 1 < kDays) {
                    const QString& next = roster.line_names[slot_index(d + 1, n)];
                    // The next day's 前日 pieces join only when that line holds this member's name
                    // or no name at all.
                    if (next == name || next.isEmpty()) {
                        for (const auto& p : pieces(roster, d + 1, n, day_start, true)) {
                            ps.push_back(p);
                        }
                    }
                }
                std::sort(ps.begin(), ps.end());
                // Work is the time the periods cover, each minute once; a gap is a break.
                StaffShift shift{d, slot_index(d, n), ps.front().first, ps.front().first, {}, 0};
                for (const auto& [a, b] : ps) {
                    if (a > shift.end) shift.breaks.push_back({shift.end, a});
                    const int from = std::max(a, shift.end);
                    if (b > from) shift.work_minutes += b - from;
                    shift.end = std::max(shift.end, b);
                }
                week.total_minutes += shift.work_minutes;
                week.shifts.push_back(std::move(shift));
            }
        }
        std::sort(week.shifts.begin(), week.shifts.end(),
                  [](const StaffShift& a, const StaffShift& b) {
                      // Shifts with the same start are ordered by slot.
                      return std::tie(a.start, a.slot) < std::tie(b.start, b.slot);
                  });
        weeks.push_back(std::move(week));
    }
    return weeks;
}

QDate date_of(const WeekRoster& roster, ClockMinute t) {
    // Floor division, so a negative moment falls on a day before Sunday: −30 gives −1, the
    // Saturday before.
    const int day = t >= 0 ? t / kDayMinutes : -((-t + kDayMinutes - 1) / kDayMinutes);
    return roster.sun_day.addDays(day);
}

QString clock_of(ClockMinute t) {
    // Wraps negative moments too: −30 reads 23:30.
    const int m = ((t % kDayMinutes) + kDayMinutes) % kDayMinutes;
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QChar('0')).arg(m % 60, 2, 10, QChar('0'));
}

QString shift_span_text(const StaffShift& s) {
    const auto day_of = [](int t) {
        return t >= 0 ? t / kDayMinutes : -((-t + kDayMinutes - 1) / kDayMinutes);
    };
    // An end on midnight reads as 24:00 of its day.
    const int end_day = day_of(s.end - 1);
    QString end = s.end % kDayMinutes == 0 ? QStringLiteral("24:00") : clock_of(s.end);
    if (end_day > day_of(s.start)) end = QStringLiteral("翌") + end;
    return clock_of(s.start) + QStringLiteral("～") + end;
}

}  // namespace hm::calc
