// The main window's start-up and exit, driven through its own controls.

#include "ui/main_window/main_window.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "core/data_files.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "ui/common/fonts.h"
#include "ui/splash/splash.h"
#include "ui/wait/wait.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

// The base week loaded into a shown main window.
struct Started : test::MainWindowOn {
    // Unlike the help tests' Started, this keeps every box raised during load.
    explicit Started(io::PrintTarget& print) : MainWindowOn(print) {
        folder.copy_fixture("base");
        w.load();
        w.show();
    }
};

class MainWindowTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    // printing_ is declared first, so this reference binds to a print target that is already
    // built.
    io::PrintTarget& print_ = printing_.print;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void fresh_start_warns_in_order_and_shows_the_initial_week() {
        // Builds everything by hand on an empty folder instead of using Started, so load finds no
        // data files at all.
        TestFolder folder;
        Session s{ProgramFolder(folder.root())};
        ScriptedBoxes boxes;
        test::ScriptedPreview preview{boxes};
        ui::MainWindow w({s, boxes, print_, preview});
        w.load();
        // Seven warnings in this order: the missing data folder first, then one for each missing
        // file as load reaches it.
        QCOMPARE(boxes.texts(),
                 (QStringList{msg::kNoDataFolder, msg::kNoDay, msg::kNoYobimem, msg::kNoMembers,
                              msg::kNoTime, msg::kNoOpt, msg::kNoTeabua}));
        for (const auto& b : boxes.shown) {
            QCOMPARE(b.title, QString("注意"));
            QVERIFY(b.icon == ui::Icon::Warning);
            QVERIFY(b.buttons == ui::Buttons::Ok);
        }
        // load creates the data folder it warned about.
        QVERIFY(QDir(folder.data()).exists());
        QCOMPARE(s.roster.sun_day, QDate(2001, 12, 30));
        QCOMPARE(w.top_weekday(), 0);
        QCOMPARE(w.windowTitle(), QString("ハレモリ ＺＥＮＴＡ"));
    }

    void a_second_start_is_quiet_and_the_files_hold_the_defaults() {
        TestFolder folder;
        // Each call builds its own session, boxes and window inside the lambda. They are destroyed
        // on return, so the second start sees only the files left on disk.
        const auto start = [&](QStringList& shown) {
            Session s{ProgramFolder(folder.root())};
            ScriptedBoxes boxes;
            test::ScriptedPreview preview{boxes};
            ui::MainWindow w({s, boxes, print_, preview});
            w.load();
            shown = boxes.texts();
        };
        QStringList first, second;
        start(first);
        // The first start raises the seven warnings of a fresh start.
        QCOMPARE(first.size(), 7);

        // The defaults, as a start without any file has them in memory.
        TestFolder empty;
        Session defaults{ProgramFolder(empty.root())};
        // A second session loaded from another empty folder provides the default contents. Its
        // messages are dropped by the empty callback.
        load_all(defaults, [](const QString&) {});
        QHash<QString, QByteArray> written;
        for (DataFile f : {DataFile::Day, DataFile::Yobimem, DataFile::Mem, DataFile::Jyoho,
                           DataFile::Time, DataFile::Opt, DataFile::Teabua}) {
            written[file_name(f)] = folder.get(file_name(f));
            // Every file the first start wrote equals the bytes that the defaults session produces
            // for it.
            QCOMPARE(written[file_name(f)], file_bytes(defaults, f));
        }
        QCOMPARE(written["day.dat"], QByteArray(" 2001 \r\n 12 \r\n 30 \r\n"));
        QCOMPARE(test::cp932_lines(written["mem.dat"]), (QStringList{" 1 ", "エラー"}));
        QCOMPARE(test::cp932_lines(written["time.dat"]).size(), 896);
        // Seven entries, counting hidden ones, so start-up wrote nothing else into the data
        // folder.
        QCOMPARE(QDir(folder.data()).entryList(QDir::Files | QDir::Hidden).size(), 7);

        start(second);
        // The second start raises no box, and the loop below finds every file unchanged byte for
        // byte.
        QCOMPARE(second, QStringList());
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            QCOMPARE(folder.get(it.key()), it.value());
        }
    }

    void start_up_writes_only_the_missing_files() {
        TestFolder folder;
        folder.copy_fixture("base");
        // Copied over base, this overlay gives a day.dat that load reports as short.
        folder.copy_fixture("startup/day_short");
        QFile::remove(folder.data_file("time.dat"));
        QFile::remove(folder.data_file("opt.dat"));
        // A directory at the opt.dat path exists but cannot be read as a file.
        QDir().mkpath(folder.data_file("opt.dat"));  // there, but cannot be read
        const QByteArray short_day = folder.get("day.dat");
        Session s{ProgramFolder(folder.root())};
        ScriptedBoxes boxes;
        test::ScriptedPreview preview{boxes};
        ui::MainWindow w({s, boxes, print_, preview});
        w.load();
        // Three boxes: the short day file, the missing time file, and the unreadable opt.dat with
        // its native-separator path. There is no kNoOpt, because the path exists.
        QCOMPARE(boxes.texts(),
                 (QStringList{
                     msg::kShortFile, msg::kNoTime,
                     msg::kUnreadable.arg(QDir::toNativeSeparators(folder.data_file("opt.dat")))}));
        // Only the missing time.dat is written, with the bytes the session holds.
        QCOMPARE(folder.get("time.dat"), file_bytes(s, DataFile::Time));
        QCOMPARE(folder.get("day.dat"), short_day);  // left for the user to rescue
        // The directory at opt.dat is left in place and not replaced by a default file.
        QVERIFY(QFileInfo(folder.data_file("opt.dat")).isDir());
    }

    void menus_and_bottom_strip_are_complete() {
        TestFolder folder;
        Session s{ProgramFolder(folder.root())};
        ScriptedBoxes boxes;
        test::ScriptedPreview preview{boxes};
        // The window is constructed but load is never called; the menus and buttons already exist.
        ui::MainWindow w({s, boxes, print_, preview});
        QStringList menus;
        for (QAction* a : w.menuBar()->actions()) menus << a->text();
        QCOMPARE(menus, (QStringList{"ファイル", "コピー", "操作", "表示", "クリア", "オプション",
                                     "ヘルプ", "編集"}));
        // Spot-checks item names across several menus; QVERIFY2 reports the missing name.
        for (const char* name :
             {"openFileAction", "saveFileAction", "deleteFileAction", "daySettingsAction",
              "printSettingsAction", "otherSettingsAction", "clearWeekdayAction_6",
              "helpPrintAction", "helpMemberScreenAction", "manualAction"}) {
            QVERIFY2(w.action(name), name);
        }
        QVERIFY(w.action("exitAction")->isEnabled());
        QVERIFY(w.action("openFileAction")->isEnabled());
        QCOMPARE(w.action("showWeekdayAction_6")->text(), QString("土曜日"));
        const QStringList captions = {"印刷",       "日付設定",   "メンバー登録", "割当状況",
                                      "カレンダー", "曜日毎集計", "個人毎集計",   "終了"};
        const QStringList names = {
            "printButton",    "weekSelectButton",     "memberButton",        "headCountButton",
            "calendarButton", "weekdaySummaryButton", "memberSummaryButton", "exitButton"};
        // names and captions are parallel lists, so button i must carry caption i.
        for (int i = 0; i < names.size(); ++i) {
            auto* b = w.findChild<QPushButton*>(names[i]);
            QVERIFY2(b, qPrintable(names[i]));
            QCOMPARE(b->text(), captions[i]);
        }
    }

    void exit_no_keeps_running_and_writes_nothing() {
        Started started(print_);
        // Binds Started's five members in MainWindowOn's declaration order.
        auto& [folder, s, boxes, preview, w] = started;
        QSignalSpy exited(&w, &ui::MainWindow::exited);
        // Scripts the answer to the exit question.
        boxes.queue(ui::Answer::No);
        QTest::mouseClick(w.findChild<QPushButton*>("exitButton"), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{"プログラムを終了します。大丈夫ですか？"});
        QCOMPARE(boxes.shown[0].title, QString("注意"));
        QVERIFY(boxes.shown[0].buttons == ui::Buttons::YesNo);
        QVERIFY(w.isVisible());
        QCOMPARE(exited.count(), 0);
        // No safety copy was written, and the session still holds the base week.
        QVERIFY(!QFile::exists(folder.data_file("ten1.dat")));
        QCOMPARE(s.roster.sun_day, QDate(2009, 4, 19));
    }

    void exit_yes_writes_the_safety_copy_each_time() {
        Started started(print_);
        auto& [folder, s, boxes, preview, w] = started;
        // Stale contents, so the check at 583 proves the copy is rewritten.
        folder.put("ten1.dat", "old");
        // A second top-level window with a long timeout; exit must hide it as well.
        ui::WaitWindow other(60000);
        other.show();
        QSignalSpy exited(&w, &ui::MainWindow::exited);
        boxes.queue(ui::Answer::Yes);
        w.action("exitAction")->trigger();
        QCOMPARE(exited.count(), 1);
        QVERIFY(!w.isVisible());
        QVERIFY(!other.isVisible());
        const QByteArray copy = folder.get("ten1.dat");
        QCOMPARE(copy, saved_week_bytes(s));
        QCOMPARE(test::cp932_lines(copy).size(), 2 * 3 + 1268);
        // The exit question is the only box; a successful write adds none.
        QCOMPARE(boxes.shown.size(), 1);
    }

    void exit_completes_when_the_safety_copy_cannot_be_written() {
        Started started(print_);
        auto& [folder, s, boxes, preview, w] = started;
        // A folder where the file should be makes the write fail even for root.
        QDir().mkpath(folder.data_file("ten1.dat"));
        QSignalSpy exited(&w, &ui::MainWindow::exited);
        boxes.queue(ui::Answer::Yes);
        // close() goes through the same question as the exit button and action.
        w.close();
        QCOMPARE(exited.count(), 1);
        // The question, then the write-failed message with the native path. exited is still
        // emitted.
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(boxes.texts()[1],
                 msg::kWriteFailed.arg(QDir::toNativeSeparators(folder.data_file("ten1.dat"))));
    }

    void member_button_opens_the_registry_and_renames_reach_the_panels() {
        Started started(print_);
        auto& [folder, s, boxes, preview, w] = started;
        w.navigate(5);  // 水 at the top
        QTest::mouseClick(w.findChild<QPushButton*>("topBlueButton_0"), Qt::LeftButton);
        QVERIFY(w.time_entry() && w.time_entry()->isVisible());
        for (const char* grid : {"topGrid", "middleGrid", "bottomGrid"}) {
            // Double-clicking each grid sets its mark, giving 1, 1, 1.
            QTest::mouseDClick(w.findChild<QWidget*>(grid), Qt::LeftButton);
        }
        QCOMPARE(w.double_click_marks(), (std::array<int, 3>{1, 1, 1}));

        // Opening the registry hides the time entry dialog and resets all three marks.
        QTest::mouseClick(w.findChild<QPushButton*>("memberButton"), Qt::LeftButton);
        ui::MemberDialog* m = w.member_dialog();
        QVERIFY(m && m->isVisible());
        QVERIFY(!w.time_entry() || !w.time_entry()->isVisible());
        QCOMPARE(w.double_click_marks(), (std::array<int, 3>{0, 0, 0}));

        auto* list = m->findChild<QListWidget*>("memberList");
        list->setCurrentRow(0);
        m->findChild<QLineEdit*>("nameEdit")->setText("山田～華子");
        // Answers yes to the question of whether to rename in the roster too.
        boxes.queue(ui::Answer::Yes);
        QTest::mouseClick(m->findChild<QPushButton*>("renameButton"), Qt::LeftButton);
        QCOMPARE(boxes.texts().last(), QString("シフト勤務表の名前も変更しますか？"));
        // The main window is back on Sunday with the new name in its box.
        QCOMPARE(w.top_weekday(), 0);
        QCOMPARE(w.findChild<QLineEdit*>("topBlueName_0")->text(), QString("山田～華子"));
        // The first CP932 line of yobimem.dat holds the new name.
        QCOMPARE(test::cp932_lines(folder.get("yobimem.dat"))[0], QString("山田～華子"));

        m->hide();
        // The menu action reuses the same dialog object rather than building a new one.
        w.action("memberAction")->trigger();
        QVERIFY(w.member_dialog() == m && m->isVisible());
    }

    void menu_shortcuts_act_only_while_their_item_is_enabled() {
        Started started(print_);
        auto& [folder, s, boxes, preview, w] = started;
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const struct {
            const char* action;
            const char* caption;
            QKeySequence key;
        } cases[] = {
            {"printAction", "印刷", QKeySequence("Ctrl+P")},
            {"saveFileAction", "保存", QKeySequence("Ctrl+S")},
            {"openFileAction", "開く", QKeySequence("Ctrl+O")},
        };
        for (const auto& c : cases) {
            QAction* a = w.action(c.action);
            QCOMPARE(a->shortcut(), c.key);
            QCOMPARE(a->text(), QString(c.caption));
            QSignalSpy triggered(a, &QAction::triggered);
            // A disabled action ignores its shortcut. Once re-enabled, one key press triggers it
            // exactly once, and each action has its own spy.
            a->setEnabled(false);
            QTest::keySequence(&w, c.key);
            QCOMPARE(triggered.count(), 0);
            a->setEnabled(true);
            QTest::keySequence(&w, c.key);
            QCOMPARE(triggered.count(), 1);
        }
        // Ctrl+P asked the print question (and was cancelled); Ctrl+S and Ctrl+O brought up the
        // file dialog.
        QVERIFY(boxes.texts().contains(
            QStringLiteral("シフト勤務表の印刷を実行します。プリンターの準備はＯＫですか？\r\n"
                           "ﾌﾟﾘﾝﾀｰの設定で用紙サイズはＡ４にして下さい。")));
        // The files dialog stays open after the shortcuts.
        QVERIFY(w.files_dialog() && w.files_dialog()->isVisible());
    }

    void f1_asks_for_the_help_of_the_window_in_front() {
        Started started(print_);
        auto& [folder, s, boxes, preview, w] = started;
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QAction* roster_help = w.action("helpRosterScreenAction");
        QAction* entry_help = w.action("helpTimeEntryScreenAction");
        QSignalSpy roster_asked(roster_help, &QAction::triggered);
        QSignalSpy entry_asked(entry_help, &QAction::triggered);
        // F1 on the main window triggers the roster-screen help action. With no help files, that
        // ends in the not-found warning.
        QTest::keyClick(&w, Qt::Key_F1);
        QCOMPARE(roster_asked.count(), 1);
        // This folder has no help texts.
        QCOMPARE(boxes.texts().last(), QStringLiteral("ヘルプ用のファイルが見つかりません。"));

        QTest::mouseClick(w.findChild<QPushButton*>("topBlueButton_0"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(w.time_entry()));
        // F1 on a list inside the time entry dialog triggers the time-entry topic and leaves the
        // roster count at 1: the window in front decides.
        QTest::keyClick(w.time_entry()->findChild<QWidget*>("period1StartHourList"), Qt::Key_F1);
        QCOMPARE(entry_asked.count(), 1);
        QCOMPARE(roster_asked.count(), 1);
    }

    void escape_closes_the_dialogs_with_a_close_button() {
        Started started(print_);
        auto& [folder, s, boxes, preview, w] = started;
        QTest::mouseClick(w.findChild<QPushButton*>("topBlueButton_0"), Qt::LeftButton);
        // QPointer turns null if the dialog is deleted on close, so the check accepts either
        // deletion or hiding.
        QPointer<ui::TimeEntryDialog> entry = w.time_entry();
        QVERIFY(entry && entry->isVisible());
        QVERIFY(entry->findChild<QPushButton*>("closeButton"));
        QVERIFY(QTest::qWaitForWindowActive(entry));
        // Escape is sent to a field inside the dialog, not to the dialog itself.
        QTest::keyClick(entry->findChild<QWidget*>("allowanceEdit"), Qt::Key_Escape);
        QVERIFY(!entry || !entry->isVisible());

        w.open_member();
        ui::MemberDialog* m = w.member_dialog();
        QVERIFY(m->findChild<QPushButton*>("closeButton"));
        QVERIFY(QTest::qWaitForWindowActive(m));
        QTest::keyClick(m->findChild<QWidget*>("nameEdit"), Qt::Key_Escape);
        QVERIFY(!m->isVisible());
        QVERIFY(boxes.shown.isEmpty());  // every member of the week has pay information
    }

    void splash_ticks_once_and_the_wait_window_closes_itself() {
        ui::SplashScreen splash(10);
        QSignalSpy finished(&splash, &ui::SplashScreen::finished);
        splash.show();
        QVERIFY(finished.wait(2000));
        // A short wait after the first signal gives a second emission time to appear, and the
        // count must still be 1.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QVERIFY(splash.findChild<QLabel*>("nameLabel")->text() == "ハレモリ");
        // The dark blue ground, beside the name.
        QCOMPARE(splash.grab().toImage().pixelColor(splash.width() / 2, ui::px(200)),
                 QColor(0, 0, 128));

        // The test never deletes it. The QPointer turns null once the window deletes itself, which
        // QTRY waits up to two seconds for.
        auto* wait_window = new ui::WaitWindow(10);
        QPointer<ui::WaitWindow> alive(wait_window);
        wait_window->show();
        QCOMPARE(wait_window->windowTitle(), QString("待機中"));
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 2000);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
