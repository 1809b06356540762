// The time entry dialog and the mouse on the main window, driven through the real controls.

#include "core/time_entry.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "core/data_files.h"
#include "draw/day_panel.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "typing.h"
#include "ui/common/fonts.h"
#include "ui/main_window/day_panel_view.h"
#include "ui/main_window/main_window.h"

using namespace hm;

// Registers FrameLists with the meta-type system so it can serve as a QTest data column and be
// read back with QFETCH in the line input rows.
Q_DECLARE_METATYPE(hm::FrameLists)
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {
// Indexed by panel number, 0 to 2 from top to bottom; grid_point reads it directly, so a panel
// outside that range is not allowed.
const char* const kGrids[] = {"topGrid", "middleGrid", "bottomGrid"};
}

// QtTest calls initTestCase once, then runs init, one private slot and cleanup for each test, so
// every case starts from a fresh copy of the fixture folder, a new Session and a new main window.
// Members are built in declaration order and destroyed in reverse, so the window goes before the
// boxes, preview and session whose references it holds.
class TimeEntryDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir print_dir_;
    // Built from print_dir_.path(), which works only because print_dir_ is declared, and so
    // constructed, just above.
    io::PrintTarget print_{ProgramFolder(print_dir_.path())};
    // Replaced in every init, so files written by one test never reach the next.
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<Session> s_;
    // Records every message box the window shows and hands out queued answers; tests read shown or
    // texts() and clear shown between steps so each check sees only the boxes from its own step.
    ScriptedBoxes boxes_;
    // Holds a reference to boxes_, so it must stay declared after it.
    test::ScriptedPreview preview_{boxes_};
    // Reset in cleanup, so no dialog or tip from one test is still open in the next.
    std::unique_ptr<ui::MainWindow> w_;

    template <class T>
    T* in_dialog(const QString& name) {
        // time_entry() is null until a row button or grid double-click opens the dialog; callers
        // dereference the result without checking, so a dialog must be open before they call this.
        QWidget* d = w_->time_entry();
        return d ? d->findChild<T*>(name) : nullptr;
    }

    // Row buttons use a zero-based suffix: "bottomRedButton_5" is row 6, with row_index 5.
    QPushButton* button(const QString& name) { return w_->findChild<QPushButton*>(name); }

    void click(QWidget* widget, Qt::MouseButton b = Qt::LeftButton) {
        // On failure QVERIFY returns only from this helper; the test is still marked failed, but
        // its later lines go on running.
        QVERIFY(widget);
        QTest::mouseClick(widget, b);
    }

    // A pixel of a panel's grid at time t and panel height y (units).
    QPoint grid_point(int panel, double t, double y) {
        // A grid's object name comes from kGrids, so panel 0 finds "topGrid".
        auto* grid = w_->findChild<ui::DayPanelView*>(kGrids[panel]);
        // Hours go to panel units through kUnitsPerHour; the horizontal axis is time and the
        // vertical one is panel height. from_units turns that into widget pixels, and toPoint
        // rounds to the nearest pixel.
        return grid->from_units(QPointF(t * draw::kUnitsPerHour, y)).toPoint();
    }

    // The four values are the frame's start hour item, start minute item, end hour item and end
    // minute item. As the test comments give them, {8, 2, 16, 0} is 7:30 to 16:00: a start hour
    // item is the hour plus one, because item 0 is 前日, while an end hour item is the hour itself.
    // -1 means a blank hour list.
    void set_lists(int frame, FrameLists f) { w_->time_entry()->set_frame_lists(frame, f); }

    // Lines of time.dat as written to disk; start_index and end_index pick the line for a weekday,
    // row and frame.
    QStringList time_lines() { return test::cp932_lines(folder_->get("time.dat")); }

