// Changes to the roster made from the main window: copies, clears, and stepping through the undo
// history.

#include <optional>

#include "core/copy_clear.h"
#include "core/roster_history.h"
#include "ui/main_window/main_window.h"

namespace hm::ui {

void MainWindow::open_copy(CopyMode mode) {
    close_windows({"timeEntryDialog", "weekFilesDialog", "headCountWindow", "memberDialog",
                   "weekSelectDialog", "summaryWindow"});
    if (!copy_)
        copy_ = new CopyDialog(ctx_, [this](int weekday_index) { show_copied_day(weekday_index); });
    copy_->open_in_mode(mode, main_frame());
}

void MainWindow::show_copied_day(int weekday_index) {
    top_weekday_ = weekday_index;
    show_days();
    close_windows({"timeEntryDialog", "weekSelectDialog", "memberDialog", "summaryWindow"});
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::clear(ClearKind kind, int weekday_index) {
    close_windows({"timeEntryDialog", "copyDialog", "headCountWindow", "weekFilesDialog",
                   "memberDialog", "weekSelectDialog", "summaryWindow", "helpWindow",
                   "optionsDialog"});
    const ClearPlan plan = clear_plan(kind, weekday_index);
    for (int i = 0; i < plan.questions.size(); ++i) {
        if (!ctx_.boxes.ask_yes_no(this, i == 0 ? kTitleWarning : kTitleWarningAgain,
                                   plan.questions[i]))
            return;
    }
    Session& s = ctx_.session;
    const WeekRoster roster = s.roster;
    const MemberRegistry members = s.members;
    // A clear of everything resets the registry as well: it is kept whole, with its files' bytes.
    std::optional<WholeState> kept;
    if (kind == ClearKind::All) kept = take_whole_state(s, plan.files);
    apply_clear(s, kind, weekday_index);
    // All the files or none, so that the data folder never holds half a clear.
    if (!ctx_.store_all(this, plan.files)) {
        s.roster = roster;
        s.members = members;
        return;
    }
    if (kept)
        s.history.record_whole(clear_name(kind, weekday_index), roster, std::move(*kept), s,
                               plan.files);
    else
        s.history.record(clear_name(kind, weekday_index), roster, s.roster, plan.files);
    switch (kind) {
        case ClearKind::All:
        case ClearKind::Weekday: reset_view(); break;
        case ClearKind::WorkData:
        case ClearKind::Roster: show_days(); break;
        case ClearKind::MemberInfo: break;
    }
    ctx_.boxes.show(this, kTitleConfirm, plan.done, Icon::Warning, Buttons::Ok);
}

void MainWindow::take_history_step(bool undo) {
    Session& s = ctx_.session;
    const RosterStep* step = undo ? s.history.undo_step() : s.history.redo_step();
    if (!step) return;
    const std::array<bool, kDays> days = changed_days(*step);
    const bool whole = step->whole();
    const StoreFiles store = [this](const std::vector<FileBytes>& files) {
        return ctx_.store_bytes(this, files);
    };
    if ((undo ? undo_edit(s, store) : redo_edit(s, store)) != HistoryResult::Done) return;
    if (whole) {
        // The date, the members or the options may have changed with the roster: every window
        // showing them closes or follows, and the view starts again at Sunday as after the
        // operation itself.
        close_windows({"timeEntryDialog", "summaryWindow", "headCountWindow", "periodTip", "payTip",
                       "copyDialog", "memberDialog", "optionsDialog"});
        relabel_hours();
        if (week_select_ && week_select_->isVisible()) week_select_->fill();
        if (calendar_) calendar_->follow_week();
        reset_view();
        refresh_check(true);  // the findings depend on the members as well
        double_click_marks_ = {0, 0, 0};
        return;
    }
    // Windows that show roster values would go on showing the ones just replaced.
    close_windows({"timeEntryDialog", "summaryWindow", "headCountWindow", "periodTip", "payTip"});
    // The change in view: the panels stay where they are when they show a changed weekday.
    bool in_view = false;
    for (int p = 0; p < 3; ++p) in_view = in_view || days[panel_weekday(p)];
    if (!in_view) {
        for (int y = 0; y < kDays; ++y) {
            if (days[y]) {
                top_weekday_ = y;
                break;
            }
        }
    }
    show_days();
    double_click_marks_ = {0, 0, 0};
}

}  // namespace hm::ui
