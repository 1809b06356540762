#pragma once
// The month's totals (月間集計): hours and pay per member over the days of one calendar month,
// taken from the weeks that cover them (saved weeks and the working week). Each week is
// computed with its own members and options, exactly as the summaries compute it; only the
// lines of the days inside the month count. A day that no week covers is a gap; a day that
// several weeks cover with different lines is taken from the newest of them, and listed.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "calc/exact.h"
#include "core/member_registry.h"
#include "core/options.h"
#include "core/week_roster.h"

namespace hm::calc {

// The name the working week goes by in the month's lists.
inline const QString kWorkingWeekSource = QStringLiteral("現在の週");
inline const QString kMonthCaption = QStringLiteral("月間集計");

// One week the month may draw on.
struct MonthWeek {
    QString source;  // the saved week's file name, or kWorkingWeekSource
    WeekRoster roster;
    MemberRegistry members;
    Options options;
    // Larger is newer (a file's modification time); on a tie the later week in the list wins.
    qint64 newness = 0;
};

// A saved week that could not be used, and why.
struct SkippedWeek {
    QString source;
    QString reason;
};

// One member's month: sums of the lines the member's name matched, on the month's days.
// Hours are sums of quarter hours (exact in double); amounts are exact.
struct MonthMember {
    QString name;
    double total_hours = 0, normal_hours = 0, overtime_hours = 0, early_hours = 0,
           late_night_hours = 0;
    Exact wage, allowance, commission;
    int days = 0;  // days of the month with hours on one of the member's lines
    Exact total() const { return wage + allowance + commission; }
};

// A day two or more weeks cover with different lines.
struct MonthOverlap {
    QDate day;
    QString used;           // the newest of them, whose lines count
    QStringList differing;  // the others whose lines differ from it, newest first
};

// The days of the month one week supplied.
struct MonthUse {
    QString source;
    std::vector<QDate> days;
};

struct MonthTotals {
    QDate first;  // the first day of the month; invalid for a month that no calendar holds
    QDate last;
    // Members in the order of the newest week's registry, then of the older weeks' registries.
    std::vector<MonthMember> members;
    MonthMember all;        // every member together (days: days with any member's hours)
    double unassigned = 0;  // hours of lines that match no member
    std::vector<QDate> gaps;
    std::vector<MonthOverlap> overlaps;
    std::vector<MonthUse> used;  // in order of the first day each supplied
    std::vector<SkippedWeek> skipped;
    bool zero_div = false;  // a week's commission formula divided by zero (its commissions are 0)
};

// The totals of month `month` (1..12) of `year` from `weeks`. `skipped` is carried into the
// result for the lists.
MonthTotals month_totals(int year, int month, const std::vector<MonthWeek>& weeks,
                         std::vector<SkippedWeek> skipped = {});

// True when the two weeks hold the same lines on `day` (names, times, allowances, sales); both
// must cover it.
bool same_day_lines(const WeekRoster& a, const WeekRoster& b, const QDate& day);

// Whether a saved week with this Sunday has a day inside the month.
bool week_touches_month(const QDate& sun_day, int year, int month);

// The month's title: "2009年04月 月間集計　04/01(水)～04/30(木)".
QString month_title(const MonthTotals& t);
// Column captions of the member table, and the cells of one member's row, as the window shows
// them: hours as h:mm, amounts in whole yen (the integer part of the exact sums).
QStringList month_columns();
QStringList month_cells(const MonthMember& m);
// One text for each run of days without a week, each overlap and each skipped file: what the
// user should look at.
QStringList month_warnings(const MonthTotals& t);
// The notes below the table: the weeks used, the gaps, the overlaps and the skipped files.
QStringList month_notes(const MonthTotals& t);
// Everything as fixed-width lines, for printing and for standard output: the title, the
// heading, one line per member, the sum and 集計不可 lines, then the notes.
QStringList month_lines(const MonthTotals& t);
// The CSV for a payroll program: a heading line, then one line per member (year/month, name,
// hours as decimal hours, whole yen, days); CP932 with CR LF.
QByteArray month_csv(const MonthTotals& t);
// The name proposed for the CSV: 月間集計_2009-04.csv.
QString month_csv_name(const MonthTotals& t);

}  // namespace hm::calc
