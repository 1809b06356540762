// Entering periods: lists, the update's checks in order, overlap, carry-over, amounts, and the
// roster-view helpers.

#include "core/time_entry.h"

#include <gtest/gtest.h>

namespace hm {
namespace {

using M = EntryMessage;
// Titles of the two dialog kinds the entry checks can raise.
const QString kCaution = "注意";
const QString kInputError = "入力ミス";

// Builds an expected message: warnings use the caution title and warning icon, errors the
// input-error title and error icon.
M warn(const QString& text) { return {kCaution, text, MsgIcon::Warning}; }
M error(const QString& text) { return {kInputError, text, MsgIcon::Error}; }

// Keeps only Message events, in their original order, so tests compare dialogs without the Stored
// events mixed in.
std::vector<M> messages(const UpdateResult& r) {
    std::vector<M> out;
    for (const EntryEvent& e : r.events) {
        if (e.kind == EntryEvent::Message) out.push_back(e.message);
    }
    return out;
}

// Counts Stored events: 1 for an ordinary store, 2 when a piece is also carried into the next day.
int stores(const UpdateResult& r) {
    int n = 0;
    for (const EntryEvent& e : r.events) n += e.kind == EntryEvent::Stored;
    return n;
}

TEST(TimeEntry, HourLists) {
    EXPECT_EQ(start_hour_items(0).mid(0, 3), (QStringList{"前日", "　０", "　１"}));
    EXPECT_EQ(start_hour_items(0).last(), "２４");
    EXPECT_EQ(start_hour_items(5).mid(1, 1), QStringList{"　５"});
    EXPECT_EQ(start_hour_items(5)[20], "２４");
    EXPECT_EQ(start_hour_items(5)[21], "　１");
    EXPECT_EQ(start_hour_items(5)[24], "　４");
    EXPECT_EQ(start_hour_items(5).last(), "翌５");
    EXPECT_EQ(start_hour_items(5).size(), 26);
    // With the flag true the end list continues after 翌日 (index 25) with 翌０..翌16, giving 26 + 17 =
    // 43 items. Two-digit next-day hours switch to ASCII digits.
    const QStringList end4 = end_hour_items(0, true);
    ASSERT_EQ(end4.size(), 43);
    EXPECT_EQ(end4[25], "翌日");
    EXPECT_EQ(end4[26], "翌０");
    EXPECT_EQ(end4[35], "翌９");
    EXPECT_EQ(end4[36], "翌10");
    EXPECT_EQ(end4.last(), "翌16");
    EXPECT_EQ(end_hour_items(7, false).size(), 26);
    EXPECT_EQ(end_hour_items(7, false)[24], "翌７");
    // The first argument is added to the day start: 3 + 7 shows as 翌10.
    EXPECT_EQ(next_day_item(0, 7), "翌７");
    EXPECT_EQ(next_day_item(3, 7), "翌10");
}

TEST(TimeEntry, ListsForStoredPeriods) {
    EXPECT_EQ(lists_for(0, 0), (FrameLists{-1, 0, -1, 0}));
    EXPECT_EQ(lists_for(-1, 6), (FrameLists{0, 0, 6, 0}));
    EXPECT_EQ(lists_for(22, 25), (FrameLists{23, 0, 25, 0}));
    EXPECT_EQ(lists_for(7.5f, 16.25f), (FrameLists{8, 2, 16, 1}));
}

struct UpdateCase {
    const char* name;
    FrameLists input;
    // Hour the day begins at; it changes the wording of the midnight and 翌 messages.
    float day_start = 0;
    // 0 means quarter hours; 1 means the 30-minute unit, which corrects :15 and :45 with a
    // warning.
    int time_unit = 0;
    // One-based frame number, 1 to 4, of the frame being updated.
    int frame = 1;
    std::vector<M> expected_messages = {};
    std::optional<std::pair<float, float>> stored = std::nullopt;  // none: refused or blank
    bool input3_stored = false;                                    // input 3 holds 11:00..13:00
};

// Lists: start hour index = relative hour + 1 (0 = 前日), end hour index = relative hour
// (25 = 翌日), minutes 0..3 quarters.
std::vector<UpdateCase> update_cases() {
    // Shared message texts. When the day start is not 0 they are reworded with that hour, as the
    // "day from 5" and "day from 10" cases show.
    const QString end_midnight = "終了時刻が夜中の0時の時は、0時ではなく、24時で入力して下さい。";
    const QString start_midnight = "開始時刻が夜中の0時の時は、24時ではなく、0時で入力して下さい。";
    const QString start24 = "24時以降を開始時刻に設定することは出来ません";
    return {
        {"7:30 to 16:00", {8, 2, 16, 0}, 0, 0, 1, {}, std::pair{7.5f, 16.0f}},
        {"relative 0:00 to 0:00 is a clear", {1, 0, 0, 0}, 0, 0, 2, {}, std::pair{0.0f, 0.0f}},
        {"22:00 to 翌日", {23, 0, 25, 3}, 0, 0, 1, {}, std::pair{22.0f, 25.0f}},
        {"前日 to 6:00, minutes ignored", {0, 2, 6, 0}, 0, 0, 1, {}, std::pair{-1.0f, 6.0f}},
        {"前日 to relative 0:00", {0, 0, 0, 0}, 0, 0, 1, {}, std::pair{-1.0f, 0.0f}},
        {"8:00 to 8:00",
         {9, 0, 8, 0},
         0,
         0,
         1,
         {error("開始時間と終了時間が同じです。入力し直して下さい。")}},
        {"17:00 to 0:00",
         {18, 0, 0, 0},
         0,
         0,
         1,
         {error("開始時刻のほうが終了時刻よりも遅くなっています。"), warn(end_midnight)}},
        {"17:00 to 0:00, day from 5",
         {18, 0, 0, 0},
         5,
         0,
         1,
         {error("開始時刻のほうが終了時刻よりも遅くなっています。"),
          warn("終了時刻が一日の始まりの時刻と同じ時は、5時ではなく、翌5時で入力して下さい。")}},
        {"24:00 to 8:00",
         {25, 0, 8, 0},
         0,
         0,
         1,
         {error("開始時刻のほうが終了時刻よりも遅くなっています。"), warn(start24)}},
        {"24:15 to 8:00",
         {25, 1, 8, 0},
         0,
         0,
         1,
         {error("開始時刻のほうが終了時刻よりも遅くなっています。"), warn(start_midnight),
          warn(start24)}},
        {"24:15 to 8:00, day from 10",
         {25, 1, 8, 0},
         10,
         0,
         1,
         {error("開始時刻のほうが終了時刻よりも遅くなっています。"),
          warn("開始時刻が一日の始まりの時刻と同じ時は、翌10時ではなく、10時で入力して下さい。"),
          warn("翌10時以降を開始時刻に設定することは出来ません")}},
        {"24:00 to 24:00",
         {25, 0, 24, 0},
         0,
         0,
         1,
         {error("開始時間と終了時間が同じです。入力し直して下さい。"), warn(start24)}},
        {"end 24:30",
         {9, 0, 24, 2},
         0,
         0,
         1,
         {warn("24時までしか入力できません。24時を過ぎる時は、「翌日」とし、過ぎた分は次の日で入力"
               "して下さい。")}},
        {"end 24:30, day from 5",
         {9, 0, 24, 2},
         5,
         0,
         1,
         {warn("翌5時までしか入力できません。翌5時を過ぎる時は、「翌日」とし、過ぎた分は次の日で入"
               "力して下さい。")}},
        {"end 24:00", {9, 0, 24, 0}, 0, 0, 1, {}, std::pair{8.0f, 24.0f}},
        {"30-minute unit corrects once",
         {9, 1, 12, 3},
         0,
         1,
         1,
         {warn("時間の単位は３０分です。１５分は００分に、４５分は３０分に修正しました。")},
         std::pair{8.0f, 12.5f}},
        {"blank minute, even in the 30-minute unit",
         {9, -1, 12, 3},
         0,
         1,
         1,
         {warn("時間入力に空欄があります。入力し直すか、クリアして下さい。")}},
        {"blank hour",
         {-1, 0, 12, 0},
         0,
         0,
         3,
         {warn("時間入力に空欄があります。入力し直すか、クリアして下さい。")}},
        {"overlap with input 3",
         {12, 0, 14, 0},
         0,
         0,
         2,
         {warn("入力した時間が入力３と重なっています。このままだと、二重に集計されます。元に戻しま"
               "す。")},
         std::nullopt,
         true},
        {"touching input 3 does not overlap",
         {10, 0, 11, 0},
         0,
         0,
         2,
         {},
         std::pair{9.0f, 11.0f},
         true},
    };
}

// Every case edits one slot of weekday 2. Input 3 may hold 11..13 for the overlap cases, the other
// frames show blank lists, and the case's input replaces the chosen frame's lists.
TEST(TimeEntry, UpdateTable) {
    for (const UpdateCase& c : update_cases()) {
        SCOPED_TRACE(c.name);
        WeekRoster roster;
        const SlotId slot{2, kBlue, 3};
        // 0..0 is an empty input, so cases without input 3 have nothing to overlap.
        const float s3 = c.input3_stored ? 11 : 0, e3 = c.input3_stored ? 13 : 0;
        roster.period_times[start_index(2, slot.n(), 3)] = s3;
        roster.period_times[end_index(2, slot.n(), 3)] = e3;
        std::array<FrameLists, 4> lists{lists_for(0, 0), lists_for(0, 0), lists_for(s3, e3),
                                        lists_for(0, 0)};
        lists[c.frame - 1] = c.input;
        // The copy lets refused and blank results be checked for leaving every stored time
        // untouched.
        const WeekRoster before = roster;
        // false is not a clear; the clear test below passes true.
        const UpdateResult r =
            update_frame(roster, slot, c.frame, false, lists, c.day_start, c.time_unit);
        EXPECT_EQ(messages(r), c.expected_messages);
        if (c.stored) {
            EXPECT_EQ(stores(r), 1);
            EXPECT_EQ(roster.start(2, slot.n(), c.frame), c.stored->first);
            EXPECT_EQ(roster.end(2, slot.n(), c.frame), c.stored->second);
        } else {
            EXPECT_EQ(stores(r), 0);
            EXPECT_EQ(roster.period_times, before.period_times);
            // Blank input returns the lists unchanged. A refusal resets every frame to its stored
            // period: frame 3 back to 11..13 or blank, and the edited frame back to blank.
            if (!r.blank) {
                // Refused: every frame shows the stored periods again.
                EXPECT_TRUE(r.refused);
                EXPECT_EQ(r.lists[2], lists_for(s3, e3));
                // Checks the edited frame, or frame 1 when frame 3 was the one edited.
                EXPECT_EQ(r.lists[c.frame - 1 == 2 ? 0 : c.frame - 1], lists_for(0, 0));
            } else {
                EXPECT_EQ(r.lists, lists);  // nothing reset
            }
        }
    }
}

// Inputs k hold k*5..k*5+2, e.g. input 2 holds 10..12. Clearing frame 2 zeroes only that input and
// blanks only its lists.
TEST(TimeEntry, ClearEmptiesOneInputAndBlanksItsFrame) {
    WeekRoster roster;
    const SlotId slot{0, kRed, 0};
    for (int k = 1; k <= 4; ++k) {
        roster.period_times[start_index(0, slot.n(), k)] = float(k * 5);
        roster.period_times[end_index(0, slot.n(), k)] = float(k * 5 + 2);
    }
    std::array<FrameLists, 4> lists{};
    for (int k = 1; k <= 4; ++k) lists[k - 1] = lists_for(k * 5, k * 5 + 2);
    lists[2] = {3, 1, 4, 0};  // frame 3 holds an unsaved choice
    const UpdateResult r = update_frame(roster, slot, 2, true, lists, 0, 0);
    EXPECT_TRUE(messages(r).empty());
    EXPECT_EQ(roster.start(0, slot.n(), 2), 0.0f);
    EXPECT_EQ(roster.end(0, slot.n(), 2), 0.0f);
    EXPECT_EQ(roster.start(0, slot.n(), 1), 5.0f);
    EXPECT_EQ(r.lists[1], (FrameLists{-1, 0, -1, 0}));
    EXPECT_EQ(r.lists[2], (FrameLists{3, 1, 4, 0}));  // other frames keep the user's choices
}

struct CarryCase {
    const char* name;
    int weekday_index;
    QString here, next;
    float next_input1_start = 0, next_input1_end = 0;
    std::vector<M> expected;
    bool carried;
};

// The entry 22:00 to 翌6:30 is split: today keeps 22..25 (翌日) and the next day's input 4 gets
// -1..6.5 (前日 to 6:30), unless the next day is missing, has another member, or overlaps.
TEST(TimeEntry, NextDayCarryOver) {
    const QString member_msg =
        "翌日の同じ段の同じ色に違うメンバーが登録されています。翌日分は登録しません。";
    // Saturday, index 6, is the last day of the week, so its piece is dropped without a message.
    // Another member on the next day gives one warning. A next-day overlap gives a lead-in warning
    // followed by the overlap warning, and only today's part is stored.
    const CarryCase cases[] = {
        {"Tuesday to Wednesday", 2, "山田", "", 0, 0, {}, true},
        {"same member next day", 2, "山田", "山田", 0, 0, {}, true},
        {"no member here", 2, "", "佐藤", 0, 0, {}, true},
        {"Saturday drops the piece silently", 6, "山田", "", 0, 0, {}, false},
        {"another member next day", 2, "山田", "佐藤", 0, 0, {warn(member_msg)}, false},
        {"overlap next day",
         2,
         "山田",
         "",
         5,
         9,
         {warn("翌日で次のメッセージに示すエラーが起きています。当日分のみ登録します。"),
          warn("入力した時間が入力１と重なっています。このままだと、二重に集計されます。元に戻しま"
               "す。")},
         false},
    };
    for (const CarryCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeekRoster roster;
        const SlotId slot{c.weekday_index, kRed, 4};
        roster.line_names[slot_index(c.weekday_index, slot.n())] = c.here;
        if (c.weekday_index < 6) {
            roster.line_names[slot_index(c.weekday_index + 1, slot.n())] = c.next;
            roster.period_times[start_index(c.weekday_index + 1, slot.n(), 1)] =
                c.next_input1_start;
            roster.period_times[end_index(c.weekday_index + 1, slot.n(), 1)] = c.next_input1_end;
            // Preset 1..2 in the next day's input 4 shows whether the carry overwrote it.
            roster.period_times[start_index(c.weekday_index + 1, slot.n(), 4)] = 1;  // replaced
            roster.period_times[end_index(c.weekday_index + 1, slot.n(), 4)] = 2;
        }
        std::array<FrameLists, 4> lists{};
        lists.fill(lists_for(0, 0));
        // End hour index 26 + 6 is 翌6 in the long end list and minute index 2 is :30; today's
        // frame then shows 翌日 at index 25.
        lists[3] = {23, 0, 26 + 6, 2};  // 22:00 to 翌6 with ３０
        const UpdateResult r = update_frame(roster, slot, 4, false, lists, 0, 0);
        EXPECT_EQ(messages(r), c.expected);
        EXPECT_EQ(roster.start(c.weekday_index, slot.n(), 4), 22.0f);
        EXPECT_EQ(roster.end(c.weekday_index, slot.n(), 4), 25.0f);
        EXPECT_EQ(r.lists[3].end_hour, 25);  // frame 4 shows 翌日
        EXPECT_EQ(stores(r), c.carried ? 2 : 1);
        if (c.weekday_index < 6) {
            EXPECT_EQ(roster.start(c.weekday_index + 1, slot.n(), 4), c.carried ? -1.0f : 1.0f);
            EXPECT_EQ(roster.end(c.weekday_index + 1, slot.n(), 4), c.carried ? 6.5f : 2.0f);
            // A carry never writes the next day's member name.
            EXPECT_EQ(roster.line_names[slot_index(c.weekday_index + 1, slot.n())], c.next);
        }
    }
}

// Results are indexed by input minus one. Here frame 2 is tested against stored input 1.
TEST(TimeEntry, Overlap) {
    WeekRoster roster;
    const SlotId slot{1, kBlue, 0};
    const auto set = [&](int k, float s, float e) {
        roster.period_times[start_index(1, 0, k)] = s;
        roster.period_times[end_index(1, 0, k)] = e;
    };
    set(1, 12, 15);
    // 9..12 against 12..15 only touches at 12 and counts as no overlap; 11.5..15 does overlap.
    EXPECT_EQ(overlapping_inputs(roster, slot, 2, 9, 12), (std::array<bool, 4>{}));
    set(1, 11.5f, 15);
    EXPECT_EQ(overlapping_inputs(roster, slot, 2, 9, 12),
              (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(overlapping_inputs(roster, slot, 2, 9, 9),
              (std::array<bool, 4>{}));  // empty never tested
    set(1, 22, 25);
    // 22..25 and -1..6 share no hours in the same day, so there is no overlap.
    EXPECT_EQ(overlapping_inputs(roster, slot, 2, -1, 6), (std::array<bool, 4>{}));
    set(1, 0, 0);
    EXPECT_EQ(overlapping_inputs(roster, slot, 2, -1, 6), (std::array<bool, 4>{}));  // stored empty
}

// Full-width digits are accepted, and halves round up (12.5 gives 13). -0.3 and -1 become 0
// silently, but -2 gives 0 with a message; empty or non-numeric text gives 0 silently; 10000
// exceeds 9999 and gives 0 with a message.
TEST(TimeEntry, AllowanceAndSales) {
    struct Row {
        QString typed;
        float value;
        QString shown;
        bool message;
    };
    const Row allowances[] = {{"１２００", 1200, "1200", false},
                              {"12.5", 13, "13", false},
                              {"12.4", 12, "12", false},
                              {"-0.3", 0, "0", false},
                              {"-1", 0, "0", false},
                              {"-2", 0, "0", true},
                              {"", 0, "0", false},
                              {"abc", 0, "0", false},
                              {"10000", 0, "0", true},
                              {"9999", 9999, "9999", false}};
    for (const Row& r : allowances) {
        SCOPED_TRACE(r.typed.toStdString());
        const AmountResult a = allowance_from_text(r.typed);
        EXPECT_EQ(a.value, r.value);
        EXPECT_EQ(a.text, r.shown);
        EXPECT_EQ(a.message.has_value(), r.message);
    }
    EXPECT_EQ(allowance_from_text("-2").message, "手当は、0～9999円の間で入力し直して下さい。");
    // Sales take the same path with a limit of 999999; 1000000 gives 0 and a message.
    EXPECT_EQ(sales_from_text("999999").value, 999999.0f);
    EXPECT_EQ(sales_from_text("1000000").message, "売上は、0～999999円の間で入力し直して下さい。");
    EXPECT_EQ(sales_from_text("1000000").value, 0.0f);
}

TEST(TimeEntry, PeriodUnderThePointer) {
    WeekRoster roster;
    roster.period_times[start_index(0, 0, 1)] = 9;
    roster.period_times[end_index(0, 0, 1)] = 12;
    roster.period_times[start_index(0, 0, 2)] = 12;
    roster.period_times[end_index(0, 0, 2)] = 15;
    roster.period_times[start_index(0, 0, 3)] = 22;
    roster.period_times[end_index(0, 0, 3)] = 25;
    // 12.0 lies in both 9..12 and 12..15 and input 2 is returned, so a start counts as inside its
    // period and an end does not.
    EXPECT_EQ(period_at(roster, 0, 0, 12.0), 2);
    EXPECT_EQ(period_at(roster, 0, 0, 23.0), 3);
    EXPECT_EQ(period_at(roster, 0, 0, 17.0), std::nullopt);
    EXPECT_EQ(period_at(roster, 0, 0, 0.0), std::nullopt);  // the empty input 4 is no period
    // 25 shows as 翌日 and -1 as 前日. The third argument is the day start added to relative hours:
    // 6.25 + 20 = 26.25 shows as 2:15.
    EXPECT_EQ(period_text(22, 25, 0), "22:00～翌日");
    EXPECT_EQ(period_text(7.5f, 17, 0), "7:30～17:00");
    EXPECT_EQ(period_text(-1, 6.25f, 20), "前日～2:15");
}

TEST(TimeEntry, SnappingAndTakeOver) {
    // snap goes to the nearest quarter: 7.4 is 0.1 from 7.5 but 0.15 from 7.25. In the 30-minute
    // unit, 7.2 falls to 07:00.
    EXPECT_EQ(snap(7.4, 0, 0).clock, "07:30");
    EXPECT_EQ(snap(15.9, 0, 0).clock, "16:00");
    EXPECT_EQ(snap(7.2, 0, 1).clock, "07:00");
    EXPECT_EQ(snap(7.4, 0, 1).clock, "07:30");
    // The clock is the relative time plus the day start, not wrapped: 24 + 1 shows as 25:00, and
    // relative 02:00 with a start of 6 shows 08:00.
    EXPECT_EQ(snap(23.9, 1, 0).clock, "25:00");
    EXPECT_EQ(snap(2.1, 6, 0).relative, "02:00");
    EXPECT_EQ(snap(2.1, 6, 0).clock, "08:00");
    EXPECT_EQ(relative_hours("07:30"), 7.5);
    // Past 24 shows 翌日 and below 0 shows 前日; 7.8 gives 07:45, its nearest quarter.
    EXPECT_EQ(drag_end_text(24.5, 0, 0, false), "翌日");
    EXPECT_EQ(drag_end_text(-0.5, 0, 0, false), "前日");
    EXPECT_EQ(drag_end_text(7.8, 0, 1, true), "07:45");

    // take_over reads a period text back into list indices. With a day start of 5, clock 04:00 is
    // relative 23 and gives start index 24, while 06:00 is relative 1.
    EXPECT_EQ(take_over("07:30～16:00", 0), (FrameLists{8, 2, 16, 0}));
    EXPECT_EQ(take_over("前日～09:15", 0), (FrameLists{0, 0, 9, 1}));
    EXPECT_EQ(take_over("22:00～翌日", 0), (FrameLists{23, 0, 25, 0}));
    EXPECT_EQ(take_over("04:00～06:00", 5), (FrameLists{24, 0, 1, 0}));
    EXPECT_EQ(take_over("", 0), std::nullopt);
    // A line to the right edge of a day from 6 reads 06:00 at its end: the end of the day.
    EXPECT_EQ(take_over("20:00～06:00", 6), (FrameLists{15, 0, 24, 0}));
    // A drag ending left of the grid has no end: the frame asks for one.
    EXPECT_EQ(take_over("07:30～前日", 0), (FrameLists{8, 2, -1, 0}));
    EXPECT_EQ(take_over("07:30～--:--", 0), (FrameLists{8, 2, -1, 0}));
}

// A registered member's pay string is split into a type and four amounts, each with 円 appended. A
// pay string with nothing after the name gives an empty type and a bare 円. An empty name, or a
// name beyond count, shows なし.
TEST(TimeEntry, PayView) {
    MemberRegistry m = MemberRegistry::fallback();
    m.count = 2;
    m.names[0] = "山田";
    m.pay_strings[0] = "山田・・・・時給　　001000　1250　1100　1300";
    m.names[1] = "佐藤";
    m.pay_strings[1] = "佐藤・・・・";
    EXPECT_EQ(pay_view(m, "山田"),
              (std::array<QString, 6>{"山田", "時給　", "001000円", "1250円", "1100円", "1300円"}));
    EXPECT_EQ(pay_view(m, "佐藤"), (std::array<QString, 6>{"佐藤", "", "円", "円", "円", "円"}));
    EXPECT_EQ(pay_view(m, ""),
              (std::array<QString, 6>{"", "なし", "なし", "なし", "なし", "なし"}));
    m.names[2] = "田中";  // beyond the count: not registered
    EXPECT_EQ(pay_view(m, "田中")[1], "なし");
}

}  // namespace
}  // namespace hm
