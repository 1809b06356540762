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

// Weekday vocabulary, indexed by yobi_no (0 = Sunday).
inline constexpr std::array<const char*, kDays> kYobiShort = {"日", "月", "火", "水",
                                                              "木", "金", "土"};
inline constexpr std::array<const char*, kDays> kYobiPrefix = {"sun", "mon", "tue", "wed",
                                                               "thi", "fri", "sat"};
QString yobi_short(int yobi_no);              // "日"
QString yobi_bracketed(int yobi_no);          // "(日)"
QString yobi_menu(int yobi_no);               // "日曜日"
QString edit_label(int yobi_no, int colour);  // "日曜の青", "土曜の赤"
QString slot_label(int slot_no);              // "青の１段目" .. "赤の８段目"
// yobi_no of a weekday letter, or -1 when the text is none of them.
int yobi_from_short(const QString& letter);

// Addressing. colour is kBlue/kRed, row 1..8, period k 1..4, n the in-day slot number 0..15.
constexpr int slot_no(int colour, int row) { return colour * kRows + (row - 1); }
constexpr int slot_index(int yobi_no, int n) { return yobi_no * kSlotsPerDay + n; }
constexpr int slot_index(int yobi_no, int colour, int row) {
    return slot_index(yobi_no, slot_no(colour, row));
}
constexpr int start_index(int yobi_no, int n, int k) {
    return yobi_no * kSlotsPerDay * kPeriods + n * kPeriods + (k - 1);
}
constexpr int end_index(int yobi_no, int n, int k) { return start_index(yobi_no, n, k) + kStarts; }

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
    std::array<float, kTimes> kinmu_tbl{};
    std::array<QString, kSlots> mem_tbl;
    std::array<float, kSlots> teate_tbl{};
    std::array<float, kSlots> buai_tbl{};

    // sun_day plus yobi_no days: mon_day .. sat_day are never stored apart from sun_day.
    QDate day(int yobi_no) const { return sun_day.addDays(yobi_no); }

    float start(int yobi_no, int n, int k) const { return kinmu_tbl[start_index(yobi_no, n, k)]; }
    float end(int yobi_no, int n, int k) const { return kinmu_tbl[end_index(yobi_no, n, k)]; }
    void clear_times() { kinmu_tbl.fill(0.0f); }
};

}  // namespace hm
