#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>

#include "calc/work_rules.h"
#include "core/check_settings.h"
#include "core/data_files.h"
#include "core/help_file.h"
#include "core/time_entry.h"
#include "draw/day_panel.h"
#include "draw/week_sheet.h"
#include "ui/common/fonts.h"
#include "ui/main_window/day_panel_view.h"
#include "ui/pay_tip/pay_tip.h"
#include "ui/period_tip/period_tip.h"
#include "ui/time_entry/time_entry.h"

namespace hm::ui {

namespace {

// ---- Geometry, in twips (window units) ----
constexpr int kWidth = 11520;
constexpr int kClientHeight = 8160;  // the bottom strip ends at 8055

// Top strip: the title, and the nine navigation buttons from 翌日 to 土.
constexpr QRect kTitle{240, 60, 2280, 300};
constexpr int kNavX = 3960;
constexpr int kNavStep = 840;
constexpr int kNavY = 60;
constexpr QSize kNavSize{615, 255};

// Day panels: top, middle, bottom. The header line holds the date and weekday boxes at either
// side and the hour labels above the grid; the grid follows below.
constexpr int kPanelY[] = {400, 2800, 5200};
constexpr int kDateX[] = {240, 10360};
constexpr int kWeekdayX[] = {840, 10960};
constexpr QSize kDateSize{615, 285};
constexpr QSize kWeekdaySize{375, 285};
constexpr int kHourLabelStep = 360;
constexpr int kHourLabelSize = 255;
constexpr int kGridX = 1440;
constexpr int kGridBelowHeader = 320;
constexpr QSize kGridSize{8680, 1980};
constexpr int kGridBorder = 30;  // the sunken border of a grid, 2 pixels
constexpr int kBand = 240;       // one row band of a grid
constexpr int kBlueNameX = 240;
constexpr int kRedNameX = 10380;
constexpr int kNameWidth = 975;
// 255 twips would reach one pixel into the grid; the buttons stop just short of it.
constexpr int kBlueButtonX = 1200;
constexpr int kRedButtonX = 10140;
constexpr QSize kRowButtonSize{240, 180};

// Bottom strip.
constexpr int kBottomY = 7680;
constexpr int kBottomX = 240;
constexpr int kBottomStep = 1380;
constexpr QSize kBottomSize{1320, 375};

// Pop-ups, from the main window's top left: the pay window by the row button's colour and
// panel, the period window beside the pointer on a grid.
constexpr int kPayPopupX[] = {1700, 7000};  // blue, red
constexpr int kPayPopupY[] = {800, 3000, 5300};
constexpr QPoint kPeriodPopupOffset{300, 850};
// The week selection and the head-count chart open this far in from the main window's corner.
constexpr int kFromMainOffset = 10;

// Line input from the margin: a press left of kMarginRight within the band of the edited panel
// starts a line on the previous day; the drag maps window x onto grid units with the scale and
// offset the margin drag has always used.
constexpr int kMarginRight = 1500;
constexpr int kMarginBandTop = 360;
constexpr int kMarginBandHeight = 2400;
constexpr double kMarginScale = 0.9896907216494846;
constexpr double kMarginOffset = 1455;
// Where a rubber band drawn past the end of the day stops, in panel units.
constexpr double kRubberBandEnd = 8544;

const QString kWeekdayStyle =
    QStringLiteral("background: rgb(192,255,255); border: 1px solid rgb(128,128,128); color: %1;");

const QString kCaption = QStringLiteral("ハレモリ ＺＥＮＴＡ");
// Printing and the clipboard.
const QString kPrinterReady = QStringLiteral(
    "プリンターの準備はＯＫですか？\r\nﾌﾟﾘﾝﾀｰの設定で用紙サイズはＡ４にして下さい。");
const QString kAskPrint = QStringLiteral("シフト勤務表の印刷を実行します。") + kPrinterReady;
const QString kAskSmallPrint =
    QStringLiteral("シフト勤務表の小さめ印刷を実行します。") + kPrinterReady;
const QString kAskSimplePrint =
    QStringLiteral("シフト勤務表の簡易印刷を実行します。") + kPrinterReady;
const QString kAskClipboard = QStringLiteral("クリップボードにコピーします。");
const QString kCopied = QStringLiteral("クリップボードにコピーしました。");
const QString kSheetTitle = QStringLiteral("シフト勤務表");
constexpr int kOutputTop = 200;  // twips below the top of the screen
// The 編集 menu.
const QString kUndo = QStringLiteral("元に戻す");
const QString kRedo = QStringLiteral("やり直し");
const QString kHistoryTip = QStringLiteral(
    "時間入力（メンバー選択、手当・売上を含む）、コピー、クリアによる勤務表の変更を、"
    "この実行中に限り元に戻します。"
    "ファイルを開く、メンバー登録、日付設定、全部クリアは元に戻せません。"
    "これらで勤務表が置き換わると、それより前の変更は元に戻せなくなります。");
const QString kExitQuestion = QStringLiteral("プログラムを終了します。大丈夫ですか？");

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

// Keyboard shortcuts of the menu items. A shortcut acts only while its item is enabled, so each
// works from the day its command does.
struct MenuShortcut {
    const char* action;
    QKeySequence key;
};
const MenuShortcut kMenuShortcuts[] = {
    {"mnuFileOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
    {"mnuFileSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"mnu_file_insatsu", QKeySequence(Qt::CTRL | Qt::Key_P)},
    {"mnu_edit_undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    {"mnu_edit_redo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
};

// F1 shows the help topic of the window in front, through its ヘルプ menu item. Windows without
// a row here have no help of their own.
struct WindowHelp {
    const char* window;
    const char* action;
};
const WindowHelp kWindowHelp[] = {
    {"mainWindow", "mnu_Gamen_shift"},      // シフト勤務表
    {"timeEntryDialog", "mnu_Gamen_time"},  // メンバー選択と時間入力
    {"memberDialog", "mnu_Gamen_mem"},      // メンバー登録
};

// Windows closed at exit, in this order; anything else still open follows.
const char* const kCloseOrder[] = {
    "timeEntryDialog",  "calendarWindow", "weekFilesDialog", "headCountWindow", "memberDialog",
    "weekSelectDialog", "summaryWindow",  "copyDialog",      "periodTip",       "splashScreen",
    "payTip",           "helpWindow",     "outputWindow"};

QString indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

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
    client->setFixedSize(px(kWidth), px(kClientHeight));
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::white);
    client->setPalette(pal);
    setCentralWidget(client);
    client->installEventFilter(this);
    build_menus();
    build_top_strip();
    for (int i = 0; i < 3; ++i) build_panel(i);
    build_bottom_strip();
    build_status_line();
    // Ctrl+Z and Ctrl+Y belong to the 編集 menu even while a name box has the focus.
    for (QLineEdit* e : client->findChildren<QLineEdit*>()) e->installEventFilter(this);
}

// The pop-ups and the time entry dialog are windows of their own that work on this window.
MainWindow::~MainWindow() {
    ctx_.session.history.set_on_change({});
    delete time_entry_.data();
    delete pay_tip_.data();
    delete kinmu_.data();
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
}

void MainWindow::build_top_strip() {
    QWidget* c = centralWidget();
    auto* title = new QLabel(QStringLiteral("　シフト勤務表"), c);
    title->setObjectName("Label3");
    title->setFont(make_font(kPMincho, 12, true, true));
    title->setStyleSheet("color: rgb(128,0,0); background: rgb(192,255,255);");
    title->setGeometry(px(kTitle));

    const char* const captions[] = {"翌日", "前日", "日", "月", "火", "水", "木", "金", "土"};
    for (int i = 0; i < 9; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), c);
        b->setObjectName(indexed("Command13", i));
        b->setGeometry(px({QPoint(kNavX + kNavStep * i, kNavY), kNavSize}));
        QString style = "padding: 0px;";
        if (i == 2) style = "padding: 0px; background: rgb(255,128,128); border: 1px solid gray;";
        if (i == 8) style = "padding: 0px; background: rgb(128,255,255); border: 1px solid gray;";
        b->setStyleSheet(style);
        connect(b, &QPushButton::clicked, this, [this, i] { navigate(i); });
    }
}

void MainWindow::build_panel(int index) {
    QWidget* c = centralWidget();
    const PanelNames& n = kPanelNames[index];
    Panel& panel = panels_[index];
    const int y = kPanelY[index];

    const QString date_style =
        "background: rgb(255,224,192); color: black; border: 1px solid rgb(128,128,128);";
    const QString weekday_style = kWeekdayStyle.arg("black");
    for (int side = 0; side < 2; ++side) {
        QLineEdit* d = box(c, n.date[side], {QPoint(kDateX[side], y), kDateSize}, date_style);
        d->setAlignment(Qt::AlignCenter);
        d->setReadOnly(true);
        panel.date[side] = d;
        QLineEdit* w =
            box(c, n.weekday[side], {QPoint(kWeekdayX[side], y), kWeekdaySize}, weekday_style);
        w->setAlignment(Qt::AlignCenter);
        w->setReadOnly(true);
        w->setFont(make_font(kPGothic, 11.25, true));
        panel.weekday[side] = w;
    }
    for (int i = 0; i <= 24; ++i) {
        auto* l = new QLabel(design_hour_label(i), c);
        l->setObjectName(indexed(n.hours, i));
        l->setGeometry(px({kGridX + kHourLabelStep * i, y, kHourLabelSize, kHourLabelSize}));
        l->setFont(make_font(kGothic, 8));
        l->setStyleSheet("background: rgb(255,255,0);");
        panel.hour[i] = l;
    }

    const int grid_y = y + kGridBelowHeader;
    panel.grid = new DayPanelView(c);
    panel.grid->setObjectName(n.grid);
    panel.grid->setGeometry(px({QPoint(kGridX, grid_y), kGridSize}));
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
        const int band_y = grid_y + kGridBorder + kBand * r;
        QLineEdit* blue = box(c, indexed(n.blue_names, r), {kBlueNameX, band_y, kNameWidth, kBand},
                              "color: rgb(0,0,192); background: rgb(192,255,255);"
                              "border-bottom: 1px solid rgb(160,208,208);");
        blue->setFont(name_font);
        panel.blue_name[r] = blue;
        QLineEdit* red = box(c, indexed(n.red_names, r), {kRedNameX, band_y, kNameWidth, kBand},
                             "color: rgb(128,0,0); background: rgb(255,192,255);"
                             "border-bottom: 1px solid rgb(208,160,208);");
        red->setFont(name_font);
        panel.red_name[r] = red;

        auto* bb = new QPushButton(c);
        bb->setObjectName(indexed(n.blue_buttons, r));
        bb->setGeometry(px({QPoint(kBlueButtonX, band_y), kRowButtonSize}));
        bb->setStyleSheet("background: rgb(0,0,255); border: 1px outset rgb(128,128,255);");
        bb->setFocusPolicy(Qt::NoFocus);
        bb->installEventFilter(this);
        connect(bb, &QPushButton::clicked, this, [this, index, r] { open_slot(index, kBlue, r); });
        panel.blue_button[r] = bb;
        auto* rb = new QPushButton(c);
        rb->setObjectName(indexed(n.red_buttons, r));
        rb->setGeometry(
            px({QPoint(kRedButtonX, band_y + kBand - kRowButtonSize.height()), kRowButtonSize}));
        rb->setStyleSheet("background: rgb(255,0,0); border: 1px outset rgb(255,128,128);");
        rb->setFocusPolicy(Qt::NoFocus);
        rb->installEventFilter(this);
        connect(rb, &QPushButton::clicked, this, [this, index, r] { open_slot(index, kRed, r); });
        panel.red_button[r] = rb;
    }
}

