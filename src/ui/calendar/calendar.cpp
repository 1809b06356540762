/*
 * Shows one month as a grid of day labels in a tool window, computed by calc::calendar_month from
 * the shown year and month, the roster's Sunday and today's date. open_on_week resets the shown
 * month to the edited week's Sunday and moves the window near the screen's top right; step_month
 * moves on from the month last computed; show_month repaints every cell and the year and month
 * boxes from month_. loaded_ is set to 1 when the window is opened from hidden and to 0 by
 * closeEvent, and follow_week reopens only while it is 1.
 */
#include "ui/calendar/calendar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ui/common/fonts.h"
#include "ui/common/keys.h"

namespace hm::ui {

namespace {

// Geometry in twips.
constexpr QSize kSize{4335, 3885};
constexpr QRect kYear{240, 120, 735, 315};
constexpr QRect kYearLabel{1005, 150, 300, 270};
constexpr QRect kMonth{1365, 120, 435, 315};
constexpr QRect kMonthLabel{1830, 150, 300, 270};
constexpr QRect kFrame{120, 510, 4095, 2760};
constexpr int kCellX = 75;
constexpr int kHeadingY = 150;
constexpr int kCellY = 450;
constexpr QSize kCellStep{570, 375};
constexpr QSize kCellSize{540, 345};
constexpr QRect kPrevious{120, 3360, 1200, 375};
constexpr QRect kNext{1440, 3360, 1200, 375};
constexpr QRect kClose{3015, 3360, 1200, 375};

// Point sizes for the days of the shown month and for the days of the months around it.
constexpr double kMonthPoints = 12;
constexpr double kOtherMonthPoints = 9;

const QColor kBackground{255, 255, 128};
const QColor kFrameBackground{255, 255, 192};
const QColor kSaturday{0, 0, 192};

QColor cell_colour(calc::CellColour c) {
    switch (c) {
        case calc::CellColour::Red: return Qt::red;
        case calc::CellColour::Blue: return kSaturday;
        case calc::CellColour::Normal: break;
    }
    // Normal days take the application palette's button text colour rather than a fixed colour.
    return QApplication::palette().color(QPalette::ButtonText);
}

void fill(QWidget* w, const QColor& colour) {
    // Without auto fill the palette's Window colour would not be painted behind the widget.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

}  // namespace

CalendarWindow::CalendarWindow(Context ctx, QWidget* parent)
    : QWidget(parent, Qt::Tool), ctx_(ctx) {
    setObjectName("calendarWindow");
    setWindowTitle(QStringLiteral("カレンダー"));
    setFixedSize(px(kSize.width()), px(kSize.height()));
    fill(this, kBackground);
    setFont(make_font(kPGothic, 9));

    year_box_ = new QLineEdit(this);
    year_box_->setObjectName("yearBox");
    year_box_->setGeometry(px(kYear));
    year_box_->setAlignment(Qt::AlignCenter);
    month_box_ = new QLineEdit(this);
    month_box_->setObjectName("monthBox");
    month_box_->setGeometry(px(kMonth));
    month_box_->setAlignment(Qt::AlignCenter);
    year_box_->setFont(make_font(kPGothic, 11, true));
    month_box_->setFont(make_font(kPGothic, 11, true));
    (new QLabel(QStringLiteral("年"), this))->setGeometry(px(kYearLabel));
    (new QLabel(QStringLiteral("月"), this))->setGeometry(px(kMonthLabel));

    auto* frame = new QGroupBox(this);
    frame->setObjectName("daysGroup");
    frame->setGeometry(px(kFrame));
    fill(frame, kFrameBackground);
    // Headings use the same x step and width as the day cells so each heading sits over its
    // column; column 0 is red and column 6 blue.
    for (int c = 0; c < calc::kCalendarColumns; ++c) {
        auto* h = new QLabel(QString::fromUtf8(kWeekdayLetters[c]), frame);
        h->setObjectName(QString("weekdayHeading_%1").arg(c));
        h->setGeometry(px({kCellX + kCellStep.width() * c, kHeadingY, kCellSize.width(), 270}));
        h->setAlignment(Qt::AlignCenter);
        QPalette pal = h->palette();
        pal.setColor(QPalette::WindowText, c == 0   ? QColor(Qt::red)
                                           : c == 6 ? kSaturday
                                                    : QColor(Qt::black));
        h->setPalette(pal);
    }
    // Cells are laid out row by row: with seven columns, cell 9 is row 1, column 2, at x 75 + 570
    // * 2 = 1215 and y 450 + 375 = 825 twips.
    for (int i = 0; i < calc::kCalendarCells; ++i) {
        const int row = i / calc::kCalendarColumns;
        const int column = i % calc::kCalendarColumns;
        auto* l = new QLabel(frame);
        l->setObjectName(QString("dayCell_%1").arg(i));
        l->setGeometry(
            px({QPoint(kCellX + kCellStep.width() * column, kCellY + kCellStep.height() * row),
                kCellSize}));
        l->setAlignment(Qt::AlignCenter);
        cells_[i] = l;
    }

    const auto button = [this](const char* name, const QString& caption, const QRect& r) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(px(r));
        return b;
    };
    connect(button("previousMonthButton", QStringLiteral("<< 前月"), kPrevious),
            &QPushButton::clicked, this, [this] { step_month(-1); });
    connect(button("nextMonthButton", QStringLiteral("翌月 >>"), kNext), &QPushButton::clicked,
            this, [this] { step_month(1); });
    connect(button("closeButton", QStringLiteral("閉じる"), kClose), &QPushButton::clicked, this,
            &QWidget::close);
    close_on_escape(this);
}

void CalendarWindow::open_on_week(QPoint margin) {
    const QDate sun_day = ctx_.session.roster.sun_day;
    shown_month_ = sun_day.month();
    shown_year_ = sun_day.year();
    // Only an opening from hidden centres the window and sets loaded_; a visible calendar just
    // changes month and moves.
    if (!isVisible()) {
        // Loading: centred on the screen until placed.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->geometry().center() - rect().center());
        }
        loaded_ = 1;
    }
    show_month();
    show();
    raise();
    // Moved after show(), since frameGeometry() includes the window frame; the right edge of the
    // frame ends up margin.x() twips, converted by px, from the screen's right edge.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        move(g.x() + g.width() - frameGeometry().width() - px(margin.x()), g.y() + px(margin.y()));
    }
}

