// Week selection and the calendar, opened from the main window and driven through their own
// controls with a fixed "today": the Sundays each button moves to, day.dat, the untouched
// roster, the calendar following the week, and the calendar's cells.

#include "ui/week_select/week_select.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include "core/data_files.h"
#include "main_window.h"
#include "scripted_boxes.h"
#include "scripted_preview.h"
#include "support/test_folder.h"
#include "ui/calendar/calendar.h"
#include "ui/common/fonts.h"
#include "ui/main_window/main_window.h"

using namespace hm;
using hm::test::ScriptedBoxes;
using hm::test::TestFolder;

namespace {

// This is the message checked when "任意" is clicked with the year, month and day lists not all
// chosen.
const QString kChooseAll =
    QStringLiteral("年、月、日をすべて選んでから「任意」をクリックして下さい。");

// The base week (Sunday 2009-04-19) in a shown main window.
struct Started : test::MainWindowOn {
    // The default today is Saturday, 13 March 2010. The clock is set before load, so the main
    // window and the dialog both see it.
    explicit Started(io::PrintTarget& print, QDate today = QDate(2010, 3, 13))
        : MainWindowOn(print) {
        folder.copy_fixture("base");
        s.clock.set_today(today);
        w.load();
        w.show();
    }
    // The week dialog is opened by clicking the main window's button. The run stops if the dialog
    // is missing or hidden.
    ui::WeekSelectDialog* open() {
        QTest::mouseClick(w.findChild<QPushButton*>("weekSelectButton"), Qt::LeftButton);
        ui::WeekSelectDialog* d = w.week_dialog();
        if (!d || !d->isVisible()) qFatal("the week dialog did not appear");
        return d;
    }
    template <class T>
    T* get(const QString& name) const {
        T* c = w.week_dialog()->findChild<T*>(name);
        if (!c) qFatal("missing control %s", qPrintable(name));
        return c;
    }
    QString text(const QString& name) const { return get<QLineEdit>(name)->text(); }
    void click(const QString& name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    // Reads one of the main window's own line edits by object name, not one of the dialog's.
    QString main_box(const char* name) const { return w.findChild<QLineEdit*>(name)->text(); }
    QByteArray day_dat() const { return folder.get("day.dat"); }
};

// This is the expected content of day.dat: year, month and day, each on its own line with a space
// on both sides and a CRLF. For example, day_bytes(2010, 3, 7) gives " 2010 \r\n 3 \r\n 7 \r\n".
QByteArray day_bytes(int y, int m, int d) {
    return QString(" %1 \r\n %2 \r\n %3 \r\n").arg(y).arg(m).arg(d).toLatin1();
}

// Calendar cells are named dayCell_0 to dayCell_41, which are six rows of seven read row by row.
QLabel* cell(ui::CalendarWindow* c, int i) {
    return c->findChild<QLabel*>(QString("dayCell_%1").arg(i));
}
// The colour checked is the label's WindowText palette role.
QColor colour_of(QLabel* l) { return l->palette().color(QPalette::WindowText); }

}  // namespace

class WeekSelectDialogTest : public QObject {
    Q_OBJECT

    test::PdfPrinting printing_;
    io::PrintTarget& print_ = printing_.print;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opening_shows_today_the_week_and_the_calendar() {
        Started t(print_);
        t.w.action("weekSelectAction")->trigger();
        ui::WeekSelectDialog* d = t.w.week_dialog();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QString("編集する週の設定"));
        // The dialog is placed ten scaled pixels right of and below the main window's outer
        // top-left corner.
        QCOMPARE(d->pos(), t.w.frameGeometry().topLeft() + QPoint(ui::px(10), ui::px(10)));
        // Today, Saturday 13 March 2010, from the clock.
        QCOMPARE(t.text("todayYearBox"), QString("2010"));
        QCOMPARE(t.text("todayMonthBox"), QString("3"));
        QCOMPARE(t.text("todayDayBox"), QString("13"));
        QCOMPARE(t.text("todayWeekdayBox"), QString("土"));
        // The week boxes joined give "2009" + "4" + "19", the base week's Sunday.
        QCOMPARE(t.text("weekYearBox") + t.text("weekMonthBox") + t.text("weekDayBox"),
                 QString("2009419"));
        // The seventh date boxes hold the Saturday: 19 + 6 gives 4/25.
        QCOMPARE(t.text("dateYearBox_6"), QString("2009"));
        QCOMPARE(t.text("dateMonthBox_6"), QString("4"));
        QCOMPARE(t.text("dateDayBox_6"), QString("25"));
        // The year list runs from 1998 to ten years after this year, nothing chosen yet.
        auto* years = t.get<QComboBox>("yearList");
        QCOMPARE(years->itemText(0), QString("1998"));
        // The last year is 2020, which is this year (2010) plus ten.
        QCOMPARE(years->itemText(years->count() - 1), QString("2020"));
        QCOMPARE(years->currentIndex(), -1);
        QCOMPARE(years->placeholderText(), QString("****"));
        QCOMPARE(t.get<QComboBox>("dayList")->count(), 31);

