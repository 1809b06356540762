#pragma once
// Week selection: today's date, the edited week with its seven dates, and buttons that move the
// edited week to this week, the next, the one after, the previous or the week of a chosen date.
// Only the dates move; the roster stays as it is and day.dat keeps the new Sunday.

#include <QWidget>
#include <array>
#include <functional>

#include "calc/week_select.h"
#include "ui/common/context.h"

class QComboBox;
class QLineEdit;

namespace hm::ui {

class WeekSelectDialog : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // After the dates moved: the main window back to Sunday..Tuesday, the calendar following.
        std::function<void()> week_changed;
        // カレンダー: the calendar on the edited week's month.
        std::function<void()> open_calendar;
    };

    WeekSelectDialog(Context ctx, Hooks hooks, QWidget* parent = nullptr);

    // The five week buttons: 今週, 次の週, 次の次の週, 前の週 and 任意.
    void move_week(calc::WeekMove move);
    void move_to_chosen();
    // Today and the edited week shown again from the session.
    void fill();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    // The edited week moved to `sun_day`: stored in day.dat, the dialog and the main window
    // following.
    void set_sun_day(const QDate& sun_day);

    Context ctx_;
    Hooks hooks_;
    std::array<QLineEdit*, 4> today_{};  // year, month, day, weekday
    std::array<QLineEdit*, 3> week_{};   // the edited week's Sunday: year, month, day
    // Sunday + i: year, month, day.
    std::array<std::array<QLineEdit*, 3>, kDays> rows_{};
    QComboBox* year_list_ = nullptr;
    QComboBox* month_list_ = nullptr;
    QComboBox* day_list_ = nullptr;
};

}  // namespace hm::ui