QAction* MainWindow::add_item(QMenu* menu, const QString& name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // Until its window exists an item stays visible but cannot be chosen.
    a->setEnabled(false);
    actions_.insert(name, a);
    return a;
}

void MainWindow::build_menus() {
    QMenuBar* bar = menuBar();
    const auto menu = [&](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    const auto enabled = [](QAction* a) {
        a->setEnabled(true);
        return a;
    };

    QMenu* file = menu("mnu_file", "ファイル");
    const auto file_item = [&](const QString& name, const QString& caption,
                               WeekFilesDialog::Mode mode) {
        connect(enabled(add_item(file, name, caption)), &QAction::triggered, this,
                [this, mode] { open_files(mode); });
    };
    file_item("mnuFileOpen", "開く", WeekFilesDialog::Mode::Open);
    file_item("mnuFileSave", "保存", WeekFilesDialog::Mode::Save);
    file_item("mnu_file_del", "削除", WeekFilesDialog::Mode::Delete);
    file->addSeparator();
    connect(enabled(add_item(file, "mnu_file_insatsu", "印刷")), &QAction::triggered, this,
            [this] { print_sheet(1.0); });
    connect(enabled(add_item(file, "mnu_file_insatsu_syo", "小さめ印刷")), &QAction::triggered,
            this, [this] { print_sheet(0.9); });
    connect(enabled(add_item(file, "mnu_file_insatsu_kan", "簡易印刷")), &QAction::triggered, this,
            &MainWindow::simple_print);
    connect(enabled(add_item(file, "mnu_file_clip", "クリップボードへコピー")), &QAction::triggered,
            this, &MainWindow::copy_to_clipboard);
    file->addSeparator();
    connect(enabled(add_item(file, "mnu_file_end", "終了")), &QAction::triggered, this,
            &QWidget::close);

    QMenu* copy = menu("mnu_copy", "コピー");
    connect(enabled(add_item(copy, "mnu_copy_slot", "個別コピー")), &QAction::triggered, this,
            [this] { open_copy(CopyMode::Slot); });
    connect(enabled(add_item(copy, "mnu_copy_day", "曜日毎コピー")), &QAction::triggered, this,
            [this] { open_copy(CopyMode::Weekday); });

    QMenu* ope = menu("mnu_ope", "操作");
    connect(enabled(add_item(ope, "mnu_sousa_hiduke", "日付設定")), &QAction::triggered, this,
            &MainWindow::open_week_select);
    connect(enabled(add_item(ope, "mnu_sosa_mem", "メンバー登録")), &QAction::triggered, this,
            &MainWindow::open_member);
    connect(enabled(add_item(ope, "mnu_sousa_wariate", "割り当て状況")), &QAction::triggered, this,
            &MainWindow::open_chart);
    connect(enabled(add_item(ope, "mnu_sousa_caren", "カレンダー")), &QAction::triggered, this,
            &MainWindow::open_calendar);
    connect(enabled(add_item(ope, "mnu_sousa_yobi", "曜日毎集計")), &QAction::triggered, this,
            [this] { open_summary(calc::SummaryMode::Weekday); });
    connect(enabled(add_item(ope, "mnu_sosa_kojin", "個人毎集計")), &QAction::triggered, this,
            [this] { open_summary(calc::SummaryMode::Member); });
    connect(enabled(add_item(ope, "mnu_sousa_check", "勤務チェック")), &QAction::triggered, this,
            &MainWindow::open_check);

    // 最新情報に更新 brings Sunday back to the top.
    QMenu* view = menu("mnu_view", "表示");
    const auto view_item = [&](const QString& name, const QString& caption, int index) {
        connect(enabled(add_item(view, name, caption)), &QAction::triggered, this,
                [this, index] { navigate(index); });
    };
    view_item("mnu_view_refresh", "最新情報に更新", 2);
    view_item("mnu_view_next", "翌日", 0);
    view_item("mnu_view_prev", "前日", 1);
    for (int y = 0; y < kDays; ++y)
        view_item(QString("mnu_view_yobi_%1").arg(y), weekday_name(y), y + 2);

    QMenu* clear = menu("mnu_clear", "クリア");
    const auto clear_item = [&](QMenu* m, const QString& name, const QString& caption,
                                ClearKind kind, int yobi = 0) {
        connect(enabled(add_item(m, name, caption)), &QAction::triggered, this,
                [this, kind, yobi] { this->clear(kind, yobi); });
    };
    clear_item(clear, "mnu_all_clr", "全部クリア", ClearKind::All);
    QMenu* clear_day = clear->addMenu("曜日毎クリア");
    clear_day->setObjectName("mnu_clear_day");
    for (int y = 0; y < kDays; ++y) {
        clear_item(clear_day, QString("mnu_%1_clr").arg(kWeekdayPrefixes[y]), weekday_name(y),
                   ClearKind::Weekday, y);
    }
    clear_item(clear, "mnu_kinmu_clr", "勤務データ全クリア", ClearKind::WorkData);
    clear_item(clear, "mnu_shift_clr", "シフト勤務表全クリア", ClearKind::Roster);
    clear_item(clear, "mnu_jyoho_clr", "メンバー登録情報全クリア", ClearKind::MemberInfo);

    QMenu* opt = menu("mnu_opt", "オプション");
    const std::pair<const char*, const char*> options[] = {
        {"mnu_opt_day", "一日の設定"}, {"mnu_opt_prn", "印刷の設定"}, {"mnu_opt_etc", "その他"}};
    for (int g = 0; g < 3; ++g) {
        connect(enabled(add_item(opt, options[g].first, options[g].second)), &QAction::triggered,
                this, [this, g] { open_options(OptionsDialog::Group(g)); });
    }

    QMenu* help = menu("mnu_help", "ヘルプ");
    QMenu* how = help->addMenu("操作方法");
    how->setObjectName("mnu_help_ope");
    struct Topic {
        const char* name;
        const char* caption;
    };
    // The control names are the older program's own, spelling included.
    const Topic how_topics[] = {{"mnu_Help_kinmu", "勤務データ入力"},
                                {"mnu_Help_yobi", "日付設定"},
                                {"munu_Help_mem", "メンバー登録"},
                                {"mnu_Help_wariate", "割当状況"},
                                {"mnu_Help_cren", "カレンダー"},
                                {"mnu_Help_ysyu", "曜日毎集計"},
                                {"mnu_Help_kojin", "個人毎集計"},
                                {"mnu_Help_file", "ファイル操作"},
                                {"mnu_Help_Copy", "コピー"},
                                {"mnu_Help_clr", "クリア"},
                                {"mnu_Help_print", "印刷"}};
    for (const Topic& t : how_topics) add_item(how, t.name, QString::fromUtf8(t.caption));
    // The topic table lists the fourteen items in menu order.
    const auto wire_topics = [this] {
        for (int no = 0; no < kHelpTopics; ++no) {
            QAction* a = actions_.value(QString::fromUtf8(kHelpTopicTable[no].action));
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, [this, no] { open_help(no); });
        }
    };
    QMenu* screens = help->addMenu("画面表示");
    screens->setObjectName("mnu_help_scr");
    const Topic screen_topics[] = {{"mnu_Gamen_shift", "シフト勤務表"},
                                   {"mnu_Gamen_time", "メンバー選択と時間入力"},
                                   {"mnu_Gamen_mem", "メンバー登録"}};
    for (const Topic& t : screen_topics) add_item(screens, t.name, QString::fromUtf8(t.caption));
    wire_topics();
    connect(enabled(add_item(help, "mnu_help_ver", "バージョン情報")), &QAction::triggered, this,
            &MainWindow::show_version);
    connect(enabled(add_item(help, "mnu_help_tori", "取扱説明書")), &QAction::triggered, this,
            &MainWindow::open_manual);

    // Last, so that the older menus keep their places.
    QMenu* edit = menu("mnu_edit", "編集");
    edit->setToolTipsVisible(true);
    connect(add_item(edit, "mnu_edit_undo", kUndo), &QAction::triggered, this,
            [this] { take_history_step(true); });
    connect(add_item(edit, "mnu_edit_redo", kRedo), &QAction::triggered, this,
            [this] { take_history_step(false); });
    for (QAction* a : edit->actions()) a->setToolTip(kHistoryTip);
    edit->menuAction()->setToolTip(kHistoryTip);
    ctx_.session.history.set_on_change([this] { follow_history(); });
    follow_history();

    build_shortcuts();
}

