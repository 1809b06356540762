/*
 * Builds the week selection window as one fixed-size top-level window. It has read-only boxes for
 * today and for the edited week's Sunday, a table of the seven dates, four buttons that move the
 * week, and a year, month and day choice for any week. Every move goes through set_sun_day(). That
 * method writes day.dat, records one undo step, refills the boxes and calls the week_changed hook.
 * The calendar opened from this window is closed when this window closes.
 */
#include "ui/week_select/week_select.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/data_files.h"
#include "ui/common/fonts.h"
#include "ui/common/keys.h"
#include "ui/common/titles.h"

namespace hm::ui {

namespace {

const QString kCaption = QStringLiteral("編集する週の設定");
const QString kChooseAll =
    QStringLiteral("年、月、日をすべて選んでから「任意」をクリックして下さい。");

// Geometry in twips.
constexpr QSize kSize{8880, 5640};
constexpr int kLineH = 315;
constexpr int kTodayY = 120;
constexpr int kWeekY = 540;
constexpr int kNotesY = 960;
constexpr int kNoteStep = 300;
constexpr QRect kCalendar{7440, 120, 1320, 375};
constexpr QRect kSetFrame{120, 1980, 5400, 3000};
constexpr int kSetRowY[] = {330, 750, 1170, 1590};
constexpr int kSetLabelX = 240;
constexpr int kSetLabelW = 2520;
constexpr QRect kSetButton{3600, 0, 1560, 375};
constexpr int kAnyLabelY = 2040;
constexpr int kAnyRowY = 2430;
constexpr QRect kTableFrame{5640, 1980, 3120, 3000};
constexpr int kTableRowY = 330;
constexpr int kTableRowStep = 360;
constexpr QRect kClose{7440, 5130, 1320, 375};

// A read-only, centred line edit placed by twips and always kLineH tall. The caller sets its text
// later, in fill().
QLineEdit* box(QWidget* parent, const QString& name, int x, int y, int w) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(px(x), px(y), px(w), px(kLineH));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

// A caption after which the next control follows; returns the x where it ends.
int text(QWidget* parent, const QString& t, int x, int y, const QColor& colour = Qt::black) {
    auto* l = new QLabel(t, parent);
    l->adjustSize();
    // The label sits two pixels below the row's top, beside boxes placed at the plain row y.
    l->move(px(x), px(y) + 2);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    // The label's pixel width is turned back into twips and a 30-twip gap is added. This lets a
    // caller chain caption, box and caption along one row.
    return x + l->width() * int(kTwipsPerPixel) + 30;
}

// A combo holding first..last as text, so item index i stands for the value first + i. For
// example, index 0 in the month list is month 1.
QComboBox* list(QWidget* parent, const char* name, int x, int y, int w, const QString& shown,
                int first, int last) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(px(x), px(y), px(w), px(kLineH + 30));
    for (int v = first; v <= last; ++v) c->addItem(QString::number(v));
    c->setPlaceholderText(shown);
    // Index -1 leaves nothing chosen and shows the placeholder. move_to_chosen() passes that -1 on
    // as it stands.
    c->setCurrentIndex(-1);
    return c;
}

}  // namespace

