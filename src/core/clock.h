#pragma once
// "Today" for week selection and the calendar; tests fix it.

#include <QDate>
#include <optional>

namespace hm {

class Clock {
public:
    QDate today() const { return fixed_ ? *fixed_ : QDate::currentDate(); }
    void set_today(const QDate& date) { fixed_ = date; }

private:
    std::optional<QDate> fixed_;
};

}  // namespace hm
