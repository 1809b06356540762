// The ヘルプ menu: the fourteen topics and those of the later features in the help window with
// their two titles, stepping round with 次のヘルプ / 前のヘルプ, every topic opening at its first
// line, F1 in each window, a missing folder or file, the version box and the manual notice.

#include "ui/help/help.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>

#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "text/text_codec.h"
#include "ui/main_window/main_window.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

// The single text every missing-file case expects. without_the_help_folder_no_window_opens shows
// it arrives in a warning box titled 注意.
const QString kNotFound = QStringLiteral("ヘルプ用のファイルが見つかりません。");

// Menu item, file and title from the menu, in menu order.
struct Row {
    const char* action;
    // A file name under help/ in the test folder. put_help writes it there, and lines() compares
    // the list against it.
    const char* file;
    // menu_title is what the title label shows when a topic is opened from the menu. step_title is
    // what it shows when 次のヘルプ / 前のヘルプ reaches the topic. The two differ in four rows: member,
    // wariate, kojin and g_kinmuin.
    const char* menu_title;
    const char* step_title;
};
// Seventeen rows. Indices 0 to 13 are the fourteen stepped round in this order, and 14 to 16 are
// the later topics. The stepping test indexes this table by topic number, so reordering rows
// breaks it.
const Row kTopics[] = {
    {"helpWorkEntryAction", "kinmuin.txt", "勤務時間の入力方法", "勤務時間の入力方法"},
    {"helpWeekDatesAction", "week.txt", "日付の設定方法", "日付の設定方法"},
    {"helpMembersAction", "member.txt", "メンバー登録の方法", "メンバーの登録方法"},
    {"helpHeadCountAction", "wariate.txt", "割り当て状況の使用方法", "割り当て表の使用方法"},
    {"helpCalendarAction", "caren.txt", "カレンダーの使用方法", "カレンダーの使用方法"},
    {"helpWeekdaySummaryAction", "yobi.txt", "曜日毎集計の使用方法", "曜日毎集計の使用方法"},
    {"helpMemberSummaryAction", "kojin.txt", "個人集計の使用方法", "個人毎集計の使用方法"},
    {"helpFilesAction", "file.txt", "ファイル操作の方法", "ファイル操作の方法"},
    {"helpCopyAction", "copy.txt", "コピーのやり方", "コピーのやり方"},
    {"helpClearAction", "clr.txt", "クリアのやり方", "クリアのやり方"},
    {"helpPrintAction", "print.txt", "印刷の際の注意事項", "印刷の際の注意事項"},
    {"helpRosterScreenAction", "g_kinmuin.txt", "シフト勤務表の画面説明",
     "シフト勤務表の画面の説明"},
    {"helpTimeEntryScreenAction", "g_time.txt", "メンバー選択と時間入力の画面の説明",
     "メンバー選択と時間入力の画面の説明"},
    {"helpMemberScreenAction", "g_member.txt", "メンバー登録の画面の説明",
     "メンバー登録の画面の説明"},
    {"helpWorkCheckAction", "check.txt", "勤務チェックの使用方法", "勤務チェックの使用方法"},
    {"helpUndoAction", "undo.txt", "元に戻す／やり直しの使い方", "元に戻す／やり直しの使い方"},
    {"helpStaffingTargetAction", "target.txt", "目標人数の設定方法", "目標人数の設定方法"},
};

