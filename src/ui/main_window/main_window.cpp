// The main window's construction, its three-day view, loading the week at start-up and closing.

#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include "calc/work_rules.h"
#include "core/check_settings.h"
#include "core/data_files.h"
#include "ui/common/fonts.h"
#include "ui/main_window/day_panel_view.h"
#include "ui/main_window/main_window_layout.h"

namespace hm::ui {

using namespace main_window_layout;

namespace {

// ---- Geometry, in twips (window units) ----
constexpr int kWidth = 11520;
constexpr int kClientHeight = 8160;  // the bottom strip ends at 8055

// Top strip: the title, and the nine navigation buttons from 翌日 to 土.
constexpr QRect kTitle{240, 60, 2280, 300};
// Navigation button i starts at 3960 + 840·i. The last one (土, i = 8) spans 10680 to 11295, inside
// the 11520 width.
constexpr int kNavX = 3960;
constexpr int kNavStep = 840;
constexpr int kNavY = 60;
constexpr QSize kNavSize{615, 255};

// Day panels: the header line holds the date and weekday boxes at either side and the hour
// labels above the grid (their heights and the grid's left are shared in main_window_layout.h).
constexpr int kDateX[] = {240, 10360};
constexpr int kWeekdayX[] = {840, 10960};
constexpr QSize kDateSize{615, 285};
constexpr QSize kWeekdaySize{375, 285};
// Hour label i sits at `kGridX` + 360·i, so the 25 labels for 0 through 24 each step one hour of
// grid.
constexpr int kHourLabelStep = 360;
constexpr int kHourLabelSize = 255;
constexpr QSize kGridSize{8680, 1980};
constexpr int kGridBorder = 30;  // the sunken border of a grid, 2 pixels
constexpr int kBand = 240;       // one row band of a grid
constexpr int kBlueNameX = 240;
constexpr int kRedNameX = 10380;
constexpr int kNameWidth = 975;
// 255 twips would reach one pixel into the grid; the buttons stop just short of it.
constexpr int kBlueButtonX = 1200;
// 10140 + 240 = 10380, so a red row button ends exactly where the red name box begins.
constexpr int kRedButtonX = 10140;
constexpr QSize kRowButtonSize{240, 180};

// Bottom strip.
constexpr int kBottomY = 7680;
constexpr int kBottomX = 240;
constexpr int kBottomStep = 1380;
constexpr QSize kBottomSize{1320, 375};

// `%1` takes the text colour; `show_days` fills in red for weekday 0, blue for weekday 6 and black
// otherwise.
const QString kWeekdayStyle =
    QStringLiteral("background: rgb(192,255,255); border: 1px solid rgb(128,128,128); color: %1;");

const QString kCaption = QStringLiteral("ハレモリ ＺＥＮＴＡ");

const QString kExitQuestion = QStringLiteral("プログラムを終了します。大丈夫ですか？");

// The controls of a panel are named by its place: "topGrid", "middleBlueName_3", "bottomHour_24".
const char* const kPanelPlace[] = {"top", "middle", "bottom"};

// For example, panel 1 with "Grid" gives "middleGrid". `panel` must be 0, 1 or 2, because
// `kPanelPlace` has three entries.
QString panel_control(int panel, const char* control) {
    return QString::fromLatin1(kPanelPlace[panel]) + QLatin1String(control);
}

// Windows closed at exit, in this order; anything else still open follows.
const char* const kCloseOrder[] = {
    "timeEntryDialog",  "calendarWindow", "weekFilesDialog", "headCountWindow", "memberDialog",
    "weekSelectDialog", "summaryWindow",  "copyDialog",      "periodTip",       "splashScreen",
    "payTip",           "helpWindow",     "outputWindow"};

// Returns a frameless line edit at a twip rectangle with zero text margins, so its look comes from
// the style sheet alone. The caller sets alignment, read-only state and font where needed.
QLineEdit* box(QWidget* parent, const QString& name, const QRect& twips, const QString& style) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(px(twips));
    e->setFrame(false);
    e->setStyleSheet(style);
    e->setTextMargins(0, 0, 0, 0);
    return e;
}

}  // namespace

