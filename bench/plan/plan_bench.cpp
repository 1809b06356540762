// 自動作成 at the size of a full shop: 30 members, a whole week, a target on every hour. Prints
// the model's size, the time, the gap to the proven bound, and the plan against a greedy
// baseline under the same rules.
//
//   plan_bench [seconds [unit]]   (the time limit, default 10; unit 0: 15 minutes, 1: 30)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

#include "calc/work_rules.h"
#include "core/pay_info.h"
#include "plan/planner.h"

using namespace hm;

namespace {

plan::PlanInput shop() {
    plan::PlanInput in;
    QRandomGenerator rng(30);
    in.members = MemberRegistry::fallback();
    in.members.count = kMaxMembers;
    for (int i = 0; i < kMaxMembers; ++i) {
        const QString name = QStringLiteral("社員%1").arg(i + 1, 2, 10, QChar('0'));
        in.members.names[i] = name;
        const int base = 950 + int(rng.bounded(8)) * 50;
        in.members.pay_strings[i] = build_pay_string(
            name,
            PayFields{kHourly, QString("%1").arg(base, 6, 10, QChar('0')), "1250", "1000", "1250"});
        MemberAvailability a;
        a.name = name;
        for (int d = 0; d < kDays; ++d) {
            if (rng.bounded(5) == 0) continue;  // a day they cannot come
            const int from = int(rng.bounded(24)) * 60;
            a.days[d].push_back(
                {from, std::min(from + 6 * 60 + int(rng.bounded(7)) * 60, 30 * 60)});
        }
        a.least_hours = 10 + rng.bounded(10);
        a.most_hours = 30 + rng.bounded(11);
        a.most_days = 4 + int(rng.bounded(2));
        in.availability.push_back(a);
    }
    // Two at night, three by day, four at the lunch and evening rushes.
    for (int d = 0; d < kDays; ++d) {
        for (int h = 0; h < 24; ++h) {
            in.target.wanted[d][h] = (h >= 11 && h < 14) || (h >= 17 && h < 20) ? 4
                                     : (h >= 7 && h < 22)                       ? 3
                                                                                : 2;
        }
    }
    return in;
}

void report(const char* what, const plan::PlanResult& r, qint64 ms, const plan::PlanInput& in) {
    const std::vector<calc::Finding> found =
        calc::check_week(r.roster, in.members, in.options, in.limits);
    std::printf(
        "%-8s %6lld ms  shortfall %5lld  cost %8lld yen  gap %6.3f%%  %s  lines %zu  "
        "findings %zu\n",
        what, (long long)ms, r.shortfall, r.cost, r.gap * 100, r.optimal ? "optimal" : "       ",
        r.planned_slots.size(), found.size());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    plan::PlanInput in = shop();
    // The time unit of the options: 15 minutes (0) or 30 minutes (1).
    if (argc > 2) in.options.time_unit = std::int16_t(std::atoi(argv[2]));
    plan::PlanRequest req;
    req.time_limit_s = seconds;

    QElapsedTimer t;
    t.start();
    req.greedy = true;
    const plan::PlanResult greedy = plan::plan_week(in, req);
    report("greedy", greedy, t.elapsed(), in);

    t.restart();
    req.greedy = false;
    qint64 within_1 = -1;  // when the best plan was first proven within 1% of the optimum
    const plan::PlanResult solved =
        plan::plan_week(in, req, nullptr, [&](const plan::PlanProgress& p) {
            if (within_1 < 0 && p.gap() <= 0.01) within_1 = t.elapsed();
        });
    if (within_1 < 0 && solved.gap <= 0.01) within_1 = t.elapsed();
    std::printf("within 1%% of the proven optimum after %lld ms\n", (long long)within_1);
    std::printf("model    %d columns, %d rows\n", solved.columns, solved.rows);
    report("solver", solved, t.elapsed(), in);
    const bool better = solved.shortfall < greedy.shortfall ||
                        (solved.shortfall == greedy.shortfall && solved.cost <= greedy.cost);
    std::printf("the solver's plan %s the greedy one\n", better ? "beats or equals" : "LOSES TO");
    return better ? 0 : 1;
}