void MainWindow::build_shortcuts() {
    for (const MenuShortcut& s : kMenuShortcuts) actions_.value(s.action)->setShortcut(s.key);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, &MainWindow::help_for_front_window);
}

void MainWindow::help_for_front_window() {
    const QWidget* front = QApplication::activeWindow();
    if (!front) return;
    for (const WindowHelp& h : kWindowHelp) {
        if (front->objectName() == QLatin1String(h.window)) {
            // A disabled item ignores the trigger.
            actions_.value(h.action)->trigger();
            return;
        }
    }
}

void MainWindow::build_bottom_strip() {
    struct Button {
        const char* name;
        const char* caption;
    };
    const Button buttons[] = {{"Command7", "印刷"},          {"Command8", "日付設定"},
                              {"Command9", "メンバー登録"},  {"Command10", "割当状況"},
                              {"Command11", "カレンダー"},   {"Command12_0", "曜日毎集計"},
                              {"Command12_1", "個人毎集計"}, {"Command5", "終了"}};
    int x = kBottomX;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), centralWidget());
        button->setObjectName(b.name);
        button->setGeometry(px({QPoint(x, kBottomY), kBottomSize}));
        button->setEnabled(false);
        x += kBottomStep;
    }
    auto* member = centralWidget()->findChild<QPushButton*>("Command9");
    member->setEnabled(true);
    connect(member, &QPushButton::clicked, this, &MainWindow::open_member);
    for (int mode = 0; mode < 2; ++mode) {
        auto* summary = centralWidget()->findChild<QPushButton*>(QString("Command12_%1").arg(mode));
        summary->setEnabled(true);
        connect(summary, &QPushButton::clicked, this,
                [this, mode] { open_summary(calc::SummaryMode(mode)); });
    }
    const std::pair<const char*, void (MainWindow::*)()> windows[] = {
        {"Command8", &MainWindow::open_week_select},
        {"Command10", &MainWindow::open_chart},
        {"Command11", &MainWindow::open_calendar}};
    for (const auto& [name, open] : windows) {
        auto* b = centralWidget()->findChild<QPushButton*>(name);
        b->setEnabled(true);
        connect(b, &QPushButton::clicked, this, open);
    }
    auto* print = centralWidget()->findChild<QPushButton*>("Command7");
    print->setEnabled(true);
    connect(print, &QPushButton::clicked, this, &MainWindow::print_button);
    auto* end = centralWidget()->findChild<QPushButton*>("Command5");
    end->setEnabled(true);
    connect(end, &QPushButton::clicked, this, &QWidget::close);
}