MainWindow::MainWindow(Context ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName("mainWindow");
    setWindowTitle(kCaption);
    setFont(make_font(kGothic, 9.75, true));
    auto* client = new QWidget(this);
    client->setObjectName("mainWindowClient");
    // The client area has a fixed size, so the window's size comes from it plus the menu bar and
    // status line; the `adjustSize` call in `load` relies on this.
    client->setFixedSize(px(kWidth), px(kClientHeight));
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::white);
    client->setPalette(pal);
    setCentralWidget(client);
    // Filters on the client and, below, on every line edit send their events through this window's
    // `eventFilter`. The row buttons get their own filters in `build_panel`.
    client->installEventFilter(this);
    build_menus();
    build_top_strip();
    // Panels 0, 1 and 2 are top, middle and bottom; the index also selects the y position from
    // `kPanelY` and the control-name prefix.
    for (int i = 0; i < 3; ++i) build_panel(i);
    build_bottom_strip();
    // Built last: `refresh_check` returns early until `check_status_` exists, and this call makes
    // the first count.
    build_status_line();
    // Ctrl+Z and Ctrl+Y belong to the 編集 menu even while a name box has the focus.
    for (QLineEdit* e : client->findChildren<QLineEdit*>()) e->installEventFilter(this);
}

// The pop-ups and the time entry dialog are windows of their own that work on this window.
MainWindow::~MainWindow() {
    // The history's change callback is emptied before anything else is torn down, so a later
    // history change does not call into this window.
    ctx_.session.history.set_on_change({});
    // `QPointer::data()` is null for a window never opened or already deleted, and deleting null
    // does nothing. Each line therefore only affects windows that still exist.
    delete time_entry_.data();
    delete pay_tip_.data();
    delete period_tip_.data();
    delete member_.data();
    delete options_dialog_.data();
    delete summary_window_.data();
    delete files_.data();
    delete week_select_.data();
    delete calendar_.data();
    delete head_count_.data();
    delete copy_.data();
    delete help_.data();
    delete manual_notice_.data();
    delete work_check_.data();
    delete availability_.data();
    delete auto_plan_.data();
    delete month_.data();
}

void MainWindow::build_top_strip() {
    QWidget* c = centralWidget();
    auto* title = new QLabel(QStringLiteral("　シフト勤務表"), c);
    title->setObjectName("titleLabel");
    title->setFont(make_font(kPMincho, 12, true, true));
    title->setStyleSheet("color: rgb(128,0,0); background: rgb(192,255,255);");
    title->setGeometry(px(kTitle));

    const char* const captions[] = {"翌日", "前日", "日", "月", "火", "水", "木", "金", "土"};
    for (int i = 0; i < 9; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), c);
        // Index 0 is `nextDayButton` and 1 is `previousDayButton`; 2 to 8 become `weekdayButton`
        // indexed 0 (日) to 6 (土), matching the weekday numbering.
        b->setObjectName(i == 0   ? QString("nextDayButton")
                         : i == 1 ? QString("previousDayButton")
                                  : indexed("weekdayButton", i - 2));
        b->setGeometry(px({QPoint(kNavX + kNavStep * i, kNavY), kNavSize}));
        QString style = "padding: 0px;";
        // 日 (i = 2) is tinted red and 土 (i = 8) cyan; the other buttons keep only zero padding.
        if (i == 2) style = "padding: 0px; background: rgb(255,128,128); border: 1px solid gray;";
        if (i == 8) style = "padding: 0px; background: rgb(128,255,255); border: 1px solid gray;";
        b->setStyleSheet(style);
        // `i` is captured by value, so each button passes its own index to `navigate`, whose cases
        // 0, 1 and 2..8 follow this caption order.
        connect(b, &QPushButton::clicked, this, [this, i] { navigate(i); });
    }
}

