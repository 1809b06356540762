#pragma once
// The Sunday of the week that the week selection moves to. Every week runs Sunday to Saturday.

#include <QDate>
#include <optional>

namespace hm::calc {

enum class WeekMove { ThisWeek, Next, NextButOne, Previous };

// The Sunday on or before `date`.
QDate sunday_of(const QDate& date);

// 今週 counts from today; 次の週, 次の次の週 and 前の週 from the edited week's Sunday.
QDate moved_sun_day(WeekMove move, const QDate& sun_day, const QDate& today);

// The year list of 任意: position p is the year kFirstListYear + p, up to ten years after the
// current year so that the weeks being planned now can be reached.
inline constexpr int kFirstListYear = 1998;
inline constexpr int kYearsAhead = 10;
int last_list_year(const QDate& today);

// 任意: the week holding year/month/day, where a day past the end of February becomes the 28th
// (in leap years too) and a day past the end of a 30-day month the 30th. No date when a list
// has no choice yet (position -1) or the year is outside the list.
std::optional<QDate> chosen_sun_day(int year_pos, int month_pos, int day_pos, const QDate& today);

}  // namespace hm::calc
