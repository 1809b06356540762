/*
 * Turns what the time-entry lists hold into roster values and back, and checks each new period
 * before it is stored. A frame's four list indices map to relative hours through start_of and
 * end_of: start index 0 is 前日, end index 25 is 翌日, and 26 and up are frame 4's next-day hours.
 * lists_for and take_over go the other way. update_frame runs the blank check, the 30-minute unit,
 * the next-day carry-over, check_period and the overlap test in that order, and on refusal
 * rebuilds every frame's lists from the roster. Label and snapping helpers share the same
 * relative-hour scale, which clock_hour shifts by the start of day.
 */
#include "core/time_entry.h"

#include <cmath>

#include "text/number_form.h"
#include "text/width.h"

namespace hm {

namespace {

const QString kCaution = QStringLiteral("注意");
const QString kInputError = QStringLiteral("入力ミス");

int clock_hour(int relative, float day_start) {
    // Relative hours count from the start of day. With day_start 5, relative 3 is clock 8 and
    // relative 20 is 25 - 24 = 1; a sum of exactly 24 stays 24.
    int c = relative + int(day_start);
    if (c > 24) c -= 24;
    return c;
}

QString two_digits(int v) { return QString("%1").arg(v, 2, 10, QLatin1Char('0')); }

EntryEvent message(const QString& title, const QString& text, MsgIcon icon = MsgIcon::Warning) {
    return EntryEvent{EntryEvent::Message, EntryMessage{title, text, icon}, {}, 0};
}

// The start of day as the messages write it: 5, 10.
QString day_start_text(float day_start) {
    return text::to_half_width(QString::number(double(day_start))).trimmed();
}

float start_of(const FrameLists& f) {
    // Start index 0 is 前日 and gives -1 with no minutes. Index 10 with minute index 2 gives 9 + 0.5
    // = 9.5.
    return float(f.start_hour - 1) + (f.start_hour > 0 ? 0.25f * f.start_minute : 0.0f);
}

float end_of(const FrameLists& f) {
    // End index 25 (翌日) gives 25 with no minutes. Index 17 with minute index 3 gives 17.75.
    return float(f.end_hour) + (f.end_hour < 25 ? 0.25f * f.end_minute : 0.0f);
}

// The four checks of a new period, each adding its messages; true when any failed.
bool check_period(float S, float E, float day_start, std::vector<EntryEvent>& events) {
    const QString s = day_start_text(day_start);
    const bool shifted = day_start != 0;
    bool refused = false;
    // Both zero is the cleared frame and passes; any other equal start and end is refused.
    if (S == E && S != 0) {
        events.push_back(message(kInputError, entry_msg::kSame, MsgIcon::Error));
        refused = true;
    }
    if (S > E) {
        events.push_back(message(kInputError, entry_msg::kLater, MsgIcon::Error));
        if (S != 0 && E == 0) {
            events.push_back(message(
                kCaution,
                shifted ? "終了時刻が一日の始まりの時刻と同じ時は、" + s + "時ではなく、" + "翌" +
                              s + "時で入力して下さい。"
                        : QStringLiteral(
                              "終了時刻が夜中の0時の時は、0時ではなく、24時で入力して下さい。")));
        }
        if (E != 0 && S > 24) {
            events.push_back(message(
                kCaution,
                shifted ? "開始時刻が一日の始まりの時刻と同じ時は、翌" + s + "時ではなく、" + s +
                              "時で入力して下さい。"
                        : QStringLiteral(
                              "開始時刻が夜中の0時の時は、24時ではなく、0時で入力して下さい。")));
        }
        refused = true;
    }
    if (S >= 24) {
        events.push_back(message(
            kCaution, shifted ? "翌" + s + "時以降を開始時刻に設定することは出来ません"
                              : QStringLiteral("24時以降を開始時刻に設定することは出来ません")));
        refused = true;
    }
    // Values strictly between 24 and 25 are 24 plus minutes, such as 24:15. 25 itself is 翌日 and
    // passes.
    if (E > 24 && E < 25) {
        events.push_back(message(
            kCaution,
            shifted ? "翌" + s + "時までしか入力できません。翌" + s +
                          "時を過ぎる時は、「翌日」とし、過ぎた分は次の日で入力して下さい。"
                    : QStringLiteral("24時までしか入力できません。24時を過ぎる時は、「翌日」とし、"
                                     "過ぎた分は次の日で入力して下さい。")));
        refused = true;
    }
    return refused;
}

// Adds the overlap messages; true when the period overlaps another input.
bool overlaps(const WeekRoster& roster, const SlotId& slot, int k, float S, float E, bool next_day,
              std::vector<EntryEvent>& events) {
    const std::array<bool, 4> flags = overlapping_inputs(roster, slot, k, S, E);
    bool any = false;
    for (bool f : flags) any = any || f;
    if (!any) return false;
    if (next_day) events.push_back(message(kCaution, entry_msg::kNextDayError));
    for (int j = 0; j < 4; ++j) {
        if (flags[j]) events.push_back(message(kCaution, entry_msg::overlap(j + 1)));
    }
    return true;
}

void store(WeekRoster& roster, const SlotId& slot, int k, float S, float E,
           std::vector<EntryEvent>& events) {
    roster.period_times[start_index(slot.weekday_index, slot.n(), k)] = S;
    roster.period_times[end_index(slot.weekday_index, slot.n(), k)] = E;
    events.push_back(EntryEvent{EntryEvent::Stored, {}, slot, k});
}

void blank_empty_frames(std::array<FrameLists, 4>& lists) {
    for (FrameLists& f : lists) {
        // A cleared frame's hour indices become -1, so it reads as blank instead of as its cleared
        // indices.
        if (reads_empty(f)) f.start_hour = f.end_hour = -1;
    }
}

int minute_index(const QString& mm) {
    const QStringList minutes = {"00", "15", "30", "45"};
    return int(minutes.indexOf(mm));
}

}  // namespace

// ---- Hour lists ---------------------------------------------------------------------------

QString hour_item(int r, float day_start) {
    const int c = clock_hour(r, day_start);
    const QString digits = text::to_full_width(QString::number(c));
    if (r == 24 && day_start != 0) return "翌" + digits;
    return c < 10 ? "　" + digits : digits;
}

QString next_day_item(int n, float day_start) {
    const int c = clock_hour(n, day_start);
    return "翌" + (c <= 9 ? text::to_full_width(QString::number(c)) : QString::number(c));
}

QStringList start_hour_items(float day_start) {
    QStringList items{QStringLiteral("前日")};
    for (int r = 0; r <= 24; ++r) items << hour_item(r, day_start);
    return items;
}

QStringList end_hour_items(float day_start, bool frame4) {
    QStringList items;
    for (int r = 0; r <= 24; ++r) items << hour_item(r, day_start);
    // End indices 0 to 24 are hours and 25 is 翌日. For frame 4 only, 26 to 42 are the next day's
    // hours 0 to 16, which update_frame carries over.
    items << QStringLiteral("翌日");
    if (frame4) {
        for (int n = 0; n <= 16; ++n) items << next_day_item(n, day_start);
    }
    return items;
}

QStringList minute_items() { return {"００", "１５", "３０", "４５"}; }

FrameLists lists_for(float start, float end) {
    FrameLists f{hour_part(start) + 1, quarter_part(start), hour_part(end), quarter_part(end)};
    if (reads_empty(f)) f.start_hour = f.end_hour = -1;
    return f;
}

// Start index 1 and end index 0 read as 0 to 0, the empty period.
FrameLists cleared_lists() { return {1, 0, 0, 0}; }

bool reads_empty(const FrameLists& f) { return f == cleared_lists(); }

// ---- Update -------------------------------------------------------------------------------

QString entry_msg::overlap(int input) {
    return "入力した時間が入力" + text::to_full_width(QString::number(input)) +
           "と重なっています。このままだと、二重に集計されます。元に戻します。";
}

std::array<bool, 4> overlapping_inputs(const WeekRoster& roster, const SlotId& slot, int k, float S,
                                       float E) {
    std::array<bool, 4> flags{};
    // An empty new period overlaps nothing, and the s != e test below skips empty stored ones.
    if (S == E) return flags;
    for (int j = 1; j <= kPeriods; ++j) {
        if (j == k) continue;
        const float s = roster.start(slot.weekday_index, slot.n(), j);
        const float e = roster.end(slot.weekday_index, slot.n(), j);
        // Touching ends do not overlap: a new 9–12 is clear of 12–14 but overlaps 11–14.
        flags[j - 1] = s != e && !(S <= s && E <= s) && !(S >= e && E >= e);
    }
    return flags;
}

UpdateResult update_frame(WeekRoster& roster, const SlotId& slot, int k, bool clear,
                          std::array<FrameLists, 4> lists, float day_start, int time_unit) {
    UpdateResult r;
    r.lists = lists;
    FrameLists& f = r.lists[k - 1];
    // Clearing goes through the same checks and stores 0 to 0.
    if (clear) f = cleared_lists();

    // A -1 anywhere, from a blank list or from a minute take_over could not read, stops here with
    // nothing stored.
    if (f.start_hour < 0 || f.start_minute < 0 || f.end_hour < 0 || f.end_minute < 0) {
        r.events.push_back(message(kCaution, entry_msg::kBlank));
        r.blank = true;
        return r;
    }
    // With time_unit 1, minute index 1 (15) becomes 0 and index 3 (45) becomes 2. One message
    // covers both fields.
    if (time_unit == 1) {
        bool changed = false;
        for (int* m : {&f.start_minute, &f.end_minute}) {
            if (*m == 1 || *m == 3) {
                *m -= 1;
                changed = true;
            }
        }
        if (changed) r.events.push_back(message(kCaution, entry_msg::kUnit30));
    }

    // A next-day entry of frame 4 ends this day at 翌日 and carries the rest over.
    std::optional<int> carry;
    // Next-day index 26 is hour 0 of the next day, so n is that hour, and this day's end becomes
    // 翌日.
    if (k == 4 && f.end_hour > 25) {
        const int n = f.end_hour - 26;
        f.end_hour = 25;
        // On the last weekday nothing is carried and nothing is said. Otherwise a carry needs this
        // row's names on the two days to agree, or one of them to be empty.
        if (slot.weekday_index < kDays - 1) {
            const QString& here = roster.line_names[slot_index(slot.weekday_index, slot.n())];
            const QString& next = roster.line_names[slot_index(slot.weekday_index + 1, slot.n())];
            if (!here.isEmpty() && !next.isEmpty() && here != next) {
                r.events.push_back(message(kCaution, entry_msg::kNextDayMember));
            } else {
                carry = n;
            }
        }
    }

    const float S = start_of(f);
    const float E = end_of(f);
    // Overlaps are tested only when the period checks pass, so a refused entry never gets both
    // kinds of message.
    bool refused = check_period(S, E, day_start, r.events);
    if (!refused) refused = overlaps(roster, slot, k, S, E, false, r.events);
    if (refused) {
        // On refusal every frame, not just k, is reset from the roster, so the lists show what is
        // stored.
        for (int j = 1; j <= kPeriods; ++j) {
            r.lists[j - 1] = lists_for(roster.start(slot.weekday_index, slot.n(), j),
                                       roster.end(slot.weekday_index, slot.n(), j));
        }
        r.refused = true;
        return r;
    }
    store(roster, slot, k, S, E, r.events);

    if (carry) {
        const SlotId next{slot.weekday_index + 1, slot.colour, slot.row_index};
        const float S2 = -1.0f;
        // The carried piece runs from 前日 (-1) to hour n of the next day with this entry's end
        // minutes. For example, next-day index 28 with minute index 2 gives -1 to 2.5.
        const float E2 = float(*carry) + 0.25f * f.end_minute;
        std::vector<EntryEvent> quiet;  // checks of the carried piece cannot fail
        if (!check_period(S2, E2, day_start, quiet) &&
            !overlaps(roster, next, 4, S2, E2, true, r.events)) {
            store(roster, next, 4, S2, E2, r.events);
        }
    }
    blank_empty_frames(r.lists);
    return r;
}

// ---- Allowance and sales ------------------------------------------------------------------

namespace {
AmountResult amount(const QString& typed, double limit, const QString& range_message) {
    // Rounds half up: 12.5 gives 13 and 12.4 gives 12. Anything outside 0..limit becomes 0 with
    // the message.
    const double v = std::trunc(text::typed_number(typed) + 0.5);
    AmountResult r;
    if (v > limit || v < 0) {
        r.message = range_message;
        r.value = 0;
        r.text = QStringLiteral("0");
        return r;
    }
    r.value = float(v);
    r.text = QString::number(qint64(v));
    return r;
}
}  // namespace

AmountResult allowance_from_text(const QString& typed) {
    return amount(typed, 9999, QStringLiteral("手当は、0～9999円の間で入力し直して下さい。"));
}

AmountResult sales_from_text(const QString& typed) {
    return amount(typed, 999999, QStringLiteral("売上は、0～999999円の間で入力し直して下さい。"));
}

// ---- Roster view helpers ------------------------------------------------------------------

std::optional<int> period_at(const WeekRoster& roster, int weekday_index, int n, double t) {
    std::optional<int> found;
    for (int k = 1; k <= kPeriods; ++k) {
        const float s = roster.start(weekday_index, n, k);
        const float e = roster.end(weekday_index, n, k);
        // Every match is kept, so the highest k containing t wins. For example, t 12 with periods
        // 9–12 and 12–14 gives the second.
        if (s <= t && t <= e) found = k;
    }
    // A match on a 0–0 period is an empty frame, not a period at 0.
    if (found && roster.start(weekday_index, n, *found) == 0 &&
        roster.end(weekday_index, n, *found) == 0) {
        return std::nullopt;
    }
    return found;
}

namespace {
QString time_text(float t, float day_start) {
    const int h = int(std::trunc(t));
    const int minutes = int(std::lround((t - h) * 60));
    return QString::number(clock_hour(h, day_start)) + ':' +
           (minutes == 0 ? QStringLiteral("00") : QString::number(minutes));
}
}  // namespace

QString period_text(float start, float end, float day_start) {
    const QString s = start < 0 ? QStringLiteral("前日") : time_text(start, day_start);
    const QString e = end > 24 ? QStringLiteral("翌日") : time_text(end, day_start);
    return s + "～" + e;
}

Snapped snap(double t, float day_start, int time_unit) {
    int h = int(std::trunc(t));
    // q counts quarter hours past h: below 0.5 rounds to :00, and from 3.5 up rolls to the next
    // hour. For example, t 9.9 with day_start 5 gives 10:00 and clock 15:00.
    const double q = (t - h) / 0.25;
    int c = clock_hour(h, day_start);
    int minutes = 0;
    if (q < 0.5)
        minutes = 0;
    else if (q < 1.5)
        minutes = 15;
    else if (q < 2.5)
        minutes = 30;
    else if (q < 3.5)
        minutes = 45;
    else {
        ++h;
        ++c;
    }
    if (time_unit != 0 && (minutes == 15 || minutes == 45)) minutes -= 15;
    const QString mm = two_digits(minutes);
    return {two_digits(h) + ':' + mm, two_digits(c) + ':' + mm};
}

double relative_hours(const QString& hhmm) {
    return hhmm.left(2).toInt() + hhmm.mid(3, 2).toInt() / 60.0;
}

QString drag_end_text(double t, float day_start, int time_unit, bool quarters_only) {
    if (t > 24) return QStringLiteral("翌日");
    if (t < 0) return QStringLiteral("前日");
    return snap(t, day_start, quarters_only ? 0 : time_unit).clock;
}

std::optional<FrameLists> take_over(const QString& label, float day_start) {
    if (label.isEmpty()) return std::nullopt;
    const int tilde = int(label.indexOf(QStringLiteral("～")));
    const QString start = tilde < 0 ? label : label.left(tilde);
    const QString end = tilde < 0 ? QString() : label.mid(tilde + 1);
    FrameLists f;
    const int start_clock = int(day_start);
    if (start.startsWith(QStringLiteral("前日"))) {
        f.start_hour = 0;
        f.start_minute = 0;
    } else {
        // Clock hour to start index: with day_start 5, '14:30' gives 14 + 1 - 5 = 10 (relative
        // 9.5), and '03:00' gives -1 + 24 = 23 (relative 22).
        int sh = int(text::leading_number(start.left(2))) + 1 - start_clock;
        if (sh <= 0) sh += 24;
        const int sm = minute_index(start.mid(3, 2));
        // An index outside 0..25, or a minute off the quarter hours (-1 from minute_index), leaves
        // a -1 that update_frame reports as blank.
        f.start_hour = sh >= 0 && sh <= 25 ? sh : -1;
        f.start_minute = sm;
    }
    if (end.endsWith(QStringLiteral("翌日"))) {
        f.end_hour = 25;
        f.end_minute = 0;
    } else if (end.size() >= 5 && end.right(5).at(2) == ':' && minute_index(end.right(2)) >= 0) {
        const QString hhmm = end.right(5);
        // With day_start 5, '17:00' gives end index 12, and '05:00' gives 0, which becomes 24 just
        // below.
        int eh = int(text::leading_number(hhmm.left(2))) - start_clock;
        if (eh < 0) eh += 24;
        f.end_minute = minute_index(hhmm.right(2));
        // A line drawn to the right edge reads the start-of-day hour: it ends the day.
        if (start_clock != 0 && eh == 0 && f.end_minute == 0) eh = 24;
        f.end_hour = eh >= 0 && eh <= 24 ? eh : -1;
    } else {
        // 前日 or an unfinished drag is no end: the frame's update then asks for one.
        f.end_hour = -1;
        f.end_minute = 0;
    }
    return f;
}

// ---- Pay pop-up ---------------------------------------------------------------------------

std::array<QString, 6> pay_view(const MemberRegistry& members, const QString& name) {
    int found = -1;
    // The last member with the name wins, and the pay string is cut at fixed offsets. An unknown
    // name shows なし in all five fields.
    for (int i = 0; i < std::min(members.count, kMaxMembers); ++i) {
        if (members.names[i] == name) found = i;
    }
    if (found < 0) return {name, "なし", "なし", "なし", "なし", "なし"};
    const QString& pay = members.pay_strings[found];
    const QString yen = QStringLiteral("円");
    return {name,
            pay.mid(6, 3),
            pay.mid(10, 6) + yen,
            pay.mid(17, 4) + yen,
            pay.mid(22, 4) + yen,
            pay.mid(27, 4) + yen};
}

}  // namespace hm
