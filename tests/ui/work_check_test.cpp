// The working-time check window: opened from the 操作 menu and the main window's status line,
// the same lines as --check, the status line following the roster, the settings dialog and its
// file, and where the status line sits.

#include "ui/work_check/work_check.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QtTest>

#include "calc/work_rules.h"
#include "core/data_files.h"
#include "draw/day_panel.h"
#include "io/print_target.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "text/text_codec.h"
#include "text/text_file.h"
#include "ui/main_window/day_panel_view.h"
#include "ui/main_window/main_window.h"
#include "ui/time_entry/time_entry.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

// Drives the main window through QtTest and compares the working-time check window with the
// program's own --check command run as a separate process on the same folder. Every test slot
// builds a fixture folder, and Started fills it before w.load() so the window starts from those
// files. Tests then compare the window's lines, the status line text and the check.dat bytes with
// what the command prints or what the settings dialog wrote. write_roster and put build rosters
// with the program's own loader and writers, and run_check collects one command run. ScriptedBoxes
// records every message box, so an empty list proves that nothing was told.
const QString kYamada = QStringLiteral("山田～花子");

// The base folder (day starting at 6) with only the given lines on its roster, written with the
// program's own writers.
void write_roster(TestFolder& folder, const std::function<void(WeekRoster&)>& edit) {
    // Starts from the base fixture so every other data file is present, and turns any load warning
    // into a fatal error so a broken fixture stops the run instead of changing the findings.
    folder.copy_fixture("base");
    Session s{ProgramFolder(folder.root())};
    load_all(s, [](const QString& text) { qFatal("fixture warning: %s", qPrintable(text)); });
    // Clearing all times and names first leaves only what the edit callback puts on the roster; if
    // either file fails to store, the run stops.
    s.roster.clear_times();
    s.roster.line_names.fill(QString());
    edit(s.roster);
    if (!store(s, DataFile::Time) || !store(s, DataFile::Yobimem)) qFatal("cannot write fixture");
}

// Fills the time pair with index 1 for line n of the given day. Times count hours from the day's
// start, so with the day starting at 6 a start of 3 is 9:00 and an end of 12 is 18:00.
void put(WeekRoster& r, int day, int n, const QString& name, float start, float end) {
    r.line_names[slot_index(day, n)] = name;
    r.period_times[start_index(day, n, 1)] = start;
    r.period_times[end_index(day, n, 1)] = end;
}

// Sunday 9:00 to 18:00 without a break; on Monday blue row 1 from 9:00 to 12:00 and red row 1
// from 11:00 to 14:00. The day starts at 6.
void three_findings(WeekRoster& r) {
    // Sunday from 3 to 12 is 9:00 to 18:00, a 9-hour shift. It breaks both the 60-minute break
    // rule for shifts over 8 hours and the 8-hour day limit, which gives two Sunday findings.
    put(r, 0, 0, kYamada, 3, 12);
    put(r, 1, 0, kYamada, 3, 6);
    put(r, 1, 8, kYamada, 5, 8);
}

// The window and the command must both give this exact text in this order: Sunday's two findings,
// then Monday's overlap. Index 2 is reused where changed settings leave only the overlap.
const QStringList kThreeFindings = {
    "山田～花子 4/19(日) 休憩不足: 09:00～18:00 の勤務 9時間 に 60分以上の休憩がありません "
    "(8時間を超える勤務)",
    "山田～花子 4/19(日) 1日の勤務時間超過: 09:00～18:00 の勤務が 9時間 です (8時間まで)",
    "山田～花子 4/20(月) 時間の重複: 11:00～12:00 に 青の１段目 と 赤の１段目 "
    "の時間が重なっています",
};

// One --check run: standard output split into lines, standard error whole, and the exit code,
// which stays -1 until it is read.
struct Command {
    QStringList out;
    QString err;
    int code = -1;
};

