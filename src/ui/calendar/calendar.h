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

    int cal_load() const { return cal_load_; }
    int cal_month() const { return cal_month_; }
    int cal_year() const { return cal_year_; }
    QDate cal_day() const { return month_.first; }
    const calc::CalendarMonth& month() const { return month_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cal_cal();

    Context ctx_;
    int cal_month_ = 1;
    int cal_year_ = 2009;
    int cal_load_ = 0;
    calc::CalendarMonth month_;
    QLineEdit* year_;
    QLineEdit* month_box_;
    std::array<QLabel*, calc::kCalendarCells> cells_{};
};

}  // namespace hm::ui
