#include "core/roster_history.h"

#include <bit>
#include <cstdint>

#include "core/data_files.h"
#include "core/session.h"

namespace hm {

namespace {

// Bit for bit, so that 0 and -0 (or a stray NaN) count as what they are.
bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

template <std::size_t N>
bool same_floats(const std::array<float, N>& a, const std::array<float, N>& b) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!same(a[i], b[i])) return false;
    }
    return true;
}

template <std::size_t N>
void patch(std::array<float, N>& into, const std::array<float, N>& was,
           const std::array<float, N>& now, const std::array<float, N>& wanted) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!same(was[i], now[i])) into[i] = wanted[i];
    }
}

int weekday_of_time(int i) { return (i % kStarts) / (kSlotsPerDay * kPeriods); }
int weekday_of_slot(int i) { return i / kSlotsPerDay; }

}  // namespace

bool same_tables(const WeekRoster& a, const WeekRoster& b) {
    return same_floats(a.period_times, b.period_times) && a.line_names == b.line_names &&
           same_floats(a.line_allowances, b.line_allowances) &&
           same_floats(a.line_sales, b.line_sales);
}

RosterHistory& RosterHistory::operator=(const RosterHistory& other) {
    if (this == &other) return *this;
    steps_ = other.steps_;
    done_ = other.done_;
    changed();
    return *this;
}

bool RosterHistory::record(const QString& name, const WeekRoster& before, const WeekRoster& after,
                           std::vector<DataFile> files) {
    if (same_tables(before, after)) return false;
    steps_.resize(done_);
    steps_.push_back({name, before, after, std::move(files)});
    while (steps_.size() > std::size_t(kMaxSteps)) steps_.pop_front();
    done_ = steps_.size();
    changed();
    return true;
}

void RosterHistory::clear() {
    if (steps_.empty()) return;
    steps_.clear();
    done_ = 0;
    changed();
}

const RosterStep* RosterHistory::undo_step() const {
    return done_ > 0 ? &steps_[done_ - 1] : nullptr;
}

const RosterStep* RosterHistory::redo_step() const {
    return done_ < steps_.size() ? &steps_[done_] : nullptr;
}

void RosterHistory::step_undone() {
    if (done_ == 0) return;
    --done_;
    changed();
}

void RosterHistory::step_redone() {
    if (done_ == steps_.size()) return;
    ++done_;
    changed();
}

void RosterHistory::changed() const {
    if (on_change_) on_change_();
}

void apply_step(WeekRoster& roster, const RosterStep& step, bool undo) {
    const WeekRoster& was = step.before;
    const WeekRoster& now = step.after;
    const WeekRoster& wanted = undo ? step.before : step.after;
    patch(roster.period_times, was.period_times, now.period_times, wanted.period_times);
    patch(roster.line_allowances, was.line_allowances, now.line_allowances, wanted.line_allowances);
    patch(roster.line_sales, was.line_sales, now.line_sales, wanted.line_sales);
    for (int i = 0; i < kSlots; ++i) {
        if (was.line_names[i] != now.line_names[i]) roster.line_names[i] = wanted.line_names[i];
    }
}

std::array<bool, kDays> changed_days(const RosterStep& step) {
    std::array<bool, kDays> days{};
    const WeekRoster& a = step.before;
    const WeekRoster& b = step.after;
    for (int i = 0; i < kTimes; ++i) {
        if (!same(a.period_times[i], b.period_times[i])) days[weekday_of_time(i)] = true;
    }
    for (int i = 0; i < kSlots; ++i) {
        if (a.line_names[i] != b.line_names[i] ||
            !same(a.line_allowances[i], b.line_allowances[i]) ||
            !same(a.line_sales[i], b.line_sales[i]))
            days[weekday_of_slot(i)] = true;
    }
    return days;
}

namespace {

HistoryResult take_step(Session& s, const StoreFiles& store, bool undo) {
    RosterHistory& h = s.history;
    const RosterStep* step = undo ? h.undo_step() : h.redo_step();
    if (!step) return HistoryResult::Nothing;
    const WeekRoster kept = s.roster;
    apply_step(s.roster, *step, undo);
    if (!store(step->files)) {
        s.roster = kept;
        return HistoryResult::WriteFailed;
    }
    if (undo)
        h.step_undone();
    else
        h.step_redone();
    return HistoryResult::Done;
}

bool store_working_files(const Session& s, const std::vector<DataFile>& files) {
    return !store_all(s, files).has_value();
}

}  // namespace

HistoryResult undo_edit(Session& s, const StoreFiles& store) { return take_step(s, store, true); }
HistoryResult redo_edit(Session& s, const StoreFiles& store) { return take_step(s, store, false); }

HistoryResult undo_edit(Session& s) {
    return undo_edit(s, [&s](const std::vector<DataFile>& f) { return store_working_files(s, f); });
}

HistoryResult redo_edit(Session& s) {
    return redo_edit(s, [&s](const std::vector<DataFile>& f) { return store_working_files(s, f); });
}

}  // namespace hm
