/*
 * Builds the main window at fixed twip positions: a title and navigation strip, the menu bar, a
 * bottom button strip and three day panels. Each panel has date and weekday boxes, hour labels, a
 * drawing grid, and blue and red name boxes with a button per row. The window's behaviour reads
 * and writes the session held in ctx_. navigate and show_days choose which three days appear from
 * scr_no, and redraw_panels paints the grids from the roster. Presses on row buttons, grids and
 * the left margin drive line input into the time entry dialog through line_st, line_st_d and
 * line_st_en. Secondary windows are created on first use, closed by object name and deleted by the
 * destructor. load reads the data files and fills the panels; closeEvent asks before exit and
 * stores a safety copy.
 */
#include "ui/Form1/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "core/data_files.h"
#include "core/time_entry.h"
#include "draw/day_panel.h"
#include "ui/Form1/day_panel_view.h"
#include "ui/common/fonts.h"
#include "ui/hito_jyoho/hito_jyoho.h"
#include "ui/kinmu/kinmu.h"
#include "ui/timeinputb/timeinputb.h"

namespace hm::ui {

namespace {

// Sizes and positions are in twips and go through px when applied to widgets.
constexpr int kWidth = 11520;
constexpr int kClientHeight = 8160;  // the bottom strip ends at 8055
constexpr int kBottomY = 7680;
// Panel tops, 2400 twips apart; margin_event uses the same 2400 spacing from 360 to find the
// active panel's rows.
constexpr int kPanelY[] = {400, 2800, 5200};
constexpr int kGridBelowHeader = 320;
constexpr int kBand = 240;
constexpr int kGridBorder = 30;  // the sunken border of a grid, 2 pixels

// %1 takes the weekday text colour: red, blue or black.
const QString kWeekdayStyle =
    QStringLiteral("background: rgb(192,255,255); border: 1px solid rgb(128,128,128); color: %1;");

const QString kCaption = QStringLiteral("ハレモリ ＺＥＮＴＡ");
const QString kExitQuestion = QStringLiteral("プログラムを終了します。大丈夫ですか？");

// Object names of one panel's widgets; row and hour widgets get "_index" appended by indexed.
struct PanelNames {
    const char* grid;
    const char* date[2];
    const char* weekday[2];
    const char* blue_names;
    const char* blue_buttons;
    const char* red_buttons;
    const char* red_names;
    const char* hours;
};
const PanelNames kPanelNames[] = {
    {"Picture3",
     {"Text9", "Text3"},
     {"Text10", "Text4"},
     "Text7",
     "Command1",
     "Command2",
     "Text17",
     "Label1"},
    {"Picture2",
     {"Text1", "Text25"},
     {"Text2", "Text26"},
     "Text30",
     "Command17",
     "Command20",
     "Text27",
     "Label6"},
    {"Picture1",
     {"Text5", "Text12"},
     {"Text38", "Text14"},
     "Text40",
     "Command3",
     "Command4",
     "Text8",
     "Label2"},
};

// Windows closed at exit, in this order; anything else still open follows.
const char* const kCloseOrder[] = {"timeinputb", "caren",      "files", "Form2", "member",
                                   "weekset",    "yobisyukei", "copy",  "kinmu", "opening",
                                   "hito_jyoho", "help",       "Form3"};

// For example indexed("Text7", 3) gives "Text7_3".
QString indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

// A borderless line edit with no text margins, placed by twip coordinates.
QLineEdit* box(QWidget* parent, const QString& name, int x, int y, int w, int h,
               const QString& style) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(px(x), px(y), px(w), px(h));
    e->setFrame(false);
    e->setStyleSheet(style);
    e->setTextMargins(0, 0, 0, 0);
    return e;
}

}  // namespace

Form1::Form1(Context ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName("Form1");
    setWindowTitle(kCaption);
    setFont(make_font(kGothic, 9.75, true));
    auto* client = new QWidget(this);
    client->setObjectName("Form1_client");
    client->setFixedSize(px(kWidth), px(kClientHeight));
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::white);
    client->setPalette(pal);
    setCentralWidget(client);
    // Mouse events on the client area reach margin_event through eventFilter, so a drag can start
    // in the margin left of a grid.
    client->installEventFilter(this);
    build_menus();
    build_top_strip();
    for (int i = 0; i < 3; ++i) build_panel(i);
    build_bottom_strip();
}