void CalendarWindow::follow_week() {
    // Does nothing unless the window was opened and not closed since.
    if (loaded_ != 1) return;
    close();
    // close() runs closeEvent, which sets loaded_ to 0, so the window is hidden and open_on_week
    // sets loaded_ back to 1.
    open_on_week(kFollowMargin);
}

void CalendarWindow::step_month(int months) {
    // Steps from the first day of the month last computed; addMonths carries the year, so December
    // plus one gives January of the next year.
    const QDate first = month_.first.addMonths(months);
    shown_month_ = first.month();
    shown_year_ = first.year();
    show_month();
}

void CalendarWindow::show_month() {
    const Session& s = ctx_.session;
    month_ = calc::calendar_month(shown_year_, shown_month_, s.roster.sun_day, s.clock.today());
    for (int i = 0; i < calc::kCalendarCells; ++i) {
        const calc::CalendarCell& c = month_.cells[i];
        QLabel* l = cells_[i];
        l->setText(QString::number(c.date.day()));
        // The third argument makes the marked days bold; they are also underlined, and italics are
        // always cleared.
        QFont f = make_font(kPGothic, c.in_month ? kMonthPoints : kOtherMonthPoints, c.marked);
        f.setItalic(false);
        f.setUnderline(c.marked);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, cell_colour(c.colour));
        l->setPalette(pal);
    }
    // The boxes show month_.first, the month calc::calendar_month returned, not shown_year_ and
    // shown_month_ directly.
    year_box_->setText(QString::number(month_.first.year()));
    month_box_->setText(QString::number(month_.first.month()));
}

void CalendarWindow::closeEvent(QCloseEvent* event) {
    // Clearing loaded_ stops follow_week from reopening a calendar the user closed; accept() lets
    // the close go ahead.
    loaded_ = 0;
    event->accept();
}

}  // namespace hm::ui