// Below the client area, which keeps its fixed size: the window grows by the line's height.
void MainWindow::build_status_line() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    check_status_ = new QPushButton(bar);
    check_status_->setObjectName("check_status");
    check_status_->setFlat(true);
    check_status_->setFont(make_font(kPGothic, 9.75));
    check_status_->setStyleSheet("text-align: left; padding: 0px 6px;");
    check_status_->setToolTip(QStringLiteral("クリックすると勤務チェックを開きます。"));
    check_status_->setCursor(Qt::PointingHandCursor);
    bar->addWidget(check_status_, 1);
    connect(check_status_, &QPushButton::clicked, this, &MainWindow::open_check);
    refresh_check(true);
}

void MainWindow::refresh_check(bool force) {
    if (!check_status_) return;  // not built yet
    const Session& s = ctx_.session;
    CheckedInput now{s.roster.period_times, s.roster.line_names, s.options.day_start,
                     s.check.settings};
    if (!force && checked_ && *checked_ == now) return;
    checked_ = std::move(now);
    const std::vector<calc::Finding> found =
        calc::check_week(s.roster, s.members, s.options, s.check.settings);
    check_status_->setText(check_status_text(int(found.size())));
    if (work_check_ && work_check_->isVisible()) work_check_->refresh();
}

void MainWindow::open_check() {
    if (!work_check_) work_check_ = new WorkCheckWindow(ctx_, [this] { refresh_check(true); });
    work_check_->open_from_main(main_frame());
}

