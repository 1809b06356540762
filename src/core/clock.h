#pragma once
// "Today" for week selection and the calendar, and "now" for the stamps of exported calendar
// files; tests fix them.

#include <QDate>
#include <QDateTime>
#include <optional>

namespace hm {

class Clock {
public:
    QDate today() const { return fixed_ ? *fixed_ : QDate::currentDate(); }
    void set_today(const QDate& date) { fixed_ = date; }
    // The moment, in UTC.
    QDateTime now_utc() const { return fixed_now_ ? *fixed_now_ : QDateTime::currentDateTimeUtc(); }
    void set_now_utc(const QDateTime& moment) { fixed_now_ = moment.toUTC(); }

private:
    std::optional<QDate> fixed_;
    std::optional<QDateTime> fixed_now_;
};

}  // namespace hm
