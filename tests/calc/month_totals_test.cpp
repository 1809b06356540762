// The month's totals: which week supplies each day (gaps, overlaps, the newest wins), members
// matched by name across weeks, exact sums cut to whole yen, and the lines and CSV.

#include "calc/month_totals.h"

#include <gtest/gtest.h>

#include "calc/wages.h"
#include "core/pay_info.h"
#include "text/text_codec.h"

namespace hm::calc {
namespace {

QString hourly(const QString& name, int base, int overtime, int early, int late) {
    return build_pay_string(name, {kHourly, QString("%1").arg(base, 6, 10, QChar('0')),
                                   QString("%1").arg(overtime, 4, 10, QChar('0')),
                                   QString("%1").arg(early, 4, 10, QChar('0')),
                                   QString("%1").arg(late, 4, 10, QChar('0'))});
}

MonthWeek week(const QString& source, QDate sun, qint64 newness,
               std::vector<std::pair<QString, QString>> members = {}) {
    MonthWeek w;
    w.source = source;
    w.roster.sun_day = sun;
    w.newness = newness;
    w.members.count = int(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        w.members.names[i] = members[i].first;
        w.members.pay_strings[i] = members[i].second;
    }
    // No commission unless a test sets a formula.
    w.options.formula_ops[0] = 4;
    return w;
}

void put(MonthWeek& w, const QDate& day, int n, const QString& name, float start, float end) {
    const int y = int(w.roster.sun_day.daysTo(day));
    w.roster.line_names[slot_index(y, n)] = name;
    w.roster.period_times[start_index(y, n, 1)] = start;
    w.roster.period_times[end_index(y, n, 1)] = end;
}

TEST(MonthTotals, EachDayComesFromTheNewestWeekThatCoversIt) {
    const QDate mar29(2009, 3, 29), apr5(2009, 4, 5), apr26(2009, 4, 26);
    const struct Case {
        const char* what;
        std::vector<MonthWeek> weeks;
        QStringList gaps;
        QStringList overlap_days;
        QStringList used;  // "source:first day" of each week used
    } cases[] = {
        {"no week at all: every day a gap", {}, {"04-01", "04-30"}, {}, {}},
        {"weeks at both ends, the middle a gap",
         {week("a", mar29, 1), week("b", apr26, 2)},
         {"04-05", "04-25"},
         {},
         {"a:04-01", "b:04-26"}},
        {"two copies with the same lines are no overlap; the newer is used",
         {week("new", apr5, 5), week("old", apr5, 3)},
         {"04-01", "04-04", "04-12", "04-30"},
         {},
         {"new:04-05"}},
        {"equal newness: the later in the list wins",
         {week("first", apr5, 3), week("second", apr5, 3)},
         {"04-01", "04-04", "04-12", "04-30"},
         {},
         {"second:04-05"}},
    };
    for (const Case& c : cases) {
        const MonthTotals t = month_totals(2009, 4, c.weeks);
        // Gaps as their first and last day of each run, enough to tell the runs apart here.
        QStringList gaps;
        for (size_t i = 0; i < t.gaps.size(); ++i) {
            const bool starts = i == 0 || t.gaps[i - 1].daysTo(t.gaps[i]) != 1;
            const bool ends = i + 1 == t.gaps.size() || t.gaps[i].daysTo(t.gaps[i + 1]) != 1;
            if (starts) gaps << t.gaps[i].toString("MM-dd");
            if (ends) gaps << t.gaps[i].toString("MM-dd");
        }
        EXPECT_EQ(gaps, c.gaps) << c.what;
        QStringList used;
        for (const MonthUse& u : t.used) used << u.source + ':' + u.days.front().toString("MM-dd");
        EXPECT_EQ(used, c.used) << c.what;
        EXPECT_TRUE(t.overlaps.empty()) << c.what;
    }

    // Different lines on one day: that day is an overlap, the newest week's lines count.
    MonthWeek older =
        week("2009-04-05.dat", apr5, 10, {{"ＡＢ", hourly("ＡＢ", 1000, 1250, 0, 0)}});
    MonthWeek newer = older;
    newer.source = kWorkingWeekSource;
    newer.newness = 20;
    put(older, QDate(2009, 4, 7), 0, "ＡＢ", 9, 17);
    put(newer, QDate(2009, 4, 7), 0, "ＡＢ", 9, 13);
    put(older, QDate(2009, 4, 8), 0, "ＡＢ", 9, 10);
    put(newer, QDate(2009, 4, 8), 0, "ＡＢ", 9, 10);
    // Sales alone also make a difference.
    older.roster.line_sales[slot_index(5, 3)] = 100;
    for (const auto& order : {std::vector{older, newer}, std::vector{newer, older}}) {
        const MonthTotals t = month_totals(2009, 4, order);
        ASSERT_EQ(t.overlaps.size(), 2u);
        EXPECT_EQ(t.overlaps[0].day, QDate(2009, 4, 7));
        EXPECT_EQ(t.overlaps[0].used, kWorkingWeekSource);
        EXPECT_EQ(t.overlaps[0].differing, QStringList{"2009-04-05.dat"});
        EXPECT_EQ(t.overlaps[1].day, QDate(2009, 4, 10));
        ASSERT_EQ(t.members.size(), 1u);
        EXPECT_EQ(t.members[0].total_hours, 5.0);  // 4 on the 7th, 1 on the 8th
        EXPECT_EQ(t.members[0].wage, Exact(5000));
        EXPECT_EQ(t.members[0].days, 2);
    }
}

TEST(MonthTotals, OnlyTheMonthsDaysCountAndMembersMatchByNameAcrossWeeks) {
    // The week of 29 March runs into April, that of 26 April into May.
    MonthWeek march = week("march.dat", QDate(2009, 3, 29), 1,
                           {{"ＡＢ", hourly("ＡＢ", 1000, 1250, 1100, 1300)},
                            {"ＣＤ", hourly("ＣＤ", 900, 1125, 900, 1125)}});
    put(march, QDate(2009, 3, 31), 0, "ＡＢ", 9, 17);  // March: left out
    put(march, QDate(2009, 4, 1), 0, "ＡＢ", 9, 13);   // 4 h
    put(march, QDate(2009, 4, 1), 8, "ＡＢ", 18, 19);  // same day, another line: one day
    put(march, QDate(2009, 4, 4), 1, "ＣＤ", 9, 10);
    put(march, QDate(2009, 4, 4), 2, "知らない人", 9, 12);  // no member: 集計不可
    // The later week pays ＡＢ another rate and registers ＥＦ before ＡＢ.
    MonthWeek late = week("late.dat", QDate(2009, 4, 26), 2,
                          {{"ＥＦ", hourly("ＥＦ", 1200, 1500, 1200, 1500)},
                           {"ＡＢ", hourly("ＡＢ", 1013, 1266, 1100, 1300)}});
    put(late, QDate(2009, 4, 30), 0, "ＡＢ", 9, 9.25f);  // 1013 / 4 = 253.25 yen
    put(late, QDate(2009, 4, 30), 1, "ＡＢ", 10, 10.25f);
    put(late, QDate(2009, 5, 1), 0, "ＥＦ", 9, 17);  // May: left out
    late.roster.line_allowances[slot_index(4, 0)] = 500;

    const MonthTotals t = month_totals(2009, 4, {march, late});
    // Only members with a line in April, in the newest week's registry order first: ＥＦ works
    // in May only.
    ASSERT_EQ(t.members.size(), 2u);
    EXPECT_EQ(t.members[0].name, "ＡＢ");
    EXPECT_EQ(t.members[1].name, "ＣＤ");
    const MonthMember& ab = t.members[0];
    EXPECT_EQ(ab.total_hours, 5.5);
    EXPECT_EQ(ab.days, 2);
    EXPECT_EQ(ab.wage, Exact(5000) + Exact::ratio(1013, 2));  // 506.5 on the 30th
    EXPECT_EQ(ab.allowance, Exact(500));
    EXPECT_EQ(ab.total().whole(), 6006);  // the exact sum cut once: 6006.5 → 6006
    EXPECT_EQ(t.members[1].total_hours, 1.0);
    EXPECT_EQ(t.unassigned, 3.0);
    EXPECT_EQ(t.all.total_hours, 6.5);
    EXPECT_EQ(t.all.days, 3);
    EXPECT_EQ(t.gaps.size(), 30u - 4 - 5);

    // A month that no calendar holds gives nothing and lists nothing.
    const MonthTotals none = month_totals(2009, 13, {march});
    EXPECT_FALSE(none.first.isValid());
    EXPECT_TRUE(none.members.empty() && none.gaps.empty());
}

TEST(MonthTotals, LinesAndCsv) {
    MonthWeek w = week(kWorkingWeekSource, QDate(2009, 4, 26), 9,
                       {{"山田～花子", hourly("山田～花子", 1013, 1266, 1100, 1300)}});
    put(w, QDate(2009, 4, 27), 0, "山田～花子", 5, 15);  // 10 h: 2 early, 1 late-night, 2 over
    MonthWeek other = w;
    other.source = "2009-04-26.dat";
    other.newness = 1;
    put(other, QDate(2009, 4, 28), 0, "山田～花子", 5, 6);
    const MonthTotals t =
        month_totals(2009, 4, {other, w}, {{"壊れた.dat", "データ数が合っていません。"}});
    // 1013×7 + 1100×2 + 1300×1 + 253×2 = 11097
    const QStringList lines = month_lines(t);
    const QStringList expected = {
        "2009年04月 月間集計　04/01(水)～04/30(木)",
        "ﾒﾝﾊﾞｰ名     合計時間    通常    時外    早朝    深夜    賃金   手当 歩合給  合計額 日数",
        "山田～花子・ 0010:00 0007:00 0002:00 0002:00 0001:00 0011097 000000 000000 0011097 01",
        "合計・・・・ 0010:00 0007:00 0002:00 0002:00 0001:00 0011097 000000 000000 0011097 01",
        "集計不可・・ 0000:00",
        QString(60, QChar(0x2015)),
        "■集計した週",
        "　「現在の週」：04/26(日)～04/30(木)",
        "■データのない日",
        "　04/01(水)～04/25(土)：どの週のデータもありません。",
        "■内容の異なる重なり",
        "　04/28(火)：「現在の週」と「2009-04-26.dat」で内容が異なります。一番新しい「現在の週」を"
        "集計しました。",
        "■読み込めなかったファイル",
        "　「壊れた.dat」：データ数が合っていません。",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(month_cells(t.members[0]), (QStringList{"山田～花子", "10:00", "7:00", "2:00", "2:00",
                                                      "1:00", "11097", "0", "0", "11097", "1"}));
    EXPECT_EQ(month_csv(t),
              text::encode_cp932("年月,メンバー名,合計時間,通常,時外,早朝,深夜,賃金,手当,歩合給,"
                                 "合計額,日数\r\n"
                                 "2009/04,山田～花子,10.00,7.00,2.00,2.00,1.00,11097,0,0,11097,1"
                                 "\r\n"));
    EXPECT_EQ(month_csv_name(t), "月間集計_2009-04.csv");
}

}  // namespace
}  // namespace hm::calc
