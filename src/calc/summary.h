#pragma once
// The summary window's lines: the summary table, the detail list and the member information,
// per weekday or per member. The lines are fixed-width text; printing and
// export cut them by character position, so every field keeps its place.

#include <QString>
#include <QStringList>

#include "calc/commission.h"
#include "calc/wages.h"
#include "core/member_registry.h"
#include "core/options.h"
#include "core/week_roster.h"

namespace hm::calc {

// 0 per weekday (曜日毎集計), 1 per member (個人毎集計).
enum class SummaryMode : int { Weekday = 0, Member = 1 };

// A whole number as a field of `width` digits (1..7; other widths count as the nearest): zero
// padded in front. A number too large for its field keeps every digit and a negative one its
// sign in front of width − 1 padded digits, so a field may grow but never shows a wrong amount.
QString fit_digits(double value, int width);
// Hours as fit_digits of the whole hours, then ":00", ":15", ":30" or ":45".
QString hours_text(double hours, int width);
// MM/DD(w) of weekday `weekday_index` of the roster's week.
QString date8(const WeekRoster& roster, int weekday_index);
// A name followed by "・" and cut to six characters.
QString name6(const QString& name);

// Texts of the window.
QString summary_title(SummaryMode mode);    // the title above the summary table
QString table_heading(SummaryMode mode);    // the heading over the summary table
QString details_heading(SummaryMode mode);  // the heading over the detail list
inline const QString kDetailsTitle = QStringLiteral("詳細情報");
inline const QString kMemberInfoTitle = QStringLiteral("メンバー情報");
inline const QString kMemberInfoHeading =
    QStringLiteral("メンバー名　賃金別  基本給　 時外　早朝　深夜");
QStringList summary_notes();  // the four texts of the note frame "注記"
// The member information: the pay strings of the registered members.
QStringList member_info_lines(const MemberRegistry& members);

// Week sums that the lines are built from.
// Hours are sums of quarter hours (exact in double); amounts are exact fractions.
struct DaySums {
    double total_hours = 0, normal_hours = 0, overtime_hours = 0, early_hours = 0,
           late_night_hours = 0;
    Exact wage, allowance, commission;
    int head_count = 0;  // lines with a name and hours, each name once
};
struct MemberSums {
    double total_hours = 0, normal_hours = 0, overtime_hours = 0, early_hours = 0,
           late_night_hours = 0;
    Exact wage;
    Exact allowance;   // at most 99999 after each weekday
    Exact commission;  // at most 99999 after each weekday
    Exact total;       // wage + allowance + commission, at most 999999 after each weekday
    int days = 0;      // weekdays with hours on one of the member's lines
};
// Whole yen, worked out in integers: a week is 7/30 of a month.
struct Forecast {
    long long fixed_month = 0;  // fixed monthly pay of the fixed-pay members
    long long fixed_week = 0;   // its share of one week
    long long week_wages = 0;   // the week's wages, at most 999999
    long long month_wages = 0;  // the month's wages expected from week_wages
};
struct WeekSummary {
    WeekTotals totals;
    std::array<DaySums, kDays> days{};
    DaySums week;  // the seven days together
    std::array<MemberSums, kMaxMembers> members{};
    double unassigned = 0;  // hours of lines that match no member
    Forecast forecast;
};
WeekSummary summarize(const WeekRoster& roster, const MemberRegistry& members,
                      const Options& options);

// The summary table and, for the lower 更新, the detail list of one update.
struct SummaryLines {
    QStringList table;
    QStringList details;    // empty for the upper 更新
    bool zero_div = false;  // show kSummaryZeroDivMessage once
};
QStringList summary_table(SummaryMode mode, const WeekSummary& s, const WeekRoster& roster,
                          const MemberRegistry& members);
QStringList summary_details(SummaryMode mode, const WeekSummary& s, const WeekRoster& roster,
                            const MemberRegistry& members, const Options& options);
// One update as the window's 更新 buttons run it: the one above the summary table builds the
// table only (with_details false); the one beside 詳細情報 builds both lists. The batch summary
// prints list1 and then list2 of the lower one.
SummaryLines summary_update(SummaryMode mode, bool with_details, const WeekRoster& roster,
                            const MemberRegistry& members, const Options& options);

// A list box is written by position from item 0: items beyond the new last line stay.
void write_from_top(QStringList& shown, const QStringList& fresh);

}  // namespace hm::calc
