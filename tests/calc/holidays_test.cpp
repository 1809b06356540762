// Japan's national holidays from their rules: known dates of the years the law or its one-off
// laws changed, the equinox days, substitute and citizens' holidays, and whole-year lists.

#include "calc/holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "calc/calendar.h"

namespace hm::calc {
namespace {

std::string iso(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

std::optional<HolidayKind> kind_of(const QDate& d) {
    for (const Holiday& h : national_holidays(d.year())) {
        if (h.date == d) return h.kind;
    }
    return std::nullopt;
}

TEST(Holidays, KnownDates) {
    using K = HolidayKind;
    struct Case {
        QDate date;
        std::optional<HolidayKind> kind;  // nullopt: a working day
    };
    const Case cases[] = {
        // 2019: ten days off from 27 April to 6 May, the enthronement in October, no
        // Emperor's birthday.
        {{2019, 4, 27}, {}},
        {{2019, 4, 29}, K::Named},
        {{2019, 4, 30}, K::Citizens},
        {{2019, 5, 1}, K::Named},
        {{2019, 5, 2}, K::Citizens},
        {{2019, 5, 3}, K::Named},
        {{2019, 5, 4}, K::Named},
        {{2019, 5, 5}, K::Named},
        {{2019, 5, 6}, K::Substitute},
        {{2019, 5, 7}, {}},
        {{2019, 10, 22}, K::Named},
        {{2019, 12, 23}, {}},
        {{2019, 2, 23}, {}},
        {{2018, 12, 23}, K::Named},
        {{2018, 12, 24}, K::Substitute},
        // 2020 and 2021: marine, sports and mountain days moved for the games.
        {{2020, 2, 23}, K::Named},
        {{2020, 2, 24}, K::Substitute},
        {{2020, 7, 20}, {}},
        {{2020, 7, 23}, K::Named},
        {{2020, 7, 24}, K::Named},
        {{2020, 8, 10}, K::Named},
        {{2020, 8, 11}, {}},
        {{2020, 10, 12}, {}},
        {{2021, 7, 19}, {}},
        {{2021, 7, 22}, K::Named},
        {{2021, 7, 23}, K::Named},
        {{2021, 8, 8}, K::Named},
        {{2021, 8, 9}, K::Substitute},
        {{2021, 10, 11}, {}},
        {{2022, 10, 10}, K::Named},
        {{2023, 1, 2}, K::Substitute},
        // Citizens' holidays between two holidays, before and after 2007.
        {{2009, 9, 22}, K::Citizens},
        {{2015, 9, 22}, K::Citizens},
        {{1988, 5, 4}, K::Citizens},
        {{1985, 5, 4}, {}},  // before the rule
        // Substitutes: from 2007 the first day that is not a holiday, before it the Monday.
        {{2008, 5, 6}, K::Substitute},
        {{1998, 5, 4}, K::Substitute},
        {{1998, 5, 6}, {}},
        {{1973, 4, 30}, K::Substitute},  // the first one
        {{1973, 2, 12}, {}},             // before the law
        // The days that moved to Mondays, and the days before they did.
        {{1999, 1, 15}, K::Named},
        {{2000, 1, 10}, K::Named},
        {{2000, 1, 15}, {}},
        {{1999, 10, 11}, K::Substitute},  // 10/10 on a Sunday
        {{2000, 10, 9}, K::Named},
        {{2002, 7, 20}, K::Named},
        {{2003, 7, 21}, K::Named},
        {{2003, 7, 20}, {}},
        {{2002, 9, 16}, K::Substitute},  // 9/15 on a Sunday
        {{2003, 9, 15}, K::Named},
        {{1995, 7, 20}, {}},
        {{2015, 8, 11}, {}},
        {{2016, 8, 11}, K::Named},
        {{2006, 4, 29}, K::Named},
        {{2006, 5, 4}, K::Citizens},
        {{2007, 5, 4}, K::Named},
        {{1988, 12, 23}, {}},
        {{1966, 9, 15}, K::Named},
        {{1965, 9, 15}, {}},
        {{1967, 2, 11}, K::Named},
        {{1966, 2, 11}, {}},
        // One-off days of the imperial events.
        {{1959, 4, 10}, K::Named},
        {{1989, 2, 24}, K::Named},
        {{1990, 11, 12}, K::Named},
        {{1993, 6, 9}, K::Named},
        // Equinoxes.
        {{2024, 3, 20}, K::Named},
        {{2024, 9, 22}, K::Named},
        {{2024, 9, 23}, K::Substitute},
        {{2023, 3, 21}, K::Named},
        {{2023, 9, 23}, K::Named},
        {{1978, 3, 21}, K::Named},
        {{1978, 3, 22}, {}},
        // Outside the known span nothing is a holiday.
        {{1948, 1, 1}, {}},
        {{2100, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kind_of(c.date), c.kind) << iso(c.date);
        EXPECT_EQ(is_national_holiday(c.date), c.kind.has_value()) << iso(c.date);
    }
}

TEST(Holidays, EquinoxDays) {
    struct Case {
        int year, vernal, autumnal;
    };
    // Dates as published, and as the formula gives them further on (2044, 2099).
    const Case cases[] = {{1980, 20, 23}, {1990, 21, 23}, {2000, 20, 23}, {2009, 20, 23},
                          {2012, 20, 22}, {2019, 21, 23}, {2024, 20, 22}, {2025, 20, 23},
                          {2026, 20, 23}, {2044, 20, 22}, {2099, 20, 23}};
    for (const Case& c : cases) {
        EXPECT_EQ(vernal_equinox_day(c.year), c.vernal) << c.year;
        EXPECT_EQ(autumnal_equinox_day(c.year), c.autumnal) << c.year;
    }
    EXPECT_EQ(vernal_equinox_day(2100), 0);
    EXPECT_EQ(autumnal_equinox_day(1948), 0);
}

TEST(Holidays, WholeYears) {
    const auto dates = [](int year) {
        QList<QDate> d;
        for (const Holiday& h : national_holidays(year)) d.append(h.date);
        return d;
    };
    // 16 holidays of the law and five substitutes (2/11, 5/5, 8/11, 9/22 and 11/3 on Sundays).
    const QList<QDate> y2024 = {
        {2024, 1, 1},  {2024, 1, 8},  {2024, 2, 11}, {2024, 2, 12}, {2024, 2, 23}, {2024, 3, 20},
        {2024, 4, 29}, {2024, 5, 3},  {2024, 5, 4},  {2024, 5, 5},  {2024, 5, 6},  {2024, 7, 15},
        {2024, 8, 11}, {2024, 8, 12}, {2024, 9, 16}, {2024, 9, 22}, {2024, 9, 23}, {2024, 10, 14},
        {2024, 11, 3}, {2024, 11, 4}, {2024, 11, 23}};
    EXPECT_EQ(dates(2024), y2024);
    const QList<QDate> y2009 = {
        {2009, 1, 1},  {2009, 1, 12},  {2009, 2, 11}, {2009, 3, 20},  {2009, 4, 29}, {2009, 5, 3},
        {2009, 5, 4},  {2009, 5, 5},   {2009, 5, 6},  {2009, 7, 20},  {2009, 9, 21}, {2009, 9, 22},
        {2009, 9, 23}, {2009, 10, 12}, {2009, 11, 3}, {2009, 11, 23}, {2009, 12, 23}};
    EXPECT_EQ(dates(2009), y2009);
    EXPECT_EQ(national_holidays(2019).size(), 22);
    EXPECT_TRUE(national_holidays(1948).isEmpty());
    EXPECT_TRUE(national_holidays(2100).isEmpty());
    // Every year of the span: sorted, no date twice, every substitute right after a Sunday run.
    for (int year = kFirstHolidayYear; year <= kLastHolidayYear; ++year) {
        const QList<Holiday> list = national_holidays(year);
        ASSERT_GE(list.size(), 9) << year;
        for (qsizetype i = 1; i < list.size(); ++i) {
            EXPECT_LT(list[i - 1].date, list[i].date) << year;
        }
        for (const Holiday& h : list) {
            EXPECT_EQ(h.date.year(), year);
            if (h.kind == HolidayKind::Substitute) {
                EXPECT_TRUE(is_national_holiday(h.date.addDays(-1))) << iso(h.date);
            }
        }
    }
}

// The holiday cells of the year 2009 as the calendar used to lay them out, by month shown:
// row * 7 + column of each cell.
bool old_holiday_cell_2009(int month, int cell) {
    struct Cells {
        int month;
        std::initializer_list<int> cells;
    };
    const Cells table[] = {
        {1, {0 * 7 + 4, 2 * 7 + 1}},
        {2, {1 * 7 + 3}},
        {3, {2 * 7 + 5}},
        {4, {4 * 7 + 3, 5 * 7 + 1, 5 * 7 + 2, 5 * 7 + 3}},
        {5, {0 * 7 + 3, 1 * 7 + 1, 1 * 7 + 2, 1 * 7 + 3}},
        {7, {3 * 7 + 1}},
        {9, {3 * 7 + 1, 3 * 7 + 2, 3 * 7 + 3}},
        {10, {2 * 7 + 1, 5 * 7 + 2}},
        {11, {0 * 7 + 2, 3 * 7 + 1}},
        {12, {3 * 7 + 3, 4 * 7 + 5}},
    };
    for (const Cells& t : table) {
        if (t.month == month) {
            return std::find(t.cells.begin(), t.cells.end(), cell) != t.cells.end();
        }
    }
    return false;
}

TEST(Holidays, The2009CalendarIsUnchanged) {
    for (int month = 1; month <= 12; ++month) {
        const CalendarMonth m = calendar_month(2009, month, QDate(2000, 1, 2), QDate(2000, 1, 1));
        for (int c = 0; c < kCalendarCells; ++c) {
            CellColour want = c % 7 == 0   ? CellColour::Red
                              : c % 7 == 6 ? CellColour::Blue
                                           : CellColour::Normal;
            if (old_holiday_cell_2009(month, c)) want = CellColour::Red;
            EXPECT_EQ(m.cells[c].colour, want) << month << " " << c;
        }
    }
}

TEST(Holidays, OtherYearsInTheCalendar) {
    // January 2010: New Year's Day (a Friday, cell 5) and the second Monday (cell 15).
    const CalendarMonth jan = calendar_month(2010, 1, QDate(2000, 1, 2), QDate(2000, 1, 1));
    for (int c = 0; c < kCalendarCells; ++c) {
        const CellColour want = (c % 7 == 0 || c == 5 || c == 15) ? CellColour::Red
                                : c % 7 == 6                      ? CellColour::Blue
                                                                  : CellColour::Normal;
        EXPECT_EQ(jan.cells[c].colour, want) << c;
    }
    // A holiday on a Saturday is red: 2024-11-23, and in the December 2023 view the first days
    // of the next year are coloured by that year's holidays (2024-01-01, cell 36).
    const CalendarMonth nov = calendar_month(2024, 11, QDate(2000, 1, 2), QDate(2000, 1, 1));
    EXPECT_EQ(nov.cells[27].date, QDate(2024, 11, 23));
    EXPECT_EQ(nov.cells[27].colour, CellColour::Red);
    EXPECT_EQ(nov.cells[6].colour, CellColour::Blue);
    const CalendarMonth dec = calendar_month(2023, 12, QDate(2000, 1, 2), QDate(2000, 1, 1));
    EXPECT_EQ(dec.cells[36].date, QDate(2024, 1, 1));
    EXPECT_EQ(dec.cells[36].colour, CellColour::Red);
    EXPECT_EQ(dec.cells[37].colour, CellColour::Normal);
}

}  // namespace
}  // namespace hm::calc
