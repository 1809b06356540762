// The head-count chart opened from the main window: its panels, weekday buttons, 更新 with the
// drawn lines, and 印刷 with its message, question and the counts of the last 更新.

#include "ui/head_count/head_count.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "core/data_files.h"
#include "core/options.h"
#include "core/staff_target.h"
#include "draw/head_count_chart.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "text/text_file.h"
#include "ui/common/fonts.h"
#include "ui/main_window/main_window.h"
#include "ui/staffing_target/staffing_target.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

const QString kUpdateFirst = QStringLiteral("更新をクリックしてから印刷してください！");
const QString kConfirmPrint = QStringLiteral(
    "人数割り当て表の印刷を実行します。プリンターの準備はＯＫですか？\r\n"
    "ﾌﾟﾘﾝﾀｰの設定で用紙サイズはＡ４にして下さい。");

// The base week (Sunday 2009-04-19, day from 6:00) with a roster of our own.
struct Started : test::MainWindowOn {
    // Copies the "base" fixture, then loads and shows the main window. The roster times are
    // cleared only after the load, so the roster holds just the four periods put below.
    explicit Started(io::PrintTarget& print) : MainWindowOn(print) {
        folder.copy_fixture("base");
        w.load();
        w.show();
        s.roster.clear_times();
        // Times are in hours, and counts run in quarter steps: 7.5 to 9.0 is counted at steps 30
        // to 35 (7.5×4=30, 9.0×4=36 excluded), as the n[1] checks show.
        put(1, 0, 1, 7.5f, 9.0f);     // Monday
        put(1, 8, 1, 8.0f, 8.5f);     // Monday, a red row
        put(4, 3, 2, 0.0f, 24.0f);    // Thursday, all day
        // An end past 24 still counts on Saturday up to its last step, 95, which
        // update_counts_and_draws checks.
        put(6, 15, 4, 20.0f, 25.0f);  // Saturday into Sunday
    }
    // Writes straight into the roster's period_times without going through any window, so the
    // chart shows the edit only after its next 更新.
    void put(int weekday, int n, int k, float start, float end) {
        s.roster.period_times[start_index(weekday, n, k)] = start;
        s.roster.period_times[end_index(weekday, n, k)] = end;
    }
    // Opens the chart with the main window's button. qFatal stops the whole run if no visible
    // chart comes back, so no later step runs against a null window.
    ui::HeadCountWindow* open() {
        QTest::mouseClick(w.findChild<QPushButton*>("headCountButton"), Qt::LeftButton);
        ui::HeadCountWindow* f = w.chart();
        if (!f || !f->isVisible()) qFatal("the chart did not appear");
        return f;
    }
    template <class T>
    T* get(const QString& name) const {
        T* c = w.chart()->findChild<T*>(name);
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    QString text(const QString& name) const { return get<QLineEdit>(name)->text(); }
    void click(const QString& name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    // Clicks a named button inside another window, such as the target table, instead of inside the
    // chart.
    void click_in(QWidget* window, const QString& name) {
        QPushButton* b = window->findChild<QPushButton*>(name);
        if (!b) qFatal("missing button %s", qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Date and weekday of a panel, from its left and right boxes, which must agree.
    QString panel(int p) const {
        // Builds object names such as "leftDateBox_2" for panel 2.
        const auto box = [&](const char* name) { return text(QString("%1_%2").arg(name).arg(p)); };
        const QString left = box("leftDateBox") + box("leftWeekdayBox");
        const QString right = box("rightDateBox") + box("rightWeekdayBox");
        // Each panel shows its date and weekday on both sides, and the test stops if the two sides
        // differ.
        if (left != right) qFatal("panel sides differ");
        return left;
    }
    QStringList panels() const { return {panel(0), panel(1), panel(2), panel(3)}; }
};

// True only when every pixel is the chart background, so an image with no pixels also counts as
// blank.
bool blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != draw::kChartBackground) return false;
    return true;
}

// Where a count's point of step g lies on a panel's picture.
QColor at_step(const ui::CountPanel* p, int g, int count) {
    // The point is in chart-panel units, with x taken from the step and y from kScreenLevel for
    // the count. It is scaled to the widget's pixels by width and height over kChartPanel's size,
    // truncating to int.
    const QPointF u(45 + 89 * g, draw::kScreenLevel[count]);
    return p->picture().pixelColor(int(u.x() * p->width() / draw::kChartPanel.width()),
                                   int(u.y() * p->height() / draw::kChartPanel.height()));
}

// The colour of a panel's picture at step g, `units` down from the top.
QColor at(const ui::CountPanel* p, int g, double units) {
    // Uses the same x as at_step, but takes y straight from the given units rather than from a
    // count.
    return p->picture().pixelColor(int((45 + 89 * g) * p->width() / draw::kChartPanel.width()),
                                   int(units * p->height() / draw::kChartPanel.height()));
}

// True when the target's dashed line crosses the row `units` down somewhere from step g0 to g1.
bool target_along(const ui::CountPanel* p, int g0, int g1, double units) {
    // The line is dashed, so one sampled pixel could fall in a gap. Instead this scans every pixel
    // column from step g0's x to step g1's x inclusive on a single row.
    const int y = int(units * p->height() / draw::kChartPanel.height());
    for (int x = int((45 + 89 * g0) * p->width() / draw::kChartPanel.width());
         x <= int((45 + 89 * g1) * p->width() / draw::kChartPanel.width()); ++x) {
        // The first pixel in kTargetLine's colour is enough.
        if (p->picture().pixelColor(x, y) == draw::kTargetLine) return true;
    }
    return false;
}

const QString kTargetUnreadable = QStringLiteral(
    "目標人数のファイル「%1」を読み込めないため、目標人数なしで表示します。"
    "ファイルは書き換えていません。");

// Lists the names of the PDFs in the print folder's "files" subfolder. A missing folder yields an
// empty list.
QStringList pdfs(const QString& dir) {
    return QDir(dir + "/files").entryList({"*.pdf"}, QDir::Files);
}

}  // namespace

class HeadCountWindowTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    // Binds to printing_'s target. printing_ is declared first, so it is built before this
    // reference is taken.
    io::PrintTarget& print_ = printing_.print;

private slots:
    // Standard paths go to Qt's test locations, so runs do not touch the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before every test. Emptying the output folder means pdfs() sees only files printed by
    // the current test.
    void init() { QDir(printing_.dir.path() + "/files").removeRecursively(); }

