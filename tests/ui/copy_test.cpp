// The copy window opened from the main window's コピー menu and driven through its lists and
// buttons: the refusals, the question, what is copied, the files on disk and the panels after.

#include "ui/copy/copy.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "core/data_files.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "text/text_file.h"
#include "ui/common/fonts.h"
#include "ui/main_window/main_window.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

// Opens the copy window from the main window's slot-copy and weekday-copy menu items on the full
// fixture, picks entries in its four combo boxes as a user would, and clicks the copy button, with
// message-box answers scripted. Started wraps the window with helpers to open the dialog, choose
// entries, press copy, and take snapshots of the working files and of the roster read back from
// disk. Successful copies are checked against copy_slots applied to a saved roster, against the
// reloaded roster, and against the panels' weekdays and slot names. Refusals, a No answer and a
// failed write must leave the roster, the files and the panels exactly as they were.
const QString kQuestion = QStringLiteral(
    "コピーすると、コピー先にもともとあるデータがコピーしたデータに置き換わります。大丈夫ですね？");
const QString kDone = QStringLiteral("コピーを実行しました。");

// The files compared byte for byte by files(); the list order only needs to stay the same between
// two snapshots.
const char* const kWorkingFiles[] = {"day.dat", "yobimem.dat", "time.dat", "teabua.dat",
                                     "mem.dat", "jyoho.dat",   "opt.dat"};

// The full fixture (every slot named and worked) in a shown main window.
struct Started : test::MainWindowOn {
    explicit Started(io::PrintTarget& print) : MainWindowOn(print) {
        folder.copy_fixture("full");
        w.load();
        w.show();
    }
    // Triggers the menu item and returns the one copy dialog. The run aborts if the window is
    // missing or hidden, so no test goes on with a null dialog.
    ui::CopyDialog* open(const char* item) {
        w.action(item)->trigger();
        ui::CopyDialog* c = w.copy_window();
        if (!c || !c->isVisible()) qFatal("the copy window did not appear");
        return c;
    }
    // Looks up a combo box by object name inside the current copy window; findChild gives null
    // when no such child exists.
    QComboBox* list(const char* name) const { return w.copy_window()->findChild<QComboBox*>(name); }
    // Chooses entries as the user does; -1 leaves a list untouched.
    void choose(int from_yobi, int from_row, int to_yobi, int to_row) {
        // Picks are applied in this fixed order (source weekday, source row, destination row,
        // destination weekday), so the destination weekday is always set last.
        const struct {
            const char* list;
            int pick;
        } picks[] = {{"sourceWeekdayList", from_yobi},
                     {"sourceRowList", from_row},
                     {"destinationRowList", to_row},
                     {"destinationWeekdayList", to_yobi}};
        // A negative pick is skipped, leaving that list as it was, which is index -1 in a freshly
        // reopened window.
        for (const auto& p : picks) {
            if (p.pick >= 0) list(p.list)->setCurrentIndex(p.pick);
        }
    }
    void run() {
        QTest::mouseClick(w.copy_window()->findChild<QPushButton*>("copyButton"), Qt::LeftButton);
    }
    QList<QByteArray> files() const {
        QList<QByteArray> f;
        for (const char* name : kWorkingFiles) f << folder.get(name);
        return f;
    }
    // The roster as start-up would read it back from the data folder now.
    WeekRoster on_disk() const {
        // Any load warning aborts the run, so a copy that writes an unreadable file fails here
        // rather than yielding a partial roster.
        Session fresh{ProgramFolder(folder.root())};
        load_all(fresh, [](const QString& text) { qFatal("warning %s", qPrintable(text)); });
        return fresh.roster;
    }
};

// Compares slot na of weekday ya in a with slot nb of weekday yb in b: every start and end for
// periods 1 to kPeriods, then the line name, allowance and sales. It works both within one roster
// and across two rosters.
bool same_slot(const WeekRoster& a, int ya, int na, const WeekRoster& b, int yb, int nb) {
    for (int k = 1; k <= kPeriods; ++k) {
        if (a.start(ya, na, k) != b.start(yb, nb, k) || a.end(ya, na, k) != b.end(yb, nb, k))
            return false;
    }
    // slot_index turns a weekday and slot into the position used by the per-line arrays.
    const int i = slot_index(ya, na), j = slot_index(yb, nb);
    return a.line_names[i] == b.line_names[j] && a.line_allowances[i] == b.line_allowances[j] &&
           a.line_sales[i] == b.line_sales[j];
}

