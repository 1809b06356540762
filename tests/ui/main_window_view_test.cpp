// The three-day view: what the panels show after start-up and navigation.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "draw/day_panel.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "ui/main_window/day_panel_view.h"
#include "ui/main_window/main_window.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

// Checks what the main window's three day panels show: the weekdays and dates, the weekday
// colours, the member names in each row, the bar picture, the hour labels and the control
// geometry. Each test gets a fresh copy of the base fixture, a Session read from it and a loaded,
// shown MainWindow built over scripted message boxes, a scripted preview and a PDF-only print
// target. navigation is data-driven: each row gives a starting weekday, the button or action to
// use, and the weekdays and dates expected in the top, middle and bottom panels. kBoxes and
// text_of turn panel indices into control names and read those controls without crashing when one
// is missing.
struct PanelBoxes {
    const char* date[2];
    const char* weekday[2];
    const char* blue_names;
    const char* red_names;
};
// Index 0 is the top panel, 1 the middle and 2 the bottom. Within date and weekday, 0 is the left
// box and 1 the right. The name entries are prefixes: row r of the middle blue column is
// "middleBlueName_r".
const PanelBoxes kBoxes[] = {{{"topDateLeft", "topDateRight"},
                              {"topWeekdayLeft", "topWeekdayRight"},
                              "topBlueName",
                              "topRedName"},
                             {{"middleDateLeft", "middleDateRight"},
                              {"middleWeekdayLeft", "middleWeekdayRight"},
                              "middleBlueName",
                              "middleRedName"},
                             {{"bottomDateLeft", "bottomDateRight"},
                              {"bottomWeekdayLeft", "bottomWeekdayRight"},
                              "bottomBlueName",
                              "bottomRedName"}};

// A missing control yields "<missing name>" instead of a null dereference, so a renamed control
// fails the QCOMPARE with its name in the message rather than crashing the run.
QString text_of(const QWidget& w, const QString& name) {
    auto* e = w.findChild<QLineEdit*>(name);
    return e ? e->text() : QString("<missing %1>").arg(name);
}

}  // namespace

class MainWindowViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir print_dir_;
    // print_dir_ is declared first and members are built in declaration order, so the temporary
    // folder exists by the time the print target is given its path.
    io::PrintTarget print_{ProgramFolder(print_dir_.path())};

    TestFolder folder_;
    std::unique_ptr<Session> session_;
    ScriptedBoxes boxes_;
    test::ScriptedPreview preview_{boxes_};
    std::unique_ptr<ui::MainWindow> w_;

