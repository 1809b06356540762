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

int yobi_of_time(int i) { return (i % kStarts) / (kSlotsPerDay * kPeriods); }
int yobi_of_slot(int i) { return i / kSlotsPerDay; }

}  // namespace

bool same_tables(const WeekRoster& a, const WeekRoster& b) {
    return same_floats(a.kinmu_tbl, b.kinmu_tbl) && a.mem_tbl == b.mem_tbl &&
           same_floats(a.teate_tbl, b.teate_tbl) && same_floats(a.buai_tbl, b.buai_tbl);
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
    patch(roster.kinmu_tbl, was.kinmu_tbl, now.kinmu_tbl, wanted.kinmu_tbl);
    patch(roster.teate_tbl, was.teate_tbl, now.teate_tbl, wanted.teate_tbl);
    patch(roster.buai_tbl, was.buai_tbl, now.buai_tbl, wanted.buai_tbl);
    for (int i = 0; i < kSlots; ++i) {
        if (was.mem_tbl[i] != now.mem_tbl[i]) roster.mem_tbl[i] = wanted.mem_tbl[i];
    }
}

std::array<bool, kDays> changed_days(const RosterStep& step) {
    std::array<bool, kDays> days{};
    const WeekRoster& a = step.before;
    const WeekRoster& b = step.after;
    for (int i = 0; i < kTimes; ++i) {
        if (!same(a.kinmu_tbl[i], b.kinmu_tbl[i])) days[yobi_of_time(i)] = true;
    }
    for (int i = 0; i < kSlots; ++i) {
        if (a.mem_tbl[i] != b.mem_tbl[i] || !same(a.teate_tbl[i], b.teate_tbl[i]) ||
            !same(a.buai_tbl[i], b.buai_tbl[i]))
            days[yobi_of_slot(i)] = true;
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
