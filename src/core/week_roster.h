#pragma once
// The one editable week: seven dates and, per weekday, sixteen roster lines (slots) of a member
// name, four working periods, an allowance and a sales figure. The four flat tables are the only
// store; every other view of a slot is an index into them.

#include <QDate>
#include <QString>
#include <array>

namespace hm {

inline constexpr int kDays = 7;
inline constexpr int kSlotsPerDay = 16;  // blue rows 1..8, then red rows 1..8
inline constexpr int kRows = 8;
inline constexpr int kPeriods = 4;
inline constexpr int kSlots = kDays * kSlotsPerDay;  // 112
inline constexpr int kStarts = kSlots * kPeriods;    // 448
inline constexpr int kTimes = kStarts * 2;           // 896
inline constexpr int kBlue = 0;
inline constexpr int kRed = 1;

// Roster hours: hours after the start of the working day.
inline constexpr float kPrevDay = -1.0f;  // start "前日": begun the day before
inline constexpr float kNextDay = 25.0f;  // end "翌日": runs into the next day
inline constexpr float kDayEnd = 24.0f;

// Weekday vocabulary, indexed by weekday_index (0 = Sunday).
inline constexpr std::array<const char*, kDays> kWeekdayLetters = {"日", "月", "火", "水",
                                                                   "木", "金", "土"};
inline constexpr std::array<const char*, kDays> kWeekdayPrefixes = {"sun", "mon", "tue", "wed",
                                                                    "thi", "fri", "sat"};
QString weekday_letter(int weekday_index);          // "日"
QString weekday_bracketed(int weekday_index);       // "(日)"
QString weekday_name(int weekday_index);            // "日曜日"
QString edit_label(int weekday_index, int colour);  // "日曜の青", "土曜の赤"
QString slot_label(int slot_no);                    // "青の１段目" .. "赤の８段目"
// weekday_index of a weekday letter, or -1 when the text is none of them.
int weekday_from_letter(const QString& letter);

// Addressing. colour is kBlue/kRed, row 1..8, period k 1..4, n the in-day slot number 0..15.
constexpr int slot_no(int colour, int row) { return colour * kRows + (row - 1); }
constexpr int slot_index(int weekday_index, int n) { return weekday_index * kSlotsPerDay + n; }
constexpr int slot_index(int weekday_index, int colour, int row) {
    return slot_index(weekday_index, slot_no(colour, row));
}
constexpr int start_index(int weekday_index, int n, int k) {
    return weekday_index * kSlotsPerDay * kPeriods + n * kPeriods + (k - 1);
}
constexpr int end_index(int weekday_index, int n, int k) {
    return start_index(weekday_index, n, k) + kStarts;
}

// A period is empty when its start is not before its end.
constexpr bool period_empty(float start, float end) { return !(start < end); }

// Splitting a time for the entry controls: whole hours and quarter hours (0..3), both cut
// toward zero.
int hour_part(float time);
int quarter_part(float time);

// The weekday date that start-up and saved weeks fall back to.
QDate default_sun_day();
// The date of year/month/day with months and days rolling over (month 13 of 2009 is January
// 2010; day 0 is the last day of the month before). Two-digit years are taken as 1930..2029.
// No date when the result lies outside the years 100..9998.
QDate rolled_date(int year, int month, int day);
// Month "/" day without leading zeros: 12/30.
QString month_day(const QDate& date);

struct WeekRoster {
    QDate sun_day = default_sun_day();
    std::array<float, kTimes> period_times{};
    std::array<QString, kSlots> line_names;
    std::array<float, kSlots> line_allowances{};
    std::array<float, kSlots> line_sales{};

    // sun_day plus weekday_index days: mon_day .. sat_day are never stored apart from sun_day.
    QDate day(int weekday_index) const { return sun_day.addDays(weekday_index); }

    float start(int weekday_index, int n, int k) const {
        return period_times[start_index(weekday_index, n, k)];
    }
    float end(int weekday_index, int n, int k) const {
        return period_times[end_index(weekday_index, n, k)];
    }
    void clear_times() { period_times.fill(0.0f); }
};

}  // namespace hm
