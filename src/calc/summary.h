#pragma once
// The summary window's lines: the summary table (List1), the detail list (List2) and the member
// information (List3), per weekday or per member. The lines are fixed-width text; printing and
// export cut them by character position, so every field keeps its place.

#include <QString>
#include <QStringList>

#include "calc/commission.h"
#include "calc/wages.h"
#include "core/member_registry.h"
#include "core/options.h"
#include "core/week_roster.h"

namespace hm::calc {

// yobi_kojin: 0 per weekday, 1 per member.
enum class SummaryMode : int { Weekday = 0, Member = 1 };

// A whole number as a field of `keta` digits (1..7; other widths count as the nearest): zero
// padded in front. A number too large for its field keeps every digit and a negative one its
// sign in front of keta − 1 padded digits, so a field may grow but never shows a wrong amount.
QString fit_digits(double atai, int keta);
// Hours as fit_digits of the whole hours, then ":00", ":15", ":30" or ":45".
QString hours_text(double hours, int keta);
// MM/DD(w) of weekday `weekday_index` of the roster's week.
QString date8(const WeekRoster& roster, int weekday_index);
// A name followed by "・" and cut to six characters.
QString name6(const QString& name);

// Texts of the window.
QString summary_title(SummaryMode mode);  // Label1(0)
QString list1_heading(SummaryMode mode);  // Label2(0)
QString list2_heading(SummaryMode mode);  // Label2(1)
inline const QString kListTitle2 = QStringLiteral("詳細情報");
inline const QString kListTitle3 = QStringLiteral("メンバー情報");
inline const QString kMemberInfoHeading =
    QStringLiteral("メンバー名　賃金別  基本給　 時外　早朝　深夜");
QStringList summary_notes();  // the four texts of the note frame "注記"
// List3: the pay strings of the registered members.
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

// List1 and, for the lower 更新, List2 of one update.
struct SummaryLines {
    QStringList list1;
    QStringList list2;      // empty for the upper 更新
    bool zero_div = false;  // show kSummaryZeroDivMessage once
};
QStringList summary_list1(SummaryMode mode, const WeekSummary& s, const WeekRoster& roster,
                          const MemberRegistry& members);
QStringList summary_list2(SummaryMode mode, const WeekSummary& s, const WeekRoster& roster,
                          const MemberRegistry& members, const Options& options);
// One update as the window's 更新 buttons run it: Command1(0), above List1, builds List1 only
// (with_details false); Command1(1), beside 詳細情報, builds both lists. The batch summary
// prints list1 and then list2 of the lower one.
SummaryLines summary_update(SummaryMode mode, bool with_details, const WeekRoster& roster,
                            const MemberRegistry& members, const Options& options);

// A list box is written by position from item 0: items beyond the new last line stay.
void write_from_top(QStringList& shown, const QStringList& fresh);

}  // namespace hm::calc
