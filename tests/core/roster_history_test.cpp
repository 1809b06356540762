#include "core/roster_history.h"

#include <gtest/gtest.h>

#include "core/copy_clear.h"
#include "core/data_files.h"
#include "support/same_state.h"
#include "support/test_folder.h"
#include "text/text_file.h"

namespace hm {
namespace {

// The full fixture loaded as start-up loads it.
struct Loaded {
    Loaded() {
        folder.copy_fixture("full");
        load_all(s, [](const QString& text) { FAIL() << text.toStdString(); });
    }
    // Every working file holds exactly what the writers give for memory, and a fresh start
    // reads back the state in memory.
    void expect_disk_matches_memory() const {
        for (DataFile f : test::kAllDataFiles) {
            EXPECT_EQ(folder.get(file_name(f)), file_bytes(s, f)) << file_name(f).toStdString();
        }
        Session fresh{ProgramFolder(folder.root())};
        load_all(fresh, [](const QString& text) { FAIL() << text.toStdString(); });
        test::expect_same_state(fresh, s);
    }
    // An edit as the windows make it: change, write, record.
    void edit(const QString& name, const std::function<void(WeekRoster&)>& change,
              const std::vector<DataFile>& files) {
        const WeekRoster before = s.roster;
        change(s.roster);
        ASSERT_FALSE(store_all(s, files));
        s.history.record(name, before, s.roster, files);
    }