// The pop-ups and the time entry dialog are windows of their own that work on this window.
Form1::~Form1() {
    // Each of these may be null when that window was never opened; deleting null does nothing.
    delete timeinputb_.data();
    delete hito_jyoho_.data();
    delete kinmu_.data();
    delete member_.data();
    delete files_.data();
}

void Form1::build_top_strip() {
    QWidget* c = centralWidget();
    auto* title = new QLabel(QStringLiteral("　シフト勤務表"), c);
    title->setObjectName("Label3");
    title->setFont(make_font(kPMincho, 12, true, true));
    title->setStyleSheet("color: rgb(128,0,0); background: rgb(192,255,255);");
    title->setGeometry(px(240), px(60), px(2280), px(300));

    // Index 0 and 1 step one day forward and back; 2 to 8 pick a weekday, which navigate turns
    // into scr_no = index - 2.
    const char* const captions[] = {"翌日", "前日", "日", "月", "火", "水", "木", "金", "土"};
    for (int i = 0; i < 9; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), c);
        b->setObjectName(indexed("Command13", i));
        b->setGeometry(px(3960 + 840 * i), px(60), px(615), px(255));
        QString style = "padding: 0px;";
        // The Sunday button is red and the Saturday button cyan, matching the weekday colours in
        // show_days.
        if (i == 2) style = "padding: 0px; background: rgb(255,128,128); border: 1px solid gray;";
        if (i == 8) style = "padding: 0px; background: rgb(128,255,255); border: 1px solid gray;";
        b->setStyleSheet(style);
        connect(b, &QPushButton::clicked, this, [this, i] { navigate(i); });
    }
}

