#pragma once
// The summary window: the week's hours and pay per weekday or per member as fixed-width lines
// in three lists (summary table, details, member information), rebuilt on request only.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "calc/summary.h"
#include "io/summary_print.h"
#include "ui/common/context.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace hm::ui {

class ColumnHeading;
class WeekFilesDialog;
class WaitWindow;

class SummaryWindow : public QWidget {
    Q_OBJECT
public:
    // `files_dialog` gives the program's one file dialog, for ﾌｧｲﾙ; without it the window keeps
    // a file dialog of its own.
    explicit SummaryWindow(Context ctx, std::function<WeekFilesDialog*()> files_dialog = {},
                           QWidget* parent = nullptr);
    ~SummaryWindow() override;

    // Opened from the main window (曜日毎集計 / 個人毎集計): headings and buttons for the mode,
    // both upper lists cleared, the member information refilled; `main_frame` is the main
    // window's frame, which the window is placed against.
    void open_in_mode(calc::SummaryMode mode, const QRect& main_frame);

    // The 更新 above the summary table (with_details false) or beside 詳細情報 (true).
    void update_lists(bool with_details);

    calc::SummaryMode mode() const { return mode_; }

    // The print buttons: the empty-list and selection checks, the question, then the pages
    // through the print target.
    void print(io::SummaryPrint what);
    // ﾌｧｲﾙ: the file dialog in its export mode for the detail list.
    void open_export();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fill_member_info();
    void show_wait();

    Context ctx_;
    calc::SummaryMode mode_ = calc::SummaryMode::Weekday;
    QLabel* title_;
    std::array<QLabel*, 2> headings_{};
    ColumnHeading* detail_heading_;
    QListWidget* summary_table_;
    QListWidget* detail_list_;
    QListWidget* member_info_list_;
    QPushButton* member_print_button_;
    QPushButton* all_members_print_button_;
    std::function<WeekFilesDialog*()> files_dialog_;
    QPointer<WeekFilesDialog> own_files_;
    QPointer<WaitWindow> wait_window_;
};

}  // namespace hm::ui
