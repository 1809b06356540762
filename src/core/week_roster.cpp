/*
 * Builds weekday and slot labels from the letter table, splits roster times into the hour and
 * quarter parts used by the entry controls, and turns year, month and day numbers into rolled-over
 * dates; none of the functions keeps state.
 */
#include "core/week_roster.h"

#include <cmath>

namespace hm {

namespace {
const char* const kFullDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
}

QString weekday_letter(int weekday_index) {
    return QString::fromUtf8(kWeekdayLetters.at(weekday_index));
}

QString weekday_bracketed(int weekday_index) { return '(' + weekday_letter(weekday_index) + ')'; }

QString weekday_name(int weekday_index) { return weekday_letter(weekday_index) + "曜日"; }

QString edit_label(int weekday_index, int colour) {
    return weekday_letter(weekday_index) + (colour == kBlue ? "曜の青" : "曜の赤");
}

QString slot_label(int slot_no) {
    const int row = slot_no % kRows + 1;
    // Slots 0..7 are blue and 8..15 red, each with a row of 1..8, so slot 9 reads 赤の２段目.
    return QString(slot_no < kRows ? "青の" : "赤の") + kFullDigits[row] + "段目";
}

int weekday_from_letter(const QString& letter) {
    for (int y = 0; y < kDays; ++y) {
        if (letter == weekday_letter(y)) return y;
    }
    return -1;
}

int hour_part(float time) { return int(std::trunc(time)); }

int quarter_part(float time) { return int(std::trunc((time - std::trunc(time)) / 0.25f)); }

QDate default_sun_day() { return QDate(2001, 12, 30); }

QDate rolled_date(int year, int month, int day) {
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // A negative year stays below 100 after widening and is refused here.
    if (year < 100 || year > 9998) return {};
    // Months and days count from the first of the year, so any value rolls over.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(qint64(day) - 1);
    // Rolling over can carry the date past the bounds, as month 13 of 9998 does, so the range is
    // checked again.
    if (!date.isValid() || date.year() < 100 || date.year() > 9998) return {};
    return date;
}

QString month_day(const QDate& date) {
    return QString::number(date.month()) + '/' + QString::number(date.day());
}

}  // namespace hm
