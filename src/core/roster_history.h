#pragma once
// Undo and redo of the edits of one run. A step keeps the roster as it was before and after an
// edit that was stored, and the working files that edit wrote. Undoing a roster edit puts back
// the entries it changed and rewrites the same files, all or none, so that the data folder
// always holds what the screen shows.
//
// The operations that replace more than roster entries (opening a saved week, a date change,
// 全部クリア) are whole steps: they keep the whole state on both sides (roster with its date,
// members, options) and the exact bytes of the files they wrote, so that an undo puts back
// memory and files as they were, byte for byte. Renaming or deleting members in the roster is
// not kept and still clears the history, so that an undo never writes stale names beside it.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/member_registry.h"
#include "core/options.h"
#include "core/week_roster.h"

namespace hm {

enum class DataFile;
struct Session;

// Names of the edits, as the 編集 menu shows them.
namespace step_name {
inline const QString kTimeEntry = QStringLiteral("時間入力");
inline const QString kMemberChoice = QStringLiteral("メンバー選択");
inline const QString kAmounts = QStringLiteral("手当・売上");
inline const QString kOpenWeek = QStringLiteral("ファイルを開く");
inline const QString kWeekChange = QStringLiteral("日付設定");
}  // namespace step_name

// One side of a whole step beside its roster: the members and options in memory, and the
// bytes of the step's files (in the step's order) as the data folder held them.
struct WholeState {
    MemberRegistry members;
    Options options;
    std::vector<QByteArray> bytes;
};

struct RosterStep {
    QString name;
    WeekRoster before;
    WeekRoster after;
    std::vector<DataFile> files;  // in the order the edit wrote them
    // Only for a whole step: the rest of the state before and after it.
    std::optional<WholeState> whole_before;
    std::optional<WholeState> whole_after;

    bool whole() const { return whole_before.has_value() && whole_after.has_value(); }
};

class RosterHistory {
public:
    // Comfortably past a working session's worth of edits; each step is a few kilobytes.
    static constexpr int kMaxSteps = 100;

    RosterHistory() = default;
    // A copy takes the steps, not the listener: that belongs to the window watching this one.
    RosterHistory(const RosterHistory& other) : steps_(other.steps_), done_(other.done_) {}
    RosterHistory& operator=(const RosterHistory& other);

    // Records an edit whose files were written. Steps undone before it are dropped, and the
    // oldest step goes once there are more than kMaxSteps. An edit that left the four tables
    // as they were is no step; returns whether one was recorded.
    bool record(const QString& name, const WeekRoster& before, const WeekRoster& after,
                std::vector<DataFile> files);
    // Records a whole step from the state taken before it (with take_whole_state) and the
    // session after its files were written. A step that changed neither memory nor a byte of
    // its files is none; returns whether one was recorded.
    bool record_whole(const QString& name, const WeekRoster& before_roster, WholeState before,
                      const Session& after, std::vector<DataFile> files);
    void clear();

    // The step an undo or a redo would take, or null when there is none.
    const RosterStep* undo_step() const;
    const RosterStep* redo_step() const;
    int undo_count() const { return int(done_); }
    int redo_count() const { return int(steps_.size() - done_); }

    // After the step's files were written.
    void step_undone();
    void step_redone();

    // Runs after every change of what can be undone or redone (menus follow it).
    void set_on_change(std::function<void()> on_change) { on_change_ = std::move(on_change); }

private:
    void changed() const;

    std::deque<RosterStep> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are in effect; the rest were undone
    std::function<void()> on_change_;
};

// True when the four tables hold the same values, bit for bit.
bool same_tables(const WeekRoster& a, const WeekRoster& b);

// Sets the entries the step changed to their values before it (undo) or after it (redo).
// Entries the step did not change are left alone, so a value in memory that the step never
// touched is never overwritten.
void apply_step(WeekRoster& roster, const RosterStep& step, bool undo);

// The weekdays holding an entry the step changed (a copy or a carry-over touches two).
std::array<bool, kDays> changed_days(const RosterStep& step);

// The state a whole step over `files` starts from: the members and options in memory and the
// files' bytes as the data folder holds them. A file that is missing or cannot be read gets the
// bytes the program writes for the state in memory, the nearest to what the screen shows.
WholeState take_whole_state(const Session& s, const std::vector<DataFile>& files);

// Writes files of a step with the given bytes, all or none; false when they could not be
// written (the caller has told the user which).
struct FileBytes;
using StoreFiles = std::function<bool(const std::vector<FileBytes>&)>;

enum class HistoryResult { Done, Nothing, WriteFailed };

// Undoes (redoes) the next step on the session and writes its files through `store`: a roster
// edit's files as the state in memory gives them, a whole step's files with the bytes it kept.
// When the write fails, the session is put back and the history is as it was.
HistoryResult undo_edit(Session& s, const StoreFiles& store);
HistoryResult redo_edit(Session& s, const StoreFiles& store);
// The same, writing through the working-file writer.
HistoryResult undo_edit(Session& s);
HistoryResult redo_edit(Session& s);

}  // namespace hm
