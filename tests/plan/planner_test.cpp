// 自動作成 on small weeks whose best plan is known by hand, and on random weeks checked against
// the working-time check and the availability.

#include "plan/planner.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <atomic>

#include "calc/wages.h"
#include "calc/work_rules.h"
#include "core/pay_info.h"

namespace hm::plan {
namespace {

// The single member used by most of the small weeks.
const QString A = QStringLiteral("青木");

// Everyone paid by the hour, 1000 yen: a longer shift costs more.
MemberRegistry registry_of(const QStringList& names) {
    // Starts from the fallback registry and overwrites the first names.size() entries, setting
    // count to match.
    MemberRegistry m = MemberRegistry::fallback();
    m.count = int(names.size());
    for (int i = 0; i < names.size(); ++i) {
        m.names[i] = names[i];
        m.pay_strings[i] =
            build_pay_string(names[i], PayFields{kHourly, "001000", "1250", "1000", "1250"});
    }
    return m;
}

// Splits cells_by_day at commas, one cell per weekday from index 0. So ",09:00-17:00" leaves day 0
// empty and gives day 1 the window. The defaults are 0 to 168 hours and up to 7 days.
MemberAvailability wish(const QString& name, const QString& cells_by_day, double least = 0,
                        double most = 168, int days = 7) {
    MemberAvailability m;
    m.name = name;
    const QStringList cells = cells_by_day.split(',');
    for (int d = 0; d < kDays && d < cells.size(); ++d) m.days[d] = *parse_windows(cells[d]);
    m.least_hours = least;
    m.most_hours = most;
    m.most_days = days;
    return m;
}

// Wanted people on one weekday from one clock hour to another.
void want(StaffTarget& t, int day, int from_hour, int to_hour, int people) {
    // Hours run from from_hour up to but not including to_hour; 12 to 13 sets the one hour at
    // index 12.
    for (int h = from_hour; h < to_hour; ++h) t.wanted[day][h] = people;
}

struct Planned {
    QStringList lines;  // as --plan prints them, the summary lines left out
    long long shortfall = 0;
    PlanResult result;
};

// Runs the planner with a 20-second limit and expects a successful, optimal plan. It keeps only
// the roster lines by dropping the three summary lines that plan_lines appends last.
Planned plan(PlanInput in, PlanRequest req = {}) {
    req.time_limit_s = 20;
    Planned p;
    p.result = plan_week(in, req);
    EXPECT_TRUE(p.result.ok) << p.result.error.toStdString();
    p.lines = plan_lines(p.result, in.options);
    p.lines.removeLast();  // gap
    p.lines.removeLast();  // cost
    p.lines.removeLast();  // shortfall
    p.shortfall = p.result.shortfall;
    EXPECT_TRUE(p.result.optimal);
    return p;
}

PlanInput input_of(const QStringList& names, Availability wishes) {
    PlanInput in;
    in.members = registry_of(names);
    in.availability = std::move(wishes);
    return in;
}

TEST(Planner, SmallWeeksWithAKnownBestPlan) {
    {
        SCOPED_TRACE("one member, one hour short: the shortest shift that covers it");
        PlanInput in = input_of({A}, {wish(A, ",09:00-17:00")});
        // One wanted hour gets a 3-hour line, the planner's shortest shift in this case.
        want(in.target, 1, 12, 13, 1);
        const Planned p = plan(in);
        EXPECT_EQ(p.shortfall, 0);
        ASSERT_EQ(p.lines.size(), 1);
        EXPECT_TRUE(p.lines[0].startsWith("月 青 1 青木 ")) << p.lines[0].toStdString();
        const calc::WeekTotals t = calc::compute_week(p.result.roster, in.members, in.options);
        EXPECT_FLOAT_EQ(t.lines[p.result.planned_slots[0]].total_hours, 3.0f);
    }
    {
        SCOPED_TRACE("a night: 翌日 on Monday, 前日 on Tuesday with the name");
        // 30:00 is 06:00 on the next day. The night is printed as two lines, Monday up to 翌日 and
        // Tuesday from 前日.
        PlanInput in = input_of({A}, {wish(A, ",20:00-30:00")});
        want(in.target, 1, 22, 24, 1);
        want(in.target, 2, 0, 2, 1);
        const Planned p = plan(in);
        EXPECT_EQ(p.shortfall, 0);
        EXPECT_EQ(p.lines, QStringList({"月 青 1 青木 22:00～翌日", "火 青 1 青木 前日～02:00"}));
    }
    {
        SCOPED_TRACE("a break: seven hours wanted, 45 minutes of it unmet by one member");
        PlanInput in = input_of({A}, {wish(A, ",09:00-16:00")});
        want(in.target, 1, 9, 16, 1);
        const Planned p = plan(in);
        // Shortfall counts quarter-hours per missing person: the 45-minute break, 12:00 to 12:45,
        // is 3.
        EXPECT_EQ(p.shortfall, 3);
        EXPECT_EQ(p.lines, QStringList({"月 青 1 青木 09:00～12:00 12:45～16:00"}));
    }
    {
        SCOPED_TRACE("the rest limit forces a later start on the next day");
        PlanInput in = input_of({A}, {wish(A, ",20:00-23:00,08:00-14:00")});
        want(in.target, 1, 20, 23, 1);
        want(in.target, 2, 8, 12, 1);
        const Planned p = plan(in);
        // Monday ends at 23:00 and Tuesday starts at 10:00, an 11-hour gap. The requested 08:00
        // start would be closer, so it is not used.
        EXPECT_EQ(p.lines, QStringList({"月 青 1 青木 20:00～23:00", "火 青 1 青木 10:00～13:00"}));
        EXPECT_EQ(p.shortfall, 8);  // 08:00 to 10:00 on Tuesday
    }
    {
        SCOPED_TRACE("16 lines a day, the kept ones counted");
        QStringList names;
        Availability wishes;
        for (int i = 0; i < 5; ++i) {
            names << QString("人%1").arg(i);
            wishes.push_back(wish(names.last(), ",09:00-17:00"));
        }
        PlanInput in = input_of(names, wishes);
        // Fourteen kept lines fill slots 0 to 13 of day 1, so only slots 14 and 15 are free. Two
        // of five people can be planned, leaving 3 people short for 3 hours, which is 3*12
        // quarter-hours.
        for (int n = 0; n < 14; ++n) {
            in.roster.line_names[slot_index(1, n)] = QString("他%1").arg(n);
            in.roster.period_times[start_index(1, n, 1)] = 18;
            in.roster.period_times[end_index(1, n, 1)] = 19;
        }
        want(in.target, 1, 9, 12, 5);
        const Planned p = plan(in);
        EXPECT_EQ(p.lines.size(), 2);
        EXPECT_EQ(p.shortfall, 3 * 12);
        EXPECT_EQ(p.result.planned_slots, (std::vector<int>{slot_index(1, 14), slot_index(1, 15)}));
    }
    {
        SCOPED_TRACE("kept lines count for the weekly limit");
        PlanInput in = input_of({A}, {wish(A, ",09:00-17:00,09:00-17:00")});
        // With 7 hours kept on Monday and a 10-hour week, Tuesday gets at most 3 hours of the 4
        // wanted. The missing hour is 4 quarter-hours.
        in.limits.week_hours = 10;
        in.roster.line_names[slot_index(1, 0)] = A;
        in.roster.period_times[start_index(1, 0, 1)] = 9;
        in.roster.period_times[end_index(1, 0, 1)] = 16;  // 7 hours kept on Monday
        want(in.target, 2, 9, 13, 1);
        const Planned p = plan(in);
        ASSERT_EQ(p.lines.size(), 1);
        EXPECT_TRUE(p.lines[0].startsWith("火 青 1 青木 ")) << p.lines[0].toStdString();
        const calc::WeekTotals t = calc::compute_week(p.result.roster, in.members, in.options);
        EXPECT_FLOAT_EQ(t.lines[p.result.planned_slots[0]].total_hours, 3.0f);
        EXPECT_EQ(p.shortfall, 4);
    }
}

// Progress reports every better plan; a cancel from it stops the search with the plan so far.
TEST(Planner, ProgressAndCancel) {
    QStringList names;
    Availability wishes;
    for (int i = 0; i < 4; ++i) {
        names << QString("人%1").arg(i);
        // Four members, each free 09:00 to 17:00 every day, wanting 20 to 40 hours on at most 5
        // days.
        wishes.push_back(wish(names.last(),
                              "09:00-17:00,09:00-17:00,09:00-17:00,09:00-17:00,"
                              "09:00-17:00,09:00-17:00,09:00-17:00",
                              20, 40, 5));
    }
    PlanInput in = input_of(names, wishes);
    // Three people are wanted 09:00 to 17:00 on all seven days, more than four members can cover
    // within their limits.
    for (int d = 0; d < kDays; ++d) want(in.target, d, 9, 17, 3);
    std::vector<PlanProgress> seen;
    PlanRequest req;
    req.time_limit_s = 20;
    const PlanResult full =
        plan_week(in, req, nullptr, [&](const PlanProgress& p) { seen.push_back(p); });
    ASSERT_TRUE(full.ok);
    ASSERT_FALSE(seen.empty());
    // The last progress report matches the returned plan, and the best value does not rise from
    // the first report to the last.
    EXPECT_EQ(seen.back().shortfall(), full.shortfall);
    EXPECT_GE(seen.front().best, seen.back().best);

    std::atomic<bool> cancel{false};
    int calls = 0;
    // The first report sets cancel, so the search stops at the first plan it finds.
    const PlanResult stopped = plan_week(in, req, &cancel, [&](const PlanProgress&) {
        ++calls;
        cancel = true;
    });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_LE(calls, 2);  // the plan that stopped it, and the plan returned
    if (stopped.ok) {
        EXPECT_FALSE(stopped.optimal);
        EXPECT_GE(stopped.shortfall, full.shortfall);
    } else {
        EXPECT_EQ(stopped.error, QString("中止しました。"));
    }
}

// The plan of a random week keeps every rule of the check and every availability window.
TEST(Planner, RandomWeeksKeepEveryRuleAndWindow) {
    // A fixed seed makes the 200 random weeks the same on every run.
    QRandomGenerator rng(20261213);
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(run);
        const int n = 2 + int(rng.bounded(5));
        QStringList names;
        Availability wishes;
        for (int i = 0; i < n; ++i) {
            names << QString("人%1").arg(i);
            QStringList cells;
            for (int d = 0; d < kDays; ++d) {
                if (rng.bounded(4) == 0) {
                    cells << QString();
                    continue;
                }
                // The window starts on a half hour between 00:00 and 19:30. It lasts 3 to 14 hours
                // but ends no later than 30:00, which is 06:00 the next day.
                const int from = int(rng.bounded(20)) * 60 + int(rng.bounded(2)) * 30;
                const int to = std::min(from + 180 + int(rng.bounded(12)) * 60, 30 * 60);
                cells << windows_text({{from, to}});
            }
            wishes.push_back(wish(names.last(), cells.join(','), rng.bounded(20),
                                  20 + rng.bounded(30), 3 + int(rng.bounded(5))));
        }
        PlanInput in = input_of(names, wishes);
        in.options.day_start = float(rng.bounded(3) * 3);  // 0, 3 or 6
        in.options.time_unit = std::int16_t(rng.bounded(2));
        for (int d = 0; d < kDays; ++d) {
            // Wanted hours start at a random hour and run 1 to 10 hours, clipped at 24.
            const int from = int(rng.bounded(24));
            want(in.target, d, from, std::min(24, from + 1 + int(rng.bounded(10))),
                 1 + int(rng.bounded(3)));
        }
        PlanRequest req;
        req.time_limit_s = 5;
        const PlanResult r = plan_week(in, req);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const std::vector<calc::Finding> found =
            calc::check_week(r.roster, in.members, in.options, in.limits);
        // Any finding from the working-time check is a failure in its own words.
        for (const calc::Finding& f : found) ADD_FAILURE() << f.text.toStdString();
        // Every line starts and ends inside a window of its weekday's working day.
        const int ds = int(in.options.day_start * 60);
        for (int slot : r.planned_slots) {
            const int d = slot / kSlotsPerDay, k = slot % kSlotsPerDay;
            // A negative period-1 start marks the morning piece of a night begun the day before;
            // it is checked with that night's line.
            if (r.roster.start(d, k, 1) < 0) continue;  // a night's next morning
            const MemberAvailability& w = *std::find_if(
                wishes.begin(), wishes.end(),
                [&](const MemberAvailability& m) { return m.name == r.roster.line_names[slot]; });
            int first = INT_MAX, last = 0;
            for (int p = 1; p <= kPeriods; ++p) {
                const float s = r.roster.start(d, k, p), e = r.roster.end(d, k, p);
                if (period_empty(s, e)) continue;
                first = std::min(first, int(std::lround(s * 60)));
                // A period ending after kDayEnd crosses midnight, and its real end is on the same
                // line of the next day.
                last = std::max(last, e > kDayEnd ? -1 : int(std::lround(e * 60)));
                if (e > kDayEnd) {
                    // The night's end is on the next line's 前日 piece.
                    last = 24 * 60 + int(std::lround(r.roster.end(d + 1, k, 1) * 60));
                }
            }
            bool inside = false;
            for (TimeWindow tw : w.days[d]) {
                int from = tw.from - ds, to = tw.to - ds;
                // A window before the day start belongs to the end of the working day. With
                // day_start 6, 03:00-08:00 becomes -180..120 and then 1260..1560.
                if (from < 0) from += 24 * 60, to += 24 * 60;
                // The line passes if any one window holds both its first start and its last end.
                inside |= from <= first && last <= to;
            }
            EXPECT_TRUE(inside) << QString("%1 day %2: %3..%4")
                                       .arg(w.name)
                                       .arg(d)
                                       .arg(first)
                                       .arg(last)
                                       .toStdString();
        }
    }
}

}  // namespace
}  // namespace hm::plan