void MainWindow::open_help(int help_no) {
    // One help window for the run, so that 次のヘルプ goes on from the topic last chosen.
    if (!help_) help_ = new HelpWindow(ctx_);
    help_->open_topic(help_no);
}

void MainWindow::show_version() {
    ctx_.boxes.show(this, QStringLiteral("バージョン表示"),
                    QStringLiteral("バージョンは、Ver.　3．1　です。（2009.4.18）　"), Icon::None,
                    Buttons::Ok);
}

void MainWindow::open_manual() {
    if (!manual_notice_) manual_notice_ = new ManualNotice();
    manual_notice_->open_from_main(main_frame());
}

int MainWindow::panel_yobi(int panel) const { return (top_weekday_ + panel) % kDays; }

void MainWindow::show_days() {
    const Session& s = ctx_.session;
    for (int p = 0; p < 3; ++p) {
        const int d = panel_yobi(p);
        Panel& panel = panels_[p];
        const QString date = month_day(s.roster.day(d));
        const QString colour = d == 0 ? "red" : d == 6 ? "blue" : "black";
        for (int side = 0; side < 2; ++side) {
            panel.date[side]->setText(date);
            panel.weekday[side]->setText(weekday_letter(d));
            panel.weekday[side]->setStyleSheet(kWeekdayStyle.arg(colour));
        }
        for (int r = 0; r < kRows; ++r) {
            panel.blue_name[r]->setText(s.roster.line_names[slot_index(d, kBlue, r + 1)]);
            panel.red_name[r]->setText(s.roster.line_names[slot_index(d, kRed, r + 1)]);
        }
    }
    redraw_panels();
}

void MainWindow::redraw_panels() {
    for (int p = 0; p < 3; ++p) {
        const int d = panel_yobi(p);
        DayPanelView* grid = panels_[p].grid;
        grid->clear();
        grid->bars(ctx_.session.roster, d, kBlue);
        grid->bars(ctx_.session.roster, d, kRed);
    }
    refresh_check();
}

void MainWindow::reset_view() {
    top_weekday_ = 0;
    show_days();
}

void MainWindow::redraw_with_highlight(int panel, int colour, int row_index) {
    redraw_panels();
    const int d = panel_yobi(panel);
    panels_[panel].grid->highlight(colour, row_index);
    panels_[panel].grid->bars(ctx_.session.roster, d, colour);
}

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