private slots:
    void initTestCase() {
        // Test mode keeps QStandardPaths away from the user's own folders for the whole run, and
        // print_ is switched to PDF output once, before any test runs.
        QStandardPaths::setTestModeEnabled(true);
        print_.set_pdf_only(true);
    }

    void init() {
        folder_.copy_fixture("base");  // week of 2009-04-19, s_time 6
        session_ = std::make_unique<Session>(ProgramFolder(folder_.root()));
        // Cleared so that the check below sees only boxes raised by this window's load and show.
        boxes_.shown.clear();
        w_ = std::make_unique<ui::MainWindow>(ui::Context{*session_, boxes_, print_, preview_});
        w_->load();
        w_->show();
        // Start-up must raise no message box at all.
        QVERIFY(boxes_.shown.isEmpty());
    }

    // The window goes first, before the next init replaces the session and folder it was built on.
    void cleanup() { w_.reset(); }

    void navigation_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("dates");
        // start is a weekday number, with 0 for 日 and 6 for 土. days and dates are for the top,
        // middle and bottom panels. Dates stay inside one week: stepping past 土 (4/25) comes back
        // to 日 (4/19), not on to the following week.
        QTest::newRow("翌日 from 土 wraps to 日")
            << 6 << "nextDayButton" << QStringList{"日", "月", "火"}
            << QStringList{"4/19", "4/20", "4/21"};
        QTest::newRow("前日 from 日 wraps to 土")
            << 0 << "previousDayButton" << QStringList{"土", "日", "月"}
            << QStringList{"4/25", "4/19", "4/20"};
        QTest::newRow("翌日 from 水") << 3 << "nextDayButton" << QStringList{"木", "金", "土"}
                                      << QStringList{"4/23", "4/24", "4/25"};
        QTest::newRow("土: the same week's 日 and 月")
            << 0 << "weekdayButton_6" << QStringList{"土", "日", "月"}
            << QStringList{"4/25", "4/19", "4/20"};
        QTest::newRow("金") << 0 << "weekdayButton_5" << QStringList{"金", "土", "日"}
                            << QStringList{"4/24", "4/25", "4/19"};
        // Refreshing returns to the start-up view of 日, 月, 火, whatever day was showing before.
        QTest::newRow("最新情報に更新 from 水")
            << 3 << "refreshAction" << QStringList{"日", "月", "火"}
            << QStringList{"4/19", "4/20", "4/21"};
        QTest::newRow("menu 前日 from 月")
            << 1 << "previousDayAction" << QStringList{"日", "月", "火"}
            << QStringList{"4/19", "4/20", "4/21"};
        QTest::newRow("menu 木曜日") << 0 << "showWeekdayAction_4" << QStringList{"木", "金", "土"}
                                     << QStringList{"4/23", "4/24", "4/25"};
    }

    void navigation() {
        QFETCH(int, start);
        QFETCH(QString, how);
        QFETCH(QStringList, days);
        QFETCH(QStringList, dates);
        w_->navigate(start + 2);
        // A double-click on each grid sets that panel's mark to 1. The navigation that follows
        // must clear all three marks.
        for (const char* grid : {"topGrid", "middleGrid", "bottomGrid"}) {
            QTest::mouseDClick(w_->findChild<QWidget*>(grid), Qt::LeftButton);
        }
        QCOMPARE(w_->double_click_marks(), (std::array<int, 3>{1, 1, 1}));
        // Object names containing "Button" are clicked as push buttons. The others are looked up
        // as window actions and triggered.
        if (how.contains("Button")) {
            QTest::mouseClick(w_->findChild<QPushButton*>(how), Qt::LeftButton);
        } else {
            w_->action(how)->trigger();
        }
        QCOMPARE(w_->top_weekday(), weekday_from_letter(days[0]));
        QCOMPARE(w_->double_click_marks(), (std::array<int, 3>{0, 0, 0}));
        // For each panel p, d is the weekday it should show. Every check below is keyed by d, not
        // by p.
        for (int p = 0; p < 3; ++p) {
            const int d = weekday_from_letter(days[p]);
            for (int side = 0; side < 2; ++side) {
                QCOMPARE(text_of(*w_, kBoxes[p].weekday[side]), days[p]);
                QCOMPARE(text_of(*w_, kBoxes[p].date[side]), dates[p]);
                // Sunday red and Saturday blue, whichever panel they are in.
                const QString style =
                    w_->findChild<QLineEdit*>(kBoxes[p].weekday[side])->styleSheet();
                // Sunday must be red and Saturday blue in any panel. Every other weekday is black.
                QVERIFY(style.contains(d == 0   ? "color: red"
                                       : d == 6 ? "color: blue"
                                                : "color: black"));
            }
            // Control names count rows from 0 while slot_index counts them from 1, hence r + 1.
            for (int r = 0; r < kRows; ++r) {
                QCOMPARE(text_of(*w_, QString("%1_%2").arg(kBoxes[p].blue_names).arg(r)),
                         session_->roster.line_names[slot_index(d, kBlue, r + 1)]);
                QCOMPARE(text_of(*w_, QString("%1_%2").arg(kBoxes[p].red_names).arg(r)),
                         session_->roster.line_names[slot_index(d, kRed, r + 1)]);
            }
            QCOMPARE(w_->panel_weekday(p), d);
        }
    }

    void start_up_shows_sunday_to_tuesday_with_names_bars_and_hours() {
        QCOMPARE(text_of(*w_, "topWeekdayLeft"), QString("日"));
        QCOMPARE(text_of(*w_, "topDateLeft"), QString("4/19"));
        QCOMPARE(text_of(*w_, "topBlueName_0"), QString("山田～花子"));
        QCOMPARE(text_of(*w_, "topRedName_0"), QString("佐藤１"));
        QCOMPARE(text_of(*w_, "middleBlueName_2"), QString("ﾀﾅｶ"));
        // Monday blue row 3 holds 7.5..16: a blue bar in the middle panel at 2670..5696 units.
        const QImage& mid = w_->panel_view(1)->picture();
        // A position in panel units is scaled to the picture: y = 546 × picture height ÷
        // kPanelHeight, rounded to the nearest pixel.
        const int y = qRound(546 * mid.height() / draw::kPanelHeight);
        QCOMPARE(mid.pixelColor(280, y), draw::kBlueBar);
        QVERIFY(mid.pixelColor(170, y) != draw::kBlueBar);
        // No highlight after start-up.
        for (int x = 0; x < mid.width(); x += 7) {
            QVERIFY(mid.pixelColor(x, y - 3) != draw::kBlueHighlightColour);
        }
        // Hour labels follow the start of the day, 6 o'clock.
        QCOMPARE(w_->findChild<QLabel*>("topHour_0")->text(), QString("　6"));
        QCOMPARE(w_->findChild<QLabel*>("middleHour_4")->text(), QString(" 10"));
        QCOMPARE(w_->findChild<QLabel*>("bottomHour_18")->text(), QString(" 24"));
        QCOMPARE(w_->findChild<QLabel*>("bottomHour_19")->text(), QString("　1"));
        QCOMPARE(w_->findChild<QLabel*>("topHour_24")->text(), QString("　6"));
    }

    void without_options_the_hour_labels_keep_their_design_captions() {
        // opt.dat is removed after init's window has already read it, so a second session and
        // window are built here on the folder without it.
        QFile::remove(folder_.data_file("opt.dat"));
        Session s{ProgramFolder(folder_.root())};
        ScriptedBoxes boxes;
        test::ScriptedPreview preview{boxes};
        ui::MainWindow w({s, boxes, print_, preview});
        w.load();
        QCOMPARE(w.findChild<QLabel*>("topHour_0")->text(), QString("  0"));
        QCOMPARE(w.findChild<QLabel*>("topHour_24")->text(), QString(" 24"));
    }

    void layout_follows_the_twips_positions() {
        auto geometry = [&](const char* name) { return w_->findChild<QWidget*>(name)->geometry(); };
        // The grid tops step down by 160: 48, 208 and 368.
        QCOMPARE(geometry("topGrid"), QRect(96, 48, 579, 132));
        QCOMPARE(geometry("middleGrid").top(), 208);
        QCOMPARE(geometry("bottomGrid").top(), 368);
        QCOMPARE(geometry("nextDayButton"), QRect(264, 4, 41, 17));
        // Weekday button 6 sits 8 × 56 = 448 to the right of nextDayButton's left edge, at 712.
        // Hour label 24 sits 24 × 24 = 576 to the right of the grid's left edge, at 672.
        QCOMPARE(geometry("weekdayButton_6").left(), 264 + 8 * 56);
        QCOMPARE(geometry("topHour_24").left(), 96 + 24 * 24);
        QCOMPARE(geometry("topDateRight").left(), 691);
        QCOMPARE(geometry("exitButton").top(), 512);
        // Nothing overlaps the grids.
        const QRect grid = geometry("middleGrid");
        // Name fields and buttons from rows 0 and 7 of both columns, and the right date box, must
        // all stay clear of the middle grid.
        for (const char* name : {"middleBlueName_0", "middleBlueButton_7", "middleRedButton_0",
                                 "middleRedName_7", "middleDateRight"}) {
            QVERIFY2(!geometry(name).intersects(grid), name);
        }
        QVERIFY(!geometry("middleRedButton_3").intersects(geometry("middleRedName_3")));
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test, with init before
// each one and cleanup after it.
QTEST_MAIN(MainWindowViewTest)
#include "main_window_view_test.moc"
