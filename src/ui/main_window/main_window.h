#pragma once
// The main window: three consecutive weekdays of the week, one above the other, each as a day
// panel with its dates, weekday, names and bars; the menus and the bottom strip of buttons.
// One class in several files: main_window.cpp (construction, the view, start-up and closing),
// main_window_menus.cpp, main_window_input.cpp (mouse and line input), main_window_print.cpp
// (printing and the clipboard), main_window_edits.cpp (copies, clears, undo) and
// main_window_windows.cpp (opening the other windows).

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

#include "ui/auto_plan/auto_plan.h"
#include "ui/availability/availability.h"
#include "ui/calendar/calendar.h"
#include "ui/calendar_export/calendar_export.h"
#include "ui/common/context.h"
#include "ui/common/edited_slot.h"
#include "ui/common/roster_view.h"
#include "ui/copy/copy.h"
#include "ui/head_count/head_count.h"
#include "ui/help/help.h"
#include "ui/manual_notice/manual_notice.h"
#include "ui/member_dialog/member_dialog.h"
#include "ui/month/month.h"
#include "ui/options/options.h"
#include "ui/output/output.h"
#include "ui/pay_tip/pay_tip.h"
#include "ui/period_tip/period_tip.h"
#include "ui/staff_sheet/staff_sheet.h"
#include "ui/summary/summary.h"
#include "ui/time_entry/time_entry.h"
#include "ui/week_files/week_files.h"
#include "ui/week_select/week_select.h"
#include "ui/work_check/work_check.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace hm::ui {

class DayPanelView;

