// The クリア menu of the main window: the questions and their titles, what each clear empties,
// which working files it rewrites and which it leaves, the panels after it, and No at any
// question leaving everything as it was.

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QtTest>

#include "core/copy_clear.h"
#include "core/data_files.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "text/text_file.h"
#include "ui/main_window/main_window.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

// Drives each item of the clear menu on a main window loaded from the full fixture, with the
// message boxes answered from a script. It checks the questions asked and their titles, the
// session's roster and members, the working files' bytes and time stamps, and the weekday at the
// top of the panels. Started builds and shows the window and takes snapshots of the files and of a
// session read back from disk. cases() lists what each menu item is expected to do. Each case gets
// its own Started, so one case's clear never reaches the next.
const QStringList kWorkingFiles = {"day.dat", "yobimem.dat", "time.dat", "teabua.dat",
                                   "mem.dat", "jyoho.dat",   "opt.dat"};
// The time stamp that age_files() sets on every working file. rewritten() then counts any file
// whose modification time differs from it as written since.
const QDateTime kOld(QDate(2001, 1, 1), QTime(0, 0));

// Built once per case: it copies the full fixture into the test folder, then loads and shows the
// window, so every case starts from the same data on disk and in memory.
struct Started : test::MainWindowOn {
    explicit Started(io::PrintTarget& print) : MainWindowOn(print) {
        folder.copy_fixture("full");
        w.load();
        w.show();
    }
    // Snapshot of every working file's bytes, keyed by file name, so the whole folder state can be
    // compared with QCOMPARE before and after a clear.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> f;
        for (const QString& name : kWorkingFiles) f[name] = folder.get(name);
        return f;
    }
    // Marks every working file as old, so that a rewrite shows in its time stamp.
    void age_files() {
        // The file is opened ReadWrite so that setFileTime can be used. Any failure aborts the
        // run, because a file that keeps its real time would later be reported as rewritten.
        for (const QString& name : kWorkingFiles) {
            QFile f(folder.data_file(name));
            if (!f.open(QIODevice::ReadWrite) ||
                !f.setFileTime(kOld, QFileDevice::FileModificationTime))
                qFatal("cannot age %s", qPrintable(name));
        }
    }
    // Walks kWorkingFiles in order, so the result can be compared directly with Case::files, which
    // is written in that same order.
    QStringList rewritten() const {
        QStringList r;
        for (const QString& name : kWorkingFiles) {
            if (QFileInfo(folder.data_file(name)).lastModified() != kOld) r << name;
        }
        return r;
    }
    // Loads a second Session from the same folder with load_all, as a restart would. Any load
    // warning aborts the run, so a clear that leaves an unreadable file fails here.
    Session on_disk() const {
        Session fresh{ProgramFolder(folder.root())};
        load_all(fresh, [](const QString& text) { qFatal("warning %s", qPrintable(text)); });
        return fresh;
    }
};

// Equality over the week's Sunday date, all period times, and the per-line names, allowances and
// sales.
bool same_roster(const WeekRoster& a, const WeekRoster& b) {
    return a.sun_day == b.sun_day && a.period_times == b.period_times &&
           a.line_names == b.line_names && a.line_allowances == b.line_allowances &&
           a.line_sales == b.line_sales;
}

// Only the first count names and pay strings are compared, so entries past count may differ
// without failing; the bands must compare equal as a whole.
bool same_members(const MemberRegistry& a, const MemberRegistry& b) {
    if (a.count != b.count || !(a.bands == b.bands)) return false;
    for (int i = 0; i < a.count; ++i) {
        if (a.names[i] != b.names[i] || a.pay_strings[i] != b.pay_strings[i]) return false;
    }
    return true;
}

// Expectations for one clear menu item: the action's object name, the ClearKind and weekday that
// are passed to apply_clear for the expected state, the question texts in order with their box
// titles, and the closing message.
struct Case {
    const char* item;
    ClearKind kind;
    int yobi;
    QStringList questions;
    QStringList titles;
    QString done;
    QStringList files;      // rewritten, in the order of kWorkingFiles
    int top_weekday_after;  // the panels start on Thursday
};

// The second question shared by the all and roster clears.
const QString kAllGone = QStringLiteral("全部消えますよ。本当に大丈夫ですか？");
// Box titles for the questions: two-question clears show 警告 then 再度の警告, one-question clears show
// only 警告.
const QStringList kTwo = {"警告", "再度の警告"};
const QStringList kOne = {"警告"};