void MainWindow::open_slot(int panel, int colour, int row_index) {
    relabel_hours();
    if (!time_entry_) time_entry_ = new TimeEntryDialog(ctx_, *this);
    time_entry_->rebuild_hour_lists();
    if (last_row_button_ != Qt::LeftButton) return;
    edited_ = EditedSlot{panel, SlotId{panel_yobi(panel), colour, row_index}};
    redraw_with_highlight(panel, colour, row_index);
    time_entry_->open_on_slot(edited_);
    close_windows({"memberDialog", "weekSelectDialog", "summaryWindow", "optionsDialog"});
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::open_member() {
    // The one member dialog of the run; it reloads from the registry whenever it is shown.
    if (!member_) member_ = new MemberDialog(ctx_, [this] { reset_view(); });
    member_->show();
    member_->raise();
    member_->activateWindow();
    close_windows({"timeEntryDialog", "weekFilesDialog", "headCountWindow", "copyDialog",
                   "weekSelectDialog", "summaryWindow", "optionsDialog", "helpWindow"});
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::open_options(OptionsDialog::Group group) {
    close_windows({"timeEntryDialog", "copyDialog", "headCountWindow", "weekFilesDialog",
                   "memberDialog", "weekSelectDialog", "summaryWindow", "helpWindow",
                   "optionsDialog"});
    if (!options_dialog_) {
        options_dialog_ = new OptionsDialog(ctx_, [this] {
            relabel_hours();
            if (head_count_) head_count_->relabel_hours();
            if (time_entry_) time_entry_->rebuild_hour_lists();
        });
    }
    options_dialog_->open_group(group);
}

void MainWindow::open_summary(calc::SummaryMode mode) {
    close_windows({"timeEntryDialog", "weekFilesDialog", "headCountWindow", "memberDialog",
                   "weekSelectDialog", "copyDialog", "optionsDialog", "helpWindow"});
    if (!summary_window_)
        summary_window_ = new SummaryWindow(ctx_, [this] { return files_window(); });
    summary_window_->open_in_mode(mode, main_frame());
    double_click_marks_ = {0, 0, 0};
}

WeekFilesDialog* MainWindow::files_window() {
    if (!files_) {
        files_ = new WeekFilesDialog(ctx_, [this] {
            relabel_hours();
            reset_view();
        });
    }
    return files_;
}

void MainWindow::open_files(WeekFilesDialog::Mode mode) {
    close_windows({"timeEntryDialog", "copyDialog", "headCountWindow", "memberDialog",
                   "weekSelectDialog", "summaryWindow"});
    files_window()->start(mode);
}

void MainWindow::open_week_select() {
    // A closed dialog is on its way out; a fresh one loads today's date and the week.
    if (!week_select_ || !week_select_->isVisible()) {
        week_select_ = new WeekSelectDialog(ctx_, {[this] {
                                                       reset_view();
                                                       if (calendar_) calendar_->follow_week();
                                                   },
                                                   [this] { open_calendar(); }});
    }
    week_select_->show();
    week_select_->raise();
    week_select_->activateWindow();
    week_select_->move(main_frame().topLeft() + QPoint(px(kFromMainOffset), px(kFromMainOffset)));
    open_calendar();
    close_windows({"timeEntryDialog", "weekFilesDialog", "headCountWindow", "memberDialog",
                   "copyDialog", "summaryWindow", "optionsDialog", "helpWindow"});
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::open_copy(CopyMode mode) {
    close_windows({"timeEntryDialog", "weekFilesDialog", "headCountWindow", "memberDialog",
                   "weekSelectDialog", "summaryWindow"});
    if (!copy_)
        copy_ = new CopyDialog(ctx_, [this](int weekday_index) { show_copied_day(weekday_index); });
    copy_->open_in_mode(mode, main_frame());
}

void MainWindow::show_copied_day(int weekday_index) {
    top_weekday_ = weekday_index;
    show_days();
    close_windows({"timeEntryDialog", "weekSelectDialog", "memberDialog", "summaryWindow"});
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::clear(ClearKind kind, int weekday_index) {
    close_windows({"timeEntryDialog", "copyDialog", "headCountWindow", "weekFilesDialog",
                   "memberDialog", "weekSelectDialog", "summaryWindow", "helpWindow",
                   "optionsDialog"});
    const ClearPlan plan = clear_plan(kind, weekday_index);
    for (int i = 0; i < plan.questions.size(); ++i) {
        if (!ctx_.boxes.ask_yes_no(this, i == 0 ? kTitleWarning : kTitleWarningAgain,
                                   plan.questions[i]))
            return;
    }
    Session& s = ctx_.session;
    const WeekRoster roster = s.roster;
    const MemberRegistry members = s.members;
    apply_clear(s, kind, weekday_index);
    // All the files or none, so that the data folder never holds half a clear.
    if (!ctx_.store_all(this, plan.files)) {
        s.roster = roster;
        s.members = members;
        return;
    }
    // A clear that resets the registry is not undone, and steps from before it would put roster
    // data back beside the reset registry.
    if (kind == ClearKind::All)
        s.history.clear();
    else
        s.history.record(clear_name(kind, weekday_index), roster, s.roster, plan.files);
    switch (kind) {
        case ClearKind::All:
        case ClearKind::Weekday: reset_view(); break;
        case ClearKind::WorkData:
        case ClearKind::Roster: show_days(); break;
        case ClearKind::MemberInfo: break;
    }
    ctx_.boxes.show(this, kTitleConfirm, plan.done, Icon::Warning, Buttons::Ok);
}

void MainWindow::follow_history() {
    const RosterHistory& h = ctx_.session.history;
    const auto follow = [this](const char* name, const QString& caption, const RosterStep* step) {
        QAction* a = actions_.value(name);
        if (!a) return;
        a->setEnabled(step != nullptr);
        a->setText(step ? QStringLiteral("%1 (%2)").arg(caption, step->name) : caption);
    };
    follow("mnu_edit_undo", kUndo, h.undo_step());
    follow("mnu_edit_redo", kRedo, h.redo_step());
}

void MainWindow::take_history_step(bool undo) {
    Session& s = ctx_.session;
    const RosterStep* step = undo ? s.history.undo_step() : s.history.redo_step();
    if (!step) return;
    const std::array<bool, kDays> days = changed_days(*step);
    const StoreFiles store = [this](const std::vector<DataFile>& files) {
        return ctx_.store_all(this, files);
    };
    if ((undo ? undo_edit(s, store) : redo_edit(s, store)) != HistoryResult::Done) return;
    // Windows that show roster values would go on showing the ones just replaced.
    close_windows({"timeEntryDialog", "summaryWindow", "headCountWindow", "periodTip", "payTip"});
    // The change in view: the panels stay where they are when they show a changed weekday.
    bool in_view = false;
    for (int p = 0; p < 3; ++p) in_view = in_view || days[panel_yobi(p)];
    if (!in_view) {
        for (int y = 0; y < kDays; ++y) {
            if (days[y]) {
                top_weekday_ = y;
                break;
            }
        }
    }
    show_days();
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::open_calendar() {
    if (!calendar_) calendar_ = new CalendarWindow(ctx_);
    calendar_->open_on_week();
}

void MainWindow::open_chart() {
    if (!head_count_ || !head_count_->isVisible())
        head_count_ = new HeadCountWindow(ctx_, n_top_weekday_);
    relabel_hours();
    head_count_->relabel_hours();
    head_count_->open_from_main(main_frame());
    close_windows({"timeEntryDialog", "copyDialog", "weekFilesDialog", "memberDialog",
                   "weekSelectDialog", "summaryWindow", "optionsDialog", "helpWindow"});
    double_click_marks_ = {0, 0, 0};
}

void MainWindow::row_button_pressed(int panel, int colour, int row_index, Qt::MouseButton button) {
    last_row_button_ = button;
    if (button != Qt::RightButton) return;
    if (!pay_tip_) pay_tip_ = new PayTip();
    pay_tip_->fill(pay_view(ctx_.session.members, slot_name_box(panel, colour, row_index)));
    pay_tip_->move(main_frame().topLeft() + QPoint(px(kPayPopupX[colour]), px(kPayPopupY[panel])));
    pay_tip_->show();
}

bool MainWindow::line_input_on(int panel) const {
    return time_entry_ && time_entry_->isVisible() && time_entry_->line_input() &&
           panel == edited_.now_scr;
}

void MainWindow::line_input_redraw() {
    redraw_with_highlight(edited_.now_scr, edited_.slot.colour, edited_.slot.row_index);
}

void MainWindow::grid_pressed(int panel, QPointF units, Qt::MouseButton button) {
    if (time_entry_ && time_entry_->isVisible()) time_entry_->raise();
    Session& s = ctx_.session;
    const double t = units.x() / draw::kUnitsPerHour;
    if (button == Qt::RightButton) {
        const int yobi = panel_yobi(panel);
        const draw::Band band = draw::band_at(units.y(), false).value_or(draw::Band{kBlue, 0});
        const int n = band.colour * kRows + band.row_index;
        const std::optional<int> k = period_at(s.roster, yobi, n, t);
        if (!k) return;
        if (!kinmu_) kinmu_ = new PeriodTip();
        kinmu_->fill(slot_name_box(panel, band.colour, band.row_index),
                     period_text(s.roster.start(yobi, n, *k), s.roster.end(yobi, n, *k),
                                 s.options.day_start),
                     band.colour == kBlue);
        const QPointF grid_at(kGridX + units.x(), kPanelY[panel] + kGridBelowHeader + units.y());
        kinmu_->move(main_frame().topLeft() + QPoint(px(grid_at.x() + kPeriodPopupOffset.x()),
                                                     px(grid_at.y() + kPeriodPopupOffset.y())));
        kinmu_->show();
        return;
    }
    if (button != Qt::LeftButton || !line_input_on(panel)) return;
    const Snapped at = snap(t, s.options.day_start, s.options.time_unit);
    line_st_ = at.relative;
    line_st_d_ = at.clock;
    line_st_en_ = 1;
    time_entry_->set_line_label(at.clock + "～--:--");
    line_input_redraw();
}

void MainWindow::grid_moved(int panel, QPointF units, Qt::MouseButtons buttons) {
    const Session& s = ctx_.session;
    if (line_st_en_ != 1 || buttons == Qt::RightButton || !line_input_on(panel)) return;
    const double t = units.x() / draw::kUnitsPerHour;
    time_entry_->set_line_label(line_st_d_ + "～" +
                                drag_end_text(t, s.options.day_start, s.options.time_unit, false));
    line_input_redraw();
    const double start_x = relative_hours(line_st_) * draw::kUnitsPerHour;
    const double end_x = t > kDayEnd ? kRubberBandEnd : units.x();
    panels_[panel].grid->rubber_band(start_x, end_x, edited_.black_line());
}

void MainWindow::grid_released(int panel, QPointF units, Qt::MouseButton button) {
    if (double_click_marks_[panel] == 1 && button == Qt::LeftButton) {
        if (const std::optional<draw::Band> band = draw::band_at(units.y(), true)) {
            last_row_button_ = Qt::LeftButton;
            open_slot(panel, band->colour, band->row_index);
        }
    } else if (line_st_en_ == 1) {
        line_st_en_ = 0;
    }
    if (button == Qt::RightButton && kinmu_) kinmu_->close();
    double_click_marks_[panel] = 0;
}

bool MainWindow::margin_event(QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    const Session& s = ctx_.session;
    const double x = me->position().x() * kTwipsPerPixel;  // window units are twips
    const double y = me->position().y() * kTwipsPerPixel;
    if (event->type() == QEvent::MouseButtonPress) {
        if (time_entry_ && time_entry_->isVisible()) time_entry_->raise();
        const int panel = edited_.now_scr;
        const double top = kMarginBandTop + kMarginBandHeight * panel;
        if (me->button() != Qt::LeftButton || !line_input_on(panel) || x >= kMarginRight ||
            y <= top || y >= top + kMarginBandHeight) {
            return false;
        }
        line_st_ = QStringLiteral("前日");
        line_st_d_ = QStringLiteral("前日");
        line_st_en_ = 1;
        time_entry_->set_line_label(QStringLiteral("前日～--:--"));
        line_input_redraw();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        if (line_st_en_ != 1 || line_st_ != QStringLiteral("前日") ||
            !line_input_on(edited_.now_scr)) {
            return false;
        }
        const double t = (x * kMarginScale - kMarginOffset) / draw::kUnitsPerHour;
        time_entry_->set_line_label(
            "前日～" + drag_end_text(t, s.options.day_start, s.options.time_unit, true));
        line_input_redraw();
        panels_[edited_.now_scr].grid->rubber_band(
            0, t > kDayEnd ? kRubberBandEnd : t * draw::kUnitsPerHour, edited_.black_line());
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        line_st_en_ = 0;
        return false;
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)) {
        // Left unaccepted, the key goes to the menu's shortcut instead of the box's text undo.
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const char* name : {"mnu_edit_undo", "mnu_edit_redo"}) {
            if (actions_.value(name)->shortcut() == key) return true;
        }
        return false;
    }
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
                if (watched != buttons[r]) continue;
                auto* me = static_cast<QMouseEvent*>(event);
                if (type == QEvent::MouseButtonPress) {
                    row_button_pressed(p, colour, r, me->button());
                } else if (me->button() == Qt::RightButton && pay_tip_) {
                    pay_tip_->close();
                }
                return false;
            }
        }
    }
    return false;
}