void Form1::build_panel(int index) {
    QWidget* c = centralWidget();
    const PanelNames& n = kPanelNames[index];
    Panel& panel = panels_[index];
    const int y = kPanelY[index];

    const QString date_style =
        "background: rgb(255,224,192); color: black; border: 1px solid rgb(128,128,128);";
    const QString weekday_style = kWeekdayStyle.arg("black");
    // Each panel shows its date and weekday twice, at the left and the right end.
    const int date_x[] = {240, 10360};
    const int weekday_x[] = {840, 10960};
    for (int side = 0; side < 2; ++side) {
        QLineEdit* d = box(c, n.date[side], date_x[side], y, 615, 285, date_style);
        d->setAlignment(Qt::AlignCenter);
        d->setReadOnly(true);
        panel.date[side] = d;
        QLineEdit* w = box(c, n.weekday[side], weekday_x[side], y, 375, 285, weekday_style);
        w->setAlignment(Qt::AlignCenter);
        w->setReadOnly(true);
        w->setFont(make_font(kPGothic, 11.25, true));
        panel.weekday[side] = w;
    }
    // 25 labels, one every 360 twips from x 1440, so label i sits over hour i of the grid.
    for (int i = 0; i <= 24; ++i) {
        auto* l = new QLabel(design_hour_label(i), c);
        l->setObjectName(indexed(n.hours, i));
        l->setGeometry(px(1440 + 360 * i), px(y), px(255), px(255));
        l->setFont(make_font(kGothic, 8));
        l->setStyleSheet("background: rgb(255,255,0);");
        panel.hour[i] = l;
    }

    const int grid_y = y + kGridBelowHeader;
    panel.grid = new DayPanelView(c);
    panel.grid->setObjectName(n.grid);
    panel.grid->setGeometry(px(1440), px(grid_y), px(8680), px(1980));
    connect(panel.grid, &DayPanelView::pressed, this,
            [this, index](QPointF u, Qt::MouseButton b) { grid_pressed(index, u, b); });
    connect(panel.grid, &DayPanelView::moved, this,
            [this, index](QPointF u, Qt::MouseButtons b) { grid_moved(index, u, b); });
    connect(panel.grid, &DayPanelView::released, this,
            [this, index](QPointF u, Qt::MouseButton b) { grid_released(index, u, b); });
    // A double click only marks the panel; grid_released opens the slot when the button comes up.
    connect(panel.grid, &DayPanelView::double_clicked, this,
            [this, index](QPointF) { ctx_.session.ctx.dbclic[index] = 1; });

    const QFont name_font = make_font(kGothic, 9, true);
    for (int r = 0; r < kRows; ++r) {
        // Rows line up with the grid bands: for panel 0, row 2 starts at 400 + 320 + 30 + 480 =
        // 1230 twips.
        const int band_y = grid_y + kGridBorder + kBand * r;
        QLineEdit* blue = box(c, indexed(n.blue_names, r), 240, band_y, 975, kBand,
                              "color: rgb(0,0,192); background: rgb(192,255,255);"
                              "border-bottom: 1px solid rgb(160,208,208);");
        blue->setFont(name_font);
        panel.blue_name[r] = blue;
        QLineEdit* red = box(c, indexed(n.red_names, r), 10380, band_y, 975, kBand,
                             "color: rgb(128,0,0); background: rgb(255,192,255);"
                             "border-bottom: 1px solid rgb(208,160,208);");
        red->setFont(name_font);
        panel.red_name[r] = red;

        auto* bb = new QPushButton(c);
        bb->setObjectName(indexed(n.blue_buttons, r));
        // 255 twips would reach one pixel into the grid; the buttons stop just short of it.
        bb->setGeometry(px(1200), px(band_y), px(240), px(180));
        bb->setStyleSheet("background: rgb(0,0,255); border: 1px outset rgb(128,128,255);");
        bb->setFocusPolicy(Qt::NoFocus);
        // eventFilter sees the press before clicked is emitted, so open_slot can tell which mouse
        // button opened it.
        bb->installEventFilter(this);
        connect(bb, &QPushButton::clicked, this, [this, index, r] { open_slot(index, kBlue, r); });
        panel.blue_button[r] = bb;
        auto* rb = new QPushButton(c);
        rb->setObjectName(indexed(n.red_buttons, r));
        // The red button sits at the bottom of its band, 180 of the 240 twips high.
        rb->setGeometry(px(10140), px(band_y + kBand - 180), px(240), px(180));
        rb->setStyleSheet("background: rgb(255,0,0); border: 1px outset rgb(255,128,128);");
        rb->setFocusPolicy(Qt::NoFocus);
        rb->installEventFilter(this);
        connect(rb, &QPushButton::clicked, this, [this, index, r] { open_slot(index, kRed, r); });
        panel.red_button[r] = rb;
    }
}

QAction* Form1::add_item(QMenu* menu, const QString& name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // Until its window exists an item stays visible but cannot be chosen.
    a->setEnabled(false);
    actions_.insert(name, a);
    return a;
}

