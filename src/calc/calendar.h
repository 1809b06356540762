#pragma once
// One month of the calendar as six rows of seven days, Sunday first: 42 consecutive dates
// around the month, the edited week and today marked, Sundays red, Saturdays blue and the
// national holidays of every year red.

#include <QDate>
#include <array>

namespace hm::calc {

inline constexpr int kCalendarCells = 42;
inline constexpr int kCalendarColumns = 7;

enum class CellColour { Normal, Red, Blue };

struct CalendarCell {
    QDate date;
    bool in_month = false;  // the month shown (12 pt) or a neighbour's (9 pt)
    bool marked = false;    // a day of the edited week, or today: underlined and bold
    CellColour colour = CellColour::Normal;
};

struct CalendarMonth {
    QDate first;  // the first day of the month shown
    std::array<CalendarCell, kCalendarCells> cells;
};

// The month year/month (months outside 1..12 roll into the neighbouring years).
CalendarMonth calendar_month(int year, int month, const QDate& sun_day, const QDate& today);

}  // namespace hm::calc
