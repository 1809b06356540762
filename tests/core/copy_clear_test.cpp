/*
 * Tests the roster's copy and clear operations. copy_refusal gives the reason a CopyChoice cannot
 * run, or an empty string, and copy_slots copies one slot or a whole weekday within a WeekRoster.
 * apply_clear empties parts of a Session, while clear_plan gives the files to rewrite, the
 * questions to ask and the completion text. The helpers numbered and same_slot let each test see
 * exactly which slots changed. A CopyChoice holds mode, source weekday and row, then destination
 * weekday and row, with -1 for not chosen.
 */
#include "core/copy_clear.h"

#include <gtest/gtest.h>

namespace hm {
namespace {

// A roster where every value tells which slot it belongs to.
WeekRoster numbered() {
    // Names, allowances and sales carry the slot index i, so a moved value can be traced to its
    // source. Each start equals its period number, and each end adds a quarter hour per row, so
    // ends stay after starts.
    WeekRoster r;
    for (int y = 0; y < kDays; ++y) {
        for (int n = 0; n < kSlotsPerDay; ++n) {
            const int i = slot_index(y, n);
            r.line_names[i] = QString("m%1").arg(i);
            r.line_allowances[i] = float(i);
            r.line_sales[i] = float(1000 + i);
            for (int k = 1; k <= kPeriods; ++k) {
                r.period_times[start_index(y, n, k)] = float(k);
                r.period_times[end_index(y, n, k)] = float(k) + 0.25f * float(n + 1);
            }
        }
    }
    return r;
}

// Compares every period's start and end, then the name, allowance and sales, of slot (ya, na) in a
// with slot (yb, nb) in b.
bool same_slot(const WeekRoster& a, int ya, int na, const WeekRoster& b, int yb, int nb) {
    for (int k = 1; k <= kPeriods; ++k) {
        if (a.start(ya, na, k) != b.start(yb, nb, k) || a.end(ya, na, k) != b.end(yb, nb, k))
            return false;
    }
    const int i = slot_index(ya, na), j = slot_index(yb, nb);
    return a.line_names[i] == b.line_names[j] && a.line_allowances[i] == b.line_allowances[j] &&
           a.line_sales[i] == b.line_sales[j];
}

TEST(CopyClear, CopyChecksInOrder) {
    using M = CopyMode;
    struct Case {
        CopyChoice c;
        QString refusal;
    };
    // A choice with several faults gets the first message, so a missing source weekday is reported
    // before anything else. A slot copy needs both rows and a different slot, so either the
    // weekday or the row may differ. A weekday copy ignores rows but still needs two different
    // weekdays.
    const Case cases[] = {
        {{M::Slot, -1, 2, 2, 10}, msg::kChooseWeekday},
        {{M::Slot, 2, -1, 2, 10}, msg::kChooseRow},
        {{M::Slot, 2, 2, 2, 2}, msg::kSameSlot},
        {{M::Slot, 2, 2, 2, 10}, ""},  // another row of the same weekday
        {{M::Slot, 2, 2, 5, 2}, ""},   // the same row of another weekday
        // Rows do not count for a weekday copy, but weekdays still must be chosen.
        {{M::Weekday, -1, 3, 4, 3}, msg::kChooseWeekday},
        {{M::Weekday, 1, -1, -1, -1}, msg::kChooseWeekday},
        {{M::Weekday, 3, -1, 3, -1}, msg::kSameWeekday},
        {{M::Weekday, 1, -1, 4, -1}, ""},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(copy_refusal(t.c), t.refusal)
            << int(t.c.mode) << ' ' << t.c.from_weekday << ' ' << t.c.from_row << ' '
            << t.c.to_weekday << ' ' << t.c.to_row;
    }
}

TEST(CopyClear, SlotCopyTouchesOnlyTheDestination) {
    const WeekRoster before = numbered();
    WeekRoster r = before;
    copy_slots(r, {CopyMode::Slot, 2, 2, 2, 10});  // 火曜日 青の３段目 → 火曜日 赤の３段目
    for (int y = 0; y < kDays; ++y) {
        for (int n = 0; n < kSlotsPerDay; ++n) {
            // Only slot (2, 10) may change, and it must now equal the source slot (2, 2).
            if (y == 2 && n == 10)
                EXPECT_TRUE(same_slot(r, y, n, before, 2, 2));
            else
                EXPECT_TRUE(same_slot(r, y, n, before, y, n)) << y << ' ' << n;
        }
    }
}

TEST(CopyClear, WeekdayCopyReplacesAllSixteenSlotsWithMarkersKept) {
    WeekRoster r = numbered();
    // Monday: blue row 1 a night shift 22..25, red row 8 empty.
    r.period_times[start_index(1, 0, 1)] = 22.0f;
    r.period_times[end_index(1, 0, 1)] = kNextDay;
    r.period_times[start_index(1, 0, 2)] = kPrevDay;
    // slot_no(kRed, 8) is red row 8. Emptying all of its fields shows that an empty source slot is
    // copied as empty, not skipped.
    const int empty = slot_no(kRed, 8);
    r.line_names[slot_index(1, empty)].clear();
    r.line_allowances[slot_index(1, empty)] = 0;
    r.line_sales[slot_index(1, empty)] = 0;
    for (int k = 1; k <= kPeriods; ++k) {
        r.period_times[start_index(1, empty, k)] = 0;
        r.period_times[end_index(1, empty, k)] = 0;
    }
    const WeekRoster before = r;
    // Monday to Saturday: every Saturday slot takes Monday's values, night markers included, and
    // Sunday to Friday stay as they were.
    copy_slots(r, {CopyMode::Weekday, 1, -1, 6, -1});
    for (int n = 0; n < kSlotsPerDay; ++n) EXPECT_TRUE(same_slot(r, 6, n, before, 1, n)) << n;
    EXPECT_EQ(r.end(6, 0, 1), kNextDay);
    EXPECT_EQ(r.start(6, 0, 2), kPrevDay);
    EXPECT_TRUE(r.line_names[slot_index(6, empty)].isEmpty());
    for (int y = 0; y < 6; ++y) {
        for (int n = 0; n < kSlotsPerDay; ++n) EXPECT_TRUE(same_slot(r, y, n, before, y, n));
    }
}

TEST(CopyClear, RefusedCopyChangesNothing) {
    const WeekRoster before = numbered();
    WeekRoster r = before;
    // Both copies are refused, the first for using the same weekday and the second for a missing
    // source row, so the roster is unchanged.
    copy_slots(r, {CopyMode::Weekday, 3, -1, 3, -1});
    copy_slots(r, {CopyMode::Slot, 3, -1, 4, 0});
    EXPECT_EQ(r.period_times, before.period_times);
    EXPECT_EQ(r.line_names, before.line_names);
}

TEST(CopyClear, ClearsTouchWhatTheySay) {
    // Each row gives the clear to run and its weekday, whether names, times and money must be
    // emptied, whether members are reset, and the files clear_plan must list, in order.
    struct Case {
        ClearKind kind;
        int weekday;
        bool names, times, money, members;
        std::vector<DataFile> files;
    };
    using F = DataFile;
    const Case cases[] = {
        {ClearKind::All,
         0,
         true,
         true,
         true,
         true,
         {F::Teabua, F::Mem, F::Jyoho, F::Day, F::Yobimem, F::Time}},
        {ClearKind::Weekday, 3, true, true, true, false, {F::Teabua, F::Yobimem, F::Time}},
        {ClearKind::WorkData, 0, false, true, true, false, {F::Teabua, F::Time}},
        {ClearKind::Roster, 0, true, true, true, false, {F::Teabua, F::Yobimem, F::Time}},
        {ClearKind::MemberInfo, 0, false, false, false, true, {F::Mem, F::Jyoho}},
    };
    for (const Case& t : cases) {
        // The session's folder does not exist. The test checks the state apply_clear leaves in
        // memory and the file list from clear_plan.
        Session s{ProgramFolder("/nonexistent")};
        s.roster = numbered();
        s.members.count = 3;
        s.members.names[1] = "ｂ";
        // A non-default overtime threshold shows whether a member clear resets the bands.
        s.members.bands.overtime_threshold = 6;
        const QDate sun = s.roster.sun_day;
        apply_clear(s, t.kind, t.weekday);
        EXPECT_EQ(clear_plan(t.kind, t.weekday).files, t.files);
        EXPECT_EQ(s.roster.sun_day, sun);
        for (int y = 0; y < kDays; ++y) {
            // A weekday clear leaves the other six weekdays alone.
            const bool hit = t.kind != ClearKind::Weekday || y == t.weekday;
            for (int n = 0; n < kSlotsPerDay; ++n) {
                const int i = slot_index(y, n);
                EXPECT_EQ(s.roster.line_names[i].isEmpty(), hit && t.names) << int(t.kind) << y;
                EXPECT_EQ(s.roster.line_allowances[i] == 0 && s.roster.line_sales[i] == 0,
                          hit && t.money);
                // Period 4's end is never 0 in numbered, so 0 there means the times were cleared.
                EXPECT_EQ(s.roster.end(y, n, 4) == 0, hit && t.times);
            }
        }
        // A member clear leaves a single entry named 未登録 with its fixed pay string and default
        // bands; the other clears keep all three members.
        EXPECT_EQ(s.members.count, t.members ? 1 : 3);
        if (t.members) {
            EXPECT_EQ(s.members.names[0], "未登録");
            EXPECT_EQ(s.members.pay_strings[0], "未登録・・・時給　　000000　0000　0000　0000");
            EXPECT_EQ(s.members.bands, Bands{});
        }
    }
}

TEST(CopyClear, WeekdayQuestionsAndCompletions) {
    // Weekday 0 is named Sunday in the question and weekday 4 Thursday in the completion text.
    // Clearing work data asks twice, and clearing member info asks once.
    EXPECT_EQ(clear_plan(ClearKind::Weekday, 0).questions,
              QStringList{"日曜日のデータをクリアします。大丈夫ですか？"});
    EXPECT_EQ(clear_plan(ClearKind::Weekday, 4).done, "木曜日のデータをクリアしました。");
    EXPECT_EQ(clear_plan(ClearKind::WorkData).questions.size(), 2);
    EXPECT_EQ(clear_plan(ClearKind::MemberInfo).questions.size(), 1);
}

}  // namespace
}  // namespace hm
