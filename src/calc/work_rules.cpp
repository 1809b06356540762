#include "calc/work_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

#include "calc/wages.h"
#include "text/text_codec.h"

namespace hm::calc {

namespace {

constexpr int kDayMinutes = 24 * 60;

int minutes_of(double hours) { return int(std::lround(hours * 60.0)); }

// One non-empty period of a roster line, placed on the clock.
struct Piece {
    WeekMinute from = 0;
    WeekMinute to = 0;
    int day = 0;        // the roster day it is entered on
    int n = 0;          // in-day slot number
    int k = 0;          // input 1..4
    int start_day = 0;  // the day its work began: the day before for a 前日 piece
};

// Work without any gap: pieces that overlap or meet, across lines and days.
struct Stretch {
    WeekMinute from = 0;
    WeekMinute to = 0;
    int day = 0;      // the day it starts on (-1: the week before, for Sunday's 前日 piece)
    int slot = 0;     // the roster line of its first piece
    int minutes = 0;  // the minutes of its pieces, counted as the summaries count lines
};

// A 前日 piece on a line without a name that continues someone's night.
struct CarriedNight {
    int slot = 0;
    WeekMinute from = 0;
    WeekMinute to = 0;
};

struct MemberWork {
    QString name;
    int order = 0;
    std::vector<Piece> pieces;
    std::array<int, kDays> day_minutes{};  // hours of each roster day, as the summaries count
    std::vector<CarriedNight> carried;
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
                stretches_.push_back({p.from, p.to, p.start_day, slot_index(p.day, p.n), 0});
            }
            stretches_.back().minutes += p.to - p.from;
        }
        // A day's work: the stretches that start on it, split where the gap between two is a
        // rest (the rest limit or longer; the whole day when rests are not checked).
        const int rest = limits_.rest_hours > 0 ? limits_.rest_hours * 60 : INT_MAX;
        for (const Stretch& st : stretches_) {
            const bool joins = !shifts_.empty() && shifts_.back().day == st.day &&
                               st.from - shifts_.back().to < rest;
            if (joins) {
                Shift& sh = shifts_.back();
                sh.breaks += st.from - sh.to;
                sh.to = st.to;
                sh.work += st.to - st.from;
                sh.minutes += st.minutes;
            } else {
                shifts_.push_back(
                    {st.from, st.to, st.day, st.slot, st.to - st.from, 0, st.minutes});
            }
        }
    }

    void run() {
        carried();
        overlaps();
        breaks();
        rests();
        day_hours();
        week();
    }

