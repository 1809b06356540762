#include "calc/holidays.h"

#include <algorithm>

namespace hm::calc {

namespace {

bool known_year(int year) { return year >= kFirstHolidayYear && year <= kLastHolidayYear; }

// The n-th Monday (1-based) of the month.
QDate nth_monday(int year, int month, int n) {
    const QDate first(year, month, 1);
    const int to_monday = (8 - first.dayOfWeek()) % 7;  // Qt: Monday 1 .. Sunday 7
    return first.addDays(to_monday + 7 * (n - 1));
}

// The equinox day as the usual astronomical approximation gives it, in millionths of a day so
// that no rounding of floating point can move a day across midnight.
int equinox_day(int year, long base_1949, long base_1980) {
    if (!known_year(year)) return 0;
    const long y = year - 1980;
    // Before 1980 the leap-year correction counts from 1983, truncated towards zero.
    const long leap = year < 1980 ? (year - 1983) / 4 : y / 4;
    const long base = year < 1980 ? base_1949 : base_1980;
    return static_cast<int>((base + 242194L * y - 1000000L * leap) / 1000000L);
}

// The holidays of the law itself, without substitutes and citizens' holidays.
QList<Holiday> named_holidays(int year) {
    QList<Holiday> h;
    const auto add = [&](int month, int day, const char* name) {
        h.append({QDate(year, month, day), QString::fromUtf8(name), HolidayKind::Named});
    };
    const auto add_date = [&](const QDate& d, const char* name) {
        h.append({d, QString::fromUtf8(name), HolidayKind::Named});
    };

    add(1, 1, "元日");
    if (year < 2000) {
        add(1, 15, "成人の日");
    } else {
        add_date(nth_monday(year, 1, 2), "成人の日");
    }
    if (year >= 1967) add(2, 11, "建国記念の日");
    if (year >= 2020) add(2, 23, "天皇誕生日");
    add(3, vernal_equinox_day(year), "春分の日");
    if (year < 1989) {
        add(4, 29, "天皇誕生日");
    } else if (year < 2007) {
        add(4, 29, "みどりの日");
    } else {
        add(4, 29, "昭和の日");
    }
    add(5, 3, "憲法記念日");
    if (year >= 2007) add(5, 4, "みどりの日");
    add(5, 5, "こどもの日");

    if (year == 2020) {
        add(7, 23, "海の日");
        add(7, 24, "スポーツの日");
        add(8, 10, "山の日");
    } else if (year == 2021) {
        add(7, 22, "海の日");
        add(7, 23, "スポーツの日");
        add(8, 8, "山の日");
    } else {
        if (year >= 2003) {
            add_date(nth_monday(year, 7, 3), "海の日");
        } else if (year >= 1996) {
            add(7, 20, "海の日");
        }
        if (year >= 2016) add(8, 11, "山の日");
    }

    if (year >= 2003) {
        add_date(nth_monday(year, 9, 3), "敬老の日");
    } else if (year >= 1966) {
        add(9, 15, "敬老の日");
    }
    add(9, autumnal_equinox_day(year), "秋分の日");
    if (year >= 2022) {
        add_date(nth_monday(year, 10, 2), "スポーツの日");
    } else if (year >= 2000 && year < 2020) {
        add_date(nth_monday(year, 10, 2), "体育の日");
    } else if (year >= 1966 && year < 2000) {
        add(10, 10, "体育の日");
    }
    add(11, 3, "文化の日");
    add(11, 23, "勤労感謝の日");
    if (year >= 1989 && year <= 2018) add(12, 23, "天皇誕生日");

    // Days of the imperial events, each declared by a law of its own.
    if (year == 1959) add(4, 10, "皇太子明仁親王の結婚の儀");
    if (year == 1989) add(2, 24, "昭和天皇の大喪の礼");
    if (year == 1990) add(11, 12, "即位礼正殿の儀");
    if (year == 1993) add(6, 9, "皇太子徳仁親王の結婚の儀");
    if (year == 2019) {
        add(5, 1, "天皇の即位の日");
        add(10, 22, "即位礼正殿の儀");
    }

    std::sort(h.begin(), h.end(),
              [](const Holiday& a, const Holiday& b) { return a.date < b.date; });
    return h;
}

bool contains(const QList<Holiday>& list, const QDate& d) {
    return std::any_of(list.begin(), list.end(), [&](const Holiday& h) { return h.date == d; });
}

// The substitute holiday law came into force on 12 April 1973; the citizens' holiday with 1986;
// both were widened in 2007.
const QDate kSubstituteStart(1973, 4, 12);
constexpr int kCitizensStartYear = 1986;
constexpr int kWiderRulesYear = 2007;

}  // namespace

int vernal_equinox_day(int year) { return equinox_day(year, 20835700L, 20843100L); }

int autumnal_equinox_day(int year) { return equinox_day(year, 23258800L, 23248800L); }

QList<Holiday> national_holidays(int year) {
    if (!known_year(year)) return {};
    const QList<Holiday> named = named_holidays(year);
    QList<Holiday> all = named;

    // A holiday on a Sunday gives a substitute: until 2006 the Monday after it (which may be a
    // holiday already), from 2007 the first following day that is not a holiday itself.
    for (const Holiday& h : named) {
        if (h.date.dayOfWeek() != Qt::Sunday || h.date < kSubstituteStart) continue;
        QDate d = h.date.addDays(1);
        if (year >= kWiderRulesYear) {
            while (contains(named, d)) d = d.addDays(1);
        }
        if (!contains(all, d) && d.year() == year) {
            all.append({d, QStringLiteral("振替休日"), HolidayKind::Substitute});
        }
    }

    // A day between two holidays of the law is a holiday itself; until 2006 not when it is a
    // Sunday or already a substitute holiday.
    if (year >= kCitizensStartYear) {
        for (const Holiday& h : named) {
            const QDate d = h.date.addDays(1);
            if (!contains(named, d.addDays(1)) || contains(all, d)) continue;
            if (year < kWiderRulesYear && d.dayOfWeek() == Qt::Sunday) continue;
            all.append({d, QStringLiteral("国民の休日"), HolidayKind::Citizens});
        }
    }

    std::sort(all.begin(), all.end(),
              [](const Holiday& a, const Holiday& b) { return a.date < b.date; });
    return all;
}

bool is_national_holiday(const QDate& date) {
    return date.isValid() && contains(national_holidays(date.year()), date);
}

}  // namespace hm::calc
