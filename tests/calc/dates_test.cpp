// Week selection and the month calendar: the Sundays each button moves to, and the 42 cells of
// a month with their marks, sizes and colours.

#include <gtest/gtest.h>

#include "calc/calendar.h"
#include "calc/week_select.h"

namespace hm::calc {
namespace {

// ThisWeek ignores the edited Sunday and goes by today alone. 2010-03-07 is a Sunday, so that day,
// the Monday after it (the 8th) and the Saturday after it (the 13th) all map to the 7th.
TEST(WeekSelect, ThisWeekIsTheSundayOnOrBeforeToday) {
    const QDate sun(2009, 4, 26);
    EXPECT_EQ(moved_sun_day(WeekMove::ThisWeek, sun, QDate(2010, 3, 7)), QDate(2010, 3, 7));
    EXPECT_EQ(moved_sun_day(WeekMove::ThisWeek, sun, QDate(2010, 3, 13)), QDate(2010, 3, 7));
    EXPECT_EQ(moved_sun_day(WeekMove::ThisWeek, sun, QDate(2010, 3, 8)), QDate(2010, 3, 7));
}

// These moves ignore today and shift the edited Sunday by +7, +14 and −7 days, crossing the year
// end where needed: 2009-12-27 + 7 = 2010-01-03.
TEST(WeekSelect, StepsCountFromTheEditedWeek) {
    const QDate sun(2009, 12, 27);
    const QDate today(2026, 12, 13);
    EXPECT_EQ(moved_sun_day(WeekMove::Next, sun, today), QDate(2010, 1, 3));
    EXPECT_EQ(moved_sun_day(WeekMove::NextButOne, sun, today), QDate(2010, 1, 10));
    EXPECT_EQ(moved_sun_day(WeekMove::Previous, sun, today), QDate(2009, 12, 20));
}

TEST(WeekSelect, ChosenDate) {
    const QDate today(2026, 12, 13);
    struct Case {
        int year, month, day;
        QDate sun;
    };
    // Year, month and day are zero-based list indices, the year counted from 1998. A day past the
    // month's end, and the leap day 29 February, become the 28th or 30th as noted. The result is
    // the Sunday on or before that date; 2012-02-28 is a Tuesday, giving the 26th.
    const Case cases[] = {
        {2012, 2, 31, QDate(2012, 2, 26)},  // the 28th
        {2012, 2, 29, QDate(2012, 2, 26)},  // leap day never chosen: the 28th
        {2009, 4, 31, QDate(2009, 4, 26)},  // the 30th
        {2009, 11, 31, QDate(2009, 11, 29)}, {1998, 1, 1, QDate(1997, 12, 28)},
        {2036, 12, 31, QDate(2036, 12, 28)},  // ten years after today's year
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chosen_sun_day(c.year - 1998, c.month - 1, c.day - 1, today), c.sun)
            << c.year << "-" << c.month << "-" << c.day;
    }
    // The year list ends ten years after today's year: 2026 + 10 = 2036.
    EXPECT_EQ(last_list_year(today), 2036);
    // An index past the last year, or any negative index, gives no date.
    EXPECT_FALSE(chosen_sun_day(2037 - 1998, 0, 0, today));
    EXPECT_FALSE(chosen_sun_day(-1, 0, 0, today));
    EXPECT_FALSE(chosen_sun_day(11, -1, 0, today));
    EXPECT_FALSE(chosen_sun_day(11, 0, -1, today));
}

TEST(Calendar, March2009StartsOnSunday) {
    // Arguments: year, month, the edited week's Sunday and today. The 42 cells are six
    // Sunday-first rows. March 2009 starts on a Sunday, so cell c from 31 to 41 is April (c − 30).
    const CalendarMonth m = calendar_month(2009, 3, QDate(2009, 6, 7), QDate(2026, 1, 1));
    EXPECT_EQ(m.first, QDate(2009, 3, 1));
    EXPECT_EQ(m.cells[0].date, QDate(2009, 3, 1));
    EXPECT_TRUE(m.cells[0].in_month);
    for (int c = 31; c < 42; ++c) {
        EXPECT_EQ(m.cells[c].date, QDate(2009, 4, c - 30));
        EXPECT_FALSE(m.cells[c].in_month);
    }
    EXPECT_EQ(m.cells[20].colour, CellColour::Blue);  // 3/21, a Saturday
    // A holiday is red even on a weekday: 20 March 2009 is a Friday.
    EXPECT_EQ(m.cells[19].colour, CellColour::Red);   // 3/20 春分の日
}

TEST(Calendar, WeekAndTodayMarked) {
    // Cells are marked for the seven days from the edited Sunday and for today. February 2009
    // starts on a Sunday, so cell 10 is the 11th, a holiday.
    const CalendarMonth m = calendar_month(2009, 2, QDate(2009, 2, 8), QDate(2009, 2, 20));
    for (int c = 0; c < 42; ++c) {
        const QDate d = m.cells[c].date;
        const bool marked =
            (d >= QDate(2009, 2, 8) && d <= QDate(2009, 2, 14)) || d == QDate(2009, 2, 20);
        EXPECT_EQ(m.cells[c].marked, marked) << d.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(m.cells[10].date, QDate(2009, 2, 11));
    EXPECT_EQ(m.cells[10].colour, CellColour::Red);
    EXPECT_EQ(m.cells[9].colour, CellColour::Normal);
}

TEST(Calendar, WeekSpanningTwoMonths) {
    const CalendarMonth m = calendar_month(2009, 5, QDate(2009, 5, 31), QDate(2026, 1, 1));
    // 1 May 2009 is a Friday: cell 5; 31 May is cell 35.
    EXPECT_EQ(m.cells[35].date, QDate(2009, 5, 31));
    // The marked week runs on into June, so cells 35–41 are all marked although only cell 35 lies
    // in May.
    for (int c = 35; c < 42; ++c) EXPECT_TRUE(m.cells[c].marked) << c;
    EXPECT_FALSE(m.cells[34].marked);
    EXPECT_TRUE(m.cells[35].in_month);
    EXPECT_FALSE(m.cells[36].in_month);
}

TEST(Calendar, MonthsRollOverTheYear) {
    // Out-of-range months roll into the next or previous year, and an invalid today is accepted.
    EXPECT_EQ(calendar_month(2009, 13, QDate(2009, 5, 31), QDate()).first, QDate(2010, 1, 1));
    EXPECT_EQ(calendar_month(2010, 0, QDate(2009, 5, 31), QDate()).first, QDate(2009, 12, 1));
}

}  // namespace
}  // namespace hm::calc
