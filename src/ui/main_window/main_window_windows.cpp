// Opening the other windows from the main window, each closing the ones it does not go with.

#include "ui/common/fonts.h"
#include "ui/main_window/main_window.h"

namespace hm::ui {

namespace {

// The week selection and the head-count chart open this far in from the main window's corner.
constexpr int kFromMainOffset = 10;

}  // namespace

// Opens time entry on a clicked row: the dialog is made on first use and its hour lists are
// rebuilt on every call, whichever mouse button pressed the row.
void MainWindow::open_slot(int panel, int colour, int row_index) {
    relabel_hours();
    if (!time_entry_) time_entry_ = new TimeEntryDialog(ctx_, *this);
    time_entry_->rebuild_hour_lists();
    // Any other button stops here, after the relabelling and the rebuild, with no slot chosen and
    // no window closed.
    if (last_row_button_ != Qt::LeftButton) return;
    edited_ = EditedSlot{panel, SlotId{panel_weekday(panel), colour, row_index}};
    redraw_with_highlight(panel, colour, row_index);
    time_entry_->open_on_slot(edited_);
    // The files dialog, the head-count chart, copy and help stay open beside the entry.
    close_windows({"memberDialog", "weekSelectDialog", "summaryWindow", "optionsDialog"});
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::open_member() {
    // The one member dialog of the run; it reloads from the registry whenever it is shown.
    if (!member_) {
        // The callback resets the main view; the member dialog calls it after a rename or delete
        // that also changed the roster.
        member_ = new MemberDialog(ctx_, [this] { reset_view(); });
        // Giving the opener is what makes the dialog's availability button visible.
        member_->set_open_availability([this] { open_availability(); });
    }
    member_->show();
    member_->raise();
    member_->activateWindow();
    // Other windows close after the member dialog is shown; the calendar and the check,
    // availability, auto-plan and month windows are not listed.
    close_windows({"timeEntryDialog", "weekFilesDialog", "headCountWindow", "copyDialog",
                   "weekSelectDialog", "summaryWindow", "optionsDialog", "helpWindow"});
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::open_options(OptionsDialog::Group group) {
    // The options dialog is in its own list, so an open one is closed before it reopens on the
    // requested group.
    close_windows({"timeEntryDialog", "copyDialog", "headCountWindow", "weekFilesDialog",
                   "memberDialog", "weekSelectDialog", "summaryWindow", "helpWindow",
                   "optionsDialog"});
    if (!options_dialog_) {
        // After an options change the hour labels are renewed in the main window and in whichever
        // of the chart and time entry already exist.
        options_dialog_ = new OptionsDialog(ctx_, [this] {
            relabel_hours();
            if (head_count_) head_count_->relabel_hours();
            if (time_entry_) time_entry_->rebuild_hour_lists();
        });
    }
    options_dialog_->open_group(group);
}

void MainWindow::open_summary(calc::SummaryMode mode) {
    close_windows({"timeEntryDialog", "weekFilesDialog", "headCountWindow", "memberDialog",
                   "weekSelectDialog", "copyDialog", "optionsDialog", "helpWindow"});
    if (!summary_window_)
        summary_window_ = new SummaryWindow(ctx_, [this] { return files_window(); });
    summary_window_->open_in_mode(mode, main_frame());
    double_click_marks_ = {0, 0, 0};
}

// Makes the single files dialog on first use; open_files and the summary share it.
WeekFilesDialog* MainWindow::files_window() {
    if (!files_) {
        // After the files dialog changes the data, hours are relabelled before the view is reset.
        files_ = new WeekFilesDialog(ctx_, [this] {
            relabel_hours();
            reset_view();
        });
    }
    return files_;
}

void MainWindow::open_files(WeekFilesDialog::Mode mode) {
    // The options and help windows stay open here, and the double-click marks are left as they
    // were.
    close_windows({"timeEntryDialog", "copyDialog", "headCountWindow", "memberDialog",
                   "weekSelectDialog", "summaryWindow"});
    files_window()->start(mode);
}

void MainWindow::open_week_select() {
    // A closed dialog is on its way out; a fresh one loads today's date and the week.
    if (!week_select_ || !week_select_->isVisible()) {
        // The first callback resets the view and moves an existing calendar to the chosen week;
        // the second opens the calendar.
        week_select_ = new WeekSelectDialog(ctx_, {[this] {
                                                       reset_view();
                                                       if (calendar_) calendar_->follow_week();
                                                   },
                                                   [this] { open_calendar(); }});
    }
    week_select_->show();
    week_select_->raise();
    week_select_->activateWindow();
    // Placed kFromMainOffset in from the main window's top-left corner, passed through px like
    // every twip size in these files.
    week_select_->move(main_frame().topLeft() + QPoint(px(kFromMainOffset), px(kFromMainOffset)));
    // The calendar opens beside the selection and is absent from the close list below.
    open_calendar();
    close_windows({"timeEntryDialog", "weekFilesDialog", "headCountWindow", "memberDialog",
                   "copyDialog", "summaryWindow", "optionsDialog", "helpWindow"});
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::open_calendar() {
    if (!calendar_) calendar_ = new CalendarWindow(ctx_);
    calendar_->open_on_week();
}

void MainWindow::open_chart() {
    // A hidden chart is replaced just as a hidden week selection is, built to start at
    // chart_top_weekday_.
    if (!head_count_ || !head_count_->isVisible())
        head_count_ = new HeadCountWindow(ctx_, chart_top_weekday_);
    relabel_hours();
    head_count_->relabel_hours();
    head_count_->open_from_main(main_frame());
    close_windows({"timeEntryDialog", "copyDialog", "weekFilesDialog", "memberDialog",
                   "weekSelectDialog", "summaryWindow", "optionsDialog", "helpWindow"});
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::open_check() {
    if (!work_check_) {
        WorkCheckWindow::Hooks hooks;
        // The hooks let the check window refresh the check, point the main window at a line, or
        // redraw the days after it edits the roster.
        hooks.settings_changed = [this] { refresh_check(true); };
        hooks.show_line = [this](int slot) { show_line(slot); };
        hooks.roster_edited = [this] { show_days(); };
        work_check_ = new WorkCheckWindow(ctx_, std::move(hooks));
    }
    work_check_->open_from_main(main_frame());
}

void MainWindow::open_availability() {
    if (!availability_) availability_ = new AvailabilityWindow(ctx_);
    availability_->open_from(main_frame());
}

void MainWindow::open_auto_plan() {
    if (!auto_plan_) {
        AutoPlanWindow::Hooks hooks;
        hooks.roster_replaced = [this] {
            // Windows that show roster values would go on showing the ones just replaced.
            close_windows(
                {"timeEntryDialog", "summaryWindow", "headCountWindow", "periodTip", "payTip"});
            show_days();
            double_click_marks_ = {0, 0, 0};
        };
        auto_plan_ = new AutoPlanWindow(ctx_, std::move(hooks));
    }
    auto_plan_->open_from(main_frame());
}

void MainWindow::open_staff_sheet() {
    if (!staff_sheet_) {
        // Parented to the main window and window-modal, so the main window takes no input while
        // the sheet is open; load refreshes it on every open.
        staff_sheet_ = new StaffSheetDialog(ctx_, this);
        staff_sheet_->setWindowModality(Qt::WindowModal);
    }
    staff_sheet_->load();
    staff_sheet_->show();
    staff_sheet_->raise();
    staff_sheet_->activateWindow();
}

void MainWindow::open_month() {
    if (!month_) month_ = new MonthWindow(ctx_);
    month_->open_from_main(main_frame());
}

void MainWindow::open_calendar_export() {
    if (!calendar_export_) calendar_export_ = new CalendarExportDialog(ctx_, this);
    calendar_export_->open_on_week();
}

// slot packs a day and a place in it: day = slot / kSlotsPerDay, then the remainder n gives colour
// n / kRows and row n % kRows, highlighted on panel 0.
void MainWindow::show_line(int slot) {
    const int n = slot % kSlotsPerDay;
    show_copied_day(slot / kSlotsPerDay);
    redraw_with_highlight(0, n / kRows, n % kRows);
    // Raised so the line just shown comes in front of the window that asked for it.
    raise();
    activateWindow();
}

void MainWindow::open_help(int topic) {
    // One help window for the run, so that 次のヘルプ goes on from the topic last chosen.
    if (!help_) help_ = new HelpWindow(ctx_);
    help_->open_topic(topic);
}

// A plain message box with only an OK button.
void MainWindow::show_version() {
    ctx_.boxes.show(this, QStringLiteral("バージョン表示"),
                    QStringLiteral("バージョンは、Ver.　3．1　です。（2009.4.18）　"), Icon::None,
                    Buttons::Ok);
}

void MainWindow::open_manual() {
    // Made with no parent, so the notice is a window of its own.
    if (!manual_notice_) manual_notice_ = new ManualNotice();
    manual_notice_->open_from_main(main_frame());
}

}  // namespace hm::ui