// Equality over the Sunday date, period times and per-line names, allowances and sales of the
// whole week.
bool same_roster(const WeekRoster& a, const WeekRoster& b) {
    return a.sun_day == b.sun_day && a.period_times == b.period_times &&
           a.line_names == b.line_names && a.line_allowances == b.line_allowances &&
           a.line_sales == b.line_sales;
}

}  // namespace

class CopyTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    io::PrintTarget& print_ = printing_.print;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // One CopyDialog serves both menu items. Slot mode shows the row lists and a source frame of
    // ui::px(1695); weekday mode hides them and shrinks the frame to ui::px(847.5). Switching mode
    // keeps the choices, while closing and reopening resets all four lists.
    void the_two_menus_share_one_window_and_keep_the_choices() {
        Started t(print_);
        ui::CopyDialog* c = t.open("copySlotAction");
        QCOMPARE(c->windowTitle(), QString("個別コピー"));
        QCOMPARE(c->mode(), CopyMode::Slot);
        QCOMPARE(t.list("sourceWeekdayList")->currentText(), QString("曜日指定"));
        QCOMPARE(t.list("sourceRowList")->currentText(), QString("段の指定"));
        QCOMPARE(t.list("sourceWeekdayList")->count(), 7);
        QCOMPARE(t.list("destinationWeekdayList")->itemText(6), QString("土曜日"));
        // Sixteen destination rows; index 8 is 赤の１段目, so red rows run from 8 to 15 and blue rows
        // take indices 0 to 7.
        QCOMPARE(t.list("destinationRowList")->count(), 16);
        QCOMPARE(t.list("destinationRowList")->itemText(8), QString("赤の１段目"));
        QVERIFY(t.list("sourceRowList")->isVisible() && t.list("destinationRowList")->isVisible());
        auto* frame = c->findChild<QGroupBox*>("sourceFrame");
        QCOMPARE(frame->height(), ui::px(1695));
        // Choices made in slot mode, checked again after the switch to weekday mode.
        t.choose(3, 4, 5, 6);

        QCOMPARE(t.open("copyWeekdayAction"), c);
        QCOMPARE(c->windowTitle(), QString("曜日毎コピー"));
        QCOMPARE(c->mode(), CopyMode::Weekday);
        QVERIFY(!t.list("sourceRowList")->isVisible() &&
                !t.list("destinationRowList")->isVisible());
        QCOMPARE(frame->height(), ui::px(847.5));
        QCOMPARE(t.list("sourceWeekdayList")->currentIndex(), 3);
        QCOMPARE(t.list("sourceRowList")->currentIndex(), 4);

        // Closing the window must not raise any message box.
        QTest::mouseClick(c->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
        QVERIFY(!c->isVisible());
        QVERIFY(t.boxes.shown.isEmpty());

        // Opened again after 閉じる, by either menu item, it starts with no choices.
        for (const char* item : {"copySlotAction", "copyWeekdayAction"}) {
            t.open(item);
            for (const char* l : {"sourceWeekdayList", "destinationWeekdayList"}) {
                QCOMPARE(t.list(l)->currentIndex(), -1);
                QCOMPARE(t.list(l)->currentText(), QString("曜日指定"));
            }
            for (const char* l : {"sourceRowList", "destinationRowList"}) {
                QCOMPARE(t.list(l)->currentIndex(), -1);
                QCOMPARE(t.list(l)->currentText(), QString("段の指定"));
            }
            t.choose(1, 2, 3, 4);
            QTest::mouseClick(c->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
            QVERIFY(!c->isVisible());
        }
        // With nothing chosen, a copy is refused.
        t.open("copyWeekdayAction");
        t.run();
        QCOMPARE(t.boxes.texts(), QStringList{"曜日指定を選んで下さい。"});
    }

    // Each row is one attempt that must end without copying: either a refusal shown with OK, or
    // the question. The kQuestion rows queue no answer, and the roster and files must still be
    // unchanged afterwards.
    void refusals_and_no_change_nothing() {
        struct Case {
            const char* menu;
            int from_yobi, from_row, to_yobi, to_row;
            QString typed;  // typed into the source weekday list instead of a choice
            QStringList texts;
        };
        const Case cases[] = {
            {"copySlotAction", 2, 2, 2, 2, {}, {"同じ曜日の同じ段にはコピー出来ません。"}},
            {"copySlotAction", 2, -1, 4, 3, {}, {"段の指定を選んで下さい。"}},
            {"copySlotAction", -1, 2, 4, 3, {}, {"曜日指定を選んで下さい。"}},
            {"copySlotAction", -1, 2, 4, 3, "月曜", {"曜日指定を選んで下さい。"}},
            // Only the row lists chosen, the weekday lists untouched.
            {"copyWeekdayAction", -1, 2, -1, 3, {}, {"曜日指定を選んで下さい。"}},
            {"copyWeekdayAction", 5, -1, 5, -1, {}, {"同じ曜日にはコピー出来ません。"}},
            // Allowed, but the user answers No.
            {"copyWeekdayAction", 1, -1, 4, -1, {}, {kQuestion}},
            {"copySlotAction", 2, 2, 2, 10, {}, {kQuestion}},
        };
        for (const Case& k : cases) {
            Started t(print_);
            const QList<QByteArray> files = t.files();
            const WeekRoster roster = t.s.roster;
            // Weekday rows open slot mode first, so weekday mode is reached by switching a window
            // that is already open.
            if (QString(k.menu) == "copyWeekdayAction") t.open("copySlotAction");
            t.open(k.menu);
            t.choose(k.from_yobi, k.from_row, k.to_yobi, k.to_row);
            // Text typed into the editable source weekday list chooses no index and must be
            // refused as if no weekday were chosen.
            if (!k.typed.isEmpty()) t.list("sourceWeekdayList")->lineEdit()->setText(k.typed);
            t.run();
            QCOMPARE(t.boxes.texts(), k.texts);
            // The first box, whether a refusal or the question, has the 注意 title and a warning
            // icon; only the question offers Yes/No.
            const hm::test::ShownBox& box = t.boxes.shown.front();
            QCOMPARE(box.title, QString("注意"));
            QCOMPARE(box.icon, ui::Icon::Warning);
            QCOMPARE(box.buttons,
                     k.texts.front() == kQuestion ? ui::Buttons::YesNo : ui::Buttons::Ok);
            QVERIFY(same_roster(t.s.roster, roster));
            QCOMPARE(t.files(), files);
            // The panels stay on Sunday (0), where the fixture opens.
            QCOMPARE(t.w.top_weekday(), 0);
        }
    }

    void a_slot_copy_within_tuesday() {
        Started t(print_);
        const WeekRoster before = t.s.roster;
        t.open("copySlotAction");
        t.choose(2, 2, 2, 10);  // 火曜日 青の３段目 → 火曜日 赤の３段目
        t.boxes.queue(ui::Answer::Yes);
        t.run();
        QCOMPARE(t.boxes.texts(), (QStringList{kQuestion, kDone}));
        QCOMPARE(t.boxes.shown[1].title, QString("確認"));
        QCOMPARE(t.boxes.shown[1].icon, ui::Icon::Warning);
        WeekRoster expected = before;
        // The expected roster comes from copy_slots with the same request as the lists: mode,
        // source weekday and row, destination weekday and row.
        copy_slots(expected, {CopyMode::Slot, 2, 2, 2, 10});
        // The two slots must differ beforehand, or a successful copy could not be told from none.
        QVERIFY(!same_slot(before, 2, 10, before, 2, 2));
        QVERIFY(same_roster(t.s.roster, expected));
        QVERIFY(same_roster(t.on_disk(), expected));
        // Tuesday at the top; the window stays open with its choices.
        QCOMPARE(t.w.top_weekday(), 2);
        // The destination's name box in the top panel now shows the name the source slot held.
        QCOMPARE(t.w.slot_name_box(0, kRed, 2), before.line_names[slot_index(2, kBlue, 3)]);
        QVERIFY(t.w.copy_window()->isVisible());
        // A successful copy keeps the window open and its choices in place.
        QCOMPARE(t.list("destinationRowList")->currentIndex(), 10);
    }

    void monday_onto_thursday_replaces_all_sixteen_slots() {
        Started t(print_);
        // Monday blue row 1 works 22..25 and red row 8 is empty.
        Session& s = t.s;
        // slot_no turns a colour and row into the slot number used by period_times; night is blue
        // row 1 and empty is red row 8.
        const int night = slot_no(kBlue, 1), empty = slot_no(kRed, 8);
        // Only period 1 of the night slot keeps a time, 22.0 to kNextDay; every other period of
        // both slots is zeroed, and the empty slot also loses its name, allowance and sales.
        for (int k = 1; k <= kPeriods; ++k) {
            s.roster.period_times[start_index(1, night, k)] = k == 1 ? 22.0f : 0.0f;
            s.roster.period_times[end_index(1, night, k)] = k == 1 ? kNextDay : 0.0f;
            s.roster.period_times[start_index(1, empty, k)] = 0;
            s.roster.period_times[end_index(1, empty, k)] = 0;
        }
        s.roster.line_names[slot_index(1, empty)].clear();
        s.roster.line_allowances[slot_index(1, empty)] = 0;
        s.roster.line_sales[slot_index(1, empty)] = 0;
        const WeekRoster before = s.roster;
        // Thursday's red row 8 holds a name before the copy, so the copy can be seen emptying it.
        QVERIFY(!before.line_names[slot_index(4, empty)].isEmpty());

        t.open("copyWeekdayAction");
        t.choose(1, -1, 4, -1);
        t.boxes.queue(ui::Answer::Yes);
        t.run();
        QCOMPARE(t.boxes.texts(), (QStringList{kQuestion, kDone}));
        // All kSlotsPerDay Thursday slots must now match Monday's, and every other weekday must be
        // as before.
        for (int n = 0; n < kSlotsPerDay; ++n) QVERIFY(same_slot(s.roster, 4, n, before, 1, n));
        for (int y : {0, 1, 2, 3, 5, 6}) {
            for (int n = 0; n < kSlotsPerDay; ++n) QVERIFY(same_slot(s.roster, y, n, before, y, n));
        }
        QVERIFY(same_roster(t.on_disk(), s.roster));
        // The end past midnight is carried over to Thursday as kNextDay.
        QCOMPARE(s.roster.end(4, night, 1), kNextDay);

        // Thursday, Friday and Saturday in the panels, Thursday's empty row empty.
        QCOMPARE(t.w.top_weekday(), 4);
        QCOMPARE(t.w.panel_weekday(1), 5);
        QCOMPARE(t.w.panel_weekday(2), 6);
        // Rows in slot_name_box count from 0, so row 7 is red row 8, which must now be empty.
        QCOMPARE(t.w.slot_name_box(0, kRed, 7), QString());
        QCOMPARE(t.w.slot_name_box(0, kBlue, 0), before.line_names[slot_index(1, night)]);
        QCOMPARE(t.w.findChild<QLineEdit*>("topWeekdayLeft")->text(), QString("木"));
    }

    void a_night_shift_copied_to_saturday_keeps_its_end_and_leaves_sunday() {
        Started t(print_);
        Session& s = t.s;
        // Monday's slot 0 gets period 1 from 22.0 to kNextDay, the night shift copied below.
        s.roster.period_times[start_index(1, 0, 1)] = 22.0f;
        s.roster.period_times[end_index(1, 0, 1)] = kNextDay;
        const WeekRoster before = s.roster;
        t.open("copySlotAction");
        t.choose(1, 0, 6, 0);
        t.boxes.queue(ui::Answer::Yes);
        t.run();
        QCOMPARE(s.roster.start(6, 0, 1), 22.0f);
        QCOMPARE(s.roster.end(6, 0, 1), kNextDay);
        // Sunday, which follows Saturday, keeps all its slots: the copied end past midnight
        // reaches nothing of the same week's Sunday.
        for (int n = 0; n < kSlotsPerDay; ++n) QVERIFY(same_slot(s.roster, 0, n, before, 0, n));
        QVERIFY(same_roster(t.on_disk(), s.roster));
        // Saturday at the top, then Sunday and Monday of the same week.
        QCOMPARE(t.w.top_weekday(), 6);
        // The panel after Saturday wraps round to Sunday (0).
        QCOMPARE(t.w.panel_weekday(1), 0);
    }

    void a_failed_write_leaves_roster_files_and_panels_as_they_were() {
        Started t(print_);
        const QList<QByteArray> files = t.files();
        const WeekRoster roster = t.s.roster;
        const QString time_dat = t.folder.data_file("time.dat");
        t.open("copyWeekdayAction");
        t.choose(1, -1, 4, -1);
        t.boxes.queue(ui::Answer::Yes);
        {
            // teabua.dat is ready by then; time.dat fails half-way, as on a full disk.
            text::testing::WriteFault fault(100, time_dat);
            t.run();
        }
        // Only the question and the failure message naming time.dat appear, with no done message.
        QCOMPARE(
            t.boxes.texts(),
            (QStringList{kQuestion, msg::kWriteFailed.arg(QDir::toNativeSeparators(time_dat))}));
        QVERIFY(same_roster(t.s.roster, roster));
        // Every working file is compared, so teabua.dat, which was ready before time.dat failed,
        // must also be unchanged on disk.
        QCOMPARE(t.files(), files);
        QCOMPARE(t.w.top_weekday(), 0);
    }
};

QTEST_MAIN(CopyTest)
#include "copy_test.moc"
