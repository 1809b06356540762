// Every edit whose file cannot be written, made through the windows as a user makes it: the one
// message naming the file, and afterwards the session, the undo history, what every window shows
// (controls, menus, the day panels' pictures) and the data folder byte for byte as before.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <optional>

#include "core/copy_clear.h"
#include "core/data_files.h"
#include "core/member_ops.h"
#include "core/roster_history.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "support/test_folder.h"
#include "text/text_file.h"
#include "ui/main_window/day_panel_view.h"
#include "ui/main_window/main_window.h"
#include "ui/staffing_target/staffing_target.h"
#include "ui/work_check/work_check.h"

using namespace hm;

namespace {

// What the user sees: each shown window's controls in a readable form, and the pictures of the
// three day panels.
struct Screen {
    // Runs each entry of kEdits against a main window in which writes to one data file are made to
    // fail. It checks that the only new messages are the expected questions followed by one
    // write-failure text, and that the session, the undo and redo depths, every visible control,
    // the three panel pictures and the data folder's bytes match the snapshot taken before the
    // edit. Screen and state_of turn the visible windows into ordered text lines plus panel
    // images; Memory and difference compare the session parts. Each edit is then repeated with
    // writes allowed, to show it really writes. Two further tests cover edits whose write fails
    // part-way and keep the piece already written.
    QStringList controls;
    QList<QImage> panels;
};

// Renders one control as its class, object name and state, with " disabled" appended when it is
// off. Controls of other types give an empty string and are left out. Line edits include read-only
// and the base colour, so a cell turned red shows up.
QString state_of(const QWidget* w) {
    QString s;
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        s = QString("'%1'%2 base %3")
                .arg(e->text(), e->isReadOnly() ? " read-only" : "",
                     e->palette().color(QPalette::Base).name());
    } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        s = QString("%1 '%2'").arg(c->currentIndex()).arg(c->currentText());
    } else if (const auto* l = qobject_cast<const QListWidget*>(w)) {
        QStringList items;
        for (int i = 0; i < l->count(); ++i) {
            items << l->item(i)->text() + (l->item(i)->isSelected() ? "*" : "");
        }
        // List items are joined by |, selected ones marked with *, followed by the current row.
        s = QString("%1 at %2").arg(items.join('|')).arg(l->currentRow());
    } else if (const auto* t = qobject_cast<const QTableWidget*>(w)) {
        QStringList cells;
        for (int r = 0; r < t->rowCount(); ++r) {
            for (int c = 0; c < t->columnCount(); ++c) {
                // Empty cells give empty text, so cell positions stay aligned between snapshots.
                cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
            }
        }
        s = cells.join('|');
    } else if (const auto* sp = qobject_cast<const QSpinBox*>(w)) {
        s = QString::number(sp->value());
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        s = QString("'%1'%2").arg(b->text(), b->isChecked() ? " checked" : "");
    } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
        s = QString("'%1'").arg(l->text());
    } else {
        return {};
    }
    return QString("%1 %2 %3%4")
        .arg(w->metaObject()->className(), w->objectName(), s, w->isEnabled() ? "" : " disabled");
}

// Visible top-level windows are sorted by object name plus title, so the output order does not
// depend on QApplication's list. Each window is followed by its visible controls, then come the
// undo and redo actions with their text and enabled state.
Screen screen_of(const ui::MainWindow& w) {
    Screen shown;
    QList<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) windows << top;
    }
    std::sort(windows.begin(), windows.end(), [](QWidget* a, QWidget* b) {
        return a->objectName() + a->windowTitle() < b->objectName() + b->windowTitle();
    });
    for (QWidget* top : windows) {
        shown.controls << "window " + top->objectName() + " " + top->windowTitle();
        for (const QWidget* c : top->findChildren<QWidget*>()) {
            // Controls hidden within their window are skipped, so only what can be seen is
            // compared.
            if (!c->isVisibleTo(top)) continue;
            if (const QString s = state_of(c); !s.isEmpty()) shown.controls << "  " + s;
        }
    }
    for (const char* item : {"undoAction", "redoAction"}) {
        const QAction* a = w.action(item);
        shown.controls
            << QString("menu %1 '%2'%3").arg(item, a->text(), a->isEnabled() ? "" : " disabled");
    }
    // Panel pictures are compared with ==, so a panel drawn with different content is caught.
    for (int p = 0; p < 3; ++p) shown.panels << w.panel_view(p)->picture();
    return shown;
}

