// Each member's own week: a night as one shift across midnight, breaks, a nameless morning piece,
// a member without work.

#include "calc/staff_week.h"

#include <gtest/gtest.h>

namespace hm::calc {
namespace {

const QString A = QStringLiteral("青木");
const QString B = QStringLiteral("馬場");

MemberRegistry registry_of(const QStringList& names) {
    MemberRegistry m = MemberRegistry::fallback();
    m.count = int(names.size());
    for (int i = 0; i < names.size(); ++i) m.names[i] = names[i];
    return m;
}

void put(WeekRoster& r, int day, int n, const QString& name,
         std::vector<std::pair<float, float>> periods) {
    r.line_names[slot_index(day, n)] = name;
    for (size_t k = 0; k < periods.size(); ++k) {
        r.period_times[start_index(day, n, int(k) + 1)] = periods[k].first;
        r.period_times[end_index(day, n, int(k) + 1)] = periods[k].second;
    }
}

QStringList shown(const StaffWeek& w, const WeekRoster& r) {
    QStringList out;
    for (const StaffShift& s : w.shifts) {
        QString line = date_of(r, s.start).toString("M/d") + ' ' + shift_span_text(s) + ' ' +
                       QString::number(s.work_minutes);
        for (const auto& [a, b] : s.breaks) line += " 休" + clock_of(a) + "～" + clock_of(b);
        out << line;
    }
    return out;
}

TEST(StaffWeek, ShiftsAsAMemberSeesThem) {
    WeekRoster r;
    r.sun_day = QDate(2026, 4, 12);
    Options o;
    o.day_start = 6;
    // Monday 09:00-12:00 and 13:00-17:00 (a break); Tuesday 22:00 to 翌06:00 with the morning
    // piece on Wednesday's line without a name; Saturday evening up to midnight.
    put(r, 1, 0, A, {{3, 6}, {7, 11}});
    put(r, 2, 8, A, {{16, kNextDay}});
    put(r, 3, 8, QString(), {{kPrevDay, 0.5f}});  // 06:00 to 06:30 on Wednesday
    put(r, 6, 1, A, {{14, 18}});
    const std::vector<StaffWeek> weeks = staff_weeks(r, registry_of({A, B}), o);
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(weeks[0].name, A);
    EXPECT_EQ(shown(weeks[0], r),
              QStringList({"4/13 09:00～17:00 420 休12:00～13:00", "4/14 22:00～翌06:30 510",
                           "4/18 20:00～24:00 240"}));
    EXPECT_EQ(weeks[0].total_minutes, 420 + 510 + 240);
    EXPECT_EQ(weeks[0].shifts[1].slot, slot_index(2, 8));
    EXPECT_TRUE(weeks[1].shifts.empty());  // a member without work
    EXPECT_EQ(weeks[1].total_minutes, 0);
}

TEST(StaffWeek, ANightOnLinesOfOneNameIsOneShift) {
    WeekRoster r;
    r.sun_day = QDate(2026, 4, 12);
    put(r, 0, 0, A, {{22, kNextDay}});
    put(r, 1, 0, A, {{kPrevDay, 6}, {18, 20}});  // the night's morning, then an evening
    const std::vector<StaffWeek> weeks = staff_weeks(r, registry_of({A}), Options{});
    EXPECT_EQ(shown(weeks[0], r),
              QStringList({"4/12 22:00～翌06:00 480", "4/13 18:00～20:00 120"}));
}

}  // namespace
}  // namespace hm::calc