        ui::CalendarWindow* c = t.w.calendar();
        QVERIFY(c && c->isVisible());
        // loaded() is 1 after the dialog has opened the calendar, and 0 once it is closed.
        QCOMPARE(c->loaded(), 1);
        QCOMPARE(c->shown_year(), 2009);
        QCOMPARE(c->shown_month(), 4);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The calendar's outer right edge is 100 scaled pixels inside the screen's right edge, and
        // its top is 100 scaled pixels below the screen's top.
        QCOMPARE(c->frameGeometry().right() + 1, screen.right() + 1 - ui::px(100));
        QCOMPARE(c->frameGeometry().top(), screen.top() + ui::px(100));
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void this_week_on_a_sunday_and_on_a_saturday() {
        // A Sunday and the following Saturday both lead to the same Sunday: 13 − 6 gives 7 March.
        for (const QDate today : {QDate(2010, 3, 7), QDate(2010, 3, 13)}) {
            Started t(print_, today);
            t.open();
            t.click("thisWeekButton");
            QCOMPARE(t.s.roster.sun_day, QDate(2010, 3, 7));
            QCOMPARE(t.day_dat(), day_bytes(2010, 3, 7));
            QCOMPARE(t.text("weekDayBox"), QString("7"));
            QCOMPARE(t.text("dateDayBox_6"), QString("13"));
        }
    }

