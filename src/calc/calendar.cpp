/*
 * Builds the 42-cell grid from the first day of the month. Each cell gets its date, whether it
 * lies in the month, a mark for the edited week or today, and a colour taken from its weekday
 * column and from the holidays of every year the grid spans.
 */
#include "calc/calendar.h"

#include <QSet>

#include "calc/holidays.h"

namespace hm::calc {

CalendarMonth calendar_month(int year, int month, const QDate& sun_day, const QDate& today) {
    CalendarMonth m;
    m.first = QDate(year, 1, 1).addMonths(month - 1);
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so %7 puts Sunday at 0; a month starting on a
    // Wednesday gives lead 3, and the grid starts three days earlier.
    const int lead = m.first.dayOfWeek() % 7;  // cell of the first day, Sunday = 0
    const QDate sat_day = sun_day.addDays(6);
    // The 42 days span at most two years.
    QSet<QDate> holidays;
    const int first_year = m.first.addDays(-lead).year();
    const int last_year = m.first.addDays(kCalendarCells - 1 - lead).year();
    for (int y = first_year; y <= last_year; ++y) {
        for (const Holiday& h : national_holidays(y)) holidays.insert(h.date);
    }
    for (int c = 0; c < kCalendarCells; ++c) {
        CalendarCell& cell = m.cells[c];
        cell.date = m.first.addDays(c - lead);
        cell.in_month = cell.date.month() == m.first.month() && cell.date.year() == m.first.year();
        cell.marked = (cell.date >= sun_day && cell.date <= sat_day) || cell.date == today;
        const int column = c % kCalendarColumns;
        if (column == 0) cell.colour = CellColour::Red;
        if (column == 6) cell.colour = CellColour::Blue;
        // A holiday is red even on a Saturday.
        if (holidays.contains(cell.date)) cell.colour = CellColour::Red;
    }
    return m;
}

}  // namespace hm::calc
