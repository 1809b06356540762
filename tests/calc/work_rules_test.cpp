// The working-time check over small rosters: each rule hit and just missed, nights carried
// into the next day, a member on a blue and a red line, changed limits, the order of findings.

#include "calc/work_rules.h"

#include <gtest/gtest.h>

#include "text/text_codec.h"

namespace hm::calc {
namespace {

// Runs check_week over small hand-built rosters and compares the finding texts it returns, in
// order, with the expected ones. roster_of turns Line entries into a WeekRoster. registry_of fills
// the member registry. run joins the two with a day start and limits, and keeps only each
// finding's text. Table tests hit each rule just over and just under its limit, and cover nights
// split over two days, one member on two lines at once, and changed or disabled limits. Other
// tests check finding order, the CSV and the empty result. B1 to R2 are slot numbers within a day,
// with blue rows from 0 and red rows from 8.
constexpr int B1 = 0;  // 青の１段目
constexpr int B2 = 1;  // 青の２段目
constexpr int R1 = 8;  // 赤の１段目
constexpr int R2 = 9;  // 赤の２段目
// As a period's start, kPrev marks a piece that continues the previous day's night; as an end,
// kNext marks a night that runs on into the next day. For example, {22, kNext} on one day and
// {kPrev, 7} on the next read as 22:00～翌07:00.
constexpr float kPrev = kPrevDay;
constexpr float kNext = kNextDay;

// One roster line as the tests write it: weekday with 0 for Sunday, slot number, member name, and
// its periods in order as (start, end) hours.
struct Line {
    int day;
    int n;
    QString name;
    std::vector<std::pair<float, float>> periods;
};

// Sunday 2026-04-12 is the week's first day, so weekday 1 reads 4/13(月) in the findings. Slots
// that no Line names keep the roster's initial values.
WeekRoster roster_of(const std::vector<Line>& lines) {
    WeekRoster r;
    r.sun_day = QDate(2026, 4, 12);
    for (const Line& l : lines) {
        r.line_names[slot_index(l.day, l.n)] = l.name;
        for (std::size_t k = 0; k < l.periods.size(); ++k) {
            // start_index and end_index count periods from 1, so entry k of the list becomes
            // period k + 1.
            r.period_times[start_index(l.day, l.n, int(k) + 1)] = l.periods[k].first;
            r.period_times[end_index(l.day, l.n, int(k) + 1)] = l.periods[k].second;
        }
    }
    return r;
}

// Starts from MemberRegistry::fallback() and overwrites only the count and the first names.size()
// names, so an empty list gives a count of zero.
MemberRegistry registry_of(const QStringList& names) {
    MemberRegistry m = MemberRegistry::fallback();
    m.count = int(names.size());
    for (int i = 0; i < names.size(); ++i) m.names[i] = names[i];
    return m;
}

// Uses default Options apart from day_start and returns the texts in check_week's order. The
// registered names fill the registry, which decides the member order.
QStringList run(const std::vector<Line>& lines, CheckSettings limits = {}, float day_start = 0,
                const QStringList& registered = {}) {
    Options o;
    o.day_start = day_start;
    QStringList out;
    for (const Finding& f : check_week(roster_of(lines), registry_of(registered), o, limits))
        out << f.text;
    return out;
}

// Y is never registered in these tests; S is registered in the ordering test.
const QString Y = QStringLiteral("山田");
const QString S = QStringLiteral("佐藤");

// A week of one-hour days Sunday to Friday: a day off on Saturday only.
std::vector<Line> with_six_days(std::vector<Line> lines, const QString& name) {
    for (int d = 0; d < 6; ++d) {
        bool taken = false;
        // A day that already holds a line of this member gets no filler, so the caller's own line
        // on that day stands alone rather than adding an hour.
        for (const Line& l : lines) taken |= l.day == d && l.name == name;
        if (!taken) lines.push_back({d, B2, name, {{1, 2}}});
    }
    return lines;
}

// what labels a failure, lines build the roster and expected holds the finding texts in order,
// empty when nothing may be found. limits and day_start default to the standard limits and a day
// starting at 0.
struct Case {
    const char* what;
    std::vector<Line> lines;
    QStringList expected;
    CheckSettings limits = {};
    float day_start = 0;
};

TEST(WorkRules, EachRuleHitAndJustMissed) {
    // Lowers only the daily limit, so a 7-hour day with a one-hour break is reported against 6
    // hours.
    CheckSettings day6;
    day6.day_hours = 6;
    // Zero break minutes, zero rest, 24 hours a day, 168 a week and no required days off. The
    // overlap check has no setting here and still reports in the 'every check switched off' case.
    CheckSettings no_checks;
    no_checks.break1_minutes = 0;
    no_checks.break2_minutes = 0;
    no_checks.rest_hours = 0;
    no_checks.day_hours = 24;
    no_checks.week_hours = 168;
    no_checks.days_off = 0;
    // Copies no_checks but brings back the 60-minute break for work over eight hours, so the
    // three-day case reports its break and a daily total measured against 24 hours.
    CheckSettings long_limits = no_checks;
    long_limits.break2_minutes = 60;

    // Worked figures: 9:00–13:00 plus 13:30–17:00 is 7h30m of work with 30 minutes off, short of
    // 45. With day_start 5, R1's 17 to 2 reads as 22:00～翌07:00, 9 hours. The three-day case runs
    // 24 + 24 + 2 = 50 hours from Monday 00:00. Nine straight hours get only the 60-minute
    // message, not the 45-minute one. Two nights overlapping across midnight give a single overlap
    // finding, on the day they start. A line ending at 12:00 where another begins at 12:00 is no
    // overlap.
    const std::vector<Case> cases = {
        {"a day with its hour of break", {{1, B1, Y, {{9, 13}, {14, 18}}}}, {}},
        {"six hours without a break is allowed", {{1, B1, Y, {{9, 15}}}}, {}},
        {"more than six hours with only 30 minutes off",
         {{1, B1, Y, {{9, 13}, {13.5f, 17}}}},
         {"山田 4/13(月) 休憩不足: 09:00～17:00 の勤務 7時間30分 に 休憩が合計 30分 しかありません "
          "(6時間を超える勤務には合計45分以上)"}},
        {"45 minutes off is enough below eight hours",
         {{1, B1, Y, {{9, 13}, {13.75f, 16.75f}}}},
         {}},
        {"more than eight hours with 45 minutes off",
         {{1, B1, Y, {{9, 13}, {13.75f, 18.5f}}}},
         {"山田 4/13(月) 休憩不足: 09:00～18:30 の勤務 8時間45分 に 休憩が合計 45分 しかありません "
          "(8時間を超える勤務には合計60分以上)",
          "山田 4/13(月) 1日の勤務時間超過: 09:00～18:30 の勤務が 8時間45分 です (8時間まで)"}},
        {"nine hours straight is told once, by the longer rule",
         {{1, B1, Y, {{9, 18}}}},
         {"山田 4/13(月) 休憩不足: 09:00～18:00 の勤務 9時間 に 60分以上の休憩がありません "
          "(8時間を超える勤務)",
          "山田 4/13(月) 1日の勤務時間超過: 09:00～18:00 の勤務が 9時間 です (8時間まで)"}},
        {"eight hours in the day is allowed", {{1, B1, Y, {{8, 12}, {13, 17}}}}, {}},
        {"more than eight hours in the day",
         {{1, B1, Y, {{8, 13}, {14, 18.25f}}}},
         {"山田 4/13(月) 1日の勤務時間超過: 08:00～18:15 の勤務が 9時間15分 です (8時間まで)"}},
        {"a night carried into the next day is one stretch of work, counted to the day it starts",
         {{2, B1, Y, {{22, kNext}}}, {3, B1, Y, {{kPrev, 7}}}},
         {"山田 4/14(火) 休憩不足: 22:00～翌07:00 の勤務 9時間 に 60分以上の休憩がありません "
          "(8時間を超える勤務)",
          "山田 4/14(火) 1日の勤務時間超過: 22:00～翌07:00 の勤務が 9時間 です (8時間まで)"}},
        {"a night starts where the day starts",
         {{2, R1, Y, {{17, kNext}}}, {3, R1, Y, {{kPrev, 2}}}},
         {"山田 4/14(火) 休憩不足: 22:00～翌07:00 の勤務 9時間 に 60分以上の休憩がありません "
          "(8時間を超える勤務)",
          "山田 4/14(火) 1日の勤務時間超過: 22:00～翌07:00 の勤務が 9時間 です (8時間まで)"},
         {},
         5},
        {"the same member on a blue and a red line at once",
         {{1, B1, Y, {{9, 12}}}, {1, R2, Y, {{11, 15}}}},
         {"山田 4/13(月) 時間の重複: 11:00～12:00 に 青の１段目 と 赤の２段目 "
          "の時間が重なっています"}},
        {"one line ends where the other begins",
         {{1, B1, Y, {{9, 12}}}, {1, R2, Y, {{12, 15}}}},
         {}},
        {"two nights at once across the day boundary are one double booking",
         {{2, B1, Y, {{22, kNext}}},
          {3, B1, Y, {{kPrev, 4}}},
          {2, R1, Y, {{23, kNext}}},
          {3, R1, Y, {{kPrev, 3}}}},
         {"山田 4/14(火) 1日の勤務時間超過: 22:00～翌04:00 の勤務が 10時間 です (8時間まで)",
          "山田 4/14(火) 時間の重複: 23:00～翌03:00 に 青の１段目 と 赤の１段目 "
          "の時間が重なっています"}},
        {"a night's piece and a morning line of the next day",
         {{2, B1, Y, {{22, kNext}}}, {3, B1, Y, {{kPrev, 4}}}, {3, R1, Y, {{3, 4}}}},
         {"山田 4/15(水) 時間の重複: 03:00～04:00 に 青の１段目 と 赤の１段目 "
          "の時間が重なっています"}},
        {"two inputs of one line at once",
         {{1, B1, Y, {{9, 11}, {10, 12}}}},
         {"山田 4/13(月) 時間の重複: 10:00～11:00 に 青の１段目の入力１ と 入力２ "
          "の時間が重なっています"}},
        {"lines without a name are not checked",
         {{1, B1, "", {{9, 12}}}, {1, R2, "", {{8, 20}}}},
         {}},
        {"eight hours of rest after a late day",
         {{1, B1, Y, {{14, 18}, {19, 23}}}, {2, B1, Y, {{7, 12}}}},
         {"山田 4/14(火) 勤務間隔不足: 前日23:00 の終業から 07:00 の始業まで 8時間 "
          "(11時間以上必要)"}},
        {"eleven hours of rest is enough", {{1, B1, Y, {{14, 20}}}, {2, B1, Y, {{7, 12}}}}, {}},
        {"the rest after a night counts from the morning it ends",
         {{1, B1, Y, {{22, kNext}}}, {2, B1, Y, {{kPrev, 4}}}, {2, R1, Y, {{12, 16}}}},
         {"山田 4/14(火) 勤務間隔不足: 04:00 の終業から 12:00 の始業まで 8時間 (11時間以上必要)"}},
        {"more than 40 hours in the week",
         [] {
             // Five 8-hour days make exactly 40 hours, and Friday's extra quarter hour takes the
             // week to 40h15m.
             std::vector<Line> l;
             for (int d = 0; d < 5; ++d) l.push_back({d, B1, Y, {{9, 13}, {14, 18}}});
             l.push_back({5, B1, Y, {{9, 9.25f}}});
             return l;
         }(),
         {"山田 4/12(日)～4/18(土) 週の勤務時間超過: 勤務が 40時間15分 です (40時間まで)"}},
        {"40 hours in the week is allowed",
         [] {
             // The same five days without the extra quarter hour: exactly 40 hours stays within
             // the limit.
             std::vector<Line> l;
             for (int d = 0; d < 5; ++d) l.push_back({d, B1, Y, {{9, 13}, {14, 18}}});
             return l;
         }(),
         {}},
        {"no day off",
         [] {
             std::vector<Line> l = with_six_days({}, Y);
             // Saturday is the one free day that with_six_days leaves, so a line there removes the
             // week's only day off.
             l.push_back({6, B1, Y, {{1, 2}}});
             return l;
         }(),
         {"山田 4/12(日)～4/18(土) 休日不足: 休日が 0日です (1日以上必要)"}},
        {"a night into Saturday takes the day off away",
         [] {
             std::vector<Line> l = with_six_days({}, Y);
             // A night from Friday 23:00 to Saturday 01:00 makes Saturday a worked day, so the day
             // off is lost.
             l.push_back({5, R1, Y, {{23, kNext}}});
             l.push_back({6, R1, Y, {{kPrev, 1}}});
             return l;
         }(),
         {"山田 4/12(日)～4/18(土) 休日不足: 休日が 0日です (1日以上必要)"}},
        {"one day off is enough", with_six_days({}, Y), {}},
        {"a lower daily limit",
         {{1, B1, Y, {{9, 12}, {13, 17}}}},
         {"山田 4/13(月) 1日の勤務時間超過: 09:00～17:00 の勤務が 7時間 です (6時間まで)"},
         day6},
        {"every check switched off",
         {{1, B1, Y, {{9, 18}}}, {1, R1, Y, {{8, 23}}}, {2, B1, Y, {{1, 2}}}},
         {"山田 4/13(月) 時間の重複: 09:00～18:00 に 青の１段目 と 赤の１段目 "
          "の時間が重なっています"},
         no_checks},
        {"work over three days reads with its end date",
         {{1, B1, Y, {{0, kNext}}}, {2, B1, Y, {{kPrev, kNext}}}, {3, B1, Y, {{kPrev, 2}}}},
         {"山田 4/13(月) 休憩不足: 00:00～4/15 02:00 の勤務 50時間 に 60分以上の休憩がありません "
          "(8時間を超える勤務)",
          "山田 4/13(月) 1日の勤務時間超過: 00:00～4/15 02:00 の勤務が 50時間 です (24時間まで)"},
         long_limits},
    };
    // Joining each list into one string makes a failure print the whole found and expected lists,
    // with c.what naming the case.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.lines, c.limits, c.day_start).join('\n').toStdString(),
                  c.expected.join('\n').toStdString())
            << c.what;
    }
}

