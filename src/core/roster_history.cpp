/*
 * Keeps the undo and redo steps of a run and carries them out on a Session. Steps sit in one
 * deque, with done_ counting those in effect. record and record_whole cut off what was undone and
 * append a step. take_step applies a step's differences to memory, writes its files through a
 * StoreFiles callback, and only then moves done_. Roster steps are applied entry by entry through
 * patch and apply_step; whole steps also put back members, options, sun_day and the exact file
 * bytes they kept, and every change of the steps or of done_ reaches the listener through
 * changed().
 */
#include "core/roster_history.h"

#include <bit>
#include <cstdint>

#include "core/data_files.h"
#include "core/session.h"
#include "text/text_file.h"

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
        // Only entries the step changed are set. For example, was 9 and now 10 sets into to
        // wanted. An entry equal on both sides keeps whatever memory holds.
        if (!same(was[i], now[i])) into[i] = wanted[i];
    }
}

bool same_members(const MemberRegistry& a, const MemberRegistry& b) {
    return a.count == b.count && a.names == b.names && a.pay_strings == b.pay_strings &&
           a.bands == b.bands;
}

// The modulo folds period_times indices from kStarts on back onto the same weekdays as the first
// kStarts entries; each weekday spans kSlotsPerDay * kPeriods entries.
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
    // Drops the undone steps past done_. With five steps and done_ at 3, the two undone steps go,
    // and the new step becomes the fourth.
    steps_.resize(done_);
    steps_.push_back({name, before, after, std::move(files), std::nullopt, std::nullopt});
    while (steps_.size() > std::size_t(kMaxSteps)) steps_.pop_front();
    // After the cap, done_ is the whole size: the new step is the last one in effect and nothing
    // is left to redo. At the cap the oldest step is dropped, so 100 steps stay.
    done_ = steps_.size();
    changed();
    return true;
}

bool RosterHistory::record_whole(const QString& name, const WeekRoster& before_roster,
                                 WholeState before, const Session& after,
                                 std::vector<DataFile> files) {
    // The after side is built with file_bytes from the session, the bytes the program writes for
    // that state, and is not read back from disk.
    WholeState now{after.members, after.options, {}};
    for (DataFile f : files) now.bytes.push_back(file_bytes(after, f));
    // sun_day is compared here because same_tables leaves it out, so a step that only moved the
    // date still counts.
    if (same_tables(before_roster, after.roster) && before_roster.sun_day == after.roster.sun_day &&
        same_members(before.members, now.members) && before.options == now.options &&
        before.bytes == now.bytes)
        return false;
    steps_.resize(done_);
    steps_.push_back(
        {name, before_roster, after.roster, std::move(files), std::move(before), std::move(now)});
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
    // Each entry that differs between before and after marks its weekday. A step touching one
    // Monday time and one Tuesday name yields exactly Monday and Tuesday.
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

WholeState take_whole_state(const Session& s, const std::vector<DataFile>& files) {
    WholeState state{s.members, s.options, {}};
    for (DataFile f : files) {
        const text::ReadResult read = text::read_file(data_path(s, f));
        // Falling back to file_bytes for a missing or unreadable file means an undo of the step
        // writes what memory held, instead of leaving nothing to write.
        state.bytes.push_back(read.status == text::ReadStatus::Ok ? read.bytes : file_bytes(s, f));
    }
    return state;
}

namespace {

HistoryResult take_step(Session& s, const StoreFiles& store, bool undo) {
    RosterHistory& h = s.history;
    const RosterStep* step = undo ? h.undo_step() : h.redo_step();
    if (!step) return HistoryResult::Nothing;
    // These snapshots cover the three parts a step can change, so a failed write puts the session
    // back as it was.
    const WeekRoster roster = s.roster;
    const MemberRegistry members = s.members;
    const Options options = s.options;
    std::vector<FileBytes> writes;
    if (step->whole()) {
        // Members and options are changed outside the history too (メンバー登録, オプション):
        // as with the roster entries, only what the step itself changed goes back, and only
        // the files whose bytes it changed are written, with the very bytes they held.
        const WholeState& was = *step->whole_before;
        const WholeState& now = *step->whole_after;
        const WholeState& wanted = undo ? was : now;
        apply_step(s.roster, *step, undo);
        if (step->before.sun_day != step->after.sun_day)
            s.roster.sun_day = undo ? step->before.sun_day : step->after.sun_day;
        if (!same_members(was.members, now.members)) s.members = wanted.members;
        if (!(was.options == now.options)) s.options = wanted.options;
        // Only files whose kept bytes differ are written, with the wanted side's kept bytes, in
        // the step's file order.
        for (std::size_t i = 0; i < step->files.size(); ++i) {
            if (was.bytes[i] != now.bytes[i]) writes.push_back({step->files[i], wanted.bytes[i]});
        }
    } else {
        apply_step(s.roster, *step, undo);
        // A roster step writes every one of its files, built from memory after apply_step, so
        // entries the step did not touch are written as memory now holds them.
        writes = bytes_for(s, step->files);
    }
    // With nothing to write, the store is not called and the step still counts as taken. On
    // failure done_ is left alone, so the same step stays next.
    if (!writes.empty() && !store(writes)) {
        s.roster = roster;
        s.members = members;
        s.options = options;
        return HistoryResult::WriteFailed;
    }
    if (undo)
        h.step_undone();
    else
        h.step_redone();
    return HistoryResult::Done;
}

bool store_working_files(const Session& s, const std::vector<FileBytes>& files) {
    return !store_bytes(s, files).has_value();
}

}  // namespace

HistoryResult undo_edit(Session& s, const StoreFiles& store) { return take_step(s, store, true); }
HistoryResult redo_edit(Session& s, const StoreFiles& store) { return take_step(s, store, false); }

HistoryResult undo_edit(Session& s) {
    return undo_edit(s,
                     [&s](const std::vector<FileBytes>& f) { return store_working_files(s, f); });
}

HistoryResult redo_edit(Session& s) {
    return redo_edit(s,
                     [&s](const std::vector<FileBytes>& f) { return store_working_files(s, f); });
}

}  // namespace hm
