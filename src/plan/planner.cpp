/*
 * Plans shifts for a week as a 0/1 program solved by CBC. Each planned member's wish windows on
 * the requested days give candidate shifts, each a column costing the wage the summaries would pay
 * for it; rows keep one shift a day, the rest between days, the week's hours and days, days off
 * and the lines a day, while heavily weighted shortfall columns measure the gap to the staffing
 * target quarter hour by quarter hour. A greedy pick is both the baseline and the solver's start
 * plan. The chosen shifts are then written into free rows of the roster, shortfall, cost and hours
 * are recounted from it as the chart and summaries count, and plan_lines formats that result.
 */
#include "plan/planner.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <ClpEventHandler.hpp>
#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>
#include <CoinPackedVector.hpp>
#include <OsiClpSolverInterface.hpp>
#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "calc/wages.h"

namespace hm::plan {

namespace {

// Minutes in one working day; shift times count from the day's start, so a value past this belongs
// to the next day.
constexpr int kDayMinutes = 24 * 60;
constexpr int kQuarter = 15;
// The order of the objective: a quarter hour short outweighs any wage bill, and a yen outweighs
// any distance from the least hours wanted.
constexpr double kShortWeight = 1e7;
// At 1e-5 a minute even a whole week below the least hours, 10080 minutes, weighs about 0.1, under
// one unit of wage.
constexpr double kBelowLeastWeight = 1e-5;  // per minute

// Rounds to the nearest minute: 7.5 hours give 450.
int minutes_of(double hours) { return int(std::lround(hours * 60.0)); }

// One shift a member might be given: periods in minutes from the start of its working day,
// the second one after the break (empty without a break).
struct Candidate {
    int member = 0;  // index into the planned members
    int day = 0;
    // Minutes from the start of the working day, a multiple of the time unit.
    int start = 0;  // first period [start, start + first)
    int first = 0;
    // Zero means one period from start to end.
    int brk = 0;   // the break after it
    // Excludes the break; the week's hours and the least hours count this.
    int work = 0;  // minutes of work
    // Example: start 1200, work 360 and break 60 end at 1620, past the day's 1440 minutes, so
    // night() is true.
    int end() const { return start + work + brk; }
    bool night() const { return end() > kDayMinutes; }
    // The wage of the shift's line plus, for a night, its next-day line; the column's objective.
    long long cost = 0;
    // Set when the column is made; shift columns come first, so it equals the candidate's index.
    int column = -1;
};

struct Planned {
    // Index into in.members, also the tie-break when rows are assigned.
    int registry = 0;  // index in the member registry
    QString name;
    // Points into in.availability, at the first wish line with the member's name.
    const MemberAvailability* wish = nullptr;
    // What the kept lines already give this member.
    int kept_minutes = 0;
    std::array<bool, kDays> kept_worked{};               // a day with any of their work on it
    std::array<bool, kDays> kept_starts{};               // a day on which some of their work starts
    // The start day is the day before for a 前日 piece, so Sunday's gives -1.
    std::vector<std::tuple<int, int, int>> kept_pieces;  // from, to (week minutes), start day
};

// round_up(47, 15) is 60 and round_down(47, 15) is 45.
int round_up(int v, int unit) { return (v + unit - 1) / unit * unit; }
int round_down(int v, int unit) { return v / unit * unit; }

// A line counts as used when it has a name or any period that is not empty; allowances or sales
// alone do not count.
bool line_used(const WeekRoster& r, int day, int n) {
    if (!r.line_names[slot_index(day, n)].isEmpty()) return true;
    for (int k = 1; k <= kPeriods; ++k) {
        if (!period_empty(r.start(day, n, k), r.end(day, n, k))) return true;
    }
    return false;
}

// True when some period ends past kDayEnd, that is, runs on into the next day's line in the same
// row.
bool ends_next_day(const WeekRoster& r, int day, int n) {
    for (int k = 1; k <= kPeriods; ++k) {
        const float s = r.start(day, n, k), e = r.end(day, n, k);
        if (!period_empty(s, e) && e > kDayEnd) return true;
    }
    return false;
}

// Empties a line for reuse: name, allowance, sales and every period's times set to zero.
void clear_line(WeekRoster& r, int day, int n) {
    const int i = slot_index(day, n);
    r.line_names[i].clear();
    r.line_allowances[i] = 0;
    r.line_sales[i] = 0;
    for (int k = 1; k <= kPeriods; ++k) {
        r.period_times[start_index(day, n, k)] = 0;
        r.period_times[end_index(day, n, k)] = 0;
    }
}

// Clears the planned days' lines, keeping the 前日 pieces of nights that stay (from a day that
// is not planned) and dropping those of nights that go.
WeekRoster cleared(const WeekRoster& in, const std::array<bool, kDays>& days) {
    WeekRoster r = in;
    for (int d = 0; d < kDays; ++d) {
        for (int n = 0; n < kSlotsPerDay; ++n) {
            // A night keeps its row, so day d's line n holds the 前日 piece of a night begun on an
            // unplanned day; that line stays even on a planned day.
            const bool continues_kept_night = d > 0 && !days[d - 1] && ends_next_day(in, d - 1, n);
            if (days[d] && !continues_kept_night) {
                clear_line(r, d, n);
            } else if (!days[d] && d > 0 && days[d - 1] && ends_next_day(in, d - 1, n)) {
                // The night this piece continued is gone.
                for (int k = 1; k <= kPeriods; ++k) {
                    // Only negative starts, the 前日 pieces, go; the day's own periods stay. The
                    // night is looked up in `in` because r has already cleared the planned day
                    // before.
                    if (r.start(d, n, k) < 0) {
                        r.period_times[start_index(d, n, k)] = 0;
                        r.period_times[end_index(d, n, k)] = 0;
                    }
                }
                bool has_periods = false;
                for (int k = 1; k <= kPeriods; ++k) {
                    has_periods |= !period_empty(r.start(d, n, k), r.end(d, n, k));
                }
                // With nothing left the whole line goes, name included; otherwise it keeps its
                // name and its own periods.
                if (!has_periods) {
                    clear_line(r, d, n);
                }
            }
        }
    }
    return r;
}

// A shift's wage as the summaries pay one line: each period clipped, hours sorted into the day's
// bands and overtime, then the wage's whole part. No periods, as for a day shift's next-day line,
// cost nothing.
long long line_cost(const PayAmounts& pay, const std::vector<std::pair<float, float>>& ps,
                    const calc::DayBands& bands, float threshold) {
    if (ps.empty()) return 0;
    std::array<calc::Clipped, kPeriods> periods{};
    for (size_t k = 0; k < ps.size(); ++k)
        periods[k] = calc::clip_period(ps[k].first, ps[k].second);
    calc::LineTotals line;
    calc::classify_hours(line, periods, bands, threshold);
    return calc::line_wage(pay, line, threshold).whole();
}

// The periods of a candidate as roster values of its day and, for a night, of the next day.
struct LinePeriods {
    std::vector<std::pair<float, float>> today;
    std::vector<std::pair<float, float>> next;
};

// Roster values are hours from the day's start, and a span crossing the day's end splits into an
// end marker today and a start marker tomorrow: start 1200 with 360 minutes and no break gives
// (20, kNextDay) today and (kPrevDay, 2) tomorrow. Candidates keep every span starting before the
// day's end.
LinePeriods periods_of(const Candidate& c) {
    LinePeriods p;
    std::vector<std::pair<int, int>> spans = {{c.start, c.start + c.first}};
    if (c.brk > 0) {
        spans.push_back({c.start + c.first + c.brk, c.end()});
    } else {
        spans.front().second = c.end();
    }
    for (const auto& [a, b] : spans) {
        if (b <= kDayMinutes) {
            p.today.push_back({float(a) / 60.0f, float(b) / 60.0f});
        } else {
            p.today.push_back({float(a) / 60.0f, kNextDay});
            p.next.push_back({kPrevDay, float(b - kDayMinutes) / 60.0f});
        }
    }
    return p;
}

// Writes ps into periods 1, 2 and on and leaves the rest, so the caller clears the line first.
void put_periods(WeekRoster& r, int day, int n, const std::vector<std::pair<float, float>>& ps) {
    for (size_t k = 0; k < ps.size(); ++k) {
        r.period_times[start_index(day, n, int(k) + 1)] = ps[k].first;
        r.period_times[end_index(day, n, int(k) + 1)] = ps[k].second;
    }
}

// The quarter hours a period covers whole, as the head count counts them.
void covered_steps(int from, int to, std::vector<int>& out) {
    // Only whole quarters inside [from, to): from 20 to 75 gives quarters 2, 3 and 4, that is 30
    // to 75. Quarters outside the day's steps are dropped.
    for (int q = round_up(from, kQuarter) / kQuarter; (q + 1) * kQuarter <= to; ++q) {
        if (q >= 0 && q < calc::kSteps) out.push_back(q);
    }
}

// The target of each quarter hour of each working day; kNoTarget where there is none.
std::array<std::array<int, calc::kSteps>, kDays> step_targets(const StaffTarget& target,
                                                              int day_start) {
    // Each quarter's clock time picks the hour of the weekday it falls on: with the day starting
    // at 300 minutes, quarter 80 of day d is 1500 minutes, hour 1 of day d + 1, and Saturday's
    // late quarters wrap to Sunday's row.
    std::array<std::array<int, calc::kSteps>, kDays> out{};
    for (int d = 0; d < kDays; ++d) {
        for (int q = 0; q < calc::kSteps; ++q) {
            const int clock = day_start + q * kQuarter;
            const int weekday = (d + clock / kDayMinutes) % kDays;
            out[d][q] = target.wanted[weekday][(clock % kDayMinutes) / 60];
        }
    }
    return out;
}

// The program as it is built up, then handed to CBC whole.
class Model {
public:
    // Returns the new column's index; integer columns are marked when the problem is loaded.
    int column(double lo, double hi, double obj, bool integer) {
        lo_.push_back(lo);
        hi_.push_back(hi);
        obj_.push_back(obj);
        if (integer) integers_.push_back(int(lo_.size()) - 1);
        return int(lo_.size()) - 1;
    }
    // 'G' sets the row's lower bound and 'L' its upper, the other side unbounded. A row with no
    // columns is dropped, as for a member with no shift on a day.
    void row(const std::vector<int>& cols, const std::vector<double>& coefs, char sense,
             double rhs) {
        if (cols.empty()) return;
        rows_.push_back(
            {cols, coefs, sense == 'G' ? rhs : -COIN_DBL_MAX, sense == 'L' ? rhs : COIN_DBL_MAX});
    }
    // Every coefficient is one.
    void row(const std::vector<int>& cols, char sense, double rhs) {
        row(cols, std::vector<double>(cols.size(), 1.0), sense, rhs);
    }
    int columns() const { return int(lo_.size()); }
    int rows() const { return int(rows_.size()); }