// build() runs before fill() because fill() writes into the boxes that build() creates.
// WA_DeleteOnClose makes each close destroy the window.
WeekSelectDialog::WeekSelectDialog(Context ctx, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), hooks_(std::move(hooks)) {
    setObjectName("weekSelectDialog");
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(kSize.width()), px(kSize.height()));
    setFont(make_font(kPGothic, 9));
    build();
    close_on_escape(this);
    fill();
    // Loading centres it; the main window then places it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centring uses the primary screen's available area, moving the window's centre onto it.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void WeekSelectDialog::build() {
    // x is a running cursor from the left margin. Each box starts where the previous caption
    // ended, and the next caption starts 30 twips after the box.
    int x = text(this, QStringLiteral("今日は、"), 120, kTodayY);
    const char* const today_names[] = {"todayYearBox", "todayMonthBox", "todayDayBox",
                                       "todayWeekdayBox"};
    const int today_widths[] = {615, 375, 375, 375};
    const char* const today_after[] = {"年", "月", "日", "曜日です。"};
    for (int i = 0; i < 4; ++i) {
        today_[i] = box(this, today_names[i], x, kTodayY, today_widths[i]);
        x = text(this, QString::fromUtf8(today_after[i]), x + today_widths[i] + 30, kTodayY);
    }
    x = text(this, QStringLiteral("現在、編集しようとしているのは"), 120, kWeekY);
    const char* const week_names[] = {"weekYearBox", "weekMonthBox", "weekDayBox"};
    const char* const week_after[] = {"年", "月", "日の週です。"};
    for (int i = 0; i < 3; ++i) {
        // The week row reuses today_widths for its year, month and day boxes, so the two rows keep
        // the same box widths.
        week_[i] = box(this, week_names[i], x, kWeekY, today_widths[i]);
        x = text(this, QString::fromUtf8(week_after[i]), x + today_widths[i] + 30, kWeekY);
    }
    const char* const notes[] = {
        "・プログラム起動時の日付の初期値は、前回の編集していた週の日付になっています。",
        "・ファイルからデータを読み込んだ場合は、読み込んだ値になります。",
        "・下記の何れかの設定を行えば、設定した日付に変わります。"};
    // The three notes stack at 960, 1260 and 1560 twips.
    for (int i = 0; i < 3; ++i)
        text(this, QString::fromUtf8(notes[i]), 240, kNotesY + kNoteStep * i);

    auto* calendar = new QPushButton(QStringLiteral("カレンダー"), this);
    calendar->setObjectName("calendarButton");
    calendar->setGeometry(px(kCalendar));
    connect(calendar, &QPushButton::clicked, this, [this] {
        // Without an open_calendar hook the button does nothing.
        if (hooks_.open_calendar) hooks_.open_calendar();
    });

    auto* set = new QGroupBox(QStringLiteral("日付の設定"), this);
    set->setObjectName("weekButtonsGroup");
    set->setGeometry(px(kSetFrame));
    struct Row {
        const char* label;
        const char* name;
        const char* caption;
        calc::WeekMove move;
    };
    const Row rows[] = {
        {"今週に設定　　　→", "thisWeekButton", "今週", calc::WeekMove::ThisWeek},
        {"次の週に設定　　→", "nextWeekButton", "次の週", calc::WeekMove::Next},
        {"次の次の週に設定→", "weekAfterNextButton", "次の次の週", calc::WeekMove::NextButOne},
        {"前の週に設定　　→", "previousWeekButton", "前の週", calc::WeekMove::Previous},
    };
    // Row i's label sits 30 twips lower than its button. The button is kSetButton moved down to
    // kSetRowY[i]; row 1, for example, gets a button at (3600, 750) that is 1560 by 375.
    for (int i = 0; i < 4; ++i) {
        text(set, QString::fromUtf8(rows[i].label), kSetLabelX, kSetRowY[i] + 30);
        auto* b = new QPushButton(QString::fromUtf8(rows[i].caption), set);
        b->setObjectName(rows[i].name);
        b->setGeometry(px(kSetButton.translated(0, kSetRowY[i])));
        // The move is copied into the lambda because `rows` is a local array that is gone once
        // build() returns.
        const calc::WeekMove move = rows[i].move;
        connect(b, &QPushButton::clicked, this, [this, move] { move_week(move); });
    }
    text(set, QStringLiteral("任意の週に設定"), kSetLabelX, kAnyLabelY);
    const int last_year = calc::last_list_year(ctx_.session.clock.today());
    // The last year comes from today's date once, at build time. fill() never rebuilds this list.
    year_list_ = list(set, "yearList", kSetLabelX, kAnyRowY, 900, QStringLiteral("****"),
                      calc::kFirstListYear, last_year);
    x = text(set, QStringLiteral("年"), kSetLabelX + 930, kAnyRowY);
    month_list_ = list(set, "monthList", x, kAnyRowY, 600, QStringLiteral("**"), 1, 12);
    x = text(set, QStringLiteral("月"), x + 630, kAnyRowY);
    day_list_ = list(set, "dayList", x, kAnyRowY, 600, QStringLiteral("**"), 1, 31);
    x = text(set, QStringLiteral("日を含む週に設定→"), x + 630, kAnyRowY);
    auto* any = new QPushButton(QStringLiteral("任意"), set);
    any->setObjectName("chosenWeekButton");
    // The width runs from the end of the caption to kSetButton.right(), so this button ends where
    // the four week buttons end.
    any->setGeometry(px(x), px(kAnyRowY), px(kSetButton.right() - x), px(375));
    connect(any, &QPushButton::clicked, this, &WeekSelectDialog::move_to_chosen);

    auto* table = new QGroupBox(QStringLiteral("現在、編集しようとしている日付"), this);
    table->setObjectName("weekDatesGroup");
    table->setGeometry(px(kTableFrame));
    const char* const days[] = {"日曜", "月曜", "火曜", "水曜", "木曜", "金曜", "土曜"};
    const char* const row_names[] = {"dateYearBox", "dateMonthBox", "dateDayBox"};
    const char* const row_after[] = {"年", "月", "日"};
    // Row i sits at 330 + 360·i twips. Sunday (i 0) is labelled in red and Saturday (i 6) in blue.
    // The boxes are named like "dateMonthBox_3".
    for (int i = 0; i < kDays; ++i) {
        const int y = kTableRowY + kTableRowStep * i;
        const QColor colour = i == 0 ? QColor(Qt::red) : i == 6 ? QColor(Qt::blue) : Qt::black;
        text(table, QString::fromUtf8(days[i]), 120, y, colour);
        x = 720;
        for (int c = 0; c < 3; ++c) {
            rows_[i][c] =
                box(table, QString("%1_%2").arg(row_names[c]).arg(i), x, y, today_widths[c]);
            x = text(table, QString::fromUtf8(row_after[c]), x + today_widths[c] + 30, y);
        }
    }

    auto* close_button = new QPushButton(QStringLiteral("閉じる"), this);
    close_button->setObjectName("closeButton");
    close_button->setGeometry(px(kClose));
    // Closing runs closeEvent(), which also closes the calendar.
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
}

