#include "calc/work_rules.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "calc/wages.h"

namespace hm::calc {

namespace {

constexpr int kDayMinutes = 24 * 60;

int minutes_of(double hours) { return int(std::lround(hours * 60.0)); }

// One non-empty period of a roster line, placed on the clock.
struct Piece {
    WeekMinute from = 0;
    WeekMinute to = 0;
    int day = 0;
    int n = 0;  // in-day slot number
    int k = 0;  // input 1..4
};

// Work without any gap: pieces that overlap or meet, across lines and days.
struct Stretch {
    WeekMinute from = 0;
    WeekMinute to = 0;
    int day = 0;  // the weekday it starts on
};

struct MemberWork {
    QString name;
    int order = 0;
    std::vector<Piece> pieces;
    std::array<int, kDays> day_minutes{};  // hours of the day as the summaries count them
};

QString full_width_digit(int d) { return QString(QChar(0xFF10 + d)); }

QString day_prefix(const MemberWork& m, const WeekRoster& roster, int day) {
    return m.name + ' ' + month_day(roster.day(day)) + weekday_bracketed(day);
}

QString week_prefix(const MemberWork& m, const WeekRoster& roster) {
    return m.name + ' ' + month_day(roster.day(0)) + weekday_bracketed(0) + QStringLiteral("～") +
           month_day(roster.day(kDays - 1)) + weekday_bracketed(kDays - 1);
}

QString span_text(const WeekRoster& roster, int day, WeekMinute from, WeekMinute to) {
    return moment_text(roster, day, from, false) + QStringLiteral("～") +
           moment_text(roster, day, to, true);
}

class MemberCheck {
public:
    MemberCheck(const MemberWork& m, const WeekRoster& roster, const CheckSettings& limits,
                std::vector<Finding>& out)
        : m_(m), roster_(roster), limits_(limits), out_(out) {
        pieces_ = m.pieces;
        std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) {
            return std::tie(a.from, a.to, a.day, a.n, a.k) <
                   std::tie(b.from, b.to, b.day, b.n, b.k);
        });
        for (const Piece& p : pieces_) {
            if (!stretches_.empty() && p.from <= stretches_.back().to) {
                stretches_.back().to = std::max(stretches_.back().to, p.to);
            } else {
                stretches_.push_back({p.from, p.to, p.day});
            }
        }
    }

    void run() {
        overlaps();
        breaks();
        rests();
        day_hours();
        week();
    }

private:
    void add(int day, FindingKind kind, WeekMinute from, WeekMinute to, const QString& text) {
        out_.push_back({m_.name, m_.order, day, kind, from, to, text});
    }