    struct Solved {
        std::vector<double> x;  // empty: no solution found
        bool optimal = false;
        double objective = 0;
        // The best possible objective the search has proven, a lower bound on any plan.
        double bound = 0;
    };
    // `start`: a plan to begin from, as 0 or 1 for the first columns (the shifts).
    Solved solve(double seconds, const std::vector<double>& start, const std::atomic<bool>* cancel,
                 const std::function<void(const PlanProgress&)>& progress) const;

private:
    struct Row {
        std::vector<int> cols;
        std::vector<double> coefs;
        double lo, hi;
    };
    std::vector<double> lo_, hi_, obj_;
    std::vector<int> integers_;
    std::vector<Row> rows_;
};

// Tells the caller of every better plan and stops the search when asked to.
class Watch : public CbcEventHandler {
public:
    // Keeps pointers to the caller's flag and function, so the clones CBC makes report to the same
    // ones.
    Watch(const std::atomic<bool>* cancel, const std::function<void(const PlanProgress&)>* progress)
        : cancel_(cancel), progress_(progress) {}
    CbcAction event(CbcEvent e) override {
        // The cancel flag is looked at on every event, whatever its kind.
        if (cancel_ && cancel_->load()) return stop;
        // Reports only once a plan exists, with its objective and the search's best bound.
        if ((e == solution || e == heuristicSolution || e == treeStatus) && progress_ &&
            *progress_ && model_ && model_->bestSolution()) {
            (*progress_)({model_->getObjValue(), model_->getBestPossibleObjValue()});
        }
        return noAction;
    }
    CbcEventHandler* clone() const override { return new Watch(*this); }

private:
    const std::atomic<bool>* cancel_;
    const std::function<void(const PlanProgress&)>* progress_;
};

// Stops the linear programs too when asked to: the first one of a large week takes seconds,
// and the search's events come only after it.
class LpWatch : public ClpEventHandler {
public:
    explicit LpWatch(const std::atomic<bool>* cancel) : cancel_(cancel) {}
    // For a Clp handler -1 means go on; returning 0 at the end of an iteration stops the simplex.
    int event(Event e) override {
        return e == endOfIteration && cancel_ && cancel_->load() ? 0 : -1;
    }
    ClpEventHandler* clone() const override { return new LpWatch(*this); }

private:
    const std::atomic<bool>* cancel_;
};

// CbcMain1's callback; it does nothing.
int no_callback(CbcModel*, int) { return 0; }

Model::Solved Model::solve(double seconds, const std::vector<double>& start,
                           const std::atomic<bool>* cancel,
                           const std::function<void(const PlanProgress&)>& progress) const {
    // Row by row, in one piece: appending rows one at a time copies the matrix every time.
    std::vector<double> elements, row_lo, row_hi;
    std::vector<int> indices;
    std::vector<CoinBigIndex> starts;
    std::vector<int> lengths;
    // Row-ordered arrays: each row's offset and length into one element list, with a final offset
    // closing the last row.
    for (const Row& r : rows_) {
        starts.push_back(CoinBigIndex(elements.size()));
        lengths.push_back(int(r.cols.size()));
        elements.insert(elements.end(), r.coefs.begin(), r.coefs.end());
        indices.insert(indices.end(), r.cols.begin(), r.cols.end());
        row_lo.push_back(r.lo);
        row_hi.push_back(r.hi);
    }
    starts.push_back(CoinBigIndex(elements.size()));
    // Row-ordered, so the minor dimension is the columns and the major the rows.
    const CoinPackedMatrix matrix(false, columns(), rows(), CoinBigIndex(elements.size()),
                                  elements.data(), indices.data(), starts.data(), lengths.data());
    OsiClpSolverInterface lp;
    lp.loadProblem(matrix, lo_.data(), hi_.data(), obj_.data(), row_lo.data(), row_hi.data());
    // Shift and day-worked columns are integers; shortfall and below-least columns stay
    // continuous.
    for (int i : integers_) lp.setInteger(i);
    // The start plan, by column name: CBC checks it and begins its search from it.
    std::vector<std::pair<std::string, double>> named;
    // The start covers the shift columns only, the first ones made; CBC fills in the others.
    if (!start.empty()) {
        lp.setIntParam(OsiNameDiscipline, 1);
        for (size_t i = 0; i < start.size(); ++i) {
            std::string name("s");
            name += std::to_string(i);
            named.emplace_back(std::move(name), start[i]);
            lp.setColName(int(i), named.back().first);
        }
    }

    lp.messageHandler()->setLogLevel(0);
    if (cancel) {
        const LpWatch lp_watch(cancel);
        lp.getModelPtr()->passInEventHandler(&lp_watch);  // takes a copy
    }
    // The model works on its own copy of the loaded solver.
    CbcModel model(lp);
    model.messageHandler()->setLogLevel(0);
    if (!named.empty()) model.setMIPStart(named);
    Watch watch(cancel, &progress);
    model.passInEventHandler(&watch);
    CbcSolverUsefulData data;
    data.noPrinting_ = true;
    // CbcMain0 sets the defaults that the arguments of CbcMain1 then change.
    CbcMain0(model, data);
    // At least a tenth of a second, so a limit used up while building the model still gives the
    // search a moment.
    const std::string secs = std::to_string(std::max(0.1, seconds));
    // Preprocessing and cuts cost a week-sized model more time than they save: without them
    // the search reaches a proven 1% of the optimum well inside the time limit (see README).
    const char* argv[] = {
        "haremori5",   "-log", "0",     "-sec", secs.c_str(), "-allow",  "1e-4",   "-ratio", "0",
        "-preprocess", "off",  "-cuts", "off",  "-timeMode",  "elapsed", "-solve", "-quit"};
    // The time limit counts elapsed time, as the caller's clock does; "-allow 1e-4" lets the
    // search stop once its plan is that close to the bound.
    CbcMain1(int(std::size(argv)), argv, model, no_callback, data);
    Solved out;
    // With no plan found x stays empty, which plan_week reads as failure.
    if (model.bestSolution()) {
        out.x.assign(model.bestSolution(), model.bestSolution() + columns());
        out.objective = model.getObjValue();
        out.bound = model.getBestPossibleObjValue();
        // A proven optimum no longer counts as optimal once the search was cancelled.
        out.optimal = model.isProvenOptimal() && !(cancel && cancel->load());
    }
    return out;
}

}  // namespace

namespace {

// The benchmark's baseline: again and again the allowed shift that covers the most quarter
// hours still wanted (the cheaper of equals), until none covers any.
std::vector<bool> greedy_choice(const std::vector<Candidate>& cands,
                                const std::vector<Planned>& members, const WeekRoster& roster,
                                const std::array<std::array<int, calc::kSteps>, kDays>& targets,
                                const calc::HeadCounts& kept, const CheckSettings& lim, int rest,
                                int day_start) {
    // The need left after the kept lines; quarters without a target need nobody.
    std::array<std::array<int, calc::kSteps>, kDays> need{};
    for (int d = 0; d < kDays; ++d) {
        for (int q = 0; q < calc::kSteps; ++q) {
            need[d][q] = targets[d][q] == kNoTarget ? 0 : std::max(0, targets[d][q] - kept[d][q]);
        }
    }
    // Per candidate, the quarters it covers on its day and, for a night, on the next day, counted
    // as the model's cover rows count them.
    std::vector<std::vector<std::pair<int, int>>> steps(cands.size());  // day, step
    for (size_t i = 0; i < cands.size(); ++i) {
        const LinePeriods lp = periods_of(cands[i]);
        std::vector<int> qs;
        for (const auto& [a, b] : lp.today) {
            // An end marker past kDayEnd counts up to the day's end.
            covered_steps(minutes_of(a), b > kDayEnd ? kDayMinutes : minutes_of(b), qs);
        }
        for (int q : qs) steps[i].push_back({cands[i].day, q});
        qs.clear();
        for (const auto& [a, b] : lp.next) covered_steps(0, minutes_of(b), qs);
        for (int q : qs) steps[i].push_back({cands[i].day + 1, q});
    }
    // Per member, what the kept lines and the picks so far use: has marks days with a pick, and
    // shifts and days run in step.
    struct State {
        std::array<bool, kDays> has{};
        std::array<bool, kDays> worked{};
        std::vector<std::pair<int, int>> shifts;  // start and end, week minutes, by day below
        std::vector<int> days;
        int minutes = 0;
        int starts = 0;
    };
    std::vector<State> st(members.size());
    for (size_t m = 0; m < members.size(); ++m) {
        st[m].worked = members[m].kept_worked;
        st[m].minutes = members[m].kept_minutes;
        // Kept start days count toward most_days, as in the model's row.
        for (bool b : members[m].kept_starts) st[m].starts += b;
    }
    std::array<int, kDays> lines{};
    for (int d = 0; d < kDays; ++d) {
        // Lines already used each day, kept lines included.
        for (int n = 0; n < kSlotsPerDay; ++n) lines[d] += line_used(roster, d, n);
    }
    std::vector<bool> chosen(cands.size(), false);
    // Each pass takes the single best candidate; the loop ends when no allowed candidate covers a
    // quarter still needed.
    for (;;) {
        int best = -1, best_score = 0;
        for (size_t i = 0; i < cands.size(); ++i) {
            const Candidate& c = cands[i];
            const Planned& m = members[c.member];
            State& s = st[c.member];
            if (chosen[i] || s.has[c.day]) continue;
            int score = 0;
            for (const auto& [d, q] : steps[i]) score += need[d][q] > 0;
            // The score counts covered quarters still needed; a tie goes to the strictly cheaper
            // one, so equal costs keep the earlier candidate. The limits below are checked only
            // for a candidate that would win.
            if (score < best_score || score == 0) continue;
            if (score == best_score && best >= 0 && c.cost >= cands[best].cost) continue;
            // The same cap as the model's week-hours row.
            const int cap = std::min(lim.week_hours * 60, minutes_of(m.wish->most_hours));
            if (s.minutes + c.work > cap || s.starts + 1 > m.wish->most_days) continue;
            // A night needs a free line on the next day too.
            if (lines[c.day] >= kSlotsPerDay || (c.night() && lines[c.day + 1] >= kSlotsPerDay)) {
                continue;
            }
            // Example: with two days off, a pick that would make six of seven days worked is
            // refused.
            if (lim.days_off > 0) {
                std::array<bool, kDays> w = s.worked;
                w[c.day] = true;
                if (c.night()) w[c.day + 1] = true;
                int worked = 0;
                for (bool b : w) worked += b;
                if (worked > kDays - lim.days_off) continue;
            }
            const int a = c.day * kDayMinutes + day_start + c.start;
            const int b = a + c.work + c.brk;
            bool clash = false;
            for (size_t k = 0; k < s.shifts.size() && !clash; ++k) {
                const auto [sa, sb] = s.shifts[k];
                // A pick on an earlier day must end rest minutes before this starts, one on a
                // later day must start rest minutes after this ends. Kept work needs no test here,
                // since candidates clashing with it are never made.
                clash = s.days[k] < c.day ? a < sb + rest : sa < b + rest;
            }
            if (clash) continue;
            best = int(i);
            best_score = score;
        }
        if (best < 0) break;
        const Candidate& c = cands[best];
        State& s = st[c.member];
        chosen[best] = true;
        s.has[c.day] = true;
        s.worked[c.day] = true;
        if (c.night()) s.worked[c.day + 1] = true;
        const int a = c.day * kDayMinutes + day_start + c.start;
        s.shifts.push_back({a, a + c.work + c.brk});
        s.days.push_back(c.day);
        s.minutes += c.work;
        ++s.starts;
        ++lines[c.day];
        if (c.night()) ++lines[c.day + 1];
        // Each covered quarter's need drops by one, not below zero.
        for (const auto& [d, q] : steps[best]) need[d][q] = std::max(0, need[d][q] - 1);
    }
    return chosen;
}

}  // namespace

// The objective is short quarters times kShortWeight plus the wage bill plus a fraction for hours
// below the least, so the division recovers the quarters while the wage part stays below
// kShortWeight. Example: best 30125000.3 gives 3 quarters and a cost of 125000.
long long PlanProgress::shortfall() const {
    return (long long)(std::floor((best + 0.5) / kShortWeight));
}
// The floor drops the below-least fraction.
long long PlanProgress::cost() const {
    return std::llround(std::floor(best - double(shortfall()) * kShortWeight));
}
// Relative gap, measured against at least 1 so an objective near zero gives no huge ratio.
double PlanProgress::gap() const { return std::abs(best - bound) / std::max(1.0, std::abs(best)); }

PlanResult plan_week(const PlanInput& in, const PlanRequest& req, const std::atomic<bool>* cancel,
                     const std::function<void(const PlanProgress&)>& progress) {
    QElapsedTimer clock;
    clock.start();
    PlanResult result;
    // A time_unit of 1 plans in half hours, any other value in quarters.
    const int unit = in.options.time_unit == 1 ? 30 : 15;
    const int day_start = minutes_of(double(in.options.day_start));
    const CheckSettings& lim = in.limits;
    // A negative rest setting counts as none.
    const int rest = std::max(0, lim.rest_hours * 60);

    // When replacing, the planned days are emptied first; otherwise planning only adds to what is
    // there.
    WeekRoster roster = req.replace ? cleared(in.roster, req.days) : in.roster;

    // The members to plan: registered and with a line of wishes.
    std::vector<Planned> members;
    // The count is clamped to the registry's size.
    const int registered = std::clamp(in.members.count, 0, kMaxMembers);
    for (int i = 0; i < registered; ++i) {
        const QString& name = in.members.names[i];
        // Empty names, members with no wish line (matched by name, the first line winning) and
        // repeated names are skipped.
        if (name.isEmpty()) continue;
        const auto wish = std::find_if(in.availability.begin(), in.availability.end(),
                                       [&](const MemberAvailability& a) { return a.name == name; });
        if (wish == in.availability.end()) continue;
        if (std::any_of(members.begin(), members.end(),
                        [&](const Planned& p) { return p.name == name; }))
            continue;
        members.push_back({i, name, &*wish, 0, {}, {}, {}});
    }

    // What the kept lines already give each of them, counted as the check counts it.
    const calc::WeekTotals kept_totals = calc::compute_week(roster, in.members, in.options);
    for (Planned& m : members) {
        for (int d = 0; d < kDays; ++d) {
            for (int n = 0; n < kSlotsPerDay; ++n) {
                // A line counts for the member only when its name matches exactly.
                if (roster.line_names[slot_index(d, n)] != m.name) continue;
                m.kept_minutes +=
                    minutes_of(double(kept_totals.lines[slot_index(d, n)].total_hours));
                for (int k = 1; k <= kPeriods; ++k) {
                    const float s = roster.start(d, n, k), e = roster.end(d, n, k);
                    if (period_empty(s, e)) continue;
                    const calc::Clipped c = calc::clip_period(s, e);
                    // Pieces that clip to nothing give no time.
                    if (!(c.length() > 0)) continue;
                    // The working day's start in week minutes from day 0's start.
                    const int base = d * kDayMinutes + day_start;
                    // A negative start is the 前日 piece of a night begun the day before: it marks
                    // work on d but a start on d - 1, and Sunday's has no start day in the week.
                    const int start_day = s < 0 ? d - 1 : d;
                    m.kept_pieces.emplace_back(base + minutes_of(double(c.s)),
                                               base + minutes_of(double(c.e)), start_day);
                    m.kept_worked[d] = true;
                    if (start_day >= 0) m.kept_starts[start_day] = true;
                }
            }
        }
    }

    // Candidates.
    const auto break_for = [&](int work) {
        int need = 0;
        if (lim.break1_minutes > 0 && work > lim.break1_hours * 60) need = lim.break1_minutes;
        if (lim.break2_minutes > 0 && work > lim.break2_hours * 60) {
            need = std::max(need, lim.break2_minutes);
        }
        return need == 0 ? 0 : round_up(need, unit);
    };
    // A shift never exceeds the daily hours nor a whole day.
    const int longest = std::min(lim.day_hours * 60, kDayMinutes);
    // Example: 100 minutes in 30-minute units give 120; less than a unit gives one unit.
    const int shortest = round_up(std::max(req.shortest_minutes, unit), unit);
    std::vector<Candidate> cands;
    // The wage of a shift depends on the member's pay and the shift's times only, not its day.
    std::map<std::tuple<int, int, int, int, int>, long long> cost_cache;
    const calc::DayBands bands = calc::day_bands(in.members.bands, in.options.day_start);
    const float threshold = in.members.bands.overtime_threshold;
    std::vector<PayAmounts> pays;
    std::vector<int> pay_of;  // by planned member: the pay the summaries give their lines
    for (const Planned& m : members) {
        // match_member finds the registry entry whose pay the summaries use; with none the shift
        // is costed with empty pay.
        const int matched = calc::match_member(m.name, in.members);
        pay_of.push_back(int(pays.size()));
        pays.push_back(matched == calc::kNoMember ? PayAmounts{}
                                                  : pay_amounts(in.members.pay_strings[matched]));
    }
    for (int mi = 0; mi < int(members.size()); ++mi) {
        const Planned& m = members[mi];
        const int week_cap = std::min(lim.week_hours * 60, minutes_of(m.wish->most_hours));
        for (int d = 0; d < kDays; ++d) {
            // Days not planned, and days on which kept work already starts, get no candidates.
            if (!req.days[d] || m.kept_starts[d]) continue;
            for (const TimeWindow& w : m.wish->days[d]) {
                // Windows are clock minutes; moved to the working day, a window before the day's
                // start belongs to its late part: with the day starting at 300, 1:00 to 4:00
                // becomes 1200 to 1380.
                int from = w.from - day_start, to = w.to - day_start;
                if (from < 0) {
                    from += kDayMinutes;
                    to += kDayMinutes;
                }
                // A night may run into the next weekday of this week only.
                const int latest_end = d + 1 < kDays ? 2 * kDayMinutes : kDayMinutes;
                to = std::min(to, latest_end);
                // Starts run by the unit from the window's start, rounded up, and always fall
                // within the working day.
                for (int s = round_up(std::max(from, 0), unit); s < kDayMinutes; s += unit) {
                    for (int work = shortest; work <= std::min(longest, week_cap); work += unit) {
                        Candidate c{mi, d, s, 0, break_for(work), work};
                        // Longer work ends later, so the first length past the window ends the
                        // lengths for this start.
                        if (c.end() > to) break;
                        // With a break the first period is half the work rounded down: 480 minutes
                        // in quarters give 240, the break, then 240.
                        c.first = c.brk > 0 ? round_down(work / 2, unit) : work;
                        if (c.brk > 0 && c.night()) {
                            // The break stays on the day itself, so the night's pieces meet at
                            // the day boundary as one stretch of work.
                            c.first =
                                std::min(c.first, round_down(kDayMinutes - c.brk - s - 1, unit));
                            if (c.first < unit || work - c.first < unit) continue;
                        }
                        // Not against the member's kept work: no overlap, and the rest.
                        const int a = d * kDayMinutes + day_start + s;
                        const int b = a + work + c.brk;
                        bool clash = false;
                        // Kept pieces starting an earlier day must end rest minutes before the
                        // shift, those starting a later day must begin rest minutes after it, and
                        // none may overlap it.
                        for (const auto& [pf, pt, pd] : m.kept_pieces) {
                            if (pd < d && a < pt + rest) clash = true;
                            if (pd > d && b + rest > pf) clash = true;
                            if (a < pt && pf < b) clash = true;
                        }
                        if (clash) continue;
                        const auto key = std::make_tuple(pay_of[mi], s, c.first, c.brk, work);
                        auto it = cost_cache.find(key);
                        // Each pay, start and shape is costed once and reused for every day and
                        // window.
                        if (it == cost_cache.end()) {
                            // As the summaries pay the line, and the next day's line of a night.
                            const LinePeriods lp = periods_of(c);
                            const PayAmounts& pay = pays[pay_of[mi]];
                            it = cost_cache
                                     .emplace(key, line_cost(pay, lp.today, bands, threshold) +
                                                       line_cost(pay, lp.next, bands, threshold))
                                     .first;
                        }
                        c.cost = it->second;
                        cands.push_back(c);
                    }
                }
            }
        }
    }

    Model model;
    for (Candidate& c : cands) {
        // Shift columns are 0/1 and made first, so their numbers equal candidate indices, as the
        // start plan assumes.
        c.column = model.column(0, 1, double(c.cost), true);
    }
    // By member and day.
    std::vector<std::array<std::vector<int>, kDays>> by(members.size());
    // The member's candidates starting on each day.
    for (int i = 0; i < int(cands.size()); ++i) by[cands[i].member][cands[i].day].push_back(i);

    const auto abs_start = [&](const Candidate& c) {
        return c.day * kDayMinutes + day_start + c.start;
    };
    const auto abs_end = [&](const Candidate& c) { return abs_start(c) + c.work + c.brk; };

    for (int mi = 0; mi < int(members.size()); ++mi) {
        const Planned& m = members[mi];
        std::vector<int> all;
        std::vector<double> work;
        for (int d = 0; d < kDays; ++d) {
            std::vector<int> cols;
            for (int i : by[mi][d]) {
                cols.push_back(cands[i].column);
                all.push_back(cands[i].column);
                work.push_back(cands[i].work);
            }
            model.row(cols, 'L', 1);  // one shift a day
            // The rest between this day's shift and a later day's.
            for (int d2 = d + 1; d2 <= std::min(d + 2, kDays - 1); ++d2) {
                if (by[mi][d].empty() || by[mi][d2].empty()) continue;
                std::vector<int> ends;
                for (int i : by[mi][d]) ends.push_back(abs_end(cands[i]));
                std::sort(ends.begin(), ends.end());
                // One row per distinct end time.
                ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
                for (int e : ends) {
                    // Every shift of the day that ends at e or later clashes with every shift
                    // of the later day that starts before e + rest: at most one of them.
                    std::vector<int> cols2;
                    bool later = false;
                    for (int i : by[mi][d]) {
                        if (abs_end(cands[i]) >= e) cols2.push_back(cands[i].column);
                    }
                    for (int i : by[mi][d2]) {
                        if (abs_start(cands[i]) < e + rest) {
                            cols2.push_back(cands[i].column);
                            later = true;
                        }
                    }
                    // A row without any later-day shift would only repeat the one-a-day row.
                    if (later) model.row(cols2, 'L', 1);
                }
            }
        }
        // The week's hours and the member's most hours.
        const int week_cap = std::min(lim.week_hours * 60, minutes_of(m.wish->most_hours));
        // Work coefficients make the row a sum of minutes; the kept minutes are taken from the
        // cap.
        model.row(all, work, 'L', double(week_cap - m.kept_minutes));
        // The member's most days.
        int kept_start_days = 0;
        for (bool b : m.kept_starts) kept_start_days += b;
        // Each shift starts on its own day, at most one a day, so the count of shifts is the count
        // of new start days.
        model.row(all, 'L', double(m.wish->most_days - kept_start_days));
        // Days off: a day with any work, a night's next morning included.
        if (lim.days_off > 0) {
            std::vector<int> worked;
            int kept_days = 0;
            for (int d = 0; d < kDays; ++d) {
                if (m.kept_worked[d]) {
                    ++kept_days;
                    continue;
                }
                std::vector<int> today;
                for (int i : by[mi][d]) today.push_back(cands[i].column);
                std::vector<int> nights;
                if (d > 0) {
                    for (int i : by[mi][d - 1]) {
                        if (cands[i].night()) nights.push_back(cands[i].column);
                    }
                }
                if (today.empty() && nights.empty()) continue;
                // One 0/1 indicator per day not already worked, free in the objective; a day no
                // shift can touch gets none.
                const int w = model.column(0, 1, 0, true);
                worked.push_back(w);
                for (const std::vector<int>* group : {&today, &nights}) {
                    if (group->empty()) continue;
                    std::vector<int> cols = *group;
                    std::vector<double> coefs(cols.size(), 1.0);
                    cols.push_back(w);
                    coefs.push_back(-1.0);
                    // Shifts starting that day, and nights from the day before, each force the
                    // indicator to 1; at most one of either group can be taken, so a sum against
                    // it suffices.
                    model.row(cols, coefs, 'L', 0);
                }
            }
            // The worked indicators fit in the days left after the days off and the kept worked
            // days.
            model.row(worked, 'L', double(kDays - lim.days_off - kept_days));
        }
        // Below the least hours wanted.
        const int least = minutes_of(m.wish->least_hours);
        // Nothing is added when the kept minutes already reach the least.
        if (least > m.kept_minutes) {
            // dev takes up what planned work leaves short: with a least of 1200 minutes, 300 kept
            // and 600 planned, dev is 300 and costs 0.003.
            const int dev = model.column(0, least, kBelowLeastWeight, false);
            std::vector<int> cols = all;
            std::vector<double> coefs = work;
            cols.push_back(dev);
            coefs.push_back(1.0);
            model.row(cols, coefs, 'G', double(least - m.kept_minutes));
        }
    }

    // At most 16 lines a day, the kept ones counted.
    for (int d = 0; d < kDays; ++d) {
        int kept = 0;
        for (int n = 0; n < kSlotsPerDay; ++n) kept += line_used(roster, d, n);
        std::vector<int> cols;
        for (const Candidate& c : cands) {
            // A night from the day before also takes a line on this day, in the same row.
            if (c.day == d || (c.day == d - 1 && c.night())) cols.push_back(c.column);
        }
        model.row(cols, 'L', double(kSlotsPerDay - kept));
    }

    // The shortfall against the target.
    const auto targets = step_targets(in.target, day_start);
    // Counted from the kept lines, the way the chart counts.
    const calc::HeadCounts kept_counts = calc::head_counts(roster.period_times);
    std::array<std::array<std::vector<int>, calc::kSteps>, kDays> cover;
    for (const Candidate& c : cands) {
        std::vector<int> steps;
        const LinePeriods lp = periods_of(c);
        for (const auto& [a, b] : lp.today) {
            // Counted exactly as greedy_choice counts, so both see the same cover.
            covered_steps(minutes_of(a), b > kDayEnd ? kDayMinutes : minutes_of(b), steps);
        }
        for (int q : steps) cover[c.day][q].push_back(c.column);
        if (!lp.next.empty()) {
            std::vector<int> next;
            for (const auto& [a, b] : lp.next) covered_steps(0, minutes_of(b), next);
            for (int q : next) cover[c.day + 1][q].push_back(c.column);
        }
    }
    for (int d = 0; d < kDays; ++d) {
        for (int q = 0; q < calc::kSteps; ++q) {
            const int need = targets[d][q] - kept_counts[d][q];
            if (targets[d][q] == kNoTarget || need <= 0) continue;
            // The quarter's shortfall, up to the need, at kShortWeight each, so covering a quarter
            // is worth more than any wage.
            const int u = model.column(0, need, kShortWeight, false);
            std::vector<int> cols = cover[d][q];
            cols.push_back(u);
            model.row(cols, 'G', double(need));
        }
    }

    // The model's size, reported with the result.
    result.columns = model.columns();
    result.rows = model.rows();
    std::vector<bool> chosen(cands.size(), false);
    // The greedy plan is the baseline to compare with, and the solver's first plan: it always
    // has one to improve on, however large the week.
    const std::vector<bool> greedy =
        greedy_choice(cands, members, roster, targets, kept_counts, lim, rest, day_start);
    if (req.greedy) {
        chosen = greedy;
        // The greedy plan claims no optimality and leaves the gap as it stood.
        result.optimal = false;
    } else if (model.columns() > 0) {
        // Start values for the shift columns only, one per candidate.
        std::vector<double> start(cands.size());
        for (size_t i = 0; i < cands.size(); ++i) start[i] = greedy[i] ? 1.0 : 0.0;
        // The time limit counts from the call: building the model is part of it.
        const double left = req.time_limit_s - double(clock.elapsed()) / 1000.0;
        const Model::Solved solved = model.solve(left, start, cancel, progress);
        if (solved.x.empty()) {
            // No plan at all: cancelled, or the time ran out first.
            result.cancelled = cancel && cancel->load();
            result.error = result.cancelled ? QStringLiteral("中止しました。")
                                            : QStringLiteral("時間内に案が見つかりませんでした。");
            return result;
        }
        // Solver values above one half count as chosen.
        for (size_t i = 0; i < cands.size(); ++i) chosen[i] = solved.x[cands[i].column] > 0.5;
        // The plan taken, also when the search found none better than the one it began with.
        if (progress)
            progress({solved.objective, solved.optimal ? solved.objective : solved.bound});
        result.optimal = solved.optimal;
        // The same relative gap as PlanProgress::gap.
        result.gap = result.optimal ? 0.0
                                    : std::abs(solved.objective - solved.bound) /
                                          std::max(1.0, std::abs(solved.objective));
    } else {
        // No columns means nothing could be planned; the roster stands as it is.
        result.optimal = true;
    }

    // Rows: blue rows first, then red; a night keeps the same row on the next day.
    std::array<std::array<bool, kSlotsPerDay>, kDays> used{};
    for (int d = 0; d < kDays; ++d) {
        // Lines kept in the roster stay where they are.
        for (int n = 0; n < kSlotsPerDay; ++n) used[d][n] = line_used(roster, d, n);
    }
    std::vector<int> order;
    for (int i = 0; i < int(cands.size()); ++i) {
        if (chosen[i]) order.push_back(i);
    }
    // Placed by day, then start, then registry order, so earlier shifts take the lower rows.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const Candidate &x = cands[a], &y = cands[b];
        return std::tie(x.day, x.start, members[x.member].registry) <
               std::tie(y.day, y.start, members[y.member].registry);
    });
    for (int i : order) {
        const Candidate& c = cands[i];
        int row = -1;
        for (int n = 0; n < kSlotsPerDay && row < 0; ++n) {
            // The first row free on the day and, for a night, free on the next day as well; the
            // shared row keeps a night's two lines side by side.
            if (!used[c.day][n] && (!c.night() || !used[c.day + 1][n])) row = n;
        }
        if (row < 0) {
            // With no row left the result stops here with only the error set, before ok is set.
            result.error = QStringLiteral("%1曜日に空いている行がありません。")
                               .arg(QString::fromUtf8(kWeekdayLetters[c.day]));
            return result;
        }
        const LinePeriods lp = periods_of(c);
        // Clearing first drops allowances or sales left on a row that counts as unused.
        clear_line(roster, c.day, row);
        roster.line_names[slot_index(c.day, row)] = members[c.member].name;
        put_periods(roster, c.day, row, lp.today);
        used[c.day][row] = true;
        result.planned_slots.push_back(slot_index(c.day, row));
        // The candidate's cost already includes a night's next-day line.
        result.cost += c.cost;
        if (!lp.next.empty()) {
            clear_line(roster, c.day + 1, row);
            roster.line_names[slot_index(c.day + 1, row)] = members[c.member].name;
            put_periods(roster, c.day + 1, row, lp.next);
            used[c.day + 1][row] = true;
            result.planned_slots.push_back(slot_index(c.day + 1, row));
        }
    }
    // Sorted, so plan_lines lists by day, then row.
    std::sort(result.planned_slots.begin(), result.planned_slots.end());

    // The shortfall of the week as planned, counted as the chart counts.
    const calc::HeadCounts counts = calc::head_counts(roster.period_times);
    for (int d = 0; d < kDays; ++d) {
        for (int q = 0; q < calc::kSteps; ++q) {
            const int t = targets[d][q];
            // Quarters without a target, or covered enough, count zero.
            const int s = t == kNoTarget ? 0 : std::max(0, t - counts[d][q]);
            result.short_by_step[d][q] = s;
            result.shortfall += s;
        }
    }
    // Hours as the summaries give them, kept lines included; only planned members are listed.
    const calc::WeekTotals totals = calc::compute_week(roster, in.members, in.options);
    for (const Planned& m : members) {
        MemberHours h{m.name, 0, m.wish->least_hours, m.wish->most_hours};
        for (int i = 0; i < kSlots; ++i) {
            if (roster.line_names[i] == m.name)
                h.minutes += minutes_of(double(totals.lines[i].total_hours));
        }
        result.hours.push_back(h);
    }
    result.roster = roster;
    // A stopped search still returns its best plan, with cancelled set.
    result.cancelled = cancel && cancel->load();
    result.ok = true;
    return result;
}

