#pragma once
// The working-time check (勤務チェック): per member of the edited week, the double bookings,
// missing breaks, short rests between two days' work, long days and weeks, and weeks without a
// day off. Each finding is one line of text; the advisor window and the --check command show
// the same lines.
//
// Members are told apart by the name on the roster line. A line without a name is not checked,
// except for a 前日 piece that continues a named night on the same colour and row the day
// before: that is the same person's work, and a finding of its own says the name is missing.
// A period is placed on the clock from its weekday, the start of the working day and its roster
// hours; a piece that ends "翌日" and the piece of the next day that starts "前日" meet at the
// day boundary and so make one continuous stretch of work, which belongs to the day it starts.
// A day's work is split into shifts by gaps as long as the rest limit; the other gaps of a
// shift are its breaks, which may be split (30 + 15 minutes make 45).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/check_settings.h"
#include "core/member_registry.h"
#include "core/options.h"
#include "core/week_roster.h"

namespace hm::calc {

enum class FindingKind { Overlap, Break, Rest, DayHours, WeekHours, DaysOff, CarriedNight };

// The kind as the check window's CSV names it: "時間の重複", "休憩不足" ...
QString kind_name(FindingKind kind);

// Minutes from midnight before the week's Sunday.
using WeekMinute = int;

struct Finding {
    QString member;
    int member_order = 0;  // registered members in list order first, then others as they appear
    int day = 0;           // weekday of the finding; kDays for the week as a whole
    FindingKind kind = FindingKind::Overlap;
    WeekMinute from = 0;  // the time the finding names (for the week: 0 and 0)
    WeekMinute to = 0;
    int slot = -1;   // the roster line to show for it (-1: the week as a whole)
    QString times;   // the time it names, as the text shows it ("09:00～翌06:00")
    QString figure;  // the length or count it is about ("9時間", "0日")
    QString text;    // the line shown
};

// Every finding, ordered by member, then weekday (findings about the whole week last), then time.
std::vector<Finding> check_week(const WeekRoster& roster, const MemberRegistry& members,
                                const Options& options, const CheckSettings& settings);

inline const QString kNoFindings = QStringLiteral("問題は見つかりませんでした。");

// The lines the advisor lists and --check prints: one per finding, or kNoFindings alone.
QStringList check_lines(const std::vector<Finding>& findings);

// The findings as CSV for a spreadsheet: Shift_JIS, CR LF, one finding a line with its date
// (yyyy/MM/dd; the week's first and last date joined by "-" for the week as a whole), the name,
// the kind, the times it names and its figure. Empty for no findings.
QByteArray check_csv(const std::vector<Finding>& findings, const WeekRoster& roster);

// A length of time: "8時間", "8時間30分", "45分".
QString duration_text(int minutes);
// A moment seen from weekday `day` of the week: "09:00" on that calendar day, "翌06:00" on the
// next, "前日23:00" on the one before, else with its date ("4/20 07:00"). An end that falls on
// midnight reads as 24:00 of the day before ("24:00", "翌24:00").
QString moment_text(const WeekRoster& roster, int day, WeekMinute t, bool is_end);

}  // namespace hm::calc