// The session as the files and the windows see it, with the depth of the undo history.
struct Memory {
    WeekRoster roster;
    MemberRegistry members;
    Options options;
    CheckSettings check;
    // Undo and redo depths at snapshot time; a failed edit must change neither.
    int undo_steps = 0;
    int redo_steps = 0;
};

Memory memory_of(const Session& s) {
    return {s.roster,
            s.members,
            s.options,
            s.check.settings,
            s.history.undo_count(),
            s.history.redo_count()};
}

// Names the first part that differs, or nothing.
QString difference(const Memory& a, const Memory& b) {
    if (a.roster.sun_day != b.roster.sun_day) return "week";
    if (!same_tables(a.roster, b.roster)) return "roster";
    // For members, only count, names, pay strings and bands are compared.
    if (a.members.count != b.members.count || a.members.names != b.members.names ||
        a.members.pay_strings != b.members.pay_strings || !(a.members.bands == b.members.bands))
        return "members";
    if (!(a.options == b.options)) return "options";
    if (!(a.check == b.check)) return "check settings";
    if (a.undo_steps != b.undo_steps || a.redo_steps != b.redo_steps) return "undo history";
    return {};
}

struct Started : test::MainWindowOn {
    Started(io::PrintTarget& print, const char* fixture) : MainWindowOn(print) {
        folder.copy_fixture(fixture);
        w.load();
        w.show();
        // The window is activated and waited on until exposed before any click or picture; if it
        // does not show, the run aborts.
        w.activateWindow();
        if (!QTest::qWaitForWindowExposed(&w)) qFatal("the main window was not shown");
        // One step to undo and one to redo: a failed edit neither records nor clears.
        choose_member(1, kBlue, 1, 0);
        choose_member(2, kBlue, 1, 1);
        w.action("undoAction")->trigger();
        if (s.history.undo_count() != 1 || s.history.redo_count() != 1) qFatal("no history");
        // The boxes from setup are dropped, so each test sees only its own messages.
        boxes.shown.clear();
    }

    // Finds a child control by type and name; a null window or a missing control aborts the run,
    // so no step acts on null.
    template <class T>
    static T* in(QWidget* window, const QString& name) {
        T* c = window ? window->findChild<T*>(name) : nullptr;
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    static void click(QWidget* window, const QString& name) {
        QTest::mouseClick(in<QAbstractButton>(window, name), Qt::LeftButton);
    }
    static void set_text(QWidget* window, const QString& name, const QString& text) {
        in<QLineEdit>(window, name)->setText(text);
    }

    ui::TimeEntryDialog* open_slot(int panel, int colour, int row) {
        w.open_slot(panel, colour, row);
        if (!w.time_entry() || !w.time_entry()->isVisible()) qFatal("no time entry dialog");
        return w.time_entry();
    }
    // The member in row `member` of the time entry list into a slot, over the name it holds.
    void choose_member(int panel, int colour, int row, int member) {
        ui::TimeEntryDialog* d = open_slot(panel, colour, row);
        in<QListWidget>(d, "memberList")->setCurrentRow(member);
        // A slot that already holds a name asks before it is overwritten, so an Ok is queued for
        // that question.
        if (!in<QLineEdit>(d, "memberEdit")->text().isEmpty()) boxes.queue(ui::Answer::Ok);
        click(d, "selectMemberButton");
    }
    // Returns the member dialog unchecked; in<> aborts later if it is null.
    ui::MemberDialog* open_member() {
        w.open_member();
        return w.member_dialog();
    }

    // Every file in the data folder, hidden ones included, keyed by name, so a file that an edit
    // adds or removes also shows as a difference.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> f;
        const QDir data(folder.data());
        for (const QString& name : data.entryList(QDir::Files | QDir::Hidden)) {
            f[name] = folder.get(name);
        }
        return f;
    }
};

