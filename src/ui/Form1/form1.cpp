#include "ui/Form1/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include "core/data_files.h"
#include "ui/common/fonts.h"

namespace hm::ui {

namespace {

constexpr int kWidth = 11520;
constexpr int kClientHeight = 8160;  // the bottom strip ends at 8055
constexpr int kBottomY = 7680;

const QString kCaption = QStringLiteral("ハレモリ ＺＥＮＴＡ");
const QString kExitQuestion = QStringLiteral("プログラムを終了します。大丈夫ですか？");

// Windows closed at exit, in this order; anything else still open follows.
const char* const kCloseOrder[] = {"timeinputb", "caren",      "files", "Form2", "member",
                                   "weekset",    "yobisyukei", "copy",  "kinmu", "opening",
                                   "hito_jyoho", "help",       "Form3"};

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
    build_menus();
    build_bottom_strip();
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

    QMenu* file = menu("mnu_file", "ファイル");
    add_item(file, "mnuFileOpen", "開く");
    add_item(file, "mnuFileSave", "保存");
    add_item(file, "mnu_file_del", "削除");
    file->addSeparator();
    add_item(file, "mnu_file_print", "印刷");
    add_item(file, "mnu_file_print_small", "小さめ印刷");
    add_item(file, "mnu_file_print_simple", "簡易印刷");
    add_item(file, "mnu_file_clip", "クリップボードへコピー");
    file->addSeparator();
    QAction* end = add_item(file, "mnu_file_end", "終了");
    end->setEnabled(true);
    connect(end, &QAction::triggered, this, &QWidget::close);

    QMenu* copy = menu("mnu_copy", "コピー");
    add_item(copy, "mnu_copy_slot", "個別コピー");
    add_item(copy, "mnu_copy_day", "曜日毎コピー");

    QMenu* ope = menu("mnu_ope", "操作");
    add_item(ope, "mnu_ope_week", "日付設定");
    add_item(ope, "mnu_ope_member", "メンバー登録");
    add_item(ope, "mnu_ope_count", "割り当て状況");
    add_item(ope, "mnu_ope_calendar", "カレンダー");
    add_item(ope, "mnu_ope_sum_day", "曜日毎集計");
    add_item(ope, "mnu_ope_sum_member", "個人毎集計");

    QMenu* view = menu("mnu_view", "表示");
    add_item(view, "mnu_view_refresh", "最新情報に更新");
    add_item(view, "mnu_view_next", "翌日");
    add_item(view, "mnu_view_prev", "前日");
    for (int y = 0; y < kDays; ++y) add_item(view, QString("mnu_view_yobi_%1").arg(y), yobi_menu(y));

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
    const char* const how_topics[] = {"勤務データ入力", "日付設定", "メンバー登録", "割当状況",
                                      "カレンダー",     "曜日毎集計", "個人毎集計", "ファイル操作",
                                      "コピー",         "クリア",   "印刷"};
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
    const Button buttons[] = {{"Command7", "印刷"},         {"Command8", "日付設定"},
                              {"Command9", "メンバー登録"}, {"Command10", "割当状況"},
                              {"Command11", "カレンダー"},  {"Command12_0", "曜日毎集計"},
                              {"Command12_1", "個人毎集計"}, {"Command5", "終了"}};
    int x = 240;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), centralWidget());
        button->setObjectName(b.name);
        button->setGeometry(px(x), px(kBottomY), px(1320), px(375));
        button->setEnabled(false);
        x += 1380;
    }
    auto* end = centralWidget()->findChild<QPushButton*>("Command5");
    end->setEnabled(true);
    connect(end, &QPushButton::clicked, this, &QWidget::close);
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
    load_opt(s, warn);
    load_teabua(s, warn);

    // Centred horizontally, top edge at the top of the screen.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.x() + (avail.width() - frameGeometry().width()) / 2, avail.y());
    }
    s.ctx.n_scr_no = 0;
    s.ctx.dbclic = {0, 0, 0};
    s.ctx.line_st_en = 0;
}

void Form1::close_secondary_windows() {
    for (const char* name : kCloseOrder) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible()) w->close();
        }
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible()) w->close();
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    if (!ctx_.boxes.ask_yes_no(this, QStringLiteral("注意"), kExitQuestion)) {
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

}  // namespace hm::ui