void Form1::build_menus() {
    QMenuBar* bar = menuBar();
    const auto menu = [&](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    // Marks an item as choosable, for the items whose windows this window opens.
    const auto enabled = [](QAction* a) {
        a->setEnabled(true);
        return a;
    };

    QMenu* file = menu("mnu_file", "ファイル");
    const auto file_item = [&](const QString& name, const QString& caption, Files::Mode mode) {
        connect(enabled(add_item(file, name, caption)), &QAction::triggered, this,
                [this, mode] { open_files(mode); });
    };
    file_item("mnuFileOpen", "開く", Files::Mode::Open);
    file_item("mnuFileSave", "保存", Files::Mode::Save);
    file_item("mnu_file_del", "削除", Files::Mode::Delete);
    file->addSeparator();
    add_item(file, "mnu_file_print", "印刷");
    add_item(file, "mnu_file_print_small", "小さめ印刷");
    add_item(file, "mnu_file_print_simple", "簡易印刷");
    add_item(file, "mnu_file_clip", "クリップボードへコピー");
    file->addSeparator();
    connect(enabled(add_item(file, "mnu_file_end", "終了")), &QAction::triggered, this,
            &QWidget::close);

    QMenu* copy = menu("mnu_copy", "コピー");
    add_item(copy, "mnu_copy_slot", "個別コピー");
    add_item(copy, "mnu_copy_day", "曜日毎コピー");

    QMenu* ope = menu("mnu_ope", "操作");
    add_item(ope, "mnu_ope_week", "日付設定");
    connect(enabled(add_item(ope, "mnu_sosa_mem", "メンバー登録")), &QAction::triggered, this,
            &Form1::open_member);
    add_item(ope, "mnu_ope_count", "割り当て状況");
    add_item(ope, "mnu_ope_calendar", "カレンダー");
    add_item(ope, "mnu_ope_sum_day", "曜日毎集計");
    add_item(ope, "mnu_ope_sum_member", "個人毎集計");

    // 最新情報に更新 brings Sunday back to the top.
    QMenu* view = menu("mnu_view", "表示");
    const auto view_item = [&](const QString& name, const QString& caption, int index) {
        connect(enabled(add_item(view, name, caption)), &QAction::triggered, this,
                [this, index] { navigate(index); });
    };
    view_item("mnu_view_refresh", "最新情報に更新", 2);
    view_item("mnu_view_next", "翌日", 0);
    view_item("mnu_view_prev", "前日", 1);
    // Weekday items pass y + 2, so navigate sets scr_no to y.
    for (int y = 0; y < kDays; ++y)
        view_item(QString("mnu_view_yobi_%1").arg(y), yobi_menu(y), y + 2);

    QMenu* clear = menu("mnu_clear", "クリア");
    add_item(clear, "mnu_clear_all", "全部クリア");
    QMenu* clear_day = clear->addMenu("曜日毎クリア");
    clear_day->setObjectName("mnu_clear_day");
    for (int y = 0; y < kDays; ++y) {
        add_item(clear_day, QString("mnu_clear_day_%1").arg(y), yobi_menu(y));
    }
    add_item(clear, "mnu_clear_times", "勤務データ全クリア");
    add_item(clear, "mnu_clear_roster", "シフト勤務表全クリア");
    add_item(clear, "mnu_clear_members", "メンバー登録情報全クリア");

    QMenu* opt = menu("mnu_opt", "オプション");
    add_item(opt, "mnu_opt_day", "一日の設定");
    add_item(opt, "mnu_opt_prn", "印刷の設定");
    add_item(opt, "mnu_opt_etc", "その他");

    QMenu* help = menu("mnu_help", "ヘルプ");
    QMenu* how = help->addMenu("操作方法");
    how->setObjectName("mnu_help_ope");
    const char* const how_topics[] = {
        "勤務データ入力", "日付設定",     "メンバー登録", "割当状況", "カレンダー", "曜日毎集計",
        "個人毎集計",     "ファイル操作", "コピー",       "クリア",   "印刷"};
    // Numbers the topic items in list order: mnu_help_ope_0, mnu_help_ope_1 and so on.
    int i = 0;
    for (const char* topic : how_topics) {
        add_item(how, QString("mnu_help_ope_%1").arg(i++), QString::fromUtf8(topic));
    }
    QMenu* screens = help->addMenu("画面表示");
    screens->setObjectName("mnu_help_scr");
    const char* const screen_topics[] = {"シフト勤務表", "メンバー選択と時間入力", "メンバー登録"};
    i = 0;
    for (const char* topic : screen_topics) {
        add_item(screens, QString("mnu_help_scr_%1").arg(i++), QString::fromUtf8(topic));
    }
    add_item(help, "mnu_help_version", "バージョン情報");
    add_item(help, "mnu_help_manual", "取扱説明書");
}

void Form1::build_bottom_strip() {
    struct Button {
        const char* name;
        const char* caption;
    };
    const Button buttons[] = {{"Command7", "印刷"},          {"Command8", "日付設定"},
                              {"Command9", "メンバー登録"},  {"Command10", "割当状況"},
                              {"Command11", "カレンダー"},   {"Command12_0", "曜日毎集計"},
                              {"Command12_1", "個人毎集計"}, {"Command5", "終了"}};
    int x = 240;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), centralWidget());
        button->setObjectName(b.name);
        button->setGeometry(px(x), px(kBottomY), px(1320), px(375));
        // Every button starts disabled; only the member and exit buttons are enabled and connected
        // below.
        button->setEnabled(false);
        x += 1380;
    }
    auto* member = centralWidget()->findChild<QPushButton*>("Command9");
    member->setEnabled(true);
    connect(member, &QPushButton::clicked, this, &Form1::open_member);
    auto* end = centralWidget()->findChild<QPushButton*>("Command5");
    end->setEnabled(true);
    connect(end, &QPushButton::clicked, this, &QWidget::close);
}