void MainWindow::build_panel(int index) {
    QWidget* c = centralWidget();
    Panel& panel = panels_[index];
    const int y = kPanelY[index];

    const QString date_style =
        "background: rgb(255,224,192); color: black; border: 1px solid rgb(128,128,128);";
    const QString weekday_style = kWeekdayStyle.arg("black");
    // Both sides show the same date and weekday; the texts are set later by `show_days`, and the
    // boxes are read-only.
    for (int side = 0; side < 2; ++side) {
        QLineEdit* d = box(c, panel_control(index, side == 0 ? "DateLeft" : "DateRight"),
                           {QPoint(kDateX[side], y), kDateSize}, date_style);
        d->setAlignment(Qt::AlignCenter);
        d->setReadOnly(true);
        panel.date[side] = d;
        QLineEdit* w = box(c, panel_control(index, side == 0 ? "WeekdayLeft" : "WeekdayRight"),
                           {QPoint(kWeekdayX[side], y), kWeekdaySize}, weekday_style);
        w->setAlignment(Qt::AlignCenter);
        w->setReadOnly(true);
        w->setFont(make_font(kPGothic, 11.25, true));
        panel.weekday[side] = w;
    }
    // `<= 24` gives 25 labels, one per hour mark from 0 to 24, matching the 25 entries of
    // `Panel::hour`. Their first text is the design label, which `relabel_hours` replaces.
    for (int i = 0; i <= 24; ++i) {
        auto* l = new QLabel(design_hour_label(i), c);
        l->setObjectName(indexed(panel_control(index, "Hour"), i));
        l->setGeometry(px({kGridX + kHourLabelStep * i, y, kHourLabelSize, kHourLabelSize}));
        l->setFont(make_font(kGothic, 8));
        l->setStyleSheet("background: rgb(255,255,0);");
        panel.hour[i] = l;
    }

    const int grid_y = y + kGridBelowHeader;
    panel.grid = new DayPanelView(c);
    panel.grid->setObjectName(panel_control(index, "Grid"));
    panel.grid->setGeometry(px({QPoint(kGridX, grid_y), kGridSize}));
    // Each lambda captures the panel index, so the grid's signals reach the `grid_` handlers with
    // their panel number and with positions already in panel units.
    connect(panel.grid, &DayPanelView::pressed, this,
            [this, index](QPointF u, Qt::MouseButton b) { grid_pressed(index, u, b); });
    connect(panel.grid, &DayPanelView::moved, this,
            [this, index](QPointF u, Qt::MouseButtons b) { grid_moved(index, u, b); });
    connect(panel.grid, &DayPanelView::released, this,
            [this, index](QPointF u, Qt::MouseButton b) { grid_released(index, u, b); });
    connect(panel.grid, &DayPanelView::double_clicked, this,
            [this, index](QPointF) { double_click_marks_[index] = 1; });

    const QFont name_font = make_font(kGothic, 9, true);
    for (int r = 0; r < kRows; ++r) {
        // Row bands start below the grid's 30-twip border and are 240 apart, so name boxes and
        // buttons line up with the grid's bands. For example, row 2 starts at grid_y + 30 + 480.
        const int band_y = grid_y + kGridBorder + kBand * r;
        QLineEdit* blue = box(c, indexed(panel_control(index, "BlueName"), r),
                              {kBlueNameX, band_y, kNameWidth, kBand},
                              "color: rgb(0,0,192); background: rgb(192,255,255);"
                              "border-bottom: 1px solid rgb(160,208,208);");
        blue->setFont(name_font);
        panel.blue_name[r] = blue;
        QLineEdit* red = box(c, indexed(panel_control(index, "RedName"), r),
                             {kRedNameX, band_y, kNameWidth, kBand},
                             "color: rgb(128,0,0); background: rgb(255,192,255);"
                             "border-bottom: 1px solid rgb(208,160,208);");
        red->setFont(name_font);
        panel.red_name[r] = red;

        auto* bb = new QPushButton(c);
        bb->setObjectName(indexed(panel_control(index, "BlueButton"), r));
        bb->setGeometry(px({QPoint(kBlueButtonX, band_y), kRowButtonSize}));
        bb->setStyleSheet("background: rgb(0,0,255); border: 1px outset rgb(128,128,255);");
        // Without focus, clicking a row button leaves the keyboard focus where it was; the filter
        // lets this window see the button's events as well as its clicks.
        bb->setFocusPolicy(Qt::NoFocus);
        bb->installEventFilter(this);
        connect(bb, &QPushButton::clicked, this, [this, index, r] { open_slot(index, kBlue, r); });
        panel.blue_button[r] = bb;
        auto* rb = new QPushButton(c);
        rb->setObjectName(indexed(panel_control(index, "RedButton"), r));
        // Red buttons sit at the bottom of their band (band_y + 240 − 180), while blue buttons sit
        // at its top.
        rb->setGeometry(
            px({QPoint(kRedButtonX, band_y + kBand - kRowButtonSize.height()), kRowButtonSize}));
        rb->setStyleSheet("background: rgb(255,0,0); border: 1px outset rgb(255,128,128);");
        rb->setFocusPolicy(Qt::NoFocus);
        rb->installEventFilter(this);
        connect(rb, &QPushButton::clicked, this, [this, index, r] { open_slot(index, kRed, r); });
        panel.red_button[r] = rb;
    }
}