class MainWindow : public QMainWindow, public RosterView {
    Q_OBJECT
public:
    explicit MainWindow(Context ctx, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Reads the working data files in start-up order, warning about what is missing or damaged,
    // and fills the window with Sunday, Monday and Tuesday of the stored week. `folder_ready`
    // runs once the data folder exists, before any file is read; when it says no, the load
    // stops there and false is returned.
    bool load(const std::function<bool()>& folder_ready = {});

    // Moves through the week: 0 翌日, 1 前日, 2..8 日..土 at the top.
    void navigate(int index);

    // Relabels the three hour scales from the start of the working day.
    void relabel_hours();

    // All three panels cleared and drawn without a highlight, blue rows then red rows.
    void redraw_panels() override;
    void redraw_with_highlight(int panel, int colour, int row_index) override;
    QString slot_name_box(int panel, int colour, int row_index) const override;
    void set_slot_name_box(int panel, int colour, int row_index, const QString& name) override;
    QRect main_frame() const override { return frameGeometry(); }

    // Opens the time entry dialog on a slot of a panel, as its row button does.
    void open_slot(int panel, int colour, int row_index);
    TimeEntryDialog* time_entry() const { return time_entry_; }

    // Shows the member dialog, as メンバー登録 does.
    void open_member();
    MemberDialog* member_dialog() const { return member_; }

    // Shows the options dialog with one group open for input, as the オプション items do.
    void open_options(OptionsDialog::Group group);
    // Shows the summary window per weekday or per member, as 曜日毎集計 / 個人毎集計 do.
    void open_summary(calc::SummaryMode mode);
    SummaryWindow* summary_window() const { return summary_window_; }
    OptionsDialog* options_dialog() const { return options_dialog_; }
    // The file dialog in a mode, as ファイル > 開く, 保存 and 削除 open it.
    void open_files(WeekFilesDialog::Mode mode);
    WeekFilesDialog* files_dialog() const { return files_; }
    // The week selection with the calendar beside it, as 日付設定 opens them.
    void open_week_select();
    WeekSelectDialog* week_dialog() const { return week_select_; }
    // The month calendar of the edited week, as カレンダー opens it.
    void open_calendar();
    CalendarWindow* calendar() const { return calendar_; }
    // The head-count chart, as 割当状況 opens it.
    void open_chart();
    HeadCountWindow* chart() const { return head_count_; }
    // The chart's first weekday, kept for the run.
    int chart_top_weekday() const { return chart_top_weekday_; }
    // The one file dialog of the run, made when first needed (the summary export shares it).
    WeekFilesDialog* files_window();

    // Back to Sunday, Monday and Tuesday with dates, weekdays, names and bars refreshed; used
    // after roster names changed elsewhere.
    void reset_view();

    // The copy window in a mode, as 個別コピー and 曜日毎コピー open it.
    void open_copy(CopyMode mode);
    CopyDialog* copy_window() const { return copy_; }
    // After a copy: the destination weekday at the top, panels refilled and drawn plainly.
    void show_copied_day(int weekday_index);
    // A roster line (slot index of the week) shown: its weekday at the top, the line
    // highlighted, as the check window's findings lead to it.
    void show_line(int slot);
    // A clear from the クリア menu: its questions, the change, the files and the final message.
    void clear(ClearKind kind, int weekday_index = 0);
    // A help topic as its ヘルプ menu item shows it; the version box; the manual notice.
    void open_help(int topic);
    void show_version();
    void open_manual();
    HelpWindow* help_window() const { return help_; }
    ManualNotice* manual_notice() const { return manual_notice_; }

    // 印刷 (scale 1.0) and 小さめ印刷 (0.9): the question, then the week sheet on one A4 page.
    void print_sheet(double scale);
    // 簡易印刷: the week drawn in the output window, then that window printed as a picture.
    void simple_print();
    // クリップボードへコピー: the week drawn in the output window and its image on the clipboard.
    void copy_to_clipboard();
    // The 印刷 button: the print chosen in the options.
    void print_button();
    OutputWindow* output_window() const { return output_; }
    // True while the output window's closing is to announce a clipboard copy.
    bool announces_copy() const { return announce_copy_; }
    // The scale of the last printer drawing; it stays until the next print.
    float print_scale() const { return print_scale_; }

    // The working-time check, as 勤務チェック and the status line open it.
    void open_check();
    // ファイル > 個人別シフト表...
    void open_staff_sheet();
    StaffSheetDialog* staff_sheet() const { return staff_sheet_; }
    WorkCheckWindow* check_window() const { return work_check_; }
    // The staff's availability, as 希望シフト... (操作, or the member dialog) opens it.
    void open_availability();
    AvailabilityWindow* availability_window() const { return availability_; }
    // 自動作成..., the week planned from the availability.
    void open_auto_plan();
    AutoPlanWindow* auto_plan_window() const { return auto_plan_; }
    // The month's totals, as ファイル > 月間集計 opens them.
    void open_month();
    MonthWindow* month_window() const { return month_; }
    // カレンダー書出...: the week's shifts as calendar files for the staff's phones.
    void open_calendar_export();
    CalendarExportDialog* calendar_export_dialog() const { return calendar_export_; }
    // The status line that counts the check's findings.
    QPushButton* check_status() const { return check_status_; }

    // A menu item by its object name.
    QAction* action(const QString& name) const { return actions_.value(name); }

    // The weekday at the top and the weekday a panel (0 top, 1 middle, 2 bottom) shows.
    int top_weekday() const { return top_weekday_; }
    int panel_weekday(int panel) const;
    // The slot the time entry dialog was last opened on.
    const EditedSlot& edited_slot() const { return edited_; }
    // Double-click marks of the top, middle and bottom grid.
    const std::array<int, 3>& double_click_marks() const { return double_click_marks_; }
    // True while a line-input drag is in progress.
    bool line_dragging() const { return line_drag_; }
    DayPanelView* panel_view(int panel) const { return panels_[panel].grid; }

signals:
    // The user confirmed the exit and the window has closed.
    void exited();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel {
        DayPanelView* grid = nullptr;
        std::array<QLineEdit*, 2> date{};
        std::array<QLineEdit*, 2> weekday{};
        std::array<QLineEdit*, kRows> blue_name{};
        std::array<QLineEdit*, kRows> red_name{};
        std::array<QPushButton*, kRows> blue_button{};
        std::array<QPushButton*, kRows> red_button{};
        std::array<QLabel*, 25> hour{};
    };

    void build_top_strip();
    void build_panel(int index);
    void build_menus();
    void build_shortcuts();
    // 編集: the items follow the history; an undo or redo shows the weekdays it changed.
    void follow_history();
    void take_history_step(bool undo);
    void help_for_front_window();
    void build_bottom_strip();
    void build_status_line();
    // Counts the check's findings again when the roster, the start of day or the limits
    // differ from the last count; every redraw of the panels passes here.
    void refresh_check(bool force = false);
    QAction* add_item(QMenu* menu, const QString& name, const QString& caption);
    void show_days();
    void close_windows(std::initializer_list<const char*> names);
    void close_secondary_windows();
    void row_button_pressed(int panel, int colour, int row_index, Qt::MouseButton button);
    void grid_pressed(int panel, QPointF units, Qt::MouseButton button);
    void grid_moved(int panel, QPointF units, Qt::MouseButtons buttons);
    void grid_released(int panel, QPointF units, Qt::MouseButton button);
    bool margin_event(QEvent* event);
    bool line_input_on(int panel) const;
    void line_input_redraw();

    Context ctx_;
    std::array<Panel, 3> panels_;
    QHash<QString, QAction*> actions_;
    bool exiting_ = false;
    Qt::MouseButton last_row_button_ = Qt::LeftButton;

    // Screen state of the roster view.
    int top_weekday_ = 0;  // weekday of the top panel
    EditedSlot edited_;
    std::array<int, 3> double_click_marks_{};
    // Line input: a drag in progress, and its start as relative and as clock "HH:MM" or 前日.
    bool line_drag_ = false;
    QString line_start_;
    QString line_start_clock_;
    // First weekday of the head-count chart, for the whole run; start-up sets it to 0.
    int chart_top_weekday_ = 0;
    QPointer<TimeEntryDialog> time_entry_;
    QPointer<PayTip> pay_tip_;
    QPointer<PeriodTip> period_tip_;
    QPointer<MemberDialog> member_;
    QPointer<OptionsDialog> options_dialog_;
    QPointer<SummaryWindow> summary_window_;
    QPointer<WeekFilesDialog> files_;
    QPointer<StaffSheetDialog> staff_sheet_;
    QPointer<WeekSelectDialog> week_select_;
    QPointer<CalendarWindow> calendar_;
    QPointer<HeadCountWindow> head_count_;
    QPointer<CopyDialog> copy_;
    QPointer<HelpWindow> help_;
    QPointer<ManualNotice> manual_notice_;
    QPointer<OutputWindow> output_;
    bool announce_copy_ = false;
    float print_scale_ = 1.0f;
    QPointer<WorkCheckWindow> work_check_;
    QPointer<AvailabilityWindow> availability_;
    QPointer<AutoPlanWindow> auto_plan_;
    QPointer<MonthWindow> month_;
    QPointer<CalendarExportDialog> calendar_export_;
    QPushButton* check_status_ = nullptr;
    // What the status line last counted.
    struct CheckedInput {
        std::array<float, kTimes> times{};
        std::array<QString, kSlots> names;
        float day_start = 0;  // hour the working day starts
        CheckSettings settings;
        bool operator==(const CheckedInput&) const = default;
    };
    std::optional<CheckedInput> checked_;

    OutputWindow* prepare_output(const QString& caption);
    void show_output();
};

}  // namespace hm::ui
