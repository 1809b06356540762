// Hours classification and wages of the roster lines.

#include "calc/wages.h"

#include <gtest/gtest.h>

#include "calc/commission.h"

namespace hm::calc {

// PrintTo overloads let gtest print bands in failure messages. They sit in hm::calc so that
// argument-dependent lookup finds them.
void PrintTo(const Band& b, std::ostream* os) { *os << "[" << b.lo << ", " << b.hi << "]"; }
void PrintTo(const DayBands& b, std::ostream* os) {
    *os << "early ";
    PrintTo(b.early, os);
    *os << " late night tail ";
    PrintTo(b.late_night_tail, os);
    *os << " late night head ";
    PrintTo(b.late_night_head, os);
}

namespace {

// The wages below match 1000 an hour, plus 250, 100 or 300 for each overtime, early or late-night
// hour (1250, 1100 and 1300 less 1000). The daily string pays 8000 for a day as long as the
// threshold.
const QString kHourly = QStringLiteral("ＡＢ・・・・時給　　001000　1250　1100　1300");
const QString kDaily8000 = QStringLiteral("ＣＤ・・・・日給　　008000　1250　0000　0000");

// The defaults are early 6-8, late night 22-6 (wrapping past midnight) and an overtime threshold
// of 8 hours.
Bands bands(float early_start = 6, float early_end = 8, float late_start = 22, float late_end = 6,
            float overtime_threshold = 8) {
    Bands b;
    b.early_start = early_start;
    b.early_end = early_end;
    b.late_start = late_start;
    b.late_end = late_end;
    b.overtime_threshold = overtime_threshold;
    return b;
}

MemberRegistry registry(std::vector<std::pair<QString, QString>> members, Bands b = bands()) {
    MemberRegistry r;
    r.count = int(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        r.names[i] = members[i].first;
        r.pay_strings[i] = members[i].second;
    }
    r.bands = b;
    return r;
}

// Sunday blue row 1 (line 0) with up to four periods.
void set_line(WeekRoster& r, int line, const QString& name,
              std::vector<std::pair<float, float>> periods) {
    r.line_names[line] = name;
    // The flat line index splits into the weekday and the line within it by kSlotsPerDay.
    const int y = line / kSlotsPerDay, n = line % kSlotsPerDay;
    for (std::size_t k = 0; k < periods.size(); ++k) {
        r.period_times[start_index(y, n, int(k) + 1)] = periods[k].first;
        r.period_times[end_index(y, n, int(k) + 1)] = periods[k].second;
    }
}

// day_bands turns clock bands into hours from the start of the day. A late night that wraps splits
// into a tail up to 24 and a head from 0. With a start of 7, 22-6 becomes 15-23, and early 6-8 is
// clipped to 0-1.
TEST(DayBands, FromTheStartOfTheDay) {
    const struct {
        const char* what;
        Bands b;
        float day_start;
        DayBands expected;
    } cases[] = {
        {"defaults", bands(), 0, {{6, 8}, {22, 24}, {0, 6}}},
        {"day starting at 7", bands(), 7, {{0, 1}, {15, 23}, {}}},
        {"early 4-8 starts where late night ends", bands(4, 8), 0, {{6, 8}, {22, 24}, {0, 6}}},
        {"early inside late night disappears", bands(1, 5), 0, {{}, {22, 24}, {0, 6}}},
        {"early ends where late night starts", bands(2, 8, 5, 12), 0, {{2, 5}, {}, {5, 12}}},
        {"early before the start of the day is dropped", bands(4, 6), 7, {{}, {15, 23}, {}}},
        {"late night in the later part only", bands(6, 8, 16, 18), 0, {{6, 8}, {16, 18}, {}}},
        {"late night equal ends means none", bands(6, 8, 22, 22), 0, {{6, 8}, {}, {}}},
        {"empty early band", bands(6, 6), 0, {{}, {22, 24}, {0, 6}}},
    };
    for (const auto& c : cases) EXPECT_EQ(day_bands(c.b, c.day_start), c.expected) << c.what;
}

TEST(Wages, WorkedExampleHourlyAndDaily) {
    WeekRoster r;
    set_line(r, 0, "ＡＢ", {{5, 15}});
    set_line(r, 1, "ＣＤ", {{5, 15}});
    const WeekTotals w =
        compute_week(r, registry({{"ＡＢ", kHourly}, {"ＣＤ", kDaily8000}}), Options{});
    const LineTotals& a = w.lines[0];
    EXPECT_EQ(a.member_index, 0);
    // 5:00-15:00 is 10 h: early 6-8 is 2 h, late night 5-6 is 1 h, normal is 10 - 2 - 1 = 7, and
    // overtime is 10 - 8 = 2. The wage is 10000 + 2×250 + 2×100 + 300 = 11000.
    EXPECT_EQ(a.total_hours, 10);
    EXPECT_EQ(a.early_hours, 2);
    EXPECT_EQ(a.late_night_hours, 1);
    EXPECT_EQ(a.normal_hours, 7);
    EXPECT_EQ(a.overtime_hours, 2);
    EXPECT_EQ(a.wage, 11000);
    EXPECT_EQ(w.lines[1].member_index, 1);
    // Daily pay: 8000 for 8 hours plus 2 × 1250 = 10500.
    EXPECT_EQ(w.lines[1].wage, 10500);
}

TEST(Wages, HoursOfOneLine) {
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> periods;
        // Braces in the order member index, total, early, late night, normal, overtime. Periods
        // are clipped to the day's 0..24, so 22-25 counts only 2 hours.
        LineTotals expected;  // hours only
    } cases[] = {
        {"22:00 to the next day", {{22, 25}}, {kNoMember, 2, 0, 2, 0, 0}},
        {"from the previous day to 6:00", {{-1, 6}}, {kNoMember, 6, 0, 6, 0, 0}},
        {"exactly the threshold", {{9, 17}}, {kNoMember, 8, 0, 0, 8, 0}},
        {"a quarter over", {{9, 17.25f}}, {kNoMember, 8.25f, 0, 0, 8.25f, 0.25f}},
        {"four periods add up",
         {{-1, 1}, {7, 9}, {12, 13.5f}, {23, 25}},
         {kNoMember, 5.5f, 1, 2, 2.5f, 0}},
        {"an empty period counts nothing", {{0, 0}, {10, 10}}, {}},
    };
    for (const auto& c : cases) {
        WeekRoster r;
        set_line(r, 20, "", c.periods);
        LineTotals got = compute_week(r, registry({{"ＡＢ", kHourly}}), Options{}).lines[20];
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(Wages, LateNightInsideTheEarlyBandIsNeverCountedTwice) {
    // Late night 5:00-8:00 ends with the early band 4:00-8:00, which the band check leaves as
    // it is: the three shared hours are late night only.
    const Bands b = bands(4, 8, 5, 8);
    EXPECT_EQ(day_bands(b, 0), (DayBands{{4, 8}, {}, {5, 8}}));
    WeekRoster r;
    set_line(r, 0, "ＡＢ", {{4, 8}});
    const WeekTotals w = compute_week(r, registry({{"ＡＢ", kHourly}}, b), {});
    EXPECT_EQ(w.lines[0].total_hours, 4);
    // Early 4-8 less the late night 5-8 leaves one early hour; the wage is 1100 + 3 × 1300.
    EXPECT_EQ(w.lines[0].early_hours, 1);
    EXPECT_EQ(w.lines[0].late_night_hours, 3);
    EXPECT_EQ(w.lines[0].normal_hours, 0);
    EXPECT_EQ(w.lines[0].wage, 1100 + 1300 * 3);
}

TEST(Wages, PayTypesAndUnmatchedLines) {
    const QString fixed = "ＦＸ・・・・固定給　200000　0000　0000　0000";
    const QString separate = "ＳＰ・・・・別勘定　000000　0000　0000　0000";
    WeekRoster r;
    set_line(r, 0, "ＦＸ", {{9, 19}});
    set_line(r, 1, "ＳＰ", {{9, 19}});
    set_line(r, 2, "ＣＤ", {});  // daily member without hours
    set_line(r, 3, "知らない人", {{9, 12}});
    set_line(r, 4, "ＣＤ", {{9, 16.5f}});
    set_line(r, 5, "", {{1, 2}});
    for (int i = 0; i < 6; ++i) {
        r.line_allowances[i] = 500;
        r.line_sales[i] = 1000;
    }
    Options o;
    // Times 0.1 on sales of 1000 gives the commission of 100 on each matched line.
    o.formula_ops = {kOpTimes, kOpNone};
    o.formula_values = {0.1};
    o.upper_limit = 9999;
    const WeekTotals w =
        compute_week(r, registry({{"ＦＸ", fixed}, {"ＳＰ", separate}, {"ＣＤ", kDaily8000}}), o);
    EXPECT_FALSE(w.zero_div);
    const struct {
        int line;
        int member_index;
        float total_hours;
        long long wage, allowance, commission;
    } expected[] = {
        {0, 0, 10, 0, 500, 100},    {1, 1, 10, 0, 500, 100},      {2, 2, 0, 0, 500, 100},
        {3, kNoMember, 3, 0, 0, 0}, {4, 2, 7.5f, 7500, 500, 100}, {5, kNoMember, 1, 0, 0, 0},
    };
    for (const auto& e : expected) {
        const LineTotals& l = w.lines[e.line];
        EXPECT_EQ(l.member_index, e.member_index) << e.line;
        EXPECT_EQ(l.total_hours, e.total_hours) << e.line;
        EXPECT_EQ(l.wage, e.wage) << e.line;
        EXPECT_EQ(l.allowance, e.allowance) << e.line;
        EXPECT_EQ(l.commission, e.commission) << e.line;
    }
}

TEST(Wages, DailyPayWithAFractionalThreshold) {
    // 8000 a day of 7.5 hours: 1066.67 an hour; 9 hours with 1.5 over at 1400, 10100.5.
    WeekRoster r;
    set_line(r, 0, "ＣＤ", {{9, 18}});
    const WeekTotals w =
        compute_week(r,
                     registry({{"ＣＤ", "ＣＤ・・・・日給　　008000　1400　0000　0000"}},
                              bands(6, 8, 22, 6, 7.5f)),
                     {});
    // 8000 / 7.5 = 1066.67 an hour, so 7.5 h is 8000; the 1.5 h over at 1400 adds 2100, giving
    // 10100.
    EXPECT_EQ(w.lines[0].wage, 10100);
}

TEST(Wages, DailyPayAtExactHalvesRoundsUp) {
    // Each wage is exactly .5 yen before rounding; in binary floating point it lands just below
    // and would lose the yen.
    const struct {
        float threshold;
        const char* pay;
        float end;
        long long expected;
    } cases[] = {
        {7.5f, "ＣＤ・・・・日給　　005000　1250　0000　0000", 16.75f, 5313},  // 5000 + 0.25 × 1250
        {7.5f, "ＣＤ・・・・日給　　005000　1250　0000　0000", 18.25f, 7188},  // 5000 + 1.75 × 1250
        {7.5f, "ＣＤ・・・・日給　　006500　1350　0000　0000", 19.25f, 10213},
        {7.5f, "ＣＤ・・・・日給　　010000　1250　0000　0000", 22.25f, 17188},
        {8, "ＣＤ・・・・日給　　006500　1250　0000　0000", 14, 4063},  // 6500 × 5/8, no overtime
    };
    for (const auto& c : cases) {
        WeekRoster r;
        set_line(r, 0, "ＣＤ", {{9, c.end}});
        const WeekTotals w = compute_week(
            r, registry({{"ＣＤ", QString::fromUtf8(c.pay)}}, bands(6, 8, 22, 6, c.threshold)), {});
        EXPECT_EQ(w.lines[0].wage, c.expected) << c.pay << " to " << c.end;
    }
}

TEST(Wages, OvertimeOverAThresholdThatIsNoQuarter) {
    // 9 hours over 7.3 are 1.7 hours, not the 1.6999998 of single precision: 9000 + 250 × 1.7.
    WeekRoster r;
    set_line(r, 0, "ＡＢ", {{9, 18}});
    const WeekTotals w =
        compute_week(r, registry({{"ＡＢ", kHourly}}, bands(6, 8, 22, 6, 7.3f)), {});
    EXPECT_EQ(w.lines[0].wage, 9425);
}

// Two 6-hour lines of one member: the threshold applies to each line, so 12 hours are all normal,
// 12 × 1000.
TEST(Wages, OvertimeIsJudgedPerLine) {
    WeekRoster r;
    set_line(r, 0, "ＡＢ", {{9, 15}});
    set_line(r, 8, "ＡＢ", {{15, 21}});
    const WeekTotals w = compute_week(r, registry({{"ＡＢ", kHourly}}), {});
    EXPECT_EQ(w.lines[0].overtime_hours, 0);
    EXPECT_EQ(w.lines[8].overtime_hours, 0);
    EXPECT_EQ(w.lines[0].wage + w.lines[8].wage, 12000);
}

TEST(Wages, MembersMatchOnTheirLastFourCharacters) {
    const MemberRegistry m = registry({{"ＡＢ", kHourly},
                                       {"山田花子", kHourly},
                                       {"田中ＷＸＹＺ", kHourly},
                                       {"ＷＸＹＺ", kHourly},
                                       {"", kHourly}});
    const struct {
        QString name;
        int expected;
    } cases[] = {
        {"ＡＢ", 0},         {"佐藤山田花子", 1}, {"山田花", kNoMember}, {"ＷＸＹＺ", 3},
        {"鈴木ＷＸＹＺ", 3}, {"", kNoMember},     {"ＸＡＢ", kNoMember},
    };
    for (const auto& c : cases)
        EXPECT_EQ(match_member(c.name, m), c.expected) << c.name.toStdString();

    MemberRegistry fewer = m;
    fewer.count = 3;  // names past the registered count are not members
    // With count 3, index 3 is out of the search, so the earlier ＷＸＹＺ entry at 2 matches.
    EXPECT_EQ(match_member("ＷＸＹＺ", fewer), 2);
}

TEST(Wages, DivisionByZeroIsReportedOnceForTheWeek) {
    WeekRoster r;
    set_line(r, 0, "ＡＢ", {{9, 10}});
    r.line_sales[0] = 5000;
    Options o;
    // A divide with no formula values given: the flag is set for the week, the line's commission
    // is 0, and its wage is untouched.
    o.formula_ops = {kOpDivide};
    const WeekTotals w = compute_week(r, registry({{"ＡＢ", kHourly}}), o);
    EXPECT_TRUE(w.zero_div);
    EXPECT_EQ(w.lines[0].commission, 0);
    EXPECT_EQ(w.lines[0].wage, 1000);
}

}  // namespace
}  // namespace hm::calc