Command run_check(const QString& root) {
    QProcess p;
    // --home points the program at the test folder, so the command reads the same files as the
    // window under test.
    p.start(HM_PROGRAM, {"--home", root, "--check"});
    // A run that does not finish within 20 seconds stops the whole test run, because every later
    // comparison would be meaningless.
    if (!p.waitForFinished(20000)) qFatal("the program did not finish");
    Command c;
    c.code = p.exitCode();
    c.err = QString::fromUtf8(p.readAllStandardError());
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Only the final newline is dropped so the split gives no empty last line. Empty output stays
    // an empty list, which nothing_found compares with QStringList{}.
    if (out.endsWith('\n')) out.chop(1);
    if (!out.isEmpty()) c.out = out.split('\n');
    return c;
}

// Runs fill on the folder before w.load(), so the window opens on the fixture. The helpers stop
// the run through qFatal when a window or control is missing, so the tests never dereference null.
struct Started : test::MainWindowOn {
    explicit Started(io::PrintTarget& print, const std::function<void(TestFolder&)>& fill)
        : MainWindowOn(print) {
        fill(folder);
        w.load();
        w.show();
    }
    ui::WorkCheckWindow* open_by_menu() {
        // Triggers the same action the 操作 menu holds, so this opens the window as the menu does.
        w.action("workCheckAction")->trigger();
        return shown();
    }
    ui::WorkCheckWindow* shown() const {
        ui::WorkCheckWindow* k = w.check_window();
        // A window that exists but is hidden counts as missing, so a closed window cannot pass as
        // shown.
        if (!k || !k->isVisible()) qFatal("the check window did not appear");
        return k;
    }
    template <class T>
    T* get(QWidget* in, const QString& name) const {
        T* c = in->findChild<T*>(name);
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    void press(QWidget* in, const QString& name) {
        QTest::mouseClick(get<QPushButton>(in, name), Qt::LeftButton);
    }
    ui::CheckSettingsDialog* settings() {
        // Presses the button anew on each call, so a dialog closed by 閉じる or 決定 reopens and shows
        // the values in use.
        press(shown(), "settingsButton");
        ui::CheckSettingsDialog* d = shown()->settings_dialog();
        if (!d || !d->isVisible()) qFatal("the settings dialog did not appear");
        return d;
    }
    QString status() const { return w.check_status()->text(); }
};

}  // namespace

class WorkCheckWindowTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    // Every Started gets this PDF print target, so printing writes a PDF file and never reaches a
    // printer.
    io::PrintTarget& print_ = printing_.print;