// Loads the base fixture and shows the window, then clears the boxes. Each test then sees only the
// boxes raised after start-up.
struct Started : test::MainWindowOn {
    explicit Started(io::PrintTarget& print) : MainWindowOn(print) {
        folder.copy_fixture("base");
        w.load();
        w.show();
        boxes.shown.clear();
    }
    // help/<file> with these lines, CP932 and CR LF.
    void put_help(const QString& file, const QStringList& lines) {
        // Only put_help creates the help folder here, so a test that never calls it runs without
        // one.
        QDir().mkpath(folder.root() + "/help");
        QByteArray bytes;
        // Every line, the last included, is encoded as CP932 and followed by CR LF. For example,
        // {"a", "b"} becomes a CR LF b CR LF.
        for (const QString& l : lines) bytes += text::encode_cp932(l) + "\r\n";
        QFile f(folder.root() + "/help/" + file);
        // A failed open or short write aborts the whole run. A test can never pass against a file
        // that was not written.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write");
    }
    // Every topic file holding one line naming it.
    void put_all() {
        // Each file holds "・" plus its own name. The reader drops the first character, so the list
        // shows just the file name, which is what the tests compare.
        for (const Row& r : kTopics) put_help(r.file, {QString("・") + r.file});
    }
    ui::HelpWindow* help() const {
        ui::HelpWindow* h = w.help_window();
        // Fails hard when the window is absent or hidden. title(), lines() and press() go through
        // here, so each also checks that the window is showing.
        if (!h || !h->isVisible()) qFatal("the help window did not appear");
        return h;
    }
    // Looks the label up by object name on every call, so it always reads the current window.
    QString title() const { return help()->findChild<QLabel*>("titleLabel")->text(); }
    QStringList lines() const {
        QStringList out;
        auto* l = help()->findChild<QListWidget*>("helpLines");
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    // Clicks one of the help window's buttons by object name: previousButton, nextButton or
    // closeButton.
    void press(const char* button) {
        QTest::mouseClick(help()->findChild<QPushButton*>(button), Qt::LeftButton);
    }
};

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    // printing_ is declared first, so it is built before this reference binds to its print target.
    io::PrintTarget& print_ = printing_.print;

private slots:
    // Test mode points the standard locations at test directories, keeping the user's real ones
    // untouched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void every_menu_topic_shows_its_file_under_its_menu_title() {
        Started t(print_);
        t.put_all();
        for (const Row& r : kTopics) {
            t.w.action(r.action)->trigger();
            // The window title is the same for every topic; only the title label and the list
            // change.
            QCOMPARE(t.help()->windowTitle(), QStringLiteral("ヘルプ"));
            QCOMPARE(t.title(), QString::fromUtf8(r.menu_title));
            QCOMPARE(t.lines(), QStringList{QString::fromUtf8(r.file)});
        }
        // None of the seventeen topics raises a box, because put_all wrote every file.
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void stepping_goes_round_with_the_step_titles() {
        Started t(print_);
        t.put_all();
        // 前のヘルプ on the first topic shows the last.
        t.w.action("helpWorkEntryAction")->trigger();
        // From topic 0, previous wraps to 13, the last of the fourteen, and never to the later
        // topics 14 to 16.
        t.press("previousButton");
        QCOMPARE(t.w.help_window()->topic(), 13);
        QCOMPARE(t.title(), QStringLiteral("メンバー登録の画面の説明"));
        QCOMPARE(t.lines(), QStringList{"g_member.txt"});
        // 次のヘルプ from there is the first again, then on through all topics.
        for (int i = 0; i < 14; ++i) {
            t.press("nextButton");
            QCOMPARE(t.w.help_window()->topic(), i);
            QCOMPARE(t.title(), QString::fromUtf8(kTopics[i].step_title));
            QCOMPARE(t.lines(), QStringList(QString::fromUtf8(kTopics[i].file)));
        }
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void next_on_the_date_topic_gives_the_member_topic_with_its_other_title() {
        Started t(print_);
        t.put_all();
        t.w.action("helpWeekDatesAction")->trigger();
        // The date topic is index 1, so next gives index 2 under its step title. Reopening that
        // topic from the menu brings back its menu title.
        t.press("nextButton");
        QCOMPARE(t.title(), QStringLiteral("メンバーの登録方法"));
        QCOMPARE(t.lines(), QStringList{"member.txt"});
        t.w.action("helpMembersAction")->trigger();
        QCOMPARE(t.title(), QStringLiteral("メンバー登録の方法"));
    }

    // The later topics sit in their own menu after the fourteen; stepping from them leads into
    // the round of the fourteen.
    void later_topics_have_their_menu_and_lead_into_the_round() {
        Started t(print_);
        t.put_all();
        // The later menu is found by object name. Its captions are shorter than the titles the
        // help window shows.
        QMenu* later = t.w.findChild<QMenu*>("laterFeaturesHelpMenu");
        QVERIFY(later);
        QStringList captions;
        for (QAction* a : later->actions()) captions << a->text();
        QCOMPARE(captions, (QStringList{"勤務チェック", "元に戻す／やり直し", "目標人数"}));
        t.w.action("helpWorkCheckAction")->trigger();
        // Previous from the check topic (14) gives 13, the end of the round.
        t.press("previousButton");
        QCOMPARE(t.lines(), QStringList{"g_member.txt"});
        t.w.action("helpStaffingTargetAction")->trigger();
        // Next from the target topic (16) gives 0, the start of the round.
        t.press("nextButton");
        QCOMPARE(t.lines(), QStringList{"kinmuin.txt"});
        QCOMPARE(t.title(), QStringLiteral("勤務時間の入力方法"));
    }

    // A topic opens at its first line whichever way it is reached, however far the topic
    // before was scrolled.
    void every_topic_opens_at_its_first_line() {
        Started t(print_);
        QStringList many;
        // 150 lines give the list room to scroll, which scroll_away asserts before each way of
        // reaching a topic is tried.
        for (int i = 0; i < 150; ++i) many << QString("・行%1").arg(i);
        for (const Row& r : kTopics) t.put_help(r.file, many);
        const auto scroll_away = [&] {
            auto* lines = t.help()->findChild<QListWidget*>("helpLines");
            lines->scrollToBottom();
            QVERIFY(lines->verticalScrollBar()->value() > 0);
        };
        const auto at_top = [&] {
            auto* lines = t.help()->findChild<QListWidget*>("helpLines");
            return lines->verticalScrollBar()->value() == 0;
        };
        t.w.action("helpWorkEntryAction")->trigger();
        QVERIFY(at_top());
        scroll_away();
        t.w.action("helpCopyAction")->trigger();  // the menu
        QVERIFY(at_top());
        scroll_away();
        t.press("nextButton");
        QVERIFY(at_top());
        scroll_away();
        t.press("previousButton");
        QVERIFY(at_top());
        scroll_away();
        t.w.action("helpCopyAction")->trigger();  // the same topic again
        QVERIFY(at_top());
        scroll_away();
        // The main window must be active for F1 to reach it. F1 there opens the roster-screen
        // topic under its menu title, not its step title.
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        QTest::keyClick(&t.w, Qt::Key_F1);
        QCOMPARE(t.title(), QStringLiteral("シフト勤務表の画面説明"));
        QVERIFY(at_top());
    }

    // F1 in each window opens the topic of that window.
    void f1_opens_the_topic_of_the_window_in_front() {
        Started t(print_);
        t.put_all();
        // Activates the given window, presses F1 there and checks that the help window shows the
        // file. It then closes help so the next call starts with the window hidden.
        const auto f1_in = [&](QWidget* window, const char* file) {
            if (!window) QFAIL("the window did not appear");
            // The test platform does not always hand activation on to a window's own dialogs.
            QApplication::setActiveWindow(window);
            QVERIFY(QTest::qWaitForWindowActive(window));
            QCOMPARE(QApplication::activeWindow(), window);
            // Cleared for each window, so the emptiness check covers only this F1.
            t.boxes.shown.clear();
            QTest::keyClick(window, Qt::Key_F1);
            QVERIFY(t.boxes.shown.isEmpty());
            QCOMPARE(t.lines(), QStringList{QString::fromUtf8(file)});
            t.help()->close();
        };
        t.w.action("headCountAction")->trigger();
        f1_in(t.w.chart(), "wariate.txt");
        QTest::mouseClick(t.w.chart()->findChild<QPushButton*>("staffingTargetButton"),
                          Qt::LeftButton);
        f1_in(t.w.chart()->findChild<QWidget*>("staffingTargetDialog"), "target.txt");
        t.w.action("calendarAction")->trigger();
        f1_in(t.w.calendar(), "caren.txt");
        t.w.action("weekSelectAction")->trigger();
        f1_in(t.w.week_dialog(), "week.txt");
        t.w.action("copySlotAction")->trigger();
        f1_in(t.w.copy_window(), "copy.txt");
        // All three items open the same options dialog, and each page maps F1 to its own topic.
        // Day settings gives kinmuin, print settings gives print, and other settings gives yobi.
        const std::pair<const char*, const char*> options[] = {{"daySettingsAction", "kinmuin.txt"},
                                                               {"printSettingsAction", "print.txt"},
                                                               {"otherSettingsAction", "yobi.txt"}};
        for (const auto& [item, file] : options) {
            t.w.action(item)->trigger();
            f1_in(t.w.options_dialog(), file);
        }
        t.w.action("summaryByWeekdayAction")->trigger();
        // One summary window serves both ways of opening it. F1 gives yobi after one and kojin
        // after the other.
        f1_in(t.w.summary_window(), "yobi.txt");
        t.w.action("summaryByMemberAction")->trigger();
        f1_in(t.w.summary_window(), "kojin.txt");
        t.w.action("saveFileAction")->trigger();
        f1_in(t.w.files_dialog(), "file.txt");
        t.w.action("workCheckAction")->trigger();
        f1_in(t.w.check_window(), "check.txt");
        QTest::mouseClick(t.w.check_window()->findChild<QPushButton*>("settingsButton"),
                          Qt::LeftButton);
        // The check settings dialog shares check.txt with the check window that opened it.
        f1_in(t.w.check_window()->findChild<QWidget*>("checkSettingsDialog"), "check.txt");
        t.w.open_member();
        f1_in(t.w.member_dialog(), "g_member.txt");
        // The main window itself comes last, giving the roster-screen topic.
        f1_in(&t.w, "g_kinmuin.txt");
    }

    void each_line_loses_its_first_character() {
        Started t(print_);
        // Leading ASCII spaces are skipped, a line splits at ASCII "," but not at 、, and each
        // piece loses its first character. So "・" and "x" become empty items, and six lines give
        // seven items.
        t.put_help("kinmuin.txt", {"・入力します", "　全角の空白も一文字", "  ・前の空白は飛ばす",
                                   "・読点、で分かれ,コンマでも分かれる", "・", "x"});
        t.w.action("helpWorkEntryAction")->trigger();
        QCOMPARE(t.lines(), (QStringList{"入力します", "全角の空白も一文字", "前の空白は飛ばす",
                                         "読点、で分かれ", "ンマでも分かれる", "", ""}));
    }

    void long_files_are_cut_at_the_item_limit() {
        Started t(print_);
        QStringList many;
        // Each line is "・" plus its index. Once the first character is dropped, an item's text is
        // its index.
        for (int i = 0; i < 400; ++i) many << QString("・%1").arg(i);
        for (const Row& r : kTopics) t.put_help(r.file, many);
        // from_menu is how many items opening from the menu keeps for that topic. Stepping on with
        // next shows 300 items of the neighbouring topic.
        const struct {
            const char* action;
            int from_menu;
        } cases[] = {{"helpWorkEntryAction", 200},
                     {"helpMembersAction", 250},
                     {"helpPrintAction", 200},
                     {"helpTimeEntryScreenAction", 250},
                     {"helpMemberScreenAction", 250}};
        for (const auto& c : cases) {
            t.w.action(c.action)->trigger();
            QCOMPARE(t.lines().size(), c.from_menu);
            // The last item is from_menu − 1; for example, 200 items end at "199". The cut keeps
            // the first lines of the file.
            QCOMPARE(t.lines().last(), QString::number(c.from_menu - 1));
            t.press("nextButton");
            // After next, the neighbouring topic shows 300 of its 400 lines, whichever limit the
            // menu used.
            QCOMPARE(t.lines().size(), 300);
        }
    }

    void without_the_help_folder_no_window_opens() {
        Started t(print_);
        // No put_help call, so every one of the seventeen actions raises exactly one warning and
        // leaves no window showing.
        for (const Row& r : kTopics) {
            t.boxes.shown.clear();
            t.w.action(r.action)->trigger();
            QCOMPARE(t.boxes.shown.size(), 1);
            QCOMPARE(t.boxes.shown[0].text, kNotFound);
            QCOMPARE(t.boxes.shown[0].title, QStringLiteral("注意"));
            QVERIFY(t.boxes.shown[0].icon == ui::Icon::Warning);
            // help_window() may be null if no topic ever loaded, so either null or hidden passes.
            QVERIFY(!t.w.help_window() || !t.w.help_window()->isVisible());
        }
    }

    void a_missing_file_while_stepping_keeps_the_list_and_moves_on() {
        Started t(print_);
        // Only week.txt and wariate.txt exist; member.txt, which lies between them, is absent.
        t.put_help("week.txt", {"・日付"});
        t.put_help("wariate.txt", {"・割当"});
        t.w.action("helpWeekDatesAction")->trigger();
        t.press("nextButton");  // member.txt is missing
        // The failed step warns once and keeps the date topic's title and lines on screen.
        QCOMPARE(t.boxes.texts(), QStringList{kNotFound});
        QCOMPARE(t.title(), QStringLiteral("日付の設定方法"));
        QCOMPARE(t.lines(), QStringList{"日付"});
        // topic() has still moved to 2, so the next press goes on to 3 (wariate.txt) instead of
        // retrying member.txt.
        QCOMPARE(t.w.help_window()->topic(), 2);
        t.press("nextButton");
        QCOMPARE(t.title(), QStringLiteral("割り当て表の使用方法"));
        QCOMPARE(t.lines(), QStringList{"割当"});
        // A folder in place of the file is not a help file either.
        QDir().mkpath(t.folder.root() + "/help/kinmuin.txt");
        t.boxes.shown.clear();
        t.w.action("helpWorkEntryAction")->trigger();
        QCOMPARE(t.boxes.texts(), QStringList{kNotFound});
        QCOMPARE(t.title(), QStringLiteral("割り当て表の使用方法"));
    }

    void close_hides_the_window() {
        Started t(print_);
        t.put_all();
        t.w.action("helpFilesAction")->trigger();
        t.press("closeButton");
        // Accepts a null window as well as a hidden one, as the missing-folder test does.
        QVERIFY(!t.w.help_window() || !t.w.help_window()->isVisible());
    }

    void version_box() {
        Started t(print_);
        t.w.action("versionAction")->trigger();
        // Only the version box is shown. It has no icon and a single OK button.
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown[0].title, QStringLiteral("バージョン表示"));
        QCOMPARE(t.boxes.shown[0].text,
                 QStringLiteral("バージョンは、Ver.　3．1　です。（2009.4.18）　"));
        QVERIFY(t.boxes.shown[0].icon == ui::Icon::None);
        QVERIFY(t.boxes.shown[0].buttons == ui::Buttons::Ok);
    }

    void manual_notice_below_the_main_window_top() {
        Started t(print_);
        t.w.action("manualAction")->trigger();
        ui::ManualNotice* m = t.w.manual_notice();
        QVERIFY(m && m->isVisible());
        QCOMPARE(m->windowTitle(), QStringLiteral("取扱説明書"));
        const QRect main = t.w.frameGeometry();
        // The notice's top sits a quarter of the main frame's height below the frame's top. For
        // example, a frame at y 100 and 600 high puts it at y 250.
        QCOMPARE(m->y(), main.top() + main.height() / 4);
        QVERIFY(m->findChild<QLineEdit*>("addressBox")->isReadOnly());
        QVERIFY(m->address().endsWith("README.md"));
        // The notice's window colour is checked as RGB 0, 255, 255.
        QCOMPARE(m->palette().color(QPalette::Window), QColor(0, 255, 255));
        QTest::mouseClick(m->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        // OK hides the notice without destroying it, since m is still used afterwards.
        QVERIFY(!m->isVisible());
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