// Within a member, findings run by day and then by time: 佐藤's Monday break and daily findings come
// before Wednesday's 7-hour rest after Tuesday's 23:00. 鈴木 is registered but has no lines, so it
// adds nothing. 山田 follows with Sunday's 9-hour day and Monday's 11:00–12:00 overlap.
TEST(WorkRules, OrderedByMemberThenDayThenTime) {
    // 佐藤 is registered, 山田 is not: 佐藤 comes first although 山田 appears first.
    const std::vector<Line> lines = {
        {0, B1, Y, {{9, 18}}},  {1, B1, Y, {{9, 12}}}, {1, R1, Y, {{11, 13}}},
        {2, R2, S, {{20, 23}}}, {3, R2, S, {{6, 10}}}, {1, B2, S, {{8, 12}, {12.5f, 17}}},
    };
    const QStringList found = run(lines, {}, 0, {QStringLiteral("鈴木"), S});
    EXPECT_EQ(
        found.join('\n').toStdString(),
        QStringList(
            {
                "佐藤 4/13(月) 休憩不足: 08:00～17:00 の勤務 8時間30分 に 休憩が合計 30分 "
                "しかありません (8時間を超える勤務には合計60分以上)",
                "佐藤 4/13(月) 1日の勤務時間超過: 08:00～17:00 の勤務が 8時間30分 です (8時間まで)",
                "佐藤 4/15(水) 勤務間隔不足: 前日23:00 の終業から 06:00 の始業まで 7時間 "
                "(11時間以上必要)",
                "山田 4/12(日) 休憩不足: 09:00～18:00 の勤務 9時間 に 60分以上の休憩がありません "
                "(8時間を超える勤務)",
                "山田 4/12(日) 1日の勤務時間超過: 09:00～18:00 の勤務が 9時間 です (8時間まで)",
                "山田 4/13(月) 時間の重複: 11:00～12:00 に 青の１段目 と 赤の１段目 "
                "の時間が重なっています",
            })
            .join(QChar(10))
            .toStdString());
}