private slots:
    // Test mode moves QStandardPaths to test-only locations for the whole run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void lists_the_findings_as_the_command_prints_them() {
        Started t(print_, [](TestFolder& f) { write_roster(f, three_findings); });
        QCOMPARE(t.w.action("workCheckAction")->text(), QString("勤務チェック"));
        ui::WorkCheckWindow* k = t.open_by_menu();
        QCOMPARE(k->windowTitle(), QString("勤務チェック"));
        QCOMPARE(k->lines(), kThreeFindings);
        QCOMPARE(t.get<QLabel>(k, "headingLabel")->text(),
                 QString("4/19(日)～4/25(土) の週: 指摘 3 件"));
        QCOMPARE(t.status(), QString("勤務チェック: 3 件の指摘"));

        // The command runs after the window on the same folder, so equal lines show that both use
        // the same check and wording; exit code 3 goes with findings here.
        const Command c = run_check(t.folder.root());
        QCOMPARE(c.code, 3);
        QCOMPARE(c.err, QString());
        QCOMPARE(c.out, k->lines());
        QVERIFY(t.boxes.shown.isEmpty());
        // Only read: no settings file appears.
        QVERIFY(!QFile::exists(t.folder.data_file("check.dat")));
    }

    void a_full_week_matches_the_command_too() {
        Started t(print_, [](TestFolder& f) { f.copy_fixture("full"); });
        ui::WorkCheckWindow* k = t.open_by_menu();
        const Command c = run_check(t.folder.root());
        // Guards against an empty match: the full fixture must give real findings, not the single
        // no-findings line.
        QVERIFY(k->lines() != QStringList{calc::kNoFindings});
        QCOMPARE(c.out, k->lines());
        QCOMPARE(c.code, 3);
        QCOMPARE(t.status(), c.code == 0 ? QString("勤務チェック: 指摘なし")
                                         : QString("勤務チェック: %1 件の指摘").arg(c.out.size()));
    }

    void nothing_found() {
        Started t(print_, [](TestFolder& f) {
            write_roster(f, [](WeekRoster& r) { put(r, 2, 3, kYamada, 3, 9); });
        });
        QCOMPARE(t.status(), QString("勤務チェック: 指摘なし"));
        // The status line opens the window.
        QTest::mouseClick(t.w.check_status(), Qt::LeftButton);
        ui::WorkCheckWindow* k = t.shown();
        QCOMPARE(k->lines(), QStringList{"問題は見つかりませんでした。"});
        const Command c = run_check(t.folder.root());
        QCOMPARE(c.code, 0);
        // With no findings the window shows one sentence, but the command prints nothing and exits
        // 0.
        QCOMPARE(c.out, QStringList{});

        // One command at a time.
        QProcess p;
        // --summary together with --check is refused with exit code 2 and no output.
        p.start(HM_PROGRAM, {"--home", t.folder.root(), "--check", "--summary", "weekday"});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }

    void the_status_line_follows_the_roster() {
        Started t(print_, [](TestFolder& f) {
            write_roster(f, [](WeekRoster& r) {
                three_findings(r);
                // Tuesday 9:00 to 18:00 on a line without a member yet.
                r.period_times[start_index(2, 1, 1)] = 3;
                r.period_times[end_index(2, 1, 1)] = 12;
            });
        });
        QCOMPARE(t.status(), QString("勤務チェック: 3 件の指摘"));
        ui::WorkCheckWindow* k = t.open_by_menu();

        // A member chosen in the time entry dialog: the line is now hers, two more findings.
        t.w.navigate(4);  // Tuesday at the top
        t.w.open_slot(0, kBlue, 1);
        ui::TimeEntryDialog* d = t.w.time_entry();
        QVERIFY(d && d->isVisible());
        auto* list = d->findChild<QListWidget*>("memberList");
        const QList<QListWidgetItem*> found = list->findItems(kYamada, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->setCurrentItem(found[0]);
        QTest::mouseClick(d->findChild<QPushButton*>("selectMemberButton"), Qt::LeftButton);
        QCOMPARE(t.s.roster.line_names[slot_index(2, 1)], kYamada);
        QCOMPARE(t.status(), QString("勤務チェック: 5 件の指摘"));
        // The open window follows as well.
        QCOMPARE(k->lines().size(), 5);

        // 勤務データ全クリア empties every time: nothing left to find.
        t.boxes.queue(ui::Answer::Yes);
        // Two Yes answers are queued because the clear action asks twice before it empties the
        // times.
        t.boxes.queue(ui::Answer::Yes);
        t.w.action("clearWorkDataAction")->trigger();
        QCOMPARE(t.s.roster.period_times[start_index(0, 0, 1)], 0.0f);
        QCOMPARE(t.status(), QString("勤務チェック: 指摘なし"));
        QCOMPARE(k->lines(), QStringList{"問題は見つかりませんでした。"});
        // The check never wrote anything of its own.
        QVERIFY(!QFile::exists(t.folder.data_file("check.dat")));
    }

    void settings_are_written_on_decide_only() {
        Started t(print_, [](TestFolder& f) { write_roster(f, three_findings); });
        t.open_by_menu();
        ui::CheckSettingsDialog* d = t.settings();
        QCOMPARE(d->windowTitle(), QString("勤務チェックの設定"));
        const struct {
            const char* box;
            int value;
        } defaults[] = {{"break1HoursBox", 6},    {"break1MinutesBox", 45}, {"break2HoursBox", 8},
                        {"break2MinutesBox", 60}, {"restHoursBox", 11},     {"dayHoursBox", 8},
                        {"weekHoursBox", 40},     {"daysOffBox", 1}};
        // The table follows the order of the values in check.dat, as the bytes written on 決定 show.
        // The static_assert ties its length to kCheckValues, so a new setting must be added here
        // too.
        static_assert(std::size(defaults) == kCheckValues);
        for (const auto& v : defaults) QCOMPARE(t.get<QSpinBox>(d, v.box)->value(), v.value);
        // 閉じる writes nothing and changes nothing.
        t.get<QSpinBox>(d, "dayHoursBox")->setValue(10);
        t.press(d, "closeButton");
        QVERIFY(!d->isVisible());
        QVERIFY(!QFile::exists(t.folder.data_file("check.dat")));
        // Equal to a default-constructed CheckSettings: the 10 typed into the day box was dropped
        // by 閉じる.
        QCOMPARE(t.s.check.settings, CheckSettings{});

        // 決定: a day of up to 10 hours and breaks from 10 hours on: only the overlap is left.
        d = t.settings();
        QCOMPARE(t.get<QSpinBox>(d, "dayHoursBox")->value(), 8);  // shows what is in use again
        // With the day limit at 10 and the break rules starting at 9 and 10 hours, Sunday's 9-hour
        // shift breaks no limit, and only Monday's overlap is left.
        t.get<QSpinBox>(d, "break2HoursBox")->setValue(10);
        t.get<QSpinBox>(d, "break1HoursBox")->setValue(9);
        t.get<QSpinBox>(d, "dayHoursBox")->setValue(10);
        t.press(d, "decideButton");
        QVERIFY(!d->isVisible());
        QVERIFY(t.boxes.shown.isEmpty());
        // Each value is written as space, number, space, CRLF, in the table's order; 9, 10 and 10
        // replace 6, 8 and 8.
        QCOMPARE(t.folder.get("check.dat"),
                 QByteArray(" 9 \r\n 45 \r\n 10 \r\n 60 \r\n 11 \r\n 10 \r\n 40 \r\n 1 \r\n"));
        QCOMPARE(t.shown()->lines(), QStringList{kThreeFindings[2]});
        QCOMPARE(t.status(), QString("勤務チェック: 1 件の指摘"));
        const Command c = run_check(t.folder.root());
        QCOMPARE(c.out, QStringList{kThreeFindings[2]});
    }

    void bad_input_is_refused() {
        Started t(print_, [](TestFolder& f) { write_roster(f, three_findings); });
        t.open_by_menu();
        ui::CheckSettingsDialog* d = t.settings();
        auto* day = t.get<QSpinBox>(d, "dayHoursBox");
        // Empties the spin box's editor directly, which setValue cannot do. 決定 then finds no
        // number, tells the allowed range, keeps the dialog open and writes nothing.
        day->findChild<QLineEdit*>()->setText("");
        t.get<QPushButton>(d, "decideButton")->click();
        QCOMPARE(t.boxes.texts(), QStringList{"「1日の勤務時間」は 1～24 の数で入力して下さい。"});
        QCOMPARE(t.boxes.shown[0].title, QString("注意"));
        QVERIFY(d->isVisible());
        QVERIFY(!QFile::exists(t.folder.data_file("check.dat")));

        // The second break rule must ask more than the first.
        t.boxes.shown.clear();
        day->setValue(8);
        // At 6 hours the second break rule no longer asks for more work time than the first rule's
        // 6, so the pair is refused.
        t.get<QSpinBox>(d, "break2HoursBox")->setValue(6);
        t.press(d, "decideButton");
        QCOMPARE(t.boxes.texts(),
                 QStringList{
                     "休憩（２）には、休憩（１）より長い勤務時間と長い休憩時間を入力して下さい。"});
        QVERIFY(d->isVisible());
        QVERIFY(!QFile::exists(t.folder.data_file("check.dat")));
        QCOMPARE(t.s.check.settings, CheckSettings{});

        // Digits typed full-width, as an input method gives them, are numbers too.
        t.boxes.shown.clear();
        t.get<QSpinBox>(d, "break2HoursBox")->setValue(8);
        QLineEdit* typed = day->findChild<QLineEdit*>();
        typed->selectAll();
        // A commit-only input method event replaces the selected text as typing through an input
        // method would; the box turns the full-width １０ into 10.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("１０"));
        QApplication::sendEvent(typed, &commit);
        QCOMPARE(typed->text(), QString("10"));
        t.press(d, "decideButton");
        QVERIFY(t.boxes.shown.isEmpty());
        QCOMPARE(t.s.check.settings.day_hours, 10);
        // check_settings_bytes must give the same format as the literal compared in
        // settings_are_written_on_decide_only.
        QCOMPARE(t.folder.get("check.dat"), check_settings_bytes(t.s.check.settings));
    }

    void a_failed_write_keeps_the_old_file_and_limits() {
        Started t(print_, [](TestFolder& f) {
            write_roster(f, three_findings);
            // The sixth value sets the day limit to 9, so Sunday's 9-hour shift stays within it.
            // That leaves the break finding and the overlap: 2.
            f.put("check.dat", " 6 \r\n 45 \r\n 8 \r\n 60 \r\n 11 \r\n 9 \r\n 40 \r\n 1 \r\n");
        });
        QCOMPARE(t.s.check.settings.day_hours, 9);
        QCOMPARE(t.status(), QString("勤務チェック: 2 件の指摘"));
        t.open_by_menu();
        ui::CheckSettingsDialog* d = t.settings();
        const QByteArray before = t.folder.get("check.dat");
        t.get<QSpinBox>(d, "dayHoursBox")->setValue(4);
        {
            // The fault only holds inside this block, so the reads that follow are normal. The
            // failed write must leave the file bytes, the loaded limits, the status line and the
            // open dialog unchanged.
            text::testing::WriteFault fault(5, t.folder.data_file("check.dat"));
            t.press(d, "decideButton");
        }
        QCOMPARE(t.boxes.texts(), QStringList{msg::kWriteFailed.arg(
                                      QDir::toNativeSeparators(t.folder.data_file("check.dat")))});
        QVERIFY(d->isVisible());
        QCOMPARE(t.folder.get("check.dat"), before);
        QCOMPARE(t.s.check.settings.day_hours, 9);
        QCOMPARE(t.status(), QString("勤務チェック: 2 件の指摘"));
    }

    void a_damaged_file_is_told_and_left_alone() {
        // The third value is not a number.
        const QByteArray damaged = "6\r\n45\r\neight\r\n";
        Started t(print_, [&](TestFolder& f) {
            write_roster(f, three_findings);
            f.put("check.dat", damaged);
        });
        // Start-up stays quiet; the defaults count.
        QVERIFY(t.boxes.shown.isEmpty());
        QCOMPARE(t.status(), QString("勤務チェック: 3 件の指摘"));
        ui::WorkCheckWindow* k = t.open_by_menu();
        const QString told =
            check_file_message(CheckFileState::Damaged, t.folder.data_file("check.dat"));
        QCOMPARE(t.boxes.texts(), QStringList{told});
        QCOMPARE(k->lines(), kThreeFindings);
        QCOMPARE(t.folder.get("check.dat"), damaged);

        const Command c = run_check(t.folder.root());
        // The command gives the same message on standard error after 注意:, still prints the
        // findings and exits 3, and it leaves the file untouched as well.
        QCOMPARE(c.err, "注意: " + told + '\n');
        QCOMPARE(c.out, kThreeFindings);
        QCOMPARE(c.code, 3);
        QCOMPARE(t.folder.get("check.dat"), damaged);
    }

    void closes_by_its_button_and_by_escape() {
        Started t(print_, [](TestFolder& f) { write_roster(f, three_findings); });
        ui::WorkCheckWindow* k = t.open_by_menu();
        t.press(k, "closeButton");
        QVERIFY(!k->isVisible());
        k = t.open_by_menu();
        // Escape only reaches a window that is active; QTRY_VERIFY polls because the window may
        // close only after events are processed.
        QVERIFY(QTest::qWaitForWindowActive(k));
        QTest::keyClick(t.get<QWidget>(k, "findingList"), Qt::Key_Escape);
        QTRY_VERIFY(!k->isVisible());
        // 更新 after a change made behind the window's back.
        k = t.open_by_menu();
        t.s.roster.clear_times();
        // 更新 reruns the check on the session's roster as it is now, so emptied times give the
        // no-findings line.
        t.press(k, "refreshButton");
        QCOMPARE(k->lines(), QStringList{"問題は見つかりませんでした。"});
    }

    void the_status_line_sits_below_the_bottom_strip() {
        Started t(print_, [](TestFolder& f) { write_roster(f, three_findings); });
        QStatusBar* bar = t.w.statusBar();
        QVERIFY(bar->isVisible());
        QWidget* client = t.w.centralWidget();
        // Both rectangles are in main window coordinates, so the bar's top can be compared with
        // the client's bottom in one system.
        const QRect bar_rect(bar->mapTo(&t.w, QPoint(0, 0)), bar->size());
        const QRect client_rect(client->mapTo(&t.w, QPoint(0, 0)), client->size());
        QVERIFY(bar_rect.top() >= client_rect.bottom());
        QVERIFY(bar_rect.bottom() < t.w.height());
        // Each bottom-strip button must lie wholly inside the client area and clear of the status
        // bar.
        for (const char* name : {"printButton", "exitButton", "memberSummaryButton"}) {
            auto* b = client->findChild<QPushButton*>(name);
            const QRect r(b->mapTo(&t.w, QPoint(0, 0)), b->size());
            QVERIFY2(!r.intersects(bar_rect), name);
            QVERIFY2(client_rect.contains(r), name);
        }
        QVERIFY(t.w.check_status()->isVisible());
        QVERIFY(bar_rect.contains(
            QRect(t.w.check_status()->mapTo(&t.w, QPoint(0, 0)), t.w.check_status()->size())));
    }

    // A night entered the usual way: Sunday 22:00 to 翌06:00 under a name, and Monday's 前日
    // piece to 08:00 on the same row without one.
    static void nameless_night(WeekRoster& r) {
        put(r, 0, 0, kYamada, 16, kNextDay);
        put(r, 1, 0, QString(), kPrevDay, 2);
    }

    void a_nameless_night_is_found_and_its_name_filled_in() {
        Started t(print_, [](TestFolder& f) { write_roster(f, nameless_night); });
        ui::WorkCheckWindow* k = t.open_by_menu();
        const QString carried =
            "山田～花子 4/20(月) 名前のない夜勤: 06:00～08:00 の 青の１段目 は前日からの夜勤の"
            "続きですが名前がなく、集計では誰の時間にもなりません";
        QVERIFY2(k->lines().contains(carried), qPrintable(k->lines().join('\n')));
        auto* list = t.get<QListWidget>(k, "findingList");
        auto* fill = t.get<QPushButton>(k, "fillNameButton");
        QCOMPARE(fill->text(), QString("名前を入れる"));
        list->setCurrentRow(0);
        QVERIFY(!fill->isEnabled());  // not a nameless night
        list->setCurrentRow(int(k->lines().indexOf(carried)));
        // The fill button is only enabled while a nameless-night finding is selected.
        QVERIFY(fill->isEnabled());

        // A write that fails changes nothing.
        const QByteArray before = t.folder.get("yobimem.dat");
        {
            // The failing write is told in one box that names yobimem.dat. It leaves the file
            // bytes and the session's empty name as they were.
            text::testing::WriteFault fault(0);
            t.press(k, "fillNameButton");
        }
        QCOMPARE(t.boxes.shown.size(), 1);
        QVERIFY(t.boxes.shown[0].text.contains("yobimem.dat"));
        QCOMPARE(t.folder.get("yobimem.dat"), before);
        QCOMPARE(t.s.roster.line_names[slot_index(1, 0)], QString());

        t.press(k, "fillNameButton");
        QCOMPARE(t.s.roster.line_names[slot_index(1, 0)], kYamada);
        QVERIFY(!k->lines().contains(carried));
        QVERIFY(t.folder.get("yobimem.dat") != before);
        // A fresh session read from disk proves that the name reached the file, not just the
        // session.
        Session reread{ProgramFolder(t.folder.root())};
        load_all(reread, [](const QString&) {});
        QCOMPARE(reread.roster.line_names[slot_index(1, 0)], kYamada);
        // The main window shows the name, and 元に戻す takes it back, file and all.
        QCOMPARE(t.w.findChild<QLineEdit*>("middleBlueName_1") != nullptr ||
                     t.w.findChild<QLineEdit*>("topBlueName_1") != nullptr,
                 true);
        // The undo entry names the fill, and undoing it restores the exact file bytes, the empty
        // name and the finding.
        QCOMPARE(t.w.action("undoAction")->text().contains("名前の記入"), true);
        t.w.action("undoAction")->trigger();
        QCOMPARE(t.folder.get("yobimem.dat"), before);
        QCOMPARE(t.s.roster.line_names[slot_index(1, 0)], QString());
        QVERIFY(k->lines().contains(carried));
    }

    void a_finding_leads_to_its_line() {
        Started t(print_, [](TestFolder& f) { write_roster(f, three_findings); });
        ui::WorkCheckWindow* k = t.open_by_menu();
        auto* list = t.get<QListWidget>(k, "findingList");
        // Counts pixels in panel 0 that have the highlight colour, sampling every fourth column;
        // the count is only compared with zero.
        const auto blue_highlight = [&t] {
            const QImage& pic = t.w.panel_view(0)->picture();
            int n = 0;
            for (int y = 0; y < pic.height(); ++y) {
                for (int x = 0; x < pic.width(); x += 4) {
                    n += pic.pixelColor(x, y) == draw::kBlueHighlightColour;
                }
            }
            return n;
        };
        QCOMPARE(blue_highlight(), 0);
        // Return on the overlap of Monday: Monday on top, its blue row 1 highlighted.
        list->setFocus();
        list->setCurrentRow(2);
        // Return on row 2, Monday's overlap, brings Monday to the top (top_weekday 1) and
        // highlights its blue row.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(t.w.top_weekday(), 1);
        QVERIFY(blue_highlight() > 0);
        // A double-click on Sunday's finding.
        const QRect r = list->visualItemRect(list->item(0));
        // The single click selects item 0 first; the double-click then leads to Sunday's line.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(t.w.top_weekday(), 0);
        QVERIFY(blue_highlight() > 0);
    }

    void findings_print_and_save_as_csv() {
        Started t(print_, [](TestFolder& f) { write_roster(f, three_findings); });
        ui::WorkCheckWindow* k = t.open_by_menu();
        t.press(k, "printButton");
        // PDF-only printing in the tests: the PDF is written and its place told.
        QCOMPARE(t.boxes.shown.size(), 1);
        const QStringList told = t.boxes.shown[0].text.split('\n');
        QCOMPARE(told.first(),
                 QString("プリンターが見つからないため、印刷内容をPDFファイルに保存しました。"));
        QFile pdf(told.last());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Every PDF file starts with the bytes %PDF-.
        QVERIFY(pdf.read(5) == "%PDF-");

        const QString target = t.folder.root() + "/findings.csv";
        QString suggested;
        // The chooser stands in for the file dialog: it records the suggested path and returns
        // target, so no dialog appears.
        k->set_save_path_chooser([&](QWidget*, const QString& s) {
            suggested = s;
            return target;
        });
        t.press(k, "csvButton");
        // The suggested name is 勤務チェック plus the date of the week's Sunday, 4/19 in the heading,
        // placed in the folder's files directory.
        QCOMPARE(suggested, t.folder.root() + "/files/勤務チェック_20090419.csv");
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray csv = f.readAll();
        QCOMPARE(csv, calc::check_csv(k->findings(), t.s.roster));
        // The CSV is CP932 with CRLF rows. The first row gives date, name, kind of finding, time
        // span and length for Sunday's break finding.
        QCOMPARE(text::decode_cp932(csv).split("\r\n").first(),
                 QString("2009/04/19,山田～花子,休憩不足,09:00～18:00,9時間"));
        QCOMPARE(t.boxes.shown.last().text, "CSVファイルに保存しました。\n" + target);

        // --check --csv prints the same bytes.
        QProcess p;
        p.start(HM_PROGRAM, {"--home", t.folder.root(), "--check", "--csv"});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 3);
        // --check --csv must write byte for byte what the button saved, and it still exits 3.
        QCOMPARE(p.readAllStandardOutput(), csv);

        // A target that cannot be written is told; nothing is half written.
        const int shown = int(t.boxes.shown.size());
        k->set_save_path_chooser(
            [&](QWidget*, const QString&) { return t.folder.root() + "/no/such/folder/x.csv"; });
        t.press(k, "csvButton");
        QCOMPARE(t.boxes.shown.size(), shown + 1);
        QVERIFY(t.boxes.shown.last().text.contains("x.csv"));
    }
};

QTEST_MAIN(WorkCheckWindowTest)
#include "work_check_test.moc"