    void opening_shows_sunday_to_wednesday_undrawn() {
        Started t(print_);
        // Uses the menu action rather than the button, which open() uses, so both ways of opening
        // are covered.
        t.w.action("headCountAction")->trigger();
        ui::HeadCountWindow* f = t.w.chart();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QString("人数割り当て"));
        // The chart opens ten scaled pixels right of and below the main window frame's top-left
        // corner.
        QCOMPARE(f->pos(), t.w.frameGeometry().topLeft() + QPoint(ui::px(10), ui::px(10)));
        QCOMPARE(t.panels(), (QStringList{"4/19日", "4/20月", "4/21火", "4/22水"}));
        // Sunday's weekday box is red and Monday's black. weekday_buttons_stay_in_the_week checks
        // Saturday's blue.
        QVERIFY(t.get<QLineEdit>("leftWeekdayBox_0")->styleSheet().contains("color: red"));
        QVERIFY(t.get<QLineEdit>("leftWeekdayBox_1")->styleSheet().contains("color: black"));
        // Hour scales from the start of the day at 6, on all four panels.
        for (const char* name :
             {"hourLabel_0_0", "hourLabel_1_0", "hourLabel_2_0", "hourLabel_3_0"})
            QCOMPARE(t.get<QLabel>(name)->text(), hour_scale_label(0, 6));
        QCOMPARE(t.get<QLabel>("hourLabel_3_24")->text(), hour_scale_label(24, 6));
        QCOMPARE(t.get<QLabel>("hourLabel_3_8")->text(), hour_scale_label(8, 6));
        // Nothing is drawn and nothing counted until the first 更新.
        for (int p = 0; p < 4; ++p) QVERIFY(blank(f->panel(p)->picture()));
        QCOMPARE(f->counted(), 0);
    }

    void update_counts_and_draws() {
        Started t(print_);
        ui::HeadCountWindow* f = t.open();
        // A weekday button moves the first panel to that day and also counts, as counted() going
        // to 1 shows.
        t.click("weekdayButton_1");  // 月: Monday to Thursday, then 更新
        QCOMPARE(t.w.chart_top_weekday(), 1);
        QCOMPARE(f->counted(), 1);
        QCOMPARE(t.panels(), (QStringList{"4/20月", "4/21火", "4/22水", "4/23木"}));
        const auto& n = f->counts();
        QCOMPARE(n[1][30], 1);  // 7:30
        QCOMPARE(n[1][32], 2);  // 8:00, both rows
        QCOMPARE(n[1][35], 1);  // 8:45
        QCOMPARE(n[1][36], 0);  // 9:00
        // Counts cover all seven days, not only the four panels on screen.
        QCOMPARE(n[6][95], 1);  // counted although not shown
        const ui::CountPanel* monday = f->panel(0);
        // The line is drawn at the zero level where nobody is working, not left out.
        QCOMPARE(at_step(monday, 0, 0), QColor(0, 0, 255));
        QCOMPARE(at_step(monday, 32, 2), QColor(0, 0, 255));
        QCOMPARE(at_step(monday, 32, 0), draw::kChartBackground);
        const ui::CountPanel* thursday = f->panel(3);
        for (int g : {0, 50, 95}) QCOMPARE(at_step(thursday, g, 1), QColor(0, 0, 255));
        QCOMPARE(at_step(thursday, 50, 0), draw::kChartBackground);

        // An edit shows after the next 更新 only.
        t.put(2, 0, 1, 10, 11);
        // put(2, 0, 1, 10, 11) covers steps 40 to 43 of Tuesday, panel 1 here. Step 41 is still
        // background until 更新 is clicked.
        QCOMPARE(at_step(f->panel(1), 41, 1), draw::kChartBackground);
        t.click("updateButton");
        QCOMPARE(at_step(f->panel(1), 41, 1), QColor(0, 0, 255));
        // Counting and drawing show no message box.
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void weekday_buttons_stay_in_the_week() {
        Started t(print_);
        t.open();
        t.click("weekdayButton_5");  // 金
        QCOMPARE(t.w.chart_top_weekday(), 5);
        // Past Saturday the panels wrap to Sunday 4/19 of the same base week, not to the following
        // Sunday.
        QCOMPARE(t.panels(), (QStringList{"4/24金", "4/25土", "4/19日", "4/20月"}));
        QVERIFY(t.get<QLineEdit>("leftWeekdayBox_1")->styleSheet().contains("color: blue"));
        t.click("nextDayButton");  // 翌日
        QCOMPARE(t.panels(), (QStringList{"4/25土", "4/19日", "4/20月", "4/21火"}));
        t.click("nextDayButton");
        QCOMPARE(t.w.chart_top_weekday(), 0);
        // Stepping back from Sunday wraps to Saturday, weekday 6.
        t.click("previousDayButton");  // 前日 from Sunday
        QCOMPARE(t.w.chart_top_weekday(), 6);
        QCOMPARE(t.panel(0), QString("4/25土"));
        t.click("weekdayButton_0");  // 日
        QCOMPARE(t.panel(0), QString("4/19日"));

        // Reopened after closing, the chart starts from Sunday again and 翌日 steps from there.
        t.click("weekdayButton_4");
        // Closing the chart after choosing Thursday tests that the choice is not kept for the next
        // opening.
        t.click("closeButton");
        ui::HeadCountWindow* f = t.open();
        QCOMPARE(t.panel(0), QString("4/19日"));
        QCOMPARE(f->counted(), 0);
        t.click("nextDayButton");
        QCOMPARE(t.panel(0), QString("4/20月"));
    }

    void print_needs_an_update_first() {
        Started t(print_);
        t.open();
        t.click("printButton");
        // Printing before any 更新 gives a warning with Ok only and prints nothing.
        QCOMPARE(t.boxes.texts(), QStringList{kUpdateFirst});
        QCOMPARE(t.boxes.shown[0].title, QString("注意"));
        QCOMPARE(t.boxes.shown[0].icon, ui::Icon::Warning);
        QCOMPARE(t.boxes.shown[0].buttons, ui::Buttons::Ok);
        QVERIFY(pdfs(printing_.dir.path()).isEmpty());

        // Reopening from the main window asks for 更新 again.
        t.click("updateButton");
        // The chart is still open here. Clicking the main window's button again resets the count,
        // so 印刷 warns a second time.
        t.open();
        t.click("printButton");
        QCOMPARE(t.boxes.texts(), (QStringList{kUpdateFirst, kUpdateFirst}));
        QVERIFY(pdfs(printing_.dir.path()).isEmpty());
    }

    void print_asks_and_uses_the_last_counts() {
        Started t(print_);
        ui::HeadCountWindow* f = t.open();
        t.click("updateButton");
        // A copy of the counts taken after 更新, compared against after the print.
        const calc::HeadCounts counted = f->counts();
        t.click("printButton");  // Cancel
        // Only the question was shown, nothing printed after it.
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown[0].text, kConfirmPrint);
        QCOMPARE(t.boxes.shown[0].buttons, ui::Buttons::OkCancel);
        QCOMPARE(t.boxes.shown[0].icon, ui::Icon::Warning);
        QVERIFY(pdfs(printing_.dir.path()).isEmpty());

        t.put(0, 0, 1, 0, 24);  // an edit without 更新
        t.boxes.queue(ui::Answer::Ok);
        t.click("printButton");
        // The three boxes are the cancelled question, the question answered Ok, and the
        // printed-to-PDF message. Only the message's first line is compared.
        QCOMPARE(t.boxes.shown.size(), 3);
        QCOMPARE(t.boxes.shown[2].text.section('\n', 0, 0), msg::kPrintedToPdf.section('\n', 0, 0));
        const QStringList files = pdfs(printing_.dir.path());
        QCOMPARE(files.size(), 1);
        // Over 1000 bytes shows that the PDF is more than an empty file.
        QVERIFY(QFileInfo(printing_.dir.path() + "/files/" + files[0]).size() > 1000);
        // The all-day Sunday edit would count 1 at step 40. The counts stay those of the last 更新,
        // so printing does not count again.
        QVERIFY(f->counts() == counted);
        QCOMPARE(f->counts()[0][40], 0);
    }

    void closing_closes_time_entry() {
        Started t(print_);
        // Opens a time entry window that the chart's opening should close.
        t.w.open_slot(0, kBlue, 0);
        QVERIFY(t.w.time_entry()->isVisible());
        ui::HeadCountWindow* f = t.open();
        QVERIFY(!t.w.time_entry()->isVisible());  // opening the chart closed it
        t.w.open_slot(0, kBlue, 0);
        QVERIFY(t.w.time_entry()->isVisible());
        t.click("closeButton");
        QVERIFY(!f->isVisible());
        QVERIFY(!t.w.time_entry()->isVisible());
    }

    void target_table_stores_and_the_chart_shows_it() {
        Started t(print_);  // the day starts at 6:00
        ui::HeadCountWindow* f = t.open();
        t.click("updateButton");
        const QImage sunday = f->panel(0)->picture();
        const QImage monday = f->panel(1)->picture();
        // Without a target.dat there is no target and no message.
        QVERIFY(t.boxes.shown.isEmpty());  // no file: no target, nothing said

        t.click("staffingTargetButton");
        ui::StaffingTargetDialog* m = f->target_dialog();
        QVERIFY(m && m->isVisible());
        QCOMPARE(m->windowTitle(), QString("目標人数"));
        QTableWidget* grid = m->grid();
        // Rows are weekdays starting from Sunday, and columns are the 24 hours.
        QCOMPARE(grid->rowCount(), 7);
        QCOMPARE(grid->columnCount(), 24);
        QCOMPARE(grid->verticalHeaderItem(1)->text(), QString("月"));
        QCOMPARE(grid->horizontalHeaderItem(23)->text(), QString("23"));

        // Monday 9:00..17:00: a digit typed over the selected hours fills them all.
        grid->setRangeSelected(QTableWidgetSelectionRange(1, 9, 1, 16), true);
        // A digit key with a range selected fills every selected cell, here hours 9 to 16 of
        // Monday.
        QTest::keyClick(grid, Qt::Key_3);
        // Tuesday 3:00 gets a bad value.
        grid->item(2, 3)->setText("7");
        // Monday 12:00 typed full-width in the cell's editor and left open.
        grid->clearSelection();
        // The editor is left open. 決定 must take its text, and a full-width digit counts as 5.
        grid->setCurrentCell(1, 12);
        grid->editItem(grid->item(1, 12));
        QLineEdit* editor = grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        editor->insert(QStringLiteral("５"));  // as an input method puts it in

        const QString path = t.folder.data_file("target.dat");
        // 7 is outside 0 to 5, so 決定 names the weekday and hour, keeps the table open, writes
        // nothing and moves the current cell to the bad one.
        t.click_in(m, "decideButton");  // 決定: refused
        QCOMPARE(t.boxes.texts(),
                 QStringList{QStringLiteral("火曜日 3時の「7」は目標人数になりません。"
                                            "０～５の数字を入れるか、空欄にして下さい。")});
        QCOMPARE(t.boxes.shown[0].title, QString("注意"));
        QVERIFY(m->isVisible());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(grid->currentColumn(), 3);
        // Delete empties the current cell, which is the bad one that 決定 selected.
        QTest::keyClick(grid, Qt::Key_Delete);  // emptied
        t.click_in(m, "decideButton");          // 決定
        // Still one box, so the second 決定 shows no message.
        QCOMPARE(t.boxes.shown.size(), 1);
        QVERIFY(!f->target_dialog() || !f->target_dialog()->isVisible());

        StaffTarget want;
        for (int h = 9; h < 17; ++h) want.wanted[1][h] = 3;
        want.wanted[1][12] = 5;
        // Hour 12 holds 5 from the open editor, not the 3 typed over the selection.
        QCOMPARE(f->target(), want);
        QCOMPARE(t.folder.get("target.dat"), target_bytes(want));

        // Monday's panel shows it at once: 9:00 is step 12 of a day from 6:00; the count (0)
        // is short all through it. Sunday's panel is as it was.
        const ui::CountPanel* p = f->panel(1);
        // Both spans stay inside their hours: 9:00 is step 12 and 12:00 is step 24. So steps 13 to
        // 20 lie under the level-3 hours and steps 24 to 27 under the level-5 hour.
        QVERIFY(target_along(p, 13, 20, 486));
        QVERIFY(target_along(p, 24, 27, 10));
        // Step 14 lies inside the target hours, and with a count of 0 it is shaded as short. Step
        // 50 lies outside them and stays background at the same row.
        QCOMPARE(at(p, 14, 800), draw::kShortShade);
        QCOMPARE(at(p, 50, 800), draw::kChartBackground);
        QCOMPARE(at(p, 50, 1200), QColor(0, 0, 255));
        QVERIFY(p->picture() != monday);
        // Only the edited weekday's panel is redrawn.
        QCOMPARE(f->panel(0)->picture(), sunday);

        // Opened again, the chart reads the file and 更新 draws it.
        t.click("closeButton");
        f = t.open();
        // Opening the chart reads the stored file again.
        QCOMPARE(f->target(), want);
        t.click("updateButton");
        QCOMPARE(at(f->panel(1), 14, 800), draw::kShortShade);
        t.click("staffingTargetButton");
        QCOMPARE(f->target_dialog()->grid()->item(1, 12)->text(), QString("5"));
        // An hour with no target shows an empty cell, not 0.
        QCOMPARE(f->target_dialog()->grid()->item(1, 8)->text(), QString());

        // The page prints with it.
        t.boxes.queue(ui::Answer::Ok);
        t.click("printButton");
        QCOMPARE(pdfs(printing_.dir.path()).size(), 1);
    }

    void target_file_damaged_closed_or_not_written() {
        Started t(print_);
        // A file the reader refuses as a whole.
        const QByteArray damaged = "1,2,3\r\n";
        t.folder.put("target.dat", damaged);
        ui::HeadCountWindow* f = t.open();
        const QString path = t.folder.data_file("target.dat");
        QCOMPARE(t.boxes.texts(),
                 QStringList{kTargetUnreadable.arg(QDir::toNativeSeparators(path))});
        QCOMPARE(t.boxes.shown[0].icon, ui::Icon::Warning);
        QVERIFY(f->target().empty());
        t.click("updateButton");
        QCOMPARE(at(f->panel(1), 14, 800), draw::kChartBackground);
        // Reading a damaged file never rewrites it.
        QCOMPARE(t.folder.get("target.dat"), damaged);

        // Esc leaves the table without storing.
        t.click("staffingTargetButton");
        ui::StaffingTargetDialog* m = f->target_dialog();
        m->grid()->item(0, 0)->setText("2");
        // Escape is sent only once the table is the active window, so the key reaches it.
        QVERIFY(QTest::qWaitForWindowActive(m));
        QTest::keyClick(m->grid(), Qt::Key_Escape);
        QVERIFY(!f->target_dialog() || !f->target_dialog()->isVisible());
        QVERIFY(f->target().empty());
        QCOMPARE(t.folder.get("target.dat"), damaged);

        // A write that fails: the message, the old file, the table still open.
        t.click("staffingTargetButton");
        m = f->target_dialog();
        // The table opens from the stored target, so the edit that was dropped with Escape is
        // gone.
        QCOMPARE(m->grid()->item(0, 0)->text(), QString());
        m->grid()->item(0, 0)->setText("2");
        {
            // The fault is scoped to the 決定 click, so the later reads of the file are not
            // affected.
            text::testing::WriteFault fault(3, path);
            t.click_in(m, "decideButton");
        }
        // A failed write shows kWriteFailed with the path. It keeps the table open and leaves both
        // the file and the chart's target unchanged.
        QCOMPARE(t.boxes.texts().last(), msg::kWriteFailed.arg(QDir::toNativeSeparators(path)));
        QCOMPARE(t.folder.get("target.dat"), damaged);
        QVERIFY(m->isVisible());
        QVERIFY(f->target().empty());
        // 閉じる, and closing the chart closes an open table with it.
        t.click_in(m, "closeButton");
        QVERIFY(!f->target_dialog() || !f->target_dialog()->isVisible());
        t.click("staffingTargetButton");
        QVERIFY(f->target_dialog()->isVisible());
        // The chart's own close button.
        t.click("closeButton");
        QVERIFY(!f->target_dialog() || !f->target_dialog()->isVisible());
    }

    // One bad line in the file: the message names it, the chart and the table keep the other
    // lines, and 決定 writes them back with the bad weekday blank.
    void target_file_with_a_bad_line_keeps_the_good_ones() {
        Started t(print_);
        StaffTarget kept;
        kept.wanted[0][0] = 1;
        kept.wanted[2][10] = 4;
        // A stored 0 is kept apart from an empty hour, and the table shows it as "0".
        kept.wanted[6][23] = 0;
        QList<QByteArray> lines = target_bytes(kept).split('\n');
        lines[1] = "3,3,x\r";  // Monday
        const QByteArray damaged = lines.join('\n');
        t.folder.put("target.dat", damaged);
        const QString path = t.folder.data_file("target.dat");

        ui::HeadCountWindow* f = t.open();
        QCOMPARE(
            t.boxes.texts(),
            QStringList{QStringLiteral("目標人数のファイル「%1」の2行目「3,3,x」が正しくないため、"
                                       "この行を除いた目標人数で表示します。"
                                       "ファイルは書き換えていません。")
                            .arg(QDir::toNativeSeparators(path))});
        QCOMPARE(t.boxes.shown[0].title, QString("注意"));
        // The target keeps every good line and drops only Monday.
        QCOMPARE(f->target(), kept);
        QCOMPARE(t.folder.get("target.dat"), damaged);

        t.click("staffingTargetButton");
        ui::StaffingTargetDialog* m = f->target_dialog();
        QVERIFY(m && m->isVisible());
        QCOMPARE(m->grid()->item(0, 0)->text(), QString("1"));
        QCOMPARE(m->grid()->item(2, 10)->text(), QString("4"));
        QCOMPARE(m->grid()->item(6, 23)->text(), QString("0"));
        QCOMPARE(m->grid()->item(1, 0)->text(), QString());
        t.click_in(m, "decideButton");
        QCOMPARE(t.boxes.shown.size(), 1);
        QVERIFY(!f->target_dialog() || !f->target_dialog()->isVisible());
        // The rewrite equals target_bytes(kept), with Monday written as blank.
        QCOMPARE(t.folder.get("target.dat"), target_bytes(kept));

        // Opened again: a good file, nothing said.
        t.click("closeButton");
        t.boxes.shown.clear();
        f = t.open();
        QVERIFY(t.boxes.shown.isEmpty());
        QCOMPARE(f->target(), kept);
    }

    void a_short_target_file_and_more_bad_lines() {
        Started t(print_);
        const QString path = QDir::toNativeSeparators(t.folder.data_file("target.dat"));
        StaffTarget kept;
        kept.wanted[0][5] = 2;
        QList<QByteArray> lines = target_bytes(kept).split('\n');
        // Only the first five weekday lines, ending with a newline, so the message says the lines
        // from the 6th on are missing.
        const QByteArray five_lines = lines.mid(0, 5).join('\n') + '\n';
        // The bad lines are the 2nd ("9"), an empty 5th and an 8th ("x"). The message names the
        // first and counts the other two. The final empty element keeps a trailing newline.
        const QByteArray two_bad = QList<QByteArray>{lines[0], "9\r",    lines[2], lines[3], "\r",
                                                     lines[5], lines[6], "x\r",    ""}
                                       .join('\n');
        const struct {
            QByteArray bytes;
            QString message;
        } cases[] = {
            {five_lines, QStringLiteral("目標人数のファイル「%1」は6行目から後がないため、"
                                        "ある行だけの目標人数で表示します。"
                                        "ファイルは書き換えていません。")
                             .arg(path)},
            {two_bad, QStringLiteral("目標人数のファイル「%1」の2行目「9」が正しくないため、"
                                     "この行を除いた目標人数で表示します。"
                                     "ほかにも正しくない行が2行あります。"
                                     "ファイルは書き換えていません。")
                          .arg(path)},
        };
        // Messages are cleared for each case so texts() holds only that case's message. The chart
        // is closed so the next open() reads the file again.
        for (const auto& c : cases) {
            t.folder.put("target.dat", c.bytes);
            t.boxes.shown.clear();
            ui::HeadCountWindow* f = t.open();
            QCOMPARE(t.boxes.texts(), QStringList{c.message});
            QCOMPARE(f->target(), kept);
            t.click("closeButton");
        }
    }

    void options_relabel_the_chart() {
        Started t(print_);
        t.open();
        // day_start is set before the options dialog opens, so 決定 applies 7 to the scale labels of
        // the reopened chart.
        t.s.options.day_start = 7;
        t.w.action("daySettingsAction")->trigger();  // closes the chart; reopen it after 決定
        t.w.options_dialog()->findChild<QPushButton*>("decideButton")->click();
        t.open();
        QCOMPARE(t.get<QLabel>("hourLabel_0_0")->text(), hour_scale_label(0, 7));
        QCOMPARE(t.get<QLabel>("hourLabel_3_24")->text(), hour_scale_label(24, 7));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the test class is declared in this
// .cpp file.
QTEST_MAIN(HeadCountWindowTest)
#include "head_count_test.moc"