void MainWindow::build_bottom_strip() {
    struct Button {
        const char* name;
        const char* caption;
        std::function<void()> press;
    };
    // Buttons are placed left to right in this array's order. 終了 calls `close()`, so it passes
    // through the same confirmation in `closeEvent` as the title-bar close.
    const Button buttons[] = {
        {"printButton", "印刷", [this] { print_button(); }},
        {"weekSelectButton", "日付設定", [this] { open_week_select(); }},
        {"memberButton", "メンバー登録", [this] { open_member(); }},
        {"headCountButton", "割当状況", [this] { open_chart(); }},
        {"calendarButton", "カレンダー", [this] { open_calendar(); }},
        {"weekdaySummaryButton", "曜日毎集計",
         [this] { open_summary(calc::SummaryMode::Weekday); }},
        {"memberSummaryButton", "個人毎集計", [this] { open_summary(calc::SummaryMode::Member); }},
        {"exitButton", "終了", [this] { close(); }}};
    int x = kBottomX;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), centralWidget());
        button->setObjectName(b.name);
        button->setGeometry(px({QPoint(x, kBottomY), kBottomSize}));
        connect(button, &QPushButton::clicked, this, b.press);
        x += kBottomStep;
    }
}

// Below the client area, which keeps its fixed size: the window grows by the line's height.
void MainWindow::build_status_line() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar");
    bar->setSizeGripEnabled(false);
    check_status_ = new QPushButton(bar);
    check_status_->setObjectName("checkStatusButton");
    check_status_->setFlat(true);
    check_status_->setFont(make_font(kPGothic, 9.75));
    check_status_->setStyleSheet("text-align: left; padding: 0px 6px;");
    check_status_->setToolTip(QStringLiteral("クリックすると勤務チェックを開きます。"));
    check_status_->setCursor(Qt::PointingHandCursor);
    // Stretch 1 lets the button take the whole width of the status bar.
    bar->addWidget(check_status_, 1);
    connect(check_status_, &QPushButton::clicked, this, &MainWindow::open_check);
    // Forced, so a count is taken now regardless of what `checked_` holds.
    refresh_check(true);
}

// Comparing `CheckedInput` (times, line names, day start and check settings) is what guards the
// full `calc::check_week`. When nothing there differs from the last count, the text stays as it
// is; a change to the members or to other options alone recounts only when `force` is set.
void MainWindow::refresh_check(bool force) {
    if (!check_status_) return;  // not built yet
    const Session& s = ctx_.session;
    CheckedInput now{s.roster.period_times, s.roster.line_names, s.options.day_start,
                     s.check.settings};
    if (!force && checked_ && *checked_ == now) return;
    // `checked_` is stored before the check runs, so the next unforced call with the same input
    // returns early.
    checked_ = std::move(now);
    const std::vector<calc::Finding> found =
        calc::check_week(s.roster, s.members, s.options, s.check.settings);
    check_status_->setText(check_status_text(int(found.size())));
    // An open check window is refreshed with the new findings; a hidden one is left alone.
    if (work_check_ && work_check_->isVisible()) work_check_->refresh();
}

// Panels show consecutive weekdays and wrap past the last one: with `top_weekday_` at kDays − 1,
// the panels show kDays − 1, 0 and 1.
int MainWindow::panel_weekday(int panel) const { return (top_weekday_ + panel) % kDays; }

void MainWindow::show_days() {
    const Session& s = ctx_.session;
    for (int p = 0; p < 3; ++p) {
        const int d = panel_weekday(p);
        Panel& panel = panels_[p];
        const QString date = month_day(s.roster.day(d));
        const QString colour = d == 0 ? "red" : d == 6 ? "blue" : "black";
        for (int side = 0; side < 2; ++side) {
            panel.date[side]->setText(date);
            panel.weekday[side]->setText(weekday_letter(d));
            panel.weekday[side]->setStyleSheet(kWeekdayStyle.arg(colour));
        }
        for (int r = 0; r < kRows; ++r) {
            // Panel rows are 0-based, while `slot_index` is given row r + 1, so panel row 0 shows
            // slot row 1.
            panel.blue_name[r]->setText(s.roster.line_names[slot_index(d, kBlue, r + 1)]);
            panel.red_name[r]->setText(s.roster.line_names[slot_index(d, kRed, r + 1)]);
        }
    }
    redraw_panels();
}

// Each picture is cleared first, because a `DayPanelView` keeps whatever was drawn on it. Blue
// bars are drawn before red ones.
void MainWindow::redraw_panels() {
    for (int p = 0; p < 3; ++p) {
        const int d = panel_weekday(p);
        DayPanelView* grid = panels_[p].grid;
        grid->clear();
        grid->bars(ctx_.session.roster, d, kBlue);
        grid->bars(ctx_.session.roster, d, kRed);
    }
    // Every redraw ends in a recount, which is skipped when the checked input is unchanged.
    refresh_check();
}

void MainWindow::reset_view() {
    top_weekday_ = 0;
    show_days();
}