void MainWindow::relabel_hours() {
    for (Panel& panel : panels_) {
        for (int i = 0; i <= 24; ++i) {
            panel.hour[i]->setText(hour_scale_label(i, ctx_.session.options.day_start));
        }
    }
    // A new start of the day moves the clock times the check names.
    refresh_check();
}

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
    double_click_marks_ = {0, 0, 0};
}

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
    if (load_opt(s, warn)) relabel_hours();
    load_teabua(s, warn);
    // The check's own limits; a file that cannot be used is told when the check is opened.
    s.check = load_check_settings(s.folder);
    n_top_weekday_ = 0;

    // Centred horizontally, top edge at the top of the screen.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.x() + (avail.width() - frameGeometry().width()) / 2, avail.y());
    }
    double_click_marks_ = {0, 0, 0};
    line_st_en_ = 0;
    show_days();
    ctx_.store_missing(nullptr);
    return true;
}

void MainWindow::close_windows(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && w->objectName() == QLatin1String(name) && w->isVisible()) w->close();
        }
    }
}

void MainWindow::close_secondary_windows() {
    for (const char* name : kCloseOrder) close_windows({name});
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible()) w->close();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    if (!ctx_.boxes.ask_yes_no(this, kTitleCaution, kExitQuestion)) {
        event->ignore();
        return;
    }
    exiting_ = true;
    if (!store_safety_copy(ctx_.session)) {
        ctx_.report_write_failure(this, ctx_.session.folder.data_file(kSafetyCopyName));
    }
    close_secondary_windows();
    event->accept();
    emit exited();
}