// Reads the day from the left weekday box; callers treat a negative result as no day shown.
int Form1::panel_yobi(int panel) const {
    return yobi_from_short(panels_[panel].weekday[0]->text());
}

void Form1::show_days() {
    const Session& s = ctx_.session;
    const int top = s.ctx.scr_no;
    for (int p = 0; p < 3; ++p) {
        // Days wrap around the week: with kDays days and scr_no = kDays - 1 the panels show days
        // kDays - 1, 0 and 1.
        const int d = (top + p) % kDays;
        Panel& panel = panels_[p];
        const QString date = month_day(s.roster.day(d));
        // Day 0 is shown in red and day 6 in blue.
        const QString colour = d == 0 ? "red" : d == 6 ? "blue" : "black";
        for (int side = 0; side < 2; ++side) {
            panel.date[side]->setText(date);
            panel.weekday[side]->setText(yobi_short(d));
            panel.weekday[side]->setStyleSheet(kWeekdayStyle.arg(colour));
        }
        for (int r = 0; r < kRows; ++r) {
            // Rows in mem_tbl are counted from 1, hence r + 1.
            panel.blue_name[r]->setText(s.roster.mem_tbl[slot_index(d, kBlue, r + 1)]);
            panel.red_name[r]->setText(s.roster.mem_tbl[slot_index(d, kRed, r + 1)]);
        }
    }
    redraw_panels();
}

// Each grid is cleared and then gets both colours' bars for the day its weekday box shows; a panel
// with no day stays blank.
void Form1::redraw_panels() {
    for (int p = 0; p < 3; ++p) {
        const int d = panel_yobi(p);
        DayPanelView* grid = panels_[p].grid;
        grid->clear();
        if (d < 0) continue;
        grid->bars(ctx_.session.roster, d, kBlue);
        grid->bars(ctx_.session.roster, d, kRed);
    }
}

void Form1::fm1_set() {
    ctx_.session.ctx.scr_no = 0;
    show_days();
}

// The chosen colour's bars are drawn again after the highlight so they stay on top of it.
void Form1::redraw_with_highlight(int panel, int colour, int row_index) {
    redraw_panels();
    const int d = panel_yobi(panel);
    if (d < 0) return;
    panels_[panel].grid->highlight(colour, row_index);
    panels_[panel].grid->bars(ctx_.session.roster, d, colour);
}

QString Form1::slot_name_box(int panel, int colour, int row_index) const {
    const Panel& p = panels_[panel];
    return (colour == kBlue ? p.blue_name : p.red_name)[row_index]->text();
}

void Form1::set_slot_name_box(int panel, int colour, int row_index, const QString& name) {
    Panel& p = panels_[panel];
    (colour == kBlue ? p.blue_name : p.red_name)[row_index]->setText(name);
}

// The hour labels and the dialog's hour lists are refreshed even when the press was not a left
// press. Only a left press goes on to store the slot: the row for every day of that colour, the
// day, and the person number colour * kRows + row.
void Form1::open_slot(int panel, int colour, int row_index) {
    relabel_hours();
    if (!timeinputb_) timeinputb_ = new Timeinputb(ctx_, *this);
    timeinputb_->rebuild_hour_lists();
    if (last_row_button_ != Qt::LeftButton) return;
    EditContext& c = ctx_.session.ctx;
    const int yobi = panel_yobi(panel);
    if (yobi < 0) return;
    c.row_no[colour].fill(float(row_index));
    c.dim_yobi_no = yobi;
    c.dim_hito_no = colour * kRows + row_index;
    redraw_with_highlight(panel, colour, row_index);
    timeinputb_->open_on_slot(panel, colour, row_index);
    // Windows that work on other data are closed once the time entry dialog is on this slot.
    close_windows({"member", "weekset", "yobisyukei", "ichinichi"});
}

