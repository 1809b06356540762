/*
 * Turns week moves and year, month and day list positions into the Sunday that begins the chosen
 * week. Chosen dates are snapped to a Sunday through sunday_of.
 */
#include "calc/week_select.h"

namespace hm::calc {

// Sunday gives 7 % 7 = 0, so it maps to itself; a Wednesday (3) steps back three days.
QDate sunday_of(const QDate& date) {
    // Qt counts Monday as 1 and Sunday as 7.
    return date.addDays(-(date.dayOfWeek() % 7));
}

QDate moved_sun_day(WeekMove move, const QDate& sun_day, const QDate& today) {
    switch (move) {
        case WeekMove::ThisWeek: return sunday_of(today);
        case WeekMove::Next: return sun_day.addDays(7);
        case WeekMove::NextButOne: return sun_day.addDays(14);
        case WeekMove::Previous: return sun_day.addDays(-7);
    }
    // Reached only for a value outside the four enumerators; the week stays where it was.
    return sun_day;
}

int last_list_year(const QDate& today) { return today.year() + kYearsAhead; }

std::optional<QDate> chosen_sun_day(int year_pos, int month_pos, int day_pos, const QDate& today) {
    if (year_pos < 0 || month_pos < 0 || day_pos < 0) return std::nullopt;
    // Example: year_pos 3 gives 2001.
    const int y = kFirstListYear + year_pos;
    const int m = month_pos + 1;
    int d = day_pos + 1;
    if (y > last_list_year(today) || m > 12 || d > 31) return std::nullopt;
    // Example: month_pos 1 and day_pos 30 give February 31, which becomes February 28.
    if (m == 2 && d > 28) d = 28;
    if ((m == 4 || m == 6 || m == 9 || m == 11) && d > 30) d = 30;
    return sunday_of(QDate(y, m, d));
}

}  // namespace hm::calc
