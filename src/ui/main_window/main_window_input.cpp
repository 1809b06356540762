// The mouse on the main window: the row buttons and their pay pop-up, the period pop-up on a grid,
// and line input by dragging on the edited panel or from the margin beside it.

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "core/time_entry.h"
#include "draw/day_panel.h"
#include "ui/common/fonts.h"
#include "ui/main_window/day_panel_view.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/pay_tip/pay_tip.h"
#include "ui/period_tip/period_tip.h"
#include "ui/time_entry/time_entry.h"

namespace hm::ui {

using namespace main_window_layout;

namespace {

// Pop-ups, from the main window's top left: the pay window by the row button's colour and
// panel, the period window beside the pointer on a grid.
constexpr int kPayPopupX[] = {1700, 7000};  // blue, red
// Indexed by panel: top, middle, bottom. kPayPopupX just above is indexed by colour and has two
// entries, so a colour used with it must be 0 or 1. Both are in twips and go through px before
// they are added to the frame's corner.
constexpr int kPayPopupY[] = {800, 3000, 5300};
// Added in twips to the pressed grid point, so the pop-up opens below and to the right of the
// pointer.
constexpr QPoint kPeriodPopupOffset{300, 850};

// Line input from the margin: a press left of kMarginRight within the band of the edited panel
// starts a line on the previous day; the drag maps window x onto grid units with the scale and
// offset the margin drag has always used.
constexpr int kMarginRight = 1500;
// The band of panel p runs from kMarginBandTop + p × kMarginBandHeight for one band height, with
// both edges excluded; for the middle panel (1) a press must fall strictly between 2760 and 5160
// twips.
constexpr int kMarginBandTop = 360;
constexpr int kMarginBandHeight = 2400;
// In margin_event a window x of 3000 twips becomes 3000 × kMarginScale − 1455 ≈ 1514 grid units,
// and that is then divided by the units per hour.
constexpr double kMarginScale = 0.9896907216494846;
constexpr double kMarginOffset = 1455;
// Where a rubber band drawn past the end of the day stops, in panel units.
constexpr double kRubberBandEnd = 8544;

}  // namespace

// Stores which button pressed the row button, whatever it was. Only a right press goes on to fill
// and place the pay pop-up, which is created on first need and then reused.
void MainWindow::row_button_pressed(int panel, int colour, int row_index, Qt::MouseButton button) {
    last_row_button_ = button;
    if (button != Qt::RightButton) return;
    if (!pay_tip_) pay_tip_ = new PayTip();
    pay_tip_->fill(pay_view(ctx_.session.members, slot_name_box(panel, colour, row_index)));
    pay_tip_->move(main_frame().topLeft() + QPoint(px(kPayPopupX[colour]), px(kPayPopupY[panel])));
    pay_tip_->show();
}

// All four conditions are checked again on every press and move, so closing the time entry dialog
// or leaving line mode in the middle of a drag stops any further label or rubber-band updates.
bool MainWindow::line_input_on(int panel) const {
    return time_entry_ && time_entry_->isVisible() && time_entry_->line_input() &&
           panel == edited_.panel;
}

// Called on each press and drag step so that the edited slot stays highlighted while the label
// changes.
void MainWindow::line_input_redraw() {
    redraw_with_highlight(edited_.panel, edited_.slot.colour, edited_.slot.row_index);
}

// t is the pointer's x converted from grid units to hours. A right press shows the period under
// the pointer, and a left press on the edited panel starts a line.
void MainWindow::grid_pressed(int panel, QPointF units, Qt::MouseButton button) {
    if (time_entry_ && time_entry_->isVisible()) time_entry_->raise();
    Session& s = ctx_.session;
    const double t = units.x() / draw::kUnitsPerHour;
    if (button == Qt::RightButton) {
        const int weekday = panel_weekday(panel);
        // A right press outside every band falls back to the first blue row.
        const draw::Band band = draw::band_at(units.y(), false).value_or(draw::Band{kBlue, 0});
        // Flattens colour and row into one slot number, colour first, which is the index the
        // roster's period accessors take.
        const int n = band.colour * kRows + band.row_index;
        // When no period covers that time, nothing is shown.
        const std::optional<int> k = period_at(s.roster, weekday, n, t);
        if (!k) return;
        if (!period_tip_) period_tip_ = new PeriodTip();
        period_tip_->fill(slot_name_box(panel, band.colour, band.row_index),
                          period_text(s.roster.start(weekday, n, *k), s.roster.end(weekday, n, *k),
                                      s.options.day_start),
                          band.colour == kBlue);
        // Converts grid units back to window twips: the grid's left edge is at kGridX, and its top
        // is kGridBelowHeader below the panel's top.
        const QPointF grid_at(kGridX + units.x(), kPanelY[panel] + kGridBelowHeader + units.y());
        period_tip_->move(main_frame().topLeft() +
                          QPoint(px(grid_at.x() + kPeriodPopupOffset.x()),
                                 px(grid_at.y() + kPeriodPopupOffset.y())));
        period_tip_->show();
        return;
    }
    if (button != Qt::LeftButton || !line_input_on(panel)) return;
    // The press time is snapped to the time unit. The relative form is kept for the rubber band's
    // start and the clock form for the label.
    const Snapped at = snap(t, s.options.day_start, s.options.time_unit);
    line_start_ = at.relative;
    line_start_clock_ = at.clock;
    line_drag_ = true;
    // The end shows as --:-- until the pointer moves.
    time_entry_->set_line_label(at.clock + "～--:--");
    line_input_redraw();
}

void MainWindow::grid_moved(int panel, QPointF units, Qt::MouseButtons buttons) {
    const Session& s = ctx_.session;
    // A move with only the right button held is ignored, so the right-button period pop-up never
    // extends a line.
    if (!line_drag_ || buttons == Qt::RightButton || !line_input_on(panel)) return;
    const double t = units.x() / draw::kUnitsPerHour;
    time_entry_->set_line_label(line_start_clock_ + "～" +
                                drag_end_text(t, s.options.day_start, s.options.time_unit, false));
    line_input_redraw();
    // The band starts from the stored snapped time, not from the raw press point.
    const double start_x = relative_hours(line_start_) * draw::kUnitsPerHour;
    // Past kDayEnd the band stops at a fixed end instead of following the pointer.
    const double end_x = t > kDayEnd ? kRubberBandEnd : units.x();
    panels_[panel].grid->rubber_band(start_x, end_x, edited_.black_line());
}

void MainWindow::grid_released(int panel, QPointF units, Qt::MouseButton button) {
    // When this panel's double-click mark is 1, a left release opens the slot under the pointer if
    // it lies in a band. Any other release ends a drag. The mark is cleared on every release.
    if (double_click_marks_[panel] == 1 && button == Qt::LeftButton) {
        if (const std::optional<draw::Band> band = draw::band_at(units.y(), true)) {
            // The slot is opened as if by a left press on its row button.
            last_row_button_ = Qt::LeftButton;
            open_slot(panel, band->colour, band->row_index);
        }
    } else if (line_drag_) {
        line_drag_ = false;
    }
    if (button == Qt::RightButton && period_tip_) period_tip_->close();
    double_click_marks_[panel] = 0;
}

// Receives mouse events from the central widget. A press or move that it handles returns true and
// is swallowed, while a release always returns false so the widget still receives it.
bool MainWindow::margin_event(QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    const Session& s = ctx_.session;
    const double x = me->position().x() * kTwipsPerPixel;  // window units are twips
    const double y = me->position().y() * kTwipsPerPixel;
    if (event->type() == QEvent::MouseButtonPress) {
        if (time_entry_ && time_entry_->isVisible()) time_entry_->raise();
        const int panel = edited_.panel;
        // Only the band of the edited panel counts.
        const double top = kMarginBandTop + kMarginBandHeight * panel;
        if (me->button() != Qt::LeftButton || !line_input_on(panel) || x >= kMarginRight ||
            y <= top || y >= top + kMarginBandHeight) {
            return false;
        }
        // 前日 marks a line that starts on the previous day; the move handler tests for it to tell a
        // margin drag from a grid drag.
        line_start_ = QStringLiteral("前日");
        line_start_clock_ = QStringLiteral("前日");
        line_drag_ = true;
        time_entry_->set_line_label(QStringLiteral("前日～--:--"));
        line_input_redraw();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        // A drag begun on the grid is left to grid_moved.
        if (!line_drag_ || line_start_ != QStringLiteral("前日") || !line_input_on(edited_.panel)) {
            return false;
        }
        const double t = (x * kMarginScale - kMarginOffset) / draw::kUnitsPerHour;
        time_entry_->set_line_label(
            "前日～" + drag_end_text(t, s.options.day_start, s.options.time_unit, true));
        line_input_redraw();
        // A previous-day line always starts its band at the grid's left edge.
        panels_[edited_.panel].grid->rubber_band(
            0, t > kDayEnd ? kRubberBandEnd : t * draw::kUnitsPerHour, edited_.black_line());
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // Any release over the central widget ends a drag, wherever the drag began.
        line_drag_ = false;
        return false;
    }
    return false;
}

// Handles three kinds of watched objects: line edits for shortcut overrides, the central widget
// for the margin, and the row buttons for press and release.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)) {
        // Left unaccepted, the key goes to the menu's shortcut instead of the box's text undo.
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        // Only the menu's undo and redo keys are intercepted; any other key reaches the line edit
        // as usual.
        for (const char* name : {"undoAction", "redoAction"}) {
            if (actions_.value(name)->shortcut() == key) return true;
        }
        return false;
    }
    if (watched == centralWidget()) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            return margin_event(event);
        }
        return false;
    }
    const auto type = event->type();
    // Row buttons only need press and release.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    for (int p = 0; p < 3; ++p) {
        for (int colour : {kBlue, kRed}) {
            const auto& buttons = colour == kBlue ? panels_[p].blue_button : panels_[p].red_button;
            for (int r = 0; r < kRows; ++r) {
                // Finds the pressed button by comparing pointers across 3 panels × 2 colours ×
                // kRows rows.
                if (watched != buttons[r]) continue;
                auto* me = static_cast<QMouseEvent*>(event);
                if (type == QEvent::MouseButtonPress) {
                    row_button_pressed(p, colour, r, me->button());
                } else if (me->button() == Qt::RightButton && pay_tip_) {
                    pay_tip_->close();
                }
                // The event is never consumed, so the button still gets its own press and release.
                return false;
            }
        }
    }
    return false;
}

}  // namespace hm::ui