    // Two periods of the member at the same time. Overlaps of the same two lines that meet at
    // the day boundary (a night on both lines) are one finding.
    void overlaps() {
        struct Overlap {
            WeekMinute from, to;
            int day;
            Piece a, b;
        };
        std::vector<Overlap> found;
        for (size_t i = 0; i < pieces_.size(); ++i) {
            for (size_t j = i + 1; j < pieces_.size() && pieces_[j].from < pieces_[i].to; ++j) {
                Piece a = pieces_[i], b = pieces_[j];
                if (std::tie(b.n, b.k) < std::tie(a.n, a.k)) std::swap(a, b);
                found.push_back({pieces_[j].from, std::min(pieces_[i].to, pieces_[j].to),
                                 pieces_[j].day, a, b});
            }
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const Overlap& x, const Overlap& y) { return x.from < y.from; });
        std::vector<Overlap> merged;
        for (const Overlap& o : found) {
            auto same = std::find_if(merged.begin(), merged.end(), [&](const Overlap& p) {
                return p.a.n == o.a.n && p.b.n == o.b.n && p.to == o.from;
            });
            if (same != merged.end()) {
                same->to = o.to;
            } else {
                merged.push_back(o);
            }
        }
        for (const Overlap& o : merged) {
            const QString lines =
                o.a.n == o.b.n
                    ? slot_label(o.a.n) + QStringLiteral("の入力") + full_width_digit(o.a.k) +
                          QStringLiteral(" と 入力") + full_width_digit(o.b.k)
                    : slot_label(o.a.n) + QStringLiteral(" と ") + slot_label(o.b.n);
            add(o.day, FindingKind::Overlap, o.from, o.to,
                day_prefix(m_, roster_, o.day) + QStringLiteral(" 時間の重複: ") +
                    span_text(roster_, o.day, o.from, o.to) + QStringLiteral(" に ") + lines +
                    QStringLiteral(" の時間が重なっています"));
        }
    }

    struct BreakFinding {
        Stretch span;
        int work;
    };

    // Work that runs on for more than `hours` with no gap of `minutes` or more in it.
    std::vector<BreakFinding> break_rule(int hours, int minutes) const {
        std::vector<BreakFinding> found;
        if (minutes <= 0 || stretches_.empty()) return found;
        Stretch run = stretches_.front();
        int work = run.to - run.from;
        const auto close = [&] {
            if (work > hours * 60) found.push_back({run, work});
        };
        for (size_t i = 1; i < stretches_.size(); ++i) {
            const Stretch& s = stretches_[i];
            if (s.from - run.to < minutes) {
                run.to = s.to;
                work += s.to - s.from;
            } else {
                close();
                run = s;
                work = s.to - s.from;
            }
        }
        close();
        return found;
    }

    void breaks() {
        const CheckSettings& l = limits_;
        const std::vector<BreakFinding> first = break_rule(l.break1_hours, l.break1_minutes);
        const std::vector<BreakFinding> second = break_rule(l.break2_hours, l.break2_minutes);
        const auto report = [&](const BreakFinding& f, int hours, int minutes) {
            add(f.span.day, FindingKind::Break, f.span.from, f.span.to,
                day_prefix(m_, roster_, f.span.day) + QStringLiteral(" 休憩不足: ") +
                    span_text(roster_, f.span.day, f.span.from, f.span.to) +
                    QStringLiteral(" の勤務 ") + duration_text(f.work) + QStringLiteral(" に ") +
                    QString::number(minutes) + QStringLiteral("分以上の休憩がありません (") +
                    QString::number(hours) + QStringLiteral("時間を超える勤務)"));
        };
        for (const BreakFinding& f : first) {
            // Work that already lacks the longer break is reported once, by that rule.
            const bool covered =
                l.break2_minutes >= l.break1_minutes &&
                std::any_of(second.begin(), second.end(), [&](const BreakFinding& g) {
                    return g.span.from <= f.span.from && f.span.to <= g.span.to;
                });
            if (!covered) report(f, l.break1_hours, l.break1_minutes);
        }
        for (const BreakFinding& g : second) report(g, l.break2_hours, l.break2_minutes);
    }

    // The rest between the end of one day's work and the start of the next day's. A day's work
    // is the stretches that start on it; a night runs into the next day as one stretch.
    void rests() {
        if (limits_.rest_hours <= 0) return;
        std::array<bool, kDays> worked{};
        std::array<WeekMinute, kDays> first{}, last{};
        for (const Stretch& s : stretches_) {
            if (!worked[s.day]) first[s.day] = s.from;
            last[s.day] = worked[s.day] ? std::max(last[s.day], s.to) : s.to;
            worked[s.day] = true;
        }
        int prev = -1;
        for (int d = 0; d < kDays; ++d) {
            if (!worked[d]) continue;
            if (prev >= 0) {
                const int rest = first[d] - last[prev];
                if (rest < limits_.rest_hours * 60) {
                    add(d, FindingKind::Rest, last[prev], first[d],
                        day_prefix(m_, roster_, d) + QStringLiteral(" 勤務間隔不足: ") +
                            moment_text(roster_, d, last[prev], true) +
                            QStringLiteral(" の終業から ") +
                            moment_text(roster_, d, first[d], false) +
                            QStringLiteral(" の始業まで ") + duration_text(rest) +
                            QStringLiteral(" (") + QString::number(limits_.rest_hours) +
                            QStringLiteral("時間以上必要)"));
                }
            }
            prev = d;
        }
    }

    void day_hours() {
        for (int d = 0; d < kDays; ++d) {
            const int minutes = m_.day_minutes[d];
            if (minutes <= limits_.day_hours * 60) continue;
            WeekMinute from = 0, to = 0;
            bool any = false;
            for (const Piece& p : pieces_) {
                if (p.day != d) continue;
                from = any ? std::min(from, p.from) : p.from;
                to = any ? std::max(to, p.to) : p.to;
                any = true;
            }
            add(d, FindingKind::DayHours, from, to,
                day_prefix(m_, roster_, d) + QStringLiteral(" 1日の勤務時間超過: ") +
                    span_text(roster_, d, from, to) + QStringLiteral(" の勤務が ") +
                    duration_text(minutes) + QStringLiteral(" です (") +
                    QString::number(limits_.day_hours) + QStringLiteral("時間まで)"));
        }
    }

    void week() {
        int total = 0, off = 0;
        for (int minutes : m_.day_minutes) {
            total += minutes;
            if (minutes == 0) ++off;
        }
        if (total > limits_.week_hours * 60) {
            add(kDays, FindingKind::WeekHours, 0, 0,
                week_prefix(m_, roster_) + QStringLiteral(" 週の勤務時間超過: 勤務が ") +
                    duration_text(total) + QStringLiteral(" です (") +
                    QString::number(limits_.week_hours) + QStringLiteral("時間まで)"));
        }
        if (off < limits_.days_off) {
            add(kDays, FindingKind::DaysOff, 0, 0,
                week_prefix(m_, roster_) + QStringLiteral(" 休日不足: 休日が ") +
                    QString::number(off) + QStringLiteral("日です (") +
                    QString::number(limits_.days_off) + QStringLiteral("日以上必要)"));
        }
    }

    const MemberWork& m_;
    const WeekRoster& roster_;
    const CheckSettings& limits_;
    std::vector<Finding>& out_;
    std::vector<Piece> pieces_;
    std::vector<Stretch> stretches_;
};

}  // namespace

