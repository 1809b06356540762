#pragma once
// 自動作成: the week planned from the staff's availability by a mixed-integer program solved
// with COIN-OR CBC.
//
// For every planned member (registered, with a line in kibou.dat) and planned weekday, the
// candidate shifts are the spans on the time-unit grid inside the day's availability windows,
// from the shortest shift up to the daily limit of work; a shift longer than a break rule's
// hours carries that rule's break in its middle (two periods of the line), and one past the end
// of the working day goes on as the next weekday's 前日 piece on the same colour and row, with
// the name written there too. The program chooses at most one shift per member and day within
// every limit of the working-time check and each member's wishes, at most 16 lines a day, and
// minimises, in this order, the staffing shortfall against the target (quarter hours × people),
// the wage cost by the summaries' pay rules, and how far members stay below their least hours.
//
// Availability times are clock times read on the working day of their weekday: a time before
// the start of the working day is the next morning's.

#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <vector>

#include "calc/head_count.h"
#include "core/availability.h"
#include "core/check_settings.h"
#include "core/data_files.h"
#include "core/member_registry.h"
#include "core/options.h"
#include "core/staff_target.h"
#include "core/week_roster.h"

namespace hm::plan {

struct PlanRequest {
    std::array<bool, kDays> days{true, true, true, true, true, true, true};
    bool replace = false;           // clear the planned days' lines first; else keep them
    double time_limit_s = 10;       // the solver stops there with its best plan
    int shortest_minutes = 3 * 60;  // the shortest shift worth planning
    // A greedy plan instead of the solver's (within the same rules), only to compare with in
    // the benchmark: the shift that covers the most of what is still wanted, again and again.
    bool greedy = false;
};

struct PlanInput {
    WeekRoster roster;
    MemberRegistry members;
    Options options;
    CheckSettings limits;
    StaffTarget target;
    Availability availability;
};

// What the solver has found so far, for a progress display.
struct PlanProgress {
    double best = 0;   // objective of the best plan so far
    double bound = 0;  // the proven bound: no plan can do better
    // The best plan's shortfall (quarter hours × people) and wage cost, read from the objective.
    long long shortfall() const;
    long long cost() const;
    double gap() const;
};

struct MemberHours {
    QString name;
    int minutes = 0;  // planned and kept work in the week
    double least_hours = 0;
    double most_hours = 0;
};

struct PlanResult {
    bool ok = false;
    QString error;                     // why there is no plan (ok false)
    WeekRoster roster;                 // the week with the plan in it
    std::vector<int> planned_slots;    // slot indices (y × 16 + n) the plan wrote
    long long shortfall = 0;           // quarter hours × people short against the target
    calc::HeadCounts short_by_step{};  // the same by weekday and quarter hour of the working day
    long long cost = 0;                // wage in yen of the planned lines
    double gap = 0;                    // relative gap to the proven bound (0 when optimal)
    bool optimal = false;
    bool cancelled = false;
    int columns = 0;
    int rows = 0;
    std::vector<MemberHours> hours;
};

// Plans the week. The solver stops at the time limit with the best plan it has. `cancel` may be
// set from another thread: the search then stops soon and the best plan so far is returned
// (with `cancelled`), or none when there is none yet. `progress` is called, on the solving
// thread, with every better plan found.
PlanResult plan_week(const PlanInput& input, const PlanRequest& request,
                     const std::atomic<bool>* cancel = nullptr,
                     const std::function<void(const PlanProgress&)>& progress = {});

// The proposal as --plan prints it: one line per planned roster line (weekday, colour, row,
// name, periods as clock times), then the shortfall, the cost and the gap.
QStringList plan_lines(const PlanResult& result, const Options& options);

// The working files that 適用 writes.
inline const std::vector<DataFile> kPlanFiles = {DataFile::Yobimem, DataFile::Time,
                                                 DataFile::Teabua};

}  // namespace hm::plan