private:
    // Work of one day between two rests: its work and the sum of the gaps in it (its breaks).
    struct Shift {
        WeekMinute from = 0;
        WeekMinute to = 0;
        int day = 0;
        int slot = 0;
        int work = 0;
        int breaks = 0;
        int minutes = 0;
    };

    void add(int day, FindingKind kind, WeekMinute from, WeekMinute to, int slot,
             const QString& figure, const QString& text) {
        Finding f;
        f.member = m_.name;
        f.member_order = m_.order;
        f.day = day;
        f.kind = kind;
        f.from = from;
        f.to = to;
        f.slot = slot;
        f.figure = figure;
        if (day < kDays && !(from == 0 && to == 0)) f.times = span_text(roster_, day, from, to);
        f.text = text;
        out_.push_back(f);
    }

    // The summaries count a nameless line as no one's: that person's pay misses its hours.
    void carried() {
        for (const CarriedNight& c : m_.carried) {
            const int day = c.slot / kSlotsPerDay;
            add(day, FindingKind::CarriedNight, c.from, c.to, c.slot, duration_text(c.to - c.from),
                day_prefix(m_, roster_, day) + QStringLiteral(" 名前のない夜勤: ") +
                    span_text(roster_, day, c.from, c.to) + QStringLiteral(" の ") +
                    slot_label(c.slot % kSlotsPerDay) +
                    QStringLiteral(" は前日からの夜勤の続きですが名前がなく、集計では誰の時間"
                                   "にもなりません"));
        }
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
            add(o.day, FindingKind::Overlap, o.from, o.to, slot_index(o.a.day, o.a.n),
                duration_text(o.to - o.from),
                day_prefix(m_, roster_, o.day) + QStringLiteral(" 時間の重複: ") +
                    span_text(roster_, o.day, o.from, o.to) + QStringLiteral(" に ") + lines +
                    QStringLiteral(" の時間が重なっています"));
        }
    }

    // Work of more than `hours` whose breaks add up to less than `minutes`; breaks may be split.
    static bool lacks(const Shift& sh, int hours, int minutes) {
        return minutes > 0 && sh.work > hours * 60 && sh.breaks < minutes;
    }

    void breaks() {
        const CheckSettings& l = limits_;
        for (const Shift& sh : shifts_) {
            const bool first = lacks(sh, l.break1_hours, l.break1_minutes);
            const bool second = lacks(sh, l.break2_hours, l.break2_minutes);
            // Work that lacks both is told once, by the longer rule.
            const bool by_second = second && (!first || l.break2_minutes >= l.break1_minutes);
            if (first && !by_second) report_break(sh, l.break1_hours, l.break1_minutes);
            if (second) report_break(sh, l.break2_hours, l.break2_minutes);
        }
    }

    void report_break(const Shift& sh, int hours, int minutes) {
        const int day = std::max(sh.day, 0);
        const QString lack =
            sh.breaks == 0
                ? QString::number(minutes) + QStringLiteral("分以上の休憩がありません (") +
                      QString::number(hours) + QStringLiteral("時間を超える勤務)")
                : QStringLiteral("休憩が合計 ") + duration_text(sh.breaks) +
                      QStringLiteral(" しかありません (") + QString::number(hours) +
                      QStringLiteral("時間を超える勤務には合計") + QString::number(minutes) +
                      QStringLiteral("分以上)");
        add(day, FindingKind::Break, sh.from, sh.to, sh.slot, duration_text(sh.work),
            day_prefix(m_, roster_, day) + QStringLiteral(" 休憩不足: ") +
                span_text(roster_, day, sh.from, sh.to) + QStringLiteral(" の勤務 ") +
                duration_text(sh.work) + QStringLiteral(" に ") + lack);
    }

    // The rest between the end of one day's work and the start of the next day's; a night
    // carried into Sunday from the week before ends that week's work.
    void rests() {
        if (limits_.rest_hours <= 0) return;
        const Shift* prev = nullptr;
        WeekMinute prev_end = 0;
        for (size_t i = 0; i < shifts_.size(); ++i) {
            const Shift& sh = shifts_[i];
            if (prev && prev->day != sh.day) {
                const int rest = sh.from - prev_end;
                if (rest < limits_.rest_hours * 60) {
                    add(sh.day, FindingKind::Rest, prev_end, sh.from, sh.slot, duration_text(rest),
                        day_prefix(m_, roster_, sh.day) + QStringLiteral(" 勤務間隔不足: ") +
                            moment_text(roster_, sh.day, prev_end, true) +
                            QStringLiteral(" の終業から ") +
                            moment_text(roster_, sh.day, sh.from, false) +
                            QStringLiteral(" の始業まで ") + duration_text(rest) +
                            QStringLiteral(" (") + QString::number(limits_.rest_hours) +
                            QStringLiteral("時間以上必要)"));
                }
            }
            prev_end = sh.to;  // shifts are in time order and never overlap
            prev = &sh;
        }
    }

    // A day's hours are those of the work that starts on it, a night included whole.
    void day_hours() {
        for (int d = 0; d < kDays; ++d) {
            int minutes = 0;
            WeekMinute from = 0, to = 0;
            int slot = 0;
            bool any = false;
            for (const Shift& sh : shifts_) {
                if (sh.day != d) continue;
                minutes += sh.minutes;
                if (!any) {
                    from = sh.from;
                    slot = sh.slot;
                }
                to = sh.to;
                any = true;
            }
            if (!any || minutes <= limits_.day_hours * 60) continue;
            add(d, FindingKind::DayHours, from, to, slot, duration_text(minutes),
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
            add(kDays, FindingKind::WeekHours, 0, 0, -1, duration_text(total),
                week_prefix(m_, roster_) + QStringLiteral(" 週の勤務時間超過: 勤務が ") +
                    duration_text(total) + QStringLiteral(" です (") +
                    QString::number(limits_.week_hours) + QStringLiteral("時間まで)"));
        }
        if (off < limits_.days_off) {
            add(kDays, FindingKind::DaysOff, 0, 0, -1, QString::number(off) + QStringLiteral("日"),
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
    std::vector<Shift> shifts_;
};

// The line's night runs into the next day: it has a period ending 翌日.
bool ends_next_day(const WeekRoster& roster, int day, int n) {
    for (int k = 1; k <= kPeriods; ++k) {
        const float s = roster.start(day, n, k), e = roster.end(day, n, k);
        if (!period_empty(s, e) && e > kDayEnd) return true;
    }
    return false;
}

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
            QString name = roster.line_names[i];
            // A nameless line's 前日 piece that continues a named night on the same colour and
            // row is that person's work; the line's other periods stay no one's.
            const bool carried_only = name.isEmpty();
            if (carried_only) {
                if (y == 0 || !ends_next_day(roster, y - 1, n)) continue;
                name = roster.line_names[slot_index(y - 1, n)];
                if (name.isEmpty()) continue;
            }
            auto it = index_of.find(name);
            if (it == index_of.end()) {
                it = index_of.insert(name, int(work.size()));
                work.push_back({name, kMaxMembers + int(work.size()), {}, {}, {}});
            }
            MemberWork& m = work[*it];
            if (!carried_only) m.day_minutes[y] += minutes_of(double(totals.lines[i].total_hours));
            for (int k = 1; k <= kPeriods; ++k) {
                const float s = roster.start(y, n, k), e = roster.end(y, n, k);
                if (period_empty(s, e)) continue;
                if (carried_only && !(s < 0)) continue;
                const Clipped c = clip_period(s, e);
                if (!(c.length() > 0)) continue;
                const WeekMinute base = y * kDayMinutes + day_start;
                const Piece p{base + minutes_of(double(c.s)),
                              base + minutes_of(double(c.e)),
                              y,
                              n,
                              k,
                              s < 0 ? y - 1 : y};
                m.pieces.push_back(p);
                if (carried_only) {
                    m.day_minutes[y] += p.to - p.from;
                    m.carried.push_back({i, p.from, p.to});
                }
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

QString kind_name(FindingKind kind) {
    switch (kind) {
        case FindingKind::Overlap: return QStringLiteral("時間の重複");
        case FindingKind::Break: return QStringLiteral("休憩不足");
        case FindingKind::Rest: return QStringLiteral("勤務間隔不足");
        case FindingKind::DayHours: return QStringLiteral("1日の勤務時間超過");
        case FindingKind::WeekHours: return QStringLiteral("週の勤務時間超過");
        case FindingKind::DaysOff: return QStringLiteral("休日不足");
        case FindingKind::CarriedNight: return QStringLiteral("名前のない夜勤");
    }
    return {};
}

namespace {

QString csv_field(const QString& value) {
    if (!value.contains(QRegularExpression(QStringLiteral("[\",\r\n]")))) return value;
    return '"' + QString(value).replace('"', QStringLiteral("\"\"")) + '"';
}

}  // namespace

QByteArray check_csv(const std::vector<Finding>& findings, const WeekRoster& roster) {
    const auto date = [&roster](int day) { return roster.day(day).toString("yyyy/MM/dd"); };
    QByteArray out;
    for (const Finding& f : findings) {
        const QString when = f.day < kDays ? date(f.day) : date(0) + '-' + date(kDays - 1);
        const QStringList fields = {when, f.member, kind_name(f.kind), f.times, f.figure};
        QString line;
        for (const QString& field : fields) line += (line.isEmpty() ? "" : ",") + csv_field(field);
        out += text::encode_cp932(line) + "\r\n";
    }
    return out;
}

QStringList check_lines(const std::vector<Finding>& findings) {
    QStringList lines;
    for (const Finding& f : findings) lines << f.text;
    if (lines.isEmpty()) lines << kNoFindings;
    return lines;
}

}  // namespace hm::calc
