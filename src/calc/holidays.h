#pragma once
// Japan's national holidays of any year, computed from the holiday law as it stood in each year:
// the fixed days and the Mondays they moved to, the equinox days, the substitute holiday after a
// holiday on a Sunday, the citizens' holiday between two holidays, and the one-off days of the
// imperial events and of the 2020/2021 games.
//
// Known for the years kFirstHolidayYear..kLastHolidayYear. Outside that span no day is a
// holiday: before it the law did not yet run a whole year, and after it the equinox days are
// not published and the formula used here is no longer valid.

#include <QDate>
#include <QList>
#include <QString>

namespace hm::calc {

inline constexpr int kFirstHolidayYear = 1949;
inline constexpr int kLastHolidayYear = 2099;

enum class HolidayKind {
    Named,       // a holiday of the law (or a one-off day declared by its own law)
    Substitute,  // 振替休日: the day that stands in for a holiday on a Sunday
    Citizens,    // 国民の休日: a working day between two holidays
};

struct Holiday {
    QDate date;
    QString name;
    HolidayKind kind = HolidayKind::Named;
};

// The year's holidays in date order; empty outside the known span.
QList<Holiday> national_holidays(int year);

// Whether the date is a holiday of any kind.
bool is_national_holiday(const QDate& date);

// The day of the month of the vernal (March) and autumnal (September) equinox days;
// 0 outside the known span.
int vernal_equinox_day(int year);
int autumnal_equinox_day(int year);

}  // namespace hm::calc
