// The 自動作成 window: the week planned on a thread with its progress shown, the proposal shown
// before anything is stored, 適用 writing the roster files as one undoable step, 破棄 and
// closing writing nothing, 中止, and the refusals before planning.

#include "ui/auto_plan/auto_plan.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest>

#include "calc/work_rules.h"
#include "core/data_files.h"
#include "main_window.h"
#include "text/text_codec.h"
#include "text/text_file.h"

using namespace hm;
using hm::test::TestFolder;

namespace {

// The data files snapshotted before and after each action, so a test can tell whether anything was
// written.
constexpr DataFile kAllFiles[] = {DataFile::Day,    DataFile::Yobimem, DataFile::Time,
                                  DataFile::Teabua, DataFile::Mem,     DataFile::Jyoho,
                                  DataFile::Opt};
constexpr int kGenerous = 90000;  // ms: the solver shares two cores with other builds

// The three members of the base folder free from 09:00 to 22:00 every day, 10 to 30 hours on
// at most 5 days; two people wanted from 10:00 to 20:00 every day.
QByteArray three_wishes() {
    // The names hold a wave dash, a full-width digit and half-width kana, so the file goes through
    // encode_cp932, and the result text must show those names unchanged.
    QString text;
    for (const char* name : {"山田～花子", "佐藤１", "ﾀﾅｶ"}) {
        text += QString::fromUtf8(name);
        for (int d = 0; d < kDays; ++d) text += ",09:00-22:00";
        text += ",10,30,5\r\n";
    }
    return text::encode_cp932(text);
}
// One line per day of 24 hourly counts, with ten 2s in fields 10 to 19. That is 2 people from
// 10:00 to 20:00: 7 days × 10 hours × 4 quarters × 2 people = 560 quarter-hour person slots.
QByteArray two_from_ten_to_eight() {
    QByteArray t;
    for (int d = 0; d < kDays; ++d) t += ",,,,,,,,,,2,2,2,2,2,2,2,2,2,2,,,,\r\n";
    return t;
}

// Starts a main window over a copy of the named fixture folder. kibou.dat and target.dat are
// written only for non-null bytes, so QByteArray() leaves the file out while an empty literal
// writes an empty file.
struct Started : test::MainWindowOn {
    Started(io::PrintTarget& print, const char* fixture, const QByteArray& wishes,
            const QByteArray& target)
        : MainWindowOn(print) {
        folder.copy_fixture(fixture);
        if (!wishes.isNull()) folder.put("kibou.dat", wishes);
        if (!target.isNull()) folder.put("target.dat", target);
        w.load();
        w.show();
    }
    // Opens the window through its menu action, ending the test at once if the window does not
    // show.
    ui::AutoPlanWindow* open() {
        w.action("autoPlanAction")->trigger();
        ui::AutoPlanWindow* p = w.auto_plan_window();
        if (!p || !p->isVisible()) qFatal("the plan window did not appear");
        return p;
    }
    // Looks a control up by object name in the plan window and ends the test if it is missing, so
    // a renamed control fails clearly.
    template <class T>
    T* get(const char* name) const {
        T* c = w.auto_plan_window()->findChild<T*>(name);
        if (!c) qFatal("missing control %s", name);
        return c;
    }
    void press(const char* name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    QString state() const { return get<QLabel>("stateLabel")->text(); }
    // Bytes of every data file, keyed by file name, for before-and-after comparisons.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> f;
        for (DataFile file : kAllFiles) f[file_name(file)] = folder.get(file_name(file));
        return f;
    }
    // Plans with the window's controls as they are and waits for the proposal.
    ui::AutoPlanWindow* plan() {
        // Ends the test, rather than failing one check, if the plan never starts or runs past
        // kGenerous, since every later step needs its result.
        ui::AutoPlanWindow* p = open();
        press("planButton");
        if (!p->running()) qFatal("the plan did not start");
        if (!QTest::qWaitFor([p] { return !p->running(); }, kGenerous))
            qFatal("the plan did not end");
        return p;
    }
};

// The shortfall lines of the result, "日 10時台: 4", summed.
long long listed_shortfall(const QString& text) {
    long long sum = 0;
    // Matches each shortfall line, with or without 翌 before the hour, and sums the count taken
    // from the second capture.
    static const QRegularExpression line(
        QStringLiteral("^[日月火水木金土] (翌)?\\d\\d時台: (\\d+)$"),
        QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(text); it.hasNext();) sum += it.next().captured(2).toLongLong();
    return sum;
}

}  // namespace

class AutoPlanWindowTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    // Refers to the printer inside printing_, which is declared first and so is built first.
    io::PrintTarget& print_ = printing_.print;

private slots:
    // Test mode keeps QStandardPaths away from the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void plans_shows_applies_and_undoes() {
        Started t(print_, "base", three_wishes(), two_from_ten_to_eight());
        QCOMPARE(t.w.action("autoPlanAction")->text(), QString("自動作成..."));
        ui::AutoPlanWindow* p = t.open();
        QCOMPARE(p->windowTitle(), QString("自動作成"));
        for (int d = 0; d < kDays; ++d)
            QVERIFY(t.get<QCheckBox>(qPrintable(QString("weekdayBox_%1").arg(d)))->isChecked());
        QVERIFY(t.get<QRadioButton>("keepLinesButton")->isChecked());
        QSpinBox* limit = t.get<QSpinBox>("timeLimitBox");
        QCOMPARE(limit->value(), 10);
        QCOMPARE(limit->minimum(), 1);
        QCOMPARE(limit->maximum(), 600);
        // Apply starts disabled because there is no proposal yet.
        QVERIFY(!t.get<QPushButton>("applyButton")->isEnabled());

        const QMap<QString, QByteArray> before = t.files();
        const WeekRoster original = t.s.roster;
        t.get<QRadioButton>("replaceLinesButton")->setChecked(true);
        limit->setValue(60);
        t.press("planButton");
        QVERIFY(p->running());
        QVERIFY(t.get<QPushButton>("cancelButton")->isEnabled());
        QVERIFY(!t.get<QPushButton>("planButton")->isEnabled());
        QCOMPARE(t.get<QProgressBar>("progressBar")->maximum(), 600);
        QTRY_VERIFY_WITH_TIMEOUT(!p->running(), kGenerous);

        // The best plan's figures were shown as the search went.
        QVERIFY2(t.get<QLabel>("progressLabel")->text().startsWith("いまの案: 不足 200 (15分×人)"),
                 qPrintable(t.get<QLabel>("progressLabel")->text()));
        QCOMPARE(t.state(),
                 QString("案ができました。内容を確かめて 適用 か 破棄 を押して下さい。"));
        QVERIFY(p->has_proposal());
        // The proposal is copied so its figures stay fixed for the checks after applying.
        const plan::PlanResult r = *p->proposal();
        const QString text = p->result_text();
        // 3 members × 30 hours cover 360 of the 560 quarter hours wanted.
        QVERIFY2(text.contains("\n不足: 200 (15分×人)\n"), qPrintable(text));
        QVERIFY(text.contains("\n最適性の差: 0.00% (最適)\n"));
        // The per-hour lines must add up to the 200 given as the total.
        QCOMPARE(listed_shortfall(text), 200);
        for (const char* name : {"山田～花子", "佐藤１", "ﾀﾅｶ"}) {
            QVERIFY2(text.contains(QString::fromUtf8(name) + ": 30時間00分（希望 10～30時間）\n") ||
                         text.endsWith(QString::fromUtf8(name) + ": 30時間00分（希望 10～30時間）"),
                     qPrintable(text));
        }
        QVERIFY(text.contains(QString("■ 書き込む行（%1 行）").arg(r.planned_slots.size())));
        QVERIFY(text.contains("\n日 青 1 "));
        // Nothing is stored before 適用.
        QCOMPARE(t.files(), before);
        QVERIFY(same_tables(t.s.roster, original));

        t.press("applyButton");
        QVERIFY(t.boxes.shown.isEmpty());
        QVERIFY(same_tables(t.s.roster, r.roster));
        // After 適用, every data file holds exactly what file_bytes makes from the in-memory state.
        for (DataFile f : kAllFiles) QCOMPARE(t.folder.get(file_name(f)), file_bytes(t.s, f));
        // The roster file changes, but the member file does not.
        QVERIFY(t.folder.get("time.dat") != before["time.dat"]);
        QCOMPARE(t.folder.get("mem.dat"), before["mem.dat"]);
        // The week keeps every rule of the check.
        QCOMPARE(calc::check_week(t.s.roster, t.s.members, t.s.options, t.s.check.settings).size(),
                 size_t(0));
        // The main window shows it.
        QCOMPARE(t.w.slot_name_box(0, kBlue, 0), r.roster.line_names[slot_index(0, 0)]);
        QCOMPARE(t.state(), QString("適用しました。編集 > 元に戻す（自動作成） で元に戻せます。"));
        QVERIFY(!t.get<QPushButton>("applyButton")->isEnabled());

        // One step undoes it all, file for file.
        QCOMPARE(t.s.history.undo_count(), 1);
        QAction* undo = t.w.action("undoAction");
        QCOMPARE(undo->text(), QString("元に戻す (自動作成)"));
        undo->trigger();
        QCOMPARE(t.files(), before);
        QVERIFY(same_tables(t.s.roster, original));
        QCOMPARE(t.w.slot_name_box(0, kBlue, 0), original.line_names[slot_index(0, 0)]);
    }

    // A fault 100 bytes into time.dat fails the apply. The message names that file, every file and
    // the in-memory roster stay as they were, and no undo step is added.
    void a_failed_write_puts_memory_back() {
        Started t(print_, "base", three_wishes(), two_from_ten_to_eight());
        t.open();
        // Only the first weekday stays selected.
        for (int d = 1; d < kDays; ++d)
            t.get<QCheckBox>(qPrintable(QString("weekdayBox_%1").arg(d)))->setChecked(false);
        t.get<QRadioButton>("replaceLinesButton")->setChecked(true);
        ui::AutoPlanWindow* p = t.plan();
        QVERIFY(p->has_proposal());
        const WeekRoster planned = p->proposal()->roster;
        const QMap<QString, QByteArray> before = t.files();
        const WeekRoster original = t.s.roster;
        const QString time_dat = t.folder.data_file("time.dat");
        {
            text::testing::WriteFault fault(100, time_dat);
            t.press("applyButton");
        }
        QCOMPARE(t.boxes.texts(),
                 QStringList{msg::kWriteFailed.arg(QDir::toNativeSeparators(time_dat))});
        QCOMPARE(t.files(), before);
        QVERIFY(same_tables(t.s.roster, original));
        QCOMPARE(t.s.history.undo_count(), 0);
        // The proposal is still there to apply once the disk takes writes.
        QVERIFY(p->has_proposal());
        // Without the fault, the same proposal applies.
        t.press("applyButton");
        QVERIFY(same_tables(t.s.roster, planned));
        QCOMPARE(t.s.history.undo_count(), 1);
    }

    void discard_close_and_a_changed_roster_write_nothing() {
        // No target: nothing is counted short, and the result says so.
        Started t(print_, "base", three_wishes(), QByteArray());
        const QMap<QString, QByteArray> before = t.files();
        t.open();
        t.get<QSpinBox>("timeLimitBox")->setValue(30);
        ui::AutoPlanWindow* p = t.plan();
        QVERIFY(p->has_proposal());
        QVERIFY2(p->result_text().startsWith(
                     "目標人数がないため、足りない人数は数えずに、人件費の最も少ない案です"
                     "（目標人数は 割当状況 > 目標人数 で入れられます）。\n"),
                 qPrintable(p->result_text()));
        // With no target, the result has no shortfall section.
        QVERIFY(!p->result_text().contains("■ 目標人数に足りない時間"));
        t.press("discardButton");
        // 破棄 clears the proposal and its text and disables apply.
        QVERIFY(!p->has_proposal());
        QCOMPARE(p->result_text(), QString());
        QCOMPARE(t.state(), QString("案を破棄しました。勤務表は変わっていません。"));
        QVERIFY(!t.get<QPushButton>("applyButton")->isEnabled());
        QCOMPARE(t.files(), before);

        // Closing drops a proposal as well.
        p = t.plan();
        QVERIFY(p->has_proposal());
        t.press("closeButton");
        QVERIFY(!p->isVisible() && !p->has_proposal());
        QCOMPARE(t.files(), before);

        // The roster changed after planning: the plan is not for this roster any more.
        p = t.plan();
        // Changing one roster line after planning makes apply refuse and drop the proposal.
        t.s.roster.line_names[slot_index(3, 2)] = QStringLiteral("佐藤１");
        t.press("applyButton");
        QCOMPARE(
            t.boxes.texts(),
            QStringList{"この案を作った後に、勤務表・メンバー・一日の設定のどれかが変わりました。"
                        "案は破棄しました。もう一度 作成 して下さい。"});
        QVERIFY(!p->has_proposal());
        QCOMPARE(t.files(), before);
        QCOMPARE(t.s.history.undo_count(), 0);
    }

    // A large problem under a ten-minute limit, so only 中止 can end it within the 30 seconds
    // allowed below.
    void cancel_stops_soon() {
        // Thirty members free all day, five people wanted round the clock, ten minutes allowed.
        QString wishes;
        for (int i = 1; i <= 30; ++i) {
            // Names carry a two-digit number, from メンバー01 to メンバー30.
            wishes += QString("メンバー%1").arg(i, 2, 10, QChar('0'));
            for (int d = 0; d < kDays; ++d) wishes += ",06:00-30:00";
            wishes += ",20,40,5\r\n";
        }
        QByteArray target;
        for (int d = 0; d < kDays; ++d)
            target += "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5\r\n";
        Started t(print_, "full", text::encode_cp932(wishes), target);
        const QMap<QString, QByteArray> before = t.files();
        ui::AutoPlanWindow* p = t.open();
        t.get<QRadioButton>("replaceLinesButton")->setChecked(true);
        t.get<QSpinBox>("timeLimitBox")->setValue(600);
        QElapsedTimer clock;
        clock.start();
        t.press("planButton");
        QVERIFY(p->running());
        t.press("cancelButton");
        QTRY_VERIFY_WITH_TIMEOUT(!p->running(), 30000);
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        // Cancelling may or may not leave a plan already found, so both outcomes are accepted, and
        // each must say which it is.
        if (p->has_proposal()) {
            QCOMPARE(t.state(), QString("中止しました。それまでの案です。内容を確かめて 適用 か "
                                        "破棄 を押して下さい。"));
            QVERIFY(p->result_text().startsWith("中止したため、それまでに見つかった案です。\n"));
            QVERIFY(p->proposal()->cancelled);
        } else {
            QCOMPARE(t.state(), QString("案はできませんでした。"));
            QCOMPARE(p->result_text(), QString("案はできませんでした: 中止しました。"));
        }
        QCOMPARE(t.files(), before);
        QVERIFY(t.get<QPushButton>("planButton")->isEnabled());
        QVERIFY(!t.get<QPushButton>("cancelButton")->isEnabled());

        // Closing while it runs stops it too, and nothing is left running.
        t.press("planButton");
        QVERIFY(p->running());
        t.press("closeButton");
        // Closing stops the thread before it returns, so running is false at once with no waiting.
        QVERIFY(!p->running());
        QVERIFY(!p->has_proposal());
        QCOMPARE(t.files(), before);
    }

    // Each refusal shows exactly one message, starts no plan and writes nothing. A null wishes
    // array means kibou.dat is absent and an empty one means the file is empty; both give the same
    // message.
    void refusals_before_planning() {
        const QByteArray wishes = three_wishes();
        const QByteArray target = two_from_ten_to_eight();
        const struct {
            QByteArray wishes, target;
            bool no_day;
            const char* message;  // %1: kibou.dat, %2: target.dat
        } cases[] = {
            {QByteArray(), target, false,
             "希望シフト（%1）がありません。操作 > 希望シフト... で入れてから作成して下さい。"},
            {QByteArray(""), target, false,
             "希望シフト（%1）がありません。操作 > 希望シフト... で入れてから作成して下さい。"},
            {"x,25:00-26:00\r\n", target, false,
             "希望シフトのファイル「%1」の 1 行目が読めません（日曜の「25:00-26:00」）。"
             "ファイルはそのまま残します。"},
            {wishes, "1,2,3\r\n", false,
             "目標人数のファイル「%2」が読めないため、作成できません。"
             "割当状況 > 目標人数 で入れ直して下さい。"},
            {wishes, target, true, "作成する曜日を選んで下さい。"},
        };
        for (const auto& c : cases) {
            // A fresh window and folder for each case, so messages and files from one case do not
            // carry into the next.
            Started t(print_, "base", c.wishes, c.target);
            const QMap<QString, QByteArray> before = t.files();
            ui::AutoPlanWindow* p = t.open();
            if (c.no_day) {
                for (int d = 0; d < kDays; ++d)
                    t.get<QCheckBox>(qPrintable(QString("weekdayBox_%1").arg(d)))
                        ->setChecked(false);
            }
            t.press("planButton");
            QVERIFY(!p->running());
            // %1 and %2 are filled in with the native paths of the two files.
            QCOMPARE(
                t.boxes.texts(),
                QStringList{
                    QString::fromUtf8(c.message)
                        .replace("%1", QDir::toNativeSeparators(t.folder.data_file("kibou.dat")))
                        .replace("%2",
                                 QDir::toNativeSeparators(t.folder.data_file("target.dat")))});
            QCOMPARE(t.files(), before);
        }
    }
};

// QTEST_MAIN builds the application the widgets need and runs each private slot as a test.
QTEST_MAIN(AutoPlanWindowTest)
#include "auto_plan_test.moc"
