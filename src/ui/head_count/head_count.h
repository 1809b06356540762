#pragma once
// The head-count chart: for four consecutive weekdays of the week, how many roster periods are
// on duty in each quarter hour, as a blue line on a scale from 0 to "5人以上"; 印刷 puts the
// whole week on one A4 page. It only reads the roster. 目標人数 sets a staffing target, which
// both show as a second line with the quarter hours short of it shaded.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>

#include "calc/head_count.h"
#include "calc/staff_target_steps.h"
#include "core/staff_target.h"
#include "ui/common/context.h"
#include "ui/staffing_target/staffing_target.h"

class QLabel;
class QLineEdit;

namespace hm::ui {

// One chart panel: keeps what was drawn on it until it is cleared.
class CountPanel : public QWidget {
    Q_OBJECT
public:
    explicit CountPanel(QWidget* parent = nullptr);
    void clear();
    // A weekday's count line, with the staffing target's shading and line where one is set.
    void draw_day(const std::array<int, calc::kSteps>& day, const calc::TargetSteps& target);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture_;
};

class HeadCountWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanels = 4;

    // `n_top_weekday` is the main window's record of the first panel's weekday.
    HeadCountWindow(Context ctx, int& n_top_weekday, QWidget* parent = nullptr);

    // Opened from the main window: counts must be taken again before printing; placed against
    // the main window's frame. The staffing target is read again from its file.
    void open_from_main(const QRect& main_frame);

    // The hour scales from the start of the working day.
    void relabel_hours();

    // The buttons along the top: 0 翌日, 1 前日, 2..8 日..土.
    void show_from(int index);
    // 更新: counts all seven weekdays and draws the four panels.
    void update_counts();
    // 印刷: the week on one A4 page, with the counts of the last 更新.
    void print_week();
    // 目標人数: the staffing target table.
    void open_target();

    const StaffTarget& target() const { return target_; }
    StaffingTargetDialog* target_dialog() const { return staffing_target_; }

    // 1 once 更新 has counted since the window was opened, else 0; printing needs it.
    int counted() const { return counted_; }
    int panel_weekday(int panel) const { return panel_weekday_[panel]; }
    const calc::HeadCounts& counts() const { return counts_; }
    CountPanel* panel(int p) const { return panels_[p].surface; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Panel {
        CountPanel* surface = nullptr;
        std::array<QLineEdit*, 2> date{};
        std::array<QLineEdit*, 2> weekday{};
        std::array<QLabel*, 25> hour{};
    };
    void build_panel(int p);
    void show_panels(int first);
    void close_named(std::initializer_list<const char*> names);
    void draw_panels();
    void load_target();
    bool store_target(const StaffTarget& target);
    QString target_path() const;

    Context ctx_;
    int& n_top_weekday_;
    int counted_ = 0;
    calc::HeadCounts counts_{};
    StaffTarget target_;
    QPointer<StaffingTargetDialog> staffing_target_;
    std::array<int, kPanels> panel_weekday_{};
    std::array<Panel, kPanels> panels_;
};

}  // namespace hm::ui