void MainWindow::print_sheet(double scale) {
    close_windows({"timeEntryDialog", "weekFilesDialog", "headCountWindow", "memberDialog",
                   "weekSelectDialog", "summaryWindow", "copyDialog"});
    if (ctx_.boxes.show(this, QStringLiteral("注意"), scale == 1.0 ? kAskPrint : kAskSmallPrint,
                        Icon::Warning, Buttons::OkCancel) != Answer::Ok) {
        return;
    }
    insatsu_bairitsu_ = float(scale);
    const draw::SheetStyle style = draw::printer_style(insatsu_bairitsu_);
    ctx_.print_pages(this, kSheetTitle, [this, style](QPrinter& printer, QPainter& p) {
        io::map_twips(p, printer);
        draw::draw_week_sheet(p, ctx_.session.roster, ctx_.session.options, style);
        return true;
    });
}

OutputWindow* MainWindow::prepare_output(const QString& caption) {
    if (!output_) {
        output_ = new OutputWindow(ctx_.session.timings.output_ms, this);
        connect(output_, &OutputWindow::timed_out, this, [this] {
            if (msg_on_ == 1) {
                ctx_.boxes.show(this, QStringLiteral("確認"), kCopied, Icon::Warning, Buttons::Ok);
            }
        });
    }
    output_->stop_timer();
    output_->setWindowTitle(caption);
    output_->draw_week(ctx_.session.roster, ctx_.session.options);
    return output_;
}

void MainWindow::show_output() {
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect();
    output_->move(frameGeometry().left(), screen.top() + px(kOutputTop));
    output_->start_timer();
    output_->show();
    output_->raise();
}

void MainWindow::simple_print() {
    OutputWindow* out = prepare_output(QStringLiteral("簡易印刷のイメージ"));
    if (ctx_.boxes.show(this, QStringLiteral("注意"), kAskSimplePrint, Icon::Warning,
                        Buttons::OkCancel) != Answer::Ok) {
        return;
    }
    msg_on_ = 0;
    show_output();
    // The window as it shows on screen, printed as a picture at its own size.
    const QPixmap shot = out->grab();
    ctx_.print_pages(this, kSheetTitle, [&shot](QPrinter& printer, QPainter& p) {
        io::map_twips(p, printer);
        p.drawPixmap(QRectF(0, 0, shot.width() * kTwipsPerPixel, shot.height() * kTwipsPerPixel),
                     shot, QRectF(shot.rect()));
        return true;
    });
}

void MainWindow::copy_to_clipboard() {
    OutputWindow* out = prepare_output(QStringLiteral("クリップボードへのコピーの内容"));
    if (ctx_.boxes.show(this, QStringLiteral("確認"), kAskClipboard, Icon::Warning,
                        Buttons::OkCancel) != Answer::Ok) {
        return;
    }
    msg_on_ = 1;
    show_output();
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setImage(out->image());
}

void MainWindow::print_button() {
    switch (ctx_.session.options.print_mode) {
        case 1: print_sheet(0.9); break;
        case 2: simple_print(); break;
        default: print_sheet(1.0); break;
    }
}

}  // namespace hm::ui
