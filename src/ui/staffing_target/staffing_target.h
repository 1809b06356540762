#pragma once
// The staffing target table, opened from the head-count chart: for each weekday and clock hour
// the number of people wanted, 0..5, or blank for no target. 決定 checks every cell and hands
// the table to the chart to store; 閉じる (or Esc) leaves without storing.

#include <QTableWidget>
#include <QWidget>
#include <functional>

#include "core/staff_target.h"
#include "ui/common/context.h"

namespace hm::ui {

// The table: Delete or Backspace empties every selected cell, and a digit typed over a
// selection of several cells puts it in all of them.
class TargetGrid : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;

    // A cell still being typed in takes what its editor shows.
    void commit_editing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class StaffingTargetDialog : public QWidget {
    Q_OBJECT
public:
    // Stores a checked table; false when it could not be stored (the store says why).
    using Store = std::function<bool(const StaffTarget&)>;

    StaffingTargetDialog(Context ctx, const StaffTarget& target, Store store, QWidget* parent);

    // 決定: every cell checked; a bad one is refused with a message and nothing is stored.
    void decide();

    QTableWidget* grid() const { return grid_; }

private:
    Context ctx_;
    Store store_;
    TargetGrid* grid_;
};

}  // namespace hm::ui
