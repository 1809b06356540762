// The summary window, opened from the main window's buttons and menu and driven through its own
// controls, and the summary of the command line compared line for line with the window's lists.

#include "ui/yobisyukei/yobisyukei.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "calc/commission.h"
#include "calc/summary.h"
#include "scripted_boxes.h"
#include "support/test_folder.h"
#include "ui/Form1/form1.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

struct Started {
    // The member order matters here: folder, then s built on its root, then boxes, and only then
    // w, which takes s and boxes. The fixture is copied into the folder before load() reads it,
    // and the main window is shown so that buttons and menus can be clicked.
    Started(io::PrintTarget& print, const char* fixture) : w({s, boxes, print}) {
        folder.copy_fixture(fixture);
        w.load();
        w.show();
    }
    // Buttons are found by name in the main window's central widget, so index 1 clicks
    // "Command12_1".
    ui::Yobisyukei* open_by_button(int index) {
        click(w.centralWidget()->findChild<QPushButton*>(QString("Command12_%1").arg(index)));
        return shown();
    }
    ui::Yobisyukei* open_by_menu(const char* item) {
        w.action(item)->trigger();
        return shown();
    }
    // qFatal stops the whole test run, not only the current test, when the window is missing or
    // hidden.
    ui::Yobisyukei* shown() const {
        ui::Yobisyukei* y = w.summary_window();
        if (!y || !y->isVisible()) qFatal("the summary window did not appear");
        return y;
    }
    // The search covers only the summary window's children, so controls with the same name in the
    // main window are never picked up.
    template <class T>
    T* get(const QString& name) const {
        T* c = shown()->findChild<T*>(name);
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    // Item texts are returned in row order, which lets the lists be compared line for line with
    // calc results.
    QStringList items(const QString& list) const {
        QStringList out;
        auto* l = get<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    static void click(QPushButton* b) {
        if (!b) qFatal("missing button");
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void press(const QString& name) { click(get<QPushButton>(name)); }

    TestFolder folder;
    Session s{ProgramFolder(folder.root())};
    ScriptedBoxes boxes;
    ui::Form1 w;
};

// What the program prints for `--summary mode` on a copy of the fixture.
QStringList batch_summary(const QString& fixture, const QString& mode, QString* err, int* code) {
    // Each run uses its own fresh copy of the fixture, so nothing the window test changed in
    // memory reaches the process.
    TestFolder folder;
    folder.copy_fixture(fixture);
    QProcess p;
    p.start(HM_PROGRAM, {"--home", folder.root(), "--summary", mode});
    // The process gets 20000 ms. A hang aborts the run instead of reading partial output.
    if (!p.waitForFinished(20000)) qFatal("the program did not finish");
    *code = p.exitCode();
    *err = QString::fromUtf8(p.readAllStandardError());
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Without the chop, "a\nb\n" would split into "a", "b" and an extra empty string. Output with
    // no text at all still yields one empty entry.
    if (out.endsWith('\n')) out.chop(1);
    return out.split('\n');
}

}  // namespace

class YobisyukeiTest : public QObject {
    Q_OBJECT

    QTemporaryDir print_dir_;
    // print_ is declared after print_dir_, so the temporary directory exists before the print
    // target is built on its path.
    io::PrintTarget print_{ProgramFolder(print_dir_.path())};

private slots:
    // This runs once before any test. Standard paths are switched to Qt's test locations so the
    // real user folders are left alone.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        print_.set_pdf_only(true);
    }

    void opens_in_the_mode_of_its_button_or_menu_item() {
        Started t(print_, "base");
        const struct {
            bool by_menu;
            const char* item;
            int index;
            calc::SummaryMode mode;
        } cases[] = {
            {false, nullptr, 0, calc::SummaryMode::Weekday},
            {false, nullptr, 1, calc::SummaryMode::Member},
            {true, "mnu_sousa_yobi", 0, calc::SummaryMode::Weekday},
            {true, "mnu_sosa_kojin", 1, calc::SummaryMode::Member},
        };
        // All four cases reuse one main window. Each open must reset the title, labels and lists,
        // whatever the previous case left.
        for (const auto& c : cases) {
            ui::Yobisyukei* y = c.by_menu ? t.open_by_menu(c.item) : t.open_by_button(c.index);
            QCOMPARE(y->windowTitle(), QString("集計表"));
            QCOMPARE(y->mode(), c.mode);
            const bool member = c.mode == calc::SummaryMode::Member;
            QCOMPARE(t.get<QLabel>("Label1_0")->text(),
                     QString(member ? "個人毎集計表" : "曜日毎集計表"));
            QCOMPARE(t.get<QLabel>("Label2_0")->text(), calc::list1_heading(c.mode));
            QCOMPARE(t.get<QLabel>("Label2_1")->text(), calc::list2_heading(c.mode));
            // The Command7 and Command8 buttons are visible only in member mode.
            QCOMPARE(t.get<QPushButton>("Command7")->isVisible(), member);
            QCOMPARE(t.get<QPushButton>("Command8")->isVisible(), member);
            QVERIFY(t.items("List1").isEmpty());
            QVERIFY(t.items("List2").isEmpty());
            // Placed against the main window.
            QCOMPARE(y->pos(), t.w.frameGeometry().topLeft() + QPoint(2, 7));
            // Printing and export are not offered yet.
            for (const char* b : {"Command2", "Command3", "Command5", "Command6", "Command4"}) {
                QVERIFY2(!t.get<QPushButton>(b)->isEnabled(), b);
            }
        }
        // The member information lists every registered pay string.
        QStringList pay;
        // Only the first mem_count entries of jyoho count as registered members.
        for (int i = 0; i < t.s.members.mem_count; ++i) pay << t.s.members.jyoho[i];
        QCOMPARE(t.items("List3"), pay);
        // Opening and switching modes must not raise any message box.
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void upper_update_fills_the_table_and_lower_the_details_too() {
        Started t(print_, "full");
        t.open_by_button(0);
        // The upper update fills List1 only. The check after it shows List2 stays empty until
        // Command1_1 is pressed.
        t.press("Command1_0");
        const calc::SummaryLines want = calc::summary_update(calc::SummaryMode::Weekday, true,
                                                             t.s.roster, t.s.members, t.s.options);
        QCOMPARE(t.items("List1"), want.list1);
        QVERIFY(t.items("List2").isEmpty());
        t.press("Command1_1");
        QCOMPARE(t.items("List2"), want.list2);

        // A shorter result overwrites from the top; lines below it stay from before.
        const QStringList before = t.items("List2");
        // Clearing the roster times and member table makes the next update produce fewer List2
        // lines than before.
        t.s.roster.clear_times();
        t.s.roster.mem_tbl.fill(QString());
        t.press("Command1_1");
        const QStringList fresh = calc::summary_update(calc::SummaryMode::Weekday, true, t.s.roster,
                                                       t.s.members, t.s.options)
                                      .list2;
        // This guard makes sure the shorter-result case really happens; otherwise the checks below
        // would prove nothing.
        QVERIFY(fresh.size() < before.size());
        const QStringList after = t.items("List2");
        QCOMPARE(after.mid(0, fresh.size()), fresh);
        // For example, with 10 lines before and 4 fresh ones, rows 0–3 hold the new lines and rows
        // 4–9 keep the old ones.
        QCOMPARE(after.mid(fresh.size()), before.mid(fresh.size()));

        // Reopening starts with empty lists again.
        t.open_by_button(1);
        QVERIFY(t.items("List1").isEmpty());
        QVERIFY(t.items("List2").isEmpty());
    }

    void division_by_zero_is_said_once_per_update() {
        Started t(print_, "base");
        Options& o = t.s.options;
        o.shisoku = {3, 4, 4, 4, 4, 4};  // sales ／ 0
        o.atai = {};
        o.atai_str = {"0000.00", "0000.00", "0000.00", "0000.00", "0000.00", "0000.00"};
        // Each row gets a value through the zero divisor, yet exactly one warning is expected for
        // the whole update.
        t.s.roster.buai_tbl.fill(1000);
        t.open_by_button(1);
        t.press("Command1_1");
        QCOMPARE(t.boxes.texts(), QStringList{calc::kSummaryZeroDivMessage});
        QCOMPARE(t.boxes.shown[0].title, QString("注意"));
        // The warning does not stop the update; List1 is still filled afterwards.
        QVERIFY(!t.items("List1").isEmpty());
    }

    void closes_by_its_button_and_by_escape() {
        Started t(print_, "base");
        t.open_by_button(0);
        t.press("cmdCancel");
        // QTRY_VERIFY polls until the main window no longer reports a summary window, so the check
        // holds even if the close completes later.
        QTRY_VERIFY(!t.w.summary_window());
        ui::Yobisyukei* y = t.open_by_button(0);
        // The window must be active, so that Escape sent to List1 reaches the summary window.
        QVERIFY(QTest::qWaitForWindowActive(y));
        QTest::keyClick(t.get<QWidget>("List1"), Qt::Key_Escape);
        QTRY_VERIFY(!t.w.summary_window());
    }

    // The command line and the window print the same lines from the same code.
    void command_line_summary_matches_the_window() {
        // Each mode gets its own Started, so both the window and the process start from the same
        // untouched fixture.
        for (const char* mode : {"weekday", "member"}) {
            Started t(print_, "full");
            t.open_by_button(QString(mode) == "member" ? 1 : 0);
            t.press("Command1_1");
            QString err;
            int code = -1;
            const QStringList out = batch_summary("full", mode, &err, &code);
            QCOMPARE(code, 0);
            QCOMPARE(err, QString());
            // The command line prints List1's lines followed directly by List2's, with no
            // separator line.
            QCOMPARE(out, t.items("List1") + t.items("List2"));
        }
    }

    void command_line_summary_refuses_a_bad_mode() {
        QString err;
        int code = -1;
        batch_summary("base", "weekly", &err, &code);
        // An unknown mode gives exit code 2, and the error text names the --summary option.
        QCOMPARE(code, 2);
        QVERIFY(err.contains("--summary"));
    }
};

// QTEST_MAIN provides main(), which runs every private slot of YobisyukeiTest as a test.
QTEST_MAIN(YobisyukeiTest)
#include "yobisyukei_test.moc"