    test::TestFolder folder;
    Session s{ProgramFolder(folder.root())};
};

void copy_monday_to_thursday(WeekRoster& r) { copy_slots(r, {CopyMode::Weekday, 1, -1, 4, -1}); }

TEST(RosterHistory, UndoAndRedoPutBackTheRosterAndItsFiles) {
    Loaded t;
    const WeekRoster original = t.s.roster;
    t.edit("曜日毎コピー", copy_monday_to_thursday, copy_files());
    const WeekRoster copied = t.s.roster;
    ASSERT_FALSE(same_tables(original, copied));
    EXPECT_EQ(t.s.history.undo_step()->name, QString("曜日毎コピー"));

    EXPECT_EQ(undo_edit(t.s), HistoryResult::Done);
    EXPECT_TRUE(same_tables(t.s.roster, original));
    t.expect_disk_matches_memory();
    EXPECT_EQ(t.s.history.undo_count(), 0);
    EXPECT_EQ(t.s.history.redo_count(), 1);
    EXPECT_EQ(undo_edit(t.s), HistoryResult::Nothing);

    EXPECT_EQ(redo_edit(t.s), HistoryResult::Done);
    EXPECT_TRUE(same_tables(t.s.roster, copied));
    t.expect_disk_matches_memory();
    EXPECT_EQ(redo_edit(t.s), HistoryResult::Nothing);
}

TEST(RosterHistory, StepsUndoInTurnAndANewEditDropsTheRedoSteps) {
    Loaded t;
    const WeekRoster r0 = t.s.roster;
    const auto set_time = [](float v) {
        return [v](WeekRoster& r) { r.period_times[start_index(2, 0, 1)] = v; };
    };
    t.edit("時間入力", set_time(1), {DataFile::Time});
    const WeekRoster r1 = t.s.roster;
    t.edit("手当・売上", [](WeekRoster& r) { r.line_allowances[5] = 123; }, {DataFile::Teabua});
    t.edit("時間入力", set_time(2), {DataFile::Time});
    ASSERT_EQ(t.s.history.undo_count(), 3);

    ASSERT_EQ(undo_edit(t.s), HistoryResult::Done);
    ASSERT_EQ(undo_edit(t.s), HistoryResult::Done);
    EXPECT_TRUE(same_tables(t.s.roster, r1));
    t.expect_disk_matches_memory();
    EXPECT_EQ(t.s.history.redo_step()->name, QString("手当・売上"));

    t.edit("メンバー選択", [](WeekRoster& r) { r.line_names[7] = "新人"; }, {DataFile::Yobimem});
    EXPECT_EQ(t.s.history.redo_count(), 0);
    EXPECT_EQ(t.s.history.undo_count(), 2);
    ASSERT_EQ(undo_edit(t.s), HistoryResult::Done);
    ASSERT_EQ(undo_edit(t.s), HistoryResult::Done);
    EXPECT_TRUE(same_tables(t.s.roster, r0));
    t.expect_disk_matches_memory();
}

TEST(RosterHistory, AnEditThatChangedNothingIsNoStep) {
    RosterHistory h;
    int changes = 0;
    h.set_on_change([&] { ++changes; });
    const WeekRoster r;
    EXPECT_FALSE(h.record("時間入力", r, r, {DataFile::Time}));
    EXPECT_EQ(h.undo_step(), nullptr);
    EXPECT_EQ(changes, 0);
    WeekRoster other = r;
    other.line_sales[3] = 1;
    EXPECT_TRUE(h.record("手当・売上", r, other, {DataFile::Teabua}));
    EXPECT_EQ(changes, 1);
    h.clear();
    EXPECT_EQ(h.undo_step(), nullptr);
    EXPECT_EQ(changes, 2);
}

TEST(RosterHistory, KeepsTheLastHundredSteps) {
    Loaded t;
    std::vector<WeekRoster> states{t.s.roster};
    for (int i = 1; i <= RosterHistory::kMaxSteps + 20; ++i) {
        t.edit("手当・売上", [i](WeekRoster& r) { r.line_allowances[kSlots - 1] = float(i); },
               {DataFile::Teabua});
        states.push_back(t.s.roster);
    }
    EXPECT_EQ(t.s.history.undo_count(), RosterHistory::kMaxSteps);
    for (int i = 0; i < RosterHistory::kMaxSteps; ++i)
        ASSERT_EQ(undo_edit(t.s), HistoryResult::Done);
    EXPECT_EQ(undo_edit(t.s), HistoryResult::Nothing);
    // The oldest twenty steps were dropped: the roster stops where the kept ones began.
    EXPECT_TRUE(same_tables(t.s.roster, states[20]));
    t.expect_disk_matches_memory();
    EXPECT_EQ(t.s.history.redo_count(), RosterHistory::kMaxSteps);
}

TEST(RosterHistory, UndoLeavesValuesTheStepNeverTouched) {
    Loaded t;
    t.edit("時間入力", [](WeekRoster& r) { r.period_times[start_index(0, 0, 1)] = 3; },
           {DataFile::Time});
    // A value changed in memory without a step (a write that failed) stays where it is, and
    // goes to disk with the undo's write of the same file.
    t.s.roster.period_times[start_index(5, 3, 2)] = 4.5f;
    const float kept_start = t.s.roster.period_times[start_index(5, 3, 2)];
    const WeekRoster before = t.s.history.undo_step()->before;
    ASSERT_EQ(undo_edit(t.s), HistoryResult::Done);
    EXPECT_EQ(t.s.roster.period_times[start_index(0, 0, 1)],
              before.period_times[start_index(0, 0, 1)]);
    EXPECT_EQ(t.s.roster.period_times[start_index(5, 3, 2)], kept_start);
    t.expect_disk_matches_memory();
}

TEST(RosterHistory, AFailedWriteLeavesFilesMemoryAndHistory) {
    Loaded t;
    t.edit("曜日毎コピー", copy_monday_to_thursday, copy_files());
    const WeekRoster copied = t.s.roster;
    QList<QByteArray> files;
    for (DataFile f : test::kAllDataFiles) files << t.folder.get(file_name(f));
    {
        // time.dat is the second file of the copy: the first is ready by then and must not land.
        text::testing::WriteFault fault(100, data_path(t.s, DataFile::Time));
        EXPECT_EQ(undo_edit(t.s), HistoryResult::WriteFailed);
    }
    EXPECT_TRUE(same_tables(t.s.roster, copied));
    QList<QByteArray> after;
    for (DataFile f : test::kAllDataFiles) after << t.folder.get(file_name(f));
    EXPECT_EQ(after, files);
    EXPECT_EQ(t.s.history.undo_count(), 1);
    EXPECT_EQ(t.s.history.redo_count(), 0);
    // The step is still there to undo once the disk takes writes again.
    EXPECT_EQ(undo_edit(t.s), HistoryResult::Done);
    t.expect_disk_matches_memory();
}

// A whole step keeps the files' bytes as the disk held them; one that changed nothing in
// memory or on disk is no step.
TEST(RosterHistory, WholeStepOfADateChange) {
    Loaded t;
    const QByteArray hand_written = "2026\r\n12\r\n6\r\n";
    t.folder.put("day.dat", hand_written);
    const auto change_to = [&t](const QDate& sun_day) {
        const WeekRoster before = t.s.roster;
        WholeState kept = take_whole_state(t.s, {DataFile::Day});
        t.s.roster.sun_day = sun_day;
        EXPECT_TRUE(store(t.s, DataFile::Day));
        return t.s.history.record_whole("日付設定", before, std::move(kept), t.s, {DataFile::Day});
    };
    const QDate week = t.s.roster.sun_day;
    EXPECT_TRUE(change_to(week));  // the same week, but day.dat took the program's form
    EXPECT_FALSE(change_to(week));
    EXPECT_TRUE(change_to(week.addDays(7)));
    EXPECT_EQ(t.s.history.undo_count(), 2);
    ASSERT_EQ(undo_edit(t.s), HistoryResult::Done);
    EXPECT_EQ(t.s.roster.sun_day, week);
    t.expect_disk_matches_memory();
    ASSERT_EQ(undo_edit(t.s), HistoryResult::Done);
    EXPECT_EQ(t.folder.get("day.dat"), hand_written);
    ASSERT_EQ(redo_edit(t.s), HistoryResult::Done);
    ASSERT_EQ(redo_edit(t.s), HistoryResult::Done);
    EXPECT_EQ(t.s.roster.sun_day, week.addDays(7));
    t.expect_disk_matches_memory();
}

TEST(RosterHistory, ChangedDaysOfAStep) {
    WeekRoster a;
    WeekRoster b = a;
    b.period_times[end_index(2, 0, 4)] = kNextDay;    // Tuesday's piece
    b.period_times[start_index(3, 0, 4)] = kPrevDay;  // and Wednesday's
    RosterStep step{"時間入力", a, b, {DataFile::Time}, {}, {}};
    EXPECT_EQ(changed_days(step), (std::array<bool, kDays>{false, false, true, true}));
    b = a;
    b.line_names[slot_index(6, kRed, 8)] = "X";
    step.after = b;
    EXPECT_EQ(changed_days(step),
              (std::array<bool, kDays>{false, false, false, false, false, false, true}));
}

}  // namespace
}  // namespace hm