private slots:
    void initTestCase() {
        // Standard paths then point at test locations and not at the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        // Printing in these tests yields only PDF output in the temporary folder.
        print_.set_pdf_only(true);
    }

    void init() {
        folder_ = std::make_unique<TestFolder>();
        // The fixture must be in place before the Session below is built on that folder.
        folder_->copy_fixture("base");  // week of 2009-04-19, day from 6, 30-minute unit
        s_ = std::make_unique<Session>(ProgramFolder(folder_->root()));
        boxes_.shown.clear();
        // The Context holds references to the session, boxes, print target and preview, which all
        // outlive the window.
        w_ = std::make_unique<ui::MainWindow>(ui::Context{*s_, boxes_, print_, preview_});
        w_->load();
        // Set after load, so these values override the fixture's day from 6 and its time unit.
        s_->options.day_start = 0;  // most cases read easiest with the day from midnight
        s_->options.time_unit = 0;
        w_->show();
        // Mouse events below need an exposed window whose widgets have their final geometry.
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    }

    void cleanup() { w_.reset(); }

    void row_button_opens_the_slot() {
        click(button("bottomRedButton_5"));  // bottom panel (Tuesday), red, row 6
        QVERIFY(w_->time_entry() && w_->time_entry()->isVisible());
        const ui::EditedSlot& e = w_->edited_slot();
        // In this fixture, Tuesday red row 6 gives weekday_row 13; the tests only check these
        // fixed values.
        QCOMPARE(e.weekday_row(), 13);
        QCOMPARE(e.weekday_index(), 2);
        QCOMPARE(e.label(), QString("火曜の赤"));
        QCOMPARE(e.panel, 2);
        QCOMPARE(e.slot.row_index, 5);
        // The dialog edits the slot the main window chose.
        QCOMPARE(w_->time_entry()->edited_slot().weekday_row(), 13);
        QCOMPARE(w_->time_entry()->edited_slot().panel, 2);
        QCOMPARE(w_->time_entry()->windowTitle(), QString("メンバー選択と時間入力"));
        QCOMPARE(in_dialog<QLineEdit>("yearEdit")->text(), QString("2009"));
        QCOMPARE(in_dialog<QLineEdit>("dayEdit")->text(), QString("21"));
        QCOMPARE(in_dialog<QLineEdit>("weekdayEdit")->text(), QString("火"));
        // The dialog is placed relative to the window frame and depends on the panel and row; for
        // this button it sits 2000 units below the frame's top-left corner.
        QCOMPARE(w_->time_entry()->pos(), w_->frameGeometry().topLeft() + QPoint(0, ui::px(2000)));
        // Empty slot: blank hour lists, ００ minutes.
        for (int k = 1; k <= 4; ++k) {
            // Frames are numbered 1 to 4; an empty slot leaves every hour list blank with the
            // minute item at 0.
            QCOMPARE(w_->time_entry()->frame_lists(k), (FrameLists{-1, 0, -1, 0}));
        }
        QCOMPARE(in_dialog<QComboBox>("period1StartMinuteList")->currentText(), QString("００"));
        // The list of members ends with the clearing entry.
        auto* list = in_dialog<QListWidget>("memberList");
        // Three members from the fixture, then the clearing entry at index 3.
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(3)->text(), QString("名前のｸﾘｱ"));
        // The slot's row is highlighted in its panel only.
        const QImage& pic = w_->panel_view(2)->picture();
        // The row position 1400 is in panel units and is scaled to the picture's height before the
        // pixel is read.
        QCOMPARE(pic.pixelColor(300, qRound(1400 * pic.height() / draw::kPanelHeight)),
                 draw::kRedHighlightColour);
    }

    void the_slot_follows_the_panels_weekday_not_its_label() {
        // After navigate(5) the three panels show 水, 木 and 金, so the middle panel is Thursday,
        // weekday index 4.
        w_->navigate(5);  // 水 木 金
        // A label that says otherwise does not move the slot.
        w_->findChild<QLineEdit*>("middleWeekdayLeft")->setText("日");
        click(button("middleBlueButton_1"));  // middle panel: Thursday, blue row 2
        QCOMPARE(w_->panel_weekday(1), 4);
        QCOMPARE(w_->edited_slot().weekday_index(), 4);
        QCOMPARE(in_dialog<QLineEdit>("weekdayEdit")->text(), QString("木"));
    }

    void placement_for_the_middle_panel() {
        click(button("middleBlueButton_3"));
        // In the middle panel, row 4 places the dialog 5500 units below the frame top, but row 5
        // places it 200 units below.
        QCOMPARE(w_->time_entry()->pos().y(), w_->frameGeometry().top() + ui::px(5500));
        // Closed first, so the next click opens the dialog afresh for the other row.
        w_->time_entry()->close();
        click(button("middleBlueButton_4"));
        QCOMPARE(w_->time_entry()->pos().y(), w_->frameGeometry().top() + ui::px(200));
    }

    void stored_periods_fill_the_frames() {
        // Sunday red row 1 holds 前日..6 and 22..翌日 in the fixture.
        click(button("topRedButton_0"));
        // The stored 前日 start becomes start item 0; an end of 6 is end item 6.
        QCOMPARE(w_->time_entry()->frame_lists(1), (FrameLists{0, 0, 6, 0}));
        // 22:00 is start item 23; end item 25 is shown as 翌日.
        QCOMPARE(w_->time_entry()->frame_lists(2), (FrameLists{23, 0, 25, 0}));
        QCOMPARE(in_dialog<QComboBox>("period1StartHourList")->currentText(), QString("前日"));
        QCOMPARE(in_dialog<QComboBox>("period2EndHourList")->currentText(), QString("翌日"));
        QCOMPARE(in_dialog<QLineEdit>("memberEdit")->text(), QString("佐藤１"));
        QCOMPARE(in_dialog<QLineEdit>("salesEdit")->text(), QString("999999"));
        QCOMPARE(in_dialog<QLineEdit>("allowanceEdit")->text(), QString("0.5"));
    }

    void update_stores_and_refusals_reset() {
        click(button("topBlueButton_2"));  // Sunday blue row 3
        set_lists(1, {8, 2, 16, 0});       // 7:30 to 16:00
        click(in_dialog<QPushButton>("period1UpdateButton"));
        QVERIFY(boxes_.shown.isEmpty());
        // roster.start takes weekday, zero-based row and frame: Sunday is 0, and row 3 is index 2.
        QCOMPARE(s_->roster.start(0, 2, 1), 7.5f);
        QCOMPARE(time_lines()[start_index(0, 2, 1)], QString(" 7.5 "));
        QCOMPARE(time_lines()[end_index(0, 2, 1)], QString(" 16 "));

        // End item 0 is 0:00, which is earlier than the 17:00 start, so both an error and a
        // warning are expected, in that order.
        set_lists(2, {18, 0, 0, 0});  // 17:00 to 0:00
        // Frame 3 is filled but not saved, so after the refusal it is expected to come back blank.
        set_lists(3, {3, 0, 4, 0});   // an unsaved choice, lost by the refusal
        click(in_dialog<QPushButton>("period2UpdateButton"));
        QCOMPARE(boxes_.texts(),
                 (QStringList{"開始時刻のほうが終了時刻よりも遅くなっています。",
                              "終了時刻が夜中の0時の時は、0時ではなく、24時で入力して下さい。"}));
        QCOMPARE(boxes_.shown[0].title, QString("入力ミス"));
        QVERIFY(boxes_.shown[0].icon == ui::Icon::Error);
        QCOMPARE(boxes_.shown[1].title, QString("注意"));
        QVERIFY(boxes_.shown[1].icon == ui::Icon::Warning);
        // Frame 1 still holds what was stored before the refusal.
        QCOMPARE(w_->time_entry()->frame_lists(1), (FrameLists{8, 2, 16, 0}));
        QCOMPARE(w_->time_entry()->frame_lists(3), (FrameLists{-1, 0, -1, 0}));

        boxes_.shown.clear();
        click(in_dialog<QPushButton>("period1ClearButton"));  // クリア of frame 1
        QVERIFY(boxes_.shown.isEmpty());
        // After クリア, both the roster and time.dat keep 0 as the end.
        QCOMPARE(s_->roster.end(0, 2, 1), 0.0f);
        QCOMPARE(w_->time_entry()->frame_lists(1), (FrameLists{-1, 0, -1, 0}));
        QCOMPARE(time_lines()[end_index(0, 2, 1)], QString(" 0 "));
    }

    void carry_over_writes_both_days() {
        // Tuesday blue row 1, frame 4: 22:00 to 翌6:30.
        click(button("bottomBlueButton_0"));
        // End item 26 + 6 with minute item 2 is 翌6:30, so the period crosses into Wednesday.
        set_lists(4, {23, 0, 26 + 6, 2});
        click(in_dialog<QPushButton>("period4UpdateButton"));
        QVERIFY(boxes_.shown.isEmpty());
        QCOMPARE(time_lines()[start_index(2, 0, 4)], QString(" 22 "));
        // Tuesday's piece ends at 25, the value stored for 翌日.
        QCOMPARE(time_lines()[end_index(2, 0, 4)], QString(" 25 "));
        // Wednesday's piece has start -1 and ends at 6.5, the time past midnight.
        QCOMPARE(time_lines()[start_index(3, 0, 4)], QString("-1 "));
        QCOMPARE(time_lines()[end_index(3, 0, 4)], QString(" 6.5 "));
        QCOMPARE(in_dialog<QComboBox>("period4EndHourList")->currentText(), QString("翌日"));
        // After the update, the slot being edited is Tuesday's again and not Wednesday's.
        QCOMPARE(w_->edited_slot().label(), QString("火曜の青"));  // back on the first day
    }

    void carry_over_refusals() {
        // Saturday: only Saturday's piece; another member on Wednesday: the message.
        w_->navigate(8);  // 土 at the top
        click(button("topBlueButton_0"));
        set_lists(4, {23, 0, 26 + 6, 0});
        click(in_dialog<QPushButton>("period4UpdateButton"));
        QVERIFY(boxes_.shown.isEmpty());
        QCOMPARE(time_lines()[end_index(6, 0, 4)], QString(" 25 "));
        // Sunday's frame 4 start keeps its 0, and no box is shown, so Saturday's piece is the only
        // one stored.
        QCOMPARE(time_lines()[start_index(0, 0, 4)], QString(" 0 "));

        w_->navigate(2);
        // Names are put straight into the roster so that Tuesday and Wednesday row 2 hold
        // different members.
        s_->roster.line_names[slot_index(2, 1)] = "山田";
        s_->roster.line_names[slot_index(3, 1)] = "佐藤";
        click(button("bottomBlueButton_1"));  // Tuesday blue row 2
        set_lists(4, {23, 0, 26 + 6, 0});
        click(in_dialog<QPushButton>("period4UpdateButton"));
        QCOMPARE(
            boxes_.texts(),
            QStringList{
                "翌日の同じ段の同じ色に違うメンバーが登録されています。翌日分は登録しません。"});
        // Tuesday's piece is stored even though the next day's piece is refused.
        QCOMPARE(time_lines()[end_index(2, 1, 4)], QString(" 25 "));
        QCOMPARE(time_lines()[start_index(3, 1, 4)], QString(" 0 "));

        // An overlap on Wednesday keeps Tuesday's piece only.
        boxes_.shown.clear();
        // Wednesday blue row 3 frame 1 now holds 5 to 9, which overlaps the piece up to 6:00 that
        // would carry over.
        s_->roster.period_times[start_index(3, 2, 1)] = 5;
        s_->roster.period_times[end_index(3, 2, 1)] = 9;
        click(button("bottomBlueButton_2"));
        set_lists(4, {23, 0, 26 + 6, 0});
        click(in_dialog<QPushButton>("period4UpdateButton"));
        QCOMPARE(
            boxes_.texts(),
            (QStringList{"翌日で次のメッセージに示すエラーが起きています。当日分のみ登録します。",
                         "入力した時間が入力１と重なっています。このままだと、二重に集計されます。"
                         "元に戻します。"}));
        QCOMPARE(time_lines()[end_index(2, 2, 4)], QString(" 25 "));
        QCOMPARE(time_lines()[start_index(3, 2, 4)], QString(" 0 "));
    }

    void member_selection() {
        click(button("topBlueButton_0"));  // Sunday blue row 1: 山田～花子
        click(in_dialog<QPushButton>("selectMemberButton"));
        QCOMPARE(boxes_.texts(),
                 QStringList{"メンバーが選択されていません。下のリストから選択して下さい。"});
        // This message is shown with no icon.
        QVERIFY(boxes_.shown[0].icon == ui::Icon::None);

        boxes_.shown.clear();
        auto* list = in_dialog<QListWidget>("memberList");
        // Row 3 is the clearing entry, not a member.
        list->setCurrentRow(3);  // 名前のｸﾘｱ
        // Queued before the click, because the overwrite question is asked during the click and
        // takes the next queued answer.
        boxes_.queue(ui::Answer::Ok);
        click(in_dialog<QPushButton>("selectMemberButton"));
        QCOMPARE(boxes_.texts(),
                 QStringList{"すでにメンバーが入力されています。書き換えていいですか？"});
        QVERIFY(boxes_.shown[0].buttons == ui::Buttons::OkCancel);
        QCOMPARE(s_->roster.line_names[0], QString());
        // Clearing the name leaves the slot's periods as they were.
        QCOMPARE(s_->roster.start(0, 0, 1), 7.5f);  // periods stay
        QCOMPARE(w_->findChild<QLineEdit*>("topBlueName_0")->text(), QString());
        QCOMPARE(test::cp932_lines(folder_->get("yobimem.dat"))[0], QString());

        // Row 2 is ﾀﾅｶ. The name box was emptied above, so no overwrite question is asked this
        // time.
        list->setCurrentRow(2);  // ﾀﾅｶ: the box is empty now, no question
        boxes_.shown.clear();
        click(in_dialog<QPushButton>("selectMemberButton"));
        QVERIFY(boxes_.shown.isEmpty());
        QCOMPARE(test::cp932_lines(folder_->get("yobimem.dat"))[0], QString("ﾀﾅｶ"));
    }

    void allowance_and_sales() {
        click(button("topBlueButton_1"));
        in_dialog<QLineEdit>("allowanceEdit")->setText("10000");
        // Full-width digits are accepted and shown back as 1200.
        in_dialog<QLineEdit>("salesEdit")->setText("１２００");
        click(in_dialog<QPushButton>("updateAmountsButton"));
        QCOMPARE(boxes_.texts(), QStringList{"手当は、0～9999円の間で入力し直して下さい。"});
        // An allowance outside 0 to 9999 gives the message and the field is reset to 0, while the
        // sales value is kept.
        QCOMPARE(in_dialog<QLineEdit>("allowanceEdit")->text(), QString("0"));
        QCOMPARE(in_dialog<QLineEdit>("salesEdit")->text(), QString("1200"));
        QCOMPARE(test::cp932_lines(folder_->get("teabua.dat"))[1], QString(" 0  1200 "));
    }

    void row_button_right_press_shows_pay() {
        // Only a press is sent: the pay tip stays up while the right button is held and goes away
        // on release.
        QTest::mousePress(button("middleBlueButton_2"), Qt::RightButton);  // Monday blue row 3: ﾀﾅｶ
        // The tip is looked up under the application object first and then among top-level
        // widgets, so either kind of parent is found.
        auto* pay = qApp->findChild<QWidget*>("payTip");
        if (!pay) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == "payTip") pay = top;
            }
        }
        QVERIFY(pay && pay->isVisible());
        QCOMPARE(pay->windowTitle(), QString("給与情報"));
        QCOMPARE(pay->pos(), w_->frameGeometry().topLeft() + QPoint(ui::px(1700), ui::px(3000)));
        QCOMPARE(pay->findChild<QLabel*>("valueLabel_0")->text(), QString("ﾀﾅｶ"));
        QCOMPARE(pay->findChild<QLabel*>("valueLabel_1")->text(), QString("固定給"));
        QCOMPARE(pay->findChild<QLabel*>("valueLabel_2")->text(), QString("200000円"));
        // For this member the fifth value is shown as 0000円.
        QCOMPARE(pay->findChild<QLabel*>("valueLabel_5")->text(), QString("0000円"));
        QTest::mouseRelease(button("middleBlueButton_2"), Qt::RightButton);
        QVERIFY(!pay->isVisible());
        // A right press must not open the time entry dialog.
        QVERIFY(!w_->time_entry());  // a right press opens no dialog

        QTest::mousePress(button("middleRedButton_7"), Qt::RightButton);  // an empty red slot
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // Only the visible tip is taken, in case an earlier hidden one is still among the
            // top-level widgets.
            if (top->objectName() == "payTip" && top->isVisible()) pay = top;
        }
        QCOMPARE(pay->findChild<QLabel*>("valueLabel_0")->text(), QString());
        for (int i = 1; i < 6; ++i) {
            QCOMPARE(pay->findChild<QLabel*>(QString("valueLabel_%1").arg(i))->text(),
                     QString("なし"));
        }
        // For this slot the pay tip sits 7000 units from the frame's left edge and not at 1700 as
        // before.
        QCOMPARE(pay->pos().x(), w_->frameGeometry().left() + ui::px(7000));
        QTest::mouseRelease(button("middleRedButton_7"), Qt::RightButton);
    }

    void grid_right_press_shows_the_period() {
        auto* grid = w_->findChild<ui::DayPanelView*>("topGrid");  // Sunday
        // Red row 1 holds 22..翌日: at 23:00 in its band.
        QTest::mousePress(grid, Qt::RightButton, {}, grid_point(0, 23, 200));
        QWidget* data = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "periodTip" && top->isVisible()) data = top;
        }
        QVERIFY(data);
        QCOMPARE(data->findChild<QLabel*>("nameLabel")->text(), QString("佐藤１"));
        QCOMPARE(data->findChild<QLabel*>("periodLabel")->text(), QString("22:00～翌日"));
        // White between the name and the period, as the tip's style sheet says.
        QCOMPARE(data->grab().toImage().pixelColor(ui::px(675), ui::px(420)), QColor(Qt::white));
        QTest::mouseRelease(grid, Qt::RightButton, {}, grid_point(0, 23, 200));
        QVERIFY(!data->isVisible());
        // Between periods nothing is shown.
        QTest::mousePress(grid, Qt::RightButton, {}, grid_point(0, 12, 200));
        for (QWidget* top : QApplication::topLevelWidgets()) {
            QVERIFY(!(top->objectName() == "periodTip" && top->isVisible()));
        }
        QTest::mouseRelease(grid, Qt::RightButton, {}, grid_point(0, 12, 200));
    }

    void double_click_on_a_grid_opens_its_slot() {
        auto* grid = w_->findChild<ui::DayPanelView*>("middleGrid");
        // Height 800 on the middle grid falls in blue row 4; Monday is in the middle panel in the
        // default week.
        QTest::mouseDClick(grid, Qt::LeftButton, {}, grid_point(1, 5, 800));  // blue row 4
        // The release ends the double-click, and double_click_marks for the panel is then expected
        // to be back at 0.
        QTest::mouseRelease(grid, Qt::LeftButton, {}, grid_point(1, 5, 800));
        QVERIFY(w_->time_entry() && w_->time_entry()->isVisible());
        QCOMPARE(w_->edited_slot().weekday_index(), 1);
        QCOMPARE(w_->edited_slot().weekday_row(), 3);
        QCOMPARE(w_->double_click_marks()[1], 0);
    }

    void line_input_drag_and_take_over_data() {
        // Each row gives the time unit, the press and release times in hours, the expected label
        // and the lists taken over.
        QTest::addColumn<int>("time_unit");
        QTest::addColumn<double>("press");
        QTest::addColumn<double>("release");
        QTest::addColumn<QString>("label");
        QTest::addColumn<FrameLists>("lists");
        QTest::newRow("quarter hours")
            << 0 << 7.4 << 15.9 << "07:30～16:00" << FrameLists{8, 2, 16, 0};
        QTest::newRow("half hours")
            << 1 << 7.4 << 15.9 << "07:30～16:00" << FrameLists{8, 2, 16, 0};
        // With half-hour steps, 7.2 snaps to 07:00 while 7.4 snaps to 07:30, so the press goes to
        // the nearest step.
        QTest::newRow("half hours from 7.2")
            << 1 << 7.2 << 15.9 << "07:00～16:00" << FrameLists{8, 0, 16, 0};
        // A release past 24 hours is read as 翌日, which fills end item 25.
        QTest::newRow("past the right edge")
            << 0 << 22.0 << 24.6 << "22:00～翌日" << FrameLists{23, 0, 25, 0};
    }

    void line_input_drag_and_take_over() {
        QFETCH(int, time_unit);
        QFETCH(double, press);
        QFETCH(double, release);
        QFETCH(QString, label);
        QFETCH(FrameLists, lists);
        // Set before the dialog opens, so the drag below snaps to this unit.
        s_->options.time_unit = time_unit;
        click(button("middleBlueButton_3"));  // middle panel, blue row 4
        // Double-click take-over needs line input on.
        QTest::mouseDClick(in_dialog<QGroupBox>("period2Frame"), Qt::LeftButton);
        // Without line input, a double-click on the frame gives only this message and takes
        // nothing over.
        QCOMPARE(boxes_.texts(), QStringList{"ライン入力モードでありません。"});
        boxes_.shown.clear();
        in_dialog<QCheckBox>("lineInputCheck")->setChecked(true);
        QTest::mouseDClick(in_dialog<QGroupBox>("period2Frame"), Qt::LeftButton);
        // With line input on but nothing dragged yet, there is no data to take over.
        QCOMPARE(boxes_.texts(), QStringList{"データがありません。"});
        boxes_.shown.clear();

        auto* grid = w_->findChild<ui::DayPanelView*>("middleGrid");
        QTest::mousePress(grid, Qt::LeftButton, {}, grid_point(1, press, 800));
        // Before the release only the start is known, so the end is shown as --:--.
        QCOMPARE(in_dialog<QLabel>("lineLabel")->text(), label.left(5) + "～--:--");
        // Built by hand so the move reports LeftButton as held; the grid then treats the move as
        // part of a drag.
        QMouseEvent move(QEvent::MouseMove, grid_point(1, release, 800),
                         grid->mapToGlobal(grid_point(1, release, 800)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, grid_point(1, release, 800));
        QCOMPARE(in_dialog<QLabel>("lineLabel")->text(), label);
        // 0 after the release means no drag is still in progress.
        QCOMPARE(w_->line_dragging(), 0);
        // The rubber band lies on the row's guide line.
        const QImage& pic = w_->panel_view(1)->picture();
        // kBlackLine[3] is the guide line of row 4, the row opened above, scaled from panel units
        // to picture pixels.
        const int y = qRound(draw::kBlackLine[3] * pic.height() / draw::kPanelHeight);
        // Sampled at a point just after the press time, which lies inside the rubber band for
        // every data row.
        QCOMPARE(pic.pixelColor(int((press + 0.3) * 24), y), QColor(Qt::black));

        QTest::mouseDClick(in_dialog<QGroupBox>("period2Frame"), Qt::LeftButton);
        QVERIFY(boxes_.shown.isEmpty());
        // The double-click copies the dragged period into frame 2's lists, using the item rules
        // shown for set_lists.
        QCOMPARE(w_->time_entry()->frame_lists(2), lists);
        click(in_dialog<QPushButton>("period2UpdateButton"));
        QVERIFY(boxes_.shown.isEmpty());
        // A stored update switches line input off and clears the line label.
        QVERIFY(!in_dialog<QCheckBox>("lineInputCheck")->isChecked());  // an update ends line input
        QCOMPARE(in_dialog<QLabel>("lineLabel")->text(), QString());
    }

    // Typed hours select the item that shows them, whatever the width of the digits; 翌 items
    // and the start of day are taken into account.
    void typed_hours_select_their_item_data() {
        QTest::addColumn<float>("day_start");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Each row names its case, the start of day, the hour or minute list, the keys typed and
        // the item text expected.
        const struct {
            const char* what;
            float day_start;
            const char* list;
            const char* typed;
            const char* shown;
        } rows[] = {
            {"9 in a start list", 0, "period1StartHourList", "9", "　９"},
            {"９ in a start list", 0, "period2StartHourList", "９", "　９"},
            {"17 in an end list", 0, "period1EndHourList", "17", "１７"},
            {"１７ in an end list", 0, "period2EndHourList", "１７", "１７"},
            {"leading zero", 0, "period1StartHourList", "09", "　９"},
            {"leading ideographic space", 0, "period1StartHourList", "　９", "　９"},
            {"0 is midnight, not 前日", 0, "period1StartHourList", "0", "　０"},
            {"frame 4: 6 is the day's, not 翌６", 0, "period4EndHourList", "6", "　６"},
            {"frame 4: 翌 typed", 0, "period4EndHourList", "翌６", "翌６"},
            {"day from 5: 5 is the first hour", 5, "period1StartHourList", "5", "　５"},
            {"day from 5: 3 is the next morning's", 5, "period3StartHourList", "3", "　３"},
            {"day from 5: 24", 5, "period3EndHourList", "24", "２４"},
            {"minutes", 0, "period1StartMinuteList", "30", "３０"},
        };
        for (const auto& r : rows) {
            // The typed and shown strings hold full-width and ideographic characters, so they are
            // decoded as UTF-8, while list names are plain ASCII.
            QTest::newRow(r.what) << r.day_start << QString(r.list) << QString::fromUtf8(r.typed)
                                  << QString::fromUtf8(r.shown);
        }
    }

    void typed_hours_select_their_item() {
        QFETCH(float, day_start);
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Set before the click that opens the dialog, so the lists are filled from this start of
        // day.
        s_->options.day_start = day_start;
        click(button("topBlueButton_2"));  // Sunday blue row 3, empty
        auto* c = in_dialog<QComboBox>(list);
        QVERIFY(c);
        // test::type_keys sends the keys to the combo box; an item is selected only if a key
        // sequence matches its text.
        test::type_keys(c, typed);
        QCOMPARE(c->currentText(), shown);
    }

    void typed_hours_store_the_period_and_a_wrong_key_changes_nothing() {
        click(button("topBlueButton_2"));  // Sunday blue row 3, empty
        const QByteArray before = folder_->get("time.dat");
        auto* start = in_dialog<QComboBox>("period1StartHourList");
        auto* end = in_dialog<QComboBox>("period1EndHourList");

        // "x" and Return on the blank frame: nothing selected, nothing stored.
        QTest::keyClicks(start, "x");
        QTest::keyClick(start, Qt::Key_Return);
        QCOMPARE(w_->time_entry()->frame_lists(1), (FrameLists{-1, 0, -1, 0}));
        start->showPopup();
        QTest::keyClicks(start->view(), "x");
        QTest::keyClick(start->view(), Qt::Key_Return);
        QCOMPARE(w_->time_entry()->frame_lists(1), (FrameLists{-1, 0, -1, 0}));
        click(in_dialog<QPushButton>("period1UpdateButton"));
        // A blank frame is refused with entry_msg::kBlank, and time.dat stays byte for byte as it
        // was.
        QCOMPARE(boxes_.texts(), QStringList{entry_msg::kBlank});
        QCOMPARE(folder_->get("time.dat"), before);
        boxes_.shown.clear();

        // In the open list as well: 9 and Return take 9 o'clock, not 前日.
        start->showPopup();
        QTest::keyClicks(start->view(), "9");
        QTest::keyClick(start->view(), Qt::Key_Return);
        // Item 10 is 9 o'clock, because item 0 is 前日 and start items are the hour plus one.
        QCOMPARE(start->currentIndex(), 10);
        test::type_keys(end, "１７");
        QCOMPARE(w_->time_entry()->frame_lists(1), (FrameLists{10, 0, 17, 0}));

        // A wrong key after a pause keeps the hour chosen.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(end, "x");
        QTest::keyClick(end, Qt::Key_Return);
        // End item 17 is 17 o'clock; the failed search leaves the selection unchanged.
        QCOMPARE(end->currentIndex(), 17);
        start->showPopup();
        QTest::keyClicks(start->view(), "x");
        QTest::keyClick(start->view(), Qt::Key_Return);
        QCOMPARE(start->currentIndex(), 10);

        click(in_dialog<QPushButton>("period1UpdateButton"));
        QVERIFY(boxes_.shown.isEmpty());
        QCOMPARE(s_->roster.start(0, 2, 1), 9.0f);
        QCOMPARE(s_->roster.end(0, 2, 1), 17.0f);
        // time.dat lines hold whole hours without a fraction, as in " 9 ", and halves as " 7.5 ".
        QCOMPARE(time_lines()[start_index(0, 2, 1)], QString(" 9 "));
        QCOMPARE(time_lines()[end_index(0, 2, 1)], QString(" 17 "));
    }

    void closing_removes_the_highlight() {
        click(button("topBlueButton_2"));
        w_->time_entry()->close();
        // The panel picture is read again after close, when the highlight should be gone.
        const QImage& pic = w_->panel_view(0)->picture();
        for (int x = 0; x < pic.width(); x += 5) {
            // Every fifth pixel along row 3's height, 560 units scaled to the picture, must be
            // free of the blue highlight.
            QVERIFY(pic.pixelColor(x, qRound(560 * pic.height() / draw::kPanelHeight)) !=
                    draw::kBlueHighlightColour);
        }
    }
};

// QTEST_MAIN supplies main and the application object; the moc include is needed because this
// Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(TimeEntryDialogTest)
#include "time_entry_test.moc"