void Form1::open_member() {
    // The one member dialog of the run; it reloads from the registry whenever it is shown.
    if (!member_) member_ = new Member(ctx_, [this] { fm1_set(); });
    member_->show();
    member_->raise();
    member_->activateWindow();
    close_windows(
        {"timeinputb", "files", "Form2", "copy", "weekset", "yobisyukei", "ichinichi", "help"});
    // A double click pending on any panel is dropped.
    ctx_.session.ctx.dbclic = {0, 0, 0};
}

void Form1::open_files(Files::Mode mode) {
    close_windows({"timeinputb", "copy", "Form2", "member", "weekset", "yobisyukei"});
    if (!files_) {
        files_ = new Files(ctx_, [this] {
            relabel_hours();
            fm1_set();
        });
    }
    files_->start(mode);
}

// Every press on a row button is remembered for open_slot; a right press also shows that row's
// member's pay details near the panel.
void Form1::row_button_pressed(int panel, int colour, int row_index, Qt::MouseButton button) {
    last_row_button_ = button;
    if (button != Qt::RightButton) return;
    if (!hito_jyoho_) hito_jyoho_ = new HitoJyoho();
    hito_jyoho_->fill(pay_view(ctx_.session.members, slot_name_box(panel, colour, row_index)));
    const int tops[] = {800, 3000, 5300};
    hito_jyoho_->move(main_frame().topLeft() +
                      QPoint(px(colour == kBlue ? 1700 : 7000), px(tops[panel])));
    hito_jyoho_->show();
}

// Line input works only while the time entry dialog is visible, its line input is on, and the
// panel is the dialog's current panel.
bool Form1::line_input_on(int panel) const {
    return timeinputb_ && timeinputb_->isVisible() && timeinputb_->line_input() &&
           panel == ctx_.session.ctx.now_scr;
}

void Form1::line_input_redraw() {
    const EditContext& c = ctx_.session.ctx;
    // dim_hito_no was stored as colour * kRows + row, so values of kRows and above belong to red.
    const int colour = c.dim_hito_no >= kRows ? kRed : kBlue;
    redraw_with_highlight(c.now_scr, colour, int(c.row_no[colour][c.dim_yobi_no]));
}

void Form1::grid_pressed(int panel, QPointF units, Qt::MouseButton button) {
    if (timeinputb_ && timeinputb_->isVisible()) timeinputb_->raise();
    Session& s = ctx_.session;
    // The grid reports positions in its own units; dividing by units per hour gives the hour
    // offset from the day's start.
    const double t = units.x() / draw::kUnitsPerHour;
    if (button == Qt::RightButton) {
        const int yobi = panel_yobi(panel);
        // A right press outside every band falls back to the first blue row.
        const Band band = band_at(units.y(), false).value_or(Band{kBlue, 0});
        const int n = band.colour * kRows + band.row_index;
        // No period under the pointer, or no day on this panel, shows nothing.
        const std::optional<int> k = yobi < 0 ? std::nullopt : period_at(s.roster, yobi, n, t);
        if (!k) return;
        if (!kinmu_) kinmu_ = new Kinmu();
        kinmu_->fill(
            slot_name_box(panel, band.colour, band.row_index),
            period_text(s.roster.start(yobi, n, *k), s.roster.end(yobi, n, *k), s.options.s_time),
            band.colour == kBlue);
        kinmu_->move(main_frame().topLeft() +
                     QPoint(px(1440 + units.x() + 300),
                            px(kPanelY[panel] + kGridBelowHeader + units.y() + 850)));
        kinmu_->show();
        return;
    }
    if (button != Qt::LeftButton || !line_input_on(panel)) return;
    // The press time is snapped to the option step and kept both relative to the day start and as
    // clock text for the label.
    const Snapped at = snap(t, s.options.s_time, s.options.tani);
    s.ctx.line_st = at.relative;
    s.ctx.line_st_d = at.clock;
    s.ctx.line_st_en = 1;
    timeinputb_->set_line_label(at.clock + "～--:--");
    line_input_redraw();
}