QStringList plan_lines(const PlanResult& r, const Options& options) {
    QStringList out;
    const int day_start = minutes_of(double(options.day_start));
    // Turns hours from the day's start into wall time: with the day starting at 300 minutes, 20.0
    // gives 1500, printed 01:00. A 前日 or 翌日 marker prints its word instead.
    const auto clock = [day_start](float v) {
        const int m = v < 0 ? 0 : v > kDayEnd ? kDayMinutes : minutes_of(double(v));
        const int c = (day_start + m) % kDayMinutes;
        const QString text =
            QStringLiteral("%1:%2").arg(c / 60, 2, 10, QChar('0')).arg(c % 60, 2, 10, QChar('0'));
        if (v < 0) return QStringLiteral("前日");
        if (v > kDayEnd) return QStringLiteral("翌日");
        return text;
    };
    for (int slot : r.planned_slots) {
        // Slots run day by day, kSlotsPerDay each.
        const int d = slot / kSlotsPerDay, n = slot % kSlotsPerDay;
        QStringList periods;
        for (int k = 1; k <= kPeriods; ++k) {
            const float s = r.roster.start(d, n, k), e = r.roster.end(d, n, k);
            if (period_empty(s, e)) continue;
            periods << clock(s) + QStringLiteral("～") + clock(e);
        }
        // Rows below kRows are 青 and the rest 赤, each numbered from 1 within its colour.
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(QString::fromUtf8(kWeekdayLetters[d]),
                        n < kRows ? QStringLiteral("青") : QStringLiteral("赤"))
                   .arg(n % kRows + 1)
                   .arg(r.roster.line_names[slot], periods.join(' '));
    }
    out << QStringLiteral("不足: %1 (15分×人)").arg(r.shortfall);
    out << QStringLiteral("人件費: %1円").arg(r.cost);
    // The first arg fills %1; of the %% left before 2 the first % stays as the sign and the second
    // arg fills %2, giving 0.50% (最適).
    out << QStringLiteral("最適性の差: %1%%2")
               .arg(r.gap * 100, 0, 'f', 2)
               .arg(r.optimal ? QStringLiteral(" (最適)") : QString());
    return out;
}

}  // namespace hm::plan