// Blue 9:00–14:00 is 5h and red 10:00–14:00 is 4h, so they sum to 9 hours within a 09:00～14:00
// span and pass the daily limit of 8. With both break checks at zero, only that finding and the
// overlap remain.
TEST(WorkRules, DaysAreCountedAsTheSummariesCountThem) {
    // Double-booked hours count twice, as the summary counts every line.
    const std::vector<Line> lines = {{1, B1, Y, {{9, 14}}}, {1, R1, Y, {{10, 14}}}};
    CheckSettings limits;
    limits.break1_minutes = 0;
    limits.break2_minutes = 0;
    EXPECT_EQ(run(lines, limits),
              QStringList(
                  {"山田 4/13(月) 1日の勤務時間超過: 09:00～14:00 の勤務が 9時間 です (8時間まで)",
                   "山田 4/13(月) 時間の重複: 10:00～14:00 に 青の１段目 と 赤の１段目 "
                   "の時間が重なっています"}));
}

// Nights as shops enter them: the next day's 前日 piece on a line without a name belongs to the
// night it continues; rests across the week's start; a shift counts to the day it starts; split
// breaks.
TEST(WorkRules, NightsAsEnteredAndSplitBreaks) {
    // Flags Monday's nameless 前日 piece on blue row 1. It follows the break and daily findings of
    // the Sunday night it continues.
    const QString carried_text =
        "山田 4/13(月) 名前のない夜勤: 00:00～06:00 の 青の１段目 は前日からの夜勤の続きですが"
        "名前がなく、集計では誰の時間にもなりません";
    // In the rest case, 22:00 to 06:00 is 8 hours, not over 8, so only the 45-minute rule applies,
    // and the rest to red's 10:00 is 4 hours. In the double booking, blue 23:00–06:00 (7h) and red
    // 04:00–08:00 (4h) give a 9-hour span for the break rule but 11 hours for the daily limit.
    // Split breaks add up: 30 + 15 = 45 minutes suffices for 7 hours, while 20 + 20 = 40 falls
    // short for 6h30m.
    const std::vector<Case> cases = {
        {"a nameless 前日 piece is the night's work for every rule",
         {{0, B1, Y, {{21, kNext}}}, {1, B1, "", {{kPrev, 6}}}},
         {"山田 4/12(日) 休憩不足: 21:00～翌06:00 の勤務 9時間 に 60分以上の休憩がありません "
          "(8時間を超える勤務)",
          "山田 4/12(日) 1日の勤務時間超過: 21:00～翌06:00 の勤務が 9時間 です (8時間まで)",
          carried_text}},
        {"the rest after a nameless piece counts from its end",
         {{0, B1, Y, {{22, kNext}}}, {1, B1, "", {{kPrev, 6}}}, {1, R1, Y, {{10, 14}}}},
         {"山田 4/12(日) 休憩不足: 22:00～翌06:00 の勤務 8時間 に 45分以上の休憩がありません "
          "(6時間を超える勤務)",
          carried_text,
          "山田 4/13(月) 勤務間隔不足: 06:00 の終業から 10:00 の始業まで 4時間 (11時間以上必要)"}},
        {"a double booking against a nameless piece",
         {{0, B1, Y, {{23, kNext}}}, {1, B1, "", {{kPrev, 6}}}, {1, R1, Y, {{4, 8}}}},
         {"山田 4/12(日) 休憩不足: 23:00～翌08:00 の勤務 9時間 に 60分以上の休憩がありません "
          "(8時間を超える勤務)",
          "山田 4/12(日) 1日の勤務時間超過: 23:00～翌08:00 の勤務が 11時間 です (8時間まで)",
          carried_text,
          "山田 4/13(月) 時間の重複: 04:00～06:00 に 青の１段目 と 赤の１段目 "
          "の時間が重なっています"}},
        {"a nameless line that continues no named night is no one's",
         {{0, B1, Y, {{9, 12}}}, {1, B1, "", {{kPrev, 6}}}, {1, B2, "", {{kPrev, 6}}}},
         {}},
        {"the rest after last week's night, across the week's start",
         {{0, B1, Y, {{kPrev, 4}}}, {0, R1, Y, {{14.75f, 18}}}},
         {"山田 4/12(日) 勤務間隔不足: 04:00 の終業から 14:45 の始業まで 10時間45分 "
          "(11時間以上必要)"}},
        {"a night, then a day shift: each counts to the day it starts",
         {{0, B1, Y, {{22, kNext}}}, {1, B1, Y, {{kPrev, 6}}}, {1, R1, Y, {{13, 17}, {18, 22}}}},
         {"山田 4/12(日) 休憩不足: 22:00～翌06:00 の勤務 8時間 に 45分以上の休憩がありません "
          "(6時間を超える勤務)",
          "山田 4/13(月) 勤務間隔不足: 06:00 の終業から 13:00 の始業まで 7時間 "
          "(11時間以上必要)"}},
        {"split breaks of 30 and 15 minutes make 45",
         {{1, B1, Y, {{9, 12}, {12.5f, 15}, {15.25f, 16.75f}}}},
         {}},
        {"20 and 20 minutes after six and a half hours are not enough",
         {{1, B1, Y, {{9, 11}, {11.3333333f, 13.5f}, {13.8333333f, 16.1666667f}}}},
         {"山田 4/13(月) 休憩不足: 09:00～16:10 の勤務 6時間30分 に 休憩が合計 40分 しかありません "
          "(6時間を超える勤務には合計45分以上)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.lines, c.limits, c.day_start).join('\n').toStdString(),
                  c.expected.join('\n').toStdString())
            << c.what;
    }
}

// What the window jumps to and the CSV holds: the finding's line, its times and its figure.
TEST(WorkRules, FindingsAsCsv) {
    // A Sunday night carried into Monday by a nameless blue piece. A member whose name holds a
    // comma is double-booked on Tuesday between R2 9–12 and B2 11–13.
    const WeekRoster roster = roster_of({{0, B1, Y, {{21, kNext}}},
                                         {1, B1, "", {{kPrev, 6}}},
                                         {2, R2, QStringLiteral("佐,藤"), {{9, 12}}},
                                         {2, B2, QStringLiteral("佐,藤"), {{11, 13}}}});
    CheckSettings limits;
    limits.days_off = 0;
    // With days_off at 0, exactly four findings come back: the night's break finding, its daily
    // finding, the carried night and the overlap.
    const std::vector<Finding> found = check_week(roster, registry_of({}), Options{}, limits);
    ASSERT_EQ(found.size(), 4u);
    // The carried-night finding points at the nameless line's slot, Monday B1, not at the slot
    // where the night started.
    EXPECT_EQ(found[2].kind, FindingKind::CarriedNight);
    EXPECT_EQ(found[2].slot, slot_index(1, B1));
    // The overlap finding points at B2's slot, although the roster listed R2 first.
    EXPECT_EQ(found[3].slot, slot_index(2, B2));
    // Rows are CP932 with CRLF: the finding's date, name (quoted when it holds a comma), kind,
    // times and one figure. The figure is the stretch's 9 hours for the first two rows, the
    // nameless piece's 6 hours, and the overlap's 1 hour.
    const QByteArray expected = text::encode_cp932(
        "2026/04/12,山田,休憩不足,21:00～翌06:00,9時間\r\n"
        "2026/04/12,山田,1日の勤務時間超過,21:00～翌06:00,9時間\r\n"
        "2026/04/13,山田,名前のない夜勤,00:00～06:00,6時間\r\n"
        "2026/04/14,\"佐,藤\",時間の重複,11:00～12:00,1時間\r\n");
    EXPECT_EQ(check_csv(found, roster), expected);
    // No findings give no bytes at all, not even a header.
    EXPECT_EQ(check_csv({}, roster), QByteArray());
}

TEST(WorkRules, LinesOfNoFindings) {
    // An empty list yields exactly one line, the fixed no-findings text.
    EXPECT_EQ(check_lines({}), QStringList{kNoFindings});
    EXPECT_EQ(kNoFindings, QStringLiteral("問題は見つかりませんでした。"));
}

}  // namespace
}  // namespace hm::calc