void Form1::grid_moved(int panel, QPointF units, Qt::MouseButtons buttons) {
    Session& s = ctx_.session;
    // A move only extends a line that a left press on this panel started; a right-button drag is
    // ignored.
    if (s.ctx.line_st_en != 1 || buttons == Qt::RightButton || !line_input_on(panel)) return;
    const double t = units.x() / draw::kUnitsPerHour;
    timeinputb_->set_line_label(s.ctx.line_st_d + "～" +
                                drag_end_text(t, s.options.s_time, s.options.tani, false));
    line_input_redraw();
    // The rubber band runs from the stored start to the pointer, and past 24 hours its end is held
    // at a fixed x.
    const double start_x = relative_hours(s.ctx.line_st) * draw::kUnitsPerHour;
    const double end_x = t > 24 ? 8544 : units.x();
    const int colour = s.ctx.dim_hito_no >= kRows ? kRed : kBlue;
    panels_[panel].grid->rubber_band(start_x, end_x,
                                     kBlackLine[int(s.ctx.row_no[colour][s.ctx.dim_yobi_no])]);
}

void Form1::grid_released(int panel, QPointF units, Qt::MouseButton button) {
    EditContext& c = ctx_.session.ctx;
    // A left release after a double click opens the slot under the pointer; any other release ends
    // a line in progress.
    if (c.dbclic[panel] == 1 && button == Qt::LeftButton) {
        if (const std::optional<Band> band = band_at(units.y(), true)) {
            last_row_button_ = Qt::LeftButton;
            open_slot(panel, band->colour, band->row_index);
        }
    } else if (c.line_st_en == 1) {
        c.line_st_en = 0;
    }
    if (button == Qt::RightButton && kinmu_) kinmu_->close();
    // The double-click mark is always cleared, so it applies to one release only.
    c.dbclic[panel] = 0;
}

bool Form1::margin_event(QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    Session& s = ctx_.session;
    const double x = me->position().x() * 15;  // window units are twips
    const double y = me->position().y() * 15;
    if (event->type() == QEvent::MouseButtonPress) {
        if (timeinputb_ && timeinputb_->isVisible()) timeinputb_->raise();
        const int panel = s.ctx.now_scr;
        // Vertical range of the active panel in client twips: from 360 + 2400 * panel for 2400
        // twips.
        const double top = 360 + 2400 * panel;
        // A left press left of x 1500 inside that range starts a line that begins on the previous
        // day; anything else passes on.
        if (me->button() != Qt::LeftButton || !line_input_on(panel) || x >= 1500 || y <= top ||
            y >= top + 2400) {
            return false;
        }
        s.ctx.line_st = QStringLiteral("前日");
        s.ctx.line_st_d = QStringLiteral("前日");
        s.ctx.line_st_en = 1;
        timeinputb_->set_line_label(QStringLiteral("前日～--:--"));
        line_input_redraw();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        // Only a line begun in the margin is extended here; lines begun on the grid are handled by
        // grid_moved.
        if (s.ctx.line_st_en != 1 || s.ctx.line_st != QStringLiteral("前日") ||
            !line_input_on(s.ctx.now_scr)) {
            return false;
        }
        const double t = (x * 0.9896907216494846 - 1455) / draw::kUnitsPerHour;
        timeinputb_->set_line_label("前日～" +
                                    drag_end_text(t, s.options.s_time, s.options.tani, true));
        line_input_redraw();
        const int colour = s.ctx.dim_hito_no >= kRows ? kRed : kBlue;
        panels_[s.ctx.now_scr].grid->rubber_band(
            0, t > 24 ? 8544 : t * draw::kUnitsPerHour,
            kBlackLine[int(s.ctx.row_no[colour][s.ctx.dim_yobi_no])]);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // A release always ends the line, but the event still passes on.
        s.ctx.line_st_en = 0;
        return false;
    }
    return false;
}

