// The 編集 menu of the main window: roster edits made in the time entry dialog, the copy window
// and the クリア menu, opened weeks, date changes and 全部クリア undone and redone with Ctrl+Z and
// Ctrl+Y, the working files checked on disk after every step, a write that fails during an undo,
// the depth of the history, and the operation that clears it.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "core/data_files.h"
#include "draw/day_panel.h"
#include "io/saved_week.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "text/text_file.h"
#include "ui/main_window/day_panel_view.h"
#include "ui/main_window/main_window.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

constexpr DataFile kAllFiles[] = {DataFile::Day,    DataFile::Yobimem, DataFile::Time,
                                  DataFile::Teabua, DataFile::Mem,     DataFile::Jyoho,
                                  DataFile::Opt};

bool same_tables_and_date(const WeekRoster& a, const WeekRoster& b) {
    return a.sun_day == b.sun_day && a.period_times == b.period_times &&
           a.line_names == b.line_names && a.line_allowances == b.line_allowances &&
           a.line_sales == b.line_sales;
}

// Memory as the working files hold it: the roster with its date, the registry up to its
// count, the options.
struct State {
    WeekRoster roster;
    MemberRegistry members;
    Options options;

    bool operator==(const State& o) const {
        if (!same_tables_and_date(roster, o.roster) || members.count != o.members.count ||
            !(members.bands == o.members.bands) || !(options == o.options))
            return false;
        for (int i = 0; i < members.count; ++i) {
            if (members.names[i] != o.members.names[i] ||
                members.pay_strings[i] != o.members.pay_strings[i])
                return false;
        }
        return true;
    }
};