using Step = std::function<void(Started&)>;

// prepare runs before the snapshot; edit runs once while the fault is active and again after it.
// edit must therefore work twice on the state prepare left.
struct FailedEdit {
    const char* name;
    const char* fixture;
    const char* file;                // the file whose writes fail
    Step prepare;                    // before the state is taken: windows opened, values typed
    Step edit;                       // the click whose write fails
    QList<ui::Answer> answers = {};  // to the edit's questions
    QStringList earlier = {};        // messages the edit shows before it writes
};

// Lists of a time entry frame, by item index (base fixture: the day starts at 6, so the
// relative hour r is item r + 1 of a start list and item r of an end list).
void set_lists(ui::TimeEntryDialog* d, int frame, FrameLists f) { d->set_frame_lists(frame, f); }

// Messages shown before the write in the out-of-range allowance and unset-band cases.
const QString kAllowanceRange = QStringLiteral("手当は、0～9999円の間で入力し直して下さい。");
const QString kEarlyBandUnset = QStringLiteral("早朝時間帯の設定がされていません。");

// Each entry names the file whose write is made to fail; the second run of the edit must then
// change exactly that file.
const FailedEdit kEdits[] = {
    {"time entry 更新", "base", "time.dat",
     [](Started& t) {
         ui::TimeEntryDialog* d = t.open_slot(1, kBlue, 1);  // Monday, blue row 2: no periods
         set_lists(d, 1, {4, 0, 11, 0});                     // 9:00 to 17:00
         Started::in<QAbstractButton>(d, "lineInputCheck")->setChecked(true);
     },
     [](Started& t) { Started::click(t.w.time_entry(), "period1UpdateButton"); }},
    {"time entry クリア", "base", "time.dat",
     [](Started& t) { t.open_slot(0, kBlue, 0); },  // Sunday, blue row 1: 7:30 to 16:00
     [](Started& t) { Started::click(t.w.time_entry(), "period1ClearButton"); }},
    {"time entry into the next day", "base", "time.dat",
     [](Started& t) {
         ui::TimeEntryDialog* d = t.open_slot(2, kRed, 7);  // Tuesday, red row 8
         set_lists(d, 4, {17, 0, 26, 2});                   // 22:00 to 翌6:30
     },
     [](Started& t) { Started::click(t.w.time_entry(), "period4UpdateButton"); }},
    {"member choice", "base", "yobimem.dat",
     [](Started& t) {
         ui::TimeEntryDialog* d = t.open_slot(2, kBlue, 2);  // Tuesday, blue row 3: no name
         Started::in<QListWidget>(d, "memberList")->setCurrentRow(2);
     },
     [](Started& t) { Started::click(t.w.time_entry(), "selectMemberButton"); }},
    {"name cleared",
     "base",
     "yobimem.dat",
     [](Started& t) {
         ui::TimeEntryDialog* d = t.open_slot(0, kBlue, 0);
         Started::in<QListWidget>(d, "memberList")->setCurrentRow(3);  // 名前のｸﾘｱ
     },
     [](Started& t) { Started::click(t.w.time_entry(), "selectMemberButton"); },
     {ui::Answer::Ok},
     {QStringLiteral("すでにメンバーが入力されています。書き換えていいですか？")}},
    {"allowance and sales", "base", "teabua.dat",
     [](Started& t) {
         ui::TimeEntryDialog* d = t.open_slot(0, kBlue, 0);
         // An allowance with a comma and sales in full-width digits, both accepted on the way to
         // the teabua.dat write.
         Started::set_text(d, "allowanceEdit", "1,500");
         Started::set_text(d, "salesEdit", "７０００");
     },
     [](Started& t) { Started::click(t.w.time_entry(), "updateAmountsButton"); }},
    {"allowance out of range",
     "base",
     "teabua.dat",
     [](Started& t) { Started::set_text(t.open_slot(0, kBlue, 0), "allowanceEdit", "12000"); },
     [](Started& t) { Started::click(t.w.time_entry(), "updateAmountsButton"); },
     {},
     {kAllowanceRange}},
    {"options 決定, start of day", "base", "opt.dat",
     [](Started& t) {
         t.w.open_options(ui::OptionsDialog::Group::Day);
         Started::in<QComboBox>(t.w.options_dialog(), "dayStartList")->setCurrentIndex(9);
     },
     [](Started& t) { Started::click(t.w.options_dialog(), "decideButton"); }},
    {"options 決定, formula", "base", "opt.dat",
     [](Started& t) {
         t.w.open_options(ui::OptionsDialog::Group::Other);
         Started::set_text(t.w.options_dialog(), "formulaValue_0", "12.3");
         Started::set_text(t.w.options_dialog(), "lowerLimitEdit", "-12.5");
     },
     [](Started& t) { Started::click(t.w.options_dialog(), "decideButton"); }},
    {"options 試算", "base", "opt.dat",
     [](Started& t) {
         t.w.open_options(ui::OptionsDialog::Group::Other);
         Started::set_text(t.w.options_dialog(), "formulaValue_1", "3");
         Started::set_text(t.w.options_dialog(), "trialSalesEdit", "10000");
     },
     [](Started& t) { Started::click(t.w.options_dialog(), "trialButton"); }},
    {"week 次の週", "base", "day.dat",
     [](Started& t) {
         t.w.navigate(6);  // Thursday at the top: a week change would go back to Sunday
         t.w.open_week_select();
     },
     [](Started& t) { Started::click(t.w.week_dialog(), "nextWeekButton"); }},
    {"week 任意", "base", "day.dat",
     [](Started& t) {
         t.w.navigate(3);
         t.w.open_week_select();
         for (const char* list : {"yearList", "monthList", "dayList"}) {
             Started::in<QComboBox>(t.w.week_dialog(), list)->setCurrentIndex(2);
         }
     },
     [](Started& t) { Started::click(t.w.week_dialog(), "chosenWeekButton"); }},
    {"pay 更新", "base", "jyoho.dat",
     [](Started& t) { Started::set_text(t.open_member(), "basePayEdit_0", "1100"); },
     [](Started& t) { Started::click(t.w.member_dialog(), "updatePayButton"); }},
    {"pay 更新 after a stopped pass", "base", "jyoho.dat",
     [](Started& t) {
         ui::MemberDialog* m = t.open_member();
         Started::set_text(m, "basePayEdit_1",
                           "4");  // refused, for another try: the cell turns red
         t.boxes.queue(ui::Answer::Ok);
         Started::click(m, "updatePayButton");
         // The refusal's box is dropped, so the edit's message list starts empty.
         t.boxes.shown.clear();
         Started::set_text(m, "basePayEdit_1", "9000");
         Started::set_text(m, "overtimeThresholdEdit", "7");
     },
     [](Started& t) { Started::click(t.w.member_dialog(), "updatePayButton"); }},
    {"pay 更新 with defaults forced",
     "base",
     "jyoho.dat",
     [](Started& t) { Started::set_text(t.open_member(), "basePayEdit_0", "4"); },
     [](Started& t) { Started::click(t.w.member_dialog(), "updatePayButton"); },
     {ui::Answer::Cancel},  // the default instead
     {QStringLiteral("山田～花子さんの基本給の設定があっていません。(10～5000円が有効です。)\n  "
                     "\nOK=再入力。  ｷｬﾝｾﾙ=無視して進む。(強制的に規定値が入力されます。)")}},
    {"pay 更新 with a band unset",
     "base",
     "jyoho.dat",
     [](Started& t) {
         ui::MemberDialog* m = t.open_member();
         Started::set_text(m, "overtimeThresholdEdit", "7");
         // An unset early-band start hour makes the update show kEarlyBandUnset before it writes.
         Started::in<QComboBox>(m, "earlyStartHourList")->setCurrentIndex(-1);
     },
     [](Started& t) { Started::click(t.w.member_dialog(), "updatePayButton"); },
     {},
     {kEarlyBandUnset}},
    {"band 更新", "base", "jyoho.dat",
     [](Started& t) {
         ui::MemberDialog* m = t.open_member();
         Started::set_text(m, "overtimeThresholdEdit", "7");
         Started::set_text(m, "premiumRateEdit", "1.5");
     },
     [](Started& t) { Started::click(t.w.member_dialog(), "updateBandsButton"); }},
    {"次のﾒﾝﾊﾞｰ", "full", "jyoho.dat",
     [](Started& t) { Started::set_text(t.open_member(), "basePayEdit_0", "1100"); },
     [](Started& t) { Started::click(t.w.member_dialog(), "nextPageButton"); }},
    {"member 登録", "base", "jyoho.dat",
     [](Started& t) { Started::set_text(t.open_member(), "nameEdit", "新人"); },
     [](Started& t) { Started::click(t.w.member_dialog(), "registerButton"); }},
    {"member 更新 (renaming)",
     "full",
     "mem.dat",
     [](Started& t) {
         ui::MemberDialog* m = t.open_member();
         Started::set_text(m, "basePayEdit_0", "1100");                 // typed, not yet stored
         Started::in<QListWidget>(m, "memberList")->setCurrentRow(25);  // on the third page
         Started::set_text(m, "nameEdit", "新人");
     },
     [](Started& t) { Started::click(t.w.member_dialog(), "renameButton"); },
     {ui::Answer::Yes},
     {msg::kRenameInRoster}},
    {"member 削除",
     "full",
     "jyoho.dat",
     [](Started& t) {
         ui::MemberDialog* m = t.open_member();
         Started::set_text(m, "basePayEdit_0", "1100");
         Started::in<QListWidget>(m, "memberList")->setCurrentRow(12);
     },
     [](Started& t) { Started::click(t.w.member_dialog(), "deleteButton"); },
     {ui::Answer::Ok, ui::Answer::Yes},
     {msg::kConfirmDelete, msg::kDeleteInRoster}},
    {"member 移動",
     "full",
     "mem.dat",
     [](Started& t) {
         ui::MemberDialog* m = t.open_member();
         Started::set_text(m, "basePayEdit_0", "1100");
         Started::in<QListWidget>(m, "memberList")->setCurrentRow(12);
     },
     [](Started& t) { Started::click(t.w.member_dialog(), "moveButton"); },
     {ui::Answer::Ok},
     {msg::kConfirmMove}},
    {"undo", "base", "yobimem.dat", [](Started&) {},
     [](Started& t) { t.w.action("undoAction")->trigger(); }},
    {"redo", "base", "yobimem.dat", [](Started&) {},
     [](Started& t) { t.w.action("redoAction")->trigger(); }},
    {"undo of a date change", "base", "day.dat",
     [](Started& t) {
         // The week change is made first, so the undo that follows writes day.dat.
         t.w.open_week_select();
         Started::click(t.w.week_dialog(), "nextWeekButton");
         t.w.navigate(4);
     },
     [](Started& t) { t.w.action("undoAction")->trigger(); }},
    {"undo of 全部クリア", "base", "time.dat",
     [](Started& t) {
         // The clear's two questions are answered Yes and its boxes dropped, so undoing it is the
         // edit, and that undo writes time.dat.
         for (int i = 0; i < 2; ++i) t.boxes.queue(ui::Answer::Yes);
         t.w.clear(ClearKind::All);
         t.boxes.shown.clear();
     },
     [](Started& t) { t.w.action("undoAction")->trigger(); }},
    {"曜日毎コピー",
     "base",
     "time.dat",
     [](Started& t) {
         t.w.navigate(5);
         t.w.open_copy(CopyMode::Weekday);
         Started::in<QComboBox>(t.w.copy_window(), "sourceWeekdayList")->setCurrentIndex(0);
         Started::in<QComboBox>(t.w.copy_window(), "destinationWeekdayList")->setCurrentIndex(4);
     },
     [](Started& t) { Started::click(t.w.copy_window(), "copyButton"); },
     {ui::Answer::Yes},
     {msg::kCopyQuestion}},
    {"勤務データ全クリア", "base", "teabua.dat", [](Started& t) { t.w.navigate(4); },
     [](Started& t) { t.w.clear(ClearKind::WorkData); },
     QList<ui::Answer>(clear_plan(ClearKind::WorkData).questions.size(), ui::Answer::Yes),
     clear_plan(ClearKind::WorkData).questions},
    {"check settings", "base", "check.dat",
     [](Started& t) {
         t.w.open_check();
         Started::click(t.w.check_window(), "settingsButton");
         Started::in<QSpinBox>(t.w.check_window()->settings_dialog(), "dayHoursBox")->setValue(4);
     },
     [](Started& t) { Started::click(t.w.check_window()->settings_dialog(), "decideButton"); }},
    {"staffing target", "base", "target.dat",
     [](Started& t) {
         t.w.open_chart();
         Started::click(t.w.chart(), "staffingTargetButton");
         t.w.chart()->target_dialog()->grid()->item(0, 0)->setText("2");
     },
     [](Started& t) { Started::click(t.w.chart()->target_dialog(), "decideButton"); }},
};

}  // namespace

class FailedEditTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void a_failed_write_leaves_everything_as_it_was_data() {
        // One data row per kEdits entry, named after it and carrying its index.
        QTest::addColumn<int>("edit");
        for (int i = 0; i < int(std::size(kEdits)); ++i) QTest::newRow(kEdits[i].name) << i;
    }

    void a_failed_write_leaves_everything_as_it_was() {
        QFETCH(int, edit);
        const FailedEdit& e = kEdits[edit];
        // A fresh window and folder per row, so edits never see each other's effects.
        Started t(printing_.print, e.fixture);
        e.prepare(t);
        // prepare must show no box; if it does, the texts are printed with the failure.
        QVERIFY2(t.boxes.shown.isEmpty(), qPrintable(t.boxes.texts().join('\n')));
        const Memory memory = memory_of(t.s);
        const Screen shown = screen_of(t.w);
        const QMap<QString, QByteArray> files = t.files();
        const QString path = t.folder.data_file(e.file);
        const QString failed = msg::kWriteFailed.arg(QDir::toNativeSeparators(path));
        // Answers are queued before the fault, so the edit's questions get them in order.
        for (ui::Answer a : e.answers) t.boxes.queue(a);
        {
            // Writes to path fail only while this object lives, so the retry below runs without
            // it.
            text::testing::WriteFault fault(0, path);
            e.edit(t);
        }
        // Any expected earlier messages come first, then exactly one failure naming the file.
        QCOMPARE(t.boxes.texts(), QStringList(e.earlier) << failed);
        QCOMPARE(difference(memory_of(t.s), memory), QString());
        const Screen now = screen_of(t.w);
        // Controls are compared as text lines, so a mismatch names the control that changed.
        QCOMPARE(now.controls, shown.controls);
        for (int p = 0; p < 3; ++p) QVERIFY2(now.panels[p] == shown.panels[p], "panel drawn anew");
        QCOMPARE(t.files(), files);

        // The same click once the file can be written changes it: the edit was a real one, and
        // the window is ready for another try.
        t.boxes.shown.clear();
        for (ui::Answer a : e.answers) t.boxes.queue(a);
        e.edit(t);
        QVERIFY(!t.boxes.texts().contains(failed));
        // The retry must use up every queued answer.
        QCOMPARE(t.boxes.pending_answers(), 0);
        QVERIFY(t.folder.get(e.file) != files.value(e.file));
        // file_bytes is checked only for these seven files, so the check.dat and target.dat cases
        // skip this comparison.
        for (DataFile f : {DataFile::Day, DataFile::Yobimem, DataFile::Time, DataFile::Teabua,
                           DataFile::Mem, DataFile::Jyoho, DataFile::Opt}) {
            if (file_name(f) == e.file) QCOMPARE(t.folder.get(e.file), file_bytes(t.s, f));
        }
    }

    void a_night_shift_keeps_the_piece_that_was_written() {
        Started t(printing_.print, "base");
        const WeekRoster before = t.s.roster;
        ui::TimeEntryDialog* d = t.open_slot(2, kRed, 7);  // Tuesday, red row 8
        set_lists(d, 4, {17, 0, 26, 2});                   // 22:00 to 翌6:30
        auto* line_input = Started::in<QAbstractButton>(d, "lineInputCheck");
        line_input->setChecked(true);
        // The dialog unticks line input once the day's piece is written: from then on time.dat
        // cannot be written, as when the disk fills between the two writes.
        const QString time_dat = t.folder.data_file("time.dat");
        // The fault is created inside the toggled handler when line input is unticked, so the
        // first piece is already written and every later write of time.dat fails.
        std::optional<text::testing::WriteFault> fault;
        connect(line_input, &QAbstractButton::toggled, this, [&](bool on) {
            if (!on && !fault) fault.emplace(0, time_dat);
        });
        Started::click(d, "period4UpdateButton");
        // The fault ends before the checks, so the undo below can write.
        fault.reset();

        QCOMPARE(t.boxes.texts(),
                 QStringList{msg::kWriteFailed.arg(QDir::toNativeSeparators(time_dat))});
        const WeekRoster& r = t.s.roster;
        QCOMPARE(r.start(2, 15, 4), 16.0f);  // 22:00 with the day from 6
        QCOMPARE(r.end(2, 15, 4), kNextDay);
        QCOMPARE(r.start(3, 15, 4), before.start(3, 15, 4));  // Wednesday as it was
        QCOMPARE(r.end(3, 15, 4), before.end(3, 15, 4));
        // time.dat on disk matches the session holding the written piece, so memory and file
        // agree.
        QCOMPARE(t.folder.get("time.dat"), file_bytes(t.s, DataFile::Time));
        // The written piece is one step; undoing it takes the day back.
        QCOMPARE(t.s.history.undo_count(), 2);
        QCOMPARE(t.s.history.redo_count(), 0);
        t.w.action("undoAction")->trigger();
        // Undo restores every period time, taking the written piece back in memory and on disk.
        QCOMPARE(t.s.roster.period_times, before.period_times);
        QCOMPARE(t.folder.get("time.dat"), file_bytes(t.s, DataFile::Time));
    }

    void a_band_update_keeps_the_bands_that_were_written() {
        Started t(printing_.print, "base");
        const MemberRegistry before = t.s.members;
        ui::MemberDialog* m = t.open_member();
        Started::set_text(m, "overtimeThresholdEdit", "7");
        Started::set_text(m, "premiumRateEdit", "1.5");
        // The bands are written first; once the pay list is refilled for the page's write,
        // jyoho.dat cannot be written any more.
        const QString jyoho = t.folder.data_file("jyoho.dat");
        std::optional<text::testing::WriteFault> fault;
        // The fault starts when rows are inserted into payList's model, which happens after the
        // bands have been written.
        connect(Started::in<QListWidget>(m, "payList")->model(), &QAbstractItemModel::rowsInserted,
                this, [&] {
                    if (!fault) fault.emplace(0, jyoho);
                });
        Started::click(m, "updateBandsButton");
        fault.reset();

        QCOMPARE(t.boxes.texts(),
                 QStringList{msg::kWriteFailed.arg(QDir::toNativeSeparators(jyoho))});
        // The new bands stay in memory and on disk, while the pay strings are as before.
        QCOMPARE(t.s.members.bands.overtime_threshold, 7.0f);
        QCOMPARE(t.s.members.bands.overtime_premium, 1.5f);
        QCOMPARE(t.s.members.pay_strings, before.pay_strings);
        QCOMPARE(t.folder.get("jyoho.dat"), file_bytes(t.s, DataFile::Jyoho));
        // The grid as the bands' write left it: the overtime rates not yet recomputed.
        QCOMPARE(Started::in<QLineEdit>(m, "overtimePayEdit_0")->text(), QString("1250"));
        QCOMPARE(Started::in<QLineEdit>(m, "overtimeThresholdEdit")->text(), QString("7"));
        QCOMPARE(Started::in<QListWidget>(m, "payList")->item(0)->text(), before.pay_strings[0]);
    }
};

QTEST_MAIN(FailedEditTest)
#include "failed_edit_test.moc"