// Built once on first use and shared by both test slots. The weekday cases cover Sunday (0),
// Wednesday (3), Thursday (4, the weekday at the top during the tests) and Saturday (6); none of
// them is Monday.
const QList<Case>& cases() {
    static const QList<Case> c = {
        {"clearAllAction",
         ClearKind::All,
         0,
         {"全部のデータをクリアします。メンバーの情報もクリアします。大丈夫ですか？", kAllGone},
         kTwo,
         "すべてクリアしました。",
         {"day.dat", "yobimem.dat", "time.dat", "teabua.dat", "mem.dat", "jyoho.dat"},
         0},
        {"clearWeekdayAction_0",
         ClearKind::Weekday,
         0,
         {"日曜日のデータをクリアします。大丈夫ですか？"},
         kOne,
         "日曜日のデータをクリアしました。",
         {"yobimem.dat", "time.dat", "teabua.dat"},
         0},
        {"clearWeekdayAction_3",
         ClearKind::Weekday,
         3,
         {"水曜日のデータをクリアします。大丈夫ですか？"},
         kOne,
         "水曜日のデータをクリアしました。",
         {"yobimem.dat", "time.dat", "teabua.dat"},
         0},
        {"clearWeekdayAction_4",
         ClearKind::Weekday,
         4,
         {"木曜日のデータをクリアします。大丈夫ですか？"},
         kOne,
         "木曜日のデータをクリアしました。",
         {"yobimem.dat", "time.dat", "teabua.dat"},
         0},
        {"clearWeekdayAction_6",
         ClearKind::Weekday,
         6,
         {"土曜日のデータをクリアします。大丈夫ですか？"},
         kOne,
         "土曜日のデータをクリアしました。",
         {"yobimem.dat", "time.dat", "teabua.dat"},
         0},
        {"clearWorkDataAction",
         ClearKind::WorkData,
         0,
         {"全部の勤務データをクリアします。メンバー名及びメンバーの情報はクリアしません。"
          "大丈夫ですか？",
          "勤務データが全部消えますよ。本当に大丈夫ですか？"},
         kTwo,
         "勤務データをすべてクリアしました。",
         {"time.dat", "teabua.dat"},
         4},
        {"clearRosterAction",
         ClearKind::Roster,
         0,
         {"シフト勤務表の全部のデータをクリアします。メンバーの情報はクリアしません。"
          "大丈夫ですか？",
          kAllGone},
         kTwo,
         "シフト勤務表をすべてクリアしました。",
         {"yobimem.dat", "time.dat", "teabua.dat"},
         4},
        {"clearMemberInfoAction",
         ClearKind::MemberInfo,
         0,
         {"メンバーの情報をクリアします。勤務データは残ります。大丈夫ですか？"},
         kOne,
         "メンバー情報をすべてクリアしました。",
         {"mem.dat", "jyoho.dat"},
         4},
    };
    return c;
}

}  // namespace

class ClearTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    io::PrintTarget& print_ = printing_.print;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void no_at_the_last_question_changes_nothing() {
        for (const Case& c : cases()) {
            Started t(print_);
            // Moves the panels off the start weekday; the last check expects Thursday (4) to stay
            // at the top, so a clear that moved the panels despite the No would fail.
            t.w.navigate(2 + 4);
            const QMap<QString, QByteArray> files = t.files();
            const WeekRoster roster = t.s.roster;
            const MemberRegistry members = t.s.members;
            // Queues questions.size() - 1 Yes answers. For a one-question clear the loop queues
            // nothing, and the single question gets the No.
            for (int i = 1; i < c.questions.size(); ++i) t.boxes.queue(ui::Answer::Yes);
            t.boxes.queue(ui::Answer::No);
            t.w.action(c.item)->trigger();
            // The No ends the sequence, so the boxes hold only the questions and no closing
            // message.
            QCOMPARE(t.boxes.texts(), c.questions);
            QVERIFY(same_roster(t.s.roster, roster));
            QVERIFY(same_members(t.s.members, members));
            QCOMPARE(t.files(), files);
            QCOMPARE(t.w.top_weekday(), 4);
        }
    }

    void each_clear_empties_its_part_and_rewrites_its_files() {
        for (const Case& c : cases()) {
            Started t(print_);
            // An edit of Monday earlier in the run, already on disk.
            Session& s = t.s;
            // Gives Monday's slot 3, period 2 a known time and writes time.dat before the clear,
            // so the end of 13.5 can be looked for afterwards. The QVERIFY expects store_all to
            // report no error.
            s.roster.period_times[start_index(1, 3, 2)] = 12.0f;
            s.roster.period_times[end_index(1, 3, 2)] = 13.5f;
            QVERIFY(!store_all(s, {DataFile::Time}));
            t.w.navigate(2 + 4);
            // The copy window is opened so the test can check that a clear hides it.
            t.w.open_copy(CopyMode::Slot);
            const QMap<QString, QByteArray> files = t.files();
            const WeekRoster before = s.roster;
            const MemberRegistry members = s.members;
            // The name in the top panel's first blue slot before the clear. The work-data and
            // member-info clears must still show it afterwards.
            const QString top_name = t.w.slot_name_box(0, kBlue, 0);
            // Aged after all the setup writes, so only the clear's own writes change a time stamp.
            t.age_files();

            // One Yes per question, so the clear runs to the end; the boxes then hold the
            // questions followed by the closing message.
            for (int i = 0; i < c.questions.size(); ++i) t.boxes.queue(ui::Answer::Yes);
            t.w.action(c.item)->trigger();
            QCOMPARE(t.boxes.texts(), c.questions + QStringList{c.done});
            // Every question box must be a Yes/No warning with its title in order; the last box
            // must be the 確認 message with only OK.
            for (int i = 0; i < c.titles.size(); ++i) {
                QCOMPARE(t.boxes.shown[i].title, c.titles[i]);
                QCOMPARE(t.boxes.shown[i].buttons, ui::Buttons::YesNo);
                QCOMPARE(t.boxes.shown[i].icon, ui::Icon::Warning);
            }
            QCOMPARE(t.boxes.shown.back().title, QString("確認"));
            QCOMPARE(t.boxes.shown.back().buttons, ui::Buttons::Ok);
            QVERIFY(!t.w.copy_window()->isVisible());

            // The expected state is built on its own by applying the same clear with apply_clear
            // to copies of the roster and members taken before the clear. It is then compared with
            // the window's session, and the session with what reloading from disk gives.
            Session expected{ProgramFolder(t.folder.root())};
            expected.roster = before;
            expected.members = members;
            apply_clear(expected, c.kind, c.yobi);
            QVERIFY(same_roster(s.roster, expected.roster));
            QVERIFY(same_members(s.members, expected.members));
            const Session disk = t.on_disk();
            QVERIFY(same_roster(disk.roster, s.roster));
            QVERIFY(same_members(disk.members, s.members));
            // Rewritten files must be exactly the case's list, and every file not in it must be
            // byte for byte as before.
            QCOMPARE(t.rewritten(), c.files);
            for (const QString& name : kWorkingFiles) {
                if (!c.files.contains(name)) QCOMPARE(t.folder.get(name), files[name]);
            }
            // The week date stays, even where day.dat is rewritten.
            QCOMPARE(t.folder.get("day.dat"), files["day.dat"]);
            // opt.dat is in no case's list, so it must stay unchanged whatever the clear.
            QCOMPARE(t.folder.get("opt.dat"), files["opt.dat"]);
            // Monday's edit survives every clear that does not empty Monday's times.
            const bool monday_kept =
                c.kind == ClearKind::MemberInfo || (c.kind == ClearKind::Weekday && c.yobi != 1);
            // end(1, 3, 2) reads back the end set to 13.5 before the clear; after an emptying
            // clear it must differ.
            QCOMPARE(disk.roster.end(1, 3, 2) == 13.5f, monday_kept);

            QCOMPARE(t.w.top_weekday(), c.top_weekday_after);
            // For clears that keep the roster names, the top slot keeps its old text. Otherwise it
            // must show what the cleared roster holds in the first slot of the new top weekday.
            const QString shown = c.kind == ClearKind::WorkData || c.kind == ClearKind::MemberInfo
                                      ? top_name
                                      : s.roster.line_names[slot_index(c.top_weekday_after, 0)];
            QCOMPARE(t.w.slot_name_box(0, kBlue, 0), shown);
            // After a member-info clear the registry holds one entry, 未登録. The non-empty top_name
            // check makes sure the name kept in the panel was a real one, so the earlier
            // comparison proved something.
            if (c.kind == ClearKind::MemberInfo) {
                QCOMPARE(s.members.count, 1);
                QCOMPARE(s.members.names[0], QString("未登録"));
                QVERIFY(!top_name.isEmpty());
            }
        }
    }

    // Writes to jyoho.dat fail only while the fault object lives, which is just for the trigger.
    // Both questions are answered Yes, so the all clear reaches its writes.
    void a_failed_write_clears_nothing() {
        Started t(print_);
        t.w.navigate(2 + 4);
        const QMap<QString, QByteArray> files = t.files();
        const WeekRoster roster = t.s.roster;
        const MemberRegistry members = t.s.members;
        const QString jyoho = t.folder.data_file("jyoho.dat");
        t.boxes.queue(ui::Answer::Yes);
        t.boxes.queue(ui::Answer::Yes);
        {
            text::testing::WriteFault fault(20, jyoho);
            t.w.action("clearAllAction")->trigger();
        }
        // Three boxes: the two questions and the failure message naming jyoho.dat, with no closing
        // message.
        QCOMPARE(t.boxes.texts().size(), 3);
        QCOMPARE(t.boxes.texts().back(), msg::kWriteFailed.arg(QDir::toNativeSeparators(jyoho)));
        QVERIFY(same_roster(t.s.roster, roster));
        QVERIFY(same_members(t.s.members, members));
        QCOMPARE(t.files(), files);
        QCOMPARE(t.w.top_weekday(), 4);
    }
};

QTEST_MAIN(ClearTest)
#include "clear_test.moc"