QString duration_text(int minutes) {
    const int h = minutes / 60, m = minutes % 60;
    if (h == 0) return QStringLiteral("%1分").arg(m);
    if (m == 0) return QStringLiteral("%1時間").arg(h);
    return QStringLiteral("%1時間%2分").arg(h).arg(m);
}

QString moment_text(const WeekRoster& roster, int day, WeekMinute t, bool is_end) {
    int cal = t >= 0 ? t / kDayMinutes : -((-t + kDayMinutes - 1) / kDayMinutes);
    int m = t - cal * kDayMinutes;
    if (is_end && m == 0) {
        cal -= 1;
        m = kDayMinutes;
    }
    const QString clock =
        QStringLiteral("%1:%2").arg(m / 60, 2, 10, QChar('0')).arg(m % 60, 2, 10, QChar('0'));
    switch (cal - day) {
        case 0: return clock;
        case 1: return QStringLiteral("翌") + clock;
        case -1: return QStringLiteral("前日") + clock;
        default: return month_day(roster.day(0).addDays(cal)) + ' ' + clock;
    }
}

std::vector<Finding> check_week(const WeekRoster& roster, const MemberRegistry& members,
                                const Options& options, const CheckSettings& settings) {
    // Hours per line exactly as the summaries count them.
    const WeekTotals totals = compute_week(roster, members, options);
    const int day_start = minutes_of(double(options.day_start));

    std::vector<MemberWork> work;
    QHash<QString, int> index_of;
    for (int y = 0; y < kDays; ++y) {
        for (int n = 0; n < kSlotsPerDay; ++n) {
            const int i = slot_index(y, n);
            const QString& name = roster.line_names[i];
            if (name.isEmpty()) continue;
            auto it = index_of.find(name);
            if (it == index_of.end()) {
                it = index_of.insert(name, int(work.size()));
                work.push_back({name, kMaxMembers + int(work.size()), {}, {}});
            }
            MemberWork& m = work[*it];
            m.day_minutes[y] += minutes_of(double(totals.lines[i].total_hours));
            for (int k = 1; k <= kPeriods; ++k) {
                const float s = roster.start(y, n, k), e = roster.end(y, n, k);
                if (period_empty(s, e)) continue;
                const Clipped c = clip_period(s, e);
                if (!(c.length() > 0)) continue;
                const WeekMinute base = y * kDayMinutes + day_start;
                m.pieces.push_back(
                    {base + minutes_of(double(c.s)), base + minutes_of(double(c.e)), y, n, k});
            }
        }
    }
    // Registered members in the order of the member list, then the other names as they appear.
    const int registered = std::clamp(members.count, 0, kMaxMembers);
    for (int r = registered - 1; r >= 0; --r) {
        const auto it = index_of.constFind(members.names[r]);
        if (it != index_of.constEnd()) work[*it].order = r;
    }

    std::vector<Finding> out;
    for (const MemberWork& m : work) MemberCheck(m, roster, settings, out).run();
    const auto key = [](const Finding& f) {
        return std::make_tuple(f.member_order, f.day, f.kind == FindingKind::Rest ? f.to : f.from,
                               int(f.kind));
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Finding& a, const Finding& b) { return key(a) < key(b); });
    return out;
}

QStringList check_lines(const std::vector<Finding>& findings) {
    QStringList lines;
    for (const Finding& f : findings) lines << f.text;
    if (lines.isEmpty()) lines << kNoFindings;
    return lines;
}

}  // namespace hm::calc
