/*
 * Checks the hm week roster helpers against fixed numbers: the flat indexes into the period and
 * name tables, the week's dates and Japanese labels, the rolling of out-of-range dates, and the
 * splitting of hour values into hours and quarters.
 */
#include "core/week_roster.h"

#include <gtest/gtest.h>

namespace hm {
namespace {

TEST(WeekRoster, FlatTableIndexes) {
    // The numbers imply 64 start entries a day, four per slot, with red slots after the eight blue
    // ones: Saturday red row 8 period 4 is 6*64 + 15*4 + 3 = 447, and end entries begin right
    // after it at 448.
    EXPECT_EQ(end_index(6, slot_no(kRed, 8), 4), 895);    // sat_red_e8_4
    EXPECT_EQ(start_index(0, slot_no(kRed, 1), 1), 32);   // sun_red_s1_1
    EXPECT_EQ(start_index(1, slot_no(kBlue, 1), 1), 64);  // mon_blue_s1_1
    EXPECT_EQ(start_index(6, slot_no(kRed, 8), 4), 447);  // sat_red_s8_4
    EXPECT_EQ(end_index(0, 0, 1), 448);                   // sun_blue_e1_1
    EXPECT_EQ(slot_index(1, kRed, 1), 24);                // Monday red row 1
    EXPECT_EQ(slot_index(6, kRed, 8), 111);
}

TEST(WeekRoster, WeekDatesAndLabels) {
    WeekRoster r;
    EXPECT_EQ(r.sun_day, QDate(2001, 12, 30));
    EXPECT_EQ(r.day(6), QDate(2002, 1, 5));
    EXPECT_EQ(month_day(r.day(2)), "1/1");
    EXPECT_EQ(month_day(r.sun_day), "12/30");
    EXPECT_EQ(edit_label(6, kRed), "土曜の赤");
    EXPECT_EQ(weekday_bracketed(3), "(水)");
    EXPECT_EQ(slot_label(0), "青の１段目");
    EXPECT_EQ(slot_label(15), "赤の８段目");
    EXPECT_EQ(weekday_from_letter("土"), 6);
    EXPECT_EQ(weekday_from_letter("x"), -1);
}

TEST(WeekRoster, RolledDates) {
    // Overflowing months and days roll forward, and day 0 is the previous month's last day; 2009
    // has no leap day, so 31 February lands on 3 March. Years 9 and 99 read as 2009 and 1999.
    EXPECT_EQ(rolled_date(2009, 13, 1), QDate(2010, 1, 1));
    EXPECT_EQ(rolled_date(2009, 3, 0), QDate(2009, 2, 28));
    EXPECT_EQ(rolled_date(2009, 2, 31), QDate(2009, 3, 3));
    EXPECT_EQ(rolled_date(9, 4, 19), QDate(2009, 4, 19));
    EXPECT_EQ(rolled_date(99, 1, 1), QDate(1999, 1, 1));
    EXPECT_FALSE(rolled_date(-5, 1, 1).isValid());
    EXPECT_FALSE(rolled_date(32767, 1, 1).isValid());
    EXPECT_FALSE(rolled_date(9998, 12, 40).isValid());
}

TEST(WeekRoster, TimeParts) {
    EXPECT_TRUE(period_empty(7.5f, 7.5f));
    EXPECT_TRUE(period_empty(0.0f, 0.0f));
    EXPECT_FALSE(period_empty(-1.0f, 6.0f));
    EXPECT_EQ(hour_part(7.75f), 7);
    EXPECT_EQ(quarter_part(7.75f), 3);
    EXPECT_EQ(hour_part(-1.0f), -1);
    EXPECT_EQ(quarter_part(10.25f), 1);
}

}  // namespace
}  // namespace hm
