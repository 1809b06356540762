#pragma once
// The month calendar beside the roster: 42 days in six weeks around the month, the edited week
// and today underlined and bold, Sundays red, Saturdays blue, national holidays red. It
// changes nothing.

#include <QDate>
#include <QWidget>
#include <array>

#include "calc/calendar.h"
#include "ui/common/context.h"

class QLabel;
class QLineEdit;

namespace hm::ui {

class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    // Distance from the screen's top right corner, in twips: where the main window and the
    // week selection open the calendar, and where it reappears after a week change.
    static constexpr QPoint kOpenMargin{100, 100};
    static constexpr QPoint kFollowMargin{200, 300};

    explicit CalendarWindow(Context ctx, QWidget* parent = nullptr);

    // Shows the month of the edited week's Sunday, `margin` from the screen's top right.
    void open_on_week(QPoint margin = kOpenMargin);
    // After a week change: when open, closed and reopened on the new Sunday's month.
    void follow_week();

    // The month shown, one month back (前月) or on (翌月).
    void step_month(int months);

    // 1 while the window is open, 0 once it was closed.
    int loaded() const { return loaded_; }
    int shown_month() const { return shown_month_; }
    int shown_year() const { return shown_year_; }
    QDate first_day() const { return month_.first; }
    const calc::CalendarMonth& month() const { return month_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Fills the 42 cells and the year and month boxes for shown_year_ / shown_month_.
    void show_month();

    Context ctx_;
    int shown_month_ = 1;
    int shown_year_ = 2009;
    int loaded_ = 0;
    calc::CalendarMonth month_;
    QLineEdit* year_box_;
    QLineEdit* month_box_;
    std::array<QLabel*, calc::kCalendarCells> cells_{};
};

}  // namespace hm::ui