    void steps_move_only_the_dates() {
        Started t(print_);
        const WeekRoster before = t.s.roster;
        const QByteArray time_dat = t.folder.get("time.dat");
        t.open();
        // The main window shows Thursday first; a week change brings it back to Sunday.
        QTest::mouseClick(t.w.findChild<QPushButton*>("weekdayButton_4"), Qt::LeftButton);
        QCOMPARE(t.w.top_weekday(), 4);
        t.open();
        // Two clicks of two weeks each: 4/19 + 14 + 14 gives 5/17. The top panel returns to
        // Sunday.
        t.click("weekAfterNextButton");
        t.click("weekAfterNextButton");
        QCOMPARE(t.s.roster.sun_day, QDate(2009, 5, 17));
        QCOMPARE(t.day_dat(), day_bytes(2009, 5, 17));
        QCOMPARE(t.w.top_weekday(), 0);
        QCOMPARE(t.main_box("topDateLeft"), QString("5/17"));
        QCOMPARE(t.main_box("topWeekdayLeft"), QString("日"));
        QCOMPARE(t.main_box("bottomDateLeft"), QString("5/19"));
        // One week back gives 5/10, and one forward gives 5/17 again, whose Saturday is 5/23.
        t.click("previousWeekButton");
        QCOMPARE(t.s.roster.sun_day, QDate(2009, 5, 10));
        t.click("nextWeekButton");
        QCOMPARE(t.s.roster.sun_day, QDate(2009, 5, 17));
        QCOMPARE(t.text("dateMonthBox_6") + "/" + t.text("dateDayBox_6"), QString("5/23"));
        // Names, times, allowances and sales as they were; only day.dat was written.
        QCOMPARE(t.s.roster.period_times, before.period_times);
        QCOMPARE(t.s.roster.line_names, before.line_names);
        QCOMPARE(t.s.roster.line_allowances, before.line_allowances);
        QCOMPARE(t.s.roster.line_sales, before.line_sales);
        // time.dat keeps its bytes, so only day.dat was written.
        QCOMPARE(t.folder.get("time.dat"), time_dat);
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void any_week_from_the_lists() {
        Started t(print_);
        t.open();
        struct Case {
            int year, month, day;
            QDate sun;
        };
        for (const Case& c :
             {Case{2012, 2, 31, QDate(2012, 2, 26)}, Case{2009, 4, 31, QDate(2009, 4, 26)},
              Case{2020, 12, 31, QDate(2020, 12, 27)}}) {
            // The indices follow the lists: years start at 1998, months and days at 1. A day past
            // the month's end gives the week of the month's last day. For example, 2012-02-31
            // becomes 29 February, whose Sunday is the 26th, and 2009-04-31 becomes 30 April,
            // Sunday the 26th.
            t.get<QComboBox>("yearList")->setCurrentIndex(c.year - 1998);
            t.get<QComboBox>("monthList")->setCurrentIndex(c.month - 1);
            t.get<QComboBox>("dayList")->setCurrentIndex(c.day - 1);
            t.click("chosenWeekButton");
            QCOMPARE(t.s.roster.sun_day, c.sun);
            QCOMPARE(t.day_dat(), day_bytes(c.sun.year(), c.sun.month(), c.sun.day()));
        }
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void any_week_needs_all_three_choices() {
        Started t(print_);
        const QByteArray day_dat = t.day_dat();
        t.open();
        // Index 11 is 2009 and index 4 is day 5. The month is left unchosen.
        t.get<QComboBox>("yearList")->setCurrentIndex(11);
        t.get<QComboBox>("dayList")->setCurrentIndex(4);
        t.click("chosenWeekButton");
        QCOMPARE(t.boxes.texts(), QStringList{kChooseAll});
        QCOMPARE(t.boxes.shown[0].title, QString("注意"));
        QCOMPARE(t.boxes.shown[0].icon, ui::Icon::Warning);
        // The refused choice leaves the week, day.dat and the week boxes as they were.
        QCOMPARE(t.s.roster.sun_day, QDate(2009, 4, 19));
        QCOMPARE(t.day_dat(), day_dat);
        QCOMPARE(t.text("weekDayBox"), QString("19"));
    }

    void calendar_follows_the_week_and_closes_with_the_dialog() {
        Started t(print_);
        t.open();
        ui::CalendarWindow* c = t.w.calendar();
        // The year list index is 2009 − 1998. Month index 4 is May and day index 30 is the 31st,
        // which is itself a Sunday.
        t.get<QComboBox>("yearList")->setCurrentIndex(2009 - 1998);
        t.get<QComboBox>("monthList")->setCurrentIndex(4);
        t.get<QComboBox>("dayList")->setCurrentIndex(30);
        t.click("chosenWeekButton");
        QCOMPARE(t.s.roster.sun_day, QDate(2009, 5, 31));
        QVERIFY(c->isVisible());
        QCOMPARE(c->loaded(), 1);
        QCOMPARE(c->shown_month(), 5);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // After the week change the calendar sits 200 scaled pixels inside the screen's right edge
        // and 300 below its top.
        QCOMPARE(c->frameGeometry().right() + 1, screen.right() + 1 - ui::px(200));
        QCOMPARE(c->frameGeometry().top(), screen.top() + ui::px(300));
        QCOMPARE(c->findChild<QLineEdit*>("monthBox")->text(), QString("5"));

        // Closing the dialog also closes the calendar and sets loaded() back to 0.
        t.click("closeButton");
        QVERIFY(!c->isVisible());
        QCOMPARE(c->loaded(), 0);
        // Closed, the calendar stays closed on a later week change.
        t.open();
        // After the user closes the calendar, a week change does not bring it back.
        c->close();
        t.click("nextWeekButton");
        QVERIFY(!c->isVisible());
        // カレンダー opens it again, closing nothing.
        t.click("calendarButton");
        QVERIFY(c->isVisible());
        QCOMPARE(c->shown_month(), 6);
        QVERIFY(t.w.week_dialog()->isVisible());
    }

    void calendar_cells() {
        Started t(print_, QDate(2026, 12, 13));
        // Cells with no special colour are expected in the application palette's ButtonText
        // colour.
        const QColor normal = QApplication::palette().color(QPalette::ButtonText);

        // March 2009 begins on a Sunday; the last eleven cells are April's first days.
        t.s.roster.sun_day = QDate(2009, 3, 1);
        QTest::mouseClick(t.w.findChild<QPushButton*>("calendarButton"), Qt::LeftButton);
        ui::CalendarWindow* c = t.w.calendar();
        QVERIFY(c && c->isVisible());
        QCOMPARE(c->windowTitle(), QString("カレンダー"));
        QCOMPARE(cell(c, 0)->text(), QString("1"));
        QCOMPARE(cell(c, 0)->font().pointSizeF(), 12.0);
        QVERIFY(cell(c, 0)->font().underline() && cell(c, 0)->font().bold());
        // Cells 31 to 41 are 1 to 11 April (i − 30), shown at 9 points and not underlined. Days of
        // the shown month use 12 points.
        for (int i = 31; i < 42; ++i) {
            QCOMPARE(cell(c, i)->text(), QString::number(i - 30));
            QCOMPARE(cell(c, i)->font().pointSizeF(), 9.0);
            QVERIFY(!cell(c, i)->font().underline());
        }

        // February 2009 on the week of the 8th: 8..14 marked, the 11th red.
        t.s.roster.sun_day = QDate(2009, 2, 8);
        t.w.action("calendarAction")->trigger();
        QCOMPARE(c->findChild<QLineEdit*>("yearBox")->text(), QString("2009"));
        QCOMPARE(c->findChild<QLineEdit*>("monthBox")->text(), QString("2"));
        for (int i = 0; i < 42; ++i) {
            const bool week = i >= 7 && i <= 13;
            QCOMPARE(cell(c, i)->font().underline(), week);
            QCOMPARE(cell(c, i)->font().bold(), week);
            QVERIFY(!cell(c, i)->font().italic());
        }
        QCOMPARE(cell(c, 10)->text(), QString("11"));
        QCOMPARE(colour_of(cell(c, 10)), QColor(Qt::red));
        QCOMPARE(colour_of(cell(c, 9)), normal);
        // The Sunday column is red, the Saturday column is (0, 0, 192), and a plain weekday such
        // as the 10th uses the normal colour.
        QCOMPARE(colour_of(cell(c, 7)), QColor(Qt::red));
        QCOMPARE(colour_of(cell(c, 13)), QColor(0, 0, 192));

        // The week across May and June 2009.
        t.s.roster.sun_day = QDate(2009, 5, 31);
        t.w.action("calendarAction")->trigger();
        for (int i = 35; i < 42; ++i) {
            QVERIFY(cell(c, i)->font().underline() && cell(c, i)->font().bold());
            // Cell 35 is 31 May at 12 points. Cells 36 to 41 are the first days of June at 9
            // points, all underlined and bold as the current week.
            QCOMPARE(cell(c, i)->font().pointSizeF(), i == 35 ? 12.0 : 9.0);
        }
        QVERIFY(!cell(c, 34)->font().underline());

        // 翌月 from December 2009 to January 2010, where New Year's Day and the second Monday
        // are red beside the weekend columns; 前月 back again.
        t.s.roster.sun_day = QDate(2009, 12, 6);
        t.w.action("calendarAction")->trigger();
        QCOMPARE(colour_of(cell(c, 24)), QColor(Qt::red));  // 12/23
        // January 2010 starts on a Friday, so 1 January sits in cell 5 and the second Monday, the
        // 11th, in cell 15.
        QTest::mouseClick(c->findChild<QPushButton*>("nextMonthButton"), Qt::LeftButton);
        QCOMPARE(c->shown_year(), 2010);
        QCOMPARE(c->shown_month(), 1);
        QCOMPARE(c->first_day(), QDate(2010, 1, 1));
        QCOMPARE(c->findChild<QLineEdit*>("yearBox")->text(), QString("2010"));
        QCOMPARE(cell(c, 5)->text(), QString("1"));
        for (int i = 0; i < 42; ++i) {
            // Column 0 and cells 5 and 15 are red, column 6 is (0, 0, 192), and every other cell
            // uses the normal colour.
            const QColor want = (i % 7 == 0 || i == 5 || i == 15) ? QColor(Qt::red)
                                : i % 7 == 6                      ? QColor(0, 0, 192)
                                                                  : normal;
            QCOMPARE(colour_of(cell(c, i)), want);
        }
        QTest::mouseClick(c->findChild<QPushButton*>("previousMonthButton"), Qt::LeftButton);
        QCOMPARE(c->shown_year(), 2009);
        QCOMPARE(c->shown_month(), 12);

        // Today is marked in any month.
        t.s.roster.sun_day = QDate(2026, 11, 1);
        t.w.action("calendarAction")->trigger();
        QTest::mouseClick(c->findChild<QPushButton*>("nextMonthButton"), Qt::LeftButton);
        for (int i = 0; i < 42; ++i) {
            // Only the cell whose date is today, 2026-12-13, is underlined in December, which is
            // reached with the next-month button from November.
            const bool today = c->month().cells[i].date == QDate(2026, 12, 13);
            QCOMPARE(cell(c, i)->font().underline(), today);
        }
        // The calendar's own close button also sets loaded() back to 0.
        QTest::mouseClick(c->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
        QCOMPARE(c->loaded(), 0);
        QVERIFY(t.boxes.shown.isEmpty());
    }
};

QTEST_MAIN(WeekSelectDialogTest)
#include "week_select_test.moc"