void WeekSelectDialog::fill() {
    const QDate today = ctx_.session.clock.today();
    today_[0]->setText(QString::number(today.year()));
    today_[1]->setText(QString::number(today.month()));
    today_[2]->setText(QString::number(today.day()));
    // Qt numbers weekdays Monday 1 through Sunday 7. The % 7 turns that into Sunday 0 through
    // Saturday 6, so Sunday's 7 becomes 0.
    today_[3]->setText(weekday_letter(today.dayOfWeek() % 7));
    const WeekRoster& r = ctx_.session.roster;
    week_[0]->setText(QString::number(r.sun_day.year()));
    week_[1]->setText(QString::number(r.sun_day.month()));
    week_[2]->setText(QString::number(r.sun_day.day()));
    for (int i = 0; i < kDays; ++i) {
        const QDate d = r.day(i);
        rows_[i][0]->setText(QString::number(d.year()));
        rows_[i][1]->setText(QString::number(d.month()));
        rows_[i][2]->setText(QString::number(d.day()));
    }
}

// The new Sunday comes from the move, the current Sunday and today. Moves like 今週 depend on today,
// and moves like 次の週 depend on the edited week.
void WeekSelectDialog::move_week(calc::WeekMove move) {
    const Session& s = ctx_.session;
    set_sun_day(calc::moved_sun_day(move, s.roster.sun_day, s.clock.today()));
}

void WeekSelectDialog::move_to_chosen() {
    // The raw combo indices go to chosen_sun_day(). When it returns no date, the week stays as it
    // is and only the warning is shown.
    const std::optional<QDate> sun_day =
        calc::chosen_sun_day(year_list_->currentIndex(), month_list_->currentIndex(),
                             day_list_->currentIndex(), ctx_.session.clock.today());
    if (!sun_day) {
        ctx_.boxes.warning(this, kChooseAll);
        return;
    }
    set_sun_day(*sun_day);
}

void WeekSelectDialog::set_sun_day(const QDate& sun_day) {
    // Only the dates move: mon_day .. sat_day follow sun_day. The view follows only a week that
    // day.dat holds.
    Session& s = ctx_.session;
    // The roster copy taken here is kept only as the undo step's "before"; a failed store restores
    // sun_day alone from it.
    const WeekRoster before = s.roster;
    // The day file's state is captured before sun_day changes, so the undo step holds the old
    // contents.
    WholeState kept = take_whole_state(s, {DataFile::Day});
    s.roster.sun_day = sun_day;
    // When the store fails, only sun_day is put back. No history is recorded, the boxes stay
    // unchanged and the hook is not called.
    if (!ctx_.store(this, DataFile::Day)) {
        s.roster.sun_day = before.sun_day;
        return;
    }
    // The history step is recorded only after a successful write. fill() then comes before the
    // hook, so the dialog already shows the new dates when the main window follows.
    s.history.record_whole(step_name::kWeekChange, before, std::move(kept), s, {DataFile::Day});
    fill();
    if (hooks_.week_changed) hooks_.week_changed();
}

void WeekSelectDialog::closeEvent(QCloseEvent* event) {
    // The calendar was opened with this dialog and goes with it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Every visible top-level widget named "calendarWindow" is closed, except this window.
        if (w != this && w->objectName() == QLatin1String("calendarWindow") && w->isVisible())
            w->close();
    }
    event->accept();
}

}  // namespace hm::ui
