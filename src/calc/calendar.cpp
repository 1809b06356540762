#include "calc/calendar.h"

#include <initializer_list>

namespace hm::calc {

namespace {

struct HolidayCells {
    int month;
    std::initializer_list<std::pair<int, int>> cells;  // row, column
};

// Grid positions as the 2009 views lay the holidays out (months 6 and 8 have none).
const HolidayCells kHolidays2009[] = {
    {1, {{0, 4}, {2, 1}}},
    {2, {{1, 3}}},
    {3, {{2, 5}}},
    {4, {{4, 3}, {5, 1}, {5, 2}, {5, 3}}},
    {5, {{0, 3}, {1, 1}, {1, 2}, {1, 3}}},
    {7, {{3, 1}}},
    {9, {{3, 1}, {3, 2}, {3, 3}}},
    {10, {{2, 1}, {5, 2}}},
    {11, {{0, 2}, {3, 1}}},
    {12, {{3, 3}, {4, 5}}},
};

}  // namespace

bool holiday_cell_2009(int month, int cell) {
    for (const HolidayCells& h : kHolidays2009) {
        if (h.month != month) continue;
        for (const auto& [row, column] : h.cells) {
            if (row * kCalendarColumns + column == cell) return true;
        }
    }
    return false;
}

CalendarMonth calendar_month(int year, int month, const QDate& sun_day, const QDate& today) {
    CalendarMonth m;
    m.first = QDate(year, 1, 1).addMonths(month - 1);
    const int lead = m.first.dayOfWeek() % 7;  // cell of the first day, Sunday = 0
    const QDate sat_day = sun_day.addDays(6);
    const bool holidays = m.first.year() == kHolidayYear;
    for (int c = 0; c < kCalendarCells; ++c) {
        CalendarCell& cell = m.cells[c];
        cell.date = m.first.addDays(c - lead);
        cell.in_month = cell.date.month() == m.first.month() && cell.date.year() == m.first.year();
        cell.marked = (cell.date >= sun_day && cell.date <= sat_day) || cell.date == today;
        const int column = c % kCalendarColumns;
        if (column == 0) cell.colour = CellColour::Red;
        if (column == 6) cell.colour = CellColour::Blue;
        if (holidays && holiday_cell_2009(m.first.month(), c)) cell.colour = CellColour::Red;
    }
    return m;
}

}  // namespace hm::calc
