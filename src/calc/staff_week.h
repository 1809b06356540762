#pragma once
// Each member's own week, as the personal schedule (個人別シフト表) and the calendar files show
// it: one shift per roster line, a night carried into the next day (the 翌日 piece and the next
// weekday's 前日 piece on the same colour and row) shown as one shift, its breaks the gaps
// between the line's periods.

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

#include "core/member_registry.h"
#include "core/options.h"
#include "core/week_roster.h"

namespace hm::calc {

// A moment as minutes from 0:00 of the week's Sunday, clock time.
using ClockMinute = int;

struct StaffShift {
    int day = 0;   // weekday of the roster line the shift starts on
    int slot = 0;  // that line (y × 16 + n)
    ClockMinute start = 0;
    ClockMinute end = 0;
    std::vector<std::pair<ClockMinute, ClockMinute>> breaks;  // the gaps between its periods
    int work_minutes = 0;
    bool operator==(const StaffShift&) const = default;
};

struct StaffWeek {
    QString name;
    std::vector<StaffShift> shifts;  // in time order
    int total_minutes = 0;
};

// Every registered member's week, in the order of the member list (a member without work has
// no shifts). A line counts for the member whose name it holds; a 前日 piece on a line without
// a name that continues the member's night counts for them too.
std::vector<StaffWeek> staff_weeks(const WeekRoster& roster, const MemberRegistry& members,
                                   const Options& options);

// The calendar date and clock time of a moment of the week.
QDate date_of(const WeekRoster& roster, ClockMinute t);
QString clock_of(ClockMinute t);  // "09:00"
// "22:00～翌06:00": the end prefixed 翌 when it falls on a later calendar day.
QString shift_span_text(const StaffShift& shift);

}  // namespace hm::calc