// The highlight is painted over the plain redraw, and then that colour's bars are drawn again so
// they stay above the highlight.
void MainWindow::redraw_with_highlight(int panel, int colour, int row_index) {
    redraw_panels();
    const int d = panel_weekday(panel);
    panels_[panel].grid->highlight(colour, row_index);
    panels_[panel].grid->bars(ctx_.session.roster, d, colour);
}

// Returns the text currently in the panel's name box, not the roster's stored name.
QString MainWindow::slot_name_box(int panel, int colour, int row_index) const {
    const Panel& p = panels_[panel];
    return (colour == kBlue ? p.blue_name : p.red_name)[row_index]->text();
}

void MainWindow::set_slot_name_box(int panel, int colour, int row_index, const QString& name) {
    Panel& p = panels_[panel];
    (colour == kBlue ? p.blue_name : p.red_name)[row_index]->setText(name);
    // The time entry dialog stores a member's name without a redraw.
    refresh_check();
}

// All three panels' 25 labels are recomputed from the working day's start hour.
void MainWindow::relabel_hours() {
    for (Panel& panel : panels_) {
        for (int i = 0; i <= 24; ++i) {
            panel.hour[i]->setText(hour_scale_label(i, ctx_.session.options.day_start));
        }
    }
    // A new start of the day moves the clock times the check names.
    refresh_check();
}

// For 前日 from top 0, (0 + kDays − 1) % kDays gives kDays − 1; adding kDays keeps the operand
// non-negative before `%`. The options and help windows close before the view moves, and the
// day-bound dialogs close after `show_days`.
void MainWindow::navigate(int index) {
    close_windows({"optionsDialog", "helpWindow"});
    if (index == 0)
        top_weekday_ = (top_weekday_ + 1) % kDays;
    else if (index == 1)
        top_weekday_ = (top_weekday_ + kDays - 1) % kDays;
    else
        top_weekday_ = index - 2;
    show_days();
    close_windows({"timeEntryDialog", "weekSelectDialog", "memberDialog", "summaryWindow"});
    // Double-click marks belong to the days last shown, so they are cleared with the move.
    double_click_marks_ = {0, 0, 0};
}

// Steps run in a fixed order. The data folder comes first; then `folder_ready` can stop the load
// before any data file is read. The day, yobimem, members, time, opt and teabua files follow, each
// reporting problems through `warn`, which shows the context's warning box with no parent window.
bool MainWindow::load(const std::function<bool()>& folder_ready) {
    Session& s = ctx_.session;
    const Warn warn = [this](const QString& text) { ctx_.boxes.warning(nullptr, text); };
    load_data_folder(s, warn);
    if (folder_ready && !folder_ready()) return false;
    load_day(s, warn);
    load_yobimem(s, warn);
    top_weekday_ = 0;
    load_members(s, warn);
    load_time(s, warn);
    // Hour labels are redone only when `load_opt` returns true.
    if (load_opt(s, warn)) relabel_hours();
    load_teabua(s, warn);
    // The check's own limits; a file that cannot be used is told when the check is opened.
    s.check = load_check_settings(s.folder);
    chart_top_weekday_ = 0;

    // Centred horizontally, top edge at the top of the screen.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.x() + (avail.width() - frameGeometry().width()) / 2, avail.y());
    }
    double_click_marks_ = {0, 0, 0};
    line_drag_ = false;
    // `show_days` fills texts and draws bars, and through `redraw_panels` it also counts the
    // check's findings.
    show_days();
    ctx_.store_missing(nullptr);
    return true;
}

// Matches top-level widgets by object name and closes only visible ones, never this window. A name
// with no open window does nothing.
void MainWindow::close_windows(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && w->objectName() == QLatin1String(name) && w->isVisible()) w->close();
        }
    }
}

// Named windows close first, in `kCloseOrder` order; then any other visible top-level window
// except this one is closed.
void MainWindow::close_secondary_windows() {
    for (const char* name : kCloseOrder) close_windows({name});
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible()) w->close();
    }
}

// Once the exit has been confirmed, `exiting_` lets any further close event through without asking
// again.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    // Declining ignores the event, so the window stays open and nothing is written.
    if (!ctx_.boxes.ask_yes_no(this, kTitleCaution, kExitQuestion)) {
        event->ignore();
        return;
    }
    exiting_ = true;
    // The safety copy is written before the other windows close; a failed write is reported but
    // does not stop the exit.
    if (!store_safety_copy(ctx_.session)) {
        ctx_.report_write_failure(this, ctx_.session.folder.data_file(kSafetyCopyName));
    }
    close_secondary_windows();
    event->accept();
    // `exited` is emitted only after confirmation, once the other windows have been asked to
    // close.
    emit exited();
}

}  // namespace hm::ui