// Row button presses and releases are only observed, never consumed, so the button's own clicked
// signal still fires.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget()) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            return margin_event(event);
        }
        return false;
    }
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    for (int p = 0; p < 3; ++p) {
        for (int colour : {kBlue, kRed}) {
            const auto& buttons = colour == kBlue ? panels_[p].blue_button : panels_[p].red_button;
            for (int r = 0; r < kRows; ++r) {
                // The watched object is found by comparing it with every row button of every panel
                // and colour.
                if (watched != buttons[r]) continue;
                auto* me = static_cast<QMouseEvent*>(event);
                if (type == QEvent::MouseButtonPress) {
                    row_button_pressed(p, colour, r, me->button());
                } else if (me->button() == Qt::RightButton && hito_jyoho_) {
                    hito_jyoho_->close();
                }
                return false;
            }
        }
    }
    return false;
}

void Form1::relabel_hours() {
    for (Panel& panel : panels_) {
        for (int i = 0; i <= 24; ++i) {
            panel.hour[i]->setText(hour_scale_label(i, ctx_.session.options.s_time));
        }
    }
}

// Index 0 steps forward and 1 back with wraparound; from scr_no 0, index 1 gives (0 + kDays - 1) %
// kDays = kDays - 1.
void Form1::navigate(int index) {
    Session& s = ctx_.session;
    close_windows({"ichinichi", "help"});
    if (index == 0)
        s.ctx.scr_no = (s.ctx.scr_no + 1) % kDays;
    else if (index == 1)
        s.ctx.scr_no = (s.ctx.scr_no + kDays - 1) % kDays;
    else
        s.ctx.scr_no = index - 2;
    show_days();
    // Dialogs tied to the old slot or day are closed after the panels change, and pending double
    // clicks are dropped.
    close_windows({"timeinputb", "weekset", "member", "yobisyukei"});
    s.ctx.dbclic = {0, 0, 0};
}

void Form1::load() {
    Session& s = ctx_.session;
    const Warn warn = [this](const QString& text) { ctx_.boxes.warning(nullptr, text); };
    load_data_folder(s, warn);
    load_day(s, warn);
    load_yobimem(s, warn);
    s.ctx.scr_no = 0;
    load_members(s, warn);
    load_time(s, warn);
    // Hour labels depend on the start-time option, so they are redrawn only when the options file
    // was read.
    if (load_opt(s, warn)) relabel_hours();
    load_teabua(s, warn);
    s.ctx.n_scr_no = 0;

    // Centred horizontally, top edge at the top of the screen.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // The window is centred horizontally in the available area, with its top edge at the top
        // of that area.
        move(avail.x() + (avail.width() - frameGeometry().width()) / 2, avail.y());
    }
    s.ctx.dbclic = {0, 0, 0};
    s.ctx.line_st_en = 0;
    show_days();
    ctx_.store_missing(nullptr);
}

// Matches visible top-level windows by object name, skipping this window; a name with no open
// window does nothing.
void Form1::close_windows(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && w->objectName() == QLatin1String(name) && w->isVisible()) w->close();
        }
    }
}

// Named windows close first in kCloseOrder; a second pass closes any top-level window still
// visible.
void Form1::close_secondary_windows() {
    for (const char* name : kCloseOrder) close_windows({name});
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible()) w->close();
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    // After the user has confirmed once, later close events are accepted without asking again.
    if (exiting_) {
        event->accept();
        return;
    }
    if (!ctx_.boxes.ask_yes_no(this, kTitleCaution, kExitQuestion)) {
        event->ignore();
        return;
    }
    exiting_ = true;
    // A failed safety copy is reported, but the exit still goes ahead.
    if (!store_safety_copy(ctx_.session)) {
        ctx_.report_write_failure(this, ctx_.session.folder.data_file(kSafetyCopyName));
    }
    close_secondary_windows();
    event->accept();
    emit exited();
}

}  // namespace hm::ui