// A fixture in a shown, active main window. The time entry cases read easiest with the day
// from midnight and quarter hours, written to opt.dat so that the disk holds the same state.
struct Started : test::MainWindowOn {
    Started(io::PrintTarget& print, const char* fixture) : MainWindowOn(print) {
        folder.copy_fixture(fixture);
        w.load();
        if (QString(fixture) == "base") {
            s.options.day_start = 0;
            s.options.time_unit = 0;
            if (!store(s, DataFile::Opt)) qFatal("cannot write opt.dat");
        }
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) qFatal("the main window did not become active");
    }

    QAction* undo_item() const { return w.action("undoAction"); }
    QAction* redo_item() const { return w.action("redoAction"); }
    // The keys go where the user's keys go: to the widget in focus.
    QWidget* key_target() { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; }
    void undo() { QTest::keyClick(key_target(), Qt::Key_Z, Qt::ControlModifier); }
    void redo() { QTest::keyClick(key_target(), Qt::Key_Y, Qt::ControlModifier); }

    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> f;
        for (DataFile file : kAllFiles) f[file_name(file)] = folder.get(file_name(file));
        return f;
    }
    // Memory holds `expected`, every working file holds exactly what the program writes for
    // the state in memory, and a fresh start reads that state back.
    bool disk_and_memory_are(const WeekRoster& expected) const {
        if (!same_tables_and_date(s.roster, expected)) {
            qWarning("memory differs");
            return false;
        }
        for (DataFile f : kAllFiles) {
            if (folder.get(file_name(f)) != file_bytes(s, f)) {
                qWarning("%s differs from memory", qPrintable(file_name(f)));
                return false;
            }
        }
        Session fresh{ProgramFolder(folder.root())};
        load_all(fresh, [](const QString& text) { qFatal("warning %s", qPrintable(text)); });
        return same_tables_and_date(fresh.roster, expected) && fresh.options == s.options;
    }

    // The session as the files hold it.
    State state() const { return {s.roster, s.members, s.options}; }

    // ファイル > 開く on the saved week base.dat (Sunday 2009-04-19), answered Yes.
    void open_saved_week() {
        QDir().mkpath(s.folder.files());
        QFile::copy(QStringLiteral(HM_TEST_DATA "/weeks/base.dat"), s.folder.files() + "/base.dat");
        boxes.queue(ui::Answer::Yes);
        w.action("openFileAction")->trigger();
        ui::WeekFilesDialog* d = w.files_dialog();
        if (!d || !d->isVisible()) qFatal("the file dialog did not appear");
        auto* list = d->findChild<QListWidget*>("fileList");
        const QList<QListWidgetItem*> found = list->findItems("base.dat", Qt::MatchExactly);
        if (found.size() != 1) qFatal("base.dat is not listed");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
        boxes.queue(ui::Answer::Yes);
        QTest::mouseClick(d->findChild<QPushButton*>("openButton"), Qt::LeftButton);
        if (boxes.texts().back() != io::msg::kOpened) qFatal("the week was not opened");
    }

    QPushButton* main_button(const char* name) const { return w.findChild<QPushButton*>(name); }
    template <class T>
    T* in_entry(const char* name) const {
        return w.time_entry() ? w.time_entry()->findChild<T*>(name) : nullptr;
    }
    bool entry_open() const { return w.time_entry() && w.time_entry()->isVisible(); }

    // 曜日毎コピー from one weekday onto another, answered Yes (or `answer`).
    void copy_weekday(int from, int to, ui::Answer answer = ui::Answer::Yes) {
        w.action("copyWeekdayAction")->trigger();
        ui::CopyDialog* c = w.copy_window();
        if (!c || !c->isVisible()) qFatal("the copy window did not appear");
        c->findChild<QComboBox*>("sourceWeekdayList")->setCurrentIndex(from);
        c->findChild<QComboBox*>("destinationWeekdayList")->setCurrentIndex(to);
        boxes.queue(answer);
        QTest::mouseClick(c->findChild<QPushButton*>("copyButton"), Qt::LeftButton);
    }
};

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    io::PrintTarget& print_ = printing_.print;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void the_menu_starts_disabled_and_names_what_it_undoes() {
        Started t(print_, "full");
        QCOMPARE(t.undo_item()->text(), QString("元に戻す"));
        QCOMPARE(t.redo_item()->text(), QString("やり直し"));
        QVERIFY(!t.undo_item()->isEnabled() && !t.redo_item()->isEnabled());
        QCOMPARE(t.undo_item()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(t.redo_item()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
        QVERIFY(t.undo_item()->toolTip().contains("ファイルを開く"));
        QVERIFY(t.undo_item()->toolTip().contains("メンバー登録"));
        // Nothing to undo: the keys change nothing.
        const QMap<QString, QByteArray> files = t.files();
        t.undo();
        t.redo();
        QCOMPARE(t.files(), files);
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void an_entry_in_the_time_entry_dialog() {
        Started t(print_, "base");
        const WeekRoster original = t.s.roster;
        QTest::mouseClick(t.main_button("topBlueButton_2"), Qt::LeftButton);  // Sunday blue row 3
        t.w.time_entry()->set_frame_lists(1, {8, 2, 16, 0});                  // 7:30 to 16:00
        QTest::mouseClick(t.in_entry<QPushButton>("period1UpdateButton"), Qt::LeftButton);
        QVERIFY(t.boxes.shown.isEmpty());
        const WeekRoster entered = t.s.roster;
        QCOMPARE(entered.start(0, 2, 1), 7.5f);
        QVERIFY(t.disk_and_memory_are(entered));
        QCOMPARE(t.undo_item()->text(), QString("元に戻す (時間入力)"));
        QVERIFY(t.undo_item()->isEnabled() && !t.redo_item()->isEnabled());

        // The dialog would show the period just taken away: it closes. The keys work with a
        // name box in focus too (its own text undo would otherwise take them).
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        auto* name_box = t.w.findChild<QLineEdit*>("topBlueName_0");
        name_box->setFocus();
        QTest::keyClicks(name_box, "x");
        QCOMPARE(QApplication::focusWidget(), name_box);
        t.undo();
        QVERIFY(!t.entry_open());
        QVERIFY(t.disk_and_memory_are(original));
        QCOMPARE(t.redo_item()->text(), QString("やり直し (時間入力)"));
        QVERIFY(!t.undo_item()->isEnabled() && t.redo_item()->isEnabled());

        t.redo();
        QVERIFY(t.disk_and_memory_are(entered));
        QVERIFY(t.undo_item()->isEnabled() && !t.redo_item()->isEnabled());
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void a_carry_over_into_the_next_day_is_one_step() {
        Started t(print_, "base");
        const WeekRoster original = t.s.roster;
        QTest::mouseClick(t.main_button("bottomBlueButton_0"),
                          Qt::LeftButton);                         // Tuesday blue row 1
        t.w.time_entry()->set_frame_lists(4, {23, 0, 26 + 6, 2});  // 22:00 to 翌6:30
        QTest::mouseClick(t.in_entry<QPushButton>("period4UpdateButton"), Qt::LeftButton);
        QVERIFY(t.boxes.shown.isEmpty());
        const WeekRoster entered = t.s.roster;
        QCOMPARE(entered.end(2, 0, 4), kNextDay);
        QCOMPARE(entered.start(3, 0, 4), kPrevDay);
        QCOMPARE(entered.end(3, 0, 4), 6.5f);
        QCOMPARE(t.s.history.undo_count(), 1);

        // With neither day in view, the undo brings the first changed weekday to the top.
        t.w.navigate(6);  // 木 金 土
        t.undo();
        QVERIFY(t.disk_and_memory_are(original));
        QCOMPARE(t.w.top_weekday(), 2);
        QCOMPARE(t.s.history.undo_count(), 0);

        t.redo();
        QVERIFY(t.disk_and_memory_are(entered));
        QCOMPARE(t.w.top_weekday(), 2);
    }

    void a_line_drawn_on_the_grid() {
        Started t(print_, "base");
        const WeekRoster original = t.s.roster;
        QTest::mouseClick(t.main_button("middleBlueButton_3"),
                          Qt::LeftButton);  // Monday blue row 4
        t.in_entry<QCheckBox>("lineInputCheck")->setChecked(true);
        auto* grid = t.w.findChild<ui::DayPanelView*>("middleGrid");
        const auto at = [grid](double hours) {
            return grid->from_units(QPointF(hours * draw::kUnitsPerHour, 800)).toPoint();
        };
        QTest::mousePress(grid, Qt::LeftButton, {}, at(7.4));
        QMouseEvent move(QEvent::MouseMove, at(15.9), grid->mapToGlobal(at(15.9)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, at(15.9));
        QTest::mouseDClick(t.in_entry<QGroupBox>("period2Frame"), Qt::LeftButton);
        QTest::mouseClick(t.in_entry<QPushButton>("period2UpdateButton"), Qt::LeftButton);
        QVERIFY(t.boxes.shown.isEmpty());
        const WeekRoster drawn = t.s.roster;
        QCOMPARE(drawn.start(1, 3, 2), 7.5f);
        QCOMPARE(drawn.end(1, 3, 2), 16.0f);
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.undo();
        QVERIFY(t.disk_and_memory_are(original));
        t.redo();
        QVERIFY(t.disk_and_memory_are(drawn));
    }

    void allowance_and_member_choice() {
        Started t(print_, "base");
        const WeekRoster original = t.s.roster;
        QTest::mouseClick(t.main_button("topBlueButton_1"), Qt::LeftButton);  // Sunday blue row 2
        t.in_entry<QLineEdit>("allowanceEdit")->setText("500");
        QTest::mouseClick(t.in_entry<QPushButton>("updateAmountsButton"), Qt::LeftButton);
        t.in_entry<QListWidget>("memberList")->setCurrentRow(0);
        QTest::mouseClick(t.in_entry<QPushButton>("selectMemberButton"), Qt::LeftButton);
        const WeekRoster edited = t.s.roster;
        QCOMPARE(edited.line_allowances[1], 500.0f);
        QCOMPARE(t.undo_item()->text(), QString("元に戻す (メンバー選択)"));
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.undo();
        QCOMPARE(t.w.slot_name_box(0, kBlue, 1), original.line_names[1]);
        QCOMPARE(t.undo_item()->text(), QString("元に戻す (手当・売上)"));
        t.undo();
        QVERIFY(t.disk_and_memory_are(original));
        t.redo();
        t.redo();
        QVERIFY(t.disk_and_memory_are(edited));
        QCOMPARE(t.w.slot_name_box(0, kBlue, 1), edited.line_names[1]);
    }

    void a_copy() {
        Started t(print_, "full");
        const WeekRoster original = t.s.roster;
        // Answered No, nothing changes and nothing is recorded.
        t.copy_weekday(1, 4, ui::Answer::No);
        QVERIFY(!t.undo_item()->isEnabled());

        t.copy_weekday(1, 4);  // 月曜日 → 木曜日
        const WeekRoster copied = t.s.roster;
        QVERIFY(!same_tables_and_date(copied, original));
        QCOMPARE(t.w.top_weekday(), 4);
        QCOMPARE(t.undo_item()->text(), QString("元に戻す (曜日毎コピー)"));

        // The summary would show the copied week: it closes with the undo.
        t.w.open_summary(calc::SummaryMode::Weekday);
        QVERIFY(t.w.summary_window()->isVisible());
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.undo();
        QVERIFY(!t.w.summary_window() || !t.w.summary_window()->isVisible());
        QVERIFY(t.disk_and_memory_are(original));
        // Thursday stays at the top, showing its own names again.
        QCOMPARE(t.w.top_weekday(), 4);
        QCOMPARE(t.w.slot_name_box(0, kRed, 0), original.line_names[slot_index(4, kRed, 1)]);
        t.redo();
        QVERIFY(t.disk_and_memory_are(copied));
        QCOMPARE(t.w.slot_name_box(0, kRed, 0), original.line_names[slot_index(1, kRed, 1)]);
    }

    void a_copy_that_could_not_be_written_is_no_step() {
        Started t(print_, "full");
        {
            text::testing::WriteFault fault(100, t.folder.data_file("time.dat"));
            t.copy_weekday(1, 4);
        }
        QCOMPARE(t.boxes.texts().back(),
                 msg::kWriteFailed.arg(QDir::toNativeSeparators(t.folder.data_file("time.dat"))));
        QVERIFY(!t.undo_item()->isEnabled());
        QCOMPARE(t.s.history.undo_count(), 0);
    }

    void a_weekday_clear() {
        Started t(print_, "full");
        const WeekRoster original = t.s.roster;
        t.boxes.queue(ui::Answer::Yes);
        t.w.action("clearWeekdayAction_3")->trigger();
        QCOMPARE(t.boxes.texts().back(), QString("水曜日のデータをクリアしました。"));
        const WeekRoster cleared = t.s.roster;
        QCOMPARE(cleared.line_names[slot_index(3, 0)], QString());
        QCOMPARE(t.undo_item()->text(), QString("元に戻す (水曜日のクリア)"));

        t.undo();
        QVERIFY(t.disk_and_memory_are(original));
        // Wednesday was not in view (Sunday to Tuesday): it comes to the top, names restored.
        QCOMPARE(t.w.top_weekday(), 3);
        QCOMPARE(t.w.slot_name_box(0, kBlue, 0), original.line_names[slot_index(3, 0)]);
        t.redo();
        QVERIFY(t.disk_and_memory_are(cleared));
        QCOMPARE(t.w.slot_name_box(0, kBlue, 0), QString());
    }

    void a_write_that_fails_during_an_undo_changes_nothing() {
        Started t(print_, "full");
        t.copy_weekday(2, 5);
        const WeekRoster copied = t.s.roster;
        const QMap<QString, QByteArray> files = t.files();
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.boxes.shown.clear();
        const QString time_dat = t.folder.data_file("time.dat");
        {
            // time.dat comes second: teabua.dat is ready by then and must not land either.
            text::testing::WriteFault fault(100, time_dat);
            t.undo();
        }
        QCOMPARE(t.boxes.texts(),
                 QStringList{msg::kWriteFailed.arg(QDir::toNativeSeparators(time_dat))});
        QCOMPARE(t.files(), files);
        QVERIFY(same_tables_and_date(t.s.roster, copied));
        QCOMPARE(t.s.history.undo_count(), 1);
        QCOMPARE(t.s.history.redo_count(), 0);
        QCOMPARE(t.undo_item()->text(), QString("元に戻す (曜日毎コピー)"));
        QVERIFY(t.undo_item()->isEnabled() && !t.redo_item()->isEnabled());

        // Once the disk takes writes again the same step undoes.
        t.undo();
        QCOMPARE(t.s.history.undo_count(), 0);
        QVERIFY(!same_tables_and_date(t.s.roster, copied));
        QVERIFY(t.disk_and_memory_are(t.s.history.redo_step()->before));
    }

    void fifty_five_steps_undo_and_redo() {
        Started t(print_, "base");
        const WeekRoster original = t.s.roster;
        QTest::mouseClick(t.main_button("topBlueButton_4"), Qt::LeftButton);  // Sunday blue row 5
        constexpr int kSteps = 55;
        for (int i = 1; i <= kSteps; ++i) {
            t.in_entry<QLineEdit>("allowanceEdit")->setText(QString::number(i));
            QTest::mouseClick(t.in_entry<QPushButton>("updateAmountsButton"), Qt::LeftButton);
        }
        QVERIFY(t.boxes.shown.isEmpty());
        const WeekRoster last = t.s.roster;
        QCOMPARE(last.line_allowances[4], float(kSteps));
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        for (int i = kSteps - 1; i >= 0; --i) {
            t.undo();
            QCOMPARE(t.s.roster.line_allowances[4], float(i));
        }
        QVERIFY(!t.undo_item()->isEnabled());
        QVERIFY(t.disk_and_memory_are(original));
        for (int i = 0; i < kSteps; ++i) t.redo();
        QVERIFY(!t.redo_item()->isEnabled());
        QVERIFY(t.disk_and_memory_are(last));
    }

    // Opening a saved week, a date change and 全部クリア are one step each: the undo puts back
    // every working file byte for byte (day.dat as the disk held it, in a form the program
    // would not write itself) and the whole state in memory, the redo brings the new state
    // back, and the edits from before the step are still there to undo.
    void whole_state_steps_undo_byte_for_byte_and_keep_the_history() {
        enum class Whole { OpenWeek, NextWeek, ClearAll };
        for (const Whole op : {Whole::OpenWeek, Whole::NextWeek, Whole::ClearAll}) {
            Started t(print_, "full");
            t.folder.put("day.dat", "2026\r\n12\r\n6\r\n");
            const QMap<QString, QByteArray> original_files = t.files();
            const State original = t.state();
            t.copy_weekday(1, 4);  // an earlier edit
            const QMap<QString, QByteArray> files_before = t.files();
            const State before = t.state();
            QCOMPARE(files_before.value("day.dat"), QByteArray("2026\r\n12\r\n6\r\n"));
            t.boxes.shown.clear();
            QString name;
            switch (op) {
                case Whole::OpenWeek:
                    t.open_saved_week();
                    QCOMPARE(t.s.roster.sun_day, QDate(2009, 4, 19));
                    QVERIFY(t.s.members.names[0] != before.members.names[0]);
                    name = "ファイルを開く";
                    break;
                case Whole::NextWeek:
                    t.w.navigate(5);
                    QTest::mouseClick(t.main_button("weekSelectButton"), Qt::LeftButton);
                    QVERIFY(t.w.week_dialog() && t.w.week_dialog()->isVisible());
                    QTest::mouseClick(t.w.week_dialog()->findChild<QPushButton*>("nextWeekButton"),
                                      Qt::LeftButton);
                    QCOMPARE(t.s.roster.sun_day, before.roster.sun_day.addDays(7));
                    name = "日付設定";
                    break;
                case Whole::ClearAll:
                    t.boxes.queue(ui::Answer::Yes);
                    t.boxes.queue(ui::Answer::Yes);
                    t.w.action("clearAllAction")->trigger();
                    QCOMPARE(t.boxes.texts().back(), QString("すべてクリアしました。"));
                    QCOMPARE(t.s.members.count, 1);
                    name = "全部クリア";
                    break;
            }
            const QMap<QString, QByteArray> files_after = t.files();
            const State after = t.state();
            QVERIFY(files_after != files_before);
            QVERIFY(files_after.value("day.dat") != files_before.value("day.dat"));
            QCOMPARE(t.s.history.undo_count(), 2);
            QCOMPARE(t.undo_item()->text(), QString("元に戻す (%1)").arg(name));

            t.w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&t.w));
            t.boxes.shown.clear();
            t.undo();
            QVERIFY(t.boxes.shown.isEmpty());
            QCOMPARE(t.files(), files_before);
            QVERIFY(t.state() == before);
            // The view shows the week as it was again, from Sunday.
            QCOMPARE(t.w.top_weekday(), 0);
            QCOMPARE(t.w.findChild<QLineEdit*>("topDateLeft")->text(),
                     QString("%1/%2")
                         .arg(before.roster.sun_day.month())
                         .arg(before.roster.sun_day.day()));
            QCOMPARE(t.w.slot_name_box(0, kBlue, 0), before.roster.line_names[0]);
            QCOMPARE(t.redo_item()->text(), QString("やり直し (%1)").arg(name));

            t.redo();
            QCOMPARE(t.files(), files_after);
            QVERIFY(t.state() == after);
            QCOMPARE(t.w.slot_name_box(0, kBlue, 0), after.roster.line_names[0]);

            // Back past the step to the edit made before it, and on to the start.
            t.undo();
            QCOMPARE(t.undo_item()->text(), QString("元に戻す (曜日毎コピー)"));
            t.undo();
            QCOMPARE(t.files(), original_files);
            QVERIFY(t.state() == original);
            QVERIFY(!t.undo_item()->isEnabled());
            t.redo();
            t.redo();
            QCOMPARE(t.files(), files_after);
            QVERIFY(t.state() == after);
            QVERIFY(t.boxes.shown.isEmpty());
        }
    }

    // A member registered after an opened week is not put back by the week's undo when the week
    // kept the registry as it was; an option changed after a date change stays with its undo.
    void a_whole_step_puts_back_only_what_it_changed() {
        Started t(print_, "full");
        QTest::mouseClick(t.main_button("weekSelectButton"), Qt::LeftButton);
        QTest::mouseClick(t.w.week_dialog()->findChild<QPushButton*>("nextWeekButton"),
                          Qt::LeftButton);
        // The start of the day changed afterwards, outside the history.
        t.s.options.day_start = 9;
        QVERIFY(store(t.s, DataFile::Opt));
        const QByteArray opt = t.folder.get("opt.dat");
        const QByteArray mem = t.folder.get("mem.dat");
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.undo();
        QCOMPARE(t.s.options.day_start, 9.0f);
        QCOMPARE(t.folder.get("opt.dat"), opt);
        QCOMPARE(t.folder.get("mem.dat"), mem);
        QVERIFY(t.disk_and_memory_are(t.s.roster));
        QCOMPARE(t.s.roster.sun_day, QDate(2026, 12, 6));
        // The week selection follows the undo while it is open.
        QCOMPARE(t.w.week_dialog()->findChild<QLineEdit*>("weekDayBox")->text(), QString("6"));
    }

    void an_undo_of_an_opened_week_that_cannot_be_written_changes_nothing() {
        Started t(print_, "full");
        t.open_saved_week();
        const QMap<QString, QByteArray> files = t.files();
        const State opened = t.state();
        const QString date = t.w.findChild<QLineEdit*>("topDateLeft")->text();
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.boxes.shown.clear();
        const QString teabua = t.folder.data_file("teabua.dat");
        {
            // teabua.dat is written last: the six before it are ready and must not land.
            text::testing::WriteFault fault(10, teabua);
            t.undo();
        }
        QCOMPARE(t.boxes.texts(),
                 QStringList{msg::kWriteFailed.arg(QDir::toNativeSeparators(teabua))});
        QCOMPARE(t.files(), files);
        QVERIFY(t.state() == opened);
        QCOMPARE(t.w.findChild<QLineEdit*>("topDateLeft")->text(), date);
        QCOMPARE(t.s.history.undo_count(), 1);
        QCOMPARE(t.undo_item()->text(), QString("元に戻す (ファイルを開く)"));
        t.undo();
        QCOMPARE(t.s.history.undo_count(), 0);
        QVERIFY(t.files() != files);
    }

    // Renaming a member in the roster is not kept, and an undo must not write stale names over it.
    void renaming_in_the_roster_clears_the_history() {
        Started t(print_, "full");
        t.copy_weekday(1, 4);
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.undo();  // one step each way
        t.redo();
        t.undo();
        QVERIFY(t.redo_item()->isEnabled());
        t.copy_weekday(2, 5);
        QVERIFY(t.undo_item()->isEnabled());
        t.boxes.shown.clear();
        t.w.open_member();
        ui::MemberDialog* m = t.w.member_dialog();
        QVERIFY(m && m->isVisible());
        const QString old_name = t.s.members.names[0];
        m->findChild<QListWidget*>("memberList")->setCurrentRow(0);
        QTest::mouseClick(m->findChild<QPushButton*>("selectForChangeButton"), Qt::LeftButton);
        m->findChild<QLineEdit*>("nameEdit")->setText("改名");
        t.boxes.queue(ui::Answer::Yes);  // the names in the roster too
        QTest::mouseClick(m->findChild<QPushButton*>("renameButton"), Qt::LeftButton);
        const auto& names = t.s.roster.line_names;
        QVERIFY(std::find(names.begin(), names.end(), QString("改名")) != names.end());
        QVERIFY(std::find(names.begin(), names.end(), old_name) == names.end());
        m->close();
        QCOMPARE(t.s.history.undo_count(), 0);
        QCOMPARE(t.s.history.redo_count(), 0);
        QVERIFY(!t.undo_item()->isEnabled() && !t.redo_item()->isEnabled());
        QCOMPARE(t.undo_item()->text(), QString("元に戻す"));
        const QMap<QString, QByteArray> files = t.files();
        const WeekRoster now = t.s.roster;
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.undo();
        t.redo();
        QCOMPARE(t.files(), files);
        QVERIFY(same_tables_and_date(t.s.roster, now));
    }

    void clearing_the_registry_alone_keeps_the_history() {
        Started t(print_, "full");
        t.copy_weekday(1, 4);
        t.boxes.queue(ui::Answer::Yes);
        t.w.action("clearMemberInfoAction")->trigger();
        QCOMPARE(t.boxes.texts().back(), QString("メンバー情報をすべてクリアしました。"));
        // The roster was not touched: the copy is still the step to undo, and nothing more.
        QCOMPARE(t.s.history.undo_count(), 1);
        QCOMPARE(t.undo_item()->text(), QString("元に戻す (曜日毎コピー)"));
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
