// The summary lines: layouts by character position, sums, forecasts and the detail list.

#include "calc/summary.h"

#include <gtest/gtest.h>

#include "calc/commission.h"
#include "core/data_files.h"
#include "support/test_folder.h"

namespace hm::calc {
namespace {

// The pay string of the worked example, used as is by most tests below.
const QString kAB = QStringLiteral("ＡＢ・・・・時給　　001000　1250　1100　1300");

// Builds a registry from (name, pay string) pairs; count is the number of pairs, so only these
// entries are members.
MemberRegistry registry(std::vector<std::pair<QString, QString>> members) {
    MemberRegistry r;
    r.count = int(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        r.names[i] = members[i].first;
        r.pay_strings[i] = members[i].second;
    }
    return r;
}

// A fixed-pay string whose base is zero-padded to six digits (200000 stays 200000, 5000 would be
// 005000). The name comes through name_field, so its width matches the other pay strings.
QString fixed_pay(const QString& name, int base) {
    return name_field(name) + "固定給　" + QString("%1").arg(base, 6, 10, QChar('0')) +
           "　0000　0000　0000";
}

// y is the weekday (0 = Sunday) and n the line within that day. The k-th pair becomes period k +
// 1, and periods not given keep the roster's default.
void set_line(WeekRoster& r, int y, int n, const QString& name,
              std::vector<std::pair<float, float>> periods) {
    r.line_names[slot_index(y, n)] = name;
    for (std::size_t k = 0; k < periods.size(); ++k) {
        r.period_times[start_index(y, n, int(k) + 1)] = periods[k].first;
        r.period_times[end_index(y, n, int(k) + 1)] = periods[k].second;
    }
}

// The worked example: ＡＢ, hourly, 5:00-15:00 on Sunday 12 April.
WeekRoster example_week() {
    WeekRoster r;
    r.sun_day = QDate(2009, 4, 12);
    set_line(r, 0, 0, "ＡＢ", {{5, 15}});
    return r;
}

// A rule of n U+2015 characters, the separator that closes each block of the summary.
QString rule(int n) { return QString(n, QChar(0x2015)); }

// How the three unused periods of a detail line print when they are left at zero.
const QString kEmptyPeriods = "　00:00～00:00　00:00～00:00　00:00～00:00";

// fit_digits pads with zeros up to the width, prints all nines when the value does not fit, and
// ignores padding when the width is zero or negative.
TEST(SummaryFields, KetaAwase) {
    const struct {
        double value;
        int width;
        QString expected;
    } cases[] = {
        {5, 2, "05"},
        {0, 5, "00000"},
        {99999, 5, "99999"},
        {7, 0, "7"},
        {7, -3, "7"},
        {12, 9, "0000012"},
        {1234567, 7, "1234567"},
        // Too large for the field: all nines, never a cut-off number; the width stays.
        {123, 2, "99"},
        {1708, 3, "999"},
        {15000000, 7, "9999999"},
        {1e20, 7, "9999999"},
        // A negative amount keeps its sign in front of width - 1 digits.
        {-100, 5, "-0100"},
        {-12345, 5, "-9999"},
        {-5, 1, "-5"},
        {-0.0, 3, "000"},
        {-0.5, 3, "000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fit_digits(c.value, c.width), c.expected) << c.value << " in " << c.width;
    }
    // Hours print as the whole hours padded to the width, a colon, then the minutes: 7.75 h is 7 h
    // 45 min. 1708 h does not fit three digits, so the hour part becomes 999 while the minutes are
    // kept.
    EXPECT_EQ(hours_text(10, 4), "0010:00");
    EXPECT_EQ(hours_text(7.75, 3), "007:45");
    EXPECT_EQ(hours_text(0.25, 2), "00:15");
    EXPECT_EQ(hours_text(1708, 3), "999:45");
    // name6 pads a name to six characters with ・ and cuts a longer name at six.
    EXPECT_EQ(name6("ＡＢ"), "ＡＢ・・・・");
    EXPECT_EQ(name6("山田花子太郎次郎"), "山田花子太郎");
    EXPECT_EQ(name6(""), "・・・・・・");
    // date8 counts from sun_day plus the weekday index, so Sunday 27 December plus 6 days is 2
    // January.
    WeekRoster r;
    r.sun_day = QDate(2009, 12, 27);
    EXPECT_EQ(date8(r, 0), "12/27(日)");
    EXPECT_EQ(date8(r, 6), "01/02(土)");
}

TEST(Summary, WorkedExampleWeekdayMode) {
    const SummaryLines s =
        summary_update(SummaryMode::Weekday, true, example_week(), registry({{"ＡＢ", kAB}}), {});
    // Twenty lines: the weekday rows at 0..6, the week total at 7, the rule at 8, the forecasts at
    // 9..13 and the notes after them.
    ASSERT_EQ(s.table.size(), 20);
    EXPECT_EQ(s.table[0], "04/12(日)　0010:00 007:00 002:00 002:00 001:00 00000 011000 　01");
    EXPECT_EQ(s.table[1], "04/13(月)　0000:00 000:00 000:00 000:00 000:00 00000 000000 　00");
    EXPECT_EQ(s.table[7], "時給合計 　0010:00 007:00 002:00 002:00 001:00 00000 011000   01");
    EXPECT_EQ(s.table[8], rule(32));
    // 11000 for the week × 30/7 = 47142.86, printed as 47142, so the fraction is dropped.
    EXPECT_EQ(s.table[11], "時給分の月間予想　　＝  0047142円");
    EXPECT_EQ(s.table[19], "・桁数が多く、表示仕切れない場合は、99999という様に表示されます。");

    // Sunday has its one member line, a day total and a rule (3 lines). Each of the other six days
    // has only a total and a rule (12 lines), giving 15.
    ASSERT_EQ(s.details.size(), 15);
    EXPECT_EQ(s.details[0], "04/12(日) ＡＢ・・・・10:00 011000 00000 00000 011000　05:00～15:00" +
                                kEmptyPeriods);
    EXPECT_EQ(s.details[1], "04/12(日) 曜日合計　0010:00 011000 00000 00000 011000");
    EXPECT_EQ(s.details[2], rule(57));
    EXPECT_EQ(s.details[3], "04/13(月) 曜日合計　0000:00 000000 00000 00000 000000");
    EXPECT_EQ(s.details[14], rule(57));
    EXPECT_FALSE(s.zero_div);

    // Character positions that export and printing cut by (1-based).
    const QString& d = s.details[0];
    // mid is 0-based, so the 1-based position p is read at p - 1.
    EXPECT_EQ(d.mid(15, 2), "10");      // hours 16-17
    EXPECT_EQ(d.mid(18, 2), "00");      // minutes 19-20
    EXPECT_EQ(d.mid(21, 6), "011000");  // wage 22-27
    EXPECT_EQ(d.mid(40, 6), "011000");  // total 41-46
    // A full-width space opens each of the four period fields, 12 characters apart.
    for (int p : {47, 59, 71, 83}) EXPECT_EQ(d.mid(p - 1, 1), "　") << p;
    EXPECT_EQ(d.mid(47, 2), "05");
    EXPECT_EQ(d.mid(53, 2), "15");
    // This is the width that FullDataFolder expects of every long detail line.
    EXPECT_EQ(d.size(), 94);
}

TEST(Summary, WorkedExampleMemberMode) {
    const SummaryLines s =
        summary_update(SummaryMode::Member, true, example_week(), registry({{"ＡＢ", kAB}}), {});
    // Six lines: ＡＢ's row, the row for hours of unmatched names (zero here), the rule and three
    // notes.
    ASSERT_EQ(s.table.size(), 6);
    EXPECT_EQ(s.table[0], "ＡＢ・・・・0010:00 007:00 002:00 002:00 001:00 00000  011000   1");
    EXPECT_EQ(s.table[1], "集計不可・・0000:00");
    EXPECT_EQ(s.table[2], rule(32));
    EXPECT_EQ(s.table[5], "ます。その場合、賃金計算には含まれませんので注意願います。");

    // Per member: one line per worked roster line, a personal total, the monthly forecast and a
    // rule.
    ASSERT_EQ(s.details.size(), 4);
    EXPECT_EQ(s.details[0], "ＡＢ・・・・04/12(日) 10:00 011000 00000 00000 011000　05:00～15:00" +
                                kEmptyPeriods);
    EXPECT_EQ(s.details[1], "ＡＢ・・・・個人合計 010:00 011000 00000 00000 011000");
    // 10 h × 30/7 = 42.857 h = 42:51; 11000 × 30/7 = 47142.9.
    EXPECT_EQ(s.details[2], "★★★個人別月間予想 042:51 047142");
    EXPECT_EQ(s.details[3], rule(54));
    EXPECT_EQ(s.details[0].mid(15, 2), "10");
    EXPECT_EQ(s.details[0].mid(46, 1), "　");
}

TEST(Summary, EmptyWeek) {
    const SummaryLines w =
        summary_update(SummaryMode::Weekday, true, WeekRoster{}, registry({{"ＡＢ", kAB}}), {});
    ASSERT_EQ(w.table.size(), 20);
    // An empty roster still yields all seven weekday rows, at zero.
    for (int y = 0; y < 7; ++y) EXPECT_TRUE(w.table[y].contains("0000:00 000:00")) << y;
    // Fourteen lines of day totals and rules, then a no-data message and a rule of 46.
    ASSERT_EQ(w.details.size(), 16);
    EXPECT_EQ(w.details[14], "有効なデータがありません。");
    EXPECT_EQ(w.details[15], rule(46));

    // With the second argument false, the table is the same but no detail lines are built.
    const SummaryLines upper =
        summary_update(SummaryMode::Weekday, false, WeekRoster{}, registry({{"ＡＢ", kAB}}), {});
    EXPECT_EQ(upper.table, w.table);
    EXPECT_TRUE(upper.details.isEmpty());
}

TEST(Summary, ForecastsWithFixedPay) {
    const SummaryLines s = summary_update(SummaryMode::Weekday, false, example_week(),
                                          registry({{"ＡＢ", kAB},
                                                    {"ＦＸ", fixed_pay("ＦＸ", 200000)},
                                                    {"ＧＹ", fixed_pay("ＧＹ", 150000)}}),
                                          {});
    // 200000 + 150000 = 350000 a month; × 7/30 = 81666.67, shown as 81666. Adding 11000 of hourly
    // wages gives 92666, and 350000 + 47142 gives 397142.
    EXPECT_EQ(s.table[9], "固定給分の週換算　　＝  0081666円");
    EXPECT_EQ(s.table[10], "固定給を含む週合計　＝  0092666円");
    EXPECT_EQ(s.table[11], "時給分の月間予想　　＝  0047142円");
    EXPECT_EQ(s.table[12], "固定給分の月間合計　＝  0350000円");
    EXPECT_EQ(s.table[13], "固定給を含む月間予想＝  0397142円");
}

TEST(Summary, DailyWagesAtExactHalvesInEveryTotal) {
    // 7.5 hours a day for 5000, overtime 1250: 9:00-16:45 gives 5312.5, 9:00-18:15 7187.5, each
    // rounded up. Allowances of half a yen add up to whole ones.
    WeekRoster r = example_week();
    // Clears the worked example's line before ＣＤ is written over it.
    r.line_names[0].clear();
    r.period_times = {};
    set_line(r, 0, 0, "ＣＤ", {{9, 16.75f}});
    set_line(r, 1, 0, "ＣＤ", {{9, 18.25f}});
    // Half a yen on each of two days; together they make the 00001 in the week row.
    r.line_allowances[slot_index(0, 0)] = 0.5f;
    r.line_allowances[slot_index(1, 0)] = 0.5f;
    MemberRegistry m = registry({{"ＣＤ", "ＣＤ・・・・日給　　005000　1250　0000　0000"}});
    // The threshold lives on the registry's bands: 7.5 h is a full day, and only the time past it
    // is overtime.
    m.bands.overtime_threshold = 7.5f;

    const SummaryLines w = summary_update(SummaryMode::Weekday, true, r, m, {});
    EXPECT_EQ(w.table[0], "04/12(日)　0007:45 007:45 000:15 000:00 000:00 00000 005313 　01");
    EXPECT_EQ(w.table[1], "04/13(月)　0009:15 009:15 001:45 000:00 000:00 00000 007188 　01");
    // 7:45 + 9:15 = 17:00. Wages 5313 + 7188 = 12501, plus the allowance of 1, make 12502.
    EXPECT_EQ(w.table[7], "時給合計 　0017:00 017:00 002:00 000:00 000:00 00001 012502   02");
    EXPECT_EQ(w.table[11], "時給分の月間予想　　＝  0053575円");  // 12501 × 30/7
    EXPECT_EQ(w.details[0].mid(21, 6), "005313");
    EXPECT_EQ(w.details[3].mid(21, 6), "007188");

    const SummaryLines p = summary_update(SummaryMode::Member, true, r, m, {});
    // The last field counts ＣＤ's two days.
    EXPECT_EQ(p.table[0], "ＣＤ・・・・0017:00 017:00 002:00 000:00 000:00 00001  012502   2");
    EXPECT_EQ(p.details[2], "ＣＤ・・・・個人合計 017:00 012501 00001 00000 012502");
    EXPECT_EQ(p.details[3], "★★★個人別月間予想 072:51 053575");  // 17 h and 12501 yen × 30/7
}

TEST(Summary, SumsOfTenMillionYenKeepEveryDigit) {
    std::vector<std::pair<QString, QString>> members;
    for (int i = 0; i < 30; ++i) {
        const QString name = QString("固定%1").arg(i, 2, 10, QChar('0'));
        // Thirty members at 500000 each make 15000000 a month, an eight-digit sum.
        members.push_back({name, fixed_pay(name, 500000)});
    }
    const SummaryLines s =
        summary_update(SummaryMode::Weekday, false, WeekRoster{}, registry(members), {});
    EXPECT_EQ(s.table[9], "固定給分の週換算　　＝  3500000円");
    // The monthly sums keep all eight digits rather than capping at seven nines; the weekly one is
    // 15000000 × 7/30 = 3500000.
    EXPECT_EQ(s.table[12], "固定給分の月間合計　＝  15000000円");
    EXPECT_EQ(s.table[13], "固定給を含む月間予想＝  15000000円");
}

TEST(Summary, CapsHeadCountsAndDays) {
    WeekRoster r = example_week();
    r.line_allowances[0] = 99999;
    r.line_sales[0] = 23457;
    // slot_index(0, 8) is another line of Sunday; ＡＢ appears twice there but adds one to the day's
    // head count.
    set_line(r, 0, 8, "ＡＢ", {{16, 18}});  // the same member on a red line: counted once
    set_line(r, 0, 1, "ＥＦ", {});          // a name without hours first ...
    set_line(r, 0, 9, "ＥＦ", {{12, 13}});  // ... then with hours: one head
    set_line(r, 1, 0, "ＡＢ", {{9, 10}});
    Options o;
    // The plus operator with no value makes each line's commission equal to its sales.
    o.formula_ops = {kOpPlus, kOpNone};  // the commission is the sales
    const MemberRegistry m = registry({{"ＡＢ", kAB}, {"ＥＦ", kAB}});
    const SummaryLines w = summary_update(SummaryMode::Weekday, true, r, m, o);
    // 99999 + 23457 shows as 99999; wages 11000 + 2000 + 1000, plus both: 137456 in all.
    EXPECT_EQ(w.table[0], "04/12(日)　0013:00 010:00 002:00 002:00 001:00 99999 137456 　02");
    // Two heads on Sunday plus ＡＢ again on Monday: the week row adds up the daily counts.
    EXPECT_EQ(w.table[7].right(2), "03");
    // The day total shows the raw sales, 23457, in its own column.
    EXPECT_EQ(w.details[3], "04/12(日) 曜日合計　0013:00 014000 99999 23457 137456");

    const SummaryLines p = summary_update(SummaryMode::Member, true, r, m, o);
    EXPECT_EQ(p.table[0], "ＡＢ・・・・0013:00 010:00 002:00 002:00 001:00 99999  137456   2");
    EXPECT_EQ(p.table[1], "ＥＦ・・・・0001:00 001:00 000:00 000:00 000:00 00000  001000   1");
}

TEST(Summary, UnregisteredNames) {
    WeekRoster r = example_week();
    // A name that matches no member: its 3 hours are counted, but the wage is 0.
    set_line(r, 1, 2, "知らない人", {{9, 12}});
    // A name with no hours still appears in the warning.
    set_line(r, 3, 10, "名無し", {});
    const MemberRegistry m = registry({{"ＡＢ", kAB}});
    const QStringList warning = {
        "下記に示すメンバーの名前が、登録メンバーの名前と一致しません。",
        "時間は集計されていますが、給与計算には集計されていませんので、入力し直して下さい。",
        "月曜日・・知らない人", "水曜日・・名無し"};

    const SummaryLines w = summary_update(SummaryMode::Weekday, true, r, m, {});
    EXPECT_EQ(w.table[1], "04/13(月)　0003:00 003:00 000:00 000:00 000:00 00000 000000 　01");
    EXPECT_EQ(w.details[3], "04/13(月) 知らない人・03:00 000000 00000 00000 000000　09:00～12:00" +
                                kEmptyPeriods);
    // The warning block closes the details, with one line per unmatched name prefixed by its
    // weekday.
    EXPECT_EQ(w.details.mid(w.details.size() - 4), warning);

    const SummaryLines p = summary_update(SummaryMode::Member, true, r, m, {});
    // In member mode, the unmatched row collects those 3 hours.
    EXPECT_EQ(p.table[1], "集計不可・・0003:00");
    EXPECT_EQ(p.details.mid(4), warning);
}

TEST(Summary, VeryLongNamesAreKeptWhole) {
    WeekRoster r = example_week();
    const QString long_name = QString(300, QChar(u'長'));
    set_line(r, 6, 15, long_name, {{1, 2}});
    const SummaryLines w =
        summary_update(SummaryMode::Weekday, true, r, registry({{"ＡＢ", kAB}}), {});
    // The warning line keeps all 300 characters of the name.
    EXPECT_EQ(w.details.last(), "土曜日・・" + long_name);
    // The detail line cuts the name to six characters. It sits six from the end: Saturday's member
    // line, total and rule, then the three warning lines.
    EXPECT_TRUE(w.details[w.details.size() - 6].startsWith("04/18(土) 長長長長長長01:00"));
}

TEST(Summary, ClockTimesInTheDetails) {
    WeekRoster r;
    r.sun_day = QDate(2009, 4, 12);
    // With day_start 22, the expected text matches offsets clamped to 0..24 and shifted by 22,
    // with 24 subtracted only above 24. So -1 prints as 22:00, 25 as 22:00, and 2 + 22 stays
    // 24:00.
    set_line(r, 0, 0, "ＡＢ", {{0, 3}, {2, 24}, {-1, 1}, {23, 25}});
    Options o;
    o.day_start = 22;
    const SummaryLines s =
        summary_update(SummaryMode::Weekday, true, r, registry({{"ＡＢ", kAB}}), o);
    EXPECT_TRUE(s.details[0].endsWith("　22:00～01:00　24:00～22:00　22:00～23:00　21:00～22:00"))
        << s.details[0].toStdString();
}

TEST(Summary, ListsAreWrittenFromTheTop) {
    QStringList shown = {"a", "b", "c"};
    // Shorter input overwrites the top lines and leaves the rest.
    write_from_top(shown, {"x"});
    EXPECT_EQ(shown, (QStringList{"x", "b", "c"}));
    // Longer input replaces every line and extends the list.
    write_from_top(shown, {"1", "2", "3", "4"});
    EXPECT_EQ(shown, (QStringList{"1", "2", "3", "4"}));
}

TEST(Summary, FullDataFolder) {
    test::TestFolder folder;
    folder.copy_fixture("full");
    Session s{ProgramFolder(folder.root())};
    QStringList warnings;
    // load_all reports problems through the callback, so an empty list means the fixture loaded
    // cleanly.
    load_all(s, [&](const QString& t) { warnings << t; });
    ASSERT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();

    const SummaryLines w =
        summary_update(SummaryMode::Weekday, true, s.roster, s.members, s.options);
    // Week hours past 999 and a head count past 99 show the largest value their field holds,
    // and the line keeps its column positions.
    EXPECT_EQ(w.table[7], "時給合計 　2576:00 999:45 999:45 112:00 756:00 99999 999999   99");
    // The week row is two characters shorter than a day row even with capped fields, so its
    // columns keep their positions.
    EXPECT_EQ(w.table[7].size(), w.table[0].size() - 2);
    // 112 member lines plus 14 day totals and rules.
    EXPECT_EQ(w.details.size(), 112 + 14);
    for (const QString& line : w.details) {
        if (line.size() > 60) {
            EXPECT_EQ(line.size(), 94) << line.toStdString();
        }
    }

    const SummaryLines p =
        summary_update(SummaryMode::Member, true, s.roster, s.members, s.options);
    // Thirty member rows, the unmatched row at 30, the rule and three notes.
    EXPECT_EQ(p.table.size(), 35);
    EXPECT_EQ(p.table[30], "集計不可・・0000:00");
    // Each of the 30 members adds a personal total, a forecast and a rule.
    EXPECT_EQ(p.details.size(), 112 + 3 * 30);
}

}  // namespace
}  // namespace hm::calc
